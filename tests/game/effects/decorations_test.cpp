// The playing screen's dressing on the rig: what each background set shows, the front
// border's zone, the ambience's stream bookkeeping, and the fireworks with the overlay's fades.
#include "GameRig.h"

#include "engine/anim/SlideShow.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "game/effects/CFireWorks.h"
#include "game/effects/CFlasyZellEyes.h"
#include "game/effects/CLeaf.h"
#include "game/effects/Decorations.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Stream = test::GameRig::StreamSwitch;

// Episode e + 1 is drawn with background set e; every level has one row, the ambience and no
// level effect.
std::string Levels(const std::string& ambience = "amb_forest.ogg") {
    // For e = 1 the loop appends episode1 with levelmax 1 and fonno 0, then level1-1 with its row;
    // the last round writes episode7 with fonno 6. Sets above 6 therefore can't come from this
    // text, and a test that wants one has to change the loaded profile.
    std::string out = "[GameGlobal]\nepisodemax=7\n";
    for (int e = 1; e <= 7; ++e)
        out += "[episode" + std::to_string(e) + "]\nlevelmax=1\nfonno=" + std::to_string(e - 1) + "\n[level" +
               std::to_string(e) + "-1]\nrows=1\ncolors=2\nambientsound=" + ambience + "\n";
    return out;
}

// A test calls Begin before anything else, because decor is null until the rig has started.
// Episode can then be called as often as needed on the same Decorations, which is how the tests
// check that one Setup undoes what the previous one showed.
class DecorationsTest : public ::testing::Test {
protected:
    void Begin(const std::string& levels = Levels()) {
        rig.WriteLevels(levels);
        ASSERT_TRUE(rig.Start());
        decor = new Decorations;
    }
    // The two loads take no arguments, so the episode and level numbers have to be in the profile
    // before they run. Setup comes after them because it picks the background set from the loaded
    // episode description, and the frame afterwards lets the actors take one tick.
    void Episode(int episode) {
        Profile& profile = Profile::Instance();
        profile.LastEpisode = static_cast<uint8_t>(episode);
        profile.LastLevel = 1;
        profile.LoadEpisode();
        profile.LoadLevel();
        decor->Setup();
        rig.Frames(1);
    }
    // Opacity of the dark overlay: 0 leaves the screen clear, 255 is the end of the fireworks'
    // fade-in.
    int Alpha() const { return decor->GetOverlay()->GetPckSprite()->GetAlpha(); }
    void TearDown() override {
        // The check covers a Begin that stopped at its assertion, before decor was created.
        if (decor) decor->Kill();
    }

    test::GameRig rig;
    Decorations* decor = nullptr;
};

// What one background set is expected to show; leaves and eyes that aren't listed must be hidden
// or without a picture.
struct SetCase {
    int set;
    std::vector<int> leaves;  // the leaves that show
    int eyes;                 // eyes with a picture
};

