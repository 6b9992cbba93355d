#pragma once
// What the widget and screen fixtures share: a recording owner that may act on a report while
// it is being reported, the device started with ticks and input under the test's hand, window
// messages fed to the input hook as the window procedure feeds them, and the actors a test
// made, killed at its end unless the test saw them go. Each fixture chooses its device, makes
// its owner and adds what it needs besides.

#include "engine/scene/InputDispatch.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

namespace test {

// A recording owner that may act on a report while it is being reported.
class ReactingOwner : public RecordingActor {
public:
    int OnMessage(int tag, int a, int code, int value) override {
        RecordingActor::OnMessage(tag, a, code, value);
        if (onMessage) onMessage(tag, a, code, value);
        return 1;
    }
    std::function<void(int tag, int a, int code, int value)> onMessage;
};

class HandDrivenRig : public ::testing::Test {
public:
    // Once the device is chosen: starts it, stops the tick's own pacing and takes mouse and
    // keyboard input from an empty queue with the mouse at rest.
    void StartDevice() {
        platform::gfx::ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        SetTicksPerSecond(0);
        SetInputMode(INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD);
        TheInputEventRing().Clear();
        MousePosition = MousePositionState{};
    }

    // Kills the owner and every kept actor still alive and sweeps them, with what they own.
    void EndActors() {
        MergePendingActors();
        for (Actor* a : made)
            if (!Gone(a)) a->Kill();
        owner->Kill();
        DeleteDeadActors();
        DeleteDeadActors();
        TheInputEventRing().Clear();
    }

    // An actor to kill at the end of the test unless the test saw it go.
    template <class T>
    T* Keep(T* actor) {
        made.push_back(actor);
        return actor;
    }
    // Not to be killed at the end: the test has ended it itself.
    void Forget(Actor* actor) { made.erase(std::remove(made.begin(), made.end(), actor), made.end()); }
    // True once the registry has deleted the actor (it is then no longer ours to kill).
    bool Gone(Actor* actor) {
        MergePendingActors();
        const std::vector<Actor*>& live = actor_registry_detail::Actors();
        bool alive = std::find(live.begin(), live.end(), actor) != live.end();
        if (!alive) Forget(actor);
        return !alive;
    }

    // A window message, as the window procedure's hook passes it on; the next delivery
    // (DispatchInputEvents) brings its events to the actors.
    void Send(UINT msg, WPARAM w, LPARAM l) {
        LRESULT result = 0;
        InputMessageHook(nullptr, msg, w, l, &result);
    }

    ReactingOwner* owner = nullptr;
    std::vector<Actor*> made;
};

}  // namespace test
