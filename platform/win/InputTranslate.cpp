/*
 * Turns SDL mouse, keyboard and text events into window messages and queues them. The callback set
 * by InstallInputTranslation fetches the window's size, lets one InputTranslator build the
 * messages for the event, and queues them in order. Mouse positions pass through the fitted box on
 * the way; key events get a virtual-key code and a packed lParam. The translator remembers held
 * buttons, the last move and the last press, so events must reach it in the order they happened.
 */
#include "platform/win/InputTranslate.h"

#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/ScanCodes.h"
#include "platform/win/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Where the 800x600 picture lands in a window of another size: scaled to fit, centred, the
// same box the renderer presents into.
struct Box {
    int x = 0, y = 0, w = CLIENT_WIDTH, h = CLIENT_HEIGHT;
};

// The smaller of the two ratios wins, so the whole picture fits and the rest becomes bars:
// 1920x1080 gives min(2.4, 1.8) = 1.8, a 1440x1080 box at x 240, y 0.
Box FitClient(int ww, int wh) {
    if (ww <= 0 || wh <= 0 || (ww == CLIENT_WIDTH && wh == CLIENT_HEIGHT)) return Box{};
    double scale = std::min(static_cast<double>(ww) / CLIENT_WIDTH, static_cast<double>(wh) / CLIENT_HEIGHT);
    Box box;
    box.w = static_cast<int>(CLIENT_WIDTH * scale);
    box.h = static_cast<int>(CLIENT_HEIGHT * scale);
    box.x = (ww - box.w) / 2;
    box.y = (wh - box.h) / 2;
    // A tiny window can truncate a side to 0 (1x1 gives a height of 0.75, cut to 0);
    // ClientFromWindow divides by both sides, so such a box must not get out.
    if (box.w <= 0 || box.h <= 0) return Box{};
    return box;
}

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

WPARAM ButtonBit(int sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return MK_LBUTTON;
    if (sdlButton == SDL_BUTTON_RIGHT) return MK_RBUTTON;
    return 0;
}

// The SDL and MK_ bits differ, so the state can't be passed on as it is: right is 4 in SDL's mask
// but 2 in MK_RBUTTON, and 2 is SDL's middle button.
WPARAM ButtonsFromSdlState(uint32_t state) {
    WPARAM bits = 0;
    if (state & SDL_BUTTON_LMASK) bits |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK) bits |= MK_RBUTTON;
    return bits;
}

// The key-message lParam: repeat count, scan code, extended flag, Alt context, previous
// state and transition.
LPARAM KeyParam(int sdlScancode, bool down, bool repeat, bool alt) {
    // Up arrow as an example: code 0xC8 splits into 0x48 in bits 16 to 23 and the extended flag in
    // bit 24, so a first press is 0x01480001 and its release 0xC1480001.
    int dik = DikFromSdlScancode(sdlScancode);
    uint32_t v = 1;
    v |= static_cast<uint32_t>(dik & 0x7F) << 16;
    if (dik & 0x80) v |= 1u << 24;
    if (alt) v |= 1u << 29;
    if (!down || repeat) v |= 1u << 30;
    if (!down) v |= 1u << 31;
    return static_cast<LPARAM>(static_cast<int32_t>(v));
}

}  // namespace

POINT ClientFromWindow(int x, int y, int windowWidth, int windowHeight) {
    Box box = FitClient(windowWidth, windowHeight);
    // In a 1920x1080 window x 1000 becomes (1000 - 240) * 800 / 1440 = 422; x 100 lies in the left
    // bar, gives -77 and is clamped to 0. The 64-bit product can't overflow.
    long long cx = (static_cast<long long>(x) - box.x) * CLIENT_WIDTH / box.w;
    long long cy = (static_cast<long long>(y) - box.y) * CLIENT_HEIGHT / box.h;
    return POINT{static_cast<LONG>(std::clamp<long long>(cx, 0, CLIENT_WIDTH - 1)),
                 static_cast<LONG>(std::clamp<long long>(cy, 0, CLIENT_HEIGHT - 1))};
}

POINT WindowFromClient(int x, int y, int windowWidth, int windowHeight) {
    Box box = FitClient(windowWidth, windowHeight);
    // The first window pixel that maps to the client pixel.
    auto first = [](int c, int origin, int size, int client) {
        // Rounds up, because ClientFromWindow rounds down: client x 422 in a 1920x1080 window
        // gives 240 + 760 = 1000, which maps back to 422, while 999 would give 421. In a window
        // smaller than 800x600 several client pixels share one window pixel, and the way back is
        // not exact.
        long long w = origin + (static_cast<long long>(c) * size + client - 1) / client;
        return static_cast<LONG>(w);
    };
    return POINT{first(x, box.x, box.w, CLIENT_WIDTH), first(y, box.y, box.h, CLIENT_HEIGHT)};
}

