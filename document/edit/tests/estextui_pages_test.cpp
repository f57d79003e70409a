// The caret's page queries: the page of its body table and the global page that shows it; an
// owner that is not the page list has none.
#include <gtest/gtest.h>
#include <string>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

TEST(CaretPages, ABodyLongerThanAPageTellsTheCaretsPage)
{
    esDocument doc(nullptr);
    esTextPage* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esTopTable* table = page->GetTopTable();
    if (!table->GetFirstCell()) table->SetGrid(1, 1);
    esCell* cell = table->GetFirstCell();
    cell->RemoveAllItems();
    esPara* first = nullptr;
    esPara* last = nullptr;
    for (int i = 0; i < 200; i++)
    {
        last = new esPara();
        linetest::Fill(*last, u"line " + std::u16string(1, (char16_t)(u'a' + i % 26)), 0);
        cell->Append(last);
        if (!first) first = last;
    }
    table->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    esTextUI ui(doc.GetStyleSheet());
    ui.SetTextUI(table);
    struct Unbind
    {
        esTextUI& ui;
        ~Unbind() { ui.SetTextUI(nullptr); }
    } unbind{ui};

    ui.CancelSel(ePos(first, 1, ES_TRIM_NORMAL));
    ASSERT_NE(ui.CaretColumn(), nullptr);
    EXPECT_EQ(ui.GetActivePage(), 0);
    EXPECT_EQ(ui.GetPageByCaret(), page->GetStartGPage());

    ui.CancelSel(ePos(last, 1, ES_TRIM_NORMAL));
    ASSERT_NE(ui.CaretColumn(), nullptr);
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
    EXPECT_EQ(ui.GetPageByCaret(), -1);
    EXPECT_EQ(ui.GetActivePage(), 0) << "the caret has no page column";
    ui.SetTextUI(nullptr);
}
