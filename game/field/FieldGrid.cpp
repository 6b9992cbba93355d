/*
 * Keeps the ball actor, plate level and state of every board cell, and carries levels and saved
 * games in and out of them. Level text and saved text share one format of four numbers per cell;
 * both pass through ReadFieldText and PlaceBall, which also updates the plate overlay. Cells point
 * at the balls standing in them, while platforms_ also tracks balls between cells, so Clear and
 * FallOutAll go through both. Saving takes two steps: SerializeField takes a snapshot, and
 * WriteSavedField stores the latest snapshot, not the live cells.
 */
#include "game/field/FieldGrid.h"

#include "engine/anim/SSC_FXDone.h"
#include "engine/anim/SSC_SinusMorphTo.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/app/Settings.h"
#include "engine/input/InputZone.h"
#include "engine/scene/PckSprite.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldHost.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Enter, leave, left up, right up, opaque: the events a ball's zone asks for.
constexpr int BALL_ZONE_FLAGS = InputZoneFlags::ENTER | InputZoneFlags::LEAVE | InputZoneFlags::LEFT_UP |
                                InputZoneFlags::RIGHT_UP | InputZoneFlags::OPAQUE;
// Pins the combined mask, so a changed flag value stops the build instead of silently altering
// which events the balls receive.
static_assert(BALL_ZONE_FLAGS == 0x456);

constexpr int NUMBERS_PER_CELL = 4;
constexpr int LAYER_BONUS_FLYER = 195;
constexpr const char* BONUS_FLYER_EFFECT = "fx_BonusFlyer.fx";
// Where the score stands, toward which the bonus flyers go.
constexpr int SCORE_X = 100;
constexpr int SCORE_Y = 0;

bool IsBonusLevel() { return Profile::Instance().LevelDesc.isbonuslvl != 0; }

// Saved fields are kept per user: a LastActiveUser of 2 reads and writes section "User2".
std::string UserSection() {
    char section[32];
    std::snprintf(section, sizeof section, "User%d", static_cast<int>(Profile::Instance().LastActiveUser));
    return section;
}

// Accepts null, so callers can pass a cell's content without checking it first.
PckSprite* BallSprite(Platform* platform) { return platform ? platform->GetBall().GetSprite() : nullptr; }

void RemoveZone(Platform* platform) {
    if (PckSprite* sprite = BallSprite(platform)) sprite->RemoveInputZone();
}

// trunc(d) × 80 / 600 with d in single precision, kept finite for any screen position.
int FlyerTicks(int x, int y) {
    // Doubles keep the differences and their squares from overflowing an int. From (400, 400) the
    // differences are -300 and 400, the distance is 500, and 500 × 80 / 600 gives 66 ticks.
    double dx = static_cast<double>(SCORE_X) - x;
    double dy = static_cast<double>(y) - SCORE_Y;
    float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    long long whole = d >= 2147483520.0f ? 2147483647LL : static_cast<long long>(d);
    // The product needs 64 bits: the capped distance 2147483647 times 80 would not fit an int,
    // though the quotient does.
    return static_cast<int>(whole * 80 / 600);
}

}  // namespace

std::vector<SchemeCell> ReadFieldText(std::string_view text, int rows) {
    rows = std::clamp(rows, 0, FIELD_ROWS);
    const size_t cellCount = static_cast<size_t>(rows) * FIELD_COLUMNS;
    std::vector<int32_t> numbers = ExtractIntegers(text, cellCount * NUMBERS_PER_CELL);
    // Forces exactly four numbers per cell, so the loop below may index without checks. Text that
    // ends early yields cells of four zeros; 18 rows need 396 cells and 1584 numbers.
    numbers.resize(cellCount * NUMBERS_PER_CELL, 0);
    std::vector<SchemeCell> cells(cellCount);
    for (size_t i = 0; i < cellCount; ++i) {
        const int32_t* n = &numbers[i * NUMBERS_PER_CELL];
        cells[i] = SchemeCell{n[0], n[1], n[2], n[3]};
    }
    return cells;
}

