#include "game/play/GS_Gamewin.h"

void GS_Gamewin::OnEnter() {}

void GS_Gamewin::OnMessage(int, int, int, int) {}
