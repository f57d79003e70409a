// The page's ink layer: writing gestures as undoable steps, undo and redo without deleting,
// a new gesture cutting the undone history, sweeping, what the page is told, snapping to
// ruler ink, and the ink a play page hands back to the document when it goes.
#include <gtest/gtest.h>

#include "document/core/essettings.h"
#include <atomic>
#include <thread>
#include <vector>
#include "document/brushes/esscript.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elftabula.h"

namespace
{
// Writes one finished pen stroke (ordinary or marker ink) with a gesture tag.
int Write(elfTabula& ink, DWORD tag, int marker = 0)
{
    const POINT pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    esScript stroke;
    stroke.SetPoints(marker ? 0x10 : 0, pts, 4, 4);
    return ink.AddScripts(&stroke, tag);
}

// The steps a script was born and died at, in list order.
std::vector<std::pair<int, int>> Life(const elfTabula& ink)
{
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < ink.GetCount(); i++)
        v.emplace_back(ink.GetScript(i)->GetBornStep(), ink.GetScript(i)->GetDiedStep());
    return v;
}
} // namespace

TEST(InkLayer, AGestureAfterAnUndoCutsTheUndoneStep)
{
    elfTabula ink;
    ASSERT_EQ(Write(ink, 1), 1);
    ASSERT_EQ(Write(ink, 2), 1);
    EXPECT_EQ(ink.GetLastStep(), 2);
    EXPECT_EQ(ink.GetInkBox(0)->GetCount(), 2);
    ASSERT_EQ(ink.Undo(), 1);
    EXPECT_EQ(ink.GetCurStep(), 1);
    EXPECT_EQ(ink.GetInkBox(0)->GetCount(), 1);
    EXPECT_EQ(ink.GetCount(), 2) << "undo deletes nothing";
    EXPECT_EQ(ink.CanRedo(), 1);

    Write(ink, 3);
    const std::vector<std::pair<int, int>> life = {{1, elfScript::kAlive}, {3, elfScript::kAlive}};
    EXPECT_EQ(Life(ink), life) << "step 2's script went; the new one is born at 3";
    EXPECT_EQ(ink.GetScript(1)->GetIndex(), 1);
    EXPECT_EQ(ink.CanRedo(), 0);
    ASSERT_EQ(ink.Undo(), 1);
    EXPECT_EQ(ink.GetInkBox(0)->GetCount(), 1) << "step 2 shows what step 1 showed";
    ASSERT_EQ(ink.Undo(), 1);
    EXPECT_EQ(ink.GetCurStep(), 1);
    ASSERT_EQ(ink.Undo(), 1);
    EXPECT_EQ(ink.IsEmpty(), 1) << "everything undone, though the scripts are held";
    EXPECT_EQ(ink.GetCount(), 2);
    EXPECT_EQ(ink.Undo(), 0);
    EXPECT_EQ(ink.Redo(), 1);
    EXPECT_EQ(ink.IsEmpty(), 0);
}

TEST(InkLayer, OneGestureIsOneStepAndMarkerInkHasItsOwnBox)
{
    elfTabula ink;
    Write(ink, 7);
    Write(ink, 7, 1);
    EXPECT_EQ(ink.GetLastStep(), 1) << "one gesture value, one step";
    EXPECT_EQ(ink.GetInkBox(0)->GetCount(), 1);
    EXPECT_EQ(ink.GetInkBox(1)->GetCount(), 1);
    EXPECT_EQ(ink.GetInkBox(1)->GetScript(0)->IsOrdinary(), 0);
    EXPECT_EQ(ink.GetInkBox(0)->GetScript(0)->GetStyle(), elfScript::kBezier | elfScript::kFilled | elfScript::kOrdinary);
    EXPECT_EQ(ink.GetInkBox(0)->GetScript(5), nullptr);
    EXPECT_TRUE(esStroke::GetShared()->GetCount() > 0) << "the shared stroke shows the last gesture";
    esStroke::GetShared()->Reset();
}

