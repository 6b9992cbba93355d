#pragma once
// The field's owner in tests: an actor and the current FieldHost, holding a real FieldGrid and
// Scoring. It records every message of its children (tag, a, code, value), every mouse event
// of the zones it owns, the tips, final sounds and splash skips asked of it, and has switches
// for "play state current" and "finale done" (shakes are allowed while play is current and
// the finale is not done; final sounds play only while play is current).
//
// Destroy it before the grid's platforms are swept: its grid detaches and kills them, and the
// host registration is gone before their destructors run, as with the real game object.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldHost.h"
#include "game/play/Scoring.h"

#include <vector>

namespace test {

class FieldTestHost : public Actor, public FieldHost {
public:
    struct Message {
        int tag, a, code, value;
        bool operator==(const Message&) const = default;
    };
    struct Mouse {
        int code, value;
        bool operator==(const Mouse&) const = default;
    };
    struct Tip {
        int tip, x, y;
        bool operator==(const Tip&) const = default;
    };

    FieldTestHost() : scoring_(new Scoring()) {}
    ~FieldTestHost() override { grid_.Clear(); }

    Actor& FieldOwner() override { return *this; }
    FieldGrid& Grid() override { return grid_; }
    Scoring& GetScoring() { return *scoring_.As<Scoring>(); }
    void ReportPlateHit() override {
        GetScoring().SetPlateHit(1);
        GetScoring().PlayPlateSound();
    }
    void RequestTip(int tip, int x, int y) override { tips.push_back({tip, x, y}); }
    void SkipLevelSplash() override { ++skips; }
    void PlayBonusFinalSound(int kind) override {
        if (playCurrent) finalSounds.push_back(kind);
    }
    bool ShakesAllowed() const override { return playCurrent && !finaleDone; }

    int OnMessage(int senderTag, int a, int code, int value) override {
        messages.push_back({senderTag, a, code, value});
        return 1;
    }
    int OnMouse(int code, int value) override {
        mouse.push_back({code, value});
        return 1;
    }

    // Messages from children with this tag.
    std::vector<Message> From(int tag) const {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.tag == tag) out.push_back(m);
        return out;
    }

    bool playCurrent = true;
    bool finaleDone = false;
    std::vector<Message> messages;
    std::vector<Mouse> mouse;
    std::vector<Tip> tips;
    std::vector<int> finalSounds;
    int skips = 0;

private:
    FieldGrid grid_;
    ActorHolder scoring_;
};

}  // namespace test
