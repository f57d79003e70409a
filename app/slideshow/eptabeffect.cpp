// The effect page of the animation settings, and the value helpers the pages share.
#include "app/slideshow/eptabaction.h"
#include "app/shell/services/epdialogtemplate.h"

#include <afxframe.h>

#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/slideshow/epdlgeffect.h"
#include "app/shell/services/epuifunc.h"
#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

// Reads and writes the animation properties of a property group, and runs the effect page on top
// of that. On loading, values go from the group into members and from there to the controls; each
// user change goes straight back through epActionWrite. A null group, an absent item or a modify
// state other than 1 yields the caller's mixed value, which the effect page gives as -1 for a
// choice or number and 2 for a check box. An effect picked in the dialog takes its own path: its
// packed words are split into members, shown, then written.
int epActionItemValue(esPropGroup* group, WORD id, int mixed)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->GetModifyState() == 1 ? esPropItemValue(item) : mixed;
}

// Without a group the change is dropped, so callers may pass their group pointer on untested.
void epActionWrite(esPropGroup* group, WORD id, int value)
{
    if (group) group->UpdateItem(id, value, 1);
}

// The order of the ids matters: pages write a combo's index as the value, so in an unsorted combo
// {3266, 3267, 3268} stand for 0, 1 and 2.
void epActionAddEntries(CWnd* dialog, int combo, std::initializer_list<UINT> ids)
{
    for (UINT id : ids) dialog->SendDlgItemMessage(combo, CB_ADDSTRING, 0, (LPARAM)eString(id).GetString());
}

// Looks the control up in the table and writes its state to the paired item. FALSE means the
// control is not in the table, and the caller goes on to other handling.
BOOL epActionClickBox(xDialog* page, esPropGroup* group, UINT control, const epActionBox* boxes, size_t count)
{
    for (size_t i = 0; i < count; i++)
        if ((UINT)boxes[i].control == control)
        {
            int state = page->GetButtonCheck(control, FALSE);
            // State 2 only displays differing values and must not reach the group, so it is turned
            // into 0 both on screen and in what is written.
            if (state == 2)
            {
                state = 0;
                page->SetButtonCheck(control, 0);
            }
            epActionWrite(group, boxes[i].item, state);
            return TRUE;
        }
    return FALSE;
}

namespace
{
constexpr int kEffName = 5000, kEffKind = 5001, kEffOptionLabel = 5466, kEffOption = 5013, kEffGradient = 5049;
constexpr int kEffSmoothStart = 5047, kEffSmoothEnd = 5048, kEffRepeat = 5028, kEffAfterPlay = 5014, kEffMore = 5728;
constexpr WORD kEffItemId = 0x8306, kEffItemKind = 0x8302, kEffItemOption = 0x8305, kEffItemGradient = 0x8307;
constexpr WORD kEffItemSmoothStart = 0x8303, kEffItemSmoothEnd = 0x8304, kEffItemRepeat = 0x8308, kEffItemAfterPlay = 0x8309;

#include "app/slideshow/eptabeffect.dlg.h"

// The active document view of the main frame above the window; null without one.
CWnd* ActiveViewAbove(CWnd* context)
{
    // Climbs from frame to frame until the MDI main frame. With no child open, GetActiveFrame
    // returns the main frame itself, whose active view is then null.
    CFrameWnd* frame = context ? context->GetParentFrame() : nullptr;
    while (frame && !frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) frame = frame->GetParentFrame();
    CFrameWnd* child = frame ? frame->GetActiveFrame() : nullptr;
    return child ? child->GetActiveView() : nullptr;
}
} // namespace

epTabEffect::epTabEffect(CWnd* context, esPropGroup* group, CWnd* parent)
    : xDialog(IDD_TAB_ACTION_EFFECT, parent), m_pContext(context), m_pGroup(group)
{
    epRegisterDialogTemplate(IDD_TAB_ACTION_EFFECT, kEffEffectTemplate);
}

BOOL epTabEffect::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_option.SubclassDlgItem(kEffOption, this);
    m_repeat.SubclassDlgItem(kEffRepeat, this);
    m_repeat.Format(0, 255, -1, 0, 0, 1);
    m_repeat.SetID(kEffItemRepeat);
    epActionAddEntries(this, kEffAfterPlay, {3743, 3744, 3743, 3743});
    // Comes after the entries are added, because a combo can only select an entry it already has.
    LoadItems();
    return TRUE;
}

void epTabEffect::LoadItems()
{
    m_nKind = epActionItemValue(m_pGroup, kEffItemKind, -1);
    m_nId = epActionItemValue(m_pGroup, kEffItemId, -1);
    // An option is an index into the list of one particular effect, so it means nothing unless
    // both kind and id are known.
    m_nOption = m_nKind != -1 && m_nId != -1 ? epActionItemValue(m_pGroup, kEffItemOption, -1) : -1;
    m_nSmoothStart = epActionItemValue(m_pGroup, kEffItemSmoothStart, 2);
    m_nSmoothEnd = epActionItemValue(m_pGroup, kEffItemSmoothEnd, 2);
    m_nGradient = epActionItemValue(m_pGroup, kEffItemGradient, 2);
    const int repeat = epActionItemValue(m_pGroup, kEffItemRepeat, -1);
    if (repeat >= 0)
        m_repeat.SetValue(repeat);
    else
        m_repeat.SetEmpty();
    m_nAfterPlay = epActionItemValue(m_pGroup, kEffItemAfterPlay, -1);
    RefreshEffect();
}

