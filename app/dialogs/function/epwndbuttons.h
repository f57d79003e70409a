#pragma once
// A grid of equal push buttons over a STATIC control of a dialog (SS_NOTIFY), each showing what
// its drawer draws or one cell of a bitmap strip (the strip wins when both are set). One button is the selection, the one under the mouse is hot. A press on
// another button selects it and the static's own click notification (STN_CLICKED) tells the
// dialog, which reads GetCurSel; a press on the selection, in a gap or outside the buttons tells
// nobody.
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "app/dialogs/function/epcharbuttondrawer.h"

class epWndButtons : public CWnd
{
    DECLARE_DYNAMIC(epWndButtons)

public:
    epWndButtons();
    ~epWndButtons() override;
    Z_NO_COPY(epWndButtons);

    // The drawer (borrowed) and its count, columns > 0 (rows follow), cell sizes taken above 10,
    // cells per image row (columns when not positive); then the layout.
    void SetDrawer(epButtonContextDrawer* drawer, int columns, int cellWidth, int cellHeight, int imagesPerRow);
    // Cells of a bitmap strip: count taken when positive, cell sizes above 10, columns > 0 (rows
    // follow), cells per strip row (columns when not positive); id 0 leaves bitmap mode.
    void SetImages(int count, int columns, UINT bitmapId, int cellWidth, int cellHeight, int imagesPerRow);
    void SetSpacing(int gapX, int gapY);
    // One text per button, each ending with a TAB; an empty item or the end of the text ends
    // the list. Nothing while there are no buttons.
    void SetToolTips(const zwstr& text);
    // The text of tool toolId (button index + 1); empty without tooltips or out of range.
    zwstr GetToolTipText(int toolId) const;
    int GetToolCount() const { return m_tips.GetSafeHwnd() ? m_tips.GetToolCount() : 0; }
    BOOL PreTranslateMessage(MSG* msg) override;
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
    // The strip's cell centred in rect, else the drawer's item in state 16.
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
    // The background and the buttons through a memory picture of the client area into dc.
    void PaintInto(CDC* dc);
    void DrawCell(CDC* dc, int index, int x, int y, bool grey);
    // The strip, loaded on first use; owned.
    HBITMAP Strip();

    epButtonContextDrawer* m_pDrawer = nullptr;
    int m_nCount = 0, m_nColumns = 0, m_nRows = 0;
    int m_nCellX = 20, m_nCellY = 20;
    int m_nGapX = 1, m_nGapY = 1;
    int m_nMarginX = 3, m_nMarginY = 3;
    int m_nSel = 0, m_nHover = -1;
    int m_nImagesPerRow = 0;
    UINT m_nBitmapID = 0;
    HBITMAP m_hStrip = nullptr;
    UINT m_nStripID = 0;
    CToolTipCtrl m_tips;
    std::vector<zwstr> m_tipTexts;
    COLORREF m_crBack;
    BOOL m_bPressed = FALSE;
};
