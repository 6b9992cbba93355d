// The test programs' main: gtest's own, headless by default, plus the reset of the engine's global state before every
// test, so a program run whole passes as each of its tests does alone.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Headless unless the caller chose otherwise: no window on a desktop, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    test::ResetEngineStateBeforeEachTest();
    return RUN_ALL_TESTS();
}
