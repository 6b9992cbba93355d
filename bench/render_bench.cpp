// The frame's CPU work: 4000 visible picture sprites of 8 textures with mixed scale, rotation
// and alpha, drawn from the sprite chain by the engine's RenderFrame (clear, begin, every
// visible sprite, present), on the recording null device and on the GL device over the
// offscreen driver; and the decoders' time per megapixel for PNG, JPEG, DDS (DXT5) and TGA.
//
// Counters: median_ms (per frame), ns_per_sprite, draws (draw calls per frame) and
// expected_draws (texture or blend changes in chain order, plus a split per 1000 quads); the
// two must match, otherwise the run is marked as an error.
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/SpriteChain.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/win/Window.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <squish.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::gfx::Driver;

constexpr int SPRITES = 4000;
constexpr int TEXTURES = 8;

LRESULT BenchProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The renderer over the chosen driver (GL needs a main window), with 4000 sprites in the chain.
class Scene {
public:
    // strayPercent: the share of sprites whose texture is not their layer's.
    Scene(Driver driver, int strayPercent) : app_(nullptr, nullptr, nullptr, nullptr, nullptr) {
        platform::gfx::SelectDriver(driver);
        platform::gfx::ClearFaults();
        platform::gfx::Recorded().keepVertices = false;
        if (driver == Driver::Gl) {
            static bool registered = false;
            if (!registered) {
                WNDCLASSA wc{};
                wc.lpfnWndProc = BenchProc;
                wc.lpszClassName = "render bench";
                RegisterClassA(&wc);
                registered = true;
            }
            app_.window = CreateWindowExA(0, "render bench", "render bench", WS_CAPTION, 0, 0, 800, 600, nullptr,
                                          nullptr, nullptr, nullptr);
        }
        ready_ = Gfx_Initialise();
        if (!ready_) return;
        for (int t = 0; t < TEXTURES; ++t) packs_.push_back(Pck::CreateBlank("bench" + std::to_string(t), 64, 64));
        crt::srand(7);
        for (int i = 0; i < SPRITES; ++i) {
            auto s = std::make_unique<PckSprite>();
            // Layers group the sprites as the game's screens do: each layer keeps to one texture,
            // but for the strays.
            int layer = crt::rand() % 120;
            int texture = (crt::rand() % 100 < strayPercent) ? crt::rand() % TEXTURES : layer % TEXTURES;
            s->SetLayer(layer);
            s->SetPck(packs_[size_t(texture)].get(), 0);
            s->SetPos(crt::rand() % 760, crt::rand() % 560);
            float scale = 0.5f + static_cast<float>(crt::rand() % 100) / 66.0f;
            s->SetScale(scale, scale);
            if (i % 3 == 0) s->SetAngle(static_cast<float>(crt::rand() % 628) / 100.0f);
            if (i % 4 == 0) s->SetCenteredScaling(true);
            s->CenterRotation();
            s->SetAlpha(64 + crt::rand() % 192);
            sprites_.push_back(std::move(s));
        }
    }
    ~Scene() {
        sprites_.clear();
        packs_.clear();
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        if (app_.window) DestroyWindow(app_.window);
        CurrentApplication = nullptr;
        platform::gfx::Recorded().keepVertices = true;
    }
    bool Ready() const { return ready_; }

    // Texture changes along the chain (all sprites blend alike), and a split per 1000 quads.
    static int ExpectedDraws() {
        int draws = 0, run = 0;
        const Pck* current = nullptr;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next()) {
            const Pck* p = static_cast<PckSprite*>(s)->GetPck();
            if (draws == 0 || p != current || run == GFX_MAX_BATCH_QUADS) {
                ++draws;
                run = 0;
                current = p;
            }
            ++run;
        }
        return draws;
    }

private:
    Application app_;
    bool ready_ = false;
    std::vector<std::unique_ptr<Pck>> packs_;
    std::vector<std::unique_ptr<PckSprite>> sprites_;
};

