// The add-to-dictionary and dictionary-manager dialogs.
#include "app/find/epdlgdictionary.h"

#include <winmem.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/find/dict/epdictmapfile.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kAddTextToDictItems[] = {
    {u"Static", -1, u"Text", 7, 9, 50, 10, 0, 0},
    {u"Static", IDC_ADDDICT_TEXT, nullptr, 60, 9, 140, 10, 0, 0},
    {u"Static", -1, u"&Key", 7, 27, 50, 10, 0, 0},
    {u"Edit", IDC_ADDDICT_KEY, nullptr, 60, 25, 140, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Dictionary", 7, 45, 50, 10, 0, 0},
    {u"ComboBox", IDC_ADDDICT_DICT, nullptr, 60, 43, 140, 80, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {u"Button", IDOK, u"OK", 210, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 210, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kAddTextToDictTemplate = {
    u"Add to Dictionary",
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    267,
    64,
    nullptr,
    0,
    kAddTextToDictItems,
    (int)(sizeof kAddTextToDictItems / sizeof kAddTextToDictItems[0])};
PLATFORM_CATALOGUE_DIALOG(kAddTextToDictTemplate);

const PLATFORM_DLGITEM kDictManagerItems[] = {
    {u"Static", -1, u"Dictionaries", 7, 7, 120, 10, 0, 0},
    {u"ListBox", IDC_DICTMGR_DICTS, nullptr, 7, 19, 120, 120,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0},
    {u"Static", -1, u"Entries", 135, 7, 150, 10, 0, 0},
    {u"ListBox", IDC_DICTMGR_ENTRIES, nullptr, 135, 19, 150, 120,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0},
    {u"Button", IDC_DICTMGR_DELETE, u"&Delete", 293, 19, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDOK, u"Close", 293, 125, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDictManagerTemplate = {
    u"Dictionary Manager",
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    350,
    146,
    nullptr,
    0,
    kDictManagerItems,
    (int)(sizeof kDictManagerItems / sizeof kDictManagerItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDictManagerTemplate);

void RegisterDictTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_ADDTEXTTODICT), &kAddTextToDictTemplate,
         sizeof kAddTextToDictTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_DICTMANAGER), &kDictManagerTemplate, sizeof kDictManagerTemplate}};
    PlatformRegisterResources(nullptr, kResources, 2);
}

// Reads the user's set with the completion's hold paused; a damaged set is told once.
std::unique_ptr<esDictManager> ReadUserSet()
{
    auto set = std::make_unique<esDictManager>();
    epDictMapFile::Instance().Pause(1);
    set->Read(1, nullptr);
    epDictMapFile::Instance().Pause(0);
    if (set->IsDamaged())
        esMsgBox(PlatformDialogText(u"The dictionary file is damaged and cannot be changed."), MB_ICONSTOP);
    return set;
}

BOOL WriteUserSet(esDictManager* set)
{
    epDictMapFile::Instance().Pause(1);
    const int written = set->Write(1, nullptr);
    epDictMapFile::Instance().Pause(0);
    if (!written) esMsgBox(PlatformDialogText(u"The dictionary could not be saved."), MB_ICONSTOP);
    return written ? TRUE : FALSE;
}

zwstr DialogItemText(HWND dialog, int id)
{
    WCHAR text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return zwstr(text);
}

// The name a content entry carries: its record's BYTE n and the terminated name in n bytes.
zwstr ContentName(const BYTE* data, int length)
{
    if (!data || length < 1 || data[0] < 2 || data[0] > length - 1) return zwstr();
    std::u16string name;
    for (int i = 0; i + 1 < data[0] && (data[1 + i] | data[2 + i]) != 0; i += 2)
        name.push_back((char16_t)(data[1 + i] | (data[2 + i] << 8)));
    zwstr out;
    out = name;
    return out;
}
} // namespace

// ---------------------------------------------------------------- adding an entry

epDlgAddTextToDict::epDlgAddTextToDict(HGLOBAL data, const zwstr& text, CWnd* parent)
    : xDialog(IDD_ADDTEXTTODICT, parent), m_hData(data), m_strText(text)
{
    RegisterDictTemplates();
}

epDlgAddTextToDict::~epDlgAddTextToDict() = default;

const WCHAR* epDlgAddTextToDict::DefaultDictName()
{
    return PlatformDialogText(u"My Phrases");
}

std::vector<BYTE> epDlgAddTextToDict::ContentRecord(const zwstr& name, const BYTE* content, size_t size)
{
    const int units = std::min(name.GetLength(), ES_DICT_CONTENT_NAME_UNITS);
    std::vector<BYTE> record;
    record.push_back((BYTE)(2 * units + 2));
    for (int i = 0; i <= units; ++i)
    {
        const WCHAR c = i < units ? name[i] : 0;
        record.push_back((BYTE)(c & 0xFF));
        record.push_back((BYTE)(c >> 8));
    }
    record.push_back(0);
    record.push_back(0);
    if (content) record.insert(record.end(), content, content + size);
    return record;
}

