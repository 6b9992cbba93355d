#pragma once
// One cell of the field: the ball actor standing in it (not owned), its plate level (0 a hole,
// 1 a plain board, 2..4 a cover) and its PlatformState.

#include <cstdint>

class Platform;

struct FieldCell {
    Platform* platform = nullptr;
    int32_t plate = 0;
    int32_t state = 0;
};
