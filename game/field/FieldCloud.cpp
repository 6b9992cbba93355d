/*
 * Draws the plates as one slide show per grid cell and adds a second, short-lived one for a flash.
 * Both arrays are indexed by row × 22 + column, and an empty slot is null. SetLevel and Rebuild
 * create, change and remove the plate pictures, while Pulse and FlyAway only queue commands on
 * those already there. A flash ends with a message that comes back through OnMessage with the cell
 * index as its tag, and that empties its slot.
 */
#include "game/field/FieldCloud.h"

#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_Dissapear.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_RotateFromTo.h"
#include "engine/anim/SSC_ScaleFromToEXSin.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "game/field/FieldCloudExplode.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldHost.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

#include <algorithm>
#include <cmath>
#include <climits>

namespace {

constexpr int FLASH_DELAY_PER_DIAGONAL = 3;
constexpr int FLASH_FADE_TICKS = 40;
constexpr int PULSE_HALF_TICKS = 20;
constexpr int FLY_DISTANCE = 560;
constexpr int FLY_MAX_WAIT = 50;
constexpr int FLY_TICKS = 40;
constexpr double TWO_TURNS = 4.0 * 3.14159265358979323846;

int SchemeIndex(int level) { return std::clamp(level, 0, PLATE_SCHEME_SIZE - 1); }

// Takes all 18 rows as in use, so a walk over the whole grid also reaches cells below the level's
// own rows; index 50 gives row 2, column 6.
CellPos GridCell(int index) { return CellPos(index / FIELD_COLUMNS, index % FIELD_COLUMNS, FIELD_ROWS); }

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

int TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

Pck* FieldCloud::PlatePicture(int level) {
    return GetPicFieldPlate(Profile::Instance().LevelDesc.platescheme[SchemeIndex(level)]);
}

Pck* FieldCloud::PlateFlashPicture(int level) {
    return GetPicFieldPlateFlash(Profile::Instance().LevelDesc.platescheme[SchemeIndex(level)]);
}

FieldCloud::FieldCloud(const FieldGrid* grid) : grid_(grid) {}

FieldCloud::~FieldCloud() {
    for (SlideShow*& picture : plates_) KillPicture(picture);
    for (SlideShow*& picture : flashes_) KillPicture(picture);
}

// The slot is passed by reference and set to null, so a later SetLevel or Flash makes a new
// picture instead of using a killed one.
void FieldCloud::KillPicture(SlideShow*& picture) {
    if (!picture) return;
    picture->Stop();
    picture->Kill();
    picture = nullptr;
}

int FieldCloud::OnMessage(int senderTag, int a, int code, int value) {
    if (senderTag >= 0 && senderTag < FIELD_CELLS) KillPicture(flashes_[senderTag]);
    return 1;
}

void FieldCloud::SetLevel(CellPos pos, int level) {
    if (!pos.InGrid()) return;
    const int i = pos.GridIndex();
    KillPicture(flashes_[i]);
    if (level == 0) {
        KillPicture(plates_[i]);
        return;
    }
    SlideShow*& plate = plates_[i];
    if (plate) {
        // An existing plate keeps its place and scale; it is stopped and only given the new
        // level's picture below.
        plate->Stop();
    } else {
        plate = new SlideShow();
        Sprite* sprite = plate->GetSprite();
        sprite->SetLayer(LAYER_FIELD_PLATE);
        sprite->SetPos(CellScreenX(pos.column), CellScreenY(pos.row));
        const float s = FieldScale();
        sprite->SetScale(s, s);
    }
    plate->GetPckSprite()->SetPck(PlatePicture(level), 0);
}

void FieldCloud::Rebuild() {
    for (SlideShow*& picture : plates_) KillPicture(picture);
    for (SlideShow*& picture : flashes_) KillPicture(picture);
    const FieldGrid* grid = grid_;
    if (!grid) {
        FieldHost* host = FieldHost::Current();
        // With neither a grid nor a host the overlay stays empty, as the old pictures are already
        // gone.
        if (!host) return;
        grid = &host->Grid();
    }
    for (int i = 0; i < FIELD_CELLS; ++i) {
        CellPos pos = GridCell(i);
        SetLevel(pos, grid->GetPlate(pos));
    }
}

void FieldCloud::Flash(CellPos pos, int level) {
    if (!pos.InGrid()) return;
    const int i = pos.GridIndex();
    // A cell has one flash at most, so a running one gives way to the new.
    KillPicture(flashes_[i]);
    auto* flash = new SlideShow();
    flash->SetListener(this, i);
    flashes_[i] = flash;
    PckSprite* sprite = flash->GetPckSprite();
    sprite->SetLayer(LAYER_FIELD_PLATE_FLASH);
    sprite->SetPos(CellScreenX(pos.column), CellScreenY(pos.row));
    const float s = FieldScale();
    sprite->SetScale(s, s);
    sprite->SetPck(PlateFlashPicture(level), 0);
    sprite->SetAlpha(0);
    const int delay = FLASH_DELAY_PER_DIAGONAL * (pos.row + pos.column);
    // Cell (0, 0) has no delay and gets no wait command, as a wait of 0 would never end. Cell (2,
    // 5) waits 3 × 7 = 21 ticks, and the alpha of 0 hides its flash until then.
    if (delay > 0) flash->Add(new SSC_Wait(delay));
    auto* appear = new SSC_Appear();
    appear->SetDuration(FLASH_FADE_TICKS);
    flash->Add(appear);
    auto* fade = new SSC_Dissapear();
    fade->SetDuration(FLASH_FADE_TICKS);
    flash->Add(fade);
    flash->Add(new SSC_Msg(1, 0));
}

// Queues two halves of 20 ticks on each plate: the width shrinks from s to 0 and then opens again,
// while the height stays at s.
void FieldCloud::Pulse() {
    const double s = FieldScale();
    for (SlideShow* plate : plates_) {
        if (!plate) continue;
        auto* narrow = new SSC_ScaleFromToEXSin(s, s, 0.0, s, 0.0);
        narrow->SetDuration(PULSE_HALF_TICKS);
        plate->Add(narrow);
        // Phase 1 runs the factor through −sin: the plate ends mirrored at full width.
        auto* widen = new SSC_ScaleFromToEXSin(0.0, s, s, s, 1.0);
        widen->SetDuration(PULSE_HALF_TICKS);
        plate->Add(widen);
    }
}

void FieldCloud::FlyAway() {
    int minColumn = FIELD_COLUMNS - 1, maxColumn = 0, minRow = FIELD_ROWS - 1, maxRow = 0;
    for (int i = 0; i < FIELD_CELLS; ++i) {
        if (!plates_[i]) continue;
        const int row = i / FIELD_COLUMNS, column = i % FIELD_COLUMNS;
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    // Each coordinate is halved before the addition, so that two saturated positions cannot
    // overflow the sum.
    const int cx = CellScreenX(maxColumn) / 2 + CellScreenX(minColumn) / 2;
    const int cy = CellScreenY(maxRow) / 2 + CellScreenY(minRow) / 2;
    for (SlideShow* plate : plates_) {
        if (!plate) continue;
        Sprite* sprite = plate->GetSprite();
        const long long dx = static_cast<long long>(sprite->GetX()) - cx;
        const long long dy = static_cast<long long>(sprite->GetY()) - cy;
        const float d = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        int targetX = cx, targetY = cy - FLY_DISTANCE, wait = FLY_MAX_WAIT;
        // A plate 120 right of the centre and 160 below it has d = 200: its target lies 560 × 120
        // / 200 = 336 to the right and 448 below, and it waits 50 − 20 = 30 ticks. Outer plates
        // thus leave before inner ones; from d = 490 on the wait is 1.
        if (d > 0.0f) {
            // A plate right at the centre has no direction of its own: it flies straight up.
            targetX = ClampToInt(cx + static_cast<long long>(TruncToInt(FLY_DISTANCE * static_cast<float>(dx) / d)));
            targetY = ClampToInt(cy + static_cast<long long>(TruncToInt(FLY_DISTANCE * static_cast<float>(dy) / d)));
            // Far plates would get a wait of 0 or less, which never ends: they start at once.
            wait = std::max(1, FLY_MAX_WAIT - TruncToInt(d) / 10);
        }
        plate->Add(new SSC_Wait(wait));
        auto* move = new SSC_MorphTo(targetX, targetY);
        move->SetDuration(FLY_TICKS);
        auto* spin = new SSC_RotateFromTo(0.0, TWO_TURNS);
        spin->SetDuration(FLY_TICKS);
        plate->Add(new SSC_Dual(move, spin));
        // The slide show itself stays in plates_ without a picture until its slot is cleared by
        // Rebuild, the destructor or SetLevel with level 0.
        plate->Add(new SSC_SetPck(nullptr, 0));
    }
    for (SlideShow*& picture : flashes_) KillPicture(picture);
}

// No pointer is kept, because the explosion kills itself after 20 ticks.
void FieldCloud::Explode(CellPos pos, int level) { new FieldCloudExplode(pos, level); }
