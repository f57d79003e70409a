#pragma once
// The role name dialog: the name of the role that the selected objects are to form, at most 64
// characters, starting with a suggestion for the kind of role. After IDOK the caller reads the
// name and gives it to the document.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_ROLE_OBJ_NAME = 1933;
constexpr int IDC_ROLE_OBJ_NAME = 5000;

class epDlgRoleObjName : public xDialog
{
public:
    static constexpr int kMaxChars = 64;

    epDlgRoleObjName(WORD roleKind, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    // The string number of the name suggested for a kind of role, 0 for none.
    static WORD SuggestedName(WORD roleKind);
    const CString& GetName() const { return m_strName; }

private:
    CString m_strName;
};
