#pragma once
// The liquid of the selected vessels: whether they hold a liquid and its level (thousandths of
// the vessel's height). It reads and writes the liquid items of a property bag; only what the
// user changed is marked for saving.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_EPDLGLIQUID = 1561;
constexpr int IDC_LIQUID_ON = 1562;
constexpr int IDC_LIQUID_LEVEL = 1563;

class epDlgLiquid : public epModalDialog
{
public:
    // The bag is borrowed and must outlive the dialog.
    epDlgLiquid(esPropManager* bag, CWnd* parent);

    BOOL OnInitDialog() override;
    // A level outside 0 to 1000 keeps the dialog open.
    void OnOK() override;

    // The bag's values into the shown state and back (the dialog's own data, testable alone).
    void ReadBag();
    // 0 for a level outside 0 to 1000 (nothing written).
    int WriteBag(int on, int level);
    int IsOn() const { return m_bOn; }
    int GetLevel() const { return m_nLevel; }

private:
    esPropManager* m_pBag;
    int m_bOn = 0;
    int m_nLevel = 500;
};
