/*
 * Turns messages from slide shows into a script of phases. Step and Drive end what they queue with
 * a message, pendingSignals holds how many are still to come, and OnMessage runs the next phase
 * hook when the last one arrives. A hook that queues nothing and raises no count would stop the
 * script there.
 */
#include "game/effects/AbstractSpoiler.h"

#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"

AbstractSpoiler::AbstractSpoiler() { slideShow.CreateSlideShow(this, 0); }

SlideShow* AbstractSpoiler::GetSlideShow() const { return slideShow.As<SlideShow>(); }

PckSprite* AbstractSpoiler::GetSprite() const { return SpriteOf(slideShow); }

PckSprite* AbstractSpoiler::SpriteOf(const ActorHolder& holder) { return SlideShow::PckSpriteOf(holder); }

SlideShow* AbstractSpoiler::MakeShow(ActorHolder& holder) { return holder.CreateSlideShow(this, 0); }

int AbstractSpoiler::FrameWidth(Pck* pck) { return pck ? pck->GetFrameWidth(0) : 0; }
int AbstractSpoiler::FrameHeight(Pck* pck) { return pck ? pck->GetFrameHeight(0) : 0; }

void AbstractSpoiler::Place(PckSprite* sprite, int layer, Pck* pck, int frame, int x, int y) {
    sprite->SetLayer(layer);
    sprite->SetPck(pck, frame);
    sprite->SetPos(x, y);
    sprite->SetAlpha(255);
}

void AbstractSpoiler::Phase1() { Step(); }
void AbstractSpoiler::Phase2() { Step(); }
void AbstractSpoiler::Phase3() { Step(); }
void AbstractSpoiler::Phase4() { Step(); }
void AbstractSpoiler::Finish() {}

void AbstractSpoiler::Step() {
    // Raised after the queueing, an immediate report would take the count from 0 to -1, and the
    // script would never move on.
    ++pendingSignals;
    if (SlideShow* show = GetSlideShow()) show->Add(new SSC_Msg(100, 0));
}

void AbstractSpoiler::Drive(SlideShow* show, SlideShowCommand* command) {
    show->Add(command);
    show->Add(new SSC_Msg(1, 0));
}

int AbstractSpoiler::OnMessage(int, int, int, int) {
    if (IsDead()) return 1;
    // Three driven shows take the count through 2 and 1 to 0, so the slowest show decides when the
    // phase ends.
    if (--pendingSignals != 0) return 1;
    // The phase number goes up before its hook runs: a hook that takes no time re-enters here.
    switch (phase) {
        case 0: phase = 1; Phase1(); break;
        case 1: phase = 2; Phase2(); break;
        case 2: phase = 3; Phase3(); break;
        case 3: phase = 4; Phase4(); break;
        default:
            // Finish comes before Kill so that the hook still runs on a live caption.
            Finish();
            Kill();
            break;
    }
    return 1;
}
