#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <thread>
#include "document/canvas/escanvas.h"
#include "document/geometry/esgraph.h"
#include "document/segments/eslinelist.h"
#include "document/segments/essegnative.h"
#include "document/segments/estranspoints.h"
#include "document/segments/tests/segtest_fixture.h"

using namespace segtest;

namespace
{
std::u16string Name(const WCHAR* s)
{
    return s ? std::u16string(s) : std::u16string();
}

// The family's table: every code the factory may ever accept, and the class it names.
const std::map<WORD, std::u16string>& FactoryTable()
{
    static const std::map<WORD, std::u16string> table = {
        {0x4087, u"esSegStar"},         {0x410B, u"esSegSpring"},         {0x410C, u"esSegSpring"},
        {0x410D, u"esSegCoil"},         {0x4281, u"esSegRect"},           {0x4282, u"esSegArc90"},
        {0x4283, u"esSegRoundRect"},    {0x4284, u"esSegCircel"},         {0x4285, u"esSegEllipse"},
        {0x4286, u"esSegPolygon"},      {0x42C1, u"esSegArc"},            {0x4306, u"esSegArc"},
        {0x4307, u"esSegArc"},          {0x4488, u"esSegWall"},           {0x4489, u"esSegPipe"},
        {0x4701, u"esSegLine"},         {0x4702, u"esSegGon"},            {0x4703, u"esSegBezier"},
        {0x4704, u"esSegHVLine"},       {0x4705, u"esSegRoundLine"},      {0x4708, u"esSegCurve"},
        {0x480F, u"esSegArcFace"},      {0x4A8A, u"esSegEllipseEx"},      {0x4C0E, u"esSegGonFace"},
        {0x5001, u"esSegSimpleAxis"},   {0x5002, u"esSegSimpleSingleAxis"}, {0x5003, u"esSegSimpleSingleAxis"},
        {0x5004, u"esSegArrowLines"},   {0x5005, u"esSegGlow"},           {0x5006, u"esSegAxis"},
        {0x6001, u"esSegPoint"},        {0x6002, u"esSegGrid"},           {0x6003, u"esSegCircels"},
        {0x6004, u"esSegSectionLine"},  {0x6005, u"esSegSurface"},        {0x6006, u"esSegText"},
        {0x6007, u"esSegRuler"},        {0x6009, u"esSegArcRuler"},       {0x600A, u"esSegRulerTextA"},
        {0x600B, u"esSegRulerTextB"},   {0x600D, u"esSegLable"},          {0x600E, u"esSegMatchMan"},
        {0x6010, u"esSegBond"},         {0x7001, u"esSegLinkPoint"},      {0x7002, u"esCtrlGroupMove"},
        {0x7101, u"esCtrlPoint"},       {0x7102, u"esCtrlLineMove"},      {0x7103, u"esCtrlLineMove"},
        {0x7104, u"esCtrlLineMove"},    {0x7105, u"esCtrlXYAny"},         {0x7106, u"esCtrlXYMove"},
        {0x7107, u"esCtrlScale"},       {0x7108, u"esCtrlRotate"},        {0x7109, u"esCtrlScRot"},
        {0x710A, u"esCtrlDot"},         {0x710B, u"esCtrlGon"},           {0x710C, u"esCtrlBezier"},
        {0x710D, u"esCtrlAnyRot"},      {0x8001, u"esHDim"},              {0x8002, u"esVDim"},
        {0x8003, u"esSegAnyBZ"},        {0x8004, u"esSegNumberBZ"},       {0x8006, u"esSegDiameter"},
        {0x8007, u"esSegRadius"},       {0x8008, u"esSegDjbz"},           {0x8009, u"esSegYxbz"},
        {0x800A, u"esSegOI"},           {0x800B, u"esSegParen"},          {0x800C, u"esSegRough"},
        {0x800D, u"esSegOT"},           {0x800E, u"esSegCuttingLine"},    {0x800F, u"esSegTolerance"},
        {0x8103, u"esSegHVBZ"},         {0x9001, u"esSegLinkLine"},       {0x9002, u"esSegElbowLinkiLine"},
        {0x9003, u"esSegBezierLink"},   {0x9404, u"esSegLinkHVLine"},     {0xA001, u"esSegTable"},
        {0xA002, u"esSegFormulaBox"},   {0xA004, u"esSegTextBox"},        {0xA008, u"esSegPlaceHolder"},
        {0xAFFF, u"esSegPlaceHolder"},  {0xA010, u"esSegImage"},          {0xA030, u"esSegVideo"},
        {0xA040, u"esSegAudio"},        {0xA100, u"esSegPhoto"},          {0xB001, u"esSegGroupRect"},
        {0xC081, u"esSegFrame"},        {0xD083, u"esSegRectEx"},
    };
    return table;
}

// The exception the factory raises, or -1 when it made an object.
int CreateFails(WORD code, esSeg** made)
{
    *made = nullptr;
    return Raised([&] { *made = esSeg::Create(code); });
}
} // namespace

