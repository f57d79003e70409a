// Form, list and scroll panels: the column measure and layout, the form's whole-rectangle
// placement, the scroll panel's window (created once, scrolled, painted, destroyed from outside).
#include <gtest/gtest.h>
#include <vector>
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xform.h"
#include "ui/tests/paneldoubles.h"

using uitest::HostWnd;

namespace
{
// A child of fixed measure that fills its rectangle with one colour.
class Block : public xBaseControlPanel
{
public:
    explicit Block(int cy, COLORREF color = RGB(255, 0, 0)) : m_cy(cy), m_color(color)
    {
        SetAsAutoDelete(FALSE); // the tests own their blocks
    }
    zSize CalcSize(int cx, int, DWORD) override
    {
        m_szMin = zSize(cx, m_cy);
        return m_szMin;
    }
    void DoPaint(CDC* dc, const RECT* clip, DWORD) override
    {
        ++paints;
        zRect meet;
        if (meet.IntersectRect(&m_rect, clip)) dc->FillSolidRect(&m_rect, m_color);
    }
    int paints = 0;

private:
    int m_cy;
    COLORREF m_color;
};

class TellingForm : public xxForm
{
public:
    void OnCommand(xxButton*, UINT id) override { commands.push_back(id); }
    std::vector<UINT> commands;
};
} // namespace

TEST(ListPanel, ItsMeasureKeepsToTheMaximumAndShrinksToItsChildren)
{
    const int m = zPixel(10);
    struct Case
    {
        int maxCx, maxCy, cx, cy;
        std::vector<int> children;
        zSize expected;
    } cases[] = {
        {300, 0, 500, 400, {50, 60}, zSize(300, 110 + 2 * m)}, // 300 wide, as high as needed
        {300, 0, 500, 400, {300, 300}, zSize(300, 400)},       // never beyond the height given
        {0, 0, 500, 400, {10}, zSize(500, 10 + 2 * m)},        // no maximum
        {600, -5, 500, 400, {10}, zSize(500, 10 + 2 * m)},     // a maximum above the room is none
        {0, 100, 500, 400, {300}, zSize(500, 100)},            // the height's maximum holds
        {0, 0, 500, 400, {}, zSize(500, 2 * m)},               // empty: the margins
    };
    for (const Case& c : cases)
    {
        std::vector<Block> blocks(c.children.begin(), c.children.end());
        xxListPanel list;
        for (Block& b : blocks) list.AddTail(&b);
        list.SetMaxSize(c.maxCx, c.maxCy);
        EXPECT_EQ(list.CalcSize(c.cx, c.cy, 0), c.expected) << c.maxCx << " x " << c.maxCy;
    }
}

TEST(ListPanel, ItsChildrenStackFromTheTopOfTheInsideAndTheRectangleIsClipped)
{
    const int m = zPixel(10);
    Block a(50), b(60);
    xxListPanel list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.SetMaxSize(300, 0);
    list.RecalcLayout(zRect(20, 30, 520, 430), 0);
    EXPECT_EQ(list.GetRect(), zRect(20, 30, 320, 30 + 110 + 2 * m));
    EXPECT_EQ(a.GetRect(), zRect(20 + m, 30 + m, 320 - m, 30 + m + 50));
    EXPECT_EQ(b.GetRect(), zRect(20 + m, 30 + m + 50, 320 - m, 30 + m + 110));
}

