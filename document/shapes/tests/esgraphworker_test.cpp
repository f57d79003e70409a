// The edit bracket of a drag: registration, the snapshot's bytes, the replay that records the
// changed objects' undo, the notifications (a cancel puts dragged vertices back); and the
// junctor that tells whether selected end points close a line.
#include <gtest/gtest.h>

#include <vector>

#include "document/segments/essegon.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esjunctor.h"
#include "acmetest_fixture.h"
#include "shapetest_fixture.h"

using shapetest::CodedSeg;
using shapetest::Plain;
using shapetest::SheetUndo;

namespace
{
// A shape that notes the matrix steps it is told.
class StepShape : public Plain
{
public:
    void MatrixProc(UINT step) override
    {
        steps.push_back(step);
        Plain::MatrixProc(step);
    }
    std::vector<UINT> steps;
};

// A worker of a given edit type, as the drawing modifier sets it.
class TypedWorker : public esGraphWorker
{
public:
    explicit TypedWorker(int type) { m_nEditType = type; }
};

std::vector<BYTE> SnapshotOf(const esGraphWorker& worker)
{
    int n = 0;
    const BYTE* p = worker.GetSnapshot(n);
    return p ? std::vector<BYTE>(p, p + n) : std::vector<BYTE>();
}

void MoveVertex(esSeg* seg, int index, POINT to)
{
    seg->MovePoint(zPoint(to.x, to.y), index, 0, nullptr);
}
} // namespace

// A second registration joins the flags into the first item and keeps its kind; the caller
// learns it from the answer 0.
TEST(GraphWorker, ASecondAddJoinsTheFlagsOfOneItem)
{
    Plain shape;
    esGraphWorker worker;
    EXPECT_EQ(worker.Add(&shape, ES_PROCESS_SHAPE, 0x8), 1);
    EXPECT_EQ(worker.Add(&shape, ES_PROCESS_SEGMENT, 0x1), 0);
    ASSERT_EQ(worker.GetCount(), 1);
    EXPECT_EQ(worker.GetFirstItem()->flags, 0x9);
    EXPECT_EQ(worker.GetFirstItem()->type, ES_PROCESS_SHAPE);
    EXPECT_EQ(worker.Add(nullptr, ES_PROCESS_SHAPE, 1), 0);
    EXPECT_EQ(worker.GetCount(), 1);
}

// Shapes save their matrices into themselves: the snapshot holds the edit type alone. The end
// commits them (6) and empties the worker; an empty worker takes no snapshot.
TEST(GraphWorker, AShapesOnlySnapshotIsTheFourBytesOfTheEditType)
{
    StepShape a, b;
    Plain placeholder;
    TypedWorker worker(1106);
    worker.Add(&a, ES_PROCESS_SHAPE, ES_PROCESS_MATRIX);
    worker.Add(&b, ES_PROCESS_SHAPE, ES_PROCESS_TRANSFORM | ES_PROCESS_MATRIX);
    worker.Add(&placeholder, ES_PROCESS_NONE, 0);
    worker.on_begin_process();
    EXPECT_EQ(SnapshotOf(worker), (std::vector<BYTE>{0x52, 0x04, 0, 0}));
    EXPECT_EQ(a.steps, std::vector<UINT>{ES_MATRIX_BEGIN});
    EXPECT_EQ(b.steps, std::vector<UINT>{ES_MATRIX_BEGIN});
    worker.on_end_process();
    EXPECT_EQ(a.steps, (std::vector<UINT>{ES_MATRIX_BEGIN, ES_MATRIX_COMMIT}));
    EXPECT_EQ(worker.GetCount(), 0);
    EXPECT_TRUE(SnapshotOf(worker).empty());

    esGraphWorker empty;
    empty.on_begin_process();
    EXPECT_TRUE(SnapshotOf(empty).empty());
}

// A segment registered for its vertices writes them into the snapshot; unchanged at the end it
// records nothing, moved it records its vertex range. An item added during the drag has nothing
// in the snapshot and does not shift the reading.
TEST(GraphWorker, OnlyAChangedSegmentRecordsItsVerticesAtTheEnd)
{
    SheetUndo u;
    u.undo.BeginUndoSet(1);
    CodedSeg still(0x4702, {{0, 0}, {100, 0}});
    CodedSeg moved(0x4702, {{0, 0}, {100, 0}, {100, 100}});
    CodedSeg late(0x4702, {{5, 5}, {6, 6}});
    esGraphWorker worker;
    worker.Add(&still, ES_PROCESS_SEGMENT, ES_PROCESS_MATRIX | ES_PROCESS_POINTS);
    worker.Add(&moved, ES_PROCESS_SEGMENT, ES_PROCESS_MATRIX | ES_PROCESS_POINTS);
    worker.on_begin_process();
    EXPECT_GT(SnapshotOf(worker).size(), 4u);
    worker.Add(&late, ES_PROCESS_SEGMENT, ES_PROCESS_MATRIX | ES_PROCESS_POINTS);
    MoveVertex(&moved, 2, {300, 300});
    MoveVertex(&late, 0, {7, 7});
    worker.on_end_process();
    EXPECT_EQ(shapetest::RecordCodes(u.undo), std::vector<WORD>{ES_UNDO_SEG_VERTEX});
    EXPECT_EQ(shapetest::Vertices(&moved)[2], (POINT{300, 300}));
}

