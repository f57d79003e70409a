// The vertex selection: building it (duplicates, shared path vertices), its state and look, its
// transforms (a group moving its vertices, a single point, a Bézier anchor with its control
// points, a one-shot move into the history), links and breaks, and its undo form, damaged
// forms included.
#include <gtest/gtest.h>

#include <vector>

#include "document/core/espagerender.h"
#include "document/segments/essegon.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esjunctor.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "acmetest_fixture.h"
#include "shapetest_fixture.h"
#include "testsupport/testsupport.h"

using shapetest::CodedSeg;
using shapetest::Plain;
using shapetest::SheetUndo;
using shapetest::Vertices;

namespace
{
// A shape holding one polyline of the points.
struct Line
{
    Plain shape;
    esSeg* seg;
    explicit Line(std::vector<POINT> pts, WORD code = 0x4702) : shape(0x3109, new CodedSeg(code, pts))
    {
        seg = shape.GetSeg();
    }
};

// Selects the vertices of seg with the given indexes, at their positions.
void Select(esAcmeList& acmes, esSeg* seg, std::vector<int> indexes)
{
    esVertexGroup* group = acmes.GetNodes(seg, 1);
    for (int i : indexes)
    {
        POINT p{0, 0};
        seg->GetVertex((WORD)i, p);
        group->Add(seg, (UINT)i, zPoint(p.x, p.y), 1);
    }
}

std::vector<BYTE> StoreList(esAcmeList& acmes, esUndo* undo)
{
    zMemory block;
    zArchive ar(&block, 0);
    acmes.Serialize(ar, undo);
    ar.Close();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

void LoadList(esAcmeList& acmes, const std::vector<BYTE>& bytes, esUndo* undo)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    acmes.Serialize(ar, undo);
}

void Put16(std::vector<BYTE>& out, int v)
{
    out.push_back((BYTE)v);
    out.push_back((BYTE)(v >> 8));
}

void Put32(std::vector<BYTE>& out, int v)
{
    for (int i = 0; i < 4; i++) out.push_back((BYTE)(v >> (8 * i)));
}

std::vector<int> Indexes(const esVertexGroup* group)
{
    std::vector<int> out;
    for (int i = 0; i < group->GetCount(); i++) out.push_back(group->GetAcmeList()[i].GetIndex());
    return out;
}
} // namespace

// One vertex is one entry, whatever its position; Find ignores the index's sign.
TEST(VertexGroup, ASecondAddOfOneVertexReturnsZero)
{
    Line line({{0, 0}, {100, 0}});
    esVertexGroup group(line.seg);
    EXPECT_EQ(group.Add(line.seg, 1, zPoint(100, 0), 1), 1);
    EXPECT_EQ(group.Add(line.seg, 1, zPoint(5, 5), 1), 0);
    EXPECT_EQ(group.GetCount(), 1);
    EXPECT_EQ(group.Find(line.seg, -1), &group.GetAcmeList()[0]);
    EXPECT_EQ(group.GetPoint(0), (POINT{100, 0}));
    EXPECT_EQ(group.GetPoint(3), (POINT{0, 0}));
}

