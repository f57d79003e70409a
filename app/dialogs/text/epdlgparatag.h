#pragma once
// The paragraph tag dialog over the bag the caller loaded (the tag family of the selected
// paragraphs). Its check box says whether the tag is applied; ApplyResult after OK gives the
// tag result code (0: the paragraph's own tag, nothing to number).
#include "ui/controls/xdialog.h"

class esPropManager;
class esColorScheme;
class esTextLine;

constexpr UINT IDD_PARATAG = 2303;
constexpr int IDC_PARATAG_APPLY = 2304;

class epDlgParaTag : public xDialog
{
public:
    // Everything is borrowed; the paragraph may be null.
    epDlgParaTag(esPropManager* bag, esTextLine* paragraph, esColorScheme* scheme, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    int ApplyResult() const { return 0; }
    esPropManager* GetPropManager() const { return m_pBag; }

    // Set on OK from the check box (checked when the dialog opens).
    int m_bApply = 1;

private:
    esPropManager* m_pBag;
    esTextLine* m_pPara;
    esColorScheme* m_pScheme;
};
