// The character spacing page of the font dialog.
#include "app/dialogs/text/eptabcharoffset.h"
#include "app/dialogs/controls/epitemrect.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <cstdlib>

#include "app/dialogs/text/epdlgfont.h"
#include "document/core/esprop.h"

namespace
{
constexpr WORD kIdsWidthPresets = 2351;
constexpr WORD kIdsSpacingKinds = 2349;
constexpr WORD kIdsPositionKinds = 2350;
// Serves twice: the number of fixed widths in the table below, and the list index of the custom
// entry that follows them.
constexpr int kCustomWidth = 10;
// Positions here are list positions, so the order must match the strings loaded into the preset
// list.
constexpr int kWidthPresets[kCustomWidth] = {200, 150, 100, 90, 80, 70, 60, 50, 40, 30};

// Unit kinds of xNumEdit::Format.
constexpr int kUnitPercent = 2;
constexpr int kUnitSpacing = 4;

// The group box comes last, below the controls it frames, so that clicks reach the controls.
#include "app/dialogs/text/eptabcharoffset.dlg.h"

void RegisterCharOffsetTemplate()
{
    epRegisterDialogTemplate(IDD_FONT_CHAROFFSET, kCoTemplate);
}

} // namespace

// Draws nothing unless the page's parent dialog is an epDlgFont, since that dialog owns the sample
// font and does the drawing.
void epDrawFontPagePreview(xDialog* page, CDC* dc, BOOL update)
{
    auto* dialog = DYNAMIC_DOWNCAST(epDlgFont, page ? page->GetParentDialog() : nullptr);
    if (!dialog || !dc) return;
    if (update) dialog->UpdateSampleFont();
    RECT area = epItemRectIn(page, IDC_FONT_PREVIEW, RECT{23, 275, 417, 374});
    dialog->DrawPreview(dc, &area);
}

BEGIN_MESSAGE_MAP(epTabCharOffset, xDialog)
ON_CBN_SELCHANGE(IDC_CHAROFF_WIDTH_PRESET, OnSelchangeWidth)
ON_CBN_SELCHANGE(IDC_CHAROFF_SPACING_KIND, OnSelchangeSpacingKind)
ON_CBN_SELCHANGE(IDC_CHAROFF_POSITION_KIND, OnSelchangePositionKind)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabCharOffset::epTabCharOffset(CWnd* parent) : xDialog(IDD_FONT_CHAROFFSET, parent)
{
    // The template has to be registered before the dialog window is created from it.
    RegisterCharOffsetTemplate();
}

void epTabCharOffset::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHAROFF_WIDTH_PRESET, m_widthPreset);
    DDX_Control(dx, IDC_CHAROFF_SPACING_KIND, m_spacingKind);
    DDX_Control(dx, IDC_CHAROFF_POSITION_KIND, m_positionKind);
    DDX_Control(dx, IDC_CHAROFF_WIDTH, m_width);
    DDX_Control(dx, IDC_CHAROFF_SPACING, m_spacing);
    DDX_Control(dx, IDC_CHAROFF_POSITION, m_position);
    DDX_Control(dx, IDC_CHAROFF_MARGINS, m_margins);
}

BOOL epTabCharOffset::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The frame only gives the preview's place: the page draws the preview there itself.
    if (CWnd* frame = GetDlgItem(IDC_FONT_PREVIEW)) frame->ShowWindow(SW_HIDE);
    m_width.Format(30, 500, kUnitPercent, 0, FALSE, -1);
    m_spacing.Format(0, 1000, kUnitSpacing, 1, FALSE, -1);
    m_margins.Format(0, 5000, kUnitPercent, 1, FALSE, -1);
    m_position.Format(0, 500, kUnitPercent, 1, FALSE, -1);
    // Each edit takes the id of the item it shows. OnChangeNotify relies on this: the id it
    // receives picks the case and also finds the item in the group.
    m_width.SetID(EP_FI_WIDTH);
    m_spacing.SetID(EP_FI_SPACING);
    m_position.SetID(EP_FI_POSITION);
    m_margins.SetID(EP_FI_MARGINS);
    LoadComboboxStrings(IDC_CHAROFF_WIDTH_PRESET, kIdsWidthPresets, -1, 1000);
    LoadComboboxStrings(IDC_CHAROFF_SPACING_KIND, kIdsSpacingKinds, -1, 3);
    LoadComboboxStrings(IDC_CHAROFF_POSITION_KIND, kIdsPositionKinds, -1, 3);
    return TRUE;
}

BOOL epTabCharOffset::CheckDDX()
{
    if (!xDialog::CheckDDX()) return FALSE;
    for (xNumEdit* edit : {&m_width, &m_spacing, &m_position, &m_margins})
        if (!edit->IsValidState(TRUE)) return FALSE;
    return TRUE;
}

// Index 0 gives 200 and index 3 gives 90. The custom entry, and -1 for no selection, fall back to
// the remembered width.
int epTabCharOffset::WidthFromPreset(int index) const
{
    return index >= 0 && index < kCustomWidth ? kWidthPresets[index] : m_nLastWidth;
}

// Needs an exact match: 90 gives entry 3, while 95 gives 10, the custom entry.
int epTabCharOffset::PresetFromWidth(int width)
{
    for (int i = 0; i < kCustomWidth; ++i)
        if (kWidthPresets[i] == width) return i;
    return kCustomWidth;
}

