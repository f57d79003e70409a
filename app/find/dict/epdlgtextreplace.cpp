// The format-text dictionary editor.
#include "app/find/dict/epdlgtextreplace.h"

#include <algorithm>
#include <cwctype>

#include "app/dialogs/text/epdlgsymbol.h"
#include "app/find/dict/epdicttext.h"
#include "app/find/dict/epdlgdictwords.h"
#include "app/find/dict/epdlgkey.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
const int kReplaceKeyChars = 30;
const int kReplaceTextChars = 127;
// The union of the five bits in kTemplateFlagBits. A sixth template bit would have to be added
// here too, or the zoom would be ignored for it.
const WORD kTemplateBits = 0x0F80;

#include "app/find/dict/epdlgtextreplace.dlg.h"

// These two arrays run in parallel, in the order over, under, super, sub, box. TemplateFlags,
// TemplateClicked and LoadRow index them by position, so a new order must be made in each place.
const int kTemplateIds[] = {IDC_TEXTREP_OVER, IDC_TEXTREP_UNDER, IDC_TEXTREP_SUPER, IDC_TEXTREP_SUB, IDC_TEXTREP_BOX};
const WORD kTemplateFlagBits[] = {0x100, 0x200, 0x400, 0x800, 0x80};

// Falls back to the given list when the numbered string is missing or empty, so the combo boxes do
// not end up without items.
CString ReplaceItems(WORD number, const WCHAR* fallback)
{
    const WCHAR* loaded = esHelper::LoadAppString(number);
    return CString(loaded && *loaded ? loaded : fallback);
}

