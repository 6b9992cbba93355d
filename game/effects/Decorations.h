#pragma once
// The dressing of the playing screen: the episode's background with its moving leaves and
// blinking eyes, the front border and the lives panel with its glow, the drops, the level's
// own effect and ambience, and after a won level a fireworks show over a darkening overlay.
// The game makes one when it is created and keeps it for its whole life; the level flow and
// the bonus store switch its ambience and fireworks.
//
// Ambience: the id of the looped stream that counts as the level's ambience is whatever was
// last started or recorded, so after StartFireworks a later EnableAmbience(true) resumes the
// fireworks stream.

#include "engine/scene/ActorHolder.h"
#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"
#include "game/effects/DecorationTables.h"

#include <array>
#include <cstddef>

class CFireWorks;
class CFlare;
class CFlasyZellEyes;
class CLeaf;
class FXSprite;
class SlideShow;
class SlideShowFX;

class Decorations : public Actor {
public:
    static constexpr int LAYER_BACKGROUND = 50;
    static constexpr int LAYER_EYES = 52;
    static constexpr int LAYER_FRONT_BORDER = 190;
    static constexpr int LAYER_GLOW = 191;
    static constexpr int LAYER_LIVES_PANEL = 192;
    static constexpr int LAYER_LEVEL_EFFECT = 300;
    static constexpr int LAYER_OVERLAY = 350;
    static constexpr int LAYER_FIREWORKS = 375;
    // The front border's zone: the thrower hears moves and clicks over the whole screen
    // through it, under this value; it is not opaque, so the balls beneath hear them too.
    static constexpr int FRONT_BORDER_ZONE_VALUE = 1000;
    static constexpr int FRONT_BORDER_ZONE_FLAGS = 0x1 | 0x8 | 0x10 | 0x40;
    static constexpr int FIREWORKS = 6;
    // The overlay's fade-in, and the speed of its fade-out.
    static constexpr int OVERLAY_FADE_TICKS = 80;

    // Stops the looped stream and records the current stream (none) as the ambience.
    Decorations();
    ~Decorations() override;

    void Tick() override {}

    // The owner of the front border's zone (the game's thrower); Setup gives the zone to it.
    // Without one the border has no zone.
    void SetFrontBorderOwner(Actor* thrower) { frontBorderOwner = thrower; }

    // Dresses the screen for the profile's current episode and ends with StartMusic.
    void Setup();
    // The episode's music order, the level's effect and its looped ambience.
    void StartMusic();
    // Pauses (false) or resumes (true) the level's effect and ambience.
    void EnableAmbience(bool on);
    // After a cleared level: no ambience, no level effect.
    void StopAmbience();
    // The fireworks show: its stream, six fireworks, the flicker and the overlay's fade-in.
    // A second start restarts the running fireworks instead of adding to them.
    void StartFireworks();
    // Ends the show; the overlay fades out from where it stands at the fade-in's speed.
    void StopFireworks();

    // --- What the screen shows (for the game's tests and tools) --------------------------------
    PckSprite& Background() { return background; }
    PckSprite& LivesPanel() { return livesPanel; }
    PckSprite& FrontBorder() { return frontBorder; }
    CFlare* GetFlare() const;
    CLeaf* GetLeaf(int i) const;
    CFlasyZellEyes* GetEyes(int i) const { return eyes[static_cast<size_t>(i)]; }
    CFireWorks* GetFireWorks(int i) const { return fireworks[static_cast<size_t>(i)]; }
    FXSprite* GetFlicker() const { return flicker; }
    FXSprite* GetDrops() const { return drops; }
    SlideShowFX* GetLevelEffect() const;
    SlideShow* GetOverlay() const;
    int GetAmbienceStream() const { return ambienceStream; }
    bool IsAmbiencePaused() const { return ambiencePaused; }

private:
    void SetupLeaves(int set);
    void SetupEyes(int set);

    PckSprite background;
    PckSprite livesPanel;
    PckSprite frontBorder;
    ActorHolder flare;
    std::array<ActorHolder, decorations::LEAVES> leaves;
    std::array<CFireWorks*, FIREWORKS> fireworks{};
    FXSprite* flicker = nullptr;
    FXSprite* drops = nullptr;
    ActorHolder levelEffect;
    ActorHolder overlay;
    int ambienceStream = 0;
    bool ambiencePaused = false;
    std::array<CFlasyZellEyes*, decorations::EYES> eyes{};
    Actor* frontBorderOwner = nullptr;
};
