/*
 * Waits for the falling balls and the tip to report, then takes one life and hands over to
 * levelStart.
 */
#include "game/play/GS_Gamelostlife.h"

#include "engine/sound/Sound.h"
#include "game/field/FieldGrid.h"
#include "game/play/Game.h"
#include "game/play/LifeCounter.h"
#include "game/profile/Profile.h"
#include "game/shell/ToolTip.h"

namespace {

constexpr int LOST_LIFE_TIP_LAYER = 1000;
constexpr int LOST_LIFE_TIP = 13;

}  // namespace

void GS_Gamelostlife::OnEnter() {
    PlayLoopedStream("");
    Game::JumpToMusic("lost");
    // The extra one is the tip's report: 30 falling balls give 31, and an empty field still waits
    // for the tip.
    awaited = game_.Grid().FallOutAll() + 1;
    // Shown every time, whatever the hints switch and the tips already seen say.
    auto* tip = new ToolTip(LOST_LIFE_TIP_LAYER, LOST_LIFE_TIP, -1, -1);
    game_.AdoptPopUp(tip, 0);
    game_.SaveAtLevelEnd();
}

void GS_Gamelostlife::OnMessage(int, int, int, int) {
    if (--awaited != 0) return;
    game_.Grid().Clear();
    LifeCounter& lives = game_.Lives();
    lives.Add(-1);
    // Read after Add, so the record holds the reduced number before levelStart is entered.
    Profile::Instance().UserRecord.Lifes = lives.GetValue();
    game_.ResumePlay();
    game_.SetState(&game_.levelStart);
}
