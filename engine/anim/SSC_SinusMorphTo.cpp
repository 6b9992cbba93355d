/*
 * Supplies the easing curve; it gives about 0.09 at a quarter of the time and 0.5 at half.
 */
#include "engine/anim/SSC_SinusMorphTo.h"

#include <cmath>
#include <numbers>

double SSC_SinusMorphTo::Curve(double t) {
    constexpr double twoPi = 2.0 * std::numbers::pi;
    return t - std::sin(twoPi * t) / twoPi;
}
