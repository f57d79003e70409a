// The shape base: identity, queries, the chain, roles with their undo, the flags and
// group-property items with their undo, hit tests, the inside test and the end of drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/tests/shapetest_fixture.h"

using shapetest::CodedSeg;
using shapetest::Plain;

namespace
{
std::u16string Str(const WCHAR* s)
{
    return s ? std::u16string(s) : std::u16string();
}

// A box that notes the deletions handed to it instead of deleting itself.
class NotingBox : public esShapeBox
{
public:
    esObject* DeleteSlef(int wholeParent, int keep) override
    {
        handed.push_back({wholeParent, keep});
        return this;
    }
    std::vector<std::pair<int, int>> handed;
};

// The open set holds the one flags record: undo brings before back, and its reverse after.
void ExpectFlagsRecordUndoesAndRedoes(esUndo& undo, esShapeBase& s, DWORD before, DWORD after)
{
    EXPECT_EQ(s.m_dwFlags, after);
    EXPECT_EQ(shapetest::RecordCodes(undo), std::vector<WORD>{1293});
    shapetest::Records redo = shapetest::UndoSet(undo);
    EXPECT_EQ(s.m_dwFlags, before);
    shapetest::Redo(redo, undo);
    EXPECT_EQ(s.m_dwFlags, after);
}
} // namespace

TEST(ShapeIdentity, EachShapeNamesItsBaseAndIsKindOfEveryAncestor)
{
    Plain plain;
    esShapeLine line;
    esShapeCap cap;
    EXPECT_EQ(Str(esShapeBase::ID()), u"esShapeBase");
    EXPECT_EQ(Str(plain.className()), u"esGraphObject");
    EXPECT_EQ(Str(line.className()), u"esShapeBase");
    EXPECT_EQ(Str(cap.className()), u"esShapeLine");
    EXPECT_TRUE(cap.isKindOf(u"esShapeLine") && cap.isKindOf(u"esShapeBase") && cap.isKindOf(u"esGraphObject"));
    EXPECT_TRUE(cap.isOf(u"esShapeCap"));
    EXPECT_FALSE(cap.isOf(u"esShapeLine"));
    EXPECT_FALSE(line.isKindOf(u"esShapeCap"));
    EXPECT_EQ(line.type(), 0x3109);
    EXPECT_EQ(cap.type(), 0x320B);
}

// The queries read the type code, the segment's code and the flags, and change nothing.
TEST(ShapeQueries, TheAnswersFollowTheCodesAndTheFlags)
{
    const struct
    {
        DWORD flags;
        int closedEx;
    } closing[] = {{0, 0}, {0x1000, 1}, {0x8000, 2}, {0x9000, 3}, {0x04000035, 0}};
    for (const auto& c : closing)
    {
        Plain s;
        s.m_dwFlags = c.flags;
        EXPECT_EQ(s.IsClosedEx(), c.closedEx) << std::hex << c.flags;
        EXPECT_EQ(s.m_dwFlags, c.flags);
    }

    // shape code, segment code (0 none) -> shape type, loadable, place holder, curve pieces.
    const struct
    {
        WORD shape, seg;
        WORD shapeType;
        int loadable, placeHolder, lbc;
    } kinds[] = {
        {0x3008, 0, 0, 1, 0, 0},          {0x3109, 0, 0xFFFF, 1, 0, 0},      {0x3109, 0x4281, 0x4281, 1, 0, 0},
        {0x3A08, 0x4702, 0x4702, 0, 0, 0}, {0x3908, 0xAFFF, 0xAFFF, 0, 1, 0}, {0x3908, 0xA004, 0xA004, 1, 0, 0},
        {0x3908, 0, 0xFFFF, 0, 0, 0},      {0x330F, 0x4702, 0x4702, 1, 0, 1}, {0x3109, 0x480F, 0x480F, 1, 0, 1},
        {0x3109, 0x5001, 0x5001, 1, 0, 1}, {0x320B, 0x5006, 0x5006, 1, 0, 1}, {0x3109, 0x5007, 0x5007, 1, 0, 0},
        {0x3109, 0x6002, 0x6002, 1, 0, 1}, {0x3109, 0x6005, 0x6005, 1, 0, 1}, {0x3109, 0x6006, 0x6006, 1, 0, 0},
        {0x3109, 0x4C0E, 0x4C0E, 1, 0, 1}, {0x3109, 0x4A8A, 0x4A8A, 1, 0, 1},
    };
    for (const auto& k : kinds)
    {
        Plain s(k.shape, k.seg ? new CodedSeg(k.seg) : nullptr);
        EXPECT_EQ(s.GetShapeType(), k.shapeType) << std::hex << k.shape << " " << k.seg;
        EXPECT_EQ(s.IsLoadable(), k.loadable) << std::hex << k.shape << " " << k.seg;
        EXPECT_EQ(s.IsPlaceHolder(), k.placeHolder) << std::hex << k.shape << " " << k.seg;
        EXPECT_EQ(s.IsContainLBCLines(), k.lbc) << std::hex << k.shape << " " << k.seg;
    }
}

