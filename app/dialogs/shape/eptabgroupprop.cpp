// The group behaviour page and the check-box steps the behaviour pages share.
#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"

namespace
{
constexpr DWORD kGroupTri = WS_TABSTOP | BS_AUTO3STATE;

#include "app/dialogs/shape/eptabgroupprop.dlg.h"

void RegisterGroupTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABGROUPPROP, kGroupTemplate);
}

} // namespace

void epLoadPropCheckState(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state)
{
    esPropItem* found = group ? group->Find((WORD)item) : nullptr;
    if (!found)
    {
        if (dialog) dialog->EnableDlgItem(control, FALSE);
        return;
    }
    state = found->GetModifyState() == 1 ? esPropItemValue(found) : 2;
}

int epClickedBox(WPARAM wParam, const UINT* controls, int count)
{
    if (HIWORD(wParam) != BN_CLICKED) return -1;
    for (int i = 0; i < count; i++)
        if (LOWORD(wParam) == controls[i]) return i;
    return -1;
}

BOOL epClickPropCheck(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state)
{
    if (dialog) state = dialog->GetButtonCheck(control, FALSE);
    esPropItem* found = group ? group->Find((WORD)item) : nullptr;
    if (!found) return FALSE;
    if (state == 2)
    {
        state = 0;
        if (dialog) dialog->SetButtonCheck(control, 0);
    }
    found->SetValue(state);
    found->SetModifyState(0);
    return TRUE;
}

const WORD epTabGroupProp::kItems[kCount] = {0x0F01, 0x0F02, 0x0F03, 0x0F04, 0x0F05, 0x0F06,
                                             0x0F07, 0x0F08, 0x0F0B, 0x0F0C, 0x0F11, 0x0F12};
const UINT epTabGroupProp::kControls[kCount] = {5260, 5261, 5262, 5264, 5263, 5089, 5265, 5266, 5529, 5533, 5579, 5619};

epTabGroupProp::epTabGroupProp(CWnd* parent) : epPropBoxPage(IDD_EPTABGROUPPROP, parent, kItems, kControls)
{
    RegisterGroupTemplate();
}
