// The bullet and numbering presets dialog.
#include "app/dialogs/text/epdlgusymbol.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/text/epbullethang.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>
#include <gdiplus.h>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epsinglefont.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/epnumber.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Group 0x5100 holds the items this dialog works on. kItemSymbol marks a bulleted list,
// kItemNumber or kItemMultiLevel a numbered one, and kItemStyle carries the index of the bullet
// style in use. A newly picked bullet is written to kItemBullet, while the options are read from
// and written to their own items.
constexpr WORD kGroupBullet = 0x5100;
constexpr WORD kItemBullet = 0x5120;
constexpr WORD kItemSymbol = 0x5122;
constexpr WORD kItemNumber = 0x5123;
constexpr WORD kItemMultiLevel = 0x5124;
constexpr WORD kItemStart = 0x5126;
constexpr WORD kItemContinue = 0x5127;
constexpr WORD kItemAlign = 0x5128;
constexpr WORD kItemLeading = 0x5129;
constexpr WORD kItemHanging = 0x5131;
constexpr WORD kItemStyle = 0x5160;
// The page's own notification ids.
constexpr UINT kNotifyAlign = 0x5504;
constexpr UINT kNotifyLeading = 0x5505;
constexpr UINT kNotifyHangingBy = 0x5506;
constexpr UINT kNotifyStart = 0x5507;
// No control is given this id: OnNumberModeRadio sends it itself for the two radio buttons.
constexpr UINT kNotifyMode = 0x5508;
constexpr UINT kNotifyHanging = 0x5101;

constexpr UINT kIdsBulletsPage = 2043;
constexpr UINT kIdsNumbersPage = 2044;
constexpr UINT kIdsHanging = 2154;
constexpr UINT kIdsNoBullet = 2247;
constexpr UINT kIdsAlignments = 2321;

#include "app/dialogs/text/epdlgusymbol.dlg.h"

// Both constructors call this, so that a page can also be created without the dialog around it.
void RegisterUSymbolTemplates()
{
    epRegisterDialogTemplates({{IDD_USYMBOL, kUSymbolTemplate}, {IDD_USYMBOL_PAGE, kUSymbolPageTemplate}});
}

// Turns a document colour into an opaque GDI+ one. The step in between is a COLORREF, which keeps
// red in its lowest byte, so the channels are taken out with the macros and not passed on as one
// number.
Gdiplus::Color ArgbOf(DWORD colour)
{
    const DWORD c = (DWORD)esColorSet::GetGdiColor(colour);
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

// ------------------------------------------------------------------------------------ page

BEGIN_MESSAGE_MAP(epTabUSymbol, xDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MEASUREITEM()
ON_BN_CLICKED(IDC_USYMBOL_CUSTOMIZE, OnCustomizePreset)
ON_BN_CLICKED(IDC_USYMBOL_RESET, OnResetPresets)
ON_BN_CLICKED(IDC_USYMBOL_AUTOMATIC, OnNumberModeRadio)
ON_BN_CLICKED(IDC_USYMBOL_CONTINUE, OnNumberModeRadio)
END_MESSAGE_MAP()

epTabUSymbol::epTabUSymbol(esStyleSheet* sheet, esPropGroup* group, int startNumberAllowed)
    : xDialog(IDD_USYMBOL_PAGE, nullptr), m_pSheet(sheet), m_pGroup(group), m_nStartAllowed(startNumberAllowed)
{
    RegisterUSymbolTemplates();
}

void epTabUSymbol::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_USYMBOL_HANGING_BY, m_hangingBy);
    DDX_Control(dx, IDC_USYMBOL_LEADING, m_leading);
    DDX_Control(dx, IDC_USYMBOL_START, m_start);
    DDX_Control(dx, IDC_USYMBOL_HANGING, m_hangingList);
    DDX_Control(dx, IDC_USYMBOL_ALIGN, m_alignList);
}

