#pragma once
// The view-transform dialog: the view the selection is drawn in now and the view it goes to,
// each one of seven choices (front, top, side, top right, top left, side right, side left).
#include <windows.h>

#include "ui/controls/xdialog.h"

constexpr UINT IDD_EPDLGVIEWMODE = 3138;
constexpr int IDC_VIEWMODE_FROM = 5001;
constexpr int IDC_VIEWMODE_TO = 5002;

class epDlgViewMode : public xDialog
{
public:
    explicit epDlgViewMode(CWnd* parent);

    // The view code of choice 0 to 6: front 0, top 16, side 32, top right 1, top left 2,
    // side right 4, side left 8; 0 for any other choice.
    static DWORD CodeOf(int choice);
    DWORD GetFrom() const { return CodeOf(m_nFrom); }
    DWORD GetTo() const { return CodeOf(m_nTo); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nFrom = 0;
    int m_nTo = 0;
};
