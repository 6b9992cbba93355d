#pragma once
// Who receives key events: the actor holding the keyboard focus first, then the one keyboard
// handler (the game's dispatcher) when the focus holder does not use the key.

class Actor;

extern Actor* KeyboardFocus;
extern Actor* KeyboardHandler;

// A second handler throws std::out_of_range("Only one keyboard handler allowed") and the first
// one stays.
void SetKeyboardHandler(Actor* actor);
// Takes the focus from whoever holds it, without telling them.
void SetKeyboardFocus(Actor* actor);
// The holder gives the focus up. An actor whose focus another one took meanwhile gives up
// nothing; an actor that never held it throws std::out_of_range("Wrong release of keyboard
// focus!").
void ReleaseKeyboardFocus(Actor* actor);

// Called by every actor's destructor: a destroyed actor neither holds the focus nor handles keys.
void ForgetKeyboardActor(Actor* actor);

// Test-only: no focus, no handler, and a handler may be set again.
void ResetKeyboardFocusForTests();
