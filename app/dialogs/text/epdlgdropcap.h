#pragma once
// The drop-cap dialog over the bag the caller loaded; with a single line its check box offers
// applying to every paragraph alike, read after OK.
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_DROPCAP = 2305;
constexpr int IDC_DROPCAP_ALL = 2306;

class epDlgDropcap : public xDialog
{
public:
    // The bag is borrowed.
    epDlgDropcap(esPropManager* bag, int singleLine, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    esPropManager* GetPropManager() const { return m_pBag; }

    int m_bApplyAll = 0;

private:
    esPropManager* m_pBag;
    int m_bSingleLine;
};
