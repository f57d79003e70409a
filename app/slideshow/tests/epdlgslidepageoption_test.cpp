// The page-play dialog: what it opens with, what OK builds, the page that "Specified page"
// needs, and the default switch mode it stores.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/slideshow/epdlgslidepageoption.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
// The page numbers 3, 7 and 9 differ from the list positions 0, 1 and 2, so mixing up a number and
// an index shows.
std::vector<epDlgSlidePageOption::Page> ThreePages()
{
    return {{u"One", 3}, {u"Two", 7}, {u"Three", 9}};
}

// The effect and the value are fixed patterns that this dialog does not edit; a test can check
// that they come out unchanged. The low six bits of next hold the custom rate and bits 8 and 9 the
// switch mode.
tag_SLIDEINFO Info(WORD next)
{
    tag_SLIDEINFO info;
    info.wEffect = 0x1905;
    info.wNext = next;
    info.dwValue = 0x00110022;
    return info;
}

// Records the messages the dialog asks the host to show.
class Messages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr&, UINT) override { return IDOK; }
    // Keeps the id and the style in order of arrival and answers OK at once.
    int ShowString(WORD id, UINT type) override
    {
        shown.push_back({id, type});
        return IDOK;
    }
    std::vector<std::pair<WORD, UINT>> shown;
};

// Reads the real state of the button, so it also shows what the dialog set when it opened.
bool Checked(HWND dlg, int id) { return ::SendDlgItemMessageW(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Click(HWND dlg, int id)
{
    ::SendDlgItemMessageW(dlg, id, BM_CLICK, 0, 0);
}

// Runs the dialog with the given actions; the result of DoModal.
INT_PTR RunDialog(ui::Session& session, epDlgSlidePageOption& dialog, std::function<void(HWND)> act)
{
    // Set before DoModal blocks. The actions must close the dialog themselves, or DoModal does not
    // return.
    session.OnModal([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_PAGEPLAY_PAGES) != nullptr; }, act);
    return dialog.DoModal();
}
} // namespace

// The rate word 0xFDCC has 12 in its low six bits and 1 in bits 8 and 9. The skip code 0x8007 is
// the flag 0x8000 with page number 7, which is the second page in the list. An OK without changes
// must give both back as they were.
TEST(PagePlayDialog, OpensOnTheChosenPageAndKeepsIt)
{
    ui::Session session;
    // Custom rate 12, switch mode 1, bits 6-7 and 10-15 set.
    epDlgSlidePageOption dialog(Info(0xFDCC | 0x0100), 0x8007, 12, ThreePages(), nullptr);
    // Shows that the actions ran; without it the checks inside them could be left out unnoticed.
    bool seen = false;
    INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        seen = true;
        EXPECT_TRUE(Checked(dlg, IDC_PAGEPLAY_NEXT_FIRST + 4));
        EXPECT_TRUE(Checked(dlg, IDC_PAGEPLAY_SWITCH_FIRST + 1));
        EXPECT_TRUE(Checked(dlg, IDC_PAGEPLAY_CUSTOM));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_PAGEPLAY_FPS)));
        HWND list = ::GetDlgItem(dlg, IDC_PAGEPLAY_PAGES);
        EXPECT_TRUE(::IsWindowEnabled(list));
        EXPECT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
        // Position 1 is the page with number 7.
        EXPECT_EQ(::SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetSkipCode(), 0x8007);
    tag_SLIDEINFO out = dialog.GetSlideInfo();
    EXPECT_EQ(out.wNext, 0xFDCC | 0x0100);
    EXPECT_EQ(out.wEffect, 0x1905);
    EXPECT_EQ(out.dwValue, 0x00110022u);
    EXPECT_FALSE(dialog.IsApplyAll());
}

