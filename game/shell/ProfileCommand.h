#pragma once
// The profile screen's commands. The list panel and the dialogs report them in the third
// integer of a message, (0, 0, command).

enum ProfileCommand {
    PROFILE_CMD_NEW_USER = 1000,
    PROFILE_CMD_FIRST_USER = 1001,
    PROFILE_CMD_RENAME = 1002,
    PROFILE_CMD_DELETE = 1003,
    PROFILE_CMD_CLOSE = 1004,
    PROFILE_CMD_OK = 1005,
    PROFILE_CMD_SHOW_LIST = 1006,
    PROFILE_CMD_NAME_EXISTS_NEW = 1007,
    PROFILE_CMD_NAME_EXISTS_RENAME = 1008,
};

// At most this many users; the new-user choice says so instead of asking for a name.
inline constexpr int PROFILE_MAX_USERS = 9;