// A single vertex lies inside 50 x 50: the list is small and the group a single point, drawn
// green; two vertices 60 apart are neither, and are drawn red.
TEST(AcmeList, OneVertexMakesASmallSelectionDrawnGreen)
{
    Line line({{20, 20}, {80, 20}});
    esAcmeList acmes;
    EXPECT_EQ(acmes.UpdateState(), 0);
    Select(acmes, line.seg, {0});
    acmes.UpdatePoints();
    EXPECT_EQ(acmes.CheckState(ES_ACME_STATE_SMALL), 1);
    EXPECT_EQ(acmes.GetHead()->GetFlags(), ES_ACME_SINGLE);

    const DWORD back = 0xFFFFFFFF;
    auto draw = [&](testsupport::DibSurface& dib) {
        dib.Fill(back);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        acmes.Draw(&render);
    };
    testsupport::DibSurface dib(100, 40);
    draw(dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/shapes-acme-single.png"));
    // A square of side 5 (point size 4) centred on the vertex.
    EXPECT_EQ(dib.Count(0xFF009F00, 18, 18, 23, 23), 25);
    EXPECT_EQ(dib.CountNot(back), 25);

    Select(acmes, line.seg, {1});
    acmes.UpdatePoints();
    EXPECT_EQ(acmes.CheckState(ES_ACME_STATE_SMALL), 0);
    EXPECT_EQ(acmes.GetHead()->GetFlags(), 0);
    EXPECT_TRUE(acmes.GetBounds() == zRect(20, 20, 80, 20));
    draw(dib);
    EXPECT_EQ(dib.Count(0xFFFF0000, 18, 18, 23, 23), 25);
    EXPECT_EQ(dib.Count(0xFFFF0000, 78, 18, 83, 23), 25);
    EXPECT_EQ(dib.CountNot(back), 50);
}

// A removal with tolerance 0 takes only vertices exactly at the point, and a group left empty
// goes with them.
TEST(AcmeList, RemoveAcmeTakesExactVerticesAndFreesEmptyGroups)
{
    Line a({{0, 0}, {100, 0}}), b({{0, 0}, {300, 300}});
    esAcmeList acmes;
    Select(acmes, a.seg, {0, 1});
    Select(acmes, b.seg, {1});
    acmes.UpdatePoints();
    EXPECT_EQ(acmes.RemoveAcme(zPoint(300, 301), 0), 0);
    EXPECT_EQ(acmes.RemoveAcme(zPoint(300, 300), 0), 1);
    EXPECT_EQ(acmes.GetGroupCount(), 1);
    EXPECT_EQ(acmes.RemoveAcme(zPoint(1, 1), 1), 1);
    EXPECT_EQ(Indexes(acmes.GetHead()), std::vector<int>{1});
    EXPECT_EQ(acmes.Clear(), 1);
    EXPECT_EQ(acmes.Clear(), 0);
}

// Two adjacent pieces of a path share a vertex: a rubber band over it selects it twice, and
// finishing the selection keeps only the later piece's start.
TEST(AcmeList, ASharedPathVertexStaysSelectedOnlyAsTheLaterPiecesStart)
{
    esShapePath path;
    auto* figure = new esSegList();
    auto* first = new esSegGon(zPoint(0, 0), zPoint(100, 0));
    auto* second = new esSegGon(zPoint(100, 0), zPoint(100, 100));
    figure->AddSegObject(first, 1);
    figure->AddSegObject(second, 1);
    path.AddSegList(figure);
    esAcmeList acmes;
    esVertexList handles(0);
    RECT band{90, -10, 110, 10};
    EXPECT_EQ(handles.SelectAcmes(&acmes, first, &band), 1);
    EXPECT_EQ(handles.SelectAcmes(&acmes, second, &band), 1);
    ASSERT_EQ(acmes.GetGroupCount(), 2);
    acmes.OnEndAdd();
    ASSERT_EQ(acmes.GetGroupCount(), 1);
    EXPECT_EQ(acmes.GetHead()->GetSeg(), second);
    EXPECT_EQ(Indexes(acmes.GetHead()), std::vector<int>{0});
}

// Several vertices of one polyline: the segment moves them itself, by the matrix from where
// they were when the transform began; the others stay.
TEST(AcmeList, AnOffsetMovesTheSelectedVerticesOfAPolyline)
{
    Line line({{0, 0}, {100, 0}, {100, 100}});
    esAcmeList acmes;
    Select(acmes, line.seg, {0, 1});
    acmes.UpdatePoints();
    acmes.OnBeginMutplay(1116, 2);
    EXPECT_EQ(acmes.GetEditFlags(), 1116u | (2u << 16));
    EXPECT_EQ(acmes.GetHead()->GetFlags(), ES_ACME_PREPARED);
    POINT pt{0, 0};
    acmes.Offset(pt, 50, 10, 0);
    acmes.Offset(pt, 100, 0, 0);
    acmes.OnEndMutplay();
    acmes.UpdatePoints();
    EXPECT_EQ(Vertices(line.seg), (std::vector<POINT>{{100, 0}, {200, 0}, {100, 100}}));
    EXPECT_EQ(acmes.GetHead()->GetPoint(1), (POINT{200, 0}));
    EXPECT_EQ(acmes.GetHead()->GetFlags(), 0);
}

// A single selected vertex moves by itself, and the pointer point follows it.
TEST(AcmeList, ASinglePointMovesAndReportsWhereItWent)
{
    Line line({{0, 0}, {100, 0}, {100, 100}});
    esAcmeList acmes;
    Select(acmes, line.seg, {2});
    acmes.UpdatePoints();
    acmes.OnBeginMutplay(8001, -1);
    POINT pt{0, 0};
    acmes.Offset(pt, -30, 20, 0);
    EXPECT_EQ(pt, (POINT{70, 120}));
    EXPECT_EQ(Vertices(line.seg)[2], (POINT{70, 120}));
}

// Dragging one Bézier anchor of a path, with another group present, moves its two control
// points along; afterwards only the anchor is selected.
TEST(AcmeList, ABezierAnchorCarriesItsControlPoints)
{
    esShapePath path;
    const POINT pts[7] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {600, 0}};
    auto* bezier = new esSegBezier(pts, 7);
    path.AddSegObject(bezier, 1);
    Line other({{0, 500}, {100, 500}});
    esAcmeList acmes;
    Select(acmes, bezier, {3});
    Select(acmes, other.seg, {0});
    acmes.UpdatePoints();
    acmes.OnBeginMutplay(8001, -1);
    EXPECT_EQ(Indexes(acmes.GetHead()), (std::vector<int>{3, 2, 4}));
    POINT pt{0, 0};
    acmes.Offset(pt, 0, 50, 0);
    acmes.OnEndMutplay();
    EXPECT_EQ(Vertices(bezier),
              (std::vector<POINT>{{0, 0}, {100, 0}, {200, 50}, {300, 50}, {400, 50}, {500, 0}, {600, 0}}));
    EXPECT_EQ(Indexes(acmes.GetHead()), std::vector<int>{3});
    EXPECT_EQ(Vertices(other.seg)[0], (POINT{0, 550}));
}

