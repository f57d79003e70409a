// A user sets up the page through its dialogs: the Home tab's Columns command answered with two
// columns (the body takes them; Ctrl+Z takes them back), the Page tab's Header and Footer button
// answered with a header of the section's own (the page gets one and header editing begins), and
// the File menu's Password entry answered with a new password: the document saved and opened
// again asks for it and shows its text only after the right one.
#include "app/tests/scenarios/scenario.h"

#include <string>

#include "app/dialogs/page/epdlgcolumn.h"
#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/dialogs/page/print/epdlgpassword.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumninfo.h"
#include "document/tables/escell.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
constexpr UINT kPageDialogsDockBar = 20000;
} // namespace

TEST_F(Scenario, PageDialogs)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Columns and a header");
    session.PumpUntilIdle();
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    ASSERT_NE(tui, nullptr);
    esCellEx* cell = tui->GetCurMainCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetColumnInfo(), nullptr);

    // Two columns from the Home tab's command.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabHome));
    session.OnModal(IDD_COLUMN, [&](HWND) {
        session.Edit(IDC_COLUMN_COUNT).Type(u"2");
        session.Click(IDC_COLUMN_OK);
    });
    // The Home tab is wider than this window: its Columns button lies past the ribbon's right
    // edge, so the command goes to the frame as the button would send it.
    main->SendMessage(WM_COMMAND, epcmd::kColumns, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_NE(cell->GetColumnInfo(), nullptr) << "the body took columns";
    EXPECT_EQ(cell->GetColumnInfo()->GetWidthsAndOffsets(nullptr, nullptr), 2);
    Shot("two-columns");
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(cell->GetColumnInfo(), nullptr) << "Ctrl+Z took the columns back";

    // A header of the section's own from the Page tab: header editing begins.
    esPageList* list = doc->GetDocument()->get_ppl();
    ASSERT_EQ(list->GetActivePage()->GetHeader(-1), nullptr);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    session.OnModal(IDD_HEADERFOOTER, [&](HWND dialog) {
        HWND combo = ::GetDlgItem(dialog, IDC_HF_HEADER_KIND);
        const RECT r = [&] {
            RECT rc{};
            ::GetClientRect(combo, &rc);
            return rc;
        }();
        // The list opened with a click and its own-kind entry chosen with the keys.
        session.Click(combo, POINT{r.right / 2, r.bottom / 2});
        session.PumpUntilIdle();
        for (int i = 0; i < epDlgHeaderFooter::kOwnKind; i++) session.Key(VK_DOWN);
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), epDlgHeaderFooter::kOwnKind);
        session.Click(IDOK);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kHeaderAndFooter));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_NE(list->GetActivePage()->GetHeader(-1), nullptr) << "the page has its own header";
    EXPECT_EQ(list->GetPageMode(), 2) << "header editing";
    Shot("header");
    Key(VK_ESCAPE);
    session.PumpUntilIdle();

    // The password from the File menu.
    xToolbarContainer* container = MainToolbarContainer();
    ASSERT_NE(container, nullptr);
    xToolbarButton* file = container->GetMenuButton();
    ASSERT_NE(file, nullptr);
    const HWND bar = main->GetDockManager()->GetDockBar(kPageDialogsDockBar)->GetPanelWnd()->GetSafeHwnd();
    RestAndClick(bar, scenario::Centre(file->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return main->GetShowMode() == eShowMenuBar; }, 3000)) << "File opened the menu view";
    xMenuBar* menu = main->GetMainMenuBar();
    ASSERT_NE(menu, nullptr);
    xToolbarButton* entry = menu->GetLeftMenuPanel()->FindButton(EP_ID_DOC_PASSWORD);
    ASSERT_NE(entry, nullptr) << "the File menu offers the password";
    session.OnModal(IDD_PASSWORD, [&](HWND) {
        session.Edit(IDC_PASSWORD_NEW).Type(u"geheim");
        session.Edit(IDC_PASSWORD_VERIFY).Type(u"geheim");
        session.Click(IDC_PASSWORD_OK);
    });
    RestAndClick(menu->GetPanelWnd()->GetSafeHwnd(), scenario::Centre(entry->GetButtonRect()));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    zwstr password;
    doc->GetDocument()->GetPassword(password);
    EXPECT_EQ(std::u16string((const WCHAR*)password), u"geheim");

    // Saved and opened again: the right password, then the text.
    const std::string path = UserFile("guarded.qrd");
    ASSERT_TRUE(doc->OnSaveDocument(testsupport::U16(path).c_str()));
    doc->OnCloseDocument();
    session.PumpUntilIdle();
    int asked = 0;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_CHECKPWD_EDIT) != nullptr; },
                    [&](HWND) {
                        ++asked;
                        session.Edit(IDC_CHECKPWD_EDIT).Type(u"geheim");
                        session.Click(IDC_CHECKPWD_OK);
                    });
    epDoc* reopened = Open(path);
    session.ExpectModalsDone();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(asked, 1) << "opening asked for the password";
    EXPECT_EQ(Text(reopened).substr(0, 7), u"Columns");
}