TEST(ShapeGeometry, CommonSidePointsAreTheSideMiddlesThenTheCentreRoundedTowardZero)
{
    Plain s;
    s.FixSolid({-5, 0, 0, 10});
    POINT pts[5];
    zRect rc;
    ASSERT_EQ(s.GetCommonSidePoints(pts, rc), 5);
    EXPECT_EQ(rc, zRect(-5, 0, 0, 10));
    const POINT expected[5] = {{-2, 0}, {-5, 5}, {-2, 10}, {0, 5}, {-2, 5}};
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(pts[i].x, expected[i].x) << i;
        EXPECT_EQ(pts[i].y, expected[i].y) << i;
    }
    EXPECT_TRUE(Plain::IsPtInPt(10, zPoint(0, 0), zPoint(10, -10)));
    EXPECT_FALSE(Plain::IsPtInPt(10, zPoint(0, 0), zPoint(11, 0)));
}

// The only item of its owner hands its deletion to the owner; beside another it goes alone.
TEST(ShapeChain, DeletingTheOnlyItemHandsTheDeletionToTheOwner)
{
    NotingBox box;
    auto* only = new Plain();
    box.AddItem(only);
    EXPECT_EQ(only->DeleteSlef(1, 0), &box);
    ASSERT_EQ(box.handed.size(), 1u);
    EXPECT_EQ(box.handed[0], std::make_pair(1, 0));
    EXPECT_EQ(box.GetChildCount(), 1);

    auto* second = new Plain();
    box.AddItem(second);
    EXPECT_EQ(second->DeleteSlef(1, 1), second);
    EXPECT_EQ(second->DeleteSlef(1, 0), nullptr);
    EXPECT_EQ(box.handed.size(), 1u);
    EXPECT_EQ(box.GetChildCount(), 1);
    EXPECT_EQ(only->GetNext(), nullptr);
    EXPECT_EQ(only->GetNextObjID(), 0);
    only->Detach();
    EXPECT_EQ(only->GetParent(), nullptr);
    EXPECT_EQ(box.GetChildCount(), 0);
    delete only;
}

