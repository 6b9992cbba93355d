#pragma once
// The SDL event pump and the idle wait: starts SDL's video and events, turns SDL's events into
// the window messages of the queue (window events here, input through the translation the
// input layer installs), serves other copies' requests now and then, and lets the loop wait
// when it has nothing to do until its next deadline.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>

union SDL_Event;

namespace platform {

class EventPump {
public:
    // Runs the pump hook, serves other copies' requests when their time has come and turns
    // every waiting SDL event into messages.
    static void Pump();
    // When the queue is empty and the deadlines allow it, waits until the earlier deadline or
    // an SDL event; true when it waited.
    static bool WaitWhileIdle();
    // GetMessageA's wait between two looks at an empty queue; false when nothing could ever
    // arrive (no video, no pump hook and no window).
    static bool WaitForMore(bool anyWindow);
    // SDL's video has started (EnsureVideo succeeded).
    static bool VideoReady();
};

// Starts SDL's video subsystem once; false when no video driver works.
bool EnsureVideo();

// Called for every SDL event that the window layer does not handle itself; appends the
// messages it stands for. The input layer installs its translation here.
using SdlEventTranslator = std::function<void(const SDL_Event& event, HWND hwnd)>;
void SetSdlEventTranslator(SdlEventTranslator translator);

// Runs once per pump, before SDL events are read: the input script injects its events here.
using PumpHook = std::function<void()>;
void SetPumpHook(PumpHook hook);

// Pacing: when the queue is empty, PeekMessageA asks this whether the loop may wait, and until
// which timeGetTime() count. The pump then waits for an SDL event or that moment, whichever
// comes first; false (or none set) keeps the loop running without a pause.
using IdleDeadline = bool (*)(DWORD& due);
void SetIdleDeadline(IdleDeadline deadline);
// A second deadline of the same kind, for whatever the pump hook plays by the clock.
void SetPumpHookDeadline(IdleDeadline deadline);

// Grows whenever the window's shown picture may have been lost (exposed, restored, resized,
// shown): the device then shows its picture again even when nothing in it changed.
uint64_t WindowDamageSerial();

}  // namespace platform
