// The high-score panel on the rig: the plate slides in over 16 ticks with the rows on it while
// the menu background stays put, and the done button slides it out, after which the panel
// reports once.
#include "GameRig.h"
#include "ShellClicks.h"

#include "engine/ui/Button.h"
#include "engine/scene/Pck.h"
#include "engine/scene/Sprite.h"
#include "game/shell/Top10Table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Msg = test::RecordingActor::Message;

TEST(Top10Panel, ThePlateSlidesInOver16TicksAndOutOver16BeforeItReportsOnce) {
    test::GameRig rig;
    rig.WriteUsers("[User]\nCountUser=0\n[Top10]\nscore_0=5000\nname_0=Ann\n");
    ASSERT_TRUE(rig.Start());
    auto* listener = new test::RecordingActor;
    auto* table = new Top10Table;
    table->SetListener(listener, 7);
    const int top = table->area.top;
    const int left = table->area.left;
    EXPECT_EQ(table->area.right - left, table->Plate().GetPck()->GetFrameWidth(0));
    EXPECT_EQ(left, 400 - table->Plate().GetPck()->GetFrameWidth(0) / 2);

    rig.Frames(1);
    EXPECT_LT(table->Plate().GetY(), top);
    rig.Frames(14);
    EXPECT_LT(table->Plate().GetY(), top);
    rig.Frames(1);
    EXPECT_EQ(table->Plate().GetY(), top);
    EXPECT_EQ(table->Plate().GetX(), left);
    // The rows ride on the plate; the background is not part of the group.
    EXPECT_EQ(table->NameLabel(0).GetX(), left + Top10Table::NAME_DX);
    EXPECT_EQ(table->NameLabel(0).GetY(), top + Top10Table::FIRST_ROW_DY);
    EXPECT_EQ(table->NameLabel(1).GetY(), top + Top10Table::FIRST_ROW_DY + Top10Table::ROW_SPACING);
    EXPECT_EQ(table->DoneButton()->GetSprite()->GetY(), top + Top10Table::BUTTON_DY);
    EXPECT_EQ(table->BackgroundSprite().GetX(), 0);
    EXPECT_EQ(table->BackgroundSprite().GetY(), 0);
    rig.Frames(5);
    EXPECT_TRUE(listener->messages.empty()) << "the end of the slide-in is not reported";

    table->OnMessage(0, 0, 4, 0);  // the done button
    rig.Frames(3);
    table->OnMessage(0, 0, 4, 0);  // a second click while it slides
    rig.Frames(12);
    EXPECT_TRUE(listener->messages.empty());
    EXPECT_EQ(table->BackgroundSprite().GetY(), 0);
    rig.Frames(1);
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0], (Msg{7, 0, 0, 0}));
    EXPECT_LT(table->Plate().GetY(), 0);
    rig.Frames(40);
    EXPECT_EQ(listener->messages.size(), 1u);
    table->Kill();
    listener->Kill();
}

// The done button clicked, then clicked again where it stands at each tick of the slide-in
// and of the slide-out: one slide-out, one report.
TEST(Top10Panel, DoneClickedTwiceAtAnyTickOfTheSlidesReportsOnce) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    for (int first : {4, 17}) {
        for (int gap = 0; gap <= 17; ++gap) {
            SCOPED_TRACE("first click at " + std::to_string(first) + ", second " + std::to_string(gap) + " later");
            auto* listener = new test::RecordingActor;
            auto* table = new Top10Table;
            table->SetListener(listener, 7);
            rig.Frames(first);
            shell_clicks::ClickNow(rig, table->DoneButton()->GetSprite());
            rig.Frames(gap);
            shell_clicks::ClickNow(rig, table->DoneButton()->GetSprite());
            rig.Frames(60);
            EXPECT_EQ(listener->messages, (std::vector<Msg>{{7, 0, 0, 0}}));
            EXPECT_LT(table->Plate().GetY(), 0);
            table->Kill();
            listener->Kill();
            rig.Frames(1);
        }
    }
}

}  // namespace