TEST_F(DecorationsTest, EachBackgroundSetShowsItsLeavesEyesAndTheCommonParts) {
    Begin();
    const SetCase cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6}, 3}, {1, {0, 1, 2, 3, 4, 5, 6}, 3}, {2, {0, 1, 2, 3, 4, 5, 6}, 2},
        {3, {0, 1}, 1},                {4, {}, 0},                    {5, {}, 0},
        {6, {0}, 0},
    };
    // Rows are sets 0 to 3, the sets with eyes; sets 4 to 6 expect none and so never index this
    // table. The {0, 0} entries fill places beyond a set's eye count and aren't compared either.
    const decorations::Place eyePlaces[4][3] = {
        {{262, 162}, {565, 253}, {560, 442}}, {{157, 415}, {283, 466}, {528, 390}}, {{144, 291}, {322, 436}, {0, 0}}, {{190, 407}, {0, 0}, {0, 0}}};
    // Set 1 after set 0: what a set leaves out is hidden again by the next Setup.
    for (int order : {0, 1, 2, 3, 4, 5, 6, 0, 4, 3}) {
        // After one pass through the sets, the order goes from 6 to 0, which brings back six
        // leaves and three eyes, then to 4, which takes all of them away, and to 3, which needs
        // two leaves and one eye again. Both showing and hiding are thus tried on objects that
        // were last used differently.
        const SetCase& c = cases[order];
        SCOPED_TRACE("set " + std::to_string(c.set));
        Episode(c.set + 1);
        EXPECT_EQ(decor->Background().GetPck(), GetPicBack(c.set));
        EXPECT_EQ(decor->Background().GetLayer(), Decorations::LAYER_BACKGROUND);
        for (int i = 0; i < decorations::LEAVES; ++i) {
            const bool shown = std::find(c.leaves.begin(), c.leaves.end(), i) != c.leaves.end();
            // A leaf left out is hidden through its visibility, whereas an eye left out has no
            // picture, so the two loops test different properties.
            EXPECT_EQ(decor->GetLeaf(i)->GetSprite()->IsVisible(), shown) << "leaf " << i;
            if (shown) {
                EXPECT_NE(decor->GetLeaf(i)->GetSprite()->GetPck(), nullptr) << "leaf " << i;
            }
        }
        for (int n = 0; n < decorations::EYES; ++n) {
            PckSprite* eye = decor->GetEyes(n)->GetSprite();
            EXPECT_EQ(eye->GetPck() != nullptr, n < c.eyes) << "eye " << n;
            EXPECT_EQ(eye->GetLayer(), Decorations::LAYER_EYES);
            if (n < c.eyes) {
                EXPECT_EQ(eye->GetPck(), GetPicEyes(c.set, n));
                EXPECT_EQ(eye->GetX(), eyePlaces[c.set][n].x);
                EXPECT_EQ(eye->GetY(), eyePlaces[c.set][n].y);
            }
        }
        // Every set: the panel, the border, the overlay, the drops.
        EXPECT_EQ(decor->LivesPanel().GetPck(), GetPicPanelInfoLife());
        EXPECT_EQ(decor->LivesPanel().GetX(), 195);
        EXPECT_EQ(decor->LivesPanel().GetY(), 3);
        EXPECT_EQ(decor->LivesPanel().GetLayer(), Decorations::LAYER_LIVES_PANEL);
        EXPECT_EQ(decor->FrontBorder().GetPck(), GetPicFrontBorder());
        EXPECT_EQ(decor->FrontBorder().GetLayer(), Decorations::LAYER_FRONT_BORDER);
        EXPECT_EQ(decor->GetOverlay()->GetPckSprite()->GetLayer(), Decorations::LAYER_OVERLAY);
        // No fireworks have been started, so Setup has to leave the overlay clear.
        EXPECT_EQ(Alpha(), 0);
        ASSERT_NE(decor->GetDrops(), nullptr);
        EXPECT_EQ(decor->GetDrops()->GetX(), 10);
        EXPECT_EQ(decor->GetDrops()->GetY(), 24);
    }
}

TEST_F(DecorationsTest, ASetAboveSixShowsTheLastBackgroundWithoutLeavesOrEyes) {
    Begin();
    Episode(1);
    // Episode 1 has just shown seven leaves and three eyes, so the second Setup must remove them
    // as well as choose the background. The number 9 falls back to background 6 but not to
    // everything of set 6, which would show leaf 0.
    Profile::Instance().EpisodeDesc.fonno = 9;
    decor->Setup();
    rig.Frames(1);
    EXPECT_EQ(decor->Background().GetPck(), GetPicBack(6));
    for (int i = 0; i < decorations::LEAVES; ++i) EXPECT_FALSE(decor->GetLeaf(i)->GetSprite()->IsVisible()) << i;
    for (int n = 0; n < decorations::EYES; ++n) {
        EXPECT_EQ(decor->GetEyes(n)->GetSprite()->GetPck(), nullptr) << n;
        // Set 0 had put the first eye at x 262, so 0 shows that the place is cleared together with
        // the picture.
        EXPECT_EQ(decor->GetEyes(n)->GetSprite()->GetX(), 0) << n;
    }
    EXPECT_EQ(decor->LivesPanel().GetPck(), GetPicPanelInfoLife());
}

