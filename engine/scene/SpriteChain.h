#pragma once
// Every live sprite in one doubly linked list, sorted by layer (ascending), drawn from first to
// last. At most MAX_SPRITES sprites.

#include "engine/scene/Rect.h"

class Sprite;

class SpriteChain {
public:
    static Sprite* First() { return first; }
    static Sprite* Last() { return last; }
    static int Count() { return count; }
    // Draws every visible sprite, first to last, with the clip rectangle.
    static void DrawAll(Rect clip);

private:
    friend class Sprite;
    static Sprite* first;
    static Sprite* last;
    static int count;
};

// Throws std::out_of_range "The chain of sprites is not ordered!" or "Number of sprites
// mismatches to the count of them!" when the chain is broken.
void CheckSpriteChain();
int GetSpriteCount();
