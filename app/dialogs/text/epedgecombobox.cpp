// Stored item templates: their list, the naming dialog and the save routine.
#include "app/dialogs/text/epedgecombobox.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>

#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const WCHAR kNameRequired[] = u"必须填写样式名。";
const WCHAR kNameTooLong[] = u"样式名不能超过100个字符。";
const WCHAR kNameExists[] = u"同名样式已经存在，要替换吗？";
const WCHAR kSaveFailed[] = u"保存样式时出现了未知错误!";

// The naming dialog's texts are Chinese in every interface language: the template is not
// catalogued for translation.
#include "app/dialogs/text/epedgecombobox.dlg.h"

// The dialog's constructor calls this, so the template is known under its id by the time
// RunModalDialog runs the dialog.
void RegisterStyleNameTemplate()
{
    epRegisterDialogTemplate(IDD_GETSTYLENAME, kStyleNameTemplate);
}

// Null without a global sheet; epSaveEdgeTemplate checks for that before it converts or stores
// anything.
esStyleSheet* GlobalStyles()
{
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    return global ? global->GetStyleSheet() : nullptr;
}

// A copy of style, its fonts moved from one sheet to another.
esEdgeStyle* ConvertedCopy(const esEdgeStyle* style, const esStyleSheet* from, esStyleSheet* to)
{
    // Convert works on the clone, so the source style stays as it was. With a null sheet, or the
    // same sheet on both sides, the copy keeps the indexes it has. The caller owns the result.
    esEdgeStyle* copy = style->Clone();
    if (from && to && from != to) copy->Convert(from, to);
    return copy;
}

// The position is in the global edge list, not in m_items: that one is sorted and leaves out items
// that have no style, so the two indexes can't be exchanged. The name is what links them.
int GlobalIndexOf(const WCHAR* name)
{
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    esEdgeList* list = global ? global->GetEdgeList() : nullptr;
    for (int i = 0; list && i < list->GetCount(); i++)
        if (list->GetAt(i)->GetName() == name) return i;
    return -1;
}
// The margin of a row's sample, in 96-DPI pixels.
constexpr int kRowSampleMargin = 10;
} // namespace

// ------------------------------------------------------------------------------------ the list

IMPLEMENT_DYNAMIC(epEdgeComboBox, xComboBox)

BEGIN_MESSAGE_MAP(epEdgeComboBox, xComboBox)
ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
END_MESSAGE_MAP()

epEdgeComboBox::epEdgeComboBox()
    : m_pSheet(std::make_unique<esStyleSheet>(nullptr)), m_painter(m_pSheet.get(), kRowSampleMargin)
{
    // The order of these three calls matters: MakeSampleFont clones font 0, and Load builds
    // paragraph styles that take m_wSampleFont.
    m_pSheet->CheckMakeFont0();
    MakeSampleFont();
    Load();
}

void epEdgeComboBox::MakeSampleFont()
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const esFont* first = m_pSheet->GetStyleObj(0);
    // On this and the next early return m_wSampleFont stays 0, so the samples are written in font
    // 0.
    if (!vm || !first) return;
    zwstr face;
    vm->GetUIFont(face);
    const WORD id = face.IsEmpty() ? 0xFFFF : esFont::GetFontID(face);
    if (id == 0xFFFF) return;
    // The samples are written in the interface's face, as the list's own texts are.
    esFont* font = first->Clone();
    font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = id;
    const int index = m_pSheet->GetIndex(font);
    m_wSampleFont = index < 0 ? 0 : (WORD)index;
}

// The painter's sample goes before the sheet it refers to.
epEdgeComboBox::~epEdgeComboBox() { m_painter.Clear(); }

// Builds a chain of indexes in the list's own sheet: the paragraph style refers to a bullet style,
// and that one to the edge style. Each link has to be indexed before the next can name it. A null
// style or a missing base style gives paragraph style 0.
WORD epEdgeComboBox::MakeParaStyle(const esEdgeStyle* style)
{
    esStyleSheet* sheet = m_pSheet.get();
    const esParaStyle* base = sheet->m_paraSheet.GetStyleObj(0);
    if (!style || !base) return 0;
    // The sheet gets a clone because the entry goes on owning style itself.
    const int edge = sheet->m_edgeSheet.GetIndex(style->Clone());
    // A label with its own content: a blank head would be no head and show no frame.
    auto* head = new esBultStyle(127);
    head->m_wFont = m_wSampleFont;
    // A failed lookup is stored as 0xFFFF, since 0 is a valid index here.
    head->m_wEdge = edge < 0 ? 0xFFFF : (WORD)edge;
    const int bullet = sheet->m_bulletSheet.GetIndex(head);
    esParaStyle* para = base->Clone();
    para->m_wBullet = bullet < 0 ? 0 : (WORD)bullet;
    const int index = sheet->m_paraSheet.GetIndex(para);
    return index < 0 ? 0 : (WORD)index;
}

