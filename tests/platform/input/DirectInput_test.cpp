// The DirectInput-shaped keyboard over SDL.
#include "platform/input/DirectInput.h"
#include "platform/win/InputWatch.h"
#include "platform/win/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

namespace {

// Exercises the DirectInput-style keyboard from creation through acquiring and reading to forced
// failures, judging it by return codes and the 256-byte key state. Key and focus changes are
// synthetic events pushed onto SDL's queue, so no physical keyboard takes part. A device must get
// its data format before it can be acquired, and it gives key states only while acquired. Reading
// in the foreground also depends on the focus of the window named in the cooperative level.
LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

HWND MakeWindow() {
    WNDCLASSA wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "DirectInput test";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "DirectInput test", "keyboard", WS_SYSMENU, 0, 0, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
    // The foreground test needs the window to hold the focus before it can acquire the keyboard,
    // so it is shown here.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

void PushWindowEvent(HWND hwnd, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(hwnd));
    SDL_PushEvent(&e);
}

// Only the event type and scancode are filled in, so the key's state has to follow from those two.
void PushKey(bool down, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

// Frees the device before the interface that created it, even when a failed ASSERT leaves the test
// early.
struct Device {
    IDirectInputA* di = nullptr;
    IDirectInputDeviceA* kb = nullptr;
    ~Device() {
        if (kb) kb->Release();
        if (di) di->Release();
    }
};

TEST(DirectInput, VersionsAndDevices) {
    IDirectInputA* di = nullptr;
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0900, &di, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(di, nullptr);
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0200, &di, nullptr), DIERR_BETADIRECTINPUTVERSION);
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0300, nullptr, nullptr), DIERR_INVALIDPARAM);
    ASSERT_EQ(DirectInputCreateA(nullptr, 0x0300, &di, nullptr), DI_OK);
    IDirectInputDeviceA* kb = nullptr;
    GUID other = GUID_SysKeyboard;
    // Flipping one bit gives an identifier that differs from the keyboard's as little as possible,
    // and it must still be refused.
    other.data1 ^= 1;
    EXPECT_EQ(di->CreateDevice(other, &kb, nullptr), DIERR_DEVICENOTREG);
    ASSERT_EQ(di->CreateDevice(GUID_SysKeyboard, &kb, nullptr), DI_OK);
    DIDATAFORMAT wrong{sizeof(DIDATAFORMAT), 16};
    // A refused format must not count as set, which the Acquire below confirms by failing too.
    EXPECT_EQ(kb->SetDataFormat(&wrong), DIERR_INVALIDPARAM);
    EXPECT_EQ(kb->Acquire(), DIERR_INVALIDPARAM);  // no format yet
    EXPECT_EQ(kb->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(kb->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_INVALIDPARAM);
    EXPECT_EQ(kb->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
              DIERR_INVALIDPARAM);
    kb->Release();
    di->Release();
}

TEST(DirectInput, KeysReadOnlyWhileAcquiredAndFocused) {
    HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, nullptr);
    Device d;
    ASSERT_EQ(DirectInputCreateA(nullptr, 0x0300, &d.di, nullptr), DI_OK);
    ASSERT_EQ(d.di->CreateDevice(GUID_SysKeyboard, &d.kb, nullptr), DI_OK);
    ASSERT_EQ(d.kb->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(d.kb->SetCooperativeLevel(hwnd, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);

    std::array<uint8_t, 256> state{};
    EXPECT_EQ(d.kb->GetDeviceState(256, state.data()), DIERR_NOTACQUIRED);
    // Without a window manager a shown window is in front.
    ASSERT_TRUE(platform::WindowHasFocus(hwnd));
    ASSERT_EQ(d.kb->Acquire(), DI_OK);
    // Acquiring twice gives S_FALSE, a success code that is not DI_OK, so callers comparing with
    // DI_OK must allow for it.
    EXPECT_EQ(d.kb->Acquire(), S_FALSE);
    EXPECT_EQ(d.kb->GetDeviceState(16, state.data()), DIERR_INVALIDPARAM);

    // The test runs no message loop between these pushes and the read, yet both keys must show in
    // the state.
    PushKey(true, SDL_SCANCODE_LSHIFT);
    PushKey(true, SDL_SCANCODE_RIGHT);
    ASSERT_EQ(d.kb->GetDeviceState(256, state.data()), DI_OK);
    EXPECT_EQ(state[DIK_LSHIFT], 0x80);
    EXPECT_EQ(state[DIK_RIGHT], 0x80);
    EXPECT_EQ(state[DIK_RSHIFT], 0);
    // Exactly two non-zero bytes means that neither key press marked another entry as well.
    int down = 0;
    for (uint8_t b : state) down += b != 0;
    EXPECT_EQ(down, 2);
    // Left Shift gets no key-up, so it is still held when the focus goes.
    PushKey(false, SDL_SCANCODE_RIGHT);
    ASSERT_EQ(d.kb->GetDeviceState(256, state.data()), DI_OK);
    EXPECT_EQ(state[DIK_RIGHT], 0);

    // Focus lost: the input is lost and cannot be acquired again until the focus returns.
    PushWindowEvent(hwnd, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(platform::WindowHasFocus(hwnd));
    // The first read after the loss reports it and the next finds the device no longer acquired,
    // so the lost-input code is seen once.
    EXPECT_EQ(d.kb->GetDeviceState(256, state.data()), DIERR_INPUTLOST);
    EXPECT_EQ(d.kb->GetDeviceState(256, state.data()), DIERR_NOTACQUIRED);
    EXPECT_EQ(d.kb->Acquire(), DIERR_OTHERAPPHASPRIO);
    PushWindowEvent(hwnd, SDL_WINDOWEVENT_FOCUS_GAINED);
    // DI_OK rather than S_FALSE shows that the focus loss had really ended the earlier
    // acquisition.
    EXPECT_EQ(d.kb->Acquire(), DI_OK);
    ASSERT_EQ(d.kb->GetDeviceState(256, state.data()), DI_OK);
    // Keys held when the focus went are up.
    EXPECT_EQ(state[DIK_LSHIFT], 0);
    DestroyWindow(hwnd);
}

TEST(DirectInput, FailuresCanBeForced) {
    platform::SetDirectInputFailure(platform::DirectInputFailure::Create);
    IDirectInputA* di = nullptr;
    EXPECT_NE(DirectInputCreateA(nullptr, 0x0300, &di, nullptr), DI_OK);
    platform::SetDirectInputFailure(platform::DirectInputFailure::CreateDevice);
    // Creation works again here, so the forced failure hits only the device step.
    ASSERT_EQ(DirectInputCreateA(nullptr, 0x0300, &di, nullptr), DI_OK);
    IDirectInputDeviceA* kb = nullptr;
    EXPECT_NE(di->CreateDevice(GUID_SysKeyboard, &kb, nullptr), DI_OK);
    EXPECT_EQ(kb, nullptr);
    di->Release();
}

}  // namespace
