#pragma once
// The symbol dialog's two cell windows (the character grid and the recent strip) share how they
// are made, report to their parent and follow the pointer: a hover is looked up on each move and
// ends when the pointer leaves, and in insert mode a click never takes the activation.
#include <afxwin.h>

class epSymbolCellsWnd : public CWnd
{
protected:
    // A double-clicking child at rect; its id goes with every notification.
    BOOL CreateCells(const RECT& rect, CWnd* parent, UINT id, DWORD style, BOOL noActivate);
    // WM_COMMAND to the parent with the window's id and code.
    void Notify(UINT code);
    // The hover at a client point, on each move of the pointer.
    virtual void HoverAt(POINT client) = 0;
    // The pointer left the window.
    virtual void HoverOff() = 0;

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg int OnMouseActivate(CWnd* top, UINT hit, UINT message);
    DECLARE_MESSAGE_MAP()

    BOOL m_bNoActivate = FALSE;

private:
    UINT m_nId = 0;
    BOOL m_bTracking = FALSE;
};