// Takes copies of the stored templates, so later changes to the global list don't show here until
// RefreshTemplate or DeleteTemplate carries them over.
void epEdgeComboBox::Load()
{
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    esEdgeList* list = global ? global->GetEdgeList() : nullptr;
    for (int i = 0; list && i < list->GetCount(); i++)
    {
        const esEdgeItem* item = list->GetAt(i);
        // An item without a style has nothing to clone or draw, so it gets no entry.
        if (!item->GetStyle()) continue;
        auto entry = std::make_unique<xEDGE_ITEM>();
        entry->name = item->GetName();
        // Fonts are indexes into a sheet; the copy is moved from the global sheet's indexes to
        // those of the list's sheet, which the painter and SelectStyle use.
        entry->style.reset(ConvertedCopy(item->GetStyle(), global->GetStyleSheet(), m_pSheet.get()));
        entry->paraStyle = MakeParaStyle(entry->style.get());
        m_items.push_back(std::move(entry));
    }
    Sort();
}

void epEdgeComboBox::Sort()
{
    // The sort is stable: names that differ only in case keep their stored order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        return a->name.CompareNoCase(b->name) < 0;
    });
}

// Adds the rows in the order of m_items, because SelectStyle, DrawItem and DeleteTemplate use an
// entry's index as its row. It has to run again whenever entries are added, removed or moved.
void epEdgeComboBox::FillList(const esEdgeStyle* style, const esStyleSheet* sheet)
{
    if (!GetSafeHwnd()) return;
    ResetContent();
    for (size_t i = 0; i < m_items.size(); i++)
    {
        const int row = AddString(m_items[i]->name);
        SetItemData(row, (DWORD_PTR)i);
    }
    SelectStyle(style, sheet);
}

BOOL epEdgeComboBox::SelectStyle(const esEdgeStyle* style, const esStyleSheet* sheet)
{
    int found = -1;
    if (style)
    {
        // The probe is converted first, as equal templates from two sheets can hold different font
        // indexes.
        std::unique_ptr<esEdgeStyle> probe(ConvertedCopy(style, sheet, m_pSheet.get()));
        for (size_t i = 0; i < m_items.size() && found < 0; i++)
            if (m_items[i]->style->IsEqual(probe.get())) found = (int)i;
    }
    // With nothing found this is SetCurSel(-1), which drops the selection and empties the edit
    // text. The search itself works without a window.
    if (GetSafeHwnd()) SetCurSel(found);
    return found >= 0;
}

void epEdgeComboBox::SelectItem(int index)
{
    if (!GetSafeHwnd()) return;
    // SetCurSel rewrites the edit text and its selection, so the caret is saved and put back;
    // otherwise it would jump while the user types a name that matches in OnEditUpdate.
    const DWORD selection = GetEditSel();
    SetCurSel(index);
    SetEditSel(LOWORD(selection), HIWORD(selection));
    // Windows sends no CBN_SELCHANGE for a selection made by SetCurSel, so the parent has to be
    // told here.
    NotifyParent();
}

void epEdgeComboBox::NotifyParent()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), (LPARAM)m_hWnd);
}

esEdgeStyle* epEdgeComboBox::GetEdgeStyle(int index, esStyleSheet* sheet) const
{
    if (index < 0 || index >= GetEntryCount()) return nullptr;
    // With a null sheet the copy is not converted and keeps the font indexes of the list's own
    // sheet.
    return ConvertedCopy(m_items[(size_t)index]->style.get(), m_pSheet.get(), sheet);
}

int epEdgeComboBox::FindName(const WCHAR* name) const
{
    for (size_t i = 0; i < m_items.size(); i++)
        if (m_items[i]->name == name) return (int)i;
    return -1;
}

BOOL epEdgeComboBox::DeleteTemplate(int index)
{
    if (index < 0 || index >= GetEntryCount()) return FALSE;
    // Looks the entry up by name in the global list. If it isn't there, nothing is changed in
    // either list.
    const int stored = GlobalIndexOf(m_items[(size_t)index]->name);
    if (stored < 0) return FALSE;
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    global->GetEdgeList()->RemoveAt(stored);
    global->SaveAsFile();
    m_items.erase(m_items.begin() + index);
    FillList(nullptr, nullptr);
    const int count = GetEntryCount();
    // Selects the entry that moved into the gap, or the new last one. Of three entries, deleting
    // index 0 selects 0, while deleting index 2 leaves two and selects min(2, 1) = 1. The parent
    // gets no notification from this.
    if (GetSafeHwnd()) SetCurSel(count == 0 ? -1 : std::min(index, count - 1));
    return TRUE;
}

