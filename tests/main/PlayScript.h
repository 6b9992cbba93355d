#pragma once
// What the play-throughs of the real program share: comparing captured frames with the source
// pictures, the script lines that lead from the start to the title, the menu and a level, and
// the small levels and users files a run starts from.

#include "GameProcess.h"
#include "LevelText.h"

#include "platform/gfx/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

using platform::gfx::DecodedImage;
using test::Level;
using test::Levels;
using test::Scheme;

inline bool Load(const std::string& path, DecodedImage& out) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() &&
           platform::gfx::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path, out);
}

// A source picture of the program folder, "pic/" left out: "_pause.png", "messages/msg_go.png".
inline std::string Picture(const std::string& name) { return std::string(ZELL_BINARY_DIR) + "/run/pic/" + name; }

// How many of the picture's opaque pixels stand in the frame at (x, y), each channel within
// `tolerance`, out of how many were compared (pixels off the frame are not compared).
struct Match {
    int same = 0, compared = 0;
    double Share() const { return compared ? static_cast<double>(same) / compared : 0; }
};

inline Match Compare(const DecodedImage& frame, const DecodedImage& picture, int x, int y, int tolerance = 16) {
    Match m;
    for (uint32_t py = 0; py < picture.height; ++py)
        for (uint32_t px = 0; px < picture.width; ++px) {
            const uint32_t p = picture.pixels[py * picture.width + px];
            if ((p >> 24) < 250) continue;
            const int fx = x + static_cast<int>(px), fy = y + static_cast<int>(py);
            if (fx < 0 || fy < 0 || fx >= static_cast<int>(frame.width) || fy >= static_cast<int>(frame.height)) continue;
            const uint32_t f = frame.pixels[static_cast<size_t>(fy) * frame.width + fx];
            bool same = true;
            for (int shift : {0, 8, 16})
                same &= std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((f >> shift) & 0xFF)) <= tolerance;
            ++m.compared;
            m.same += same;
        }
    return m;
}

// The share of the picture's opaque pixels found in the captured frame at (x, y).
inline double ShareIn(const std::string& framePath, const std::string& picture, int x, int y) {
    DecodedImage frame, pic;
    if (!Load(framePath, frame)) {
        ADD_FAILURE() << framePath << " was not captured";
        return 0;
    }
    if (!Load(Picture(picture), pic)) {
        ADD_FAILURE() << picture;
        return 0;
    }
    EXPECT_EQ(frame.width, 800u) << framePath;
    const Match m = Compare(frame, pic, x, y);
    EXPECT_GT(m.compared, 0) << picture;
    return m.Share();
}

// The picture's opaque pixels are on the captured frame at (x, y), at least that share of them
// (other things may be drawn over a part of it).
inline void ExpectPictureIn(const std::string& framePath, const std::string& picture, int x, int y, double atLeast) {
    EXPECT_GE(ShareIn(framePath, picture, x, y), atLeast) << picture << " in " << framePath << " at " << x << ", " << y;
}

inline int Int(const std::string& s) { return std::atoi(s.c_str()); }

// Title loaded (the loading bar takes about 110 ticks from its start at tick 390), then
// "Click here to start".
inline const char* const TO_THE_TITLE =
    "500t capture {home}/title.png\n"
    "560t click 400 573\n";

// From the title of a start with a saved game (see Users): the main menu's Play, the question's
// "continue"; the level then loads.
inline const char* const TO_THE_LEVEL =
    "560t click 400 573\n"
    "+100t click 548 360\n"
    "+80t click 320 190\n";

inline std::string Expand(std::string script, const std::string& home) {
    for (size_t at; (at = script.find("{home}")) != std::string::npos;) script.replace(at, 6, home);
    return script;
}

// The centre of a field cell on the screen (cells of 64 pixels from (40, 40)).
inline std::string Cell(int row, int column) {
    return std::to_string(72 + 64 * column) + " " + std::to_string(72 + 64 * row);
}

// One user, "Ann", with a game saved at the start of level 1-1 (so Play asks to continue and the
// level loads without the game options and the comic), every tip seen and hints off so that no
// pop-up stops the flow. `keys` ("Lifes=1\n") replace the line of that key or add one.
inline std::string Users(const std::string& keys = "") {
    std::vector<std::pair<std::string, std::string>> values = {
        {"Name", "Ann"},         {"MusicVolume", "100"}, {"SoundFXVolume", "100"}, {"LastScore", "0"},
        {"LastResetScore", "0"}, {"LastEpisode", "1"},   {"LastLevel", "1"},       {"ShowHelp", "1"},
        {"ShowHints", "0"},      {"TimerEnabled", "1"},  {"StatsEnabled", "1"},    {"GameSession", "1"},
        {"LevelSession", "0"},   {"Lifes", "3"},         {"TipsStatus", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 "},
    };
    size_t start = 0;
    while (start < keys.size()) {
        size_t end = keys.find('\n', start);
        if (end == std::string::npos) end = keys.size();
        const std::string line = keys.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        bool replaced = false;
        for (auto& [k, v] : values)
            if (k == key) v = value, replaced = true;
        if (!replaced) values.emplace_back(key, value);
    }
    std::string out = "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\n";
    for (const auto& [k, v] : values) out += k + "=" + v + "\n";
    return out;
}

// The tick at which the run's trace first shows `state`, or -1.
inline int TickOf(const Run& run, const std::string& state) {
    for (const std::string& line : run.trace) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == state) return std::atoi(line.c_str());
    }
    return -1;
}

}  // namespace e2e
