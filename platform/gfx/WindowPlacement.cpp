/*
 * Maps Win32-style window calls onto SDL. Each function first finds the SDL window behind the HWND
 * and reports failure if there is none. The icon path reads the whole file, lets DecodeImage turn
 * it into ARGB pixels and lends those to SDL.
 */
#include "platform/gfx/WindowPlacement.h"

#include "platform/gfx/ImageCodec.h"
#include "platform/win/Window.h"

#include <cstdio>
#include <vector>

#include <SDL.h>

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    SDL_Window* sdl = platform::SdlWindowOf(hwnd);
    if (!sdl || !rect) return 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    SDL_GetWindowSize(sdl, &w, &h);
    rect->left = x;
    rect->top = y;
    // Right and bottom are exclusive: left 100 and width 800 give 900.
    rect->right = x + w;
    rect->bottom = y + h;
    return 1;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    SDL_Window* sdl = platform::SdlWindowOf(hwnd);
    if (!sdl) return 0;
    if (flags & SWP_FRAMECHANGED) {
        DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
        // WS_CAPTION consists of two bits, so both must be set; a style with only a thin border
        // gets no frame.
        SDL_SetWindowBordered(sdl, (style & WS_CAPTION) == WS_CAPTION ? SDL_TRUE : SDL_FALSE);
    }
    if (insertAfter == HWND_TOPMOST) SDL_SetWindowAlwaysOnTop(sdl, SDL_TRUE);
    else if (insertAfter == HWND_NOTOPMOST) SDL_SetWindowAlwaysOnTop(sdl, SDL_FALSE);
    bool fullscreen = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen) {
        // A size that is zero or negative is skipped, while the move below still happens.
        if (!(flags & SWP_NOSIZE) && cx > 0 && cy > 0) SDL_SetWindowSize(sdl, cx, cy);
        if (!(flags & SWP_NOMOVE)) SDL_SetWindowPosition(sdl, x, y);
    }
    if (flags & SWP_SHOWWINDOW) SDL_ShowWindow(sdl);
    return 1;
}

namespace platform::gfx {

bool SetWindowIconFromFile(HWND hwnd, const char* path) {
    SDL_Window* sdl = SdlWindowOf(hwnd);
    if (!sdl || !path) return false;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    DecodedImage image;
    if (!DecodeImage(bytes.data(), bytes.size(), path, image)) return false;
    // The surface only borrows image.pixels, so image must outlive it. SDL_SetWindowIcon takes its
    // own copy, which is why both can go afterwards.
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(image.pixels.data(), static_cast<int>(image.width),
                                                    static_cast<int>(image.height), 32,
                                                    static_cast<int>(image.width * 4), 0x00FF0000u, 0x0000FF00u,
                                                    0x000000FFu, 0xFF000000u);
    if (!surface) return false;
    SDL_SetWindowIcon(sdl, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace platform::gfx