// Brings one entry in line with the global list after a template was stored. A known name keeps
// its row and only gets a new style; a new name needs sorting and a refill.
void epEdgeComboBox::RefreshTemplate(const WCHAR* name)
{
    const int stored = GlobalIndexOf(name);
    if (stored < 0) return;
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    const esEdgeItem* item = global->GetEdgeList()->GetAt(stored);
    esEdgeStyle* copy = ConvertedCopy(item->GetStyle(), global->GetStyleSheet(), m_pSheet.get());
    int index = FindName(name);
    if (index >= 0)
    {
        m_items[(size_t)index]->style.reset(copy);
        m_items[(size_t)index]->paraStyle = MakeParaStyle(copy);
    }
    else
    {
        auto entry = std::make_unique<xEDGE_ITEM>();
        entry->name = name;
        entry->style.reset(copy);
        entry->paraStyle = MakeParaStyle(copy);
        // Sort moves the unique_ptrs but not the objects they own, so this address still
        // identifies the new entry afterwards, when its index has to be found again.
        xEDGE_ITEM* added = entry.get();
        m_items.push_back(std::move(entry));
        Sort();
        FillList(nullptr, nullptr);
        for (size_t i = 0; i < m_items.size(); i++)
            if (m_items[i].get() == added) index = (int)i;
    }
    if (GetSafeHwnd()) SetCurSel(index);
}

zwstr epEdgeComboBox::GetText() const
{
    if (!GetSafeHwnd()) return zwstr();
    CString text;
    GetWindowText(text);
    return zwstr((LPCWSTR)text);
}

void epEdgeComboBox::OnEditUpdate()
{
    const int index = FindName(GetText());
    // Typing a full stored name selects it at once. The comparison with the current row keeps an
    // entry that is already selected from being announced again.
    if (index >= 0 && index != GetCurSel()) SelectItem(index);
}

// With the list open, Enter closes it and accepts the current row. With it closed, Enter looks for
// the typed text, and opens the list when nothing fits or nothing was typed.
void epEdgeComboBox::OnEnter()
{
    if (GetDroppedState())
    {
        ShowDropDown(FALSE);
        const int index = GetCurSel();
        SelectItem(index);
        const int end = GetText().GetLength();
        SetEditSel(end, end);
        return;
    }
    const zwstr typed = GetText();
    // An exact match goes before a match of the beginning, both without regard to case. With
    // "Blue" and "Blue frame" stored, "blue" selects the first, "blue f" the second, and "frame"
    // opens the list.
    const int found = typed.IsEmpty() ? -1 : FindStringExact(-1, typed) >= 0 ? FindStringExact(-1, typed) : FindString(-1, typed);
    if (found < 0)
        ShowDropDown(TRUE);
    else
        SelectItem(found);
}

// Enter is taken here and reported as handled, so it doesn't go on to press the dialog's default
// button while the user is choosing a name.
BOOL epEdgeComboBox::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    {
        OnEnter();
        return TRUE;
    }
    return xComboBox::PreTranslateMessage(msg);
}

int epEdgeComboBox::RowHeight()
{
    // Integer division rounds down: 33 at 96 DPI, and 49 rather than 49.5 at 144.
    return 33 * zApiGetDIP() / 96;
}

void epEdgeComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item) return;
    // Windows asks with item -1 for the height of the combo's closed field, which gets the height
    // of a button instead of a list row.
    item->itemHeight = (UINT)((int)item->itemID == -1 ? xVisualControl::GetButtonHeight(1) : RowHeight());
}

// Draws two kinds of item: a list row shows the name as a label framed by its template, while the
// combo's own field shows the plain name.
void epEdgeComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item) return;
    HDC hdc = item->hDC;
    RECT r = item->rcItem;
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetBkColor(hdc);
    const HBRUSH fill = ::CreateSolidBrush(back);
    ::FillRect(hdc, &r, fill);
    ::DeleteObject(fill);
    const int index = (int)item->itemID;
    // An empty combo is drawn with item -1. The background is filled before this test, so the
    // field is still painted.
    if (index < 0 || index >= GetEntryCount()) return;
    const xEDGE_ITEM& entry = *m_items[(size_t)index];
    const BOOL listRow = (item->itemState & ODS_COMBOBOXEDIT) == 0;
    if (listRow)
    {
        const HBRUSH frame = ::CreateSolidBrush(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        ::FrameRect(hdc, &r, frame);
        ::DeleteObject(frame);
        // The sample is kept two pixels inside the row, so that it doesn't cover the frame; the
        // focus rectangle further down uses the full row.
        r = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        esParaModel model;
        model.SetStyleIdx(entry.paraStyle);
        model.m_wFont = m_wSampleFont;
        model.ResetCompos(m_pSheet.get());
        m_painter.SetSample(&model, &r, entry.name, 1);
        CDC dc;
        dc.Attach(hdc);
        m_painter.Draw(&dc, &r, FALSE);
        // The device context was only lent by the message. Without Detach the CDC destructor would
        // delete it.
        dc.Detach();
        if (item->itemState & ODS_FOCUS) ::DrawFocusRect(hdc, &item->rcItem);
        return;
    }
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextW(hdc, entry.name, entry.name.GetLength(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item->itemState & ODS_FOCUS) ::DrawFocusRect(hdc, &item->rcItem);
}

// ------------------------------------------------------------------------------------ naming

BEGIN_MESSAGE_MAP(epDlgGetStyleName, xDialog)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epDlgGetStyleName::epDlgGetStyleName(esStyleSheet* fonts, const esEdgeStyle* style, CWnd* parent)
    : xDialog(IDD_GETSTYLENAME, parent), m_pFonts(fonts), m_pStyle(style)
{
    RegisterStyleNameTemplate();
}

void epDlgGetStyleName::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // Ties m_combo to the control's window. Before this FillList returns at once, though the
    // entries have been loaded since the combo was constructed.
    DDX_Control(dx, IDC_GETSTYLENAME_COMBO, m_combo);
}

