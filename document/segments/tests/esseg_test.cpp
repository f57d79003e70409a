#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "document/testing/esobject_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"

using namespace segtest;

namespace
{
std::vector<BYTE> Cat(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// (0,0), (100,50) as stored: two int32 pairs.
const std::vector<BYTE> kTwoPoints = {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 50, 0, 0, 0};

std::vector<float> Elements(esSeg& seg)
{
    const float* e = seg.GetMatrix()->Elements();
    return std::vector<float>(e, e + 6);
}

std::vector<POINT> TenPoints()
{
    std::vector<POINT> pts;
    for (int i = 0; i < 10; i++)
        pts.push_back(POINT{i * 10, i});
    return pts;
}

} // namespace

TEST(SegmentBase, TheBaseTakesNoPoints)
{
    PlainSeg seg;
    esSeg* base = &seg;
    EXPECT_EQ(base->AddPoint(zPoint(3, 4), 1, 2), 0);
}

TEST(SegmentStored, TwoPointsWithTheIdentityTakeTheirExactBytes)
{
    PlainSeg seg(0x4702, {{0, 0}, {100, 50}});
    EXPECT_EQ(Stored(seg, 0), Cat({0x02, 0x47, 0x00, 0x02, 0x00}, kTwoPoints));
    // Flags bit 0 leaves the matrix out.
    EXPECT_EQ(Stored(seg, 1), Cat({0x02, 0x47, 0x02, 0x00}, kTwoPoints));
    Gdiplus::Matrix move(1, 0, 0, 1, 10, 0);
    seg.AppendMatrix(&move, nullptr);
    EXPECT_EQ(Stored(seg, 0), Cat({0x02, 0x47, 0x10, 0x00, 0x00, 0x20, 0x41, 0x02, 0x00}, kTwoPoints));
}

// Without a sheet and with a history open the undo identifier travels; with a sheet it never
// does. Either way what was stored comes back equal.
TEST(SegmentStored, SegmentsRoundTripWithAndWithoutASheetAndAHistory)
{
    PlainSeg seg(0x4703, {{1, 2}, {-3, 4}, {50000, -60000}});
    Gdiplus::Matrix m(0.5f, 0.25f, -1.5f, 2, 10, -20);
    seg.AppendMatrix(&m, nullptr);
    esStyleSheet sheet(nullptr);
    for (int history = 0; history < 2; history++)
        for (esStyleSheet* given : {(esStyleSheet*)nullptr, &sheet})
            for (WORD flags : {0, 1})
            {
                estest::OpenUndo* open = history ? new estest::OpenUndo() : nullptr;
                std::vector<BYTE> bytes = Stored(seg, flags, given);
                const size_t object = (history && !given) ? 4 : 0;
                EXPECT_EQ(bytes.size(), 2 + (flags ? 0 : 25) + 2 + 24 + object);
                PlainSeg back(0x4703);
                Load(back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), flags, given);
                if (flags) back.SetMatrixElements(seg.GetMatrix()->Elements());
                EXPECT_TRUE(back.IsEqual(&seg, nullptr)) << history << flags;
                delete open;
            }
}

// Cut anywhere after the type code, a record raises 0 and the segment keeps what it held.
TEST(SegmentStored, EveryTruncationRaisesAndLeavesTheSegmentAsItWas)
{
    PlainSeg seg(0x4702, {{0, 0}, {100, 50}, {7, 7}});
    Gdiplus::Matrix m(2, 0, 0, 2, 10, 5);
    seg.AppendMatrix(&m, nullptr);
    std::vector<BYTE> body = Stored(seg, 0);
    body.erase(body.begin(), body.begin() + 2);
    for (size_t cut = 0; cut < body.size(); cut++)
    {
        PlainSeg held(0x4702, {{9, 9}});
        PlainSeg before(0x4702, {{9, 9}});
        try
        {
            Load(held, std::vector<BYTE>(body.begin(), body.begin() + (long)cut), 0);
            ADD_FAILURE() << "no exception at " << cut;
        }
        catch (int e)
        {
            EXPECT_EQ(e, 0);
        }
        EXPECT_TRUE(held.IsEqual(&before, nullptr)) << cut;
    }
}