// The overlay is tied to this grid explicitly; given null it would read the plates of the current
// host's grid.
FieldGrid::FieldGrid() : cloud_(new FieldCloud(this)) {}

FieldGrid::~FieldGrid() {
    KillFlyers();
    cloud_.Release();
    // Normally the game has cleared the field before; whatever is left must never reach back
    // into this grid from its destructor or a late report.
    std::vector<Platform*> left;
    // Emptying platforms_ first means that an UnregisterPlatform call during the loop finds
    // nothing to erase and cannot disturb the iteration.
    left.swap(platforms_);
    for (Platform* platform : left) {
        platform->DetachGrid();
        RemoveZone(platform);
        platform->Kill();
    }
}

// Covers the whole 18 × 22 grid, not just the rows in use. Off the grid it gives null, which the
// getters turn into null, 0 or BALL_EMPTY.
FieldCell* FieldGrid::CellOf(CellPos pos) { return pos.InGrid() ? &cells_[pos.GridIndex()] : nullptr; }

const FieldCell* FieldGrid::CellOf(CellPos pos) const { return pos.InGrid() ? &cells_[pos.GridIndex()] : nullptr; }

Platform* FieldGrid::GetPlatform(CellPos pos) const {
    const FieldCell* cell = CellOf(pos);
    return cell ? cell->platform : nullptr;
}

int FieldGrid::GetState(CellPos pos) const {
    const FieldCell* cell = CellOf(pos);
    return cell ? cell->state : 0;
}

int FieldGrid::GetPlate(CellPos pos) const {
    const FieldCell* cell = CellOf(pos);
    return cell ? cell->plate : 0;
}

BallColor FieldGrid::GetColor(CellPos pos) const {
    Platform* platform = GetPlatform(pos);
    return platform ? platform->GetBall().GetColor() : BALL_EMPTY;
}

bool FieldGrid::IsSettledBall(CellPos pos) const {
    const FieldCell* cell = CellOf(pos);
    return cell && cell->platform && cell->plate != 0 && GetColor(pos) != BALL_EMPTY && cell->state == PLST_FREE;
}

// Wider than IsSettledBall: a ball carrying a settle mark also counts. A ball over a hole (plate
// 0) counts in neither.
bool FieldGrid::IsMatchable(CellPos pos) const {
    const FieldCell* cell = CellOf(pos);
    return cell && cell->platform && cell->plate != 0 && GetColor(pos) != BALL_EMPTY &&
           (cell->state == PLST_FREE || cell->state >= PLST_FIRST_SETTLE_MARK);
}

// Gives 2 when there is no ball colour to swap, 1 when the ball is special, busy or already of
// that colour, and 0 when none of these holds. Emptiness is tested first, so an empty cell gives 2
// even when the colour passed is BALL_EMPTY.
int FieldGrid::TestSwap(CellPos pos, BallColor colour) const {
    BallColor own = GetColor(pos);
    if (own == BALL_EMPTY) return 2;
    if (own == BALL_SPECIAL || GetState(pos) > 0 || own == colour) return 1;
    return 0;
}

bool FieldGrid::IsCleared() const {
    // Plates 0 and 1 are a hole and a plain board; a single cover of 2 or more keeps the level
    // open.
    return std::none_of(cells_.begin(), cells_.end(), [](const FieldCell& c) { return c.plate > 1; });
}

bool FieldGrid::IsSettled() const {
    const int used = FieldRowsInUse() * FIELD_COLUMNS;
    for (int i = 0; i < used; ++i)
        if (cells_[i].state > 0) return false;
    return true;
}

// Overwrites whatever pointer the cell held, so an earlier occupant must have left already. The
// zone reports to the host's field owner with the cell index as its value; without a host the ball
// stands in the cell but gets no zone.
void FieldGrid::EnterCell(CellPos pos, Platform* platform) {
    FieldCell* cell = CellOf(pos);
    if (!cell) return;
    cell->platform = platform;
    PckSprite* sprite = BallSprite(platform);
    FieldHost* host = FieldHost::Current();
    if (sprite && host) sprite->SetInputZoneAndRefresh(BALL_ZONE_FLAGS, &host->FieldOwner(), pos.GetIndex());
}