BOOL epDlgGetStyleName::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_combo.FillList(nullptr, nullptr);
    // Typing stops at the longest name; a longer one set from outside is refused on OK.
    m_combo.SendMessage(CB_LIMITTEXT, kEdgeNameMax);
    // Comes after FillList, whose SetCurSel(-1) would empty the edit field again.
    m_combo.SetWindowText(m_strName);
    m_combo.SetFocus();
    // FALSE tells Windows that the focus has been set here, so it doesn't move it to the first
    // control.
    return FALSE;
}

void epDlgGetStyleName::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // Windows can ask for the measurements while it creates the combo, before m_combo is attached
    // to it, so the dialog passes the request on by control id.
    if (!epMeasureChildItem(id, item, epChild(IDC_GETSTYLENAME_COMBO, m_combo)))
        xDialog::OnMeasureItem(id, item);
}

void epDlgGetStyleName::OnOkClicked()
{
    // A name of blanks alone is trimmed to nothing and refused as empty. Each refusal returns
    // without EndDialog, so the dialog stays open with the typed text.
    const zwstr name = m_combo.GetText().Trim();
    if (name.IsEmpty())
    {
        esMsgBox(kNameRequired, MB_ICONINFORMATION);
        return;
    }
    if (name.GetLength() > kEdgeNameMax)
    {
        esMsgBox(kNameTooLong, MB_ICONINFORMATION);
        m_combo.SetFocus();
        return;
    }
    // FindName searches the combo's entries, loaded when the dialog was constructed. Answering no
    // returns to the dialog without changing m_strName.
    if (m_combo.FindName(name) >= 0 && esMsgBox(kNameExists, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (zApiCheckFilename(name) != 0)
    {
        esMsgBox(IDS_BAD_FILE_NAME, MB_ICONINFORMATION);
        m_combo.SetFocus();
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------------ saving

BOOL epSaveEdgeTemplate(esStyleSheet* fonts, const esEdgeStyle* style, zwstr& name, CWnd* parent)
{
    if (!style) return FALSE;
    epDlgGetStyleName dialog(fonts, style, parent);
    if (!name.IsEmpty()) dialog.SetName(name);
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    const zwstr accepted = dialog.GetName().Trim();
    if (accepted.IsEmpty()) return FALSE;
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    if (!global || !GlobalStyles()) return FALSE;
    // What the list held under that name, so that a failed write leaves the list as it was.
    const int held = GlobalIndexOf(accepted);
    // A clone is kept because the stored style may not outlive its replacement by AddEdgeStyle.
    std::unique_ptr<esEdgeStyle> before(held >= 0 && global->GetEdgeList()->GetAt(held)->GetStyle()
                                            ? global->GetEdgeList()->GetAt(held)->GetStyle()->Clone()
                                            : nullptr);
    // The copy is moved from the caller's font indexes to those of the global sheet, under which
    // Load and RefreshTemplate later read it.
    global->AddEdgeStyle(accepted, ConvertedCopy(style, fonts, GlobalStyles()));
    if (!global->SaveAsFile())
    {
        // Undoes the change in memory after a failed write: a replaced template is put back, its
        // ownership passing on with release, and a new name is taken out again.
        if (before)
            global->AddEdgeStyle(accepted, before.release());
        else
            global->GetEdgeList()->RemoveAt(GlobalIndexOf(accepted));
        esMsgBox(kSaveFailed, MB_ICONERROR);
        return FALSE;
    }
    // Set only after the file is written, so the caller's name is unchanged whenever FALSE is
    // returned.
    name = accepted;
    return TRUE;
}
