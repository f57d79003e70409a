#pragma once
// The delete-cells dialog: one of six ways to delete the selected cells, in the order shift
// cells down, up, right, left, delete entire rows, entire columns. It starts at the choice the
// table proposed; the answer is the chosen index plus 1, the option the table's delete takes.
#include "ui/controls/xdialog.h"

// The dialog's template and its six choices (consecutive ids in the order above).
constexpr UINT IDD_DELCELLS = 426;
constexpr int IDC_DELCELLS_FIRST = 5000;
constexpr int IDC_DELCELLS_LAST = 5005;

class epDlgDelCells : public xDialog
{
public:
    static const int kChoices = 6;
    // An index outside 0-5 starts at the first choice.
    epDlgDelCells(int choice, CWnd* parent);

    int GetChoice() const { return m_nChoice; }
    // The delete option of the choice: 1-6.
    int GetOption() const { return m_nChoice + 1; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nChoice;
};
