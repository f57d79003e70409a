// The axis style pages: the bag readers, the lines, grid and text pages. The X and Y axis page
// is in eptabaxis_xy.cpp.
#include "app/dialogs/function/eptabaxis.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Fills the lines, grid and text pages from a property bag and turns control changes into
// notifications for the holding dialog. OnInitDialog finds a group, reads its items through the
// axispage helpers and gives number edits and colour buttons the item id to report under. Their
// changes then reach the page's OnChangeNotify, while the text page first translates its combos
// and check boxes in OnCommand. A missing bag, group or item passes as a null pointer through the
// whole chain and ends as an empty or unselected control. Some values are stored in another unit
// than shown, so loading and notifying must stay exact opposites.
constexpr UINT kApIdsNoColour = 2443;
constexpr UINT kApIdsLabelStyles = 2246;
constexpr WORD kApAxisGroup = 0x0C00;
constexpr WORD kApPenGroup = 0x0500;

// ------------------------------------------------ the lines page
#include "app/dialogs/function/eptabaxis.dlg.h"

// Registers all three templates whichever page is made, and runs again for each page. It must have
// run before a page's window is created from its template.
void RegisterAxisPageTemplates()
{
    epRegisterDialogTemplates(
        {{IDD_AXIS_LINES, kLinesTemplate}, {IDD_AXIS_GRID, kGridTemplate}, {IDD_AXIS_TEXT, kTextTemplate}});
}

// A colour button of the pages: with the no-colour choice when asked.
void ApSetUpColour(xColorButtonEx& button, BOOL none)
{
    if (none) button.EnableNoneColorButton(1, esHelper::LoadAppString(kApIdsNoColour));
}

// Tells the dialog that holds the page.
BOOL ApPassUp(xDialog* page, UINT id, long value)
{
    // A page without a parent dialog drops the change, yet the caller still gets 1.
    if (xDialog* parent = page->GetParentDialog()) parent->OnChangeNotify(id, value);
    return 1;
}

// A check box from an item that holds one non-zero value.
void ApLoadCheck(xDialog* page, esPropGroup* group, UINT control, UINT id)
{
    esPropItem* item = axispage::FindItem(group, id);
    // A missing item and mixed values both show as unchecked, and so does a plain 0; the box has
    // no third state here.
    page->SetButtonCheck(control, item && axispage::HoldsOneValue(item) && axispage::ItemValue(item) ? 1 : 0);
}
} // namespace

// ---------------------------------------------------------------- the bag readers

esPropItem* axispage::FindItem(esPropGroup* group, UINT id)
{
    // Ids are cut to 16 bits for the lookup, so an item id must fit a WORD.
    return group ? group->Find((WORD)id) : nullptr;
}

bool axispage::HoldsOneValue(esPropItem* item)
{
    // Null gives false, so callers can pass the result of FindItem straight in without a test of
    // their own.
    return item && item->GetModifyState() <= 1;
}

long axispage::ItemValue(esPropItem* item)
{
    // Gives 0 for null and does not look at the modify state, so a mixed item still returns a
    // number. Callers that must not show such a number ask HoldsOneValue first.
    if (!item) return 0;
    if (dynamic_cast<esPropDWordItem*>(item)) return (long)item->GetDWordValue();
    return (long)item->GetIntValue();
}

void axispage::LoadNumEdit(esPropGroup* group, xNumEdit& edit, UINT id)
{
    esPropItem* item = FindItem(group, id);
    if (HoldsOneValue(item))
        edit.SetValue(ItemValue(item));
    else
        edit.SetEmpty();
    // Set whether or not a value was found, because what the user types into an empty edit is
    // still reported under this item.
    edit.SetID((int)id);
}

void axispage::LoadColorButton(esPropGroup* group, xColorButtonEx& button, UINT id)
{
    esPropItem* item = FindItem(group, id);
    // With a missing item or mixed values the button keeps the colour it had; the notify id below
    // is set in either case.
    if (HoldsOneValue(item)) button.InitColor((DWORD)ItemValue(item));
    button.SetNotifyProtocol(id);
}