TEST_F(DecorationsTest, ANewEpisodeReplacesTheDropsInsteadOfAddingASet) {
    Begin();
    Episode(1);
    // Both the pointer and the emitter count are kept: the same sprite with twice the emitters
    // would pass a check of the pointer alone.
    const size_t emitters = decor->GetDrops()->Emitters().size();
    FXSprite* drops = decor->GetDrops();
    Episode(2);
    Episode(3);
    EXPECT_EQ(decor->GetDrops(), drops);
    EXPECT_EQ(decor->GetDrops()->Emitters().size(), emitters);
}

TEST_F(DecorationsTest, TheFrontBorderHearsForTheThrowerOnlyWhenItHasOne) {
    Begin();
    Episode(1);
    EXPECT_FALSE(decor->FrontBorder().HasInputZone());
    auto* thrower = new test::RecordingActor;
    decor->SetFrontBorderOwner(thrower);
    // The owner is taken up by Setup, so the episode is set up again after each change of owner
    // before the zone is looked at.
    Episode(1);
    ASSERT_TRUE(decor->FrontBorder().HasInputZone());
    const InputZone* zone = decor->FrontBorder().Zone().zone;
    // Move, left down, left up and right up; not opaque, so the balls beneath hear them too.
    EXPECT_EQ(zone->flags & 0x7FF, Decorations::FRONT_BORDER_ZONE_FLAGS);
    EXPECT_EQ(zone->flags & InputZoneFlags::OPAQUE, 0);
    decor->SetFrontBorderOwner(nullptr);
    Episode(1);
    EXPECT_FALSE(decor->FrontBorder().HasInputZone());
    // The thrower is killed last, when Setup has already run without an owner and the border no
    // longer has a zone that could report to it.
    thrower->Kill();
}

TEST_F(DecorationsTest, TheAmbienceResumesTheStreamThatPlayedBeforeTheFirstPause) {
    Begin();
    // The result is dropped on purpose: reading the switches here leaves just the later ones for
    // the next read, so that back() is the stream the following call selected.
    rig.Streams();
    Episode(1);
    std::vector<Stream> streams = rig.Streams();
    ASSERT_FALSE(streams.empty());
    const Stream ambience = streams.back();
    EXPECT_EQ(ambience.name, "amb_forest.ogg");
    EXPECT_EQ(decor->GetAmbienceStream(), ambience.id);

    decor->EnableAmbience(false);
    decor->EnableAmbience(false);  // the second pause keeps the first one's stream
    EXPECT_TRUE(decor->IsAmbiencePaused());
    EXPECT_EQ(decor->GetAmbienceStream(), ambience.id);
    rig.Streams();
    decor->EnableAmbience(true);
    streams = rig.Streams();
    ASSERT_FALSE(streams.empty());
    // The id is compared and not the name, because the same file opened a second time would have
    // the same name without being the resumed stream.
    EXPECT_EQ(streams.back().id, ambience.id);
    EXPECT_FALSE(decor->IsAmbiencePaused());

    // After the fireworks, the fireworks are the ambience to come back to.
    decor->StartFireworks();
    streams = rig.Streams();
    ASSERT_FALSE(streams.empty());
    const Stream fireworks = streams.back();
    EXPECT_EQ(fireworks.name, "fireworks.ogg");
    decor->EnableAmbience(false);
    decor->EnableAmbience(true);
    streams = rig.Streams();
    ASSERT_FALSE(streams.empty());
    EXPECT_EQ(streams.back().id, fireworks.id);

    decor->StopFireworks();
    // Id 0 stands for no stream. Stopping the ambience once more, with nothing left to stop, has
    // to keep it at 0.
    EXPECT_EQ(decor->GetAmbienceStream(), 0);
    decor->StopAmbience();
    EXPECT_EQ(decor->GetAmbienceStream(), 0);
}

