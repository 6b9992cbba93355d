// The high-score table in the users file: defaults, order, when it is written, and the insert
// rule (an equal score goes below).
#include "tests/game/profile/ProfileFixture.h"
#include "game/shell/Top10List.h"
#include "platform/win/FileFaults.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

using Row = std::pair<int, std::string>;

class HighScores : public ProfileFixture {
protected:
    // A users file with one user and the given [Top10] lines.
    void StartWith(const std::string& top10) {
        Start("[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\n[Top10]\n" + top10);
    }
    static std::vector<Row> Rows(const Top10List& list) {
        std::vector<Row> rows;
        for (const Top10Entry& e : list.Rows()) rows.emplace_back(e.score, e.name);
        return rows;
    }
    // The table as the file holds it, read behind the list's back.
    std::vector<Row> FileRows() {
        std::vector<Row> rows;
        for (int i = 0; i < Top10List::ROWS; ++i)
            rows.emplace_back(std::stoi(UsersValue("Top10", "score_" + std::to_string(i), "-1")),
                              UsersValue("Top10", "name_" + std::to_string(i)));
        return rows;
    }
    static std::vector<Row> DefaultTable() {
        return {{100000, "Tobbleton"}, {90000, "Zell"}, {80000, "Pip"},     {70000, "Sorrel"}, {60000, "Fern"},
                {50000, "Hazel"},      {40000, "Bramble"}, {30000, "Clover"}, {20000, "Moss"},  {10000, "Magpie"}};
    }
    static std::string Lines(const std::vector<Row>& rows) {
        std::string text;
        for (size_t i = 0; i < rows.size(); ++i)
            text += "score_" + std::to_string(i) + "=" + std::to_string(rows[i].first) + "\nname_" +
                    std::to_string(i) + "=" + rows[i].second + "\n";
        return text;
    }
};

TEST_F(HighScores, AnEmptySectionLoadsTheTenDefaultRowsAndWritesThemAtOnce) {
    StartWith("");
    Top10List list;
    EXPECT_EQ(Rows(list), DefaultTable());
    EXPECT_EQ(FileRows(), DefaultTable());
    EXPECT_TRUE(MainIsCurrent());
}

TEST_F(HighScores, DefaultNamesAreHandedOutInOrderFromTheFirstInEachLoad) {
    // Rows 1 and 3 are real; the empty rows 0, 2, 4.. get the names in list order.
    StartWith("score_1=95000\nname_1=Ann\nscore_3=75000\nname_3=Bob\nscore_2=0\nname_2=Ghost\n");
    Top10List first;
    EXPECT_EQ(Rows(first), (std::vector<Row>{{100000, "Tobbleton"}, {95000, "Ann"}, {80000, "Zell"}, {75000, "Bob"},
                                             {60000, "Pip"}, {50000, "Sorrel"}, {40000, "Fern"}, {30000, "Hazel"},
                                             {20000, "Bramble"}, {10000, "Clover"}}));
    EXPECT_EQ(FileRows(), Rows(first));

    // The next load with an empty row starts again at the first name.
    std::vector<Row> withGap = DefaultTable();
    withGap[7] = {0, "Gone"};
    WriteData("zell_users.ini", "[User]\nCountUser=0\n[Top10]\n" + Lines(withGap));
    Top10List second;
    EXPECT_EQ(second.Row(7).score, 30000);
    EXPECT_EQ(second.Row(7).name, "Tobbleton");
}

TEST_F(HighScores, AFullTableIsNotWrittenBackAndIsOrderedStablyInMemory) {
    // Out of order, with two equal scores: the file stays as it was, the list is sorted with
    // the equal rows in their file order.
    const std::vector<Row> file = {{500, "E"}, {900, "A"}, {700, "C"}, {700, "D"}, {800, "B"},
                                   {300, "G"}, {400, "F"}, {200, "H"}, {150, "I"}, {100, "J"}};
    StartWith(Lines(file));
    Top10List list;
    EXPECT_EQ(Rows(list), (std::vector<Row>{{900, "A"}, {800, "B"}, {700, "C"}, {700, "D"}, {500, "E"},
                                            {400, "F"}, {300, "G"}, {200, "H"}, {150, "I"}, {100, "J"}}));
    EXPECT_EQ(FileRows(), file);
}

