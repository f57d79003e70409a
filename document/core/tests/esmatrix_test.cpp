/*
 * Pins down the stored bytes of esMatrixObj, how its changes enter the undo history, and how a
 * stack of nested transforms grows, shrinks and is copied. An interactive change runs from
 * ES_MATRIX_BEGIN, which takes a snapshot, through appends that each restart from it, to a commit,
 * keep or cancel that drops it. The commit is given no history and uses the open one, so a test
 * that expects a record opens one first. On the stack each matrix that counts adds a level, and
 * Restore goes back down to a given level.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "base/zmemory.h"
#include "document/testing/esobject_fixture.h"

using namespace estest;

namespace
{
std::vector<BYTE> Stored(esMatrixObj& m)
{
    zMemory block;
    // Mode 0 stores and mode 1, used in Load, reads. Closing the archive before the block is read
    // makes sure the writing has ended.
    zArchive ar(&block, 0);
    m.Serialize(ar);
    ar.Close();
    return Bytes(block.GetData(), block.GetLength());
}

void Load(esMatrixObj& m, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    m.Serialize(ar);
}

std::vector<float> Elements(const Gdiplus::Matrix& m)
{
    return std::vector<float>(m.Elements(), m.Elements() + 6);
}

int RecordCount(esUndo& undo)
{
    return undo.GetCurRec()->GetCount();
}
} // namespace

TEST(MatrixStored, IdentityAndTranslationTakeTheirExactBytes)
{
    esMatrixObj m;
    EXPECT_EQ(Stored(m), (std::vector<BYTE>{0x00}));
    m.Translate(5, 0);
    // Bit 4 of the first byte stands for element 4, the x shift, and the float 5 is 0x40A00000
    // with its low byte first. Elements equal to the identity take no bytes.
    EXPECT_EQ(Stored(m), (std::vector<BYTE>{0x10, 0x00, 0x00, 0xA0, 0x40}));
}

TEST(MatrixStored, ClearFlagsTakeIdentityValues)
{
    esMatrixObj m;
    // Nines in place before the load show that elements without a flag are reset, not left alone.
    // Flags 0x09 announce elements 0 and 3, here 2 and 3.
    m.SetElements(9, 9, 9, 9, 9, 9);
    Load(m, {0x09, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40});
    EXPECT_EQ(Elements(m), (std::vector<float>{2, 0, 0, 3, 0, 0}));
}

// Every combination of the six presence bits comes back as it was stored.
TEST(MatrixStored, EveryFlagCombinationRoundTrips)
{
    // Each value differs from the identity element at its index; otherwise its flag would stay
    // clear and the first byte would not equal flags.
    const float values[6] = {1.5f, -2, 0.25f, -1, 100, -7.5f};
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    for (int flags = 0; flags < 64; flags++)
    {
        float e[6];
        for (int i = 0; i < 6; i++)
            e[i] = (flags & (1 << i)) ? values[i] : identity[i];
        esMatrixObj m;
        m.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        std::vector<BYTE> bytes = Stored(m);
        ASSERT_EQ(bytes[0], flags);
        // One flag byte and four bytes per set bit: flags 42 has bits 1, 3 and 5 set and gives 13
        // bytes.
        EXPECT_EQ((int)bytes.size(), 1 + 4 * __builtin_popcount(flags));
        esMatrixObj back;
        Load(back, bytes);
        EXPECT_EQ(Elements(back), Elements(m)) << flags;
    }
}

TEST(MatrixStored, DamagedFlagsAndShortDataRaise)
{
    esMatrixObj m;
    // Bits 6 and 7 belong to no element, so they are refused even when more bytes follow. Flag
    // 0x01 promises four bytes and finds two, and an empty block lacks even the flags.
    EXPECT_THROW(Load(m, {0x40}), int);
    EXPECT_THROW(Load(m, {0x80, 0, 0, 0, 0}), int);
    EXPECT_THROW(Load(m, {0x01, 0x00, 0x00}), int);
    EXPECT_THROW(Load(m, {}), int);
}

TEST(MatrixCopies, TakeTheSixElementsAndNeverTheSnapshot)
{
    esMatrixObj a;
    a.Translate(3, 4);
    a.MatrixPro(nullptr, ES_MATRIX_BEGIN);
    esMatrixObj b(a);
    EXPECT_EQ(Elements(b), Elements(a));
    EXPECT_EQ(b.IsChanging(), 0);
    esMatrixObj c;
    c.MatrixPro(nullptr, ES_MATRIX_BEGIN);
    c = a;
    EXPECT_EQ(c.IsChanging(), 1) << "assignment leaves the target's snapshot alone";
    EXPECT_EQ(Elements(c), Elements(a));
    Gdiplus::Matrix plain(2, 0, 0, 2, 1, 1);
    esMatrixObj d(&plain);
    EXPECT_EQ(Elements(d), Elements(plain));
}

TEST(MatrixUndo, AppendsAndPrependsRecordTheOldElementsWithAHistory)
{
    OpenUndo open;
    Leaf owner;
    esMatrixObj& m = owner.matrix;
    Gdiplus::Matrix scale(2, 0, 0, 2, 0, 0);
    Gdiplus::Matrix move(1, 0, 0, 1, 10, 0);
    m.AppendMatrix(&move, &owner, nullptr);
    EXPECT_EQ(RecordCount(open.undo), 0) << "no history given";
    m.AppendMatrix(&scale, &owner, &open.undo);
    // The move by 10 goes through the later scale and becomes 20; the prepended case below scales
    // first and keeps the shift at 10.
    EXPECT_EQ(Elements(m), (std::vector<float>{2, 0, 0, 2, 20, 0})) << "appended: applied after";
    ASSERT_EQ(RecordCount(open.undo), 1);
    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    EXPECT_EQ(record->GetCode(), ES_UNDO_MATRIX);
    EXPECT_EQ(std::vector<float>(static_cast<const float*>(record->GetData()), static_cast<const float*>(record->GetData()) + 6),
              (std::vector<float>{1, 0, 0, 1, 10, 0}));
    m.Reset();
    m.PrependMatrix(&move, &owner, nullptr);
    m.PrependMatrix(&scale, &owner, &open.undo);
    EXPECT_EQ(Elements(m), (std::vector<float>{2, 0, 0, 2, 10, 0})) << "prepended: applied before";
    EXPECT_EQ(RecordCount(open.undo), 2);

    // Restore hands back the replaced elements in a new block.
    float saved[6] = {1, 0, 0, 1, 7, 8};
    // The returned block belongs to the caller, who releases it with free.
    float* replaced = static_cast<float*>(m.Restore(saved));
    EXPECT_EQ(std::vector<float>(replaced, replaced + 6), (std::vector<float>{2, 0, 0, 2, 10, 0}));
    EXPECT_EQ(Elements(m), (std::vector<float>(saved, saved + 6)));
    free(replaced);
    m.Save(&owner, nullptr);
    EXPECT_EQ(RecordCount(open.undo), 2);
}

// During an interactive change every step starts from the snapshot: two appends equal one
// append of the second matrix, and nothing is recorded until the commit.
TEST(MatrixInteractive, StepsRestartFromTheSnapshotAndCommitRecordsOnce)
{
    OpenUndo open;
    Box box;
    Leaf* owner = box.AddLeaf(0);
    esMatrixObj& m = owner->matrix;
    m.Translate(1, 1);
    Gdiplus::Matrix first(3, 0, 0, 3, 0, 0);
    Gdiplus::Matrix second(1, 0, 0, 1, 5, 0);
    m.MatrixPro(owner, ES_MATRIX_BEGIN);
    m.AppendMatrix(&first, owner, &open.undo);
    // The first step alone gives {3, 0, 0, 3, 3, 3}. The second starts again from the shift (1, 1)
    // and gives (6, 1); on top of the first it would have given (8, 3).
    m.AppendMatrix(&second, owner, &open.undo);
    esMatrixObj expected;
    expected.Translate(1, 1);
    expected.Multiply(&second, Gdiplus::MatrixOrderAppend);
    EXPECT_EQ(Elements(m), Elements(expected));
    EXPECT_EQ(RecordCount(open.undo), 0);
    m.MatrixPro(owner, ES_MATRIX_COMMIT);
    EXPECT_EQ(m.IsChanging(), 0);
    ASSERT_EQ(RecordCount(open.undo), 1);
    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    // Element 4 is the x shift: 1 from before the change, not the 6 it ended with.
    EXPECT_EQ(static_cast<const float*>(record->GetData())[4], 1.0f) << "the snapshot is the record";

    // A commit equal to the snapshot records nothing.
    m.MatrixPro(owner, ES_MATRIX_BEGIN);
    m.MatrixPro(owner, ES_MATRIX_COMMIT);
    EXPECT_EQ(RecordCount(open.undo), 1);

    // Keep drops the snapshot and keeps the change.
    m.MatrixPro(owner, ES_MATRIX_BEGIN);
    m.AppendMatrix(&first, owner, &open.undo);
    m.MatrixPro(owner, ES_MATRIX_KEEP);
    EXPECT_EQ(m.IsChanging(), 0);
    EXPECT_EQ(m.Elements()[0], 3.0f);

    // Cancel goes back and marks the owner.
    std::vector<float> before = Elements(m);
    // Clears the leaf and the box, so the marks checked below come from the steps that follow.
    owner->EraseModifyFlags(1);
    m.MatrixPro(owner, ES_MATRIX_BEGIN);
    m.AppendMatrix(&second, owner, &open.undo);
    m.MatrixPro(owner, ES_MATRIX_CANCEL);
    EXPECT_EQ(Elements(m), before);
    EXPECT_EQ(owner->IsModified(), 1);
    EXPECT_EQ(box.IsModified(), 1);

    // Steps without a snapshot, and unknown steps, do nothing.
    m.MatrixPro(owner, ES_MATRIX_CANCEL);
    m.MatrixPro(owner, ES_MATRIX_COMMIT);
    m.MatrixPro(owner, 2);
    EXPECT_EQ(Elements(m), before);
    EXPECT_EQ(RecordCount(open.undo), 1);
}

TEST(MatrixInteractive, ACommitWithoutAnOpenHistoryActsAsACancel)
{
    Leaf owner;
    esMatrixObj& m = owner.matrix;
    m.MatrixPro(&owner, ES_MATRIX_BEGIN);
    // Translate changes the elements directly, and the snapshot still holds the identity that the
    // commit puts back.
    m.Translate(4, 4);
    owner.EraseModifyFlags(0);
    m.MatrixPro(&owner, ES_MATRIX_COMMIT);
    EXPECT_EQ(Elements(m), (std::vector<float>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(owner.IsModified(), 1);
    EXPECT_EQ(m.IsChanging(), 0);
}

TEST(TransformStack, NewerMatricesApplyFirstAndRestoreOnlyGoesDown)
{
    class Counting : public esTransfromStack
    {
    public:
        int changes = 0;

    protected:
        void on_matrix_change() override { ++changes; }
    } stack;
    Gdiplus::Matrix identity;
    // Multiply and Translate answer the level that was current before the call, the value Restore
    // needs to undo them. A null or identity matrix adds no level, so the first real one still
    // answers 0.
    EXPECT_EQ(stack.Multiply(&identity), 0);
    EXPECT_EQ(stack.Multiply(nullptr), 0);
    EXPECT_EQ(stack.IsIdentity(), 1);
    EXPECT_EQ(stack.Translate(0, 0), 0);
    EXPECT_EQ(stack.Translate(10, 0), 0);
    Gdiplus::Matrix scale(2, 0, 0, 2, 0, 0);
    EXPECT_EQ(stack.Multiply(&scale), 1);
    POINT p = stack.get_safe_point(zPoint(1, 0));
    // Scaled first, 1 becomes 2 and then 12; the other order would give 22.
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(stack.changes, 2);
    stack.Restore(5);
    stack.Restore(2);
    EXPECT_EQ(stack.changes, 2) << "a level at or above the top does nothing";
    // Going down to level 1 drops the scale and keeps the translation; Save then answers the
    // current level.
    stack.Restore(1);
    EXPECT_EQ(stack.Save(), 1);
    EXPECT_EQ(stack.changes, 3);
    stack.ResetStack();
    EXPECT_EQ(stack.IsIdentity(), 1);
}

TEST(TransformStack, GrowsPastSixteenLevelsAndConvertsBothWays)
{
    esTransfromStack stack;
    for (int i = 0; i < 20; i++)
        stack.Translate(1, 1);
    POINT p = stack.get_safe_point(zPoint(0, 0));
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 20);
    stack.Restore(0);
    stack.Translate(5, 7);
    POINT back = stack.invert_point(zPoint(5, 7));
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);
    Gdiplus::PointF f = stack.invert_point(Gdiplus::PointF(6.5f, 7));
    EXPECT_FLOAT_EQ(f.X, 1.5f);
    POINT pts[2] = {{0, 0}, {1, 2}};
    // With a level present the results come back in a buffer apart from pts. On an empty stack, as
    // at the end, the input pointer itself is returned, so a caller must not count on a copy.
    POINT* moved = stack.get_safe_points(pts, 2);
    EXPECT_NE(moved, pts);
    EXPECT_EQ(moved[1].x, 6);
    EXPECT_EQ(moved[1].y, 9);
    stack.Restore(0);
    EXPECT_EQ(stack.get_safe_points(pts, 2), pts);
}

// Copies own their storage: the source's array and scratch buffer are not shared.
TEST(TransformStack, CopiesDuplicateTheirStorage)
{
    esTransfromStack a;
    for (int i = 0; i < 18; i++)
        a.Translate(1, 0);
    POINT pts[1] = {{0, 0}};
    a.get_safe_points(pts, 1);
    esTransfromStack b(a);
    esTransfromStack c;
    c = a;
    EXPECT_NE(b.GetTransfrom(), a.GetTransfrom());
    // Emptying the source would show in the copies if they still used its array.
    a.Restore(0);
    a.ResetStack();
    EXPECT_EQ(b.get_safe_point(zPoint(0, 0)).x, 18);
    EXPECT_EQ(c.get_safe_point(zPoint(0, 0)).x, 18);
    b.Translate(1, 0);
    EXPECT_EQ(b.get_safe_point(zPoint(0, 0)).x, 19);
}

// Rows: nesting depths on both sides of the levels a stack holds in itself. Copies and
// assignments between a shallow and a deep stack keep every level, and each stack keeps growing
// and going back down on its own afterwards.
TEST(TransformStack, DepthsAroundTheStacksOwnLevelsSurviveCopiesAndAssignments)
{
    // n levels of (1, 2) carry the origin to (n, 2n), so a lost or doubled level shows in the
    // mapped point.
    auto deep = [](int levels) {
        esTransfromStack s;
        for (int i = 0; i < levels; i++)
            s.Translate(1, 2);
        return s;
    };
    for (int from : {3, 7, 8, 9, 20})
        for (int to : {0, 7, 9, 33})
        {
            SCOPED_TRACE(testing::Message() << from << " into " << to);
            const esTransfromStack source = deep(from);
            esTransfromStack copy(source);
            esTransfromStack assigned = deep(to);
            assigned = source;
            for (esTransfromStack* s : {&copy, &assigned})
            {
                EXPECT_EQ(s->Save(), from);
                EXPECT_EQ(s->get_safe_point(zPoint(0, 0)).x, from);
                EXPECT_EQ(s->get_safe_point(zPoint(0, 0)).y, 2 * from);
                for (int i = 0; i < 12; i++)
                    s->Translate(1, 0);
                EXPECT_EQ(s->get_safe_point(zPoint(0, 0)).x, from + 12);
                // The division rounds down: from 7 the stack returns to level 3, dropping the
                // twelve new levels and four copied ones.
                s->Restore(from / 2);
                EXPECT_EQ(s->get_safe_point(zPoint(0, 0)).x, from / 2);
            }
            EXPECT_EQ(source.get_safe_point(zPoint(0, 0)).x, from) << "the source is left as it was";
        }
}

TEST(MatrixObject, QuondamMatrixIsTheSnapshotOfTheChange)
{
    esMatrixObj m;
    EXPECT_EQ(0, m.SetAsQuondamMatrix());
    m.Translate(5, 0);
    m.MatrixPro(nullptr, ES_MATRIX_BEGIN);
    m.Scale(2, 2);
    // The scale made after the begin is dropped and the shift of 5 made before it stays, so the
    // matrix is back at the snapshot.
    EXPECT_EQ(1, m.SetAsQuondamMatrix());
    float e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(1, e[0]);
    EXPECT_FLOAT_EQ(5, e[4]);
    EXPECT_EQ(1, m.IsChanging()) << "the change goes on";
    m.MatrixPro(nullptr, ES_MATRIX_KEEP);
}
