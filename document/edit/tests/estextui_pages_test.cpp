// The caret's page queries: the page of its body table and the global page that shows it, and
// the body table a page borrows; an owner that is not the page list has none.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

// GetActivePage counts pages within the body table and GetPageByCaret counts them across the
// document, so the two differ by the writing page's GetStartGPage. If the body starts at global
// page 0 and the caret is on its third page, both give 2.
TEST(CaretPages, ABodyLongerThanAPageTellsTheCaretsPage)
{
    std::vector<std::u16string> lines;
    for (int i = 0; i < 200; i++) lines.push_back(u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)));
    edittest::BoundBody body(lines);
    esTextPage* page = body.page;
    esPara* first = body.paras.front();
    esPara* last = body.paras.back();
    esTextUI& ui = *body.ui;

    ui.CancelSel(ePos(first, 1, ES_TRIM_NORMAL));
    // Without a caret column GetActivePage also answers 0, so the column has to be there before
    // that 0 can mean the first page.
    ASSERT_NE(ui.CaretColumn(), nullptr);
    EXPECT_EQ(ui.GetActivePage(), 0);
    EXPECT_EQ(ui.GetPageByCaret(), page->GetStartGPage());

    ui.CancelSel(ePos(last, 1, ES_TRIM_NORMAL));
    ASSERT_NE(ui.CaretColumn(), nullptr);
    // The exact page depends on line heights, so the test asks only for a page after the first and
    // then uses the value it got for the global number.
    const int active = ui.GetActivePage();
    EXPECT_GE(active, 1) << "two hundred lines fill more than one page";
    EXPECT_EQ(ui.GetPageByCaret(), page->GetStartGPage() + active);
}

TEST(CaretPages, ATextBoxOwnerHasNoPage)
{
    edittest::WritingDoc doc;
    edittest::TextBox box({u"inside"});
    esTextUI ui(doc.GetStyleSheet());
    ui.SetTextUI(&box);
    ui.CancelSel(ePos(box.Para(0), 2, ES_TRIM_NORMAL));
    // Global page 0 is a real page, which is why having no page is told by -1 here.
    EXPECT_EQ(ui.GetPageByCaret(), -1);
    EXPECT_EQ(ui.GetActivePage(), 0) << "the caret has no page column";
    // The box is released while it still exists; locals go in reverse order, the controller first.
    ui.SetTextUI(nullptr);
}

namespace
{
// A writing page, then drawing pages, then a writing page; the controller on the first
// writing page's body.
struct MixedPages
{
    // Each new section is placed behind the page in `at`, which then moves on, so 2 drawings give
    // writing, drawing, drawing, writing.
    explicit MixedPages(int drawings) : doc(nullptr)
    {
        first = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esDocPage* at = first;
        for (int i = 0; i < drawings; i++)
        {
            at = doc.InsertNewSection(at, ES_KIND_DRAWING, 1, 1);
            drawn.push_back(at);
        }
        esDocPage* made = doc.InsertNewSection(at, ES_KIND_WRITING, 1, 1);
        // `last` stays null when no page was made or it is of another kind, so the tests assert it
        // before use.
        last = made && made->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(made) : nullptr;
        doc.AdjustLayoutPages(1);
        ui = std::make_unique<esTextUI>(doc.GetStyleSheet());
        ui->SetTextUI(first->GetTopTable());
    }
    // The destructor's body runs before the members go, so the controller lets go of the table
    // while the document still holds it.
    ~MixedPages() { ui->SetTextUI(nullptr); }
    int GPage(const esDocPage* page) const { return page->GetStartGPage(); }

    // Declared first and so destroyed last: the page pointers below point to pages made by this
    // document, and the controller was built on its style sheet.
    esDocument doc;
    esTextPage* first = nullptr;
    esTextPage* last = nullptr;
    std::vector<esDocPage*> drawn;
    std::unique_ptr<esTextUI> ui;
};
} // namespace

// One drawing page lies one page from either writing page, so distance cannot decide and the point
// has to.
TEST(PageTables, ADrawingPageBorrowsTheNearerWritingPagesBody)
{
    MixedPages m(1);
    ASSERT_NE(m.last, nullptr);
    ASSERT_EQ(m.drawn.size(), 1u);
    const int g = m.GPage(m.drawn[0]);
    EXPECT_EQ(m.ui->GetTopTable(m.GPage(m.first), nullptr), m.first->GetTopTable()) << "a writing page's own";
    EXPECT_EQ(m.ui->GetTopTable(m.GPage(m.last), nullptr), m.last->GetTopTable());
    // Halfway between: the point's half of the page decides, no point the next.
    const SIZE client = m.drawn[0]->GetMstPage()->GetPageClientSize();
    // The lower point must still lie on the page: a height of 3 gives y = 2, while a height of 2
    // would give y = 2, just past the end.
    ASSERT_GT(client.cy, 2);
    POINT lower{10, client.cy / 2 + 1};
    // Exactly half the height still counts as the upper half; one unit more is the lower half.
    POINT upper{10, client.cy / 2};
    EXPECT_EQ(m.ui->GetTopTable(g, &lower), m.last->GetTopTable());
    EXPECT_EQ(m.ui->GetTopTable(g, &upper), m.first->GetTopTable());
    EXPECT_EQ(m.ui->GetTopTable(g, nullptr), m.last->GetTopTable());
    EXPECT_EQ(m.ui->GetMainTable(g, nullptr), m.last->GetTopTable()) << "the body owner's main table";
    EXPECT_EQ(m.ui->GetNoteTable(g, nullptr), nullptr) << "only for a notes owner";
}

// Each point argues for the wrong page: far down would choose the last body in a tie, the top the
// first one. The drawing pages are 1 and 2 pages from the first writing page, so distance settles
// both before the point counts.
TEST(PageTables, TheNearerWritingPageWinsWithoutThePoint)
{
    MixedPages m(2);
    ASSERT_NE(m.last, nullptr);
    ASSERT_EQ(m.drawn.size(), 2u);
    POINT lower{10, 1000000};
    POINT upper{10, 0};
    // The first drawing page is next to the first writing page, the second to the last one.
    EXPECT_EQ(m.ui->GetTopTable(m.GPage(m.drawn[0]), &lower), m.first->GetTopTable());
    EXPECT_EQ(m.ui->GetTopTable(m.GPage(m.drawn[1]), &upper), m.last->GetTopTable());
}

// The controller has the document's style sheet but a text box as its owner, so even page 0 gives
// it no table.
TEST(PageTables, AnOwnerOutsideThePageListHasNoPageTables)
{
    edittest::WritingDoc doc;
    edittest::TextBox box({u"inside"});
    esTextUI ui(doc.GetStyleSheet());
    ui.SetTextUI(&box);
    EXPECT_EQ(ui.GetTopTable(0, nullptr), nullptr);
    EXPECT_EQ(ui.GetMainTable(0, nullptr), nullptr);
    EXPECT_EQ(ui.GetNoteTable(0, nullptr), nullptr);
    ui.SetTextUI(nullptr);
}
