// The header and footer dialog over a bag of section settings and distances: what it shows and
// enables, and what OK writes back (only changed values, marked).
#include <gtest/gtest.h>

#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/core/esprop.h"
#include "document/style/esstylesheet.h"

namespace
{
// The fixture fills a bag with eight section settings in group 0x3300, all 0, and two distances in
// group 12800, in hundredths of a millimetre. Each test opens the dialog over that bag, works it
// from a modal handler and, after DoModal, looks up the items to see which were written. An item's
// modify state carries the result: 0 for changed by the dialog, 1 for left alone, 2 for a setting
// on which the pages disagree. Items 13058 to 13061 belong to the header and those from 13062 on
// to the footer.
class HeaderFooterTest : public pagetest::DialogTest
{
protected:
    HeaderFooterTest()
        : DialogTest({{3166, u"No header"}, {3167, u"No footer"}, {3168, u"Same as another page"}, {3169, u"Its own"}})
    {
        // The bag is ready here, as members are built before the constructor's body runs. The
        // groups made now are what lets Item dereference its lookups without a check.
        esPropGroup* s = bag.GetPropGroup(0x3300, nullptr);
        for (WORD id = 13058; id <= 13065; id++) s->AddItem(id, 0);
        esPropGroup* m = bag.GetPropGroup(12800, nullptr);
        m->AddItem((WORD)12818, 1000);
        m->AddItem((WORD)12819, 800);
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    esPropItem* Item(WORD group, WORD id) { return bag.FindGroup(group)->Find(id); }
    void Choose(HWND dialog, int list, int index) { paratest::TellChoice(GetDlgItem(dialog, list), index); }

    // Declared before bag, which keeps to the same order at the end: bag, built with this address,
    // is destroyed first.
    esStyleSheet sheet{nullptr};
    esPropManager bag{&sheet};
};
} // namespace

TEST_F(HeaderFooterTest, OkWithoutEditsMarksNothing)
{
    epDlgHeaderFooter dialog(&bag, nullptr);
    std::u16string distance;
    // -2 cannot be mistaken for an answer, as CB_GETCURSEL gives -1 when nothing is selected.
    int headerKind = -2;
    session.OnModal(IDD_HEADERFOOTER, [&](HWND window) {
        distance = session.Edit(IDC_HF_HEADER_DIST).Text();
        headerKind = (int)SendDlgItemMessageW(window, IDC_HF_HEADER_KIND, CB_GETCURSEL, 0, 0);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    // Only the number is compared, 1000 hundredths shown as 10.00; whatever follows it in the edit
    // is left open.
    EXPECT_EQ(distance.substr(0, 5), u"10.00");
    EXPECT_EQ(headerKind, 0);
    EXPECT_FALSE(bag.FindGroup(0x3300)->HasModify());
    EXPECT_FALSE(bag.FindGroup(12800)->HasModify());
}

TEST_F(HeaderFooterTest, TheOwnKindEnablesTheVariantsAndNoFirstHeaderForcesTheOwnFirstOff)
{
    epDlgHeaderFooter dialog(&bag, nullptr);
    bool before[2] = {true, true}, own[2] = {}, afterNoFirst = true;
    session.OnModal(IDD_HEADERFOOTER, [&](HWND window) {
        // Read while the kind is still 0, which keeps the variants disabled; choosing the own kind
        // then enables them with no OK in between.
        before[0] = Enabled(IDC_HF_HEADER_FIRST);
        before[1] = Enabled(IDC_HF_HEADER_EVEN);
        Choose(window, IDC_HF_HEADER_KIND, epDlgHeaderFooter::kOwnKind);
        own[0] = Enabled(IDC_HF_HEADER_FIRST);
        own[1] = Enabled(IDC_HF_HEADER_EVEN);
        // The own first header is ticked on purpose before the no-first box, so that the second
        // click has a tick to override.
        session.Click(IDC_HF_HEADER_FIRST);
        session.Click(IDC_HF_HEADER_NOFIRST);
        afterNoFirst = Enabled(IDC_HF_HEADER_FIRST);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(before[0]);
    EXPECT_FALSE(before[1]);
    EXPECT_TRUE(own[0]);
    EXPECT_TRUE(own[1]);
    EXPECT_FALSE(afterNoFirst);
    EXPECT_EQ(Item(0x3300, 13058)->GetIntValue(), 2);
    // State 0 marks the item as changed, which tells the caller to apply it.
    EXPECT_EQ(Item(0x3300, 13058)->GetModifyState(), 0);
    EXPECT_EQ(Item(0x3300, 13059)->GetIntValue(), 1);
    EXPECT_EQ(Item(0x3300, 13060)->GetIntValue(), 0) << "no first header wins over its own first header";
    EXPECT_EQ(Item(0x3300, 13062)->GetModifyState(), 1) << "the footer was left as it was";
}

TEST_F(HeaderFooterTest, TheDisabledVariantsAreWrittenAsTheyStandAndDistancesKeepTheirRange)
{
    epDlgHeaderFooter dialog(&bag, nullptr);
    bool stayed = false;
    session.OnModal(IDD_HEADERFOOTER, [&](HWND window) {
        // The footer kind is 0, so this box is disabled and a user's click would not reach it.
        // CheckDlgButton sets the tick directly, to show that OK writes the box as it stands.
        CheckDlgButton(window, IDC_HF_FOOTER_EVEN, BST_CHECKED);
        // The answer is lined up before the OK that raises the range message, since that message
        // is modal too.
        session.AnswerMessageBox(IDOK);
        session.Edit(IDC_HF_FOOTER_DIST).Type(u"-5.01");
        session.Click(IDOK);
        // Must be read before the second OK, which closes the dialog.
        stayed = IsWindowVisible(window) != FALSE;
        session.Edit(IDC_HF_FOOTER_DIST).Type(u"12.5");
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed) << "-5.01 mm is outside the range";
    EXPECT_EQ(Item(0x3300, 13065)->GetIntValue(), 1);
    EXPECT_EQ(Item(0x3300, 13065)->GetModifyState(), 0);
    // 12.5 mm is stored as 1250 hundredths; the header distance next to it was not edited and
    // keeps state 1.
    EXPECT_EQ(Item(12800, 12819)->GetIntValue(), 1250);
    EXPECT_EQ(Item(12800, 12818)->GetModifyState(), 1);
}

TEST_F(HeaderFooterTest, AKindThePagesDisagreeOnLeavesItsSideUntouched)
{
    esPropGroup* s = bag.FindGroup(0x3300);
    // Adding the same id again with another value, 2 after 0, merges the two into state 2 instead
    // of replacing the first.
    s->AddItem((WORD)13058, 2); // a second page with its own header: the kinds differ
    ASSERT_EQ(Item(0x3300, 13058)->GetModifyState(), 2);
    epDlgHeaderFooter dialog(&bag, nullptr);
    int shown = 0;
    session.OnModal(IDD_HEADERFOOTER, [&](HWND window) {
        shown = (int)SendDlgItemMessageW(window, IDC_HF_HEADER_KIND, CB_GETCURSEL, 0, 0);
        // A tick on the header side that would normally be written; with the kind undecided it
        // must not reach the bag.
        CheckDlgButton(window, IDC_HF_HEADER_NOFIRST, BST_CHECKED);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    // -1 means no selection: the list does not pretend that one of the differing kinds holds for
    // all pages.
    EXPECT_EQ(shown, -1);
    for (WORD id = 13058; id <= 13061; id++) EXPECT_NE(Item(0x3300, id)->GetModifyState(), 0) << id;
}
