#pragma once
// The animation timeline bar of a document frame: a panel with its own window, docked on one
// side of the frame's client area, that holds the timeline window (epWndTimeLine). It starts
// hidden and collapsed (extent 0); the frame gives it a default extent the first time it is
// shown open, and the user resizes it by dragging the edge between the bar and the view.
//
// The rows, toolbars and editing of the timeline build on the timeline window; this bar is the
// part the frame lays out and drags. Owned by the frame; user-interface thread only.
#include <afxwin.h>

#include "app/slideshow/epwndtimeline.h"
#include "base/zstring.h"
#include "ui/frame/xpanellist.h"

class epTimlinePanel : public xBaseDockPanel
{
public:
    // Hidden, collapsed, docked at the left; a drag of another edge docks it there.
    epTimlinePanel();
    ~epTimlinePanel() override;

    ZOBJECT_IDENTITY_DECL(epTimlinePanel);

    // The bar's window (hidden) on the frame, with the timeline inside; FALSE when either
    // cannot be made.
    BOOL Create(CFrameWnd* frame);
    // The bar window is being made: the timeline (hidden) inside it; -1 without the bar window
    // or when the timeline cannot be made.
    int OnCreate(CREATESTRUCT* cs) override;
    // The bar window to its place; while shown, the timeline inside its frame and shown with it,
    // while hidden the timeline hidden.
    void* Reposition(const CWnd* after, UINT flags, void* hdwp) override;
    // The timeline's place in the bar window: the inside rectangle less its one-pixel frame.
    zRect TimeLineRect();
    // The bar window's class name: "es_timline_bar:" and the instance, the class style, the
    // cursor and the brush, each in hexadecimal at its full width.
    static zwstr BarClassName();
    // Registers the class unless a class of that name is registered; its name.
    static zwstr RegisterBarClass();
    epWndTimeLine* GetTimeLine() { return &m_wndTimeLine; }

    // The side the bar docks on: 0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom.
    DWORD GetAlignment() const { return m_dwAlignment; }
    void SetAlignment(DWORD side) { m_dwAlignment = side & 0xF000; }
    BOOL IsHorizontal() const { return (m_dwAlignment & (0x2000 | 0x8000)) != 0; }

    // The frame's own strip on every side of the view while the bar shows, where its edges are
    // dragged: the border margin and one pixel.
    static int EdgeGap();
    // Placed against its side with its extent; the rest, less the edge's gap on every side
    // (nothing while hidden), is returned.
    zRect RecalcLayout(zRect bounds, DWORD style) override;
    // Follows the left button from the edge on `side` until it is released: the bar docks on
    // that side and its extent, the mouse's distance from that side of the frame's client area
    // less a two-pixel rim, follows it (never below 0 nor beyond that area); the frame is laid
    // out and redrawn at each step. 1 when the extent changed.
    int TrackSize(DWORD side);
    // The extent laid out for a stored one across `available` pixels: at most four fifths of
    // them, 0 when it is twice the border margin or less (collapsed).
    static int LaidOutExtent(int extent, int available);
    // The border margin around the timeline: zPixel(3) + 1.
    static int BorderMargin();
    // A double click on the edge: the timeline goes back to its current frame and redraws.
    void ResetTimeline();
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The side bits while the bar shows with an extent, else 0.
    DWORD GetShownSide() const;
    // Code 3, a new look: the bar and the timeline (its scroll bars, toolbars and cached
    // picture) are drawn anew.
    BOOL OnXMessage(WORD code, DWORD a, DWORD b) override;
    // The timeline's toolbars follow their commands' states while the bar shows open in a
    // visible frame.
    LONG OnIdleUpdateCmdUI(UINT unused, LONG flags) override;

    // The bar's thickness across its side, 0 when collapsed.
    int m_nExtent = 0;

private:
    // The pointer onto the bar's edge on `side` (measured in bounds) when it is near it; how far
    // it was moved.
    zPoint PutCursorOnEdge(const CRect& bounds, DWORD side);

    DWORD m_dwAlignment = 0x1000;
    epWndTimeLine m_wndTimeLine;
};
