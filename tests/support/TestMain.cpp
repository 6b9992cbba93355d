// The test programs' main: gtest's own, plus the reset of the engine's global state before every
// test, so a program run whole passes as each of its tests does alone.
#include "TestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test::ResetEngineStateBeforeEachTest();
    return RUN_ALL_TESTS();
}
