// The image decoders behind the D3DX texture loader, on small files made here: every DDS
// pixel layout, DXT1/3/5, PNG, JPEG and TGA (plain and run-length, both row orders); damaged
// files fail instead of being read past; the loader's colour key, sizes and kept pixels; and
// the mapping of window pixels to the letterboxed back buffer.
#include "platform/gfx/D3D8.h"
#include "platform/gfx/D3DX8.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/WindowPlacement.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <squish.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites four bytes in place, lowest byte first, without a bounds check: the buffer must
// already reach at + 4.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A DDS header for w x h; pixel-format flags, four-cc or bit count and masks as given.
Bytes DdsFile(uint32_t w, uint32_t h, uint32_t pfFlags, uint32_t fourCC, uint32_t bits, uint32_t r, uint32_t g,
                uint32_t b, uint32_t a) {
    // Four bytes of magic and a 124-byte header; the pixels follow at offset 128. Fields not set
    // below stay zero.
    Bytes d(128, 0);
    std::memcpy(d.data(), "DDS ", 4);
    Put32(d, 4, 124);
    // Height comes before width in this header.
    Put32(d, 12, h);
    Put32(d, 16, w);
    // The pixel-format block starts here with its own size, 32; its flags, four-cc, bit count and
    // masks follow up to offset 107.
    Put32(d, 76, 32);
    Put32(d, 80, pfFlags);
    Put32(d, 84, fourCC);
    Put32(d, 88, bits);
    Put32(d, 92, r);
    Put32(d, 96, g);
    Put32(d, 100, b);
    Put32(d, 104, a);
    return d;
}