CString ReplaceTrimmed(const CString& text)
{
    CString out = text;
    out.Trim();
    return out;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgTextReplace, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epDlgTextReplace::epDlgTextReplace(esDict* copy, esFontManager* fonts, CWnd* parent)
    : epDictEntriesDialog(IDD_DICT_TEXT_REPLACE, copy, fonts, 16, parent), m_pFonts(fonts),
      m_pSheet(std::make_unique<esStyleSheet>(nullptr))
{
    m_pSheet->CheckMakeFont0();
    epRegisterDialogTemplate(IDD_DICT_TEXT_REPLACE, kReplaceTemplate);
}

// Defined here, where esStyleSheet is a complete type, which deleting the owned sheet needs.
epDlgTextReplace::~epDlgTextReplace() = default;

void epDlgTextReplace::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epDlgTextReplace::DrawPreview(CDC* dc)
{
    CRect area;
    if (!dc || !dc->GetSafeHdc() || !GetItemRect(IDC_TEXTREP_PREVIEW, &area)) return;
    // The frame takes one pixel on each side, so below three pixels no interior is left to draw
    // in.
    if (area.Width() < 3 || area.Height() < 3) return;
    HDC hdc = dc->GetSafeHdc();
    ::FillRect(hdc, &area, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::FrameRect(hdc, &area, (HBRUSH)::GetStockObject(GRAY_BRUSH));
    if (m_phrase.m_strText.IsEmpty()) return;
    esEQLine line;
    line.Create(&m_phrase, m_pSheet.get());
    // The mapping mode and the clip region set below belong to the caller's DC. RestoreDC at the
    // end puts them back, so no return may be added in between.
    const int saved = ::SaveDC(hdc);
    {
        // The layout is computed before the mapping mode changes. The wrapper only borrows the HDC
        // and is detached before it goes out of scope.
        eg_gui::GDC gdc(hdc);
        line.RecalcLayout(&gdc, m_pSheet.get(), 0, 1.0f, 0);
        gdc.Detach();
    }
    // 80 logical units to the pixel, the line centred in the frame.
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowExtEx(hdc, 80000, 80000, nullptr);
    ::SetViewportExtEx(hdc, 1000, 1000, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    ::IntersectClipRect(hdc, (area.left + 1) * 80, (area.top + 1) * 80, (area.right - 1) * 80, (area.bottom - 1) * 80);
    RECT bounds = {};
    line.GetLineRect(&bounds);
    // Widths in pixels are scaled by 80 first. A frame 200 pixels wide at left 10 with a line of
    // 4000 units gives 800 + (16000 - 4000) / 2 = 6800. A line wider than the frame gets a
    // negative offset and is clipped at both ends.
    const int x = area.left * 80 + (area.Width() * 80 - (bounds.right - bounds.left)) / 2;
    const int y = area.top * 80 + (area.Height() * 80 - line.Height()) / 2;
    {
        eg_gui::GDC gdc(hdc);
        esPageRender render(&gdc, m_pSheet.get());
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            g->BeginDraw();
            line.DrawLine(&render, nullptr, x, y, 0, 1.0f);
            g->EndDraw();
        }
        gdc.Detach();
    }
    ::RestoreDC(hdc, saved);
}

// The static is hidden but still gives the place, so its rectangle is invalidated on the dialog
// itself. No background erase is asked for, since DrawPreview fills the whole rectangle.
void epDlgTextReplace::RepaintPreview()
{
    if (CWnd* preview = GetDlgItem(IDC_TEXTREP_PREVIEW))
    {
        CRect area;
        preview->GetWindowRect(&area);
        ScreenToClient(&area);
        InvalidateRect(&area, FALSE);
    }
}

// Combines the template bits with their number in the low bits: over and box ticked give 0x100 |
// 0x80 | 2 = 0x182. With nothing ticked the result is 0.
WORD epDlgTextReplace::TemplateFlags(BOOL over, BOOL under, BOOL super, BOOL sub, BOOL box)
{
    const BOOL ticked[] = {over, under, super, sub, box};
    WORD flags = 0, count = 0;
    for (int i = 0; i < 5; ++i)
    {
        if (!ticked[i]) continue;
        flags |= kTemplateFlagBits[i];
        ++count;
    }
    // Over/under and super/sub exclude each other, so at most three are ticked.
    return (WORD)(flags | std::min<WORD>(count, 3));
}

// A simple word is stored as kind 0 with the keyword alone; other phrases become kind 1 with the
// serialized phrase as payload. Returns -1 without adding anything when there is no dictionary or
// the phrase cannot be written.
int epDlgTextReplace::StoreEntry(esDict* dict, esFontManager* fonts, const esPhrase& phrase)
{
    if (!dict) return -1;
    if (phrase.IsSimpleWord()) return dict->Add(0, phrase.m_strKey.GetString(), nullptr, 0);
    // The face name is turned into an index of the font manager just for a named face; other face
    // kinds pass 0.
    const WORD font = (phrase.m_byFaceKind == ES_PHRASE_FACE_NAMED && fonts)
                          ? fonts->GetFontIndex(phrase.m_strFace.GetString())
                          : (WORD)0;
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        if (!phrase.GetData(ar, font)) return -1;
        // The archive is closed before the block's data and length are read below.
        ar.Close();
    }
    return dict->Add(1, phrase.m_strKey.GetString(), block.GetData(), (int)block.GetLength());
}

// m_bLoaded stays FALSE until the end, so notifications raised while the controls are being filled
// do not change m_phrase.
BOOL epDlgTextReplace::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_wndKey.SubclassDlgItem(IDC_TEXTREP_KEY, this);
    m_wndKey.SetMaxChars(kReplaceKeyChars);
    m_wndFace.SubclassDlgItem(IDC_TEXTREP_FACE, this);
    m_wndFace.FillFontList();
    m_wndFontType.SubclassDlgItem(IDC_TEXTREP_FONTTYPE, this);
    // The 3 comes back as the id in OnChangeNotify. The selected position is stored directly as
    // m_byFaceKind, so the order of the items is part of the stored format.
    m_wndFontType.Init(3, ReplaceItems(2019, PlatformDialogText(u"By input mode\tNamed font\tFont class 1\tFont class 2\t"
                                                                u"Font class 3\tFont class 4\tFont class 5\tFont class 6\t"
                                                                u"Font class 7\tFont class 8\tFont class 9\tDefault font\t")));
    m_wndFontType.SetCurSel(0);
    m_wndStyle.SubclassDlgItem(IDC_TEXTREP_STYLE, this);
    // Works like the font type list: 5 is the id in OnChangeNotify, and the item position becomes
    // m_byStyle.
    m_wndStyle.Init(5, ReplaceItems(2269, PlatformDialogText(u"Keep\tRegular\tBold\tItalic\tBold Italic\t")));
    m_wndStyle.SetCurSel(0);
    m_wndList.SubclassDlgItem(IDC_TEXTREP_LIST, this);
    m_wndList.SetControlMargins();
    // The static only marks the place: the dialog draws the preview there itself.
    if (CWnd* preview = GetDlgItem(IDC_TEXTREP_PREVIEW)) preview->ShowWindow(SW_HIDE);
    Refresh();
    m_wndList.SetCurSel(-1, FALSE);
    UpdateButtons();
    m_bLoaded = TRUE;
    return TRUE;
}

