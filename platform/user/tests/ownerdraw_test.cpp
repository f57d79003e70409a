// Owner-drawn combo boxes as their parent sees them: what it is asked to measure (the field and
// the rows of a fixed box at creation, each item of a variable one), and which items it is asked
// to draw with which states, in the selection field and in the dropped list; what it draws is
// what the surfaces show.
#include "platform/testing/uidriver.h"
#include "spy.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <cairo.h>

#include <vector>

namespace
{

constexpr COLORREF kSelectedInk = RGB(200, 0, 0);
constexpr COLORREF kPlainInk = RGB(0, 0, 200);

class OwnerDrawnCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Answers().clear();
        parent = spy::Shown(100, 100, 400, 300);
        spy::Answers()[WM_MEASUREITEM] = [this](HWND, UINT, WPARAM, LPARAM lParam)
        {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(*mi);
            mi->itemHeight = (int)mi->itemID == -1 ? kFieldHeight : (mi->itemData ? (UINT)mi->itemData : kRowHeight);
            return (LRESULT)TRUE;
        };
        // Selected items red, others blue: the pictures tell which item was drawn where.
        spy::Answers()[WM_DRAWITEM] = [this](HWND, UINT, WPARAM, LPARAM lParam)
        {
            auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(*di);
            HBRUSH b = CreateSolidBrush((di->itemState & ODS_SELECTED) ? kSelectedInk : kPlainInk);
            FillRect(di->hDC, &di->rcItem, b);
            DeleteObject(b);
            return (LRESULT)TRUE;
        };
    }
    void TearDown() override
    {
        spy::Answers().clear();
        if (IsWindow(parent)) DestroyWindow(parent);
    }
    HWND Make(DWORD style, int id)
    {
        HWND c = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 160, parent,
                                 (HMENU)(INT_PTR)id, nullptr, nullptr);
        session.PumpUntilIdle();
        return c;
    }
    // The draws of one paint of the window.
    std::vector<DRAWITEMSTRUCT> Paint(HWND hwnd)
    {
        drawn.clear();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return drawn;
    }
    static constexpr UINT kFieldHeight = 18;
    static constexpr UINT kRowHeight = 20;
    ui::Session session;
    HWND parent = nullptr;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
};

DWORD Pixel(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

DWORD Rgb(COLORREF c)
{
    return (DWORD)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

} // namespace

TEST_F(OwnerDrawnCombo, AFixedBoxMeasuresItsFieldAndItsRowsOnceWhenItIsMade)
{
    HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 61);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ((int)measured[0].itemID, -1) << "the selection field first";
    EXPECT_EQ(measured[1].itemID, 0u);
    for (const MEASUREITEMSTRUCT& m : measured)
    {
        EXPECT_EQ(m.CtlType, (UINT)ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, 61u);
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, (WPARAM)-1, 0), (LRESULT)kFieldHeight);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), (LRESULT)kRowHeight);
    // Strings are kept and nothing more is measured.
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"Red");
    EXPECT_EQ(measured.size(), 2u);
    WCHAR text[8] = {};
    SendMessageW(combo, CB_GETLBTEXT, 0, (LPARAM)text);
    EXPECT_EQ(std::u16string(text), u"Red");
}

// Without strings, what is added is the item's data; each item is measured with it, and the
// dropped list lays its rows out by their own heights.
TEST_F(OwnerDrawnCombo, AVariableBoxMeasuresEveryItemWithItsData)
{
    HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, 62);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ((int)measured[0].itemID, -1);
    for (LPARAM data : {12, 30, 24})
        SendMessageW(combo, CB_ADDSTRING, 0, data);
    ASSERT_EQ(measured.size(), 4u);
    for (UINT i = 0; i < 3; ++i)
    {
        EXPECT_EQ(measured[i + 1].itemID, i);
        EXPECT_EQ(measured[i + 1].CtlID, 62u);
    }
    EXPECT_EQ(measured[2].itemData, 30u);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 1, 0), 30);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 2, 0), 24);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, 30), 1) << "found by its data";

    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = session.Find(WC_COMBOLBOXW);
    ASSERT_NE(list, nullptr);
    std::vector<DRAWITEMSTRUCT> rows = Paint(list);
    ASSERT_EQ(rows.size(), 3u);
    const int tops[] = {0, 12, 42};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rows[(size_t)i].rcItem.top, tops[i]);
        EXPECT_EQ(rows[(size_t)i].rcItem.bottom - rows[(size_t)i].rcItem.top, (int)measured[(size_t)i + 1].itemData);
        EXPECT_EQ(rows[(size_t)i].itemData, measured[(size_t)i + 1].itemData);
    }
    // The list's item rectangles follow the rows' own heights.
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, 1, (LPARAM)&r);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.bottom, 42);
}

