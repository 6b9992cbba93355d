#pragma once
// The DirectInput keyboard, polled every frame into KeyboardState for the developers' tick-rate
// switch. Its three callbacks enter the init, frame and shutdown lists by static
// initialisation, at priority 0x8000, ahead of the game's.

#include <cstdint>

inline constexpr int32_t KEYBOARD_CALLBACK_PRIORITY = 0x8000;

// Creates and acquires the keyboard; 0 when it cannot be created, formatted or given its
// cooperative level (start-up then ends without a message).
int InitKeyboard();
// Reads the state, acquiring again after a loss; a failed read leaves all keys up. Returns 1.
int PollKeyboard();
// Returns 1.
int ReleaseKeyboard();

bool IsKeyboardCreated();

// Referenced by the engine start so that every program starting the engine links the keyboard.
extern const bool DirectInputKeyboardLinked;
