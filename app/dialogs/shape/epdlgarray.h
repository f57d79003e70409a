#pragma once
// The array-copy dialog: how many copies across and down, and their spacings. Counts are whole
// numbers from 0 to 100; the spacings are typed in tenths of a millimetre, read back in
// document units (the entered value times 4).
#include "ui/controls/xdialog.h"

constexpr UINT IDD_EPDLGARRAY = 3147;
constexpr int IDC_ARRAY_COLUMNS = 5001;
constexpr int IDC_ARRAY_ROWS = 5002;
constexpr int IDC_ARRAY_HSPACE = 5003;
constexpr int IDC_ARRAY_VSPACE = 5004;

class epDlgArray : public xDialog
{
public:
    explicit epDlgArray(CWnd* parent);

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetHSpacing() const { return m_nHSpacing; }
    int GetVSpacing() const { return m_nVSpacing; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nColumns = 3;
    int m_nRows = 1;
    int m_nHSpacing = 0;
    int m_nVSpacing = 0;
};
