#pragma once
// Frame captures asked for while the program runs (an input script's `capture FILE`): the
// next frame presented is written to the file as PNG (only the GL device presents pixels).

#include <string>

namespace platform {

void RequestFrameCapture(std::string path);
// The oldest waiting request, or an empty string.
std::string TakeFrameCaptureRequest();

}  // namespace platform