// Takes its state from m_phrase, not from the controls, so m_phrase must be updated before the
// call. Add needs both a keyword and a replacement text, and the zoom counts only with a template
// bit set.
void epDlgTextReplace::UpdateButtons()
{
    EnableDlgItem(IDC_TEXTREP_FACE, m_phrase.m_byFaceKind == ES_PHRASE_FACE_NAMED);
    EnableDlgItem(IDC_TEXTREP_ZOOM, (m_phrase.m_wFlags & kTemplateBits) != 0);
    EnableDlgItem(IDC_TEXTREP_ADD, !m_phrase.m_strKey.IsEmpty() && !m_phrase.m_strMarked.IsEmpty());
    const int row = m_wndList.GetCurSel();
    EnableDlgItem(IDC_TEXTREP_DELETE, row >= 0 && row < m_model.GetCount());
}

// A combo box without a selection reports a negative value, which is stored as 0, the first item.
// The ids double as codes for Change.
BOOL epDlgTextReplace::OnChangeNotify(UINT id, long value)
{
    if (!m_bLoaded) return TRUE;
    if (id == 3) m_phrase.m_byFaceKind = (BYTE)std::max(0L, value);
    if (id == 5) m_phrase.m_byStyle = (BYTE)std::max(0L, value);
    if (id == 3 || id == 5) Change((int)id);
    return TRUE;
}

// Carries one edited control into m_phrase. Codes: 1 keyword, 2 text, 3 font type, 4 face, 5
// style, 6 template boxes, 7 zoom. For 3, 5 and 6 the caller has already set the field, and just
// the repainting is left.
void epDlgTextReplace::Change(int code)
{
    if (code == 1)
    {
        CString key;
        GetDlgItemText(IDC_TEXTREP_KEY, key);
        key = ReplaceTrimmed(key);
        m_phrase.m_strKey = key.GetString();
        // The list follows the typing: the selection moves to the row that FindMatch returns for
        // the trimmed keyword, and an empty keyword clears it.
        const int row = key.IsEmpty() ? -1 : m_model.FindMatch(key.GetString(), 0);
        SelectRow(row);
    }
    else if (code == 2)
    {
        CString text;
        GetDlgItemText(IDC_TEXTREP_TEXT, text);
        m_phrase.m_strMarked = text.GetString();
        // Run at once because the preview and Validate look at m_strText, while the edit holds the
        // marked text with its bracketed escapes.
        m_phrase.CheckText();
    }
    else if (code == 4)
    {
        CString face;
        m_wndFace.GetWindowText(face);
        m_phrase.m_strFace = face.GetString();
    }
    else if (code == 7)
    {
        BOOL ok = FALSE;
        const UINT zoom = GetDlgItemInt(IDC_TEXTREP_ZOOM, &ok, FALSE);
        // A value outside the range is skipped silently while the user types. On the way to 150
        // the entries 1 and 15 change nothing, and then m_fSize becomes 1.5. AddEntry does the
        // strict check.
        if (ok && zoom >= 100 && zoom <= 300) m_phrase.m_fSize = (float)zoom / 100.0f;
    }
    // Face, style and zoom (4, 5, 7) have no part in what UpdateButtons tests.
    if (code <= 3 || code == 6) UpdateButtons();
    RepaintPreview();
    if (code >= 3) m_wndList.Invalidate();
}

