// The start panel's columns, the title's placement on its parent, the logo panel's size and the
// title that repaints only when it changes.
#include <gtest/gtest.h>
#include <algorithm>
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xstartpanels.h"

// Lays out a start panel, a title panel and a logo panel with hand-made rectangles and compares
// the results with arithmetic done in the tests. Those layouts run without a window, and the one
// painting goes to a memory surface through a borrowed device context. Only the last test opens a
// window, because whether a title repaints is read from that window's update region.
TEST(StartPanel, TheLeftColumnIsTwoSeventhsOfTheWidthRoundedDown)
{
    // Each row: the panel's width, then the left column's.
    const struct
    {
        // The column is width * 2 / 7 with the fraction dropped: 706 gives 1412 / 7 = 201.7, so
        // 201, while 701 gives 200.3 and stays at 200. A width of 0 must give an empty column.
        int width, column;
    } cases[] = {{700, 200}, {701, 200}, {706, 201}, {7, 2}, {0, 0}};
    for (const auto& c : cases)
    {
        xBeginingPanel start;
        auto* left = new xPanelList;
        auto* right = new xPanelList;
        start.SetLeftPanel(left);
        start.SetRightPanel(right);
        // The offset of 10 and 20 matters: with a rectangle starting at 0, children placed in the
        // parent's coordinates could not be told from children placed in the panel's own.
        const zRect given(10, 20, 10 + c.width, 520);
        EXPECT_EQ(start.RecalcLayout(given, 0), given) << "the rectangle comes back unchanged";
        EXPECT_EQ(start.GetBorders(), zRect(0, 0, 0, 0)) << "the layout drops the margins";
        EXPECT_EQ(left->GetRect().Width(), c.column) << c.width;
        // The children stand in the panel's own window, from its left edge.
        EXPECT_EQ(left->GetRect().left, 0);
        EXPECT_EQ(right->GetRect().left, c.column) << "the right panel takes what remains";
        EXPECT_EQ(right->GetRect().right, c.width);
        EXPECT_EQ(start.GetLeftPanel(), left);
        EXPECT_EQ(start.GetRightPanel(), right);
    }
}

