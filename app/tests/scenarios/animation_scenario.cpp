// A user gives an animated square a new effect on the animation timeline: the Slideshow tab's
// timeline button shows the page with the timeline at its left, the page's bottom edge dragged
// up docks it along the bottom, a click in it opens the page's animation,
// and the square's row shows with its colour mark and the grid's end line. With frames 35 to 40
// of the row selected, the timeline toolbar's effect button inserts an effect show there and
// opens the effect chooser; a click on an effect and OK give the show that effect, and the end
// line moves to frame 41 on the screen. The grid's menu opens the show's settings,
// where a repeat count typed and OK make the show repeat; Ctrl+Z takes the count back, and one
// more Ctrl+Z the new show. The timeline's name button then makes the page's canvas a role of
// its own, a second row that gets a fly in the same way; chosen by its name, the timeline's
// default button makes its animation one of the document's defaults through the default
// animation dialog. The Slideshow tab's default animation button shows it in the manager's tree,
// unticked after OK and when the manager opens again, and the manager's save button writes the
// list as an ".aal" file through the save dialog. Last, a preview of the page plays in the frame
// and a press in the timeline's ruler ends it: the page stands at the frame the preview reached.
#include "app/tests/scenarios/scenario.h"

#include <fstream>
#include <iterator>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/slideshow/epanimatmanager.h"
#include "app/slideshow/epdlgaction.h"
#include "app/slideshow/epdlgdefrole.h"
#include "app/slideshow/epdlgeffect.h"
#include "app/slideshow/epdlgroleobjname.h"
#include "app/slideshow/eptabaction.h"
#include "app/shell/epchildframe.h"
#include "app/slideshow/epplayview.h"
#include "app/slideshow/eptimlinepanel.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/tests/scenarios/colourbox.h"
#include "app/tests/scenarios/effectfilm.h"
#include "app/view/epdocview.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/animation/tkpr.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfxpage.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Box;
using scenario::Scenario;

namespace
{
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// The end line's pixels in the timeline's column x (frame coordinates) of the picture.
int EndLinePixels(const ui::Image& shot, int x, const RECT& rows)
{
    const DWORD line = Argb(xVisualManager::GetInstance()->GetTBColor(17));
    int n = 0;
    for (int y = rows.top; y < rows.bottom; y++) n += (shot.Pixel(x, y) | 0xFF000000) == line ? 1 : 0;
    return n;
}
} // namespace

