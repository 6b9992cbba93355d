#pragma once
// Frame captures asked for while the program runs (an input script's `capture FILE` and
// `capture window FILE`): the next frame presented is written to the file as PNG (only the GL
// device presents pixels). The back buffer is the game's 800 x 600 picture; the window is what
// the player sees of it, scaled and letterboxed in full screen.

#include <string>

namespace platform {

enum class CaptureOf { BackBuffer, Window };

struct CaptureRequest {
    std::string path;  // empty: no request
    CaptureOf what = CaptureOf::BackBuffer;
};

void RequestFrameCapture(std::string path, CaptureOf what = CaptureOf::BackBuffer);
// The oldest waiting request, or one with an empty path.
CaptureRequest TakeFrameCaptureRequest();

}  // namespace platform
