// A line's floating objects and whether a range selects them; labels' lines.
#include <gtest/gtest.h>

#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

TEST(LineOwners, ARangeSelectsAFloatingAnchorByItsPlace)
{
    TestBox box(ES_BOX_CELL);
    auto* line = new esPara();
    Fill(*line, u"ab", 0);
    box.Append(line);
    line->AddChrObj(new esCvsAnchor, 1, nullptr);
    line->AddChrObj(new esBlankBox, 3, nullptr);
    // The object list keeps the order the objects came in.
    const int anchor = 0;
    const int blank = 1;
    ASSERT_TRUE(line->GetChrObj(1) && line->GetChrObj(1)->Is(129));
    EXPECT_EQ(line->IsSelectedFloating(anchor, eRange(line, 1, 2)), 1);
    EXPECT_EQ(line->IsSelectedFloating(anchor, eRange(line, 2, 4)), 0) << "past its place";
    EXPECT_EQ(line->IsSelectedFloating(anchor, eRange(line)), 1);
    EXPECT_EQ(line->IsSelectedFloating(blank, eRange(line)), 0) << "a blank flows with the text";
    EXPECT_EQ(line->IsSelectedFloating(5, eRange(line)), 0);
    EXPECT_EQ(line->IsDimension(), 0);
}
