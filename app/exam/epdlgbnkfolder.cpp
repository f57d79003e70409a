// The folder dialog of the bank pane.
#include "app/exam/epdlgbnkfolder.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/exam/epbanktree.h"
#include "document/core/eshelper.h"

namespace
{
#include "app/exam/epdlgbnkfolder.dlg.h"
} // namespace

epDlgBnkFolder::epDlgBnkFolder(xTreeItem* parent, const esQItem* folder, CWnd* owner)
    : epModalDialog(IDD_BANK_FOLDER, owner), m_pParent(parent), m_pFolder(folder)
{
    // The dialog is built from the template compiled into this file through the included header,
    // not looked up as a resource.
    InitModalIndirect(&kFolderTemplate, owner);
    if (folder)
    {
        m_nSerial = folder->m_nSerial;
        m_strTitle = folder->m_strTitle.GetString();
    }
}

void epDlgBnkFolder::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BANK_FOLDER_SERIAL, m_serial);
    DDX_Text(dx, IDC_BANK_FOLDER_TITLE, m_strTitle);
}

BOOL epDlgBnkFolder::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_serial.Format(0, 100, -1, 0, FALSE, 1);
    // Zero stands for "no number", so the field shows it as empty.
    m_serial.HideZero(TRUE);
    SendDlgItemMessage(IDC_BANK_FOLDER_TITLE, EM_LIMITTEXT, kMaxTitle, 0);
    if (!m_pParent) return TRUE;
    SetDlgItemText(IDC_BANK_FOLDER_PARENT, m_pParent->GetText().GetString());
    if (m_pFolder)
    {
        SetWindowText(eString(3818).GetString());
        m_serial.SetValue(m_nSerial);
        UpdateData(FALSE);
        return TRUE;
    }
    // Stays 0, shown as an empty field, when the parent tree item has no bank item behind it.
    int next = 0;
    if (esQItem* parent = GetBankItem(nullptr, m_pParent))
    {
        std::unique_ptr<esQBank> bank = OpenBankOf(m_pParent);
        // The bank is open only for this query and closed again before the user starts typing.
        next = bank->GetNextChildrenSerial(parent);
        bank->Close();
    }
    m_serial.SetValue(next);
    return TRUE;
}

void epDlgBnkFolder::OnOK()
{
    if (!m_serial.UpdateData(TRUE)) return;
    int serial = 0;
    // An empty field skips the read and leaves serial at 0. Each early return here keeps the
    // dialog open.
    if (!m_serial.IsEmpty() && !m_serial.GetNumValue(serial)) return;
    if (!UpdateData(TRUE)) return;
    const zwstr title((const WCHAR*)m_strTitle);
    // The empty test must come first, since the other two read characters. Codes up to 32 are the
    // space and control characters, so " Algebra" is refused while "Algebra 1" passes.
    if (title.IsEmpty() || title.GetAt(0) <= 32 || title.GetLast() <= 32)
    {
        esMsgBox(title.IsEmpty() ? 7001 : 3817, MB_ICONINFORMATION);
        SetFocusTo(IDC_BANK_FOLDER_TITLE);
        return;
    }
    m_nSerial = serial;
    EndDialog(IDOK);
}

int epDlgBnkFolder::GetFolder(esQItem* item) const
{
    if (!item) return 0;
    item->m_nSerial = m_nSerial;
    item->m_strTitle = zwstr((const WCHAR*)m_strTitle);
    return 1;
}
