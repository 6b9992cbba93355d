#include "engine/scene/SpriteChain.h"

#include "engine/scene/Sprite.h"

#include <stdexcept>

Sprite* SpriteChain::first = nullptr;
Sprite* SpriteChain::last = nullptr;
int SpriteChain::count = 0;

void SpriteChain::DrawAll(Rect clip) {
    for (Sprite* s = first; s;) {
        Sprite* next = s->Next();
        // The chain is in layer order, not in memory order: the next sprite is fetched while
        // this one draws.
        if (next) {
            __builtin_prefetch(next);
            __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
        }
        if (s->IsVisible()) s->Draw(clip);
        s = next;
    }
}

void CheckSpriteChain() {
    CheckChain(
        SpriteChain::First(), SpriteChain::Last(), SpriteChain::Count(), [](Sprite* s) { return s->Next(); },
        [](Sprite* s) { return s->Prev(); }, [](Sprite* s) { return s->GetLayer(); });
}

int GetSpriteCount() { return SpriteChain::Count(); }
