// The panel base: class identity, margins, layout against a side, the highlight record, the
// tab placement, the tab tooltip gate and the polling steps of modal drags.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "platform/testing/uidriver.h"
#include "ui/controls/xwinapp.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xmdiframewnd.h"
#include "testsupport/testsupport.h"
#include "ui/tests/paneldoubles.h"

using uitest::HostWnd;
using uitest::RecordingPanel;

namespace
{
struct IdentityRow
{
    const WCHAR* id;
    const WCHAR* base;
    xBaseControlPanel* panel;
};
} // namespace

// Every panel class answers its own name, is a kind of each of its bases, and names its direct
// base as className.
TEST(PanelIdentity, EveryClassAnswersItsNameItsBasesAndItsDirectBase)
{
    xBaseControlPanel panel;
    xPanelList list;
    xBaseDockPanel dock;
    xControlBarPanel bar;
    const IdentityRow rows[] = {
        {u"xBaseControlPanel", u"zObject", &panel},
        {u"xPanelList", u"xBaseControlPanel", &list},
        {u"xBaseDockPanel", u"xPanelList", &dock},
        {u"xControlBarPanel", u"xBaseControlPanel", &bar},
    };
    EXPECT_EQ(std::u16string(xBaseControlPanel::ID()), u"xBaseControlPanel");
    EXPECT_EQ(std::u16string(xPanelList::ID()), u"xPanelList");
    EXPECT_EQ(std::u16string(xBaseDockPanel::ID()), u"xBaseDockPanel");
    EXPECT_EQ(std::u16string(xControlBarPanel::ID()), u"xControlBarPanel");
    for (const IdentityRow& row : rows)
    {
        EXPECT_TRUE(row.panel->isOf(row.id));
        EXPECT_FALSE(row.panel->isOf(row.base));
        EXPECT_TRUE(row.panel->isKindOf(row.id));
        EXPECT_TRUE(row.panel->isKindOf(row.base));
        EXPECT_TRUE(row.panel->isKindOf(u"xBaseControlPanel"));
        EXPECT_TRUE(row.panel->isKindOf(u"zObject"));
        EXPECT_FALSE(row.panel->isKindOf(u"xDockBar"));
        EXPECT_EQ(std::u16string(row.panel->className()), std::u16string(row.base));
    }
    EXPECT_FALSE(bar.isKindOf(u"xPanelList"));
}

TEST(PanelBase, MarginsStartAtTwoPixelsAndPackInFieldOrder)
{
    xBaseControlPanel panel;
    EXPECT_EQ(panel.GetBorders(), zRect(2, 2, 2, 2));
    EXPECT_TRUE(panel.IsAutoDelete());
    EXPECT_TRUE(panel.IsBarVisible());
    EXPECT_TRUE(panel.GetRect() == zRect());
    // Left in left, right in top, top in right, bottom in bottom.
    panel.SetMargin(1, 2, 3, 4);
    EXPECT_EQ(panel.GetBorders(), zRect(1, 3, 2, 4));
    panel.SetMargin(5, 6);
    EXPECT_EQ(panel.GetBorders(), zRect(5, 5, 6, 6));
    RECT sides{7, 8, 9, 10};
    panel.SetMargin(&sides);
    EXPECT_EQ(panel.GetBorders(), zRect(7, 9, 8, 10));
    // The inside rectangle is the rectangle less the margins.
    RecordingPanel recording;
    recording.SetRect(zRect(0, 0, 100, 50));
    recording.SetMargin(1, 2, 3, 4);
    EXPECT_EQ(recording.GetInsiteRect(), zRect(1, 2, 97, 46));
    // RecalcSize only lowers; CalcSize resets.
    recording.SetMin(30, 40);
    EXPECT_EQ(recording.RecalcSize(20, 60, 0), zSize(20, 40));
    EXPECT_EQ(recording.xBaseControlPanel::CalcSize(0, 0, 0), zSize(0, 0));
}

