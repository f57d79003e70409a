// The page list pane beside a document of several pages: it follows the main frame's active
// view from the idle update, and the frame's "PagePainter" thread fills its thumbnails once the
// document has been quiet for half a second. The picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include <filesystem>
#include <fstream>

#include "app/panes/tests/paperpane.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/testing/pages_fixture.h"

using scenario::Scenario;

TEST_F(Scenario, PageList)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"First page");
    // Three more pages, each with its number.
    AddNumberedPages(doc, 4);
    epDocument* document = doc->GetDocument();
    esPageList* list = document->get_ppl();
    list->RecalcLayoutPages();
    ASSERT_EQ(4, list->GetPaperCount());

    // The pane docks at the frame's right edge, as its bar places it.
    RECT client;
    ::GetClientRect(frame, &client);
    auto pane = std::make_unique<panetest::PaperPane>();
    pane->followFrame = true;
    pane->SetPainter(main->GetPagePainter());
    ASSERT_TRUE(pane->CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                               CRect(client.right - 240, 120, client.right - 10, client.bottom - 40), CWnd::FromHandle(frame),
                               9941));
    session.PumpUntilIdle();
    EXPECT_EQ(pane->GetDocument(), document) << "the idle update attached the active view's document";
    EXPECT_EQ(pane->m_nCount, 4);

    // Quiet for more than half a second: the frame's painter renders what the paint queued.
    esBaseDoc::Clock();
    session.Advance(600);
    // The painter is a thread of its own: on a loaded machine it may take many seconds to run.
    EXPECT_TRUE(WaitUntil([&] { return pane->renders.load() >= 2 && !pane->HasPagesWaiting(); }, 40000));
    session.PumpUntilIdle();
    ui::Image shot = Shot("page-list");
    ASSERT_TRUE(shot.valid());
    RECT onFrame;
    ::GetWindowRect(pane->m_hWnd, &onFrame);
    POINT origin{0, 0};
    ::ClientToScreen(frame, &origin);
    RECT firstItem;
    ASSERT_TRUE(pane->GetItemRect(0, &firstItem));
    // The frame's window coordinates include its non-client edge: find the pane's client there.
    RECT frameWindow;
    ::GetWindowRect(frame, &frameWindow);
    const int ox = onFrame.left - frameWindow.left, oy = onFrame.top - frameWindow.top;
    EXPECT_GT(shot.Count(0xFFFFFFFFu, ox + firstItem.left, oy + firstItem.top, ox + firstItem.right,
                         oy + firstItem.bottom),
              (firstItem.right - firstItem.left) * (firstItem.bottom - firstItem.top) / 2)
        << "the first thumbnail shows white paper";
    // Its text is small at thumbnail scale, but there: pixels that are not the paper's white.
    int marks = 0;
    for (int y = oy + firstItem.top + 3; y < oy + firstItem.bottom - 3; ++y)
        for (int x = ox + firstItem.left + 3; x < ox + firstItem.right - 3; ++x)
            marks += shot.Pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
    EXPECT_GT(marks, 10) << "and its text";
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/panes");
    shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/panes/page-list-" + scenario::g_screen + ".png");

    pane->DestroyWindow();
    pane.reset();
    session.PumpUntilIdle();
    session.AnswerMessageBox(IDNO); // the typed text is not kept
    EXPECT_EQ(Finish(), 0);
}
