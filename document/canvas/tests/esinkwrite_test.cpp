// Ink played on a page comes back into the document: a play page that goes writes its visible
// scripts as shapes into its paper's trace box, ordinary ink first, then marker ink. A page that
// goes on another thread (the player's) leaves the writing to the documents' thread.
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "document/brushes/esbrush.h"
#include "document/brushes/esscript.h"
#include "document/canvas/esinktraces.h"
#include "document/core/esdocqueue.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elftabula.h"
#include "document/segments/essegpoint.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "testsupport/testsupport.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
void WriteStroke(elfTabula& ink, DWORD tag, BYTE flags, int kind)
{
    const POINT pts[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    esScript stroke;
    stroke.SetPoints(flags, pts, 4, kind);
    stroke.SetColor(0xFF2040C0);
    stroke.SetWidth(30);
    ink.AddScripts(&stroke, tag);
}

// The document's writer, noting the threads it runs on; the previous writer comes back at the end.
struct WriterSpy
{
    elfTabula::TraceWriter previous = elfTabula::GetTraceWriter();
    std::shared_ptr<std::vector<DWORD>> threads = std::make_shared<std::vector<DWORD>>();
    WriterSpy()
    {
        auto seen = threads;
        elfTabula::SetTraceWriter([seen](esPageList* list, int index, const elfTabula& ink) {
            seen->push_back(GetCurrentThreadId());
            return esInkTraces::WriteInk(list, index, ink);
        });
    }
    ~WriterSpy() { elfTabula::SetTraceWriter(previous); }
};

// A one-page document whose show just ended, with a play page holding ordinary and marker ink.
struct PlayedPage
{
    esStage stage;
    std::unique_ptr<elfPPage> page;
    explicit PlayedPage(esDocument* doc) : stage(doc->get_ppl())
    {
        esStage::m_pLastPPL = doc->get_ppl();
        page = std::make_unique<elfPPage>(&stage, 0);
        WriteStroke(*page->GetTabula(), 1, 0, 4);
        WriteStroke(*page->GetTabula(), 2, 0x10, 4);
    }
    ~PlayedPage()
    {
        esStage::m_pLastPPL = nullptr;
        esStroke::GetShared()->Reset();
    }
    // The page goes on a thread of its own, as a show's player thread lets it go.
    void GoOnAnotherThread(const std::function<void()>& meanwhile = nullptr)
    {
        std::atomic<bool> gone{false};
        std::thread player([&] {
            page.reset();
            gone = true;
        });
        while (!gone)
            if (meanwhile) meanwhile();
        player.join();
    }
};
} // namespace

TEST(InkWriteBack, APlayPageWritesItsVisibleInkIntoItsPapersTraceBox)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    doc.get_ppl()->RecalcLayoutPages();
    esStage stage(doc.get_ppl());
    esStage::m_pLastPPL = doc.get_ppl(); // the show on this page list just ended
    doc.SetSavePoint(0);
    ASSERT_FALSE(doc.IsChanged(0));
    {
        elfPPage page(&stage, 0);
        WriteStroke(*page.GetTabula(), 1, 0x10, 4); // marker pen
        WriteStroke(*page.GetTabula(), 2, 0, 4);    // ordinary pen
        WriteStroke(*page.GetTabula(), 3, 0, 4);
        page.GetTabula()->Undo(); // the third stroke is not shown when the page goes
    }
    esStage::m_pLastPPL = nullptr;
    esStroke::GetShared()->Reset();
    const tag_EPPAPER* paper = doc.get_ppl()->GetPaper(0);
    ASSERT_NE(paper, nullptr);
    esShapeBox* box = paper->pPage->GetTrace(paper->nFirstGPage);
    ASSERT_NE(box, nullptr);
    std::vector<esShapeBase*> shapes;
    for (esShapeBase* s = box->GetFirstChild(); s; s = s->GetNext())
        shapes.push_back(s);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->m_dwFlags & 0x6000, 0x4000u) << "ordinary ink first";
    EXPECT_EQ(shapes[1]->m_dwFlags & 0x6000, 0x6000u) << "then marker ink";
    auto* pen = static_cast<esShapePath*>(shapes[0]);
    EXPECT_EQ(pen->GetPenInfo()->m_nWidth, 0) << "a filled outline has no pen";
    ASSERT_NE(pen->GetBrush(), nullptr);
    EXPECT_TRUE(doc.IsChanged(0)) << "kept ink is saved with the file: closing asks to save it";
}

