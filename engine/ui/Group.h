#pragma once
// A set of sprites carried on one group sprite, which can slide in from above the screen and
// out again. The owner sets the area first and makes itself the slide show's listener to hear
// (0, 3, 0) when a slide-in has finished and (0, 5, value) when a slide-out has.
// Used as a second base next to Actor by the list-like widgets and the game's sliding panels.

#include "engine/scene/ActorHolder.h"
#include "engine/scene/Rect.h"

class GroupSprite;
class SlideShow;

inline constexpr int GROUP_SLIDE_TICKS = 16;
inline constexpr int GROUP_SLID_IN = 3;
inline constexpr int GROUP_SLID_OUT = 5;

class Group {
public:
    Group();
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // From h pixels above the screen (h = the area's height) down to the area, decelerating.
    // A group takes one slide per way: a slide-in asked for again before a slide-out does
    // nothing, and so does a second slide-out before the next slide-in, so a double click on a
    // sliding panel queues one slide and one report. False when it did nothing.
    bool SlideIn();
    // Up to 1.2 h above the screen; the report carries the value.
    bool SlideOut(int value);

    GroupSprite* GetGroupSprite() const { return sprite; }
    SlideShow* GetGroupSlideShow() const;

    // 0 before any slide, 1 after SlideIn, 2 after SlideOut.
    int state = 0;
    Rect area;

protected:
    GroupSprite* sprite = nullptr;
    ActorHolder slideShow;
};