// Letters follow the keyboard layout first: on a French keyboard the key in the Q position has
// keycode 'a' and yields 'A'. The position decides only when the keycode is not a to z, as with a
// Cyrillic layout. All other keys go by position alone.
WPARAM VirtualKeyFor(int keycode, int scancode) {
    if (keycode >= 'a' && keycode <= 'z') return static_cast<WPARAM>('A' + (keycode - 'a'));
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<WPARAM>('A' + (scancode - SDL_SCANCODE_A));
    // By position, so a layout that puts symbols on the unshifted digit row still yields digits.
    // SDL places 0 after 9, hence the separate test for it.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<WPARAM>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + static_cast<WPARAM>(scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<WPARAM>(scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE: return VK_BACK;
        case SDL_SCANCODE_TAB: return VK_TAB;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return VK_CONTROL;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return VK_MENU;
        case SDL_SCANCODE_PAUSE: return VK_PAUSE;
        case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
        case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
        case SDL_SCANCODE_SPACE: return VK_SPACE;
        case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
        case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
        case SDL_SCANCODE_END: return VK_END;
        case SDL_SCANCODE_HOME: return VK_HOME;
        case SDL_SCANCODE_LEFT: return VK_LEFT;
        case SDL_SCANCODE_UP: return VK_UP;
        case SDL_SCANCODE_RIGHT: return VK_RIGHT;
        case SDL_SCANCODE_DOWN: return VK_DOWN;
        case SDL_SCANCODE_INSERT: return VK_INSERT;
        case SDL_SCANCODE_DELETE: return VK_DELETE;
        case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
        case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
        case SDL_SCANCODE_KP_PLUS: return VK_ADD;
        case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
        case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
        case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
        case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
        case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
        case SDL_SCANCODE_LGUI: return 0x5B;
        case SDL_SCANCODE_RGUI: return 0x5C;
        case SDL_SCANCODE_APPLICATION: return 0x5D;
        // The punctuation keys by their place on a US keyboard.
        case SDL_SCANCODE_SEMICOLON: return 0xBA;
        case SDL_SCANCODE_EQUALS: return 0xBB;
        case SDL_SCANCODE_COMMA: return 0xBC;
        case SDL_SCANCODE_MINUS: return 0xBD;
        case SDL_SCANCODE_PERIOD: return 0xBE;
        case SDL_SCANCODE_SLASH: return 0xBF;
        case SDL_SCANCODE_GRAVE: return 0xC0;
        case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
        case SDL_SCANCODE_BACKSLASH: return 0xDC;
        case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
        case SDL_SCANCODE_APOSTROPHE: return 0xDE;
        case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
        default: return 0;
    }
}

std::vector<uint8_t> Utf8To1252(std::string_view s) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<uint8_t>(s[i]);
        uint32_t cp = 0;
        size_t length = 0;
        // The smallest code point that needs this many bytes; anything below it is an overlong
        // form, such as C0 80 for 0, and is dropped.
        uint32_t minimum = 0;
        if (b < 0x80) {
            cp = b;
            length = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            length = 2;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            length = 3;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            length = 4;
            minimum = 0x10000;
        } else {
            ++i;  // a stray continuation byte or an invalid lead byte
            continue;
        }
        size_t j = 1;
        for (; j < length && i + j < s.size(); ++j) {
            auto c = static_cast<uint8_t>(s[i + j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j < length) {  // cut short: drop what was read, go on with the next lead byte
            // j counts the bytes accepted, so the byte that broke the sequence is read again: E2
            // 82 41 loses two bytes and keeps the 'A'.
            i += j;
            continue;
        }
        // Steps past the sequence before the checks, as their continue would otherwise loop
        // forever.
        i += length;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
        int byte = UnicodeTo1252(cp);
        if (byte >= 0) out.push_back(static_cast<uint8_t>(byte));
    }
    return out;
}

