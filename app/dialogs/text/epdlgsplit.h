#pragma once
// The split-cells dialog: how many pieces across (1-20) and down (1-100) each selected cell is
// split into; both start at 1.
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

// The dialog's template and its edits.
constexpr UINT IDD_SPLITCELLS = 425;
constexpr int IDC_SPLIT_COLUMNS = 5000;
constexpr int IDC_SPLIT_ROWS = 5001;

class epDlgSplit : public xDialog
{
public:
    explicit epDlgSplit(CWnd* parent);

    static const int kMaxColumns = 20;
    static const int kMaxRows = 100;

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Ends with IDOK only when both counts are within their limits; the edit tells the user
    // otherwise and the dialog stays open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nColumns = 1;
    int m_nRows = 1;
    xNumEdit m_columns;
    xNumEdit m_rows;
};
