#pragma once
// The framework's scroll bar: a standard scroll bar window, subclassed, whose look and mouse
// handling the framework takes over so that it is painted in the visual style. It keeps its own
// copy of the scroll state and answers the control's messages from it (handing the state to
// the standard control only when its geometry is read), and turns presses, repeats and thumb
// drags into WM_HSCROLL / WM_VSCROLL to its parent. The bar does not move itself: the owner,
// on each scroll message, calls OnScroll(code) and reads the position.
//
// The position is kept in [nMin, max(nMin, nMax - max(nPage, 1) + 1)] as the standard control
// keeps it, since the scroll implementation relies on that; an empty range, or a page above
// the range, gives no thumb and no drag.
#include <afxctrls.h>
#include <afxwin.h>
#include "platform/user/include/winscrollbar.h"

class xScrollBar : public CScrollBar
{
    DECLARE_DYNAMIC(xScrollBar)
public:
    xScrollBar();

    // Scroll codes of the parts (-1 none).
    enum : int
    {
        PartNone = -1,
        PartLineUp = 0,
        PartLineDown = 1,
        PartPageUp = 2,
        PartPageDown = 3,
        PartThumb = 5,
    };
    static constexpr UINT kRepeatTimer = 100;

    // One line for the arrows, one page for the track, the track position for the thumb; other
    // codes keep the position. Stored through SBM_SETPOS (which clamps) and repainted. Answers
    // the new position.
    int OnScroll(int code);
    // Shows the bar when it is enabled and has something to scroll (answers it); otherwise
    // fills its area with the background colour and hides it (answers null).
    CScrollBar* CheckVisual();
    void SetBackroundColor(int index);
    int GetBackColorIndex() const { return m_nBackColor; }
    void SetAsControlStyle() { m_bControlStyle = TRUE; }
    BOOL IsControlStyle() const { return m_bControlStyle; }
    // The own copy; the control's form (a filled SCROLLINFO) stays available.
    SCROLLINFO* GetScrollInfo() { return &m_info; }
    using CScrollBar::GetScrollInfo;
    SCROLLBARINFO* GetScrollBarInfo() { return &m_bar; }
    static int GetSystemScrollSize(BOOL horizontal);
    // The part under a client point.
    int HitTest(CPoint point) const;
    // Reads the geometry for the own state; FALSE while custom drawing is off or it fails.
    BOOL UpdateDataScrollBarInfo();
    BOOL RePaint();
    void OnDraw(CDC* dc);
    BOOL IsVertical() const;
    // Whether the part can move the position from where it is.
    BOOL CanMove(int part) const;
    // Whether the state leaves a thumb to drag.
    BOOL HasThumb() const;
    int GetPressedPart() const { return m_nPressed; }
    int GetHotPart() const { return m_nHot; }
    // The thumb's extent along the track for the own state (0 when the track is too short).
    int ThumbSize(int track) const;

    // Custom drawing on: the control's messages are answered from the own state.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void ClampPos();
    void SendScroll(UINT code, int position = 0);
    void DragTo(CPoint point);
    // The standard control's own processing.
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);

    SCROLLBARINFO m_bar{};
    SCROLLINFO m_info{};
    BOOL m_bCustomDraw = TRUE;
    int m_nPressed = PartNone;
    int m_nHot = PartNone;
    int m_nDragX = 0, m_nDragY = 0;
    int m_nDragPos = 0;
    BOOL m_bControlStyle = FALSE;
    int m_nBackColor = 13;
};
