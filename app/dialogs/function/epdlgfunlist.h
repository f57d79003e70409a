#pragma once
// The elementary function list: eighteen standard curve families (lines in several forms,
// circles, ellipses, hyperbolas, the inverse proportion, parabolas) in a report list. The
// function page reads the chosen row after OK and fills its equation edits with that row's
// template.
#include <afxwin.h>
#include <afxcmn.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_FUNCTIONLIST = 1893;
constexpr int IDC_FUNLIST_LIST = 5114;

class epDlgFunList : public epModalDialog
{
public:
    explicit epDlgFunList(CWnd* parent);

    BOOL OnInitDialog() override;
    // Ends with IDOK only once a row was chosen.
    void OnOK() override;

    // The chosen row (0-17), or -1.
    int GetSelected() const { return m_nSelected; }

    // The name and description strings of row i; 0 outside.
    static WORD GetRowName(int row);
    static WORD GetRowDescription(int row);

    CListCtrl m_list;

protected:
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int m_nSelected = -1;
};
