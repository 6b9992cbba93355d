#pragma once
// Image files to 32-bit ARGB pixels and back: DDS (uncompressed 32/24/16-bit and DXT1/3/5),
// PNG, JPEG and TGA in; PNG out. Every decoder takes the whole file in memory and fails on
// anything truncated, oversized or malformed instead of reading past it.

#include "platform/gfx/D3D8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx {

// Larger images are refused (the device's texture limit).
inline constexpr uint32_t kMaxImageSide = 8192;

struct DecodedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    D3DFORMAT fileFormat = D3DFMT_UNKNOWN;  // the format the file stores its pixels in
    std::vector<uint32_t> pixels;           // ARGB, top row first
};

enum class ImageKind { Unknown, Dds, Png, Jpeg, Tga };

// By content: DDS, PNG and JPEG have magic numbers; TGA has none, so the file name decides.
ImageKind DetectImageKind(const uint8_t* data, size_t size, const std::string& fileName);

bool DecodeDds(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodeTga(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodeImage(const uint8_t* data, size_t size, const std::string& fileName, DecodedImage& out);

// The DDS header alone: size and pixel format, checked against the file size.
struct DdsHeader {
    uint32_t width = 0, height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    uint32_t bitCount = 0;
    uint32_t masks[4] = {};  // R, G, B, A
    size_t dataOffset = 128;
    size_t dataSize = 0;  // bytes of the top level
};
bool ReadDdsHeader(const uint8_t* data, size_t size, DdsHeader& out);

}  // namespace platform::gfx
