#pragma once
// The table-properties dialog over a table's property bag (group 0x5700): the cell margins
// left, right, top and bottom and the cell spacing, in document units. A value the bag does not
// hold stays disabled; OK marks only the values the user changed, for the table to apply.
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;

// The dialog's template and its edits (consecutive, in the bag's item order 0x5705-0x5709).
constexpr UINT IDD_TABLEPROP = 427;
constexpr int IDC_TABLEPROP_FIRST = 5000;
constexpr int IDC_TABLEPROP_LAST = 5004;

class epDlgTableProp : public xDialog
{
public:
    static const int kFields = 5;
    static const int kMaxValue = 32767;
    // The bag is borrowed; it must outlive the dialog.
    epDlgTableProp(esPropManager* bag, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Ends with IDOK only when every shown value is within its limits.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    esPropManager* m_pBag;
    xNumEdit m_fields[kFields];
};
