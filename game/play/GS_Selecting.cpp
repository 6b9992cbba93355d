/*
 * Runs normal play, in which a click swaps the thrower's ball with one on the field if that makes
 * a match. OnMouse only launches the swap; the scoring happens later in Tick, when the cells carry
 * settle marks and ExplodeMatches searches from them. Each tick then lets columns fall, refills
 * the field and decides whether the level is won, lost or goes on. The group search lives in
 * rules_ and the bonus hits in effects_, which share the explosion list. Hints, idle flashes and
 * the closing zoom hang on counters and flags that OnEnter resets.
 */
#include "game/play/GS_Selecting.h"

#include "engine/app/FormattedText.h"
#include "engine/input/InputZone.h"
#include "engine/scene/Pck.h"
#include "engine/sound/Sound.h"
#include "game/effects/BonusPlusTextSpoiler.h"
#include "game/effects/BonusTextSpoiler.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/BonusEffects.h"
#include "game/play/GS_HintMarker.h"
#include "game/play/GS_ZoomIn.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/play/LevelTimer.h"
#include "game/play/LifeCounter.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <algorithm>

namespace {

constexpr int CAPTION_LAYER = 400;
constexpr int CAPTION_Y = 250;
constexpr int SPECIAL_BALL_BONUS = 5;  // hundreds of points
// In-row counts 3, 5 and 7 are praised.
constexpr int IN_ROW_TABLE[10] = {-1, -1, -1, 0, -1, 1, -1, 2, -1, -1};
// Indexed, like IN_ROW_MESSAGES, by the values 0 to 2 of IN_ROW_TABLE, so the two arrays must keep
// the same order.
constexpr const char* IN_ROW_SOUNDS[3] = {"in_row_3", "in_row_5", "in_row_7"};
constexpr int IN_ROW_MESSAGES[3] = {16, 17, 18};
// Groups in one move from 3 up: "good", "verygood", "great", "super", "excellent".
constexpr int COMBO_MESSAGES[5] = {6, 7, 8, 10, 9};

// Left edge that centres the picture on x = 400: a width of 300 gives 250. Without a picture it is
// 400.
int CaptionX(Pck* picture) { return 400 - (picture ? picture->GetFrameWidth(0) : 0) / 2; }

}  // namespace

GS_Selecting::GS_Selecting(Game& game) : game_(game) { hintMarker_.Reset(new GS_HintMarker); }

GS_Selecting::~GS_Selecting() = default;

FieldGrid& GS_Selecting::Grid() const { return game_.Grid(); }

// Dereferenced without a test: the constructor fills hintMarker_, and the cast relies on it
// holding a GS_HintMarker.
GS_HintMarker& GS_Selecting::HintMarker() const { return *hintMarker_.As<GS_HintMarker>(); }

int GS_Selecting::ThrowerColor() const { return game_.Shooter().GetBall().GetColor(); }

// Gives 320 to 479 ticks, drawn anew each time so the flashes keep no fixed beat.
void GS_Selecting::NewIdleFlashInterval() { idleFlashInterval_ = crt::rand() % 160 + 320; }

// --- Entering and leaving play ------------------------------------------------------------

void GS_Selecting::OnEnter() {
    flares_.Clear();
    hoverCount_ = 0;
    pendingShots_ = 0;
    idleTicks_ = 0;
    NewIdleFlashInterval();
    // Makes the first settled tick record the field, before any move.
    saveOnSettle_ = 1;
    // Only the last level of an episode ends in the zoom.
    finaleDone_ = game_.HasLevel(1) ? 1 : 0;
    HintMarker().Hide();
    hintWait_ = hintShownTicks_ = hintShown_ = 0;
    lastHintCell_ = CellPos(0, 0);
    PlatformShoot& shooter = game_.Shooter();
    shooter.ShowBall();
    // A level start empties the thrower; a continued game brings its saved colour, which
    // stays when the level has it.
    const int colour = ThrowerColor();
    if (colour < 0 || colour >= Profile::Instance().LevelDesc.colors) shooter.SetBallColor(game_.PickRandomColor());
    Grid().RequestFieldTips();
    game_.ResumePlay();
}

void GS_Selecting::OnExit() {
    flares_.Clear();
    hoverCount_ = 0;
    idleTicks_ = 0;
    NewIdleFlashInterval();
    saveOnSettle_ = 0;
    HintMarker().Hide();
    hintWait_ = hintShownTicks_ = hintShown_ = 0;
    game_.Shooter().HideBall();
}

