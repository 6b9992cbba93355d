#include "game/play/GS_BonusGame.h"

void GS_BonusGame::OnEnter() {}

void GS_BonusGame::OnMessage(int, int, int, int) {}
