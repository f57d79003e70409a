// A document view's first update in the program's own template: a view whose child frame had its
// first erase before the document was attached lays its papers out and draws the page, and the
// caret goes to the start of the first page's body text when nothing holds it yet.
#include "app/tests/docfixture.h"
#include "app/tests/viewfixture.h"

#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"

using doctest::DocFixture;

namespace
{
class FirstUpdate : public DocFixture
{
protected:
    // A new document of the program's template 104, shown in its editor view.
    epDocView* NewInProgramTemplate()
    {
        frame->SetShowMode(SHOWMODE_NORMAL);
        POSITION p = app.GetFirstDocTemplatePosition();
        CDocTemplate* program = app.GetNextDocTemplate(p);
        auto* doc = dynamic_cast<epDoc*>(program->OpenDocumentFile(nullptr));
        session.PumpUntilIdle();
        if (!doc) return nullptr;
        POSITION v = doc->GetFirstViewPosition();
        return dynamic_cast<epDocView*>(doc->GetNextView(v));
    }
};
} // namespace

TEST_F(FirstUpdate, TheNewDocumentsPaperIsLaidOutAndDrawn)
{
    epDocView* view = NewInProgramTemplate();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetAgent()->IsFirstErased());
    ui::Image shot = session.Snapshot(view->GetSafeHwnd());
    // The paper at zoom 100 fills much of the view: near-white pixels over a quarter of it at least.
    int paper = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
        {
            const DWORD argb = shot.Pixel(x, y);
            if (testsupport::Channel(argb, 16) >= 0xF0 && testsupport::Channel(argb, 8) >= 0xF0 &&
                testsupport::Channel(argb, 0) >= 0xF0)
                ++paper;
        }
    EXPECT_GT(paper, shot.width() * shot.height() / 4) << "the view shows no paper";
}

TEST_F(FirstUpdate, TheCaretGoesToTheStartOfTheBodyTextOnlyWhenNothingHoldsIt)
{
    epDocView* view = NewInProgramTemplate();
    ASSERT_NE(view, nullptr);
    esDocument* doc = view->GetAgent()->GetDocument();
    ASSERT_NE(doc, nullptr);
    auto* page = dynamic_cast<esTextPage*>(doc->get_ppl()->GetPage(0));
    ASSERT_NE(page, nullptr);
    esTextUI* ui = doc->GetTextUI();
    // A new document's page holds one paragraph to type into, and the caret stands in it.
    ASSERT_NE(page->GetTopTable()->GetFirstCell(), nullptr);
    esTextLine* only = page->GetTopTable()->GetFirstCell()->GetFirst();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->m_pNext, nullptr);
    EXPECT_TRUE(ui->IsValid());
    EXPECT_EQ(ui->GetCaretOwner(), only);
    // Without body text there is nowhere to go.
    ui->SetTextUI(nullptr);
    page->SetTopTable(nullptr);
    view->PlaceFirstCaret();
    EXPECT_FALSE(ui->IsValid());
    page->SetTopTable(new viewtest::BodyTable({u"first", u"second"}));
    auto* body = page->GetTopTable();
    esTextLine* first = body->GetFirstCell()->GetFirst();
    ASSERT_NE(first, nullptr);

    view->PlaceFirstCaret();
    ASSERT_TRUE(ui->IsValid());
    EXPECT_EQ(ui->GetCaretOwner(), first);

    // A caret placed elsewhere stays where it is.
    esTextLine* second = first->m_pNext;
    ASSERT_NE(second, nullptr);
    ui->CancelSel(ePos(second, 3, ES_TRIM_NORMAL));
    view->PlaceFirstCaret();
    EXPECT_EQ(ui->GetCaretOwner(), second);
    ui->SetTextUI(nullptr);
}
