#pragma once
// The one application description and the program's fixed sequence: pre-init, the
// single-instance check, the window, init, the message loop, shutdown.

#include "engine/app/CallbackNode.h"
#include "platform/win/WinTypes.h"

inline constexpr int32_t GAME_CALLBACK_PRIORITY = 0x10000000;

class Application {
public:
    Application(CallbackNode::Callback preInit, CallbackNode::Callback init, CallbackNode::Callback frame,
                CallbackNode::Callback shutdown, CallbackNode::Hook messageHook);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void SetDefaults();

    HINSTANCE instance = nullptr;
    char* commandLine = nullptr;
    HWND window = nullptr;
    WNDCLASSA windowClass;
    char caption[256] = {};
    DWORD style = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    HMENU menu = nullptr;
    int32_t active = 1;
};

extern Application* CurrentApplication;

int CreateMainWindow(int showCommand);
void DestroyMainWindow();
LRESULT MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool IsMainWindowDestroyed();
// Test-only: forgets that a main window was destroyed, so the next program run in the same
// process destroys its own window again.
void ResetMainWindowStateForTests();
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