TEST(InkWriteBack, RulerInkBecomesAStrokedPathAndADotAPointFigure)
{
    const POINT line[2] = {{0, 0}, {500, 0}};
    elfLinear ruler(elfScript::kDashed | elfScript::kOrdinary, 0xFF102030, 40, line, 2);
    esShapeBase* shape = esInkTraces::ToShape(&ruler, 0);
    ASSERT_NE(shape, nullptr);
    auto* path = static_cast<esShapePath*>(shape);
    EXPECT_EQ(path->GetPenInfo()->m_crColor, 0xFF102030u);
    EXPECT_EQ(path->GetPenInfo()->m_nWidth, 40);
    EXPECT_EQ(path->GetPenInfo()->m_dwStyle & 0xFF, 3u) << "dashed";
    EXPECT_EQ(path->GetBrush(), nullptr);
    delete shape;

    const POINT dot{50, 50};
    elfScript one(elfScript::kOrdinary, 0xFF000000, &dot, 1);
    one.SetWidth(20);
    shape = esInkTraces::ToShape(&one, 0);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->isOf(esShapeLine::ID()), 1) << "a line shape holding a point";
    ASSERT_NE(shape->GetSeg(), nullptr);
    EXPECT_EQ(shape->GetSeg()->type(), ES_SEG_POINT);
    EXPECT_EQ(static_cast<esShapeLine*>(shape)->GetPenInfo()->m_crColor, 0xFF000000u);
    EXPECT_EQ(static_cast<esShapeLine*>(shape)->GetPenInfo()->m_nWidth, 30) << "the dot's radius";
    delete shape;
    EXPECT_EQ(esInkTraces::ToShape(nullptr, 0), nullptr);
}

TEST(ConcurrencyInkWriteBack, InkOfAPageGoingOnThePlayersThreadReachesTheDocumentWhenItsThreadRunsTheQueue)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    doc.get_ppl()->RecalcLayoutPages();
    const tag_EPPAPER* paper = doc.get_ppl()->GetPaper(0);
    ASSERT_NE(paper, nullptr);
    esDocPage* target = paper->pPage;
    const int first = paper->nFirstGPage;
    WriterSpy spy;
    PlayedPage played(&doc);
    // The documents' thread reads the trace box while the page goes: a write from the player's
    // thread would race with it.
    played.GoOnAnotherThread([&] { EXPECT_EQ(shapetest::ChildCount(target->GetTrace(first)), 0); });
    EXPECT_TRUE(spy.threads->empty()) << "nothing was written on the player's thread";
    EXPECT_EQ(target->GetTrace(first), nullptr);
    EXPECT_EQ(esDocQueue::GetPending(doc.get_ppl()), 1);

    EXPECT_EQ(esDocQueue::RunPending(), 1);
    EXPECT_EQ(*spy.threads, std::vector<DWORD>{GetCurrentThreadId()});
    EXPECT_EQ(shapetest::ChildCount(target->GetTrace(first)), 2) << "the copy kept both scripts after their page went";
    EXPECT_EQ(target->GetTrace(first)->GetFirstChild()->m_dwFlags & 0x6000, 0x4000u) << "ordinary ink first";
}

TEST(ConcurrencyInkWriteBack, InkForADocumentThatGoesBeforeItsThreadRunsTheQueueIsDroppedWithADiagnostic)
{
    testsupport::DiagnosticCapture lines;
    WriterSpy spy;
    auto* doc = new esDocument(nullptr);
    doc->AddRef();
    doc->InitFirstPage(ES_KIND_WRITING);
    doc->get_ppl()->RecalcLayoutPages();
    const void* key = doc->get_ppl();
    {
        PlayedPage played(doc);
        played.GoOnAnotherThread();
    }
    EXPECT_EQ(esDocQueue::GetPending(key), 1);
    doc->Release(); // the document is closed and deleted
    EXPECT_EQ(esDocQueue::GetPending(key), 0);
    EXPECT_EQ(esDocQueue::RunPending(), 0);
    EXPECT_TRUE(spy.threads->empty()) << "the writer never saw the document that went";
    EXPECT_NE(lines.Take().find("document: the ink of page 0 (2 scripts) was dropped: its document went before it ran"),
              std::string::npos);
}