TEST(ListPanel, IdentityAndFindInstanceAnswerByOwnId)
{
    // The children outlive the list, which lets them go when it goes.
    Block a(5);
    xxForm inner;
    inner.SetAsAutoDelete(FALSE);
    xxListPanel list;
    xxForm form;
    xxScrollPanel scroll(7);
    struct Case
    {
        zObject* object;
        const WCHAR* id;
        const WCHAR* className;
        std::vector<const WCHAR*> kinds;
    } cases[] = {
        {&list, u"xxListPanel", u"xPanelList", {u"xxListPanel", u"xPanelList", u"xBaseControlPanel"}},
        {&form, u"xxForm", u"xxListPanel", {u"xxForm", u"xxListPanel", u"xPanelList"}},
        {&scroll, u"xxScrollPanel", u"xPanelList", {u"xxScrollPanel", u"xPanelList"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.object->isOf(c.id));
        EXPECT_FALSE(c.object->isOf(u"xPanelList"));
        EXPECT_TRUE(zObject::IsSameName(c.object->className(), c.className));
        for (const WCHAR* kind : c.kinds) EXPECT_TRUE(c.object->isKindOf(kind));
        EXPECT_FALSE(c.object->isKindOf(u"xToolbarPanel"));
    }
    list.AddTail(&a);
    list.AddTail(&inner);
    EXPECT_EQ(list.FindInstance(u"xxForm"), &inner);
    EXPECT_EQ(list.FindInstance(u"xxListPanel"), nullptr); // isOf, not isKindOf
    EXPECT_EQ(list.FindInstance(u"xxScrollPanel"), nullptr);
}

TEST(Form, ItCoversTheWholeRectangleWhileItsChildrenStackAsInAList)
{
    const int m = zPixel(10);
    Block a(50);
    TellingForm form;
    form.AddTail(&a);
    form.SetMaxSize(300, 0);
    form.RecalcLayout(zRect(0, 0, 500, 400), 0);
    EXPECT_EQ(form.GetRect(), zRect(0, 0, 500, 400));
    EXPECT_EQ(a.GetRect(), zRect(m, m, 300 - m, m + 50));
    EXPECT_EQ(form.m_cxPage, 0);
    EXPECT_EQ(form.m_cyPage, 0);
    EXPECT_TRUE(form.m_strFile.IsEmpty());
}

TEST(ScrollPanel, ItsWindowIsCreatedOnceAndNeedsADockSite)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open(300, 500));
    xxScrollPanel panel(77);
    EXPECT_FALSE(panel.OnCreateControls(TRUE)); // no dock site yet
    EXPECT_FALSE(panel.IsScrollWndExists());
    panel.SetDockSite(&host);
    EXPECT_TRUE(panel.OnCreateControls(TRUE));
    const HWND first = panel.GetScrollWnd()->GetSafeHwnd();
    EXPECT_TRUE(panel.OnCreateControls(TRUE));
    EXPECT_EQ(panel.GetScrollWnd()->GetSafeHwnd(), first);
    EXPECT_EQ(::GetParent(first), host.GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(first), 77);
    EXPECT_EQ(panel.GetMiniSize(), zSize(zPixel(150), zPixel(150)));
    EXPECT_EQ(panel.GetMinSize(), zSize(zPixel(80), zPixel(80)));
    panel.OnShowControls(FALSE);
    EXPECT_FALSE(::IsWindowVisible(first));
    panel.OnShowControls(TRUE);
    EXPECT_TRUE(::IsWindowVisible(first));
    host.DestroyWindow();
}

// 1000 pixels of content in a 400-pixel window, scrolled down by 300: window (10, 10) is
// content (10, 310), and the window shows the content from 300 down.
TEST(ScrollPanel, AScrolledPointAndThePaintedContentFollowTheScrollPosition)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open(300, 400));
    Block top(300, RGB(255, 0, 0)), bottom(700, RGB(0, 0, 255));
    xxScrollPanel panel(5);
    panel.SetMargin(0, 0, 0, 0);
    panel.SetDockSite(&host);
    panel.AddTail(&top);
    panel.AddTail(&bottom);
    ASSERT_TRUE(panel.OnCreateControls(TRUE));
    EXPECT_EQ(top.GetDockSite(), panel.GetScrollWnd());
    panel.RecalcLayout(zRect(0, 0, 300, 400), 0);
    panel.Reposition(nullptr, SWP_NOZORDER, nullptr);
    EXPECT_EQ(panel.GetScrollWnd()->Scroll().GetTotalSize(), zSize(0, 1000));
    EXPECT_EQ(bottom.GetRect().top, 300);
    const POINT before = panel.ToLocalPoint(POINT{10, 10});
    EXPECT_EQ(before.y, 10);
    panel.GetScrollWnd()->Scroll().OnScrollBy(0, 300, TRUE);
    const POINT after = panel.ToLocalPoint(POINT{10, 10});
    EXPECT_EQ(after.x, 10);
    EXPECT_EQ(after.y, 310);
    panel.GetScrollWnd()->Invalidate(TRUE);
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(panel.GetScrollWnd()->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    image.SavePng(testsupport::OutputDir() + "/form_scrolled.png");
    EXPECT_EQ(image.Pixel(10, 10), 0xFF0000FFu); // content y 310: the blue block
    host.DestroyWindow();
}

// The window goes with its parent before the panel: the panel forgets it, its children stop
// painting into it, and the panel's end deletes nothing twice (the sanitizer build checks).
TEST(ScrollPanel, AWindowDestroyedFromOutsideLeavesNoDanglingPointer)
{
    ui::Session session;
    Block child(40);
    {
        HostWnd host;
        ASSERT_TRUE(host.Open(200, 200));
        xxScrollPanel panel(9);
        panel.SetDockSite(&host);
        panel.AddTail(&child);
        ASSERT_TRUE(panel.OnCreateControls(TRUE));
        host.DestroyWindow();
        EXPECT_EQ(panel.GetScrollWnd(), nullptr);
        EXPECT_FALSE(panel.IsScrollWndExists());
        EXPECT_EQ(child.GetDockSite(), nullptr);
        const POINT p = panel.ToLocalPoint(POINT{4, 5});
        EXPECT_EQ(p.x, 4);
        EXPECT_EQ(p.y, 5);
        panel.OnShowControls(TRUE);
        panel.DoPaint(nullptr, nullptr, 0);
    }
    // A panel whose window was never created deletes the object itself.
    xxScrollPanel unused(3);
    EXPECT_NE(unused.GetScrollWnd(), nullptr);
}
