/*
 * Records window focus and held keys from SDL's events as they are queued, and answers queries
 * from that record and from SDL's own state. The record starts with the first EnsureInputWatch
 * that finds video up; WindowHasFocus calls it, IsSdlKeyDown does not, so earlier events are known
 * only through SDL's state.
 */
#include "platform/win/InputWatch.h"

#include "platform/win/Window.h"

#include <SDL.h>

#include <bitset>
#include <cstring>
#include <map>

namespace platform {

namespace {

bool watching = false;
std::map<uint32_t, bool> focusById;
std::bitset<SDL_NUM_SCANCODES> keysDown;

int SDLCALL Watch(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_WINDOWEVENT:
            if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusById[e->window.windowID] = true;
            if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusById[e->window.windowID] = false;
                // Releases that happen elsewhere never reach us.
                keysDown.reset();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = e->key.keysym.scancode;
            // Scancode 0 is SDL's unknown key and is not recorded.
            if (code > 0 && code < SDL_NUM_SCANCODES) keysDown[static_cast<size_t>(code)] = e->type == SDL_KEYDOWN;
            break;
        }
        default:
            break;
    }
    // SDL ignores what a watch returns, so no event is held back here.
    return 0;
}

bool WithoutWindowManager() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

bool EnsureInputWatch() {
    if (watching) return true;
    if (!EnsureVideo()) return false;
    SDL_AddEventWatch(Watch, nullptr);
    watching = true;
    return true;
}

bool WindowHasFocus(HWND hwnd) {
    SDL_Window* sdl = SdlWindowOf(hwnd);
    if (!sdl) return false;
    EnsureInputWatch();
    auto it = focusById.find(SDL_GetWindowID(sdl));
    // A recorded event outranks SDL's flag, because a scripted focus loss is only an event and
    // leaves that flag as it was.
    if (it != focusById.end()) return it->second;
    Uint32 flags = SDL_GetWindowFlags(sdl);
    if (flags & SDL_WINDOW_INPUT_FOCUS) return true;
    return WithoutWindowManager() && (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

bool IsSdlKeyDown(int sdlScancode) {
    if (sdlScancode <= 0 || sdlScancode >= SDL_NUM_SCANCODES) return false;
    if (keysDown[static_cast<size_t>(sdlScancode)]) return true;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && sdlScancode < count && state[sdlScancode];
}

}  // namespace platform
