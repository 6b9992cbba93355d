/*
 * Progress lags behind time: half the duration covers a quarter of the distance.
 */
#include "engine/anim/SSC_SpeedUpTo.h"

double SSC_SpeedUpTo::Curve(double t) {
    return t * t;
}
