#pragma once
// A small owner-drawn button of the dialogs (the "+" beside an expression edit): a push-button
// face in a 14-pixel square that lights while the mouse is over it, with a glyph the subclass
// draws, and a click the subclass handles. While the busy flag is set (the subclass runs a
// modal dialog from its click) the button tracks no hover.
#include <afxwin.h>

class epSmallButton : public CWnd
{
    DECLARE_DYNAMIC(epSmallButton)
public:
    epSmallButton() = default;

    // A visible child window at rect of the parent.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);

    // Glyph states.
    enum
    {
        StateNormal = 0,
        StateDisabled = 1,
        StateHot = 4,
    };

    // Draws the glyph over the face, in rect (the face's square).
    virtual void DrawGlyph(CDC* dc, RECT* rect, int state) = 0;
    // The mouse was released over the button.
    virtual void OnClick() = 0;

    int m_bBusy = 0;
    int m_bHot = 0;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL Inside(CPoint point) const;
};
