/*
 * Builds a bordered panel out of separate sprites and then handles them as one object. The
 * constructor puts every sprite, the background included, into one list, so moving, fading and
 * deleting are plain loops over it. Two methods need more than that: the corner switch relies on
 * the four corners being first in the list, and the layer change on the separate background
 * pointer. After Clear the list is empty and the pointer null, so the other methods do nothing.
 */
#include "game/shell/TileFrame.h"

#include "engine/scene/PckSprite.h"
#include "game/pictures/Pictures.h"

namespace {
// Frames of "frame" and "frame_corners", three tiles a row.
constexpr int F_TOP_LEFT = 0, F_TOP = 1, F_TOP_RIGHT = 2, F_LEFT = 3, F_RIGHT = 5;
constexpr int F_BOTTOM_LEFT = 6, F_BOTTOM = 7, F_BOTTOM_RIGHT = 8;
constexpr int CORNER_FRAMES[4] = {F_TOP_LEFT, F_TOP_RIGHT, F_BOTTOM_LEFT, F_BOTTOM_RIGHT};
// The background leaves the outer part of the border tiles uncovered.
constexpr int MARGIN_X = 14, MARGIN_Y = 12;
// The "transparent" picture is 32 pixels square.
constexpr float BACKGROUND_UNIT = 0.03125f;
}  // namespace

TileFrame::TileFrame(int x, int y, int rows, int cols) {
    Pck* tiles = GetPicFrame();
    auto add = [&](Pck* pack, int frame, int px, int py, int layer) {
        auto* sprite = new PckSprite;
        sprite->SetPck(pack, frame);
        sprite->SetLayer(layer);
        sprite->SetPos(px, py);
        sprites.push_back(sprite);
        return sprite;
    };
    const int right = x + cols * TILE + TILE;
    const int bottom = y + rows * TILE + TILE;
    add(tiles, F_TOP_LEFT, x, y, TILE_LAYER);
    add(tiles, F_TOP_RIGHT, right, y, TILE_LAYER);
    add(tiles, F_BOTTOM_LEFT, x, bottom, TILE_LAYER);
    add(tiles, F_BOTTOM_RIGHT, right, bottom, TILE_LAYER);
    for (int i = 0; i < rows; ++i) {
        add(tiles, F_LEFT, x, y + TILE + TILE * i, TILE_LAYER);
        add(tiles, F_RIGHT, right, y + TILE + TILE * i, TILE_LAYER);
    }
    for (int j = 0; j < cols; ++j) {
        add(tiles, F_TOP, x + TILE + TILE * j, y, TILE_LAYER);
        add(tiles, F_BOTTOM, x + TILE + TILE * j, bottom, TILE_LAYER);
    }
    background = add(GetPicTransparent(), 0, x + MARGIN_X, y + MARGIN_Y, BACKGROUND_LAYER);
    // 22 and 26 are the 50 pixels of border less the margin on both sides (50 - 28 and 50 - 24).
    // With 20 columns the width is 522 pixels, a scale of 16.3125, inside a panel of 550.
    background->SetScale((cols * TILE + 22) * BACKGROUND_UNIT, (rows * TILE + 26) * BACKGROUND_UNIT);
}

void TileFrame::SetPointerCorner(int corner) {
    if (sprites.size() < 4) return;
    // All four corners are set on every call, so a tail shown earlier turns back into a plain
    // corner.
    for (int c = 0; c < 4; ++c) {
        bool pointer = corner == c + 1;
        sprites[c]->SetPck(pointer ? GetPicFrameCorners() : GetPicFrame(), CORNER_FRAMES[c]);
    }
}

void TileFrame::SetLayer(int layer) {
    // This loop raises the background too, so the next line has to follow it to put the background
    // back beneath the tiles.
    for (PckSprite* sprite : sprites) sprite->SetLayer(layer + 1);
    if (background) background->SetLayer(layer);
}

void TileFrame::MoveBy(int dx, int dy) {
    for (PckSprite* sprite : sprites) sprite->SetPos(sprite->GetX() + dx, sprite->GetY() + dy);
}

void TileFrame::SetAlpha(int alpha) {
    for (PckSprite* sprite : sprites) sprite->SetAlpha(alpha);
}

void TileFrame::Clear() {
    for (PckSprite* sprite : sprites) {
        sprite->SetPck(nullptr, 0);
        delete sprite;
    }
    sprites.clear();
    background = nullptr;
}