BOOL epTabUSymbol::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_hangingBy.Format(0, 1000, 3, 2, FALSE, -1);
    m_leading.Format(0, 200, 3, 2, FALSE, 10);
    m_start.HideZero(TRUE);
    m_start.Format(0, 10000, -1, 0, FALSE, -1);
    // The edits report under these ids, which are the ones OnChangeNotify switches on. A control
    // with another id falls into its default branch and its changes are dropped.
    m_hangingBy.SetID((int)kNotifyHangingBy);
    m_leading.SetID((int)kNotifyLeading);
    m_start.SetID((int)kNotifyStart);
    m_alignList.Init(kNotifyAlign, kIdsAlignments);
    m_hangingList.Init(kNotifyHanging, kIdsHanging);
    // The grid's frame is its place only: the page paints it.
    HideDlgItem(IDC_USYMBOL_GRID);
    // No cell is loaded yet (m_nCell is -1), so this first pass disables Customize and the hanging
    // amount and leaves the other options enabled. LoadBulletPage repeats it once the real state
    // is known.
    UpdateBulletButtons();
    return TRUE;
}

// The array belongs to the gallery and is shared, so a change to an element is a change to the
// gallery itself. It depends on m_nKind, which must be set first.
esBulletObj* epTabUSymbol::Presets() const
{
    return esBulletsManager::GetSymbolList(m_nKind == 1 ? 1 : 0);
}

// Bullets match on character code and font; numbering also compares prefix, suffix and the low
// byte of the flags. The result is one more than the array index because cell 0 is the no-bullet
// cell: a match at presets[2] returns 3.
int epTabUSymbol::FindPresetCell(const esBulletObj& probe, const esBulletObj* presets, int kind)
{
    // Code 32, a space, stands for no head. It is tested before the null check, so it gives cell 0
    // even without a gallery.
    if (probe.m_wCode == 32) return 0;
    if (!presets) return -1;
    // The code tells the two kinds apart: above 32 it is a bullet character, below 32 a number
    // format. A probe of the other kind can't match this page's presets.
    if (kind == 1 ? probe.m_wCode <= 32 : probe.m_wCode >= 32) return -1;
    for (int i = 0; i < esBulletsManager::kEntries; i++)
    {
        const esBulletObj& p = presets[i];
        if (p.m_wCode != probe.m_wCode || !p.m_font.IsEqual(&probe.m_font)) continue;
        if (kind == 1) return i + 1;
        if (p.m_strPrefix == probe.m_strPrefix && p.m_strSuffix == probe.m_strSuffix &&
            (p.m_dwFlags & 0xFF) == (probe.m_dwFlags & 0xFF))
            return i + 1;
    }
    return -1;
}

// Finds the cell to mark by building a bullet from the selection's style and looking it up among
// the presets. A missing head gives cell 0; a mixed selection, an unknown style or a style unlike
// the presets leaves -1, so no cell is marked.
void epTabUSymbol::LoadSelection(int kind)
{
    esPropItem* head = m_pGroup->Find(kind == 1 ? kItemSymbol : kItemNumber);
    // The numbering page accepts a multi-level head as well when there is no plain number.
    if (!head && kind != 1) head = m_pGroup->Find(kItemMultiLevel);
    m_nCell = -1;
    if (!head)
    {
        m_nCell = 0;
        return;
    }
    esPropItem* style = epAgreedItem(m_pGroup, kItemStyle);
    const int index = epItemNumber(style);
    // A modify state of 2 or more means that the selected text doesn't agree on one value, so
    // there is no single bullet to compare.
    if (head->GetModifyState() >= 2 || epItemNumber(head) == 0 || index == 0 || !m_pSheet) return;
    const esBultStyle* source = m_pSheet->m_bulletSheet.GetStyleObj(index);
    if (!source) return;
    esBulletObj probe;
    probe.m_wCode = source->m_wCode;
    probe.SetABChar(source->m_strPrefix, source->m_strSuffix);
    probe.m_dwFlags = source->m_byFlags;
    // The style stores its font as an index into the sheet. If the sheet has no such font, the
    // probe keeps the font it was constructed with.
    if (const esFont* font = m_pSheet->GetStyleObj(source->m_wFont)) probe.m_font.CopyFrom(*font);
    m_nCell = FindPresetCell(probe, Presets(), kind);
}

