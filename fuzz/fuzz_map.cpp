// The ".map" frame-table reader: any text gives frames or stops, never reads past its end, and
// every frame it gives, cut to an image, lies inside that image.
#include "engine/scene/Pck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first four bytes choose the image size.
    uint32_t w = 0, h = 0;
    if (size >= 4) {
        w = data[0] | (data[1] << 8);
        h = data[2] | (data[3] << 8);
        data += 4;
        size -= 4;
    }
    std::vector<PckFrame> frames;
    int bad = 0;
    Pck::ParseMap(std::string_view(reinterpret_cast<const char*>(data), size), frames, &bad);
    for (const PckFrame& f : frames) {
        PckFrame c = Pck::ClampToImage(f, w, h);
        bool empty = c.x == 0 && c.y == 0 && c.w == 0 && c.h == 0;
        if (!empty && (c.x < 0 || c.y < 0 || c.w <= 0 || c.h <= 0 || uint64_t(c.x) + c.w > w || uint64_t(c.y) + c.h > h))
            std::abort();
    }
    return 0;
}
