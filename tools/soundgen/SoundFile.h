#pragma once
// One generated Ogg file: its name in the sound folder and how to make its samples.

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int SOUND_RATE = 22050;

struct SoundFile {
    std::string name;  // with its ".ogg"
    std::function<Buffer()> make;
    float quality = 0.3f;
};

// The 77 effects the game plays and the 4 entries of its sound table it never plays.
std::vector<SoundFile> Effects();
// fireworks.ogg and the seven level ambiences: seamless loops.
std::vector<SoundFile> Ambiences();

}  // namespace soundgen
