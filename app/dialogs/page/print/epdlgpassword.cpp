// The document password dialog.
#include "app/dialogs/page/print/epdlgpassword.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zwipe.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"

namespace
{
constexpr WORD kIdsBadLength = 2071;
constexpr WORD kIdsNotConfirmed = 2072;
constexpr WORD kIdsRemovePassword = 2074;
constexpr WORD kIdsWrongCurrent = 2704;

// ES_PASSWORD makes the edits show a mask instead of the typed characters.
const DWORD kPwdEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD;
#include "app/dialogs/page/print/epdlgpassword.dlg.h"

void RegisterPasswordTemplate()
{
    epRegisterDialogTemplate(IDD_PASSWORD, kPasswordTemplate);
}

// Reads an edit's text into the string, wiping what it held before and the read buffer.
void ReadEdit(HWND dialog, int id, CString& into)
{
    // Has to come before the assignment below, which may release or reuse the old text's memory
    // without clearing it.
    epWipePassword(into);
    // Larger than the 20 characters OnInitDialog lets the user type, so the text arrives whole.
    WCHAR buffer[64] = {};
    ::GetDlgItemTextW(dialog, id, buffer, 64);
    into = buffer;
    for (WCHAR& c : buffer) c = 0;
}

// The same characters in the same order, looking at every one whatever differs.
bool SameText(const CString& a, const CString& b)
{
    const int n = a.GetLength() > b.GetLength() ? a.GetLength() : b.GetLength();
    // Starting from the length difference makes texts of unequal length differ whatever they hold:
    // "ab" and "abc" give 2 ^ 3 = 1. Differences are gathered in one value and the loop has no
    // early exit, so its length does not tell where the first one was.
    unsigned diff = (unsigned)(a.GetLength() ^ b.GetLength());
    for (int i = 0; i < n; i++)
    {
        // Past its end the shorter text counts as zeros, which keeps the index in range.
        const unsigned ca = i < a.GetLength() ? (unsigned)a[i] : 0u;
        const unsigned cb = i < b.GetLength() ? (unsigned)b[i] : 0u;
        diff |= ca ^ cb;
    }
    return diff == 0;
}
} // namespace

// The size passed is in bytes, hence the factor. Wiping comes before Empty, because afterwards the
// characters can no longer be reached.
void epWipePassword(CString& text)
{
    if (!text.IsEmpty()) zWipe(text.GetBuffer(), (size_t)text.GetLength() * sizeof(WCHAR));
    text.Empty();
}

BEGIN_MESSAGE_MAP(epDlgPassword, xDialog)
ON_BN_CLICKED(IDC_PASSWORD_OK, OnOkButton)
ON_BN_CLICKED(IDC_PASSWORD_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

epDlgPassword::epDlgPassword(const WCHAR* currentPassword, CWnd* parent)
    : xDialog(IDD_PASSWORD, parent), m_strCurrent(currentPassword ? currentPassword : u"")
{
    RegisterPasswordTemplate();
}

// GetNewPassword returns a reference to a string wiped here, so the caller has to use or copy it
// while the dialog object exists.
epDlgPassword::~epDlgPassword()
{
    epWipePassword(m_strNew);
    epWipePassword(m_strVerify);
    epWipePassword(m_strTypedCurrent);
    epWipePassword(m_strCurrent);
}

BOOL epDlgPassword::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Twenty characters may be typed although ten are accepted, so a password that is too long is
    // refused with a message and not silently cut to one the user did not intend.
    for (int id : {IDC_PASSWORD_NEW, IDC_PASSWORD_VERIFY, IDC_PASSWORD_CURRENT})
        SendDlgItemMessage(id, EM_LIMITTEXT, kMaxTyped, 0);
    EnableDlgItem(IDC_PASSWORD_CURRENT, !m_strCurrent.IsEmpty());
    SetFocusTo(m_strCurrent.IsEmpty() ? IDC_PASSWORD_NEW : IDC_PASSWORD_CURRENT);
    // FALSE tells the framework that the focus was set here; TRUE would move it to the first
    // control.
    return FALSE;
}

// Reached through the standard IDOK command. The dialog's own OK button has another id and goes to
// OnOkButton.
void epDlgPassword::OnOK()
{
    if (::GetKeyState(VK_SHIFT) < 0) return;
    xDialog::OnOK();
}

// Shows the message first, then clears both the strings and the edits chosen by the flags, so the
// user retypes from empty fields.
void epDlgPassword::Refuse(WORD message, bool newOnes, bool current)
{
    esMsgBox(message, MB_ICONINFORMATION);
    if (newOnes)
    {
        epWipePassword(m_strNew);
        epWipePassword(m_strVerify);
        SetDlgItemText(IDC_PASSWORD_NEW, u"");
        SetDlgItemText(IDC_PASSWORD_VERIFY, u"");
    }
    if (current)
    {
        epWipePassword(m_strTypedCurrent);
        SetDlgItemText(IDC_PASSWORD_CURRENT, u"");
    }
    SetFocusTo(current ? IDC_PASSWORD_CURRENT : IDC_PASSWORD_NEW);
}

// The tests run in a fixed order: the two new texts agree, the current password is right, then the
// length. A wrong current password therefore clears just its own field and keeps the new ones.
void epDlgPassword::OnOkButton()
{
    ReadEdit(m_hWnd, IDC_PASSWORD_NEW, m_strNew);
    ReadEdit(m_hWnd, IDC_PASSWORD_VERIFY, m_strVerify);
    ReadEdit(m_hWnd, IDC_PASSWORD_CURRENT, m_strTypedCurrent);
    if (!SameText(m_strNew, m_strVerify))
    {
        Refuse(kIdsNotConfirmed, true, false);
        return;
    }
    if (!m_strCurrent.IsEmpty() && (m_strTypedCurrent.IsEmpty() || !SameText(m_strTypedCurrent, m_strCurrent)))
    {
        Refuse(kIdsWrongCurrent, false, true);
        return;
    }
    // Four to ten characters pass. An empty text is a request for removal only when a password
    // exists; without one it is simply too short, like "abc".
    const int length = m_strNew.GetLength();
    if (!m_strCurrent.IsEmpty() && length == 0)
    {
        if (esMsgBox(kIdsRemovePassword, MB_OKCANCEL) == IDOK)
        {
            EndDialog(IDOK);
            return;
        }
    }
    else if (length >= kMinLength && length <= kMaxLength)
    {
        EndDialog(IDOK);
        return;
    }
    Refuse(kIdsBadLength, true, false);
}