// Pixels as little-endian values of the given byte width.
Bytes Packed(const std::vector<uint32_t>& values, int bytes) {
    // Bytes above the given width are dropped: 0xF800 in two bytes becomes 00 F8.
    Bytes out;
    for (uint32_t v : values)
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

// The first argument is taken by value, so a header can be reused for several files.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(Codecs, UncompressedDdsLayouts) {
    struct Case {
        const char* name;
        uint32_t flags, bits, r, g, b, a;
        std::vector<uint32_t> stored;
        D3DFORMAT format;
        std::vector<uint32_t> argb;
    };
    // Narrow channels widen to the full range: five bits of 0x1F become 0xFF and four bits of 8
    // become 0x88. X8R8G8B8 has an alpha mask but lacks flag 0x1, so its alpha must read as 0xFF.
    // A8B8G8R8 is reordered and reported as A8R8G8B8: 0x40302010 has red 0x10 and blue 0x30,
    // giving 0x40102030.
    const Case cases[] = {
        {"A8R8G8B8", 0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, {0x80102030u, 0xFFFFFFFFu}, D3DFMT_A8R8G8B8,
         {0x80102030u, 0xFFFFFFFFu}},
        {"X8R8G8B8", 0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, {0x00102030u, 0x12345678u}, D3DFMT_X8R8G8B8,
         {0xFF102030u, 0xFF345678u}},
        {"A8B8G8R8", 0x41, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u, {0x40302010u, 0u}, D3DFMT_A8R8G8B8,
         {0x40102030u, 0u}},
        {"R8G8B8", 0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0, {0x102030u, 0xABCDEFu}, D3DFMT_R8G8B8,
         {0xFF102030u, 0xFFABCDEFu}},
        {"R5G6B5", 0x40, 16, 0xF800, 0x07E0, 0x1F, 0, {0xF800u, 0x07FFu}, D3DFMT_R5G6B5, {0xFFFF0000u, 0xFF00FFFFu}},
        {"A1R5G5B5", 0x41, 16, 0x7C00, 0x03E0, 0x1F, 0x8000, {0x801Fu, 0x7C00u}, D3DFMT_A1R5G5B5,
         {0xFF0000FFu, 0x00FF0000u}},
        {"A4R4G4B4", 0x41, 16, 0x0F00, 0x00F0, 0x0F, 0xF000, {0x8F00u, 0xF0F0u}, D3DFMT_A4R4G4B4,
         {0x88FF0000u, 0xFF00FF00u}},
    };
    for (const Case& c : cases) {
        // Rows are packed without padding: two 24-bit pixels take 6 bytes, for a file of 134.
        Bytes file = Cat(DdsFile(2, 1, c.flags, 0, c.bits, c.r, c.g, c.b, c.a), Packed(c.stored, c.bits / 8));
        DecodedImage image;
        ASSERT_TRUE(DecodeDds(file.data(), file.size(), image)) << c.name;
        EXPECT_EQ(image.fileFormat, c.format) << c.name;
        EXPECT_EQ(image.pixels, c.argb) << c.name;
        // One byte short of the pixels: refused.
        file.pop_back();
        EXPECT_FALSE(DecodeDds(file.data(), file.size(), image)) << c.name;
        // The same image held the pixels of the successful decode, so a failure has to clear them.
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(Codecs, CompressedDdsAndDamagedHeaders) {
    // 4 x 4 blocks of one colour survive compression exactly.
    std::vector<uint8_t> rgba;
    // The upper two rows are opaque red and the lower two transparent red, so pixel 0 checks the
    // colour and pixel 15 the alpha.
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {255, 0, 0, static_cast<uint8_t>(i < 8 ? 255 : 0)});
    const struct {
        uint32_t fourCC;
        int flags;
    } kinds[] = {{D3DFMT_DXT1, squish::kDxt1}, {D3DFMT_DXT3, squish::kDxt3}, {D3DFMT_DXT5, squish::kDxt5}};
    for (auto k : kinds) {
        // One 4 x 4 block takes 8 bytes in DXT1 and 16 in DXT3 and DXT5.
        Bytes block(static_cast<size_t>(squish::GetStorageRequirements(4, 4, k.flags)));
        squish::CompressImage(rgba.data(), 4, 4, block.data(), k.flags | squish::kColourClusterFit);
        // Flag 0x4 says that the four-cc names the format, so the bit count and masks stay zero.
        Bytes file = Cat(DdsFile(4, 4, 0x4, k.fourCC, 0, 0, 0, 0, 0), block);
        DecodedImage image;
        ASSERT_TRUE(DecodeDds(file.data(), file.size(), image)) << k.fourCC;
        EXPECT_EQ(image.fileFormat, static_cast<D3DFORMAT>(k.fourCC));
        EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
        // DXT1 keeps one bit of alpha, with black for transparent texels.
        EXPECT_EQ(image.pixels[15], k.fourCC == D3DFMT_DXT1 ? 0u : 0x00FF0000u) << k.fourCC;
        file.resize(file.size() - 1);
        EXPECT_FALSE(DecodeDds(file.data(), file.size(), image));
    }
    DecodedImage image;
    Bytes good = Cat(DdsFile(1, 1, 0x40, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0), Bytes(4, 0));
    // Changes one header field in a fresh copy, so no damage carries over to the next check. True
    // means the decoder refused the file.
    auto broken = [&](size_t at, uint32_t v) {
        Bytes b = good;
        Put32(b, at, v);
        DecodedImage image;
        return !DecodeDds(b.data(), b.size(), image);
    };
    EXPECT_TRUE(broken(4, 100));           // header size
    EXPECT_TRUE(broken(16, 0));            // zero width
    EXPECT_TRUE(broken(12, 8193));         // beyond the largest texture
    EXPECT_TRUE(broken(80, 0x4));          // four-cc flag with no known four-cc
    EXPECT_TRUE(broken(88, 12));           // bit count
    Bytes wide = Cat(DdsFile(1, 1, 0x40, 0, 16, 0x1F0000, 0x7E0, 0x1F, 0), Bytes(2, 0));  // mask past 16 bits
    EXPECT_FALSE(DecodeDds(wide.data(), wide.size(), image));
    // 100 bytes end inside the 128-byte header.
    EXPECT_FALSE(DecodeDds(good.data(), 100, image));
}

TEST(Codecs, PngJpegAndTga) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zell_codec_test";
    std::filesystem::create_directories(dir);
    // Includes colours under low and zero alpha: 0x01020304 must come back with its colour neither
    // multiplied by alpha nor dropped.
    const std::vector<uint32_t> px = {0xFF102030u, 0x80FFFFFFu, 0u, 0xFFFF0000u, 0x01020304u, 0xFF00FF00u};
    ASSERT_TRUE(WritePng((dir / "a.png").string(), px.data(), 3, 2));
    std::ifstream in(dir / "a.png", std::ios::binary);
    Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is in memory by now, so the directory can go before a failed assertion leaves the
    // test.
    std::filesystem::remove_all(dir);
    DecodedImage image;
    // The name has no image extension, so PNG must be recognised by its content.
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), "whatever.bin", image));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.pixels, px);
    png.resize(png.size() / 2);
    EXPECT_FALSE(DecodePng(png.data(), png.size(), image));

    // JPEG: a flat grey 8 x 8 picture comes back grey and opaque.
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // libjpeg reports errors through this handler, so it has to be in place before
    // jpeg_create_compress, which can already fail.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // A null buffer with size 0 makes jpeg_mem_dest allocate the memory itself; the caller has to
    // free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = 8;
    c.image_height = 8;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    // Eight pixels of three bytes; the same row is written eight times.
    std::vector<uint8_t> row(24, 128);
    for (int y = 0; y < 8; ++y) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    // Flushes the rest of the output; the buffer and size are complete only after this, so the
    // copy comes next.
    jpeg_finish_compress(&c);
    Bytes jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    // jpeg_destroy_compress does not release the output buffer.
    std::free(buffer);
    ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), "x.jpg", image));
    EXPECT_EQ(image.width, 8u);
    for (uint32_t p : image.pixels) {
        EXPECT_EQ(p >> 24, 0xFFu);
        // JPEG is lossy, so the grey may be off by two levels.
        EXPECT_NEAR(int((p >> 8) & 0xFF), 128, 2);
    }
    jpeg.resize(40);
    EXPECT_FALSE(DecodeJpeg(jpeg.data(), jpeg.size(), image));

    // TGA: 2 x 2, 32-bit, rows stored bottom first; then the same run-length coded, top first.
    Bytes tga(18, 0);
    // Image type 2 is uncompressed true colour. Bytes 12 and 14 are the low halves of width and
    // height, 16 is the bits per pixel, and 17 holds 8 alpha bits with the top-first bit 0x20
    // clear.
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 32;
    tga[17] = 8;
    Bytes plain = Cat(tga, Packed({0xFF0000FFu, 0xFF00FF00u, 0x80FF0000u, 0xFFFFFFFFu}, 4));
    ASSERT_TRUE(DecodeImage(plain.data(), plain.size(), "pic.TGA", image));
    // The second stored row comes out first, since the file starts at the bottom.
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0x80FF0000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u}));
    EXPECT_FALSE(DecodeImage(plain.data(), plain.size(), "pic.png", image));  // TGA is told by its name
    Bytes rle = tga;
    // Type 10 is run-length coded true colour.
    rle[2] = 10;
    // 0x20 for top row first plus 8 alpha bits.
    rle[17] = 0x28;
    // 0x82 has the high bit set for a run, of 2 + 1 = 3 pixels, and one pixel in blue, green, red,
    // alpha order: 30 20 10 FF is 0xFF102030. 0x00 starts a literal packet of one pixel, which
    // completes the 2 x 2 picture.
    rle = Cat(rle, {0x82, 0x30, 0x20, 0x10, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x04});
    ASSERT_TRUE(DecodeTga(rle.data(), rle.size(), image));
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF102030u, 0xFF102030u, 0xFF102030u, 0x04030201u}));
    // Ten bytes are less than the 18-byte header.
    EXPECT_FALSE(DecodeTga(tga.data(), 10, image));
    // A tiny file claiming 8192 x 8192 is refused from its header alone.
    Bytes huge = rle;
    // Both sizes are little-endian, so 00 20 is 0x2000, or 8192.
    huge[12] = huge[14] = 0x00;
    huge[13] = huge[15] = 0x20;
    EXPECT_FALSE(DecodeTga(huge.data(), huge.size(), image));
}

