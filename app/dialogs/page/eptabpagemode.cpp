// The page-layout tab of the page setup dialog.
#include "app/dialogs/page/eptabpagemode.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/page/epdlgpageprop.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"

namespace
{
// Edits the layout mode, paging line, spacing, booklet size and section start kept in a property
// bag. LoadValues copies the bag into members and controls, and the handlers then change the
// members, adapt the controls to the mode and have the owner redraw the preview. CheckDDX is the
// one place that writes back, and it stores only the items the current mode uses, so the others
// keep their earlier values. The list positions are themselves the stored values, so the order in
// which the lists are filled matters.
constexpr WORD kPmPageGroup = 0x3300;
constexpr WORD kPmSectionStart = 0x3301;
constexpr WORD kPmIdsSectionStarts = 3144; // 3144 to 3146
constexpr WORD kPmIdsModes = 3180;         // 3180 to 3186 for modes 0 to 6
constexpr WORD kPmIdsAllInOneBooklet = 3187;
// A stored line colour of 0 is shown as this colour-set entry.
constexpr DWORD kPmDefaultLineColour = 65281;

// The spacing is in tenths of a millimetre, shown as centimetres with two decimals.
constexpr int kPmSpacingMax = 10000;
constexpr int kPmUnitCentimetre = 1;

// Tab order is template order. The spacing pair is moved onto the booklet pair when the tab
// opens: the two are never shown together.
#include "app/dialogs/page/eptabpagemode.dlg.h"

void RegisterPageModeTemplate()
{
    epRegisterDialogTemplate(IDD_PAGEMODE, kPageModeTemplate);
}

// A null manager, a missing group and a missing item all give null. LoadValues then leaves the
// matching member or control at its default.
esPropItem* PageModeItem(esPropManager* manager, WORD group, WORD id)
{
    esPropGroup* g = manager ? manager->FindGroup(group) : nullptr;
    return g ? g->Find(id) : nullptr;
}
} // namespace

BEGIN_MESSAGE_MAP(epTabPageMode, xDialog)
ON_CBN_SELCHANGE(IDC_PAGEMODE_MODE, OnModeSelchange)
ON_BN_CLICKED(IDC_PAGEMODE_LINEON, OnLineOnClicked)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabPageMode::epTabPageMode(esPropManager* manager, epDlgPageProp* owner, CWnd* parent)
    : xDialog(IDD_PAGEMODE, parent), m_pManager(manager), m_pOwner(owner)
{
    RegisterPageModeTemplate();
}

void epTabPageMode::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAGEMODE_SECTION, m_section);
    DDX_Control(dx, IDC_PAGEMODE_MODE, m_mode);
    DDX_Control(dx, IDC_PAGEMODE_BOOKLET, m_booklet);
    DDX_Control(dx, IDC_PAGEMODE_SPACING, m_spacing);
    DDX_Control(dx, IDC_PAGEMODE_LINESTYLE, m_lineStyle);
    DDX_Control(dx, IDC_PAGEMODE_LINEWIDTH, m_lineWidth);
    DDX_Control(dx, IDC_PAGEMODE_COLOUR, m_colour);
    DDX_NUM(dx, m_spacing, m_nSpacing);
}

