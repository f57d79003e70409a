// The paragraph animation dialog over the paragraph the caret stands in: it shows the
// paragraph's switches, a change goes in as one undo step (585) that undo takes back, and an OK
// without a change, like Cancel, applies nothing. Apps and Shift opens it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/slideshow/epdlgparaanisetting.h"
#include "app/tests/textview.h"
#include "document/core/esundo.h"

namespace
{
class ParaAnimation : public textview::TextView
{
protected:
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
};
} // namespace

TEST_F(ParaAnimation, AChangeIsOneStepAndNoChangeAppliesNothing)
{
    ASSERT_NE(view, nullptr);
    esPara* para = paras[0];
    const WORD mark = para->GetMarkWord();
    UINT shown = 99;
    BOOL modesOffered = FALSE;
    session.OnModal(IDD_PARAANISETTING, [&](HWND dialog) {
        shown = ::IsDlgButtonChecked(dialog, IDC_PARAANI_ALLOW);
        modesOffered = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_PARAANI_MODE + 1));
        session.Click(IDOK);
    });
    EXPECT_EQ(agent->EditParaAnimation(), 0) << "an unchanged OK applied the bag";
    session.ExpectModalsDone();
    EXPECT_EQ(shown, (mark & 1) ? (UINT)BST_UNCHECKED : (UINT)BST_CHECKED) << "the switch is not the paragraph's";
    EXPECT_EQ(modesOffered, (mark & 1) ? FALSE : TRUE);
    EXPECT_EQ(para->GetMarkWord(), mark);

    // The paragraph's own default animation switched over, and played line by line when on.
    session.OnModal(IDD_PARAANISETTING, [&](HWND dialog) {
        session.Click(IDC_PARAANI_ALLOW);
        if (::IsDlgButtonChecked(dialog, IDC_PARAANI_ALLOW) == BST_CHECKED) session.Click(IDC_PARAANI_MODE + 1);
        session.Click(IDOK);
    });
    EXPECT_EQ(agent->EditParaAnimation(), 1);
    session.ExpectModalsDone();
    EXPECT_NE(para->GetMarkWord() & 1, mark & 1) << "the switch did not reach the paragraph";
    if (!(para->GetMarkWord() & 1))
    {
        EXPECT_EQ((para->GetMarkWord() >> 4) & 0xF, 1) << "the play mode did not reach it";
    }
    EXPECT_EQ(LastCommand(), 585);
    agent->UndoRedo(1);
    EXPECT_EQ(para->GetMarkWord(), mark) << "undo did not take the change back";

    session.OnModal(IDD_PARAANISETTING, [&](HWND) {
        session.Click(IDC_PARAANI_BLANKS);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(agent->EditParaAnimation(), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(para->GetMarkWord(), mark) << "Cancel applied the bag";
}

TEST_F(ParaAnimation, AppsAndShiftOpensTheDialog)
{
    ASSERT_NE(view, nullptr);
    int opened = 0;
    session.OnModal(IDD_PARAANISETTING, [&](HWND) {
        opened++;
        session.Click(IDCANCEL);
    });
    agent->OnMenuKeyShortcut(VK_SHIFT);
    session.ExpectModalsDone();
    EXPECT_EQ(opened, 1);
    agent->OnMenuKeyShortcut('A');
    EXPECT_EQ(opened, 1) << "another key opened it";
}
