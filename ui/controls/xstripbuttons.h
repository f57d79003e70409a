#pragma once
// Three owner-drawn buttons that pick a number by mouse and report it to their xDialog parent
// as OnChangeNotify(id, value); an id of 0 tells no one.
//
// xLightButton: a strip of one colour at every lightness (0 left .. 240 right); the parent hears
// the colour at the picked lightness. xTransButtonEx: a strip of one colour from opaque (left) to
// clear over a checkerboard; the parent hears the colour with the picked alpha. xSliderButton: a
// slider over an integer range with eleven ticks and a pentagon thumb; it takes the arrow keys,
// and a drag of its thumb confines the pointer to the track until the drag ends.
//
// Each makes itself owner-drawn and sets its height when it is subclassed, and paints through
// an xMemDC. A picked value equal to the current one changes nothing and repaints nothing.
#include <afxwin.h>

#include "base/zgeometry.h"

class xLightButton : public CButton
{
    DECLARE_DYNAMIC(xLightButton)
public:
    xLightButton() = default;

    // The base colour (a colour-set value); the picked lightness starts at the colour's own.
    void SetColor(DWORD epColor);
    void SetID(UINT id) { m_nID = id; }
    int GetLight() const { return m_nLight; }
    DWORD GetColor() const { return m_clrColor; }

    // Nothing: the strip paints in WM_PAINT.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    void PreSubclassWindow() override;
    // Picks the lightness under the client point.
    void CheckLightFromPoint(CPoint pt);
    void OnDraw(CDC* dc);
    void Redraw();

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

    DWORD m_clrColor = 0;
    UINT m_nID = 0;
    int m_nHue = 0;
    int m_nSaturation = 0;
    int m_nLight = 0;
};

class xTransButtonEx : public CButton
{
    DECLARE_DYNAMIC(xTransButtonEx)
public:
    xTransButtonEx() = default;

    // The base colour; with takeAlpha the picked alpha becomes the colour's own.
    void SetColor(DWORD epColor, BOOL takeAlpha);
    void SetID(UINT id) { m_nID = id; }
    // The picked alpha, 255 opaque.
    DWORD GetTrsValue() const { return (DWORD)m_nAlpha; }

    // Nothing: the strip paints in WM_PAINT.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    void PreSubclassWindow() override;
    void CheckTrsFromPoint(CPoint pt);
    // The checkerboard, and over it the colour fading from opaque to clear.
    void FillColor(CDC* dc, zRect r);
    void OnDraw(CDC* dc);
    void Redraw();

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

    UINT m_nID = 0;
    DWORD m_clrColor = 0;
    int m_nAlpha = 0;
};

class xSliderButton : public CButton
{
    DECLARE_DYNAMIC(xSliderButton)
public:
    xSliderButton() = default;

    void SetID(UINT id) { m_nID = id; }
    int GetValue() const { return m_nValue; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    // Clamped into the range; repaints, tells no one.
    void SetValue(int value);
    // The smaller and the larger of a and b; a value outside moves to the nearer end. No repaint,
    // no report. An empty range (a = b) keeps the thumb at the left and clicks change nothing.
    void SetValueRange(int a, int b);

    // Paints the whole control into the item's DC.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

    // The pentagon thumb pointing up at (x, y) (orientation 0, the only one asked for).
    static void DrawSlider(CDC* dc, int x, int y, int orientation, BOOL enabled);
    static void DrawGon(CDC* dc, POINT* points, int n, BOOL enabled);
    static void PolyLines(CDC* dc, POINT* points, int n, BOOL highlight);

protected:
    void PreSubclassWindow() override;
    // The track's ends and height in client pixels; FALSE without a window.
    BOOL GetButtonPosition(int& left, int& right, int& y);
    // len > 0: pos is a pixel offset along a track of that length; else pos is the value itself.
    void OnValueChange(int pos, int len);
    void Redraw();
    // The whole control as its item, drawn into dc.
    void DrawOn(HDC dc);
    void OnDraw(CDC* dc);
    // The thumb's offset along the track, 0 for an empty range.
    int ThumbOffset(int len) const;

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    // DLGC_WANTARROWS: the arrows reach the slider inside a dialog.
    afx_msg LRESULT OnGetDlgCode(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    COLORREF m_clrBack = (COLORREF)-1;
    UINT m_nID = 0;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    int m_nMargin = 6;
};
