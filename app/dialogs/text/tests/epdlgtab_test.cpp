// The tab stops dialog through the UI driver: the labels of the stops, Set moving a near stop or
// adding one, the limit, the vertical bar without a leader, clearing, and what OK and Cancel
// leave in the bag.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgtab.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "base/znocopy.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/exam/esdialog.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using paratest::Text;

// The dialog reads and writes two items of this group. kStops holds the stops as an array of
// packed DWORDs, and kStep holds the default tab distance as an integer in tenths of a millimetre,
// so 75 is shown as 0.75 cm.
constexpr WORD kGroup = 0x5100;
constexpr WORD kStops = 0x5161;
constexpr WORD kStep = 0x5112;

// A stop at a position in tenths of a millimetre.
DWORD At(int tenths, int kind = 0, int leader = 0)
{
    // The kind sits from bit 28 up, the leader in bits 24 to 27 and the position in the low 24
    // bits, at 40 units to a tenth of a millimetre. At(1250, 2, 1) is 12.5 cm: 1250 * 40 = 50000
    // (0xC350), giving 0x2100C350. The casts come before the shifts, so a kind of 8 or more would
    // not shift into a sign bit.
    return ((DWORD)kind << 28) | ((DWORD)leader << 24) | (DWORD)(tenths * 40);
}

// Each test fills the bag, builds a dialog on it, and queues a callback that works the controls
// while DoModal runs. The item's modify state tells who wrote last: 1 after a single Load, above 1
// after Loads that differ, and 0 once the dialog has stored its own value on OK.
class TabDialogTest : public paratest::DialogTest
{
protected:
    TabDialogTest()
        : DialogTest({{2009, u"cm"},
                      {2516, u"cm"},
                      {2526, u"Enter a number from %s to %s."},
                      {2040, u"Clear %s?"},
                      {2041, u"Clear all?"},
                      {2042, u"Too many stops."}})
    {
    }

    // Looks the group up on every call, so no pointer is held across the RemoveAllItems that some
    // tests do between rounds.
    esPropGroup* Group() { return bag.GetPropGroup(kGroup, nullptr); }
    void Load(const std::vector<DWORD>& stops)
    {
        // The length is in bytes, four to a stop. An empty list still adds an item, with no data,
        // which differs from having no item at all.
        Group()->AddItem(kStops, stops.empty() ? nullptr : stops.data(), (int)(stops.size() * 4));
    }
    // Gives an empty vector both for a missing item and for one without data. Tests that care
    // about the difference also look at Find(kStops).
    std::vector<DWORD> Saved()
    {
        esPropItem* item = Group()->Find(kStops);
        if (!item) return {};
        int length = 0;
        const DWORD* data = static_cast<const DWORD*>(item->GetData(length));
        return data ? std::vector<DWORD>(data, data + length / 4) : std::vector<DWORD>{};
    }
    // Walks the top-level rows in display order. It reads the live tree control, so it belongs
    // inside an OnModal callback, before the dialog closes.
    std::vector<std::u16string> Labels(epDlgTab& d)
    {
        std::vector<std::u16string> labels;
        for (HTREEITEM item = d.m_list.GetRootItem(); item; item = d.m_list.GetNextSiblingItem(item))
            labels.push_back(std::u16string(d.m_list.GetItemText(item).GetString()));
        return labels;
    }
    // Typing alone stores nothing; the click on Set does. The text is in centimetres, so "3.2"
    // becomes At(320).
    void SetAt(const char16_t* text)
    {
        session.Edit(IDC_TABS_POSITION).Type(text);
        session.Click(IDC_TABS_SET);
    }
    bool Enabled(int id) { return IsWindowEnabled(session.Control(id)) != FALSE; }

    paratest::BoxMessages boxes;
    // Shared with the dialog under test through its address: filled before the dialog opens and
    // read again after DoModal returns.
    esPropManager bag;
};
} // namespace

