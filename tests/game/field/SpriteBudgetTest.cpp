// The worst tick the field can have: a full 18 × 22 field at scale factor 29 on covered plates
// where every ball explodes at once (each with its plate explosion and its flyer to the score)
// and every cell is refilled in the same tick. The sprites it needs must stay well inside the
// engine's 4000.

#include "BallFixture.h"
#include "engine/scene/SpriteChain.h"
#include "game/field/FieldGrid.h"
#include "game/field/Platform.h"
#include "game/play/GameMessages.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

using SpriteBudget = test::BallFixture;

TEST_F(SpriteBudget, FullFieldExplodingAndRefillingAtOnce) {
    LevelDesc& level = Profile::Instance().LevelDesc;
    level.rows = FIELD_ROWS;
    level.scalefactor = 29;
    FieldGrid& grid = host->Grid();
    for (CellPos pos(0, 0); pos.InUse(); pos.Next()) ASSERT_TRUE(grid.PlaceBall(pos, pos.GridIndex() % 8, 0, 2));
    rig.Frames(26);
    grid.ClearSettleMarks();
    ASSERT_EQ(grid.Platforms().size(), static_cast<size_t>(FIELD_CELLS));
    const int atRest = GetSpriteCount();

    std::vector<Platform*> exploding;
    for (CellPos pos(0, 0); pos.InUse(); pos.Next()) exploding.push_back(grid.GetPlatform(pos));
    for (Platform* p : exploding) {
        ASSERT_NE(p, nullptr);
        p->SetPending(1);
        p->BlurToExplode();
    }
    for (CellPos pos(0, 0); pos.InUse(); pos.Next()) {
        ASSERT_EQ(grid.GetPlatform(pos), nullptr);
        ASSERT_EQ(grid.GetPlate(pos), 1);
        auto* refill = new Platform(&grid);
        refill->SetListener(host, TAG_PLATFORM);
        refill->AppearWithBlurAtFast(pos, (pos.GridIndex() + 3) % 8, 0);
    }
    EXPECT_EQ(grid.Flyers().size(), static_cast<size_t>(FIELD_CELLS));

    int peak = GetSpriteCount();
    for (int t = 0; t < 120; ++t) {
        rig.Frames(1);
        peak = std::max(peak, GetSpriteCount());
    }
    std::cout << "[ sprites ] at rest " << atRest << ", peak " << peak << " of " << MAX_SPRITES << "\n";
    RecordProperty("PeakSprites", peak);
    EXPECT_LE(peak, 3000);

    // Everything has settled again: the new balls in their cells, the old ones and their
    // effects gone.
    EXPECT_EQ(grid.Platforms().size(), static_cast<size_t>(FIELD_CELLS));
    for (CellPos pos(0, 0); pos.InUse(); pos.Next()) EXPECT_EQ(grid.GetState(pos), PLST_ARRIVED);
    EXPECT_LE(GetSpriteCount(), atRest + FIELD_CELLS);  // at most the arrived flyers, tidied by the next launches
}

}  // namespace
