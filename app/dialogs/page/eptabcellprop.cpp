// The cell pages of the table-properties dialog.
#include "app/dialogs/page/eptabcellprop.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"
#include "ui/controls/xddx.h"

namespace
{
// These bag item ids are also the ids under which the controls report to OnChangeNotify, so one
// number identifies both the control and the item to update. The lengths work the same way through
// kLengths.
constexpr WORD kCpTableGroupItemColour = 0x5713;
constexpr WORD kCpTableGroupItemTitleRows = 0x5714;
// Lengths show in hundredths of a millimetre, a quarter of the document unit.
constexpr int kCpUnitsPerShown = 4;
// In shown units: 1000 is 10.00 mm, or 4000 in the bag.
constexpr int kCpMaxLength = 1000;
constexpr int kCpMaxTitleRows = 10;
constexpr int kCpMillimetres = 0;

const DWORD kCpGroupBox = BS_GROUPBOX;

#include "app/dialogs/page/eptabcellprop.dlg.h"

void RegisterCellPropTemplates()
{
    epRegisterDialogTemplates(
        {{IDD_TABCELLPROP, kCpCellPropTemplate}, {IDD_TABFRAMEGRID, kCpFrameGridTemplate}});
}

// How many rows of kLengths each page uses, counted from the start.
constexpr int kCpFrameGridLengths = 5;
constexpr int kCpCellPropLengths = 9;
} // namespace

// The row index is also the index into m_lengths. The frame grid page uses just the first five
// rows, so a row that both pages need must go before the outer margins, and the counts above must
// change with it.
const epTabFrameGrid::Length epTabFrameGrid::kLengths[9] = {
    {IDC_CELLPROP_LEFT, 0x5705},       {IDC_CELLPROP_RIGHT, 0x5706},      {IDC_CELLPROP_TOP, 0x5707},
    {IDC_CELLPROP_BOTTOM, 0x5708},     {IDC_CELLPROP_LEADING, 0x5709},    {IDC_CELLPROP_OUTER_LEFT, 0x5701},
    {IDC_CELLPROP_OUTER_TOP, 0x5702},  {IDC_CELLPROP_OUTER_RIGHT, 0x5703}, {IDC_CELLPROP_OUTER_BOTTOM, 0x5704},
};

epTabFrameGrid::epTabFrameGrid(esPropGroup* group, CWnd* parent)
    : epTabFrameGrid(IDD_TABFRAMEGRID, group, parent, kCpFrameGridLengths)
{
}

epTabFrameGrid::epTabFrameGrid(UINT templateId, esPropGroup* group, CWnd* parent, int lengths)
    : xDialog(templateId, parent), m_pGroup(group), m_nLengths(lengths)
{
    RegisterCellPropTemplates();
}

// Edits past m_nLengths are never attached to a window, so every loop over m_lengths has to stop
// at the same bound.
void epTabFrameGrid::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // Attaching a numeric edit also checks it when the page saves.
    for (int i = 0; i < m_nLengths; i++) DDX_ControlEx(dx, kLengths[i].control, m_lengths[i]);
    DDX_Control(dx, IDC_CELLPROP_COLOR, m_colour);
    DDX_Control(dx, IDC_CELLPROP_TRANS, m_trans);
}

BOOL epTabFrameGrid::OnInitDialog()
{
    for (int i = 0; i < m_nLengths; i++) m_lengths[i].Format(0, kCpMaxLength, kCpMillimetres, 2, 1, -1);
    xDialog::OnInitDialog();
    for (int i = 0; i < m_nLengths; i++) m_lengths[i].SetID(kLengths[i].item);
    m_trans.SetColorButton(&m_colour);
    m_trans.SetID(IDC_CELLPROP_TRANS);
    m_colour.SetNotifyProtocol(kCpTableGroupItemColour);
    m_colour.EnableNoneButton(1, nullptr);
    for (int i = 0; i < m_nLengths; i++)
    {
        // An item the bag lacks leaves its edit greyed. The division drops the remainder: 400 and
        // 402 both show as 100, which is 1.00 mm. Showing a value does not by itself rewrite the
        // item here.
        esPropItem* item = m_pGroup ? m_pGroup->Find(kLengths[i].item) : nullptr;
        if (item)
            m_lengths[i].SetValue(item->GetIntValue() / kCpUnitsPerShown);
        else
            m_lengths[i].EnableWindow(FALSE);
    }
    // The transparency button acts on the colour item, so without that item both controls are
    // greyed.
    esPropItem* colour = m_pGroup ? m_pGroup->Find(kCpTableGroupItemColour) : nullptr;
    if (!colour)
    {
        EnableDlgItem(IDC_CELLPROP_COLOR, FALSE);
        EnableDlgItem(IDC_CELLPROP_TRANS, FALSE);
    }
    else if (colour->GetModifyState() == 1)
        m_colour.InitColor(colour->GetDWordValue());
    return TRUE;
}