void epDlgTextReplace::TemplateClicked(int id)
{
    // Over- and under-scripts never combine with super- and subscripts.
    if (id == IDC_TEXTREP_SUPER || id == IDC_TEXTREP_SUB)
    {
        CheckDlgButton(IDC_TEXTREP_OVER, BST_UNCHECKED);
        CheckDlgButton(IDC_TEXTREP_UNDER, BST_UNCHECKED);
    }
    else if (id == IDC_TEXTREP_OVER || id == IDC_TEXTREP_UNDER)
    {
        CheckDlgButton(IDC_TEXTREP_SUPER, BST_UNCHECKED);
        CheckDlgButton(IDC_TEXTREP_SUB, BST_UNCHECKED);
    }
    // The boxes are read after the exclusions above have been applied. CheckDlgButton sends no
    // click notification, so unticking a box does not come back into this method.
    BOOL ticked[5];
    for (int i = 0; i < 5; ++i)
        ticked[i] = IsDlgButtonChecked(kTemplateIds[i]) == BST_CHECKED;
    m_phrase.m_wFlags = TemplateFlags(ticked[0], ticked[1], ticked[2], ticked[3], ticked[4]);
    Change(6);
}

// Loads a dictionary entry into m_phrase and the controls. A row out of range or an entry of
// another kind than 0 or 1 leaves both as they were.
void epDlgTextReplace::LoadRow(int row)
{
    if (!m_pDict || row < 0 || row >= m_pDict->GetCount()) return;
    const int kind = m_pDict->GetKind(row);
    if (kind != 0 && kind != 1) return;
    esPhrase loaded;
    // The phrase starts from the keyword alone, which is the whole of a kind 0 entry; the payload
    // of a kind 1 entry is then read over it.
    loaded.ResetText(m_pDict->GetKey(row).GetString());
    if (kind == 1)
    {
        int length = 0;
        const BYTE* data = m_pDict->GetItemData(row, length);
        if (data) loaded.SetData(data, length, m_pFonts);
    }
    m_phrase.Copy(&loaded);
    // Setting the edits raises EN_CHANGE. Without this guard Change would write half-loaded values
    // back into m_phrase and move the list selection.
    m_bLoaded = FALSE;
    SetDlgItemText(IDC_TEXTREP_KEY, m_phrase.m_strKey.GetString());
    SetDlgItemText(IDC_TEXTREP_TEXT, m_phrase.m_strMarked.GetString());
    // A stored value beyond the list shows as the last item, while m_phrase keeps the stored value
    // until the user picks another.
    m_wndFontType.SetCurSel(m_phrase.m_byFaceKind < m_wndFontType.GetCount() ? m_phrase.m_byFaceKind
                                                                              : m_wndFontType.GetCount() - 1);
    if (m_phrase.m_byFaceKind == ES_PHRASE_FACE_NAMED) m_wndFace.SelectFontName(m_phrase.m_strFace.GetString());
    m_wndStyle.SetCurSel(std::min<int>(m_phrase.m_byStyle, m_wndStyle.GetCount() - 1));
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(kTemplateIds[i], (m_phrase.m_wFlags & kTemplateFlagBits[i]) ? BST_CHECKED : BST_UNCHECKED);
    // Half is added so that the cast rounds: a size of 1.1499 shows as 115, not 114.
    SetDlgItemInt(IDC_TEXTREP_ZOOM, (UINT)(m_phrase.m_fSize * 100.0f + 0.5f), FALSE);
    m_bLoaded = TRUE;
    RepaintPreview();
    UpdateButtons();
}

