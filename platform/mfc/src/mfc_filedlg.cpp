// The file dialog on the framework: the platform's dialog with this object as its hook window.
#include "platform/mfc/src/mfc_internal.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : CDialog(), m_bOpenFileDialog(openFileDialog)
{
    m_pParentWnd = parent;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    // The structure points into this object's own buffers, so the chosen path lands in
    // m_szFileName and the object must stay in place while m_ofn is used.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = (DWORD)(sizeof m_szFileName / sizeof m_szFileName[0]);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = (DWORD)(sizeof m_szFileTitle / sizeof m_szFileTitle[0]);
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    // HookProc is static and finds its object through this field.
    m_ofn.lCustData = (LPARAM)this;
    if (defExt)
    {
        m_strDefExt = defExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (fileName)
    {
        // A longer name is cut to leave room for the terminator.
        size_t n = std::min<size_t>(u16len(fileName), m_ofn.nMaxFile - 1);
        std::copy(fileName, fileName + n, m_szFileName);
        m_szFileName[n] = 0;
    }
    // The framework's filter separates with '|'; the platform's with 0.
    if (filter)
    {
        m_filter = filter;
        // Text|*.txt|| becomes two zero-terminated strings followed by an empty one, which ends
        // the list. The extra zero added below helps close a filter given without its last bar.
        for (char16_t& c : m_filter)
            if (c == u'|') c = 0;
        m_filter.push_back(0);
        m_ofn.lpstrFilter = m_filter.c_str();
    }
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG) return 0;
    // For WM_INITDIALOG the dialog passes the OPENFILENAMEW it was opened with.
    auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
    auto* self = ofn ? reinterpret_cast<CFileDialog*>(ofn->lCustData) : nullptr;
    if (!self || self->m_hWnd) return 0;
    // From here on the hook window's messages reach this object, and m_hWnd is set for the methods
    // that need a live dialog.
    self->SubclassWindow(hwnd);
    return self->OnInitDialog();
}

INT_PTR CFileDialog::DoModal()
{
    if (m_hWnd) return -1;
    if (!m_ofn.hwndOwner)
    {
        HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
        if (!owner)
            if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
        // The owner should be a top-level window, so a child window is replaced by its root.
        m_ofn.hwndOwner = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    }
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // The dialog is gone by now, so a handle still held would be stale and would make the next
    // DoModal return -1.
    if (m_hWnd) Detach();
    // A dialog that failed to open gives IDCANCEL as well, just like the user cancelling.
    return ok ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* notify = reinterpret_cast<OFNOTIFYW*>(lParam);
    if (!notify) return FALSE;
    *result = 0;
    switch (notify->hdr.code)
    {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    // A nonzero result keeps the dialog open. A dialog procedure hands its result back through
    // DWLP_MSGRESULT, so it is stored there too.
    case CDN_FILEOK:
        *result = OnFileNameOK() ? 1 : 0;
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *result);
        return TRUE;
    default:
        return FALSE;
    }
}

CString CFileDialog::GetPathName() const
{
    return CString(m_szFileName);
}

CString CFileDialog::GetFileName() const
{
    // The offset is capped at the string's length, so it can't point past the terminator.
    return CString(m_szFileName + std::min<size_t>(m_ofn.nFileOffset, u16len(m_szFileName)));
}

CString CFileDialog::GetFileExt() const
{
    return m_ofn.nFileExtension ? CString(m_szFileName + m_ofn.nFileExtension) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(u'.');
    // A leading dot does not start an extension: .profile stays whole, while a.tar.gz gives a.tar.
    return dot > 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    // The folder can be asked for only while the dialog is up. The hook window is a child of the
    // real dialog, so messages go to its parent.
    if (!m_hWnd) return CString();
    WCHAR path[4096]{};
    ::SendMessageW(::GetParent(m_hWnd), CDM_GETFOLDERPATH, 4096, (LPARAM)path);
    return CString(path);
}

void CFileDialog::SetControlText(int id, LPCWSTR text)
{
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, (WPARAM)id, (LPARAM)text);
}

void CFileDialog::HideControl(int id)
{
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), CDM_HIDECONTROL, (WPARAM)id, 0);
}

void CFileDialog::SetDefExt(LPCWSTR ext)
{
    // This changes the running dialog only; m_strDefExt keeps the extension given at construction.
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), CDM_SETDEFEXT, 0, (LPARAM)ext);
}