// Each row: alignment, minimum size; then the panel's rectangle and the bounds left over, from
// bounds (0, 0, 100, 50). An over-size minimum keeps its full size for the rectangle while only
// the space there is is consumed; 0 counts as top, any other value takes the whole bounds.
TEST(PanelBase, LayoutPlacesThePanelAgainstTheSideItsAlignmentNames)
{
    struct Row
    {
        DWORD style;
        zSize min;
        zRect rect;
        zRect left;
    } rows[] = {
        {0x2000, {30, 20}, {0, 0, 100, 20}, {0, 20, 100, 50}},
        {0, {30, 20}, {0, 0, 100, 20}, {0, 20, 100, 50}},
        {0x1000, {30, 20}, {0, 0, 30, 50}, {30, 0, 100, 50}},
        {0x4000, {30, 20}, {70, 0, 100, 50}, {0, 0, 70, 50}},
        {0x8000, {30, 20}, {0, 30, 100, 50}, {0, 0, 100, 30}},
        {0x3000, {30, 20}, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {0x2000 | 0x1, {30, 20}, {0, 0, 100, 20}, {0, 20, 100, 50}}, // low bits are not alignment
        {0x2000, {150, 80}, {0, 0, 100, 80}, {0, 50, 100, 50}},
        {0x1000, {150, 80}, {0, 0, 150, 50}, {100, 0, 100, 50}},
        {0x4000, {150, 80}, {-50, 0, 100, 50}, {0, 0, 0, 50}},
        {0x8000, {150, 80}, {0, -30, 100, 50}, {0, 0, 100, 0}},
    };
    for (const Row& row : rows)
    {
        RecordingPanel panel;
        panel.SetMin(row.min.cx, row.min.cy);
        zRect left = panel.RecalcLayout(zRect(0, 0, 100, 50), row.style);
        EXPECT_EQ(panel.GetRect(), row.rect) << std::hex << row.style << " " << row.min.cx;
        EXPECT_EQ(left, row.left) << std::hex << row.style << " " << row.min.cx;
    }
}

// A panel with its own window hands its place to the window and keeps the client rectangle.
TEST(PanelBase, APanelWithItsOwnWindowKeepsItsClientRectangle)
{
    xBaseDockPanel dock;
    RecordingPanel child;
    child.size = zSize(40, 30);
    child.SetAsAutoDelete(FALSE);
    dock.AddTail(&child);
    dock.SetMargin(0, 0);
    dock.CalcSize(0, 0, 0);
    zRect left = dock.RecalcLayout(zRect(10, 20, 110, 70), 0x2000);
    EXPECT_EQ(left, zRect(10, 50, 110, 70));
    EXPECT_EQ(dock.GetRect(), zRect(0, 0, 100, 30));
    EXPECT_EQ(dock.GetPanelWnd()->GetPlaceRect(), zRect(10, 20, 110, 50));
    dock.RemoveAllPanel();
}

TEST(PanelBase, ACopyHasItsOwnTabAndStartsUnlinked)
{
    xBtnInfo info(120, 1);
    xPanelList list;
    auto* panel = new xBaseControlPanel;
    panel->SetInfo(&info);
    panel->SetPanelID(7);
    list.AddTail(panel);
    list.AddTail(new xBaseControlPanel);

    xBaseControlPanel copy(*panel);
    EXPECT_NE(copy.GetTabObj(), panel->GetTabObj());
    ASSERT_NE(copy.GetTabObj(), nullptr);
    EXPECT_EQ(copy.GetTabObj()->GetID(), 120u);
    EXPECT_EQ(copy.GetPanelID(), 7u);
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetNext(), nullptr);
    EXPECT_EQ(copy.GetPrev(), nullptr);

    // Assignment copies the values and keeps this panel's own place in its list.
    xBaseControlPanel* second = panel->GetNext();
    *second = copy;
    EXPECT_EQ(second->GetParent(), &list);
    EXPECT_EQ(second->GetPrev(), panel);
    EXPECT_NE(second->GetTabObj(), copy.GetTabObj());

    xPanelList listCopy(list);
    EXPECT_EQ(listCopy.GetCount(), 0);
    EXPECT_EQ(list.GetCount(), 2);

    // A description makes the tab object; null deletes it.
    panel->SetInfo(nullptr);
    EXPECT_EQ(panel->GetTabObj(), nullptr);
    EXPECT_EQ(panel->GetImage(FALSE), -1);
    EXPECT_FALSE(xTabObj::PtInTab(panel->GetTabObj(), CPoint(0, 0)));
}

