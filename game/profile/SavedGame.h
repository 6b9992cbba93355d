#pragma once
// The game in progress as the profile store sees it. The level in play implements it and
// registers itself with Profile::SetSavedGame while it exists.

class SavedGame {
public:
    virtual ~SavedGame() = default;
    // Writes the "Game_" keys into the current user's [User%d] section of the selected file;
    // false when a write was refused.
    virtual bool SaveGame() = 0;
    // Reads them back from that section; the result is the number of ball animations started.
    virtual int LoadGame() = 0;
};
