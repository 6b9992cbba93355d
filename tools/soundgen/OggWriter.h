#pragma once
// Mono float samples to an Ogg Vorbis file image through libvorbisenc. The stream's serial number
// is given, so the same samples always make the same bytes. Also the tests' and benchmarks' way
// of making Ogg files on the spot.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// quality: libvorbisenc's VBR scale, -0.1 .. 1.0. Empty on an encoder failure.
std::string EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, uint32_t serial);

}  // namespace soundgen
