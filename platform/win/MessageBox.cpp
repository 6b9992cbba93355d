/*
 * A box request is offered to the hook first, then written to standard error, and then shown on
 * screen if a display seems available. The answer is IDOK on each path.
 */
#include "platform/win/MessageBox.h"

#include "platform/win/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

platform::MessageBoxHook boxHook;

// A real box needs a real display; offscreen and dummy drivers have none to show it on.
bool CanShowBox() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // With no video driver running yet, the environment has to tell whether a display can be
    // expected.
    if (!driver) {
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        if (wanted && (std::strcmp(wanted, "offscreen") == 0 || std::strcmp(wanted, "dummy") == 0)) return false;
        return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    }
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    // Null text or caption becomes an empty string, since std::string cannot be built from null.
    platform::MessageBoxRecord record{owner, text ? text : "", caption ? caption : "", type};
    // An unset hook is empty and must be tested before the call.
    if (boxHook && boxHook(record)) return IDOK;
    std::fprintf(stderr, "[%s] %s\n", record.caption.c_str(), record.text.c_str());
    if (CanShowBox()) {
        Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(flags, record.caption.c_str(), record.text.c_str(), platform::SdlWindowOf(owner));
    }
    return IDOK;
}

namespace platform {

void SetMessageBoxHook(MessageBoxHook hook) { boxHook = std::move(hook); }

}  // namespace platform
