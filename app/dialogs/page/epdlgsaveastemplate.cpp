// The save-as-template dialog.
#include "app/dialogs/page/epdlgsaveastemplate.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/page/eptreelistctrl.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "ui/controls/wqhelpers.h"

namespace
{
constexpr WORD kIdsReplaceTemplate = 3129;
constexpr WORD kIdsDeleteTemplate = 3140;
constexpr int kDescriptionLength = 200;
constexpr int kNameLength = 30;
constexpr DWORD kCategoryStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS;

#include "app/dialogs/page/epdlgsaveastemplate.dlg.h"

void RegisterSaveTemplTemplate()
{
    epRegisterDialogTemplate(IDD_SAVEASTEMPLATE, kSaveTemplTemplate);
}

// The numbered message with the template name put for its one "%s", by hand so nothing in
// the name is read as a format.
int AskAboutTemplate(WORD number, const WCHAR* name)
{
    const WCHAR* loaded = esHelper::LoadAppString(number);
    std::u16string text(loaded ? loaded : u"");
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, name ? name : u"");
    return esMsgBox(text.c_str(), MB_YESNO | MB_ICONQUESTION);
}

bool IsTemplateFile(const zwstr& name)
{
    const int n = name.GetLength();
    return n > 4 && zwstr(name.GetString() + n - 4).CompareNoCase(u".tpl") == 0;
}

// Folders (without a dot) or "*.tpl" files of folder, sorted: the file system's order is not
// stable here, and the user looks names up by their order.
std::vector<zwstr> ListEntries(const zwstr& folder, bool folders)
{
    std::vector<zwstr> names;
    if (folder.IsEmpty()) return names;
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileW(folder + u"\\*.*", &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do
    {
        const zwstr name(found.cFileName);
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder != folders || name == zwstr(u".") || name == zwstr(u"..")) continue;
        if (folders ? name.Find(u'.') >= 0 : !IsTemplateFile(name)) continue;
        names.push_back(name);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end(),
              [](const zwstr& a, const zwstr& b) { return std::u16string_view(a) < std::u16string_view(b); });
    return names;
}

zwstr TemplatesFolder()
{
    return epGetDataPath(u"Templates", 0);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgSaveAsTemplate, xDialog)
ON_CBN_EDITCHANGE(IDC_SAVETEMPL_CATEGORY, OnCategoryEdited)
ON_EN_CHANGE(IDC_SAVETEMPL_NAME, OnNameChanged)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_SAVETEMPL_TREE, OnTreeSelChanged)
ON_BN_CLICKED(IDC_SAVETEMPL_DELETE, OnDeleteClicked)
END_MESSAGE_MAP()

epDlgSaveAsTemplate::epDlgSaveAsTemplate(CWnd* parent) : epModalDialog(IDD_SAVEASTEMPLATE, parent)
{
    RegisterSaveTemplTemplate();
}

zwstr epDlgSaveAsTemplate::TemplatePath(const zwstr& templates, const WCHAR* category, const WCHAR* name)
{
    zwstr path(templates);
    path += u"\\";
    path += category ? category : u"";
    path += u"\\";
    path += name ? name : u"";
    path += u".tpl";
    return path;
}

void epDlgSaveAsTemplate::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SAVETEMPL_CATEGORY, m_categories);
    DDX_Control(dx, IDC_SAVETEMPL_TREE, m_tree);
    DDX_Text(dx, IDC_SAVETEMPL_DESCRIPTION, m_strDescription);
    DDV_MaxChars(dx, m_strDescription, kDescriptionLength);
    DDX_Text(dx, IDC_SAVETEMPL_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, kNameLength);
}

BOOL epDlgSaveAsTemplate::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    if (epTreeListCtrl::CreateTreeImages(m_images)) epTreeListCtrl::SetUpTree(m_tree, m_images);
    for (const zwstr& name : ListEntries(TemplatesFolder(), true))
        m_categories.AddStringEx(name);
    m_categories.SetID(IDC_SAVETEMPL_CATEGORY);
    UpdateButtons();
    return TRUE;
}

CString epDlgSaveAsTemplate::CategoryText() const
{
    CString text;
    if (m_categories.GetSafeHwnd()) m_categories.GetWindowText(text);
    return text;
}

