/*
 * Animates a group of glow sprites that share one picture by walking each one's scale at random.
 * Create builds them without a picture, Start shows them, and Fade pulls the walk downwards until
 * all are near their smallest size. The flare then turns HIDDEN, and the next Tick takes the
 * pictures off.
 */
#include "game/effects/CAbstractFlare.h"

#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "platform/crt/CrtRandom.h"

CAbstractFlare::~CAbstractFlare() { Clear(); }

// Gives -k..k in 201 even steps: with k 0.5, a draw of 150 becomes 50 and returns 0.25.
float CAbstractFlare::RandomStep(float k) {
    return static_cast<float>(crt::rand() % 201 - 100) * k / 100.0f;
}

// Gives -k..0, so with a positive k it never speeds growth up.
float CAbstractFlare::RandomStepDown(float k) {
    return static_cast<float>(crt::rand() % 101 - 100) * k / 100.0f;
}

void CAbstractFlare::Tick() {
    if (state == HIDDEN) {
        for (auto& glow : glows)
            if (PckSprite* sprite = glow->GetSprite()) sprite->SetPck(nullptr, 0);
        return;
    }
    Animate();
}

bool CAbstractFlare::WalkScale(FlareGlow& glow) {
    const FlareParams& p = params;
    bool fading = state == FADING;
    // The random step changes the velocity, not the scale, so the size drifts instead of
    // jittering.
    glow.scaleVelocity += fading ? RandomStepDown(p.scaleStep) : RandomStep(p.scaleStep);
    glow.scaleVelocity = ClampFlare(glow.scaleVelocity, p.scaleVelocityMin, p.scaleVelocityMax);
    glow.scale += glow.scaleVelocity;
    glow.scale = ClampFlare(glow.scale, fading ? p.scaleMinFading : p.scaleMinRunning, p.scaleMax);
    // The limits apply to the glow's own scale; flareScale is multiplied in for display only.
    if (PckSprite* sprite = glow.GetSprite()) sprite->SetScale(glow.scale * flareScale, glow.scale * flareScale);
    // Being within fadeMargin of the floor counts as faded, so the glow need not land on it
    // exactly.
    return fading && glow.scale < p.scaleMinFading + p.fadeMargin;
}

void CAbstractFlare::EndWalk(bool allFaded) {
    if (state == FADING && allFaded) state = HIDDEN;
}

void CAbstractFlare::Animate() {
    // The loop does not stop at the first unfaded glow, because each must still take its step.
    // With no glows this stays true and a fade ends on its first tick.
    bool allFaded = true;
    for (auto& glow : glows)
        if (!WalkScale(*glow)) allFaded = false;
    EndWalk(allFaded);
}

void CAbstractFlare::Create(int count, Pck* pck, int layer) {
    picture = pck;
    // A repeated Create replaces the old glows instead of adding to them.
    Clear();
    float centerX = pck ? static_cast<float>(pck->GetFrameWidth(0)) * 0.5f : 0.0f;
    float centerY = pck ? static_cast<float>(pck->GetFrameHeight(0)) * 0.5f : 0.0f;
    for (int i = 0; i < count; ++i) {
        auto glow = std::make_unique<FlareGlow>();
        PckSprite* sprite = glow->GetSprite();
        // Shown once so the sprite takes the picture's size, then taken off until Start.
        sprite->SetPck(pck, 0);
        sprite->SetCenteredScaling(true);
        sprite->SetScale(flareScale * 0.8f, flareScale * 0.8f);
        sprite->SetRotationCenter(centerX, centerY);
        sprite->SetPck(nullptr, 0);
        sprite->SetAlpha(0);
        sprite->SetLayer(layer);
        glows.push_back(std::move(glow));
    }
}

void CAbstractFlare::Start() {
    for (auto& glow : glows)
        if (PckSprite* sprite = glow->GetSprite()) sprite->SetPck(picture, 0);
    state = RUNNING;
}

void CAbstractFlare::Fade() {
    // A hidden flare stays hidden; FADING would set it animating again.
    if (state != HIDDEN) state = FADING;
}

void CAbstractFlare::SetPosition(int px, int py) { SetPositionF(static_cast<float>(px), static_cast<float>(py)); }

// At flareScale 0.5 the shift is 16, so x 100 puts the corner at 84. The shift is cut to whole
// pixels.
void CAbstractFlare::SetPositionF(float px, float py) {
    x = px;
    y = py;
    // Centred scaling keeps a copy's middle still; this shifts the corner so a flare scaled
    // down still sits on the spot its users aim for.
    float off = static_cast<float>(static_cast<int>((1.0f - flareScale) * 32.0f));
    for (auto& glow : glows)
        if (PckSprite* sprite = glow->GetSprite()) sprite->SetPosF(x - off, y - off);
}

// Only stores the value: sprites take the new size at their next WalkScale and the new shift at
// the next SetPosition.
void CAbstractFlare::SetScale(float scale) { flareScale = scale; }

void CAbstractFlare::Clear() { glows.clear(); }