// The field is drawn as the combo's edit part, selected and focused while the box has the focus
// and is closed; the dropped list draws every row, the current one selected and focused, and the
// parent's drawing is what the surfaces show.
TEST_F(OwnerDrawnCombo, TheParentDrawsTheFieldAndEveryShownRowWithTheirStates)
{
    HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 63);
    for (LPCWSTR s : {u"a", u"b", u"c", u"d", u"e"})
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s);
    SendMessageW(combo, CB_SETITEMDATA, 2, 777);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SetFocus(combo);
    session.PumpUntilIdle();

    std::vector<DRAWITEMSTRUCT> field = Paint(combo);
    ASSERT_EQ(field.size(), 1u);
    EXPECT_EQ(field[0].CtlType, (UINT)ODT_COMBOBOX);
    EXPECT_EQ(field[0].CtlID, 63u);
    EXPECT_EQ(field[0].itemID, 2u);
    EXPECT_EQ(field[0].itemData, 777u);
    EXPECT_EQ(field[0].hwndItem, combo);
    EXPECT_EQ(field[0].itemAction, (UINT)ODA_DRAWENTIRE);
    EXPECT_EQ(field[0].itemState, (UINT)(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS));
    // The field's drawing lands inside the box, in the top-level surface.
    cairo_surface_t* top = PlatformWindowSurface(parent);
    POINT at{(field[0].rcItem.left + field[0].rcItem.right) / 2, (field[0].rcItem.top + field[0].rcItem.bottom) / 2};
    MapWindowPoints(combo, parent, &at, 1);
    RECT frame{};
    GetWindowRect(parent, &frame);
    POINT client{0, 0};
    ClientToScreen(parent, &client);
    EXPECT_EQ(Pixel(top, at.x + client.x - frame.left, at.y + client.y - frame.top), Rgb(kSelectedInk));

    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = session.Find(WC_COMBOLBOXW);
    ASSERT_NE(list, nullptr);
    std::vector<DRAWITEMSTRUCT> rows = Paint(list);
    ASSERT_EQ(rows.size(), 5u);
    for (UINT i = 0; i < 5; ++i)
    {
        const DRAWITEMSTRUCT& d = rows[i];
        EXPECT_EQ(d.itemID, i);
        EXPECT_EQ(d.hwndItem, combo) << "the rows are the box's items";
        EXPECT_EQ(d.CtlID, 63u);
        EXPECT_EQ(d.itemState, i == 2 ? (UINT)(ODS_SELECTED | ODS_FOCUS) : 0u) << i;
        EXPECT_EQ(d.rcItem.top, (int)(i * kRowHeight));
    }
    cairo_surface_t* dropped = PlatformWindowSurface(list);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Pixel(dropped, 20, (int)(2 * kRowHeight + kRowHeight / 2)), Rgb(kSelectedInk));
    EXPECT_EQ(Pixel(dropped, 20, (int)(kRowHeight / 2)), Rgb(kPlainInk));
    // While the list is open the field is not the selection's look.
    std::vector<DRAWITEMSTRUCT> openField = Paint(combo);
    ASSERT_EQ(openField.size(), 1u);
    EXPECT_EQ(openField[0].itemState, (UINT)ODS_COMBOBOXEDIT);

    // A key moves the selection: the list draws the next row selected.
    session.Key(VK_DOWN);
    rows = Paint(list);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].itemState, (UINT)(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(rows[2].itemState, 0u);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);

    EnableWindow(combo, FALSE);
    field = Paint(combo);
    ASSERT_EQ(field.size(), 1u);
    EXPECT_EQ(field[0].itemID, 3u);
    EXPECT_TRUE(field[0].itemState & ODS_DISABLED);
    EXPECT_FALSE(field[0].itemState & ODS_FOCUS);
}

TEST_F(OwnerDrawnCombo, AnEmptyFieldIsDrawnAsItemMinusOne)
{
    HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 64);
    std::vector<DRAWITEMSTRUCT> field = Paint(combo);
    ASSERT_EQ(field.size(), 1u);
    EXPECT_EQ((int)field[0].itemID, -1);
    EXPECT_EQ(field[0].itemState & ODS_SELECTED, 0u);
    // A plain box asks nothing of its parent.
    measured.clear();
    HWND plain = Make(CBS_DROPDOWNLIST, 65);
    SendMessageW(plain, CB_ADDSTRING, 0, (LPARAM)u"x");
    EXPECT_TRUE(measured.empty());
    EXPECT_TRUE(Paint(plain).empty());
}