// Checks the keyword, then the text, and asks about a duplicate last, so the question comes up
// only for an entry that can otherwise be stored. A refusal puts the focus on the edit concerned.
BOOL epDlgTextReplace::Validate()
{
    CWnd* keyEdit = GetDlgItem(IDC_TEXTREP_KEY);
    CWnd* textEdit = GetDlgItem(IDC_TEXTREP_TEXT);
    if (!epCheckDictKey(m_phrase.m_strKey.GetString()))
    {
        if (keyEdit) keyEdit->SetFocus();
        return FALSE;
    }
    WORD refused = 0;
    // CheckText gives the zero-based position of a control character, or a negative value for
    // none; the message counts from 1.
    const int control = m_phrase.CheckText();
    if (control >= 0)
    {
        const zwstr text = epDictNumberedText(3043, u"The text holds a control character at position %d.", control + 1);
        esMsgBox(text.GetString(), MB_ICONINFORMATION);
        if (textEdit) textEdit->SetFocus();
        return FALSE;
    }
    if (m_phrase.m_strText.IsEmpty()) refused = 3042;
    // The limit applies to m_strText, not to the marked text in the edit: 127 characters pass and
    // 128 are refused.
    if (m_phrase.m_strText.GetLength() > kReplaceTextChars) refused = 3041;
    if (refused)
    {
        esMsgBox(refused, MB_ICONINFORMATION);
        if (textEdit) textEdit->SetFocus();
        return FALSE;
    }
    if (m_pDict && m_pDict->Find(m_phrase.m_strKey.GetString()) >= 0 &&
        !epDictAskAbout(3025, m_phrase.m_strKey.GetString()))
    {
        if (keyEdit) keyEdit->SetFocus();
        return FALSE;
    }
    return TRUE;
}

void epDlgTextReplace::AddEntry()
{
    if (!m_pDict || !Validate()) return;
    if (!(m_phrase.m_wFlags & kTemplateBits))
    {
        // Without a template bit the zoom has no meaning, so a size left from earlier typing is
        // set back to 1.
        m_phrase.m_fSize = 1.0f;
    }
    else
    {
        BOOL ok = FALSE;
        // The zoom is read again because Change ignores a bad value and keeps the last good size;
        // using m_fSize here would store a number other than the one shown.
        const UINT zoom = GetDlgItemInt(IDC_TEXTREP_ZOOM, &ok, FALSE);
        if (!ok || zoom < 100 || zoom > 300)
        {
            esMsgBox(PlatformDialogText(u"Please enter a whole number from 100 to 300."), MB_ICONINFORMATION);
            if (CWnd* zoomEdit = GetDlgItem(IDC_TEXTREP_ZOOM)) zoomEdit->SetFocus();
            return;
        }
        m_phrase.m_fSize = (float)zoom / 100.0f;
    }
    // The model points into the buffer the change reallocates.
    m_model.SetEntries(nullptr, nullptr, 0);
    const int stored = StoreEntry(m_pDict, m_pFonts, m_phrase);
    // Copied because m_phrase is emptied before the new row is looked up.
    const zwstr key = m_phrase.m_strKey;
    Refresh();
    m_bLoaded = FALSE;
    SetDlgItemText(IDC_TEXTREP_KEY, u"");
    SetDlgItemText(IDC_TEXTREP_TEXT, u"");
    m_bLoaded = TRUE;
    if (CWnd* keyEdit = GetDlgItem(IDC_TEXTREP_KEY)) keyEdit->SetFocus();
    // Only the keyword and the text are cleared. Font, style, template and size stay set for the
    // next entry.
    m_phrase.m_strKey.Empty();
    m_phrase.m_strText.Empty();
    m_phrase.m_strMarked.Empty();
    RepaintPreview();
    if (stored < 0) esMsgBox(3041, MB_ICONINFORMATION);
    SelectRow(m_pDict->Find(key.GetString()));
    m_bModified = TRUE;
    UpdateButtons();
}

void epDlgTextReplace::DeleteSelected(BOOL ask)
{
    const int row = SelectedEntry();
    if (row < 0) return;
    if (!DeleteEntry(row, ask)) return;
    const int count = m_model.GetCount();
    // The same row number now shows the following entry. With five rows, deleting row 2 selects
    // row 2 again, and deleting row 4 selects row 3; an emptied list gets no selection.
    SelectRow(count == 0 ? -1 : std::min(row, count - 1));
    UpdateButtons();
}

