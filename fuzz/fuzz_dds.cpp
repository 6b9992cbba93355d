// The DDS header reader and decoder on arbitrary bytes.
#include "platform/gfx/ImageCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::gfx::DdsHeader header;
    if (platform::gfx::ReadDdsHeader(data, size, header) && header.width * header.height <= 1024 * 1024) {
        platform::gfx::DecodedImage image;
        platform::gfx::DecodeDds(data, size, image);
    }
    return 0;
}
