/*
 * Keeps waiting capture paths in a first-in, first-out queue; an empty path is dropped on entry,
 * so an empty answer can only mean that nothing waits.
 */
#include "platform/gfx/FrameCapture.h"

#include <deque>

namespace platform {

namespace {
std::deque<std::string>& Requests() {
    static std::deque<std::string> requests;
    return requests;
}
}  // namespace

void RequestFrameCapture(std::string path) {
    if (!path.empty()) Requests().push_back(std::move(path));
}

std::string TakeFrameCaptureRequest() {
    auto& requests = Requests();
    if (requests.empty()) return {};
    std::string path = std::move(requests.front());
    requests.pop_front();
    return path;
}

}  // namespace platform