// Splits the stored value into a list index, an amount and bit 30. The amount goes to m_nRelative
// or m_nAbsolute, so switching between entries 4 and 5 later doesn't lose the other one. A mixed
// item leaves the index at -1, which WriteOptions skips.
void epTabUSymbol::LoadHanging()
{
    esPropItem* item = m_pGroup->Find(kItemHanging);
    if (!item)
    {
        // A missing item gets the default entry 2 and counts as a change, so that OK writes it
        // even if the user touches nothing. With the no-bullet cell chosen the options aren't
        // written.
        m_dwChanges |= EP_USYM_HANGING;
        m_nHanging = 2;
    }
    else if (item->GetModifyState() < 2)
    {
        const DWORD value = (DWORD)epItemNumber(item);
        // Bit 30 has no control on the page. It is kept aside so that HangingValue can put it back
        // on saving.
        m_bBit30 = (value & 0x40000000) ? TRUE : FALSE;
        if (!epHangIsSet(value))
            m_nHanging = 0;
        else
        {
            (epHangIsRelative(value) ? m_nRelative : m_nAbsolute) = epHangAmount(value);
            m_nHanging = epHangEntry(value);
        }
    }
    m_hangingList.SetCurSel(m_nHanging);
    UpdateHangingEdit();
}

// Fills the alignment, the space after the bullet and the numbering options. As with the hanging
// indent, a missing alignment or leading item takes a default and is marked as changed, while a
// mixed one shows as no selection or an empty edit.
void epTabUSymbol::LoadOptions()
{
    esPropItem* align = m_pGroup->Find(kItemAlign);
    if (!align)
        m_dwChanges |= EP_USYM_ALIGN, m_nAlign = 1;
    else
        m_nAlign = align->GetModifyState() > 1 ? -1 : epItemNumber(align);
    m_alignList.SetCurSel(m_nAlign);
    esPropItem* leading = m_pGroup->Find(kItemLeading);
    if (!leading)
        m_dwChanges |= EP_USYM_LEADING, m_leading.SetValue(0);
    else if (leading->GetModifyState() > 1)
        m_leading.SetEmpty();
    else
        m_leading.SetValue(m_nLeading = epItemNumber(leading));
    m_start.SetEmpty();
    // The rest concerns numbering; the bullet page has these controls hidden.
    if (m_nKind == 1) return;
    // A start number of 0 means none is set, so the edit stays empty and does not show a zero.
    if (esPropItem* start = epAgreedItem(m_pGroup, kItemStart))
        if ((m_nStart = epItemNumber(start)) != 0) m_start.SetValue(m_nStart);
    esPropItem* series = epAgreedItem(m_pGroup, kItemContinue);
    m_nContinue = series && epItemNumber(series) != 0 ? 1 : 0;
}

// Must run after the page's window exists, because it fills the controls. The result tells
// epDlgUSymbol whether the selection already has a list of this kind, and so which tab to open.
BOOL epTabUSymbol::LoadBulletPage(int kind, esBulletsManager* presets)
{
    m_nKind = kind;
    m_pPresets = presets;
    if (!m_pGroup) return FALSE;
    if (kind == 1)
        for (UINT id : {IDC_USYMBOL_MODE_LABEL, IDC_USYMBOL_AUTOMATIC, IDC_USYMBOL_CONTINUE, IDC_USYMBOL_NUMBER_GROUP})
            HideDlgItem(id);
    if (kind == 1 || !m_nStartAllowed)
        for (UINT id : {IDC_USYMBOL_START_LABEL, IDC_USYMBOL_START}) HideDlgItem(id);
    // The cell comes first: LoadHanging ends in UpdateHangingEdit, which looks at m_nCell to
    // decide whether the amount can be edited.
    LoadSelection(kind);
    LoadHanging();
    LoadOptions();
    CheckRadioButton(IDC_USYMBOL_AUTOMATIC, IDC_USYMBOL_CONTINUE, m_nContinue ? IDC_USYMBOL_CONTINUE : IDC_USYMBOL_AUTOMATIC);
    // Up to here OnChangeNotify ignores what the controls send, so filling them in isn't mistaken
    // for the user's changes.
    m_bReady = TRUE;
    UpdateBulletButtons();
    const BOOL numbered = m_pGroup->Find(kItemNumber) || m_pGroup->Find(kItemMultiLevel);
    return kind == 1 ? m_pGroup->Find(kItemSymbol) != nullptr : numbered;
}

