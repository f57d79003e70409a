// The group behaviour page and the check-box steps the behaviour pages share.
#include "app/dialogs/shape/eptabgroupprop.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"

namespace
{
constexpr DWORD kGroupTri = WS_TABSTOP | BS_AUTO3STATE;
constexpr DWORD kGroupTwo = WS_TABSTOP | BS_AUTOCHECKBOX;

const PLATFORM_DLGITEM kGroupItems[] = {
    {u"Button", 5260, u"Line &color", 14, 18, 110, 10, kGroupTri, 0},
    {u"Button", 5261, u"L&ine style", 14, 30, 110, 10, kGroupTri, 0},
    {u"Button", 5262, u"Line &width", 14, 42, 110, 10, kGroupTri, 0},
    {u"Button", 5264, u"&Fill style", 14, 54, 110, 10, kGroupTri, 0},
    {u"Button", 5263, u"F&ront arrow", 130, 18, 110, 10, kGroupTri, 0},
    {u"Button", 5089, u"&End arrow", 130, 30, 110, 10, kGroupTri, 0},
    {u"Button", 5265, u"&Solution style", 130, 42, 110, 10, kGroupTri, 0},
    {u"Button", 5266, u"Can &be captured", 130, 54, 110, 10, kGroupTri, 0},
    {u"Button", 5529, u"&As group outline", 14, 86, 230, 10, kGroupTri, 0},
    {u"Button", 5533, u"&Don't display outline when being controlled", 14, 98, 230, 10, kGroupTri, 0},
    {u"Button", 5579, u"&Hide display on the toolbar or in symbol view", 14, 110, 230, 10, kGroupTri, 0},
    {u"Button", 5619, u"&Lock ratio of line width", 14, 142, 230, 10, kGroupTwo, 0},
    {u"Button", IDC_GROUPPROP_KEYAGENT, u"Keyboard Agent", 14, 154, 230, 10, kGroupTwo, 0},
    {u"Button", -1, u"Act as group properties", 6, 6, 248, 64, BS_GROUPBOX, 0},
    {u"Button", -1, u"In the group", 6, 74, 248, 52, BS_GROUPBOX, 0},
    {u"Button", -1, u"Others", 6, 130, 248, 40, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kGroupTemplate = {
    u"", WS_CHILD | DS_CONTROL, 0, 0, 0, 260, 176, u"MS Shell Dlg", 8, kGroupItems,
    (int)(sizeof kGroupItems / sizeof kGroupItems[0])};
PLATFORM_CATALOGUE_DIALOG(kGroupTemplate);

void RegisterGroupTemplate()
{
    static const PlatformResource kGroupResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPTABGROUPPROP), &kGroupTemplate, sizeof kGroupTemplate}};
    PlatformRegisterResources(nullptr, kGroupResources, 1);
}

} // namespace

int epPropItemValue(esPropItem* item)
{
    return dynamic_cast<esPropIntItem*>(item) ? item->GetIntValue() : (int)item->GetDWordValue();
}

void epLoadPropCheckState(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state)
{
    esPropItem* found = group ? group->Find((WORD)item) : nullptr;
    if (!found)
    {
        if (dialog) dialog->EnableDlgItem(control, FALSE);
        return;
    }
    state = found->GetModifyState() == 1 ? epPropItemValue(found) : 2;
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

epTabGroupProp::epTabGroupProp(CWnd* parent) : xDialog(IDD_EPTABGROUPPROP, parent)
{
    RegisterGroupTemplate();
}

void epTabGroupProp::LoadGroup(esPropGroup* group)
{
    for (int i = 0; i < kCount; i++)
    {
        epLoadPropCheckState(this, group, kItems[i], kControls[i], m_nState[i]);
        SetButtonCheck(kControls[i], m_nState[i]);
    }
    m_pGroup = group;
}

BOOL epTabGroupProp::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        for (int i = 0; i < kCount; i++)
            if (LOWORD(wParam) == kControls[i])
            {
                OnCheckClicked(i);
                return TRUE;
            }
    return xDialog::OnCommand(wParam, lParam);
}

void epTabGroupProp::OnCheckClicked(int index)
{
    epClickPropCheck(this, m_pGroup, kItems[index], kControls[index], m_nState[index]);
}
