#pragma once
// The field's owner in tests: a recording actor and the current FieldHost, holding a real
// FieldGrid and Scoring. Besides the messages of its children and the mouse events of the
// zones it owns, it records the tips, final sounds and splash skips asked of it, and has switches
// for "play state current" and "finale done" (shakes are allowed while play is current and
// the finale is not done; final sounds play only while play is current).
//
// Destroy it before the grid's platforms are swept: its grid detaches and kills them, and the
// host registration is gone before their destructors run, as with the real game object.

#include "TestSupport.h"
#include "engine/scene/ActorHolder.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldHost.h"
#include "game/play/Scoring.h"

#include <vector>

namespace test {

class FieldTestHost : public RecordingActor, public FieldHost {
public:
    struct Tip {
        int tip, x, y;
        bool operator==(const Tip&) const = default;
    };

    // Keys are not the field's: it passes them on, as an actor that has no use for them does.
    FieldTestHost() : scoring_(new Scoring()) { keyResult = 0; }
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

    bool playCurrent = true;
    bool finaleDone = false;
    std::vector<Tip> tips;
    std::vector<int> finalSounds;
    int skips = 0;

private:
    FieldGrid grid_;
    ActorHolder scoring_;
};

}  // namespace test