TEST_F(TabDialogTest, LabelsDropTrailingZerosAndEndWithTheUnit)
{
    struct Case
    {
        int tenths;
        // The values are hundredths of a centimetre. 1250 is 12.50 and loses one zero, 1200 loses
        // both and the point as well, while 5 keeps its inner zero as 0.05.
        const char16_t* label;
    } cases[] = {{1205, u"12.05 cm"}, {1250, u"12.5 cm"}, {1200, u"12 cm"}, {5, u"0.05 cm"}, {20, u"0.2 cm"},
                 {50000, u"500 cm"}};
    for (const Case& c : cases) EXPECT_EQ(std::u16string(epDlgTab::TabLabel(c.tenths).GetString()), c.label) << c.tenths;
}

TEST_F(TabDialogTest, LoadedStopsAreListedByPositionWithTheFirstSelected)
{
    // Loaded out of order on purpose, so that the expected labels prove the sorting.
    Load({At(1250, 2, 1), At(1200), At(1205, 4)});
    epDlgTab d(&bag, nullptr);
    std::vector<std::u16string> labels;
    bool rightChecked = false, dotsChecked = false;
    std::u16string position;
    // The callback has to be queued before DoModal, which blocks until the dialog ends. Capturing
    // locals by reference is fine because they outlive that call.
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND dialog)
                    {
                        labels = Labels(d);
                        // The selection moves to the 12.5 stop: right aligned with dots.
                        HTREEITEM last = d.m_list.GetNextSiblingItem(d.m_list.GetNextSiblingItem(d.m_list.GetRootItem()));
                        d.m_list.SelectItem(last);
                        // Lets the selection change reach the other controls before they are read.
                        session.PumpUntilIdle();
                        rightChecked = IsDlgButtonChecked(dialog, IDC_TABS_RIGHT) == BST_CHECKED;
                        dotsChecked = IsDlgButtonChecked(dialog, IDC_TABS_LEADER_DOTS) == BST_CHECKED;
                        position = Text(GetDlgItem(dialog, IDC_TABS_POSITION));
                        session.Click(IDC_TABS_CANCEL);
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"12 cm", u"12.05 cm", u"12.5 cm"}));
    EXPECT_TRUE(rightChecked);
    EXPECT_TRUE(dotsChecked);
    // The position field keeps two decimals, unlike the list label "12.5 cm" of the same stop.
    EXPECT_EQ(position, u"12.50 cm");
}

