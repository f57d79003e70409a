// The geometric bases and the rectangles: identities, the factory's new classes, the stored
// tail, handles by style, locked and free resizing, creation, undo of drags and of the style, and
// the picture of rectangles and a polyline drawn through Draw.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "document/brushes/espeninfo.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/propitem_fixture.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// Undoes every record of the current set, newest first.
void UndoAll(esUndo& undo)
{
    esUnRecoder* set = undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&undo);
}

// A rectangle whose handle moves are bracketed as the graph worker brackets a drag.
void Drag(esSegRect& rect, int handle, zPoint to, UINT flags)
{
    esGraphWorker worker;
    rect.OnPreMovePoint(&worker, 0);
    worker.on_begin_process();
    rect.OnMovePoint(to, handle, flags, nullptr);
    worker.on_end_process();
}
} // namespace

// Each class names its direct base; the polyline pieces stand on the path-piece base.
TEST(SegmentIdentity, EveryGeometricBaseNamesItsDirectBase)
{
    esSegNative native;
    esSegGemotry geometry;
    esSegLines lines;
    esSegRect rect;
    esSegRectEx rectEx;
    esSegGon gon;
    esSegBezier bezier;
    esSegHVLine hv;
    struct Row
    {
        esSeg* seg;
        const WCHAR* id;
        const WCHAR* base;
    } rows[] = {
        {&native, u"esSegNative", u"esSeg"},       {&geometry, u"esSegGemotry", u"esSegNative"},
        {&lines, u"esSegLines", u"esSegGemotry"},  {&rect, u"esSegRect", u"esSegGemotry"},
        {&rectEx, u"esSegRectEx", u"esSegRect"},   {&gon, u"esSegGon", u"esSegLines"},
        {&bezier, u"esSegBezier", u"esSegGon"},    {&hv, u"esSegHVLine", u"esSegGon"},
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(r.seg->isOf(r.id));
        EXPECT_FALSE(r.seg->isOf(r.base));
        EXPECT_TRUE(r.seg->isKindOf(r.base));
        EXPECT_TRUE(r.seg->isKindOf(u"esSeg"));
        EXPECT_EQ(std::u16string(r.seg->className()), std::u16string(r.base));
    }
    struct Made
    {
        WORD code;
        const WCHAR* id;
    } made[] = {{0x4281, u"esSegRect"}, {0xD083, u"esSegRectEx"}, {0x4702, u"esSegGon"}, {0x4703, u"esSegBezier"},
                {0x4704, u"esSegHVLine"}};
    for (const Made& m : made)
    {
        std::unique_ptr<esSeg> seg(esSeg::Create(m.code));
        EXPECT_TRUE(seg->isOf(m.id));
        EXPECT_EQ(seg->type(), m.code);
    }
}

TEST(SegmentRect, ARectangleFromARectLocksItsScaleAndBuildsFivePoints)
{
    RECT r{0, 0, 100, 50};
    esSegRect rect(&r);
    EXPECT_EQ(rect.type(), 0x4281);
    EXPECT_FLOAT_EQ(rect.GetLockScale(), 2.0f);
    EXPECT_EQ(rect.GetRectFlags(), 0x11);
    int n = 0;
    const POINT* built = rect.GetPoints(n);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::vector<POINT>(built, built + 5), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
    EXPECT_EQ(std::vector<BYTE>(rect.GetTypes(), rect.GetTypes() + 5), (std::vector<BYTE>{0, 1, 1, 1, 1}));
    // Handle style 4 shows none.
    rect.SetAcmeStyle(4);
    esVertexList list(0x10);
    EXPECT_EQ(rect.GetCtlPts(&list, -1), 0);
    EXPECT_EQ(list.GetGroupCount(), 0);
    EXPECT_EQ(rect.GetRectFlags(), 0x14);
    // Style 2 shows the left and right middles as handles 4 and 5.
    rect.SetAcmeStyle(2);
    EXPECT_EQ(rect.GetCtlPts(&list, -1), 1);
    ASSERT_EQ(list.GetGroupCount(), 1);
    EXPECT_EQ(list.GetHead()->GetId(0), 4u);
    POINT p;
    ASSERT_EQ(list.GetObjPoint(&p, &rect, 5), 1);
    EXPECT_EQ(p, (POINT{100, 25}));
}

// After the point segment's record: flags 0x11 and the float 2.0. A sheet of a file older than
// 1.6.7.11 has no float and the scale is computed.
TEST(SegmentRect, TheStoredTailIsTheFlagsAndTheScaleExceptInOldFiles)
{
    RECT r{0, 0, 100, 50};
    esSegRect rect(&r);
    const std::vector<BYTE> bytes = Stored(rect, 1);
    const std::vector<BYTE> tail(bytes.end() - 5, bytes.end());
    EXPECT_EQ(tail, (std::vector<BYTE>{0x11, 0x00, 0x00, 0x00, 0x40}));
    std::vector<BYTE> body(bytes.begin() + 2, bytes.end());
    std::unique_ptr<esSeg> back(esSeg::Create(0x4281));
    Load(*back, body, 1);
    EXPECT_TRUE(back->IsEqual(&rect, nullptr));

    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x0106070A), 1);
    std::vector<BYTE> old(body.begin(), body.end() - 4);
    RECT wide{0, 0, 300, 100};
    esSegRect other(&wide);
    Load(other, old, 1, &sheet);
    EXPECT_FLOAT_EQ(other.GetLockScale(), 2.0f);
    EXPECT_EQ(VerticesOf(other), (std::vector<POINT>{{0, 0}, {100, 50}}));
    sheet.EndSerilize();
}

