#pragma once
// The matrix dialog: size (1-15 by 1-15), equal widths and heights, the columns' and rows'
// alignment; its code and cell and line marks feed esTextUI::AddMatrix. Kind 0 starts as 5
// columns by 1 row, kind 1 as 1 by 5, kind 2 as 5 by 5. The preview shows the grid; a click on a
// cell steps its type (an entry or one of four ellipses), a click between cells steps the line
// after that column or row.
#include "app/dialogs/function/epareaclickdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_MATRIXEX = 1747;
constexpr int IDC_MATRIX_COLUMNS = 5571;
constexpr int IDC_MATRIX_ROWS = 5573;
constexpr int IDC_MATRIX_EQUAL_WIDTH = 5574;
constexpr int IDC_MATRIX_EQUAL_HEIGHT = 5575;
// Column alignment radios: left, centre, right, equals sign, decimal point.
constexpr int IDC_MATRIX_COL_ALIGN = 5016;
// Row alignment radios: top, baseline, bottom.
constexpr int IDC_MATRIX_ROW_ALIGN = 5021;
constexpr int IDC_MATRIX_PREVIEW = 5576;

class epDlgMatrixEx : public epAreaClickDialog
{
public:
    epDlgMatrixEx(int kind, CWnd* parent);

    static constexpr int kMaxSide = 15;
    // Columns bits 0-3, rows 4-7, row alignment 8-9, equal widths 10, equal heights 11,
    // column alignment 12-14.
    DWORD GetMatrixCode() const;
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }

    // Cell kinds (row x 15 + column; 0 an entry, 1-4 an ellipsis) and the line after each column
    // and row (0 none, 1-3 a style).
    BYTE m_byTypes[kMaxSide][kMaxSide] = {};
    BYTE m_byColLines[kMaxSide] = {};
    BYTE m_byRowLines[kMaxSide] = {};

    // The character of cell type 1-4; 0 for an entry.
    static WCHAR TypeChar(int type);
    // The layout for a preview rectangle (dialog client coordinates) and the current size.
    void SetPreview(const RECT& preview);
    RECT GetPreview() const { return m_preview; }
    // The cell side and the left x of column k / top y of row k, relative to the preview.
    int CellSize() const { return m_nCell; }
    int ColumnX(int k) const { return m_colX[k]; }
    int RowY(int k) const { return m_rowY[k]; }
    // A click at a dialog client point: step 1 up, -1 down. True when something changed.
    bool PreviewClick(POINT p, int step);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void AreaClick(CPoint point, int step) override;
    void Layout();
    void DrawPreview(HDC dc) const;

    RECT m_preview{};
    int m_nCell = 0;
    int m_colX[kMaxSide] = {};
    int m_rowY[kMaxSide] = {};
    int m_nColumns = 5;
    int m_nRows = 1;
    BOOL m_bEqualWidth = FALSE;
    BOOL m_bEqualHeight = FALSE;
    int m_nColAlign = 1;
    int m_nRowAlign = 1;
    xNumEdit m_columns;
    xNumEdit m_rows;
};
