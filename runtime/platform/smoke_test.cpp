/*
 * Passes whenever the test program builds, links and runs.
 */
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_TRUE(true); }