// Damaged records: other than two vertices, a scale that is not a number, a short tail.
TEST(SegmentRect, DamagedRecordsRaiseTheMemoryException)
{
    RECT r{0, 0, 100, 50};
    esSegRect rect(&r);
    std::vector<BYTE> body = Stored(rect, 1);
    body.erase(body.begin(), body.begin() + 2);
    std::vector<BYTE> three = body;
    three[0] = 3;
    std::vector<BYTE> nan = body;
    nan[nan.size() - 1] = 0x7F, nan[nan.size() - 2] = 0xC0;
    std::vector<BYTE> shortTail(body.begin(), body.end() - 2);
    for (const std::vector<BYTE>& bad : {three, nan, shortTail})
    {
        esSegRect back;
        EXPECT_THROW(Load(back, bad, 1), int);
    }
}

// Corner 1 of (0,0)-(100,50), scale 2, dragged to (300, 60): locked the height follows the
// larger of 300 / 2 and 60, so the corner lands at (300, 150); with Control the drag is free and
// centred. Handles 4 to 7 move one edge.
TEST(SegmentRect, HandlesResizeLockedFreeCentredOrByOneEdge)
{
    RECT r{0, 0, 100, 50};
    struct Row
    {
        int style;
        int handle;
        POINT to;
        UINT flags;
        std::vector<POINT> result;
        float scale;
    } rows[] = {
        {1, 1, {300, 60}, 0, {{0, 0}, {300, 150}}, 2.0f},
        {1, 1, {300, 60}, 8, {{-200, -10}, {300, 60}}, 500.0f / 70.0f},
        {0, 1, {300, 60}, 0, {{0, 0}, {300, 60}}, 5.0f},
        {0, 1, {300, 60}, 8, {{0, 0}, {300, 150}}, 2.0f},
        {1, 0, {10, 20}, 8, {{10, 20}, {90, 30}}, 8.0f},
        {0, 0, {10, 20}, 8, {{10, 5}, {100, 50}}, 2.0f},
        {0, 4, {-50, 999}, 0, {{-50, 0}, {100, 50}}, 3.0f},
        {0, 7, {999, 80}, 0, {{0, 0}, {100, 80}}, 1.25f},
        {0, 6, {999, 10}, 8, {{0, 10}, {100, 40}}, 100.0f / 30.0f},
    };
    for (const Row& row : rows)
    {
        esSegRect rect(&r);
        rect.SetAcmeStyle(row.style);
        rect.MovePoint(zPoint(row.to.x, row.to.y), row.handle, row.flags, nullptr);
        EXPECT_EQ(VerticesOf(rect), row.result) << row.style << " " << row.handle << " " << row.flags;
        EXPECT_FLOAT_EQ(rect.GetLockScale(), row.scale) << row.handle;
    }
    esSegRect rect(&r);
    esVertexGroup corner, edge;
    corner.AddAcme(1, 0);
    edge.AddAcme(4, 0);
    POINT to{40, 40};
    EXPECT_EQ(rect.MoveAcmePoints(&edge, &to, 1), 0);
    EXPECT_EQ(rect.MoveAcmePoints(&corner, &to, 2), 0);
    EXPECT_EQ(rect.MoveAcmePoints(&corner, &to, 1), 1);
    EXPECT_EQ(VerticesOf(rect), (std::vector<POINT>{{0, 0}, {40, 40}}));
    EXPECT_FLOAT_EQ(rect.GetLockScale(), 1.0f);
}