// Ends the wait for one shot. While the count is above 0, OnMouse ignores the mouse and Tick does
// not look for a missing move.
void GS_Selecting::OnMessage(int, int, int, int) { --pendingShots_; }

void GS_Selecting::OnPause() {
    flares_.FadeAll();
    hoverCount_ = 0;
    game_.Timer().Pause();
}

void GS_Selecting::OnResume() {
    flares_.FadeAll();
    hoverCount_ = 0;
    game_.Timer().Resume();
}

// --- A move -------------------------------------------------------------------------------

void GS_Selecting::OnMouse(int event, int value) {
    if (pendingShots_ > 0) return;
    // A ball outside the rows in use has the zone value -1: no cell of the field.
    if (value < 0 || value >= FieldRowsInUse() * FIELD_COLUMNS) return;
    FieldGrid& grid = Grid();
    // Zones are numbered row by row: the value FIELD_COLUMNS + 1 is row 1, column 1.
    const CellPos cell(value / FIELD_COLUMNS, value % FIELD_COLUMNS);
    const int thrower = ThrowerColor();
    switch (event) {
    case InputZoneFlags::ENTER:
        if (grid.TestSwap(cell, thrower) != 0) {
            flares_.FadeAll();
        } else {
            grid.GetPlatform(cell)->GetBall().StartWobble();
            flares_.KillAll();
            flares_.AddGlow(grid, cell);
            // TestMatch leaves the group's visited marks in rules_, and the loop below reads them,
            // so no other search may run in between.
            if (Profile::Instance().LevelDesc.hintmove != 0 && TestMatch(cell, thrower)) {
                CellPos c;
                c.SetFirst();
                do {
                    if (!(c == cell) && rules_.IsVisited(c)) flares_.AddHintGlow(grid, c);
                } while (c.Next());
            }
        }
        ++hoverCount_;
        break;
    case InputZoneFlags::LEAVE:
        if (hoverCount_ > 0 && --hoverCount_ == 0) flares_.FadeAll();
        break;
    case InputZoneFlags::LEFT_UP: {
        // 0 means the swap is possible. 2 is passed over in silence, while 1 gets the same refusal
        // sound as a swap that makes no match.
        const int test = grid.TestSwap(cell, thrower);
        if (test == 2) return;
        if (test == 1 || !TestMatch(cell, thrower)) {
            PlaySoundEffect("kamen_cannot");
            return;
        }
        CheckFinale(cell);
        flares_.Clear();
        ++pendingShots_;
        // Events are dropped while the shot is under way, so the matching LEAVE may never be
        // counted. One that comes late finds 0 and changes nothing.
        hoverCount_ = 0;
        PlatformShoot& shooter = game_.Shooter();
        // The thrower's ball before the shot: the shot gives it the cell's ball.
        const int throwerBonus = shooter.GetBall().GetBonus();
        Platform* platform = grid.GetPlatform(cell);
        const FieldObject& ball = platform->GetBall();
        // Must come before Swap: ball refers to the platform's own ball, whose colour and bonus
        // the thrower takes over, and Swap gives that platform the thrower's old ones.
        shooter.Shoot(CellScreenX(cell.column), CellScreenY(cell.row), ball.GetColor(), ball.GetBonus());
        platform->Swap(shooter.GetBallX(), shooter.GetBallY(), thrower, throwerBonus);
        PlaySoundEffect("kamen_swap");
        ResetHintTimers();
        break;
    }
    default:
        break;
    }
}

// --- The match rule -----------------------------------------------------------------------

bool GS_Selecting::TestMatch(CellPos cell, int colour) { return rules_.TestMatch(Grid(), cell, colour); }

void GS_Selecting::FloodFill(CellPos cell, int colour, bool collect) { rules_.FloodFill(Grid(), cell, colour, collect); }

void GS_Selecting::FloodNeighbour(CellPos cell, int colour, bool collect) {
    rules_.FloodNeighbour(Grid(), cell, colour, collect);
}

bool GS_Selecting::HasMove(int colour) { return rules_.HasMove(Grid(), colour); }

