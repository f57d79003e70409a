// The effect chooser and its list: what a pick enables, the effect words it gives, the list's
// rows and cells, and the kinds that keep their own scroll positions. The chooser is kept as
// test-output/slideshow/effect-chooser.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>

#include "app/slideshow/epdlgeffect.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Used as the OnModal predicate in place of a dialog id: the chooser is recognised by holding both
// of these controls, so they must stay in its template.
bool IsEffectChooser(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_EFFECT_PLACE) && ::GetDlgItem(dialog, IDC_EFFECT_OPTION);
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

int Count(HWND dialog)
{
    return (int)::SendDlgItemMessageW(dialog, IDC_EFFECT_OPTION, CB_GETCOUNT, 0, 0);
}

int Selection(HWND dialog)
{
    return (int)::SendDlgItemMessageW(dialog, IDC_EFFECT_OPTION, CB_GETCURSEL, 0, 0);
}

// CB_SETCURSEL does not notify the parent, so the selection change is sent by hand. Without the
// second message the combo would show the new row while the dialog kept its old option.
void Choose(HWND dialog, int index)
{
    ::SendDlgItemMessageW(dialog, IDC_EFFECT_OPTION, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_EFFECT_OPTION, CBN_SELCHANGE),
                   (LPARAM)::GetDlgItem(dialog, IDC_EFFECT_OPTION));
}
} // namespace

TEST(EffectChooser, OkWaitsForAPickAndAPickGivesTheEffectWords)
{
    ui::Session session;
    struct Case
    {
        // A code holds the group in its high byte and the cell in its low byte, so 0x103 is cell 3
        // of group 1. For effects without options the combo stays empty and its selection is -1.
        int kind, code;
        WORD w0, w1;
        int options, selected;
    } cases[] = {
        {0, 0x103, 0x1400, 0x4005, 2, 0}, // rise up: id 0x5014, its bit 14 the gradient bit
        {2, 8, 0x0732, 0x0002, 5, 3},     // the wheel starts on four spokes
        {0, 2, 0x0200, 0x0000, 0, -1},    // appear: no options
        {1, 1, 0x7101, 0x0001, 0, -1},    // emphasis: spin
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case keeps an option held from one pick from deciding the outcome
        // of the next.
        epDlgEffect dialog(nullptr);
        session.OnModal(IsEffectChooser, [&](HWND hwnd) {
            EXPECT_FALSE(Enabled(hwnd, IDOK)) << "OK before a pick";
            EXPECT_FALSE(Enabled(hwnd, IDC_EFFECT_OPTION));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_EFFECT_PREVIEW))) << "no preview target";
            // Calls the pick handler directly, without the list's mouse handling, which a later
            // test drives with real button messages.
            dialog.OnEffectPicked(c.kind, c.code);
            EXPECT_TRUE(Enabled(hwnd, IDOK));
            EXPECT_EQ(Enabled(hwnd, IDC_EFFECT_OPTION), c.options > 0);
            EXPECT_EQ(Enabled(hwnd, IDC_EFFECT_OPTION_LABEL), c.options > 0);
            EXPECT_EQ(Count(hwnd), c.options);
            EXPECT_EQ(Selection(hwnd), c.selected);
            ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.kind << " " << c.code;
        tag_ANIMAT_EFFECT tag;
        // The words are read after the window has closed, so the dialog object has to keep its
        // choice beyond DoModal.
        dialog.GetEffect(&tag);
        EXPECT_EQ(tag.w[0], c.w0) << c.kind << " " << c.code;
        EXPECT_EQ(tag.w[1], c.w1) << c.kind << " " << c.code;
    }
    session.ExpectModalsDone();
}