TEST(InkLayer, SweepingDropsTheUndoneAndEndsTheVisibleInOneStep)
{
    elfTabula ink;
    Write(ink, 1);
    Write(ink, 2);
    ink.Undo();
    ASSERT_EQ(ink.SweepAll(), 1);
    const std::vector<std::pair<int, int>> life = {{1, 3}};
    EXPECT_EQ(Life(ink), life) << "the undone script was deleted; the visible one died at the sweep";
    EXPECT_EQ(ink.IsEmpty(), 1);
    EXPECT_EQ(ink.SweepAll(), 0) << "nothing left to sweep";
    EXPECT_EQ(ink.GetLastStep(), 3);
    ASSERT_EQ(ink.Undo(), 1);
    EXPECT_EQ(ink.GetInkBox(0)->GetCount(), 1) << "undo brings it back";
    ink.Clear();
    EXPECT_EQ(ink.GetCount(), 0);
    EXPECT_EQ(ink.GetLastStep(), 0);
    EXPECT_EQ(ink.CanUndo(), 0);
}

TEST(InkLayer, TheLinkedPageHearsWhichInkChanged)
{
    elfPPage page(nullptr, 0);
    elfTabula* ink = page.GetTabula();
    ink->SetPage(&page);
    // Rows: what is done and the page's up flags it raises.
    struct Row
    {
        const char* name;
        std::function<void()> act;
        WORD flags;
    } rows[] = {
        {"ordinary ink", [&] { Write(*ink, 1); }, 0x10},
        {"marker ink", [&] { Write(*ink, 2, 1); }, 0x20},
        {"undo", [&] { ink->Undo(); }, 0x30},
        {"a sweep", [&] { ink->SweepAll(); }, 0x30},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        page.TakeUpFlags();
        r.act();
        EXPECT_EQ(page.TakeUpFlags(), r.flags);
    }
    ink->SetPage(nullptr);
    Write(*ink, 9);
    EXPECT_EQ(page.TakeUpFlags(), 0) << "no page linked";
    esStroke::GetShared()->Reset();
}

TEST(InkLayer, PageStateAndModificationCountTheInk)
{
    elfPPage page(nullptr, 0);
    elfTabula* ink = page.GetTabula();
    EXPECT_EQ(page.IsPageModifyed(), 0);
    Write(*ink, 1);
    EXPECT_EQ(page.IsPageModifyed(), 1);
    page.UpdatePageState(ink);
    EXPECT_EQ(page.GetPageState() & 0x7, 0x5u) << "not empty, undo possible";
    ink->Undo();
    page.UpdatePageState(ink);
    EXPECT_EQ(page.GetPageState() & 0x7, 0x2u) << "empty, redo possible";
    EXPECT_EQ(page.IsPageModifyed(), 0);
    esStroke::GetShared()->Reset();
}

TEST(InkLayer, RulerInkSnapsToItsNearestPointAndAxes)
{
    const POINT stroke[2] = {{10, 10}, {50, 50}};
    elfLinear line(elfScript::kOrdinary, 0xFF000000, 20, stroke, 2);
    const POINT keys[2] = {{0, 0}, {50, 50}};
    line.AddKeyPoints(keys, 2);
    ASSERT_EQ(line.GetKeyPoints().size(), 1u) << "a stroke point is no key point";
    POINT best{0, 0}, bestXY{9, 8};
    int d = 20, dx = 20, dy = 20;
    EXPECT_EQ(line.Snap(9, 8, &best, &bestXY, &d, &dx, &dy), 7);
    EXPECT_EQ(best.x, 10);
    EXPECT_EQ(best.y, 10);
    EXPECT_EQ(bestXY.x, 10);
    EXPECT_EQ(bestXY.y, 10);
    EXPECT_EQ(line.GetBounds().right, 50);

    const POINT dot{5, 5};
    elfScript one(0, 0xFF000000, &dot, 1);
    EXPECT_TRUE(one.GetStyle() & elfScript::kFilled) << "a single point is a dot";
    EXPECT_EQ(one.GetKinds()[0], elfScript::kStart);
}

