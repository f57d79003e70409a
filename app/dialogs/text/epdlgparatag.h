#pragma once
// The paragraph tag dialog over the bag the caller loaded (the tag family of the selected
// paragraphs). Its check box says whether the tag is applied; its text box holds the tag's text
// (the selection's when they agree). On OK a changed text goes into the bag: into the label item
// of the tags loaded, or as a new fixed tag of the sheet named by item 0x5125 when the
// selection had none. ApplyResult after OK gives the tag result code (0: the paragraph's own
// tag, nothing to spread).
#include "ui/controls/xdialog.h"

class esPropManager;
class esColorScheme;
class esTextLine;

constexpr UINT IDD_PARATAG = 2303;
constexpr int IDC_PARATAG_APPLY = 2304;
constexpr int IDC_PARATAG_TEXT = 2305;

class epDlgParaTag : public xDialog
{
public:
    // Everything is borrowed; the paragraph may be null.
    epDlgParaTag(esPropManager* bag, esTextLine* paragraph, esColorScheme* scheme, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    int ApplyResult() const { return 0; }
    esPropManager* GetPropManager() const { return m_pBag; }

    // Set on OK from the check box (checked when the dialog opens).
    int m_bApply = 1;
    // The tag text shown and, after OK, as typed.
    CString m_strText;

private:
    // The text as loaded, to tell a change.
    CString m_strLoaded;
    esPropManager* m_pBag;
    esTextLine* m_pPara;
    esColorScheme* m_pScheme;
};
