// The interaction page of the animation settings: what starts the animation, the close-up it
// plays with, and where the show goes when it ends.
#include "app/slideshow/eptabaction.h"
#include "app/shell/services/epdialogtemplate.h"

#include "app/dialogs/shape/eptabgroupprop.h"
#include "base/zarray.h"
#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/estmplmark.h"
#include "document/scene/elfxpage.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xtab.h"

namespace
{
// Edits when an animation starts, how its close-up looks and where the show goes afterwards.
// OnInitDialog attaches the fields, fills the page and bookmark lists and then loads the property
// group; after that each change is written back as its notification arrives. Source, destination
// and style are also kept in members, because UpdateEnables derives from these three which
// controls can be used or seen. Number fields and the colour button report under property item
// ids, so most of their changes need no translation. CheckDDX is the closing test that refuses
// fields holding text out of range.
constexpr int kIntSource = 5014, kIntNumber = 5000, kIntNumberLabel = 5327, kIntDelay = 5001, kIntBasis = 5002;
constexpr int kIntBasisLabel = 5632, kIntBasisRange = 5765, kIntStyle = 5031, kIntFocus = 5028, kIntAlpha = 5029;
constexpr int kIntColour = 821, kIntDuration = 5003, kIntDestination = 5030, kIntPage = 5013, kIntBookmark = 5032;
constexpr int kIntNoReturn = 5048, kIntReplay = 5049, kIntAsync = 5088;
constexpr WORD kIntItemSource = 0x8602, kIntItemDestination = 0x8603, kIntItemNumber = 0x8604, kIntItemPage = 0x8605;
constexpr WORD kIntItemBookmark = 0x8606, kIntItemReplay = 0x8607, kIntItemNoReturn = 0x8608, kIntItemBasis = 0x8609;
constexpr WORD kIntItemDelay = 0x860A, kIntItemAsync = 0x860B, kIntItemFocus = 0x860C, kIntItemStyle = 0x860D;
constexpr WORD kIntItemColour = 0x860E, kIntItemDuration = 0x860F;
// The transparency field tells its changes under this id.
constexpr UINT kIntAlphaNotify = 1284;
// The focus field shows the stored value plus this; a stored 0 shows 90.
constexpr int kIntFocusShift = 49, kIntFocusDefault = 90, kIntFocusMaxStored = 251;
constexpr DWORD kIntNum = WS_TABSTOP | ES_AUTOHSCROLL;

#include "app/slideshow/eptabinteration.dlg.h"

// The entry whose item data is the value; -1 for none or zero.
int EntryOfData(CWnd* dialog, int combo, int value)
{
    if (!value) return -1;
    const int count = (int)dialog->SendDlgItemMessage(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++)
        if ((int)dialog->SendDlgItemMessage(combo, CB_GETITEMDATA, (WPARAM)i, 0) == value) return i;
    return -1;
}

// Values below zero count as mixed and empty the field, which HoldsInvalid later lets pass.
void LoadEdit(xNumEdit& edit, esPropGroup* group, WORD item)
{
    const int value = epActionItemValue(group, item, -1);
    if (value >= 0)
        edit.SetValue(value);
    else
        edit.SetEmpty();
}

// A field that holds text the range refuses; an empty field passes.
bool HoldsInvalid(xNumEdit& edit)
{
    return edit.GetSafeHwnd() && !edit.IsEmpty() && !edit.UpdateData(FALSE);
}
} // namespace

epTabInteration::epTabInteration(elfXPage* page, esPropGroup* group, CWnd* parent)
    : xDialog(IDD_TAB_ACTION_INTERACTION, parent), m_pPage(page), m_pGroup(group)
{
    epRegisterDialogTemplate(IDD_TAB_ACTION_INTERACTION, kIntInteractionTemplate);
}

