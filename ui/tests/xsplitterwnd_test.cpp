// The document splitter: per-row framework bars shown only while their pane has something to
// scroll, the pane taking their room, the split box's room and offset, the hit codes, the corner
// and offset strips painted on an off-screen surface, refused splits and switching splitting off.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <vector>

#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xsplitterwnd.h"
#include "ui/controls/xvisualmanager.h"

namespace splitter_test
{
// A pane that records the horizontal scroll messages it gets.
class Pane : public CWnd
{
    DECLARE_DYNCREATE(Pane)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL) scrolls.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Made by the splitter through its runtime class, as views are: it goes with its window.
    void PostNcDestroy() override { delete this; }
    std::vector<std::pair<WPARAM, LPARAM>> scrolls;
};
IMPLEMENT_DYNCREATE(Pane, CWnd)

class Splitter : public xSplitterWnd
{
public:
    INT_PTR BarObjects() const { return m_lstScrollBar.GetCount(); }
};

constexpr int kW = 400, kH = 300, kBorder = 2;
constexpr DWORD kSentinel = 0xFF12FE34;

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

struct Host
{
    explicit Host(int maxRows, DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT)
    {
        vm = new xVisualManager;
        vm->SetAsActiveManager();
        frame.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, kW, kH), nullptr, 0);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(Pane);
        created = splitter.Create(&frame, maxRows, 2, CSize(50, 50), &context, style, AFX_IDW_PANE_FIRST);
        if (created) splitter.MoveWindow(0, 0, kW, kH, TRUE);
    }
    ~Host()
    {
        frame.DestroyWindow();
        esVisualManager::m_visual_obj.Set(nullptr);
    }
    // Gives row r's bar a range bigger than its page (or none) and lays out again.
    void Scrollable(int row, BOOL vertical, bool yes)
    {
        xScrollBar* bar = splitter.GetRowScrollBar(row, vertical);
        ASSERT_NE(bar, nullptr);
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 999, yes ? 100u : 1000u, 0, 0};
        bar->SetScrollInfo(&info, TRUE);
        bar->EnableWindow(yes ? TRUE : FALSE);
    }
    // The splitter's own painting on an off-screen surface first filled with the sentinel.
    std::unique_ptr<testsupport::DibSurface> Painted()
    {
        auto s = std::make_unique<testsupport::DibSurface>(kW, kH);
        s->Fill(kSentinel);
        CDC dc;
        dc.Attach(s->dc());
        splitter.OnDraw(&dc);
        dc.Detach();
        return s;
    }
    CRect Place(CWnd* wnd)
    {
        CRect r;
        wnd->GetWindowRect(r);
        splitter.ScreenToClient(r);
        return r;
    }
    ui::Session session;
    xVisualManager* vm = nullptr;
    CWnd frame;
    Splitter splitter;
    BOOL created = FALSE;
};
} // namespace splitter_test
using namespace splitter_test;

// A pane whose content fits has neither bar and fills the client less the border on every side.
TEST(Splitter, AFittingPaneHasNoBarsAndFillsTheClientLessTheBorder)
{
    Host h(1);
    ASSERT_TRUE(h.created);
    h.splitter.RecalcLayout();
    EXPECT_EQ(h.Place(h.splitter.GetPane(0, 0)), CRect(kBorder, kBorder, kW - kBorder, kH - kBorder));
    for (BOOL vertical : {TRUE, FALSE})
    {
        xScrollBar* bar = h.splitter.GetRowScrollBar(0, vertical);
        ASSERT_NE(bar, nullptr) << "each row has its framework bar";
        EXPECT_EQ(bar->GetDlgCtrlID(), (int)((vertical ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST)));
        EXPECT_FALSE(bar->IsWindowVisible());
    }
    EXPECT_EQ(h.splitter.GetDlgItem(AFX_IDW_SIZE_BOX), nullptr) << "the size box is never made";
    EXPECT_EQ(h.splitter.BarObjects(), 2);
}

