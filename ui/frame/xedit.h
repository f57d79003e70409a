#pragma once
// The framework's edit base: it keeps a strip at the right of its non-client area for the
// buttons its subclasses paint there (spin arrows, a drop button), and it never types through
// an input method, since what it takes is numbers and short codes.
#include <afxwin.h>

class xEdit : public CEdit
{
    DECLARE_DYNAMIC(xEdit)
public:
    xEdit() = default;

protected:
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* old);
    DECLARE_MESSAGE_MAP()
};