// Damaged matrices: the two unused mask bits and elements that are not finite numbers.
TEST(SegmentStored, DamagedMatricesRaiseAndLeaveTheSegmentAsItWas)
{
    auto floatBytes = [](float f) {
        BYTE b[4];
        std::memcpy(b, &f, 4);
        return std::vector<BYTE>(b, b + 4);
    };
    const std::vector<BYTE> tail = {0x01, 0x00, 1, 0, 0, 0, 2, 0, 0, 0};
    const std::vector<std::vector<BYTE>> damaged = {
        Cat({0x40}, tail),
        Cat({0x80}, tail),
        Cat(Cat({0x01}, floatBytes(std::numeric_limits<float>::quiet_NaN())), tail),
        Cat(Cat({0x20}, floatBytes(std::numeric_limits<float>::infinity())), tail),
        Cat(Cat({0x08}, floatBytes(-std::numeric_limits<float>::infinity())), tail),
    };
    for (const auto& bytes : damaged)
    {
        PlainSeg seg(0x4702, {{3, 3}});
        EXPECT_THROW(Load(seg, bytes, 0), int);
        EXPECT_EQ(seg.Vertices(), (std::vector<POINT>{{3, 3}}));
        EXPECT_TRUE(seg.GetMatrix()->IsIdentity());
    }
    // The same vertices after a sound matrix load.
    PlainSeg seg(0x4702);
    Load(seg, Cat(Cat({0x01}, floatBytes(3)), tail), 0);
    EXPECT_EQ(seg.Vertices(), (std::vector<POINT>{{1, 2}}));
    EXPECT_EQ(Elements(seg), (std::vector<float>{3, 0, 0, 1, 0, 0}));
}

