#pragma once
// SDL's mouse, keyboard and text events become the window messages a Windows program gets:
// mouse moves and buttons in the 800x600 client space (scaled full screen included), double
// clicks as a window class with CS_DBLCLKS gets them, key presses with virtual-key codes, and
// the characters TranslateMessage would make, in Windows-1252.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

union SDL_Event;

// Virtual-key codes.
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;
inline constexpr WPARAM VK_PAUSE = 0x13;
inline constexpr WPARAM VK_CAPITAL = 0x14;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_NUMPAD0 = 0x60;
inline constexpr WPARAM VK_MULTIPLY = 0x6A;
inline constexpr WPARAM VK_ADD = 0x6B;
inline constexpr WPARAM VK_SUBTRACT = 0x6D;
inline constexpr WPARAM VK_DECIMAL = 0x6E;
inline constexpr WPARAM VK_DIVIDE = 0x6F;
inline constexpr WPARAM VK_F1 = 0x70;
inline constexpr WPARAM VK_F10 = 0x79;
inline constexpr WPARAM VK_F12 = 0x7B;
inline constexpr WPARAM VK_NUMLOCK = 0x90;
inline constexpr WPARAM VK_SCROLL = 0x91;

namespace platform {

inline constexpr int CLIENT_WIDTH = 800;
inline constexpr int CLIENT_HEIGHT = 600;
// The double-click rule of Windows' defaults: the second press within 500 ms and within a
// 4 by 4 pixel box centred on the first.
inline constexpr uint32_t DOUBLE_CLICK_MS = 500;
inline constexpr int DOUBLE_CLICK_HALF_BOX = 2;

// A window position in the 800x600 client space. A window of another size shows the client
// area scaled to fit, centred (full screen); positions outside it are pulled to its edge.
POINT ClientFromWindow(int x, int y, int windowWidth, int windowHeight);
// The inverse, for injecting events at client positions.
POINT WindowFromClient(int x, int y, int windowWidth, int windowHeight);

// 0 for a key without a virtual-key code.
WPARAM VirtualKeyFor(int sdlKeycode, int sdlScancode);
// Windows-1252 bytes of UTF-8 text; characters the code page lacks and broken sequences are
// left out.
std::vector<uint8_t> Utf8To1252(std::string_view utf8);

// Keeps what the messages of one event depend on from earlier events: the buttons held and
// the last press for the double-click rule.
class InputTranslator {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Message&) const = default;
    };

    // now: milliseconds when the input happened (any clock, the same for every event).
    std::vector<Message> Translate(const SDL_Event& event, uint32_t now, int windowWidth, int windowHeight);

    WPARAM Buttons() const { return buttons_; }

private:
    std::vector<Message> Button(bool down, int sdlButton, int wx, int wy, uint32_t now, int ww, int wh);

    WPARAM buttons_ = 0;
    POINT lastMove_{-1, -1};
    bool moved_ = false;
    // The press that a next press of the same button would turn into a double click.
    int clickButton_ = 0;
    uint32_t clickTime_ = 0;
    POINT clickPos_;
};

// Installs the translation for the window layer's SDL events, and turns SDL's text input on.
void InstallInputTranslation();

}  // namespace platform