BOOL epTabPageMode::OnInitDialog()
{
    // The base call runs the data exchange that attaches the control members, so the lists and
    // formats can be set only after it.
    xDialog::OnInitDialog();
    m_spacing.Format(0, kPmSpacingMax, kPmUnitCentimetre, 2, TRUE, -1);
    for (int i = 0; i < 7; ++i) m_mode.AddString(eString((WORD)(kPmIdsModes + i)));
    m_mode.SetCurSel(0);
    for (int i = 0; i < 3; ++i) m_section.AddString(eString((WORD)(kPmIdsSectionStarts + i)));
    m_section.SetCurSel(0);
    m_booklet.AddString(eString(kPmIdsAllInOneBooklet));
    // Entry 0 is followed by 4, 8 and so on to 60, which makes 15 more and kBookletEntries in all.
    // Position times four is the sheet count: position 3 is 12 sheets.
    m_booklet.SetItemData(0, 0);
    for (int sheets = 4; sheets <= 60; sheets += 4)
    {
        zwstr text;
        text.Format(u"%d", sheets);
        const int at = m_booklet.AddString(text.GetString());
        if (at >= 0) m_booklet.SetItemData(at, (DWORD_PTR)sheets);
    }
    m_lineWidth.InitItems(IDC_PAGEMODE_LINEWIDTH, TRUE);
    m_lineStyle.InitItems(IDC_PAGEMODE_LINESTYLE);
    m_lineWidth.SetCurSel(0);
    m_lineStyle.SetCurSel(0);
    // The lists must be filled by now, because LoadValues selects entries by position.
    LoadValues();
    m_colour.SetNotifyProtocol(IDC_PAGEMODE_COLOUR);
    m_spacing.SetID(ES_PROP_TWINGAP);
    // The spacing pair takes the booklet pair's place.
    RECT label{}, list{}, edit{};
    // The pair is moved only when all three places are known. SWP_NOSIZE makes the two zero sizes
    // count for nothing, so each window keeps its own.
    if (GetItemRect(IDC_PAGEMODE_LABEL_BOOKLET, &label) && GetItemRect(IDC_PAGEMODE_BOOKLET, &list) &&
        GetItemRect(IDC_PAGEMODE_SPACING, &edit))
    {
        if (CWnd* w = GetDlgItem(IDC_PAGEMODE_LABEL_SPACING))
            w->SetWindowPos(nullptr, label.left, label.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_spacing.SetWindowPos(nullptr, list.left, list.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Comes last because it depends on the mode and line state that LoadValues has read.
    UpdateControls();
    return TRUE;
}

void epTabPageMode::LoadValues()
{
    // A value outside the list is pulled to the nearest entry: a stored 7 selects entry 2, and
    // CheckDDX then stores 2.
    if (esPropItem* item = PageModeItem(m_pManager, kPmPageGroup, kPmSectionStart))
        m_section.SetCurSel(std::clamp(item->GetIntValue(), 0, 2));
    const auto master = [&](WORD id) { return PageModeItem(m_pManager, ES_PROP_MASTER, id); };
    if (esPropItem* item = master(ES_PROP_DAIS)) m_nMode = std::clamp(item->GetIntValue(), 0, 6);
    m_mode.SetCurSel(m_nMode);
    if (esPropItem* item = master(ES_PROP_TWINGAP)) m_nSpacing = item->GetIntValue();
    // Showing the value can report back into m_nSpacing, so the loaded number is kept aside and
    // restored.
    const int spacing = m_nSpacing;
    m_spacing.SetValue(spacing);
    m_nSpacing = spacing;
    // Exactly 1 means on; another non-zero value counts as off.
    if (esPropItem* item = master(ES_PROP_LINEON)) m_bLineOn = item->GetIntValue() == 1;
    SetButtonCheck(IDC_PAGEMODE_LINEON, m_bLineOn);
    DWORD colour = 0;
    if (esPropItem* item = master(ES_PROP_LINECOLOR)) colour = item->GetDWordValue();
    m_colour.SetColor(colour ? colour : kPmDefaultLineColour);
    if (esPropItem* item = master(ES_PROP_LINESTYLE))
        m_nLineStyle = std::clamp(item->GetIntValue(), 0, epLineStyleComboBox::kCount - 1);
    m_lineStyle.SetCurSel(m_nLineStyle);
    if (esPropItem* item = master(ES_PROP_LINEWIDTH)) m_nLineWidth = std::clamp(item->GetIntValue(), 0, 15);
    m_lineWidth.SetCurSel(m_nLineWidth);
    // The item holds the list position, not the number of sheets.
    if (esPropItem* item = master(ES_PROP_BOOKLET)) m_booklet.SetCurSel(std::clamp(item->GetIntValue(), 0, kBookletEntries - 1));
}

void epTabPageMode::UpdateControls()
{
    // Modes 0 and 1 show none of the optional controls. Mode 2 shows the line group alone, modes 3
    // and 4 add the spacing, and modes 5 and 6 add the booklet list instead. The spacing and
    // booklet pairs share one place, so their modes must not overlap.
    const bool lineGroup = m_nMode >= 2;
    for (UINT id : {IDC_PAGEMODE_LINEON, IDC_PAGEMODE_LABEL_STYLE, IDC_PAGEMODE_LABEL_COLOUR, IDC_PAGEMODE_LABEL_WIDTH,
                    IDC_PAGEMODE_COLOUR, IDC_PAGEMODE_LINEWIDTH, IDC_PAGEMODE_LINESTYLE})
        VisibleDlgItem(id, lineGroup);
    // The line's look needs both a mode with a line and the line switched on. With the line off
    // these stay visible but disabled.
    for (UINT id : {IDC_PAGEMODE_COLOUR, IDC_PAGEMODE_LINEWIDTH, IDC_PAGEMODE_LINESTYLE})
        EnableDlgItem(id, lineGroup && m_bLineOn);
    const bool spacing = m_nMode == 3 || m_nMode == 4;
    VisibleDlgItem(IDC_PAGEMODE_LABEL_SPACING, spacing);
    VisibleDlgItem(IDC_PAGEMODE_SPACING, spacing);
    const bool booklet = m_nMode == 5 || m_nMode == 6;
    VisibleDlgItem(IDC_PAGEMODE_LABEL_BOOKLET, booklet);
    VisibleDlgItem(IDC_PAGEMODE_BOOKLET, booklet);
}

DWORD epTabPageMode::GetLineColor() const
{
    return m_colour.GetColor();
}

void epTabPageMode::OnModeSelchange()
{
    const int sel = m_mode.GetCurSel();
    if (sel < 0) return;
    m_nMode = sel;
    UpdateControls();
    RepaintPreview();
}

void epTabPageMode::OnLineOnClicked()
{
    // The member is refreshed first, since UpdateControls and CheckDDX read it and not the button.
    m_bLineOn = GetButtonCheck(IDC_PAGEMODE_LINEON, TRUE) == 1;
    UpdateControls();
    RepaintPreview();
}

BOOL epTabPageMode::OnChangeNotify(UINT id, long value)
{
    if (id == IDC_PAGEMODE_LINESTYLE)
        m_nLineStyle = (int)value;
    else if (id == ES_PROP_TWINGAP)
        m_nSpacing = (int)value;
    // Other ids, such as the colour button's, change no member but still repaint; CheckDDX asks
    // the colour, style and width controls directly.
    RepaintPreview();
    return 0;
}

BOOL epTabPageMode::CheckDDX()
{
    // Text in a hidden or disabled spacing edit is not checked here, as the current mode gives the
    // user no way to correct it.
    const bool spacingShown = m_spacing.IsWindowEnabled() && m_spacing.IsWindowVisible();
    if (spacingShown && !m_spacing.IsValidState(TRUE)) return 0;
    if (!xDialog::CheckDDX()) return 0;
    esPropGroup* master = m_pManager ? m_pManager->FindGroup(ES_PROP_MASTER) : nullptr;
    esPropGroup* page = m_pManager ? m_pManager->FindGroup(kPmPageGroup) : nullptr;
    const int section = m_section.GetCurSel();
    // The section start belongs to the page group, so it is stored even when the master group is
    // absent.
    if (page && section >= 0) page->UpdateItem(kPmSectionStart, section, 1);
    if (!master) return 1;
    master->UpdateItem(ES_PROP_DAIS, m_nMode, 1);
    // For modes 0 and 1 the stored spacing and line items stay untouched. Mode 2 does store the
    // spacing, though its edit is hidden, and writes back the number held in m_nSpacing.
    if (m_nMode >= 2)
    {
        master->UpdateItem(ES_PROP_TWINGAP, m_nSpacing, 1);
        master->UpdateItem(ES_PROP_LINEON, m_bLineOn ? 1 : 0, 1);
        // Switching the line off stores only that; the colour, style and width in the bag survive
        // for when it is switched on again.
        if (m_bLineOn)
        {
            master->UpdateItem(ES_PROP_LINECOLOR, (DWORD)GetLineColor(), 1);
            // A list without a selection returns -1, which is stored as 0.
            master->UpdateItem(ES_PROP_LINESTYLE, std::max(0, m_lineStyle.GetCurSel()), 1);
            master->UpdateItem(ES_PROP_LINEWIDTH, std::max(0, m_lineWidth.GetCurSel()), 1);
        }
    }
    const int booklet = m_booklet.GetCurSel();
    if ((m_nMode == 5 || m_nMode == 6) && booklet >= 0) master->UpdateItem(ES_PROP_BOOKLET, booklet, 1);
    return 1;
}

void epTabPageMode::RepaintPreview()
{
    if (!m_hWnd || !m_pOwner) return;
    RECT area;
    if (!GetItemRect(IDC_PAGEMODE_PREVIEW, &area)) return;
    // Draws at once into the client area instead of waiting for a paint message, so the preview
    // follows each change directly.
    CClientDC dc(this);
    m_pOwner->DrawPreview(&dc, area);
}

void epTabPageMode::OnPaint()
{
    CPaintDC dc(this);
    RECT area;
    if (m_pOwner && GetItemRect(IDC_PAGEMODE_PREVIEW, &area)) m_pOwner->DrawPreview(&dc, area);
}

// Windows asks for the item height while an owner-drawn combo box is being created, before the
// data exchange has attached the members. The request is therefore passed on by control id, not
// through the control's window.
void epTabPageMode::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (idCtl == IDC_PAGEMODE_LINESTYLE)
        m_lineStyle.MeasureItem(item);
    else if (idCtl == IDC_PAGEMODE_LINEWIDTH)
        m_lineWidth.MeasureItem(item);
    else
        xDialog::OnMeasureItem(idCtl, item);
}
