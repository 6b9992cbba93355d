/*
 * Turns image files held whole in memory into 0xAARRGGBB pixels, and writes such pixels back out
 * as PNG. DecodeImage asks DetectImageKind for the kind and hands the bytes to one decoder; the
 * decoders share no state and can also be called directly. Each one clears its output first,
 * checks both sides with SizeOk before sizing out.pixels, and leaves an empty image when it
 * returns false. DDS is parsed here, with squish expanding only the compressed blocks, while
 * libpng, libjpeg and stb_image do the reading for the other kinds.
 */
#include "platform/gfx/ImageCodec.h"

#include "platform/gfx/GfxDriver.h"

#include <png.h>
#include <squish.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
// Kept equal to kMaxImageSide, so stb_image refuses an oversized TGA itself, before SizeOk sees
// the result.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform::gfx {

namespace {

// Built byte by byte, so neither the alignment of p nor the byte order of the host matters. The
// caller must have checked that four bytes are there.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The upper bound also keeps later arithmetic in range: 8192 x 8192 pixels of 4 bytes are
// 268435456 bytes, which still fits an int.
bool SizeOk(uint32_t w, uint32_t h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }

// A channel under its mask, scaled to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    // Without this return the shift loop below would never find a set bit to stop at.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    uint32_t bits = 0;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u)) ++bits;
    uint32_t v = (pixel & mask) >> shift;
    uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
    // Wide channels drop their low bits. Narrow ones are scaled with rounding so that full scale
    // reaches 255: under mask 0x07E0, pixel 0x0400 gives shift 5, bits 6, v 32 and max 63, and (32
    // * 255 + 31) / 63 = 130.
    if (bits >= 8) return v >> (bits - 8);
    return (v * 255u + max / 2) / max;
}

constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;

}  // namespace

// Content wins over the name, so a PNG called "sky.tga" is still read as PNG. Each length test
// comes before the bytes it guards, so data is not touched when size is 0.
ImageKind DetectImageKind(const uint8_t* data, size_t size, const std::string& fileName) {
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return ImageKind::Dds;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return ImageKind::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageKind::Jpeg;
    std::string lower;
    for (char c : fileName) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".tga") == 0) return ImageKind::Tga;
    return ImageKind::Unknown;
}

// Reads the fixed 128 bytes before the pixels and works out how many bytes the top level needs. On
// false, out may already hold some fields, so callers must go by the return value.
bool ReadDdsHeader(const uint8_t* data, size_t size, DdsHeader& out) {
    out = DdsHeader{};
    if (!data || size < 128 || std::memcmp(data, "DDS ", 4) != 0) return false;
    if (Le32(data + 4) != 124 || Le32(data + 76) != 32) return false;
    out.height = Le32(data + 12);
    out.width = Le32(data + 16);
    if (!SizeOk(out.width, out.height)) return false;
    uint32_t pfFlags = Le32(data + 80);
    uint64_t pixels = uint64_t(out.width) * out.height;
    // Tested before DDPF_RGB, so a header with both flags set is taken as block-compressed.
    if (pfFlags & DDPF_FOURCC) {
        uint32_t fourCC = Le32(data + 84);
        // Blocks cover 4 x 4 pixels and partial ones are stored whole: 5 x 5 pixels take 2 * 2 = 4
        // blocks, which is 32 bytes in DXT1 and 64 in DXT3 or DXT5.
        uint64_t blocks = uint64_t((out.width + 3) / 4) * ((out.height + 3) / 4);
        if (fourCC == D3DFMT_DXT1) out.dataSize = static_cast<size_t>(blocks * 8);
        else if (fourCC == D3DFMT_DXT3 || fourCC == D3DFMT_DXT5) out.dataSize = static_cast<size_t>(blocks * 16);
        else return false;
        out.format = static_cast<D3DFORMAT>(fourCC);
    } else if (pfFlags & DDPF_RGB) {
        out.bitCount = Le32(data + 88);
        if (out.bitCount != 16 && out.bitCount != 24 && out.bitCount != 32) return false;
        for (int i = 0; i < 4; ++i) out.masks[i] = Le32(data + 92 + 4 * i);
        // The alpha mask counts only when the flag announces it; a zero here makes DecodeDds write
        // opaque pixels.
        if (!(pfFlags & DDPF_ALPHAPIXELS)) out.masks[3] = 0;
        if (!out.masks[0] && !out.masks[1] && !out.masks[2]) return false;
        // No mask may reach beyond the stored bits: for 16-bit pixels the limit is 0xFFFF. 32-bit
        // pixels skip the test, since every mask fits and shifting 1u by 32 would be undefined.
        if (out.bitCount < 32) {
            uint32_t limit = (1u << out.bitCount) - 1u;
            for (uint32_t m : out.masks)
                if (m & ~limit) return false;
        }
        out.dataSize = static_cast<size_t>(pixels * (out.bitCount / 8));
        // For uncompressed files the format only labels the result. DecodeDds unpacks by bitCount
        // and masks, so an unusual channel order still decodes by its own masks.
        if (out.bitCount == 32) out.format = out.masks[3] ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        else if (out.bitCount == 24) out.format = D3DFMT_R8G8B8;
        else if (out.masks[3] == 0x8000) out.format = D3DFMT_A1R5G5B5;
        else if (out.masks[3] == 0xF000) out.format = D3DFMT_A4R4G4B4;
        else if (out.masks[1] == 0x07E0) out.format = D3DFMT_R5G6B5;
        else out.format = D3DFMT_X1R5G5B5;
    } else {
        return false;
    }
    // size is at least 128 by now, so the subtraction cannot wrap. Bytes beyond the top level,
    // such as smaller mip levels, are allowed and ignored.
    if (size - 128 < out.dataSize) return false;
    return true;
}

