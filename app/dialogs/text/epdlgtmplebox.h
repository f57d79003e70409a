#pragma once
// The template-box property dialog over the bag the caller loaded; its check box asks to apply
// the properties to every template box (scope 0: the edited text), read after OK.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_TMPLEBOX = 2307;
constexpr int IDC_TMPLEBOX_ALL = 2308;

class epDlgTmpleBox : public epModalDialog
{
public:
    // The bag is borrowed.
    epDlgTmpleBox(esPropManager* bag, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    esPropManager* GetPropManager() const { return m_pBag; }
    int IsApplyToAll() const { return m_bApplyAll; }
    int GetScope() const { return 0; }

    int m_bApplyAll = 0;

private:
    esPropManager* m_pBag;
};
