// A user marks a place of the text from the Insert tab's Bookmarks; with the edit marks shown, a
// click on the bookmark's flag opens the bookmark's own dialog: renamed there, the Bookmarks
// dialog lists the new name; clicked again and deleted, the flag is gone from the page.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/text/epdlgbookmark.h"
#include "app/dialogs/text/epdlgbookmarkex.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/core/essettings.h"
#include "document/doc/espagelist.h"
#include "document/layout/estmplmark.h"

using scenario::Scenario;

namespace
{
// The option that shows the edit marks (the bookmarks' flags among them).
constexpr DWORD kEditMarksOption = 0x20000000;

std::u16string ItemText(HWND dialog, int id)
{
    WCHAR text[128] = {};
    ::GetDlgItemTextW(dialog, id, text, 128);
    return text;
}
} // namespace

TEST_F(Scenario, BookmarkClicks)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    esPageList* list = agent->GetPageList();
    ASSERT_NE(list, nullptr);
    const DWORD savedOptions = esSetting::m_Options.Options1;
    esSetting::m_Options.Options1 |= kEditMarksOption;
    Type(u"Introduction to the lesson");
    Key(VK_HOME);
    for (int i = 0; i < 12; ++i) Key(VK_RIGHT);
    session.PumpUntilIdle();

    // Marked from the Insert tab at the caret.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kBookmarks) != nullptr; }, 3000));
    session.OnModal(IDD_BOOKMARKS, [&](HWND) {
        session.Edit(IDC_BOOKMARK_NAME).Type(u"Intro");
        session.Click(IDC_BOOKMARK_ADD);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBookmarks));
    session.ExpectModalsDone();
    ASSERT_NE(list->GetBookMark(u"Intro"), nullptr) << "no bookmark was added";
    ::SetFocus(ActiveView());
    session.PumpUntilIdle();

    // The flag stands left of and above the bookmark's place.
    auto flagOnClient = [&](const WCHAR* name) {
        esTmplBookMark* mark = list->GetBookMark(name);
        POINT at{};
        const int global = list->GetMarkPosition(name, at);
        if (!mark || global < 0) return POINT{-1, -1};
        const POINT* shape = mark->GetMarkShape();
        const POINT inFlag{at.x + shape[4].x / 4, at.y - shape[1].y * 3 / 4};
        return agent->DocToClient(inFlag, agent->GetVolume()->GPageToVPage(global));
    };
    const POINT flag = flagOnClient(u"Intro");
    ASSERT_GE(flag.x, 0);
    RECT flagArea{flag.x - 12, flag.y - 12, flag.x + 12, flag.y + 12};
    ::MapWindowPoints(ActiveView(), frame, (POINT*)&flagArea, 2);
    const ui::Image marked = Shot("bookmark-flag");

    // A click on the flag: the bookmark's dialog shows its name; renamed.
    std::u16string shown;
    session.OnModal(IDD_BOOKMARKEX, [&](HWND dialog) {
        shown = ItemText(dialog, IDC_BOOKMARKEX_NAME);
        session.Edit(IDC_BOOKMARKEX_NAME).Type(u"Opening");
        session.Click(IDOK);
    });
    QuickClick(ActiveView(), flag);
    EXPECT_TRUE(WaitUntil([&] { return list->GetBookMark(u"Opening") != nullptr; }, 3000)) << "not renamed";
    session.ExpectModalsDone();
    EXPECT_EQ(shown, u"Intro");
    EXPECT_EQ(list->GetBookMark(u"Intro"), nullptr);

    // The Bookmarks dialog lists the new name.
    std::u16string listed;
    session.OnModal(IDD_BOOKMARKS, [&](HWND dialog) {
        WCHAR entry[64] = {};
        if (::SendDlgItemMessageW(dialog, IDC_BOOKMARK_NAME, CB_GETCOUNT, 0, 0) == 1)
            ::SendDlgItemMessageW(dialog, IDC_BOOKMARK_NAME, CB_GETLBTEXT, 0, (LPARAM)entry);
        listed = entry;
        session.Click(IDC_BOOKMARK_OK);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBookmarks));
    session.ExpectModalsDone();
    EXPECT_EQ(listed, u"Opening");
    ::SetFocus(ActiveView());
    session.PumpUntilIdle();

    // Clicked again and deleted: the flag is gone from the page.
    session.OnModal(IDD_BOOKMARKEX, [&](HWND) { session.Click(IDC_BOOKMARKEX_DELETE); });
    QuickClick(ActiveView(), flagOnClient(u"Opening"));
    EXPECT_TRUE(WaitUntil([&] { return list->GetBookMark(u"Opening") == nullptr; }, 3000)) << "not deleted";
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    const ui::Image gone = Shot("bookmark-gone");
    EXPECT_GT(ChangedPixels(marked, gone, flagArea), 0) << "the flag is still drawn";
    esSetting::m_Options.Options1 = savedOptions;
}