void FieldGrid::RemovePlatform(CellPos pos, Platform* platform) {
    FieldCell* cell = CellOf(pos);
    // The cell is emptied only if it still holds this platform; a ball that has since taken the
    // place stays. The zone goes in either case.
    if (cell && cell->platform == platform) cell->platform = nullptr;
    RemoveZone(platform);
}

void FieldGrid::KillPlatform(CellPos pos) {
    FieldCell* cell = CellOf(pos);
    if (!cell) return;
    // The state becomes PLST_DROP even when no ball stood here.
    cell->state = PLST_DROP;
    if (Platform* platform = cell->platform) {
        RemoveZone(platform);
        platform->Kill();
        cell->platform = nullptr;
    }
}

// Walks upward from the row above pos and frees dropping cells until one has another state or
// holds a coloured ball. With pos in row 5, empty PLST_DROP cells in rows 4 and 3 and a free one
// in row 2, rows 4 and 3 become free and the walk ends.
void FieldGrid::FreeDropRunAbove(CellPos pos) {
    if (!pos.InGrid()) return;
    for (int row = pos.row - 1; row >= 0; --row) {
        FieldCell& cell = cells_[row * FIELD_COLUMNS + pos.column];
        if (cell.state != PLST_DROP) break;
        if (cell.platform && cell.platform->GetBall().GetColor() != BALL_EMPTY) break;
        cell.state = PLST_FREE;
    }
}

void FieldGrid::SetPlate(CellPos pos, int plate, bool explode) {
    FieldCell* cell = CellOf(pos);
    if (!cell) return;
    cell->plate = plate;
    Cloud().SetLevel(pos, plate);
    if (!explode) return;
    if (FieldHost* host = FieldHost::Current()) host->ReportPlateHit();
    // The explosion gets the level after the change: a plate going from 3 to 2 passes 2.
    Cloud().Explode(pos, plate);
}

void FieldGrid::SetState(CellPos pos, int state) {
    if (FieldCell* cell = CellOf(pos)) cell->state = state;
}

// Ball pointers stay; only plates and states are reset.
void FieldGrid::ClearPlatesAndStates() {
    for (FieldCell& cell : cells_) {
        cell.plate = 0;
        cell.state = 0;
    }
}

void FieldGrid::ClearSettleMarks() {
    for (FieldCell& cell : cells_)
        if (cell.state >= PLST_FIRST_SETTLE_MARK) cell.state = PLST_FREE;
}

// True only when a ball now stands in the cell; a false result can still have changed the plate or
// removed a ball.
bool FieldGrid::PlaceBall(CellPos pos, int colour, int bonus, int plate) {
    FieldCell* cell = CellOf(pos);
    if (!cell) return false;
    const bool bonusLevel = IsBonusLevel();
    if (bonusLevel) bonus = 0;
    Platform* platform = cell->platform;
    // The unsigned comparison rejects negative colours too: -1 becomes 4294967295, far above the
    // limit.
    if (static_cast<uint32_t>(colour) > static_cast<uint32_t>(BALL_PLACEABLE_MAX)) {
        if (platform) {
            platform->LeaveCell();
            platform->Kill();
        }
        // Outside a bonus level a colour that cannot be placed leaves the old plate as it was.
        if (bonusLevel) {
            cell->plate = plate;
            Cloud().SetLevel(pos, plate);
        }
        return false;
    }
    if (platform) {
        // An existing platform is reused: it leaves the cell, then appears again with the new
        // colour. Only a new one needs its listener set.
        platform->LeaveCell();
    } else {
        platform = new Platform(this);
        if (FieldHost* host = FieldHost::Current()) platform->SetListener(&host->FieldOwner(), TAG_PLATFORM);
    }
    platform->Appear(pos, colour, bonus);
    cell->plate = plate;
    Cloud().SetLevel(pos, plate);
    return true;
}

