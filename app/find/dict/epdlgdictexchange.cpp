// The exchange-file dialogs: export, import, the entry-by-entry import and the content view.
#include "app/find/dict/epdlgdictexchange.h"

#include <afxdlgs.h>

#include <memory>

#include "app/find/dict/epdictmapfile.h"
#include "app/find/dict/epdicttext.h"
#include "app/find/dict/epdlgdictwords.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zbytes.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
const int kMaxImportName = 50;
// The top bit of a dictionary's 16-bit flags. ExportTo sets it on the ticked dictionaries and
// passes the same bit to Write as the selection.
const WORD kExportMark = 0x8000;
const int kMaxDescription = 62;

#include "app/find/dict/epdlgdictexchange.dlg.h"

// Each dialog constructor here calls this, so the templates are registered before any of the
// dialogs is run, whichever one is opened first.
void RegisterExchangeTemplates()
{
    epRegisterDialogTemplates({{IDD_DICT_OUT, kOutTemplate},
                               {IDD_DICT_IN, kInTemplate},
                               {IDD_DICT_IMPORTING, kImportingTemplate},
                               {IDD_DICT_VIEW, kViewTemplate}});
}

// Column 0 must hold the exact dictionary name: the handlers read it back from the row and look
// the dictionary up by it. Pass state only for a list that epDictListColumns gave its third
// column.
void AddExchangeRow(CListCtrl& list, int row, const esDict* dict, bool state)
{
    list.InsertItem(row, dict->GetName().GetString());
    list.SetItemText(row, 1, esDict::GetDictType(dict->GetType()).GetString());
    if (state) list.SetItemText(row, 2, esDict::GetDictState(dict->GetFlags() & 1).GetString());
}

// Shows the dictionary of a list row read-only.
void ViewExchangeRow(CListCtrl& list, int row, esDictManager* set, CWnd* parent)
{
    // A double-click on the empty part of the list arrives with row -1.
    if (row < 0 || !set) return;
    esDict* dict = set->GetAt(set->Find(list.GetItemText(row, 0)));
    if (!dict) return;
    epDlgDictView view(dict, set->GetFonts(), parent);
    RunModalDialog(&view);
}
} // namespace

// The column order is shared with AddExchangeRow, which writes the name, the type and the state
// into columns 0, 1 and 2.
void epDictListColumns(CListCtrl& list, int nameWidth, bool state)
{
    list.InsertColumn(0, eString(3085).GetString(), LVCFMT_LEFT, zPixel(nameWidth));
    list.InsertColumn(1, eString(3086).GetString(), LVCFMT_LEFT, zPixel(60));
    if (state) list.InsertColumn(2, eString(3087).GetString(), LVCFMT_LEFT, zPixel(50));
}

// The entry's kind decides how its record is laid out, and each layout is measured against the
// record's own length before anything reads it. An index without data is refused first.
BOOL epCheckExchangeEntry(const esDict* dict, int index, const esFontManager* fonts)
{
    if (!dict || !dict->GetData(index)) return FALSE;
    int length = 0;
    const BYTE* data = dict->GetItemData(index, length);
    switch (dict->GetKind(index))
    {
    case 0:
        return TRUE;
    case 1:
        // A phrase that names its font ends with the font's index in the table.
        if (!data || length < 1) return FALSE;
        // Bit 0x10 of the first byte says that a font index follows the phrase; without it there
        // is nothing more to check.
        if (!(data[0] & 0x10)) return TRUE;
        // Three bytes are the least that hold the flag byte and the index without overlap. In a
        // record of 9 bytes the index lies in bytes 7 and 8, and with 4 fonts it may be 0 to 3.
        return length >= 3 && fonts && zWordAt(data + length - 2) < fonts->GetCount();
    case 2:
        return data && length == 2;
    case 3:
    {
        // d, the description in d bytes, the option word, then length - d - 3 bytes of content.
        if (!data || length < 1) return FALSE;
        const int d = data[0];
        // With d = 10 the length byte, description and option word take 13 bytes: a record of 13
        // passes with empty content, one of 12 gives -1 and is refused.
        return d <= kMaxDescription && length - d - 3 >= 0;
    }
    default:
        // A kind other than 0 to 3 has no known layout to measure, so it is refused.
        return FALSE;
    }
}