// Starts with the thrower's colour and then tries the others in a circle: with 5 colours and
// colour 3 the order is 4, 0, 1, 2, 3. From a colour outside the level, such as 7, it is 0 to 4.
// The first colour with a move goes into the thrower; false means that no colour of the level has
// one.
bool GS_Selecting::FindMoveOrSwitchColor() {
    const int thrower = ThrowerColor();
    if (HasMove(thrower)) return true;
    const int colors = Profile::Instance().LevelDesc.colors;
    int colour = thrower;
    for (int i = 0; i < colors; ++i) {
        // A colour the level does not have (a saved field's, or the empty ball) wraps too.
        colour = colour + 1 >= colors || colour + 1 < 0 ? 0 : colour + 1;
        if (HasMove(colour)) {
            PlaySoundEffect("chcolor_auto");
            game_.Shooter().SetBallColor(colour);
            return true;
        }
    }
    return false;
}

// --- The tick -----------------------------------------------------------------------------

void GS_Selecting::Tick() {
    game_.ShowPendingTip();
    // Gravity runs before the refill, so a gap is closed from above before new balls are made. The
    // settled test comes after all three steps and so sees what they set moving.
    ExplodeMatches();
    ApplyGravity();
    Refill();
    FieldGrid& grid = Grid();
    bool noMoves = false;
    if (grid.IsSettled()) {
        ++idleTicks_;
        // The shot is tested first because FindMoveOrSwitchColor can change the thrower's colour,
        // which must not happen during a swap.
        noMoves = pendingShots_ <= 0 && !FindMoveOrSwitchColor();
        if (saveOnSettle_) {
            game_.RecordField();
            // Set together with the recorded field: GS_Load resumes straight into play on 1.
            Profile::Instance().UserRecord.LevelSession = 1;
            saveOnSettle_ = 0;
        }
        PlayIdleAnimation();
    } else {
        idleTicks_ = 0;
    }
    // Tested before the timer and the missing move: a field cleared on the tick the time runs out
    // is won, and a cleared field has no move left either.
    if (grid.IsCleared()) {
        SetGameState(&game_.splashLevel);
        return;
    }
    LevelTimer& timer = game_.Timer();
    if (timer.IsExpired() || noMoves) {
        game_.HaltPlay();
        if (game_.Lives().GetValue() > 0)
            SetGameState(&game_.gameLostLife);
        else
            SetGameState(&game_.gameover);
        return;
    }
    // The integer percentage must be below 25: of 200, a remaining 49 gives 24 and asks for the
    // tip, 50 gives 25 and does not. A duration of 0 means no limit and would divide by zero.
    if (timer.GetDuration() != 0 && timer.GetRemaining() * 100 / timer.GetDuration() < 25) game_.RequestTip(2, -1, -1);
    if (hintWait_ > HINT_WAIT_TICKS && !hintShown_) ShowHint();
    ++hintWait_;
    // Hiding the star also zeroes hintWait_, which kept rising while it was shown, so the next
    // hint comes only after a full new wait.
    if (hintShownTicks_ > HINT_SHOW_TICKS && hintShown_) ResetHintTimers();
    ++hintShownTicks_;
}

// --- The match search ---------------------------------------------------------------------

void GS_Selecting::HideHintForExplosion() {
    HintMarker().Hide();
    hintWait_ = hintShownTicks_ = hintShown_ = 0;
}