int FieldGrid::LoadLevelScheme() {
    const std::string& scheme = Profile::Instance().LevelDesc.LevelScheme;
    if (scheme.empty()) return 0;
    const int rows = FieldRowsInUse();
    std::vector<SchemeCell> cells = ReadFieldText(scheme, rows);
    int placed = 0;
    CellPos pos(0, 0, rows);
    for (const SchemeCell& sc : cells) {
        BonusKind bonus = 0;
        // Scheme bonuses 1 to 3 name a slot of the user's selection, with the other two slots as
        // substitutes; 2 means slot 1, then 0 or 2. Any other number gives no bonus.
        switch (sc.bonus) {
        case 1: bonus = SubstituteBonusSlot(0, 1, 2); break;
        case 2: bonus = SubstituteBonusSlot(1, 0, 2); break;
        case 3: bonus = SubstituteBonusSlot(2, 0, 1); break;
        default: break;
        }
        if (PlaceBall(pos, sc.colour, bonus, sc.plate)) ++placed;
        // Cells are placed by their order in the text, so the position advances even when no ball
        // was placed.
        pos.Next();
    }
    return placed;
}

BonusKind FieldGrid::SubstituteBonusSlot(int slot, int first, int second) {
    const auto& selected = Profile::Instance().UserRecord.UserBonusSelected;
    auto at = [&](int i) -> BonusKind {
        return i >= 0 && i < static_cast<int>(selected.size()) ? selected[i] : 0;
    };
    if (at(slot) != 0) return at(slot);
    // An empty slot costs one random draw, whose parity picks the substitute tried first. With
    // selections {0, 0, 7}, slot 0 yields 7 either way; 0 comes back only when all three are
    // empty.
    if (crt::rand() % 2 == 0) return at(first) != 0 ? at(first) : at(second);
    return at(second) != 0 ? at(second) : at(first);
}

void FieldGrid::SerializeField() {
    std::string text;
    char number[16];
    auto put = [&](int value) {
        std::snprintf(number, sizeof number, "%d ", value);
        text += number;
    };
    const int rows = FieldRowsInUse();
    CellPos pos(0, 0, rows);
    for (int i = 0; i < rows * FIELD_COLUMNS; ++i, pos.Next()) {
        const FieldCell& cell = cells_[i];
        if (Platform* platform = cell.platform) {
            // A ball is recorded through its own cell, which supplies both the index and the
            // plate. An empty cell uses the walk's position instead: row 1, column 3 is written as
            // 25.
            CellPos own = platform->GetCell();
            put(own.GetIndex());
            put(platform->GetBall().GetColor());
            put(platform->GetBall().GetBonus());
            put(GetPlate(own));
        } else {
            put(pos.GetIndex());
            put(BALL_EMPTY);
            put(0);
            put(cell.plate);
        }
    }
    serialized_ = std::move(text);
}

void FieldGrid::WriteSavedField() { WriteIniString(UserSection().c_str(), "Game_Field", serialized_.c_str()); }

int FieldGrid::ReadSavedField() {
    // Needed before placing, since PlaceBall can leave a cell's plate untouched and never sets its
    // state. It happens even when no save is found.
    ClearPlatesAndStates();
    // A save before the field next comes to rest writes back what was read.
    serialized_ = ReadIniString(UserSection().c_str(), "Game_Field", "");
    if (serialized_.empty()) return 0;
    const int rows = FieldRowsInUse();
    std::vector<SchemeCell> cells = ReadFieldText(serialized_, rows);
    int placed = 0;
    CellPos pos(0, 0, rows);
    for (const SchemeCell& sc : cells) {
        if (PlaceBall(pos, sc.colour, sc.bonus, sc.plate)) ++placed;
        pos.Next();
    }
    return placed;
}