std::vector<InputTranslator::Message> InputTranslator::Button(bool down, int sdlButton, int wx, int wy,
                                                             uint32_t now, int ww, int wh) {
    std::vector<Message> out;
    WPARAM bit = ButtonBit(sdlButton);
    if (!bit) return out;
    POINT p = ClientFromWindow(wx, wy, ww, wh);
    // The engine reads button positions from the last move: make sure there was one here.
    if (!moved_ || p.x != lastMove_.x || p.y != lastMove_.y) {
        out.push_back({WM_MOUSEMOVE, buttons_, PointParam(p)});
        lastMove_ = p;
        moved_ = true;
    }
    const bool left = bit == MK_LBUTTON;
    if (!down) {
        // The held set changes before the message is built, since wParam tells the state after the
        // event: a left release no longer carries MK_LBUTTON, a left press already does.
        buttons_ &= ~bit;
        out.push_back({left ? WM_LBUTTONUP : WM_RBUTTONUP, buttons_, PointParam(p)});
        return out;
    }
    buttons_ |= bit;
    // The unsigned difference stays right when the millisecond counter wraps: 0x40 - 0xFFFFFF00 is
    // 320 ms. After a press at (100, 100), time 1000, one at (101, 99), time 1400, is a double
    // click.
    bool isDouble = clickButton_ == sdlButton && now - clickTime_ <= DOUBLE_CLICK_MS &&
                    std::abs(p.x - clickPos_.x) <= DOUBLE_CLICK_HALF_BOX &&
                    std::abs(p.y - clickPos_.y) <= DOUBLE_CLICK_HALF_BOX;
    if (isDouble) {
        // A third quick press starts over as a plain press.
        clickButton_ = 0;
        out.push_back({left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK, buttons_, PointParam(p)});
    } else {
        clickButton_ = sdlButton;
        clickTime_ = now;
        clickPos_ = p;
        out.push_back({left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, buttons_, PointParam(p)});
    }
    return out;
}

std::vector<InputTranslator::Message> InputTranslator::Translate(const SDL_Event& e, uint32_t now, int ww,
                                                                 int wh) {
    std::vector<Message> out;
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            // Taken from the event rather than kept, so a release that was never seen is put right
            // by the next move.
            buttons_ = ButtonsFromSdlState(e.motion.state);
            POINT p = ClientFromWindow(e.motion.x, e.motion.y, ww, wh);
            lastMove_ = p;
            moved_ = true;
            out.push_back({WM_MOUSEMOVE, buttons_, PointParam(p)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out = Button(e.type == SDL_MOUSEBUTTONDOWN, e.button.button, e.button.x, e.button.y, now, ww, wh);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& k = e.key.keysym;
            WPARAM vk = VirtualKeyFor(k.sym, k.scancode);
            if (!vk) break;
            const bool down = e.type == SDL_KEYDOWN;
            // The scancode test covers the release of left Alt itself, when the modifier may
            // already be cleared. Right Alt does not count, so AltGr combinations stay ordinary
            // key messages.
            const bool alt = (k.mod & KMOD_LALT) || k.scancode == SDL_SCANCODE_LALT;
            const bool sys = alt || vk == VK_F10;
            LPARAM lp = KeyParam(k.scancode, down, e.key.repeat != 0, alt);
            if (down)
                out.push_back({sys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lp});
            else
                out.push_back({sys ? WM_SYSKEYUP : WM_KEYUP, vk, lp});
            // The control characters that SDL's text input does not carry.
            if (down && (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE))
                out.push_back({alt ? WM_SYSCHAR : WM_CHAR, vk, lp});
            break;
        }
        case SDL_TEXTINPUT:
            for (uint8_t byte : Utf8To1252(e.text.text)) {
                if (byte < 0x20 || byte == 0x7F) continue;  // those come with their key press
                out.push_back({WM_CHAR, byte, 1});
            }
            break;
        default:
            break;
    }
    return out;
}

void InstallInputTranslation() {
    // Static because the callback runs after this function has returned, and the state must last
    // from event to event.
    static InputTranslator translator;
    SetSdlEventTranslator([](const SDL_Event& e, HWND hwnd) {
        int w = CLIENT_WIDTH, h = CLIENT_HEIGHT;
        if (SDL_Window* sdl = SdlWindowOf(hwnd)) SDL_GetWindowSize(sdl, &w, &h);
        WPARAM before = translator.Buttons();
        // The time the input happened, not the time it is handled: two slow clicks that wait
        // out a long frame together must not become a double click.
        for (const InputTranslator::Message& m : translator.Translate(e, e.common.timestamp, w, h))
            QueueMessage(hwnd, m.message, m.wParam, m.lParam);
        // Held buttons keep the pointer ours, so a release outside the window still arrives.
        WPARAM after = translator.Buttons();
        // Only the change between no button and some button counts: left down, right down, left
        // up, right up captures at the first and lets go at the last.
        if ((before == 0) != (after == 0)) SDL_CaptureMouse(after ? SDL_TRUE : SDL_FALSE);
    });
    if (EnsureVideo()) SDL_StartTextInput();
}

}  // namespace platform
