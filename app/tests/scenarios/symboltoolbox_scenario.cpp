// A teacher keeps a drawing at hand: a rectangle drawn and copied with Ctrl+C goes into a symbol
// group of the "Symbols" tab through the pane's Paste and the name dialog, and its cell shows
// the rectangle; a click on the cell and one on the page place a second rectangle. Pasted into
// a library of the "Resource" tab, the drawing becomes an item, which a drag from the tree
// places on the page. On the X server a file manager's copy of a library file (a text/uri-list)
// pastes into a root.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdlib>

#include <map>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/panes/eprestreectrl.h"
#include "app/panes/epsidepanes.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/epdlgtoolitem.h"
#include "app/panes/epwndtoolbox.h"
#include "app/panes/eptoolboxselection.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/tests/scenarios/xclipowner.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xbtninfo.h"

using scenario::Scenario;

namespace
{
// A point of the canvas in document coordinates.
POINT Doc(esCanvas* canvas, POINT internal)
{
    Gdiplus::Point p(internal.x, internal.y);
    canvas->ToExternal(&p, 1);
    return POINT{p.X, p.Y};
}

int ShapeCount(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext()) ++n;
    return n;
}
} // namespace

TEST_F(Scenario, SymbolToolBox)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    // A drawing page: its copy is the drawing's, not the text's.
    esCanvas* canvas = AddDrawingSection();
    ASSERT_NE(canvas, nullptr);
    HWND viewWnd = ActiveView();
    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };

    // What the menus showed, by command.
    std::map<UINT, std::u16string> captions;
    const auto choose = [&](HWND wnd, POINT where, UINT command) {
        RightClick(wnd, where);
        if (!WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) return false;
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        for (xToolbarButton* b = menu->GetPanel() ? menu->GetPanel()->GetFirstButton() : nullptr; b; b = b->GetNextButton())
            if (!b->IsSeparator() && b->GetButtonInfo())
                captions[b->GetButtonInfo()->m_nID] = b->GetText() ? std::u16string(b->GetText()) : std::u16string();
        if (command == EP_ID_RES_TOTOOLBOX) Shot("resource-tree-menu");
        xToolbarButton* entry = menu->GetPanel() ? menu->GetPanel()->FindButton(command) : nullptr;
        if (!entry)
        {
            Key(VK_ESCAPE);
            return false;
        }
        RestAndClick(menu->GetSafeHwnd(), scenario::Centre(entry->GetButtonRect()));
        WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
        session.PumpUntilIdle();
        return true;
    };
    // A rectangle drawn, selected and copied.
    DrawWithTool(viewWnd, epcmd::kRectangle, at(15, 30), at(30, 50));
    ASSERT_EQ(ShapeCount(canvas), 1) << "the rectangle tool made no rectangle";
    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    const zRect drawn = canvas->GetFirstChild()->GetSolidRect(1);
    session.Click(viewWnd, agent->DocToClient(Doc(canvas, POINT{drawn.left, (drawn.top + drawn.bottom) / 2}), -1));
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_TRUE(canvas->IsSelected(canvas->GetFirstChild())) << "a click on the rectangle's edge did not select it";
    // Copy (the clipboard commands have scenarios of their own).
    ::SendMessageW(viewWnd, WM_COMMAND, 57634, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([] { return ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(u"YRK Graphics")) != 0; }, 3000))
        << "Ctrl+C put no drawing on the clipboard";

    // The "Resource" tab: a root, a library and a symbol group from the tree's menu, and the
    // group handed to the tool box.
    epResourcePanel* resources = main->GetResourcePanel();
    ASSERT_TRUE(OpenFromStrip(resources, [&] {
        epResTreeCtrl* t = resources->GetTree();
        return t && t->IsWindowVisible();
    }));
    epResTreeCtrl& tree = *resources->GetTree();
    const HWND treeWnd = tree.GetSafeHwnd();
    const auto centreOf = [&](HTREEITEM item) {
        RECT r{};
        tree.GetItemRect(item, &r, TRUE);
        return scenario::Centre(r);
    };
    ASSERT_TRUE(choose(treeWnd, POINT{40, 40}, EP_ID_RES_NEWROOT));
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM root = tree.GetRootItem();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(choose(treeWnd, centreOf(root), EP_ID_RES_NEWLIBRARY));
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM library = tree.GetChildItem(root);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(choose(treeWnd, centreOf(library), EP_ID_RES_NEWGROUP));
    Key(VK_RETURN);
    session.PumpUntilIdle();
    HTREEITEM group = tree.GetChildItem(library);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(choose(treeWnd, centreOf(group), EP_ID_RES_TOTOOLBOX)) << "no 'Add to the tool box' for the group";
    // The menu names its commands by their captions, not by their descriptions or numbers.
    const std::map<UINT, std::u16string> expected{{EP_ID_RES_NEWROOT, u"New Root"}, {EP_ID_RES_COPY, u"Copy"},
                                                  {EP_ID_RES_PASTE, u"Paste"}, {EP_ID_RES_NOTHING, u"Update"},
                                                  {EP_ID_RES_TOTOOLBOX, u"Add to Tool Box"},
                                                  {EP_ID_RES_PROPERTIES, u"Properties"}};
    for (const auto& [id, text] : expected)
        EXPECT_EQ(testsupport::U8(captions[id]), testsupport::U8(text)) << "the tree's menu entry " << id;

    // The "Symbols" tab: Paste from the pane's menu, the name dialog's OK, the cell on screen.
    epToolBoxPanel* symbols = main->GetToolBoxPanel();
    ASSERT_TRUE(OpenFromStrip(symbols, [&] {
        epWndToolBox* b = symbols->GetToolBox();
        return b && b->IsWindowVisible();
    }));
    epWndToolBox& box = *symbols->GetToolBox();
    const HWND boxWnd = box.GetSafeHwnd();
    session.PumpUntilIdle();
    ASSERT_NE(box.groups.current, nullptr) << "the group is not in the tool box";
    const RECT content = box.groups.content;
    session.OnModal(IDD_TOOLITEM, [&](HWND) { session.Click(IDC_TOOLITEM_OK); });
    ASSERT_TRUE(choose(boxWnd, POINT{content.left + 10, content.top + 10}, 901)) << "no Paste in the tool box's menu";
    EXPECT_EQ(testsupport::U8(captions[743]), "View Mode 1");
    EXPECT_EQ(testsupport::U8(captions[750]), "Edit Symbol");
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    epSymbolList* list = box.groups.current->GetList();
    ASSERT_EQ(list->count, 1) << "the pasted drawing is not in the group";
    const RECT cell = list->first->cell;
    const RECT cellOnPane{content.left + cell.left, content.top + cell.top, content.left + cell.right, content.top + cell.bottom};
    box.Invalidate(FALSE);
    session.Advance(100);
    session.PumpUntilIdle();
    const ui::Image paneShot = Shot("toolbox", boxWnd);
    EXPECT_GT(paneShot.InkApart(cellOnPane, 60), 4) << "the symbol's cell shows nothing";
    // A change of the look draws the symbols afresh rather than from their kept pictures.
    EXPECT_FALSE(list->pictures.empty());
    symbols->OnUpdateWindow();
    EXPECT_TRUE(list->pictures.empty());
    session.PumpUntilIdle();

    // A click on the cell picks the drawing; a press and release on the page places it.
    // Pressed and released at once, as a click is: a press held past 250 ms would drag.
    session.MoveTo(boxWnd, scenario::Centre(cellOnPane));
    QuickClick(boxWnd, scenario::Centre(cellOnPane));
    session.PumpUntilIdle();
    viewWnd = ActiveView();
    EXPECT_EQ(agent->GetActiveTool(), 0x800B002) << "the pick did not arm the placing tool";
    session.Drag(viewWnd, at(60, 30), at(70, 45));
    session.PumpUntilIdle();
    EXPECT_EQ(ShapeCount(canvas), 2) << "the picked symbol was not placed";
    // A symbol picked elsewhere (the preview tip's own record) takes the box's selection away.
    ASSERT_NE(list->selected, nullptr);
    CWnd elsewhere;
    epToolBoxSelection::SetSelection(&elsewhere, 0, list, list->first);
    ::SendMessageW(main->GetSafeHwnd(), WM_COMMAND, epWndToolBox::kInsertPicked, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(list->selected, nullptr) << "the tool box keeps its selection after another pick";
    epToolBoxSelection::SetSelection(nullptr, -1, nullptr, nullptr);
    agent->SetActiveTool(0, 0);

    // Pasted into the library, the drawing is an item; dragged onto the page it is placed.
    ASSERT_TRUE(OpenFromStrip(resources, [&] { return tree.IsWindowVisible() != FALSE; }));
    session.PumpUntilIdle();
    ASSERT_TRUE(choose(treeWnd, centreOf(library), EP_ID_RES_PASTE)) << "no Paste in the library's menu";
    HTREEITEM item = nullptr;
    for (HTREEITEM c = tree.GetChildItem(library); c; c = tree.GetNextSiblingItem(c))
        if (tree.GetItemKind(c) == 4) item = c;
    std::string kinds;
    for (HTREEITEM c = tree.GetChildItem(library); c; c = tree.GetNextSiblingItem(c))
        kinds += testsupport::U8(std::u16string((LPCWSTR)tree.GetItemText(c))) + ":" + std::to_string(tree.GetItemKind(c)) + " ";
    for (const auto& t : session.MessageBoxTexts()) kinds += " [" + testsupport::U8(t) + "]";
    kinds += ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(u"YRK Text")) ? " text" : "";
    kinds += ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(u"YRK Graphics")) ? " graphics" : "";
    ASSERT_NE(item, nullptr) << "the pasted drawing is not an item of the library: " << kinds;
    const POINT from = centreOf(item);
    RECT treeOnScreen, viewOnScreen;
    ::GetWindowRect(treeWnd, &treeOnScreen);
    ::GetWindowRect(viewWnd, &viewOnScreen);
    const POINT target = at(40, 70);
    const POINT there{viewOnScreen.left + target.x - treeOnScreen.left, viewOnScreen.top + target.y - treeOnScreen.top};
    session.HeldDrag(treeWnd, from, {POINT{from.x + 8, from.y}, POINT{from.x + 20, from.y + 4}, there, there});
    session.PumpUntilIdle();
    EXPECT_EQ(ShapeCount(canvas), 3) << "the item dragged onto the page was not placed";
    Shot("symbol-toolbox-placed");

    // A file manager's copy of a library file pastes into the root (on the X server).
    if (const char* display = std::getenv("DISPLAY"); display && display[0])
    {
        const zwstr made = epStorage::NewLibraryPath();
        ASSERT_TRUE(epStorage::CreateLibrary(made, u"Copied"));
        const std::string uri = "file://" + PlatformNativePath(made) + "\r\n";
        scenario::XClipboardOwner fileManager("text/uri-list", std::vector<unsigned char>(uri.begin(), uri.end()));
        ASSERT_TRUE(fileManager.owning());
        ASSERT_TRUE(WaitUntil([] { return ::IsClipboardFormatAvailable(CF_HDROP) != 0; }, 3000))
            << "the file manager's copy is not offered as files";
        const int before = [&] {
            int n = 0;
            for (HTREEITEM c = tree.GetChildItem(root); c; c = tree.GetNextSiblingItem(c)) ++n;
            return n;
        }();
        ASSERT_TRUE(choose(treeWnd, centreOf(root), EP_ID_RES_PASTE)) << "no Paste in the root's menu";
        Key(VK_RETURN);
        session.PumpUntilIdle();
        int after = 0;
        for (HTREEITEM c = tree.GetChildItem(root); c; c = tree.GetNextSiblingItem(c)) ++after;
        EXPECT_EQ(after, before + 1) << "the copied library file is not in the root";
    }
}