// Where the bars and the pane go for each pair of shown bars, with and without room for the
// split box: the vertical bar starts V below the top (and below the box while another row can
// be made), the pane gives up exactly the shown bars' thickness.
TEST(Splitter, BarsTakeTheirRoomOnlyWhileShownAndLeaveTheSplitBoxItsPlace)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int v = xSplitterWnd::SplitBoxOffsetV(), hOff = xSplitterWnd::SplitBoxOffsetH();
    const int right = kW - kBorder, bottom = kH - kBorder;
    struct Case
    {
        int maxRows;
        bool vert, horz;
        CRect vBar, hBar, pane;
    } cases[] = {
        {1, true, false, {right - cx, kBorder + v, right, bottom}, {}, {kBorder, kBorder, right - cx, bottom}},
        {2, true, false, {right - cx, kBorder + 6 + v, right, bottom}, {}, {kBorder, kBorder, right - cx, bottom}},
        {1, false, true, {}, {kBorder + hOff, bottom - cy, right, bottom}, {kBorder, kBorder, right, bottom - cy}},
        {1, true, true, {right - cx, kBorder + v, right, bottom - cy + 1},
         {kBorder + hOff, bottom - cy, right - cx - 1, bottom}, {kBorder, kBorder, right - cx, bottom - cy}},
    };
    for (const Case& c : cases)
    {
        Host h(c.maxRows);
        ASSERT_TRUE(h.created);
        h.Scrollable(0, TRUE, c.vert);
        h.Scrollable(0, FALSE, c.horz);
        h.splitter.RecalcLayout();
        xScrollBar* vBar = h.splitter.GetRowScrollBar(0, TRUE);
        xScrollBar* hBar = h.splitter.GetRowScrollBar(0, FALSE);
        SCOPED_TRACE(testing::Message() << "max rows " << c.maxRows << ", vertical " << c.vert << ", horizontal " << c.horz);
        EXPECT_EQ(vBar->IsWindowVisible() != FALSE, c.vert);
        EXPECT_EQ(hBar->IsWindowVisible() != FALSE, c.horz);
        if (c.vert)
        {
            EXPECT_EQ(h.Place(vBar), c.vBar);
        }
        if (c.horz)
        {
            EXPECT_EQ(h.Place(hBar), c.hBar);
        }
        EXPECT_EQ(h.Place(h.splitter.GetPane(0, 0)), c.pane);
    }
}

// The hit codes: the split boxes while another row or column can be made, the gaps between
// rows (101 + r), columns (201 + c), both (301 + 15 r + c), and nothing over a pane.
TEST(Splitter, HitCodesComeFromTheBoxesAndTheGaps)
{
    Host h(2);
    ASSERT_TRUE(h.created);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int v = xSplitterWnd::SplitBoxOffsetV(), hOff = xSplitterWnd::SplitBoxOffsetH();
    const int right = kW - kBorder, bottom = kH - kBorder;
    struct Case
    {
        CPoint at;
        int code;
    } oneRow[] = {
        {{right - cx / 2, kBorder + v}, 1},
        {{right - cx / 2, kBorder + v + 4}, 1},
        {{right - cx / 2, kBorder + v + 5}, 0}, // one short of the bar height
        {{right - cx / 2, kBorder + v - 1}, 0},
        {{kBorder + hOff, bottom - cy / 2}, 2},
        {{kBorder + hOff + 4, bottom - cy / 2}, 2},
        {{kBorder + hOff - 1, bottom - cy / 2}, 0},
        {{kW / 2, kH / 2}, 0},
    };
    for (const Case& c : oneRow)
        EXPECT_EQ(h.splitter.HitTest(c.at), c.code) << c.at.x << "," << c.at.y;

    ASSERT_TRUE(h.splitter.SplitRow(150));
    // A second column only for the walk over the sizes: column 0 keeps its ideal of 50.
    h.splitter.m_nCols = 2;
    h.splitter.RecalcLayout();
    int row0 = 0, col0 = 0, unused = 0;
    h.splitter.GetRowInfo(0, row0, unused);
    h.splitter.GetColumnInfo(0, col0, unused);
    const int rowGap = kBorder + row0, colGap = kBorder + col0;
    Case twoByTwo[] = {
        {{kW / 2, rowGap}, 101},
        {{kW / 2, rowGap + 5}, 101},
        {{kW / 2, rowGap + 6}, 0},
        {{colGap, kH / 2 + 60}, 201},
        {{colGap + 5, 20}, 201},
        {{colGap + 2, rowGap + 2}, 301},
        {{right - cx / 2, kBorder + v}, 0}, // no box once the rows are at their maximum
        {{colGap - 1, rowGap - 1}, 0},
    };
    for (const Case& c : twoByTwo)
        EXPECT_EQ(h.splitter.HitTest(c.at), c.code) << c.at.x << "," << c.at.y;
    h.splitter.m_nCols = 1;
}

