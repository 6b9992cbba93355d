#pragma once
// The level title: the caption slides in from the left edge while the episode's digits, the
// line and the level's digits slide in from the right, so that they stand as "e-l" under the
// caption, the line's row centred on x 400; they stay, then fade out. 120 ticks in all; it
// reports nothing.
//
// The episode's tens digit is shown only when it is not 0 (its slide show is driven all the
// same); a level of two digits adds a digit on the right and the row moves left by half a
// digit to stay centred.

#include "game/effects/AbstractSpoiler.h"

class BonusLevelSpoiler : public AbstractSpoiler {
public:
    // Episode and level each 0..99 (cut to that range).
    BonusLevelSpoiler(Pck* caption, int layer, Pck* digits, int episode, int level);

    void Phase1() override;
    void Phase3() override;
    void Phase4() override;

    PckSprite* EpisodeTensSprite() const { return SpriteOf(episodeTens); }
    PckSprite* EpisodeUnitsSprite() const { return SpriteOf(episodeUnits); }
    PckSprite* LineSprite() const { return SpriteOf(line); }
    PckSprite* LevelTensSprite() const { return SpriteOf(levelTens); }
    PckSprite* LevelUnitsSprite() const { return SpriteOf(levelUnits); }

private:
    // The slide shows this phase drives, the main one first.
    int DrivenShows(SlideShow* shows[6]) const;
    template <class Make>
    void DriveAll(Make make);

    ActorHolder episodeTens;
    ActorHolder episodeUnits;
    ActorHolder line;
    ActorHolder levelTens;
    ActorHolder levelUnits;
    int episodeTensDigit = 0;
    bool twoDigitLevel = false;
    int captionWidth = 0;
    int captionHeight = 0;
    int digitWidth = 0;
    int lineWidth = 0;
};
