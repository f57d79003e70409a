#pragma once
// The view point dialog: the standard view the selection is drawn in now and the one it goes to,
// each one of seven: front, oblique vertical, oblique side, isometric vertical right and left,
// isometric right and left. Both start at the front at every opening; equal views are refused.
#include <windows.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_EPDLGVIEWMODE = 1139;
// The first radio button of each group; the others follow in kViewSourceIds / kViewTargetIds.
constexpr int IDC_VIEWMODE_FROM = 5016;
constexpr int IDC_VIEWMODE_TO = 5020;
constexpr int kViewSourceIds[7] = {5016, 5024, 5025, 5017, 5164, 5018, 5019};
constexpr int kViewTargetIds[7] = {5020, 5026, 5027, 5021, 5163, 5022, 5023};
// Both views the same.
constexpr UINT IDS_VIEWMODE_SAME = 2397;

class epDlgViewMode : public epModalDialog
{
public:
    explicit epDlgViewMode(CWnd* parent);

    // The view code of index 0 to 6: 0, 16, 32, 1, 2, 4, 8; 0 for any other index.
    static DWORD CodeOf(int choice);
    DWORD GetFrom() const { return CodeOf(m_nFrom); }
    DWORD GetTo() const { return CodeOf(m_nTo); }
    DWORD GetSourceView() const { return GetFrom(); }
    DWORD GetTargetView() const { return GetTo(); }

    BOOL OnInitDialog() override;
    // Equal views show message 2397 and keep the dialog open.
    void OnOK() override;

private:
    int Chosen(const int* ids) const;

    int m_nFrom = 0;
    int m_nTo = 0;
};
