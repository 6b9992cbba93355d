// The score: points per group, the move state behind the praise captions over a sequence of
// moves, chains and plate hits, the user's LastScore after every operation, and the best combo
// kept in the users file.
#include "counter_fixture.h"

#include "engine/scene/ActorHolder.h"
#include "game/play/Scoring.h"

#include <functional>
#include <string>

namespace playtest {
namespace {

class ScoringTest : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        score = new Scoring;
        holder.Reset(score);
    }
    void TearDown() override {
        holder.Release();
        CounterFixture::TearDown();
    }
    static int LastScore() { return Profile::Instance().UserRecord.LastScore; }

    ActorHolder holder;
    Scoring* score = nullptr;
};

TEST_F(ScoringTest, GroupPointsAndLastScoreAfterEach) {
    const int points[] = {100, 130, 170, 220, 280, 350, 430, 520, 620, 730};
    int total = 0;
    for (int n = 3; n <= 12; ++n) {
        total += points[n - 3];
        score->AddMatch(n, false);
        EXPECT_EQ(score->GetValue(), total) << n << " cells";
        EXPECT_EQ(LastScore(), total) << n << " cells";
    }
    EXPECT_EQ(score->GetShown(), 0);  // all of it still to count in
}

// LastScore is the whole value, the part still counting in included, whichever operation ran
// last; AddPoints(0) adds nothing but still brings LastScore up to date.
TEST_F(ScoringTest, LastScoreHoldsTheWholeValueMidCount) {
    score->SetShown(1000);  // a continued game
    score->AddMatch(3, true);
    Ticks(10);
    ASSERT_GT(score->GetShown(), 1000);
    ASSERT_NE(score->GetPending(), 0);
    EXPECT_EQ(LastScore(), 1100);

    score->AddBonus(5);
    EXPECT_EQ(LastScore(), 1600);
    score->AddPoints(2400);
    EXPECT_EQ(LastScore(), 4000);
    score->AddPoints(-50);
    EXPECT_EQ(LastScore(), 3950);

    Profile::Instance().UserRecord.LastScore = 7;
    score->AddPoints(0);
    EXPECT_EQ(LastScore(), 3950);
    EXPECT_EQ(score->GetValue(), 3950);
}

// Moves, chains and plate hits in the order the play state makes them. A plate destroyed
// before a move is scored counts for that move; one destroyed after it counts for the next.
TEST_F(ScoringTest, InRowComboAndMaxComboOverAMoveSequence) {
    struct Step {
        const char* what;
        std::function<void(Scoring&)> run;
        int inRow, combo, maxCombo;
        bool plateHit;
    };
    auto move = [](int n) { return [n](Scoring& s) { s.AddMatch(n, true); }; };
    auto chain = [](int n) { return [n](Scoring& s) { s.AddMatch(n, false); }; };
    auto plate = [](Scoring& s) { s.SetPlateHit(true); };
    const Step steps[] = {
        {"move, no plate", move(3), 0, 1, 0, false},
        {"chain", chain(3), 0, 2, 0, false},
        {"chain", chain(4), 0, 3, 0, false},
        {"plate after the move", plate, 0, 3, 0, true},
        {"move finds the flag", move(3), 1, 1, 3, false},
        {"plate under the move", plate, 1, 1, 3, true},
        {"chain", chain(3), 1, 2, 3, true},
        {"move", move(5), 2, 1, 3, false},
        {"plate", plate, 2, 1, 3, true},
        {"move", move(3), 3, 1, 3, false},
        {"move without a plate", move(3), 0, 1, 3, false},
        {"chain", chain(3), 0, 2, 3, false},
        {"chain", chain(3), 0, 3, 3, false},
        {"chain", chain(3), 0, 4, 3, false},
        {"level end", [](Scoring& s) { s.UpdateMaxCombo(); }, 0, 4, 4, false},
        {"plate", plate, 0, 4, 4, true},
        {"flag cleared by hand", [](Scoring& s) { s.SetPlateHit(false); }, 0, 4, 4, false},
        {"move", move(3), 0, 1, 4, false},
    };
    for (const Step& step : steps) {
        step.run(*score);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(score->GetInRow(), step.inRow);
        EXPECT_EQ(score->GetCombo(), step.combo);
        EXPECT_EQ(score->GetMaxCombo(), step.maxCombo);
        EXPECT_EQ(score->IsPlateHit(), step.plateHit);
        EXPECT_EQ(LastScore(), score->GetValue());
    }
}

