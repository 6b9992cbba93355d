/*
 * Builds a 256-byte keyboard state from SDL's pressed keys at each read. Control runs from
 * DirectInputCreateA through CreateDevice to the device, which needs a data format before Acquire
 * and a successful Acquire before GetDeviceState. A foreground device that is read without focus
 * loses its acquisition. One file-wide failure step is checked during the calls themselves, so it
 * also affects existing devices.
 */
#include "platform/input/DirectInput.h"

#include "platform/win/InputWatch.h"
#include "platform/win/Window.h"

#include <SDL.h>

#include <cstring>

const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 256};

namespace {

platform::DirectInputFailure failure = platform::DirectInputFailure::None;

class Keyboard final : public IDirectInputDeviceA {
public:
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
        if (failure == platform::DirectInputFailure::SetDataFormat) return DIERR_INVALIDPARAM;
        if (!format || format->dataSize != 256) return DIERR_INVALIDPARAM;
        if (acquired_) return DIERR_INVALIDPARAM;  // not while acquired
        formatSet_ = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) override {
        if (failure == platform::DirectInputFailure::SetCooperativeLevel) return DIERR_INVALIDPARAM;
        // Exactly one flag of each pair must be set: 0x6 (nonexclusive, foreground) passes, while
        // 0x3 has both access flags and no scope and is refused.
        bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
        bool oneScope = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
        if (!oneAccess || !oneScope) return DIERR_INVALIDPARAM;
        if ((flags & DISCL_FOREGROUND) && !IsWindow(hwnd)) return DIERR_INVALIDPARAM;
        window_ = hwnd;
        foreground_ = (flags & DISCL_FOREGROUND) != 0;
        levelSet_ = true;
        return DI_OK;
    }

    HRESULT Acquire() override {
        if (!formatSet_) return DIERR_INVALIDPARAM;
        // A device still marked acquired but without focus falls through to the refusal below,
        // which leaves the mark set.
        if (acquired_ && HasFocus()) return S_FALSE;
        if (foreground_ && !HasFocus()) return DIERR_OTHERAPPHASPRIO;
        acquired_ = true;
        return DI_OK;
    }

    HRESULT Unacquire() override {
        if (!acquired_) return S_FALSE;
        acquired_ = false;
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, void* data) override {
        if (!data || size != 256) return DIERR_INVALIDPARAM;
        if (!acquired_) return DIERR_NOTACQUIRED;
        // The first read without focus reports the loss; later ones get DIERR_NOTACQUIRED until
        // Acquire succeeds.
        if (!HasFocus()) {
            acquired_ = false;
            return DIERR_INPUTLOST;
        }
        if (failure == platform::DirectInputFailure::GetDeviceState) return DIERR_NOTINITIALIZED;
        auto* bytes = static_cast<uint8_t*>(data);
        // The loop writes only pressed keys, so without clearing, a released key would keep its
        // 0x80 from an earlier read.
        std::memset(bytes, 0, 256);
        for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
            // Zero means no key code here, so that scancode is skipped.
            int dik = platform::DikFromSdlScancode(code);
            if (dik && platform::IsSdlKeyDown(code)) bytes[dik] = 0x80;
        }
        return DI_OK;
    }

    uint32_t Release() override {
        delete this;
        return 0;
    }

private:
    // A background device always counts as focused, so its window is never consulted.
    bool HasFocus() const { return !foreground_ || platform::WindowHasFocus(window_); }

    HWND window_ = nullptr;
    bool foreground_ = false;
    bool formatSet_ = false;
    bool levelSet_ = false;
    bool acquired_ = false;
};

class DirectInput final : public IDirectInputA {
public:
    HRESULT CreateDevice(const GUID& guid, IDirectInputDeviceA** device, void*) override {
        if (!device) return DIERR_INVALIDPARAM;
        *device = nullptr;
        if (failure == platform::DirectInputFailure::CreateDevice) return DIERR_DEVICENOTREG;
        if (!(guid == GUID_SysKeyboard)) return DIERR_DEVICENOTREG;
        *device = new Keyboard;
        return DI_OK;
    }

    uint32_t Release() override {
        // Keyboards hold no pointer back to this object and may outlive it.
        delete this;
        return 0;
    }
};

}  // namespace

HRESULT DirectInputCreateA(HINSTANCE, DWORD version, IDirectInputA** out, void*) {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    // Versions 0x0300 to 0x0800 pass, both ends included.
    if (version > DIRECTINPUT_VERSION_SUPPORTED) return DIERR_OLDDIRECTINPUTVERSION;
    if (version < 0x0300) return DIERR_BETADIRECTINPUTVERSION;
    // The keyboard exists wherever SDL's does.
    if (failure == platform::DirectInputFailure::Create || !platform::EnsureInputWatch()) return DIERR_NOTINITIALIZED;
    *out = new DirectInput;
    return DI_OK;
}

namespace platform {

// Replaces the previous step, so one at most is active; None ends the failures.
void SetDirectInputFailure(DirectInputFailure step) { failure = step; }

}  // namespace platform
