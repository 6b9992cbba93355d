#pragma once
// Message boxes: SDL's simple message box when a display exists, otherwise standard error.
// Every box also goes through a hook so tests can see what would have been shown.

#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

namespace platform {

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
};

// A hook that returns true has handled the box: nothing is shown.
using MessageBoxHook = std::function<bool(const MessageBoxRecord&)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
