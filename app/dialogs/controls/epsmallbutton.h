#pragma once
// A small owner-drawn button of the dialogs, placed over a static control beside a field: a
// push-button face in a square glyph area that lights while the mouse is over it, with a glyph
// the subclass draws, a hand cursor over the glyph and a click the subclass handles. Only the
// glyph square is hot: a press and release elsewhere on the window does nothing. While the busy
// flag is set (the subclass runs a modal window from its click) the button tracks no hover.
//
// The background continues the parent's: a vertical gradient between the parent's pixels just
// right of the button at its top and at its bottom.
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

    // The glyph square in client coordinates: an odd side (15 pixels at 96 DPI) from
    // (zPixel(1), zPixel(5)).
    static RECT GetGlyphRect();
    // Paints the whole button, double-buffered.
    void Draw(CDC* dc);
    // The state the glyph is drawn in.
    int GetGlyphState() const;

    // Draws the glyph over the face, in rect (the glyph square).
    virtual void DrawGlyph(CDC* dc, RECT* rect, int state) = 0;
    // The mouse was released over the glyph.
    virtual void OnClick() = 0;

    int m_bBusy = 0;
    int m_bHot = 0;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Paints at once through a client DC.
    void Repaint();
};

// The clear button: a cross that empties the dialog field it serves. The dialog decides what
// clearing means (xDialog::OnButtonClicked with the field's id). Disabled until it has a field.
class epClearButton : public epSmallButton
{
    DECLARE_DYNAMIC(epClearButton)
public:
    epClearButton() = default;

    // The field's control id; the button is enabled exactly when it is not 0.
    void SetTarget(UINT id);
    UINT GetTarget() const { return m_nTarget; }
    // The cross's colour in a state (a GDI colour).
    static COLORREF GlyphColour(int state);

    void DrawGlyph(CDC* dc, RECT* rect, int state) override;
    void OnClick() override;

private:
    UINT m_nTarget = 0;
};
