// Editing a bank's tree from the question-bank pane: a teacher opens a bank they were given
// (Open Bank from the local banks' caption's menu), unfolds its subject and folder by their boxes,
// renumbers the folder's questions in order (676), renames a question (674) to a title with a
// quote and double quotes, and refreshes the folder (665): the tree shows the numbers and the
// title as typed, and the file holds them as well. The pictures are read from the screen.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/bankrows.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgrename.h"
#include "app/exam/epbanktree.h"
#include "app/exam/epwndbankbar.h"
#include "app/shell/epmainframe.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
using bankrows::ClientRow;
using bankrows::ItemText;
using bankrows::Middle;

void StoreQuestion(esQBank& bank, int parent, int serial, const char16_t* text)
{
    esQExam exam;
    exam.m_strPlain = text;
    exam.m_body.WriteString(text);
    exam.Initialize();
    esQItem item;
    item.m_nPID = parent;
    item.m_nSerial = serial;
    item.m_strTitle = exam.MakeTitle();
    ASSERT_EQ(bank.InsertExam(&item, exam), 1);
}
} // namespace

TEST_F(Scenario, BankPaneTreeEdits)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("Edits.qdb");
    {
        esQBank bank(zwstr(testsupport::U16(file).c_str()));
        esQItem top;
        ASSERT_TRUE(bankrows::CreateWithSubject(bank, u"Edits bank", u"Algebra", top));
        const int unit = bankrows::StoreFolder(bank, top.m_nID, 1, u"Unit");
        // Numbers with a gap, as a bank edited over the years has them.
        StoreQuestion(bank, unit, 1, u"What is x?");
        StoreQuestion(bank, unit, 5, u"Why?");
    }

    // Open Bank from the local banks' caption's menu, through the Open dialog.
    epWndBankView* pane = nullptr;
    xPopupMenu* menu = nullptr;
    xToolbarButton* open = NewUsersOpenBankEntry(pane, menu, file);
    ASSERT_NE(open, nullptr);
    xTreeView& tree = pane->GetBankTree();
    ClickMenuEntry(menu, open);
    ASSERT_TRUE(WaitUntil([&] { return epGetBankTree().GetCount() == 4; }, 5000)) << "the bank was opened";
    xTreeItem* bank = tree.GetRootAt(3);
    EXPECT_EQ(ItemText(bank), u"Edits bank");

    // The boxes unfold the bank, its subject and the folder, each loading its children.
    auto unfold = [&](xTreeItem* item) {
        ::Sleep(600); // apart from the last press by more than the double-click time
        QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, item), xTreeView::Indent() / 2));
        session.PumpUntilIdle();
        return item->IsExpanded();
    };
    ASSERT_TRUE(unfold(bank));
    ASSERT_EQ(bank->GetChildCount(), 1);
    xTreeItem* subject = bank->GetChild(0);
    ASSERT_TRUE(unfold(subject));
    ASSERT_EQ(subject->GetChildCount(), 1);
    xTreeItem* unit = subject->GetChild(0);
    EXPECT_EQ(ItemText(unit), u"1. Unit");
    ASSERT_TRUE(unfold(unit));
    ASSERT_EQ(unit->GetChildCount(), 2);
    EXPECT_EQ(ItemText(unit->GetChild(1)), u"5. Why?");

    // Renumber in order, on the folder.
    ::Sleep(600);
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, unit), xTreeView::Indent() + 40));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), unit);
    pane->SendMessage(WM_COMMAND, epWndBankView::ID_BANK_RENUMBER_ORDER);
    session.PumpUntilIdle();
    ASSERT_EQ(unit->GetChildCount(), 2);
    EXPECT_EQ(ItemText(unit->GetChild(0)), u"1. What is x?");
    EXPECT_EQ(ItemText(unit->GetChild(1)), u"2. Why?");

    // Rename the first question: the title keeps its quotes.
    xTreeItem* question = unit->GetChild(0);
    ::Sleep(600);
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, question), xTreeView::Indent() + 40));
    session.PumpUntilIdle();
    ASSERT_EQ(tree.GetSelectedItem(), question);
    int asked = 0;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_RENAME_TEXT) != nullptr; },
                    [&](HWND dialog) {
                        ++asked;
                        ::SetDlgItemTextW(dialog, IDC_RENAME_TEXT, u"it's \"x\"");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    pane->SendMessage(WM_COMMAND, epWndBankView::ID_BANK_RENAME);
    session.PumpUntilIdle();
    EXPECT_EQ(asked, 1) << "the rename dialog asked";
    EXPECT_EQ(ItemText(question), u"1. it's \"x\"");

    // Refreshing the folder reads it from the file again: the edits are there.
    ::Sleep(600);
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, unit), xTreeView::Indent() + 40));
    session.PumpUntilIdle();
    pane->SendMessage(WM_COMMAND, epWndBankView::ID_BANK_REFRESH);
    session.PumpUntilIdle();
    ASSERT_EQ(unit->GetChildCount(), 2);
    EXPECT_EQ(ItemText(unit->GetChild(0)), u"1. it's \"x\"");
    EXPECT_EQ(ItemText(unit->GetChild(1)), u"2. Why?");

    const ui::Image shot = session.Snapshot(pane->m_hWnd);
    ASSERT_TRUE(shot.valid());
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(InkIn(shot, ClientRow(tree, pane, unit->GetChild(i))).dark, 10) << "question row " << i << " is drawn";
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/exam");
    EXPECT_TRUE(shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/exam/bank-tree-edits-" + scenario::g_screen + ".png"));
    Shot("bank-tree-edits");

    // Another program reading the file finds the same titles and numbers.
    esQBank reread(zwstr(testsupport::U16(file).c_str()));
    ASSERT_EQ(reread.Open(1), 1);
    esQItem* folderItem = GetBankItem(nullptr, unit);
    ASSERT_NE(folderItem, nullptr);
    std::vector<std::u16string> titles;
    ASSERT_EQ(reread.LoadItems(folderItem->m_nID,
                               [&](std::unique_ptr<esQItem>& item) { titles.push_back(item->GetTitle().GetString()); }),
              1);
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"1. it's \"x\"", u"2. Why?"}));
}
