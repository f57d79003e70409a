#pragma once
// A scrolling window on the framework's own child scroll bars: xScrollImple is the machinery
// (bars, total, page and line sizes, borders, wheel, window scrolling) that any window can embed,
// and xScrollWnd is an xWnd with one embedded. Scrolling is immediate: a request moves the bar,
// tells the owner (OnScrollWindow) and scrolls the client area at once.
//
// Sizes are in scroll units; the scale turns them into device pixels. The panes built on it read
// GetDeviceScrollPos when they paint and draw in client coordinates shifted by it.
#include <afxwin.h>
#include <afxctrls.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xwnd.h"

class xScrollImple
{
public:
    static constexpr UINT kHorzBarId = 262;
    static constexpr UINT kVertBarId = 261;
    static const SIZE sizeDefault;
    static const SIZE sizeDefScale;

    // The owner is borrowed; style's WS_HSCROLL and WS_VSCROLL ask for the bars.
    xScrollImple(xWnd* owner, DWORD style);
    virtual ~xScrollImple() = default;
    Z_NO_COPY(xScrollImple);

    // Creates the requested bars as children of the owner; 0 when one cannot be made.
    int OnCreate();
    void SetBoders(LONG left, LONG top, LONG right, LONG bottom);
    void SetScrollSizes(const SIZE& total, const SIZE& page, const SIZE& line, const SIZE& scale);
    // Clamps to the total size and moves the bars there.
    void SetScrollPos(POINT pos);
    // 1: the vertical bar, else the horizontal one; null when its window does not exist.
    CScrollBar* GetScrollBarCtrl(int vertical);
    // Reads and remembers both bars' positions (0 for a missing bar).
    CPoint GetDeviceScrollPos();
    int GetPageSize(int vertical) const { return vertical ? m_page.cy : m_page.cx; }
    zSize GetTotalSize() const { return m_total; }
    // The client rectangle less the borders and the bars (only visible ones when asked).
    void GetClientRegion(RECT* rect, BOOL onlyVisibleBars);
    void Invalidate();
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // codes: low byte the horizontal request, high byte the vertical one (0xFF none).
    BOOL OnScroll(UINT codes, UINT pos, BOOL update);
    BOOL OnScrollBy(int dx, int dy, BOOL update);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

protected:
    void AdjustScrollbarPosition();
    // A bar whose range exceeds its page is shown, the others hidden; whether it is shown.
    int CheckVisual(CScrollBar& bar, int total, int page);
    int Request(int code, int pos, int current, int page, int line, int total) const;

    // The framework's bars, so that they are painted in the visual style.
    xScrollBar m_horzBar;
    xScrollBar m_vertBar;
    LONG m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    xWnd* m_pOwner;
    DWORD m_dwStyle;
    CPoint m_devicePos;
    zSize m_total{0, 0};
    zSize m_page{0, 0};
    zSize m_line{0, 0};
    zSize m_scale{1, 1};
};

class xScrollWnd : public xWnd
{
    DECLARE_DYNAMIC(xScrollWnd)
public:
    explicit xScrollWnd(DWORD style);
    ~xScrollWnd() override = default;

    virtual void GetClientRegion(RECT* rect, BOOL onlyVisibleBars) { m_scroll.GetClientRegion(rect, onlyVisibleBars); }
    virtual CScrollBar* GetScrollBarCtrl(int vertical) { return m_scroll.GetScrollBarCtrl(vertical); }
    // The part of the client area given by paint, in client coordinates; nothing in the base.
    virtual void OnDraw(CDC*, zRect) {}
    // Paints the paint DC's clip box through OnDraw(CDC*, zRect).
    void OnDraw(CDC* dc) override;

    CPoint GetDeviceScrollPos() { return m_scroll.GetDeviceScrollPos(); }
    void SetScrollSizes(const SIZE& total, const SIZE& page, const SIZE& line = xScrollImple::sizeDefault,
                        const SIZE& scale = xScrollImple::sizeDefScale)
    {
        m_scroll.SetScrollSizes(total, page, line, scale);
    }
    void ScrollClient(int dx, int dy) { m_scroll.OnScrollBy(dx, dy, 1); }
    // Moves the vertical bar so that rect (scroll coordinates), with zPixel(20) above and below,
    // is in view; whether it moved.
    BOOL ScrollByRect(const RECT* rect);

protected:
    // The client rectangle less half a vertical scroll bar at the right.
    zRect GetLayoutRect();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg LRESULT OnVScrollMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHScrollMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p);
    DECLARE_MESSAGE_MAP()

    xScrollImple m_scroll;
};
