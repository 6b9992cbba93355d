#pragma once
// A sprite that carries other sprites at fixed offsets and passes moves, scaling, colour,
// alpha, angle and visibility on to them. It does not own its children: a child that is
// destroyed must leave the group first (ClearChildren).

#include "engine/scene/Sprite.h"

#include <vector>

class GroupSprite : public Sprite {
public:
    GroupSprite(int width, int height);
    ~GroupSprite() override;

    void Draw(Rect clip) override;
    Rect GetBounds() override { return Rect(); }
    void SetPos(int x, int y) override;
    void SetAlpha(int a) override;
    void SetColor(int r, int g, int b) override;
    void SetVisible(bool visible) override;
    void SetScale(float sx, float sy) override;
    void SetAngle(float radians) override;
    void SetRotationCenter(float x, float y) override;
    void CenterRotation() override;

    // Placed at (X + dx, Y + dy) whatever the group's scale, until the group moves or scales.
    void AddChild(Sprite* child, int dx, int dy);
    void SetChildOffset(Sprite* child, int dx, int dy);
    void ClearChildren();

    struct Child {
        Sprite* sprite;
        int dy;
        int dx;
    };
    const std::vector<Child>& Children() const { return children_; }

private:
    void PlaceChildren();

    std::vector<Child> children_;
};
