// The program's file dialog.
#include "app/shell/epfiledialog.h"
#include "app/shell/services/epuifunc.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(epWndFileName, CWnd)
IMPLEMENT_DYNAMIC(epFileDialog, CFileDialog)

BEGIN_MESSAGE_MAP(epWndFileName, CWnd)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(epFileDialog, CFileDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// The extension of a name: from the last dot of its last part, empty without one.
std::u16string ExtensionOf(const std::u16string& name)
{
    const size_t part = name.find_last_of(u"\\/");
    const size_t dot = name.find_last_of(u'.');
    if (dot == std::u16string::npos || (part != std::u16string::npos && dot < part)) return std::u16string();
    return name.substr(dot);
}

bool SameNoCase(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
    {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = (char16_t)(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = (char16_t)(y - u'A' + u'a');
        if (x != y) return false;
    }
    return true;
}

// A name typed without an extension takes the chosen type's, as the system's save dialog gives
// it, not the default extension of another type.
void FollowTypeExtension(epFileDialog& dialog)
{
    std::u16string ext((LPCWSTR)dialog.FilterExtension());
    if (!ext.empty() && ext[0] == u'.') ext.erase(0, 1);
    dialog.SetDefExt(ext.c_str());
}

// A pattern from its first dot to its end (".qrd" of "*.qrd"); empty without a dot.
std::u16string PatternExtension(const std::u16string& pattern)
{
    const size_t dot = pattern.find(u'.');
    return dot == std::u16string::npos ? std::u16string() : pattern.substr(dot);
}
} // namespace

// ---------------------------------------------------------------- the name field's hook

void epWndFileName::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    if (auto* dialog = dynamic_cast<epFileDialog*>(m_pDialog)) dialog->OnTypeChange();
}

// ---------------------------------------------------------------- the dialog

epFileDialog::epFileDialog(BOOL open, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                           CWnd* parent)
    : CFileDialog(open, defaultExtension, fileName, flags, filter, parent, 0, TRUE)
{
}

std::vector<std::u16string> epFileDialog::Patterns() const
{
    // Pairs of description and pattern, each ended by a zero, the list by another.
    std::vector<std::u16string> patterns;
    const WCHAR* p = m_ofn.lpstrFilter;
    while (p && *p)
    {
        p += std::char_traits<WCHAR>::length(p) + 1;
        if (!*p) break;
        patterns.emplace_back(p);
        p += patterns.back().size() + 1;
    }
    return patterns;
}

CString epFileDialog::FilterExtension() const
{
    const CString fallback(m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : u"");
    const std::vector<std::u16string> patterns = Patterns();
    const DWORD index = m_ofn.nFilterIndex;
    if (index == 0 || index > patterns.size()) return fallback;
    const std::u16string ext = PatternExtension(patterns[index - 1]);
    // Only one plain extension: "*.jpg;*.jpeg" and longer ones fall back.
    if (ext.size() == 4 || ext.size() == 5) return CString(ext.c_str());
    return fallback;
}

CString epFileDialog::TypeChangeName() const
{
    WCHAR text[MAX_PATH + 1] = {};
    if (m_hWnd) ::SendMessageW(::GetParent(m_hWnd), CDM_GETSPEC, MAX_PATH + 1, (LPARAM)text);
    std::u16string name(text);
    if (name.empty()) return CString();
    const std::u16string ext = ExtensionOf(name);
    std::u16string stem = name.substr(0, name.size() - ext.size());
    std::u16string wanted((LPCWSTR)FilterExtension());
    if (!wanted.empty() && wanted[0] != u'.') wanted.insert(wanted.begin(), u'.');
    return CString((stem + wanted).c_str());
}

void epFileDialog::OnTypeChange()
{
    if (!m_bOpenFileDialog)
    {
        CString name = TypeChangeName();
        if (!name.IsEmpty()) SetControlText(edt1, name);
        FollowTypeExtension(*this);
    }
    CFileDialog::OnTypeChange();
}

BOOL epFileDialog::OnFileNameOK()
{
    const std::u16string typed = ExtensionOf(std::u16string((LPCWSTR)GetPathName()));
    if (typed.empty()) return FALSE;
    if (SameNoCase(typed, std::u16string((LPCWSTR)FilterExtension()))) return FALSE;
    const std::vector<std::u16string> patterns = Patterns();
    for (size_t i = 0; i < patterns.size(); i++)
        if (SameNoCase(typed, PatternExtension(patterns[i])))
        {
            m_ofn.nFilterIndex = (DWORD)(i + 1);
            break;
        }
    return FALSE;
}

BOOL epFileDialog::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    if (!m_bOpenFileDialog) FollowTypeExtension(*this);
    m_wndFileName.m_pDialog = this;
    if (HWND combo = m_hWnd ? ::GetDlgItem(::GetParent(m_hWnd), cmb13) : nullptr)
    {
        // The field's edit lies below the combo box (one level here, two in the newer box).
        HWND edit = ::FindWindowExW(combo, nullptr, u"Edit", nullptr);
        for (HWND child = ::GetWindow(combo, GW_CHILD); !edit && child; child = ::GetWindow(child, GW_HWNDNEXT))
            edit = ::FindWindowExW(child, nullptr, u"Edit", nullptr);
        if (edit) m_wndFileName.SubclassWindow(edit);
    }
    return TRUE;
}

void epFileDialog::OnDestroy()
{
    if (m_wndFileName.m_hWnd) m_wndFileName.UnsubclassWindow();
    CFileDialog::OnDestroy();
}

BOOL epAskSavePath(LPCWSTR defaultExtension, LPCWSTR proposal, LPCWSTR filter, CWnd* parent, CString& path)
{
    epFileDialog dialog(FALSE, defaultExtension, proposal, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        filter, parent);
    CString title;
    title.LoadString(AFX_IDS_SAVEFILE);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.nFilterIndex = 0;
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}