// Painted off-screen: the corner between the bars is an intersection only while both show, the
// strip above the offset vertical bar takes colour 0, and the split box shows while enabled.
TEST(Splitter, TheCornerIsPaintedOnlyWithBothBarsShown)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int v = xSplitterWnd::SplitBoxOffsetV();
    const CRect corner(kW - kBorder - cx, kH - kBorder - cy, kW - kBorder, kH - kBorder);
    const CRect strip(kW - kBorder - cx, kBorder, kW - kBorder, kBorder + v);
    for (bool both : {true, false})
    {
        Host h(1);
        ASSERT_TRUE(h.created);
        h.Scrollable(0, TRUE, true);
        h.Scrollable(0, FALSE, both);
        h.splitter.RecalcLayout();
        const auto painted = h.Painted();
        const testsupport::DibSurface& s = *painted;
        const int area = corner.Width() * corner.Height();
        EXPECT_EQ(s.Count(Argb(h.vm->clrPanelBack), corner.left, corner.top, corner.right, corner.bottom), both ? area : 0)
            << "both bars: " << both;
        EXPECT_EQ(s.Count(Argb(h.vm->GetColor(0)), strip.left, strip.top, strip.right, strip.bottom),
                  strip.Width() * strip.Height());
    }
    Host h(2);
    ASSERT_TRUE(h.created);
    h.Scrollable(0, TRUE, true);
    h.splitter.RecalcLayout();
    auto boxPixels = [&]() {
        return h.Painted()->Count(Argb(h.vm->clrTextDisabled), kW - kBorder - cx, kBorder + v, kW - kBorder, kBorder + v + 6);
    };
    EXPECT_GT(boxPixels(), 0) << "the split box shows while another row can be made";
    h.splitter.EnableSplitter(FALSE, nullptr);
    EXPECT_EQ(boxPixels(), 0) << "no split box while splitting is off";
    EXPECT_EQ(h.Place(h.splitter.GetRowScrollBar(0, TRUE)).top, kBorder + v) << "nor room for it";
}

// A split that leaves either part below the minimum pane height is refused and makes nothing;
// an accepted one makes the row's view and both its bars.
TEST(Splitter, SplitRowBelowTheMinimumIsRefusedAndMakesNoBar)
{
    struct Case
    {
        int cyBefore;
        BOOL accepted;
    } cases[] = {{40, FALSE}, {51, FALSE}, {52, TRUE}, {150, TRUE}, {242, TRUE}, {243, FALSE}};
    for (const Case& c : cases)
    {
        Host h(2);
        ASSERT_TRUE(h.created);
        EXPECT_EQ(h.splitter.SplitRow(c.cyBefore), c.accepted) << c.cyBefore;
        EXPECT_EQ(h.splitter.GetRowCount(), c.accepted ? 2 : 1);
        EXPECT_EQ(h.splitter.GetPane(1, 0) != nullptr, c.accepted != FALSE);
        EXPECT_EQ(h.splitter.GetRowScrollBar(1, TRUE) != nullptr, c.accepted != FALSE);
        EXPECT_EQ(h.splitter.GetRowScrollBar(1, FALSE) != nullptr, c.accepted != FALSE);
        EXPECT_EQ(h.splitter.BarObjects(), c.accepted ? 4 : 2);
    }
}

