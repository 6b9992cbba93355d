#include "game/play/GS_Load.h"

void GS_Load::OnEnter() {}

void GS_Load::OnMessage(int, int, int, int) {}
