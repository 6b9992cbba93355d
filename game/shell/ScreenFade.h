#pragma once
// The fade of the screens that count their own ticks: in from 128 to 255 over a number of
// ticks, out by 10 alpha a tick.

struct ScreenFade {
    enum State { FADING_IN = 0, SHOWN = 1, FADING_OUT = 2 };

    int state = FADING_IN;
    int alpha = 0;
    int counter = 0;

    // One tick of the fade-in; true on the tick it ends (alpha 255, shown).
    bool StepIn(int ticks) {
        ++counter;
        alpha = static_cast<int>(128 + static_cast<double>(counter) / ticks * 128);
        if (alpha < 255) return false;
        alpha = 255;
        state = SHOWN;
        return true;
    }
    // One tick of the fade-out; true on the tick it ends (alpha 0).
    bool StepOut() {
        alpha -= 10;
        if (alpha >= 0) return false;
        alpha = 0;
        return true;
    }
    void Restart() {
        state = FADING_IN;
        alpha = 0;
        counter = 0;
    }
};