BOOL epTabInteration::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Without a page nothing is attached or filled, since FillTargets goes through m_pPage.
    // CheckDDX makes the same test.
    if (!m_pPage) return TRUE;
    m_number.SubclassDlgItem(kIntNumber, this);
    m_delay.SubclassDlgItem(kIntDelay, this);
    m_basis.SubclassDlgItem(kIntBasis, this);
    m_focus.SubclassDlgItem(kIntFocus, this);
    m_duration.SubclassDlgItem(kIntDuration, this);
    m_alpha.SubclassDlgItem(kIntAlpha, this);
    m_colour.SubclassDlgItem(kIntColour, this);
    m_number.Format(0, 100, -1, 0, 0, 1);
    m_delay.Format(0, 200, -1, 0, 0, 1);
    m_basis.Format(0, 100, -1, 0, 0, 1);
    // Seconds with two decimals, and the focus as a percentage.
    m_duration.Format(0, 250, 10, 2, 0, 5);
    // The limits agree with the stored range: 50 - 49 = 1 and 300 - 49 = 251.
    m_focus.Format(50, 300, 2, 0, 0, 1);
    // These ids come back in OnChangeNotify, which uses them directly as the item to write.
    m_number.SetID(kIntItemNumber);
    m_delay.SetID(kIntItemDelay);
    m_basis.SetID(kIntItemBasis);
    m_focus.SetID(kIntItemFocus);
    m_duration.SetID(kIntItemDuration);
    m_alpha.SetID(kIntAlphaNotify);
    m_colour.SetNotifyProtocol(kIntItemColour);
    m_colour.EnableNoneButton(1, nullptr);
    m_colour.InitColor(0);
    // Ties the transparency field to the colour button, so a change of either is stored by writing
    // the button's colour.
    m_alpha.SetColorButton(&m_colour);
    m_focus.SetValue(kIntFocusDefault);
    m_duration.SetValue(150);
    m_number.SetValue(0);
    m_delay.SetValue(0);
    m_basis.SetValue(0);
    FillTargets();
    epActionAddEntries(this, kIntSource, {3780, 3781, 3782, 3783, 3784});
    epActionAddEntries(this, kIntDestination, {3749, 3760, 3761, 3762, 3763, 3764, 3765});
    epActionAddEntries(this, kIntStyle, {3766, 3767, 3768, 3769, 3770});
    SendDlgItemMessage(kIntStyle, CB_SETCURSEL, 0, 0);
    // Must come last: LoadItems selects by index and by item data, so the entries have to be in
    // the lists first.
    LoadItems();
    return TRUE;
}

// Each entry carries its page id or bookmark name index as item data. The group stores that
// number, so position in the list does not matter.
void epTabInteration::FillTargets()
{
    esPageList* pages = m_pPage->GetPPL();
    if (!pages) return;
    pages->EnumPage([this](esDocPage* page) {
        const WORD id = page ? page->GetPageID() : 0;
        // A page with id 0 could not be found again, because EntryOfData takes 0 as no value.
        if (!id) return 0;
        zwstr name;
        page->GetSliceName(name, -1, nullptr);
        // CB_ADDSTRING returns where the entry landed, which in a sorted list need not be the end,
        // so the data is attached at that index.
        const int at = (int)SendDlgItemMessage(kIntPage, CB_ADDSTRING, 0, (LPARAM)name.GetString());
        SendDlgItemMessage(kIntPage, CB_SETITEMDATA, (WPARAM)at, (LPARAM)id);
        return 0;
    });
    zWstrArray names;
    pages->GetBookMarkList(&names, 0);
    for (int i = 0; i < (int)names.GetCount(); i++)
    {
        const WCHAR* name = names.GetAt(i);
        esTmplBookMark* mark = name ? pages->GetBookMark(name) : nullptr;
        if (!mark) continue;
        const int at = (int)SendDlgItemMessage(kIntBookmark, CB_ADDSTRING, 0, (LPARAM)name);
        SendDlgItemMessage(kIntBookmark, CB_SETITEMDATA, (WPARAM)at, (LPARAM)mark->GetNameIndex());
    }
}

