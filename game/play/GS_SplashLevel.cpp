#include "game/play/GS_SplashLevel.h"

void GS_SplashLevel::OnEnter() {}

void GS_SplashLevel::OnMessage(int, int, int, int) {}
