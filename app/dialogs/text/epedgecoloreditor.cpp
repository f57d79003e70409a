// The item template's colour editor.
#include "app/dialogs/text/epedgecoloreditor.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>
#include <gdiplus.h>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epwndedgestyle.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/epcolor.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The editor's texts are Chinese in every interface language: the template is not catalogued.
#include "app/dialogs/text/epedgecoloreditor.dlg.h"

void RegisterEdgeColourTemplate()
{
    epRegisterDialogTemplate(IDD_EDGECOLOURS, kEdgeColourTemplate);
}

// Maps a slider or an edit to its row, as both tables use the same order. Rows 0 to 2 are hue,
// saturation and brightness and rows 3 to 5 red, green and blue, the order in which
// ApplyAdjustment passes them on. Other ids give -1.
int Row(UINT id)
{
    for (int i = 0; i < 6; i++)
        if ((int)id == kEdgeColSliders[i] || (int)id == kEdgeColEdits[i]) return i;
    return -1;
}

Gdiplus::Color Argb(DWORD c)
{
    return Gdiplus::Color((BYTE)(c >> 24), (BYTE)(c >> 16), (BYTE)(c >> 8), (BYTE)c);
}
} // namespace

// ------------------------------------------------------------------------------------ colours

DWORD epEdgeColorItem::Resolve(DWORD reference, const esColorScheme* scheme)
{
    // With a scheme, the scheme decides. Without one, a value above 0xFFFFFF has an alpha byte and
    // is taken as finished ARGB; the rest go through the GDI colour, whose red and blue have to
    // change places. A COLORREF of 0x0000FF (red) becomes 0xFFFF0000.
    if (scheme) return scheme->GetColor(reference);
    if (reference > 0xFFFFFF) return reference;
    const DWORD rgb = (DWORD)esColorSet::GetGdiColor(reference);
    return 0xFF000000u | ((DWORD)GetRValue(rgb) << 16) | ((DWORD)GetGValue(rgb) << 8) | GetBValue(rgb);
}

// Starts an item afresh: base is what adjustments start from, current is what the shapes get and
// resolved is what the list draws.
void epEdgeColorItem::Set(DWORD reference, const esColorScheme* scheme)
{
    base = current = reference;
    resolved = Resolve(reference, scheme);
}

// Takes six percentages from -100 to 100 and applies red, green and blue before hue, saturation
// and brightness. It starts from base and not from current, so dragging a slider back and forth
// doesn't add up.
void epEdgeColorItem::Adjust(int h, int s, int v, int r, int g, int b, const esColorScheme* scheme)
{
    const DWORD from = Resolve(base, scheme);
    int red = (int)((from >> 16) & 0xFF), green = (int)((from >> 8) & 0xFF), blue = (int)(from & 0xFF);
    if (r || g || b)
    {
        // 100 percent is the full channel range. A red of 100 with r = 50 gains 127 and becomes
        // 227; with r = -50 it would fall below zero and is held at 0.
        red = std::clamp(red + r * 255 / 100, 0, 255);
        green = std::clamp(green + g * 255 / 100, 0, 255);
        blue = std::clamp(blue + b * 255 / 100, 0, 255);
    }
    if (h || s || v)
    {
        int hue = 0, sat = 0, light = 0;
        epRGB2HSV(red, green, blue, &hue, &sat, &light);
        // Hue runs in a circle of 240 steps and 100 percent is half of it, so it wraps around
        // where the others are clamped. A hue of 20 with h = -50 gives -40 and wraps to 200.
        hue += h * 120 / 100;
        if (hue < 0) hue += 240;
        if (hue > 240) hue -= 240;
        sat = std::clamp(sat + s * 240 / 100, 0, 240);
        light = std::clamp(light + v * 240 / 100, 0, 240);
        epHSV2RGB(hue, sat, light, &red, &green, &blue);
    }
    // The alpha of the starting colour is kept. Current now holds a plain ARGB value, no longer
    // the reference it came from.
    current = resolved = (from & 0xFF000000u) | ((DWORD)red << 16) | ((DWORD)green << 8) | (DWORD)blue;
}

// ------------------------------------------------------------------------------------ the list

int epColorList::RowHeight()
{
    // Scales with the screen: 22 pixels at 96 dpi, 33 at 144.
    return 22 * zApiGetDIP() / 96;
}

void epColorList::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (item) item->itemHeight = (UINT)RowHeight();
}

