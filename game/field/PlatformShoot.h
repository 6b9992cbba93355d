#pragma once
// The thrower: the player's ball, which follows the pointer during play with a round cursor
// around it, and the figure at the right edge (nine row markers) that throws it. On a shot the
// ball swings to the clicked cell and back and then holds the cell's former colour and bonus,
// the figure at the pointer's row plays its throw, and a smoke trail runs to the cell; at the
// ball's report the thrower tells its parent (tag TAG_SHOOTER) with (0, 1, 999).
//
// It also owns the zone of the field's front border: a left click there skips the level-end
// pop-up when one waits.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/PckSprite.h"

#include <array>
#include <cstdint>

class FieldObject;
class SlideShow;
class SlideShowFX;

inline constexpr int SHOOTER_SLOTS = 9;
inline constexpr int SHOOTER_PUFFS = 10;
inline constexpr int SHOOTER_X = 699;
inline constexpr int SHOOTER_LAYER = 270;  // the ball's owner layer: its picture lies on 271 + colour
inline constexpr int SHOOTER_MARKER_LAYER = 265;
inline constexpr int SHOOTER_CURSOR_LAYER = 269;
inline constexpr int SHOOTER_PUFF_LAYER = 271;
// The ball's report of a shot, and the throw animation's end.
inline constexpr int SHOOTER_MSG_SHOT = 124;
inline constexpr int SHOOTER_MSG_THROWN = 125;
inline constexpr int SHOOTER_REPORT_VALUE = 999;

class PlatformShoot : public Actor {
public:
    PlatformShoot();
    ~PlatformShoot() override;

    // A left click on the front border skips the level-end pop-up; every event is taken.
    int OnMouse(int eventCode, int zoneValue) override;
    // Unless shooting, the ball and the cursor follow the pointer.
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    // Prepares the thrower for a game and attaches it to the current host's owner.
    void Init();
    // Where the ball is: pointer x + 16 and the followed y + 16.
    int GetBallX() const;
    int GetBallY() const;
    void ShowBall();
    void HideBall();
    void SetBallColor(int colour);
    void SetBallBonus(int bonus);
    // (x, y) is the clicked cell's screen position; colour and bonus those of its ball.
    void Shoot(int x, int y, int colour, int bonus);
    // The ball's colour and bonus as keys of the current user's section of the selected file.
    void Save();
    void Load();

    // The row slot (0..8) of a pointer y.
    static int SlotOf(int y);

    FieldObject& GetBall() const;
    SlideShow* GetCursor() const;
    SlideShowFX* GetPuff(int i) const;
    PckSprite& GetMarker(int i) { return markers[i]; }
    SlideShow* GetThrowAnimation() const { return throwAnimation; }
    bool IsShooting() const { return shooting != 0; }
    int GetFollowedY() const { return followedY; }

private:
    void StartThrow(int slot);
    void StartSmoke(int x, int y, int slot);
    void ClearSmoke();

    std::array<PckSprite, SHOOTER_SLOTS> markers;
    SlideShow* throwAnimation = nullptr;
    ActorHolder ball;
    ActorHolder cursor;
    std::array<ActorHolder, SHOOTER_PUFFS> puffs;
    int32_t shooting = 0;
    int32_t followedY = 0;
};
