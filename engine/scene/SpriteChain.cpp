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
    CheckChain(
        SpriteChain::First(), SpriteChain::Last(), SpriteChain::Count(), [](Sprite* s) { return s->Next(); },
        [](Sprite* s) { return s->Prev(); }, [](Sprite* s) { return s->GetLayer(); });
}

int GetSpriteCount() { return SpriteChain::Count(); }
