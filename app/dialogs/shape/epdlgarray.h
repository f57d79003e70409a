#pragma once
// The array copy dialog: the selection copied into a grid, the offsets between copies and the
// counts across and down. Every opening starts at 0; the offsets are read in canvas units (the
// shown number's hundredths times 4).
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_EPDLGARRAY = 2172;
constexpr int IDC_ARRAY_HSPACE = 5000;
constexpr int IDC_ARRAY_COLUMNS = 5001;
constexpr int IDC_ARRAY_VSPACE = 5002;
constexpr int IDC_ARRAY_ROWS = 5003;

class epDlgArray : public epModalDialog
{
public:
    explicit epDlgArray(CWnd* parent);

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetHSpacing() const { return m_nHSpacing; }
    int GetVSpacing() const { return m_nVSpacing; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The first number outside its range is reported and keeps the dialog open.
    void OnOK() override;

    xNumEdit m_hSpace;
    xNumEdit m_columns;
    xNumEdit m_vSpace;
    xNumEdit m_rows;

private:
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nHSpacing = 0;
    int m_nVSpacing = 0;
};
