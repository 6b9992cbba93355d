#pragma once
// The ten best scores, shared by every user, kept in section [Top10] of the users file. A
// Top10List is a short-lived object: made to offer a score or to show the table, then gone;
// the file holds the table in between.
//
// Loading fills every empty row (score 0 or missing) with a default score and name, orders the
// rows best first and writes the file back only when a default was used.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct Top10Entry {
    int32_t score = 0;
    std::string name;
};

class Top10List {
public:
    static constexpr int ROWS = 10;
    static constexpr const char* SECTION = "Top10";

    // Loads the table from the users file.
    Top10List();

    // Writes the ten rows into the users file, in one write of it; false when they are not on
    // disk (the table in memory stands all the same, as the one the player has just seen).
    bool Save();
    // Offers a score: true when it entered the table (which is then saved). A score equal to
    // one in the table goes below it; a score below 1 is refused.
    bool Insert(int32_t score, const std::string& name);

    const Top10Entry& Row(int i) const { return rows[static_cast<size_t>(i)]; }
    const std::array<Top10Entry, ROWS>& Rows() const { return rows; }

    // The score of an empty row i: 100000 for the best down to 10000 for the last.
    static int32_t DefaultScore(int row) { return 100000 - 10000 * row; }
    // The names given to empty rows, in order, one per empty row of a load.
    static const std::array<const char*, ROWS>& DefaultNames();

private:
    std::array<Top10Entry, ROWS> rows;
};