TEST(Loader, ColourKeySizesAndPixelsThatOutliveAReset) {
    SelectDriver(Driver::Null);
    ClearFaults();
    D3DPtr<IDirect3D8> d3d(Direct3DCreate8(D3D_SDK_VERSION));
    ASSERT_TRUE(d3d);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = 800;
    p.BackBufferHeight = 600;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.Windowed = 1;
    D3DPtr<IDirect3DDevice8> device;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, device.Out()),
              D3D_OK);
    // 3 x 1, 16-bit 565: black, red, white.
    Bytes file = Cat(DdsFile(3, 1, 0x40, 0, 16, 0xF800, 0x07E0, 0x1F, 0), Packed({0u, 0xF800u, 0xFFFFu}, 2));
    D3DXIMAGE_INFO info;
    D3DPtr<IDirect3DTexture8> tex;
    // The key 0xFF000000 is opaque black in 32-bit ARGB. The file's 16-bit black has no alpha of
    // its own and widens to that value, so it matches.
    ASSERT_EQ(D3DXCreateTextureFromMemory(device.Get(), file.data(), file.size(), "a.dds", 0xFF000000u, &info,
                                          tex.Out()),
              D3D_OK);
    EXPECT_EQ(info.Width, 3u);
    // The info gives the format stored in the file, although the pixels are read below as 32-bit
    // ARGB.
    EXPECT_EQ(info.Format, D3DFMT_R5G6B5);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(tex->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 3u);  // no rounding up to a power of two
    EXPECT_EQ(desc.Height, 1u);
    // The reset comes between loading and locking, so the checks below also prove that the pixels
    // survived it.
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The picture has a single row, so the pitch is not needed to reach the three pixels.
    const auto* argb = static_cast<const uint32_t*>(locked.pBits);
    EXPECT_EQ(argb[0], 0u);  // opaque black became transparent
    EXPECT_EQ(argb[1], 0xFFFF0000u);
    EXPECT_EQ(argb[2], 0xFFFFFFFFu);
    tex->UnlockRect(0);
    // 20 bytes cut the header short; the loader must return a failure code, as it must for the
    // missing path below.
    EXPECT_TRUE(FAILED(D3DXCreateTextureFromMemory(device.Get(), file.data(), 20, "a.dds", 0, &info, tex.Out())));
    EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileExA(device.Get(), "/nonexistent/x.png", D3DX_DEFAULT, D3DX_DEFAULT, 1,
                                                    0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                    D3DX_FILTER_NONE, 0, &info, nullptr, tex.Out())));
}