// The root answers its own name and its base's; the point segment names the root as its base.
TEST(SegmentIdentity, RootAndPointSegmentAnswerTheirNamesAndBases)
{
    PlainSeg seg;
    esSegBase& root = seg;
    EXPECT_EQ(Name(esSegBase::ID()), u"esSegBase");
    EXPECT_EQ(Name(esSeg::ID()), u"esSeg");
    EXPECT_EQ(Name(root.esSegBase::className()), u"esGraphObject");
    EXPECT_EQ(Name(seg.esSeg::className()), u"esSegBase");
    EXPECT_TRUE(root.esSegBase::isOf(u"esSegBase"));
    EXPECT_FALSE(root.esSegBase::isOf(u"esGraphObject"));
    EXPECT_TRUE(seg.esSeg::isOf(u"esSeg"));
    EXPECT_FALSE(seg.esSeg::isOf(u"esSegBase"));
    for (const WCHAR* base : {u"esSeg", u"esSegBase", u"esGraphObject", u"esObject"})
        EXPECT_TRUE(seg.esSeg::isKindOf(base)) << Name(base).size();
    EXPECT_FALSE(root.esSegBase::isKindOf(u"esSeg"));
    EXPECT_FALSE(seg.esSeg::isKindOf(u"esShapeBase"));
}

// Every one of the 65 536 codes: a made object is of the class the table names and carries the
// requested code; everything else, listed codes of classes still to come included, raises 0.
TEST(SegmentFactory, OnlyCodesOfTheTableEverMakeASegmentOfTheirClass)
{
    const auto& table = FactoryTable();
    ASSERT_EQ(table.size(), 89u);
    int made = 0;
    for (int code = 0; code <= 0xFFFF; code++)
    {
        esSeg* seg = nullptr;
        const int raised = CreateFails((WORD)code, &seg);
        if (raised != -1)
        {
            EXPECT_EQ(raised, 0) << std::hex << code;
            continue;
        }
        made++;
        auto it = table.find((WORD)code);
        ASSERT_NE(it, table.end()) << "code outside the table made a segment: " << std::hex << code;
        EXPECT_TRUE(seg->isOf(it->second.c_str())) << std::hex << code;
        EXPECT_EQ(seg->type(), code);
        delete seg;
    }
    EXPECT_LE(made, 89);
    // Every code whose class exists makes it: 89 listed, 16 of them still to come.
    EXPECT_EQ(made, 73);
}

TEST(SegmentFactory, GapsOfTheTableAndItsEndsRaiseTheMemoryException)
{
    for (WORD code : {0x0000, 0x4008, 0x6008, 0x600C, 0x600F, 0x8005, 0xFFFF, 0x1000, 0x2030, 0x4700})
    {
        esSeg* seg = nullptr;
        EXPECT_EQ(CreateFails(code, &seg), 0) << std::hex << code;
        EXPECT_EQ(seg, nullptr);
    }
}

// Pairs are matched on both the object and the index.
TEST(MoveCascade, EachObjectPointPairMovesOnce)
{
    PlainSeg a, b;
    esObjCheck check;
    EXPECT_EQ(check.TryAdd(&a, 2), 1);
    EXPECT_EQ(check.TryAdd(&a, 2), 0);
    EXPECT_EQ(check.TryAdd(&a, 3), 1);
    EXPECT_EQ(check.TryAdd(&b, 2), 1);
    EXPECT_EQ(check.TryAdd(&b, 3), 1);
    EXPECT_EQ(check.TryAdd(&a, 3), 0);
}

