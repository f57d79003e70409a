#pragma once
// The table-properties dialog over a table's property bag (group 0x5700). A data table (its bag
// holds the table width) gets the table page and the cell page, any other table the frame grid
// page. The pages write each change straight into the bag and mark it; the caller applies the
// marked items on OK and nothing on Cancel.
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esPropManager;

// The dialog's template and controls.
constexpr UINT IDD_TABLEPROP = 877;
constexpr int IDC_TABLEPROP_TAB = 5154;
constexpr int IDC_TABLEPROP_OK = 823;
constexpr int IDC_TABLEPROP_CANCEL = 829;

class epDlgTableProp : public xDialog
{
public:
    // The bag is borrowed; it must outlive the dialog.
    epDlgTableProp(esPropManager* manager, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    xTab m_tab;

protected:
    // Ends with IDOK only when the shown page's values are within their limits.
    afx_msg void OnOkButton();
    afx_msg void OnCancelButton() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    esPropManager* m_pManager;
};