// Switching splitting off keeps only the given pane's row, which moves to row 0 with its bars.
TEST(Splitter, EnableSplitterOffKeepsThatPanesRow)
{
    for (int keep : {0, 1})
    {
        Host h(2);
        ASSERT_TRUE(h.created);
        ASSERT_TRUE(h.splitter.SplitRow(150));
        CWnd* kept = h.splitter.GetPane(keep, 0);
        HWND keptBar = h.splitter.GetRowScrollBar(keep, TRUE)->m_hWnd;
        h.splitter.EnableSplitter(FALSE, kept);
        EXPECT_EQ(h.splitter.GetRowCount(), 1);
        EXPECT_EQ(h.splitter.GetPane(0, 0), kept) << "kept row " << keep;
        EXPECT_EQ(h.splitter.GetRowScrollBar(0, TRUE)->m_hWnd, keptBar);
        EXPECT_EQ(h.splitter.GetRowScrollBar(1, TRUE), nullptr);
        EXPECT_EQ(h.splitter.BarObjects(), 2);
        EXPECT_FALSE(h.splitter.IsSplitterEnabled());
    }
}

// A row's horizontal bar scrolls that row's pane only, with the code, position and bar as sent.
TEST(Splitter, ARowsHorizontalBarScrollsThatRowsPane)
{
    Host h(2);
    ASSERT_TRUE(h.created);
    ASSERT_TRUE(h.splitter.SplitRow(150));
    auto* top = dynamic_cast<Pane*>(h.splitter.GetPane(0, 0));
    auto* below = dynamic_cast<Pane*>(h.splitter.GetPane(1, 0));
    ASSERT_TRUE(top && below);
    HWND bar = h.splitter.GetRowScrollBar(1, FALSE)->m_hWnd;
    h.splitter.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 42), (LPARAM)bar);
    EXPECT_TRUE(top->scrolls.empty());
    ASSERT_EQ(below->scrolls.size(), 1u);
    EXPECT_EQ(below->scrolls[0].first, MAKEWPARAM(SB_THUMBTRACK, 42));
    EXPECT_EQ(below->scrolls[0].second, (LPARAM)bar);
}

// Deleting a row moves the later rows' panes and bars up, and destroying the splitter deletes
// the bar objects it made.
TEST(Splitter, DeletingARowMovesTheNextUpAndDestroyingDeletesTheBars)
{
    Host h(2);
    ASSERT_TRUE(h.created);
    ASSERT_TRUE(h.splitter.SplitRow(150));
    CWnd* second = h.splitter.GetPane(1, 0);
    xScrollBar* secondBar = h.splitter.GetRowScrollBar(1, FALSE);
    h.splitter.DeleteRow(0);
    EXPECT_EQ(h.splitter.GetRowCount(), 1);
    EXPECT_EQ(h.splitter.GetPane(0, 0), second);
    EXPECT_EQ(h.splitter.GetRowScrollBar(0, FALSE), secondBar);
    EXPECT_EQ(h.splitter.BarObjects(), 2);
    EXPECT_EQ(h.Place(second), CRect(kBorder, kBorder, kW - kBorder, kH - kBorder));
    h.splitter.DestroyWindow();
    EXPECT_EQ(h.splitter.BarObjects(), 0);
}

// Without scroll styles no bar is made and nothing is given their room.
TEST(Splitter, WithoutScrollStylesThereAreNoBars)
{
    Host h(1, WS_CHILD | WS_VISIBLE | SPLS_DYNAMIC_SPLIT);
    ASSERT_TRUE(h.created);
    EXPECT_EQ(h.splitter.GetScrollStyle(), 0u);
    EXPECT_EQ(h.splitter.BarObjects(), 0);
    EXPECT_EQ(h.splitter.HitTest(CPoint(kW - 5, kBorder + 4)), 0);
    EXPECT_EQ(h.Place(h.splitter.GetPane(0, 0)), CRect(kBorder, kBorder, kW - kBorder, kH - kBorder));
}
