// The page commands' dialogs through the view: header and footer (the dialog's choices applied
// to the current page as one undo step; a header added switches to header editing even when a
// footer came too, a footer alone to footer editing; Cancel changes nothing) and document
// properties (the texts taken back on OK, the document then marked modified).
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/page/epdlgdocprop.h"
#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"
#include "app/view/epdocview.h"
#include "platform/testing/uidriver.h"
#include "document/core/esundo.h"
#include "document/core/zoledoc.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"

namespace
{
class HeaderFooterCommand : public viewtest::CanvasView
{
protected:
    // Sends the command with the boxes checked as given, then OK (or Cancel).
    void Run(bool header, bool footer, int button = IDOK)
    {
        session.OnModal(IDD_HEADERFOOTER, [=, this](HWND dialog) {
            EXPECT_NE(::SendDlgItemMessageW(dialog, IDC_HF_HEADER_KIND, CB_GETCURSEL, 0, 0), epDlgHeaderFooter::kOwnKind)
                << "no header yet";
            // The own kind chosen from a list, as the list tells the dialog.
            auto own = [&](int list) {
                HWND combo = ::GetDlgItem(dialog, list);
                ::SendMessageW(combo, CB_SETCURSEL, epDlgHeaderFooter::kOwnKind, 0);
                ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), (LPARAM)combo);
            };
            if (header) own(IDC_HF_HEADER_KIND);
            if (footer) own(IDC_HF_FOOTER_KIND);
            session.Click(button);
        });
        ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, epcmd::kHeaderAndFooter, 0);
        session.ExpectModalsDone();
    }
    esDocPage* Page() { return doc->get_ppl()->GetActivePage(); }
    int Mode() { return doc->get_ppl()->GetPageMode(); }
    esUnRecoder* TopStep() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
};

TEST_F(HeaderFooterCommand, AHeaderAddedSwitchesToHeaderEditingEvenWithAFooter)
{
    ASSERT_EQ(Page()->GetHeader(-1), nullptr);
    esUnRecoder* before = TopStep();
    Run(true, true);
    EXPECT_NE(Page()->GetHeader(-1), nullptr);
    EXPECT_NE(Page()->GetFooter(-1), nullptr);
    EXPECT_EQ(Mode(), 2) << "header editing takes precedence";
    EXPECT_NE(TopStep(), before) << "one undo step";
}

TEST_F(HeaderFooterCommand, AFooterAloneSwitchesToFooterEditing)
{
    Run(false, true);
    EXPECT_EQ(Page()->GetHeader(-1), nullptr);
    EXPECT_NE(Page()->GetFooter(-1), nullptr);
    EXPECT_EQ(Mode(), 3);
}

TEST_F(HeaderFooterCommand, CancelOrNothingCheckedChangesNothing)
{
    esUnRecoder* before = TopStep();
    Run(true, true, IDCANCEL);
    EXPECT_EQ(Page()->GetHeader(-1), nullptr);
    EXPECT_EQ(Page()->GetFooter(-1), nullptr);
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(TopStep(), before) << "no undo step for Cancel";
    Run(false, false);
    EXPECT_EQ(Page()->GetHeader(-1), nullptr);
    EXPECT_EQ(Mode(), 0) << "nothing added, no editing mode";
}

TEST_F(HeaderFooterCommand, TheCommandIsOfferedOnlyInADocumentView)
{
    EXPECT_EQ(agent->CanEditHeaderFooter(), 1);
    epUIViewAgent detached;
    EXPECT_EQ(detached.CanEditHeaderFooter(), 0);
    EXPECT_EQ(detached.EditHeaderFooter(), 0);
}

// A host that counts how often the document marks it modified.
class MarkingHost : public zOleDoc
{
public:
    CDocument* GetDocument() override { return nullptr; }
    int SetModified(int modified) override
    {
        if (modified) ++marked;
        return 1;
    }
    void NotifyChanged() override {}
    int marked = 0;
};

class DocPropertiesCommand : public ::testing::Test
{
protected:
    DocPropertiesCommand()
    {
        doc->AddRef();
        view = viewtest::MakeView(0);
        view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    }
    ~DocPropertiesCommand() override
    {
        if (view && ::IsWindow(view->GetSafeHwnd())) view->DestroyWindow();
        doc->Release();
    }
    // Sends the command; the dialog shows the document's texts, the title and author are typed.
    void Run(const char16_t* title, const char16_t* author, int button = IDOK)
    {
        session.OnModal(IDD_DOCPROP,
                        [=, this](HWND dialog)
                        {
                            EXPECT_EQ(session.Edit(IDC_DOCPROP_FIRST + ES_DOC_TITLE).Text(), u"Old title");
                            ::SetDlgItemTextW(dialog, IDC_DOCPROP_FIRST + ES_DOC_TITLE, (LPCWSTR)title);
                            ::SetDlgItemTextW(dialog, IDC_DOCPROP_FIRST + ES_DOC_AUTHOR, (LPCWSTR)author);
                            session.Click(button);
                        });
        ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, EP_ID_DOC_PROPERTIES, 0);
        session.ExpectModalsDone();
    }

    ui::Session session;
    MarkingHost host;
    epDocument* doc = new epDocument(&host);
    epDocView* view = nullptr;
};

TEST_F(DocPropertiesCommand, OkTakesTheTextsAndMarksTheDocumentModified)
{
    doc->SetDocText(ES_DOC_TITLE, u"Old title");
    const int before = host.marked;
    Run(u"Physics, unit 3", u"R. Marlow");
    EXPECT_EQ(std::u16string((const char16_t*)doc->GetDocText(ES_DOC_TITLE).GetString()), u"Physics, unit 3");
    EXPECT_EQ(std::u16string((const char16_t*)doc->GetDocText(ES_DOC_AUTHOR).GetString()), u"R. Marlow");
    EXPECT_GT(host.marked, before) << "closing must ask to save";
}

TEST_F(DocPropertiesCommand, CancelKeepsTheTextsAndTheFlag)
{
    doc->SetDocText(ES_DOC_TITLE, u"Old title");
    const int before = host.marked;
    Run(u"New", u"Someone", IDCANCEL);
    EXPECT_EQ(std::u16string((const char16_t*)doc->GetDocText(ES_DOC_TITLE).GetString()), u"Old title");
    EXPECT_EQ(host.marked, before);
}
} // namespace
