#include "game/play/GS_Gamelostlife.h"

void GS_Gamelostlife::OnEnter() {}

void GS_Gamelostlife::OnMessage(int, int, int, int) {}
