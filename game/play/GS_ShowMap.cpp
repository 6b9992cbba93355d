#include "game/play/GS_ShowMap.h"

void GS_ShowMap::OnEnter() {}

void GS_ShowMap::OnMessage(int, int, int, int) {}
