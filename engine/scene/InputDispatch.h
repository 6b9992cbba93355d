#pragma once
// Once per unsuspended engine frame the queued input events reach their actors (with the
// actors, since the input layer itself knows nothing of them).

// Drains the ring: key events to the focus and then the keyboard handler, mouse events to the
// owner of their zone with the zone's value. Events pushed while draining are delivered too.
void DispatchInputEvents();