TEST_F(HighScores, ScoresThatCannotBeInTheTableCountAsEmptyRows) {
    StartWith("score_0=-40\nname_0=Neg\nscore_1=abc\nname_1=Text\nscore_2=60000\nname_2=Real\n");
    Top10List list;
    EXPECT_EQ(Rows(list)[0], (Row{100000, "Tobbleton"}));
    EXPECT_EQ(Rows(list)[1], (Row{90000, "Zell"}));
    // Row 3's default (70000) goes above the real 60000, which stays above row 4's default.
    EXPECT_EQ(Rows(list)[2], (Row{70000, "Pip"}));
    EXPECT_EQ(Rows(list)[3], (Row{60000, "Real"}));
    EXPECT_EQ(Rows(list)[4], (Row{60000, "Sorrel"}));
    for (const Top10Entry& e : list.Rows()) EXPECT_GT(e.score, 0);
}

TEST_F(HighScores, AnUnreadableUsersFileGivesTheDefaultsInMemoryOnly) {
    StartWith("");
    BlockData("zell_users.ini");
    Top10List list;
    EXPECT_EQ(Rows(list), DefaultTable());
    EXPECT_FALSE(list.Insert(5, "x")) << "below the defaults";
    EXPECT_TRUE(list.Insert(150000, "Ann"));
    EXPECT_EQ(list.Row(0).name, "Ann");
    EXPECT_TRUE(MainIsCurrent());
}

// A new score is one write of the users file: a failure at any step of it (a crash there
// alike) leaves the old table, never a table with some rows moved and others not.
TEST_F(HighScores, ANewScoreIsOneWriteOfTheFileOldOrNewWhateverFails) {
    const platform::FileOp steps[] = {platform::FileOp::Create, platform::FileOp::Write, platform::FileOp::Fsync,
                                      platform::FileOp::Rename};
    for (platform::FileOp step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        StartWith(Lines(DefaultTable()));
        const std::string before = ReadData("zell_users.ini");
        {
            Top10List list;
            ::testing::internal::CaptureStderr();
            platform::InjectFileFault(step, 1, EIO);
            list.Insert(95000, "New");
            ::testing::internal::GetCapturedStderr();
            platform::ClearFileFaults();
        }
        EXPECT_EQ(ReadData("zell_users.ini"), before);
        Profile::Destroy();
    }
    // And when nothing fails, the whole table moves in that one write.
    StartWith(Lines(DefaultTable()));
    {
        Top10List list;
        platform::InjectFileFault(platform::FileOp::Rename, 2, EIO);
        EXPECT_TRUE(list.Insert(95000, "New"));
        platform::ClearFileFaults();
    }
    std::vector<Row> expected = DefaultTable();
    expected.insert(expected.begin() + 1, Row{95000, "New"});
    expected.pop_back();
    EXPECT_EQ(FileRows(), expected);
}

struct InsertCase {
    const char* what;
    int score;
    bool entered;
    int row;  // where it lands, when it enters
};

TEST_F(HighScores, InsertPlacesAnEqualScoreBelowAndRefusesWhatDoesNotFit) {
    const InsertCase cases[] = {
        {"zero", 0, false, -1},
        {"negative", -5, false, -1},
        {"equal to the last row", 10000, false, -1},
        {"just above the last row", 10001, true, 9},
        {"between rows 0 and 1", 95000, true, 1},
        {"equal to the best", 100000, true, 1},
        {"above the best", 100001, true, 0},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith("");
        {
            Top10List list;
            EXPECT_EQ(list.Insert(c.score, "New"), c.entered);
            std::vector<Row> expected = DefaultTable();
            if (c.entered) {
                expected.insert(expected.begin() + c.row, Row{c.score, "New"});
                expected.pop_back();
            }
            EXPECT_EQ(Rows(list), expected);
            EXPECT_EQ(FileRows(), expected) << "the file holds what the list holds";
            EXPECT_TRUE(MainIsCurrent());
        }
        Profile::Destroy();
        RemoveData("zell_users.ini");
    }
}

}  // namespace
}  // namespace test
