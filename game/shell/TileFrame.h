#pragma once
// A panel of 25-pixel tiles around a stretched see-through background. One corner can show
// a speech-bubble tail that points at the spot the panel talks about. A plain object owned by
// whoever made it; it owns its sprites.

#include <vector>

class PckSprite;

class TileFrame {
public:
    static constexpr int TILE = 25;
    static constexpr int TILE_LAYER = 510;
    static constexpr int BACKGROUND_LAYER = 500;

    // Rows before columns: the inner tiles, with the top-left corner at (x, y).
    TileFrame(int x, int y, int rows, int cols);
    ~TileFrame() { Clear(); }
    TileFrame(const TileFrame&) = delete;
    TileFrame& operator=(const TileFrame&) = delete;

    static int WidthFor(int cols) { return cols * TILE + 2 * TILE; }
    static int HeightFor(int rows) { return rows * TILE + 2 * TILE; }

    // 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right; any other value: no pointer.
    void SetPointerCorner(int corner);
    // Tiles on layer + 1, the background on layer.
    void SetLayer(int layer);
    void MoveBy(int dx, int dy);
    void SetAlpha(int alpha);
    void Clear();

    // Corners (top-left, top-right, bottom-left, bottom-right), then each row's left and right
    // edge, then each column's top and bottom edge, the background last.
    const std::vector<PckSprite*>& Sprites() const { return sprites; }
    PckSprite* Background() const { return background; }

private:
    std::vector<PckSprite*> sprites;
    PckSprite* background = nullptr;
};