// Highlight: the rectangle grows by two plain pixels, the same hit is not recorded twice, a
// locked highlight survives Clear, and only a button is an active button.
TEST(PanelHighlight, HitsAreRecordedOnceClearedUnlessLockedAndRepaintTheirPlace)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    session.PumpUntilIdle();
    RecordingPanel panel;
    panel.SetDockSite(&host);
    xBaseControlPanel other;
    xHighlightManager& highlight = xBaseControlPanel::m_hit_manager;

    EXPECT_FALSE(highlight.Clear(FALSE)); // nothing highlighted
    EXPECT_EQ(highlight.OnHit(&panel, zRect(10, 10, 20, 20), 3, &other, FALSE), 1);
    EXPECT_EQ(highlight.GetHighlightRect(), zRect(8, 8, 22, 22));
    EXPECT_EQ(highlight.GetHighlightWnd(), &host);
    EXPECT_EQ(highlight.GetHitPanel(), &panel);
    EXPECT_EQ(highlight.GetHitCode(), 3);
    EXPECT_EQ(highlight.GetHitObj(), &other);
    EXPECT_TRUE(highlight.Check(&panel, 3, &other));
    EXPECT_EQ(highlight.GetActiveButton(), nullptr); // a panel is no button
    EXPECT_EQ(highlight.OnHit(&panel, zRect(10, 10, 20, 20), 3, &other, FALSE), 0);
    EXPECT_EQ(highlight.OnHit(&panel, zRect(10, 10, 20, 21), 3, &other, TRUE), 0); // update answers 0

    highlight.Lock(TRUE);
    EXPECT_FALSE(highlight.Clear(TRUE));
    EXPECT_EQ(highlight.GetHitPanel(), &panel);
    EXPECT_EQ(highlight.GetHitCode(), 3);
    highlight.Lock(FALSE);
    session.PumpUntilIdle();

    EXPECT_TRUE(highlight.Clear(FALSE));
    EXPECT_EQ(highlight.GetHitPanel(), nullptr);
    EXPECT_EQ(highlight.GetHitCode(), 0);
    EXPECT_EQ(highlight.GetHighlightWnd(), nullptr);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, host.GetSafeHwnd(), WM_SETCURSOR, WM_SETCURSOR, PM_REMOVE));
    EXPECT_FALSE(highlight.Clear(FALSE)); // no highlight window any more

    // A panel deleted while hit stops being the hit.
    auto* doomed = new RecordingPanel;
    doomed->SetDockSite(&host);
    highlight.OnHit(doomed, zRect(0, 0, 5, 5), 2, nullptr, FALSE);
    delete doomed;
    EXPECT_EQ(highlight.GetHitPanel(), nullptr);
    EXPECT_EQ(highlight.GetHitCode(), 0);
    highlight.Clear(FALSE);
    host.DestroyWindow();
}

