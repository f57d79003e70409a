// Closing the program's document: a text box floating on a canvas lets go of the edit controller
// before its pages go, while editing in the body is left to the library's own close.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"

using doctest::DocFixture;

namespace
{
class Closing : public DocFixture
{
protected:
    // Closes the document and keeps the object for the checks; deleted by the caller.
    static void CloseKeeping(epDoc* doc)
    {
        doc->m_bAutoDelete = FALSE;
        doc->OnCloseDocument();
    }
    // The box floating on a canvas of a page of its own, that page active and the box edited.
    static void EditFloatingBox(epDocument* lib, esTextBox& box)
    {
        auto* page = new canvastest::CanvasPage;
        auto* canvas = new esCanvas(4000, 3000);
        lib->get_ppl()->Add(page);
        page->canvases.Append(canvas);
        box.SetParent(canvas);
        lib->get_ppl()->RecalcLayoutPages();
        lib->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
        ASSERT_EQ(canvas->SetFocus(), 1);
        ASSERT_EQ(lib->SetFloatTextboxUI(&box), 1);
    }
};
} // namespace

TEST_F(Closing, AFloatingTextBoxLetsGoOfTheControllerAndTheBodyIsNotTouched)
{
    // Outlives the document: canvases do not own their shapes yet.
    esTextBox box;
    box.Append(new esPara());

    for (const bool floating : {true, false})
    {
        SCOPED_TRACE(floating ? "floating text box" : "body");
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        epDocument* lib = doc->GetDocument();
        esTextUI* ui = lib->GetTextUI();
        if (floating)
        {
            ASSERT_NO_FATAL_FAILURE(EditFloatingBox(lib, box));
            ASSERT_EQ(ui->IsFloattingUI(), 1);
        }
        else
        {
            auto* first = dynamic_cast<esTextPage*>(lib->get_ppl()->GetFirstPage());
            ASSERT_NE(first, nullptr);
            ASSERT_NE(first->GetTopTable(), nullptr);
            ui->SetTextUI(first->GetTopTable());
            ASSERT_NE(lib->GetTUI(ES_TUI_ANY), nullptr);
        }

        CloseKeeping(doc);
        if (floating)
        {
            EXPECT_EQ(ui->IsFloattingUI(), 0);
            EXPECT_EQ(ui->IsValid(), 0);
        }
        else
        {
            // The body's controller is left to the library's own close.
            EXPECT_NE(ui->IsValid(), 0);
            ui->SetTextUI(nullptr);
        }
        delete doc;
        box.SetParent(nullptr);
    }
}

// A document whose open was given up is half built: the close does not reach into its pages.
TEST_F(Closing, AGivenUpDocumentKeepsItsFloatingControllerUntilItGoes)
{
    esTextBox box;
    box.Append(new esPara());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epDocument* lib = doc->GetDocument();
    ASSERT_NO_FATAL_FAILURE(EditFloatingBox(lib, box));

    doc->m_nOpenState = -1;
    CloseKeeping(doc);
    EXPECT_EQ(lib->GetTextUI()->IsFloattingUI(), 1);
    lib->GetTextUI()->SetTextUI(nullptr);
    delete doc;
    box.SetParent(nullptr);
}
