#pragma once
// A tracker module through libopenmpt, which tells the format from the file's contents (MOD, XM,
// S3M, IT, MO3 and the rest), rendered straight at the output rate.

#include <cstdint>
#include <memory>
#include <vector>

struct openmpt_module;

namespace platform::audio {

class ModuleSource {
public:
    // Null when libopenmpt does not take the bytes. `loop`: play for ever (the song's own jumps
    // decide where it goes back to), else stop at the song's end.
    static std::unique_ptr<ModuleSource> Load(const std::vector<uint8_t>& bytes, bool loop);
    ~ModuleSource();
    ModuleSource(const ModuleSource&) = delete;
    ModuleSource& operator=(const ModuleSource&) = delete;

    // Adds nothing; writes `frames` interleaved stereo frames and returns how many the song gave
    // (fewer only at its end).
    size_t Render(int rate, float* stereo, size_t frames);
    // To the first row of `order`, with the playing samples brought in step with that place.
    void SetOrderRow(int order, int row);
    int CurrentOrder() const;
    int CurrentRow() const;
    int OrderCount() const;

private:
    explicit ModuleSource(openmpt_module* module) : module_(module) {}
    openmpt_module* module_;
};

}  // namespace platform::audio
