// The liquid dialog.
#include "app/dialogs/shape/epdlgliquid.h"

#include "app/shell/services/epdialogtemplate.h"
#include "document/brushes/esliquid.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr int kLiquidLevelMax = 1000;
// A new liquid fills half the vessel.
constexpr int kLiquidLevelNew = 500;

#include "app/dialogs/shape/epdlgliquid.dlg.h"

void RegisterLiquidTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGLIQUID, kLiquidTemplate);
}

// Sets the item (added when missing) and marks it for saving.
void SetLiquidItem(esPropGroup* group, WORD id, int value)
{
    esPropItem* item = group->Find(id);
    if (!item) item = group->AddItem(id, value);
    item->SetValue(value);
    item->SetModifyState(0);
}
} // namespace

epDlgLiquid::epDlgLiquid(esPropManager* bag, CWnd* parent)
    : epModalDialog(IDD_EPDLGLIQUID, parent), m_pBag(bag)
{
    RegisterLiquidTemplate();
    ReadBag();
}

void epDlgLiquid::ReadBag()
{
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(ES_PROP_LIQUID) : nullptr;
    esPropItem* on = group ? group->Find(ES_PROP_LIQUID_ON) : nullptr;
    esPropItem* level = group ? group->Find(ES_UNDO_LIQUID_LEVEL) : nullptr;
    m_bOn = on && on->GetIntValue() ? 1 : 0;
    m_nLevel = level ? level->GetIntValue() : kLiquidLevelNew;
}

int epDlgLiquid::WriteBag(int on, int level)
{
    if (level < 0 || level > kLiquidLevelMax || !m_pBag) return 0;
    esPropGroup* group = m_pBag->GetPropGroup(ES_PROP_LIQUID, nullptr);
    if ((on ? 1 : 0) != m_bOn) SetLiquidItem(group, ES_PROP_LIQUID_ON, on ? 1 : 0);
    if (on && (level != m_nLevel || !m_bOn)) SetLiquidItem(group, ES_UNDO_LIQUID_LEVEL, level);
    m_bOn = on ? 1 : 0;
    m_nLevel = level;
    return 1;
}

BOOL epDlgLiquid::OnInitDialog()
{
    xDialog::OnInitDialog();
    CheckDlgButton(IDC_LIQUID_ON, m_bOn ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(IDC_LIQUID_LEVEL, (UINT)m_nLevel, FALSE);
    return TRUE;
}

void epDlgLiquid::OnOK()
{
    BOOL read = FALSE;
    const UINT level = GetDlgItemInt(IDC_LIQUID_LEVEL, &read, FALSE);
    if (!read || !WriteBag(IsDlgButtonChecked(IDC_LIQUID_ON) == BST_CHECKED, (int)level))
    {
        // Out of range: the number is given back to be mended.
        if (CWnd* edit = GetDlgItem(IDC_LIQUID_LEVEL)) edit->SetFocus();
        return;
    }
    EndDialog(IDOK);
}