// A move that leaves the highlight window or its rectangle clears it.
TEST(PanelHighlight, AMoveElsewhereClearsTheHighlight)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    RecordingPanel panel;
    panel.SetDockSite(&host);
    xHighlightManager& highlight = xBaseControlPanel::m_hit_manager;
    highlight.OnHit(&panel, zRect(10, 10, 20, 20), 3, nullptr, FALSE);
    EXPECT_FALSE(highlight.PreMoveMove(&host, POINT{12, 12}));
    EXPECT_EQ(highlight.GetHitCode(), 3);
    EXPECT_TRUE(highlight.PreMoveMove(&host, POINT{50, 50}));
    EXPECT_EQ(highlight.GetHitCode(), 0);
    EXPECT_FALSE(highlight.PreMoveMove(&host, POINT{12, 12})); // nothing left to clear
    host.DestroyWindow();
}

// Tabs side by side share one pixel column; a tab that does not fit gets an empty rectangle and
// reads as invisible; stacked tabs overlap by two thirds of their width.
TEST(PanelTab, TabsArePlacedSideBySideOrStacked)
{
    xTabObj first, second, third, stacked;
    int left = 0, right = 100, top = 5, bottom = 25;
    // An empty caption measures nothing: the length is 3 x zPixel(5), raised to the minimum.
    first.Reposition(left, right, top, bottom, 20, 60, 1);
    EXPECT_EQ(first.GetTabRect(), zRect(0, 5, 20, 25));
    EXPECT_EQ(left, 19);
    second.Reposition(left, right, top, bottom, 20, 60, 1);
    EXPECT_EQ(second.GetTabRect(), zRect(19, 5, 39, 25));
    EXPECT_TRUE(second.IsVisible());
    EXPECT_EQ(second.GetPosition(), 1);
    left = 90;
    third.Reposition(left, right, top, bottom, 20, 60, 3);
    EXPECT_FALSE(third.IsVisible());
    EXPECT_EQ(third.GetTabSize().cx, 0);
    EXPECT_EQ(left, 90);

    // Stacked: the text height limited to the range, then 3 x zPixel(5) more; the next tab
    // starts two thirds of the width before this one's end.
    left = 0, right = 30, top = 0, bottom = 200;
    stacked.Reposition(left, right, top, bottom, 20, 40, 2);
    EXPECT_EQ(stacked.GetTabRect(), zRect(0, 0, 30, 35));
    EXPECT_EQ(top, 35 - 1 - 20);
    top = 170;
    xTabObj tooLong;
    tooLong.Reposition(left, right, top, bottom, 20, 40, 2);
    EXPECT_FALSE(tooLong.IsVisible());
    EXPECT_EQ(tooLong.GetTabSize().cy, 0);
    EXPECT_TRUE(stacked.PtInTab(CPoint(0, 0)));
    EXPECT_FALSE(stacked.PtInTab(CPoint(30, 0)));
}

namespace
{
class TipFrame : public xMDIFrameWnd
{
public:
    TipFrame() { m_pToolTip = new xWndToolTip; }
    void PostNcDestroy() override {}
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(0, 0, 300, 200), nullptr, 0);
    }
};
} // namespace

