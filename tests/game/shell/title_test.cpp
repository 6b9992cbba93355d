// The title with its loading bar: its timeline, the bar's segments, the three ways to start,
// and that it goes for good after the player has left.
#include "engine/anim/SlideShow.h"
#include "engine/input/InputZone.h"
#include "engine/ui/Button.h"
#include "game/shell/TitleScreenv2.h"
#include "ShellRig.h"

using namespace shell_test;

namespace {

// Steps the title screen tick by tick and checks its state, pictures, positions and input zones at
// fixed points from APPEARING through LOADING, BAR_VANISHING and WAITING to LEAVING. The timeline
// test builds its own title to watch the early ticks, while the leaving test uses ReadyTitle to
// begin at WAITING. Reports to the parent are read from the owner's message list, which must stay
// empty until the player starts.
class Title : public ShellRig {
public:
    // Runs the title from construction to its start button: 40 + 16 + 10 ticks.
    TitleScreenv2* ReadyTitle() {
        auto* title = Adopt(new TitleScreenv2, TAG_TITLE);
        Tick(66);
        EXPECT_EQ(title->GetState(), TitleScreenv2::WAITING);
        return title;
    }
    static Pck* PackOf(SlideShow* show) { return show->GetPckSprite()->GetPck(); }
    static std::pair<int, int> At(SlideShow* show) { return {show->GetSprite()->GetX(), show->GetSprite()->GetY()}; }
    // With deliver false the click stays queued, so a test can act before it arrives. The button
    // must exist, which it does from WAITING until the title is left.
    void ClickStartButton(TitleScreenv2* title, bool deliver = true) {
        Sprite* b = title->StartButton()->GetSprite();
        Click(b->GetX() + 10, b->GetY() + 10, deliver);
    }
};

TEST_F(Title, TimelineAndLoadingBar) {
    auto* title = Adopt(new TitleScreenv2, TAG_TITLE);
    PckSprite* picture = title->Title()->GetPckSprite();
    EXPECT_EQ(picture->GetPck(), GetPicTitle());
    EXPECT_EQ(picture->GetLayer(), 1000);
    EXPECT_EQ(picture->GetAlpha(), 0);
    EXPECT_EQ(title->Segment(0)->GetSprite()->GetLayer(), 1002);
    EXPECT_EQ(title->LoadingLabel()->GetSprite()->GetLayer(), 1001);

    // Tick 39 is the last one before the change: the label gets its picture at tick 40, and the
    // first group is loaded one tick later.
    Tick(39);
    EXPECT_EQ(title->GetState(), TitleScreenv2::APPEARING);
    EXPECT_EQ(PackOf(title->LoadingLabel()), nullptr);
    Tick(1);
    EXPECT_EQ(title->GetState(), TitleScreenv2::LOADING);
    EXPECT_EQ(picture->GetAlpha(), 255);
    EXPECT_EQ(PackOf(title->LoadingLabel()), GetPicLoadingLine(0));
    EXPECT_EQ(At(title->LoadingLabel()), std::make_pair(250, 521));
    EXPECT_FALSE(pictures::IsLoaded("_cursor"));

    // Step 0: the first segment and the cap.
    Tick(1);
    EXPECT_EQ(PackOf(title->Segment(0)), GetPicLoadingLine(1));
    EXPECT_EQ(At(title->Segment(0)), std::make_pair(251, 523));
    EXPECT_EQ(PackOf(title->Segment(1)), GetPicLoadingLine(3));
    EXPECT_EQ(At(title->Segment(1)), std::make_pair(267, 523));
    EXPECT_TRUE(pictures::IsLoaded("_cursor"));
    EXPECT_FALSE(pictures::IsLoaded("transparent")) << "one group a tick";
    // Step 1: the cap becomes a middle piece and the cap moves on.
    Tick(1);
    EXPECT_EQ(PackOf(title->Segment(1)), GetPicLoadingLine(2));
    EXPECT_EQ(At(title->Segment(1)), std::make_pair(267, 523));
    EXPECT_EQ(PackOf(title->Segment(2)), GetPicLoadingLine(3));
    EXPECT_EQ(At(title->Segment(2)), std::make_pair(287, 523));
    EXPECT_TRUE(pictures::IsLoaded("transparent"));
    Tick(14);
    EXPECT_EQ(title->GetLoadingStep(), 16);
    EXPECT_EQ(PackOf(title->Segment(15)), GetPicLoadingLine(2));
    // The first step moves the cap 16 pixels, from 251 to 267, and later ones 20: segment 15 sits
    // at 267 + 14 * 20 = 547 and the cap at 567.
    EXPECT_EQ(At(title->Segment(15)), std::make_pair(547, 523));
    EXPECT_EQ(PackOf(title->Segment(16)), GetPicLoadingLine(3));
    EXPECT_EQ(At(title->Segment(16)), std::make_pair(567, 523));
    EXPECT_TRUE(pictures::IsLoaded("menu//Buttons_clickhere"));
    EXPECT_EQ(title->GetState(), TitleScreenv2::BAR_VANISHING);
    // 18 matches the 17 segments, 0 to 16, plus the label, which all have to vanish before the
    // button appears.
    EXPECT_EQ(title->GetAwaited(), 18);

    // Nine of the ten vanishing ticks; the button does not exist until the tenth, tick 66 in all.
    Tick(9);
    EXPECT_EQ(title->StartButton(), nullptr);
    Tick(1);
    EXPECT_EQ(title->GetState(), TitleScreenv2::WAITING);
    EXPECT_EQ(title->Segment(16)->GetSprite()->GetAlpha(), 0);
    EXPECT_EQ(title->LoadingLabel()->GetSprite()->GetAlpha(), 0);
    ASSERT_NE(title->StartButton(), nullptr);
    EXPECT_EQ(title->StartButton()->GetSprite()->GetX(), 258);
    EXPECT_EQ(title->StartButton()->GetSprite()->GetY(), 554);
    EXPECT_EQ(title->StartButton()->GetSprite()->GetLayer(), 1001);
    EXPECT_TRUE(owner->messages.empty());
}

TEST_F(Title, InputBeforeTheStartButtonDoesNothing) {
    auto* title = Adopt(new TitleScreenv2, TAG_TITLE);
    // 65 ticks stop one short of the button. Input before every tick neither hurries the timeline
    // nor reports a start.
    for (int t = 0; t < 65; ++t) {
        title->OnAnyKey();
        Click(400, 300);
        Tick(1);
    }
    EXPECT_EQ(title->GetState(), TitleScreenv2::BAR_VANISHING);
    EXPECT_TRUE(owner->messages.empty());
}

TEST_F(Title, EachWayToStartReportsOnceAndTheScreenGoesWithin82Ticks) {
    struct Case {
        const char* name;
        std::function<void(Title&, TitleScreenv2*)> start;
    };
    const Case cases[] = {
        {"the start button", [](Title& t, TitleScreenv2* s) { t.ClickStartButton(s); }},
        {"a left release on the title", [](Title& t, TitleScreenv2*) { t.Click(400, 200); }},
        {"any key", [](Title&, TitleScreenv2* s) { s->OnAnyKey(); }},
        {"a key, then the button in the same frame",
         [](Title& t, TitleScreenv2* s) {
             // The click is queued first and the key then starts the game, so the click arrives
             // when the title is already LEAVING and must not report again.
             t.ClickStartButton(s, false);
             s->OnAnyKey();
             t.Deliver();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->messages.clear();
        // Pending actors are merged before counting, here and after the title has gone, so that
        // the two counts can be compared. The cases share one rig, so each must leave nothing
        // behind.
        MergePendingActors();
        const int actorsBefore = GetActorCount();
        const int zonesBefore = GetInputZoneCount();
        TitleScreenv2* title = ReadyTitle();
        InputZone* zone = title->Title()->GetSprite()->Zone().zone;
        ASSERT_NE(zone, nullptr);
        // Of the eleven bits compared, leaving clears just 0x400: 0x5FF becomes 0x1FF. The zone
        // itself is still there while the title vanishes.
        EXPECT_EQ(zone->flags & 0x7FF, 0x5FF);

        c.start(*this, title);
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{TAG_TITLE, 0, 0, 0}})) << "the parent is told at once";
        EXPECT_EQ(title->GetState(), TitleScreenv2::LEAVING);
        EXPECT_EQ(title->StartButton(), nullptr);
        EXPECT_EQ(zone->flags & 0x7FF, 0x1FF) << "the next screen takes the mouse";
        // Leaving again does nothing.
        title->OnAnyKey();
        Click(400, 200);
        Tick(1);
        EXPECT_EQ(owner->messages.size(), 1u);

        // The tick above, these 78 and the next one make 80 from the start to the removal.
        Tick(78);
        EXPECT_FALSE(Gone(title));
        Tick(1);
        EXPECT_TRUE(Gone(title)) << "the title's vanishing ends the screen";
        MergePendingActors();
        EXPECT_EQ(GetActorCount(), actorsBefore) << "its slide shows and button went with it";
        EXPECT_EQ(GetInputZoneCount(), zonesBefore);
        EXPECT_EQ(owner->messages.size(), 1u);
    }
}

}  // namespace
