// The add-to-dictionary and dictionary-manager dialogs.
#include "app/find/epdlgdictionary.h"

#include <winmem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/dialogs/controls/epitemtext.h"
#include "app/find/dict/epdictmapfile.h"
#include "app/find/dict/epdictpreview.h"
#include "app/find/dict/epdicttext.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/doc/esminidoc.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
#include "app/find/epdlgdictionary.dlg.h"

void RegisterDictTemplates()
{
    epRegisterDialogTemplate(IDD_ADDTEXTTODICT, kAddTextToDictTemplate);
}

// Reads the user's set with the completion's hold paused; a damaged set is told once.
std::unique_ptr<esDictManager> ReadUserSet()
{
    auto set = std::make_unique<esDictManager>();
    // Pause stores a flag, not a count, so these pairs must not be nested: an inner Pause(0) would
    // end the outer pause. A return between the two calls would leave the completion paused.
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
    // The result is held until the pause has ended, so the completion is released before the
    // message box waits for the user.
    const int written = set->Write(1, nullptr);
    epDictMapFile::Instance().Pause(0);
    if (!written) esMsgBox(PlatformDialogText(u"The dictionary could not be saved."), MB_ICONSTOP);
    return written ? TRUE : FALSE;
}

// Message 3104 with the size in kilobytes put in by substitution.
zwstr TooLargeText(size_t bytes)
{
    const WCHAR* loaded = esHelper::LoadAppString(3104);
    // The fallback keeps the size visible when the string cannot be loaded. The loaded text is
    // never used as a format string: only its first %s is replaced, and a text without one is
    // shown as it is. 62000 bytes read as 60.55.
    std::u16string text = loaded && *loaded ? loaded : u"%s KB";
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", (double)bytes / 1024.0);
    const std::u16string kb(number, number + std::strlen(number));
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, kb);
    return zwstr(text);
}

// The row of the dictionary the profile names as the default (matched exactly), else 0.
int DefaultDictRow(HWND combo)
{
    const WCHAR* name = xProfile().GetString(u"Settings", u"DefPapDict", u"");
    if (!name || !*name) return 0;
    const int count = (int)::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        // The buffer is cleared for each row, so a row that cannot be read compares as empty and
        // never matches the name, which is not empty here. Rows of 255 characters or more are
        // skipped because the message takes no buffer size.
        WCHAR text[256] = {};
        if (::SendMessageW(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= 255) continue;
        ::SendMessageW(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        if (std::u16string(text) == name) return i;
    }
    return 0;
}
} // namespace

// ---------------------------------------------------------------- adding an entry

BEGIN_MESSAGE_MAP(epDlgAddTextToDict, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDlgAddTextToDict::epDlgAddTextToDict(HGLOBAL data, const zwstr& text, CWnd* parent)
    : epModalDialog(IDD_ADDTEXTTODICT, parent), m_hData(data), m_strText(text)
{
    RegisterDictTemplates();
}

// Defined here because the header only declares esMiniDoc and esDictManager, and the unique_ptr
// members need the complete types to delete them.
epDlgAddTextToDict::~epDlgAddTextToDict() = default;

const WCHAR* epDlgAddTextToDict::DefaultDictName()
{
    // OnInitDialog offers this name and OnOK looks it up, so both must get it from here to agree.
    return PlatformDialogText(u"My Phrases");
}

std::vector<BYTE> epDlgAddTextToDict::ContentRecord(const zwstr& name, WORD flags, const BYTE* content, size_t size)
{
    const int units = std::min(name.GetLength(), ES_DICT_CONTENT_NAME_UNITS);
    std::vector<BYTE> record;
    // The count covers the terminator: "ab" gives 6, then four bytes of text and two zero bytes.
    // With at most 60 units it reaches 122, which fits the byte; a higher name limit could
    // overflow it.
    record.push_back((BYTE)(2 * units + 2));
    for (int i = 0; i <= units; ++i)
    {
        const WCHAR c = i < units ? name[i] : 0;
        record.push_back((BYTE)(c & 0xFF));
        record.push_back((BYTE)(c >> 8));
    }
    // The flags go in low byte first, like the characters. Null content ends the record here.
    record.push_back((BYTE)(flags & 0xFF));
    record.push_back((BYTE)(flags >> 8));
    if (content) record.insert(record.end(), content, content + size);
    return record;
}

BOOL epDlgAddTextToDict::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The selected text is the description offered, as much of it as an entry takes.
    zwstr description = m_strText;
    // The edit limit set below restrains typing only, not text set by the program, so the
    // description is cut by hand first.
    if (description.GetLength() > ES_DICT_DESCRIPTION_UNITS) description = description.Left(ES_DICT_DESCRIPTION_UNITS);
    SetDlgItemText(IDC_ADDDICT_TEXT, description.GetString());
    ::SendDlgItemMessageW(GetSafeHwnd(), IDC_ADDDICT_TEXT, EM_LIMITTEXT, ES_DICT_DESCRIPTION_UNITS, 0);
    ::SendDlgItemMessageW(GetSafeHwnd(), IDC_ADDDICT_KEY, EM_LIMITTEXT, 30, 0);
    const size_t size = m_hData ? ::GlobalSize(m_hData) : 0;
    // An oversized selection ends the dialog before the set is read, so m_set stays null on this
    // path; a null handle counts as size 0 and passes.
    if (size > ES_DICT_MAX_CONTENT_BYTES)
    {
        esMsgBox(TooLargeText(size).GetString(), MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    BuildPreview();
    // The static only marks the place: the dialog draws the preview there itself.
    if (CWnd* frame = GetDlgItem(IDC_ADDDICT_PREVIEW)) frame->ShowWindow(SW_HIDE);
    m_set = ReadUserSet();
    HWND combo = ::GetDlgItem(GetSafeHwnd(), IDC_ADDDICT_DICT);
    // Text blocks go only into text-block dictionaries: another type's editor would not keep them.
    int offered = 0;
    for (int i = 0; i < m_set->GetCount(); ++i)
        if (m_set->GetAt(i)->GetType() == ES_DICT_TYPE_TEXT)
        {
            ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)m_set->GetAt(i)->GetName().GetString());
            ++offered;
        }
    // The name is only offered here; the dictionary itself is made in OnOK, so cancelling leaves
    // the set unchanged.
    if (offered == 0) ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)DefaultDictName());
    ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)DefaultDictRow(combo), 0);
    CheckDlgButton(IDC_ADDDICT_RESET_FONT, BST_CHECKED);
    CheckDlgButton(IDC_ADDDICT_RESET_STYLES, BST_CHECKED);
    if (m_set->IsDamaged()) ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDOK), FALSE);
    return TRUE;
}

