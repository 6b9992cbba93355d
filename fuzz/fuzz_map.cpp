// The ".map" frame-table reader: any text gives frames or stops, never reads past its end.
#include "engine/scene/Pck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<PckFrame> frames;
    int bad = 0;
    Pck::ParseMap(std::string_view(reinterpret_cast<const char*>(data), size), frames, &bad);
    return 0;
}
