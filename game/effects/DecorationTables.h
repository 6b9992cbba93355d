#pragma once
// Where the decorations of each background set stand: the blinking eyes and the pop-in leaves.
// The sets are the episodes' background sets 0..6; a larger set number has no entries here.

#include <array>

namespace decorations {

inline constexpr int SETS = 7;
inline constexpr int LEAVES = 7;
inline constexpr int EYES = 5;

struct Place {
    int x;
    int y;
};

inline constexpr std::array<int, SETS> EYES_PER_SET = {3, 3, 2, 1, 0, 0, 0};

// Top-left corner of eye n of a set; an eye beyond its set's count stays at (0, 0).
inline constexpr std::array<std::array<Place, EYES>, SETS> EYE_PLACES = {{
    {{{262, 162}, {565, 253}, {560, 442}, {0, 0}, {0, 0}}},
    {{{157, 415}, {283, 466}, {528, 390}, {0, 0}, {0, 0}}},
    {{{144, 291}, {322, 436}, {0, 0}, {0, 0}, {0, 0}}},
    {{{190, 407}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {},
    {},
    {},
}};

// The places of the leaves that pop in (set 2), by leaf index.
inline constexpr std::array<Place, LEAVES> LEAF_PLACES = {{
    {562, 34}, {400, 160}, {300, 214}, {100, 4}, {385, 3}, {600, 213}, {220, 220},
}};

}  // namespace decorations