// A cancelled point drag leaves nothing moved: the vertices come back from the snapshot and
// nothing is recorded; a shape's matrix step is cancelled too.
TEST(GraphWorker, ACancelPutsTheDraggedVerticesBack)
{
    SheetUndo u;
    u.undo.BeginUndoSet(1);
    CodedSeg seg(0x4702, {{0, 0}, {100, 0}, {100, 100}});
    StepShape shape;
    esGraphWorker worker;
    worker.Add(&seg, ES_PROCESS_SEGMENT, ES_PROCESS_MATRIX | ES_PROCESS_POINTS);
    worker.Add(&shape, ES_PROCESS_SHAPE, ES_PROCESS_MATRIX);
    worker.on_begin_process();
    MoveVertex(&seg, 1, {500, 500});
    worker.on_notify(ES_MATRIX_CANCEL, 0);
    EXPECT_EQ(shapetest::Vertices(&seg), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(shape.steps, (std::vector<UINT>{ES_MATRIX_BEGIN, ES_MATRIX_CANCEL}));
    EXPECT_EQ(esObject::GetUndo(), &u.undo);
    // Ending after the cancel has nothing left to record.
    worker.on_end_process();
    EXPECT_TRUE(shapetest::RecordCodes(u.undo).empty());
}

// The end of a copy-move tells only the matrix items; segments dragged by their vertices are
// not told.
TEST(GraphWorker, AMatrixOnlyNotificationPassesOverVertexItems)
{
    StepShape shape;
    CodedSeg seg(0x4702, {{0, 0}, {100, 0}});
    esGraphWorker worker;
    worker.Add(&seg, ES_PROCESS_SEGMENT, ES_PROCESS_MATRIX | ES_PROCESS_POINTS);
    worker.Add(&shape, ES_PROCESS_SHAPE, ES_PROCESS_MATRIX);
    worker.on_begin_process();
    EXPECT_TRUE(seg.GetMatrix()->IsChanging());
    worker.on_notify(ES_MATRIX_KEEP, 1);
    EXPECT_EQ(shape.steps, (std::vector<UINT>{ES_MATRIX_BEGIN, ES_MATRIX_KEEP}));
    EXPECT_TRUE(seg.GetMatrix()->IsChanging());
    worker.on_notify(ES_MATRIX_KEEP, 0);
    EXPECT_FALSE(seg.GetMatrix()->IsChanging());
}

namespace
{
// An open line of three vertices in a shape, whose ends report start (3) and end (5).
struct OpenLine
{
    Plain shape;
    CodedSeg* seg;
    OpenLine() : shape(0x3109, new CodedSeg(0x4488, {{0, 0}, {100, 0}, {100, 100}}))
    {
        seg = static_cast<CodedSeg*>(shape.GetSeg());
    }
};
} // namespace

// Both ends of one line allow closing it; the starts of two lines do not. A breakable vertex
// (any vertex of a cyclic line) allows breaking and adds no node.
TEST(ExJunctor, OnlyBothEndsOfOneLineMakeItClosable)
{
    OpenLine a, b;
    esExJunctor one;
    one.Test(a.seg, 0);
    EXPECT_EQ(one.GetState(), 0);
    one.Test(a.seg, 2);
    EXPECT_EQ(one.GetState(), ES_JUNCTOR_CLOSE);
    one.Test(nullptr, 0);
    one.Test(a.seg, -1);
    EXPECT_EQ(one.GetNodes().size(), 2u);

    esExJunctor two;
    two.Test(a.seg, 0);
    two.Test(b.seg, 0);
    two.Test(a.seg, 1);
    EXPECT_EQ(two.GetState(), 0);

    OpenLine ring;
    ring.shape.m_dwFlags |= ES_SHAPE_CYCLIC;
    esExJunctor breaks;
    breaks.Test(ring.seg, 1);
    EXPECT_EQ(breaks.GetState(), ES_JUNCTOR_BREAK);
    EXPECT_TRUE(breaks.GetNodes().empty());
}

// Linking makes the shape cyclic once, with its old flags in the history; a shape that became
// cyclic meanwhile is left alone and nothing is recorded.
TEST(ExJunctor, GetLinkMakesTheShapeCyclicOnceAndSkipsCyclicShapes)
{
    SheetUndo u;
    u.undo.BeginUndoSet(1);
    OpenLine line;
    line.shape.m_dwFlags = 0x5;
    esExJunctor junctor;
    junctor.Test(line.seg, 0);
    junctor.Test(line.seg, 2);
    junctor.Test(line.seg, 0);
    ASSERT_EQ(junctor.GetLink(&u.undo), 1);
    EXPECT_EQ(line.shape.m_dwFlags, 0x5u | ES_SHAPE_CYCLIC);
    EXPECT_EQ(shapetest::RecordCodes(u.undo), std::vector<WORD>{ES_UNDO_SHAPE_FLAGS});

    u.undo.BeginUndoSet(1);
    OpenLine other;
    esExJunctor late;
    late.Test(other.seg, 0);
    late.Test(other.seg, 2);
    other.shape.m_dwFlags |= ES_SHAPE_CYCLIC;
    EXPECT_EQ(late.GetLink(&u.undo), 0);
    EXPECT_TRUE(shapetest::RecordCodes(u.undo).empty());

    // A segment outside any shape is never linked.
    CodedSeg loose(0x4488, {{0, 0}, {1, 1}, {2, 2}});
    esExJunctor none;
    none.Test(&loose, 0);
    none.Test(&loose, 2);
    EXPECT_EQ(none.GetLink(&u.undo), 0);
}