bool GS_Selecting::ExplodeMatches() {
    explodeSoundPlayed_.fill(0);
    effects_.ClearSoundFlags();
    bool playerMove = false;
    bool anyGroup = false;
    int exploded = 0;
    FieldGrid& grid = Grid();
    Scoring& scoring = game_.GetScoring();
    const std::deque<CellPos>& explosion = rules_.Explosion();
    CellPos cell;
    cell.SetFirst();
    if (cell.InUse()) {
        do {
            // In a do-while loop, continue still evaluates the condition, so the scan moves on to
            // the next cell.
            if (!IsSettleMark(grid.GetState(cell))) continue;
            if (grid.GetColor(cell) < BALL_SPECIAL && rules_.FindGroup(grid, cell)) {
                for (const CellPos& c : explosion)
                    if (Platform* p = grid.GetPlatform(c)) p->SetPending(1);
                // The effects append what they hit; the group itself is fired as found.
                const std::vector<CellPos> group(explosion.begin(), explosion.end());
                // Walks the copy because an effect that appends to the deque would invalidate the
                // iterators of a loop over it. The loop after this one walks the grown list, so
                // balls hit by effects explode too.
                for (const CellPos& c : group) ExplodeCell(c);
                for (const CellPos& c : explosion) {
                    Platform* p = grid.GetPlatform(c);
                    if (!p) continue;
                    // One ball with the swap's mark makes the match the player's. The flag is not
                    // reset between groups, so groups found later in the same scan count as the
                    // player's as well.
                    if (grid.GetState(c) == PLST_CHANGED) playerMove = true;
                    PlayExplodeSound(grid.GetColor(c));
                    p->BlurToExplode();
                    ++exploded;
                    HideHintForExplosion();
                }
                CheckFinale(cell);
                // Takes the size after the effects: a group of 3 that hits 4 more cells scores as
                // 7.
                scoring.AddMatch(static_cast<int>(explosion.size()), playerMove);
                anyGroup = true;
            }
            if (MatchRules::IsSpecialBallDown(grid, cell)) {
                scoring.AddBonus(SPECIAL_BALL_BONUS);
                PlayExplodeSound(BALL_SPECIAL);
                grid.GetPlatform(cell)->BlurToExplode();
                ++exploded;
                HideHintForExplosion();
                CheckFinale(cell);
            }
        } while (cell.Next());
    }
    if (playerMove) {
        // The clamp keeps the index inside the table's 10 entries; a run of 12 reads entry 9,
        // which is -1 and gives no praise.
        const int inRow = std::clamp(scoring.GetInRow(), 0, 9);
        const int k = IN_ROW_TABLE[inRow];
        if (k >= 0) {
            PlaySoundEffect(IN_ROW_SOUNDS[k]);
            Pck* picture = GetPicMessage(IN_ROW_MESSAGES[k]);
            new BonusTextSpoiler(picture, CAPTION_LAYER, CaptionX(picture), CAPTION_Y);
        }
    }
    if (anyGroup) {
        // A combo of 2 gives -1 and no caption, 3 gives the first one, and from 7 on it stays at
        // the last.
        const int c = std::min(scoring.GetCombo() - 3, 4);
        if (c >= 0) {
            Pck* picture = GetPicMessage(COMBO_MESSAGES[c]);
            new BonusPlusTextSpoiler(picture, CAPTION_LAYER, CaptionX(picture), CAPTION_Y);
        }
        scoring.PlayMatchSound();
        saveOnSettle_ = 1;
    }
    // Dropped only after the whole scan, which reads them. Otherwise a ball that landed without a
    // match would be tried again every tick.
    grid.ClearSettleMarks();
    scoring.ClearPlateSoundFlag();
    return exploded > 0;
}

// Maps the colour through the level's scheme to a sound style and plays each style at most once
// per ExplodeMatches, which clears the flags at its start. Ten balls of one colour thus make one
// sound; style 0 plays "ball_explode_01".
void GS_Selecting::PlayExplodeSound(int colour) {
    const Profile& profile = Profile::Instance();
    colour = std::clamp(colour, 0, 8);
    const int variant = std::clamp(profile.LevelDesc.colorscheme[static_cast<size_t>(colour)], 0, 50);
    const int style = profile.xplodescheme[static_cast<size_t>(variant)];
    if (style < 0 || style >= EXPLODE_SOUND_FLAGS || explodeSoundPlayed_[static_cast<size_t>(style)]) return;
    explodeSoundPlayed_[static_cast<size_t>(style)] = 1;
    PlaySoundEffect(FormattedText("ball_explode_%02d", style + 1));
}

// --- Bonus effects ------------------------------------------------------------------------

void GS_Selecting::ExplodeCell(CellPos cell) { effects_.ExplodeCell(Grid(), cell, ThrowerColor()); }

bool GS_Selecting::HitCell(CellPos target, CellPos source, int kind) {
    return effects_.HitCell(Grid(), target, source, kind, ThrowerColor());
}

void GS_Selecting::PlayBonusSound(int kind) { effects_.PlayBonusSound(kind); }

void GS_Selecting::PlayBonusFinalSound(int kind) { effects_.PlayBonusFinalSound(kind); }

// --- Gravity and refill -------------------------------------------------------------------

void GS_Selecting::ApplyGravity() {
    FieldGrid& grid = Grid();
    for (int column = 0; column < FIELD_COLUMNS; ++column) {
        const std::optional<ColumnFall> fall = MatchRules::FindFall(grid, column);
        if (!fall) continue;
        PlaySoundEffect("kamen_shift");
        MoveColumnDown(column, fall->top, fall->gap);
    }
}