void epColorList::DrawItem(LPDRAWITEMSTRUCT item)
{
    // Windows sends an item id of -1 for an empty list, which the cast turns into a negative
    // number.
    if (!item || (int)item->itemID < 0 || item->itemID >= m_items.size()) return;
    const RECT& r = item->rcItem;
    Gdiplus::Graphics g(item->hDC);
    const COLORREF w = ::GetSysColor(COLOR_WINDOW);
    Gdiplus::SolidBrush window(Gdiplus::Color(255, GetRValue(w), GetGValue(w), GetBValue(w)));
    g.FillRectangle(&window, (int)r.left, (int)r.top, (int)(r.right - r.left), (int)(r.bottom - r.top));
    const RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const int height = in.bottom - in.top;
    const epEdgeColorItem& entry = m_items[item->itemID];
    Gdiplus::SolidBrush colour(Argb(entry.resolved));
    // The bar begins half a row in, so that the circles drawn next overlap its left end.
    g.FillRectangle(&colour, (int)in.left + height / 2, (int)in.top, (int)(in.right - in.left) - height / 2, height);
    int hue = 0, sat = 0, light = 0;
    epGetHSV(entry.resolved, hue, sat, light);
    // Shows the hue at a fixed strength, so it can be recognised even when the colour itself is
    // very pale or dark.
    Gdiplus::SolidBrush hueBrush(Argb(epHSV2ARGB(hue, 100, 100, 255)));
    // Concentric circles in the square at the left.
    int x = in.left, y = in.top + 2, d = height - 4;
    const Gdiplus::Brush* rings[] = {&window, &hueBrush, &window};
    for (const Gdiplus::Brush* ring : rings)
    {
        // In a row 22 pixels high the circles are 16, 12 and 8 wide and leave 4 for the dot. A
        // lower row runs out of room earlier and stops here.
        if (d <= 0) break;
        g.FillEllipse(ring, x, y, d, d);
        x += 2, y += 2, d -= 4;
    }
    CListBox* list = this;
    // With no selection the sliders act on the whole list, so every row gets the dot.
    const BOOL marked = (item->itemState & ODS_SELECTED) || list->GetCurSel() < 0;
    if (marked && d > 0) g.FillEllipse(&hueBrush, x, y, d, d);
}

// ------------------------------------------------------------------------------------ the dialog

BEGIN_MESSAGE_MAP(epEdgeColorEditor, xDialog)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

epEdgeColorEditor::epEdgeColorEditor(const esEdgeStyle* style, esStyleSheet* sheet, esColorScheme* scheme,
                                     CWnd* parent)
    : xDialog(IDD_EDGECOLOURS, parent), m_pStyle(style ? style->Clone() : nullptr), m_pSheet(sheet), m_pScheme(scheme)
{
    // The dialog edits a clone of the style, so the caller's own style isn't touched. A null style
    // is accepted and leaves m_pStyle empty.
    RegisterEdgeColourTemplate();
    if (m_pStyle) m_pStyle->UpdateFillRect();
}

// Defined here, where the full esEdgeStyle is included, because m_pStyle deletes its style.
epEdgeColorEditor::~epEdgeColorEditor() = default;

// Gathers the places where the style uses a colour and merges equal colours into one list entry.
// Uses of red, blue and red give two items, and nExtra of the uses becomes 0, 1 and 0. m_original
// runs parallel to m_items and keeps the first values for ResetAll.
BOOL epEdgeColorEditor::CollectColors()
{
    m_uses.clear();
    m_items.clear();
    m_original.clear();
    if (!m_pStyle) return FALSE;
    m_pStyle->LoadColorTo(m_uses);
    for (ESCOLORITEM& use : m_uses)
    {
        size_t i = 0;
        while (i < m_items.size() && m_items[i].base != use.crColor) i++;
        if (i == m_items.size())
        {
            m_items.emplace_back();
            m_items.back().Set(use.crColor, m_pScheme);
            m_original.push_back(use.crColor);
        }
        use.nExtra = (int)i;
    }
    return !m_items.empty();
}

void epEdgeColorEditor::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDGECOL_LIST, m_list);
    for (int i = 0; i < 6; i++)
    {
        DDX_Control(dx, kEdgeColEdits[i], m_edits[i]);
        DDX_Control(dx, kEdgeColSliders[i], m_sliders[i]);
    }
}