void RunFrames(benchmark::State& state, Driver driver) {
    Scene scene(driver, static_cast<int>(state.range(0)));
    if (!scene.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    std::vector<double> times;
    size_t draws = 0;
    for (auto _ : state) {
        platform::gfx::ClearRecorded();
        auto start = std::chrono::steady_clock::now();
        RenderFrame();
        if (driver == Driver::Gl) {
            // Software GL queues the work; reading one pixel back waits for the frame to be done.
            std::vector<uint32_t> px;
            int w, h;
            platform::gfx::ReadBackBuffer(px, w, h);
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        draws = platform::gfx::Recorded().draws.size();
    }
    std::sort(times.begin(), times.end());
    double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["ns_per_sprite"] = median * 1e6 / SPRITES;
    if (driver == Driver::Null) {
        int expected = Scene::ExpectedDraws();
        state.counters["draws"] = static_cast<double>(draws);
        state.counters["expected_draws"] = expected;
        if (static_cast<int>(draws) != expected) state.SkipWithError("draw calls differ from the texture changes");
    }
}

void BM_RenderFrameNull(benchmark::State& state) { RunFrames(state, Driver::Null); }
// The GL figure includes reading the back buffer (800 x 600) that makes the frame finish.
void BM_RenderFrameGl(benchmark::State& state) { RunFrames(state, Driver::Gl); }

// The argument is the share of stray sprites (percent): 0 gives one texture change per layer
// change, 10 some 700 changes a frame.
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Arg(0)->Arg(10);
BENCHMARK(BM_RenderFrameGl)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);

// --- decoding -------------------------------------------------------------------------------

constexpr int IMG = 1024;  // one megapixel, more or less: 1024 x 1024

// A picture with smooth areas, edges and noise, like the game's art.
std::vector<uint32_t> Picture() {
    std::vector<uint32_t> px(size_t(IMG) * IMG);
    crt::srand(3);
    for (int y = 0; y < IMG; ++y)
        for (int x = 0; x < IMG; ++x) {
            uint32_t r = (x * 255 / IMG), g = (y * 255 / IMG), b = ((x ^ y) & 0x40) ? 200 : 40;
            b = (b + crt::rand() % 16) & 0xFF;
            uint32_t a = ((x / 64 + y / 64) % 5 == 0) ? 0 : 255;
            px[size_t(y) * IMG + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return px;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> EncodePng(const std::vector<uint32_t>& px) {
    std::string path = (std::filesystem::temp_directory_path() / "zell_render_bench.png").string();
    platform::gfx::WritePng(path, px.data(), IMG, IMG);
    std::vector<uint8_t> bytes = ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint32_t>& px) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = IMG;
    info.image_height = IMG;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(IMG * 3);
    while (info.next_scanline < info.image_height) {
        const uint32_t* src = &px[size_t(info.next_scanline) * IMG];
        for (int x = 0; x < IMG; ++x) {
            row[x * 3] = (src[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
            row[x * 3 + 2] = src[x] & 0xFF;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> EncodeDxt5(const std::vector<uint32_t>& px) {
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4] = (px[i] >> 16) & 0xFF;
        rgba[i * 4 + 1] = (px[i] >> 8) & 0xFF;
        rgba[i * 4 + 2] = px[i] & 0xFF;
        rgba[i * 4 + 3] = px[i] >> 24;
    }
    int blocks = squish::GetStorageRequirements(IMG, IMG, squish::kDxt5);
    std::vector<uint8_t> bytes(128 + size_t(blocks));
    std::copy_n("DDS ", 4, bytes.begin());
    Put32(bytes, 4, 124);
    Put32(bytes, 8, 0x1007 | 0x80000);  // caps, height, width, pixel format, linear size
    Put32(bytes, 12, IMG);
    Put32(bytes, 16, IMG);
    Put32(bytes, 20, static_cast<uint32_t>(blocks));
    Put32(bytes, 76, 32);
    Put32(bytes, 80, 0x4);  // four-cc
    std::copy_n("DXT5", 4, bytes.begin() + 84);
    Put32(bytes, 108, 0x1000);
    squish::CompressImage(rgba.data(), IMG, IMG, bytes.data() + 128, squish::kDxt5 | squish::kColourRangeFit);
    return bytes;
}

std::vector<uint8_t> EncodeTga(const std::vector<uint32_t>& px) {
    std::vector<uint8_t> bytes(18 + px.size() * 4);
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = IMG & 0xFF;
    bytes[13] = IMG >> 8;
    bytes[14] = IMG & 0xFF;
    bytes[15] = IMG >> 8;
    bytes[16] = 32;
    bytes[17] = 0x28;  // 8 alpha bits, top row first
    for (size_t i = 0; i < px.size(); ++i) {
        bytes[18 + i * 4] = px[i] & 0xFF;
        bytes[18 + i * 4 + 1] = (px[i] >> 8) & 0xFF;
        bytes[18 + i * 4 + 2] = (px[i] >> 16) & 0xFF;
        bytes[18 + i * 4 + 3] = px[i] >> 24;
    }
    return bytes;
}

template <class Encode, class Decode>
void RunDecode(benchmark::State& state, Encode encode, Decode decode) {
    const std::vector<uint8_t> file = encode(Picture());
    platform::gfx::DecodedImage image;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!decode(file.data(), file.size(), image)) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double megapixels = double(IMG) * IMG / 1e6;
    state.counters["ms_per_MP"] = ms / static_cast<double>(state.iterations()) / megapixels;
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
}

void BM_DecodePng(benchmark::State& s) { RunDecode(s, EncodePng, platform::gfx::DecodePng); }
void BM_DecodeJpeg(benchmark::State& s) { RunDecode(s, EncodeJpeg, platform::gfx::DecodeJpeg); }
void BM_DecodeDdsDxt5(benchmark::State& s) { RunDecode(s, EncodeDxt5, platform::gfx::DecodeDds); }
void BM_DecodeTga(benchmark::State& s) { RunDecode(s, EncodeTga, platform::gfx::DecodeTga); }

BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDdsDxt5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTga)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
