#pragma once
// The drawing properties every sprite carries and hands to the picture blitter.

#include <cstdint>

struct SpriteProperties {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;  // radians
    // Unscaled pixels from the sprite's top-left corner.
    float centerX = 0.0f;
    float centerY = 0.0f;
    // Scaling about the middle of the width x height box instead of the top-left corner.
    bool centeredScaling = false;
    int32_t height = 0;
    int32_t width = 0;
    int32_t r = 255;
    int32_t g = 255;
    int32_t b = 255;
    int32_t a = 255;
};
