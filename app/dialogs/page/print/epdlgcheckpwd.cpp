// The password check of a protected document.
#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/dialogs/page/print/epdlgpassword.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/doc/esmd5.h"

namespace
{
const WORD kIdsEmptyPassword = 2703;
const WORD kIdsWrongPassword = 2704;
const WORD kIdsLastWrongPassword = 2705;
// The wrong try that ends the dialog.
const int kPasswordTries = 3;

#include "app/dialogs/page/print/epdlgcheckpwd.dlg.h"
} // namespace

BEGIN_MESSAGE_MAP(epDlgCheckPwd, xDialog)
ON_BN_CLICKED(IDC_CHECKPWD_OK, OnCheck)
ON_BN_CLICKED(IDC_CHECKPWD_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

epDlgCheckPwd::epDlgCheckPwd(const DWORD* digest, CWnd* parent) : xDialog(IDD_CHECKPWD, parent), m_pDigest(digest)
{
    InitModalIndirect(&kCheckPwdTemplate, parent);
}

epDlgCheckPwd::~epDlgCheckPwd()
{
    epWipePassword(m_strTyped);
}

void epDlgCheckPwd::SelectEntry()
{
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_CHECKPWD_EDIT))
    {
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SetFocus(edit);
    }
}

void epDlgCheckPwd::OnCheck()
{
    CString typed;
    if (!UpdateEditString(IDC_CHECKPWD_EDIT, typed)) return;
    if (typed.IsEmpty())
    {
        esMsgBox(kIdsEmptyPassword, MB_ICONINFORMATION);
        SelectEntry();
        return;
    }
    if (m_pDigest && esMd5(typed).CompCode(m_pDigest) == 0)
    {
        m_strTyped = typed;
        epWipePassword(typed);
        EndDialog(IDOK);
        return;
    }
    epWipePassword(typed);
    if (++m_nFailures >= kPasswordTries)
    {
        esMsgBox(kIdsLastWrongPassword, MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return;
    }
    esMsgBox(kIdsWrongPassword, MB_ICONINFORMATION);
    SelectEntry();
}

void epDlgCheckPwd::OnCancelButton()
{
    EndDialog(IDCANCEL);
}
