/*
 * Wraps one libopenmpt module: Load parses the bytes and sets the options, after which rendering,
 * seeking and position queries go straight to the library. The object owns the module handle and
 * destroys it with itself.
 */
#include "platform/audio/ModuleSource.h"

#include <libopenmpt/libopenmpt.h>

namespace platform::audio {

namespace {
// libopenmpt would print its warnings about odd files to stderr.
void QuietLog(const char*, void*) {}
}  // namespace

std::unique_ptr<ModuleSource> ModuleSource::Load(const std::vector<uint8_t>& bytes, bool loop) {
    if (bytes.empty()) return nullptr;
    int error = 0;
    openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), QuietLog, nullptr,
                                                                nullptr, nullptr, &error, nullptr, nullptr);
    if (!module) return nullptr;
    // Owned from here on, so every later exit destroys the module. The private constructor rules
    // out make_unique.
    std::unique_ptr<ModuleSource> source(new ModuleSource(module));
    // For libopenmpt, -1 repeats for ever and 0 plays the song once; in the second case Render
    // eventually returns fewer frames than asked.
    openmpt_module_set_repeat_count(module, loop ? -1 : 0);
    openmpt_module_ctl_set_boolean(module, "seek.sync_samples", 1);
    return source;
}

ModuleSource::~ModuleSource() { openmpt_module_destroy(module_); }

size_t ModuleSource::Render(int rate, float* stereo, size_t frames) {
    return openmpt_module_read_interleaved_float_stereo(module_, rate, frames, stereo);
}

// The row is passed on too, so a value other than 0 enters the pattern part-way.
void ModuleSource::SetOrderRow(int order, int row) { openmpt_module_set_position_order_row(module_, order, row); }

int ModuleSource::CurrentOrder() const { return openmpt_module_get_current_order(module_); }
int ModuleSource::CurrentRow() const { return openmpt_module_get_current_row(module_); }
int ModuleSource::OrderCount() const { return openmpt_module_get_num_orders(module_); }

}  // namespace platform::audio