// The two walks along linked pieces stop where they meet; a reset starts a fresh walk but keeps
// the indexes.
TEST(MoveCascade, WalksAlongLinkedPiecesStopWhereTheyMeet)
{
    auto* a = reinterpret_cast<esSegLines*>(0x1000);
    auto* b = reinterpret_cast<esSegLines*>(0x2000);
    auto* c = reinterpret_cast<esSegLines*>(0x3000);
    esObjCheck check;
    EXPECT_EQ(check.TryLink(1, a, 0), 1);
    EXPECT_EQ(check.GetBackObj(), a);
    EXPECT_EQ(check.GetNextObj(), a);
    EXPECT_EQ(check.TryLink(0, a, 0), 0);

    esObjCheck ring;
    EXPECT_EQ(ring.TryLink(1, a, 1), 1);
    EXPECT_EQ(ring.TryLink(1, b, 0), 1);
    EXPECT_EQ(ring.TryLink(1, c, 0), 1);
    EXPECT_EQ(ring.TryLink(0, b, 5), 1);
    EXPECT_EQ(ring.GetBackObj(), b);
    // Forward around the ring onto the backward walk's end.
    EXPECT_EQ(ring.TryLink(1, b, 5), 0);
    ring.ResetLinkEnds();
    EXPECT_EQ(ring.GetBackObj(), nullptr);
    EXPECT_EQ(ring.GetNextObj(), nullptr);
    EXPECT_EQ(ring.GetBackIndex(), 5);
    EXPECT_EQ(ring.GetNextIndex(), 0);
    EXPECT_EQ(ring.TryLink(0, b, 5), 1);
}

TEST(SegmentPointHelpers, ReallocKeepsTheSameArrayOrCopiesTheFirstPoints)
{
    POINT* p = new POINT[5]{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    EXPECT_EQ(esSegBase::realloc_points(p, 5, 5), p);
    POINT* q = esSegBase::realloc_points(p, 5, 3);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::vector<POINT>(q, q + 3), (std::vector<POINT>{{1, 1}, {2, 2}, {3, 3}}));
    POINT* r = esSegBase::realloc_points(q, 3, 4);
    EXPECT_EQ(std::vector<POINT>(r, r + 3), (std::vector<POINT>{{1, 1}, {2, 2}, {3, 3}}));
    delete[] r;
}

// Each row: a, b, ratio and the two points after; the ratio's sign picks the end that moves.
TEST(SegmentPointHelpers, LineByRatioMovesTheEndTheSignPicksAndTruncates)
{
    struct Case
    {
        POINT a, b;
        float r;
        POINT a2, b2;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, 0.5f, {0, 0}, {5, 5}},
        {{0, 0}, {10, 10}, -0.5f, {5, 5}, {10, 10}},
        {{0, 0}, {10, 10}, 0.0f, {0, 0}, {0, 0}},
        {{0, 0}, {10, -10}, 0.33f, {0, 0}, {3, -3}},
        {{0, 0}, {-10, 10}, -0.33f, {-6, 6}, {-10, 10}},
        {{2, 4}, {6, 8}, 2.0f, {2, 4}, {10, 12}},
    };
    for (const Case& c : cases)
    {
        POINT a = c.a, b = c.b;
        esSegBase::get_line_by_ratio(a, b, c.r);
        EXPECT_EQ(a, c.a2) << c.r;
        EXPECT_EQ(b, c.b2) << c.r;
    }
}

// Halves of the transformed coordinates go away from zero, also below zero, and damaged matrices
// stop at the ends of the range instead of making the conversion undefined.
TEST(SegmentPointHelpers, TransformedPointsRoundHalvesAwayFromZero)
{
    Gdiplus::Matrix half(1, 0, 0, 1, 0.5f, -0.5f);
    POINT pts[] = {{0, 0}, {-1, 1}, {2, -2}};
    epTransformPoints(&half, pts, 3);
    EXPECT_EQ(std::vector<POINT>(pts, pts + 3), (std::vector<POINT>{{1, -1}, {-1, 1}, {3, -3}}));
    Gdiplus::Matrix huge(1e30f, 0, 0, -1e30f, 0, 0);
    POINT far[] = {{5, 5}};
    epTransformPoints(&huge, far, 1);
    EXPECT_EQ(far[0], (POINT{INT_MAX, INT_MIN}));
    Gdiplus::Matrix nan(NAN, 0, 0, 1, 0, 0);
    POINT odd[] = {{5, 5}};
    epTransformPoints(&nan, odd, 1);
    EXPECT_EQ(odd[0], (POINT{0, 5}));
}

