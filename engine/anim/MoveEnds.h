#pragma once
// The two ends of a move to a point, kept by the commands that carry their target there: the
// point the owner gives, and the position the target stood on when the command started.

class Sprite;

class MoveEnds {
public:
    MoveEnds(int x, int y) : x(x), y(y) {}

    int x;
    int y;

protected:
    // Takes the start from where the target stands, truncated to whole pixels.
    void TakeStart(const Sprite& target);
    // At the last step puts the target exactly on (x, y), whatever the path computed, and
    // says so; before it leaves the target alone.
    bool Land(Sprite& target, int i, int n) const;

    int x0 = 0;
    int y0 = 0;
};