// Copies the group into the controls. Mixed choices become -1, which clears a combo's selection,
// and mixed boxes become 2.
void epTabInteration::LoadItems()
{
    m_nSource = epActionItemValue(m_pGroup, kIntItemSource, -1);
    SendDlgItemMessage(kIntSource, CB_SETCURSEL, (WPARAM)m_nSource, 0);
    LoadEdit(m_basis, m_pGroup, kIntItemBasis);
    LoadEdit(m_delay, m_pGroup, kIntItemDelay);
    LoadEdit(m_number, m_pGroup, kIntItemNumber);
    LoadEdit(m_duration, m_pGroup, kIntItemDuration);
    SetButtonCheck(kIntReplay, epActionItemValue(m_pGroup, kIntItemReplay, 2));
    SetButtonCheck(kIntAsync, epActionItemValue(m_pGroup, kIntItemAsync, 2));
    const int style = epActionItemValue(m_pGroup, kIntItemStyle, -1);
    SendDlgItemMessage(kIntStyle, CB_SETCURSEL, (WPARAM)style, 0);
    m_nStyle = style;
    const int focus = epActionItemValue(m_pGroup, kIntItemFocus, -1);
    if (focus < 0)
        m_focus.SetEmpty();
    else
        m_focus.SetValue(focus == 0 ? kIntFocusDefault : focus + kIntFocusShift);
    // The state is tested here instead of through epActionItemValue, so no colour number has to be
    // set aside to mean mixed.
    esPropItem* colour = m_pGroup ? m_pGroup->Find(kIntItemColour) : nullptr;
    if (colour && colour->GetModifyState() == 1)
        m_colour.InitColor((DWORD)esPropItemValue(colour));
    else
        m_colour.SetEmpty();
    m_nDestination = epActionItemValue(m_pGroup, kIntItemDestination, -1);
    SendDlgItemMessage(kIntDestination, CB_SETCURSEL, (WPARAM)m_nDestination, 0);
    SetButtonCheck(kIntNoReturn, epActionItemValue(m_pGroup, kIntItemNoReturn, 2));
    SendDlgItemMessage(kIntPage, CB_SETCURSEL, (WPARAM)EntryOfData(this, kIntPage, epActionItemValue(m_pGroup, kIntItemPage, 0)), 0);
    SendDlgItemMessage(kIntBookmark, CB_SETCURSEL,
                       (WPARAM)EntryOfData(this, kIntBookmark, epActionItemValue(m_pGroup, kIntItemBookmark, 0)), 0);
    // Needs the source, style and destination members, all of which are set above.
    UpdateEnables();
}

// Works from the three members alone. Source 4 with destination 5 shows the bookmark list, hides
// the page list and enables the no-return box; source 1 hides both lists whatever the destination.
// A mixed source, -1, matches none of the source tests.
void epTabInteration::UpdateEnables()
{
    const int source = m_nSource, dest = m_nDestination, style = m_nStyle;
    for (int id : {kIntNumber, kIntNumberLabel, kIntReplay, kIntAsync, kIntStyle}) EnableDlgItem(id, TRUE);
    EnableDlgItem(kIntDuration, style > 0);
    EnableDlgItem(kIntColour, style > 0);
    // Narrower than the two lines above: style 4 keeps duration and colour but has no focus.
    EnableDlgItem(kIntFocus, style > 0 && style < 4);
    EnableDlgItem(kIntDestination, source == 4);
    EnableDlgItem(kIntNoReturn, source == 4 && (dest == 4 || dest == 5));
    const bool page = source == 4 && dest == 4, bookmark = source == 4 && dest == 5;
    VisibleDlgItem(kIntPage, page);
    EnableDlgItem(kIntPage, page);
    VisibleDlgItem(kIntBookmark, bookmark);
    EnableDlgItem(kIntBookmark, bookmark);
    for (int id : {kIntBasis, kIntBasisLabel, kIntBasisRange}) VisibleDlgItem(id, source == 3);
}

int epTabInteration::Selection(UINT combo) const
{
    return (int)::SendDlgItemMessageW(m_hWnd, (int)combo, CB_GETCURSEL, 0, 0);
}

// Writes the item data of the selected entry, not its index: with ids 7 and 12 in the list,
// selecting the second writes 12. An empty list writes nothing.
void epTabInteration::WriteChoice(UINT combo, WORD item)
{
    const int count = (int)SendDlgItemMessage(combo, CB_GETCOUNT, 0, 0);
    if (count <= 0) return;
    int sel = Selection(combo);
    // With nothing selected the first entry is taken and also shown, so screen and group agree.
    if (sel < 0)
    {
        sel = 0;
        SendDlgItemMessage(combo, CB_SETCURSEL, 0, 0);
    }
    epActionWrite(m_pGroup, item, (int)SendDlgItemMessage(combo, CB_GETITEMDATA, (WPARAM)sel, 0));
}

