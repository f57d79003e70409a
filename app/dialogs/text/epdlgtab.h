#pragma once
// The tab-stop dialog over the bag the caller loaded (the tab-stop family of the selected
// paragraphs); OK leaves the bag for the caller to save, Cancel changes nothing.
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_TABSTOPS = 2301;

class epDlgTab : public xDialog
{
public:
    // The bag is borrowed: it must outlive the dialog.
    epDlgTab(esPropManager* bag, CWnd* parent);
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override { EndDialog(IDCANCEL); }
    esPropManager* GetPropManager() const { return m_pBag; }

private:
    esPropManager* m_pBag;
};