int epImportExchangeEntry(const esDict* source, int index, const esFontManager* sourceFonts, esDict* dest,
                          esFontManager* destFonts, int overwrite)
{
    // The check comes before any other use of the entry, since the code below reads the record
    // without testing it again. A phrase that names a font is also refused here when sourceFonts
    // is null.
    if (!dest || !epCheckExchangeEntry(source, index, sourceFonts)) return -1;
    const int length = source->GetEntrySize(index);
    // Import answers 1 for a new keyword. After any other answer the key is looked up in the
    // destination: found means an existing entry (0), not found means nothing was taken (-1).
    if (dest->Import(source->GetData(index), length, overwrite) != 1)
        return dest->Find(source->GetKey(index).GetString()) >= 0 ? 0 : -1;
    int size = 0;
    const BYTE* data = source->GetItemData(index, size);
    // The font a phrase names comes with it (its index is kept as it was).
    if (source->GetKind(index) == 1 && (data[0] & 0x10) && destFonts && sourceFonts)
        destFonts->GetFontIndex(sourceFonts->GetFont(zWordAt(data + size - 2)));
    return 1;
}

// ---------------------------------------------------------------- export

epDlgDictOut::epDlgDictOut(esDictManager* set, CWnd* parent) : xDialog(IDD_DICT_OUT, parent), m_pSet(set)
{
    RegisterExchangeTemplates();
}

BOOL epDlgDictOut::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_DICTX_LIST, this);
    // The check box style has to be on before the rows are filled, because SetCheck works through
    // the state images that this style creates.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    epDictListColumns(m_list, 190, true);
    for (int i = 0; m_pSet && i < m_pSet->GetCount(); ++i)
    {
        AddExchangeRow(m_list, i, m_pSet->GetAt(i), true);
        m_list.SetCheck(i, FALSE);
    }
    // Inserting and unticking rows also sends LVN_ITEMCHANGED. OnNotify ignores it until this flag
    // is set, so the button is worked out once, after the list is complete.
    m_bInit = TRUE;
    UpdateExport();
    return TRUE;
}

// Export is enabled while at least one row is ticked; an empty list leaves it disabled.
void epDlgDictOut::UpdateExport()
{
    BOOL any = FALSE;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        any = any || m_list.GetCheck(i);
    if (CWnd* button = GetDlgItem(IDOK)) button->EnableWindow(any);
}

BOOL epDlgDictOut::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Both buttons share one loop: the comparison with IDC_DICTX_ALL is itself the new check
    // state, TRUE for all and FALSE for none.
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_DICTX_ALL || id == IDC_DICTX_NONE))
    {
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            m_list.SetCheck(i, id == IDC_DICTX_ALL);
        UpdateExport();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epDlgDictOut::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != (UINT_PTR)IDC_DICTX_LIST) return xDialog::OnNotify(wParam, lParam, result);
    if (header->code == LVN_ITEMCHANGED && m_bInit) UpdateExport();
    // The cast to NMITEMACTIVATE is made only after the code is known to be a double-click, as
    // other notifications carry different structures.
    if (header->code == NM_DBLCLK)
        ViewExchangeRow(m_list, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem, m_pSet, this);
    *result = 0;
    return TRUE;
}

