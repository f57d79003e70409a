// Guide lines added, removed, moved and cleared with a history: the canvas's record undoes each
// edit and its reverse redoes it; full or doubled orientations add nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"

namespace
{
// A copy of one undo record that owns its bytes, so it stays usable after the history takes
// further edits. Code 0 means there was no record.
struct Record
{
    WORD code = 0;
    std::vector<BYTE> bytes;
};

// The newest record of the history as the canvas made it, or code 0.
Record Newest(esUndo& history)
{
    Record r;
    if (!history.GetCurRec() || !history.GetCurRec()->GetFirst()) return r;
    auto* data = static_cast<const esUnData*>(history.GetCurRec()->GetFirst());
    r.code = data->GetCode();
    const BYTE* at = static_cast<const BYTE*>(data->GetData());
    // A record without data keeps its code and gets empty bytes.
    if (at) r.bytes.assign(at, at + data->GetLength());
    return r;
}

// Undoes one record through the canvas as the history does, and answers the reverse record.
Record Play(esCanvas& canvas, const Record& in)
{
    // A record without bytes goes in as a null block of size 0, which is how the redo of a clear
    // is played.
    void* block = in.bytes.empty() ? nullptr : malloc(in.bytes.size());
    if (block) memcpy(block, in.bytes.data(), in.bytes.size());
    WORD code = in.code;
    int size = (int)in.bytes.size();
    void* reverse = canvas.Undata(code, block, size);
    Record out;
    out.code = code;
    if (reverse && size > 0) out.bytes.assign((BYTE*)reverse, (BYTE*)reverse + size);
    // The reverse may come back in the same block or in a newly allocated one. The comparison
    // keeps a shared block from being freed twice, and the bytes have to be copied out before
    // either is released.
    if (reverse != block) free(reverse);
    free(block);
    return out;
}

// Packs 32-bit values in the machine's own byte order, as the records hold them: an index and a
// position make 8 bytes.
std::vector<BYTE> Ints(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> b(values.size() * 4);
    memcpy(b.data(), values.begin(), b.size());
    return b;
}
} // namespace

TEST(GuideLineEdit, EachEditRecordsItsCodeAndTheRecordAndItsReverseUndoAndRedo)
{
    struct Case
    {
        int horizontal;
        WORD add, remove, move;
    };
    // Each orientation has its own three codes, so one script runs for both, horizontal lines
    // first.
    for (const Case c : {Case{1, 0x3142, 0x3141, 0x3145}, Case{0, 0x3144, 0x3143, 0x3146}})
    {
        SCOPED_TRACE(c.horizontal);
        esCanvas canvas(4000, 3000);
        esRefLine* lines = canvas.GetRefLine();
        lines->SetLines(c.horizontal, {300});
        esUndo history;
        ASSERT_EQ(lines->AddNew(c.horizontal, 900, &history), 1);
        Record added = Newest(history);
        EXPECT_EQ(added.code, c.add);
        // An added line is undone by its index alone, so the record is just a 2-byte WORD. The
        // position isn't needed until the line has to be put back.
        const WORD index1 = 1;
        EXPECT_EQ(added.bytes, std::vector<BYTE>((BYTE*)&index1, (BYTE*)&index1 + 2)) << "the new index";
        Record undone = Play(canvas, added);
        EXPECT_EQ(lines->GetLines(c.horizontal), (std::vector<int>{300}));
        EXPECT_EQ(undone.code, c.remove);
        // The reverse of an addition is a remove record, which does carry the position: index 1
        // and 900, enough for the next Play to insert the line again.
        EXPECT_EQ(undone.bytes, Ints({1, 900}));
        Play(canvas, undone);
        EXPECT_EQ(lines->GetLines(c.horizontal), (std::vector<int>{300, 900}));

        EXPECT_EQ(lines->SetAt(c.horizontal, 0, 300, &history), 0) << "an unchanged position";
        ASSERT_EQ(lines->SetAt(c.horizontal, 0, 350, &history), 1);
        Record moved = Newest(history);
        EXPECT_EQ(moved.code, c.move);
        EXPECT_EQ(moved.bytes, Ints({0, 300}));
        // A move is its own reverse: the code stays and the stored position is swapped with the
        // current one, so 300 goes back into the line and 350 into the record.
        Record back = Play(canvas, moved);
        EXPECT_EQ(lines->GetLines(c.horizontal), (std::vector<int>{300, 900}));
        EXPECT_EQ(back.code, c.move);
        EXPECT_EQ(back.bytes, Ints({0, 350}));

        // Removes the first of two lines on purpose: an undo that merely appended would give 900,
        // 300 instead of the old order.
        ASSERT_EQ(lines->RemoveAt(c.horizontal, 0, &history), 1);
        Record removed = Newest(history);
        EXPECT_EQ(removed.code, c.remove);
        EXPECT_EQ(removed.bytes, Ints({0, 300}));
        Play(canvas, removed);
        EXPECT_EQ(lines->GetLines(c.horizontal), (std::vector<int>{300, 900})) << "back at its own index";
    }
}

TEST(GuideLineEdit, ARefusedEditRecordsNothingAndALastRemovedLineLeavesNone)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(1, {100});
    esUndo history;
    EXPECT_EQ(lines->RemoveAt(1, 1, &history), 0) << "no such line";
    EXPECT_EQ(lines->RemoveAt(1, -1, &history), 0);
    EXPECT_EQ(lines->SetAt(1, 3, 5, &history), 0);
    EXPECT_EQ(lines->AddNew(1, 100, &history), 0) << "a doubled position";
    // One check covers the four refusals above, so it has to come before the removal below, which
    // does record.
    EXPECT_EQ(Newest(history).code, 0) << "refused edits record nothing";
    ASSERT_EQ(lines->RemoveAt(1, 0, &history), 1);
    EXPECT_FALSE(lines->IsHasRefline());
    lines->SetLines(0, {7});
    EXPECT_TRUE(lines->IsHasRefline()) << "vertical lines alone";
}

