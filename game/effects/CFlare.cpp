/*
 * Advances every copy of the flare by one tick. The shared base walks the scale and reports
 * whether a copy has faded; this code then walks angle and alpha and pushes them to the copy's
 * sprite. EndWalk gets the combined answer after the loop.
 */
#include "game/effects/CFlare.h"

#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"

#include <numbers>

void CFlare::Animate() {
    constexpr float PI = std::numbers::pi_v<float>;
    const FlareParams& p = params;
    float centerX = picture ? static_cast<float>(picture->GetFrameWidth(0)) * 0.5f : 0.0f;
    float centerY = picture ? static_cast<float>(picture->GetFrameHeight(0)) * 0.5f : 0.0f;
    bool allFaded = true;
    // Copy after copy, scale then angle then alpha: the order of the draws is fixed.
    for (auto& glowPtr : glows) {
        FlareGlow& glow = *glowPtr;
        // WalkScale runs for every copy even once one is known not to have faded, as it also moves
        // the copy.
        if (!WalkScale(glow)) allFaded = false;

        glow.angularVelocity += RandomStep(p.angularStep);
        glow.angularVelocity = ClampFlare(glow.angularVelocity, p.angularVelocityMin, p.angularVelocityMax);
        glow.angle += glow.angularVelocity;
        // Wraps by one turn before clamping: 3.2 becomes about -3.08, which angleMin..angleMax
        // then limits.
        if (glow.angle < -PI) glow.angle += 2.0f * PI;
        if (glow.angle > PI) glow.angle -= 2.0f * PI;
        glow.angle = ClampFlare(glow.angle, p.angleMin, p.angleMax);

        glow.alphaVelocity += RandomStep(p.alphaStep);
        glow.alphaVelocity = ClampFlare(glow.alphaVelocity, p.alphaVelocityMin, p.alphaVelocityMax);
        glow.alpha += glow.alphaVelocity;
        glow.alpha = ClampFlare(glow.alpha, p.alphaMin, p.alphaMax);

        if (PckSprite* sprite = glow.GetSprite()) {
            sprite->SetRotationCenter(centerX, centerY);
            sprite->SetAngle(glow.angle);
            sprite->SetAlpha(static_cast<int>(glow.alpha));
        }
    }
    EndWalk(allFaded);
}