// One edit serves two amounts with different formats: entry 5 takes the absolute amount up to
// 25000, entry 4 the relative one up to 1000. The format is set before the value so that the value
// is shown under the right limits. The other entries have fixed amounts and leave the edit empty.
void epTabUSymbol::UpdateHangingEdit()
{
    if (m_nHanging == 5)
    {
        m_hangingBy.Format(0, 25000, 0, 1, FALSE, -1);
        m_hangingBy.SetValue(m_nAbsolute);
    }
    else if (m_nHanging == 4)
    {
        m_hangingBy.Format(0, 1000, 3, 2, FALSE, -1);
        m_hangingBy.SetValue(m_nRelative);
    }
    else
        m_hangingBy.SetEmpty();
    EnableDlgItem(IDC_USYMBOL_HANGING_BY, m_nCell != 0 && m_nHanging > 3);
}

// Customize needs one of the seven presets. The options are disabled just for the no-bullet cell:
// with -1, where no preset matched, they stay usable, and SaveBulletPage then changes the options
// without replacing the bullet.
void epTabUSymbol::UpdateBulletButtons()
{
    const BOOL preset = m_nCell >= 1 && m_nCell <= 7;
    EnableDlgItem(IDC_USYMBOL_CUSTOMIZE, preset);
    for (UINT id : {IDC_USYMBOL_ALIGN, IDC_USYMBOL_HANGING, IDC_USYMBOL_LEADING, IDC_USYMBOL_START,
                    IDC_USYMBOL_AUTOMATIC, IDC_USYMBOL_CONTINUE})
        EnableDlgItem(id, m_nCell != 0);
    EnableDlgItem(IDC_USYMBOL_HANGING_BY, m_nCell != 0 && m_nHanging > 3);
}

// Takes the new value into its member and sets the change bit that WriteOptions tests later.
// Returns FALSE while the page is still loading and for ids it doesn't know.
BOOL epTabUSymbol::OnChangeNotify(UINT id, long value)
{
    if (!m_bReady) return FALSE;
    switch (id)
    {
    case kNotifyLeading: m_nLeading = (int)(value & 0xFF), m_dwChanges |= EP_USYM_LEADING; break;
    // The edit shows whichever amount the current entry uses, so the entry decides which member
    // gets the value.
    case kNotifyHangingBy:
        (m_nHanging == 5 ? m_nAbsolute : m_nRelative) = (int)value;
        m_dwChanges |= EP_USYM_HANGING;
        break;
    case kNotifyStart: m_nStart = (int)(value & 0xFFFF), m_dwChanges |= EP_USYM_START; break;
    case kNotifyMode: m_nContinue = value != 0, m_dwChanges |= EP_USYM_CONTINUE; break;
    case kNotifyAlign: m_nAlign = (int)(value & 0xFF), m_dwChanges |= EP_USYM_ALIGN; break;
    case kNotifyHanging:
        m_nHanging = (int)value;
        m_dwChanges |= EP_USYM_HANGING;
        // The new entry may need another amount and another number format in the edit.
        UpdateHangingEdit();
        break;
    default: return FALSE;
    }
    UpdateBulletButtons();
    // The samples are drawn with the alignment chosen in the list, so the grid is painted again.
    // The background isn't erased, which avoids flicker; the cells fill themselves.
    if (m_nCell >= 1) InvalidateRect(nullptr, FALSE);
    return TRUE;
}

// Sends the choice through OnChangeNotify, so that the radio buttons get the same loading check
// and change bit as the other controls.
void epTabUSymbol::OnNumberModeRadio()
{
    int value = m_nContinue;
    UpdateRadioValue(IDC_USYMBOL_AUTOMATIC, value);
    OnChangeNotify(kNotifyMode, value);
}