void epDlgTextReplace::RenameSelected()
{
    const int row = SelectedEntry();
    if (row < 0) return;
    // epDlgKey empties and refills m_model itself, so here only the rows have to be shown again.
    // An unchanged keyword returns as IDCANCEL and does not mark the dictionary as modified.
    epDlgKey dialog(&m_model, m_pDict, row, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    m_bLoaded = FALSE;
    SetDlgItemText(IDC_TEXTREP_KEY, u"");
    SetDlgItemText(IDC_TEXTREP_TEXT, u"");
    m_bLoaded = TRUE;
    m_phrase.m_strKey.Empty();
    m_phrase.m_strText.Empty();
    m_phrase.m_strMarked.Empty();
    ShowRows();
    // The entry is found by its new keyword, not by the old row number, so the selection does not
    // depend on its place staying the same.
    SelectRow(m_pDict->Find(dialog.GetKey()));
    m_bModified = TRUE;
    UpdateButtons();
}

void epDlgTextReplace::InsertEscape()
{
    epDlgSymbol dialog(0, this);
    if (m_phrase.m_byFaceKind == ES_PHRASE_FACE_NAMED) dialog.SetFontName(m_phrase.m_strFace.GetString());
    if (RunModalDialog(&dialog) != IDOK) return;
    const WCHAR c = dialog.GetSelChar();
    // Codes below 32 are control characters and are not inserted.
    if (c < 32) return;
    zwstr escape;
    // Four hexadecimal digits in brackets: the character 0x00E9 goes in as [00E9].
    escape.Format(u"[%04X]", (unsigned)c);
    auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_TEXTREP_TEXT));
    if (!edit) return;
    // Replaces the selection as an undoable edit. The EN_CHANGE it raises brings the new text into
    // m_phrase through Change(2).
    edit->ReplaceSel(escape.GetString(), TRUE);
    edit->SetFocus();
}

BOOL epDlgTextReplace::OnReturnKey(CWnd* focus)
{
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    if (id == IDC_TEXTREP_TEXT)
    {
        // Enter in the text edit moves to Add without storing anything; a second Enter there adds
        // the entry.
        if (CWnd* add = GetDlgItem(IDC_TEXTREP_ADD)) GotoDlgCtrl(add);
        return TRUE;
    }
    if (id == IDC_TEXTREP_ADD) AddEntry();
    if (id == IDC_TEXTREP_DELETE) DeleteSelected(TRUE);
    // FALSE means that the key was not used here and is left to the caller.
    return id == IDC_TEXTREP_ADD || id == IDC_TEXTREP_DELETE;
}

BOOL epDlgTextReplace::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_TEXTREP_LIST)
    {
        // Ctrl with a double click deletes without asking, a plain double click renames, and a
        // single click loads the row into the controls.
        if (code == BN_DOUBLECLICKED && (::GetKeyState(VK_CONTROL) & 0x8000))
            DeleteSelected(FALSE);
        else if (code == BN_DOUBLECLICKED)
            RenameSelected();
        else if (code == BN_CLICKED)
            LoadRow(m_wndList.GetCurSel());
        UpdateButtons();
        return TRUE;
    }
    if (code == EN_CHANGE && (id == IDC_TEXTREP_KEY || id == IDC_TEXTREP_TEXT || id == IDC_TEXTREP_ZOOM))
    {
        // While m_bLoaded is FALSE the dialog itself is setting the edits. The notification then
        // counts as handled but changes nothing.
        if (m_bLoaded) Change(id == IDC_TEXTREP_KEY ? 1 : id == IDC_TEXTREP_TEXT ? 2 : 7);
        return TRUE;
    }
    if (id == IDC_TEXTREP_FACE && code == CBN_SELCHANGE)
    {
        if (m_bLoaded) Change(4);
        return TRUE;
    }
    if (code != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    switch (id)
    {
    case IDC_TEXTREP_OVER:
    case IDC_TEXTREP_UNDER:
    case IDC_TEXTREP_SUPER:
    case IDC_TEXTREP_SUB:
    case IDC_TEXTREP_BOX:
        if (m_bLoaded) TemplateClicked(id);
        return TRUE;
    case IDC_TEXTREP_ADD: AddEntry(); return TRUE;
    case IDC_TEXTREP_DELETE: DeleteSelected(TRUE); return TRUE;
    case IDC_TEXTREP_SYMBOL: InsertEscape(); return TRUE;
    case IDOK:
    case IDC_TEXTREP_OK:
        // In the replacement edit and on Add or Delete, Enter acts there instead.
        OnDefaultButton(IDC_TEXTREP_OK);
        return TRUE;
    default: return xDialog::OnCommand(wParam, lParam);
    }
}
