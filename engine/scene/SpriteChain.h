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

// The check over any doubly linked list of nodes with a layer (the chain's own walk).
template <class Node, class NextF, class PrevF, class LayerF>
void CheckChain(Node* first, Node* last, int count, NextF next, PrevF prev, LayerF layer);

// Throws std::out_of_range "The chain of sprites is not ordered!" or "Number of sprites
// mismatches to the count of them!" when the chain is broken.
void CheckSpriteChain();
int GetSpriteCount();

#include <stdexcept>

template <class Node, class NextF, class PrevF, class LayerF>
void CheckChain(Node* first, Node* last, int count, NextF next, PrevF prev, LayerF layer) {
    for (Node* s = last; s; s = prev(s))
        if (next(s) && layer(s) > layer(next(s))) throw std::out_of_range("The chain of sprites is not ordered!");
    int back = 0;
    for (Node* s = last; s; s = prev(s)) ++back;
    if (back != count) throw std::out_of_range("Number of sprites mismatches to the count of them!");
    int forward = 0;
    for (Node* s = first; s; s = next(s)) ++forward;
    if (forward != count) throw std::out_of_range("Number of sprites mismatches to the count of them!");
}
