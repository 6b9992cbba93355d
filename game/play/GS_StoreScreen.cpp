#include "game/play/GS_StoreScreen.h"

#include "engine/sound/Sound.h"
#include "game/effects/Decorations.h"
#include "game/play/Game.h"
#include "game/profile/Profile.h"

void GS_StoreScreen::OnEnter() {
    game_.Decor().StopFireworks();
    awaited = 1;
    Game::JumpToMusic("shop");
}

void GS_StoreScreen::OnMessage(int, int, int, int) {
    if (--awaited != 0) return;
    JumpToMusicOrder(Profile::Instance().EpisodeDesc.music);
    game_.Decor().StartFireworks();
    game_.SetState(&game_.statsScreen);
}