TEST(StartPanel, WithoutListPanelsItLaysOutAndPaintsWhatItHas)
{
    xBeginingPanel start;
    EXPECT_EQ(start.GetBorders(), zRect(1, 1, 1, 1)) << "margins of 1 until the layout";
    const zRect given(0, 0, 300, 200);
    EXPECT_EQ(start.RecalcLayout(given, 0), given);
    EXPECT_EQ(start.GetRect(), given) << "the whole rectangle";
    testsupport::DibSurface surface(300, 200);
    surface.Fill(0xFF000000);
    CDC dc;
    // The CDC only borrows the surface's device context. Without the Detach below, its destructor
    // would delete a context that the surface still owns.
    dc.Attach(surface.dc());
    start.DoPaint(&dc, nullptr, 0x30000000);
    dc.Detach();
    const COLORREF back = xVisualManager::GetInstance()->get_right_area_color(0);
    // A COLORREF keeps red in its lowest byte, while the surface's pixels have blue there and
    // alpha on top, so the channels are reordered before counting.
    const DWORD argb = 0xFF000000u | (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    EXPECT_EQ(surface.Count(argb, 0, 0, 300, 200), 300 * 200) << "filled with the start page's background";
}

TEST(TitlePanel, ATitleIsCentredOnItsParentWhenThereIsRoomOnBothSidesElseAgainstTheNearerEdge)
{
    // The parent's centre lies 30 px from the text rectangle's left edge and 200 from its right.
    const zRect text(100, 0, 330, 20);
    const int parentLeft = 0, parentRight = 260;
    // Each row: the title's width, then where it is drawn.
    const struct
    {
        int w;
        // The centre is 130, so the nearer side leaves 30 px and a centred rectangle is at most 60
        // wide, 100 to 160. Titles of 50 and 60 fit and get that whole rectangle, not one cut to
        // their width. A title of 100 starts at the nearer edge instead, 100 to 200, and from 230
        // on the full text rectangle is used.
        zRect placed;
    } cases[] = {{100, zRect(100, 0, 200, 20)}, {50, zRect(100, 0, 160, 20)}, {60, zRect(100, 0, 160, 20)},
                 {230, text},                   {400, text}};
    for (const auto& c : cases)
        EXPECT_EQ(xTitlePanel::PlaceTitle(text, parentLeft, parentRight, c.w), c.placed) << c.w;
    // Nearer the right edge: against the right.
    EXPECT_EQ(xTitlePanel::PlaceTitle(zRect(0, 0, 230, 20), 0, 400, 100), zRect(130, 0, 230, 20));
}

TEST(TitlePanel, TheTextRectangleKeepsTwentyPixelsFromEitherSide)
{
    xTitlePanel title;
    const zRect given(50, 0, 450, 30);
    EXPECT_EQ(title.RecalcLayout(given, 0x1000), given);
    EXPECT_EQ(title.GetRect(), given);
    EXPECT_EQ(title.GetTextRect(), zRect(70, 0, 430, 30));
}

TEST(LogoPanel, ItsSizeIsTheLogoWidthPlusMarginsAndTenAndTheTextAtFourThirds)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    xLogPanel plain;
    const zRect m = plain.GetBorders();
    const zSize size = plain.CalcSize(1000, 1000, 0);
    EXPECT_EQ(size.cx, vm->GetMetrics(17, 0) + m.left + m.top + zPixel(10));
    EXPECT_EQ(size.cy, zPixel(24) + m.right + m.bottom);
    // The space offered is 0 here and 1000 above, yet the sizes must agree: the panel's size does
    // not depend on it.
    EXPECT_EQ(xLogPanel(nullptr).CalcSize(0, 0, 0), size) << "a null text is none";
    xLogPanel named(u"Varnica");
    CString text(u"Varnica");
    const zSize measured = vm->CalcTabTextSize(text, TRUE);
    const zSize withText = named.CalcSize(0, 0, 0);
    // Multiplying before dividing keeps the integer result exact to the pixel: a measured 50
    // becomes 200 / 3 = 66.
    EXPECT_EQ(withText.cx, size.cx + measured.cx * 4 / 3);
    EXPECT_EQ(withText.cy, std::max<LONG>(zPixel(24), measured.cy * 4 / 3) + m.right + m.bottom);
    // Always at the left of what it is given.
    const zRect rest = plain.RecalcLayout(zRect(10, 0, 400, 40), 0x4000);
    EXPECT_EQ(plain.GetRect().left, 10);
    EXPECT_EQ(rest.left, 10 + size.cx);
}

TEST(TitlePanel, TheSameTitleDoesNotRepaintAndAnotherOneDoes)
{
    ui::Session session;
    CWnd site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 40), nullptr, 0));
    session.PumpUntilIdle();
    xPanelList list;
    list.SetDockSite(&site);
    auto* title = new xTitlePanel;
    list.AddTail(title);
    title->RecalcLayout(zRect(0, 0, 300, 40), 0);
    title->SetTitle(u"Varnica");
    // The first title has left its own repaint pending. It is pumped and validated away, so that
    // the update region is empty and whatever appears in it later comes from the next SetTitle.
    session.PumpUntilIdle();
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    RECT dirty{};
    title->SetTitle(u"Varnica");
    EXPECT_FALSE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE)) << "the same title repainted";
    title->SetTitle(u"Varnica - [a.qrd]");
    EXPECT_TRUE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE)) << "a new title did not";
    EXPECT_EQ(std::u16string(title->GetTitle()), u"Varnica - [a.qrd]");
    list.RemoveAllPanel();
    site.DestroyWindow();
}