bool GS_Selecting::MoveColumnDown(int column, int top, int gap) {
    FieldGrid& grid = Grid();
    const int rows = FieldRowsInUse();
    const int d = gap - top;
    // With top 2 and gap 5, d is 3: the platforms of rows 5, 4 and 3 are removed, then those of
    // rows 2, 1 and 0 move down into them.
    for (int row = gap; row > top; --row) grid.KillPlatform(CellPos(row, column, rows));
    bool moved = false;
    // Goes from the bottom up, so a ball has left its cell before the one above moves in. The
    // first ball that cannot fall holds up everything above it.
    for (int row = top; row >= 0; --row) {
        const CellPos c(row, column, rows);
        if (!MatchRules::CanFall(grid, c)) break;
        grid.GetPlatform(c)->MoveDownPos(d);
        moved = true;
    }
    return moved;
}

void GS_Selecting::Refill() {
    FieldGrid& grid = Grid();
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return;
    do {
        if (!MatchRules::NeedsRefill(grid, c)) continue;
        Platform* platform = grid.GetPlatform(c);
        // A platform still in the cell is reused and keeps its listener; only a new one has to be
        // tied to the game.
        if (platform) {
            platform->LeaveCell();
        } else {
            platform = new Platform(&grid);
            platform->SetListener(&game_, TAG_PLATFORM);
        }
        // The bonus is drawn before the colour, wherever a new ball is made.
        const int bonus = game_.RollBonus();
        const int colour = game_.PickRandomColor();
        platform->AppearWithBlurAtFast(c, colour, bonus);
    } while (c.Next());
}

// --- Idle flashes, hints, finale ----------------------------------------------------------

void GS_Selecting::PlayIdleAnimation() {
    // idleTicks_ counts settled ticks in a row, as Tick zeroes it whenever something moves.
    if (idleTicks_ <= idleFlashInterval_) return;
    idleTicks_ = 0;
    NewIdleFlashInterval();
    FieldGrid& grid = Grid();
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return;
    do {
        const int plate = grid.GetPlate(c);
        if (plate > 1) grid.Cloud().Flash(c, plate);
    } while (c.Next());
}

void GS_Selecting::ShowHint() {
    // Set even if no cell is found below, so that a fruitless search is not repeated every tick
    // but waits for the timers to run round again.
    hintShown_ = 1;
    hintShownTicks_ = 0;
    const std::vector<CellPos> candidates = rules_.MoveCells(Grid(), ThrowerColor());
    if (candidates.empty()) return;
    const int n = static_cast<int>(candidates.size());
    // Drawn again while it hits the last hinted cell. The test for n > 1 ends the loop when that
    // cell is the only candidate.
    int k = crt::rand() % n;
    while (candidates[static_cast<size_t>(k)] == lastHintCell_ && n > 1) k = crt::rand() % n;
    const CellPos cell = candidates[static_cast<size_t>(k)];
    lastHintCell_ = cell;
    HintMarker().ShowAt(cell);
    const float s = FieldScale();
    game_.RequestTip(10, CellScreenX(cell.column) + static_cast<int>(50.0f * s),
                     CellScreenY(cell.row) + static_cast<int>(14.0f * s));
}

void GS_Selecting::ResetHintTimers() {
    HintMarker().Hide();
    hintWait_ = hintShownTicks_ = hintShown_ = 0;
}

// A cell counts as covered from plate 2 up; 0 and 1 do not hold back the finale.
bool GS_Selecting::HasNoCoveredCells() const {
    const FieldGrid& grid = Grid();
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return true;
    do {
        if (grid.GetPlate(c) > 1) return false;
    } while (c.Next());
    return true;
}

void GS_Selecting::CheckFinale(CellPos cell) {
    // Reached from a shot and from explosions, but the zoom is made at most once per entry. When
    // another level follows, OnEnter has already set the flag and nothing happens here.
    if (finaleDone_ || !HasNoCoveredCells()) return;
    new GS_ZoomIn(cell);
    // Set before the shakes stop, so stopping them leaves the zoom's view alone.
    finaleDone_ = 1;
    FieldGrid& grid = Grid();
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return;
    do {
        if (Platform* p = grid.GetPlatform(c)) p->GetBall().StopShake();
    } while (c.Next());
}
