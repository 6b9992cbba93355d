#pragma once
// A soft glow made of a few copies of one picture stacked on one spot. Every tick each copy's
// scale (and, in a CFlare, its angle and alpha) drifts by a bounded random walk, so the copies
// never line up. Fading biases the scale walk downward until every copy has shrunk away; the
// flare then hides itself.
//
// Usual order: construct, SetScale (optional), Create, change params, SetPosition, Start; later
// Fade or Kill. The random draws come from crt::rand in a fixed order, which seeded play relies on.

#include "engine/scene/Actor.h"
#include "game/effects/FlareGlow.h"
#include "game/effects/FlareParams.h"

#include <memory>
#include <vector>

class Pck;

class CAbstractFlare : public Actor {
public:
    static constexpr int HIDDEN = 0;
    static constexpr int RUNNING = 1;
    static constexpr int FADING = 3;

    CAbstractFlare() = default;
    // Clear: the copies' slide shows die with the flare.
    ~CAbstractFlare() override;

    // Hidden: takes the picture off every copy. Running or Fading: Animate.
    void Tick() override;
    // One walk step of the scale of every copy (one draw per copy).
    virtual void Animate();

    // Replaces the copies with `count` new ones of frame 0 of the picture on the layer, sized by
    // the picture but showing nothing until Start.
    void Create(int count, Pck* picture, int layer);
    // Every copy shows the picture; the walk runs (again) from the copies' current values.
    void Start();
    // Unless hidden, the copies start shrinking away.
    void Fade();
    void SetPosition(int x, int y);
    // Every copy's sprite goes to (x - off, y - off), off = trunc((1 - flare scale) * 32).
    void SetPositionF(float x, float y);
    // Multiplies every copy's scale from the next Create, SetPositionF and walk step on.
    void SetScale(float scale);
    // Kills every copy's slide show and forgets the copies.
    void Clear();

    int GetState() const { return state; }
    Pck* GetPicture() const { return picture; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetScale() const { return flareScale; }
    const std::vector<std::unique_ptr<FlareGlow>>& Glows() const { return glows; }

    FlareParams params;

protected:
    // The scale part of one copy's step: velocity, scale, the sprite's scale. True when the copy
    // counts as faded (only while fading).
    bool WalkScale(FlareGlow& glow);
    // After the last copy: a fading flare whose copies are all faded is hidden.
    void EndWalk(bool allFaded);

    // The runtime's random numbers: r(k) in -k..k, rneg(k) in -k..0.
    static float RandomStep(float k);
    static float RandomStepDown(float k);

    int state = HIDDEN;
    std::vector<std::unique_ptr<FlareGlow>> glows;
    Pck* picture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float flareScale = 1.0f;
};