TEST_F(TabDialogTest, SetMovesAStopUnderAMillimetreAwayAndAddsOneFurther)
{
    Load({At(296)});
    epDlgTab d(&bag, nullptr);
    std::vector<std::u16string> labels;
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND)
                    {
                        // 300 - 296 is 4 tenths, under the 10 that make a millimetre, so no second
                        // row appears. The next entry, 320, is 24 tenths away and is added.
                        SetAt(u"3");
                        EXPECT_EQ(d.m_list.GetCount(), 1u) << "3.00 lies within 1 mm of 2.96";
                        SetAt(u"3.2");
                        labels = Labels(d);
                        SetAt(u"1");
                        session.Click(IDC_TABS_OK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(labels.size(), 2u);
    // The list stays sorted: 1.00 went in front; the moved stop kept its exact position.
    EXPECT_EQ(Saved(), (std::vector<DWORD>{At(100), At(296), At(320)}));
    // State 0 shows that the dialog stored the list; the Load had left it at 1.
    EXPECT_EQ(Group()->Find(kStops)->GetModifyState(), 0);
}

TEST_F(TabDialogTest, TheHundredAndTwentyEighthStopIsRefused)
{
    std::vector<DWORD> stops;
    // Stops 2 mm apart, so that no two count as near each other while the list is filled to its
    // limit.
    for (int i = 0; i < epDlgTab::kMaxStops; ++i) stops.push_back(At(100 + i * 20));
    Load(stops);
    epDlgTab d(&bag, nullptr);
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND)
                    {
                        // 40 m in tenths of a centimetre would be far off; 400 cm lies well away
                        // from the first stops and needs a new row, which the full list refuses.
                        SetAt(u"400");
                        EXPECT_EQ(d.m_list.GetCount(), (UINT)epDlgTab::kMaxStops);
                        // A stop near one that exists still moves.
                        SetAt(u"1.02");
                        session.Click(IDC_TABS_CANCEL);
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    // Exactly one message: the entry at 1.02, 2 tenths from the stop at 1 cm, is taken as a move
    // and does not meet the limit.
    EXPECT_EQ(session.MessageBoxTexts(), (std::vector<std::u16string>{u"Too many stops."}));
    EXPECT_EQ(Saved(), stops) << "Cancel leaves the bag";
    EXPECT_EQ(Group()->Find(kStops)->GetModifyState(), 1);
}

TEST_F(TabDialogTest, AVerticalBarDisablesTheLeadersAndIsStoredWithout)
{
    Load({});
    epDlgTab d(&bag, nullptr);
    bool leadersOff = false, leadersBack = false;
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND)
                    {
                        // Picks a leader first, so that the stored bar proves the choice is
                        // dropped rather than never made.
                        session.Click(IDC_TABS_LEADER_DASHES);
                        session.Click(IDC_TABS_VERTICAL);
                        leadersOff = !Enabled(IDC_TABS_LEADER_NONE) && !Enabled(IDC_TABS_LEADER_DASHES) &&
                                     !Enabled(IDC_TABS_LEADER_SPACED);
                        SetAt(u"2");
                        // The new stop is selected and shows its own leader: none.
                        session.Click(IDC_TABS_DECIMAL);
                        leadersBack = Enabled(IDC_TABS_LEADER_DASHES);
                        session.Click(IDC_TABS_LEADER_DASHES);
                        SetAt(u"5");
                        session.Click(IDC_TABS_OK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(leadersOff);
    EXPECT_TRUE(leadersBack);
    // The bar has kind 3 with leader 0 in spite of the dashes chosen earlier; the decimal stop has
    // kind 4 with leader 2.
    EXPECT_EQ(Saved(), (std::vector<DWORD>{At(200, 3, 0), At(500, 4, 2)}));
}

TEST_F(TabDialogTest, ClearingEveryStopWritesAnEmptyList)
{
    // By one (the next stop takes the selection) and all at once; a refused question keeps them.
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way);
        // The first round leaves the item written by the dialog, so the second starts again from a
        // bag with one fresh Load.
        bag.RemoveAllItems();
        Load({At(100), At(200)});
        epDlgTab d(&bag, nullptr);
        bool clearOff = false;
        session.OnModal(IDD_TABSTOPS,
                        [&](HWND)
                        {
                            // The answer must be queued before the click, since the question opens
                            // during it. Cancel here has to keep both stops.
                            session.AnswerMessageBox(IDCANCEL);
                            session.Click(way == 0 ? IDC_TABS_CLEAR : IDC_TABS_CLEAR_ALL);
                            EXPECT_EQ(d.m_list.GetCount(), 2u);
                            if (way == 0)
                            {
                                session.AnswerMessageBox(IDOK);
                                session.Click(IDC_TABS_CLEAR);
                                // A row's item data is the packed stop itself, so the selection
                                // can be compared with At directly.
                                EXPECT_EQ(d.m_list.GetItemData(d.m_list.GetSelectedItem()), At(200));
                                session.AnswerMessageBox(IDOK);
                                session.Click(IDC_TABS_CLEAR);
                            }
                            else
                            {
                                session.AnswerMessageBox(IDOK);
                                session.Click(IDC_TABS_CLEAR_ALL);
                            }
                            // With no stops left there is nothing to clear, and both buttons go
                            // off.
                            clearOff = !Enabled(IDC_TABS_CLEAR) && !Enabled(IDC_TABS_CLEAR_ALL);
                            session.Click(IDC_TABS_OK);
                        });
        EXPECT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_TRUE(clearOff);
        // The item must still be there, marked as written. Saved() alone could not tell an empty
        // list from a missing item.
        EXPECT_EQ(Group()->Find(kStops)->GetModifyState(), 0);
        EXPECT_TRUE(Saved().empty());
    }
    // The texts run on across both rounds. The first round asks three times: 1 cm refused, 1 cm
    // accepted, then 2 cm.
    EXPECT_EQ(session.MessageBoxTexts()[0], u"Clear 1 cm?");
    EXPECT_EQ(session.MessageBoxTexts()[1], u"Clear 1 cm?");
    EXPECT_EQ(session.MessageBoxTexts()[2], u"Clear 2 cm?");
}