void axispage::LoadComboSel(esPropGroup* group, CComboBox& combo, UINT id)
{
    esPropItem* item = FindItem(group, id);
    if (HoldsOneValue(item)) combo.SetCurSel((int)ItemValue(item));
}

// ---------------------------------------------------------------- the lines page

epTabAxisPage::epTabAxisPage(UINT templateId, esPropManager* bag, CWnd* parent)
    : xDialog(templateId, parent), m_pBag(bag)
{
    RegisterAxisPageTemplates();
}

esPropGroup* epTabAxisPage::FindGroup(WORD id) const
{
    // A null group is a normal result: FindItem accepts it, and the controls then load as if the
    // items were missing.
    return m_pBag ? m_pBag->FindGroup(id) : nullptr;
}

epTabAxisLines::epTabAxisLines(esPropManager* bag, CWnd* parent) : epTabAxisPage(IDD_AXIS_LINES, bag, parent) {}

void epTabAxisLines::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AXLN_WIDTH, m_width);
    DDX_Control(dx, IDC_AXLN_STYLE, m_penStyle);
    DDX_Control(dx, IDC_AXLN_COLOUR, m_penColour);
    DDX_Control(dx, IDC_AXLN_CAP, m_cap);
    DDX_Control(dx, IDC_AXLN_ARROWSIZE, m_arrowSize);
    DDX_Control(dx, IDC_AXLN_LONGWIDTH, m_longWidth);
    DDX_Control(dx, IDC_AXLN_LONGHEIGHT, m_longHeight);
    DDX_Control(dx, IDC_AXLN_LONGCOLOUR, m_longColour);
    DDX_Control(dx, IDC_AXLN_SHORTWIDTH, m_shortWidth);
    DDX_Control(dx, IDC_AXLN_SHORTCOLOUR, m_shortColour);
}

// The base call comes first because the members have to be attached to their controls, through
// DoDataExchange, before they are formatted or filled.
BOOL epTabAxisLines::OnInitDialog()
{
    xDialog::OnInitDialog();
    esPropGroup* pen = FindGroup(kApPenGroup);
    esPropGroup* axis = FindGroup(kApAxisGroup);

    // The bag holds the pen width in quarters of what the page shows.
    m_width.Format(0, 1000, 0, 2, TRUE, -1);
    // LoadNumEdit is not used here because the value needs dividing. A stored 40 shows as 10; the
    // division drops any remainder, so 42 shows as 10 too. OnChangeNotify multiplies back.
    esPropItem* width = axispage::FindItem(pen, 1286);
    if (axispage::HoldsOneValue(width))
        m_width.SetValue(axispage::ItemValue(width) / 4);
    else
        m_width.SetEmpty();
    m_width.SetID(1286);

    // The entries must exist before one can be selected, so InitItems comes before LoadComboSel
    // here and for the combos below.
    m_penStyle.InitItems(1287);
    axispage::LoadComboSel(pen, m_penStyle, 1287);

    // Without an opacity item the object has no colour of its own to show or take.
    ApSetUpColour(m_penColour, TRUE);
    esPropItem* opacity = axispage::FindItem(pen, 1284);
    esPropItem* colour = axispage::FindItem(pen, 1283);
    // Both items must hold one value. With a mixed opacity the button shows no loaded colour but
    // stays enabled, since enabling depends just on the item's presence.
    if (opacity && axispage::HoldsOneValue(opacity) && axispage::HoldsOneValue(colour))
        m_penColour.InitColor((DWORD)axispage::ItemValue(colour));
    m_penColour.SetNotifyProtocol(1283);
    m_penColour.EnableWindow(opacity != nullptr);

    m_cap.InitItems(1289, 0);
    axispage::LoadComboSel(pen, m_cap, 1289);
    m_arrowSize.InitItems(1291);
    esPropItem* size = axispage::FindItem(pen, 1291);
    // Stored sizes start at 1 and entries at 0: size 3 selects entry 2. A stored 0 becomes -1,
    // which selects nothing.
    if (axispage::HoldsOneValue(size)) m_arrowSize.SetCurSel((int)axispage::ItemValue(size) - 1);

    m_longWidth.Format(0, 1000, 0, 2, TRUE, -1);
    axispage::LoadNumEdit(axis, m_longWidth, 3106);
    m_longHeight.Format(50, 1000, 0, 2, FALSE, -1);
    axispage::LoadNumEdit(axis, m_longHeight, 3105);
    axispage::LoadColorButton(axis, m_longColour, 3107);
    m_shortWidth.Format(0, 1000, 0, 2, TRUE, -1);
    axispage::LoadNumEdit(axis, m_shortWidth, 3108);
    axispage::LoadColorButton(axis, m_shortColour, 3109);
    return TRUE;
}

