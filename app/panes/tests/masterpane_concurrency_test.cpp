// The master page pane's worker against relayouts: the worker renders from the record table it
// holds while the user-interface thread adds format pages and lays the pane out again, so that
// no table is freed under it (the thread-sanitized run reads every access).
#include <gtest/gtest.h>
#include <afxwin.h>
#include <atomic>
#include <chrono>
#include <thread>
#include "app/panes/epwndmstpagelist.h"
#include "app/panes/tests/paperpane.h"
#include "base/zthread.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"

namespace
{
// The pane following one document, laid out without a window.
class MasterPane : public epWndMstPageList
{
public:
    esDocument* doc = nullptr;
    std::atomic<int> renders{0};
    BOOL RenderCell(epPgMap* cell) override
    {
        const BOOL stored = epWndMstPageList::RenderCell(cell);
        if (stored) renders++;
        return stored;
    }
    ActiveViewState ReadActiveView() override
    {
        ActiveViewState s;
        s.doc = doc;
        s.activePage = doc ? doc->get_ppl()->GetActivePPage() : -1;
        return s;
    }
};

void PaintOffScreen(epWndPageList& pane, int w, int h)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, w, h);
    HGDIOBJ old = dc.SelectObject(&bitmap);
    pane.OnDraw(&dc, zRect(0, 0, w, h));
    dc.SelectObject(old);
}
} // namespace

TEST(ConcurrencyMasterPane, RelayoutsRaceWithTheWorkerOnHeldTables)
{
    ui::Session session;
    zThread painter(&epWndPageList::PainterProc, nullptr);
    MasterPane pane;
    pane.SetLayoutWidthForTest(200);
    pane.SetPainter(&painter);
    esDocument* doc = panetest::NewPagesDocument(2);
    ASSERT_EQ(1, doc->ConstructLocker());
    {
        esProduct opened(doc, 1);
    }
    pane.doc = doc;
    pane.Update(0);
    esMstPage* master = doc->get_ppl()->GetFirstPage()->GetMstPage();
    for (int k = 0; k < 40; ++k)
    {
        PaintOffScreen(pane, 220, 1200); // queues what is missing and wakes the worker
        session.Advance(k % 3 == 0 ? 600 : 50);
        if (k % 6 == 2)
        {
            // A new format page under the writer lock: the next check lays the pane out anew.
            esProduct editing(doc, 1);
            master->AppendFmtPage(new esFmtPage(), doc->GetStyleSheet(), nullptr);
            doc->get_ppl()->RemoveUpFlags(512);
        }
        if (k % 5 == 4) pane.Update(epWndPageList::PENDING_RELAYOUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ((int)pane.GetRecords()->size(), 1 + master->GetFmtPageCount());
    pane.OnDocumentClosed(doc);
    EXPECT_EQ(nullptr, pane.GetDocument());
    painter.Exit();
    pane.SetPainter(nullptr);
    doc->GetMutex()->dissolution();
    doc->Release();
    EXPECT_GT(pane.renders.load(), 0) << "the worker rendered while the tables changed";
}