TEST(SegmentStored, ACountOfZeroLoadsAsNoVerticesAndBuildsNothing)
{
    PlainSeg seg(0x4702, {{1, 1}, {2, 2}});
    Load(seg, {0x00, 0x00, 0x00}, 0);
    EXPECT_EQ(seg.GetVertexCount(), 0);
    int n = -1;
    EXPECT_EQ(seg.GetPoints(n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(seg.get_safe_points(nullptr), nullptr);
}

// Copies are equal; a difference in the code, a vertex or a matrix element is not.
TEST(SegmentCopy, CopiesAreEqualAndEachFieldCountsInTheComparison)
{
    PlainSeg seg(0x4702, {{1, 2}, {3, 4}});
    Gdiplus::Matrix m(1, 0, 0, 1, 5, 0);
    seg.AppendMatrix(&m, nullptr);
    PlainSeg copy(0x4702, {{8, 8}, {9, 9}, {10, 10}});
    copy.CopyFrom(&seg, nullptr);
    EXPECT_TRUE(copy.IsEqual(&seg, nullptr));
    EXPECT_EQ(copy.Vertices(), seg.Vertices());

    PlainSeg otherCode(0x4703);
    otherCode.CopyFrom(&seg, nullptr);
    EXPECT_FALSE(otherCode.IsEqual(&seg, nullptr));
    PlainSeg moved(0x4702);
    moved.CopyFrom(&seg, nullptr);
    moved.MovePoint(zPoint(3, 5), 1, 0, nullptr);
    EXPECT_FALSE(moved.IsEqual(&seg, nullptr));
    PlainSeg turned(0x4702);
    turned.CopyFrom(&seg, nullptr);
    Gdiplus::Matrix more(1, 0, 0, 1, 0, 1);
    turned.AppendMatrix(&more, nullptr);
    EXPECT_FALSE(turned.IsEqual(&seg, nullptr));
    PlainSeg longer(0x4702);
    longer.CopyFrom(&seg, nullptr);
    POINT extra{3, 4};
    longer.AddLines(&extra, 1);
    EXPECT_FALSE(longer.IsEqual(&seg, nullptr));
}

// The built points are the vertices through the matrix, typed as one figure of lines; every
// change drops them and the next reader builds them again.
TEST(SegmentBuilt, BuiltPointsFollowTheMatrixAndAreDroppedByEveryChange)
{
    PlainSeg seg(0x4702, {{0, 0}, {10, 0}, {10, 10}});
    Gdiplus::Matrix m(2, 0, 0, 2, 1, 1);
    seg.AppendMatrix(&m, nullptr);
    int n = 0;
    POINT* built = seg.GetPoints(n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(std::vector<POINT>(built, built + 3), (std::vector<POINT>{{1, 1}, {21, 1}, {21, 21}}));
    EXPECT_EQ(std::vector<BYTE>(seg.GetTypes(), seg.GetTypes() + 3), (std::vector<BYTE>{0, 1, 1}));
    EXPECT_EQ(seg.GetSolidRect(0), zRect(1, 1, 21, 21));
    EXPECT_EQ(seg.get_safe_points(nullptr), built);
    Gdiplus::Matrix shift(1, 0, 0, 1, 100, 0);
    POINT* seen = seg.get_safe_points(&shift);
    EXPECT_NE(seen, built);
    EXPECT_EQ(seen[2], (POINT{121, 21}));
    EXPECT_EQ(built[2], (POINT{21, 21}));

    seg.MirrPts();
    EXPECT_EQ(seg.Built(), nullptr);
    EXPECT_EQ(seg.GetPtsCount(), 0);
    EXPECT_EQ(seg.GetTypes(), nullptr);
    built = seg.GetPoints(n);
    EXPECT_EQ(built[0], (POINT{21, 21}));

    POINT* pts = nullptr;
    BYTE* types = nullptr;
    EXPECT_EQ(seg.GetRgnPts(pts, types), 3);
    EXPECT_NE(pts, built);
    EXPECT_EQ(pts[2], (POINT{1, 1}));
    EXPECT_EQ(types[0], 0);
    delete[] pts;
    delete[] types;
    POINT tail[2];
    BYTE tailTypes[2];
    EXPECT_EQ(seg.GetPath(tail, tailTypes, 1), 2);
    EXPECT_EQ(tail[0], (POINT{21, 1}));
    EXPECT_EQ(tailTypes[1], 1);
    EXPECT_EQ(seg.GetPath(tail, nullptr, 3), 0);
    EXPECT_EQ(seg.GetPath(tail, nullptr, -1), 0);
}

TEST(SegmentBuilt, VerticesAreReversedAndReadOnlyInRange)
{
    PlainSeg seg(0x4702, {{1, 1}, {2, 2}, {3, 3}});
    seg.MirrPts();
    EXPECT_EQ(seg.Vertices(), (std::vector<POINT>{{3, 3}, {2, 2}, {1, 1}}));
    POINT p{-1, -1};
    EXPECT_EQ(seg.GetVertex(2, p), 1);
    EXPECT_EQ(p, (POINT{1, 1}));
    EXPECT_EQ(seg.GetVertex(3, p), 0);
    PlainSeg empty(0x4702);
    EXPECT_EQ(empty.GetVertex(0, p), 0);
    empty.MirrPts();
    EXPECT_EQ(empty.GetVertexCount(), 0);
}

// The stored count is 16 bits: a segment never takes more vertices than it can store.
TEST(SegmentBuilt, VerticesBeyondTheStoredCountAreRefused)
{
    std::vector<POINT> many(65535, POINT{1, 1});
    PlainSeg seg(0x4702, many);
    EXPECT_EQ(seg.GetVertexCount(), 65535);
    POINT one{2, 2};
    EXPECT_THROW(seg.AddLines(&one, 1), int);
    EXPECT_EQ(seg.GetVertexCount(), 65535);
    EXPECT_EQ(Stored(seg, 1).size(), 2u + 2u + 65535u * 8u);
}

// At t = 0 the partner's outline, at t = 1 the segment's own; a partner of another count is
// ignored.
TEST(SegmentBuilt, MorphStepsFromThePartnersOutlineAndIgnoresOneOfAnotherCount)
{
    PlainSeg seg(0x4702, {{0, 0}, {100, 100}});
    PlainSeg partner(0x4702, {{10, 0}, {20, 20}});
    PlainSeg three(0x4702, {{1, 1}, {2, 2}, {3, 3}});
    int n = 0;
    seg.BuildEx(&three, 0.0f);
    POINT* p = seg.GetPoints(n);
    EXPECT_EQ(std::vector<POINT>(p, p + 2), (std::vector<POINT>{{0, 0}, {100, 100}}));
    seg.BuildEx(&partner, 0.0f);
    p = seg.GetPoints(n);
    EXPECT_EQ(std::vector<POINT>(p, p + 2), (std::vector<POINT>{{10, 0}, {20, 20}}));
    seg.BuildEx(&partner, 0.5f);
    p = seg.GetPoints(n);
    EXPECT_EQ(std::vector<POINT>(p, p + 2), (std::vector<POINT>{{5, 0}, {60, 60}}));
    seg.BuildEx(nullptr, 0.5f);
    p = seg.GetPoints(n);
    EXPECT_EQ(p[1], (POINT{100, 100}));
    EXPECT_EQ(PlainSeg::step(10, 0, 0.25f), 8);
    EXPECT_EQ(PlainSeg::step(-10, 0, 0.25f), -8);
    EXPECT_FLOAT_EQ(PlainSeg::step(1.0f, 3.0f, 0.5f), 2.0f);
}

// Each row: a type code and whether the segment takes inserted vertices.
TEST(SegmentFeatures, OnlyInsertionIsKnownAndFollowsTheCodesBit)
{
    const std::pair<WORD, int> rows[] = {{0x4701, 1}, {0x4702, 1}, {0x5004, 1}, {0x4281, 0}, {0x4087, 0}, {0x6001, 0}};
    for (auto [code, takes] : rows)
    {
        PlainSeg seg(code);
        EXPECT_EQ(seg.IsFeasible(ES_SEG_FEATURE_INSERT), takes) << std::hex << code;
        EXPECT_EQ(seg.IsFeasible(1), 0);
    }
}

TEST(SegmentTreeLinks, AliasesLinkBothWaysAndLetGoWhenOneGoes)
{
    PlainSeg a, c;
    {
        PlainSeg b;
        a.SetAlias(&b);
        EXPECT_EQ(a.GetAlias(), &b);
        EXPECT_EQ(b.GetAlias(), &a);
    }
    EXPECT_EQ(a.GetAlias(), nullptr);
    PlainSeg d;
    a.SetAlias(&c);
    d.SetAlias(&c);
    EXPECT_EQ(a.GetAlias(), nullptr);
    EXPECT_EQ(c.GetAlias(), &d);
    a.SetAlias(nullptr);
    EXPECT_EQ(c.GetAlias(), &d);
    EXPECT_EQ(a.SearchUp(ES_SEARCH_SEGMENT), &a);
    EXPECT_EQ(a.SearchUp(12), nullptr);
    EXPECT_EQ(a.GetNextObjID(), 0);
}

// A drag of vertex 3 of 10 records the old point alone; undo and redo swap it back and forth.
TEST(SegmentUndo, ADragOfOneVertexRecordsOnlyThatVertexAndUndoSwapsIt)
{
    estest::OpenUndo open;
    PlainSeg seg(0x4702, TenPoints());
    Drag(seg, [&] { seg.MovePoint(zPoint(333, 444), 3, 0, nullptr); });
    esUnData* record = OnlyDataRecord(open.undo);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), ES_UNDO_SEG_VERTEX);
    EXPECT_EQ(record->GetLength(), 16);
    EXPECT_EQ(estest::Bytes(record->GetData(), 16), (std::vector<BYTE>{3, 0, 0, 0, 3, 0, 0, 0, 30, 0, 0, 0, 3, 0, 0, 0}));

    esUnBase* redo = record->Undo(&open.undo);
    ASSERT_NE(redo, nullptr);
    POINT p;
    seg.GetVertex(3, p);
    EXPECT_EQ(p, (POINT{30, 3}));
    esUnBase* again = redo->Undo(&open.undo);
    seg.GetVertex(3, p);
    EXPECT_EQ(p, (POINT{333, 444}));
    EXPECT_EQ(seg.Vertices()[4], (POINT{40, 4}));
    delete redo;
    delete again;
}

TEST(SegmentUndo, ARangeOfMovedVerticesIsRecordedFromFirstToLast)
{
    estest::OpenUndo open;
    PlainSeg seg(0x4702, TenPoints());
    Drag(seg, [&] {
        seg.MovePoint(zPoint(1, 1), 2, 0, nullptr);
        seg.MovePoint(zPoint(2, 2), 5, 0, nullptr);
    });
    esUnData* record = OnlyDataRecord(open.undo);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetLength(), (5 - 2 + 2) * 8);
    delete record->Undo(&open.undo);
    EXPECT_EQ(seg.Vertices(), TenPoints());
}