// The tab's tooltip is asked of the frame's tooltip window only for command ids 51 to 61439,
// with the tab's rectangle in screen coordinates.
TEST(PanelTab, TheTooltipShowsOnlyForCommandIds51To61439)
{
    ui::Session session;
    TipFrame frame;
    ASSERT_TRUE(frame.Open());
    HostWnd site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110),
                              &frame, 5));
    session.PumpUntilIdle();
    struct Row
    {
        UINT id;
        bool shown;
    } rows[] = {{50, false}, {51, true}, {61439, true}, {61440, false}, {0, false}};
    // Each row's tab is another owner (a request for the owner asked for already is ignored),
    // and a command tip needs a tip text.
    std::vector<std::unique_ptr<xBtnInfo>> infos;
    std::vector<std::unique_ptr<xBaseControlPanel>> panels;
    for (const Row& row : rows)
    {
        auto& info = *infos.emplace_back(std::make_unique<xBtnInfo>(row.id, 1));
        info.m_short = u"tip";
        auto& panel = *panels.emplace_back(std::make_unique<xBaseControlPanel>());
        panel.SetDockSite(&site);
        panel.SetInfo(&info);
        int left = 4, right = 100, top = 2, bottom = 12;
        panel.GetTabObj()->Reposition(left, right, top, bottom, 20, 40, 1);
        frame.GetToolTipWindow()->hid_tips();
        panel.GetTabObj()->CheckShowToolTip(&panel);
        xWndToolTip* tip = frame.GetToolTipWindow();
        EXPECT_EQ(tip->GetTipOwner() == panel.GetTabObj(), row.shown) << row.id;
        if (!row.shown) continue;
        EXPECT_EQ(tip->GetTipInfo(), &info);
        // The tab's own rectangle (its caption widens it), on the screen.
        zRect expected = panel.GetTabObj()->GetTabRect();
        EXPECT_EQ(expected.TopLeft(), zPoint(4, 2));
        site.ClientToScreen(&expected.TopLeft());
        site.ClientToScreen(&expected.BottomRight());
        EXPECT_EQ(tip->GetItemRect(), expected);
        zRect client;
        site.GetClientRect(&client);
        EXPECT_EQ(tip->GetLimitRect().Width(), client.Width());
    }
    // A locked highlight asks for no tip.
    xBtnInfo info(100, 1);
    info.m_short = u"tip";
    xBaseControlPanel panel;
    panel.SetDockSite(&site);
    panel.SetInfo(&info);
    frame.GetToolTipWindow()->hid_tips();
    xBaseControlPanel::m_hit_manager.Lock(TRUE);
    panel.GetTabObj()->CheckShowToolTip(&panel);
    xBaseControlPanel::m_hit_manager.Lock(FALSE);
    EXPECT_NE(frame.GetToolTipWindow()->GetTipOwner(), panel.GetTabObj());
    EXPECT_EQ(frame.GetToolTipWindow()->GetTipInfo(), nullptr);
    site.DestroyWindow();
    frame.DestroyWindow();
}

// The polling steps of a modal drag: vkey 0 forgets the cursor, a key held down reports each
// new cursor position once and then waits on the queue (the manual clock moves instead of the
// thread sleeping), and a released key ends the drag, taking one pending mouse message.
TEST(PanelDrag, MouseStatePollingFollowsTheKeyAndTheCursor)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    session.PumpUntilIdle();
    EXPECT_EQ(xBaseControlPanel::GetMouseState(0, FALSE), 2u);
    session.KeyDown(VK_SHIFT);
    EXPECT_EQ(xBaseControlPanel::GetMouseState(VK_SHIFT, FALSE), 1u);
    DWORD before = GetTickCount();
    EXPECT_EQ(xBaseControlPanel::GetMouseState(VK_SHIFT, FALSE), 2u);
    EXPECT_EQ(GetTickCount() - before, 20u);
    EXPECT_EQ(xBaseControlPanel::GetMouseState(VK_SHIFT, TRUE), 2u);
    session.KeyUp(VK_SHIFT);
    host.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    host.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(xBaseControlPanel::GetMouseState(VK_SHIFT, FALSE), 0u);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.lParam, MAKELPARAM(4, 4)); // the first one was taken
    // Forgotten again, the same cursor counts as new.
    EXPECT_EQ(xBaseControlPanel::GetMouseState(0, FALSE), 2u);
    session.KeyDown(VK_SHIFT);
    EXPECT_EQ(xBaseControlPanel::GetMouseState(VK_SHIFT, FALSE), 1u);
    session.KeyUp(VK_SHIFT);
    host.DestroyWindow();
}

TEST(PanelDrag, PeekingForMouseInputEndsOnInputOrAfterTheTimeOut)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    session.PumpUntilIdle();
    DWORD before = GetTickCount();
    EXPECT_EQ(xBaseControlPanel::PeekMouseMessageEx(50), 0u);
    EXPECT_GE(GetTickCount() - before, 50u);
    host.PostMessage(WM_LBUTTONDOWN, 0, 0);
    before = GetTickCount();
    EXPECT_EQ(xBaseControlPanel::PeekMouseMessageEx(50), (UINT)WM_LBUTTONDOWN);
    EXPECT_EQ(GetTickCount(), before);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)); // left in the queue
    host.DestroyWindow();
}

