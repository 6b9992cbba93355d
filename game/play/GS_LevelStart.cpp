/*
 * Resets the level's score, clock and thrower, fills the field and hands over to play once the
 * balls stand. OnEnter sets awaited from the number of balls placed, and OnMessage counts their
 * reports down. The last one either opens the level tip, which is one more report to wait for, or
 * switches to selecting or bonusGame. Play is halted here and resumed by the state that follows.
 */
#include "game/play/GS_LevelStart.h"

#include "game/effects/AbstractSpoiler.h"
#include "game/effects/BonusLevelSpoiler.h"
#include "game/effects/Decorations.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldGrid.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "game/shell/ToolTip.h"

namespace {

// A level without a layout gets a block of covered cells in the top-left corner.
constexpr int FALLBACK_SIZE = 5;
constexpr int FALLBACK_PLATE = 2;
constexpr int LEVEL_TIP_LAYER = 520;
constexpr int MSG_LEVEL_CAPTION = 0;
constexpr int MSG_BONUS_LEVEL_CAPTION = 13;

}  // namespace

void GS_LevelStart::OnEnter() {
    Profile& profile = Profile::Instance();
    // With 0 in the record GS_Load starts the level again; GS_Selecting writes 1 once it has
    // recorded a settled field.
    profile.UserRecord.LevelSession = 0;
    game_.ResetPanel();
    game_.HaltPlay();
    Scoring& scoring = game_.GetScoring();
    scoring.ResetLevel();
    game_.Decor().StartMusic();
    profile.UserRecord.LastResetScore = scoring.GetValue();
    if (!game_.HasLevel(0)) {
        game_.SetState(&game_.gameover);
        return;
    }

    awaited = 0;
    FieldGrid& grid = game_.Grid();
    grid.ClearPlatesAndStates();
    int placed = grid.LoadLevelScheme();
    if (placed == 0) {
        const int rows = FieldRowsInUse();
        CellPos pos(0, 0, rows);
        for (int i = 0; i < rows * FIELD_COLUMNS; ++i, pos.Next()) {
            if (pos.row < FALLBACK_SIZE && pos.column < FALLBACK_SIZE) {
                // The bonus is drawn before the colour, as for every new ball.
                const int bonus = game_.RollBonus();
                const int colour = game_.PickRandomColor();
                if (grid.PlaceBall(pos, colour, bonus, FALLBACK_PLATE)) ++placed;
            } else {
                grid.PlaceBall(pos, BALL_EMPTY, 0, 0);
            }
        }
    }

    PlatformShoot& shooter = game_.Shooter();
    // An empty thrower makes GS_Selecting draw a colour on entry instead of keeping the one left
    // from before.
    shooter.SetBallColor(BALL_EMPTY);
    shooter.SetBallBonus(0);

    const bool bonusLevel = profile.LevelDesc.isbonuslvl != 0;
    new BonusLevelSpoiler(GetPicMessage(bonusLevel ? MSG_BONUS_LEVEL_CAPTION : MSG_LEVEL_CAPTION),
                          AbstractSpoiler::CAPTION_LAYER, GetPicLevelNo(), profile.LastEpisode, profile.LastLevel);

    grid.Cloud().Rebuild();
    // Added, not assigned: a report that came in during the placing has already taken awaited to
    // -1, and 25 balls then leave 24 to wait for.
    awaited += placed;
    LevelTimer& timer = game_.Timer();
    timer.OnStart(0);
    timer.ResetElapsed();
}

void GS_LevelStart::OnMessage(int tag, int, int, int) {
    if (tag < TAG_PLATFORM || tag > TAG_LEVEL_TIP) {
        game_.NoteLostMessage(tag);
        return;
    }
    if (--awaited != 0) return;
    const Profile& profile = Profile::Instance();
    // The tag test keeps the tip from opening again: its own report falls through to the change of
    // state.
    if (tag != TAG_LEVEL_TIP && profile.LevelDesc.tiplines > 0) {
        awaited = 1;
        auto* tip = new ToolTip(LEVEL_TIP_LAYER);
        game_.AdoptPopUp(tip, TAG_LEVEL_TIP);
        return;
    }
    // The cast gives the conditional one type, as pointers to two different state classes do not
    // convert to each other.
    game_.SetState(profile.LevelDesc.isbonuslvl != 0 ? static_cast<GameState*>(&game_.bonusGame) : &game_.selecting);
}