TEST(SegmentUndo, ADragThatChangesNothingRecordsNothing)
{
    estest::OpenUndo open;
    PlainSeg seg(0x4702, TenPoints());
    Drag(seg, [&] { seg.MovePoint(zPoint(30, 3), 3, 0, nullptr); });
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 0);
}

// Without a history the move is taken back: vertices and matrix as before, outline rebuilt.
TEST(SegmentUndo, WithoutAHistoryTheOldVerticesAndMatrixComeBack)
{
    PlainSeg seg(0x4702, TenPoints());
    int n = 0;
    seg.GetPoints(n);
    Drag(seg, [&] {
        seg.MovePoint(zPoint(-5, -5), 0, 0, nullptr);
        Gdiplus::Matrix m(1, 0, 0, 1, 10, 0);
        seg.AppendMatrix(&m, nullptr);
    });
    EXPECT_EQ(seg.Vertices(), TenPoints());
    EXPECT_TRUE(seg.GetMatrix()->IsIdentity());
    EXPECT_FALSE(seg.GetMatrix()->IsChanging());
    EXPECT_EQ(seg.GetPoints(n)[0], (POINT{0, 0}));
}

// A move that changed the count cannot compare vertices: that part is skipped whole, and what
// follows in the same bracket (the next segment of the move) still reads its own bytes.
TEST(SegmentUndo, AMoveThatChangedTheCountSkipsItsVerticesAndKeepsTheBracketAligned)
{
    estest::OpenUndo open;
    PlainSeg grown(0x4702, TenPoints());
    PlainSeg next(0x4702, TenPoints());
    zMemory block;
    {
        zArchive out(&block, 0);
        grown.unMPSave(out);
        next.unMPSave(out);
        out.Close();
    }
    POINT extra{1, 1};
    grown.AddLines(&extra, 1);
    Gdiplus::Matrix m(1, 0, 0, 1, 10, 0);
    grown.AppendMatrix(&m, nullptr);
    next.MovePoint(zPoint(7, 7), 9, 0, nullptr);
    zArchive in(&block, 1);
    grown.unMPSave(in);
    next.unMPSave(in);

    ASSERT_EQ(open.undo.GetCurRec()->GetCount(), 2);
    // Newest first: the next segment's vertex, then the grown one's matrix.
    auto* vertex = static_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    auto* matrix = static_cast<esUnData*>(vertex->m_pNext);
    EXPECT_EQ(vertex->GetCode(), ES_UNDO_SEG_VERTEX);
    EXPECT_EQ(estest::Bytes(vertex->GetData(), 16), (std::vector<BYTE>{9, 0, 0, 0, 9, 0, 0, 0, 90, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(matrix->GetCode(), ES_UNDO_MATRIX);
    EXPECT_EQ(grown.GetVertexCount(), 11);
}

// During a move every AppendMatrix starts from the snapshot; the commit records the matrix of
// before the move once.
TEST(SegmentUndo, MatrixStepsOfAMoveStartFromTheSnapshotAndCommitOneRecord)
{
    estest::OpenUndo open;
    PlainSeg seg(0x4702, {{0, 0}, {1, 1}});
    Gdiplus::Matrix start(2, 0, 0, 2, 0, 0);
    seg.SetMatrixElements(start.Elements());
    seg.MatrixProc(ES_MATRIX_BEGIN);
    Gdiplus::Matrix step(1, 0, 0, 1, 10, 0);
    seg.AppendMatrix(&step, &open.undo);
    seg.AppendMatrix(&step, &open.undo);
    EXPECT_EQ(Elements(seg), (std::vector<float>{2, 0, 0, 2, 10, 0}));
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 0);
    seg.MatrixProc(ES_MATRIX_COMMIT);
    esUnData* record = OnlyDataRecord(open.undo);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), ES_UNDO_MATRIX);
    ASSERT_EQ(record->GetLength(), 24);
    const float* old = static_cast<const float*>(record->GetData());
    EXPECT_EQ(std::vector<float>(old, old + 6), (std::vector<float>{2, 0, 0, 2, 0, 0}));
    delete record->Undo(&open.undo);
    EXPECT_EQ(Elements(seg), (std::vector<float>{2, 0, 0, 2, 0, 0}));

    // Outside a move the old matrix is recorded at once.
    seg.AppendMatrix(&step, &open.undo);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 2);
}

