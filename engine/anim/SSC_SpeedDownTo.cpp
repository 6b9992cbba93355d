/*
 * Progress runs ahead of time: a quarter of the duration covers half the distance.
 */
#include "engine/anim/SSC_SpeedDownTo.h"

#include <cmath>

double SSC_SpeedDownTo::Curve(double t) {
    return std::sqrt(t);
}