// Only the low 8 bits of alpha count. With alpha 0x80 the scheme colour 0x3 becomes 0x8003, and
// the ARGB colour 0xFF112233 becomes 0x80112233.
DWORD epTabFrameGrid::ColourWithAlpha(DWORD colour, int alpha)
{
    if (colour == 0) return 0;
    const DWORD a = (DWORD)alpha & 0xFF;
    if (colour < 0x1000000) return (colour & ~0xFF00u) | (a << 8);
    return (colour & 0xFFFFFFu) | (a << 24);
}

// Turns a control's report into a bag update. Only items that the group already holds are updated,
// so a page never adds a property its table does not have, and without a group nothing happens.
BOOL epTabFrameGrid::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return TRUE;
    if (id == IDC_CELLPROP_TRANS)
    {
        esPropItem* colour = m_pGroup->Find(kCpTableGroupItemColour);
        // Without a background colour there is nothing to make transparent.
        if (!colour || colour->GetDWordValue() == 0) return TRUE;
        // Starts from the colour now in the bag, so an earlier colour change is kept and only its
        // alpha is replaced.
        m_pGroup->UpdateItem(kCpTableGroupItemColour, ColourWithAlpha(colour->GetDWordValue(), (int)value), 1);
        return TRUE;
    }
    if (id == kCpTableGroupItemColour || id == kCpTableGroupItemTitleRows)
    {
        if (m_pGroup->Find((WORD)id))
        {
            // The casts match how the items are read back: the colour as a DWORD, the row count as
            // an int.
            if (id == kCpTableGroupItemColour)
                m_pGroup->UpdateItem((WORD)id, (DWORD)value, 1);
            else
                m_pGroup->UpdateItem((WORD)id, (int)value, 1);
        }
        return TRUE;
    }
    // The reverse of the division in OnInitDialog: a shown 250 (2.50 mm) is stored as 1000.
    for (int i = 0; i < m_nLengths; i++)
        if (kLengths[i].item == id && m_pGroup->Find((WORD)id))
            m_pGroup->UpdateItem((WORD)id, (int)value * kCpUnitsPerShown, 1);
    return TRUE;
}

epTabCellProp::epTabCellProp(esPropGroup* group, CWnd* parent)
    : epTabFrameGrid(IDD_TABCELLPROP, group, parent, kCpCellPropLengths)
{
}

void epTabCellProp::DoDataExchange(CDataExchange* dx)
{
    epTabFrameGrid::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_CELLPROP_TITLEROWS, m_titleRows);
}

// The title rows are a plain count from 0 to 10, not a length, so they stay out of kLengths and
// are set up here without the factor of 4.
BOOL epTabCellProp::OnInitDialog()
{
    m_titleRows.Format(0, kCpMaxTitleRows, -1, 0, 0, 1);
    epTabFrameGrid::OnInitDialog();
    m_titleRows.SetID(kCpTableGroupItemTitleRows);
    esPropItem* rows = m_pGroup ? m_pGroup->Find(kCpTableGroupItemTitleRows) : nullptr;
    if (rows)
        m_titleRows.SetValue(rows->GetIntValue());
    else
    {
        // A table that is not anchored in a main text (a nested one) repeats no title rows.
        m_titleRows.EnableWindow(FALSE);
        EnableDlgItem(IDC_CELLPROP_TITLEROWS_LABEL, FALSE);
    }
    return TRUE;
}
