// SDL events to window messages, as pure functions of the event and the time.
#include "platform/win/InputTranslate.h"
#include "platform/win/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using platform::InputTranslator;
using Msg = InputTranslator::Message;

// Builds a key event with every other field zero. Scan code and key code are separate arguments,
// so a test can pair a key's place with the letter another layout puts there. `repeat` only sets
// the flag: an auto-repeat is a press with `down` still true.
SDL_Event Key(bool down, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// The copy stops one byte short of the buffer and the event starts zeroed, so text that is too
// long is cut but still ends in a zero.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// The event's own timestamp stays 0; tests that call the translator directly give the time as an
// argument to `Translate` instead.
SDL_Event Button(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 state = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// Turns a press's lParam into its release's by setting bits 30 (was down) and 31 (going up):
// 0x001E0001 becomes 0xC01E0001 in the low 32 bits. The detour through `int32_t` makes the
// constant negative, so a wider LPARAM gets its upper bits set too, as sign extension of a 32-bit
// value would.
constexpr LPARAM Up(LPARAM lp) { return lp | static_cast<LPARAM>(static_cast<int32_t>(0xC0000000u)); }

TEST(InputTranslate, ALetterKeyPressCharacterAndRelease) {
    InputTranslator t;
    const LPARAM lp = 1 | (0x1E << 16);  // repeat count 1, scan code of A
    EXPECT_EQ(t.Translate(Key(true, SDL_SCANCODE_A, SDLK_a), 0, 800, 600), (std::vector<Msg>{{WM_KEYDOWN, 0x41, lp}}));
    // A letter's key press gives no WM_CHAR; the character comes from the text event alone, so it
    // is typed once. That event knows no key, hence the lParam of 1 with no scan code.
    EXPECT_EQ(t.Translate(Text("a"), 0, 800, 600), (std::vector<Msg>{{WM_CHAR, 0x61, 1}}));
    EXPECT_EQ(t.Translate(Key(false, SDL_SCANCODE_A, SDLK_a), 0, 800, 600), (std::vector<Msg>{{WM_KEYUP, 0x41, Up(lp)}}));
    // Auto-repeat: one press per repeat, marked as already down.
    EXPECT_EQ(t.Translate(Key(true, SDL_SCANCODE_A, SDLK_a, 0, true), 0, 800, 600),
              (std::vector<Msg>{{WM_KEYDOWN, 0x41, lp | (1 << 30)}}));
}

// `VirtualKeyFor` needs both arguments: letters follow the key code, digits the scan code. Left
// and right Shift share one code, the keypad's 5 has its own (0x65, not 0x35), and 0 means the key
// has no code.
TEST(InputTranslate, VirtualKeyCodes) {
    const struct {
        SDL_Scancode sc;
        SDL_Keycode sym;
        WPARAM vk;
    } cases[] = {
        {SDL_SCANCODE_Z, SDLK_z, 0x5A},          {SDL_SCANCODE_Y, SDLK_z, 0x5A},  // a German layout's Z
        {SDL_SCANCODE_1, SDLK_AMPERSAND, 0x31},  // digits by place, whatever the layout
        {SDL_SCANCODE_0, SDLK_0, 0x30},          {SDL_SCANCODE_9, SDLK_9, 0x39},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0x25},    {SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 0x2E}, {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D}, {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, SDLK_TAB, 0x09},
        {SDL_SCANCODE_F1, SDLK_F1, 0x70},        {SDL_SCANCODE_F12, SDLK_F12, 0x7B},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x10}, {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0x10},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x11},  {SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, 0x65},    {SDL_SCANCODE_MUTE, SDLK_MUTE, 0},
    };
    for (auto c : cases) EXPECT_EQ(platform::VirtualKeyFor(c.sym, c.sc), c.vk) << SDL_GetScancodeName(c.sc);
    // A key without a code makes no message.
    InputTranslator t;
    EXPECT_TRUE(t.Translate(Key(true, SDL_SCANCODE_MUTE, SDLK_MUTE), 0, 800, 600).empty());
}

