#pragma once
// A painted cover of one scroll bar of a tree: a small static window laid exactly over the
// tree's own bar, drawn by the visual manager in the program's colours. It only paints: a static
// without SS_NOTIFY lets the mouse through to the bar below, which does the scrolling. The tree
// places it, repaints it and tells it where the mouse is.
#include <afxwin.h>

#include "platform/user/include/winscrollbar.h"

class epMiniScrollBar : public CStatic
{
public:
    using CStatic::Attach;
    // FALSE for a null target or a bar other than SB_HORZ and SB_VERT. Gives the target's parent
    // WS_CLIPCHILDREN and makes this window its child (id 0xFFFF).
    BOOL Attach(CWnd* target, int bar);
    // The part under the cursor (-1 none, 0 first arrow, 1 second arrow, 2 page before the
    // thumb, 3 page after it, 5 thumb); leave clears it. A change repaints.
    void UpdateHotPart(BOOL leave);
    // Laid over the target's bar (its rectangle in the parent's client coordinates); nothing
    // to cover when the bar is hidden.
    void Place();
    int GetHotPart() const { return hotPart; }
    CWnd* GetTarget() const { return target; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnMouseLeft(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL ReadBar(SCROLLINFO& info, SCROLLBARINFO& geometry) const;

    int reserved = 0;
    CWnd* target = nullptr;
    int bar = SB_HORZ;
    int hotPart = -1;
};
