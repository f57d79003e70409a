// The connector shape's fifteen creation kinds: each makes its connector class at the snap
// point with its cap words; kinds outside the table make no connector.
#include <gtest/gtest.h>

#include "document/geometry/essnapmanager.h"
#include "document/segments/esseglinkelbow.h"
#include "document/segments/esseglinkhv.h"
#include "document/shapes/esshapelink.h"

TEST(ShapeLinkKinds, EachKindMakesItsConnectorAndCaps)
{
    // The defaults are read from a fresh cap object, so the rows with plain ends compare against
    // whatever that constructor sets.
    const WORD kDefault = esShapeCap().GetStartCap();
    const WORD kDefaultEnd = esShapeCap().GetEndCap();
    // In these rows the last hex digit of the kind goes with the class and the digit before it
    // with the caps: 0x9012 makes an elbow of code 0x9002 with a default start and 0x0401 at the
    // end, while 0x9032 has 0x0417 at both ends.
    const struct
    {
        WORD kind;
        const WCHAR* id;
        WORD code;
        WORD start, end;
    } table[] = {
        {0x9001, esSegLinkLine::ID(), 0x9001, kDefault, kDefaultEnd},
        {0x9002, esSegElbowLinkiLine::ID(), 0x9002, kDefault, kDefaultEnd},
        {0x9003, esSegBezierLink::ID(), 0x9003, kDefault, kDefaultEnd},
        {0x9404, esSegLinkHVLine::ID(), 0x9404, kDefault, kDefaultEnd},
        {0x9011, esSegLinkLine::ID(), 0x9001, kDefault, 0x0401},
        {0x9012, esSegElbowLinkiLine::ID(), 0x9002, kDefault, 0x0401},
        {0x9013, esSegBezierLink::ID(), 0x9003, kDefault, 0x0401},
        {0x9414, esSegLinkHVLine::ID(), 0x9404, kDefault, 0x0401},
        {0x9021, esSegLinkLine::ID(), 0x9001, 0x0401, 0x0401},
        {0x9022, esSegElbowLinkiLine::ID(), 0x9002, 0x0401, 0x0401},
        {0x9023, esSegBezierLink::ID(), 0x9003, 0x0401, 0x0401},
        {0x9424, esSegLinkHVLine::ID(), 0x9404, 0x0401, 0x0401},
        {0x9031, esSegLinkLine::ID(), 0x9001, 0x0417, 0x0417},
        {0x9032, esSegElbowLinkiLine::ID(), 0x9002, 0x0417, 0x0417},
        {0x9434, esSegLinkHVLine::ID(), 0x9404, 0x0417, 0x0417},
    };
    esSnapManager snap;
    // The press comes before any shape is built, because the constructor takes its point from the
    // snap manager.
    snap.PlatformBeginSnap({700, -40}, 10, 0);
    for (const auto& row : table)
    {
        esShapeLink shape(&snap, row.kind, 0);
        EXPECT_EQ(shape.type(), 0x3A03);
        EXPECT_EQ(shape.m_dwFlags, 0x04070037u);
        EXPECT_EQ(shape.GetStartCap(), row.start) << std::hex << row.kind;
        EXPECT_EQ(shape.GetEndCap(), row.end) << std::hex << row.kind;
        esSegLinkLine* line = shape.GetLinkLine();
        // A missing connector ends the whole test here, since the checks below dereference it;
        // later rows are then not run.
        ASSERT_NE(line, nullptr) << std::hex << row.kind;
        EXPECT_TRUE(line->isOf(row.id)) << std::hex << row.kind;
        EXPECT_EQ(line->type(), row.code);
        ASSERT_EQ(line->GetVertexCount(), 2);
        for (WORD i = 0; i < 2; i++)
        {
            // Starting at (0, 0) means a GetVertex that wrote nothing would fail both comparisons.
            POINT p{0, 0};
            line->GetVertex(i, p);
            EXPECT_EQ(p.x, 700);
            EXPECT_EQ(p.y, -40);
        }
        // Both ends free without a link point under the press.
        EXPECT_EQ(line->IsLinked(1), 0);
        EXPECT_EQ(line->IsLinked(0), 0);
    }
    // 0x9033 has the last digit of a Bezier kind and the cap digit of 0x9031, yet that pair has no
    // row above; 0x9004 is 0x9404 without its 0x0400 bit.
    for (WORD kind : {0x9033, 0x9004, 0x9405, 0x9000})
    {
        esShapeLink shape(&snap, kind, 0);
        EXPECT_EQ(shape.GetLinkLine(), nullptr) << std::hex << kind;
    }
}
