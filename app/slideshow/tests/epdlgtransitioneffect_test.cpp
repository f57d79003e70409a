// The page-transition dialog: the entries it opens on, what OK builds from the speed and delay,
// and the preview a pick plays. The dialog is kept as test-output/slideshow/transition.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <functional>

#include "app/slideshow/epdlgtransitioneffect.h"
#include "app/tests/shownchild.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
// The second transition sits in the high word of dwValue. The 0x1234 below it is a marker that has
// to come through the dialog unchanged. In wEffect the high byte is the number of steps and the
// low byte the effect.
tag_SLIDEINFO Info(WORD effect, WORD next, WORD second)
{
    tag_SLIDEINFO info;
    info.wEffect = effect;
    info.wNext = next;
    info.dwValue = (DWORD)second << 16 | 0x1234;
    return info;
}

// A light page of the size asked for.
CBitmap* WhitePage(CDC* dc, SIZE fit)
{
    // Created with new and handed to the caller; nothing here deletes it.
    auto* bitmap = new CBitmap;
    // Made from the given context and not from the memory one: a new memory context holds a
    // monochrome bitmap, and a bitmap compatible with it would have no colours. The height is
    // three quarters of the space, so 240 gives 180.
    bitmap->CreateCompatibleBitmap(dc, fit.cx, fit.cy * 3 / 4);
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = mem.SelectObject(bitmap);
    const RECT all{0, 0, fit.cx, fit.cy * 3 / 4};
    mem.FillSolidRect(&all, RGB(250, 250, 240));
    // A bitmap can be selected into one context at a time, so it has to be released here before
    // the caller can select it into its own.
    mem.SelectObject(old);
    return bitmap;
}

using apptest::ShownChild;

// The shown tab's list of transitions.
HWND ShownList(HWND dlg) { return ShownChild(dlg, IDC_SWITCHING_LIST); }

// LB_SETCURSEL moves the selection without notifying anyone, so the change message is sent to the
// list's parent by hand. Without it the dialog would neither play nor store the pick.
void Pick(HWND list, int entry)
{
    ::SendMessageW(list, LB_SETCURSEL, (WPARAM)entry, 0);
    ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(IDC_SWITCHING_LIST, LBN_SELCHANGE), (LPARAM)list);
}

bool Checked(HWND dlg, int id) { return ::SendDlgItemMessageW(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

INT_PTR RunDialog(ui::Session& session, epDlgTransitionEffect& dialog, std::function<void(HWND)> act)
{
    // The speed box's id picks out this dialog. The actions have to close it, since DoModal waits
    // for that.
    session.OnModal([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_TRANSITION_SPEED) != nullptr; }, act);
    return dialog.DoModal();
}

} // namespace