CString epDlgSaveAsTemplate::SelectedTemplate() const
{
    HTREEITEM item = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
    return item ? m_tree.GetItemText(item) : CString();
}

void epDlgSaveAsTemplate::UpdateButtons()
{
    EnableDlgItem(IDC_SAVETEMPL_DELETE, m_tree.GetCount() > 0 && m_tree.GetSelectedItem() != nullptr);
    if (!UpdateData(TRUE))
    {
        EnableDlgItem(IDOK, FALSE);
        return;
    }
    EnableDlgItem(IDOK, !m_strName.IsEmpty() && !CategoryText().IsEmpty());
}

void epDlgSaveAsTemplate::ListTemplates()
{
    m_nBusy = 1;
    m_tree.DeleteAllItems();
    const CString category = CategoryText();
    const zwstr templates = TemplatesFolder();
    // A typed category that is no plain name lists nothing (OK refuses it).
    if (category.IsEmpty() || templates.IsEmpty() || !wqIsValidFileName(category, FALSE)) return;
    for (const zwstr& name : ListEntries(templates + u"\\" + zwstr((LPCWSTR)category), false))
    {
        CString shown((LPCWSTR)name);
        m_tree.InsertItem(shown.Left(shown.GetLength() - 4), kTreeImageTemplate, kTreeImageTemplate);
    }
    epDoEvent(-1);
    m_nBusy = 0;
    UpdateButtons();
}

BOOL epDlgSaveAsTemplate::OnChangeNotify(UINT id, long value)
{
    if (id != IDC_SAVETEMPL_CATEGORY) return xDialog::OnChangeNotify(id, value);
    ListTemplates();
    return 1;
}

void epDlgSaveAsTemplate::OnCategoryEdited()
{
    ListTemplates();
}

void epDlgSaveAsTemplate::OnNameChanged()
{
    UpdateButtons();
}

void epDlgSaveAsTemplate::OnTreeSelChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    if (m_nBusy) return;
    const CString chosen = SelectedTemplate();
    if (!chosen.IsEmpty())
    {
        UpdateData(TRUE);
        m_strName = chosen;
        SetDlgItemText(IDC_SAVETEMPL_NAME, m_strName);
    }
    UpdateButtons();
}

void epDlgSaveAsTemplate::OnDelete()
{
    const CString chosen = SelectedTemplate();
    if (chosen.IsEmpty()) return;
    UpdateData(TRUE);
    m_strName = chosen;
    const CString category = CategoryText();
    const zwstr templates = TemplatesFolder();
    if (templates.IsEmpty() || !wqIsValidFileName(category, FALSE) || !wqIsValidFileName(chosen, FALSE)) return;
    const zwstr path = TemplatePath(templates, category, chosen);
    if (!wqFileExist(path, FALSE) || AskAboutTemplate(kIdsDeleteTemplate, chosen) != IDYES) return;
    ::DeleteFileW(path);
    m_strDescription.Empty();
    m_strName.Empty();
    // The category folder goes with its last template; one that still holds other files stays.
    if (m_tree.GetCount() == 1) ::RemoveDirectoryW(templates + u"\\" + zwstr((LPCWSTR)category));
    UpdateData(FALSE);
    ListTemplates();
}

void epDlgSaveAsTemplate::OnOK()
{
    if (!UpdateData(TRUE)) return;
    const CString category = CategoryText();
    if (m_strName.IsEmpty() || !wqIsValidFileName(m_strName, TRUE))
    {
        GotoDlgCtrl(GetDlgItem(IDC_SAVETEMPL_NAME));
        return;
    }
    if (category.IsEmpty() || !wqIsValidFileName(category, TRUE))
    {
        GotoDlgCtrl(&m_categories);
        return;
    }
    const zwstr templates = TemplatesFolder();
    if (templates.IsEmpty()) return;
    const zwstr folder = templates + u"\\" + zwstr((LPCWSTR)category);
    const DWORD attributes = ::GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        if (!::CreateDirectoryW(folder, nullptr)) return;
    const zwstr path = TemplatePath(templates, category, m_strName);
    if (wqFileExist(path, FALSE))
    {
        if (AskAboutTemplate(kIdsReplaceTemplate, m_strName) != IDYES) return;
        if (wqFileReadOnly(path, TRUE)) return;
    }
    m_strPath = path;
    EndDialog(IDOK);
}
