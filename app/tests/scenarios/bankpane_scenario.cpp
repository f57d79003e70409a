// The question-bank pane beside the main frame: a new user opens a bank file they were given
// (673 on the local banks' caption, through the Open dialog), adds a folder with 655 under its
// subject and a question to that folder, refreshes the folder with 665 and finds the question
// by expanding. Questions come into a bank by the transfer road of copy and drop, which is still
// to come: here the question is stored through the bank itself. The picture is read from the
// screen.
#include "app/tests/scenarios/scenario.h"

#include <filesystem>
#include <memory>

#include "app/exam/epwndbankview.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
// A point x pixels into the row, half way down.
POINT Middle(const RECT& r, int x)
{
    return POINT{r.left + x, (r.top + r.bottom) / 2};
}
} // namespace

TEST_F(Scenario, BankPane)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("Class.qdb");
    {
        esQBank bank(zwstr(testsupport::U16(file).c_str()));
        ASSERT_EQ(bank.Create(0, u"Class bank"), 1);
        esQSubject subject;
        subject.m_strName = u"Algebra";
        esQItem item;
        ASSERT_EQ(bank.InsertSubject(&item, subject), 1);
    }

    // The pane docks at the frame's right edge, as its bar places it.
    RECT client;
    ::GetClientRect(frame, &client);
    auto pane = std::make_unique<epWndBankView>();
    ASSERT_TRUE(pane->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE,
                               CRect(client.right - 270, 120, client.right - 10, client.bottom - 40), CWnd::FromHandle(frame),
                               epWndBankView::kControlId));
    // Above the frame's other children, as a docked bar is.
    ::SetWindowPos(pane->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    pane->FillTree();
    session.PumpUntilIdle();
    xTreeView& tree = pane->GetBankTree();
    ASSERT_EQ(epGetBankTree().GetCount(), 3) << "a new user has no banks yet";

    RECT row;
    ASSERT_TRUE(tree.GetItemRect(epGetBankTree().GetAt(2), &row));
    session.Click(pane->m_hWnd, Middle(row, 60));
    ASSERT_TRUE(pane->IsCommandEnabled(673));
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(file)); });
    pane->SendMessage(WM_COMMAND, epWndBankView::ID_BANK_OPEN);
    session.PumpUntilIdle();
    ASSERT_EQ(epGetBankTree().GetCount(), 4);
    xTreeItem* bank = epGetBankTree().GetAt(3);
    EXPECT_EQ(std::u16string(bank->GetText().GetString()), u"Class bank");

    // Its expansion button, then the subject.
    ASSERT_TRUE(tree.GetItemRect(bank, &row));
    session.Click(pane->m_hWnd, Middle(row, xTreeView::Indent() / 2));
    ASSERT_EQ(bank->GetChildCount(), 1);
    xTreeItem* subject = bank->GetChild(0);
    ASSERT_TRUE(tree.GetItemRect(subject, &row));
    session.Click(pane->m_hWnd, Middle(row, xTreeView::Indent() + 60));
    ASSERT_EQ(tree.GetSelectedItem(), subject);
    pane->SendMessage(WM_COMMAND, 655);
    session.PumpUntilIdle();
    xTreeItem* folder = tree.GetSelectedItem();
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->GetParent(), subject);

    {
        esQBank store(zwstr(testsupport::U16(file).c_str()));
        esQExam exam;
        exam.m_strPlain = u"What is 2 + 2?";
        exam.m_body.WriteString(exam.m_strPlain.GetString());
        exam.Initialize();
        esQItem item;
        item.m_nPID = GetBankItem(nullptr, folder)->m_nID;
        item.m_nSerial = 1;
        item.m_strTitle = exam.MakeTitle();
        ASSERT_EQ(store.InsertExam(&item, exam), 1);
    }
    pane->SendMessage(WM_COMMAND, 665);
    session.PumpUntilIdle();
    ASSERT_EQ(folder->GetChildCount(), 1);
    EXPECT_TRUE(folder->IsExpanded());
    xTreeItem* question = folder->GetChild(0);
    EXPECT_EQ(std::u16string(question->GetText().GetString()), u"1. What is 2 + 2?");
    ASSERT_TRUE(tree.GetItemRect(question, &row));
    session.Click(pane->m_hWnd, Middle(row, xTreeView::Indent() + 60));
    EXPECT_EQ(tree.GetSelectedItem(), question);

    ui::Image shot = Shot("bank-pane");
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/panes");
    shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/panes/bank-pane-" + scenario::g_screen + ".png");
    // The selected question's row shows the selection colour on the frame's picture.
    EXPECT_GT(shot.Count(0xFFCCE0F8), 100);

    pane->DestroyWindow();
    pane.reset();
    session.PumpUntilIdle();
    EXPECT_EQ(Finish(), 0);
}
