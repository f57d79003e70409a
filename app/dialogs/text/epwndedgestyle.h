#pragma once
// The item template's picture with its guides: the template drawn scaled into the window, and
// the guides that place the number, the body text, the paragraph's edges and the cut-in
// positions, each dragged with the mouse. Changes stay in working copies until a drag ends, when
// they are written into the template and the item template dialog is told.
#include <afxwin.h>

#include "base/zgeometry.h"

class esEdgeStyle;
class esStyleSheet;
class esColorScheme;
class esFont;

// Draws the template in the device context's current mapping, with the sheet's fonts and the
// scheme's colours.
void epDrawEdgeStyle(HDC hdc, esEdgeStyle* style, esStyleSheet* sheet, esColorScheme* scheme);

class epWndEdgeStyle : public CWnd
{
public:
    // The fonts are borrowed (their colours tint the bands); either may be null.
    epWndEdgeStyle(const esFont* itemFont, const esFont* bodyFont);

    // A child window at rect of parent.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // The template (borrowed, null allowed) and what it is drawn with.
    void SetEdgeStyle(esEdgeStyle* style, esStyleSheet* sheet, esColorScheme* scheme);
    // Reads the handles from the template (write 0) or writes them into it (write 1).
    void ExchangeHandles(int write);
    // Asks the template which guides stretch; repaints when that changed.
    void RefreshCutinFlags(int repaint);

    // Fits a template of w x h length units into a window of cw x ch pixels: 1/100000 pixel per
    // unit; 0 for a template without width or height.
    static int CalcScale(int cw, int ch, int w, int h);
    // The guide under a client point (codes as the drag takes them), 0 for none.
    int HitTest(POINT client) const;
    // The client point of a template position; valid once the scale is fixed.
    POINT ToClient(int x, int y) const;
    int GetScale() const { return m_nScale; }
    // The working handles.
    int GetBodyStart() const { return m_nX1; }
    int GetBodyEnd() const { return m_nX2; }
    int GetBaseLine() const { return m_nBaseY; }
    int GetNumberX() const { return m_ptNum.x; }
    const zRect& GetEdge() const { return m_rcEdge; }
    int GetCutin(int slot) const { return m_nCutins[slot]; }
    int CountCutins() const;
    DWORD GetActiveGuides() const { return m_dwActive; }
    // The x of the spare cut-in guide in the client area.
    int SpareGuideX() const;

    // Moves the guide of code to the template position; 1 when something changed.
    int MoveGuide(int code, POINT tpl, POINT client);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void FixScale();
    POINT ToTemplate(POINT client) const;
    int Tolerance() const;
    int HitAbove(POINT p, POINT client) const;
    int HitBelow(POINT p) const;
    int HitBetween(POINT p) const;
    int HitHorizontal(POINT p) const;
    int MoveCutin(int slot, POINT tpl, POINT client);
    int MoveBody(int code, int x);
    void Draw(HDC hdc, const RECT& client);
    void DrawTemplate(HDC hdc);
    void DrawBands(HDC hdc);
    void DrawGuides(HDC hdc, const RECT& client);
    void DrawHandles(HDC hdc);
    void Changed(int code);

    const esFont* m_pItemFont;
    const esFont* m_pBodyFont;
    esEdgeStyle* m_pStyle = nullptr;
    esStyleSheet* m_pSheet = nullptr;
    esColorScheme* m_pScheme = nullptr;
    int m_nScale = 0;
    int m_nLeft = 0; // client x of the total rectangle's left
    int m_nTop = 0;  // client y of the total rectangle's top
    POINT m_ptNum{0, 0};
    int m_nBaseWidth = 0;
    int m_nBaseY = 0;
    int m_nCutins[10] = {};
    int m_nX1 = 0;
    int m_nX2 = 0;
    DWORD m_dwActive = 0;
    zRect m_rcTotal;
    zRect m_rcEdge;
    int m_nDrag = 0;
    BOOL m_bDragChanged = FALSE;
};
