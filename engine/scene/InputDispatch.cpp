#include "engine/scene/InputDispatch.h"

#include "engine/input/InputEventRing.h"
#include "engine/input/InputZone.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/scene/Actor.h"

void DispatchInputEvents() {
    while (const InputEvent* queued = PeekInputEvent(true)) {
        // A copy: a handler may push events, which can reuse the slot.
        const InputEvent event = *queued;
        if (event.target == KeyboardEventTag) {
            int used = 0;
            if (KeyboardFocus) used = KeyboardFocus->OnKey(event.code);
            // The focus holder may have been replaced or destroyed by its own key.
            if (used == 0 && KeyboardHandler) KeyboardHandler->OnKey(event.code);
            continue;
        }
        InputZoneHandle* handle = FindZoneListener(event.target);
        // A dead owner waits for the sweep and gets nothing more; a deleted one has already
        // let go of its handles.
        if (handle && handle->owner && !handle->owner->IsDead()) handle->owner->OnMouse(event.code, handle->value);
    }
}