// Looks items up through m_pGroup, which must be set first. The amount is shown without its sign,
// because the kind already tells the direction: kind 2 with a stored -50 shows 50 and sets last to
// 50. With kind 0, or no single kind, last keeps its value and the edit is disabled; a kind
// without a single amount leaves the edit empty.
void epTabCharOffset::LoadKind(WORD kindItem, WORD amountItem, CComboBox& kind, xNumEdit& edit, int& last)
{
    if (esPropItem* k = epSingleItem(m_pGroup, kindItem))
    {
        const int value = epFontItemValue(k);
        kind.SetCurSel(value);
        if (value != 0)
        {
            if (esPropItem* amount = epSingleItem(m_pGroup, amountItem))
            {
                last = std::abs(epFontItemValue(amount));
                edit.SetValue(last);
            }
            else
                edit.SetEmpty();
        }
        else
            edit.EnableWindow(FALSE);
    }
    else
    {
        kind.SetCurSel(-1);
        edit.EnableWindow(FALSE);
    }
}

void epTabCharOffset::LoadFromGroup(esPropGroup* group)
{
    m_pGroup = nullptr; // nothing below is a user's change
    if (esPropItem* width = epSingleItem(group, EP_FI_WIDTH))
    {
        const int v = epFontItemValue(width);
        // A stored 0 stands for the normal width, so it is shown as 100 and selects entry 2. The
        // handlers turn 100 back into 0 when they write.
        m_nLastWidth = v == 0 ? 100 : v;
        m_widthPreset.SetCurSel(PresetFromWidth(m_nLastWidth));
        m_width.SetValue(m_nLastWidth);
    }
    else
        m_width.EnableWindow(FALSE);
    // LoadKind reads the items through the member, so it must be set before the two calls.
    m_pGroup = group;
    LoadKind(EP_FI_SPACING_KIND, EP_FI_SPACING, m_spacingKind, m_spacing, m_nLastSpacing);
    LoadKind(EP_FI_POSITION_KIND, EP_FI_POSITION, m_positionKind, m_position, m_nLastPosition);
    if (esPropItem* margins = epSingleItem(group, EP_FI_MARGINS))
        m_margins.SetValue(epFontItemValue(margins));
}

// Does nothing while the page has no group or the group lacks the item. State 0 marks the item as
// modified.
void epTabCharOffset::WriteItem(WORD id, int value)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item) return;
    item->SetValue(value);
    item->SetModifyState(0);
}

// The custom entry starts from the remembered width and selects the whole text, so that typing
// replaces it.
void epTabCharOffset::OnSelchangeWidth()
{
    if (!m_pGroup) return;
    const int index = m_widthPreset.GetCurSel();
    if (index < 0) return;
    const int w = WidthFromPreset(index);
    m_width.EnableWindow(TRUE);
    m_width.SetValue(w);
    if (index == kCustomWidth)
    {
        m_width.SetSel(0, -1);
        m_width.SetFocus();
    }
    WriteItem(EP_FI_WIDTH, w == 100 ? 0 : w);
    UpdatePreview();
}

// Entry 0 or no selection empties the edit and stores 0. Otherwise the remembered amount comes
// back, signed by the entry: with 30 remembered, entry 1 stores 30 and entry 2 stores -30.
void epTabCharOffset::OnKindChanged(CComboBox& kind, xNumEdit& edit, int last, WORD item)
{
    if (!m_pGroup) return;
    const int index = kind.GetCurSel();
    edit.EnableWindow(index > 0);
    if (index <= 0)
    {
        edit.SetEmpty();
        WriteItem(item, 0);
    }
    else
    {
        edit.SetValue(last);
        edit.SetSel(0, -1);
        edit.SetFocus();
        WriteItem(item, index == 2 ? -last : last);
    }
    UpdatePreview();
}

void epTabCharOffset::OnSelchangeSpacingKind()
{
    OnKindChanged(m_spacingKind, m_spacing, m_nLastSpacing, EP_FI_SPACING);
}

void epTabCharOffset::OnSelchangePositionKind()
{
    OnKindChanged(m_positionKind, m_position, m_nLastPosition, EP_FI_POSITION);
}

BOOL epTabCharOffset::OnChangeNotify(UINT id, long value)
{
    // Without a group the notification is dropped, so filling the width edit during loading writes
    // nothing.
    if (!m_pGroup || !m_pGroup->Find((WORD)id)) return 0;
    const int v = (int)value;
    switch (id)
    {
    case EP_FI_WIDTH:
        m_nLastWidth = v;
        // A typed width moves the list to the custom entry even when a preset has the same number.
        // Typing 90 shows entry 10, while loading 90 shows entry 3.
        if (m_widthPreset.GetCurSel() != kCustomWidth) m_widthPreset.SetCurSel(kCustomWidth);
        WriteItem(EP_FI_WIDTH, v == 100 ? 0 : v);
        break;
    case EP_FI_SPACING:
        m_nLastSpacing = v;
        // The remembered amount stays unsigned; the sign is added for the item alone. Typing 25
        // under entry 2 remembers 25 and stores -25.
        WriteItem(EP_FI_SPACING, m_spacingKind.GetCurSel() == 2 ? -v : v);
        break;
    case EP_FI_POSITION:
        m_nLastPosition = v;
        WriteItem(EP_FI_POSITION, m_positionKind.GetCurSel() == 2 ? -v : v);
        break;
    case EP_FI_MARGINS:
        WriteItem(EP_FI_MARGINS, v);
        break;
    default:
        return 0;
    }
    UpdatePreview();
    return 0;
}

// Draws at once through a client DC instead of waiting for a paint message. TRUE rebuilds the
// sample font first, so the item must already be written when this is called.
void epTabCharOffset::UpdatePreview()
{
    CClientDC dc(this);
    epDrawFontPagePreview(this, &dc, TRUE);
}

void epTabCharOffset::OnPaint()
{
    // The paint DC also validates the window's update region; without it Windows would keep
    // sending WM_PAINT. A repaint changes no item, so the sample font is used as it is.
    CPaintDC dc(this);
    epDrawFontPagePreview(this, &dc, FALSE);
}
