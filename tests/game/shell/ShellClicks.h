#pragma once
// Clicks on the real zones of moving screens, for the shell tests on the game rig: a click at
// the middle of whatever a sprite covers now, delivered at once (as at the end of the frame
// just run), so that a sliding or fading target is hit where it stands in that tick; and the
// number of live actors of a kind, to see how many dialogs or menus a screen holds.

#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/InputDispatch.h"
#include "engine/scene/Sprite.h"
#include "GameRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

namespace shell_clicks {

// Live (not killed) actors of type T, the ones made since the last tick included.
template <class T>
int Live() {
    MergePendingActors();
    int n = 0;
    for (Actor* a : actor_registry_detail::Actors())
        if (!a->IsDead() && dynamic_cast<T*>(a)) ++n;
    return n;
}

// A click at the middle of a place on the screen, kept on the screen (a target that has slid
// off is clicked at the screen's edge, where nothing of it is). A place taken earlier clicks
// where a target was, whether or not it is still there.
inline void ClickNow(test::GameRig& rig, const Rect& r) {
    int x = std::clamp((r.left + r.right) / 2, 0, GFX_SCREEN_WIDTH - 1);
    int y = std::clamp((r.top + r.bottom) / 2, 0, GFX_SCREEN_HEIGHT - 1);
    rig.Click(x, y);
    DispatchInputEvents();
}

// The middle of what the sprite covers now.
inline void ClickNow(test::GameRig& rig, Sprite* sprite) {
    ASSERT_NE(sprite, nullptr);
    ClickNow(rig, sprite->GetBounds());
}

}  // namespace shell_clicks
