#pragma once
// A zone handle names its owner by a plain pointer, and the owner is often not the sprite that
// holds the zone (a screen owns its buttons' zones, the game every ball's). An owner going away
// lets go of every handle that names it, so no event queued for its zones reaches it.

class Actor;

// Called by the actor's destructor: every zone handle naming it as owner gets no owner.
void DetachZoneOwner(Actor* owner);
