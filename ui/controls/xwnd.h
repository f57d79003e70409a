#pragma once
// The framework's window base: WM_PAINT opens a paint context and hands it to the virtual
// OnDraw, so a window class only draws; OnScrollWindow is told when the content scrolls.
#include <afxwin.h>
#include "base/znocopy.h"

class xWnd : public CWnd
{
    DECLARE_DYNAMIC(xWnd)
public:
    xWnd() = default;
    Z_NO_COPY(xWnd);

    // Draws the client area into the paint context; nothing in the base.
    virtual void OnDraw(CDC*) {}
    virtual void OnScrollWindow(int, int) {}
    // A message from a framework control on this window (1: Enter pressed in an xEditBox);
    // nothing in the base.
    virtual void OnCtrlMsg(CWnd*, UINT, UINT, LONG) {}

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