TEST(GuideLineEdit, AFullOrientationOrADoubledPositionAddsNothing)
{
    esRefLine lines(nullptr);
    std::vector<int> full;
    for (int i = 0; i < (int)ES_REFLINE_MAX_LINES; i++) full.push_back(i * 10);
    lines.SetLines(1, full);
    // The full set holds multiples of 10, so -5 is no double and only the limit can refuse it.
    EXPECT_EQ(lines.AddNew(1, -5, nullptr), 0) << "the 4096th line";
    EXPECT_EQ(lines.GetLines(1).size(), ES_REFLINE_MAX_LINES);
    // The limit counts per orientation: vertical lines can still be added while the horizontal
    // ones are full. A distance of one unit is enough for 41 not to count as a double of 40.
    lines.SetLines(0, {40});
    EXPECT_EQ(lines.AddNew(0, 40, nullptr), 0);
    EXPECT_EQ(lines.AddNew(0, 41, nullptr), 1);
    EXPECT_EQ(lines.GetLines(0), (std::vector<int>{40, 41}));
}

TEST(GuideLineEdit, ClearUndoAndRedoRemoveAndRestoreTheSameLines)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(1, {100, 500});
    lines->SetLines(0, {30, 60, 90});
    esUndo history;
    lines->Clear(&history);
    EXPECT_FALSE(lines->IsHasRefline());
    Record cleared = Newest(history);
    EXPECT_EQ(cleared.code, 0x3148);
    // Counts 2 and 3, then the positions: 4 x (2 + 3 + 1) bytes.
    std::vector<BYTE> expected = {2, 0, 3, 0};
    // Horizontal positions come before vertical ones, in the same order as the two counts.
    for (BYTE b : Ints({100, 500, 30, 60, 90})) expected.push_back(b);
    EXPECT_EQ(cleared.bytes, expected);
    Record redo = Play(canvas, cleared);
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{100, 500}));
    EXPECT_EQ(lines->GetLines(0), (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(redo.code, 0x3147);
    // Clearing again needs no data, so the redo record is a code alone.
    EXPECT_TRUE(redo.bytes.empty());
    // With no block passed in, the canvas has to build this record anew from the lines present,
    // and it must match the first one byte for byte.
    Record undoAgain = Play(canvas, redo);
    EXPECT_FALSE(lines->IsHasRefline());
    EXPECT_EQ(undoAgain.code, 0x3148);
    EXPECT_EQ(undoAgain.bytes, expected);
    Play(canvas, undoAgain);
    EXPECT_EQ(lines->GetLines(0), (std::vector<int>{30, 60, 90}));
}

// The cases share one canvas, since none of them may change it. The move to index 2 is one past
// the last line. The first 0x3148 block claims two horizontal lines, which would take 4 + 8 bytes,
// but has only 8 in all. The 0x400D block has 3 bytes where an option record has 12.
TEST(GuideLineEdit, DamagedRecordsChangeNothing)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(1, {100, 500});
    const Record cases[] = {
        {0x3142, {5, 0}},                     // an index past the lines
        {0x3142, {1}},                        // too short
        {0x3141, Ints({9, 4})},               // an index past the end
        {0x3141, Ints({-1, 4})},
        {0x3145, Ints({2, 4})},
        {0x3148, {2, 0, 0, 0, 1, 0, 0, 0}},   // counts larger than the block
        {0x3148, {0xFF, 0xFF, 0, 0}},         // a count no editing makes
        {0x400D, {1, 2, 3}},
    };
    for (const Record& r : cases)
    {
        SCOPED_TRACE(r.code);
        Play(canvas, r);
        EXPECT_EQ(lines->GetLines(1), (std::vector<int>{100, 500}));
        // The vertical lines start out empty, so a clear record applied only in part would show up
        // here as well.
        EXPECT_TRUE(lines->GetLines(0).empty());
    }
}

TEST(GuideLineOption, ANewOptionIsRecordedWithTheOpenHistoryAndSwappedBack)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    tag_REFLINE_OPTION before;
    lines->GetRefLine(before);
    esUndo history;
    // SetRefLine takes no history argument, so its record can only reach this one while it is
    // open.
    history.Open();
    lines->SetRefLine(before);
    EXPECT_EQ(Newest(history).code, 0) << "equal bytes change nothing";
    tag_REFLINE_OPTION next{0x10005, 12.5f, -3};
    lines->SetRefLine(next);
    Record r = Newest(history);
    history.Close();
    EXPECT_EQ(r.code, 0x400D);
    // The record is the whole former option: 4 bytes of flags and two 4-byte origin coordinates.
    ASSERT_EQ(r.bytes.size(), 12u);
    EXPECT_EQ(memcmp(r.bytes.data(), &before, 12), 0);
    EXPECT_EQ(lines->GetRefLine(), 0x10005u);
    Record reverse = Play(canvas, r);
    EXPECT_EQ(lines->GetRefLine(), before.dwFlags);
    // Undoing swaps the two options, so the reverse holds the new one complete, including its
    // origin 12.5, -3.
    EXPECT_EQ(memcmp(reverse.bytes.data(), &next, 12), 0);
}
