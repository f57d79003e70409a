// A user's new document of the tabular page type: Ctrl+N, the second page type on the new-page
// tab. The page comes as a grid page (table mode, saved so), and typed text, a new line
// included, stays in the page's one cell.
#include "app/tests/scenarios/scenario.h"

#include <cstring>
#include <string>

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

using scenario::Scenario;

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
}
