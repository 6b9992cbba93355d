#include "game/play/GS_StoreScreen.h"

void GS_StoreScreen::OnEnter() {}

void GS_StoreScreen::OnMessage(int, int, int, int) {}
