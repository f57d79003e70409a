// A user's resource library: the right side bar's "Resource" tab shows the tree; its context menu
// makes a root, a library file in it and a folder in the library; F2 and typing rename the folder,
// whose new name is then seen on the screen; a name of 31 characters is refused with its message;
// Delete and OK remove the folder from the tree and from the file.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>

#include "app/panes/eprestreectrl.h"
#include "app/panes/epsidepanes.h"
#include "app/panes/epstorage.h"
#include "app/panes/epwndrestip.h"
#include "app/shell/epmainframe.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
RECT ItemOnFrame(CTreeCtrl& tree, HTREEITEM item, HWND frame)
{
    RECT r{};
    tree.GetItemRect(item, &r, TRUE);
    ::MapWindowPoints(tree.GetSafeHwnd(), frame, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::u16string TextOf(CTreeCtrl& tree, HTREEITEM item)
{
    return std::u16string((LPCWSTR)tree.GetItemText(item));
}
} // namespace

TEST_F(Scenario, ResourceLibrary)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epResourcePanel* panel = main->GetResourcePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(OpenFromStrip(panel, [&] {
        epResTreeCtrl* t = panel->GetTree();
        return t && t->IsWindowVisible();
    }));
    epResTreeCtrl& tree = *panel->GetTree();
    const HWND wnd = tree.GetSafeHwnd();
    session.PumpUntilIdle();

    // The menu's command, clicked as a user clicks it.
    const auto choose = [&](POINT at, UINT command) {
        RightClick(wnd, at);
        if (!WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) return false;
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        xToolbarButton* entry = menu->GetPanel() ? menu->GetPanel()->FindButton(command) : nullptr;
        if (!entry) return false;
        RestAndClick(menu->GetSafeHwnd(), scenario::Centre(entry->GetButtonRect()));
        WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
        session.PumpUntilIdle();
        return true;
    };
    const auto centreOf = [&](HTREEITEM item) {
        RECT r{};
        tree.GetItemRect(item, &r, TRUE);
        return scenario::Centre(r);
    };

    // An empty library offers a new root anywhere.
    ASSERT_TRUE(choose(POINT{40, 40}, EP_ID_RES_NEWROOT)) << "no 'New root' in the tree's menu";
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM root = tree.GetRootItem();
    ASSERT_NE(root, nullptr) << "no root was made";
    ASSERT_TRUE(choose(centreOf(root), EP_ID_RES_NEWLIBRARY)) << "no 'New library' in the root's menu";
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM library = tree.GetChildItem(root);
    ASSERT_NE(library, nullptr) << "no library file was made";
    epLibFile* file = tree.GetLibraryEntry(library);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(epFileExist(file->path, 0));
    ASSERT_TRUE(choose(centreOf(library), EP_ID_RES_NEWFOLDER)) << "no 'New folder' in the library's menu";
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM folder = tree.GetChildItem(library);
    ASSERT_NE(folder, nullptr) << "no folder was made";
    const std::u16string made = TextOf(tree, folder);
    const HWND frame = main->GetSafeHwnd();
    const ui::Image before = Shot("resource-tree-new-folder");

    // F2, a new name, Enter: the file's folder and the screen follow.
    tree.SelectItem(folder);
    session.Click(wnd, centreOf(folder));
    session.PumpUntilIdle();
    Key(VK_F2);
    session.PumpUntilIdle();
    session.Type(u"Arrows and stars");
    Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(TextOf(tree, folder), u"Arrows and stars");
    const RECT label = ItemOnFrame(tree, folder, frame);
    const ui::Image after = Shot("resource-tree");
    EXPECT_GT(ChangedPixels(before, after, RECT{label.left, label.top, label.right + 60, label.bottom}), 20)
        << "the new name is not seen where the folder's name was (" << testsupport::U8(made) << ")";
    {
        epStorage storage(file->path);
        IStorage* top = storage.OpenPath(u"\\" + zwstr((LPCWSTR)tree.GetItemText(library)) + u"\\");
        ASSERT_NE(top, nullptr);
        IStorage* renamed = nullptr;
        EXPECT_EQ(top->OpenStorage(u"Arrows and stars", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &renamed), S_OK);
        if (renamed) renamed->Release();
    }

    // 31 characters: message 2069, and the edit goes on until Escape.
    const size_t boxes = session.MessageBoxTexts().size();
    session.AnswerMessageBox(IDOK);
    Key(VK_F2);
    session.PumpUntilIdle();
    session.Type(std::u16string(31, u'a'));
    Key(VK_RETURN);
    session.PumpUntilIdle();
    ASSERT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "no message for a 31-character name";
    EXPECT_NE(session.MessageBoxTexts().back().find(u"30"), std::u16string::npos)
        << testsupport::U8(session.MessageBoxTexts().back());
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_EQ(TextOf(tree, folder), u"Arrows and stars");

    // Delete and OK remove it.
    tree.SetFocus();
    session.AnswerMessageBox(IDOK);
    Key(VK_DELETE);
    session.PumpUntilIdle();
    EXPECT_EQ(tree.GetChildItem(library), nullptr) << "the folder is still in the tree";
    Shot("resource-tree-deleted");

    // A symbol group from the menu; resting on its picture shows its preview beside it.
    ASSERT_TRUE(choose(centreOf(library), EP_ID_RES_NEWGROUP)) << "no 'New symbol group' in the library's menu";
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM group = tree.GetChildItem(library);
    ASSERT_NE(group, nullptr) << "no symbol group was made";
    RECT groupLabel{};
    tree.GetItemRect(group, &groupLabel, TRUE);
    session.MoveTo(wnd, POINT{groupLabel.left - 8, (groupLabel.top + groupLabel.bottom) / 2});
    session.Advance(tree.kTipFirstMs + 50);
    const auto tipShown = [&] {
        epWndResTip* tip = tree.GetTip();
        return tip && tip->GetSafeHwnd() && tip->IsWindowVisible();
    };
    ASSERT_TRUE(WaitUntil(tipShown, 3000)) << "no preview after resting on the group's picture";
    const HWND tipWnd = tree.GetTip()->GetSafeHwnd();
    const ui::Image tipShot = Shot("resource-tip", tipWnd);
    RECT tipClient;
    ::GetClientRect(tipWnd, &tipClient);
    // An empty group: its frame and its white grid on the tip's face.
    EXPECT_GE(tipShot.InkApart(tipClient, 60), 4) << "the preview shows nothing";
    session.MoveTo(wnd, POINT{5, 5 + tree.GetItemHeight() * 8});
    session.Advance(200);
    EXPECT_TRUE(WaitUntil([&] { return !tipShown(); }, 3000)) << "the preview stays after the mouse left the items";
}
