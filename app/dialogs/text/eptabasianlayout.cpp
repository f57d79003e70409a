// The Asian typography page of the paragraph dialog.
#include "app/dialogs/text/eptabasianlayout.h"
#include "app/dialogs/controls/epitemrect.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/text/epminipreview.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/escolorset.h"
#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kAlAsianGroup = 0x5400;
constexpr WORD kAlKinsokuItem = 0x5408;
constexpr WORD kAlIdsKinsoku = 2438;
// The paragraph dialog's family of the bag.
constexpr DWORD kAlDialogFamily = 2;

constexpr DWORD kAlPreviewBack = 0xFF02;
constexpr int kAlPreviewWidth = 48510;
constexpr int kAlPreviewHeight = 2000;
constexpr const WCHAR* kAlPreviewFile = u"preview\\unitb_cn.dt";

// The third state lets a box show 2, which LoadAsianGroup sets for an item without a single value.
constexpr DWORD kAlCheck = WS_TABSTOP | BS_AUTO3STATE;

// The seven switches: their items and boxes.
const struct
{
    WORD item;
    UINT button;
} kAlSwitches[] = {{0x5401, IDC_ASIAN_WRAP_LATIN}, {0x5407, IDC_ASIAN_HANGING},        {0x5402, IDC_ASIAN_NUMBERS},
                 {0x5403, IDC_ASIAN_LATIN},      {0x5404, IDC_ASIAN_FORMULA},        {0x5406, IDC_ASIAN_TYPES},
                 {0x5405, IDC_ASIAN_FORMULA_SPACING}};

// Tab order is template order; the group boxes come last so that clicks reach the controls.
#include "app/dialogs/text/eptabasianlayout.dlg.h"

} // namespace

// Two ranges are needed because the seven switch ids are not contiguous: 5046 to 5050 and 5088 to
// 5089. Both lead to OnSwitch, which finds the item in kAlSwitches.
BEGIN_MESSAGE_MAP(epTabAsianLayout, epMiniPreviewPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ASIAN_TYPES, IDC_ASIAN_FORMULA_SPACING, OnSwitch)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ASIAN_LATIN, IDC_ASIAN_FORMULA, OnSwitch)
ON_CBN_SELCHANGE(IDC_ASIAN_KINSOKU, OnSelchangeKinsoku)
END_MESSAGE_MAP()

epTabAsianLayout::epTabAsianLayout(CWnd* parent) : epMiniPreviewPage(IDD_PARA_ASIAN, parent, kAlPreviewBack)
{
    epRegisterDialogTemplateOnce<kAlAsianTemplate>(IDD_PARA_ASIAN);
}

epTabAsianLayout::~epTabAsianLayout() = default;

BOOL epTabAsianLayout::OnInitDialog()
{
    xDialog::OnInitDialog();
    LoadComboboxStrings(IDC_ASIAN_KINSOKU, kAlIdsKinsoku, -1, 1000);
    OpenPreview(IDC_ASIAN_PREVIEW, kAlPreviewWidth, kAlPreviewHeight, kAlPreviewFile);
    return TRUE;
}

// Call it after OnInitDialog, when the controls and the preview exist. Each item found goes to the
// preview first and then to its control; a missing item leaves its control as it was.
void epTabAsianLayout::LoadAsianGroup(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kAlAsianGroup) : nullptr;
    if (!group) return;
    for (const auto& s : kAlSwitches)
    {
        esPropItem* item = group->Find(s.item);
        if (!item) continue;
        PushItemToAllPreview(item);
        // Only state 1 shows the value: 5 in state 1 checks the box, 0 clears it, and the same 5
        // in state 2 gives the indeterminate mark.
        SetButtonCheck(s.button, item->GetModifyState() == 1 ? (item->GetIntValue() ? 1 : 0) : 2);
    }
    if (esPropItem* item = group->Find(kAlKinsokuItem))
    {
        PushItemToAllPreview(item);
        esPropItem* single = epSingleItem(group, kAlKinsokuItem);
        ::SendDlgItemMessageW(m_hWnd, IDC_ASIAN_KINSOKU, CB_SETCURSEL, single ? (WPARAM)single->GetIntValue() : (WPARAM)-1, 0);
    }
    // The group is borrowed and must outlive its use here. Until it is bound, OnCheckItem and
    // OnSelchangeKinsoku find no item and write nothing.
    m_pGroup = group;
}

void epTabAsianLayout::OnSwitch(UINT id)
{
    for (const auto& s : kAlSwitches)
        if (s.button == id) OnCheckItem(s.item, id);
}

void epTabAsianLayout::OnCheckItem(WORD id, UINT button)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(id) : nullptr;
    if (!item) return;
    const int state = GetButtonCheck(button, TRUE);
    item->SetValue(state);
    // State 0 marks the item as changed on the page, in contrast to state 1, which LoadAsianGroup
    // reads as one value shared by all.
    item->SetModifyState(0);
    PushItemToAllPreview(item);
    Redraw();
}

void epTabAsianLayout::OnSelchangeKinsoku()
{
    esPropItem* item = m_pGroup ? m_pGroup->Find(kAlKinsokuItem) : nullptr;
    const int sel = (int)::SendDlgItemMessageW(m_hWnd, IDC_ASIAN_KINSOKU, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 while no rule set is selected, and that must not be stored as a value.
    if (!item || sel < 0) return;
    item->SetValue(sel);
    item->SetModifyState(0);
    PushItemToAllPreview(item);
    Redraw();
}

// Works on a temporary bag, so the dialog's own item keeps its state. Without a preview or a first
// cell it does nothing, which lets the callers push unconditionally.
void epTabAsianLayout::PushItemToAllPreview(esPropItem* item)
{
    if (!m_pPreview || !item) return;
    esCell* cell = m_pPreview->GetMainTable()->GetFirstCell();
    if (!cell) return;
    // A bag of the one item, marked changed whatever its state, applied to every paragraph.
    esPropManager single(m_pPreview->GetStyleSheet());
    single.GetPropGroup(kAlAsianGroup, nullptr)->UpdateItem(item->GetID(), item->GetIntValue(), 1);
    // With no active undo the preview's edits are not recorded in the document's undo. The old one
    // has to be put back on every path, so do not return between here and the restore.
    esUndo* undo = esObject::SetActiveUndo(nullptr);
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        if (line->isKindOf(esPara::ID())) static_cast<esPara*>(line)->SaveProp(&single, kAlDialogFamily);
    esObject::SetActiveUndo(undo);
}

RECT epTabAsianLayout::GetPreviewRect()
{
    // The area is inset to stay inside the control's edge: 20, 278, 400, 397 becomes 24, 284, 398,
    // 397, the bottom being kept.
    RECT area = epItemRectIn(this, IDC_ASIAN_PREVIEW, RECT{20, 278, 400, 397});
    area.left += 4;
    area.top += 6;
    area.right -= 2;
    return area;
}