TEST_F(TabDialogTest, OkWithoutAChangeAnswersUnchangedAndWritesNothing)
{
    Load({At(100)});
    Group()->AddItem(kStep, 75);
    epDlgTab d(&bag, nullptr);
    std::u16string step;
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND dialog)
                    {
                        step = Text(GetDlgItem(dialog, IDC_TABS_DEFAULT));
                        // Choosing a kind alone changes no stop.
                        session.Click(IDC_TABS_CENTER);
                        session.Click(IDC_TABS_OK);
                    });
    // OK has its own result when nothing changed, so a caller can tell it from IDOK; the states of
    // 1 below confirm that neither item was rewritten.
    EXPECT_EQ(d.DoModal(), kTabsUnchanged);
    session.ExpectModalsDone();
    EXPECT_EQ(step, u"0.75 cm");
    EXPECT_EQ(Group()->Find(kStops)->GetModifyState(), 1);
    EXPECT_EQ(Group()->Find(kStep)->GetModifyState(), 1);
}

TEST_F(TabDialogTest, TheDefaultTabIsWrittenOnlyWhenTheTextHasOne)
{
    for (bool hasStep : {true, false})
    {
        SCOPED_TRACE(hasStep);
        bag.RemoveAllItems();
        Load({});
        if (hasStep) Group()->AddItem(kStep, 100);
        epDlgTab d(&bag, nullptr);
        bool enabled = false;
        session.OnModal(IDD_TABSTOPS,
                        [&](HWND)
                        {
                            // The field for the default tab is usable only if the bag came with a
                            // kStep item.
                            enabled = Enabled(IDC_TABS_DEFAULT);
                            if (hasStep) session.Edit(IDC_TABS_DEFAULT).Type(u"1.5");
                            // The new stop is a change in both rounds, so OK answers IDOK even
                            // when the default tab cannot be edited.
                            SetAt(u"4");
                            session.Click(IDC_TABS_OK);
                        });
        EXPECT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(enabled, hasStep);
        EXPECT_EQ(Saved(), (std::vector<DWORD>{At(400)}));
        esPropItem* step = Group()->Find(kStep);
        if (hasStep)
        {
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->GetModifyState(), 0);
            EXPECT_EQ(step->GetIntValue(), 150);
        }
        else
            EXPECT_EQ(step, nullptr);
    }
}

TEST_F(TabDialogTest, DifferingListsStartEmptyAndOnlyClearAllOrSetReplacesThem)
{
    Load({At(100)});
    Load({At(300)}); // a second paragraph with another list
    // Guards the setup: the two Loads must have made the state that stands for differing values.
    ASSERT_GT(Group()->Find(kStops)->GetModifyState(), 1);
    epDlgTab d(&bag, nullptr);
    bool clearOn = true, clearAllOn = false;
    std::u16string position;
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND dialog)
                    {
                        // No row is selected, so Clear is off, yet Clear All stays on because the
                        // differing lists can still be replaced by an empty one.
                        clearOn = Enabled(IDC_TABS_CLEAR);
                        clearAllOn = Enabled(IDC_TABS_CLEAR_ALL);
                        position = Text(GetDlgItem(dialog, IDC_TABS_POSITION));
                        session.AnswerMessageBox(IDOK);
                        session.Click(IDC_TABS_CLEAR_ALL);
                        session.Click(IDC_TABS_OK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(clearOn);
    EXPECT_TRUE(clearAllOn);
    EXPECT_EQ(position, u"");
    EXPECT_EQ(Group()->Find(kStops)->GetModifyState(), 0);
    EXPECT_TRUE(Saved().empty());
}

TEST_F(TabDialogTest, AnOutOfRangePositionIsToldAndSetsNothing)
{
    Load({});
    epDlgTab d(&bag, nullptr);
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND)
                    {
                        session.AnswerMessageBox(IDOK);
                        // 600 cm is beyond the upper limit of 500.00 cm, which is 50000 tenths.
                        SetAt(u"600");
                        EXPECT_EQ(d.m_list.GetCount(), 0u);
                        session.Click(IDC_TABS_OK);
                    });
    EXPECT_EQ(d.DoModal(), kTabsUnchanged);
    session.ExpectModalsDone();
    // A count of one also shows that the click on OK raises no further message.
    ASSERT_EQ(session.MessageBoxTexts().size(), 1u);
    EXPECT_NE(session.MessageBoxTexts()[0].find(u"500.00"), std::u16string::npos) << "the range is told";
}

