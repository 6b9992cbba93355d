/*
 * Lays out a caption above a row made of a word and a padded number, then moves, holds and fades
 * them together. The constructor measures the pictures and parks the sprites off screen, and its
 * closing Step leads to Phase1, which computes the resting places from those widths. Phase2 keeps
 * its default, so the hold in Phase3 follows the slide directly.
 */
#include "game/effects/BonusLevelCompleteSpoiler.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/PckSprite.h"
#include "game/pictures/Pictures.h"

#include <algorithm>

namespace {
constexpr int MESSAGE_BONUSGAME_EARNED = 24;
}  // namespace

// 7 has one digit and is raised to 3, while 12345 keeps its 5.
int BonusLevelCompleteSpoiler::DigitCountFor(int points) {
    points = std::clamp(points, 0, MAX_POINTS);
    if (points == 0) return 1;
    int digits = 0;
    for (int n = points; n > 0; n /= 10) ++digits;
    return std::max(digits, 3);
}

BonusLevelCompleteSpoiler::BonusLevelCompleteSpoiler(Pck* caption, int layer, Pck* digits, int points) {
    points = std::clamp(points, 0, MAX_POINTS);
    Pck* earnedPicture = GetPicMessage(MESSAGE_BONUSGAME_EARNED);
    captionWidth = FrameWidth(caption);
    captionHeight = FrameHeight(caption);
    digitWidth = FrameWidth(digits);
    earnedWidth = FrameWidth(earnedPicture);
    digitCount = DigitCountFor(points);

    Place(GetSprite(), layer, caption, 0, -captionWidth, 300 - captionHeight);
    MakeShow(earned);
    Place(SpriteOf(earned), layer, earnedPicture, 0, 800, 300);
    // power starts at the leading digit's place. For 50 shown with 3 digits it is 100, then 10,
    // then 1, which gives the frames 0, 5 and 0.
    int power = 1;
    for (int i = 1; i < digitCount; ++i) power *= 10;
    for (int i = 0; i < MAX_DIGITS; ++i) {
        MakeShow(digitShows[i]);
        if (i < digitCount) {
            Place(SpriteOf(digitShows[i]), layer, digits, (points / power) % 10, 800 + earnedWidth + i * digitWidth,
                  300);
            power /= 10;
        } else {
            Place(SpriteOf(digitShows[i]), layer, nullptr, 0, 800, 300);
        }
    }
    // Must stay last, since Phase1 reads the widths, the digit count and the shows set up above.
    Step();
}

// Calls make once for each show, so no two shows share a command object. The 2 stands for the
// caption and the word.
template <class Make>
void BonusLevelCompleteSpoiler::DriveAll(Make make) {
    pendingSignals += digitCount + 2;
    Drive(GetSlideShow(), make());
    Drive(earned.As<SlideShow>(), make());
    for (int i = 0; i < digitCount; ++i) Drive(digitShows[i].As<SlideShow>(), make());
}

void BonusLevelCompleteSpoiler::Phase1() {
    const int dW = digitWidth, count = digitCount;
    pendingSignals += count + 2;
    Drive(GetSlideShow(), Timed<SSC_MorphTo>(25, 400 - captionWidth / 2, 300 - captionHeight));
    // With a word 100 wide and three digits of 20, the row is 160 wide: the word goes to 320 and
    // the digits to 420, 440 and 460, ending at 480.
    Drive(earned.As<SlideShow>(), Timed<SSC_MorphTo>(25, 400 - (count * dW + earnedWidth) / 2, 300));
    for (int i = 0; i < count; ++i)
        Drive(digitShows[i].As<SlideShow>(), Timed<SSC_MorphTo>(25, 400 - ((count - 2 * i) * dW - earnedWidth) / 2, 300));
}

void BonusLevelCompleteSpoiler::Phase3() {
    DriveAll([] { return new SSC_Wait(120); });
}

void BonusLevelCompleteSpoiler::Phase4() {
    DriveAll([] { return Timed<SSC_AlphaFromTo>(40, 255.0f, 0.0f); });
}

void BonusLevelCompleteSpoiler::Finish() { Notify(0, 0, 0); }
