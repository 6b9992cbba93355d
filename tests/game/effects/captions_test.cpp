// Captions: how long each one lives and when it reports, where its pictures end up (with the
// data set's pictures), the praise diagonals, the digits of level numbers and bonus results,
// the countdown picture swallowing clicks, the level-end pop-up's pulse and fade, a missing
// picture and a caption killed before its end.
#include "EffectsFixture.h"

#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/scene/InputDispatch.h"
#include "game/effects/BonusLevelCompleteSpoiler.h"
#include "game/effects/BonusLevelSpoiler.h"
#include "game/effects/BonusPlusTextSpoiler.h"
#include "game/effects/BonusSpoiler.h"
#include "game/effects/BonusTextSpoiler.h"
#include "game/effects/SplashSpoiler.h"
#include "platform/win/Window.h"

#include <functional>
#include <memory>

namespace effects_test {
namespace {

constexpr int LAYER = AbstractSpoiler::CAPTION_LAYER;

// The message pictures by their catalogue index.
Pck* Message(int index) { return GetPicMessage(index); }
constexpr int MSG_LEVEL = 0, MSG_GO = 1, MSG_LEVELDONE = 2, MSG_GOOD = 6, MSG_INROW3 = 16,
              MSG_BONUSGAME_3 = 19, MSG_BONUSGAME_WIN = 23, MSG_BONUSGAME_EARNED = 24;

struct Pos {
    int x, y;
    bool operator==(const Pos&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pos& p) { return os << "(" << p.x << ", " << p.y << ")"; }
Pos At(const Sprite* s) { return {s->GetX(), s->GetY()}; }

class Captions : public EffectsTest {
protected:
    // Ticks until the caption's sprites are gone (the caption was swept), at most `limit`;
    // the tick of every report the listener got is noted.
    int RunToEnd(int limit) {
        for (int t = 1; t <= limit; ++t) {
            size_t before = listener->messages.size();
            Frame();
            for (size_t i = before; i < listener->messages.size(); ++i) reportTicks.push_back(t);
            if (SpritesOnLayer(LAYER).empty()) return t;
        }
        return -1;
    }
    std::vector<int> reportTicks;
};

TEST_F(Captions, EachKindLivesItsScriptAndOnlyTheTwoThatReportDoSo) {
    struct Case {
        const char* name;
        std::function<AbstractSpoiler*()> make;
        int endTick;
        bool reports;
    };
    const Case cases[] = {
        {"text", [] { return new BonusTextSpoiler(Message(MSG_INROW3), LAYER, 300, 250); }, 45, false},
        {"plus", [] { return new BonusPlusTextSpoiler(Message(MSG_GOOD), LAYER, 300, 250); }, 60, false},
        {"level", [] { return new BonusLevelSpoiler(Message(MSG_LEVEL), LAYER, GetPicLevelNo(), 1, 2); }, 120, false},
        {"splash", [] { return new SplashSpoiler(Message(MSG_BONUSGAME_3), LAYER, 0); }, 130, true},
        {"complete",
         [] { return new BonusLevelCompleteSpoiler(Message(MSG_BONUSGAME_WIN), LAYER, GetPicLevelNo(), 500); }, 185,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->messages.clear();
        reportTicks.clear();
        TickCounter = 0;
        AbstractSpoiler* caption = c.make();
        caption->SetListener(listener, 0);
        // Phase 1 began during construction: one slide show report is awaited per driven show.
        EXPECT_EQ(caption->GetPhase(), 1);
        EXPECT_GT(caption->GetPendingSignals(), 0);
        EXPECT_EQ(RunToEnd(400), c.endTick);
        if (c.reports) {
            EXPECT_EQ(listener->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
            EXPECT_EQ(reportTicks, std::vector<int>{c.endTick});
        } else {
            EXPECT_TRUE(listener->messages.empty());
        }
    }
}

TEST_F(Captions, RisingPraiseEndsAHundredAndFiftyHigherAndTransparent) {
    auto* caption = new BonusTextSpoiler(Message(MSG_INROW3), LAYER, 280, 250);
    PckSprite* s = caption->GetSprite();
    EXPECT_EQ(s->GetPck(), Message(MSG_INROW3));
    struct Row {
        int tick;
        Pos pos;
        int alpha;
    };
    // A long command steps from the tick after it starts; the next one starts in its last tick.
    const Row rows[] = {{0, {280, 250}, 192}, {1, {280, 250}, 192}, {30, {280, 150}, 192},
                        {31, {280, 150}, 179}, {44, {280, 97}, 12}, {45, {280, 100}, 0}};
    int t = 0;
    for (const Row& r : rows) {
        while (t < r.tick) {
            TickActors();
            ++t;
        }
        SCOPED_TRACE(r.tick);
        if (r.tick == 44) {
            // The last step but one of the 15-tick fade: between 150 and 100 pixels up.
            EXPECT_GT(s->GetY(), 100);
            EXPECT_LT(s->GetY(), 150);
            EXPECT_EQ(s->GetAlpha(), static_cast<int>(192.0f - 192.0f * 14 / 15));
            continue;
        }
        EXPECT_EQ(At(s), r.pos);
        EXPECT_EQ(s->GetAlpha(), r.alpha);
    }
    EXPECT_TRUE(caption->IsDead());
    DeleteDeadActors();
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
}

TEST_F(Captions, FlyingPraiseTakesTheFourDiagonalsInTurnAndCarriesOn) {
    struct Dir {
        int dx, dy;
        bool operator==(const Dir&) const = default;
    };
    const Dir expected[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    std::vector<BonusPlusTextSpoiler*> captions;
    for (const Dir& d : expected) {
        auto* c = new BonusPlusTextSpoiler(Message(MSG_GOOD), LAYER, 300, 250);
        EXPECT_EQ((Dir{c->GetDx(), c->GetDy()}), d);
        captions.push_back(c);
    }
    EXPECT_EQ(PlusTextDirection, 2);
    // Where the first four stand after the fly-out (15 ticks, full size) and the drift (60).
    Frames(15);
    for (int i = 0; i < 4; ++i) {
        PckSprite* s = captions[i]->GetSprite();
        EXPECT_EQ(At(s), (Pos{300 + 100 * expected[i].dx, 250 + 100 * expected[i].dy})) << i;
        EXPECT_FLOAT_EQ(s->GetProperties().scaleX, 1.0f);
        EXPECT_TRUE(s->GetProperties().centeredScaling);
        EXPECT_EQ(s->GetAlpha(), 128);
    }
    Frames(44);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(captions[i]->GetSprite()->GetAlpha(), 2) << "one step before the end";
    TickActors();
    for (int i = 0; i < 4; ++i) {
        PckSprite* s = captions[i]->GetSprite();
        EXPECT_EQ(At(s), (Pos{300 + 150 * expected[i].dx, 250 + 150 * expected[i].dy})) << i;
        EXPECT_EQ(s->GetAlpha(), 0);
        EXPECT_TRUE(captions[i]->IsDead());
    }
    DeleteDeadActors();
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());

    // The turn is never reset: a value left at 3 gives up-left, then starts over.
    PlusTextDirection = 3;
    auto* last = new BonusPlusTextSpoiler(Message(MSG_GOOD), LAYER, 300, 250);
    EXPECT_EQ((Dir{last->GetDx(), last->GetDy()}), (Dir{-1, -1}));
    EXPECT_EQ(PlusTextDirection, 0);
    Frames(60);
}

// The level title's rows with the data set's pictures: digits and line 40 wide.
TEST_F(Captions, LevelTitleShowsEpisodeLineAndLevelCentredOnTheLine) {
    ASSERT_EQ(GetPicLevelNo()->GetFrameWidth(0), 40);
    ASSERT_EQ(GetPicLevelLine()->GetFrameWidth(0), 40);
    ASSERT_EQ(Message(MSG_LEVEL)->GetFrameWidth(0), 240);
    ASSERT_EQ(Message(MSG_LEVEL)->GetFrameHeight(0), 64);

    // -1: no picture. Sprites: episode tens, episode units, line, level tens, level units.
    struct Slot {
        int frame;  // digit shown, -1 none, 0 for the line
        Pos end;
    };
    struct Case {
        int episode, level;
        Slot episodeTens, episodeUnits, line, levelTens, levelUnits;
    };
    const Pos off{800, 300};
    const Case cases[] = {
        // 2-3: the line centred on x 400; the hidden tens digit travels with the units digit.
        {2, 3, {-1, {340, 300}}, {2, {340, 300}}, {0, {380, 300}}, {-1, off}, {3, {420, 300}}},
        // 12-3 (the number 123): the tens digit shows left of the 2, the row of four centred.
        {12, 3, {1, {320, 300}}, {2, {360, 300}}, {0, {400, 300}}, {-1, off}, {3, {440, 300}}},
        // 1-12: a level of two digits stands right of the line; the row moves half a digit left.
        {1, 12, {-1, {320, 300}}, {1, {320, 300}}, {0, {360, 300}}, {1, {400, 300}}, {2, {440, 300}}},
        // 12-34: five pieces centred on x 400.
        {12, 34, {1, {300, 300}}, {2, {340, 300}}, {0, {380, 300}}, {3, {420, 300}}, {4, {460, 300}}},
        // 9-10: a level digit 0 shows (only the episode's tens digit hides when 0).
        {9, 10, {-1, {320, 300}}, {9, {320, 300}}, {0, {360, 300}}, {1, {400, 300}}, {0, {440, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.episode << "-" << c.level);
        TickCounter = 0;
        auto* caption = new BonusLevelSpoiler(Message(MSG_LEVEL), LAYER, GetPicLevelNo(), c.episode, c.level);
        struct Named {
            const char* name;
            PckSprite* sprite;
            Slot slot;
            Pck* pck;
        };
        const Named pieces[] = {
            {"episode tens", caption->EpisodeTensSprite(), c.episodeTens, GetPicLevelNo()},
            {"episode units", caption->EpisodeUnitsSprite(), c.episodeUnits, GetPicLevelNo()},
            {"line", caption->LineSprite(), c.line, GetPicLevelLine()},
            {"level tens", caption->LevelTensSprite(), c.levelTens, GetPicLevelNo()},
            {"level units", caption->LevelUnitsSprite(), c.levelUnits, GetPicLevelNo()},
        };
        PckSprite* title = caption->GetSprite();
        EXPECT_EQ(At(title), (Pos{-240, 236}));
        Frames(25);
        EXPECT_EQ(At(title), (Pos{280, 236}));
        for (const Named& p : pieces) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(p.sprite->GetLayer(), LAYER);
            if (p.slot.frame < 0) {
                EXPECT_EQ(p.sprite->GetPck(), nullptr);
            } else {
                EXPECT_EQ(p.sprite->GetPck(), p.pck);
                EXPECT_EQ(p.sprite->GetFrame(), p.slot.frame);
            }
            EXPECT_EQ(At(p.sprite), p.slot.end);
        }
        // Everything fades together and the caption ends at 120.
        Frames(94);
        EXPECT_EQ(caption->EpisodeUnitsSprite()->GetAlpha(), 6);
        EXPECT_EQ(caption->LevelTensSprite()->GetAlpha(), c.level >= 10 ? 6 : 255);
        Frame();
        EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
    }
}

TEST_F(Captions, BonusResultShowsEveryDigitOfThePoints) {
    Pck* digits = GetPicLevelNo();
    const int dW = digits->GetFrameWidth(0);
    const int earnedW = Message(MSG_BONUSGAME_EARNED)->GetFrameWidth(0);
    ASSERT_GT(earnedW, 0);
    struct Case {
        int points;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, {0}},
        {50, {0, 5, 0}},
        {500, {5, 0, 0}},
        {2300, {2, 3, 0, 0}},
        // 10,000 and more (levels of 138 balls reach it) show all five digits.
        {10000, {1, 0, 0, 0, 0}},
        {29200, {2, 9, 2, 0, 0}},
        {99999, {9, 9, 9, 9, 9}},
        // Out of range: cut to what five digits can show, and a negative result shows 0.
        {123456, {9, 9, 9, 9, 9}},
        {-5, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        TickCounter = 0;
        auto* caption = new BonusLevelCompleteSpoiler(Message(MSG_BONUSGAME_WIN), LAYER, digits, c.points);
        caption->SetListener(listener, 0);
        const int count = static_cast<int>(c.shown.size());
        ASSERT_EQ(caption->GetDigitCount(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(caption->DigitSprite(i)->GetPck(), digits);
            EXPECT_EQ(At(caption->DigitSprite(i)), (Pos{800 + earnedW + i * dW, 300}));
        }
        Frames(25);
        // The word and the digits stand as one row centred on x 400.
        PckSprite* word = caption->EarnedSprite();
        EXPECT_EQ(word->GetY(), 300);
        int left = word->GetX(), right = caption->DigitSprite(count - 1)->GetX() + dW;
        EXPECT_NEAR((left + right) / 2.0, 400.0, 1.0);
        EXPECT_NEAR(caption->DigitSprite(0)->GetX(), left + earnedW, 1);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(caption->DigitSprite(i)->GetFrame(), c.shown[i]) << i;
            // Halves are truncated toward zero, so a step across x 400 may come out a pixel short.
            if (i > 0) {
                EXPECT_NEAR(caption->DigitSprite(i)->GetX() - caption->DigitSprite(i - 1)->GetX(), dW, 1);
            }
        }
        // The digit sprites not used stay where they were made, without a picture.
        for (int i = count; i < BonusLevelCompleteSpoiler::MAX_DIGITS; ++i) {
            EXPECT_EQ(caption->DigitSprite(i)->GetPck(), nullptr);
            EXPECT_EQ(At(caption->DigitSprite(i)), (Pos{800, 300}));
        }
        listener->messages.clear();
        EXPECT_EQ(RunToEnd(200), 160) << "185 ticks in all";
        EXPECT_EQ(listener->messages.size(), 1u);
    }
}

TEST_F(Captions, BonusResultOfFiveHundredStandsWhereTheFormulasPutIt) {
    // Golden positions: digit 40 wide, the data set's word as wide as it is.
    const int earnedW = Message(MSG_BONUSGAME_EARNED)->GetFrameWidth(0);
    auto* caption = new BonusLevelCompleteSpoiler(Message(MSG_BONUSGAME_WIN), LAYER, GetPicLevelNo(), 500);
    Frames(25);
    EXPECT_EQ(caption->EarnedSprite()->GetX(), 400 - (3 * 40 + earnedW) / 2);
    EXPECT_EQ(caption->DigitSprite(0)->GetX(), 400 - (3 * 40 - earnedW) / 2);
    EXPECT_EQ(caption->DigitSprite(1)->GetX(), 400 - (1 * 40 - earnedW) / 2);
    EXPECT_EQ(caption->DigitSprite(2)->GetX(), 400 - (-1 * 40 - earnedW) / 2);
    Pck* win = Message(MSG_BONUSGAME_WIN);
    EXPECT_EQ(At(caption->GetSprite()), (Pos{400 - win->GetFrameWidth(0) / 2, 300 - win->GetFrameHeight(0)}));
    Frames(160);
}

class Splash : public Captions {
protected:
    void Send(UINT msg, WPARAM w, LPARAM l) {
        LRESULT result = 0;
        InputMessageHook(nullptr, msg, w, l, &result);
        DispatchInputEvents();
    }
    void ClickAt(int x, int y) {
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
};

TEST_F(Splash, SlotsPlaceThePictureCentreAndOutOfRangeSlotsTakeTheNearestCorner) {
    Pck* pic = Message(MSG_BONUSGAME_3);
    const int w = pic->GetFrameWidth(0), h = pic->GetFrameHeight(0);
    ASSERT_GT(w, 0);
    struct Case {
        int slot;
        Pos centre;
    };
    for (Case c : {Case{0, {100, 100}}, Case{1, {700, 100}}, Case{2, {100, 500}}, Case{3, {700, 500}},
                   Case{-4, {100, 100}}, Case{9, {700, 500}}}) {
        auto* splash = new SplashSpoiler(pic, LAYER, c.slot);
        EXPECT_EQ(At(splash->GetSprite()), (Pos{c.centre.x - w / 2, c.centre.y - h / 2})) << c.slot;
        EXPECT_EQ(splash->GetSprite()->GetAlpha(), 0);
        EXPECT_FLOAT_EQ(splash->GetSprite()->GetProperties().scaleX, 0.8f);
    }
    Frames(130);
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
}

TEST_F(Splash, AClickOnThePictureReachesNothingBeneathUntilItEnds) {
    SetInputMode(INPUT_MODE_MOUSE);
    TheInputEventRing().Clear();
    // A zone beneath the whole screen, owned by a recording actor.
    auto* beneath = Keep(new test::RecordingActor);
    PckSprite under;
    under.SetPck(GetPicBlack(), 0);
    under.SetLayer(10);
    under.SetScale(10.0f, 10.0f);
    under.SetInputZoneAndRefresh(InputZoneFlags::LEFT_DOWN | InputZoneFlags::LEFT_UP, beneath, 7);
    ASSERT_GT(GetPicBlack()->GetFrameWidth(0) * 10, 150);

    new SplashSpoiler(Message(MSG_GO), LAYER, 0);
    Frames(10);
    ClickAt(100, 100);
    EXPECT_TRUE(beneath->mouse.empty());
    Frames(120);
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
    ClickAt(100, 100);
    EXPECT_EQ(beneath->mouse, (std::vector<test::RecordingActor::Mouse>{{InputZoneFlags::LEFT_DOWN, 7},
                                                                        {InputZoneFlags::LEFT_UP, 7}}));
}

TEST_F(Captions, LevelEndPopUpPulsesUntilHiddenThenShrinksFromItsSizeIn41Ticks) {
    Pck* pic = Message(MSG_LEVELDONE);
    const int h = pic->GetFrameHeight(0);
    auto* popUp = new BonusSpoiler(pic, LAYER, 300 - h / 2);
    PckSprite* s = popUp->GetSprite();
    EXPECT_EQ(At(s), (Pos{400 - pic->GetFrameWidth(0) / 2, 300 - h / 2}));
    EXPECT_TRUE(s->GetProperties().centeredScaling);

    // Tick 1 only starts the pulse; from tick 2 the counter runs 0, 1, ..., 81, 80, ..., 0, -1.
    struct Row {
        int tick;
        float scale;
    };
    // At -1 the formula overshoots full size by a hair, as it always has.
    const Row pulse[] = {{1, 1.0f},       {2, 1.0f},       {42, 0.6464466f}, {82, 0.5f},
                         {83, 0.5000964f}, {84, 0.5f},      {163, 0.9901832f}, {164, 1.0f},
                         {165, 1.0098168f}, {166, 1.0f},    {167, 0.9901832f}};
    int t = 0;
    for (const Row& r : pulse) {
        while (t < r.tick) {
            Frame();
            ++t;
        }
        EXPECT_NEAR(s->GetProperties().scaleX, r.scale, 1e-5) << r.tick;
        EXPECT_NEAR(s->GetProperties().scaleY, r.scale, 1e-5) << r.tick;
    }
    // It never ends by itself.
    while (t < 400) {
        Frame();
        ++t;
    }
    EXPECT_FALSE(popUp->IsDead());
    // Run on to half size (counter 80 after tick 82 + 328 = 410), then hide.
    while (t < 410) {
        Frame();
        ++t;
    }
    ASSERT_NEAR(s->GetProperties().scaleX, 0.5f, 1e-5);
    popUp->Hide();
    struct Fade {
        int after;
        float scale;
        int alpha;
    };
    const Fade fade[] = {{1, 0.5f, 255}, {2, 0.4875f, 248}, {21, 0.25f, 127}, {40, 0.0125f, 6}, {41, 0.0f, 0}};
    int a = 0;
    for (const Fade& f : fade) {
        while (a < f.after) {
            Frame();
            ++a;
        }
        EXPECT_NEAR(s->GetProperties().scaleX, f.scale, 1e-5) << f.after;
        EXPECT_EQ(s->GetAlpha(), f.alpha) << f.after;
    }
    EXPECT_EQ(popUp->GetState(), 3);
    EXPECT_FALSE(SpritesOnLayer(LAYER).empty());
    Frame();
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
}

TEST_F(Captions, AMissingPictureShowsNothingButRunsTheWholeScript) {
    auto missing = std::make_unique<Pck>("no_such_caption", false, 10, 15);
    ASSERT_EQ(missing->GetFrameWidth(0), 0);
    auto* splash = new SplashSpoiler(missing.get(), LAYER, 2);
    splash->SetListener(listener, 0);
    EXPECT_EQ(At(splash->GetSprite()), (Pos{100, 500}));
    auto* level = new BonusLevelSpoiler(missing.get(), LAYER, missing.get(), 3, 4);
    EXPECT_EQ(At(level->GetSprite()), (Pos{0, 300}));
    auto* result = new BonusLevelCompleteSpoiler(missing.get(), LAYER, missing.get(), 700);
    result->SetListener(listener, 5);
    Frames(119);
    EXPECT_FALSE(SpritesOnLayer(LAYER).empty());
    Frame();
    EXPECT_TRUE(listener->messages.empty());
    Frames(10);
    EXPECT_EQ(listener->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    Frames(55);
    EXPECT_EQ(listener->messages, (std::vector<Msg>{{0, 0, 0, 0}, {5, 0, 0, 0}}));
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
}

// Kills the caption from its own tick, which runs before the caption's slide shows step.
class Killer : public Actor {
public:
    void Tick() override {
        if (++ticks == when && victim) victim->Kill();
    }
    Actor* victim = nullptr;
    int when = 0;
    int ticks = 0;
};

TEST_F(Captions, AKilledCaptionReportsNothingMoreEvenInTheTickItDies) {
    for (int when : {100, 185}) {
        SCOPED_TRACE(when);
        listener->messages.clear();
        auto* killer = Keep(new Killer);
        MergePendingActors();
        auto* result = new BonusLevelCompleteSpoiler(Message(MSG_BONUSGAME_WIN), LAYER, GetPicLevelNo(), 300);
        result->SetListener(listener, 0);
        killer->victim = result;
        killer->when = when;
        Frames(when);
        EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
        killer->victim = nullptr;
        Frames(100);
        EXPECT_TRUE(listener->messages.empty());
    }
}

}  // namespace
}  // namespace effects_test
