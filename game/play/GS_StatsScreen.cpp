#include "game/play/GS_StatsScreen.h"

void GS_StatsScreen::OnEnter() {}

void GS_StatsScreen::OnMessage(int, int, int, int) {}