// Shows the members without reading the group, so they must be up to date before the call.
void epTabEffect::RefreshEffect()
{
    const bool known = m_nKind != -1 && m_nId != -1;
    SetDlgItemText(kEffName, known ? EffectName(m_nKind, m_nId) : u"");
    SetDlgItemText(kEffKind, known ? EffectKindName(m_nKind) : u"");
    CComboBox* combo = m_option.GetSafeHwnd() ? &m_option : nullptr;
    if (combo) combo->ResetContent();
    const WCHAR* caption = nullptr;
    // Declared out here so the loaded text outlives the branch and is still valid when the label
    // is set.
    zwstr none;
    if (known)
        caption = FillEffectOptions(EffectOptionList(m_nKind, m_nId), combo);
    else
        none = eString(3663);
    SetDlgItemText(kEffOptionLabel, known ? caption : none.GetString());
    EnableDlgItem(kEffOption, known && combo && combo->GetCount() > 0);
    EnableDlgItem(kEffOptionLabel, known && combo && combo->GetCount() > 0);
    EnableDlgItem(kEffGradient, m_nKind != 1);
    // Has to follow the filling, since ResetContent drops the selection; -1 leaves nothing
    // selected.
    if (combo) combo->SetCurSel(m_nOption);
    SetButtonCheck(kEffGradient, m_nGradient);
    SetButtonCheck(kEffSmoothStart, m_nSmoothStart);
    SetButtonCheck(kEffSmoothEnd, m_nSmoothEnd);
    SendDlgItemMessage(kEffAfterPlay, CB_SETCURSEL, (WPARAM)m_nAfterPlay, 0);
}

// Unlike epActionClickBox this also updates the member through state. RefreshEffect sets the boxes
// from the members, so a stale one would undo the click on screen at the next refresh.
void epTabEffect::OnCheck(UINT control, WORD item, int& state)
{
    // A click on a mixed box makes it a plain value for every object.
    state = GetButtonCheck(control, FALSE);
    if (state == 2)
    {
        state = 0;
        SetButtonCheck(control, 0);
    }
    epActionWrite(m_pGroup, item, state);
}

BOOL epTabEffect::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kEffOption && code == CBN_SELCHANGE)
    {
        const int sel = m_option.GetCurSel();
        if (sel != -1)
        {
            m_nOption = sel;
            epActionWrite(m_pGroup, kEffItemOption, sel);
        }
        return TRUE;
    }
    // BN_CLICKED is 0, a code that menu commands carry too, so the ids decide what is handled here
    // and the rest goes to the base class.
    if (code == BN_CLICKED)
    {
        if (id == kEffSmoothStart) OnCheck(id, kEffItemSmoothStart, m_nSmoothStart);
        if (id == kEffSmoothEnd) OnCheck(id, kEffItemSmoothEnd, m_nSmoothEnd);
        if (id == kEffGradient) OnCheck(id, kEffItemGradient, m_nGradient);
        if (id == kEffMore) OnMoreEffects();
        if (id == kEffSmoothStart || id == kEffSmoothEnd || id == kEffGradient || id == kEffMore) return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

// The id is the one given by SetID, which is the item id and not the control id.
BOOL epTabEffect::OnChangeNotify(UINT id, long value)
{
    if (id == kEffItemRepeat) epActionWrite(m_pGroup, kEffItemRepeat, (int)value);
    return TRUE;
}

void epTabEffect::OnMoreEffects()
{
    CWnd* view = ActiveViewAbove(m_pContext);
    if (!view) return;
    epDlgEffect dialog(dynamic_cast<epPreviewTarget*>(view), view);
    if (RunModalDialog(&dialog) != IDOK) return;
    tag_ANIMAT_EFFECT tag;
    dialog.GetEffect(&tag);
    ApplyPickedEffect(tag);
}

// Unpacks two words. With w[0] = 0x0521 and w[1] = 0x4002 the id is 0x2000 | 0x05 = 0x2005, the
// kind 1, the option 2 and the gradient 1.
void epTabEffect::ApplyPickedEffect(const tag_ANIMAT_EFFECT& tag)
{
    // The id as the effect word stores it (bits 8-11 are not kept), so what shows is what plays.
    m_nId = ((tag.w[1] & 0xF) << 12) | (tag.w[0] >> 8);
    m_nKind = tag.w[0] & 3;
    m_nOption = (tag.w[0] >> 4) & 0xF;
    m_nGradient = (tag.w[1] >> 14) & 1;
    RefreshEffect();
    // Setting a combo or box from code sends no change or click command, so the refresh stores
    // nothing and the four items are written here.
    epActionWrite(m_pGroup, kEffItemId, m_nId);
    epActionWrite(m_pGroup, kEffItemKind, m_nKind);
    epActionWrite(m_pGroup, kEffItemOption, m_nOption);
    epActionWrite(m_pGroup, kEffItemGradient, m_nGradient);
}
