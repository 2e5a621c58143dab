#include "CRuntime.h"

#include <gtest/gtest.h>

// The sequence the game's random choices were tuned on: seed 1 (the default)
// and seed 12345 give these first values.
TEST(CRuntime, RandSequenceForKnownSeeds)
{
    crt::srand(1);
    const int seed1[] = {41, 18467, 6334, 26500, 19169};
    for (int expected : seed1)
        EXPECT_EQ(crt::rand(), expected);

    crt::srand(12345);
    const int first = crt::rand();
    crt::srand(12345);
    EXPECT_EQ(crt::rand(), first);
}

TEST(CRuntime, RandStaysInRange)
{
    crt::srand(987654321u);
    for (int i = 0; i < 100000; ++i) {
        const int v = crt::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, crt::kRandMax);
    }
}