TEST_F(Scenario, Animation)
{
    ASSERT_TRUE(Start());
    // A drawing page: its canvas can be a role of its own, with no text to take the role.
    const bool chosen = NewDocumentOfType(2);
    session.ExpectModalsDone();
    ASSERT_TRUE(chosen) << "no drawing page type to choose";
    epDoc* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    DrawingDesk desk;
    ASSERT_TRUE(DeskOfActiveView(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    esDocument* document = doc->GetDocument();
    const RECT square = CanvasRectAt(agent, canvas, client, {40, 40}, {50, 55});
    // Its motion has no centre of its own.
    ASSERT_NE(effectfilm::AddMovingSquare(canvas, document->GetStyleSheet(), square, 0xFF2080D0, POINT{}),
              nullptr);
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();

    // The timeline beside the page, and a click in it opens the page's animation.
    ASSERT_TRUE(ClickTimelineButton());
    epWndTimeLine* timeline = view->GetTimeLineWnd(1);
    ASSERT_NE(timeline, nullptr) << "no timeline shows";
    const HWND line = timeline->GetSafeHwnd();
    auto* child = dynamic_cast<epChildFrame*>(view->GetParentFrame());
    ASSERT_NE(child, nullptr);
    epTimlinePanel* bar = child->GetTimeLineBar();
    ASSERT_NE(bar, nullptr);
    RECT area{};
    ::GetClientRect(child->GetSafeHwnd(), &area);

    // A new timeline shows at the page's left, too narrow for many frames: the page's bottom
    // edge dragged up docks it along the bottom, as high as the drag went (measured inside the
    // frame's two-pixel rim).
    ASSERT_EQ(bar->GetShownSide(), 0x1000u) << "the timeline does not show at the left";
    {
        RECT page{};
        ::GetWindowRect(child->GetClientWindow()->GetSafeHwnd(), &page);
        POINT edge{(page.left + page.right) / 2, page.bottom + 2};
        ::ScreenToClient(child->GetSafeHwnd(), &edge);
        const int up = (area.bottom - area.top) / 4;
        HeldDrag(child->GetSafeHwnd(), edge, {POINT{edge.x, edge.y - up / 2}, POINT{edge.x, edge.y - up}}, 300);
        ASSERT_TRUE(WaitUntil([&] { return bar->GetShownSide() == 0x8000u && bar->m_nExtent == area.bottom - zPixel(2) - (edge.y - up); },
                              5000))
            << "the drag left the timeline on side " << std::hex << bar->GetShownSide() << std::dec << ", "
            << bar->m_nExtent << " px";
        RECT placed{};
        ::GetWindowRect(line, &placed);
        EXPECT_GT(placed.right - placed.left, (page.right - page.left) * 9 / 10) << "the timeline is not along the bottom";
        session.PumpUntilIdle();
        Shot("timeline-docked-bottom");
    }
    RECT inside{};
    ::GetClientRect(line, &inside);
    QuickClick(line, POINT{inside.right / 2, inside.bottom / 3});
    ASSERT_TRUE(WaitUntil([&] { return agent->IsProjectMode() != 0 && timeline->GetRowCount() == 1; }, 5000))
        << "the timeline shows " << timeline->GetRowCount() << " rows";
    TProKpr* keeper = document->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    eaActor* actor = timeline->GetActor(0);
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(timeline->GetLastPos(), 30);

    // The square's row: its colour mark in the name column and the end line after frame 29.
    const RECT onFrame = scenario::OnFrame(frame, line, inside);
    const DWORD mark = Argb(actor->Get_RGB_Color());
    const RECT rows{onFrame.left, onFrame.top + epWndTimeLine::RulerHeight() + 1, onFrame.right,
                    onFrame.top + epWndTimeLine::RulerHeight() + 1 + esFramePainter::m_cyBoxHeight};
    timeline->Redraw();
    ::UpdateWindow(line);
    session.PumpUntilIdle();
    const ui::Image before = Shot("timeline-row");
    const Box colour = scenario::Where(before, [&](DWORD p) { return p == mark; });
    EXPECT_GT(colour.n, 9) << "the row's colour mark does not show";
    EXPECT_TRUE(colour.left >= onFrame.left && colour.right < onFrame.left + timeline->GetNameWidth())
        << "the colour mark lies outside the name column";
    const int endBefore = onFrame.left + timeline->FrameLeft(31) - inside.left;
    EXPECT_GT(EndLinePixels(before, endBefore, rows), esFramePainter::m_cyBoxHeight / 2)
        << "no end line at frame 31's left edge";

    // Frames 35 to 40 of the row, dragged over in the grid.
    const int cellY = epWndTimeLine::RulerHeight() + 1 + esFramePainter::m_cyBoxHeight / 2;
    const auto cell = [&](int f) { return POINT{timeline->FrameLeft(f) + esFramePainter::m_cxBoxWidth / 2, cellY}; };
    HeldDrag(line, cell(35), {cell(37), cell(40)}, 300);
    ASSERT_TRUE(WaitUntil(
        [&] {
            return actor->exIsFrameSelected(35) && actor->exIsFrameSelected(40) && !actor->exIsFrameSelected(34) &&
                   !actor->exIsFrameSelected(41);
        },
        5000))
        << "the drag over the grid did not select frames 35 to 40";
    timeline->Refresh(TRUE, TRUE);
    session.PumpUntilIdle();

    // The timeline toolbar's effect button; in the chooser an effect, then OK.
    xToolbarButton* insert = timeline->GetRightBar().FindButton(34825);
    ASSERT_NE(insert, nullptr) << "the timeline toolbar has no effect button";
    bool chose = false;
    // The chooser's answer: fly in, the fourth effect of the first kind, then OK.
    const auto chooseFlyIn = [&] {
        session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_EFFECT_PLACE) != nullptr; },
                        [&](HWND d) {
                            auto* chooser = dynamic_cast<epDlgEffect*>(CWnd::FromHandlePermanent(d));
                            ASSERT_NE(chooser, nullptr);
                            epWndEffectList& list = chooser->GetList();
                            if (epWndEffectList::GetCurrentKind() != 0)
                            {
                                const zRect header = epWndEffectList::GetKindRect(0);
                                session.Click(list.GetSafeHwnd(), POINT{header.left + 40, header.top + 6});
                                WaitUntil([] { return epWndEffectList::GetCurrentKind() == 0; }, 3000);
                            }
                            const zRect cell = list.GetCellRect(3);
                            session.Click(list.GetSafeHwnd(), POINT{cell.left + 30, (cell.top + cell.bottom) / 2});
                            session.PumpUntilIdle();
                            EXPECT_EQ(list.GetSelected(), 3) << "the click did not select fly in";
                            HWND ok = ::GetDlgItem(d, IDOK);
                            ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(ok) != FALSE; }, 3000))
                                << "a click on an effect did not enable OK";
                            RECT face{};
                            ::GetClientRect(ok, &face);
                            session.Click(ok, scenario::Centre(face));
                            chose = true;
                        });
    };
    chooseFlyIn();
    RestAndClick(timeline->GetRightBar().GetPanelWnd()->GetSafeHwnd(), scenario::Centre(insert->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return chose && timeline->GetLastPos() == 41; }, 5000))
        << "the chooser did not give the row a new show: last frame " << timeline->GetLastPos();
    session.ExpectModalsDone();
    timeline->Redraw();
    ::UpdateWindow(line);
    session.PumpUntilIdle();
    const int endAfter = onFrame.left + timeline->FrameLeft(42) - inside.left;
    ui::Image after;
    EXPECT_TRUE(WaitUntil(
        [&] {
            after = Shot("timeline-new-effect");
            return EndLinePixels(after, endAfter, rows) > esFramePainter::m_cyBoxHeight / 2;
        },
        5000))
        << "the end line did not move after the new show";

    // The grid's menu opens the new show's settings: a repeat count typed on the
    // effect page, OK; the show plays three times, and Ctrl+Z takes the count back.
    const auto storedRepeat = [&] {
        eaEffect* effect = actor->GetEffectAt(35, 0);
        auto* stored = effect ? static_cast<anEffect*>(effect->GetNativeShow()) : nullptr;
        return stored ? (int)((stored->m_dwEffect >> 20) & 0xFF) : -1;
    };
    ASSERT_EQ(storedRepeat(), 0);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(actor, 35, 40));
    keeper->UpdateSelState(1);
    timeline->Refresh(TRUE, TRUE);
    session.PumpUntilIdle();
    // A right click on the new show in the grid.
    RightClick(line, POINT{timeline->FrameLeft(37) + esFramePainter::m_cxBoxWidth / 2,
                           epWndTimeLine::RulerHeight() + 1 + esFramePainter::m_cyBoxHeight / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "no grid menu";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* settings = menu->GetPanel() ? menu->GetPanel()->FindButton(EP_ID_ACTION_PROPERTIES) : nullptr;
    ASSERT_NE(settings, nullptr) << "the grid menu has no settings entry";
    ASSERT_TRUE(WaitUntil([&] { return !(settings->GetFlags() & 0x4); }, 3000)) << "the settings entry stays disabled";
    bool typed = false;
    session.OnModal([](HWND d) { return dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d)) != nullptr; },
                    [&](HWND d) {
                        auto* dialog = dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d));
                        CWnd* page = dialog->GetTab().GetPageAt(0);
                        ASSERT_NE(page, nullptr);
                        EXPECT_NE(dynamic_cast<epTabEffect*>(page), nullptr) << "the effect page leads";
                        // The show's other pages, each a click on its tab away.
                        const HWND tabs = dialog->GetTab().GetSafeHwnd();
                        const auto clickTab = [&](int index) {
                            RECT item{};
                            ::SendMessageW(tabs, TCM_GETITEMRECT, (WPARAM)index, (LPARAM)&item);
                            session.Click(tabs, scenario::Centre(item));
                            session.PumpUntilIdle();
                        };
                        ASSERT_EQ(dialog->GetTab().GetPageCount(), 3) << "effect, arrangement, interaction";
                        for (int i : {1, 2})
                        {
                            clickTab(i);
                            EXPECT_EQ(dialog->GetTab().GetCurSel(), i) << "a click on tab " << i;
                            Shot(i == 1 ? "action-arrangement" : "action-interaction", d);
                        }
                        clickTab(0);
                        ASSERT_EQ(dialog->GetTab().GetCurSel(), 0);
                        HWND count = ::GetDlgItem(page->GetSafeHwnd(), 5028);
                        ASSERT_NE(count, nullptr);
                        RECT box{};
                        ::GetClientRect(count, &box);
                        session.Click(count, scenario::Centre(box));
                        ::SendMessageW(count, EM_SETSEL, 0, -1);
                        session.Type(u"3");
                        session.PumpUntilIdle();
                        typed = true;
                        Shot("action-settings", d);
                        HWND ok = ::GetDlgItem(d, IDOK);
                        RECT face{};
                        ::GetClientRect(ok, &face);
                        session.Click(ok, scenario::Centre(face));
                    });
    const zRect entry = settings->GetButtonRect();
    RestAndClick(menu->GetSafeHwnd(), POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    ASSERT_TRUE(WaitUntil([&] { return typed && storedRepeat() == 3; }, 5000))
        << "the settings left the repeat count at " << storedRepeat();
    session.ExpectModalsDone();
    Key('Z', ui::kCtrl);
    EXPECT_TRUE(WaitUntil([&] { return storedRepeat() == 0; }, 5000)) << "Ctrl+Z left the count at " << storedRepeat();

    // One more Ctrl+Z takes the new show back.
    Key('Z', ui::kCtrl);
    EXPECT_TRUE(WaitUntil(
        [&] {
            timeline->UpdateAfterEdit(0, 0);
            return timeline->GetLastPos() == 30;
        },
        5000))
        << "the undo left the last frame at " << timeline->GetLastPos();
    timeline->Redraw();
    ::UpdateWindow(line);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return EndLinePixels(Shot("timeline-after-undo"), endBefore, rows) > 9; }, 5000))
        << "the end line did not come back to frame 31";

    // The edge between the page and the timeline dragged 100 pixels up: the timeline reaches
    // where the button came up, and its ruler shows at its new top on the screen.
    {
        const int extent = bar->m_nExtent;
        RECT page{}, lineBefore{};
        ::GetWindowRect(child->GetClientWindow()->GetSafeHwnd(), &page);
        ::GetWindowRect(line, &lineBefore);
        POINT edge{(page.left + page.right) / 2, page.bottom + 2};
        ::ScreenToClient(child->GetSafeHwnd(), &edge);
        // The bar reaches from inside the frame's two-pixel rim at its bottom to where the button
        // comes up.
        const int want = area.bottom - zPixel(2) - (edge.y - 100);
        ASSERT_GT(want, extent + 90);
        HeldDrag(child->GetSafeHwnd(), edge, {POINT{edge.x, edge.y - 50}, POINT{edge.x, edge.y - 100}}, 300);
        ASSERT_TRUE(WaitUntil([&] { return bar->m_nExtent == want; }, 5000))
            << "the drag left the timeline " << bar->m_nExtent << " high, not " << want;
        RECT lineAfter{};
        ::GetWindowRect(line, &lineAfter);
        EXPECT_EQ(lineAfter.top, lineBefore.top - (want - extent));
        ::GetClientRect(line, &inside);
        timeline->Redraw();
        ::UpdateWindow(line);
        session.PumpUntilIdle();
        const RECT moved = scenario::OnFrame(frame, line, inside);
        const DWORD band = Argb(xVisualManager::GetInstance()->GetTBColor(25));
        EXPECT_TRUE(WaitUntil(
            [&] {
                const ui::Image taller = Shot("timeline-taller");
                int n = 0;
                for (int x = moved.left + timeline->GetNameWidth(); x < moved.right - 20; x++)
                    n += (taller.Pixel(x, moved.top + 2) | 0xFF000000) == band ? 1 : 0;
                return n > 100;
            },
            5000))
            << "the ruler does not show at the timeline's new top";
    }

    // The page's canvas made a role of its own (a square's kind cannot be a default, a
    // canvas's can): with no shape chosen the timeline's name button asks for its name, and the
    // canvas shows as a second row.
    esRoleList* defaults = document->GetStyleSheet()->GetRoleList();
    ASSERT_EQ(defaults->GetHead(), nullptr);
    ASSERT_EQ(canvas->GetActive(), nullptr) << "a shape is chosen: it would take the role";
    bool named = false;
    session.OnModal([](HWND d) { return dynamic_cast<epDlgRoleObjName*>(CWnd::FromHandlePermanent(d)) != nullptr; },
                    [&](HWND d) {
        named = true;
        ui::EditControl(session, ::GetDlgItem(d, IDC_ROLE_OBJ_NAME)).Type(u"page");
        session.Click(IDOK);
    });
    xMiniToolbar& names = timeline->GetLeftBar();
    xToolbarButton* nameButton = names.FindButton(34819);
    ASSERT_NE(nameButton, nullptr) << "the timeline has no name button";
    RestAndClick(names.GetPanelWnd()->GetSafeHwnd(), scenario::Centre(nameButton->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return named && timeline->GetRowCount() == 2; }, 5000))
        << "the canvas did not get a row: " << timeline->GetRowCount() << " rows";
    session.ExpectModalsDone();
    int canvasRow = -1;
    for (int r = 0; r < timeline->GetRowCount(); r++)
        if (timeline->GetActor(r) && timeline->GetActor(r)->GetRole() &&
            timeline->GetActor(r)->GetRole()->GetParent() == canvas)
            canvasRow = r;
    ASSERT_GE(canvasRow, 0) << "no row is the canvas's";
    esRole* canvasRole = timeline->GetActor(canvasRow)->GetRole();

    // Frames 2 to 6 of its row dragged over, and the effect button gives it a fly in.
    const int rowY = epWndTimeLine::RulerHeight() + 1 + canvasRow * esFramePainter::m_cyBoxHeight +
                     esFramePainter::m_cyBoxHeight / 2;
    const auto rowCell = [&](int f) { return POINT{timeline->FrameLeft(f) + esFramePainter::m_cxBoxWidth / 2, rowY}; };
    HeldDrag(line, rowCell(2), {rowCell(4), rowCell(6)}, 300);
    chose = false;
    chooseFlyIn();
    RestAndClick(timeline->GetRightBar().GetPanelWnd()->GetSafeHwnd(), scenario::Centre(insert->GetButtonRect()));
    ASSERT_TRUE(WaitUntil(
        [&] { return chose && canvasRole->GetFirstFilm() && canvasRole->GetFirstFilm()->GetFirstShow(); }, 5000))
        << "the canvas's row got no show";
    session.ExpectModalsDone();

    // The row's name chosen, the timeline's default button makes its animation a default
    // through the default animation dialog, with a comment typed.
    QuickClick(line, POINT{timeline->GetNameWidth() / 2, rowY});
    ASSERT_TRUE(WaitUntil([&] { return timeline->GetSelectedRole(TRUE) == canvasRole; }, 5000))
        << "a click on the row's name did not choose the canvas";
    bool defined = false;
    session.OnModal([](HWND d) { return dynamic_cast<epDlgDefRole*>(CWnd::FromHandlePermanent(d)) != nullptr; },
                    [&](HWND d) {
        defined = true;
        ui::EditControl(session, ::GetDlgItem(d, IDC_DEFROLE_COMMENT)).Type(u"page's entry");
        session.Click(IDOK);
    });
    xToolbarButton* defButton = names.FindButton(34835);
    ASSERT_NE(defButton, nullptr) << "the timeline has no default button";
    ASSERT_TRUE(WaitUntil([&] { return !(defButton->GetFlags() & 0x4); }, 3000)) << "the default button stays disabled";
    RestAndClick(names.GetPanelWnd()->GetSafeHwnd(), scenario::Centre(defButton->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return defined && defaults->GetHead() != nullptr; }, 5000))
        << "the default button added no default";
    session.ExpectModalsDone();
    EXPECT_EQ(std::u16string(defaults->GetHead()->GetName()), std::u16string(u"page's entry"));
    const std::string aal = UserFile("Defaults.aal");
    int opened = 0;
    const auto manager = [&](bool save) {
        session.OnModal(IDD_ANIMAT_MANAGER, [&, save](HWND d) {
            auto* dialog = dynamic_cast<epAnimatManager*>(CWnd::FromHandlePermanent(d));
            ASSERT_NE(dialog, nullptr);
            opened++;
            epAnimTreeCtrl& tree = dialog->GetTree();
            HTREEITEM group = tree.GetChildItem(dialog->GetRootItem());
            ASSERT_NE(group, nullptr) << "the manager shows no group";
            tree.Expand(group, TVE_EXPAND);
            HTREEITEM node = tree.GetChildItem(group);
            ASSERT_NE(node, nullptr) << "the manager shows no entry";
            EXPECT_EQ(tree.GetCheckState(node), 0) << "the entry shows ticked";
            tree.SelectItem(node);
            session.PumpUntilIdle();
            RECT row{};
            tree.GetItemRect(node, &row, TRUE);
            ::MapWindowPoints(tree.GetSafeHwnd(), d, (POINT*)&row, 2);
            const ui::Image shown = Shot(save ? "animat-manager" : "animat-manager-again", d);
            const DWORD paper = shown.Pixel(row.right + 4, (row.top + row.bottom) / 2) | 0xFF000000;
            int ink = 0;
            for (int y = row.top; y < row.bottom; y++)
                for (int x = row.left; x < row.right; x++) ink += (shown.Pixel(x, y) | 0xFF000000) != paper ? 1 : 0;
            EXPECT_GT(ink, 20) << "the entry's text does not show on the screen";
            if (save)
            {
                session.AnswerFileDialog([&](HWND box) { session.FileDialogChoose(box, testsupport::U16(aal)); });
                session.AnswerMessageBox(IDOK); // the list was saved
                session.Click(IDC_ANIMMGR_SAVE_AS);
                session.PumpUntilIdle();
            }
            session.Click(IDOK);
        });
        SendUnlessClicked(ClickMainToolButton(epcmd::kSlideAnimation), epcmd::kSlideAnimation);
        ASSERT_TRUE(WaitUntil([&] { return session.PendingModals() == 0; }, 5000)) << "the manager did not open";
    };
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabSlideshow));
    manager(true);
    manager(false);
    EXPECT_EQ(opened, 2);
    ASSERT_NE(defaults->GetHead(), nullptr);
    EXPECT_EQ(defaults->GetHead()->GetSelState(), 0);
    std::ifstream in(aal, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 56u) << "no list file was written";
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE\xFF\x15", 4));

    // A preview of the page in the frame, the timeline beside it (no command of the program
    // starts one in the frame: the view is asked); a press in the timeline's ruler ends the
    // preview, and the edited page stands at the frame the preview had reached.
    keeper = document->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    keeper->SetActiveFrame(0);
    ASSERT_EQ(view->StartShowFromPane(0, -1), 1) << "no preview started";
    epPlayView* preview = nullptr;
    const auto playedFrame = [&] {
        elfPPage* played = preview ? preview->GetActivePage() : nullptr;
        return played && played->GetKpr() ? played->GetKpr()->GetScene()->GetActiveFrame() : -1;
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            preview = dynamic_cast<epPlayView*>(child->GetActiveView());
            return playedFrame() >= 5;
        },
        10000))
        << "the preview does not play: frame " << playedFrame();
    const int reached = playedFrame();
    ::GetClientRect(line, &inside);
    QuickClick(line, POINT{timeline->FrameLeft(2) + esFramePainter::m_cxBoxWidth / 2, epWndTimeLine::RulerHeight() - 4});
    ASSERT_TRUE(WaitUntil([&] { return ActiveDocView() == view; }, 10000)) << "the press did not end the preview";
    session.PumpUntilIdle();
    keeper = document->GetXPage(0) ? document->GetXPage(0)->GetProKpr() : nullptr;
    ASSERT_NE(keeper, nullptr);
    EXPECT_GE(keeper->GetActiveFrame(), reached) << "the page did not take the preview's frame";
}