BOOL epEdgeColorEditor::OnInitDialog()
{
    // The colours may have been collected before the window was created; they are not gathered
    // twice.
    if (m_items.empty()) CollectColors();
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // The control just marks the place; DrawPreview paints there.
    HideDlgItem(IDC_EDGECOL_PREVIEW);
    for (int i = 0; i < 6; i++)
    {
        m_edits[i].Format(-100, 100, -1, 0, FALSE, -1);
        m_edits[i].SetID(kEdgeColEdits[i]);
        m_edits[i].SetValue(0);
        m_sliders[i].SetValueRange(-100, 100);
        m_sliders[i].SetID((UINT)kEdgeColSliders[i]);
        m_sliders[i].SetValue(0);
    }
    m_bAuto = FALSE;
    for (size_t i = 0; i < m_items.size(); i++)
    {
        // The text is empty because DrawItem paints the row from m_items. Row numbers serve as
        // indexes into that vector, so both must keep the same order.
        const int row = m_list.AddString(u"");
        m_list.SetItemData(row, (DWORD_PTR)i);
        m_bAuto = m_bAuto || m_items[i].IsAuto();
    }
    SetButtonCheck(IDC_EDGECOL_ALL, 1);
    // No selection means that an adjustment applies to all colours, in step with the check box set
    // above.
    m_list.SetCurSel(-1);
    UpdateButtons();
    return TRUE;
}

void epEdgeColorEditor::UpdateButtons()
{
    EnableDlgItem(IDC_EDGECOL_FIX_AUTO, m_bAuto);
    EnableDlgItem(IDC_EDGECOL_EDIT, m_list.GetSafeHwnd() && m_list.GetCurSel() >= 0);
}

// Handles the edit and the slider of a row alike. The value is clamped first, since it is used as
// a percentage, and then copied to the partner control.
BOOL epEdgeColorEditor::OnChangeNotify(UINT id, long value)
{
    const int row = Row(id);
    if (row < 0) return FALSE;
    m_values[row] = std::clamp((int)value, -100, 100);
    // The edit and the slider of a row show the same value.
    if ((int)id == kEdgeColEdits[row])
        m_sliders[row].SetValue(m_values[row]);
    else
        m_edits[row].SetValue(m_values[row]);
    ApplyAdjustment();
    return TRUE;
}

// Recalculates the selected colour, or the whole list if none is selected, and passes the result
// on to the shapes.
void epEdgeColorEditor::ApplyAdjustment()
{
    const int selection = m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
    for (size_t i = 0; i < m_items.size(); i++)
        if (selection < 0 || (int)i == selection)
            m_items[i].Adjust(m_values[0], m_values[1], m_values[2], m_values[3], m_values[4], m_values[5], m_pScheme);
    if (m_list.GetSafeHwnd()) m_list.Invalidate(FALSE);
    ApplyColors();
}

// Writes each item's current colour back to the places in the cloned style that use it, found
// through nExtra. The buttons are updated only when the presence of automatic colours has changed.
void epEdgeColorEditor::ApplyColors()
{
    BOOL automatic = FALSE;
    for (const epEdgeColorItem& item : m_items) automatic = automatic || item.IsAuto();
    if (automatic != m_bAuto)
    {
        m_bAuto = automatic;
        if (GetSafeHwnd()) UpdateButtons();
    }
    for (const ESCOLORITEM& use : m_uses)
        if (use.pShape && use.nExtra >= 0) use.pShape->UpdateColor(use.nIndex, m_items[(size_t)use.nExtra].current);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

// Runs whenever the selection changes, so that the values set for one colour aren't applied to the
// next. The window checks let it work before the controls exist.
void epEdgeColorEditor::CommitAndResetSliders()
{
    for (epEdgeColorItem& item : m_items) item.Commit();
    for (int i = 0; i < 6; i++)
    {
        m_values[i] = 0;
        if (m_edits[i].GetSafeHwnd()) m_edits[i].SetValue(0);
        if (m_sliders[i].GetSafeHwnd()) m_sliders[i].SetValue(0);
    }
}

void epEdgeColorEditor::ResetAll()
{
    // Goes back to the references collected at the start, so colours that were picked, adjusted or
    // fixed in between are all undone. This has to come before the commit, which would otherwise
    // work on the adjusted colours.
    for (size_t i = 0; i < m_items.size(); i++) m_items[i].Set(m_original[i], m_pScheme);
    CommitAndResetSliders();
    ApplyColors();
    if (m_list.GetSafeHwnd()) m_list.Invalidate(FALSE);
}

void epEdgeColorEditor::RemoveAutoColors()
{
    // Replaces each reference by the colour it stands for now, so the look stays the same but no
    // longer follows the scheme.
    for (epEdgeColorItem& item : m_items) item.current = item.resolved;
    CommitAndResetSliders();
    m_bAuto = FALSE;
    // Called here because m_bAuto is already cleared, and ApplyColors updates the buttons only
    // when it finds a different state.
    if (GetSafeHwnd()) UpdateButtons();
    ApplyColors();
}

void epEdgeColorEditor::EditColor()
{
    const int selection = m_list.GetCurSel();
    if (selection < 0) return;
    epEdgeColorItem& item = m_items[(size_t)selection];
    xColorDialog dialog(this, item.resolved, FALSE, 0);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The picked colour also becomes the base, so later slider moves start from it.
    item.base = item.current = dialog.GetSelColor();
    item.resolved = epEdgeColorItem::Resolve(item.current, m_pScheme);
    m_list.SetFocus();
    m_list.Invalidate(FALSE);
    ApplyColors();
}

BOOL epEdgeColorEditor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_EDGECOL_LIST && code == LBN_SELCHANGE)
    {
        // Picking a single row ends the mode in which all colours change together.
        if (m_list.GetCurSel() >= 0) SetButtonCheck(IDC_EDGECOL_ALL, 0);
        m_list.Invalidate(FALSE);
        UpdateButtons();
        CommitAndResetSliders();
        return TRUE;
    }
    if (id == IDC_EDGECOL_LIST && code == LBN_DBLCLK) return EditColor(), TRUE;
    if (code != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    switch (id)
    {
    case IDC_EDGECOL_ALL:
        // Checking the box removes the selection, so that the sliders act on the whole list;
        // clearing it selects the first row.
        m_list.SetCurSel(GetButtonCheck(IDC_EDGECOL_ALL, TRUE) ? -1 : 0);
        m_list.Invalidate(FALSE);
        CommitAndResetSliders();
        UpdateButtons();
        return TRUE;
    case IDC_EDGECOL_EDIT: EditColor(); return TRUE;
    case IDC_EDGECOL_RESET: ResetAll(); return TRUE;
    case IDC_EDGECOL_FIX_AUTO: RemoveAutoColors(); return TRUE;
    // Nothing is left to store at this point: the changes were written to the cloned style as they
    // were made.
    case IDOK: EndDialog(IDOK); return TRUE;
    case IDCANCEL: EndDialog(IDCANCEL); return TRUE;
    default: return xDialog::OnCommand(wParam, lParam);
    }
}

