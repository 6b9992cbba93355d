#pragma once
// The bonus level's result: the caption slides in from the left while the "points earned" word
// and the points slide in from the right, to stand centred on x 400 as one line; they stay,
// then fade out. 185 ticks in all, then it reports (0, 0, 0) to its listener when it has one.
//
// The points show with 1 digit for 0, else with at least 3 (leading zeros: "050") and as many as
// the number has, up to 5; digit sprites beyond that stay off screen, without a picture, and
// are never driven.

#include "game/effects/AbstractSpoiler.h"

class BonusLevelCompleteSpoiler : public AbstractSpoiler {
public:
    static constexpr int MAX_DIGITS = 5;
    static constexpr int MAX_POINTS = 99999;

    // Points cut to 0..MAX_POINTS.
    BonusLevelCompleteSpoiler(Pck* caption, int layer, Pck* digits, int points);

    void Phase1() override;
    void Phase3() override;
    void Phase4() override;
    void Finish() override;

    int GetDigitCount() const { return digitCount; }
    PckSprite* DigitSprite(int i) const { return SpriteOf(digitShows[i]); }
    PckSprite* EarnedSprite() const { return SpriteOf(earned); }

    // 1 for 0, else the number's digits but at least 3, at most MAX_DIGITS.
    static int DigitCountFor(int points);

private:
    template <class Make>
    void DriveAll(Make make);

    ActorHolder digitShows[MAX_DIGITS];
    ActorHolder earned;
    int digitCount = 1;
    int captionWidth = 0;
    int captionHeight = 0;
    int digitWidth = 0;
    int earnedWidth = 0;
};