TEST(EffectChooser, AShorterOptionListThanTheHeldOptionKeepsOkDisabledUntilTheNextPick)
{
    ui::Session session;
    epDlgEffect dialog(nullptr);
    session.OnModal(IsEffectChooser, [&](HWND hwnd) {
        dialog.OnEffectPicked(0, 3); // fly in: eight directions
        ASSERT_EQ(Count(hwnd), 8);
        Choose(hwnd, 6);
        EXPECT_EQ(dialog.GetOption(), 6);
        // The held option is 6, but the new list has only rows 0 and 1. The pick does not quietly
        // choose another row; OK stays off until a further pick, which starts from option 0.
        dialog.OnEffectPicked(0, 4); // checkerboard: two
        EXPECT_EQ(Count(hwnd), 2);
        EXPECT_FALSE(Enabled(hwnd, IDOK)) << "the held option 6 is not among two";
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
        // A WM_COMMAND sent directly gets past the disabled button, so the OK handler has to
        // refuse by itself when there is no valid choice.
        EXPECT_TRUE(::IsWindow(hwnd));
        dialog.OnEffectPicked(0, 14); // strips: the same list, the option now 0
        EXPECT_TRUE(Enabled(hwnd, IDOK));
        // A press beside every cell while one is highlighted reports no effect.
        dialog.OnEffectPicked(0, -1);
        EXPECT_FALSE(Enabled(hwnd, IDOK));
        EXPECT_FALSE(Enabled(hwnd, IDC_EFFECT_OPTION));
        EXPECT_FALSE(Enabled(hwnd, IDC_EFFECT_OPTION_LABEL));
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
        dialog.OnEffectPicked(0, 14);
        EXPECT_TRUE(Enabled(hwnd, IDOK)) << "the highlighted cell again";
        dialog.OnEffectPicked(0, 2); // appear: no options
        EXPECT_EQ(Count(hwnd), 0);
        EXPECT_FALSE(Enabled(hwnd, IDC_EFFECT_OPTION));
        // An effect without options is still a complete choice, so OK is on while the combo is
        // off.
        EXPECT_TRUE(Enabled(hwnd, IDOK));
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST(EffectList, RowsCellsAndTheirCodes)
{
    ui::Session session;
    EXPECT_EQ(epWndEffectList::RowsOf(0), 32);
    EXPECT_EQ(epWndEffectList::RowsOf(1), 5) << "four headings and one row";
    EXPECT_EQ(epWndEffectList::RowsOf(2), 32);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 800), nullptr, 0));
    epWndEffectList list;
    ASSERT_TRUE(list.Create(&parent, CRect(0, 0, 400, 790)));
    // The current kind is static and outlives any one list, so an earlier test may have left
    // another kind showing. The test therefore switches to kind 0 by clicking its header when
    // needed.
    const int kind = epWndEffectList::GetCurrentKind();
    ASSERT_GE(kind, 0);
    // Show kind 0.
    if (kind != 0)
    {
        const zRect header = epWndEffectList::GetKindRect(0);
        ::SendMessageW(list.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(header.left + 30, header.top + 5));
    }
    ASSERT_EQ(epWndEffectList::GetCurrentKind(), 0);
    // Cells stand two to a row, so 18 is alone on the left of group 0's tenth row. The points
    // below step 5 pixels above its top to reach 16 and 17, and past its bottom to reach group 1's
    // heading and then its first cell, code 256.
    const zRect last = list.GetCellRect(18);
    ASSERT_FALSE(last.IsRectEmpty()) << "group 0's last row does not show";
    struct Case
    {
        POINT at;
        int code;
    } cases[] = {
        {{last.left + 5, last.top + 5}, 18},
        {{last.right + 20, last.top + 5}, -1}, // the last row's right half has no cell
        {{last.left + 5, last.top - 5}, 16},
        {{last.right + 20, last.top - 5}, 17},
        {{last.left + 5, epWndEffectList::GetListRect().top + 8}, -1}, // group 0's heading
        {{last.left + 5, last.bottom + 5}, -1},                      // group 1's heading
        {{last.left + 5, last.bottom + 25}, 256},
    };
    for (const Case& c : cases) EXPECT_EQ(list.HitTestItem(c.at), c.code) << c.at.x << "," << c.at.y;

    // Kind 1: one row of two under the first heading.
    const zRect emphasis = epWndEffectList::GetKindRect(1);
    ::SendMessageW(list.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(emphasis.left + 30, emphasis.top + 5));
    ASSERT_EQ(epWndEffectList::GetCurrentKind(), 1);
    const zRect first = list.GetCellRect(0), second = list.GetCellRect(1);
    EXPECT_FALSE(first.IsRectEmpty());
    EXPECT_EQ(first.top, second.top);
    // A code the shown kind does not have gives an empty rectangle, which is how callers can tell
    // there is no such cell.
    EXPECT_TRUE(list.GetCellRect(2).IsRectEmpty());
    EXPECT_TRUE(list.GetCellRect(256).IsRectEmpty());
    EXPECT_EQ(list.HitTestItem(CPoint(second.left + 5, second.top + 5)), 1);
    EXPECT_EQ(list.HitTestItem(CPoint(first.left + 5, first.bottom + 25)), -1) << "the next headings hold nothing";
    list.DestroyWindow();
    parent.DestroyWindow();
}

