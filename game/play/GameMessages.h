#pragma once
// The message codes that screens, menus, the game and the application states send each other
// (in the first integer of a report), and the tags of the game object's own children.

#include "game/field/FieldHost.h"

// Message codes (1001 to 1025; numbers between them are not used).
inline constexpr int MSG_OPEN_GAME_MENU = 1001;
inline constexpr int MSG_RESUME = 1005;
inline constexpr int MSG_OPTIONS = 1006;
inline constexpr int MSG_EXIT = 1007;
inline constexpr int MSG_PLAY_HALTED = 1010;
inline constexpr int MSG_PLAY_RESUMED = 1011;
inline constexpr int MSG_OPTIONS_CLOSED = 1013;
inline constexpr int MSG_PLAY = 1014;
inline constexpr int MSG_CREDITS = 1015;
inline constexpr int MSG_HISCORES = 1017;
inline constexpr int MSG_MAIN_MENU = 1018;
inline constexpr int MSG_RESTART = 1019;
inline constexpr int MSG_PAUSE_SHOWN = 1020;
inline constexpr int MSG_PAUSE_CLOSED = 1021;
inline constexpr int MSG_MINIMIZE = 1022;
inline constexpr int MSG_SHOW_TIP = 1023;
inline constexpr int MSG_TIP_CLOSED = 1024;
inline constexpr int MSG_PROFILES = 1025;

// Tags of the game object's children; the field's own, TAG_PLATFORM (1900) and TAG_SHOOTER
// (1901), come with the field's host interface.
inline constexpr int TAG_LEVEL_TIP = 1902;     // the level-start tip pop-up
inline constexpr int TAG_LEVEL_SPLASH = 1903;  // the level-end caption
inline constexpr int TAG_STATS = 1904;         // the statistics screen
