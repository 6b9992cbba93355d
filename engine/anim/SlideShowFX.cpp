/*
 * Aims the queue at its own effect sprite and stops it before that sprite is destroyed.
 */
#include "engine/anim/SlideShowFX.h"

SlideShowFX::SlideShowFX() { SetTarget(&sprite); }

SlideShowFX::~SlideShowFX() { Stop(); }
