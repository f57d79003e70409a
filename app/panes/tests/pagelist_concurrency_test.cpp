// The page painter against the user-interface thread: edits, closes and paints race with the
// worker's passes on a live document lock.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <chrono>
#include <thread>

#include "app/panes/epwndpagelist.h"
#include "app/panes/tests/paperpane.h"
#include "base/zthread.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"

using panetest::PaperPane;

TEST(ConcurrencyPageList, EditsClosesAndPaintsRaceWithTheWorkerCleanly)
{
    ui::Session session;
    zThread painter(&epWndPageList::PainterProc, nullptr);
    PaperPane pane;
    pane.height = 1200;
    pane.SetPainter(&painter);
    for (int round = 0; round < 6; ++round)
    {
        esDocument* doc = panetest::NewPagesDocument(4);
        ASSERT_EQ(1, doc->ConstructLocker());
        {
            esProduct opened(doc, 1);
        }
        pane.view.doc = doc;
        pane.Update(0);
        for (int k = 0; k < 30; ++k)
        {
            panetest::PaintOffScreen(pane, 200, 1200); // queues what is missing and wakes the worker
            session.Advance(k % 3 == 0 ? 600 : 50);
            if (k % 7 == 3) doc->get_ppl()->RecalcLayoutPages(); // an edit under the writer lock
            if (k % 5 == 4) pane.Update(epWndPageList::PENDING_RELAYOUT);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Closed while the worker may be rendering one of its pages: the pane lets go at once,
        // and the document's last reference is the owner's, never the worker's.
        pane.OnDocumentClosed(doc);
        EXPECT_EQ(nullptr, pane.GetDocument());
        EXPECT_EQ(1, doc->GetRefCount());
        pane.view = {};
        pane.Update(0);
        doc->GetMutex()->dissolution();
        doc->Release();
    }
    painter.Exit();
    pane.SetPainter(nullptr);
    EXPECT_GT(pane.renders.load(), 0);
}
