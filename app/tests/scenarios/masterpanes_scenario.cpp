// A user's masters: the "Master pages" tab beside the page pane shows the document's master as
// white paper; its context menu's "Save as master" names and writes a master file, which the
// "Masters" tab on the right then lists and selects; a double click there gives a second
// document that master, whose page becomes wide paper; in the "Colour pages" tab a click on
// another scheme's page gives the master that scheme. In a third document, the "Outline" tab
// lists the heading typed on its second page, and a click on it brings the view there.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/dialogs/page/epdlgnewmaster.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epschemepanel.h"
#include "app/panes/epsidepanes.h"
#include "app/view/epdocview.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "document/core/ephost.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esfmtpage.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const SIZE kWide{160000, 84000};
// The saved master's background: a solid mauve (red and blue alike, so the byte order of
// the brush's colour does not matter).
const DWORD kMauve = 0xFFC8A0C8u;

// Pixels of the area within a few levels of the colour in each channel.
int CountNear(const ui::Image& shot, DWORD argb, const RECT& area)
{
    return scenario::PixelsWhere(shot, area,
                                 [&](DWORD p)
                                 {
                                     bool near = true;
                                     for (int shift : {0, 8, 16})
                                         near = near && std::abs((int)((p >> shift) & 0xFF) - (int)((argb >> shift) & 0xFF)) <= 6;
                                     return near;
                                 });
}

esMstPage* ActiveMaster(epDocument* document)
{
    esDocPage* page = document ? document->get_ppl()->GetActivePage() : nullptr;
    return page ? page->GetMstPage() : nullptr;
}
} // namespace

