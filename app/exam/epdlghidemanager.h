#pragma once
// The hidden-paragraph dialog: on the style sheet's hidden set (33 bytes, esStyleSheet::
// GetHiddens) it shows what is hidden now, answers, analyses and blanks by their switches and
// the other paragraph kinds together; what the user unchecks is shown again. After IDOK the set
// holds what stays hidden, ready for esStyleSheet::RemoveHiddens.
#include <windows.h>

#include "ui/controls/xdialog.h"

constexpr UINT IDD_HIDEMANAGER = 2354;
constexpr int IDC_HIDE_ANSWERS = 5000;
constexpr int IDC_HIDE_ANALYSES = 5001;
constexpr int IDC_HIDE_BLANKS = 5002;
constexpr int IDC_HIDE_KINDS = 5003;

class epDlgHideManager : public xDialog
{
public:
    // The set is borrowed and written on OK.
    epDlgHideManager(BYTE* set, CWnd* parent);

    // The set after the choices: each switch bit kept only when its box stays checked, the
    // masks kept only when the kinds' box does.
    static void ApplyChoices(BYTE* set, int answers, int analyses, int blanks, int kinds);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    BYTE* m_pSet;
};
