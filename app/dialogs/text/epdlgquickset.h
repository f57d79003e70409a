#pragma once
// The quick set dialog of the text style page: one face for all formula kinds but the symbols.
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_QUICKSET = 1974;
constexpr int IDC_QUICKSET_FACE = 5013;

class epDlgQuickSet : public epModalDialog
{
public:
    explicit epDlgQuickSet(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The face preselected (0xFFFF none) and, after OK, the one chosen.
    WORD m_wFontID = 0xFFFF;
    epFontComboBox m_face;

protected:
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()
};
