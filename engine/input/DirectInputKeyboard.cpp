/*
 * Keeps KeyboardState filled from a DirectInput device. Three static objects hook creation,
 * polling and release into the engine's callback lists, so no direct call is needed. The two
 * interface pointers are the shared state: polling copes with a missing device, and release
 * accepts a setup that stopped halfway.
 */
#include "engine/input/DirectInputKeyboard.h"

#include "engine/app/Application.h"
#include "engine/app/CallbackNode.h"
#include "engine/input/KeyboardState.h"
#include "platform/input/DirectInput.h"

#include <cstring>

namespace {

inline constexpr DWORD DIRECTINPUT_VERSION_USED = 0x0300;

IDirectInputA* directInput = nullptr;
IDirectInputDeviceA* keyboard = nullptr;

// A list entry made during static initialisation and unlinked again at program exit.
class StaticCallback {
public:
    StaticCallback(CallbackNode*& list, CallbackNode::Callback callback) {
        node_.Link(list, KEYBOARD_CALLBACK_PRIORITY, callback);
    }
    ~StaticCallback() { node_.Unlink(); }
    // The list links to the node inside this object, so a copy would carry links that belong to
    // another address.
    StaticCallback(const StaticCallback&) = delete;
    StaticCallback& operator=(const StaticCallback&) = delete;

private:
    CallbackNode node_;
};

StaticCallback initNode(InitList, InitKeyboard);
StaticCallback frameNode(FrameList, PollKeyboard);
StaticCallback shutdownNode(ShutdownList, ReleaseKeyboard);

}  // namespace

const bool DirectInputKeyboardLinked = true;

int InitKeyboard() {
    HINSTANCE instance = CurrentApplication ? CurrentApplication->instance : nullptr;
    HWND window = CurrentApplication ? CurrentApplication->window : nullptr;
    if (DirectInputCreateA(instance, DIRECTINPUT_VERSION_USED, &directInput, nullptr) != DI_OK) return 0;
    if (directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr) != DI_OK) return 0;
    if (keyboard->SetDataFormat(&c_dfDIKeyboard) != DI_OK) return 0;
    if (keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND) != DI_OK) return 0;
    // The result is not checked: with foreground access this fails while the window is in the
    // background, and PollKeyboard tries again later.
    keyboard->Acquire();
    return 1;
}

int PollKeyboard() {
    if (!keyboard) {
        std::memset(KeyboardState, 0, sizeof KeyboardState);
        return 1;
    }
    // The buffer size has to match the data format set at creation, which is 256 bytes for
    // c_dfDIKeyboard.
    HRESULT hr = keyboard->GetDeviceState(sizeof KeyboardState, KeyboardState);
    // Access is lost when the window leaves the foreground. One new attempt per poll is enough to
    // recover once it returns.
    if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) {
        if (keyboard->Acquire() == DI_OK) hr = keyboard->GetDeviceState(sizeof KeyboardState, KeyboardState);
    }
    // While another program is in front every key reads as up.
    if (hr != DI_OK) std::memset(KeyboardState, 0, sizeof KeyboardState);
    return 1;
}

int ReleaseKeyboard() {
    // The device goes before the object that created it. Clearing the pointers makes a second call
    // harmless and lets a later poll report no keys.
    if (keyboard) {
        keyboard->Unacquire();
        keyboard->Release();
        keyboard = nullptr;
    }
    if (directInput) {
        directInput->Release();
        directInput = nullptr;
    }
    return 1;
}

bool IsKeyboardCreated() { return keyboard != nullptr; }