// Works in two passes: the ticks are first turned into flag bits on the dictionaries, then Write
// picks the dictionaries by that bit. The set must not be null; OnExport tests it beforehand.
int epDlgDictOut::ExportTo(const zwstr& path)
{
    for (int i = 0; i < m_list.GetItemCount(); ++i)
    {
        esDict* dict = m_pSet->GetAt(m_pSet->Find(m_list.GetItemText(i, 0)));
        if (!dict) continue;
        const WORD flags = dict->GetFlags();
        // Flags of 0x0001 become 0x8001 for a ticked row. The bit is also cleared on unticked
        // rows, since it stays set after a write and would otherwise carry over from an earlier
        // export.
        dict->SetFlags((WORD)(m_list.GetCheck(i) ? flags | kExportMark : flags & ~kExportMark));
    }
    // Gives up the mapping for the time of the write. Pause(0) merely clears the flag and a later
    // Load maps the file again, so no return may come between the two calls or Load would keep
    // answering 0.
    epDictMapFile::Instance().Pause(1);
    const int written = m_pSet->Write(kExportMark, path.GetString());
    epDictMapFile::Instance().Pause(0);
    return written;
}

void epDlgDictOut::OnExport()
{
    if (!m_pSet) return;
    const zwstr filter = eString(3064);
    CFileDialog dialog(FALSE, u"ygk", u"MyDict.ygk", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       filter.GetString(), this);
    // lpstrTitle keeps a bare pointer, so the string needs a named variable that lives until the
    // dialog has closed.
    const zwstr title = eString(3065);
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (RunModalDialog(&dialog) != IDOK) return;
    const zwstr path(dialog.GetPathName().GetString());
    if (epFileExist(path, 0) && epFileReadOnly(path, 1)) return;
    esMsgBox(ExportTo(path) ? 3068 : 3067, MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- import

epDlgDictIn::epDlgDictIn(esDictManager* source, esDictManager* dest, CWnd* parent)
    : xDialog(IDD_DICT_IN, parent), m_pSource(source), m_pDest(dest)
{
    RegisterExchangeTemplates();
}

void epDlgDictIn::FillList(CListCtrl& list, esDictManager* set)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    epDictListColumns(list, 180, false);
    for (int i = 0; set && i < set->GetCount(); ++i)
        AddExchangeRow(list, i, set->GetAt(i), false);
}

BOOL epDlgDictIn::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_source.SubclassDlgItem(IDC_DICTX_LIST, this);
    m_dest.SubclassDlgItem(IDC_DICTX_DEST_LIST, this);
    FillList(m_source, m_pSource);
    FillList(m_dest, m_pDest);
    // Until both lists are filled, OnNotify leaves their notifications to the base class.
    m_bInit = TRUE;
    UpdateImportButton();
    return TRUE;
}

// Start needs a source name and a destination name of at least two characters: "a" keeps it
// disabled, "ab" enables it. Whether the names exist is left to OnStartImport.
void epDlgDictIn::UpdateImportButton()
{
    CString source, dest;
    GetDlgItemText(IDC_DICTX_SOURCE, source);
    GetDlgItemText(IDC_DICTX_DEST, dest);
    if (CWnd* start = GetDlgItem(IDC_DICTX_START)) start->EnableWindow(!source.IsEmpty() && dest.GetLength() >= 2);
}

BOOL epDlgDictIn::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Names may be typed as well as clicked, so every edit of either field updates the Start
    // button.
    if ((id == IDC_DICTX_SOURCE || id == IDC_DICTX_DEST) && code == EN_CHANGE)
    {
        UpdateImportButton();
        return TRUE;
    }
    if (id == IDC_DICTX_START && code == BN_CLICKED)
    {
        OnStartImport();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epDlgDictIn::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    const bool source = header && header->idFrom == (UINT_PTR)IDC_DICTX_LIST;
    const bool dest = header && header->idFrom == (UINT_PTR)IDC_DICTX_DEST_LIST;
    if (!m_bInit || (!source && !dest)) return xDialog::OnNotify(wParam, lParam, result);
    // Only the click notifications carry the item; the list's others are a bare header.
    const bool click = header->code == NM_CLICK || header->code == NM_DBLCLK;
    const int row = click ? reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem : -1;
    CListCtrl& list = source ? m_source : m_dest;
    // A click in the source list fills both fields, proposing the same name for the destination; a
    // click in the destination list changes the destination alone. To import under another name,
    // pick the source first.
    if (header->code == NM_CLICK && row >= 0)
    {
        const CString name = list.GetItemText(row, 0);
        if (source) SetDlgItemText(IDC_DICTX_SOURCE, name);
        SetDlgItemText(IDC_DICTX_DEST, name);
        UpdateImportButton();
    }
    if (header->code == NM_DBLCLK && row >= 0) ViewExchangeRow(list, row, source ? m_pSource : m_pDest, this);
    *result = 0;
    return TRUE;
}