// Owner-drawn controls send their measure and draw messages to the parent. This handler and the
// next hand them on to the list and leave other controls to the base class.
void epEdgeColorEditor::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epChild(IDC_EDGECOL_LIST, m_list))) xDialog::OnMeasureItem(id, item);
}

void epEdgeColorEditor::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (!epDrawChildItem(id, item, epChild(IDC_EDGECOL_LIST, m_list))) xDialog::OnDrawItem(id, item);
}

void epEdgeColorEditor::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epEdgeColorEditor::DrawPreview(CDC* dc)
{
    RECT rect{};
    if (!GetItemRect(IDC_EDGECOL_PREVIEW, &rect) || rect.right <= rect.left || rect.bottom <= rect.top) return;
    // Painting goes to a memory bitmap first and is copied in one step, so the preview doesn't
    // flicker while a slider moves.
    xMemDC buffer(dc, &rect);
    if (!buffer.GetSafeHdc()) return;
    buffer.FillBack(m_pScheme ? (COLORREF)(m_pScheme->GetColor(0xFF02) & 0xFFFFFF) : ::GetSysColor(COLOR_BTNFACE));
    const zRect area = buffer.GetBmpRect();
    zRect total;
    if (m_pStyle) m_pStyle->GetToalRect(total);
    const int w = total.Width(), h = total.Height(), aw = area.Width(), ah = area.Height();
    if (m_pStyle && w > 0 && h > 0)
    {
        // The scale is in units of 1/100000: the drawing may take half the height or 80 percent of
        // the width, whichever is smaller. For an area 300 wide and 200 high and a style of 2800
        // by 1800, the height allows 5000 and the width 8000; 5000 makes the drawing 90 pixels
        // high. The products are formed in 64 bits so that large sizes don't overflow.
        const int scale = (int)std::min((long long)ah * 50000 / (h + 200), (long long)aw * 80000 / (w + 200));
        HDC hdc = buffer.GetSafeHdc();
        // The mapping mode set below holds for the style only. Restoring the DC brings back pixel
        // units for the border and the final copy.
        const int saved = ::SaveDC(hdc);
        ::SetMapMode(hdc, MM_ANISOTROPIC);
        ::SetWindowExtEx(hdc, 100000, 100000, nullptr);
        ::SetViewportExtEx(hdc, scale, scale, nullptr);
        ::SetWindowOrgEx(hdc, total.left, total.top, nullptr);
        ::SetViewportOrgEx(hdc, ah / 5, (ah - (int)((long long)h * scale / 100000)) / 2, nullptr);
        epDrawEdgeStyle(hdc, m_pStyle.get(), m_pSheet, m_pScheme);
        ::RestoreDC(hdc, saved);
    }
    buffer.DrawBoder();
    buffer.EndPaint(SRCCOPY);
}
