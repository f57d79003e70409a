/*
 * Checks only that a null handle is not a window.
 */
#include <gtest/gtest.h>
#include <windows.h>
TEST(Placeholder, Builds) { EXPECT_FALSE(IsWindow(nullptr)); }