void FieldGrid::RequestFieldTips() {
    FieldHost* host = FieldHost::Current();
    if (!host) return;
    const int rows = FieldRowsInUse();
    const int half = CellHalf();
    CellPos pos(0, 0, rows);
    for (int i = 0; i < rows * FIELD_COLUMNS; ++i, pos.Next()) {
        const FieldCell& cell = cells_[i];
        if (!cell.platform) continue;
        const int x = CellScreenX(pos.column) + half;
        const int y = CellScreenY(pos.row) + half;
        if (GetColor(pos) == BALL_SPECIAL) host->RequestTip(3, x, y);
        // Covers 2, 3 and 4 ask for tips 5, 6 and 7. A special ball on a cover asks for two tips;
        // a cover without a ball asks for none.
        if (cell.plate >= 2 && cell.plate <= 4) host->RequestTip(cell.plate + 3, x, y);
    }
}

void FieldGrid::LaunchBonusFlyer(int x, int y) {
    // Each launch retires at most one idle flyer; others wait for later launches or KillFlyers.
    auto arrived = std::find_if(flyers_.begin(), flyers_.end(), [](SlideShowFX* f) { return f->IsIdle(); });
    if (arrived != flyers_.end()) {
        (*arrived)->Stop();
        (*arrived)->Kill();
        flyers_.erase(arrived);
    }
    auto* flyer = new SlideShowFX();
    FXSprite* sprite = flyer->GetFXSprite();
    // The layer is set before Load, the same order FieldCloudExplode needs for its effect.
    sprite->SetLayer(LAYER_BONUS_FLYER);
    sprite->SetPos(x, y);
    sprite->Load(BONUS_FLYER_EFFECT);
    sprite->SetEnabled(true);
    auto* flight = new SSC_SinusMorphTo(SCORE_X, SCORE_Y);
    flight->SetDuration(FlyerTicks(x, y));
    flyer->Add(flight);
    flyer->Add(new SSC_FXDone());
    flyers_.push_back(flyer);
}

void FieldGrid::KillFlyers() {
    for (SlideShowFX* flyer : flyers_) {
        flyer->Stop();
        flyer->Kill();
    }
    flyers_.clear();
}

// Plates and states survive this; ClearPlatesAndStates resets those.
void FieldGrid::Clear() {
    for (FieldCell& cell : cells_) {
        if (Platform* platform = cell.platform) {
            RemoveZone(platform);
            platform->Kill();
            cell.platform = nullptr;
        }
    }
    // Also the platforms that stand in no cell: appearing, mid-shuffle, exploding, falling.
    for (Platform* platform : platforms_) {
        RemoveZone(platform);
        platform->Kill();
    }
    KillFlyers();
}

// The result is the number of balls sent falling, and so the number of reports to await.
int FieldGrid::FallOutAll() {
    int falling = 0;
    const int used = FieldRowsInUse() * FIELD_COLUMNS;
    for (int i = 0; i < used; ++i) {
        if (Platform* platform = cells_[i].platform) {
            platform->FallOut();
            ++falling;
        }
    }
    // A level can be won while shuffled balls are in flight: they leave the screen too, and
    // their reports are awaited like the others.
    std::vector<Platform*> shuffling;
    // Collected into a separate list first, so platforms_ may change while the balls are told to
    // fall.
    for (Platform* platform : platforms_)
        if (!platform->IsDead() && platform->IsShuffling()) shuffling.push_back(platform);
    for (Platform* platform : shuffling) {
        platform->FallOut();
        ++falling;
    }
    Cloud().FlyAway();
    return falling;
}

FieldCloud& FieldGrid::Cloud() const { return *cloud_.As<FieldCloud>(); }

// Duplicates are not filtered, and UnregisterPlatform erases only the first match, so a platform
// should register once.
void FieldGrid::RegisterPlatform(Platform* platform) {
    if (platform) platforms_.push_back(platform);
}

void FieldGrid::UnregisterPlatform(Platform* platform) {
    auto it = std::find(platforms_.begin(), platforms_.end(), platform);
    if (it != platforms_.end()) platforms_.erase(it);
}