// Windows asks for the height of owner-drawn items while the controls are being created, before
// the dialog data exchange has attached the members. The lists are therefore passed together with
// their control ids.
void epTabUSymbol::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epAttachedChild(IDC_USYMBOL_ALIGN, m_alignList),
                            epAttachedChild(IDC_USYMBOL_HANGING, m_hangingList)))
        xDialog::OnMeasureItem(id, item);
}

// Stops at the first edit that refuses its content. The start number is checked only on the
// numbering page and only while its edit is visible, as a hidden edit can't be corrected by the
// user.
BOOL epTabUSymbol::CheckDDX()
{
    if (!m_hangingBy.UpdateData(TRUE) || !m_leading.UpdateData(TRUE)) return FALSE;
    return m_nKind == 1 || !m_start.IsWindowVisible() || m_start.UpdateData(TRUE);
}

// ------------------------------------------------------------------------------------ grid

RECT epTabUSymbol::CellRect(int cell) const
{
    // Splits the hidden grid control's frame into four columns and two rows, with whole-pixel
    // sizes. The preset frame shows the sums: 400 by 190 gives cells of 100 by 95, so cell 5 is
    // column 1, row 1, or {108, 103, 208, 198}. Painting and hit testing both use this, so they
    // can't drift apart.
    RECT frame{8, 8, 408, 198};
    const_cast<epTabUSymbol*>(this)->GetItemRect(IDC_USYMBOL_GRID, &frame);
    const int w = (frame.right - frame.left) / 4, h = (frame.bottom - frame.top) / 2;
    const int col = cell % 4, row = cell / 4;
    return RECT{frame.left + col * w, frame.top + row * h, frame.left + (col + 1) * w, frame.top + (row + 1) * h};
}

RECT epTabUSymbol::MarkRect(const RECT& cell)
{
    return RECT{cell.left + 4, cell.top + 4, cell.right - 3, cell.bottom - 3};
}

// Right and bottom edges don't count as inside, so a point on a shared border belongs to one cell
// only.
int epTabUSymbol::CellAt(POINT point) const
{
    for (int cell = 0; cell < 8; cell++)
    {
        const RECT r = CellRect(cell);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return cell;
    }
    return -1;
}

zwstr epTabUSymbol::SampleLabel(const esBulletObj& preset, int kind, int line, int start)
{
    if (kind == 1) return zwstr(preset.m_wCode);
    if (kind == 3) return preset.m_strPrefix;
    zwstr label;
    if (preset.m_dwFlags & 0x44)
    {
        const int level = (int)((preset.m_dwFlags >> 4) & 3);
        if (level > 0)
        {
            for (int i = 0; i < level - 1; i++) label += u"1.";
            label += epn_get_number_string(line + 1, preset.m_wCode);
        }
        else
            for (int i = 0; i <= line; i++)
                label += (i ? zwstr(u".") : zwstr()) + epn_get_number_string(1, preset.m_wCode);
    }
    else
        label = epn_get_number_string(start + line, preset.m_wCode);
    // Prefix and suffix enclose the whole label, not its single parts.
    return preset.m_strPrefix + label + preset.m_strSuffix;
}

