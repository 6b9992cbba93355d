/*
 * Queues capture requests and hands them out one per call in the order asked; there is no lock, so
 * both ends belong on one thread.
 */
#include "platform/win/FrameCapture.h"

#include <deque>

namespace platform {

namespace {
std::deque<CaptureRequest>& Requests() {
    static std::deque<CaptureRequest> requests;
    return requests;
}
}  // namespace

void RequestFrameCapture(std::string path, CaptureOf what) {
    // An empty path is dropped because the taker reads it as "nothing waiting".
    if (!path.empty()) Requests().push_back({std::move(path), what});
}

CaptureRequest TakeFrameCaptureRequest() {
    auto& requests = Requests();
    if (requests.empty()) return {};
    CaptureRequest r = std::move(requests.front());
    requests.pop_front();
    return r;
}

}  // namespace platform
