/*
 * Writes a canvas as a PNG through libpng, first to a ".part" file beside the target and then by
 * renaming it. False means that opening, encoding or closing failed, and once the file was open
 * its partial copy is removed. Errors from creating folders or renaming arrive as filesystem
 * exceptions instead.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

bool WritePngFile(const std::string& path, const Canvas& picture) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<uint8_t> rgba = picture.ToRgba8();
    std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors in the calls below by jumping back to this setjmp, so one block cleans
    // up after failed creation and failed writing alike.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(temp.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.W()), static_cast<png_uint_32>(picture.H()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.H(); ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * picture.W() * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    // Renamed into place so an interrupted run never leaves a truncated picture.
    std::filesystem::rename(temp, path);
    return true;
}
