#pragma once
// A particle effect placed in the sprite chain. It owns the emitters copied from an effect's
// templates, attached to the one particle system; when its turn in the chain comes it lets the
// particle system draw every particle batch of the layers above the last effect drawn in this
// frame up to its own. An invisible effect sprite is not drawn, but its emitters keep emitting.

#include "engine/particles/Emitter.h"
#include "engine/scene/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class FXSprite : public Sprite {
public:
    FXSprite() = default;
    // Deletes the emitters; their particles fly on until their life ends.
    ~FXSprite() override;

    void Draw(Rect clip) override;
    Rect GetBounds() override { return Rect(); }
    // Every emitter gets the position, also when the sprite itself does not move.
    void SetPos(int x, int y) override;
    void SetLayer(int layer) override;
    void SetScale(float sx, float sy) override;

    // Adds a live copy of each emitter of the effect file name (such as "spark.fx"): from the
    // effect library, or read afresh from the effect folder with [Debug] psLiveUpdate on. An
    // unknown name adds nothing. A sprite on layer 0 moves to the top of the chain first.
    void Load(const std::string& name);
    // Deletes every emitter.
    void Clear();
    // Switching on makes every emitter emit again at the next simulation step.
    void SetEnabled(bool enabled);
    // Every key of every emitter's spin curve gets this value; the keys' times stay.
    void SetSpin(int value);

    const std::vector<std::unique_ptr<Emitter>>& Emitters() const { return emitters_; }

private:
    std::vector<std::unique_ptr<Emitter>> emitters_;
};

// Loads every effect of the effect folder once into a temporary effect sprite and clears
// it, so that each effect's emitters are made, attached and destroyed once before play.
void WarmUpEffects();
