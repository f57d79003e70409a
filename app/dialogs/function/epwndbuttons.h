#pragma once
// A grid of equal push buttons over a STATIC control of a dialog (SS_NOTIFY), each showing what
// its drawer draws. One button is the selection, the one under the mouse is hot. A press on
// another button selects it and the static's own click notification (STN_CLICKED) tells the
// dialog, which reads GetCurSel; a press on the selection, in a gap or outside the buttons tells
// nobody.
#include <afxwin.h>

#include "app/dialogs/function/epcharbuttondrawer.h"

class epWndButtons : public CWnd
{
    DECLARE_DYNAMIC(epWndButtons)

public:
    epWndButtons();

    // The drawer (borrowed) and its count, columns > 0 (rows follow), cell sizes taken above 10,
    // cells per image row (columns when not positive); then the layout.
    void SetDrawer(epButtonContextDrawer* drawer, int columns, int cellWidth, int cellHeight, int imagesPerRow);
    void SetSpacing(int gapX, int gapY);
    // Fits the margins to the client area (buttons never taller than wide minus 2); 0 while the
    // window does not exist.
    int RecalcLayout();
    // No range check: a selection outside the buttons shows none.
    void SetCurSel(int index);
    int GetCurSel() const { return m_nSel; }
    int GetHover() const { return m_nHover; }
    // The button under a client point, or -1 (outside, in a gap, past the last button).
    int HitTest(POINT pt) const;
    // The client rectangle of button index.
    RECT GetButtonRect(int index) const;
    // The drawer's item centred in rect, in state 16.
    void DrawItem(CDC* dc, int index, const RECT* rect);
    int GetButtonWidth() const { return m_nCellX + 2 * m_nMarginX; }
    int GetButtonHeight() const { return m_nCellY + 2 * m_nMarginY; }
    // The face of every button into dc (client coordinates), as painting does.
    void DrawButtons(CDC* dc);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void PaintNow();

    epButtonContextDrawer* m_pDrawer = nullptr;
    int m_nCount = 0, m_nColumns = 0, m_nRows = 0;
    int m_nCellX = 20, m_nCellY = 20;
    int m_nGapX = 1, m_nGapY = 1;
    int m_nMarginX = 3, m_nMarginY = 3;
    int m_nSel = 0, m_nHover = -1;
    int m_nImagesPerRow = 0;
    COLORREF m_crBack;
    BOOL m_bPressed = FALSE;
};