// Records that do not fit the segment (a range outside its vertices, a short block) change
// nothing.
TEST(SegmentUndo, VertexRecordsOutsideTheSegmentAreIgnored)
{
    PlainSeg seg(0x4702, TenPoints());
    auto record = [](int first, int last, int points) {
        std::vector<BYTE> r(8 + 8 * points, 0xEE);
        std::memcpy(r.data(), &first, 4);
        std::memcpy(r.data() + 4, &last, 4);
        return r;
    };
    const std::vector<std::vector<BYTE>> bad = {
        record(8, 12, 5), record(-1, 0, 2), record(3, 2, 1), record(9, 10, 2), record(2, 5, 3), {1, 0, 0},
    };
    for (auto r : bad)
    {
        WORD code = ES_UNDO_SEG_VERTEX;
        int size = (int)r.size();
        EXPECT_EQ(seg.Undata(code, r.data(), size), r.data());
        EXPECT_EQ(seg.Vertices(), TenPoints());
    }
    std::vector<BYTE> good = record(9, 9, 1);
    WORD code = ES_UNDO_SEG_VERTEX;
    int size = (int)good.size();
    seg.Undata(code, good.data(), size);
    EXPECT_EQ(seg.Vertices()[9], (POINT{(LONG)0xEEEEEEEE, (LONG)0xEEEEEEEE}));
    WORD matrixCode = ES_UNDO_MATRIX;
    int shortSize = 8;
    EXPECT_EQ(seg.Undata(matrixCode, good.data(), shortSize), good.data());
    EXPECT_TRUE(seg.GetMatrix()->IsIdentity());
}

