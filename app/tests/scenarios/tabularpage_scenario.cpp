// A user's new document of the tabular page type: Ctrl+N, the second page type on the new-page
// tab. The page comes as a grid page (table mode, saved so) whose table lines show, and typed
// text, a new line included, stays in the page's one cell.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

using scenario::Scenario;

namespace
{
// A rectangle of the page (its document units) on the picture of the frame, as the view draws it.
RECT PageBoxOnFrame(epDocView* view, const RECT& viewOnFrame, const RECT& box)
{
    return scenario::PageRectOnFrame(view, viewOnFrame, box);
}

// The largest share (in percent) of inked pixels along a line of the picture within two pixels
// of `at`: columns from `from` to `to` when `vertical`, else rows.
int LineInk(const ui::Image& shot, bool vertical, int at, int from, int to)
{
    int best = 0;
    for (int k = at - 2; k <= at + 2; ++k)
    {
        int inked = 0;
        for (int t = from; t < to; ++t)
        {
            const DWORD argb = vertical ? shot.Pixel(k, t) : shot.Pixel(t, k);
            inked += ((argb >> 16) & 0xFF) < 200 && ((argb >> 8) & 0xFF) < 200 && (argb & 0xFF) < 200;
        }
        if (to > from) best = std::max(best, inked * 100 / (to - from));
    }
    return best;
}
} // namespace

TEST_F(Scenario, TabularPage)
{
    ASSERT_TRUE(Start());
    const int before = DocumentCount();
    const bool chosen = NewDocumentOfType(1);
    session.PumpUntilIdle();
    ASSERT_TRUE(chosen) << "the new-page tab shows no second page type";
    ASSERT_GT(DocumentCount(), before) << "no new document";
    epDoc* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    auto* page = dynamic_cast<esTextPage*>(doc->GetDocument()->get_ppl()->GetFirstPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageType(), 0x2002) << "the tabular type made another kind of page";
    EXPECT_EQ(page->IsTableMode(), 1);
    esTopTable* table = page->GetTopTable();
    ASSERT_NE(table->GetFirstCell(), nullptr);

    Type(u"in the cell");
    Key(VK_RETURN);
    Type(u"next");
    session.PumpUntilIdle();
    esCell* cell = table->GetFirstCell();
    EXPECT_EQ(cell->m_pNext, nullptr) << "typing made a second cell";
    ASSERT_NE(cell->GetFirst(), nullptr);
    EXPECT_EQ(linetest::Text(*cell->GetFirst()), u"in the cell");
    ASSERT_NE(cell->GetFirst()->m_pNext, nullptr);
    EXPECT_EQ(linetest::Text(*cell->GetFirst()->m_pNext), u"next");
    EXPECT_EQ(page->IsTableMode(), 1);
    const ui::Image shot = Shot("typed");
    ASSERT_TRUE(shot.valid());
    EXPECT_GT(InkIn(shot, FirstLineOnFrame(doc)).dark, 0) << "the typed line does not show";

    // The page's grid: the cell's left and top lines run along the cell where the view shows it.
    const RECT view = ViewOnFrame();
    const RECT grid = PageBoxOnFrame(ActiveDocView(), view, table->GetBounds());
    ASSERT_TRUE(grid.left > view.left && grid.left < view.right && grid.top > view.top && grid.top < view.bottom)
        << "the grid's corner is not in the view";
    const int down = std::min<int>(grid.bottom, view.bottom), across = std::min<int>(grid.right, view.right);
    ASSERT_GT(down - grid.top, 20);
    ASSERT_GT(across - grid.left, 20);
    EXPECT_GE(LineInk(shot, true, grid.left, grid.top + 4, down - 4), 90) << "no left table line";
    EXPECT_GE(LineInk(shot, false, grid.top, grid.left + 4, across - 4), 90) << "no top table line";
    // The paper inside the cell, below its text, stays blank.
    const RECT second = LineOnFrame(dynamic_cast<esPara*>(cell->GetFirst()->m_pNext));
    if (second.bottom + 10 < down - 4)
    {
        EXPECT_LT(LineInk(shot, true, (grid.left + across) / 2, second.bottom + 10, down - 4), 10);
    }

    // Saved and opened again it is the same grid page.
    const std::string path = UserFile("tabular.qrd");
    ASSERT_TRUE(SaveAs(path));
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    auto* reopened = dynamic_cast<esTextPage*>(again->GetDocument()->get_ppl()->GetFirstPage());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPageType(), 0x2002);
    EXPECT_EQ(reopened->IsTableMode(), 1);
    // Its cell keeps the sheet's own solid frame, not a copy read under a new index.
    ASSERT_NE(reopened->GetTopTable()->GetFirstCell(), nullptr);
    EXPECT_EQ(reopened->GetTopTable()->GetFirstCell()->m_wStyle, 1);
}