// Undoes the two conversions of OnInitDialog before passing the change up. A pen width of 12 typed
// by the user goes out as 48, and arrow entry 2 as size 3. A new conversion on loading needs its
// counterpart here.
BOOL epTabAxisLines::OnChangeNotify(UINT id, long value)
{
    if (id == 1286) value *= 4;
    if (id == 1291) value += 1;
    return ApPassUp(this, id, value);
}

// ---------------------------------------------------------------- the grid page

epTabAxisGrid::epTabAxisGrid(esPropManager* bag, CWnd* parent) : epTabAxisPage(IDD_AXIS_GRID, bag, parent) {}

void epTabAxisGrid::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The three id arrays and the three member arrays share one index, so their order must stay
    // the same; OnInitDialog derives the item ids from that index as well.
    for (int i = 0; i < 3; ++i)
    {
        DDX_Control(dx, IDC_AXGR_WIDTHS[i], m_widths[i]);
        DDX_Control(dx, IDC_AXGR_STYLES[i], m_styles[i]);
        DDX_Control(dx, IDC_AXGR_COLOURS[i], m_colours[i]);
    }
    DDX_Control(dx, IDC_AXGR_BACKGROUND, m_background);
}

BOOL epTabAxisGrid::OnInitDialog()
{
    xDialog::OnInitDialog();
    esPropGroup* axis = FindGroup(kApAxisGroup);
    // The maximum, medium and minimum lines: three items apart.
    for (int i = 0; i < 3; ++i)
    {
        // Each line takes width, style and colour in that order: i = 0 gives 3121, 3122 and 3123,
        // and i = 2 gives 3127, 3128 and 3129. The background item 3130 follows directly.
        const UINT base = 3121 + 3 * (UINT)i;
        m_widths[i].Format(0, 1000, 0, 2, TRUE, -1);
        axispage::LoadNumEdit(axis, m_widths[i], base);
        m_styles[i].InitItems((int)base + 1);
        axispage::LoadComboSel(axis, m_styles[i], base + 1);
        axispage::LoadColorButton(axis, m_colours[i], base + 2);
    }
    // On this page the background is the one button offering no colour; the line colours must be
    // real ones.
    ApSetUpColour(m_background, TRUE);
    axispage::LoadColorButton(axis, m_background, 3130);
    return TRUE;
}

BOOL epTabAxisGrid::OnChangeNotify(UINT id, long value)
{
    // Grid values are stored as shown, so nothing is converted.
    return ApPassUp(this, id, value);
}

// ---------------------------------------------------------------- the text page

BEGIN_MESSAGE_MAP(epTabAxisText, xDialog)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabAxisText::epTabAxisText(esPropManager* bag, CWnd* parent) : epTabAxisPage(IDD_AXIS_TEXT, bag, parent) {}

void epTabAxisText::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AXTX_FONT, m_font);
    DDX_Control(dx, IDC_AXTX_SIZE, m_size);
    DDX_Control(dx, IDC_AXTX_STYLE, m_style);
    DDX_Control(dx, IDC_AXTX_COLOUR, m_colour);
}

