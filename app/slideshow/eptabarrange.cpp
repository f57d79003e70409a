// The arrangement page of the animation settings: how often the animation repeats, and how the
// objects of a batch play.
#include "app/slideshow/eptabaction.h"
#include "app/shell/services/epdialogtemplate.h"

#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Edits the repeat and batch items of a property group. LoadItems fills the controls from the
// group; later changes come through OnCommand, or OnChangeNotify for the count, and are written
// back with epActionWrite. m_nRepeatKind mirrors the repeat list and, with the count, decides in
// UpdateEnables which controls can be used.
constexpr int kArrRepeatKind = 5013, kArrCount = 5000, kArrReverseAuto = 5046, kArrRepeatChildren = 5047;
constexpr int kArrBatchKind = 5014, kArrReverse = 5048;
constexpr WORD kArrItemKind = 0x8103, kArrItemCount = 0x8104, kArrItemReverseAuto = 0x8105, kArrItemChildren = 0x8106;
constexpr WORD kArrItemBatch = 0x8108, kArrItemReverse = 0x8109;

#include "app/slideshow/eptabarrange.dlg.h"

} // namespace

epTabArrange::epTabArrange(esPropGroup* group, CWnd* parent) : xDialog(IDD_TAB_ACTION_ARRANGE, parent), m_pGroup(group)
{
    epRegisterDialogTemplate(IDD_TAB_ACTION_ARRANGE, kArrArrangeTemplate);
}

BOOL epTabArrange::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_count.SubclassDlgItem(kArrCount, this);
    m_count.Format(1, 255, -1, 0, 0, 1);
    // The field is given the item number as its id, which is the id OnChangeNotify tests for.
    m_count.SetID(kArrItemCount);
    // The list index itself is the stored value, so the order of these entries must not change.
    epActionAddEntries(this, kArrRepeatKind, {3785, 3786, 3787, 3788});
    epActionAddEntries(this, kArrBatchKind, {3747, 3748});
    LoadItems();
    return TRUE;
}

void epTabArrange::LoadItems()
{
    // Differing objects give -1, which clears the list's selection; for the check boxes below the
    // mixed value is 2, the indeterminate state.
    m_nRepeatKind = epActionItemValue(m_pGroup, kArrItemKind, -1);
    SendDlgItemMessage(kArrRepeatKind, CB_SETCURSEL, (WPARAM)m_nRepeatKind, 0);
    const int count = epActionItemValue(m_pGroup, kArrItemCount, -1);
    if (m_nRepeatKind == 1 && count > 0)
        m_count.SetValue(count);
    else
        m_count.SetEmpty();
    SetButtonCheck(kArrReverseAuto, epActionItemValue(m_pGroup, kArrItemReverseAuto, 2));
    SetButtonCheck(kArrRepeatChildren, epActionItemValue(m_pGroup, kArrItemChildren, 2));
    if (m_pGroup && m_pGroup->Find(kArrItemBatch))
    {
        SendDlgItemMessage(kArrBatchKind, CB_SETCURSEL, (WPARAM)epActionItemValue(m_pGroup, kArrItemBatch, -1), 0);
        SetButtonCheck(kArrReverse, epActionItemValue(m_pGroup, kArrItemReverse, 2));
    }
    else
    {
        // Objects outside a batch have no batch kind to set.
        EnableDlgItem(kArrBatchKind, FALSE);
        EnableDlgItem(kArrReverse, FALSE);
        SetButtonCheck(kArrReverse, 0);
    }
    // Comes last, as it reads the repeat kind and count set above.
    UpdateEnables();
}

void epTabArrange::UpdateEnables()
{
    int count = 0;
    // An empty field leaves the count at 0, so kind 1 alone does not enable the boxes.
    if (m_count.GetSafeHwnd() && !m_count.IsEmpty() && m_count.UpdateData(FALSE)) count = (int)m_count.GetValue();
    const int kind = m_nRepeatKind;
    const bool counted = count > 0 && kind == 1;
    // Kind 1 with a count of 3 enables both boxes and the count; kind 2 both boxes; kind 3 only
    // this one; a mixed kind of -1 none of them.
    EnableDlgItem(kArrReverseAuto, counted || kind == 2 || kind == 3);
    EnableDlgItem(kArrRepeatChildren, counted || kind == 2);
    EnableDlgItem(kArrCount, kind == 1);
}

void epTabArrange::OnRepeatKind()
{
    m_nRepeatKind = (int)SendDlgItemMessage(kArrRepeatKind, CB_GETCURSEL, 0, 0);
    // Other kinds are written directly. Kind 1 goes through OnChangeNotify below, so that count
    // and kind are stored together.
    if (m_nRepeatKind != 1)
    {
        epActionWrite(m_pGroup, kArrItemKind, m_nRepeatKind);
        UpdateEnables();
        return;
    }
    EnableDlgItem(kArrCount, TRUE);
    // A count repeat needs a count: an empty field starts at one.
    if (m_count.IsEmpty()) m_count.SetValue(1);
    int count = 0;
    // Without a readable number neither item is written.
    if (!m_count.GetNumValue(count)) return;
    OnChangeNotify(kArrItemCount, count);
}

BOOL epTabArrange::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kArrRepeatKind && code == CBN_SELCHANGE)
    {
        OnRepeatKind();
        return TRUE;
    }
    if (id == kArrBatchKind && code == CBN_SELCHANGE)
    {
        epActionWrite(m_pGroup, kArrItemBatch, (int)SendDlgItemMessage(kArrBatchKind, CB_GETCURSEL, 0, 0));
        return TRUE;
    }
    const epActionBox boxes[] = {{kArrReverseAuto, kArrItemReverseAuto}, {kArrRepeatChildren, kArrItemChildren}, {kArrReverse, kArrItemReverse}};
    if (code == BN_CLICKED && epActionClickBox(this, m_pGroup, id, boxes)) return TRUE;
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epTabArrange::OnChangeNotify(UINT id, long value)
{
    // Notices with another id are answered with TRUE and change nothing.
    if (id != kArrItemCount) return TRUE;
    // A count is a count repeat.
    epActionWrite(m_pGroup, kArrItemCount, (int)value);
    epActionWrite(m_pGroup, kArrItemKind, 1);
    // The first valid count can enable the two repeat boxes.
    UpdateEnables();
    return TRUE;
}
