#pragma once
// The client window of the framework's document frames: a dynamic splitter on the platform's
// CSplitterWnd that gives every row its own pair of the framework's scroll bars (xScrollBar),
// the horizontal one at the row's bottom and the vertical one at its right. A bar shows only
// while its pane has something to scroll (xScrollBar::CheckVisual at each layout), and the pane
// takes its room otherwise. Panes are laid out in column 0 only; the visual manager paints the
// bars, boxes and pane borders; splitting can be switched off at run time.
//
// Bar ids: the horizontal bar of row r is AFX_IDW_HSCROLL_FIRST + r, the vertical one
// AFX_IDW_VSCROLL_FIRST + r. The size box is never made. The bar objects are owned here and
// deleted when the window is destroyed. Embedded in its frame: the frame's member, never
// deleted on its own. User-interface thread only.
#include <afxcoll.h>
#include <afxwin.h>
#include "base/znocopy.h"

class xScrollBar;

class xSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNAMIC(xSplitterWnd)
public:
    xSplitterWnd();
    // Deletes what a window destroyed without WM_DESTROY through this class left.
    ~xSplitterWnd() override;
    Z_NO_COPY(xSplitterWnd);

    // One row and column to start, pane (0, 0) of the context's view class; a failed step
    // destroys the window and answers FALSE.
    BOOL Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                UINT id = AFX_IDW_PANE_FIRST) override;
    // The window, the row and column tables and the bars the style asks for.
    BOOL CreateCommonEx(CWnd* parent, SIZE sizeMin, DWORD style, UINT id);
    // Makes each row's bars exist and shows or hides them after WS_HSCROLL / WS_VSCROLL; a bar
    // that cannot be made raises the resource exception.
    void SetScrollStyleEx(DWORD style);
    // A "ScrollBar" child with that id, subclassed as xScrollBar (unless it is the size box).
    BOOL CreateScrollBarCtrl(DWORD style, UINT id) override;
    // Deletes the bar's object when it is one of ours, and destroys its window.
    void DelScrollBar(CWnd* bar);
    // Off: only keepPane's row and column stay, and the split box goes.
    void EnableSplitter(BOOL enable, CWnd* keepPane);
    BOOL IsSplitterEnabled() const { return m_bEnableSplitter; }
    // The framework's bar of a row (null when it has none).
    xScrollBar* GetRowScrollBar(int row, BOOL vertical) const;

    void RecalcLayout() override;
    // 1 / 2 the split boxes, 101 + r a row bar, 201 + c a column bar, 301 + 15 r + c both.
    int HitTest(CPoint pt) const override;
    void OnDraw(CDC* dc) override;
    void DrawAllSplitBars(CDC* dc, int cxInside, int cyInside) override;
    // Without a dc the rectangle is invalidated; a pane border also fills what hidden bars
    // leave uncovered and paints the corner between two shown bars.
    void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) override;
    BOOL SplitRow(int cyBefore) override;
    void DeleteRow(int row) override;
    void StopTracking(BOOL accept) override;

    // Splitter bar 6, gap 6, border 2, in both directions.
    void CheckBorderSize();

    // The split boxes' offsets from the top (V) and the left (H): 3 pixels at 96 dpi.
    static int SplitBoxOffsetV();
    static int SplitBoxOffsetH();

protected:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    BOOL m_bEnableSplitter = TRUE;
    int m_nHorzBarInset = 0;
    int m_nVertBarInset = 0;
    CPtrList m_lstScrollBar; // of xScrollBar*, owned
    BOOL m_bCustomScrollBar = TRUE;

private:
    void LayoutRowBars(CRect inside, HDWP& batch);
    void LayoutPanes(CRect inside, HDWP& batch);
    // Whether row r's bar is there to be shown, after its scroll state.
    BOOL RowBarVisible(int row, BOOL vertical);
    // Deletes and destroys the bars the row has; the others keep theirs.
    void DelRowScrollBars(int row);
    // The layout was asked for again while it ran: it runs once more (a few rounds at most).
    int m_nLayoutDepth = 0;
    BOOL m_bLayoutAgain = FALSE;
};
