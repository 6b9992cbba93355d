// The samples the score asks for, operation by operation, through the real sound layer on the
// rig: groups are silent, a bonus and added points have their own sample, the match sound
// climbs with the moves in a row, and the plate sound plays once until its flag is cleared.
#include "engine/scene/ActorHolder.h"
#include "game/play/Scoring.h"
#include "GameRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(ScoringSounds, EachOperationAsksForItsSample) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    ActorHolder holder;
    auto* score = new Scoring;
    holder.Reset(score);
    rig.SoundsAsked();

    // A player move after a move that hit a plate counts one more in a row.
    auto movesInRow = [score](int n) {
        score->AddMatch(3, true);
        for (int i = 0; i < n; ++i) {
            score->SetPlateHit(true);
            score->AddMatch(3, true);
        }
    };
    const struct {
        const char* what;
        std::function<void()> op;
        Names asked;
    } cases[] = {
        {"a group", [&] { score->AddMatch(5, false); }, {}},
        {"a bonus", [&] { score->AddBonus(3); }, {"score_bonus"}},
        {"no points", [&] { score->AddPoints(0); }, {}},
        {"points", [&] { score->AddPoints(40); }, {"score_add"}},
        {"match, first in a row", [&] { movesInRow(0); score->PlayMatchSound(); }, {"kamen_gather1", "score_add"}},
        {"match, third in a row", [&] { movesInRow(2); score->PlayMatchSound(); }, {"kamen_gather3", "score_add"}},
        {"match, ninth in a row", [&] { movesInRow(8); score->PlayMatchSound(); }, {"kamen_gather9", "score_add"}},
        {"match, tenth and on", [&] { movesInRow(12); score->PlayMatchSound(); }, {"kamen_gather10", "score_add"}},
        {"plates twice", [&] { score->PlayPlateSound(); score->PlayPlateSound(); }, {"plate_destroy"}},
        {"plates after the clear", [&] { score->ClearPlateSoundFlag(); score->PlayPlateSound(); score->PlayPlateSound(); },
         {"plate_destroy"}},
    };
    for (const auto& c : cases) {
        c.op();
        EXPECT_EQ(rig.SoundsAsked(), c.asked) << c.what;
    }
    holder.Release();
}

}  // namespace
