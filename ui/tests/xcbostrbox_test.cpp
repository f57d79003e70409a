// The string list box and the text list box: entries from tab-ended segments, the stored texts
// and their drawing, the user's choice told to the dialog that holds the box (and to nobody
// else), and the text box's system colours.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr int kStrBoxDialog = 917;
constexpr UINT kBox = 300;

#include "ui/tests/xcbostrbox_test.dlg.h"

class Holder : public xDialog
{
public:
    Holder() : xDialog(kStrBoxDialog, nullptr) {}
    BOOL OnChangeNotify(UINT id, long value) override
    {
        told.push_back({id, value});
        return TRUE;
    }
    std::vector<std::pair<UINT, long>> told;
};

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

std::u16string ListText(CComboBox& box, int index)
{
    CString text;
    box.GetLBText(index, text);
    return std::u16string((const WCHAR*)text);
}

std::u16string BoxText(CWnd& box)
{
    CString text;
    box.GetWindowText(text);
    return std::u16string((const WCHAR*)text);
}

class StrBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kStrBoxDialog), &kStrBoxTemplate, sizeof kStrBoxTemplate}};
        PlatformRegisterResources(nullptr, kResources, 1);
        globalData.UpdateFonts();
        ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), u"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        plain.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Draws an entry of box into a fresh 120 x 20 surface.
    void Draw(CComboBox& box, int item, UINT state)
    {
        surface.Fill(0xFF00FF00);
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.itemID = (UINT)item;
        di.itemState = state;
        di.hDC = surface.dc();
        di.hwndItem = box.GetSafeHwnd();
        di.rcItem = RECT{0, 0, 120, 20};
        ::SelectObject(surface.dc(), globalData.uiFont.GetSafeHandle());
        box.DrawItem(&di);
    }
    std::vector<DWORD> Pixels() const
    {
        std::vector<DWORD> all;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) all.push_back(surface.Pixel(x, y));
        return all;
    }
    // The user's own choice: the focus on the box and the Down key.
    void ChooseNext(CWnd& box)
    {
        box.SetFocus();
        session.Key(VK_DOWN);
        session.PumpUntilIdle();
    }

    ui::Session session;
    CWnd plain;
    testsupport::DibSurface surface{120, 20};
};
} // namespace

// Every tab-ended segment is an entry, in the list and in the stored texts; what follows the
// last tab is none. A new Init replaces the entries; Init with no string keeps them.
TEST_F(StrBox, EntriesAreTheTabEndedSegments)
{
    xCboStrBox box;
    ASSERT_TRUE(box.Create(CRect(10, 10, 110, 30), &plain, kBox));
    EXPECT_EQ(box.GetID(), kBox) << "Create's id is the notify id";
    const struct
    {
        const char16_t* items;
        std::vector<std::u16string> entries;
    } table[] = {
        {u"one\ttwo\tthree\t", {u"one", u"two", u"three"}},
        {u"one\ttwo\tthree", {u"one", u"two"}},
        {u"\tmiddle\t\t", {u"", u"middle", u""}},
        {u"no tab at all", {}},
        {u"", {}},
    };
    for (const auto& row : table)
    {
        box.Init(7, CString(row.items));
        const std::string name = testsupport::U8(row.items);
        ASSERT_EQ(box.GetCount(), (int)row.entries.size()) << name;
        ASSERT_EQ(box.GetStringCount(), (int)row.entries.size()) << name;
        for (size_t i = 0; i < row.entries.size(); ++i)
        {
            EXPECT_EQ(ListText(box, (int)i), row.entries[i]) << name;
            ASSERT_NE(box.GetItemString((int)i), nullptr) << name;
            EXPECT_EQ(std::u16string(box.GetItemString((int)i)), row.entries[i]) << name;
        }
    }
    EXPECT_EQ(box.GetID(), 7u);
    box.Init(8, CString(u"a\tb\t"));
    box.Init(9, 0u);
    EXPECT_EQ(box.GetID(), 9u);
    EXPECT_EQ(box.GetCount(), 2) << "no string keeps the entries";
    EXPECT_EQ(box.AddStringEx(u"c"), 2);
    EXPECT_EQ(std::u16string(box.GetItemString(2)), u"c");
    box.Clear();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.GetItemString(0), nullptr);
}

