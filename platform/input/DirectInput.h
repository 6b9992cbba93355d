#pragma once
// A DirectInput-shaped keyboard over SDL: one system keyboard with the standard 256-byte state
// (scan-code indexed, 0x80 while down). Results, version rule and acquisition follow what the
// engine expects of DirectInput: a foreground device reads only while its window has the focus
// and must be acquired again after losing it.

#include "platform/win/ScanCodes.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

using HRESULT = int32_t;

inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT S_FALSE = 1;  // already acquired
inline constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047E);
inline constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481);
inline constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);

inline constexpr DWORD DISCL_EXCLUSIVE = 0x1;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
inline constexpr DWORD DISCL_FOREGROUND = 0x4;
inline constexpr DWORD DISCL_BACKGROUND = 0x8;

// The newest interface version this stand-in offers.
inline constexpr DWORD DIRECTINPUT_VERSION_SUPPORTED = 0x0800;

struct GUID {
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
    bool operator==(const GUID&) const = default;
};
extern const GUID GUID_SysKeyboard;

struct DIDATAFORMAT {
    DWORD size;      // of this structure
    DWORD dataSize;  // bytes GetDeviceState fills
};
// The standard keyboard format: 256 bytes.
extern const DIDATAFORMAT c_dfDIKeyboard;

class IDirectInputDeviceA {
public:
    virtual ~IDirectInputDeviceA() = default;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;
    // Frees the device; the pointer is invalid afterwards.
    virtual uint32_t Release() = 0;
};

class IDirectInputA {
public:
    virtual ~IDirectInputA() = default;
    virtual HRESULT CreateDevice(const GUID& guid, IDirectInputDeviceA** device, void* outer) = 0;
    virtual uint32_t Release() = 0;
};

HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** out, void* outer);

namespace platform {

// Tests: the step at which the keyboard stand-in fails from now on.
enum class DirectInputFailure { None, Create, CreateDevice, SetDataFormat, SetCooperativeLevel, GetDeviceState };
void SetDirectInputFailure(DirectInputFailure step);

}  // namespace platform