// A named role enters the sheet's list and is recorded as "no role before"; removing it records
// its index, and undo and redo move between the states.
TEST(ShapeRoles, ARoleIsMadeRemovedAndBroughtBackThroughUndo)
{
    shapetest::SheetUndo open;
    Plain shape(0x3109, new CodedSeg(0x4702));
    Plain group(0x3008);
    EXPECT_EQ(shape.SetRole(&open.sheet, nullptr), 0x330F);
    EXPECT_EQ(group.SetRole(&open.sheet, nullptr), 0x3008);
    EXPECT_EQ(shape.GetRole(), nullptr);

    EXPECT_EQ(shape.SetRole(&open.sheet, u"walk"), 0x3109);
    esRole* role = shape.GetRole();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(Str(role->GetName()), u"walk");
    EXPECT_EQ(role->GetParent(), &shape);
    EXPECT_EQ(open.sheet.m_roleSheet.GetCount(), 1);
    EXPECT_EQ(shape.SetRole(&open.sheet, u"again"), 0);
    EXPECT_EQ(shapetest::RecordCodes(open.undo), std::vector<WORD>{1315});

    open.undo.BeginUndoSet(1);
    EXPECT_EQ(shape.DeleteRole(), 1);
    EXPECT_EQ(shape.GetRole(), nullptr);
    EXPECT_EQ(role->GetParent(), nullptr);
    EXPECT_EQ(shape.DeleteRole(), 0);
    EXPECT_EQ(shapetest::RecordCodes(open.undo), std::vector<WORD>{1315});

    shapetest::Records redo = shapetest::UndoSet(open.undo);
    EXPECT_EQ(shape.GetRole(), role);
    EXPECT_EQ(role->GetParent(), &shape);
    shapetest::Redo(redo, open.undo);
    EXPECT_EQ(shape.GetRole(), nullptr);
}

// Breaking the cyclic bit writes into the history it is given, never into the active one.
TEST(ShapeFlags, BreakingTheCycleRecordsOnlyInAGivenHistory)
{
    shapetest::SheetUndo open;
    Plain s;
    s.m_dwFlags = 0x9005;
    s.BreakCyclic(nullptr);
    EXPECT_EQ(s.m_dwFlags, 0x1005u);
    EXPECT_TRUE(shapetest::RecordCodes(open.undo).empty());
    s.m_dwFlags = 0x9005;
    s.BreakCyclic(&open.undo);
    ExpectFlagsRecordUndoesAndRedoes(open.undo, s, 0x9005, 0x1005);
}

// Items 3841-3848 follow the attributes the request and the flags both name; the option items
// come with request bit 0x04000000 (3858 for groups only, none for control shapes). A changed
// item records the old flags once; an unchanged bag records nothing.
TEST(ShapeProperties, GroupItemsFollowRequestAndFlagsAndChangesUndo)
{
    const DWORD request = 0x00FF0000 | 0x04000000;
    auto ids = [](esPropManager& m) { return shapetest::ItemIds(m, 3840); };
    {
        Plain s;
        s.m_dwFlags = 0x00010005;
        esPropManager m;
        s.LoadProp(&m, request);
        EXPECT_EQ(ids(m), (std::vector<WORD>{3841, 3843, 3851, 3852, 3857}));
        EXPECT_EQ(m.FindGroup(3840)->Find(3841)->GetIntValue(), 1);
        EXPECT_EQ(m.FindGroup(3840)->Find(3843)->GetIntValue(), 0);
    }
    {
        Plain group(0x3008), control(0x3A08);
        esPropManager a, b;
        group.LoadProp(&a, 0x04000000);
        control.LoadProp(&b, 0x04000000);
        EXPECT_EQ(ids(a), (std::vector<WORD>{3851, 3852, 3857, 3858}));
        EXPECT_TRUE(ids(b).empty());
    }

    shapetest::SheetUndo open;
    Plain s;
    s.m_dwFlags = 0x04000005;
    {
        esPropManager m;
        s.LoadProp(&m, request);
        s.SaveProp(&m, request);
    }
    EXPECT_EQ(s.m_dwFlags, 0x04000005u);
    EXPECT_TRUE(shapetest::RecordCodes(open.undo).empty());
    {
        esPropManager m;
        s.LoadProp(&m, request);
        m.FindGroup(3840)->UpdateItem(3843, 1, 1);
        m.FindGroup(3840)->UpdateItem(3851, 0, 1);
        m.FindGroup(3840)->UpdateItem(3857, 1, 1);
        s.SaveProp(&m, request);
    }
    ExpectFlagsRecordUndoesAndRedoes(open.undo, s, 0x04000005, 0x01040005);
}

