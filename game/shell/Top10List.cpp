#include "game/shell/Top10List.h"

#include "engine/app/FormattedText.h"
#include "engine/app/IniBatch.h"
#include "engine/app/Settings.h"
#include "game/profile/Profile.h"

#include <algorithm>

const std::array<const char*, Top10List::ROWS>& Top10List::DefaultNames() {
    static constexpr std::array<const char*, ROWS> names = {
        "Tobbleton", "Zell", "Pip", "Sorrel", "Fern", "Hazel", "Bramble", "Clover", "Moss", "Magpie",
    };
    return names;
}

Top10List::Top10List() {
    Profile& profile = Profile::Instance();
    const bool selected = profile.SelectUsersIni();
    int defaulted = 0;
    for (int i = 0; i < ROWS; ++i) {
        Top10Entry& row = rows[static_cast<size_t>(i)];
        if (selected) {
            row.score = ReadIniInt(SECTION, FormattedText("score_%d", i), 0);
            row.name = ReadIniString(SECTION, FormattedText("name_%d", i), "");
        }
        // No score below 1 can enter the table, so one read from the file is as empty as 0.
        if (row.score < 1) {
            row.score = DefaultScore(i);
            row.name = DefaultNames()[static_cast<size_t>(defaulted++)];
        }
    }
    // Insert relies on the order; a hand-edited or defaulted table may not have it. Equal
    // scores keep their rows' order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Top10Entry& x, const Top10Entry& y) { return x.score > y.score; });
    if (selected && defaulted > 0) Save();
    profile.SelectMainIni();
}

bool Top10List::Save() {
    Profile& profile = Profile::Instance();
    bool ok = profile.SelectUsersIni();
    if (ok) {
        // Rows move down as one: a crash in the middle must not leave a row twice or lose one.
        IniBatch batch;
        for (int i = 0; i < ROWS; ++i) {
            const Top10Entry& row = rows[static_cast<size_t>(i)];
            ok = WriteIniInt(SECTION, FormattedText("score_%d", i), row.score) && ok;
            ok = WriteIniString(SECTION, FormattedText("name_%d", i), row.name.c_str()) && ok;
        }
        ok = batch.Commit() && ok;
    }
    profile.SelectMainIni();
    return ok;
}

bool Top10List::Insert(int32_t score, const std::string& name) {
    if (score < 1) return false;
    int at = ROWS;
    // Every row below the new score moves one down (the last falls out); the first row from the
    // bottom that is equal or higher stays above the new one.
    while (at > 0 && rows[static_cast<size_t>(at - 1)].score < score) {
        if (at < ROWS) rows[static_cast<size_t>(at)] = rows[static_cast<size_t>(at - 1)];
        --at;
    }
    if (at >= ROWS) return false;
    rows[static_cast<size_t>(at)] = Top10Entry{score, name};
    Save();
    return true;
}
