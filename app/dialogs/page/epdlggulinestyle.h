#pragma once
// The reference line style dialog: the lock of all reference lines and their line style (0
// solid, 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot); the colour the caller sets comes back as
// it was. The caller sets the members before running it and reads them after IDOK.
#include <windows.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_GUIDE_STYLE = 1813;
constexpr int IDC_GUIDE_LOCK = 5640;
constexpr int IDC_GUIDE_LINE_STYLE = 5638;

class epDlgGulineStyle : public epModalDialog
{
public:
    explicit epDlgGulineStyle(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    BOOL m_bLock = FALSE;
    DWORD m_dwColor = 0;
    int m_nStyle = 0;
};