bool DecodeDds(const uint8_t* data, size_t size, DecodedImage& out) {
    out = DecodedImage{};
    DdsHeader h;
    if (!ReadDdsHeader(data, size, h)) return false;
    const uint8_t* src = data + h.dataOffset;
    out.width = h.width;
    out.height = h.height;
    out.fileFormat = h.format;
    size_t count = size_t(h.width) * h.height;
    out.pixels.resize(count);
    if (h.format == D3DFMT_DXT1 || h.format == D3DFMT_DXT3 || h.format == D3DFMT_DXT5) {
        int flags = h.format == D3DFMT_DXT1 ? squish::kDxt1 : h.format == D3DFMT_DXT3 ? squish::kDxt3 : squish::kDxt5;
        std::vector<uint8_t> rgba(count * 4);
        squish::DecompressImage(rgba.data(), static_cast<int>(h.width), static_cast<int>(h.height), src, flags);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = &rgba[i * 4];
            // squish writes R, G, B, A bytes, so red and blue have to be placed by hand in the
            // ARGB word.
            out.pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
        return true;
    }
    size_t bytes = h.bitCount / 8;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = src + i * bytes;
        uint32_t v = 0;
        // Pixels are little-endian and may be 3 bytes wide, so they are assembled bytewise: 10 20
        // 30 in hex becomes 0x302010.
        for (size_t b = 0; b < bytes; ++b) v |= uint32_t(p[b]) << (8 * b);
        // Channel returns 0 for an empty mask, which would make an image without alpha fully
        // transparent.
        uint32_t a = h.masks[3] ? Channel(v, h.masks[3]) : 255u;
        out.pixels[i] = (a << 24) | (Channel(v, h.masks[0]) << 16) | (Channel(v, h.masks[1]) << 8) | Channel(v, h.masks[2]);
    }
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out) {
    out = DecodedImage{};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if (!SizeOk(image.width, image.height)) {
        // Only a finished read releases libpng's state by itself; leaving before that needs an
        // explicit free.
        png_image_free(&image);
        return false;
    }
    // B, G, R, A bytes are one little-endian ARGB word.
    image.format = PNG_FORMAT_BGRA;
    out.width = image.width;
    out.height = image.height;
    out.fileFormat = D3DFMT_A8R8G8B8;
    out.pixels.resize(size_t(image.width) * image.height);
    // libpng converts whatever the file stores to the requested layout, filling in alpha 255 where
    // there is none. The positive row stride puts the top row first.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
        png_image_free(&image);
        out = DecodedImage{};
        return false;
    }
    return true;
}

namespace {
// manager must stay the first member: libjpeg passes back only a pointer to it, and JpegFail casts
// that pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
// libjpeg requires that error_exit does not return, and its default ends the process. The jump
// lands in DecodeJpeg's setjmp branch, whose frame must still be active.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}
}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out) {
    out = DecodedImage{};
    if (!data || size < 4) return false;
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegQuiet;
    // Everything the jump may skip past is either trivially destructible or set before it.
    std::vector<uint8_t> row;
    // Armed before the first libjpeg call that can fail. A failure halfway through the rows also
    // lands here, so the partly filled image is cleared.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        out = DecodedImage{};
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !SizeOk(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must sit between the header read, which sets a default colour space, and the start of
    // decompression, which acts on it. Grey files thus also come out as three components.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out.width = info.output_width;
    out.height = info.output_height;
    out.fileFormat = D3DFMT_X8R8G8B8;
    out.pixels.resize(size_t(out.width) * out.height);
    row.resize(size_t(out.width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        size_t y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        uint32_t* dst = &out.pixels[y * out.width];
        for (uint32_t x = 0; x < out.width; ++x)
            dst[x] = 0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    }
    // If the loop stopped early, libjpeg raises an error here for the unread rows, and the setjmp
    // branch turns that into false.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeTga(const uint8_t* data, size_t size, DecodedImage& out) {
    out = DecodedImage{};
    if (!data || size < 18 || size > 0x7FFFFFFF) return false;
    // A header may claim up to 8192 x 8192 whatever follows it. Even run-length coding spends
    // at least two bytes on 128 pixels, so a file too short for its claimed size is refused
    // before the decoder allocates for it.
    const uint64_t claimed = uint64_t(data[12] | (data[13] << 8)) * uint64_t(data[14] | (data[15] << 8));
    // 64 is 128 pixels over 2 bytes. A claim of 1024 x 1024 needs at least 16384 bytes after the
    // 18-byte header.
    if (claimed > uint64_t(size - 18) * 64) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!rgba) return false;
    if (!SizeOk(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) {
        stbi_image_free(rgba);
        return false;
    }
    out.width = static_cast<uint32_t>(w);
    out.height = static_cast<uint32_t>(h);
    // The pixels are always expanded to four channels; channels still tells what the file held.
    out.fileFormat = channels == 4 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    out.pixels.resize(size_t(w) * h);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        out.pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

bool DecodeImage(const uint8_t* data, size_t size, const std::string& fileName, DecodedImage& out) {
    switch (DetectImageKind(data, size, fileName)) {
        case ImageKind::Dds: return DecodeDds(data, size, out);
        case ImageKind::Png: return DecodePng(data, size, out);
        case ImageKind::Jpeg: return DecodeJpeg(data, size, out);
        case ImageKind::Tga: return DecodeTga(data, size, out);
        case ImageKind::Unknown: break;
    }
    out = DecodedImage{};
    return false;
}

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    // The 0 keeps the samples as 8-bit sRGB, and the stride is counted in bytes, four to a pixel.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels, width * 4, nullptr) != 0;
}

}  // namespace platform::gfx
