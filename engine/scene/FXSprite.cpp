/*
 * Turns an effect's template emitters into copies owned by the sprite and attached to the shared
 * particle system. Position, layer and scale go to the base class first and then to each emitter.
 * Drawing submits no emitter of its own; it only names the layer the particle system should draw.
 */
#include "engine/scene/FXSprite.h"

#include "engine/particles/EffectFileReader.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Layers.h"

FXSprite::~FXSprite() { Clear(); }

void FXSprite::Draw(Rect) { Gfx_DrawParticleLayer(GetLayer()); }

void FXSprite::SetPos(int x, int y) {
    Sprite::SetPos(x, y);
    for (const auto& emitter : emitters_) emitter->SetPosition(x, y);
}

void FXSprite::SetLayer(int layer) {
    Sprite::SetLayer(layer);
    for (const auto& emitter : emitters_) emitter->layer = layer;
}

void FXSprite::SetScale(float sx, float sy) {
    Sprite::SetScale(sx, sy);
    for (const auto& emitter : emitters_) emitter->SetScale(sx, sy);
}

void FXSprite::Load(const std::string& name) {
    std::vector<const Emitter*> templates;
    // In live-update mode the freshly read emitters serve only as copy sources.
    std::vector<std::unique_ptr<Emitter>> fresh;
    // Templates are raw pointers, into fresh in this branch, so fresh has to outlive the copying
    // loop below.
    if (IsFxLiveUpdate()) {
        ReadEffectFile(GetFxFolder() + name, fresh);
        for (const auto& e : fresh) templates.push_back(e.get());
    } else {
        CopyEffectTemplates(name, templates);
    }

    // Done before the copying, so that the new emitters take the final layer.
    if (GetLayer() == LAYER_DEFAULT) SetLayer(LAYER_TOP);

    tkParticleSystem* system = Gfx_GetParticleSystem();
    for (const Emitter* source : templates) {
        auto emitter = std::make_unique<Emitter>(*source);
        emitter->AttachToSystem(system);
        emitter->layer = GetLayer();
        emitters_.push_back(std::move(emitter));
    }
    // Hands the sprite's current position to the emitters just added.
    SetPos(GetX(), GetY());
}

void FXSprite::Clear() { emitters_.clear(); }

void FXSprite::SetEnabled(bool enabled) {
    for (const auto& emitter : emitters_) emitter->SetEnabled(enabled);
}

void FXSprite::SetSpin(int value) {
    for (const auto& emitter : emitters_)
        for (LifeKey& key : emitter->SpinOverLife.keys) key.value = static_cast<float>(value);
}

void WarmUpEffects() {
    FXSprite sprite;
    for (const std::string& name : ListEffectFiles()) {
        sprite.Load(name);
        // Clearing after each load keeps the emitters of one effect from piling up on the next.
        sprite.Clear();
    }
}