// With a short caption the side-by-side length is the measured text plus three margins, and the
// large-button form stacks the image over up to two text lines.
TEST(PanelTab, TabLengthsAndLargeButtonsFollowTheShortCaption)
{
    xBtnInfo info(300, 3);
    info.m_short = u"Layout";
    info.m_tip = u"Page layout";
    xTabObj tab;
    tab.SetInfo(&info);
    EXPECT_EQ(tab.GetID(), 300u);
    EXPECT_EQ(std::u16string(tab.GetText()), u"Layout");
    CString text(u"Layout");
    const int width = xVisualManager::GetInstance()->CalcTabTextSize(text, 1).cx;
    ASSERT_GT(width, 0);
    int left = 0, right = 500, top = 0, bottom = 20;
    tab.Reposition(left, right, top, bottom, 0, 400, 1);
    EXPECT_EQ(tab.GetTabRect(), zRect(0, 0, width + 15, 20));
    left = 0;
    tab.Reposition(left, right, top, bottom, 0, 30, 1); // limited to the longest
    EXPECT_EQ(tab.GetTabSize(), zSize(30, 20));

    info.m_short = u"One\\Two";
    SIZE size = tab.Calc32ButtonSize();
    SIZE lines = xVisualManager::CalcTextSize(u"One\\Two", 1, 13);
    EXPECT_EQ(lines.cy, 26);
    EXPECT_EQ(size.cx, std::max<LONG>(32, lines.cx) + 10);
    EXPECT_EQ(size.cy, 32 + 2 + 26 + 10);
    EXPECT_EQ(tab.GetTabRect(), zRect(0, 0, size.cx, size.cy));
    info.m_short = u"";
    EXPECT_EQ(tab.Calc32ButtonSize().cy, 32 + 10);

    // The panel's image ids are its description's.
    xBaseControlPanel panel;
    panel.SetInfo(&info);
    info.SetImageID(0x00020005, FALSE);
    EXPECT_EQ(panel.GetImage(FALSE), 0x00020005);
    EXPECT_EQ(panel.GetImage(TRUE), -1);
}

// A tab draws its face and, with a description, its caption in the tab colour; one that misses
// the clip draws nothing.
TEST(PanelTab, DrawingPaintsTheFaceAndTheCaptionInsideTheClip)
{
    testsupport::DibSurface surface(120, 30);
    CDC dc;
    dc.Attach(surface.dc());
    RECT all{0, 0, 120, 30};
    const DWORD green = 0xFF00FF00;
    surface.Fill(green);
    xBtnInfo info(300, 3);
    info.m_tip = u"Wide caption";
    xTabObj tab;
    RECT r{0, 0, 100, 24};
    tab.SetTabRect(&r);
    RECT away{200, 0, 300, 30};
    tab.Draw(&dc, TRUE, FALSE, TRUE, &away, FALSE);
    EXPECT_EQ(surface.CountNot(green), 0);
    tab.Draw(&dc, TRUE, FALSE, TRUE, &all, FALSE);
    const int face = surface.CountNot(green);
    EXPECT_GT(face, 0);
    tab.SetInfo(&info);
    tab.m_clrText = RGB(255, 0, 0);
    tab.Draw(&dc, TRUE, FALSE, TRUE, &all, FALSE);
    surface.SavePng(testsupport::OutputDir() + "/panel_tab.png");
    int red = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 100; ++x)
            red += testsupport::NearColor(surface.Pixel(x, y), 0xFFFF0000, 60);
    EXPECT_GT(red, 0);
    dc.Detach();
}