BOOL epTabAxisText::OnInitDialog()
{
    xDialog::OnInitDialog();
    esPropGroup* axis = FindGroup(kApAxisGroup);
    // The list has to be filled before SelectFontID can find the stored font in it.
    m_font.FillFontList();
    esPropItem* font = axispage::FindItem(axis, 3112);
    if (axispage::HoldsOneValue(font)) m_font.SelectFontID((WORD)axispage::ItemValue(font));

    LoadComboboxStrings(IDC_AXTX_STYLE, kApIdsLabelStyles, 0, 1000);
    esPropItem* style = axispage::FindItem(axis, 3114);
    // Sets -1 explicitly for a missing item or mixed values, which clears the selection instead of
    // leaving it as it was.
    m_style.SetCurSel(axispage::HoldsOneValue(style) ? (int)axispage::ItemValue(style) : -1);

    m_size.SetupList();
    esPropItem* size = axispage::FindItem(axis, 3113);
    if (axispage::HoldsOneValue(size)) m_size.SetFontSize((int)axispage::ItemValue(size));

    axispage::LoadColorButton(axis, m_colour, 3115);
    ApLoadCheck(this, axis, IDC_AXTX_UNITSABOVE, 3137);
    ApLoadCheck(this, axis, IDC_AXTX_XLABELS, 3142);
    ApLoadCheck(this, axis, IDC_AXTX_YLABELS, 3143);
    ApLoadCheck(this, axis, IDC_AXTX_ORIGIN, 3141);
    return TRUE;
}

BOOL epTabAxisText::OnChangeNotify(UINT id, long value)
{
    return ApPassUp(this, id, value);
}

// These combos and check boxes report by control id, so this maps them to item ids and sends them
// through OnChangeNotify. The base class gets the command afterwards, whether or not a branch took
// it.
BOOL epTabAxisText::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_AXTX_FONT)
    {
        WORD fontId = 0;
        // Nothing is sent unless the selection yields a font id.
        if (m_font.GetSelFontID(fontId)) OnChangeNotify(3112, fontId);
    }
    else if (code == CBN_SELCHANGE && id == IDC_AXTX_SIZE)
    {
        const int size = m_size.GetFontSizeFromSel();
        // A selection that gives no size of at least 1 is not sent, so the dialog keeps its former
        // size.
        if (size >= 1) OnChangeNotify(3113, size);
    }
    else if (code == CBN_SELCHANGE && id == IDC_AXTX_STYLE)
    {
        const int index = m_style.GetCurSel();
        if (index >= 0) OnChangeNotify(3114, index);
    }
    else if (code == BN_CLICKED && id == IDC_AXTX_UNITSABOVE)
    {
        OnChangeNotify(3137, GetButtonCheck(id, FALSE) ? 1 : 0);
    }
    else if (code == BN_CLICKED &&
             (id == IDC_AXTX_XLABELS || id == IDC_AXTX_YLABELS || id == IDC_AXTX_ORIGIN))
    {
        // The item ids do not follow the order of the controls: the origin box maps to 3141, below
        // the two label boxes.
        const UINT item = id == IDC_AXTX_XLABELS ? 3142 : id == IDC_AXTX_YLABELS ? 3143 : 3141;
        // Just the checked state sends 1; an indeterminate box counts as off.
        OnChangeNotify(item, GetButtonCheck(id, TRUE) == 1 ? 1 : 0);
    }
    return xDialog::OnCommand(wParam, lParam);
}

// Windows can ask for the size of an owner-drawn combo while the dialog is still being created,
// before DoDataExchange has attached the members. Until then the handle is null and the request
// goes to the base class.
void epTabAxisText::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (id == IDC_AXTX_FONT && m_font.GetSafeHwnd())
        m_font.MeasureItem(item);
    else if (id == IDC_AXTX_SIZE && m_size.GetSafeHwnd())
        m_size.MeasureItem(item);
    else
        xDialog::OnMeasureItem(id, item);
}