namespace {
LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
}  // namespace

TEST(MouseMapping, WindowPixelsReachTheLetterboxedBackBuffer) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "mapping test";
    // The class has to be registered before CreateWindowExA can find it by name.
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "mapping test", "m", WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    int x = 123, y = 456;
    // For this 800 x 600 window the point must come back unchanged.
    WindowToBackBuffer(hwnd, x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    DestroyWindow(hwnd);
    // A 1600 x 900 desktop: scaled by 1.5 to 1200 x 900, with bars of 200 on either side; a
    // 1280 x 1024 one: scaled by 1.6 to 1280 x 960, bars of 32 above and below.
    const int cases[][6] = {{1600, 900, 200, 0, 0, 0},      {1600, 900, 1399, 899, 799, 599},
                            {1600, 900, 800, 450, 400, 300}, {1600, 900, 100, 450, -66, 300},
                            {1280, 1024, 0, 32, 0, 0},       {1280, 1024, 1279, 991, 799, 599},
                            {800, 600, 13, 17, 13, 17}};
    // Each row holds the desktop size, the window point and the expected back buffer point. On
    // 1600 x 900, x = 1399 gives (1399 - 200) / 1.5 = 799.3, so 799. A point in the bar is not
    // clamped: x = 100 gives -100 / 1.5 = -66.7, which is cut towards zero to -66.
    for (const auto& c : cases) {
        // Set again for each row, because the mapping overwrites both in place.
        x = c[2], y = c[3];
        MapToBackBuffer(c[0], c[1], 800, 600, x, y);
        EXPECT_EQ(x, c[4]) << c[0] << "x" << c[1] << " at " << c[2] << "," << c[3];
        EXPECT_EQ(y, c[5]) << c[0] << "x" << c[1] << " at " << c[2] << "," << c[3];
    }
}