TEST_F(ScoringTest, ResetAndResetLevel) {
    auto dirty = [&] {
        score->SetShown(500);
        score->AddMatch(4, true);
        score->AddMatch(3, false);
        score->SetPlateHit(true);
        score->AddMatch(3, true);
        score->AddMatch(3, false);
        score->SetPlateHit(true);
        score->PlayPlateSound();
        ASSERT_EQ(score->GetInRow(), 1);
        ASSERT_EQ(score->GetMaxCombo(), 2);
    };
    dirty();
    score->ResetLevel();
    EXPECT_EQ(score->GetValue(), 500 + 130 + 100 + 100 + 100);
    EXPECT_EQ(score->GetShown(), 500);
    EXPECT_EQ(score->GetInRow(), 0);
    EXPECT_EQ(score->GetCombo(), 0);
    EXPECT_EQ(score->GetMaxCombo(), 0);
    EXPECT_FALSE(score->IsPlateHit());
    EXPECT_FALSE(score->IsPlateSoundPlayed());

    dirty();
    score->Reset();
    EXPECT_EQ(score->GetShown(), 0);
    EXPECT_EQ(score->GetPending(), 0);
    EXPECT_EQ(score->GetInRow(), 0);
    EXPECT_EQ(score->GetCombo(), 0);
    EXPECT_EQ(score->GetMaxCombo(), 0);
    EXPECT_FALSE(score->IsPlateHit());
    EXPECT_FALSE(score->IsPlateSoundPlayed());
    EXPECT_EQ(score->GetLabel().GetText(), "0");
}

TEST_F(ScoringTest, LabelStandsRightAlignedAtTheTopBar) {
    score->Reset();
    TextLabel& label = score->GetLabel();
    EXPECT_EQ(label.GetX(), 156);
    EXPECT_EQ(label.GetY(), 1);
    EXPECT_EQ(label.GetLayer(), 240);
    score->SetShown(12345);
    ASSERT_GT(label.GetWidth(), 0);
    // Bounds are inclusive: the last column drawn is 155, so the edge stands at 156.
    EXPECT_EQ(label.GetBounds().right, 155);
}

// The best combo goes into the current user's section of whichever file the caller selected.
TEST_F(ScoringTest, MaxComboSavedAndLoadedInTheSelectedFile) {
    folder.Write("data/zell_users.ini", "[User2]\nName=Ann\n[User0]\nName=Bob\n");
    platform::ForgetIniCache();
    ASSERT_TRUE(SelectIniFile("zell_users.ini", false));
    Profile::Instance().LastActiveUser = 2;
    for (int i = 0; i < 6; ++i) score->AddMatch(3, false);
    score->UpdateMaxCombo();
    score->Save();
    EXPECT_EQ(ReadIniString("User2", "Game_Scoring_max_combo", ""), "6");
    EXPECT_EQ(ReadIniString("User0", "Game_Scoring_max_combo", ""), "");
    EXPECT_EQ(ReadIniString("User2", "Name", ""), "Ann");

    score->ResetLevel();
    score->Load();
    EXPECT_EQ(score->GetMaxCombo(), 6);

    struct Case {
        const char* stored;
        int loaded;
    };
    // Missing and unreadable values load as 0; a garbled negative one too.
    const Case cases[] = {{nullptr, 0}, {"12", 12}, {"abc", 0}, {"-5", 0}};
    for (const Case& c : cases) {
        folder.Write("data/zell_users.ini",
                     c.stored ? std::string("[User2]\nGame_Scoring_max_combo=") + c.stored + "\n" : "[User2]\n");
        platform::ForgetIniCache();
        score->Load();
        EXPECT_EQ(score->GetMaxCombo(), c.loaded) << (c.stored ? c.stored : "missing");
    }
}

}  // namespace
}  // namespace playtest
