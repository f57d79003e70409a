#pragma once
// The list an xEditBox drops: a borderless popup that reads its rows straight from the edit's
// items, highlights the row under the pointer and closes the edit's list with the row clicked.
// It closes with no choice when it loses the focus. The popup deletes itself when its window
// is destroyed (the edit destroys it on close).
#include <afxwin.h>
#include "ui/controls/xlistbox.h"

class xEditBox;

class xPopupListBox : public xBaseListBox
{
    DECLARE_DYNAMIC(xPopupListBox)
public:
    explicit xPopupListBox(xEditBox* edit);

    int GetItemCount() const override;
    // Null without an edit or outside 0 .. count - 1.
    const WCHAR* GetItemText(int index) const override;
    // The edit's list closes with the current row.
    void OnItemSelected() override;

    int GetCurSel() const { return GetCyrSek(); }
    using xBaseListBox::Hittest;

protected:
    void PostNcDestroy() override;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    xEditBox* m_pEdit; // borrowed: the edit outlives its open list
};
