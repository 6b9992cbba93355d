#pragma once
// The playing field: 18 rows by 22 columns of cells, each with the ball actor standing in it,
// its plate level and its animation state. The grid answers the play rules' questions about
// cells, places balls from a level's layout or a saved game, writes the field of a game in
// progress as text, and owns the plate overlay and the flights of the bonus effects to the
// score. It animates nothing itself: platforms enter and leave cells and write their states.
//
// Every platform made for this grid registers itself here for its whole life, also while it
// stands in no cell (appearing, mid-shuffle, exploding, falling out), so Clear kills them all
// and the grid's destructor detaches whatever is left: no platform ever writes to a freed grid.

#include "engine/scene/ActorHolder.h"
#include "game/field/CellPos.h"
#include "game/field/FieldCell.h"
#include "game/field/FieldTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FieldCloud;
class Platform;
class SlideShowFX;

// One cell of a field text (a level layout or a saved field), as read.
struct SchemeCell {
    int32_t position = 0;  // read and not used
    int32_t colour = 0;
    int32_t bonus = 0;     // a layout's bonus code, or a saved field's BonusKind
    int32_t plate = 0;
};

// Reads the cells in use of a field text, row by row: four integers per cell, at most
// rows × 88 numbers. Missing numbers count as 0, and the first piece that is not a number ends
// the reading (the remaining cells are all 0). Rows are limited to 0..18.
std::vector<SchemeCell> ReadFieldText(std::string_view text, int rows);

class FieldGrid {
public:
    FieldGrid();
    // Kills the flyers and the plate overlay, and detaches and kills every platform still
    // registered (the game clears the field before, so normally none is left).
    ~FieldGrid();
    FieldGrid(const FieldGrid&) = delete;
    FieldGrid& operator=(const FieldGrid&) = delete;

    // Queries. Each keeps its own bounds rule; an off-grid position is "no platform".
    Platform* GetPlatform(CellPos pos) const;
    int GetState(CellPos pos) const;
    int GetPlate(CellPos pos) const;
    BallColor GetColor(CellPos pos) const;
    bool IsSettledBall(CellPos pos) const;
    bool IsMatchable(CellPos pos) const;
    // 2: no ball; 1: the special ball, a busy or marked cell, or the same colour; 0: allowed.
    int TestSwap(CellPos pos, BallColor colour) const;
    // No cell of all 18 rows has a plate above 1.
    bool IsCleared() const;
    // No cell in use has a state above 0.
    bool IsSettled() const;

    // Changes.
    void EnterCell(CellPos pos, Platform* platform);
    // Clears the cell's pointer only when it is this platform.
    void RemovePlatform(CellPos pos, Platform* platform);
    void KillPlatform(CellPos pos);
    void FreeDropRunAbove(CellPos pos);
    void SetPlate(CellPos pos, int plate, bool explode);
    // The platforms write their cell's state through this; off-grid positions are ignored.
    void SetState(CellPos pos, int state);
    void ClearPlatesAndStates();
    void ClearSettleMarks();
    bool PlaceBall(CellPos pos, int colour, int bonus, int plate);
    int LoadLevelScheme();
    BonusKind SubstituteBonusSlot(int slot, int first, int second);
    void SerializeField();
    const std::string& GetSerializedField() const { return serialized_; }
    void WriteSavedField();
    int ReadSavedField();
    void RequestFieldTips();
    void LaunchBonusFlyer(int x, int y);
    void KillFlyers();
    void Clear();
    int FallOutAll();

    FieldCloud& Cloud() const;
    const std::vector<SlideShowFX*>& Flyers() const { return flyers_; }
    const FieldCell& CellAt(int index) const { return cells_[index]; }

    // The platform registry (Platform's constructor and destructor).
    void RegisterPlatform(Platform* platform);
    void UnregisterPlatform(Platform* platform);
    const std::vector<Platform*>& Platforms() const { return platforms_; }

private:
    FieldCell* CellOf(CellPos pos);
    const FieldCell* CellOf(CellPos pos) const;

    std::array<FieldCell, FIELD_CELLS> cells_{};
    std::string serialized_;
    ActorHolder cloud_;
    std::vector<SlideShowFX*> flyers_;
    std::vector<Platform*> platforms_;
};