BOOL epDlgAddTextToDict::OnInitDialog()
{
    xDialog::OnInitDialog();
    SetDlgItemText(IDC_ADDDICT_TEXT, m_strText.GetString());
    ::SendDlgItemMessageW(GetSafeHwnd(), IDC_ADDDICT_KEY, EM_LIMITTEXT, 30, 0);
    m_set = ReadUserSet();
    HWND combo = ::GetDlgItem(GetSafeHwnd(), IDC_ADDDICT_DICT);
    for (int i = 0; i < m_set->GetCount(); ++i)
        ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)m_set->GetAt(i)->GetName().GetString());
    if (m_set->GetCount() == 0) ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)DefaultDictName());
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    if (m_set->IsDamaged()) ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDOK), FALSE);
    return TRUE;
}

void epDlgAddTextToDict::OnOK()
{
    if (!m_set || m_set->IsDamaged()) return;
    const zwstr key = DialogItemText(GetSafeHwnd(), IDC_ADDDICT_KEY);
    if (!epCheckDictKey(key))
    {
        ::SetFocus(::GetDlgItem(GetSafeHwnd(), IDC_ADDDICT_KEY));
        return;
    }
    const BYTE* content = m_hData ? static_cast<const BYTE*>(::GlobalLock(m_hData)) : nullptr;
    const size_t size = content ? ::GlobalSize(m_hData) : 0;
    const std::vector<BYTE> record = ContentRecord(m_strText.IsEmpty() ? key : m_strText, content, size);
    if (content) ::GlobalUnlock(m_hData);
    if (record.size() > (size_t)esDict::kMaxDataBytes)
    {
        esMsgBox(PlatformDialogText(u"The selection is too large for a dictionary entry."),
                 MB_ICONINFORMATION);
        return;
    }
    LRESULT chosen = ::SendDlgItemMessageW(GetSafeHwnd(), IDC_ADDDICT_DICT, CB_GETCURSEL, 0, 0);
    if (m_set->GetCount() == 0) chosen = m_set->AddNew(DefaultDictName(), ES_DICT_TYPE_TEXT, 1);
    esDict* dict = m_set->GetAt(chosen < 0 ? 0 : (int)chosen);
    if (!dict || dict->Add(ES_DICT_KIND_CONTENT, key, record.data(), (int)record.size()) < 0) return;
    if (WriteUserSet(m_set.get())) EndDialog(IDOK);
}

// ---------------------------------------------------------------- the manager

epDlgDictManager::epDlgDictManager(CWnd* parent) : xDialog(IDD_DICTMANAGER, parent)
{
    RegisterDictTemplates();
}

epDlgDictManager::~epDlgDictManager() = default;

BOOL epDlgDictManager::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_set = ReadUserSet();
    HWND list = ::GetDlgItem(GetSafeHwnd(), IDC_DICTMGR_DICTS);
    for (int i = 0; i < m_set->GetCount(); ++i)
    {
        const esDict* d = m_set->GetAt(i);
        const zwstr line = d->GetName() + u" (" + esDict::GetDictType(d->GetType()) + u", " +
                           esDict::GetDictState(d->GetFlags() & 1) + u")";
        ::SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)line.GetString());
    }
    if (m_set->GetCount() > 0) ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    FillEntries();
    return TRUE;
}

void epDlgDictManager::FillEntries()
{
    HWND entries = ::GetDlgItem(GetSafeHwnd(), IDC_DICTMGR_ENTRIES);
    ::SendMessageW(entries, LB_RESETCONTENT, 0, 0);
    const LRESULT chosen = ::SendDlgItemMessageW(GetSafeHwnd(), IDC_DICTMGR_DICTS, LB_GETCURSEL, 0, 0);
    const esDict* d = m_set ? m_set->GetAt((int)chosen) : nullptr;
    for (int i = 0; d && i < d->GetCount(); ++i)
    {
        zwstr line = d->GetKey(i);
        int length = 0;
        const BYTE* data = d->GetItemData(i, length);
        if (d->GetKind(i) == ES_DICT_KIND_CONTENT)
        {
            const zwstr name = ContentName(data, length);
            if (!name.IsEmpty())
            {
                line += u"\t";
                line += name;
            }
        }
        ::SendMessageW(entries, LB_ADDSTRING, 0, (LPARAM)line.GetString());
    }
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_DICTMGR_DELETE),
                   d && d->GetCount() > 0 && !m_set->IsDamaged());
}

BOOL epDlgDictManager::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_DICTMGR_DICTS && HIWORD(wParam) == LBN_SELCHANGE)
    {
        FillEntries();
        return TRUE;
    }
    if (id == IDC_DICTMGR_DELETE && HIWORD(wParam) == BN_CLICKED)
    {
        const LRESULT dict = ::SendDlgItemMessageW(GetSafeHwnd(), IDC_DICTMGR_DICTS, LB_GETCURSEL, 0, 0);
        const LRESULT entry = ::SendDlgItemMessageW(GetSafeHwnd(), IDC_DICTMGR_ENTRIES, LB_GETCURSEL, 0, 0);
        esDict* d = m_set ? m_set->GetAt((int)dict) : nullptr;
        if (d && !m_set->IsDamaged() && entry >= 0 && entry < d->GetCount())
        {
            d->Delete((int)entry);
            m_bChanged = TRUE;
            FillEntries();
        }
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgDictManager::Finish(int result)
{
    if (m_bChanged && m_set && !WriteUserSet(m_set.get())) return;
    m_bChanged = FALSE;
    EndDialog(result);
}