TEST_F(DecorationsTest, AmbienceOfAMissingStreamLeavesNoStreamPlaying) {
    Begin(Levels("no_such_stream.ogg"));
    rig.Streams();
    Episode(1);
    // The loop also passes when no switch was recorded at all; what it rules out is a switch to a
    // named stream.
    for (const Stream& s : rig.Streams()) EXPECT_EQ(s.name, "") << s.id;
}

TEST_F(DecorationsTest, TheFireworksDarkenTheScreenIn80TicksAndASecondStartDoublesNothing) {
    Begin();
    Episode(1);
    decor->StartFireworks();
    for (int i = 0; i < Decorations::FIREWORKS; ++i) {
        ASSERT_NE(decor->GetFireWorks(i), nullptr);
        // Fireworks 0, 1 and 2 have kinds 2, 3 and 4, and those after them have kind 1.
        EXPECT_EQ(decor->GetFireWorks(i)->GetKind(), i < 3 ? i + 2 : 1) << i;
        EXPECT_EQ(decor->GetFireWorks(i)->GetSprite()->GetLayer(), Decorations::LAYER_FIREWORKS);
    }
    ASSERT_NE(decor->GetFlicker(), nullptr);
    EXPECT_EQ(decor->GetFlicker()->GetLayer(), Decorations::LAYER_FIREWORKS);
    // After 79 of 80 ticks a linear fade stands near 255 × 79 / 80 = 251, which is dark but not
    // finished. The two further frames make 81, one more than the fade needs.
    rig.Frames(79);
    EXPECT_LT(Alpha(), 255);
    EXPECT_GT(Alpha(), 200);
    rig.Frames(2);
    EXPECT_EQ(Alpha(), 255);

    CFireWorks* first = decor->GetFireWorks(0);
    const size_t flickerEmitters = decor->GetFlicker()->Emitters().size();
    decor->StartFireworks();
    EXPECT_EQ(decor->GetFireWorks(0), first);
    EXPECT_EQ(decor->GetFlicker()->Emitters().size(), flickerEmitters);
    for (int i = 0; i < Decorations::FIREWORKS; ++i)
        EXPECT_LE(decor->GetFireWorks(i)->GetSprite()->Emitters().size(), first->GetSprite()->Emitters().size() + 8);

    decor->StopFireworks();
    // The getters give null after the stop, so the pointer kept in first must not be used from
    // here on.
    for (int i = 0; i < Decorations::FIREWORKS; ++i) EXPECT_EQ(decor->GetFireWorks(i), nullptr);
    EXPECT_EQ(decor->GetFlicker(), nullptr);
}

// One fade-out, beginning at the given overlay alpha.
struct FadeCase {
    int alpha;
    int ticks;  // until the overlay is clear; 0: at once
};

TEST_F(DecorationsTest, TheOverlayFadesOutAtTheFadeInsSpeedAndAtOnceWhenNearlyClear) {
    Begin();
    Episode(1);
    // n = alpha × 80 / 255 ticks: 6 gives 1 (at once), 7 gives 2, 255 gives 80.
    for (const FadeCase& c : {FadeCase{6, 0}, FadeCase{7, 2}, FadeCase{128, 40}, FadeCase{255, 80}}) {
        SCOPED_TRACE("alpha " + std::to_string(c.alpha));
        decor->StartFireworks();
        // StartFireworks has begun the fade-in, which would go on changing alpha. It is stopped
        // first so that the value set next is the one StopFireworks starts its fade-out from.
        decor->GetOverlay()->Stop();
        decor->GetOverlay()->GetPckSprite()->SetAlpha(c.alpha);
        decor->StopFireworks();
        if (c.ticks == 0) {
            // No frame has run since StopFireworks, so alpha must have been set to 0 inside that
            // call.
            EXPECT_EQ(Alpha(), 0);
            continue;
        }
        // Each fade is checked on both sides of its end. With alpha 7 one frame leaves something
        // visible, and two more, three in all, go one past the expected 2.
        rig.Frames(c.ticks - 1);
        EXPECT_GT(Alpha(), 0);
        rig.Frames(2);
        EXPECT_EQ(Alpha(), 0);
    }
}

}  // namespace
