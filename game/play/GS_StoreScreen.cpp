/*
 * Swaps the fireworks and the episode's music for the shop's while the store is open. Its first
 * message brings both back and re-enters the statistics state, whose OnEnter then runs afresh.
 */
#include "game/play/GS_StoreScreen.h"

#include "engine/sound/Sound.h"
#include "game/effects/Decorations.h"
#include "game/play/Game.h"
#include "game/play/StoreScreen.h"
#include "game/profile/Profile.h"

namespace {

constexpr int SCREEN_LAYER = 500;

}  // namespace

void GS_StoreScreen::OnEnter() {
    game_.Decor().StopFireworks();
    awaited = 1;
    Game::JumpToMusic("shop");
    auto* store = new StoreScreen(SCREEN_LAYER);
    game_.AdoptPopUp(store, 0);
}

void GS_StoreScreen::OnMessage(int, int, int, int) {
    if (--awaited != 0) return;
    JumpToMusicOrder(Profile::Instance().EpisodeDesc.music);
    game_.Decor().StartFireworks();
    game_.SetState(&game_.statsScreen);
}
