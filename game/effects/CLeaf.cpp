/*
 * Plays one of four endless motions on a slide show. A Start method resets the sprite through
 * Prepare, stores the mode's settings, queues the placing commands and calls Loop, which queues an
 * SSC_Msg carrying the mode. When that message reaches OnMessage, Cycle queues one round of motion
 * and Loop the next message. The fields a and b are shared by all modes but mean different things:
 * the pivot for a swing, picture width and current row for a crossing, the place for a pop-in.
 */
#include "game/effects/CLeaf.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_RotateFromTo.h"
#include "engine/anim/SSC_ScaleFromTo.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SSC_SinRotate.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/Pck.h"
#include "game/effects/DecorationTables.h"
#include "platform/crt/CrtRandom.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr int SCREEN_WIDTH = 800;

// rand() % span for a span that may be 0 or less (a period read as 0): no draw is lost, and
// nothing divides by zero.
int RandomBelow(int span) {
    int r = crt::rand();
    return span > 0 ? r % span : 0;
}

// Hands the command back with its own type, so it can be timed inside an Add or SSC_Dual call.
template <class Command>
Command* Timed(Command* command, int ticks) {
    command->SetDuration(ticks);
    return command;
}

}  // namespace

CLeaf::CLeaf() {
    SlideShow* slides = show.CreateSlideShow(this, 0);
    slides->GetSprite()->SetLayer(LAYER);
}

CLeaf::~CLeaf() {
    if (SlideShow* slides = GetSlideShow()) {
        slides->Stop();
        slides->SetListener(nullptr, 0);
    }
    show.Release();
}

SlideShow* CLeaf::GetSlideShow() const { return show.As<SlideShow>(); }

PckSprite* CLeaf::GetSprite() const {
    SlideShow* slides = GetSlideShow();
    return slides ? slides->GetPckSprite() : nullptr;
}

void CLeaf::StopAndHide() {
    if (SlideShow* slides = GetSlideShow()) {
        slides->Stop();
        slides->GetSprite()->SetVisible(false);
    }
}

void CLeaf::Prepare(int newMode) {
    // The old loop is stopped before the mode changes, so its remaining commands cannot mix with
    // the new set-up's.
    StopAndHide();
    mode = newMode;
    PckSprite* sprite = GetSprite();
    sprite->SetScale(1.0f, 1.0f);
    sprite->SetAngle(0.0f);
    sprite->SetAlpha(255);
}

void CLeaf::StartSwing(Pck* pic, int x, int y, float amp, int ticks) {
    Prepare(SWING);
    picture = pic;
    amplitude = amp;
    period = ticks;
    SlideShow* slides = GetSlideShow();
    slides->Add(new SSC_SetPck(picture, 0));
    slides->Add(new SSC_Move(x, y));
    // The pivot is the picture's bottom-right corner.
    a = picture ? picture->GetFrameWidth(0) : 0;
    b = picture ? picture->GetFrameHeight(0) : 0;
    Loop();
}

void CLeaf::StartPulse(Pck* pic, int x, int y, int lowAlpha, int highAlpha, int ticks) {
    Prepare(PULSE);
    picture = pic;
    low = lowAlpha;
    high = highAlpha;
    period = ticks;
    SlideShow* slides = GetSlideShow();
    slides->Add(new SSC_SetPck(picture, 0));
    slides->Add(new SSC_Move(x, y));
    Loop();
}

void CLeaf::StartCrossing(Pck* pic, int heightRange, int ticks) {
    Prepare(CROSSING);
    picture = pic;
    low = heightRange;
    period = ticks;
    a = picture ? picture->GetFrameWidth(0) : 0;
    // Draws the first row, 0..heightRange-1; Cycle draws the later ones.
    b = RandomBelow(low);
    SlideShow* slides = GetSlideShow();
    // At x = -width the picture lies just outside the left edge: one 60 wide starts at -60.
    slides->Add(new SSC_Move(-a, b));
    slides->Add(new SSC_SetPck(picture, 0));
    Loop();
}

void CLeaf::StartPopIn(Pck* pic, int placeIndex, int ticks) {
    Prepare(POP_IN);
    picture = pic;
    period = ticks;
    // An index outside the table takes the nearest end: 9 gives place 6.
    const decorations::Place place =
        decorations::LEAF_PLACES[static_cast<size_t>(std::clamp(placeIndex, 0, decorations::LEAVES - 1))];
    a = place.x;
    b = place.y;
    // Loop makes the sprite visible at once, so without this the leaf would stand at full size
    // during the wait before its first pop.
    GetSprite()->SetScale(0.0f, 0.0f);
    SlideShow* slides = GetSlideShow();
    slides->Add(new SSC_Move(a, b));
    slides->Add(new SSC_SetPck(picture, 0));
    Loop();
}

void CLeaf::Loop() {
    SlideShow* slides = GetSlideShow();
    slides->Add(new SSC_Msg(mode, 0));
    slides->GetSprite()->SetVisible(true);
}

int CLeaf::OnMessage(int, int, int code, int) {
    // Cycle must come before Loop: the next message has to queue behind the motion, or it would
    // return before the motion had played. A code that differs from the current mode ends here and
    // queues nothing.
    if (code >= SWING && code <= POP_IN && code == mode) {
        Cycle();
        Loop();
    }
    return 1;
}

void CLeaf::QueueWait(int ticks) {
    if (ticks > 0) GetSlideShow()->Add(new SSC_Wait(ticks));
}

void CLeaf::Cycle() {
    SlideShow* slides = GetSlideShow();
    const int P = period;
    switch (mode) {
    case SWING:
        // Out and back take P ticks each, so a period of 150 makes a swing of 300.
        slides->Add(Timed(new SSC_SinRotate(0.0f, amplitude, a, b), P));
        slides->Add(Timed(new SSC_SinRotate(amplitude, 0.0f, a, b), P));
        break;
    case PULSE: {
        // Rise and fall are drawn separately, each P..2P-1 ticks: 80..159 for a period of 80.
        const int up = P + RandomBelow(P);
        slides->Add(Timed(new SSC_AlphaFromTo(static_cast<float>(low), static_cast<float>(high)), up));
        const int down = P + RandomBelow(P);
        slides->Add(Timed(new SSC_AlphaFromTo(static_cast<float>(high), static_cast<float>(low)), down));
        break;
    }
    case CROSSING: {
        QueueWait(RandomBelow(2 * P));
        const int across = P + RandomBelow(P);
        // The target is one picture width past the usual right edge position, so the leaf leaves
        // the screen completely.
        slides->Add(Timed(new SSC_MorphTo(SCREEN_WIDTH + a, b), across));
        // The new row is drawn after the MorphTo was built with the old one; the Move then puts
        // the leaf back on the left, ready for the next crossing.
        b = RandomBelow(low);
        slides->Add(new SSC_Move(-a, b));
        break;
    }
    case POP_IN: {
        // For a period of 80 the leaf stays away for 400..1199 ticks, then grows and shrinks in 80
        // each.
        QueueWait(5 * P + RandomBelow(10 * P));
        constexpr double turn = 2.0 * std::numbers::pi;
        slides->Add(new SSC_Dual(Timed(new SSC_ScaleFromTo(0.0, 1.0), P), new SSC_RotateFromTo(0.0, turn)));
        slides->Add(new SSC_Dual(Timed(new SSC_ScaleFromTo(1.0, 0.0), P), new SSC_RotateFromTo(0.0, turn)));
        break;
    }
    default:
        break;
    }
}