TEST_F(TabDialogTest, ThePictureShowsEachStopWithItsKind)
{
    Load({At(100), At(200, 1), At(300, 2), At(400, 3), At(500, 4), At(600, 5)});
    epDlgTab d(&bag, nullptr);
    // Opened modeless, so the test can draw and measure it without a callback; it therefore
    // destroys the window itself at the end.
    ASSERT_TRUE(d.Create(IDD_TABSTOPS));
    d.ShowWindow(SW_SHOW);
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("tabs.png")));
    // Every row carries its kind's picture: the dark ink of its marks left of the label.
    RECT window{};
    // The measured rows are turned into offsets from the window's outer corner, to match the
    // picture taken of the whole window.
    GetWindowRect(d.m_hWnd, &window);
    int row = 0;
    for (HTREEITEM item = d.m_list.GetRootItem(); item; item = d.m_list.GetNextSiblingItem(item), ++row)
    {
        RECT whole{}, label{};
        ASSERT_TRUE(d.m_list.GetItemRect(item, &whole, FALSE));
        // TRUE asks for the rectangle of the text alone, FALSE for the whole row. The strip
        // between their left edges is where the kind's picture is drawn.
        ASSERT_TRUE(d.m_list.GetItemRect(item, &label, TRUE));
        POINT at{whole.left, whole.top};
        ::ClientToScreen(d.m_list.GetSafeHwnd(), &at);
        const RECT icon{at.x - window.left, at.y - window.top, at.x - window.left + (label.left - whole.left),
                        at.y - window.top + (whole.bottom - whole.top)};
        EXPECT_GT(image.InkApart(icon, 200), 6) << "row " << row;
    }
    // Without this count an empty list would pass, as the loop would check nothing.
    EXPECT_EQ(row, 6);
    d.DestroyWindow();
}

TEST_F(TabDialogTest, EnterInThePositionSetsTheStopAndNeitherEnterNorEscapeEndsTheDialog)
{
    Load({});
    epDlgTab d(&bag, nullptr);
    bool open = false;
    UINT afterEnter = 0, afterOtherEnter = 0;
    session.OnModal(IDD_TABSTOPS,
                    [&](HWND dialog)
                    {
                        session.Edit(IDC_TABS_POSITION).Type(u"2.5");
                        // Return goes to the position field just typed in and acts like the Set
                        // button, with the dialog staying open.
                        session.Key(VK_RETURN);
                        afterEnter = d.m_list.GetCount();
                        // Enter on another control moves on and sets nothing.
                        ::SetFocus(GetDlgItem(dialog, IDC_TABS_LEFT));
                        session.Key(VK_RETURN);
                        afterOtherEnter = d.m_list.GetCount();
                        session.Key(VK_ESCAPE);
                        // Looked at before the click on OK, which closes the window.
                        open = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        session.Click(IDC_TABS_OK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(afterEnter, 1u);
    EXPECT_EQ(afterOtherEnter, 1u);
    EXPECT_TRUE(open);
    EXPECT_EQ(Saved(), (std::vector<DWORD>{At(250)}));
}
