// The folder dialog of the bank pane.
#include "app/exam/epdlgbnkfolder.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/exam/epbanktree.h"
#include "document/core/eshelper.h"

namespace
{
const PLATFORM_DLGITEM kFolderItems[] = {
    {u"Button", 0xFFFF, u"상위 목록", 7, 4, 186, 24, BS_GROUPBOX, 0},
    {u"Static", IDC_BANK_FOLDER_PARENT, u"", 14, 15, 172, 10, 0, 0},
    {u"Button", 5753, u"일련 번호 및 제목", 7, 32, 186, 50, BS_GROUPBOX, 0},
    {u"Static", 0xFFFF, u"번호", 14, 45, 30, 10, 0, 0},
    {u"Edit", IDC_BANK_FOLDER_SERIAL, nullptr, 46, 43, 40, 13, WS_TABSTOP | WS_BORDER, 0},
    {u"Static", 0xFFFF, u"(기입하지 않아도 됩니다)", 90, 45, 100, 10, 0, 0},
    {u"Static", 0xFFFF, u"제목", 14, 63, 30, 10, 0, 0},
    {u"Edit", IDC_BANK_FOLDER_TITLE, nullptr, 46, 61, 140, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"확인", 89, 88, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 143, 88, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kFolderTemplate = {
    u"목록 만들기", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 200, 108, nullptr, 0, kFolderItems,
    (int)(sizeof kFolderItems / sizeof kFolderItems[0])};
PLATFORM_CATALOGUE_DIALOG(kFolderTemplate);
} // namespace

epDlgBnkFolder::epDlgBnkFolder(xTreeItem* parent, const esQItem* folder, CWnd* owner)
    : xDialog(IDD_BANK_FOLDER, owner), m_pParent(parent), m_pFolder(folder)
{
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
    int next = 0;
    if (esQItem* parent = GetBankItem(nullptr, m_pParent))
    {
        std::unique_ptr<esQBank> bank = OpenBankOf(m_pParent);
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
    if (!m_serial.IsEmpty() && !m_serial.GetNumValue(serial)) return;
    if (!UpdateData(TRUE)) return;
    const zwstr title((const WCHAR*)m_strTitle);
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
