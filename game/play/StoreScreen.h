#pragma once
// The bonus store between levels: the eighteen bonus kinds as tiles (locked ones behind a
// lock), three slots at the top and OK. The player drags unlocked bonuses into the slots (at
// most one slot per bonus), lifts them out again or clears a slot with the right button;
// OK makes the slots the user's selected bonuses (in memory), reports (0, 0, 0) once and
// kills the store. It is modal: its plate takes every mouse event over the screen. While it
// lives the level's ambience and effect are paused (through the game in play, when there is
// one).
//
// Drag routing comes from the zones: a tile's zone is not opaque, so a release over a tile
// reaches the plate, which cancels the drag; a slot's zone is opaque and takes the release
// that places the bonus; OK takes its own release, so a drag released over it goes on until
// the next press, which lands on the dragged tile itself and cancels it.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

#include <array>
#include <cstddef>

class Button;
class Sprite;
class StoreBonusElement;
class StoreBonusSelected;
class StoreHelpArrow;
class ToolTip;

class StoreScreen : public Actor {
public:
    // Child tags.
    enum Tag { TAG_OK = 1, TAG_SLOT = 3, TAG_TILE = 4, TAG_POPUP = 5 };
    static constexpr int OK_X = 340, OK_Y = 526;
    // The first tile tip; the empty and the filled slot's tips follow the eighteen.
    static constexpr int FIRST_TIP = 501;
    static constexpr int EMPTY_SLOT_TIP_OFFSET = 30;
    static constexpr int FILLED_SLOT_TIP_OFFSET = 31;
    // Pop-ups open this far above the layer of what they explain.
    static constexpr int POPUP_RAISE = 10;
    // The help arrow is shown until this tip has been seen.
    static constexpr int HELP_TIP = 9;

    // The level flow passes layer 500 and becomes the listener under tag 0.
    explicit StoreScreen(int layer);
    ~StoreScreen() override;

    // A release that no slot took: a drag ends without placing anything.
    int OnMouse(int eventCode, int zoneValue) override;
    // An open pop-up follows the mouse.
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    void ShowTip(int offset, int layer);
    void HideTip();

    int GetDragged() const { return dragged; }
    StoreBonusElement* Tile(int i) const { return tiles[static_cast<size_t>(i)]; }
    StoreBonusSelected* Slot(int s) const { return slots[static_cast<size_t>(s)]; }
    StoreHelpArrow* Arrow() const { return arrow; }
    ToolTip* Popup() const { return popup; }
    Button* OkButton() const { return ok; }
    Sprite* Plate() const;
    bool HasReported() const { return reported; }

private:
    void OnTile(int index, int code);
    void OnSlot(int index, int code);
    void StopDragging();
    // The tile of bonus kind b (1..18) no longer sits in a slot.
    void FreeTile(int bonus);
    void Close();

    ActorHolder plate;
    Button* ok = nullptr;
    std::array<StoreBonusElement*, 18> tiles{};
    std::array<StoreBonusSelected*, 3> slots{};
    StoreHelpArrow* arrow = nullptr;
    ToolTip* popup = nullptr;
    int dragged = -1;
    // Once reported, later events of the same frame (queued before the kill) do nothing.
    bool reported = false;
};