// Numbers the dialog does not know are replaced and known ones kept: effect 200 at 20 steps is
// saved as effect 0 at 25 steps, while a second transition of 255 stays.
TEST(TransitionDialog, StoredIdsOpenOnTheirEntriesAndAnUnknownSpeedSavesAsTheDefault)
{
    ui::Session session;
    testsupport::ManualClock clock{50000};
    // Effect 200 (no such transition) at speed 20; the second transition random.
    const tag_SLIDEINFO info = Info((WORD)(20 << 8 | 200), 0x4105, 255);
    epDlgTransitionEffect dialog(&info, WhitePage, nullptr);
    bool seen = false;
    const INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        seen = true;
        HWND list = ShownList(dlg);
        ASSERT_TRUE(list);
        // Entry 0 is no transition, entries 1 to 57 are the transitions and entry 58 is the random
        // one, stored as 255.
        EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 59);
        EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
        // The first speed is 25 steps, the default for a number the list lacks.
        EXPECT_EQ(::SendDlgItemMessageW(dlg, IDC_TRANSITION_SPEED, CB_GETCURSEL, 0, 0), 0);
        EXPECT_FALSE(Checked(dlg, IDC_TRANSITION_DELAY_ON));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_TRANSITION_DELAY)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_TRANSITION_SOUND)));
        // The second tab shows the random entry.
        HWND tab = ::GetDlgItem(dlg, IDC_TRANSITION_TAB);
        RECT item{};
        ::SendMessageW(tab, TCM_GETITEMRECT, 1, (LPARAM)&item);
        // Presses the middle of the second label, so that the dialog is notified and changes the
        // page.
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        ::SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(tab, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(::SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
        HWND second = ShownList(dlg);
        ASSERT_TRUE(second);
        // Both tabs have a list with the same id, so this shows that the page really changed.
        EXPECT_NE(second, list);
        EXPECT_EQ(::SendMessageW(second, LB_GETCURSEL, 0, 0), 58);
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(result, IDOK);
    const tag_SLIDEINFO out = dialog.GetSlideInfo();
    EXPECT_EQ(out.wEffect, 25 << 8) << "effect 0 at 25 steps";
    EXPECT_EQ(out.dwValue >> 16, 255u) << "the random second transition is kept";
    EXPECT_EQ(out.dwValue & 0xFFFF, 0x1234u);
    EXPECT_EQ(out.wNext, 0x4105) << "no delay was set: bits 10-13 stay 0";
}

// The delay is in bits 10 to 13. The word starts as 0xE7FF with a delay of 9 and must end as
// 0xD7FF with a delay of 5.
TEST(TransitionDialog, ADelayOfFiveIsStoredWithTheOtherBitsOfItsWordKept)
{
    ui::Session session;
    testsupport::ManualClock clock{50000};
    // Delay 9 stored; bits 0-9 and 14-15 set around it.
    const tag_SLIDEINFO info = Info(30 << 8 | 3, 0xC000 | 9 << 10 | 0x3FF, 0);
    epDlgTransitionEffect dialog(&info, WhitePage, nullptr);
    RunDialog(session, dialog, [&](HWND dlg) {
        EXPECT_TRUE(Checked(dlg, IDC_TRANSITION_DELAY_ON));
        HWND edit = ::GetDlgItem(dlg, IDC_TRANSITION_DELAY);
        EXPECT_TRUE(::IsWindowEnabled(edit));
        WCHAR text[16] = {};
        ::GetWindowTextW(edit, text, 16);
        EXPECT_EQ(std::u16string(text), u"9");
        EXPECT_EQ(::SendDlgItemMessageW(dlg, IDC_TRANSITION_SPEED, CB_GETCURSEL, 0, 0), 2) << "30 steps";
        EXPECT_EQ(::SendMessageW(ShownList(dlg), LB_GETCURSEL, 0, 0), 3);
        ::SetWindowTextW(edit, u"5");
        ::SendDlgItemMessageW(dlg, IDC_TRANSITION_ALL_PAGES, BM_CLICK, 0, 0);
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    const tag_SLIDEINFO out = dialog.GetSlideInfo();
    EXPECT_EQ(out.wNext, 0xC000 | 5 << 10 | 0x3FF);
    EXPECT_EQ(out.wEffect, 30 << 8 | 3);
    EXPECT_TRUE(dialog.IsAllPages());
}

// The edit still holds the stored 7 when OK is pressed. The cleared box decides, so 0x1D00 becomes
// 0x0100.
TEST(TransitionDialog, ClearingTheDelayBoxStoresNoDelayWhateverTheEditShows)
{
    ui::Session session;
    testsupport::ManualClock clock{50000};
    const tag_SLIDEINFO info = Info(25 << 8, 0x0100 | 7 << 10, 0);
    epDlgTransitionEffect dialog(&info, WhitePage, nullptr);
    RunDialog(session, dialog, [&](HWND dlg) {
        ::SendDlgItemMessageW(dlg, IDC_TRANSITION_DELAY_ON, BM_CLICK, 0, 0);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_TRANSITION_DELAY)));
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.GetSlideInfo().wNext, 0x0100);
    EXPECT_FALSE(dialog.IsAllPages());
}

// Opened without slide data, so no transition is stored at first and the preview count starts at
// 0.
TEST(TransitionDialog, APickPlaysItsPreviewAndIsStored)
{
    ui::Session session;
    // The clock belongs to the test, which is why the time a preview takes can be compared
    // exactly.
    testsupport::ManualClock clock{50000};
    epDlgTransitionEffect dialog(nullptr, WhitePage, nullptr);
    RunDialog(session, dialog, [&](HWND dlg) {
        ::UpdateWindow(dlg);
        HWND list = ShownList(dlg);
        ASSERT_TRUE(list);
        // Taken after the first paint, so that the difference covers just the preview of this
        // pick: 200 + 1040 = 1240 ms.
        const DWORD before = GetTickCount();
        Pick(list, 1);
        EXPECT_EQ(dialog.GetPreviewCount(), 1);
        EXPECT_EQ(dialog.GetPreviewedEffect(), 1);
        // The pause, then 26 frames of 40 ms.
        EXPECT_EQ(GetTickCount() - before, 200u + 26 * 40);
        ::SendDlgItemMessageW(dlg, IDC_TRANSITION_SPEED, CB_SETCURSEL, 3, 0);
        ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_TRANSITION_SPEED, CBN_SELCHANGE),
                       (LPARAM)::GetDlgItem(dlg, IDC_TRANSITION_SPEED));
        // A new speed plays the picked transition again without another pick.
        EXPECT_EQ(dialog.GetPreviewCount(), 2);
        Pick(list, 58);
        EXPECT_EQ(dialog.GetPreviewCount(), 3);
        // The effect actually played is reported and not the entry number 58.
        EXPECT_LE(dialog.GetPreviewedEffect(), 57) << "a random pick plays one of the transitions";
        Pick(list, 0);
        EXPECT_EQ(dialog.GetPreviewCount(), 3) << "no transition plays nothing";
        // Picks a transition again after entry 0, so that OK has effect 1 to store.
        Pick(list, 1);
        ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
        session.SurfaceSnapshot(dlg).SavePng(testsupport::OutputDir() + "/slideshow/transition.png");
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    const tag_SLIDEINFO out = dialog.GetSlideInfo();
    // The fourth speed is 45 steps, which gives 0x2D01 with effect 1.
    EXPECT_EQ(out.wEffect, 45 << 8 | 1);
    EXPECT_EQ(out.dwValue >> 16, 0u);
}

// No pick is made here: the preview comes from the effect the dialog was opened with, 54, and
// starts with painting.
TEST(TransitionDialog, AStoredTransitionPlaysOnTheFirstPaint)
{
    ui::Session session;
    testsupport::ManualClock clock{50000};
    const tag_SLIDEINFO info = Info(25 << 8 | 54, 0, 0);
    epDlgTransitionEffect dialog(&info, WhitePage, nullptr);
    RunDialog(session, dialog, [&](HWND dlg) {
        ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The forced paint is done when RedrawWindow returns, so the count can be read straight
        // away; a single preview is expected.
        EXPECT_EQ(dialog.GetPreviewCount(), 1);
        EXPECT_EQ(dialog.GetPreviewedEffect(), 54);
        ::SendMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
}