// Up to 4096 points reuse one buffer; more take a block of their own; a null matrix still gives
// a copy; no points give null.
TEST(TransformedPoints, TheScratchBufferHoldsFourThousandPointsAndIsOverwrittenByTheNextCall)
{
    std::vector<POINT> many(4097, POINT{1, 2});
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 0);
    POINT* first = GetTransPoints(many.data(), 4096, &shift);
    POINT* second = GetTransPoints(many.data(), 3, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second[0], (POINT{1, 2}));
    EXPECT_NE(second, many.data());
    POINT* large = GetTransPoints(many.data(), 4097, &shift);
    EXPECT_NE(large, first);
    EXPECT_EQ(large[4096], (POINT{11, 2}));
    EXPECT_EQ(GetTransPoints(many.data(), 0, &shift), nullptr);
    EXPECT_EQ(GetTransPoints(nullptr, 5, &shift), nullptr);
    EXPECT_EQ(GetTransPoints(many.data(), 1, nullptr), first);
}

// A renderer on another thread gets its own buffer: this thread's result stays as it was.
TEST(TransformedPoints, EachThreadHasItsOwnScratchBuffer)
{
    POINT mine[] = {{1, 1}, {2, 2}};
    POINT* here = GetTransPoints(mine, 2, nullptr);
    POINT* there = nullptr;
    std::thread other([&] {
        POINT theirs[] = {{7, 7}, {8, 8}};
        there = GetTransPoints(theirs, 2, nullptr);
    });
    other.join();
    EXPECT_NE(here, there);
    EXPECT_EQ(here[0], (POINT{1, 1}));
    EXPECT_EQ(here[1], (POINT{2, 2}));
}

TEST(SegmentRuns, RunsMadeWithoutTypesStartAFigureAndDrawLines)
{
    esSegObj run(new POINT[3]{{0, 0}, {5, 0}, {5, 5}}, nullptr, 3);
    EXPECT_EQ(std::vector<BYTE>(run.m_pTypes, run.m_pTypes + 3), (std::vector<BYTE>{0, 1, 1}));
    EXPECT_EQ(run.m_wFlags, 0);
    esSegObj* copy = run.Colon(10, -1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::vector<POINT>(copy->m_pPts, copy->m_pPts + 3), (std::vector<POINT>{{10, -1}, {15, -1}, {15, 4}}));
    EXPECT_EQ(copy->m_wFlags, ES_SEGOBJ_BEGINS_FIGURE | ES_SEGOBJ_ENDS_FIGURE);
    EXPECT_NE(copy->m_pTypes, run.m_pTypes);
    delete copy;
    esSegObj empty(nullptr, nullptr, 0);
    EXPECT_EQ(empty.Colon(1, 1), nullptr);
}

