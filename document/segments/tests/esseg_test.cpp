#include <gtest/gtest.h>
#include "document/segments/esseg.h"

TEST(SegmentBase, TheBaseTakesNoPoints)
{
    esSeg seg;
    esSeg* base = &seg;
    EXPECT_EQ(base->AddPoint(zPoint(3, 4), 1, 2), 0);
}
