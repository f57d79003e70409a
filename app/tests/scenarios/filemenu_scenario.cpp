// The File button as a new user meets it: a click turns the whole window into the menu view, a
// column of file commands with their captions, the version lines at its foot and the window
// buttons at the top right; New there shows the new-document panel; the return arrow gives the
// documents back with the ribbon, caption and status bar as they were; with a document open, Save As writes it through the
// save dialog. On the X11 screen every click goes through the X server and the pixels come from it.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epstartpanels.h"
#include "base/zsystem.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"

#include <sys/stat.h>
#include <string>

using scenario::Centre;
using scenario::OnFrame;
using scenario::Scenario;

namespace
{
constexpr UINT kNew = 1857, kSaveAs = 57604, kReturn = 248;
constexpr UINT kEntries[] = {1857, 1858, 57603, 57604, 34897, 34909, 34922, 57607, 57609, 34490, 1454, 34786, 934};


} // namespace

TEST_F(Scenario, FileMenu)
{
    ASSERT_TRUE(Start());
    const HWND bar = MainBarWindow();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(MainToolbarContainer(), nullptr);
    ASSERT_NE(FileMenuButton(), nullptr) << "the tab strip has a File button";
    xMenuBar* menu = main->GetMainMenuBar();
    ASSERT_NE(menu, nullptr);
    const HWND view = menu->GetPanelWnd()->GetSafeHwnd();
    // Back from the menu view the frame shows its documents (the last of its editing modes).
    const eShowMode editing = eShowNormal;
    // The hand rests in the middle of the client area for the pictures that are compared.
    RECT client{};
    ::GetClientRect(frame, &client);
    const POINT rest{client.right / 2, client.bottom - client.bottom / 3};
    session.MoveTo(frame, rest);
    session.PumpUntilIdle();
    const ui::Image before = Shot("before");
    ASSERT_TRUE(before.valid());

    // 1. The File button opens the menu view over the whole client area.
    ASSERT_TRUE(ClickFileMenuButton());
    ASSERT_TRUE(WaitUntil([&] { return main->GetShowMode() == eShowMenuBar; }, 3000)) << "File opened the menu view";
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(view) != FALSE; }, 3000));
    RECT covered{}, whole{};
    ::GetWindowRect(view, &covered);
    ::GetClientRect(frame, &whole);
    ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&whole), 2);
    EXPECT_EQ(covered.left, whole.left);
    EXPECT_EQ(covered.top, whole.top);
    EXPECT_EQ(covered.right, whole.right) << "the view covers the client area";
    EXPECT_EQ(covered.bottom, whole.bottom);
    const ui::Image shown = Shot("menu-view");
    ASSERT_TRUE(shown.valid());
    xLeftMenuPanel* left = menu->GetLeftMenuPanel();
    ASSERT_NE(left, nullptr);
    for (UINT id : kEntries)
    {
        xToolbarButton* entry = left->FindButton(id);
        ASSERT_NE(entry, nullptr) << "the left menu offers " << id;
        const zRect face = entry->GetButtonRect();
        EXPECT_GE(face.top, zPixel(85)) << "entries start below the top margin";
        EXPECT_GT(shown.InkApart(OnFrame(frame, view, face), 90), 3) << "entry " << id << " shows its caption";
    }
    const zRect column = left->GetRect();
    const zRect foot(column.left, column.bottom - zPixel(60), column.right, column.bottom);
    EXPECT_GT(shown.InkApart(OnFrame(frame, view, foot), 90), 40) << "the version lines at the column's foot";
    const zRect caption = menu->GetCaptionBar()->GetRect();
    const zRect buttons(caption.right - zPixel(140), caption.top, caption.right, caption.bottom);
    EXPECT_GT(shown.InkApart(OnFrame(frame, view, buttons), 90), 10) << "the window buttons at the top right";

    // 2. New in the menu view shows the new-document panel on its right, and the view stays.
    RestAndClick(view, Centre(left->FindButton(kNew)->GetButtonRect()));
    session.PumpUntilIdle();
    EXPECT_NE(dynamic_cast<xxNewFilePanel*>(menu->GetRightPanel()), nullptr) << "New showed the new-document panel";
    EXPECT_EQ(session.PendingModals(), 0u);
    EXPECT_EQ(main->GetShowMode(), eShowMenuBar) << "the menu view stays";

    // 3. The return arrow gives the documents and the ribbon back as they were.
    xToolbarButton* arrow = left->GetFirstButton();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isKindOf(u"xReturnButton"));
    EXPECT_EQ(arrow->GetButtonInfo()->m_nID, kReturn);
    RestAndClick(view, Centre(arrow->GetButtonRect()));
    EXPECT_TRUE(WaitUntil([&] { return main->GetShowMode() == editing; }, 3000)) << "the arrow went back";
    EXPECT_FALSE(::IsWindowVisible(view));
    EXPECT_TRUE(::IsWindowVisible(bar)) << "the ribbon is back";
    session.MoveTo(frame, rest);
    session.MoveTo(frame, rest);
    session.PumpUntilIdle();
    const ui::Image after = Shot("back");
    ASSERT_TRUE(after.valid());
    // The caption and the ribbon above the documents look as before (start-up's mode shows no
    // status bar; the documents' mode does, and enables the commands that need it).
    RECT area{}, frameBox{};
    ::GetWindowRect(frame, &frameBox);
    if (CWnd* mdi = main->GetClientWindow()) ::GetWindowRect(mdi->GetSafeHwnd(), &area);
    area = RECT{area.left - frameBox.left, area.top - frameBox.top, area.right - frameBox.left,
                area.bottom - frameBox.top};
    EXPECT_GT(area.bottom - area.top, 100) << "the documents' area is back";
    ASSERT_EQ(after.width(), before.width());
    ASSERT_EQ(after.height(), before.height());
    EXPECT_LT(ChangedPixels(before, after, RECT{0, 0, before.width(), area.top}), before.width() * 3)
        << "the caption and the ribbon look as before";

    // 4. With a document open, Save As from the menu view writes it through the save dialog.
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Saved from the menu");
    ASSERT_TRUE(ClickFileMenuButton());
    ASSERT_TRUE(WaitUntil([&] { return main->GetShowMode() == eShowMenuBar; }, 3000));
    const std::string path = UserFile("from-menu.qrd");
    bool saved = false;
    session.AnswerFileDialog([&](HWND dialog) {
        saved = true;
        session.FileDialogChoose(dialog, testsupport::U16(path));
    });
    RestAndClick(view, Centre(left->FindButton(kSaveAs)->GetButtonRect()));
    session.PumpUntilIdle();
    EXPECT_TRUE(saved) << "Save As showed the save dialog";
    struct stat st{};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path << " was written";
    EXPECT_EQ(main->GetShowMode(), editing) << "the saved document is shown";
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
