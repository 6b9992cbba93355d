// Writes the game's sounds into <program folder>/sound/: the effects and looped streams as Ogg
// Vorbis and the music module (XM content) as "tun_zell.mo3". The same program always writes the
// same bytes: every random choice comes from a fixed seed and every Ogg stream has a fixed serial.
//
//   soundgen <program folder>

#include "Music.h"
#include "OggWriter.h"
#include "SoundFile.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// FNV-1a of the name: a stable serial number per file.
uint32_t Serial(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <program folder>\n");
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "sound";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s\n", folder.string().c_str());
        return 1;
    }

    std::vector<soundgen::SoundFile> files = soundgen::Effects();
    for (soundgen::SoundFile& f : soundgen::Ambiences()) files.push_back(std::move(f));

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            const soundgen::SoundFile& f = files[i];
            const std::string bytes = soundgen::EncodeOggVorbis(f.make(), soundgen::SOUND_RATE, f.quality, Serial(f.name));
            if (bytes.empty() || !WriteFile(folder / f.name, bytes)) {
                std::lock_guard<std::mutex> lock(report);
                std::fprintf(stderr, "soundgen: cannot write %s\n", f.name.c_str());
                failed = true;
            }
        }
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    // The module is made here while the pool encodes.
    const std::string music = soundgen::MakeMusic().Serialise();
    if (!WriteFile(folder / "tun_zell.mo3", music)) {
        std::fprintf(stderr, "soundgen: cannot write tun_zell.mo3\n");
        failed = true;
    }
    work();
    for (std::thread& t : pool) t.join();
    return failed ? 1 : 0;
}
