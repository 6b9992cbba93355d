/*
 * Tracks which actor gets keys through two global pointers, the focus holder and the handler, plus
 * a set of actors that lost the focus to another actor. Taking the focus puts the old holder into
 * the set; a release checks the holder first, then the set. Forgetting an actor removes it from
 * all three.
 */
#include "engine/input/KeyboardFocus.h"

#include <set>
#include <stdexcept>

Actor* KeyboardFocus = nullptr;
Actor* KeyboardHandler = nullptr;

namespace {

bool handlerSet = false;

// Actors whose focus another actor took silently; their late release is not a misuse.
std::set<Actor*>& Displaced() {
    // Never deleted, so actors destroyed during static destruction can still use the set.
    static auto* displaced = new std::set<Actor*>;
    return *displaced;
}

}  // namespace

void SetKeyboardHandler(Actor* actor) {
    if (handlerSet) throw std::out_of_range("Only one keyboard handler allowed");
    handlerSet = true;
    KeyboardHandler = actor;
}

void SetKeyboardFocus(Actor* actor) {
    if (KeyboardFocus && KeyboardFocus != actor) Displaced().insert(KeyboardFocus);
    if (actor) Displaced().erase(actor);
    KeyboardFocus = actor;
}

void ReleaseKeyboardFocus(Actor* actor) {
    if (actor && actor == KeyboardFocus) {
        KeyboardFocus = nullptr;
        return;
    }
    if (actor && Displaced().erase(actor)) return;
    throw std::out_of_range("Wrong release of keyboard focus!");
}

void ForgetKeyboardActor(Actor* actor) {
    if (!actor) return;
    if (KeyboardFocus == actor) KeyboardFocus = nullptr;
    // handlerSet stays true, so a later SetKeyboardHandler still throws.
    if (KeyboardHandler == actor) KeyboardHandler = nullptr;
    if (!Displaced().empty()) Displaced().erase(actor);
}

void ResetKeyboardFocusForTests() {
    KeyboardFocus = nullptr;
    KeyboardHandler = nullptr;
    handlerSet = false;
    Displaced().clear();
}
