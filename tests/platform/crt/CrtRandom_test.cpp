/*
 * Pins the generator to fixed outputs for seeds 1 and 0 and checks the range of a thousand more.
 */
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

TEST(CrtRandom, SequenceOfTheRuntimeGenerator) {
    crt::srand(1);
    const int want[] = {41, 18467, 6334, 26500, 19169};
    for (int w : want) EXPECT_EQ(crt::rand(), w);
    crt::srand(0);
    EXPECT_EQ(crt::rand(), 38);
    // 2531011 >> 16 is 38, the value just returned.
    EXPECT_EQ(crt::GetRandState(), 2531011u);
    for (int i = 0; i < 1000; ++i) {
        int r = crt::rand();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 0x7fff);
    }
}
