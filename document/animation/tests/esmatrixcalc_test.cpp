// Taking transforms apart about an origin, and the list of copied matrices read in turn.
#include <gtest/gtest.h>
#include "document/animation/esmatrixcalc.h"

TEST(MatrixCalculator, RotationAndScaleAboutAPoint)
{
    // Scale (2, 1), then rotate 30 degrees, both about (100, 100).
    Gdiplus::Matrix m;
    m.Translate(-100, -100, Gdiplus::MatrixOrderAppend);
    m.Scale(2, 1, Gdiplus::MatrixOrderAppend);
    m.Rotate(30, Gdiplus::MatrixOrderAppend);
    m.Translate(100, 100, Gdiplus::MatrixOrderAppend);
    esMatrixCalculator calc(&m, zPoint(100, 100));
    EXPECT_NEAR(calc.origin.X, 100, 1e-3);
    EXPECT_NEAR(calc.origin.Y, 100, 1e-3);
    EXPECT_NEAR(calc.angle, 30, 1e-3);
    EXPECT_NEAR(calc.scaleX, 2, 1e-4);
    EXPECT_EQ(calc.scaleY, 1.0f) << "within 1e-5 of 1 it is exactly 1";
    EXPECT_EQ(calc.shearX, 0.0f);
    EXPECT_EQ(calc.shearY, 0.0f);
}

TEST(MatrixCalculator, IdentityShearAndTranslation)
{
    esMatrixCalculator none(nullptr, zPoint(5, 6));
    EXPECT_EQ(none.angle, 0.0f);
    EXPECT_EQ(none.scaleX, 1.0f);
    EXPECT_EQ(none.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(none.origin.X, 5);

    Gdiplus::Matrix shear(1, 0, 0.5f, 1, 0, 0);
    esMatrixCalculator sheared(&shear, zPoint(0, 0));
    EXPECT_EQ(sheared.angle, 0.0f);
    EXPECT_NEAR(sheared.shearX, 0.5f, 1e-5);
    EXPECT_EQ(sheared.scaleX, 1.0f);

    Gdiplus::Matrix moved(1, 0, 0, 1, 30, -4);
    esMatrixCalculator shifted(&moved, zPoint(10, 10));
    EXPECT_FLOAT_EQ(shifted.origin.X, 40);
    EXPECT_FLOAT_EQ(shifted.origin.Y, 6);
    EXPECT_EQ(shifted.angle, 0.0f);

    Gdiplus::Matrix mirror(1, 0, 0, -1, 0, 0);
    esMatrixCalculator flipped(&mirror, zPoint(0, 0));
    EXPECT_FLOAT_EQ(flipped.scaleY, -1);
}

TEST(MatrixContainer, ReadsInTurnAndWrapsAfterTheLast)
{
    esMatrixContainer list;
    EXPECT_FALSE(list.IsHasMatrix());
    EXPECT_EQ(list.GetNext(), nullptr) << "empty";
    Gdiplus::Matrix a(1, 0, 0, 1, 1, 0), b(1, 0, 0, 1, 2, 0);
    list.Add(a);
    list.Add(b);
    a.Translate(50, 0); // the list holds copies
    EXPECT_TRUE(list.IsHasMatrix());
    EXPECT_FLOAT_EQ(list.GetNext()->OffsetX(), 1);
    EXPECT_FLOAT_EQ(list.GetNext()->OffsetX(), 2);
    EXPECT_FLOAT_EQ(list.GetNext()->OffsetX(), 1) << "after the last comes the first";
    list.Rewind();
    EXPECT_FLOAT_EQ(list.GetNext()->OffsetX(), 1);
    list.Clear();
    EXPECT_FALSE(list.IsHasMatrix());
    EXPECT_EQ(list.GetNext(), nullptr);
}
