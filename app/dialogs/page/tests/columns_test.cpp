// The text columns dialog driven through the UI driver: the unit and total widths, the
// equal-width rule, the rows and their scroll bar, the enabling of the line and background
// controls, and the description it makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dialogs/page/epdlgcolumn.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/layout/escolumninfo.h"

namespace
{
// Each test builds an epDlgColumn, registers a handler with OnModal and only then calls DoModal,
// because the handler does the typing and clicking while the dialog is open. Controls are read
// inside the handler into locals of the test, as the window is gone once DoModal returns. The
// dialog object outlives its window and is checked afterwards through its count, widths, spaces
// and the description it makes. Frame widths are in document units, 400 to the millimetre, while
// column widths and spaces are in tenths of a millimetre.
class ColumnsTest : public pagetest::DialogTest
{
protected:
    ColumnsTest() : DialogTest({{2178, u"mm"}}) {}
    // The lookup starts from the session's current scope, so this and the two helpers built on it
    // belong inside a modal handler.
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    std::u16string Label(int id)
    {
        // Room for 63 characters and the terminating zero; a longer label would come back cut.
        WCHAR text[64] = {};
        GetWindowTextW(Control(id), text, 64);
        return text;
    }
};

// 170 mm of text frame in document units.
constexpr int kFrame = 68000;
} // namespace

