/*
 * Holds integer pixel rectangles whose right and bottom edges belong to them, so a size is the
 * edge difference plus one.
 */
#pragma once
// An integer rectangle with inclusive edges; (0, 0, -1, -1) is the empty one.

#include <cstdint>

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;

    Rect() = default;
    Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    void Set(int32_t l, int32_t t, int32_t r, int32_t b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void Assign(int32_t l, int32_t t, int32_t r, int32_t b) { Set(l, t, r, b); }
    void Offset(int32_t dx, int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Left 10 and right 19 give 10 columns; the default rectangle gives -1 - 0 + 1 = 0.
    int32_t GetWidth() const { return right - left + 1; }
    int32_t GetHeight() const { return bottom - top + 1; }
    void CopyFrom(const Rect& other) { *this = other; }
    bool operator==(const Rect&) const = default;
};
