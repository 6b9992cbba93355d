#include "game/field/FieldCloudExplode.h"

#include <cstdio>

FieldCloudExplode::FieldCloudExplode(CellPos pos, int level) {
    // The layer comes first: an effect loaded on layer 0 would jump to the top of the chain.
    effect_.SetLayer(LAYER_FIELD_PLATE_EXPLODE);
    effect_.SetPos(CellScreenX(pos.column), CellScreenY(pos.row));
    const float s = FieldScale();
    effect_.SetScale(s, s);
    char name[48];
    std::snprintf(name, sizeof name, "fx_plate_explode_%d.fx", level);
    effect_.Load(name);
    effect_.SetEnabled(true);
}

FieldCloudExplode::~FieldCloudExplode() = default;

void FieldCloudExplode::Tick() {
    if (++counter_ < PLATE_EXPLODE_TICKS) return;
    if (counter_ == PLATE_EXPLODE_TICKS) {
        effect_.Clear();
        Kill();
    }
}
