#include "game/play/GS_Load.h"

#include "game/effects/Decorations.h"
#include "game/field/FieldGrid.h"
#include "game/play/Game.h"
#include "game/profile/Profile.h"

void GS_Load::OnEnter() {
    game_.HaltPlay();
    if (!game_.HasLevel(0)) {
        game_.SetState(&game_.gameover);
        return;
    }
    awaited = Profile::Instance().LoadSavedGame();
    // Nothing appears: no ball animation will report, so the wait ends here.
    if (awaited == 0) {
        awaited = 1;
        OnMessage(0, 0, 0, 0);
    }
}

void GS_Load::OnMessage(int, int, int, int) {
    if (--awaited != 0) return;
    auto& record = Profile::Instance().UserRecord;
    int session = record.LevelSession;
    // A game saved in play whose field brought no ball back would count as won on the first
    // tick (an empty board is a cleared one), and a damaged value has nowhere to resume: both
    // start the level again.
    if (session == 1 && game_.Grid().Platforms().empty()) session = 0;
    switch (session) {
    case 1:
        record.LevelSession = 1;
        game_.SetState(&game_.selecting);
        break;
    case 2:
    case 3:
    case 5:
        game_.Decor().StartFireworks();
        game_.SetState(&game_.statsScreen);
        break;
    case 4:
        game_.SetState(&game_.showMap);
        break;
    case 6:
        game_.ResumePlay();
        game_.NextEpisode(1);
        game_.SetState(&game_.levelStart);
        break;
    default:
        game_.ResumePlay();
        game_.SetState(&game_.levelStart);
        break;
    }
}
