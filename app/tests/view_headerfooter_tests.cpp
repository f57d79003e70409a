// The header and footer command of the view: the dialog's choices applied to the current page
// as one undo step; a header added switches to header editing even when a footer came too, a
// footer alone to footer editing; Cancel changes nothing.
#include <gtest/gtest.h>

#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/tests/canvasview.h"
#include "app/view/epdocview.h"
#include "platform/testing/uidriver.h"
#include "document/core/esundo.h"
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
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_HF_HEADER), (UINT)BST_UNCHECKED) << "no header yet";
            if (header) ::CheckDlgButton(dialog, IDC_HF_HEADER, BST_CHECKED);
            if (footer) ::CheckDlgButton(dialog, IDC_HF_FOOTER, BST_CHECKED);
            session.Click(button);
        });
        ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, EP_ID_HEADER_FOOTER, 0);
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
    EXPECT_TRUE(doc->IsModified());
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
} // namespace
