#pragma once
// Small levels files written by the tests, from layouts drawn one character per cell:
//
//     Levels({2}, Level(1, 1, {"00b", "1.1"}, 3) + Level(1, 2, {"012"}));

#include "game/field/FieldGrid.h"

#include <string>
#include <vector>

namespace test {

// A layout's text: a digit is a ball of that colour on a plain board, a letter 'a'..'h' a ball
// of colour 0..7 on a covered board, 'S' the special ball, '.' a hole; '_' is a plain board with
// a ball of colour 0 that the test takes away. Missing cells of a row are holes.
inline std::string Scheme(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < FIELD_COLUMNS; ++c) {
            const char ch = c < static_cast<int>(rows[r].size()) ? rows[r][static_cast<size_t>(c)] : '.';
            int colour = BALL_EMPTY;
            int plate = 0;
            if (ch >= '0' && ch <= '9') colour = ch - '0', plate = 1;
            if (ch >= 'a' && ch <= 'h') colour = ch - 'a', plate = 2;
            if (ch == 'S') colour = BALL_SPECIAL, plate = 1;
            if (ch == '_') colour = 0, plate = 1;
            out += std::to_string(r * FIELD_COLUMNS + c) + " " + std::to_string(colour) + " 0 " +
                   std::to_string(plate) + " ";
        }
    }
    return out;
}

// One level's section; `extra` holds further lines ("timer=1\n"). No rows: no layout.
inline std::string Level(int episode, int level, const std::vector<std::string>& rows, int colors = 2,
                         const std::string& extra = "timer=0\n") {
    std::string out = "[level" + std::to_string(episode) + "-" + std::to_string(level) + "]\n";
    out += "rows=" + std::to_string(rows.empty() ? 3 : rows.size()) + "\ncolors=" + std::to_string(colors) + "\n";
    if (!rows.empty()) out += "LevelScheme=" + Scheme(rows) + "\n";
    return out + extra;
}

// The levels file: episode e has levelsPerEpisode[e - 1] levels; the sections follow.
inline std::string Levels(const std::vector<int>& levelsPerEpisode, const std::string& sections) {
    std::string out = "[GameGlobal]\nepisodemax=" + std::to_string(levelsPerEpisode.size()) + "\n";
    for (size_t e = 0; e < levelsPerEpisode.size(); ++e)
        out += "[episode" + std::to_string(e + 1) + "]\nlevelmax=" + std::to_string(levelsPerEpisode[e]) + "\n";
    return out + sections;
}

}  // namespace test
