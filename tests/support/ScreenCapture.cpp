/*
 * Copies finished frames out of the back buffer, so that a test can check single pixels or keep a
 * PNG, and supplies the window they are drawn into. Choose the driver first, then create the
 * application, start the device and draw; At and Save work on the copy the last Take made, not on
 * the live screen.
 */
#include "ScreenCapture.h"

#include "platform/gfx/GfxDriver.h"
#include "platform/win/Window.h"

#include <cstdlib>

namespace test {

namespace {
LRESULT PassOn(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcA(hwnd, msg, w, l); }
}  // namespace

void UseOffscreenGl() {
    ::setenv("LP_NUM_THREADS", "0", 0);
    platform::gfx::SelectDriver(platform::gfx::Driver::Gl);
    platform::gfx::ClearFaults();
}

TestApplication::TestApplication(const char* className)
    : app_(std::make_unique<Application>(nullptr, nullptr, nullptr, nullptr, nullptr)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PassOn;
    wc.lpszClassName = className;
    RegisterClassA(&wc);  // a class already registered serves as well
    app_->window = CreateWindowExA(0, className, className, WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                   nullptr);
}

TestApplication::~TestApplication() {
    if (app_->window) DestroyWindow(app_->window);
    // Cleared only while it still points at this object's application, so one that has since taken
    // its place stays current.
    if (CurrentApplication == app_.get()) CurrentApplication = nullptr;
}

bool ScreenCapture::Take() { return platform::gfx::ReadBackBuffer(pixels, width, height); }

uint32_t ScreenCapture::At(int x, int y) const {
    // Before the first Take both sizes are 0, so every position ends here. Inside, rows follow one
    // another: at width 800, (5, 2) is pixel 2 * 800 + 5 = 1605.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool ScreenCapture::Save(const std::string& path) const {
    return !pixels.empty() && platform::gfx::WritePng(path, pixels.data(), width, height);
}

}  // namespace test
