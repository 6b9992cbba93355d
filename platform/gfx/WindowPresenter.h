#pragma once
// What the player sees of the GL device's back buffer: it is shown in the window, scaled
// between black bars when the window is another size (the letterbox, also used to map the
// mouse back), and read back into pixels for the frame captures and the tests. Internal to
// platform/gfx.

#include "platform/gfx/DamageTracker.h"
#include "platform/gfx/GlFunctions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx::detail {

// The letterbox: where a back buffer of bw x bh lands in a window of ww x wh.
struct Box {
    int x, y, w, h;
};
Box Letterbox(int ww, int wh, int bw, int bh);

class WindowPresenter {
public:
    explicit WindowPresenter(SDL_Window* window) : window_(window) {}

    // With the context current: whether the window keeps what it was last given, a black
    // window at once, and the capture the environment asks for (ZELL_CAPTURE_PNG and
    // ZELL_CAPTURE_FRAME).
    void Start();
    // After a present: the captures asked for are written, and the window shows the back
    // buffer when its picture changed (patched: only those places did) or the window lost it.
    void Show(GLuint backBuffer, int backWidth, int backHeight, bool pictureChanged,
              const std::vector<PixelRect>* patched);
    // The window no longer shows the picture.
    void Forget() { windowShowsPicture_ = false; }

    // What the window shows; false when it is not the back buffer's size.
    bool ReadWindow(int backWidth, int backHeight, std::vector<uint32_t>& pixels, int& width, int& height);
    // Reads a framebuffer (of the given size) top row first.
    static bool ReadFramebuffer(GLuint framebuffer, std::vector<uint32_t>& pixels, int width, int height);

private:
    void ShowBlackWindow();
    void ShowInWindow(GLuint backBuffer, int backWidth, int backHeight, const std::vector<PixelRect>* changed,
                      const std::vector<std::string>& captures);

    SDL_Window* window_;
    uint64_t shownDamage_ = 0;
    bool windowShowsPicture_ = false;
    bool windowKeepsPicture_ = false;  // single-buffered: what was shown stays until replaced
    int shownSize_ = 0;
    int presented_ = 0;
    int captureFrame_ = 1;
    std::string captureFile_;
};

}  // namespace platform::gfx::detail