// A move without a drag is one record per changed segment in the open history, which undoes it.
TEST(AcmeList, MutplayExRecordsTheMovedVertices)
{
    SheetUndo u;
    u.undo.BeginUndoSet(1);
    Line line({{0, 0}, {100, 0}, {100, 100}});
    esAcmeList acmes;
    Select(acmes, line.seg, {1, 2});
    acmes.UpdatePoints();
    const Gdiplus::Matrix shift(1, 0, 0, 1, 0, -100);
    acmes.MutplayEx(&shift);
    EXPECT_EQ(Vertices(line.seg), (std::vector<POINT>{{0, 0}, {100, -100}, {100, 0}}));
    EXPECT_EQ(shapetest::RecordCodes(u.undo), std::vector<WORD>{ES_UNDO_SEG_VERTEX});
    EXPECT_EQ(acmes.GetHead()->GetPoint(1), (POINT{100, 0}));
    shapetest::UndoSet(u.undo);
    EXPECT_EQ(Vertices(line.seg), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
}

// The selected ends of a path piece go to the path junctor, those of a line shape to the line
// junctor; a breakable selection is handed to the segment in ascending order and the list ends
// empty.
TEST(AcmeList, LinksGoToTheJunctorOfTheirKindAndBreaksToTheSegment)
{
    esShapePath path;
    auto* piece = new esSegGon(zPoint(0, 0), zPoint(100, 0));
    path.AddSegObject(piece, 1);
    esShapeLine shape;
    shape.Insert(new CodedSeg(0x4488, {{0, 0}, {50, 50}, {100, 0}}), nullptr, 0);
    esAcmeList acmes;
    Select(acmes, piece, {0});
    Select(acmes, shape.GetSeg(), {0, 2});
    esExJunctor paths, lines;
    acmes.TestLink(&paths, &lines);
    EXPECT_EQ(paths.GetNodes().size(), 1u);
    EXPECT_EQ(paths.GetState(), 0);
    EXPECT_EQ(lines.GetState(), ES_JUNCTOR_CLOSE);

    struct Breaking : CodedSeg
    {
        Breaking() : CodedSeg(0x4488, {{0, 0}, {50, 50}, {100, 0}}) {}
        void BreakLine(int* idx, int n) override { got.assign(idx, idx + n); }
        std::vector<int> got;
    };
    auto* seg = new Breaking();
    Plain ring(0x3109, seg);
    ring.m_dwFlags |= ES_SHAPE_CYCLIC;
    esAcmeList breaks;
    Select(breaks, seg, {2, 0});
    breaks.BreakLines();
    EXPECT_EQ(seg->got, (std::vector<int>{0, 2}));
    EXPECT_TRUE(breaks.IsEmpty());
}

// One group of three vertices of its own segment: 2 + 2 + 4 + 3 x 2 bytes. Read back, the
// group names the segment again, its shape is selected and the positions come from the segment.
TEST(AcmeListUndo, OneGroupOfThreeOwnVerticesStoresFourteenBytes)
{
    SheetUndo u;
    Line line({{0, 0}, {100, 0}, {100, 100}});
    esAcmeList acmes;
    Select(acmes, line.seg, {0, 1, 2});
    const std::vector<BYTE> bytes = StoreList(acmes, &u.undo);
    ASSERT_EQ(bytes.size(), 14u);
    const int id = line.seg->GetID(1);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, id);
    EXPECT_EQ(bytes[12], 2);

    esAcmeList back;
    LoadList(back, bytes, &u.undo);
    ASSERT_EQ(back.GetGroupCount(), 1);
    EXPECT_EQ(back.GetHead()->GetSeg(), line.seg);
    EXPECT_EQ(Indexes(back.GetHead()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(back.GetHead()->GetPoint(2), (POINT{100, 100}));
    EXPECT_EQ(line.shape.m_nObjKey, 1);
}

// A group whose segment is no longer in the history loads empty, and the group after it is
// still read from the right place; an entry owned by another object carries that object's
// identifier.
TEST(AcmeListUndo, AGroupOfAMissingSegmentIsReadPastAndLoadsEmpty)
{
    SheetUndo u;
    Line line({{0, 0}, {100, 0}, {100, 100}});
    const int id = line.seg->GetID(0);
    std::vector<BYTE> bytes;
    Put16(bytes, 2);
    // A group of two entries of a segment the history does not hold; the second entry names
    // another owner.
    Put16(bytes, 2);
    Put32(bytes, 999);
    Put16(bytes, 1);
    Put16(bytes, 0x8000 | 2);
    Put32(bytes, id);
    // The second group: vertex 1 of the line, and a vertex of an owner that is gone, which is
    // dropped.
    Put16(bytes, 2);
    Put32(bytes, id);
    Put16(bytes, 1);
    Put16(bytes, 0x8000 | 0);
    Put32(bytes, 777);
    esAcmeList back;
    LoadList(back, bytes, &u.undo);
    ASSERT_EQ(back.GetGroupCount(), 2);
    EXPECT_EQ(back.GetHead()->GetSeg(), nullptr);
    EXPECT_EQ(back.GetHead()->GetCount(), 0);
    EXPECT_FALSE(back.IsEmpty());
    const esVertexGroup* second = back.GetNext(back.GetHead());
    EXPECT_EQ(second->GetSeg(), line.seg);
    EXPECT_EQ(Indexes(second), std::vector<int>{1});
    EXPECT_EQ(second->GetPoint(0), (POINT{100, 0}));
    // Measured from the vertices there are.
    EXPECT_TRUE(back.GetSelRect(nullptr) == zRect(100, 0, 100, 0));
}

// Every cut of a stored list raises the archive's exception; the groups read so far go with the
// list.
TEST(AcmeListUndo, TruncatedUndoDataRaisesAndNeverCrashes)
{
    SheetUndo u;
    Line a({{0, 0}, {100, 0}, {100, 100}}), b({{5, 5}, {6, 6}});
    esAcmeList acmes;
    Select(acmes, a.seg, {0, 2});
    Select(acmes, b.seg, {1});
    acmes.GetNodes(a.seg, 0)->Add(b.seg, 0, zPoint(5, 5), 1);
    const std::vector<BYTE> bytes = StoreList(acmes, &u.undo);
    for (size_t n = 1; n < bytes.size(); n++)
    {
        esAcmeList back;
        EXPECT_THROW(LoadList(back, std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n), &u.undo), int) << n;
    }
    esAcmeList whole;
    LoadList(whole, bytes, &u.undo);
    ASSERT_EQ(whole.GetGroupCount(), 2);
    EXPECT_EQ(whole.GetHead()->GetAcmeList()[2].seg, b.seg);
}

// The path junctor: the free start and the free end of one path together let it close (the old
// flags recorded), a vertex inside it can break it, and pieces outside a path are not its.
TEST(PointLinker, BothFreeEndsOfOnePathCloseItAndAnInnerVertexBreaksIt)
{
    esShapePath path;
    auto* first = new esSegGon(zPoint(0, 0), zPoint(100, 0));
    auto* last = new esSegGon(zPoint(100, 0), zPoint(0, 100));
    path.AddSegObject(first, 1);
    path.AddSegObject(last, 1);

    esPointLinker inner;
    inner.Test(first, 1);
    EXPECT_EQ(inner.GetState(), ES_JUNCTOR_BREAK);
    EXPECT_EQ(inner.GetLink(nullptr), 0);

    esPointLinker outside;
    esSegGon loose(zPoint(0, 0), zPoint(10, 10));
    outside.Test(nullptr, 0);
    outside.Test(first, -1);
    outside.Test(&loose, 0);
    EXPECT_EQ(outside.GetState(), 0);

    SheetUndo u;
    u.undo.BeginUndoSet(1);
    esPointLinker ends;
    ends.Test(first, 0);
    EXPECT_EQ(ends.GetState(), 0) << "one end alone";
    ends.Test(last, 1);
    EXPECT_EQ(ends.GetState(), ES_JUNCTOR_CLOSE);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(ends.GetLink(&u.undo), 1);
    EXPECT_TRUE(path.IsClosed());
    EXPECT_EQ(shapetest::RecordCodes(u.undo), std::vector<WORD>{ES_UNDO_SHAPE_FLAGS});
    shapetest::UndoSet(u.undo);
    EXPECT_FALSE(path.IsClosed());
}
