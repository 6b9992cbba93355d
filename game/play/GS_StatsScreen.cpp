#include "game/play/GS_StatsScreen.h"

#include "game/effects/Decorations.h"
#include "game/play/Game.h"
#include "game/play/GameMenu.h"
#include "game/play/GameMessages.h"
#include "game/play/Scoring.h"
#include "game/play/StatsScreen.h"
#include "game/profile/Profile.h"

namespace {

constexpr int ANSWER_NEXT = 1;
constexpr int ANSWER_STORE = 2;
constexpr int SCREEN_LAYER = 500;

}  // namespace

void GS_StatsScreen::OnEnter() {
    awaited = 0;
    if (GameMenu* menu = game_.GetMenu()) menu->HideMenuButton(1);
    Profile& profile = Profile::Instance();
    profile.UserRecord.LevelSession = 3;
    game_.GetScoring().UpdateMaxCombo();
    awaited = 1;
    // Skipped statistics still lead to the map or the game-won screen through a click, so
    // only a level with a next one in its episode goes on without the screen.
    if (!profile.UserRecord.StatsEnabled && game_.HasLevel(1)) {
        OnMessage(TAG_STATS, ANSWER_NEXT, 0, 0);
        return;
    }
    auto* screen = new StatsScreen(SCREEN_LAYER);
    game_.AdoptPopUp(screen, TAG_STATS);
}

void GS_StatsScreen::OnMessage(int tag, int a, int, int) {
    // A message from another sender is only noted, so it cannot use up the awaited answer.
    if (tag != TAG_STATS) {
        game_.NoteLostMessage(tag);
        return;
    }
    if (--awaited != 0) return;
    if (a == ANSWER_NEXT) {
        if (GameMenu* menu = game_.GetMenu()) menu->ShowMenuButton();
        game_.Decor().StopFireworks();
        if (game_.HasLevel(1)) {
            // The map branch does not resume play, as showMap does that itself after its report.
            game_.ResumePlay();
            game_.NextLevel(1);
            game_.SetState(&game_.levelStart);
        } else if (game_.HasEpisode(1)) {
            game_.SetState(&game_.showMap);
        } else {
            game_.SetState(&game_.gamewin);
        }
    } else if (a == ANSWER_STORE) {
        game_.SetState(&game_.storeScreen);
    }
}
