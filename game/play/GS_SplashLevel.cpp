/*
 * Picks the level-end message by what follows the level, then counts the falling balls down by
 * their platform messages. The fireworks start at zero, and Game::SkipLevelSplash refuses to move
 * on to the statistics before that.
 */
#include "game/play/GS_SplashLevel.h"

#include "engine/scene/Pck.h"
#include "game/effects/AbstractSpoiler.h"
#include "game/effects/BonusSpoiler.h"
#include "game/effects/Decorations.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"

namespace {

constexpr int MSG_LEVEL_DONE = 2;
constexpr int MSG_EPISODE_DONE = 3;

}  // namespace

void GS_SplashLevel::OnEnter() {
    falling = 0;
    popup = nullptr;
    game_.HaltPlay();
    // Set ahead of the save: Game::SaveGame takes score and thrower from the field record only
    // while this is 1.
    Profile::Instance().UserRecord.LevelSession = 2;
    game_.Decor().StopAmbience();
    int message = 0;
    if (game_.HasLevel(1)) {
        falling = game_.Grid().FallOutAll();
        Game::JumpToMusic("winlevel");
        message = MSG_LEVEL_DONE;
    } else if (game_.HasEpisode(1)) {
        falling = game_.Grid().FallOutAll();
        Game::JumpToMusic("winepisode");
        message = MSG_EPISODE_DONE;
    } else {
        // The game-won state writes the game.
        game_.SetState(&game_.gamewin);
        return;
    }
    game_.SaveAtLevelEnd();
    Pck* picture = GetPicMessage(message);
    const int height = picture ? picture->GetFrameHeight(0) : 0;
    // Half the height comes off 300: a picture 120 high gives 240, a missing one 300.
    popup = new BonusSpoiler(picture, AbstractSpoiler::CAPTION_LAYER, 300 - height / 2);
    game_.AdoptPopUp(popup, TAG_LEVEL_SPLASH);
    // A field without balls has nothing to fall out: the fireworks come at once.
    if (falling == 0) game_.Decor().StartFireworks();
}

void GS_SplashLevel::OnMessage(int tag, int, int, int) {
    // Messages after the last ball are dropped, so the count never goes below zero.
    if (tag != TAG_PLATFORM || falling <= 0) return;
    if (--falling == 0) game_.Decor().StartFireworks();
}
