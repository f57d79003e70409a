#pragma once
// The document password dialog: sets, changes or removes the password of the open document.
// With a current password the user must type it first. A new password has 4 to 10 characters
// and is typed twice; an empty one removes the password after a question. After IDOK the new
// password (empty: none) is read with GetNewPassword. Every typed text is wiped when the dialog
// goes; none is shown or logged.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_PASSWORD = 191;
constexpr int IDC_PASSWORD_NEW = 5067;
constexpr int IDC_PASSWORD_VERIFY = 5002;
constexpr int IDC_PASSWORD_CURRENT = 5066;
constexpr int IDC_PASSWORD_OK = 5063;
constexpr int IDC_PASSWORD_CANCEL = 5064;

// Overwrites a password's characters before the text is let go, so no copy of it stays behind.
void epWipePassword(CString& text);

class epDlgPassword : public xDialog
{
public:
    // The current password may be null or empty (the document has none).
    epDlgPassword(const WCHAR* currentPassword, CWnd* parent);
    ~epDlgPassword() override;

    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 10;
    static constexpr int kMaxTyped = 20;

    BOOL OnInitDialog() override;
    // Enter moves to the next edit; Shift+Enter does nothing.
    void OnOK() override;

    const CString& GetNewPassword() const { return m_strNew; }

protected:
    afx_msg void OnOkButton();
    afx_msg void OnCancelButton() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    // Empties the strings and their edits; the focus goes to the edit given.
    void Refuse(WORD message, bool newOnes, bool current);

    CString m_strNew;
    CString m_strVerify;
    CString m_strTypedCurrent;
    CString m_strCurrent;
};
