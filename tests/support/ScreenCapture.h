#pragma once
// Real pixels for the tests: the offscreen GL device with an application window of its own,
// and the back buffer read back after a frame.

#include "engine/app/Application.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Chooses the GL driver for the next Gfx_Initialise, with no scripted faults. With its worker
// threads, Mesa's software rasteriser now and then reads back a frame of several batches wrong
// (an older frame of a pack, a quad's corner missing); with one thread every frame comes out
// the same, so the rasteriser is kept to one (unless the environment already says otherwise).
void UseOffscreenGl();

// The current application with an 800x600 window of its own class, which the devices draw into.
// Gone with the object (window destroyed, no current application).
class TestApplication {
public:
    explicit TestApplication(const char* className);
    ~TestApplication();
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    HWND Window() const { return app_->window; }

private:
    std::unique_ptr<Application> app_;
};

// The back buffer after the last frame, as 0xAARRGGBB, top row first.
class ScreenCapture {
public:
    // False without a GL device.
    bool Take();
    // Outside the capture: 0.
    uint32_t At(int x, int y) const;
    bool Save(const std::string& path) const;
    bool Empty() const { return pixels.empty(); }

    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

}  // namespace test
