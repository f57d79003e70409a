#pragma once
// The owner-drawn keyword list of the dictionary dialogs and the completion pop-up: rows of a
// row model (not owned) that always fill the list exactly, a vertical scroll bar that shows
// only when there are more rows than fit, the keyboard moves, the wheel, and a held button that
// follows the pointer every 100 ms on the program clock (scrolling a row at a time when it
// leaves the rows). A list whose parent is the completion pop-up hands a clicked row, and Space
// when the options let Space pick, to the pop-up.
#include <afxwin.h>

#include "ui/controls/xscrollbar.h"

class epKeywordItemData;

class epKeywordListbox : public CWnd
{
public:
    static constexpr UINT kScrollBarId = 123;
    static constexpr UINT kHoldTimer = 1;
    static constexpr UINT kHoldMs = 100;

    epKeywordListbox() = default;

    // Heights in 96-dpi pixels; the layout follows.
    void SetItemData(epKeywordItemData* model, int rowHeight, int headerHeight, int footerHeight);
    epKeywordItemData* GetItemData() const { return m_pModel; }
    int GetCurSel() const { return m_nCurSel; }
    // A valid row is selected (centred when asked); count clears it and scrolls to the top, a
    // greater index selects the last row. 0 without a model, else 1.
    int SetCurSel(int index, BOOL center);
    const WCHAR* GetSelectedKey();
    void EnsureVisible();
    // The row at a client y (clamped to the rows); -1 without rows.
    int HitTest(int y) const;
    void RecalcLayout();
    // The rows that fit into the height (a remainder over half a row counts, at least one)
    // become the page; the height those rows need.
    int FitHeight(int height);
    void UpdateScrollBar();
    // The six moving keys (Page Up/Down, End, Home, Up, Down) answer 1 even when nothing moves.
    int HandleNavKey(UINT key);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    int GetPage() const { return m_nPage; }
    int GetTopRow() const;
    BOOL IsScrollBarVisible() const;
    int GetRowHeight() const { return m_nRowHeight; }
    // The dialog control form: 2-pixel margins (a list made as a window has none).
    void SetControlMargins() { m_margin = CRect(2, 2, 2, 2); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDlgCodeMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CRect RowArea() const;
    void PlaceScrollBar();
    void SetTopRow(int row);
    // The held button's step: the row under the pointer selected and kept in sight.
    void FollowPointer();
    // Hands the selection to the completion pop-up when it is the parent.
    void NotifyPopup(UINT ch);
    void PaintRows(CDC* dc, const CRect& area);

    epKeywordItemData* m_pModel = nullptr;
    int m_nCurSel = -1;
    int m_nPage = 1;
    int m_nRowHeight = 19;
    int m_nHeader = 0;
    int m_nFooter = 0;
    CRect m_margin{2, 2, 2, 2};
    xScrollBar m_scroll;
    BOOL m_bHolding = FALSE;
};
