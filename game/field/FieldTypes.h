#pragma once
// The value types of the playing field: ball colours, bonus kinds, the cell states the
// platforms write into the grid, the reports that end a platform's sequences, and the flight
// times of the bonus effects.

#include <array>
#include <cstdint>

// The kind of a ball: 0..7 the ordinary colours, 8 the special ball, 10 no ball (9 is unused).
using BallColor = int32_t;
inline constexpr BallColor BALL_SPECIAL = 8;
inline constexpr BallColor BALL_EMPTY = 10;
// Colours a layout or a saved field may place (compared as unsigned).
inline constexpr BallColor BALL_PLACEABLE_MAX = 9;

// The bonus a ball carries: 0 none, 1..18 the effects, 19 and 20 table entries only.
using BonusKind = int32_t;
inline constexpr int BONUS_KIND_COUNT = 21;

// A cell's state. 1..9 are busy (an animation of the ball runs); 10 and above are settle
// marks that the play state checks for matches and then clears.
enum PlatformState : int32_t {
    PLST_FREE = 0,
    PLST_DROP = 1,       // vacated; a falling ball is on its way into it
    PLST_SPWN = 3,       // a new ball is appearing (refill)
    PLST_CHNG = 4,       // exchanging colour and bonus with the thrower's ball
    PLST_BLUR = 5,       // a bonus effect flies to the ball, which then explodes
    PLST_SHUF = 6,       // the ball that was here flies to another cell
    PLST_RCLR = 7,       // being recoloured by a bonus effect
    PLST_CHANGED = 10,   // an exchange (or a bonus-level reveal) just ended here
    PLST_ARRIVED = 11,   // a ball just appeared or arrived here
    PLST_DROPPED = 100,  // + n: a ball just landed here after falling n rows
};
inline constexpr int PLST_FIRST_SETTLE_MARK = PLST_CHANGED;

// The codes that end a platform's sequences (the ball reports (1, code, 0)).
enum PlatformMsg : int32_t {
    PL_MSG_EXPLODED = 1,
    PL_MSG_APPEAR = 2,
    PL_MSG_FELL_OUT = 3,
    PL_MSG_BACK = 4,
    PL_MSG_MOVEDOWN = 5,
    PL_MSG_APPEAR_FAST = 6,
    PL_MSG_TURNED = 7,
    PL_MSG_EXPLODE = 8,
    PL_MSG_FLY_SHUFFLE = 9,
    PL_MSG_RECOLOR_BONUS = 10,
};

// Ticks a bonus effect flies from its source to a hit ball; 0: the ball explodes at once.
inline constexpr std::array<int32_t, BONUS_KIND_COUNT> BONUS_FLYER_TICKS{
    0, 0, 0, 0, 0, 80, 0, 30, 45, 25, 25, 40, 25, 20, 55, 20, 55, 50, 35, 80, 80};

// The flight time of a bonus, 0 for a kind outside the table.
inline int BonusFlyerTicks(int bonus) {
    return bonus >= 0 && bonus < BONUS_KIND_COUNT ? BONUS_FLYER_TICKS[bonus] : 0;
}