// The frame is 68000 / 400 = 170 mm, or 1700 tenths. Two default spaces of 60 leave 1580, and 1580
// / 3 is cut to 526, so the total is 3 * 526 + 2 * 60 = 1698 tenths: the lost remainder makes it
// 0.2 mm short of the frame.
TEST_F(ColumnsTest, ThreeEqualColumnsOfASeventyMillimetreFrameTakeWhatTheSpacesLeave)
{
    epDlgColumn dialog(nullptr, kFrame, FALSE, nullptr);
    std::u16string unit, total;
    // Starts as the opposite of what is expected, so a handler that never ran cannot pass the
    // check.
    bool row2 = true;
    session.OnModal(IDD_COLUMN, [&](HWND) {
        unit = Label(IDC_COLUMN_UNITWIDTH);
        session.Edit(IDC_COLUMN_COUNT).Type(u"3");
        // The total and the enabling of the rows follow the typed count at once, without waiting
        // for OK.
        total = Label(IDC_COLUMN_TOTALWIDTH);
        row2 = Enabled(IDC_COLUMN_WIDTH2);
        session.Click(IDC_COLUMN_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(unit, u"170.0 mm");
    EXPECT_EQ(dialog.GetCount(), 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(dialog.m_widths[i], 526) << i;
    EXPECT_EQ(dialog.m_spaces[0], 60);
    EXPECT_EQ(dialog.m_spaces[1], 60);
    // The comparison is exact: this label ends in a space, the unit width label does not.
    EXPECT_EQ(total, u"169.8 mm ");
    EXPECT_FALSE(row2) << "equal widths: only the first row is edited";
    // The caller owns the description it gets, so it goes straight into a unique_ptr.
    std::unique_ptr<esColumnInfo> info(dialog.MakeColumnInfo());
    EXPECT_EQ(info->GetCount(), 3);
    EXPECT_EQ(info->GetStoredWidth(2), 526u);
    EXPECT_EQ(info->GetStoredGap(0), 60u);
    // Bit 0 of the mode flags means equal widths; the last test sees it clear for free widths.
    EXPECT_EQ(info->GetModeFlags() & 1, 1);
}

TEST_F(ColumnsTest, AWidthTypedInTheFirstRowGoesToEveryEqualColumn)
{
    epDlgColumn dialog(nullptr, kFrame, FALSE, nullptr);
    session.OnModal(IDD_COLUMN, [&](HWND) {
        session.Edit(IDC_COLUMN_COUNT).Type(u"4");
        session.Edit(IDC_COLUMN_WIDTH1).Type(u"30.5");
        session.Click(IDC_COLUMN_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    for (int i = 0; i < 4; i++) EXPECT_EQ(dialog.m_widths[i], 305) << i;
    // 1220 + 180 = 1400 tenths, less than the 1700 of the frame: a typed width is kept and not
    // stretched to fill the line.
    EXPECT_EQ(dialog.TotalWidth(), 4 * 305 + 3 * 60);
}

// Each row's width and space edit writes its own column and gap, not a neighbour's.
TEST_F(ColumnsTest, FreeColumnsTakeEachRowsTypedWidthAndSpace)
{
    // All five values differ, so an edit wired to the wrong column or gap shows up in the checks.
    const struct
    {
        int id;
        const char16_t* text;
    } typed[] = {{IDC_COLUMN_WIDTH1, u"41"},
                 {IDC_COLUMN_SPACE1, u"7"},
                 {IDC_COLUMN_WIDTH2, u"42"},
                 {IDC_COLUMN_SPACE2, u"9"},
                 {IDC_COLUMN_WIDTH3, u"43"}};
    epDlgColumn dialog(nullptr, kFrame, FALSE, nullptr);
    session.OnModal(IDD_COLUMN, [&](HWND) {
        // Equal widths are on when the dialog opens without a description, so this click turns
        // them off. It has to come before the typing, or the second and third rows would not take
        // widths of their own.
        session.Click(IDC_COLUMN_EQUALWIDTH);
        session.Edit(IDC_COLUMN_COUNT).Type(u"3");
        for (const auto& t : typed) session.Edit(t.id).Type(t.text);
        session.Click(IDC_COLUMN_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(dialog.m_widths[0], 410);
    EXPECT_EQ(dialog.m_widths[1], 420);
    EXPECT_EQ(dialog.m_widths[2], 430);
    EXPECT_EQ(dialog.m_spaces[0], 70);
    EXPECT_EQ(dialog.m_spaces[1], 90);
}

// Three rows are visible at a time, so seven columns scroll over 7 - 3 = 4 steps. At position 4
// the rows stand for columns 5, 6 and 7.
TEST_F(ColumnsTest, SevenFreeColumnsScrollFromZeroToFourAndTheLastRowHasNoSpace)
{
    epDlgColumn dialog(nullptr, kFrame, FALSE, nullptr);
    int low = -1, high = -1;
    std::u16string labels[3];
    bool space3 = true, width3 = false;
    session.OnModal(IDD_COLUMN, [&](HWND window) {
        session.Click(IDC_COLUMN_EQUALWIDTH);
        session.Edit(IDC_COLUMN_COUNT).Type(u"7");
        HWND bar = Control(IDC_COLUMN_SCROLL);
        GetScrollRange(bar, SB_CTL, &low, &high);
        // The bar's handle goes in lParam, as it does for a scroll bar control; a window's own bar
        // would send null there.
        for (int i = 0; i < 4; i++) SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, (LPARAM)bar);
        // Lets any pending work finish before the labels and states are read.
        session.PumpUntilIdle();
        labels[0] = Label(IDC_COLUMN_ROW1);
        labels[1] = Label(IDC_COLUMN_ROW2);
        labels[2] = Label(IDC_COLUMN_ROW3);
        space3 = Enabled(IDC_COLUMN_SPACE3);
        width3 = Enabled(IDC_COLUMN_WIDTH3);
        session.Click(IDC_COLUMN_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 4);
    EXPECT_EQ(labels[0], u"5");
    EXPECT_EQ(labels[1], u"6");
    EXPECT_EQ(labels[2], u"7");
    EXPECT_TRUE(width3);
    EXPECT_FALSE(space3) << "no column follows the seventh";
}

TEST_F(ColumnsTest, OneColumnHasNoLineAndNoneHasNoBackgroundEither)
{
    epDlgColumn dialog(nullptr, kFrame, FALSE, nullptr);
    bool one[5] = {}, none[5] = {};
    // The background control is last, so indexes 0 to 3 are the line controls and index 4 can be
    // checked apart from them.
    const int ids[] = {IDC_COLUMN_NOLINE, IDC_COLUMN_LINESTYLE, IDC_COLUMN_LINEWIDTH, IDC_COLUMN_LINECOLOR,
                       IDC_COLUMN_BACKCOLOR};
    session.OnModal(IDD_COLUMN, [&](HWND) {
        session.Edit(IDC_COLUMN_COUNT).Type(u"1");
        for (int i = 0; i < 5; i++) one[i] = Enabled(ids[i]);
        // The same open dialog goes on from one column to none, so this also covers the controls
        // being switched again after an earlier edit.
        session.Edit(IDC_COLUMN_COUNT).Type(u"0");
        for (int i = 0; i < 5; i++) none[i] = Enabled(ids[i]);
        session.Click(IDC_COLUMN_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    for (int i = 0; i < 4; i++) EXPECT_FALSE(one[i]) << i;
    EXPECT_TRUE(one[4]) << "one column may have a background";
    for (int i = 0; i < 5; i++) EXPECT_FALSE(none[i]) << i;
    EXPECT_EQ(dialog.GetCount(), 0) << "OK with none removes the columns";
}

TEST_F(ColumnsTest, ADescriptionIsShownAndDisableStoresNoLineColourThoughOneIsShown)
{
    esColumnInfo info;
    // 800 + 100 + 700 = 1600 tenths, which is just the 160 mm of a 64000 unit frame, so scaling
    // leaves the sum unchanged.
    const DWORD widths[] = {800, 700}, gaps[] = {100};
    info.SetColumnInfo(widths, gaps, 2, 0);
    info.SetLineColor(0xFF336699);
    info.SetFillColor(0x00FF01); // a scheme colour
    info.SetLineStyle(0x25);
    info.SetModeFlags(0);
    epDlgColumn dialog(&info, 64000, FALSE, nullptr);
    // The constructor already takes the description in, so the values can be checked before the
    // dialog is shown.
    EXPECT_EQ(dialog.GetCount(), 2);
    EXPECT_EQ(dialog.m_widths[0] + dialog.m_spaces[0] + dialog.m_widths[1], 1600) << "scaled to 160 mm";
    bool lineOn = false, transOn = true, disableOn = false;
    session.OnModal(IDD_COLUMN, [&](HWND) {
        // Read before the click on IDC_COLUMN_NOLINE, so it tells the state that the description
        // alone produced.
        lineOn = Enabled(IDC_COLUMN_LINECOLOR);
        transOn = Enabled(IDC_COLUMN_TRANS);
        disableOn = Enabled(IDC_COLUMN_NOLINE);
        session.Click(IDC_COLUMN_NOLINE);
        session.Click(IDC_COLUMN_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(lineOn);
    EXPECT_TRUE(disableOn);
    EXPECT_FALSE(transOn) << "a scheme colour has no transparency";
    std::unique_ptr<esColumnInfo> made(dialog.MakeColumnInfo());
    // Switching the line off clears just its colour in the result; the line style 0x25 and the
    // fill colour come back as they were given.
    EXPECT_EQ(made->GetLineColor(), 0u);
    EXPECT_EQ(made->GetLineStyle(), 0x25);
    EXPECT_EQ(made->GetFillColor(), 0x00FF01u);
    EXPECT_EQ(made->GetModeFlags() & 1, 0);
}
