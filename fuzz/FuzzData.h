#pragma once
// What the fuzz targets that read the game's own files share: a data folder of their own in
// memory (every run rewrites its files), writing a file there, a check that stops the run on a
// broken invariant, and the engine on the null device for targets that make actors.

#include "engine/app/Settings.h"
#include "engine/render/Gfx.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "platform/gfx/GfxDriver.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// The folder made by MakeDataFolder, ending in "/".
inline std::string& Folder() {
    static std::string folder;
    return folder;
}

// The data folder, where bare file names lie; the current folder stays as the runner set it.
// Removed when the runner exits.
inline void MakeDataFolder(const char* target) {
    std::string pattern = std::string("/dev/shm/") + target + "_XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    Folder() = pattern + "/";
    DataFolder = Folder();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void WriteFile(const char* name, std::string_view bytes) {
    if (FILE* f = std::fopen((Folder() + name).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The renderer on the null device and logic ticks as fast as they come; the generated picture
// set when the runner names it (ZELL_FUZZ_PICTURES), for real frame sizes.
inline void StartNullEngine() {
    platform::gfx::SelectDriver(platform::gfx::Driver::Null);
    if (!Gfx_Initialise()) std::abort();
    SetTicksPerSecond(0);
    if (const char* pictures = std::getenv("ZELL_FUZZ_PICTURES")) Pck::SetPicturesFolder(pictures);
}

}  // namespace fuzz
