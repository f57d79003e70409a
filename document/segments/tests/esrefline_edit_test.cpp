// Guide lines added and removed with a history: the canvas's record undoes each edit and its
// reverse redoes it; full or doubled orientations add nothing.
#include <gtest/gtest.h>

#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"

namespace
{
// Plays the canvas's record through its Undo and answers the reverse record's bytes.
zMemory* PlayRefLineRecord(esCanvas& canvas, const void* data, int length)
{
    zMemory source(64);
    source.CopyFrom(data, (unsigned)length);
    zArchive in(&source, 1);
    auto* reverse = new zMemory(64);
    zArchive out(reverse, 0);
    const WORD code = in.ReadWord();
    canvas.Undo(code, out, in);
    out.Close();
    return reverse;
}

const esUnItem* OnlyRecord(esUndo& history)
{
    if (!history.GetCurRec()) return nullptr;
    return static_cast<const esUnItem*>(history.GetCurRec()->GetFirst());
}
} // namespace

TEST(GuideLineEdit, AnAddedLineIsRemovedByItsRecordAndComesBackByTheReverse)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(0, {300});
    esUndo history;
    ASSERT_EQ(lines->AddNew(0, 900, &history), 1);
    EXPECT_EQ(lines->GetLines(0), (std::vector<int>{300, 900}));
    const esUnItem* item = OnlyRecord(history);
    ASSERT_NE(item, nullptr);
    zMemory* reverse = PlayRefLineRecord(canvas, item->GetData(), item->GetLength());
    EXPECT_EQ(lines->GetLines(0), (std::vector<int>{300}));
    zMemory* again = PlayRefLineRecord(canvas, reverse->GetData(), (int)reverse->GetLength());
    EXPECT_EQ(lines->GetLines(0), (std::vector<int>{300, 900}));
    delete reverse;
    delete again;
}

TEST(GuideLineEdit, ARemovedLineReturnsToItsOwnIndex)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(1, {100, 500, 800});
    esUndo history;
    EXPECT_EQ(lines->RemoveAt(1, 3, &history), 0) << "no such line";
    EXPECT_EQ(lines->RemoveAt(1, -1, &history), 0);
    EXPECT_EQ(OnlyRecord(history), nullptr) << "a refused removal records nothing";
    ASSERT_EQ(lines->RemoveAt(1, 1, &history), 1);
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{100, 800}));
    const esUnItem* item = OnlyRecord(history);
    ASSERT_NE(item, nullptr);
    zMemory* reverse = PlayRefLineRecord(canvas, item->GetData(), item->GetLength());
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{100, 500, 800}));
    zMemory* again = PlayRefLineRecord(canvas, reverse->GetData(), (int)reverse->GetLength());
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{100, 800}));
    delete reverse;
    delete again;
}

TEST(GuideLineEdit, AFullOrientationOrADoubledPositionAddsNothing)
{
    esRefLine lines(nullptr);
    std::vector<int> full;
    for (int i = 0; i < (int)ES_REFLINE_MAX_LINES; i++) full.push_back(i * 10);
    lines.SetLines(1, full);
    EXPECT_EQ(lines.AddNew(1, -5, nullptr), 0);
    EXPECT_EQ(lines.GetLines(1).size(), ES_REFLINE_MAX_LINES);
    lines.SetLines(0, {40});
    EXPECT_EQ(lines.AddNew(0, 40, nullptr), 0);
    EXPECT_EQ(lines.AddNew(0, 41, nullptr), 1);
    EXPECT_EQ(lines.GetLines(0), (std::vector<int>{40, 41}));
}