// Starts at 0x020C, a rate of 12 and switch mode 2. Clearing the custom box removes the 12 and the
// first switch radio removes the 2, so the word ends as 0.
TEST(PagePlayDialog, CustomRateOffClearsTheRateAndDisablesTheEdit)
{
    ui::Session session;
    epDlgSlidePageOption dialog(Info(0x0200 | 12), 1, 12, ThreePages(), nullptr);
    INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        EXPECT_TRUE(Checked(dlg, IDC_PAGEPLAY_NEXT_FIRST + 1));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_PAGEPLAY_PAGES)));
        Click(dlg, IDC_PAGEPLAY_CUSTOM);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_PAGEPLAY_FPS)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_PAGEPLAY_FPS_LABEL)));
        Click(dlg, IDC_PAGEPLAY_NEXT_FIRST + 3); // End Page
        Click(dlg, IDC_PAGEPLAY_SWITCH_FIRST);
        Click(dlg, IDC_PAGEPLAY_APPLY_ALL);
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetSlideInfo().wNext, 0x0000);
    // For the first four choices the skip code is the position of the radio, without the 0x8000
    // flag.
    EXPECT_EQ(dialog.GetSkipCode(), 3);
    EXPECT_TRUE(dialog.IsApplyAll());
}

// The low six bits are 0, so the dialog opens with the custom box off and the rate edit disabled,
// although a rate of 25 is passed in.
TEST(PagePlayDialog, ARateTypedWithCustomOnIsSaved)
{
    ui::Session session;
    epDlgSlidePageOption dialog(Info(0x0000), 0, 25, ThreePages(), nullptr);
    INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_PAGEPLAY_FPS)));
        Click(dlg, IDC_PAGEPLAY_CUSTOM);
        HWND edit = ::GetDlgItem(dlg, IDC_PAGEPLAY_FPS);
        EXPECT_TRUE(::IsWindowEnabled(edit));
        ::SetWindowTextW(edit, u"12");
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    // The mask leaves out the switch mode and the higher bits, which share the word.
    EXPECT_EQ(dialog.GetSlideInfo().wNext & 0x3F, 12);
}

// The fifth radio turns on the page list but chooses no page, so OK must refuse, show one message
// and keep the dialog open.
TEST(PagePlayDialog, SpecifiedPageWithoutAPageSaysSoAndStaysOpen)
{
    ui::Session session;
    // Must exist before the dialog runs, so that its message is recorded here.
    Messages messages;
    epDlgSlidePageOption dialog(Info(0x0000), 2, 25, ThreePages(), nullptr);
    bool stayed = false;
    INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        Click(dlg, IDC_PAGEPLAY_NEXT_FIRST + 4);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_PAGEPLAY_PAGES)));
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        // Read before Cancel is sent, which closes the window in any case.
        stayed = ::IsWindow(dlg) && ::IsWindowVisible(dlg);
        ::SendMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, 3288);
    EXPECT_EQ(messages.shown[0].second, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(dialog.GetSkipCode(), 2) << "nothing taken from a refused OK";
}

// The next-page choice is 3 and the switch mode 2, so the stored number tells which of the two was
// taken.
TEST(PagePlayDialog, SetAsDefaultStoresTheSwitchModeRadio)
{
    // Comes first so that the setting is written to the test's own folders.
    uitest::UserFolders folders;
    // The default is a static shared by the whole program, so it is saved here and put back by
    // hand below.
    const int saved = tag_SLIDEINFO::def_next_mode;
    tag_SLIDEINFO::def_next_mode = 0;
    ui::Session session;
    // Next-page choice 3 (End Page) and switch mode 2: the stored default is the switch mode.
    epDlgSlidePageOption dialog(Info(0x0000), 3, 25, ThreePages(), nullptr);
    INT_PTR result = RunDialog(session, dialog, [&](HWND dlg) {
        Click(dlg, IDC_PAGEPLAY_SWITCH_FIRST + 2);
        Click(dlg, IDC_PAGEPLAY_SET_DEFAULT);
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    // Copied before the old default is put back, because the checks come after that.
    const int now = tag_SLIDEINFO::def_next_mode;
    tag_SLIDEINFO::def_next_mode = saved;
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(now, 2);
    // 77 is no switch mode, so a setting that was not written cannot pass for a stored one.
    EXPECT_EQ((int)xProfile().GetInt(u"Settings", u"SwitchMode", 77), 2);
    EXPECT_EQ((dialog.GetSlideInfo().wNext >> 8) & 3, 2);
}
