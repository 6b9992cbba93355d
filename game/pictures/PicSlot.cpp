#include "game/pictures/PicSlot.h"

#include "engine/scene/Pck.h"

#include <new>

PicSlot::~PicSlot() { Forget(); }

Pck* PicSlot::Get(const char* name, bool colorKey) { return GetFrames(name, colorKey, 1, 15); }

Pck* PicSlot::GetFrames(const char* name, bool colorKey, int frameCount, int framesPerRow) {
    if (pck_ == nullptr) {
        pck_ = new (std::nothrow) Pck(name, colorKey, frameCount, framesPerRow);
    }
    return pck_;
}

void PicSlot::Forget() {
    // ~Pck only drops its frame table and its texture-bank reference by name; the texture bank
    // owns the texture itself.
    delete pck_;
    pck_ = nullptr;
}
