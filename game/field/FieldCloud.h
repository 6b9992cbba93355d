#pragma once
// The plate overlay: for every board cell a picture of its plate level beneath the ball
// (layer 80), the diagonal flash wave over covered cells (layer 81), the turn-over of the bonus
// level and the fly-away at a level's end. Owned by the FieldGrid, without a parent.

#include "engine/scene/Actor.h"
#include "game/field/CellPos.h"

#include <array>

class FieldGrid;
class SlideShow;
class Pck;

inline constexpr int LAYER_FIELD_PLATE = 80;
inline constexpr int LAYER_FIELD_PLATE_FLASH = 81;

class FieldCloud : public Actor {
public:
    // Rebuild reads the plates of this grid (the current host's grid when null).
    explicit FieldCloud(const FieldGrid* grid = nullptr);
    ~FieldCloud() override;

    // A flash picture reporting its end (tag = its cell index) is removed.
    int OnMessage(int senderTag, int a, int code, int value) override;

    void SetLevel(CellPos pos, int level);
    void Rebuild();
    void Flash(CellPos pos, int level);
    void Pulse();
    void FlyAway();
    void Explode(CellPos pos, int level);

    SlideShow* GetPlatePicture(int index) const { return plates_[index]; }
    SlideShow* GetFlashPicture(int index) const { return flashes_[index]; }

    // The plate and flash pictures of a level, through the level's plate scheme (level limited
    // to 0..4 first).
    static Pck* PlatePicture(int level);
    static Pck* PlateFlashPicture(int level);

private:
    void KillPicture(SlideShow*& picture);

    const FieldGrid* grid_;
    std::array<SlideShow*, FIELD_CELLS> plates_{};
    std::array<SlideShow*, FIELD_CELLS> flashes_{};
};
