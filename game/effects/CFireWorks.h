#pragma once
// One firework of the show after a won level: an endless chain of bursts, each a random effect
// of its kind's table at a random place, shown for a random while, then a random pause. Kind 1
// fires sparklers, kinds 2 to 4 salutes; any other kind shows nothing but keeps its rhythm.

#include "engine/scene/ActorHolder.h"
#include "engine/scene/Actor.h"

#include <array>
#include <cstddef>

class FXSprite;
class SlideShowFX;

struct FireworkBurst {
    const char* effect;
    int xBase, xSpan;
    int yBase, ySpan;
};

inline constexpr std::array<FireworkBurst, 4> SPARKLER_BURSTS = {{
    {"svecha_gold.fx", 100, 600, 200, 300},
    {"svecha_left_gold.fx", 400, 300, 200, 300},
    {"svecha_left_grin.fx", 400, 300, 200, 300},
    {"svecha_right_gold.fx", 100, 300, 200, 300},
}};

inline constexpr std::array<FireworkBurst, 11> SALUTE_BURSTS = {{
    {"salut_blue.fx", 100, 600, 100, 400},
    {"salut_gold.fx", 100, 600, 100, 400},
    {"salut_red.fx", 100, 600, 100, 400},
    {"salut_svecha.fx", 100, 600, 200, 300},
    {"salut_svecha_left.fx", 400, 300, 200, 300},
    {"salut_svecha_right.fx", 100, 300, 200, 300},
    {"salut_sinii.fx", 100, 600, 100, 400},
    {"salut_01.fx", 100, 600, 100, 400},
    {"salut_02.fx", 100, 600, 100, 400},
    {"salut_cazual_01.fx", 100, 600, 100, 400},
    {"salut_cazual_02.fx", 100, 600, 100, 400},
}};

class CFireWorks : public Actor {
public:
    static constexpr int SPARKLER = 1;
    static constexpr int BURST_CODE = 1;

    CFireWorks();
    // Kills the slide show, and with it the burst's emitters.
    ~CFireWorks() override;

    // The chain's own SSC_Msg (code 1): the next burst.
    int OnMessage(int senderTag, int a, int code, int value) override;

    void SetKind(int value) { kind = value; }
    int GetKind() const { return kind; }
    // Starts the chain: the first burst comes within this call.
    void Start();
    // Ends the chain: the slide show stops (its queue is killed) and the burst's emitters go.
    void Stop();

    SlideShowFX* GetSlideShow() const;
    FXSprite* GetSprite() const;

    int kind = SPARKLER;

private:
    void Burst();

    ActorHolder show;
};
