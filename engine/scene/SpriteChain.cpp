#include "engine/scene/SpriteChain.h"

#include "engine/scene/Sprite.h"

#include <stdexcept>

Sprite* SpriteChain::first = nullptr;
Sprite* SpriteChain::last = nullptr;
int SpriteChain::count = 0;

void SpriteChain::DrawAll(Rect clip) {
    for (Sprite* s = first; s; s = s->Next())
        if (s->IsVisible()) s->Draw(clip);
}

void CheckSpriteChain() {
    for (Sprite* s = SpriteChain::Last(); s; s = s->Prev())
        if (s->Next() && s->GetLayer() > s->Next()->GetLayer())
            throw std::out_of_range("The chain of sprites is not ordered!");
    int back = 0;
    for (Sprite* s = SpriteChain::Last(); s; s = s->Prev()) ++back;
    if (back != SpriteChain::Count()) throw std::out_of_range("Number of sprites mismatches to the count of them!");
    int forward = 0;
    for (Sprite* s = SpriteChain::First(); s; s = s->Next()) ++forward;
    if (forward != SpriteChain::Count()) throw std::out_of_range("Number of sprites mismatches to the count of them!");
}

int GetSpriteCount() { return SpriteChain::Count(); }