// Samples of a closed run give a circle; an open run an arc with its ends' angles and its turn;
// points on a line give nothing.
TEST(SegmentFromBezier, ClosedRunsFitACircleOpenRunsAnArcAndLinesNothing)
{
    // A circle of radius 1000 about (500, -200) as four quarter pieces (13 points).
    const float k = 0.5523f * 1000;
    const float cx = 500, cy = -200, r = 1000;
    std::vector<Gdiplus::PointF> circle = {
        {cx, cy - r},     {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy},     {cx + r, cy + k},
        {cx + k, cy + r}, {cx, cy + r},     {cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy},
        {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
    };
    tag_BEZERCIRCLE fit{};
    EXPECT_EQ(esSeg::GetBezerCircle(circle.data(), 13, fit), ES_BEZER_CIRCLE);
    EXPECT_NEAR(fit.center.X, cx, 0.01);
    EXPECT_NEAR(fit.center.Y, cy, 0.01);
    EXPECT_NEAR(fit.radius, r, 0.01);

    // The first two quarters, clockwise on the page from the top to the bottom.
    tag_BEZERCIRCLE arc{};
    EXPECT_EQ(esSeg::GetBezerCircle(circle.data(), 7, arc), ES_BEZER_ARC);
    EXPECT_NEAR(arc.center.X, cx, 2);
    EXPECT_NEAR(arc.center.Y, cy, 2);
    // The angles are seen from the rounded centre: the top lies within a hair of 0 (or 2π).
    EXPECT_NEAR(std::remainder(arc.start, 2 * M_PI), 0, 2e-3);
    EXPECT_NEAR(arc.end, M_PI, 2e-3);
    EXPECT_EQ(arc.clockwise, 1);
    std::vector<Gdiplus::PointF> back(circle.rbegin() + 6, circle.rend());
    tag_BEZERCIRCLE reversed{};
    EXPECT_EQ(esSeg::GetBezerCircle(back.data(), 7, reversed), ES_BEZER_ARC);
    EXPECT_EQ(reversed.clockwise, 0);

    std::vector<Gdiplus::PointF> line;
    for (int i = 0; i < 13; i++)
        line.push_back(Gdiplus::PointF(10.0f * i, 5.0f * i));
    tag_BEZERCIRCLE none{};
    none.radius = -1;
    EXPECT_EQ(esSeg::GetBezerCircle(line.data(), 13, none), ES_BEZER_LINE);
    EXPECT_EQ(esSeg::GetBezerCircle(line.data(), 4, none), ES_BEZER_LINE);
    EXPECT_EQ(none.radius, -1);
}

// Runs of five and six points hold one whole piece: the fit samples it and reads no further.
// Three samples of one quarter lie close together, so the fit is looser than over a whole run.
TEST(SegmentFromBezier, ShortRunsSampleTheirOnePieceOnly)
{
    const float k = 0.5523f * 1000;
    for (int n : {4, 5, 6})
    {
        std::vector<Gdiplus::PointF> run = {{0, -1000}, {k, -1000}, {1000, -k}, {1000, 0}, {1000, 500}, {900, 900}};
        run.resize((size_t)n);
        tag_BEZERCIRCLE fit{};
        EXPECT_EQ(esSeg::GetBezerCircle(run.data(), n, fit), ES_BEZER_ARC) << n;
        EXPECT_NEAR(fit.center.X, 0, 10) << n;
        EXPECT_NEAR(fit.center.Y, 0, 10) << n;
        EXPECT_NEAR(fit.radius, 1000, 10) << n;
    }
    Gdiplus::PointF three[3] = {{0, 0}, {1, 5}, {9, 2}};
    tag_BEZERCIRCLE fit{};
    EXPECT_EQ(esSeg::GetBezerCircle(three, 3, fit), ES_BEZER_LINE);
}
