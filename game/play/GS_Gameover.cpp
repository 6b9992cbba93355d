/*
 * Entering this state and messages to it do nothing here.
 */
#include "game/play/GS_Gameover.h"

void GS_Gameover::OnEnter() {}

void GS_Gameover::OnMessage(int, int, int, int) {}
