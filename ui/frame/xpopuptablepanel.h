#pragma once
// The table-size picker: a pop-up with a fixed grid of 10 x 10 cells under a caption. Moving the
// pointer lights the cells from the top-left corner to the one under it and the caption reads
// "<columns> x <rows>"; a click sends the context command with the size in
// xCommandParameters::m_dwParam (columns in the high word, rows in the low word). Menu items
// below the grid behave as in a menu panel.
//
// The command is sent, not posted, so that the handler reads the size before anything else can
// change it. Owned by the button that opens it. User-interface thread only.
#include "ui/frame/xpopuppanel.h"

class xPopupTablePanel : public xPopupMenuPanel
{
public:
    xPopupTablePanel();

    static const WCHAR* ID() { return u"xPopupTablePanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;
    // Caption, grid, then the items exactly as wide as the grid.
    zSize AdjustLocation(int x, int y, panel_mode mode) override;
    void OnInitialize() override;
    void OnSubmit() override;

    // Updates the hot cell from pt; TRUE when it changed.
    BOOL HitTestColAndRow(CPoint pt);
    int GetHotCol() const { return m_nHotCol; }
    int GetHotRow() const { return m_nHotRow; }
    zRect GetGridRect() const { return m_rectGrid; }
    zRect GetCaptionRect() const { return m_rectCaption; }

private:
    BOOL m_bCapture = FALSE;
    int m_nCellSize;
    int m_nHotCol = -1;
    int m_nHotRow = -1;
    int m_nCols = 10;
    int m_nRows = 10;
    zRect m_rectCaption;
    zRect m_rectGrid;
};