// A negative index is the selection's: none gives null; outside the list is null.
TEST_F(StrBox, ItemStringsOfTheSelectionAndOutsideTheList)
{
    xCboStrBox box;
    ASSERT_TRUE(box.Create(CRect(10, 10, 110, 30), &plain, kBox));
    box.Init(kBox, CString(u"a\tb\tc\t"));
    EXPECT_EQ(box.GetItemString(-1), nullptr) << "no selection";
    EXPECT_EQ(box.GetItemString(3), nullptr);
    box.SetCurSel(1);
    ASSERT_NE(box.GetItemString(-1), nullptr);
    EXPECT_EQ(std::u16string(box.GetItemString(-1)), u"b");
    box.ResetString(3, u"beyond");
    box.ResetString(-1, u"before");
    EXPECT_EQ(box.GetItemString(3), nullptr) << "an index outside stores nothing";
}

TEST_F(StrBox, TheListDropsAsWideAsItsWidestEntryAndNeverNarrowerThanTheBox)
{
    const CString longest(u"Polar equation F(p, t) = G(p, t)");
    xCboStrBox wide;
    ASSERT_TRUE(wide.Create(CRect(10, 10, 110, 30), &plain, kBox));
    wide.Init(kBox, CString(u"Function Y(x)\t") + longest + u"\t");
    int needed = 0;
    {
        CClientDC dc(&wide);
        CFont* font = xVisualControl::GetFont(wide.m_hWnd);
        HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), longest, longest.GetLength(), &extent);
        needed = (int)extent.cx;
        if (old) dc.SelectObject(old);
    }
    ASSERT_GT(needed, 100) << "the entry must be wider than the box for this test";
    wide.ShowDropDown(TRUE);
    EXPECT_TRUE(wide.GetDroppedState());
    EXPECT_GE(wide.GetDroppedWidth(), needed + 4);
    wide.ShowDropDown(FALSE);

    xCboStrBox narrow;
    ASSERT_TRUE(narrow.Create(CRect(10, 40, 110, 60), &plain, kBox + 1));
    narrow.Init(kBox + 1, CString(u"A\tB\t"));
    narrow.ShowDropDown(TRUE);
    EXPECT_EQ(narrow.GetDroppedWidth(), 100);
    narrow.ShowDropDown(FALSE);
}

// Create: the owner-drawn drop-down list's style, its list reaching 100 pixels below the rect.
TEST_F(StrBox, CreateMakesAnOwnerDrawnList)
{
    xCboStrBox box;
    ASSERT_TRUE(box.Create(CRect(10, 10, 110, 30), &plain, 55));
    EXPECT_EQ(xCboStrBox::kCreateStyle, 0x50000213u);
    EXPECT_EQ((DWORD)box.GetStyle() & 0x5000FFFFu, 0x50000213u);
    EXPECT_EQ(box.GetDlgCtrlID(), 55);
    CRect dropped;
    box.GetDroppedControlRect(&dropped);
    EXPECT_EQ(dropped.Height(), 120);
}

