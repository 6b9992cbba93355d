#pragma once
// The driver the captions share: a script of up to four phases run on slide shows. A phase
// hook counts the slide shows it drives and queues on each the phase's commands followed by
// SSC_Msg (1, 0); every report that comes back counts one off, and when the count reaches 0
// the next phase starts. After the fourth phase comes Finish, then the caption kills itself.
//
// A hook left at its default only runs Step, whose report comes straight back while the main
// slide show is idle, so such a phase takes no time. The most-derived constructor ends with
// Step (never the base constructor: there the default hooks would run the whole script and kill
// the caption before it is built), which is how phase 1 starts during construction.
//
// A killed caption reports nothing more: its slide shows may still run out in the tick it dies
// in, and its listener may be gone by then.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

class Pck;
class PckSprite;
class SlideShow;
class SlideShowCommand;

class AbstractSpoiler : public Actor {
public:
    // The layer every caller puts captions on.
    static constexpr int CAPTION_LAYER = 400;

    AbstractSpoiler();
    // The holders kill the slide shows, which take their sprites with them.
    ~AbstractSpoiler() override = default;

    // The phase driver: every message from the slide shows, whatever its code.
    int OnMessage(int senderTag, int a, int code, int value) override;

    virtual void Phase1();
    virtual void Phase2();
    virtual void Phase3();
    virtual void Phase4();
    virtual void Finish();

    // One more report to wait for, then SSC_Msg (100, 0) on the main slide show. The count goes
    // up first: the report comes back inside the queueing when the slide show is idle.
    void Step();

    int GetPhase() const { return phase; }
    int GetPendingSignals() const { return pendingSignals; }
    SlideShow* GetSlideShow() const;
    PckSprite* GetSprite() const;

protected:
    // Queues the command and SSC_Msg (1, 0) on the slide show. The hook raises the pending
    // count by the number of slide shows it drives before it queues on the first of them.
    static void Drive(SlideShow* show, SlideShowCommand* command);
    // A long command of the given length.
    template <class T, class... Args>
    static T* Timed(int ticks, Args... args) {
        T* command = new T(args...);
        command->SetDuration(ticks);
        return command;
    }
    static PckSprite* SpriteOf(const ActorHolder& holder);
    // A slide show for a further sprite, reporting to this caption.
    SlideShow* MakeShow(ActorHolder& holder);
    // Width and height of a picture's frame 0 (0 for no picture).
    static int FrameWidth(Pck* pck);
    static int FrameHeight(Pck* pck);
    // Shows frame `frame` of the picture, opaque, at (x, y) on the layer.
    static void Place(PckSprite* sprite, int layer, Pck* pck, int frame, int x, int y);

    ActorHolder slideShow;
    int pendingSignals = 0;
    int phase = 0;
};
