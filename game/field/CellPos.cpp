#include "game/field/CellPos.h"

#include "game/profile/Profile.h"

#include <cmath>
#include <limits>

namespace {

int8_t ClampRows(int rows) {
    return static_cast<int8_t>(rows < 0 ? 0 : (rows > FIELD_ROWS ? FIELD_ROWS : rows));
}

// Truncation toward zero that saturates instead of overflowing: no level file gives such a
// scale factor, but a value set from outside must not turn into undefined behaviour.
int TruncSaturated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int AddSaturated(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int CellScreen(int n) {
    // n × 64 × (scalefactor / 64.f), in single precision as the layout was measured.
    float product = static_cast<float>(n * FULL_SCALE) * FieldScale();
    return AddSaturated(41, TruncSaturated(product));
}

}  // namespace

CellPos::CellPos(int row, int column) : CellPos(row, column, FieldRowsInUse()) {}

CellPos::CellPos(int row, int column, int rowsInUse)
    : row(static_cast<int8_t>(row)), column(static_cast<int8_t>(column)), rows(ClampRows(rowsInUse)) {}

void CellPos::SetFirst() {
    row = 0;
    column = 0;
    rows = ClampRows(FieldRowsInUse());
}

bool CellPos::Next() {
    if (++column >= FIELD_COLUMNS) {
        column = 0;
        ++row;
    }
    return InUse();
}

int CellPos::GetIndex() const { return InUse() ? row * FIELD_COLUMNS + column : -1; }

int FieldRowsInUse() { return ClampRows(Profile::Instance().LevelDesc.rows); }

uint32_t FieldScaleFactor() { return static_cast<uint32_t>(Profile::Instance().LevelDesc.scalefactor); }

float FieldScale() { return static_cast<float>(FieldScaleFactor()) / 64.0f; }

int CellScreenX(int column) { return CellScreen(column); }

int CellScreenY(int row) { return CellScreen(row); }

int CellHalf() {
    // trunc(scalefactor × 32 / 64) in 64 bits: the scale factor is unsigned and may be large.
    return static_cast<int>(static_cast<uint64_t>(FieldScaleFactor()) * 32 / 64);
}
