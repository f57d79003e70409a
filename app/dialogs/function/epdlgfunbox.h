#pragma once
// The function box: the evaluator's functions in a sorted list, each with a description, for
// the "+" button of an expression edit. The chosen entry's text (such as "log(a, b)") is the
// result; the button types the call from it.
#include <afxwin.h>
#include <afxctrls.h>

#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_FUNCTIONBOX = 1888;
constexpr int IDC_FUNBOX_LIST = 5114;
constexpr int IDC_FUNBOX_DESCRIPTION = 5632;

class epDlgFunBox : public epModalDialog
{
public:
    explicit epDlgFunBox(CWnd* parent);

    BOOL OnInitDialog() override;
    // Insert: takes the selected entry and ends with IDOK; nothing without a selection.
    void OnOK() override;

    // The entries: their texts in table order and the code of each (which selects the
    // description string).
    static int GetEntryCount();
    static const WCHAR* GetEntryText(int i);
    static int GetEntryCode(int i);
    // The description string's number for a code 1-32; 0 for any other.
    static WORD GetDescriptionString(int code);
    // The shown text of a description: a line break, then the string with its first line break
    // doubled, leading spaces of each line and other control characters dropped.
    static zwstr MakeDescription(const WCHAR* text);

    CString m_strResult;
    CListBox m_list;
    zwstr m_strDescription;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSelChange();
    afx_msg void OnDblClk();
    DECLARE_MESSAGE_MAP()
};
