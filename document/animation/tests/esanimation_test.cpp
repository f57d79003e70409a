/*
 * Checks matrix inversion on a private copy, the two flag tests of a bounding, and destruction
 * through a base pointer.
 */
#include <gtest/gtest.h>
#include "document/animation/esanimation.h"

TEST(InvertedMatrix, InvertsOnlyAnInvertibleCopy)
{
    // The inverse offsets are -6/2 = -3 and -8/4 = -2.
    Gdiplus::Matrix scale(2, 0, 0, 4, 6, 8);
    esInvertedMatrix inv(&scale);
    ASSERT_TRUE(inv);
    float e[6];
    inv.GetElements(e);
    EXPECT_FLOAT_EQ(0.5f, e[0]);
    EXPECT_FLOAT_EQ(0.25f, e[3]);
    EXPECT_FLOAT_EQ(-3, e[4]);
    EXPECT_FLOAT_EQ(-2, e[5]);
    float s[6];
    scale.GetElements(s);
    EXPECT_FLOAT_EQ(2, s[0]) << "the source stays";

    // The determinant is 1*4 - 2*2 = 0, so no inverse exists.
    Gdiplus::Matrix singular(1, 2, 2, 4, 0, 0);
    esInvertedMatrix none(&singular);
    EXPECT_FALSE(none);
    none.GetElements(e);
    EXPECT_FLOAT_EQ(2, e[1]) << "a singular copy is kept as it is";
}

TEST(ActiveBounding, FlagTestsReadBitsZeroAndOne)
{
    const struct
    {
        // 0xFFFC sets every bit except 0 and 1, so other flags must not leak into either answer.
        WORD flags;
        int points, graphics;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {0xFFFC, 0, 0}};
    for (const auto& c : cases)
    {
        TActiveBounding b;
        b.m_wFlags = c.flags;
        EXPECT_EQ(c.points, b.HasPoints()) << c.flags;
        EXPECT_EQ(c.graphics, b.HasGraphics()) << c.flags;
    }
}

TEST(KeyPointReckoner, DeletedThroughItsBase)
{
    // Static because a local class cannot use its function's automatic variables.
    static int destroyed = 0;
    struct Derived : TKpr
    {
        ~Derived() override { destroyed++; }
    };
    TKpr* k = new Derived;
    delete k;
    EXPECT_EQ(1, destroyed);
}