// Draws three sample lines: a label, a grey line for the text beside it and a second grey line
// below, which stands for the wrapped text.
void epTabUSymbol::DrawBulletSample(HDC hdc, esBulletObj& preset, int align, int kind, const RECT& cell, int start)
{
    const int height = cell.bottom - cell.top;
    // The size shrinks with the kind: kind 1 gives 12 * 1.41111, about 16.9 pixels, and kind 2
    // gives 10 * 1.41111, about 14.1.
    const float size = (float)(14 - 2 * kind) * 1.41111f;
    Gdiplus::Graphics g(hdc);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const zwstr face = preset.m_font.GetFontName();
    Gdiplus::FontFamily family(face.IsEmpty() ? u"Sans" : (const WCHAR*)face);
    // A face the machine lacks draws in the generic one rather than not at all.
    const Gdiplus::FontFamily* shown = family.IsAvailable() ? &family : Gdiplus::FontFamily::GenericSansSerif();
    Gdiplus::Font font(shown, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    // A font colour of 0 means none is set; the document colour 0xFF01 is used then.
    Gdiplus::SolidBrush brush(ArgbOf(preset.m_font.m_crColor ? preset.m_font.m_crColor : 0xFF01));
    Gdiplus::Pen pen(Gdiplus::Color(0xFF, 0xC0, 0xC0, 0xC0), 2.0f);
    for (int i = 0; i < 3; i++)
    {
        // Lines are a quarter of the height apart. A cell 91 pixels high has them at 9, 31 and 53
        // below its top.
        const int top = cell.top + 9 + i * (height / 4);
        const zwstr label = SampleLabel(preset, kind, i, start);
        Gdiplus::RectF box;
        g.MeasureString(label, label.GetLength(), &font, Gdiplus::PointF(0, 0), &box);
        const int width = (int)box.Width + 2;
        // Labels are aligned within a column of 25 pixels. An outline label may be wider and then
        // stretches the column, so that the grey line begins after it and not on top of it.
        const int column = (preset.m_dwFlags & 0x44) && kind != 1 ? std::max(25, width) : 25;
        const int spare = std::max(0, column - width);
        // A label 13 pixels wide leaves 12 spare in a column of 25: centred (1) it moves by 6,
        // right-aligned (2) by 12. Other values, including -1 for a mixed selection, keep it at
        // the left.
        const int x = cell.left + 8 + (align == 1 ? spare / 2 : align == 2 ? spare : 0);
        g.DrawString(label, label.GetLength(), &font, Gdiplus::PointF((float)x, (float)(top + kind)), &brush);
        const float middle = (float)top + kind + box.Height / 2;
        const int lineStart = cell.left + 8 + column + 10, lineEnd = cell.right - 10;
        // In a very narrow cell the line would run backwards, so it is left out.
        if (lineStart < lineEnd) g.DrawLine(&pen, (float)lineStart, middle, (float)lineEnd, middle);
        const float lower = middle + (float)(height / 8);
        if (cell.left + 35 < lineEnd) g.DrawLine(&pen, (float)(cell.left + 35), lower, (float)lineEnd, lower);
    }
}

// Paints the cells and then the mark. If there is no gallery, the seven preset cells show just
// their sunken frames.
void epTabUSymbol::DrawBulletGrid(HDC hdc)
{
    esBulletObj* presets = Presets();
    const HBRUSH back = ::CreateSolidBrush((COLORREF)esColorSet::GetGdiColor(0xFF02));
    for (int cell = 0; cell < 8; cell++)
    {
        RECT r = CellRect(cell);
        ::FillRect(hdc, &r, back);
        ::DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT);
        // Moves inside the two-pixel sunken edge, so that neither text nor sample draws over it.
        r = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        if (cell == 0)
        {
            const zwstr none = eString(kIdsNoBullet);
            ::SetBkMode(hdc, TRANSPARENT);
            ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
            ::DrawTextW(hdc, none, none.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        else if (presets)
            DrawBulletSample(hdc, presets[cell - 1], m_alignList.GetSafeHwnd() ? m_alignList.GetCurSel() : 1, m_nKind, r, 1);
    }
    ::DeleteObject(back);
    if (m_nCell < 0) return;
    // The mark is painted last, as a frame of four strips two pixels thick, so it lies over the
    // cell without covering the sample.
    const RECT mark = MarkRect(CellRect(m_nCell));
    const HBRUSH hot = ::CreateSolidBrush(::GetSysColor(COLOR_HOTLIGHT));
    const RECT edges[] = {{mark.left, mark.top, mark.right, mark.top + 2},
                          {mark.left, mark.bottom - 2, mark.right, mark.bottom},
                          {mark.left, mark.top, mark.left + 2, mark.bottom},
                          {mark.right - 2, mark.top, mark.right, mark.bottom}};
    for (const RECT& e : edges) ::FillRect(hdc, &e, hot);
    ::DeleteObject(hot);
}

void epTabUSymbol::OnPaint()
{
    // The CPaintDC also validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    DrawBulletGrid(dc.GetSafeHdc());
}

void epTabUSymbol::OnLButtonDown(UINT flags, CPoint point)
{
    xDialog::OnLButtonDown(flags, point);
    const int cell = CellAt(POINT{point.x, point.y});
    if (cell < 0) return;
    m_nCell = cell;
    // A click counts as a change even on the cell that is already marked, so OK then applies that
    // preset to the selection.
    m_dwChanges |= EP_USYM_BULLET;
    InvalidateRect(nullptr, FALSE);
    UpdateBulletButtons();
}

// Works on the gallery entry itself, so the grid shows the new look at once. The entry is left
// alone when the inner dialog is cancelled. Setting the bullet bit makes OK apply the customized
// preset.
void epTabUSymbol::OnCustomizePreset()
{
    esBulletObj* presets = Presets();
    if (m_nCell < 1 || m_nCell > 7 || !presets) return;
    esBulletObj& preset = presets[m_nCell - 1];
    if (m_nKind == 1)
    {
        if (!epChooseBulletSymbol(preset.m_wCode, preset.m_font, this)) return;
    }
    else
    {
        epDlgCusNumber dialog(&preset, FALSE, this);
        if (RunModalDialog(&dialog) != IDOK) return;
        preset.Reset(&dialog.GetBullet());
    }
    m_dwChanges |= EP_USYM_BULLET;
    InvalidateRect(nullptr, FALSE);
}

void epTabUSymbol::OnResetPresets()
{
    m_nCell = 0;
    esBulletsManager::ResetSymbols(m_nKind == 1 ? 1 : 0);
    UpdateBulletButtons();
    InvalidateRect(nullptr, FALSE);
}

// ------------------------------------------------------------------------------------ saving

DWORD epTabUSymbol::HangingValue(int index, int relative, int absolute, BOOL bit30)
{
    // Bit 31 is set for entries 1 to 5 and bit 28 for the relative ones among them; the amount
    // sits in the low 15 bits. Entries 1 to 3 are fixed at 100, 150 and 200. Entry 4 with 150
    // gives 0x90000096, the same value as entry 2, and entry 5 with 80 gives 0x80000050. Entry 0
    // leaves 0, apart from bit 30.
    DWORD value = 0;
    switch (index)
    {
    case 1: value = 0x90000064; break;
    case 2: value = 0x90000096; break;
    case 3: value = 0x900000C8; break;
    case 4: value = 0x90000000 | (DWORD)(relative & 0x7FFF); break;
    case 5: value = 0x80000000 | (DWORD)(absolute & 0x7FFF); break;
    default: break;
    }
    return bit30 ? value | 0x40000000 : value;
}

// Writes just the options whose change bit is set, so untouched ones keep their possibly mixed
// values in the text. An index of -1 means that nothing was chosen and is skipped.
void epTabUSymbol::WriteOptions(esPropGroup* group)
{
    // If this page may not set a start number, 0 is written in its place.
    if (m_dwChanges & EP_USYM_START) group->UpdateItem(kItemStart, m_nStartAllowed ? m_nStart : 0, 1);
    if (m_dwChanges & EP_USYM_CONTINUE) group->UpdateItem(kItemContinue, m_nContinue, 1);
    if ((m_dwChanges & EP_USYM_ALIGN) && m_nAlign >= 0) group->UpdateItem(kItemAlign, m_nAlign, 1);
    if (m_dwChanges & EP_USYM_LEADING) group->UpdateItem(kItemLeading, m_nLeading, 1);
    if ((m_dwChanges & EP_USYM_HANGING) && m_nHanging >= 0)
        group->UpdateItem(kItemHanging, HangingValue(m_nHanging, m_nRelative, m_nAbsolute, m_bBit30), 1);
}

int epTabUSymbol::SaveBulletPage()
{
    // Nothing changed on the page: nothing to save, whichever cell shows.
    if (m_dwChanges == 0) return 0;
    // Invalid input leaves before anything is written, so the group and the gallery stay as they
    // were.
    if (!CheckDDX()) return -1;
    if (m_nCell == 0)
    {
        // A default-constructed bullet stands for no bullet. The options aren't written, as they
        // have no meaning without one.
        if (m_dwChanges & EP_USYM_BULLET) m_pGroup->UpdateItem(kItemBullet, new esBulletObj, 1);
    }
    else
    {
        esBulletObj* presets = Presets();
        if (m_nCell >= 1 && (m_dwChanges & EP_USYM_BULLET) && presets)
        {
            const esBulletObj& preset = presets[m_nCell - 1];
            // The group gets an object of its own, because the preset stays in the gallery and may
            // be edited again.
            auto* entry = new esBulletObj;
            entry->m_wCode = preset.m_wCode;
            entry->SetABChar(preset.m_strPrefix, preset.m_strSuffix);
            // The flags describe number formats, so they are copied only for codes below 32.
            if (preset.m_wCode < 32) entry->m_dwFlags = preset.m_dwFlags;
            entry->m_font.CopyFrom(preset.m_font);
            esStyleSheet* sheet = m_pPresets ? m_pPresets->GetStyleSheet() : m_pSheet;
            // The bullet refers to its font by index in the sheet. A clone is passed so that the
            // gallery keeps its own font object, and a negative result falls back to index 0
            // below.
            const int index = sheet ? sheet->GetIndex(preset.m_font.Clone()) : 0;
            entry->m_wFont = (WORD)std::max(0, index);
            m_pGroup->UpdateItem(kItemBullet, entry, 1);
        }
        WriteOptions(m_pGroup);
    }
    // The gallery is stored on each successful save, also when only options have changed.
    esBulletsManager::SaveToFile(m_nKind == 1 ? 1 : 0);
    return 1;
}

// ------------------------------------------------------------------------------------ dialog

BEGIN_MESSAGE_MAP(epDlgUSymbol, xDialog)
ON_BN_CLICKED(IDOK, OnUSymbolOk)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_WM_DESTROY()
END_MESSAGE_MAP()

epDlgUSymbol::epDlgUSymbol(esPropManager* manager, esBulletsManager* presets, int numbering, CWnd* parent)
    : xDialog(IDD_USYMBOL, parent), m_pManager(manager), m_pPresets(presets), m_nNumbering(numbering)
{
    RegisterUSymbolTemplates();
}

void epDlgUSymbol::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_USYMBOL_TAB, m_tab);
}