TEST_F(Scenario, MasterPanes)
{
    epDoc* first = StartWithNewDocument();
    ASSERT_NE(first, nullptr);
    Type(u"Wide paper");
    epDocument* document = first->GetDocument();
    esMstPage* master = ActiveMaster(document);
    ASSERT_NE(master, nullptr);
    const RECT margins{4000, 4000, 4000, 4000};
    master->InitAsPaperMaster(kWide, &margins);
    const WORD fill = (WORD)document->GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush((unsigned long)kMauve)));
    master->GetBkPage(0)->SetFillStyle(fill, 0);
    master->SetModifiedFlags(1);
    document->get_ppl()->RemoveUpFlags(0xF00);
    document->AdjustLayoutPages(1);
    session.PumpUntilIdle();

    // The "Master pages" tab: the master's thumbnail is its mauve background on the screen.
    epMstPageBar* bar = main->GetMasterPageBar();
    ASSERT_NE(bar, nullptr);
    epWndMstPageList& pane = bar->GetPane();
    ASSERT_TRUE(OpenFromStrip(bar, [&] { return pane.GetSafeHwnd() && pane.IsWindowVisible(); }));
    ASSERT_TRUE(WaitUntil([&] { return pane.GetDocument() == document && pane.m_nCount >= 2; }, 5000))
        << "the pane shows the document's master and its format page";
    esBaseDoc::Clock();
    session.Advance(600);
    EXPECT_TRUE(WaitUntil([&] { return !pane.HasPagesWaiting(); }, 10000)) << "the thumbnails were rendered";
    session.PumpUntilIdle();
    const ui::Image shown = Shot("master-pages");
    const RECT thumb = ThumbnailOnFrame(pane, 0);
    ASSERT_GT(thumb.right - thumb.left, 8);
    EXPECT_GT(thumb.right - thumb.left, thumb.bottom - thumb.top) << "the wide master";
    EXPECT_GT(CountNear(shown, kMauve, RECT{thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2}),
              (thumb.right - thumb.left - 4) * (thumb.bottom - thumb.top - 4) / 2)
        << "the master's thumbnail shows its mauve background";

    // Its menu's "Save as master": the keep-master dialog, named "Wide".
    const POINT onMaster = OnThumbnail(pane, 0);
    int asked = 0;
    session.OnModal(IDD_NEWMASTER, [&](HWND dialog) {
        asked++;
        ::SetDlgItemTextW(dialog, IDC_NEWMASTER_NAME, u"Wide");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    RightClick(pane.GetSafeHwnd(), onMaster);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000))
        << "no context menu: hot " << pane.m_nHot << ", pending " << pane.m_wPending << ", editable "
        << pane.CanEditHotItem() << ", hit " << pane.HitTest(onMaster);
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* save = menu->GetPanel() ? menu->GetPanel()->FindButton(epWndMstPageList::ID_SAVE_MASTER) : nullptr;
    ASSERT_NE(save, nullptr) << "the master's menu has no 'Save as master'";
    RestAndClick(menu->GetSafeHwnd(), scenario::Centre(save->GetButtonRect()));
    WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
    session.PumpUntilIdle();
    ASSERT_EQ(asked, 1) << "the name is asked for once";
    const zwstr path = epGetDataPath(u"Masters", 1) + u"Wide.mst";
    ASSERT_TRUE(epFileExist(path, 0)) << "no master file was written: " << testsupport::U8(std::u16string(path.GetString()));

    // The "Masters" tab lists the new file, selected.
    epSchemeViewBar* schemes = main->GetSchemeViewBar();
    ASSERT_NE(schemes, nullptr);
    epWndScheme& grid = schemes->GetPanel().GetGrid();
    ASSERT_TRUE(OpenFromStrip(schemes, [&] { return grid.GetSafeHwnd() && grid.IsWindowVisible(); }));
    session.PumpUntilIdle();
    ASSERT_GE(grid.GetSelection(), 0) << "the saved master is selected";
    const epWndScheme::Item& cell = grid.GetItem(grid.GetSelection());
    EXPECT_EQ(std::u16string(cell.name.GetString()), u"Wide");
    Shot("masters");

    // A second document takes it with a double click.
    epDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    epDocument* target = second->GetDocument();
    ASSERT_NE(ActiveMaster(target)->GetPaperSize().cx, kWide.cx);
    session.PumpUntilIdle();
    epDocView* targetView = ActiveDocView();
    ASSERT_NE(targetView, nullptr);
    const ui::Image plain = Shot("plain", targetView->GetSafeHwnd());
    ASSERT_TRUE(plain.valid());
    const RECT wholeView{0, 0, plain.width(), plain.height()};
    EXPECT_LT(CountNear(plain, kMauve, wholeView), plain.width() * plain.height() / 50) << "a new document's paper is not mauve";
    const CPoint gridScroll = grid.GetDeviceScrollPos();
    const RECT box = grid.GetItem(grid.GetSelection()).thumb;
    const POINT onCell{(box.left + box.right) / 2 - gridScroll.x, (box.top + box.bottom) / 2 - gridScroll.y};
    session.MoveTo(grid.GetSafeHwnd(), onCell);
    session.MoveTo(grid.GetSafeHwnd(), onCell);
    session.DoubleClick(grid.GetSafeHwnd(), onCell);
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([&] { return ActiveMaster(target)->GetPaperSize().cx == kWide.cx; }, 5000))
        << "the second document's page did not take the master";
    session.Advance(600);
    session.PumpUntilIdle();
    const ui::Image withMaster = Shot("applied", targetView->GetSafeHwnd());
    ASSERT_TRUE(withMaster.valid());
    EXPECT_GT(CountNear(withMaster, kMauve, RECT{0, 0, withMaster.width(), withMaster.height()}),
              withMaster.width() * withMaster.height() / 10)
        << "the page shows the master's mauve background";

    // The "Colour pages" tab: the page once per colour scheme of its master; a click on the one
    // not in use makes it the master's scheme.
    esMstPage* applied = ActiveMaster(target);
    for (DWORD paper : {0xFFFFF0C0u, 0xFFC0F0FFu})
    {
        if (applied->GetColorSchemeCount() >= 2) break;
        DWORD colours[12];
        for (DWORD i = 0; i < 12; i++)
            colours[i] = 0xFF000000u + 0x102030u * (i + 1);
        colours[1] = paper; // a pale paper of its own
        applied->AddColorScheme((WORD)target->GetStyleSheet()->m_colorSheet.GetIndex(new esColorScheme(colours)));
    }
    ASSERT_GE(applied->GetColorSchemeCount(), 2) << "the master offers two schemes";
    target->get_ppl()->RemoveUpFlags(epWndColorPageList::kUpColourLayout);
    epColorPageBar* colourBar = main->GetColorPageBar();
    ASSERT_NE(colourBar, nullptr);
    epWndColorPageList& colours = colourBar->GetPane();
    ASSERT_TRUE(OpenFromStrip(colourBar, [&] { return colours.GetSafeHwnd() && colours.IsWindowVisible(); }));
    const int schemeCount = applied->GetColorSchemeCount();
    ASSERT_TRUE(WaitUntil([&] { return colours.GetDocument() == target && colours.m_nCount == schemeCount; }, 5000))
        << "the pane shows one page per scheme";
    esBaseDoc::Clock();
    session.Advance(600);
    EXPECT_TRUE(WaitUntil([&] { return !colours.HasPagesWaiting(); }, 10000)) << "the thumbnails were rendered";
    session.PumpUntilIdle();
    const int current = applied->GetColorSchemeIndex(applied->GetCurColorScheme());
    const int other = current == 0 ? 1 : 0;
    const POINT onOther = OnThumbnail(colours, other);
    session.MoveTo(colours.GetSafeHwnd(), onOther);
    session.Advance(300);
    QuickClick(colours.GetSafeHwnd(), onOther);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return applied->GetCurColorScheme() == applied->GetColorScheme((UINT)other); }, 5000))
        << "the clicked scheme is the master's";
    Shot("colour-pages");

    // The "Outline" tab: a heading typed on the second page is listed; a click on it, with the
    // view at the first page, brings the view down to it.
    epDoc* third = NewDocument();
    ASSERT_NE(third, nullptr);
    TypeOnPages(third, {u"Introduction", u"Results"});
    epDocument* outlined = third->GetDocument();
    esPara* heading = nullptr;
    outlined->EnumParagraphs(
        [&](esPara* p) {
            if (p->length() >= 7 && p->GetAt(0) == u'R') heading = p;
            return 0;
        },
        0);
    ASSERT_NE(heading, nullptr) << "the typed heading's paragraph";
    // No command makes a heading yet: its kind is given through the model, as a style would.
    ESCOMPOS kind = heading->GetCompos();
    kind.set_nature(1);
    kind.set_level(1);
    heading->SetCompos(kind, outlined->GetStyleSheet(), nullptr);
    heading->SetModifiedFlags(1);
    outlined->AdjustLayoutPages(1);
    Key(VK_HOME, ui::kCtrl);
    session.PumpUntilIdle();
    epDocView* docView = ActiveDocView();
    ASSERT_NE(docView, nullptr);
    const int top = docView->GetDeviceScrollPosition().y;
    epWndOutlineBar* outlineBar = main->GetOutlineBar();
    ASSERT_NE(outlineBar, nullptr);
    epWndOutlineView& outline = outlineBar->GetView();
    ASSERT_TRUE(OpenFromStrip(outlineBar, [&] { return outline.GetSafeHwnd() && outline.IsWindowVisible(); }));
    esOutlineView* tree = outline.GetAgent().GetView();
    ASSERT_TRUE(WaitUntil(
        [&] {
            session.PumpUntilIdle();
            return outline.GetDocument() == outlined && tree->GetRoot().GetCount() == 1 && !tree->GetRoot().IsModified();
        },
        5000))
        << "the outline lists the heading";
    esEntry* entry = tree->GetRoot().GetChild(0);
    ASSERT_EQ(entry->GetPara(), heading);
    const zRect row = entry->GetItemRectInView(tree);
    const ui::Image listed = Shot("outline", outline.GetSafeHwnd());
    ASSERT_TRUE(listed.valid());
    EXPECT_GT(listed.InkApart(RECT{row.left, row.top, listed.width(), row.bottom}, 60), 10)
        << "the heading's title is drawn on the screen";
    const POINT onTitle{row.left + tree->toDpSize(esEntry::m_step + esEntry::m_boder) + 4, (row.top + row.bottom) / 2};
    QuickClick(outline.GetSafeHwnd(), onTitle);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return docView->GetDeviceScrollPosition().y > top; }, 3000))
        << "the click brought the view down to the heading";
    EXPECT_EQ(tree->GetSelectedEntry(), entry);
    Shot("outline-clicked");
}