void epDlgDictIn::ImportAsNew(const esDict* from, const CString& name, int& imported, int& refused)
{
    // Entry by entry through the checks, not a copy of the bytes as they came.
    auto dict = std::make_unique<esDict>(name, from->GetType(), 0);
    // The phrases keep their source font indexes, so Append below is given the source's font table
    // and not this local one, which ends with the call.
    esFontManager fonts;
    for (int i = 0; i < from->GetCount(); ++i)
    {
        // Any answer but 1 counts as refused, including the 0 for a key that is already in the new
        // dictionary.
        if (epImportExchangeEntry(from, i, m_pSource->GetFonts(), dict.get(), &fonts, 0) == 1)
            ++imported;
        else
            ++refused;
    }
    // release() gives the dictionary up to the destination set. The new row is therefore built
    // from the set by the returned index, and a negative index adds no row.
    const int at = m_pDest->Append(dict.release(), m_pSource->GetFonts());
    if (at < 0) return;
    AddExchangeRow(m_dest, m_dest.GetItemCount(), m_pDest->GetAt(at), false);
    m_bChanged = TRUE;
}

// The destination name chooses the path: a name not found in the set makes a new dictionary after
// a question, a known one is merged into through the progress dialog. Both paths end in the same
// summary of three counts.
void epDlgDictIn::OnStartImport()
{
    CString sourceName, destName;
    GetDlgItemText(IDC_DICTX_SOURCE, sourceName);
    GetDlgItemText(IDC_DICTX_DEST, destName);
    // The source field can be edited, so its text may match no dictionary of the file.
    esDict* from = m_pSource->GetAt(m_pSource->Find(sourceName));
    if (!from)
    {
        esMsgBox(epDictNamedText(3080, sourceName).GetString(), MB_ICONINFORMATION);
        return;
    }
    const int overwrite = IsDlgButtonChecked(IDC_DICTX_OVERWRITE) == BST_CHECKED;
    esDict* into = m_pDest->GetAt(m_pDest->Find(destName));
    int imported = 0, existing = 0, refused = 0;
    if (!into)
    {
        // The length limit concerns new names only; a name found in the set is already in use
        // there.
        if (destName.GetLength() > kMaxImportName)
        {
            esMsgBox(epDictNumberedText(3009, u"%d", kMaxImportName).GetString(), MB_ICONINFORMATION);
            return;
        }
        if (!epDictAskAbout(3081, destName)) return;
        ImportAsNew(from, destName, imported, refused);
    }
    else
    {
        if (into->GetType() != from->GetType())
        {
            esMsgBox(3084, MB_ICONINFORMATION);
            return;
        }
        epDlgImprotPrc run(from, m_pSource->GetFonts(), into, m_pDest->GetFonts(), overwrite, this);
        // The import runs inside this modal call. The counters are members of the dialog object
        // and are still there to read after its window has closed.
        RunModalDialog(&run);
        imported = run.m_nNew, existing = run.m_nExisting, refused = run.m_nRefused;
        if (imported > 0) m_bChanged = TRUE;
    }
    // With overwriting, replaced entries count as imported too: 5 new, 3 existing and 1 refused
    // give 8, 3, 1, and without it 5, 3, 1.
    const zwstr summary = overwrite ? epDictNumberedText(3083, u"%d %d %d", imported + existing, existing, refused)
                                    : epDictNumberedText(3082, u"%d %d %d", imported, existing, refused);
    esMsgBox(summary.GetString(), MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- the entry-by-entry import

BEGIN_MESSAGE_MAP(epDlgImprotPrc, xDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

epDlgImprotPrc::epDlgImprotPrc(esDict* source, esFontManager* sourceFonts, esDict* dest, esFontManager* destFonts,
                               int overwrite, CWnd* parent)
    : xDialog(IDD_DICT_IMPORTING, parent), m_pSource(source), m_pDest(dest), m_pSourceFonts(sourceFonts),
      m_pDestFonts(destFonts), m_nOverwrite(overwrite)
{
    RegisterExchangeTemplates();
}

BOOL epDlgImprotPrc::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_progress.SubclassDlgItem(IDC_DICTX_PROGRESS, this);
    // The bar's range is 16-bit: past 65535 entries it stops following, the import goes on.
    m_progress.SetRange(0, (short)(m_pSource ? m_pSource->GetCount() : 0));
    // The import starts from a timer and not from here, so that initialisation can finish and the
    // window can appear before the long loop begins.
    SetTimer(EP_DICTX_TIMER, 500, nullptr);
    return TRUE;
}

void epDlgImprotPrc::OnTimer(UINT_PTR id)
{
    if (id != EP_DICTX_TIMER)
    {
        Default();
        return;
    }
    // The timer is stopped before the import because the loop handles messages as it goes; another
    // tick would start a second import inside the first.
    KillTimer(EP_DICTX_TIMER);
    RunImport();
}

void epDlgImprotPrc::RunImport()
{
    for (int i = 0; m_pSource && m_pDest && i < m_pSource->GetCount(); ++i)
    {
        // An index without data is passed over and appears in none of the three counts.
        if (!m_pSource->GetData(i)) continue;
        SetDlgItemText(IDC_DICTX_LABEL, m_pSource->GetKey(i).GetString());
        const int taken = epImportExchangeEntry(m_pSource, i, m_pSourceFonts, m_pDest, m_pDestFonts, m_nOverwrite);
        ++(taken == 1 ? m_nNew : taken == 0 ? m_nExisting : m_nRefused);
        // Tested after the entry has been counted, so the counters match what was done up to the
        // stop. Entries already taken stay in the destination.
        if (m_bStop) break;
        m_progress.SetPos(i);
        // The loop occupies the timer handler, so a Cancel click can reach OnCancel and set
        // m_bStop only while messages are handled here.
        epDoEvent(-1);
    }
    // A stopped import ends with IDOK as well; the caller goes by the counters, not by the
    // dialog's result.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- content view

epDlgDictView::epDlgDictView(esDict* dict, esFontManager* fonts, CWnd* parent)
    : xDialog(IDD_DICT_VIEW, parent), m_pDict(dict), m_model(fonts)
{
    RegisterExchangeTemplates();
}

BOOL epDlgDictView::OnInitDialog()
{
    xDialog::OnInitDialog();
    // A null dictionary leaves the name after the colon empty.
    const zwstr label = eString(3085) + u" : " + (m_pDict ? m_pDict->GetName() : zwstr());
    SetDlgItemText(IDC_DICTX_LABEL, label.GetString());
    // In this template the identifier IDC_DICTX_ALL belongs to the keyword list; in the export
    // dialog it is the button that ticks every row.
    m_wndList.SubclassDlgItem(IDC_DICTX_ALL, this);
    m_wndList.SetControlMargins();
    // The model is loaded with the dictionary before the list is given its address, so the list
    // starts from a filled model.
    m_model.ShowDict(m_pDict);
    m_wndList.SetItemData(&m_model, 17, 16, 0);
    return TRUE;
}
