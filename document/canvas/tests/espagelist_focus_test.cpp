// The page list puts the document's edit controller on the text the focus belongs to: the
// active page's body while its page canvas is focused, the text holding a focused floating
// canvas when asked to enter it, nothing while another canvas is active.
#include <gtest/gtest.h>

#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
struct FocusDoc
{
    FocusDoc()
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        list = doc.get_ppl();
        list->RecalcLayoutPages();
        ui = doc.GetTextUI();
    }
    ~FocusDoc() { ui->SetTextUI(nullptr); }

    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esPageList* list = nullptr;
    esTextUI* ui = nullptr;
};
} // namespace

TEST(PageListFocus, AFocusedPageCanvasPutsTheEditorOnTheBody)
{
    FocusDoc d;
    ASSERT_EQ(d.list->IsValid(), 1);
    ASSERT_FALSE(d.ui->IsValid());
    EXPECT_EQ(d.list->CheckSetTextUI(1), 1);
    EXPECT_EQ(d.ui->GetOwnerType(), ES_TYPE_TOPTABLE);
    EXPECT_EQ(d.ui->IsBodyUI(1), 1);
    // Asking again keeps the body (and its selection).
    EXPECT_EQ(d.list->CheckSetTextUI(1), 1);
    EXPECT_EQ(d.ui->GetOwnerType(), ES_TYPE_TOPTABLE);

    // The notes of the body stay the notes while the page canvas keeps the focus.
    d.ui->SetTextUI(d.page->GetTopTable()->GetNoteTable());
    if (d.ui->GetOwnerType() == ES_TYPE_NOTETABLE)
    {
        EXPECT_EQ(d.list->CheckSetTextUI(0), 1);
        EXPECT_EQ(d.ui->GetOwnerType(), ES_TYPE_NOTETABLE);
    }
}

TEST(PageListFocus, AnotherActiveCanvasTakesTheEditorAway)
{
    FocusDoc d;
    ASSERT_EQ(d.list->CheckSetTextUI(1), 1);
    auto* floating = new esCanvas(1000, 1000);
    d.page->GetCanvasList()->Append(floating);
    // Active but not holding the selection: no text is edited.
    floating->SetActive();
    EXPECT_EQ(d.list->CheckSetTextUI(1), 0);
    EXPECT_FALSE(d.ui->IsValid());

    // Focused, free (no text holds it): only the page canvas leads to text.
    floating->SetFocus();
    EXPECT_EQ(d.list->CheckSetTextUI(1), 0);
    EXPECT_FALSE(d.ui->IsValid());

    // A locked controller stays as it is and answers whether the list is laid out.
    d.page->GetCanvasList()->ReseCanvas(d.page->GetCanvasList()->GetFirst());
    ASSERT_EQ(d.list->CheckSetTextUI(1), 1);
    ASSERT_EQ(d.ui->Lock(), 1);
    floating->SetFocus();
    EXPECT_EQ(d.list->CheckSetTextUI(1), 1);
    EXPECT_TRUE(d.ui->IsValid());
    d.ui->Unlock();
}

TEST(PageListFocus, EnteringAnAnchoredCanvasEditsTheTextThatHoldsIt)
{
    FocusDoc d;
    esTextLine* line = d.page->GetTopTable()->GetFirstCell()->GetFirst();
    ASSERT_NE(line, nullptr);
    auto* figure = new esCanvas(2000, 2000);
    d.page->GetCanvasList()->Append(figure);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(figure);
    line->AppendChrObj(anchor);
    figure->SetFocus();

    EXPECT_EQ(d.list->CheckSetTextUI(0), 0) << "not entered without asking";
    EXPECT_FALSE(d.ui->IsValid());
    EXPECT_EQ(d.list->CheckSetTextUI(1), 1);
    EXPECT_EQ(d.ui->GetOwnerType(), ES_TYPE_TOPTABLE);
    EXPECT_TRUE(d.page->GetCanvasList()->GetFirst()->IsFocused()) << "the figure's selection was left";
}

TEST(PageListFocus, WithoutADocumentOrALayoutNothingIsEdited)
{
    esPageList loose(nullptr);
    EXPECT_EQ(loose.CheckSetTextUI(1), 0);
    // The plain document object edits no text of its own.
    esBaseDoc base(nullptr);
    base.InitFirstPage(ES_KIND_WRITING);
    base.get_ppl()->RecalcLayoutPages();
    EXPECT_EQ(base.get_ppl()->CheckSetTextUI(1), 0);
    esDocument empty(nullptr);
    EXPECT_EQ(empty.get_ppl()->CheckSetTextUI(1), 0);
    EXPECT_FALSE(empty.GetTextUI()->IsValid());
}
