// The keep-master dialog.
#include "app/dialogs/page/epdlgnewmaster.h"

#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/wqhelpers.h"

#include <winresource.h>

namespace
{
#include "app/dialogs/page/epdlgnewmaster.dlg.h"
} // namespace

BEGIN_MESSAGE_MAP(epDlgNewMaster, xDialog)
ON_EN_CHANGE(IDC_NEWMASTER_NAME, OnNameChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_NEWMASTER_LIST, OnItemChanged)
END_MESSAGE_MAP()

epDlgNewMaster::epDlgNewMaster(CWnd* parent) : epModalDialog(IDD_NEWMASTER, parent)
{
    epRegisterDialogTemplateOnce<kNewMasterTemplate>(IDD_NEWMASTER);
}

CString epDlgNewMaster::Folder(int trailingSlash) const
{
    if (m_strFolder.IsEmpty()) return CString((const WCHAR*)epGetDataPath(u"Masters", trailingSlash));
    CString folder = m_strFolder;
    const int n = folder.GetLength();
    const bool closed = n > 0 && (folder[n - 1] == u'\\' || folder[n - 1] == u'/');
    if (trailingSlash && !closed) folder += u"\\";
    if (!trailingSlash && closed) folder = folder.Left(n - 1);
    return folder;
}

void epDlgNewMaster::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NEWMASTER_LIST, m_list);
    DDX_Text(dx, IDC_NEWMASTER_NAME, m_strName);
}

BOOL epDlgNewMaster::OnInitDialog()
{
    xDialog::OnInitDialog();
    const CString folder = Folder(0);
    if (folder.IsEmpty()) return TRUE;
    const DWORD attributes = ::GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ::CreateDirectoryW(folder, nullptr);
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW(folder + u"\\*.mst", &found);
    if (find == INVALID_HANDLE_VALUE) return TRUE;
    do
    {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const CString name(found.cFileName);
        if (name.GetLength() > 4) m_list.InsertItem(m_list.GetItemCount(), name.Left(name.GetLength() - 4));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return TRUE;
}

void epDlgNewMaster::EnableOk()
{
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!m_strName.IsEmpty());
}

void epDlgNewMaster::OnNameChanged()
{
    UpdateData(TRUE);
    EnableOk();
}

void epDlgNewMaster::OnItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (change->iItem >= 0)
    {
        m_strName = m_list.GetItemText(change->iItem, 0);
        UpdateData(FALSE);
        EnableOk();
    }
    *result = 0;
}

void epDlgNewMaster::OnOK()
{
    UpdateData(TRUE);
    // A plain name only (no separator, colon or full stop): the file stays in the folder.
    if (!wqIsValidFileName(m_strName, TRUE)) return;
    const CString folder = Folder(1);
    if (folder.IsEmpty()) return;
    const CString path = folder + m_strName + u".mst";
    if (wqFileExist(path, FALSE))
    {
        // The table's text names the file where it says %s (never used as a format).
        eString text(kIdsReplaceMaster);
        text.Replace(u"%s", (const WCHAR*)path);
        if (esMsgBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES || wqFileReadOnly(path, TRUE)) return;
    }
    m_strPath = path;
    EndDialog(IDOK);
}
