// A user turns on a view mark through the options: File, then Options in the menu view, the
// "Paragraph Breaks" mark ticked on the view page, OK: the paragraph's end shows its mark; after
// the program starts again the mark is still on (the profile kept it).
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/page/epdlgoptions.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "document/core/essettings.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"

using scenario::Centre;
using scenario::Ink;
using scenario::Scenario;

namespace
{
constexpr UINT kOptionsEntry = 934;
constexpr DWORD kBreakMark = 0x08000000;
constexpr int kBreakBox = 5480;
} // namespace

TEST_F(Scenario, OptionsDialog)
{
    ASSERT_TRUE(Start());
    esSetting::m_Options.Options2 &= ~kBreakMark;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"one two three four five six seven eight");
    // The caret at the line's start, away from where the mark will stand.
    Key(VK_HOME);
    doc->GetDocument()->UpdateAllViews();
    session.PumpUntilIdle();
    const RECT viewOnFrame = ViewOnFrame();
    const ui::Image before = Shot("no-marks");
    // The text's ink; the paragraph's mark stands just right of it.
    const Ink text = InkIn(before, RECT{viewOnFrame.left + 60, viewOnFrame.top + 60, viewOnFrame.right - 20,
                                        viewOnFrame.bottom - 20});
    ASSERT_GT(text.dark, 0) << "the text is not on the screen";
    const RECT behind{text.box.right + 1, text.box.top - 4, text.box.right + 24, text.box.bottom + 4};

    bool shown = false;
    session.OnModal(IDD_OPTIONS, [&](HWND dialog) {
        shown = true;
        HWND page = session.Page(IDD_OPTIONS_VIEW);
        ASSERT_NE(page, nullptr) << "the options open on no view page";
        EXPECT_EQ(::IsDlgButtonChecked(page, kBreakBox), (UINT)BST_UNCHECKED);
        HWND box = ::GetDlgItem(page, kBreakBox);
        RECT r{};
        ::GetClientRect(box, &r);
        session.Click(box, POINT{6, r.bottom / 2});
        session.PumpUntilIdle();
        EXPECT_EQ(::IsDlgButtonChecked(page, kBreakBox), (UINT)BST_CHECKED) << "the click did not tick the box";
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("options")));
        session.Click(IDOK);
    });
    // File opens the menu view; Options is its entry.
    {
        ASSERT_TRUE(ClickFileMenuButton());
        xMenuBar* menu = main->GetMainMenuBar();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return main->GetShowMode() == eShowMenuBar; }, 3000)) << "File opened no menu view";
        xToolbarButton* entry = menu->GetLeftMenuPanel()->FindButton(kOptionsEntry);
        ASSERT_NE(entry, nullptr) << "the menu view offers no Options";
        RestAndClick(menu->GetPanelWnd()->GetSafeHwnd(), Centre(entry->GetButtonRect()));
        session.PumpUntilIdle();
    }
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "Options showed no dialog";
    EXPECT_NE(esSetting::m_Options.Options2 & kBreakMark, 0u);
    EXPECT_NE(xProfile().GetInt(u"Options", u"Options2", 0) & kBreakMark, 0u) << "the profile was not written";
    if (main->GetShowMode() == eShowMenuBar) Key(VK_ESCAPE);
    session.PumpUntilIdle();
    const ui::Image marked = Shot("marks");
    EXPECT_GT(ChangedPixels(before, marked, behind), 5) << "the paragraph's end shows no mark";

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
    esSetting::m_Options.Options2 &= ~kBreakMark;
    ASSERT_TRUE(Restart());
    EXPECT_NE(esSetting::m_Options.Options2 & kBreakMark, 0u) << "the mark was not kept";
    EXPECT_EQ(Finish(), 0);
}
