#pragma once
// The list an xEditBox drops: a borderless popup that reads its rows straight from the edit's
// items, highlights the row under the pointer and closes the edit's list with the row clicked.
// It closes with no choice when it loses the focus. The popup deletes itself when its window
// is destroyed (the edit destroys it on close).
#include <afxwin.h>
#include "base/zgeometry.h"
#include "ui/controls/xscrollwnd.h"

class xEditBox;

class xPopupListBox : public xScrollWnd
{
    DECLARE_DYNAMIC(xPopupListBox)
public:
    explicit xPopupListBox(xEditBox* edit);

    int GetItemCount() const;
    // Null without an edit or outside 0 .. count - 1.
    const WCHAR* GetItemText(int index) const;
    // The edit's list closes with the current row.
    void OnItemSelected();

    int GetCurSel() const { return m_nCurrent; }
    int GetItemHeight() const { return m_nItemHeight; }
    // The row under a client point, -1 for none.
    int Hittest(POINT point);
    void OnDraw(CDC* dc, zRect clip) override;

protected:
    void PostNcDestroy() override;
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    int FirstRow();

    xEditBox* m_pEdit; // borrowed: the edit outlives its open list
    int m_nCurrent = -1;
    int m_nItemHeight;
};