// A hit needs laid-out rectangles: a segment still marked modified is not hit, though the
// shape's solid rectangle holds the point. An outline hit selects the shape.
TEST(ShapeHitTest, OnlyALaidOutSegmentIsHitAndAnOutlineHitSelectsTheShape)
{
    RECT r{0, 0, 10000, 6000};
    esShapeLine line;
    line.Insert(new esSegRect(&r), nullptr, 0);
    line.RecalcLayout();
    esHitTest test;
    test.Initialize(POINT{10000, 3000}, 0, 100, 0);
    EXPECT_EQ(line.HitTest(&test, 0), line.GetSeg());
    EXPECT_EQ(line.HitTestObjClick(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 7);
    EXPECT_EQ(test.GetSelObj(), &line);
    EXPECT_EQ(line.HitTestForRole(&test), 1);

    esHitTest inside;
    inside.Initialize(POINT{5000, 3000}, 0, 100, 0);
    EXPECT_EQ(line.HitTestObjClick(&inside, 0), 0);

    // The segment changed after the shape's layout: the shape is laid out, the segment is not.
    line.GetSeg()->SetModifiedFlags(0);
    EXPECT_EQ(line.IsModified(), 1);
    line.EraseModifyFlags(0);
    EXPECT_TRUE(line.GetSolidRect(0).PtInRect(POINT{10000, 3000}));
    esHitTest again;
    again.Initialize(POINT{10000, 3000}, 0, 100, 0);
    EXPECT_EQ(line.HitTest(&again, 0), nullptr);
    EXPECT_EQ(line.HitTestObjClick(&again, 0), 0);

    Plain control(0x3A08, new esSegRect(&r));
    control.RecalcLayout();
    EXPECT_EQ(control.HitTestForRole(&test), 0);
}

// Even-odd: inside the outer figure but also inside the nested one is outside.
TEST(ShapeHitTest, TheInsideTestCountsCrossingsEvenOdd)
{
    const std::vector<POINT> nested = {{0, 0},   {100, 0}, {100, 100}, {0, 100}, {0, 0},  {25, 25},
                                       {75, 25}, {75, 75}, {25, 75},   {25, 25}};
    Plain s(0x3109, new CodedSeg(0x4702, nested));
    EXPECT_EQ(s.IsRgnClicked(tag_POINTD{10, 50}), 1);
    EXPECT_EQ(s.IsRgnClicked(tag_POINTD{50, 50}), 0);
    EXPECT_EQ(s.IsRgnClicked(tag_POINTD{150, 50}), 0);
    Plain empty;
    EXPECT_EQ(empty.IsRgnClicked(tag_POINTD{10, 50}), 0);
}

// A path's polyline that came back to its start closes the figure once three points are placed
// (and drops the arrows); a test only asks; a shape that has an owner is done drawing.
TEST(ShapeDrawing, APolylineBackAtItsStartClosesThePathAtThreePoints)
{
    auto make = [] {
        auto* s = new Plain(0x330F, new CodedSeg(0x4702, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
        s->m_dwFlags = 0x04000037;
        return std::unique_ptr<Plain>(s);
    };
    auto path = make();
    EXPECT_EQ(path->CheckEndDrawing(2, 0), 0);
    EXPECT_EQ(path->CheckEndDrawing(3, 1), 1);
    EXPECT_EQ(path->m_dwFlags, 0x04000037u);
    EXPECT_EQ(path->CheckEndDrawing(3, 0), 1);
    EXPECT_EQ(path->m_dwFlags, 0x04001007u);
    EXPECT_EQ(path->CheckEndDrawing(3, 0), 0);

    Plain line(0x3109, new CodedSeg(0x4702, {{0, 0}, {100, 0}, {0, 0}}));
    EXPECT_EQ(line.CheckEndDrawing(3, 0), 0);

    esShapeBox box;
    auto owned = make();
    box.AddItem(owned.get());
    EXPECT_EQ(owned->CheckEndDrawing(3, 0), 0);
    owned.release();

    // Other kinds turn cyclic when vertex n came back onto vertex 0.
    Plain pipe(0x3109, new CodedSeg(0x4489, {{0, 0}, {50, 0}, {50, 50}, {0, 0}}));
    EXPECT_EQ(pipe.CheckEndDrawing(2, 0), 0);
    EXPECT_EQ(pipe.CheckEndDrawing(3, 0), 1);
    EXPECT_EQ(pipe.IsCyclic(), 1);
    EXPECT_EQ(pipe.CheckEndDrawing(3, 0), 0);
}

// The canvas's transform is the last one between a shape and the page, and the segment's walk
// goes on through its shape: its own matrix first, the canvas's after it.
TEST(ShapeGeometry, TheTotalMatrixEndsWithTheCanvasTransform)
{
    esCanvas canvas(10000, 10000);
    canvas.matrix()->Rotate(30);
    auto* line = new esShapeLine();
    auto* seg = new CodedSeg(0x4702, {{0, 0}, {100, 0}});
    Gdiplus::Matrix shift(1, 0, 0, 1, 50, 0);
    seg->AppendMatrix(&shift, nullptr);
    line->Insert(seg, nullptr, 0);
    canvas.AddItem(line, 1);

    Gdiplus::Matrix fromCanvas;
    canvas.GetMatrix(&fromCanvas);
    Gdiplus::Matrix m;
    EXPECT_EQ(line->GetTotalMatrix_(m, 0, 1), 1);
    EXPECT_TRUE(m.Equals(&fromCanvas));
    Gdiplus::Matrix without;
    EXPECT_EQ(line->GetTotalMatrix_(without, 0, 0), 0);
    EXPECT_TRUE(without.IsIdentity());

    Gdiplus::Matrix total;
    EXPECT_EQ(seg->GetTotalMatrix(&total, 1, 1), 1);
    Gdiplus::Matrix expected(1, 0, 0, 1, 50, 0);
    expected.Multiply(&fromCanvas, Gdiplus::MatrixOrderAppend);
    EXPECT_TRUE(total.Equals(&expected));
    Gdiplus::Matrix segmentOnly;
    EXPECT_EQ(seg->GetTotalMatrix(&segmentOnly, 1, 0), 1);
    EXPECT_TRUE(segmentOnly.Equals(&shift));

    esShapeLine loose;
    Gdiplus::Matrix none;
    EXPECT_EQ(loose.GetTotalMatrix_(none, 0, 1), 0);
}

// The segment builds a closed or cyclic figure differently: undoing a change of those bits
// drops its built outline; undoing any other flag leaves it.
TEST(ShapeFlags, UndoingAClosedOrCyclicChangeDropsTheSegmentsOutline)
{
    shapetest::SheetUndo open;
    const struct
    {
        DWORD from, to;
        int dropped;
    } cases[] = {{0x8000, 0, 1}, {0x1000, 0, 1}, {0x04000005, 0x01000005, 0}};
    for (const auto& c : cases)
    {
        open.undo.BeginUndoSet(1);
        Plain s(0x3109, new CodedSeg(0x4702, {{0, 0}, {10, 10}}));
        s.m_dwFlags = c.from;
        s.RecalcLayout();
        ASSERT_EQ(s.GetSeg()->IsModified(), 0);
        open.undo.Rec_DWord(&s, 1293, s.m_dwFlags);
        s.m_dwFlags = c.to;
        shapetest::UndoSet(open.undo);
        EXPECT_EQ(s.m_dwFlags, c.from);
        EXPECT_EQ(s.GetSeg()->IsModified(), c.dropped ? 1 : 0) << std::hex << c.from;
    }
}
