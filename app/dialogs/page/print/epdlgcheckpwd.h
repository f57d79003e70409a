#pragma once
// The password check of a protected document: the user types the password, the dialog compares
// its digest with the one the file stores and allows three wrong tries. IDOK means the typed
// password matched (read it with GetPassword); IDCANCEL is a refusal (cancelled, closed, or the
// third wrong try).
//
// The digest is borrowed: it must stay valid while the dialog runs. The typed text stays in the
// dialog and goes only to the caller that asked for it.
#include "ui/controls/xdialog.h"

// The dialog's template and its controls.
constexpr UINT IDD_CHECKPWD = 224;
constexpr int IDC_CHECKPWD_EDIT = 5736;
constexpr int IDC_CHECKPWD_OK = 127;
constexpr int IDC_CHECKPWD_CANCEL = 128;

class epDlgCheckPwd : public xDialog
{
public:
    epDlgCheckPwd(const DWORD* digest, CWnd* parent);
    // The typed password is cleared, not only freed.
    ~epDlgCheckPwd() override;

    // The password that matched; empty unless the dialog ended with IDOK. Borrowed: it lives
    // as long as the dialog.
    const CString& GetPassword() const { return m_strTyped; }

protected:
    afx_msg void OnCheck();
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()

private:
    // Selects the entry's text and gives it the focus, for the next try.
    void SelectEntry();

    int m_nFailures = 0;
    const DWORD* m_pDigest;
    CString m_strTyped;
};
