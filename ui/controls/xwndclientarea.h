#pragma once
// The window that stands in the MDI client's place inside the main frame: it subclasses the
// client and paints it and its border with the visual manager's dock background (kind 4), so
// that the empty area behind the document windows takes the current style's colours. It adds
// no state of its own. User-interface thread only.
#include <afxwin.h>

class xWndClientArea : public CWnd
{
    DECLARE_DYNAMIC(xWndClientArea)
public:
    xWndClientArea() = default;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
