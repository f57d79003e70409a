// Moving a question to another folder from the question-bank pane: a teacher opens a bank, cuts a
// question from one folder with the question's menu (668), pastes it into a second folder with
// that folder's menu (669) and answers Yes to deleting the original: the second folder shows the
// question with its first number, the first folder is empty, and the file holds the same.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/bankrows.h"

#include <filesystem>
#include <string>
#include <vector>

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
using bankrows::StoreFolder;

} // namespace

TEST_F(Scenario, BankPaneExams)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("Exams.qdb");
    int reviewId = 0, unitId = 0;
    {
        esQBank bank(zwstr(testsupport::U16(file).c_str()));
        esQItem top;
        ASSERT_TRUE(bankrows::CreateWithSubject(bank, u"Exams bank", u"Algebra", top));
        unitId = StoreFolder(bank, top.m_nID, 1, u"Unit");
        reviewId = StoreFolder(bank, top.m_nID, 2, u"Review");
        esQExam exam;
        exam.m_strPlain = u"What is x?";
        exam.m_body.WriteString(exam.m_strPlain.GetString());
        exam.Initialize();
        esQItem item;
        item.m_nPID = unitId;
        item.m_nSerial = 3;
        item.m_strTitle = exam.MakeTitle();
        ASSERT_EQ(bank.InsertExam(&item, exam), 1);
    }

    epWndBankView* pane = nullptr;
    xTreeItem* bank = OpenedBankRow(file, pane);
    ASSERT_NE(bank, nullptr);
    xTreeView& tree = pane->GetBankTree();

    auto unfold = [&](xTreeItem* item) {
        ::Sleep(600); // apart from the last press by more than the double-click time
        QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, item), xTreeView::Indent() / 2));
        session.PumpUntilIdle();
        return item->IsExpanded();
    };
    // A command from the item's menu: a right click on its row, then the entry.
    auto fromMenu = [&](xTreeItem* item, UINT id) {
        ::Sleep(600);
        session.Click(pane->m_hWnd, Middle(ClientRow(tree, pane, item), xTreeView::Indent() + 40), ui::Button::Right);
        session.PumpUntilIdle();
        EXPECT_EQ(tree.GetSelectedItem(), item);
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        if (!menu || !menu->GetPanel()) return false;
        xToolbarButton* entry = menu->GetPanel()->FindButton(id);
        if (!entry) return false;
        ClickMenuEntry(menu, entry);
        return true;
    };
    ASSERT_TRUE(unfold(bank));
    xTreeItem* subject = bank->GetChild(0);
    ASSERT_TRUE(unfold(subject));
    ASSERT_EQ(subject->GetChildCount(), 2);
    xTreeItem* unit = subject->GetChild(0);
    xTreeItem* review = subject->GetChild(1);
    ASSERT_TRUE(unfold(unit));
    ASSERT_EQ(unit->GetChildCount(), 1);
    xTreeItem* question = unit->GetChild(0);
    EXPECT_EQ(ItemText(question), u"3. What is x?");

    ASSERT_TRUE(fromMenu(question, epWndBankView::ID_BANK_CUT)) << "the question's menu offers Cut";
    EXPECT_EQ(tree.GetCuttingItem(), question) << "the cut mark";
    session.AnswerMessageBox(IDYES);
    ASSERT_TRUE(fromMenu(review, epWndBankView::ID_BANK_PASTE)) << "the folder's menu offers Paste";
    ASSERT_TRUE(WaitUntil([&] { return unit->GetChildCount() == 0; }, 5000)) << "the original went";
    ASSERT_EQ(review->GetChildCount(), 1);
    EXPECT_EQ(ItemText(review->GetChild(0)), u"1. What is x?");
    EXPECT_EQ(tree.GetSelectedItem(), review->GetChild(0));

    const ui::Image shot = session.Snapshot(pane->m_hWnd);
    ASSERT_TRUE(shot.valid());
    EXPECT_GT(InkIn(shot, ClientRow(tree, pane, review->GetChild(0))).dark, 10) << "the moved question's row is drawn";
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/exam");
    EXPECT_TRUE(shot.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/exam/bank-exams-" + scenario::g_screen + ".png"));
    Shot("bank-exams");

    // The file: the question under Review, nothing under Unit.
    esQBank reread(zwstr(testsupport::U16(file).c_str()));
    ASSERT_EQ(reread.Open(1), 1);
    std::vector<std::u16string> underReview, underUnit;
    ASSERT_EQ(reread.LoadItems(reviewId, [&](std::unique_ptr<esQItem>& item) { underReview.push_back(item->GetTitle().GetString()); }), 1);
    ASSERT_EQ(reread.LoadItems(unitId, [&](std::unique_ptr<esQItem>& item) { underUnit.push_back(item->GetTitle().GetString()); }), 1);
    EXPECT_EQ(underReview, (std::vector<std::u16string>{u"1. What is x?"}));
    EXPECT_TRUE(underUnit.empty());
}
