#include <gtest/gtest.h>
#include "document/shapes/esshapecreator.h"

namespace
{
class Creator : public esShapeCreator
{
public:
    void Set(WORD type) { m_wCreateType = type; }
};
} // namespace

TEST(ShapeCreator, TheCreateTypeIsTheRememberedSixteenBitKind)
{
    Creator c;
    EXPECT_EQ(c.GetCreateType(), 0);
    c.Set(0xBEEF);
    EXPECT_EQ(c.GetCreateType(), 0xBEEF);
}