TEST(InputTranslate, ControlCharactersFollowTheirKeyPress) {
    const struct {
        SDL_Scancode sc;
        SDL_Keycode sym;
        WPARAM code;
    } cases[] = {{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
                 {SDL_SCANCODE_TAB, SDLK_TAB, 9},
                 {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
                 {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27}};
    for (auto c : cases) {
        InputTranslator t;
        // One key event yields both messages, and their order matters: the press at index 0, its
        // character at index 1.
        std::vector<Msg> down = t.Translate(Key(true, c.sc, c.sym), 0, 800, 600);
        ASSERT_EQ(down.size(), 2u);
        EXPECT_EQ(down[0].message, WM_KEYDOWN);
        // For these four keys the virtual key code equals the character code (Backspace is 0x08
        // and 8, Escape 0x1B and 27), so one column serves both checks.
        EXPECT_EQ(down[0].wParam, c.code);
        EXPECT_EQ(down[1].message, WM_CHAR);
        EXPECT_EQ(down[1].wParam, c.code);
        // Every repeat types it again; the release types nothing.
        EXPECT_EQ(t.Translate(Key(true, c.sc, c.sym, 0, true), 0, 800, 600).size(), 2u);
        EXPECT_EQ(t.Translate(Key(false, c.sc, c.sym), 0, 800, 600).size(), 1u);
    }
    // Control characters inside text input are not doubled.
    InputTranslator t;
    // The tab and the carriage return were already typed by their key events, so the text event
    // drops them.
    EXPECT_TRUE(t.Translate(Text("\t\r"), 0, 800, 600).empty());
}

TEST(InputTranslate, AltMakesSystemKeys) {
    InputTranslator t;
    std::vector<Msg> alt = t.Translate(Key(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), 0, 800, 600);
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(alt[0].wParam, VK_MENU);
    // Bit 29 is the context code, set while Alt is held.
    EXPECT_TRUE(alt[0].lParam & (1 << 29));
    std::vector<Msg> f4 = t.Translate(Key(true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), 0, 800, 600);
    EXPECT_EQ(f4[0].message, WM_SYSKEYDOWN);
    // The release of Alt arrives with no modifier left in the event, yet must still be a system
    // key, so the modifier state alone cannot decide it.
    EXPECT_EQ(t.Translate(Key(false, SDL_SCANCODE_LALT, SDLK_LALT, 0), 0, 800, 600)[0].message, WM_SYSKEYUP);
    // F10 is a system key without Alt; F9, sent the same way, shows that this does not spread to
    // its neighbours.
    EXPECT_EQ(t.Translate(Key(true, SDL_SCANCODE_F10, SDLK_F10), 0, 800, 600)[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(t.Translate(Key(true, SDL_SCANCODE_F9, SDLK_F9), 0, 800, 600)[0].message, WM_KEYDOWN);
    // The extended flag of the right-hand keys.
    EXPECT_TRUE(t.Translate(Key(true, SDL_SCANCODE_RCTRL, SDLK_RCTRL), 0, 800, 600)[0].lParam & (1 << 24));
}

// Characters that cannot be converted vanish instead of becoming a question mark. C3 A9 decodes to
// (3 << 6) | 0x29 = 0xE9. After a broken sequence decoding resumes at the byte that broke it, so
// the x after a lone C3 survives. C0 A9 would decode to 0x29, but the overlong form is refused.
// The euro's literal is split because a hex escape would otherwise swallow the b.
TEST(InputTranslate, TypedTextBecomesWindows1252Bytes) {
    const struct {
        const char* utf8;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"\xC3\xA9", {0xE9}},                 // é
        {"a\xE2\x82\xAC" "b", {0x61, 0x80, 0x62}},  // a€b
        {"\xE6\x97\xA5", {}},                 // a character the code page lacks
        {"\xC3", {}},                         // cut short
        {"\xC3" "x", {0x78}},                 // cut short, then a letter
        {"\x80x", {0x78}},                    // stray continuation byte
        {"\xC0\xA9", {}},                     // overlong
        {"\xED\xA0\x80", {}},                 // a surrogate
        {"\xC5\x92\xC5\xBE", {0x8C, 0x9E}},   // Œž
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Utf8To1252(c.utf8), c.bytes) << c.utf8;
    InputTranslator t;
    // One WM_CHAR per converted byte. The value must stay 0xE9: a byte widened through a signed
    // char would arrive as a huge wParam.
    EXPECT_EQ(t.Translate(Text("\xC3\xA9"), 0, 800, 600), (std::vector<Msg>{{WM_CHAR, 0xE9, 1}}));
}

TEST(InputTranslate, QuickDoubleClickSequence) {
    InputTranslator t;
    // Tells the translator where the pointer is, so that the press below yields one message and
    // not a move plus a press.
    t.Translate(Motion(100, 100), 0, 800, 600);
    const LPARAM at = MAKELPARAM(100, 100);
    EXPECT_EQ(t.Translate(Button(true, SDL_BUTTON_LEFT, 100, 100), 1000, 800, 600),
              (std::vector<Msg>{{WM_LBUTTONDOWN, MK_LBUTTON, at}}));
    EXPECT_EQ(t.Translate(Button(false, SDL_BUTTON_LEFT, 100, 100), 1080, 800, 600),
              (std::vector<Msg>{{WM_LBUTTONUP, 0, at}}));
    // The second quick press is a double click; the releases stay releases; the third is a press.
    EXPECT_EQ(t.Translate(Button(true, SDL_BUTTON_LEFT, 101, 99), 1200, 800, 600)[1],
              (Msg{WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(101, 99)}));
    // The press before this one moved the pointer from 100,100 to 101,99, which put a move at
    // index 0 and the double click at index 1. From here on the pointer stays, so the button
    // message itself is at index 0.
    EXPECT_EQ(t.Translate(Button(false, SDL_BUTTON_LEFT, 101, 99), 1250, 800, 600)[0].message, WM_LBUTTONUP);
    // Only 100 ms after the second press, but a double click uses up its pair: this press starts a
    // new one, which the press at 1400 completes.
    EXPECT_EQ(t.Translate(Button(true, SDL_BUTTON_LEFT, 101, 99), 1300, 800, 600)[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(t.Translate(Button(false, SDL_BUTTON_LEFT, 101, 99), 1350, 800, 600)[0].message, WM_LBUTTONUP);
    EXPECT_EQ(t.Translate(Button(true, SDL_BUTTON_LEFT, 101, 99), 1400, 800, 600)[0].message, WM_LBUTTONDBLCLK);
}

// Pins both limits at their edges: 500 ms and 2 pixels still count, 501 ms or 3 pixels do not.
TEST(InputTranslate, SecondPressesThatAreNotDoubleClicks) {
    struct Case {
        const char* what;
        uint32_t after;
        int dx;
        Uint8 secondButton;
        UINT expected;
    };
    const Case cases[] = {
        {"quick", 500, 2, SDL_BUTTON_LEFT, WM_LBUTTONDBLCLK},
        {"slow", 501, 0, SDL_BUTTON_LEFT, WM_LBUTTONDOWN},
        {"moved", 100, 3, SDL_BUTTON_LEFT, WM_LBUTTONDOWN},
        {"other button", 100, 0, SDL_BUTTON_RIGHT, WM_RBUTTONDOWN},
        {"middle ignored", 100, 0, SDL_BUTTON_MIDDLE, 0},
    };
    for (const Case& c : cases) {
        InputTranslator t;
        t.Translate(Button(true, SDL_BUTTON_LEFT, 50, 50), 1000, 800, 600);
        t.Translate(Button(false, SDL_BUTTON_LEFT, 50, 50), 1010, 800, 600);
        // The interval runs from press to press. Measured from the release at 1010, the "slow"
        // case would be 491 ms and would wrongly pass as a double click.
        std::vector<Msg> second = t.Translate(Button(true, c.secondButton, 50 + c.dx, 50), 1000 + c.after, 800, 600);
        // Stays 0 when no button message comes, which is what the middle button expects. Moves are
        // skipped because a second press at another place brings one first.
        UINT got = 0;
        for (const Msg& m : second)
            if (m.message != WM_MOUSEMOVE) got = m.message;
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // A right press in between breaks a left double click.
    InputTranslator t;
    t.Translate(Button(true, SDL_BUTTON_LEFT, 5, 5), 0, 800, 600);
    t.Translate(Button(true, SDL_BUTTON_RIGHT, 5, 5), 10, 800, 600);
    // Same place and 20 ms after the first left press, well inside both limits, so only the right
    // press between them can prevent the double click.
    EXPECT_EQ(t.Translate(Button(true, SDL_BUTTON_LEFT, 5, 5), 20, 800, 600)[0].message, WM_LBUTTONDOWN);
}

// Shared with the window procedure, which is a plain function and has nowhere else to put its
// findings.
std::vector<UINT> pumpedButtons;

LRESULT ButtonRecorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The range spans the left and right buttons' down, up and double-click messages. WM_MOUSEMOVE
    // lies just below it, so moves do not disturb the expected list.
    if (msg >= WM_LBUTTONDOWN && msg <= WM_RBUTTONDBLCLK) pumpedButtons.push_back(msg);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Two clicks 600 ms apart that wait in SDL's queue until one late pump (a long frame) stay two
// clicks: the double-click rule measures when the presses happened.
TEST(InputTranslate, SlowClicksHandledTogetherAreNoDoubleClick) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ButtonRecorder;
    wc.lpszClassName = "Slow Clicks";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "slow clicks", WS_SYSMENU, 0, 0, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    platform::InstallInputTranslation();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Recording starts only after the messages from creating and showing the window have been
    // pumped.
    pumpedButtons.clear();
    for (int click = 0; click < 2; ++click) {
        if (click) SDL_Delay(600);
        for (bool down : {true, false}) {
            SDL_Event e = Button(down, SDL_BUTTON_LEFT, 321, 123);
            // Ties the event to this window; the zeroed event would name none.
            e.button.windowID = SDL_GetWindowID(platform::SdlWindowOf(hwnd));
            // SDL stamps an event as it is pushed, so the two presses carry times about 600 ms
            // apart although both are pumped only after the loop.
            SDL_PushEvent(&e);
        }
    }
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(pumpedButtons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    DestroyWindow(hwnd);
    platform::ClearMessageQueue();
}

TEST(InputTranslate, ButtonsWithoutAMoveThereGetOneFirst) {
    InputTranslator t;
    std::vector<Msg> m = t.Translate(Button(true, SDL_BUTTON_RIGHT, 7, 8), 0, 800, 600);
    // A new translator knows no pointer position, so the move comes first. Its wParam is 0 because
    // the button is not yet down at that moment.
    EXPECT_EQ(m, (std::vector<Msg>{{WM_MOUSEMOVE, 0, MAKELPARAM(7, 8)}, {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8)}}));
    // Moves carry the held buttons from SDL's own state.
    EXPECT_EQ(t.Translate(Motion(9, 9, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), 0, 800, 600),
              (std::vector<Msg>{{WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(9, 9)}}));
    // The right press above was never released through the translator, yet no button is reported:
    // a move trusts the event's mask, not remembered presses.
    EXPECT_EQ(t.Translate(Motion(9, 9, 0), 0, 800, 600)[0].wParam, 0u);
}

TEST(InputTranslate, MotionInScaledFullScreen) {
    // 1920x1080 shows the 800x600 client scaled by 1.8, with 240-pixel bars left and right.
    const struct {
        int wx, wy, cx, cy;
    } cases[] = {
        {240, 0, 0, 0},     {1679, 1079, 799, 599}, {960, 540, 400, 300},
        {100, 500, 0, 277}, {1900, -20, 799, 0},    {241, 1, 0, 0},
        {242, 2, 1, 1},
    };
    for (auto c : cases) {
        // Conversion takes off the bar, divides by the scale and rounds down: 500 / 1.8 = 277.8
        // gives 277. Points on the bars are held to the client's edge: (1900 - 240) / 1.8 = 922
        // becomes 799.
        POINT p = platform::ClientFromWindow(c.wx, c.wy, 1920, 1080);
        EXPECT_EQ(p.x, c.cx) << c.wx << "," << c.wy;
        EXPECT_EQ(p.y, c.cy) << c.wx << "," << c.wy;
    }
    InputTranslator t;
    EXPECT_EQ(t.Translate(Motion(960, 540), 0, 1920, 1080), (std::vector<Msg>{{WM_MOUSEMOVE, 0, MAKELPARAM(400, 300)}}));
    // In a window the client is the window; pointer positions outside are pulled to the edge.
    EXPECT_EQ(platform::ClientFromWindow(-5, 650, 800, 600).x, 0);
    EXPECT_EQ(platform::ClientFromWindow(-5, 650, 800, 600).y, 599);
    for (int x : {0, 1, 399, 799})
        for (int y : {0, 300, 599}) {
            // The way back must land on a window pixel that rounds down to the same client pixel.
            // Client x 1 begins at 240 + 1.8 = 241.8; cutting that to 241 would come back as 0, so
            // it has to round up to 242.
            POINT w = platform::WindowFromClient(x, y, 1920, 1080);
            POINT back = platform::ClientFromWindow(w.x, w.y, 1920, 1080);
            EXPECT_EQ(back.x, x);
            EXPECT_EQ(back.y, y);
            EXPECT_EQ(platform::WindowFromClient(x, y, 800, 600).x, x);
        }
}

}  // namespace
