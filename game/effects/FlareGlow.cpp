/*
 * Creates the copy's slide show and reaches its sprite through that show.
 */
#include "game/effects/FlareGlow.h"

#include "engine/anim/SlideShow.h"

FlareGlow::FlareGlow() { show.CreateSlideShow(); }

PckSprite* FlareGlow::GetSprite() const { return SlideShow::PckSpriteOf(show); }
