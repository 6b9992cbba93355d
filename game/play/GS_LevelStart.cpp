#include "game/play/GS_LevelStart.h"

void GS_LevelStart::OnEnter() {}

void GS_LevelStart::OnMessage(int, int, int, int) {}
