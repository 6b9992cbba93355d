/*
 * Builds a title from a caption and a row of digits around a line picture, each on its own slide
 * show. The constructor picks the digit frames and off-screen starting places, and Phase1 works
 * out where the row comes to rest. The later phases go through DriveAll, which takes its shows
 * from DrivenShows. twoDigitLevel decides in all of them whether the level's tens digit takes
 * part.
 */
#include "game/effects/BonusLevelSpoiler.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/PckSprite.h"
#include "game/pictures/Pictures.h"

#include <algorithm>

BonusLevelSpoiler::BonusLevelSpoiler(Pck* caption, int layer, Pck* digits, int episode, int level) {
    // The cut to 99 keeps each number within its two digit sprites, so tens and units are both
    // frames 0..9.
    episode = std::clamp(episode, 0, 99);
    level = std::clamp(level, 0, 99);
    Pck* linePicture = GetPicLevelLine();
    captionWidth = FrameWidth(caption);
    captionHeight = FrameHeight(caption);
    digitWidth = FrameWidth(digits);
    lineWidth = FrameWidth(linePicture);
    episodeTensDigit = episode / 10;
    twoDigitLevel = level >= 10;

    Place(GetSprite(), layer, caption, 0, -captionWidth, 300 - captionHeight);
    MakeShow(episodeTens);
    MakeShow(episodeUnits);
    MakeShow(line);
    MakeShow(levelTens);
    MakeShow(levelUnits);
    Place(SpriteOf(episodeUnits), layer, digits, episode % 10, 800, 300);
    // Episode 12 shows frame 1 here, while episode 7 gets no picture. Both episode digits start at
    // x 800 and part only during the slide.
    Place(SpriteOf(episodeTens), layer, episodeTensDigit != 0 ? digits : nullptr, episodeTensDigit, 800, 300);
    Place(SpriteOf(line), layer, linePicture, 0, 800 + digitWidth, 300);
    if (twoDigitLevel) {
        Place(SpriteOf(levelTens), layer, digits, level / 10, 800 + digitWidth + lineWidth, 300);
        Place(SpriteOf(levelUnits), layer, digits, level % 10, 800 + 2 * digitWidth + lineWidth, 300);
    } else {
        // Not used: stays off screen without a picture and is never driven.
        Place(SpriteOf(levelTens), layer, nullptr, 0, 800, 300);
        Place(SpriteOf(levelUnits), layer, digits, level, 800 + digitWidth + lineWidth, 300);
    }
    Step();
}

// Returns 5 or 6, the number of entries filled. levelTens is left out for a one-digit level, and
// the caller must raise the count by exactly this number or the phase would not end correctly.
int BonusLevelSpoiler::DrivenShows(SlideShow* shows[6]) const {
    int n = 0;
    shows[n++] = GetSlideShow();
    shows[n++] = episodeTens.As<SlideShow>();
    shows[n++] = episodeUnits.As<SlideShow>();
    shows[n++] = line.As<SlideShow>();
    if (twoDigitLevel) shows[n++] = levelTens.As<SlideShow>();
    shows[n++] = levelUnits.As<SlideShow>();
    return n;
}

template <class Make>
void BonusLevelSpoiler::DriveAll(Make make) {
    SlideShow* shows[6] = {};
    int n = DrivenShows(shows);
    pendingSignals += n;
    for (int i = 0; i < n; ++i) Drive(shows[i], make());
}

void BonusLevelSpoiler::Phase1() {
    // hundredsX is for the episode's tens digit, tensX for its units digit and unitsX for the
    // first level digit. With digits 20 wide and a line of 10, episode 12 and level 3 stand at
    // 365, 385, 405 and 415, ending at 435.
    const int dW = digitWidth, lineW = lineWidth;
    int tensX, hundredsX, lineX, unitsX;
    if (episodeTensDigit != 0) {
        hundredsX = 400 - lineW / 2 - dW / 2 - dW;
        tensX = 400 - dW / 2 - lineW / 2;
        lineX = 400 + dW / 2 - lineW / 2;
        unitsX = 400 + dW / 2 + lineW / 2;
    } else {
        // The tens sprite has no picture here, so it can share the units digit's place.
        hundredsX = tensX = 400 - lineW / 2 - dW;
        lineX = 400 - lineW / 2;
        unitsX = 400 + lineW / 2;
    }
    // A second level digit goes right of the first; the whole row moves left by half a digit.
    int levelTensX = unitsX, levelUnitsX = unitsX;
    // With the same widths, episode 1 and level 12 move from 375, 395 and 405 to 365, 385 and 395,
    // and the last digit lands at 415. The row then spans 365 to 435, still centred on 400.
    if (twoDigitLevel) {
        int shift = dW / 2;
        hundredsX -= shift;
        tensX -= shift;
        lineX -= shift;
        levelTensX = unitsX - shift;
        levelUnitsX = unitsX + dW - shift;
    }
    // Must match the number of Drive calls below.
    pendingSignals += twoDigitLevel ? 6 : 5;
    Drive(GetSlideShow(), Timed<SSC_MorphTo>(25, 400 - captionWidth / 2, 300 - captionHeight));
    Drive(episodeTens.As<SlideShow>(), Timed<SSC_MorphTo>(25, hundredsX, 300));
    Drive(episodeUnits.As<SlideShow>(), Timed<SSC_MorphTo>(25, tensX, 300));
    Drive(line.As<SlideShow>(), Timed<SSC_MorphTo>(25, lineX, 300));
    if (twoDigitLevel) Drive(levelTens.As<SlideShow>(), Timed<SSC_MorphTo>(25, levelTensX, 300));
    Drive(levelUnits.As<SlideShow>(), Timed<SSC_MorphTo>(25, levelUnitsX, 300));
}

void BonusLevelSpoiler::Phase3() {
    DriveAll([] { return new SSC_Wait(55); });
}

void BonusLevelSpoiler::Phase4() {
    DriveAll([] { return Timed<SSC_AlphaFromTo>(40, 255.0f, 0.0f); });
}
