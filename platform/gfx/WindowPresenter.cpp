#include "platform/gfx/WindowPresenter.h"

#include "platform/win/FrameCapture.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gfx::detail {

Box Letterbox(int ww, int wh, int bw, int bh) {
    if (ww <= 0 || wh <= 0 || bw <= 0 || bh <= 0) return {0, 0, bw, bh};
    if (ww == bw && wh == bh) return {0, 0, bw, bh};
    double scale = std::min(static_cast<double>(ww) / bw, static_cast<double>(wh) / bh);
    int w = static_cast<int>(bw * scale);
    int h = static_cast<int>(bh * scale);
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

void WindowPresenter::Start() {
    GLboolean doubleBuffered = GL_TRUE;
    gl.glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    windowKeepsPicture_ = doubleBuffered == GL_FALSE;
    // Something to look at at once, before the shaders are made and the game decodes its
    // first pictures.
    ShowBlackWindow();
    if (const char* frame = std::getenv("ZELL_CAPTURE_FRAME")) captureFrame_ = std::atoi(frame);
    if (const char* file = std::getenv("ZELL_CAPTURE_PNG")) captureFile_ = file;
}

void WindowPresenter::Show(GLuint backBuffer, int backWidth, int backHeight, bool pictureChanged,
                           const std::vector<PixelRect>* patched) {
    ++presented_;
    if (!captureFile_.empty() && presented_ == (captureFrame_ > 0 ? captureFrame_ : 1)) {
        std::vector<uint32_t> pixels;
        ReadFramebuffer(backBuffer, pixels, backWidth, backHeight);
        WritePng(captureFile_, pixels.data(), backWidth, backHeight);
    }
    std::vector<std::string> windowCaptures;
    for (CaptureRequest r = TakeFrameCaptureRequest(); !r.path.empty(); r = TakeFrameCaptureRequest()) {
        if (r.what == CaptureOf::Window) {
            windowCaptures.push_back(std::move(r.path));
            continue;
        }
        std::vector<uint32_t> pixels;
        ReadFramebuffer(backBuffer, pixels, backWidth, backHeight);
        WritePng(r.path, pixels.data(), backWidth, backHeight);
    }
    const uint64_t damage = WindowDamageSerial();
    const bool damaged = damage != shownDamage_;
    if (!pictureChanged && !damaged && windowShowsPicture_ && windowCaptures.empty()) return;
    shownDamage_ = damage;
    // A window capture shows the whole picture again, so the capture holds all of it.
    ShowInWindow(backBuffer, backWidth, backHeight, patched && !damaged && windowCaptures.empty() ? patched : nullptr,
                 windowCaptures);
}

bool WindowPresenter::ReadWindow(int backWidth, int backHeight, std::vector<uint32_t>& pixels, int& width,
                                 int& height) {
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &ww, &wh);
    if (ww != backWidth || wh != backHeight) return false;
    width = ww;
    height = wh;
    return ReadFramebuffer(0, pixels, width, height);
}

bool WindowPresenter::ReadFramebuffer(GLuint framebuffer, std::vector<uint32_t>& pixels, int width, int height) {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    std::vector<uint8_t> rgba(pixels.size() * 4);
    // Mesa's threaded software rasteriser, on a loaded machine, could hand back the
    // previous frame here (about one read in three at 120 parallel test programs); waiting
    // for the queued work first makes the read see the frame just presented.
    gl.glFinish();
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
            // The back buffer has no alpha channel of its own (X8R8G8B8).
            pixels[static_cast<size_t>(y) * width + x] =
                0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    return true;
}

void WindowPresenter::ShowBlackWindow() {
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &ww, &wh);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.glViewport(0, 0, ww, wh);
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
}

// Shows the back buffer in the window: all of it, or only the given places when the
// window keeps what it was last given (a single-buffered one) and shows it unscaled.
void WindowPresenter::ShowInWindow(GLuint backBuffer, int backWidth, int backHeight,
                                   const std::vector<PixelRect>* changed, const std::vector<std::string>& captures) {
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &ww, &wh);
    Box box = Letterbox(ww, wh, backWidth, backHeight);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer);
    gl.glViewport(0, 0, ww, wh);
    const bool same = box.w == backWidth && box.h == backHeight;
    const bool fills = box.x == 0 && box.y == 0 && box.w == ww && box.h == wh;
    if (changed && windowKeepsPicture_ && windowShowsPicture_ && same && fills && shownSize_ == ww * 65536 + wh) {
        for (const PixelRect& r : *changed)
            gl.glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        // The bars only: a picture that fills the window covers everything.
        if (!fills) {
            gl.glClearColor(0, 0, 0, 1);
            gl.glClear(GL_COLOR_BUFFER_BIT);
        }
        gl.glBlitFramebuffer(0, 0, backWidth, backHeight, box.x, wh - box.y - box.h, box.x + box.w, wh - box.y,
                             GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    }
    if (!captures.empty()) {
        // Read before the swap: the window's own back buffer holds the frame now.
        std::vector<uint32_t> pixels;
        ReadFramebuffer(0, pixels, ww, wh);
        for (const std::string& path : captures) WritePng(path, pixels.data(), ww, wh);
    }
    SDL_GL_SwapWindow(window_);
    windowShowsPicture_ = true;
    shownSize_ = ww * 65536 + wh;
}

}  // namespace platform::gfx::detail

namespace platform::gfx {

void MapToBackBuffer(int windowWidth, int windowHeight, int backWidth, int backHeight, int& x, int& y) {
    detail::Box box = detail::Letterbox(windowWidth, windowHeight, backWidth, backHeight);
    if (box.w <= 0 || box.h <= 0) return;
    x = static_cast<int>((static_cast<long long>(x) - box.x) * backWidth / box.w);
    y = static_cast<int>((static_cast<long long>(y) - box.y) * backHeight / box.h);
}

}  // namespace platform::gfx
