/*
 * Translates SDL scancodes to DirectInput key codes through a table with one byte per scancode.
 * BuildTable fills it in runs where the codes are consecutive and from a list of pairs for the
 * rest; DikFromSdlScancode builds it on its first call and afterwards only looks up.
 */
#include "platform/win/ScanCodes.h"

#include <SDL.h>

#include <array>

namespace platform {

namespace {

std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
    // Starts all zero, so a scancode that nothing below fills in reports 0, no key.
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    // Letters by their place on the keyboard, row by row.
    const SDL_Scancode top[] = {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T,
                                SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P};
    const SDL_Scancode middle[] = {SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G,
                                   SDL_SCANCODE_H, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L};
    const SDL_Scancode bottom[] = {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V,
                                   SDL_SCANCODE_B, SDL_SCANCODE_N, SDL_SCANCODE_M};
    // The DIK codes run on along each row while SDL numbers letters alphabetically, hence the
    // arrays: R is entry 3 of the top row and gets 0x10 + 3 = 0x13. The loop bounds must match the
    // array lengths.
    for (int i = 0; i < 10; ++i) t[top[i]] = static_cast<uint8_t>(DIK_Q + i);
    for (int i = 0; i < 9; ++i) t[middle[i]] = static_cast<uint8_t>(DIK_A + i);
    for (int i = 0; i < 7; ++i) t[bottom[i]] = static_cast<uint8_t>(DIK_Z + i);
    // SDL orders the digits 1..9, 0 like the keyboard does.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(DIK_1 + i);
    // Only F1 to F10 are consecutive, 0x3B to 0x44; F11 and F12 sit apart at 0x57 and 0x58 and
    // come from the list below.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(DIK_F1 + i);
    // The 0x80 bit marks the extended keys: keypad Enter is 0x9C, the main Enter's 0x1C plus 0x80.
    // One byte holds every code here, the highest being 0xDD.
    const struct {
        SDL_Scancode sdl;
        int dik;
    } rest[] = {
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D},
        {SDL_SCANCODE_BACKSPACE, DIK_BACK}, {SDL_SCANCODE_TAB, DIK_TAB}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
        {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, DIK_RETURN}, {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
        {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},
        {SDL_SCANCODE_LSHIFT, DIK_LSHIFT}, {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_COMMA, 0x33},
        {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
        {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, DIK_LMENU}, {SDL_SCANCODE_SPACE, DIK_SPACE},
        {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
        {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
        {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C},
        {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F},
        {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
        {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, DIK_F11},
        {SDL_SCANCODE_F12, DIK_F12}, {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER}, {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, DIK_RMENU},
        {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, DIK_HOME}, {SDL_SCANCODE_UP, DIK_UP},
        {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, DIK_LEFT}, {SDL_SCANCODE_RIGHT, DIK_RIGHT},
        {SDL_SCANCODE_END, DIK_END}, {SDL_SCANCODE_DOWN, DIK_DOWN}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
        {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, DIK_DELETE}, {SDL_SCANCODE_LGUI, 0xDB},
        {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
    };
    for (auto r : rest) t[r.sdl] = static_cast<uint8_t>(r.dik);
    return t;
}

}  // namespace

int DikFromSdlScancode(int sdlScancode) {
    // C++ initialises a local static once, even if threads race for the first call.
    static const std::array<uint8_t, SDL_NUM_SCANCODES> table = BuildTable();
    // Outside the table the answer is the same 0 as for an unmapped key, so callers need one test.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
    return table[static_cast<size_t>(sdlScancode)];
}

}  // namespace platform
