#pragma once
// One plate explosion: the effect "fx_plate_explode_%d.fx" at a cell on layer 82 for 20 ticks,
// then the particles are cleared and the explosion kills itself. It has no parent.

#include "engine/scene/Actor.h"
#include "engine/scene/FXSprite.h"
#include "game/field/CellPos.h"

inline constexpr int LAYER_FIELD_PLATE_EXPLODE = 82;
inline constexpr int PLATE_EXPLODE_TICKS = 20;

class FieldCloudExplode : public Actor {
public:
    FieldCloudExplode(CellPos pos, int level);
    ~FieldCloudExplode() override;

    void Tick() override;

    FXSprite& Effect() { return effect_; }
    int GetCounter() const { return counter_; }

private:
    int32_t counter_ = 0;
    FXSprite effect_;
};