void epDlgAddTextToDict::OnOK()
{
    // Repeats the guard of the disabled OK button, since a damaged set must not reach
    // WriteUserSet, and also covers a set that was never read.
    if (!m_set || m_set->IsDamaged()) return;
    const zwstr key = epItemText(GetSafeHwnd(), IDC_ADDDICT_KEY);
    if (!epCheckDictKey(key))
    {
        ::SetFocus(::GetDlgItem(GetSafeHwnd(), IDC_ADDDICT_KEY));
        return;
    }
    const BYTE* content = m_hData ? static_cast<const BYTE*>(::GlobalLock(m_hData)) : nullptr;
    const size_t size = content ? ::GlobalSize(m_hData) : 0;
    const zwstr description = epItemText(GetSafeHwnd(), IDC_ADDDICT_TEXT);
    WORD flags = 0;
    if (IsDlgButtonChecked(IDC_ADDDICT_RESET_FONT) == BST_CHECKED) flags |= ES_DICT_PASTE_RESET_FONT;
    if (IsDlgButtonChecked(IDC_ADDDICT_RESET_STYLES) == BST_CHECKED) flags |= ES_DICT_PASTE_RESET_STYLES;
    // The record copies the content, so the block can be unlocked straight after it is built. An
    // empty description falls back to the key.
    const std::vector<BYTE> record = ContentRecord(description.IsEmpty() ? key : description, flags, content, size);
    if (content) ::GlobalUnlock(m_hData);
    // The earlier limit covered the content alone; the record adds 2n + 5 bytes for a name of n
    // units, so the total is checked again.
    if (record.size() > (size_t)esDict::kMaxDataBytes)
    {
        esMsgBox(PlatformDialogText(u"The selection is too large for a dictionary entry."),
                 MB_ICONINFORMATION);
        return;
    }
    WCHAR name[256] = {};
    ::GetDlgItemTextW(GetSafeHwnd(), IDC_ADDDICT_DICT, name, 256);
    // A name that is missing or belongs to another type leads to a new default dictionary, but
    // only while the default name is free. Otherwise the index is -1 and the message below ends
    // the attempt.
    int chosen = m_set->Find(name);
    if (chosen < 0 || m_set->GetAt(chosen)->GetType() != ES_DICT_TYPE_TEXT)
        chosen = m_set->Find(DefaultDictName()) < 0 ? m_set->AddNew(DefaultDictName(), ES_DICT_TYPE_TEXT, 1) : -1;
    esDict* dict = m_set->GetAt(chosen);
    if (!dict)
    {
        esMsgBox(3061, MB_ICONINFORMATION);
        return;
    }
    // An existing key needs the user's consent; refusing returns to the key field with nothing
    // added.
    if (dict->Find(key) >= 0)
    {
        if (!epDictAskAbout(3025, key.GetString()))
        {
            ::SetFocus(::GetDlgItem(GetSafeHwnd(), IDC_ADDDICT_KEY));
            return;
        }
    }
    if (dict->Add(ES_DICT_KIND_CONTENT, key, record.data(), (int)record.size()) < 0) return;
    if (!WriteUserSet(m_set.get())) return;
    // The default is stored only after a successful save, so the profile is not pointed at a
    // dictionary that failed to reach the file.
    if (IsDlgButtonChecked(IDC_ADDDICT_DEFAULT) == BST_CHECKED)
        xProfile().WriteString(u"Settings", u"DefPapDict", dict->GetName().GetString());
    EndDialog(IDOK);
}

void epDlgAddTextToDict::BuildPreview()
{
    m_pPreview.reset();
    const size_t size = m_hData ? ::GlobalSize(m_hData) : 0;
    // Fewer than 5 bytes, or a block that cannot be locked, leave the dialog without a preview;
    // the entry can still be added.
    auto* bytes = size >= 5 ? static_cast<const BYTE*>(::GlobalLock(m_hData)) : nullptr;
    if (!bytes) return;
    // The preview has to be built while the block is locked, because the pointer is not valid
    // after the unlock.
    m_pPreview = epMakeTextBlockPreview(bytes, (int)size);
    ::GlobalUnlock(m_hData);
}

void epDlgAddTextToDict::OnPaint()
{
    CPaintDC dc(this);
    epDrawTextBlockPreview(&dc, epPreviewFrame(this, IDC_ADDDICT_PREVIEW), m_pPreview.get());
}
