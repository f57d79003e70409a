// The table-properties dialog.
#include "app/dialogs/page/epdlgtableprop.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"
#include "ui/controls/xddx.h"

namespace
{
// The table group and its margin and spacing items, in the order of the edits.
const WORD kTableGroup = 0x5700;
const WORD kFirstItem = 0x5705;

const DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
const PLATFORM_DLGITEM kTablePropItems[] = {
    {u"Static", -1, u"&Left margin", 7, 9, 70, 10, 0, 0},
    {u"Edit", IDC_TABLEPROP_FIRST, nullptr, 80, 7, 50, 13, kEdit, 0},
    {u"Static", -1, u"&Right margin", 7, 27, 70, 10, 0, 0},
    {u"Edit", IDC_TABLEPROP_FIRST + 1, nullptr, 80, 25, 50, 13, kEdit, 0},
    {u"Static", -1, u"&Top margin", 7, 45, 70, 10, 0, 0},
    {u"Edit", IDC_TABLEPROP_FIRST + 2, nullptr, 80, 43, 50, 13, kEdit, 0},
    {u"Static", -1, u"&Bottom margin", 7, 63, 70, 10, 0, 0},
    {u"Edit", IDC_TABLEPROP_FIRST + 3, nullptr, 80, 61, 50, 13, kEdit, 0},
    {u"Static", -1, u"Cell &spacing", 7, 81, 70, 10, 0, 0},
    {u"Edit", IDC_TABLEPROP_FIRST + 4, nullptr, 80, 79, 50, 13, kEdit, 0},
    {u"Button", IDOK, u"OK", 140, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 140, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kTablePropTemplate = {
    u"Table Properties", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 197, 100, nullptr, 0,
    kTablePropItems, (int)(sizeof kTablePropItems / sizeof kTablePropItems[0])};
PLATFORM_CATALOGUE_DIALOG(kTablePropTemplate);

void RegisterTablePropTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TABLEPROP), &kTablePropTemplate, sizeof kTablePropTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgTableProp::epDlgTableProp(esPropManager* bag, CWnd* parent) : xDialog(IDD_TABLEPROP, parent), m_pBag(bag)
{
    RegisterTablePropTemplate();
}

void epDlgTableProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int i = 0; i < kFields; i++) DDX_ControlEx(dx, IDC_TABLEPROP_FIRST + i, m_fields[i]);
}

BOOL epDlgTableProp::OnInitDialog()
{
    for (xNumEdit& field : m_fields) field.Format(0, kMaxValue, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTableGroup) : nullptr;
    for (int i = 0; i < kFields; i++)
    {
        esPropItem* item = group ? group->Find((WORD)(kFirstItem + i)) : nullptr;
        if (item) m_fields[i].SetValue(item->GetIntValue());
        m_fields[i].EnableWindow(item ? TRUE : FALSE);
    }
    return TRUE;
}

void epDlgTableProp::OnOK()
{
    // The exchange fails on a value outside its limits; the edit has told the user.
    if (!UpdateData(TRUE)) return;
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kTableGroup) : nullptr;
    int values[kFields] = {};
    for (int i = 0; i < kFields; i++)
    {
        const WORD id = (WORD)(kFirstItem + i);
        if (group && group->Find(id) && !m_fields[i].GetNumValue(values[i])) return;
    }
    for (int i = 0; i < kFields; i++)
    {
        const WORD id = (WORD)(kFirstItem + i);
        esPropItem* item = group ? group->Find(id) : nullptr;
        if (item && item->GetIntValue() != values[i]) group->UpdateItem(id, values[i], 1);
    }
    EndDialog(IDOK);
}
