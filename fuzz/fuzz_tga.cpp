// The TGA reader on arbitrary bytes.
#include "platform/gfx/ImageCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Headers announcing huge images would only measure the allocator.
    if (size >= 16) {
        unsigned w = data[12] | (data[13] << 8), h = data[14] | (data[15] << 8);
        if (static_cast<unsigned long>(w) * h > 1024 * 1024) return 0;
    }
    platform::gfx::DecodedImage image;
    platform::gfx::DecodeTga(data, size, image);
    return 0;
}
