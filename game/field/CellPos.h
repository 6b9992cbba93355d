#pragma once
// A cell of the field as a small value: row, column and the rows in use of the level it was
// made for, so that its index and the zone value check against that level.

#include <cstdint>

inline constexpr int FIELD_ROWS = 18;
inline constexpr int FIELD_COLUMNS = 22;
inline constexpr int FIELD_CELLS = FIELD_ROWS * FIELD_COLUMNS;

struct CellPos {
    int8_t row = 0;
    int8_t column = 0;
    int8_t rows = 0;  // rows in use

    CellPos() = default;
    // A position with the current level's rows in use.
    CellPos(int row, int column);
    CellPos(int row, int column, int rowsInUse);

    // Row 0, column 0, the current rows in use: the start of a walk over the cells in use.
    void SetFirst();
    // The next cell in use (row by row); false once the walk has left the cells in use.
    bool Next();
    // row × 22 + column inside the rows in use, else −1.
    int GetIndex() const;
    // Inside 0..17 × 0..21, whatever the rows in use.
    bool InGrid() const { return row >= 0 && row < FIELD_ROWS && column >= 0 && column < FIELD_COLUMNS; }
    // Inside the rows in use (0 ≤ row < rows, column ≤ 21).
    bool InUse() const { return row >= 0 && row < rows && column >= 0 && column < FIELD_COLUMNS; }
    // The grid cell of a valid grid position (row × 22 + column); callers check InGrid first.
    int GridIndex() const { return row * FIELD_COLUMNS + column; }

    bool operator==(const CellPos& other) const { return row == other.row && column == other.column; }
};

// The current level's rows in use, limited to the field's 18 rows.
int FieldRowsInUse();
// The current level's scale factor (64 stands for 1.0), read as unsigned.
uint32_t FieldScaleFactor();
// The current level's drawing scale, scalefactor / 64 in single precision.
float FieldScale();

// Screen position of a cell's top-left corner: 41 + column × 64 × (scalefactor / 64), truncated
// toward zero (and saturated for scale factors no level file can give).
int CellScreenX(int column);
int CellScreenY(int row);
// From a cell's position to its centre: trunc(scalefactor × 32 / 64).
int CellHalf();
