#pragma once
// The matrix dialog: size (1-15 by 1-15), equal widths and heights, the columns' and rows'
// alignment; its code and cell and line marks feed esTextUI::AddMatrix. Kind 0 starts as 5
// columns by 1 row, kind 1 as 1 by 5, kind 2 as 5 by 5.
#include "ui/controls/xdialog.h"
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

class epDlgMatrixEx : public xDialog
{
public:
    epDlgMatrixEx(int kind, CWnd* parent);

    static const int kMaxSide = 15;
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

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nColumns = 5;
    int m_nRows = 1;
    BOOL m_bEqualWidth = FALSE;
    BOOL m_bEqualHeight = FALSE;
    int m_nColAlign = 1;
    int m_nRowAlign = 1;
    xNumEdit m_columns;
    xNumEdit m_rows;
};