BOOL epDlgUSymbol::OnInitDialog()
{
    esPropGroup* group = m_pManager ? m_pManager->FindGroup(kGroupBullet) : nullptr;
    // Without the group there is nothing to edit: no page is made and both page pointers stay
    // null.
    if (!group) return FALSE;
    xDialog::OnInitDialog();
    esStyleSheet* sheet = m_pManager->GetSheet();
    m_pBullets = new epTabUSymbol(sheet, group, 0);
    // The page has to be added first, since LoadBulletPage works on its controls. If adding fails
    // the pointer is cleared, so GetPage and OnUSymbolOk don't use the page.
    if (m_tab.AddPage(m_pBullets, IDD_USYMBOL_PAGE, kIdsBulletsPage))
        m_pBullets->LoadBulletPage(1, m_pPresets);
    else
        m_pBullets = nullptr;
    m_pNumbers = new epTabUSymbol(sheet, group, m_nNumbering);
    if (m_tab.AddPage(m_pNumbers, IDD_USYMBOL_PAGE, kIdsNumbersPage))
    {
        // Opens on the numbering tab if the selection is already numbered.
        if (m_pNumbers->LoadBulletPage(2, m_pPresets)) m_tab.SetCurSelect(1);
    }
    else
        m_pNumbers = nullptr;
    return TRUE;
}

// Saves the visible page only; changes made on the other tab are dropped. Invalid input (-1) keeps
// the dialog open, and a page without changes ends with IDUNCHANGED, so the caller can tell it
// from a real edit.
void epDlgUSymbol::OnUSymbolOk()
{
    CWnd* active = m_tab.GetActivePage();
    int saved = 0;
    if (active && (active == m_pBullets || active == m_pNumbers)) saved = ((epTabUSymbol*)active)->SaveBulletPage();
    if (saved < 0) return;
    EndDialog(saved == 1 ? IDOK : IDUNCHANGED);
}

void epDlgUSymbol::OnDestroy()
{
    // The pages go away with the tab's window, so the pointers are cleared before that.
    m_pBullets = m_pNumbers = nullptr;
    xDialog::OnDestroy();
}