// A replaced text is what the entry draws, pixel for pixel as an entry of that text, while the
// list's own string stays.
TEST_F(StrBox, AResetStringIsDrawnWhileTheListKeepsItsOwn)
{
    xCboStrBox box;
    ASSERT_TRUE(box.Create(CRect(10, 10, 130, 30), &plain, kBox));
    box.Init(kBox, CString(u"one\ttwo\tWide Words\t"));
    Draw(box, 1, 0);
    const std::vector<DWORD> before = Pixels();
    EXPECT_EQ(surface.Count(0xFF00FF00, 0, 0, 120, 20), 0) << "the whole entry is painted";
    const DWORD back = Argb(xVisualControl::GetBackColor(TRUE));
    EXPECT_EQ(surface.Count(back, 0, 0, 1, 20), 20) << "the text keeps off the 1-pixel margin";
    EXPECT_GT(surface.CountNot(back, 60), 5) << "the text's ink";

    box.ResetString(1, u"Wide Words");
    EXPECT_EQ(ListText(box, 1), u"two") << "the list's own string is unchanged";
    EXPECT_EQ(std::u16string(box.GetItemString(1)), u"Wide Words");
    Draw(box, 1, 0);
    const std::vector<DWORD> reset = Pixels();
    EXPECT_NE(reset, before);
    Draw(box, 2, 0);
    EXPECT_EQ(reset, Pixels()) << "drawn as the entry of that text";

    // A selected entry of an enabled box in the highlight colours; a disabled box never.
    Draw(box, 1, ODS_SELECTED);
    const DWORD highlight = Argb(::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(surface.Count(highlight, 0, 0, 120, 20), 120 * 20 / 2);
    box.EnableWindow(FALSE);
    Draw(box, 1, ODS_SELECTED);
    EXPECT_EQ(surface.Count(highlight, 0, 0, 120, 20), 0);
    EXPECT_GT(surface.Count(Argb(xVisualControl::GetBackColor(FALSE)), 0, 0, 120, 20), 120 * 20 / 2);
    Draw(box, -1, 0);
    EXPECT_EQ(surface.CountNot(Argb(xVisualControl::GetBackColor(FALSE)), 0), 0) << "no entry: the fill only";
}

// The user's choice becomes the box's text (the stored one) and is told to the holding dialog
// with the notify id; with notify id 0, or outside a dialog, only the text changes.
TEST_F(StrBox, AChoiceIsToldOnlyToAHoldingDialogWithAnId)
{
    Holder dialog;
    ASSERT_TRUE(dialog.Create(kStrBoxDialog));
    dialog.ShowWindow(SW_SHOW);
    xCboStrBox box;
    ASSERT_TRUE(box.Create(CRect(10, 10, 130, 30), &dialog, kBox));
    box.Init(41, CString(u"one\ttwo\tthree\t"));
    box.ResetString(1, u"second");
    ChooseNext(box);
    ChooseNext(box);
    const std::vector<std::pair<UINT, long>> told{{41, 0}, {41, 1}};
    EXPECT_EQ(dialog.told, told);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(BoxText(box), u"second") << "the stored text, not the list's";

    box.SetID(0);
    ChooseNext(box);
    EXPECT_EQ(dialog.told.size(), 2u) << "notify id 0 tells nobody";
    EXPECT_EQ(BoxText(box), u"three");

    xCboStrBox outside;
    ASSERT_TRUE(outside.Create(CRect(10, 10, 130, 30), &plain, kBox));
    outside.Init(42, CString(u"one\ttwo\t"));
    outside.ResetString(0, u"first");
    ChooseNext(outside);
    EXPECT_EQ(outside.GetCurSel(), 0);
    EXPECT_EQ(BoxText(outside), u"first");
    EXPECT_EQ(dialog.told.size(), 2u);
    outside.DestroyWindow();
    box.DestroyWindow();
    dialog.DestroyWindow();
}

// The text box: the list's own text in the system colours of its state.
TEST_F(StrBox, TheTextBoxDrawsInTheSystemColours)
{
    xTextComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 10, 130, 130), &plain, kBox));
    box.AddString(u"Twelve");
    const struct
    {
        UINT state;
        int back, fore;
    } table[] = {{0, COLOR_WINDOW, COLOR_WINDOWTEXT},
                 {ODS_SELECTED, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
                 {ODS_DISABLED | ODS_SELECTED, COLOR_BTNFACE, COLOR_BTNSHADOW}};
    for (const auto& row : table)
    {
        Draw(box, 0, row.state);
        const DWORD back = Argb(::GetSysColor(row.back));
        EXPECT_GT(surface.Count(back, 0, 0, 120, 20), 120 * 20 / 2) << row.state;
        EXPECT_EQ(surface.Count(back, 0, 0, 1, 20), 20) << row.state;
        EXPECT_GT(surface.CountNot(back, 8), 5) << "the text, " << row.state;
        if (::GetSysColor(row.fore) != ::GetSysColor(row.back))
        {
            EXPECT_GT(surface.Count(Argb(::GetSysColor(row.fore)), 0, 0, 120, 20), 0) << row.state;
        }
    }
    Draw(box, -1, 0);
    EXPECT_EQ(surface.CountNot(Argb(::GetSysColor(COLOR_WINDOW)), 0), 0) << "no entry: the fill only";
}
