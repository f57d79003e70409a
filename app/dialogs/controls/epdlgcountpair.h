#pragma once
// A dialog of two counts, columns (edit 5000) and rows (edit 5001), each kept within its limits:
// the new-table and split-cells dialogs.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class epDlgCountPair : public epModalDialog
{
public:
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Ends with IDOK only when both counts are within their limits; the edit tells the user
    // otherwise and the dialog stays open.
    void OnOK() override;

protected:
    // Counts below 1 become 1.
    epDlgCountPair(UINT id, CWnd* parent, int columns, int rows, int maxColumns, int maxRows);

    // Both counts from the edits; FALSE (the edit told the user) when one is outside its limits.
    BOOL ReadCounts(int& columns, int& rows);

    int m_nColumns;
    int m_nRows;

private:
    int m_nMaxColumns;
    int m_nMaxRows;
    xNumEdit m_columns;
    xNumEdit m_rows;
};
