/*
 * Aims the queue at its own sprite; Stop() runs before the members are destroyed.
 */
#include "engine/anim/SlideShow.h"

SlideShow::SlideShow() { SetTarget(&sprite); }

SlideShow::~SlideShow() { Stop(); }