TEST(EffectList, EachKindKeepsItsScrollPositionAndAPressSelects)
{
    ui::Session session;
    epDlgEffect dialog(nullptr);
    session.OnModal(IsEffectChooser, [&](HWND hwnd) {
        epWndEffectList& list = dialog.GetList();
        const HWND lw = list.GetSafeHwnd();
        auto show = [&](int kind) {
            const zRect header = epWndEffectList::GetKindRect(kind);
            ::SendMessageW(lw, WM_LBUTTONUP, 0, MAKELPARAM(header.left + 30, header.top + 5));
        };
        show(2);
        ASSERT_EQ(epWndEffectList::GetCurrentKind(), 2);
        // A disabled bar would mean that the rows fit and there is no position to keep, so the
        // rest of the test depends on this.
        ASSERT_TRUE(list.GetScrollBar().IsWindowEnabled()) << "kind 2's 32 rows fit the list";
        // SetScrollPos moves the thumb without sending a scroll message, so the list has to take
        // the 5 from the bar itself before another kind replaces it.
        list.GetScrollBar().SetScrollPos(5, TRUE);
        ::UpdateWindow(lw);
        ::RedrawWindow(lw, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        show(0);
        EXPECT_EQ(list.GetScrollBar().GetScrollPos(), 0);
        ::RedrawWindow(lw, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        show(2);
        EXPECT_EQ(list.GetScrollBar().GetScrollPos(), 5) << "kind 2's position kept";
        show(0);

        // A press on a cell selects it and reports it; the chooser then offers its options.
        const zRect fly = list.GetCellRect(3);
        ::SendMessageW(lw, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fly.left + 8, fly.top + 5));
        ::SendMessageW(lw, WM_LBUTTONUP, 0, MAKELPARAM(fly.left + 8, fly.top + 5));
        EXPECT_EQ(list.GetSelected(), 3);
        // The press reaches the dialog within the sent messages, so its code and the eight options
        // can be checked at once without pumping.
        EXPECT_EQ(dialog.GetCode(), 3);
        EXPECT_EQ(Count(hwnd), 8);
        EXPECT_TRUE(Enabled(hwnd, IDOK));
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
        session.SurfaceSnapshot(hwnd).SavePng(testsupport::OutputDir() + "/slideshow/effect-chooser.png");
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The list and the dialog window are gone here, yet the static kind still holds the last one
    // shown, set by the final show(0).
    EXPECT_EQ(epWndEffectList::GetCurrentKind(), 0) << "the next chooser opens on the kind shown last";
}

TEST(EffectList, ItsBorderIsTwoThemedPixelsOnEverySide)
{
    ui::Session session;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 400), nullptr, 0));
    epWndEffectList list;
    ASSERT_TRUE(list.Create(&parent, CRect(10, 10, 210, 310)));
    RECT client{};
    ::GetClientRect(list.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, 200 - 2 * epWndEffectList::kBorder);
    EXPECT_EQ(client.bottom, 300 - 2 * epWndEffectList::kBorder);
    // The client size alone could hide an uneven border, for instance 0 pixels on the left and 4
    // on the right. The offset of the client origin settles the left and top sides, and with the
    // size also the right and bottom.
    POINT origin{0, 0};
    ::ClientToScreen(list.GetSafeHwnd(), &origin);
    RECT window{};
    ::GetWindowRect(list.GetSafeHwnd(), &window);
    EXPECT_EQ(origin.x - window.left, epWndEffectList::kBorder);
    EXPECT_EQ(origin.y - window.top, epWndEffectList::kBorder);
    // The frame is painted: the parent's pixels under the border are not the background.
    ::RedrawWindow(parent.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    session.PumpUntilIdle();
    const ui::Image shot = session.SurfaceSnapshot(parent.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    // The list starts at (10, 10), so this pixel shows the parent's own background and serves as
    // the reference colour.
    const DWORD outside = shot.Pixel(5, 5);
    int framed = 0;
    // Rows 20 to 290 in steps of 10 make 28 samples. Columns 10 and 209 are the first and last
    // pixel columns of a window spanning 10 to 210, whose right edge is exclusive, so a full frame
    // counts 56.
    for (int y = 20; y < 300; y += 10)
        framed += (shot.Pixel(10, y) != outside) + (shot.Pixel(209, y) != outside);
    EXPECT_EQ(framed, 2 * 28) << "the left and right edges of the border";
    list.DestroyWindow();
    parent.DestroyWindow();
}
