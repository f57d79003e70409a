// The document's page setup command: the dialog over the current page's settings, and what the
// chosen scope does to the document.
#include "app/tests/docfixture.h"

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"

using doctest::DocFixture;

namespace
{
class PageSetupCommand : public DocFixture
{
protected:
    esMstPage* Master(epDoc* doc)
    {
        esDocPage* page = doc->GetDocument()->get_ppl()->GetActivePage();
        return page ? page->GetMstPage() : nullptr;
    }
    // The next page setup dialog picks the paper entry and the scope, then presses the button.
    void Answer(int paper, int scope, int button)
    {
        session.OnModal(IDD_PAGEPROP, [=, this](HWND dialog) {
            HWND papers = session.Find(dialog, IDC_PAGESIZE_PAPERS);
            ::SendMessageW(papers, CB_SETCURSEL, (WPARAM)paper, 0);
            ::SendMessageW(::GetParent(papers), WM_COMMAND, MAKEWPARAM(IDC_PAGESIZE_PAPERS, CBN_SELCHANGE),
                           (LPARAM)papers);
            HWND scopes = session.Find(dialog, IDC_PAGEPROP_SCOPE);
            ::SendMessageW(scopes, CB_SETCURSEL, (WPARAM)scope, 0);
            session.Click(button);
        });
    }
    void Run(epDoc* doc)
    {
        doc->OnCmdMsg(epcmd::kPageSetup, CN_COMMAND, nullptr, nullptr);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
    }
};

class RecordingUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};
} // namespace

TEST_F(PageSetupCommand, ARotatedPaperTurnsTheSectionsMasterAndCancelLeavesIt)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    RecordingUI ui;
    ui.m_nID = epcmd::kPageSetup;
    ui.DoUpdate(doc, TRUE);
    EXPECT_TRUE(ui.enabled);
    esMstPage* master = Master(doc);
    ASSERT_NE(master, nullptr);
    const SIZE before = master->GetPaperSize();
    ASSERT_EQ(before.cx, 84000);
    ASSERT_EQ(before.cy, 118800);

    Answer(5, 0, IDC_PAGEPROP_CANCEL);
    Run(doc);
    EXPECT_EQ(master->GetPaperSize().cx, 84000) << "Cancel reached the document";

    // The current page only: the master keeps its paper.
    Answer(5, 2, IDC_PAGEPROP_OK);
    Run(doc);
    EXPECT_EQ(master->GetPaperSize().cx, 84000) << "scope 2 changed the master";

    Answer(5, 0, IDC_PAGEPROP_OK);
    Run(doc);
    EXPECT_EQ(master->GetPaperSize().cx, 118800);
    EXPECT_EQ(master->GetPaperSize().cy, 84000);
    EXPECT_TRUE(doc->GetDocument()->IsChanged(0));
}