TEST(InkLayer, APlayPageHandsItsInkToTheDocumentWhenItGoes)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esStage stage(doc.get_ppl());
    esStage::m_pLastPPL = doc.get_ppl(); // the show on this page list just ended
    std::vector<int> written;
    const elfTabula::TraceWriter documents = elfTabula::GetTraceWriter();
    elfTabula::SetTraceWriter([&](esPageList* list, int index, const elfTabula& ink) {
        EXPECT_EQ(list, doc.get_ppl());
        written.push_back(index * 100 + ink.GetInkBox(0)->GetCount());
        return 1;
    });
    {
        elfPPage page(&stage, 0);
        Write(*page.GetTabula(), 1);
        Write(*page.GetTabula(), 2);
    }
    {
        elfPPage empty(&stage, 1);
    }
    {
        elfPPage other(&stage, 2);
        Write(*other.GetTabula(), 1);
        esStage::m_pLastPPL = nullptr; // a show of another document ended since
    }
    EXPECT_EQ(written, std::vector<int>{2}) << "page 0 with two scripts; an empty page and a stale list write nothing";

    elfTabula::SetTraceWriter(nullptr);
    elfTabula ink;
    Write(ink, 1);
    EXPECT_EQ(ink.SaveTraces(doc.get_ppl(), 0), 0) << "no writer: reported, not written";
    elfTabula::SetTraceWriter(documents);
    esStroke::GetShared()->Reset();
}

// The show options say to discard the ink of a show: a play page that goes writes none of its
// ink into the document, which so does not change.
TEST(InkLayer, APlayPageWritesNoInkWhenTheShowOptionsDiscardIt)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esStage stage(doc.get_ppl());
    esStage::m_pLastPPL = doc.get_ppl();
    const DWORD options = esSetting::m_play_option;
    esSetting::m_play_option = (options & ~0x3000000u) | 0x2000000u;
    int written = 0;
    const elfTabula::TraceWriter documents = elfTabula::GetTraceWriter();
    elfTabula::SetTraceWriter([&](esPageList*, int, const elfTabula&) { return ++written; });
    {
        elfPPage page(&stage, 0);
        Write(*page.GetTabula(), 1);
    }
    esSetting::m_play_option = options;
    elfTabula::SetTraceWriter(documents);
    esStage::m_pLastPPL = nullptr;
    esStroke::GetShared()->Reset();
    EXPECT_EQ(0, written) << "the discarded ink was written into the document";
}

// The player's thread undoes and redoes a marker stroke over an ordinary one while the window's
// thread asks for the layer's state without the boxes' locks, as its commands do: it never
// sees a half-rebuilt layer (empty, or with nothing to undo).
TEST(ConcurrencyTabulaState, UndoOnOneThreadAndTheStateReadOnAnother)
{
    elfTabula ink;
    // Swept ink first: a rebuild walks past it before it reaches what shows.
    for (DWORD tag = 1; tag <= 500; tag++) ASSERT_EQ(Write(ink, tag), 1);
    ASSERT_EQ(ink.SweepAll(), 1);
    ASSERT_EQ(Write(ink, 501), 1);
    ASSERT_EQ(Write(ink, 502, 1), 1);
    ASSERT_EQ(ink.GetInkBox(0)->GetCount(), 1);
    ASSERT_EQ(ink.GetInkBox(1)->GetCount(), 1);
    const int last = ink.GetCurStep();
    // Each side goes on until the other has done its share: no timing decides the overlap.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread player([&] {
        for (int toggles = 0; toggles < 2000 || reads.load(std::memory_order_relaxed) < 200000; toggles++)
        {
            ink.Undo();
            ink.Redo();
        }
        done = true;
    });
    int empty = 0, nothingToUndo = 0;
    while (!done.load())
    {
        empty += ink.IsEmpty();
        nothingToUndo += ink.CanUndo() ? 0 : 1;
        reads.fetch_add(1, std::memory_order_relaxed);
    }
    player.join();
    EXPECT_EQ(empty, 0) << "of " << reads.load() << " reads";
    EXPECT_EQ(nothingToUndo, 0) << "of " << reads.load() << " reads";
    EXPECT_EQ(ink.GetCurStep(), last);
    EXPECT_EQ(ink.GetInkBox(0)->GetCount(), 1);
    EXPECT_EQ(ink.GetInkBox(1)->GetCount(), 1);
}