// Dragging the second corner: it follows the snap point, and Control makes a square on the side
// the pointer is on.
TEST(SegmentRect, CreationFollowsTheSecondCornerAndControlMakesASquare)
{
    esSegRect rect(zPoint(100, 100), 0x4281);
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{400, 200}, 0, 0);
    EXPECT_EQ(rect.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(VerticesOf(rect)[1], (POINT{400, 200}));
    EXPECT_EQ(rect.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_FOLLOW);
    snap.PlatformBeginSnap(POINT{0, 160}, 0, 0);
    EXPECT_EQ(rect.SetPointPos(&snap, 1, 8, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(VerticesOf(rect)[1], (POINT{0, 200}));
    EXPECT_EQ(snap.GetSnapPoint(0), (POINT{0, 200}));
    EXPECT_EQ(rect.SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
    EXPECT_FLOAT_EQ(rect.GetLockScale(), 1.0f);
}

// A free drag under a history is one step that undo takes back whole, corners and scale; a
// drag without a history (cancelled) puts the same state back at once.
TEST(SegmentRect, ADragIsUndoneWholeAndACancelledOneLeavesNoTrace)
{
    RECT r{0, 0, 100, 50};
    {
        estest::OpenUndo open;
        esSegRect rect(&r);
        Drag(rect, 1, zPoint(300, 60), 8);
        EXPECT_EQ(VerticesOf(rect), (std::vector<POINT>{{-200, -10}, {300, 60}}));
        UndoAll(open.undo);
        EXPECT_EQ(VerticesOf(rect), (std::vector<POINT>{{0, 0}, {100, 50}}));
        EXPECT_FLOAT_EQ(rect.GetLockScale(), 2.0f);
    }
    esSegRect rect(&r);
    Drag(rect, 1, zPoint(300, 60), 8);
    EXPECT_EQ(VerticesOf(rect), (std::vector<POINT>{{0, 0}, {100, 50}}));
    EXPECT_FLOAT_EQ(rect.GetLockScale(), 2.0f);
}

// Choosing style 1 sets bit 4; the old flags come back on undo.
TEST(SegmentRect, TheHandleStyleIsAPropertyWithUndo)
{
    estest::OpenUndo open;
    esSegRect rect(zPoint(0, 0), 0x4281);
    {
        esPropManager manager;
        rect.LoadProp(&manager, 0);
        manager.FindGroup(ES_PROP_RECT)->UpdateItem(ES_UNDO_RECT_FLAGS, 1, 1);
        rect.SaveProp(&manager, 0);
    }
    EXPECT_EQ(rect.GetRectFlags(), 0x11);
    UndoAll(open.undo);
    EXPECT_EQ(rect.GetRectFlags(), 0x00);
}

// The handle style is offered as a labelled choice from a list, never as a length to type.
TEST(SegmentRect, TheHandleStyleIsOfferedAsALabelledChoice)
{
    esSegRect rect(zPoint(0, 0), 0x4281);
    esPropManager manager;
    rect.LoadProp(&manager, 0);
    ASSERT_NO_FATAL_FAILURE(proptest::ExpectDWordItems(
        manager.FindGroup(ES_PROP_RECT), {{ES_UNDO_RECT_FLAGS, 2, 27, (DWORD)rect.GetAcmeStyle()}}));
}

// The size record of the rectangle by size swaps with the present size.
TEST(SegmentRect, TheRectangleBySizeSwapsItsSizeRecord)
{
    esSegRectEx rect(zPoint(50, 40), zPoint(10, 0));
    EXPECT_EQ(rect.type(), 0xD083);
    EXPECT_EQ(rect.GetRectSize(), zSize(40, 40));
    int* data = static_cast<int*>(malloc(8));
    data[0] = 7, data[1] = 9;
    WORD code = ES_UNDO_RECT_SIZE;
    int size = 8;
    void* back = rect.Undata(code, data, size);
    EXPECT_EQ(static_cast<int*>(back)[0], 40);
    EXPECT_EQ(VerticesOf(rect), (std::vector<POINT>{{10, 0}, {17, 9}}));
    free(back);
}

// Rectangles (one rotated) and a polyline drawn through Draw: their outlines are inked where
// the geometry says, and the insides stay clear.
TEST(SegmentPicture, RectanglesARotatedRectangleAndAPolylineDrawTheirOutlines)
{
    testsupport::DibSurface dib(300, 200);
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc(dib.dc());
    {
        esRender render(&dc, nullptr);
        esPenInfo pen;
        pen.m_crColor = 0xFF000000;
        pen.m_nWidth = 2;
        tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
        RECT a{20, 20, 120, 80};
        esSegRect plain(&a);
        plain.Draw(&render, &dp, nullptr);
        RECT b{-40, -20, 40, 20};
        esSegRect turned(&b);
        Gdiplus::Matrix turn;
        turn.Rotate(45);
        turn.Translate(200, 60, Gdiplus::MatrixOrderAppend);
        turned.AppendMatrix(&turn, nullptr);
        turned.Draw(&render, &dp, nullptr);
        PlainSeg zigzag(0x4702, {{20, 180}, {80, 120}, {140, 180}, {200, 120}});
        zigzag.Draw(&render, &dp, nullptr);
        render.ReleaseGraphics();
    }
    dib.SavePng(testsupport::OutputDir() + "/segments.png");
    auto inked = [&](int x, int y) { return dib.Pixel(x, y) != 0xFFFFFFFF; };
    EXPECT_TRUE(inked(70, 20));
    EXPECT_TRUE(inked(120, 50));
    EXPECT_FALSE(inked(70, 50));
    // The rotated rectangle's corner (40, 20) turns 45° to (200 + 14, 60 + 42).
    EXPECT_TRUE(inked(214, 102));
    EXPECT_FALSE(inked(200, 60));
    EXPECT_FALSE(inked(240, 20));
    EXPECT_TRUE(inked(50, 150));
    EXPECT_TRUE(inked(110, 150));
    EXPECT_FALSE(inked(80, 170));
}
