#pragma once
// One row of the user list that the profile screen edits.

#include <cstdint>
#include <string>

struct UserEntry {
    std::string name;
    // The [User%d] section the row was read from; -1 for a user added in the profile screen.
    int32_t section = -1;
    int32_t LastScore = 0;

    bool operator==(const UserEntry&) const = default;
};
