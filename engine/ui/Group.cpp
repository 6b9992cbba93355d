#include "engine/ui/Group.h"

#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_SpeedDownTo.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/GroupSprite.h"

Group::Group() {
    SlideShow* show = slideShow.CreateSlideShow(nullptr, 0);
    sprite = new GroupSprite(0, 0);
    show->SetTarget(sprite);
}

Group::~Group() {
    // The slide show is only killed here and lives on until the sweep: it must neither move
    // the sprite deleted below nor report to an owner that is going away.
    if (SlideShow* show = GetGroupSlideShow()) {
        show->Stop();
        show->SetTarget(nullptr);
        show->SetListener(nullptr, 0);
    }
    slideShow.Release();
    delete sprite;
}

SlideShow* Group::GetGroupSlideShow() const { return slideShow.As<SlideShow>(); }

bool Group::SlideIn() {
    if (state == 1) return false;
    SlideShow* show = GetGroupSlideShow();
    int h = area.bottom - area.top + 1;
    show->Add(new SSC_Move(area.left, -h));
    auto* down = new SSC_SpeedDownTo(area.left, area.top);
    down->SetDuration(GROUP_SLIDE_TICKS);
    show->Add(down);
    show->Add(new SSC_Msg(GROUP_SLID_IN, 0));
    state = 1;
    return true;
}

bool Group::SlideOut(int value) {
    if (state == 2) return false;
    SlideShow* show = GetGroupSlideShow();
    int h = area.bottom - area.top + 1;
    auto* up = new SSC_SpeedDownTo(area.left, static_cast<int>(-h * 1.2));
    up->SetDuration(GROUP_SLIDE_TICKS);
    show->Add(up);
    show->Add(new SSC_Msg(GROUP_SLID_OUT, value));
    state = 2;
    return true;
}
