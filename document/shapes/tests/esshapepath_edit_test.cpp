// Path shapes changed after they exist: closing with and without joining the ends, joining every
// figure, the closed test with a tolerance, line kinds made ready for a ring, and the whole path
// with its laid-out fill moved by a matrix.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/core/esmatrix.h"
#include "document/segments/essegnative.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/testing/drawfigures_fixture.h"

using shapetest::CodedSeg;
using shapetest::RecordCodes;
using shapetest::SheetUndo;
using shapetest::Vertices;

namespace
{
std::unique_ptr<esShapePath> OpenPath(std::vector<POINT> pts)
{
    return std::unique_ptr<esShapePath>(shapetest::PolylinePath(pts));
}

bool Same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

// Closing without joining only sets the flags; joining moves the last vertex onto the start,
// adding no segment.
TEST(ShapePathEdit, ClosingSetsTheFlagsAndJoiningEndsTheFigureAtItsStart)
{
    auto path = OpenPath({{0, 0}, {1000, 0}, {1000, 1000}, {10, 5}});
    path->m_dwFlags |= 0x30;
    path->CloseFigure(0);
    EXPECT_EQ(path->m_dwFlags & 0x1030u, 0x1000u);
    const std::vector<POINT> after = Vertices(path->GetSeg());
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(Same(after[3], POINT{10, 5}));

    auto joined = OpenPath({{0, 0}, {1000, 0}, {1000, 1000}, {10, 5}});
    joined->m_dwFlags |= 0x30;
    joined->CloseFigure(1);
    EXPECT_EQ(joined->m_dwFlags & 0x1030u, 0x1000u);
    EXPECT_EQ(joined->GetSegCount(), 1);
    const std::vector<POINT> v = Vertices(joined->GetSeg());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(Same(v[3], POINT{0, 0}));
    EXPECT_TRUE(Same(v[2], POINT{1000, 1000}));
}

// Joining every figure closes the path and drops a list that holds nothing, keeping the lists
// after it.
TEST(ShapePathEdit, ConnectCloseDeletesAnEmptyListAndKeepsTheOthers)
{
    esShapePath path;
    auto* a = new esSegList();
    a->AddSegObject(new esSegGon(std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}.data(), 3, nullptr), 1);
    // b stays empty.
    auto* b = new esSegList();
    a->AddSegObject(new esSegGon(std::vector<POINT>{{100, 100}, {0, 100}, {0, 0}}.data(), 3, nullptr), 1);
    auto* c = new esSegList();
    c->AddSegObject(new esSegGon(std::vector<POINT>{{500, 0}, {600, 0}, {600, 100}, {500, 0}}.data(), 4, nullptr), 1);
    path.AddSegList(a);
    path.AddSegList(b);
    path.AddSegList(c);
    path.m_dwFlags |= 0x30;
    path.ConnectClose();
    EXPECT_EQ(path.m_dwFlags & 0x1030u, 0x1000u);
    ASSERT_EQ(path.GetListCount(), 2);
    EXPECT_EQ(path.GetFirstList(), a);
    EXPECT_EQ(path.GetLastList(), c);
    EXPECT_EQ(path.GetSeg(), a->GetFirst());
}

// The ends must meet within the tolerance on each axis.
TEST(ShapePathEdit, AFigureIsReallyClosedOnlyWhenItsEndsMeetWithinTheTolerance)
{
    auto path = OpenPath({{0, 0}, {1000, 0}, {1000, 1000}, {3, 6}});
    EXPECT_EQ(path->IsReallyClosed(5), 0);
    EXPECT_EQ(path->IsReallyClosed(6), 1);
    auto shut = OpenPath({{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}});
    EXPECT_EQ(shut->IsReallyClosed(0), 1);
}

// A lone line becomes a polyline, with its old code in the history; polylines stay.
TEST(ShapePathEdit, NormalRingTurnsALineIntoAPolylineWithItsRecord)
{
    SheetUndo u;
    esShapePath path;
    auto* line = new CodedSeg(0x4701, {{0, 0}, {1000, 0}});
    path.AddSegObject(line, 1);
    path.AddSegObject(new CodedSeg(0x4702, {{1000, 0}, {1000, 1000}}), 1);
    path.NormalRing(&u.undo);
    EXPECT_EQ(line->type(), 0x4702);
    EXPECT_EQ(RecordCodes(u.undo), (std::vector<WORD>{ES_UNDO_SEG_TYPE}));
}

// A matrix moves the segments and a laid-out fill together; a cancelled move puts the fill back.
TEST(ShapePathEdit, AMatrixMovesTheOutlineAndTheLaidOutFill)
{
    auto path = OpenPath({{0, 0}, {1000, 0}, {1000, 1000}});
    auto* hatch = new esHatchBrushEx(0, 0xFF000000, 0, 255);
    path->SetBrush(hatch);
    const Gdiplus::Matrix shift(1, 0, 0, 1, 500, 200);
    path->AppendMatrix(&shift, nullptr);
    EXPECT_FLOAT_EQ(hatch->GetMatrixElements()[4], 500);
    EXPECT_FLOAT_EQ(hatch->GetMatrixElements()[5], 200);
    path->RecalcLayout();
    EXPECT_EQ(path->GetSolidRect(0).left, 500);

    path->MatrixProc(ES_MATRIX_BEGIN);
    path->AppendMatrix(&shift, nullptr);
    path->AppendMatrix(&shift, nullptr);
    // Each step of a move counts from where the move began.
    EXPECT_FLOAT_EQ(hatch->GetMatrixElements()[4], 1000);
    path->MatrixProc(ES_MATRIX_CANCEL);
    EXPECT_FLOAT_EQ(hatch->GetMatrixElements()[4], 500);
    EXPECT_FLOAT_EQ(hatch->GetMatrixElements()[5], 200);
}

// Without a description the answer says whether the fill shows as a region.
TEST(ShapePathEdit, TheFillShowsAsARegionUnlessThePathIsOpenWithoutAnOutline)
{
    struct Case
    {
        bool brush;
        DWORD pen;
        bool closed;
        int answer;
    } cases[] = {{false, 0xFF000000, true, 0}, {true, 0, false, 0}, {true, 0, true, 1}, {true, 0xFF000000, false, 1}};
    for (const Case& c : cases)
    {
        auto path = OpenPath({{0, 0}, {1000, 0}, {1000, 1000}});
        if (c.brush) path->SetBrush(new esSolidBrush(0xFFFF0000));
        path->GetPenInfo()->m_crColor = c.pen;
        if (c.closed) path->CloseFigure(0);
        EXPECT_EQ(path->GetBrushInfo(nullptr), c.answer) << c.brush << " " << c.pen << " " << c.closed;
    }
}
