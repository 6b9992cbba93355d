#pragma once
// One frame of a picture pack: its top-left corner and size in image pixels.

#include <cstdint>

struct PckFrame {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    bool operator==(const PckFrame&) const = default;
};
