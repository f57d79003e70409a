// The touch behaviour page.
#include "app/dialogs/shape/eptabtouchprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/shape/eptabgroupprop.h"
#include "document/core/esprop.h"

namespace
{
constexpr DWORD kTouchTri = WS_TABSTOP | BS_AUTO3STATE;
// These are positions in kItems, kControls and m_nState alike, so reordering either array means
// changing them too: 3 stands for item 0x0804 and IDC_TOUCH_MOVABLE.
constexpr int kTouchCopyable = 0, kTouchDeletable = 1, kTouchMovable = 3, kTouchInvisible = 6;

#include "app/dialogs/shape/eptabtouchprop.dlg.h"

void RegisterTouchTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABTOUCHPROP, kTouchTemplate);
}
} // namespace

const WORD epTabTouchProp::kItems[kCount] = {0x0801, 0x0802, 0x0803, 0x0804, 0x0805, 0x0806, 0x0807, 0x0808};
const UINT epTabTouchProp::kControls[kCount] = {IDC_TOUCH_COPYABLE,  IDC_TOUCH_DELETABLE, IDC_TOUCH_TOPMOST,
                                                IDC_TOUCH_MOVABLE,   IDC_TOUCH_ROTATABLE, IDC_TOUCH_SCALABLE,
                                                IDC_TOUCH_INVISIBLE, IDC_TOUCH_OUTGROUP};

epTabTouchProp::epTabTouchProp(CWnd* parent) : epPropBoxPage(IDD_EPTABTOUCHPROP, parent, kItems, kControls)
{
    RegisterTouchTemplate();
}

BOOL epTabTouchProp::OnInitDialog()
{
    xDialog::OnInitDialog();
    LoadComboboxStrings(IDC_TOUCH_ACTION, IDS_TOUCH_ACTIONS, -1, 16);
    return TRUE;
}

void epTabTouchProp::LoadGroup(esPropGroup* group)
{
    LoadBoxes(group);
    // An item whose modify state is not 1 gives -1, which CB_SETCURSEL takes as "no selection", so
    // the list shows empty.
    esPropItem* action = group ? group->Find(0x0809) : nullptr;
    if (!action)
        EnableDlgItem(IDC_TOUCH_ACTION, FALSE);
    else
        m_nAction = action->GetModifyState() == 1 ? esPropItemValue(action) : -1;
    SendDlgItemMessage(IDC_TOUCH_ACTION, CB_SETCURSEL, (WPARAM)m_nAction, 0);
    // Comes last because it reads the box states loaded above.
    UpdateEnable();
}

BOOL epTabTouchProp::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_TOUCH_ACTION)
    {
        OnSelchangeAction();
        return TRUE;
    }
    return epPropBoxPage::OnCommand(wParam, lParam);
}

BOOL epTabTouchProp::OnCheckClicked(int index)
{
    // The base class runs first because the test below reads the state it leaves for the clicked
    // box. When it returns FALSE, Movable and the enabling stay as they are.
    if (!epPropBoxPage::OnCheckClicked(index)) return FALSE;
    // Copyable clicked on while Movable is 0 or indeterminate sets Movable to 1. Clicking Copyable
    // off leaves its state at 0, so this is skipped and Movable keeps its 1.
    if ((index == kTouchCopyable || index == kTouchDeletable) && m_nState[index] && m_nState[kTouchMovable] != 1)
    {
        m_nState[kTouchMovable] = 1;
        SetButtonCheck(IDC_TOUCH_MOVABLE, 1);
        // State, button and item are separate copies and are set together. Afterwards the item
        // reports IsModified(), which the behaviour tests check.
        if (esPropItem* movable = m_pGroup ? m_pGroup->Find(kItems[kTouchMovable]) : nullptr)
        {
            movable->SetValue(1);
            movable->SetModifyState(0);
        }
    }
    UpdateEnable();
    return TRUE;
}

void epTabTouchProp::OnSelchangeAction()
{
    const int sel = (int)SendDlgItemMessage(IDC_TOUCH_ACTION, CB_GETCURSEL, 0, 0);
    m_nAction = sel;
    if (esPropItem* action = m_pGroup ? m_pGroup->Find(0x0809) : nullptr)
    {
        action->SetValue(sel);
        action->SetModifyState(0);
    }
}

void epTabTouchProp::UpdateEnable()
{
    // A box whose item the objects lack stays disabled.
    auto has = [this](int index) { return m_pGroup && m_pGroup->Find(kItems[index]); };
    // An indeterminate Copyable or Deletable locks Movable as well, since both must be exactly 0.
    EnableDlgItem(IDC_TOUCH_MOVABLE, has(kTouchMovable) && m_nState[kTouchCopyable] == 0 && m_nState[kTouchDeletable] == 0);
    // An indeterminate Movable leaves this box enabled, because some of the objects may be
    // movable.
    EnableDlgItem(IDC_TOUCH_INVISIBLE, has(kTouchInvisible) && m_nState[kTouchMovable] != 0);
}
