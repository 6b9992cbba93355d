#pragma once
// What the playing field needs of the game object that owns it. There is at most one current
// host: its constructor registers it and its destructor clears it, and the lookup never makes
// one. Ball and platform destructors run after the game object is gone, so everything the
// field asks of its host goes through Current() and does nothing when there is none.
//
// The field reports to its host only through this interface: it knows nothing of the play
// states or the score that stand behind it.

class Actor;
class FieldGrid;

// The tags the field's actors report with to the host's owner.
inline constexpr int TAG_PLATFORM = 1900;  // every ball of the field
inline constexpr int TAG_SHOOTER = 1901;   // the thrower

class FieldHost {
public:
    // The current host, or null.
    static FieldHost* Current();

    FieldHost(const FieldHost&) = delete;
    FieldHost& operator=(const FieldHost&) = delete;

    // The listener of every platform (tag 1900) and of the thrower (1901), and the owner of
    // the balls' mouse zones.
    virtual Actor& FieldOwner() = 0;
    virtual FieldGrid& Grid() = 0;
    // A plate was hit: the score notes it for the moves in a row and sounds it (once a tick).
    virtual void ReportPlateHit() = 0;
    // A first-time tip at a screen point ((-1, -1): centred).
    virtual void RequestTip(int tip, int x, int y) = 0;
    virtual void SkipLevelSplash() = 0;
    // Played only while the play state is current.
    virtual void PlayBonusFinalSound(int kind) = 0;
    // Screen shakes are allowed only while the play state is current and the finale has not
    // been reached.
    virtual bool ShakesAllowed() const = 0;

protected:
    FieldHost();
    virtual ~FieldHost();
};