TEST(SegmentRuns, ARectangleEndedIsOneRunThatBeginsAndEndsAFigure)
{
    esLineList list;
    RECT r{0, 0, 10, 20};
    list.AddRectangle(&r);
    EXPECT_EQ(list.IsOpen(), 1);
    list.EndOnePts(0);
    EXPECT_EQ(list.IsOpen(), 0);
    esSegObj* run = list.GetHead();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run, list.GetTail());
    EXPECT_EQ(run->m_nCount, 4);
    EXPECT_EQ(run->m_wFlags, ES_SEGOBJ_BEGINS_FIGURE | ES_SEGOBJ_ENDS_FIGURE);
    EXPECT_EQ(std::vector<POINT>(run->m_pPts, run->m_pPts + 4), (std::vector<POINT>{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_EQ(std::vector<BYTE>(run->m_pTypes, run->m_pTypes + 4), (std::vector<BYTE>{0, 1, 1, 1}));
    EXPECT_EQ(list.GetRect(nullptr), zRect(0, 0, 10, 20));
}

// Runs added under a pushed transform are mapped; only the first run of a figure begins it.
TEST(SegmentRuns, RunsTakeTheListsTransformAndOnlyTheFirstBeginsTheFigure)
{
    esLineList list;
    list.Translate(100, 0);
    list.Add(new esSegObj(new POINT[2]{{0, 0}, {1, 1}}, nullptr, 2));
    list.Add(new esSegObj(new POINT[2]{{1, 1}, {2, 0}}, nullptr, 2));
    EXPECT_EQ(list.GetStart(), (POINT{100, 0}));
    EXPECT_EQ(list.GetHead()->m_wFlags, ES_SEGOBJ_BEGINS_FIGURE);
    EXPECT_EQ(list.GetTail()->m_wFlags, 0);
    EXPECT_EQ(list.GetTail()->m_pPts[1], (POINT{102, 0}));
}

TEST(SegmentRuns, BoundsCoverEveryRunAndFollowBezierCurvesNotTheirHandles)
{
    esLineList empty;
    EXPECT_TRUE(empty.GetRect(nullptr).IsRectEmpty());
    EXPECT_EQ(empty.GetRect(nullptr), zRect());

    esLineList list;
    // An arch whose handles reach y -100; the curve's top is at -75.
    list.Add(new esSegObj(new POINT[4]{{0, 0}, {0, -100}, {100, -100}, {100, 0}}, new BYTE[4]{0, 3, 3, 3}, 4));
    list.Add(new esSegObj(new POINT[2]{{100, 0}, {150, 30}}, new BYTE[2]{0, 1}, 2));
    EXPECT_EQ(list.GetRect(nullptr), zRect(0, -75, 150, 30));

    // Through a matrix the runs are first taken back through its inverse.
    esLineList scaled;
    scaled.Add(new esSegObj(new POINT[2]{{0, 0}, {20, 40}}, nullptr, 2));
    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    EXPECT_EQ(scaled.GetRect(&twice), zRect(0, 0, 10, 20));
}

TEST(SegmentRuns, LoadingAListCopiesItsRunsMovedAndSkipsEmptyOnes)
{
    esLineList src;
    src.Add(new esSegObj(new POINT[2]{{0, 0}, {1, 1}}, nullptr, 2));
    src.Add(new esSegObj(nullptr, nullptr, 0));
    src.Add(new esSegObj(new POINT[1]{{5, 5}}, nullptr, 1));
    esLineList dst;
    dst.LoadLineList(&src, 3, 4);
    int runs = 0;
    for (esSegObj* r = dst.GetHead(); r; r = r->m_pNext)
        runs++;
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(dst.GetTail()->m_pPts[0], (POINT{8, 9}));
    dst.RemoveAllItems();
    EXPECT_EQ(dst.GetHead(), nullptr);
    EXPECT_EQ(dst.GetTail(), nullptr);
}

// The leader lines of dimensions edit their dimension's points; other segments their own.
TEST(SegmentTree, LeaderLinesHandTheirPointsToTheirDimension)
{
    Node hdim(ES_SEG_HDIM), vdim(ES_SEG_VDIM);
    PlainSeg h(ES_SEG_HLINE), mainV(ES_SEG_MAIN_VLINE), loneV(ES_SEG_VLINE), gon(0x4702);
    h.SetParent(&hdim);
    mainV.SetParent(&vdim);
    gon.SetParent(&hdim);
    EXPECT_EQ(h.GetPtsObj(), &hdim);
    EXPECT_EQ(mainV.GetPtsObj(), &vdim);
    EXPECT_EQ(loneV.GetPtsObj(), nullptr);
    EXPECT_EQ(gon.GetPtsObj(), &gon);
}

// The walk climbs past parts of larger objects and through a segment list to the shape; without
// a shape above it there is no total matrix.
TEST(SegmentTree, TotalMatrixTakesTheSegmentsOwnMatrixOnlyUnderAShape)
{
    Shape shape;
    Node list(ES_SEG_LIST);
    list.SetParent(&shape);
    PlainSeg seg(0x4702, {{0, 0}, {1, 1}});
    Gdiplus::Matrix move(1, 0, 0, 1, 7, 8);
    seg.AppendMatrix(&move, nullptr);
    seg.SetParent(&list);
    PlainSeg part(ES_SEG_HLINE);
    part.SetParent(&seg);

    Gdiplus::Matrix m;
    EXPECT_EQ(seg.GetTotalMatrix(&m, 1, 1), 1);
    EXPECT_TRUE(m.Equals(&move));
    Gdiplus::Matrix viaPart;
    EXPECT_EQ(part.GetTotalMatrix(&viaPart, 1, 1), 1);
    EXPECT_TRUE(viaPart.Equals(&move));
    Gdiplus::Matrix without;
    EXPECT_EQ(seg.GetTotalMatrix(&without, 0, 1), 0);
    EXPECT_TRUE(without.IsIdentity());
    EXPECT_EQ(seg.GetOwner(), &shape);

    PlainSeg loose(0x4702);
    loose.AppendMatrix(&move, nullptr);
    Gdiplus::Matrix none;
    EXPECT_EQ(loose.GetTotalMatrix(&none, 1, 1), 0);
    EXPECT_EQ(loose.GetOwner(), nullptr);
    PlainSeg orphanPart(ES_SEG_HLINE);
    EXPECT_EQ(orphanPart.GetTotalMatrix(&none, 1, 1), 0);
}

TEST(SegmentTree, TheEnclosingCanvasIsFoundAboveTheShape)
{
    esCanvas canvas;
    Shape shape;
    shape.SetParent(&canvas);
    PlainSeg seg(0x4702);
    seg.SetParent(&shape);
    Gdiplus::Matrix m;
    EXPECT_EQ(seg.GetTotalMatrixEx(&m), &canvas);
    PlainSeg loose(0x4702);
    EXPECT_EQ(loose.GetTotalMatrixEx(&m), nullptr);
}

// The side of a line stays right for points far apart, where the products need more than 64 bits.
TEST(SegmentGeometry, CrossProductsKeepTheirSignForFarPointsAndBezierPointsFollowTheCurve)
{
    EXPECT_GT(esGraph::GetCross(POINT{INT_MAX, INT_MIN}, POINT{INT_MIN, INT_MIN}, POINT{INT_MIN, INT_MAX}), 0);
    EXPECT_EQ(esGraph::GetCross(POINT{200000, 0}, POINT{0, 0}, POINT{0, 20000}), INT_MAX);
    EXPECT_LT(esGraph::GetCross(POINT{INT_MIN, INT_MAX}, POINT{INT_MIN, INT_MIN}, POINT{INT_MAX, INT_MIN}), 0);
    EXPECT_EQ(esGraph::GetCross(POINT{2, 2}, POINT{0, 0}, POINT{4, 4}), 0);
    EXPECT_EQ(esGraph::GetCross(POINT{2, 0}, POINT{0, 0}, POINT{0, 4}), 8);
    const POINT arch[4] = {{0, 0}, {0, -100}, {100, -100}, {100, 0}};
    const tag_POINTD top = esGraph::GetPtForBezier(arch, 0.5);
    EXPECT_DOUBLE_EQ(top.x, 50);
    EXPECT_DOUBLE_EQ(top.y, -75);
    EXPECT_DOUBLE_EQ(esGraph::GetPtForBezier(arch, 1).x, 100);
}

namespace
{
// A path piece of a given type code.
struct TypedLines : esSegLines
{
    explicit TypedLines(WORD code) { m_wType = code; }
};
} // namespace

// The type-code record of a path piece (a line made a polyline): undoing it puts the recorded
// code back and records the current one, so undoing that again restores the change.
TEST(SegmentUndo, TheTypeRecordSwapsTheCodeBothWays)
{
    TypedLines lines(0x4702);
    zMemory recorded;
    {
        zArchive ar(&recorded, 0);
        ar.WriteWord(0x4701);
        ar.Close();
    }
    zMemory opposite;
    {
        zArchive in(&recorded, 1);
        zArchive out(&opposite, 0);
        lines.Undo(ES_UNDO_SEG_TYPE, out, in);
        out.Close();
    }
    EXPECT_EQ(lines.type(), 0x4701);
    // The opposite record: its code, then the code the piece had.
    zMemory again;
    {
        zArchive back(&opposite, 1);
        const WORD code = back.ReadWord();
        EXPECT_EQ(code, ES_UNDO_SEG_TYPE);
        zArchive out(&again, 0);
        lines.Undo(code, out, back);
        out.Close();
    }
    EXPECT_EQ(lines.type(), 0x4702);
    zArchive third(&again, 1);
    EXPECT_EQ(third.ReadWord(), ES_UNDO_SEG_TYPE);
    EXPECT_EQ(third.ReadWord(), 0x4701);
}
