// A user gives the page a header of its own from the Page tab, goes back to the body with a
// double click in it, then double clicks in the header band: the header takes the caret, the
// typed word shows in the band and goes into the header's text, Ctrl+Z takes it away again, the
// Table tab inserts a column into the header's table, and a double click in the body ends header
// editing.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/text/estextline.h"

using scenario::Scenario;

namespace
{
std::u16string FirstLine(esFrameTable* frame)
{
    esCell* cell = frame ? frame->GetFirstCell() : nullptr;
    auto* para = cell ? static_cast<esPara*>(cell->GetFirst()) : nullptr;
    std::u16string text;
    for (int i = 0; para && i < para->length(); i++) text += para->GetAt(i);
    return text;
}
} // namespace

TEST_F(Scenario, HeaderByDoubleClick)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Body");
    session.PumpUntilIdle();
    esDocument* model = doc->GetDocument();
    esPageList* list = model->get_ppl();
    ASSERT_NE(model->GetViewType(), 0) << "the page view shows headers";

    // A header of the section's own from the Page tab's dialog.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    session.OnModal(IDD_HEADERFOOTER, [&](HWND dialog) {
        HWND combo = ::GetDlgItem(dialog, IDC_HF_HEADER_KIND);
        RECT r{};
        ::GetClientRect(combo, &r);
        session.Click(combo, POINT{r.right / 2, r.bottom / 2});
        session.PumpUntilIdle();
        for (int i = 0; i < epDlgHeaderFooter::kOwnKind; i++) session.Key(VK_DOWN);
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        session.Click(IDOK);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kHeaderAndFooter));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esDocPage* page = list->GetActivePage();
    esFrameTable* header = page->GetHeader(-1);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(list->GetPageMode(), 2);

    HWND viewWnd = ActiveView();
    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    const SIZE client = page->GetMstPage()->GetPageClientSize();
    const POINT inBody = agent->DocToClient(POINT{client.cx / 2, client.cy / 4});
    const auto bandOnFrame = [&] {
        page->SetHeaderFotterSize(header, 1);
        page->AdjustLayoutHF(header, 1);
        const RECT b = header->GetBounds();
        const POINT a = agent->DocToClient(POINT{b.left, b.top}), z = agent->DocToClient(POINT{b.right, b.bottom});
        const RECT view = ViewOnFrame();
        return RECT{view.left + std::min(a.x, z.x) + 2, view.top + std::min(a.y, z.y) + 2,
                    view.left + std::max(a.x, z.x) - 2, view.top + std::max(a.y, z.y) - 2};
    };

    // Back in the body by a double click there.
    session.DoubleClick(viewWnd, inBody);
    session.PumpUntilIdle();
    EXPECT_EQ(list->GetPageMode(), 0) << "a double click in the body ends header editing";

    // Into the header by a double click in its band.
    const RECT band = bandOnFrame();
    const POINT inHeader = agent->DocToClient(scenario::Centre(header->GetBounds()));
    session.DoubleClick(viewWnd, inHeader);
    session.PumpUntilIdle();
    ASSERT_EQ(list->GetPageMode(), 2) << "the double click in the band edits the header";
    esTextUI* tui = model->GetTextUI();
    ASSERT_NE(tui, nullptr);
    EXPECT_EQ(tui->GetFT(), header) << "the header's frame table has the caret";
    const int emptyInk = InkIn(Shot("header-empty"), band).dark;

    Type(u"Chapter");
    session.PumpUntilIdle();
    EXPECT_EQ(FirstLine(header), u"Chapter");
    const int typedInk = InkIn(Shot("header-typed"), band).dark;
    EXPECT_GT(typedInk, emptyInk + 20) << "the header's band shows the typed word";

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(FirstLine(header), u"") << "Ctrl+Z took the word out of the header";
    const int undoneInk = InkIn(Shot("header-undone"), band).dark;
    EXPECT_LT(undoneInk, typedInk - 20) << "the band no longer shows it";

    // The Table tab's Insert Right works in the header's own table, and Ctrl+Z takes it back.
    const WORD columns = header->GetColCount();
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabTable)) << "the ribbon shows the table tab";
    session.PumpUntilIdle();
    ASSERT_TRUE(ClickMainToolButton(epcmd::kInsertRight));
    session.PumpUntilIdle();
    EXPECT_EQ(header->GetColCount(), columns + 1) << "the header's table has a column more";
    ActiveDocView()->GetAgent()->RedrawNow();
    session.PumpUntilIdle();
    {
        ASSERT_EQ(columns, 1) << "a new header holds one cell";
        const int first = header->GetColPos(1) - header->GetColPos(0);
        const int second = header->GetColPos(2) - header->GetColPos(1);
        EXPECT_GT(first, 0);
        EXPECT_NEAR(first, second, 2) << "the new column is as wide as the one beside it";
    }
    EXPECT_EQ(list->GetPageMode(), 2) << "still editing the header";
    Type(u"Page");
    session.PumpUntilIdle();
    EXPECT_GT(InkIn(Shot("header-new-column"), band).dark, undoneInk + 20) << "the new column takes the typing";
    Key('Z', ui::kCtrl);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(header->GetColCount(), columns) << "Ctrl+Z took the column back";

    session.DoubleClick(viewWnd, inBody);
    session.PumpUntilIdle();
    EXPECT_EQ(list->GetPageMode(), 0);
    EXPECT_NE(tui->GetOwnerType(), ES_TYPE_FRAMETABLE) << "the body has the controller again";
}