void epTabInteration::OnSource()
{
    // All three choices are read again, so that UpdateEnables judges by what the combos show now.
    m_nSource = Selection(kIntSource);
    m_nDestination = Selection(kIntDestination);
    m_nStyle = Selection(kIntStyle);
    UpdateEnables();
    epActionWrite(m_pGroup, kIntItemSource, m_nSource);
}

void epTabInteration::OnDestination()
{
    const int dest = Selection(kIntDestination);
    // A jump to a bookmark needs a bookmark to jump to.
    if (dest == 5 && SendDlgItemMessage(kIntBookmark, CB_GETCOUNT, 0, 0) <= 0)
    {
        SendDlgItemMessage(kIntDestination, CB_SETCURSEL, (WPARAM)m_nDestination, 0);
        return;
    }
    m_nDestination = dest;
    epActionWrite(m_pGroup, kIntItemDestination, dest);
    // The target is stored along with the destination, so choosing a jump does not leave it
    // waiting for a separate click in the list.
    if (dest == 4) WriteChoice(kIntPage, kIntItemPage);
    if (dest == 5) WriteChoice(kIntBookmark, kIntItemBookmark);
    UpdateEnables();
}

BOOL epTabInteration::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE)
    {
        if (id == kIntSource) OnSource();
        if (id == kIntDestination) OnDestination();
        if (id == kIntPage) WriteChoice(kIntPage, kIntItemPage);
        if (id == kIntBookmark) WriteChoice(kIntBookmark, kIntItemBookmark);
        if (id == kIntStyle && Selection(kIntStyle) != -1)
        {
            m_nStyle = Selection(kIntStyle);
            epActionWrite(m_pGroup, kIntItemStyle, m_nStyle);
            UpdateEnables();
        }
        // All five combos end here, including a style change that found no selection, so the base
        // class does not see them.
        if (id == kIntSource || id == kIntDestination || id == kIntPage || id == kIntBookmark || id == kIntStyle) return TRUE;
    }
    const epActionBox boxes[] = {{kIntNoReturn, kIntItemNoReturn}, {kIntReplay, kIntItemReplay}, {kIntAsync, kIntItemAsync}};
    if (code == BN_CLICKED && epActionClickBox(this, m_pGroup, id, boxes)) return TRUE;
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epTabInteration::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return TRUE;
    // Transparency and colour share one item, so either notification writes the complete colour.
    if (id == kIntAlphaNotify || id == kIntItemColour)
        m_pGroup->UpdateItem(kIntItemColour, m_colour.GetColor(), 1);
    else if (id == kIntItemFocus)
    {
        // Turns the shown focus back: 90 gives 0 and 100 gives 51. A shown 20 would give -29 and
        // is dropped by the next test.
        const int stored = value == kIntFocusDefault ? 0 : (int)value - kIntFocusShift;
        if (stored > kIntFocusMaxStored || stored < 0) return TRUE;
        epActionWrite(m_pGroup, kIntItemFocus, stored);
    }
    else
        epActionWrite(m_pGroup, (WORD)id, (int)value);
    UpdateEnables();
    return TRUE;
}

// Stops at the first field that fails and returns FALSE; empty fields pass.
BOOL epTabInteration::CheckDDX()
{
    if (!m_pPage) return TRUE;
    // The basis field is visible only for source 3, so otherwise it is left out and a hidden field
    // cannot hold the user up.
    xNumEdit* fields[] = {&m_number, &m_focus, &m_duration, &m_delay, m_nSource == 3 ? &m_basis : nullptr};
    for (xNumEdit* field : fields)
        if (field && HoldsInvalid(*field))
        {
            // The user is shown the page and told the range.
            if (auto* tab = dynamic_cast<xTab*>(GetParent())) tab->SelFromPWnd(this);
            field->UpdateData(TRUE);
            return FALSE;
        }
    return TRUE;
}
