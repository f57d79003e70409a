// The role name dialog.
#include "app/slideshow/epdlgroleobjname.h"

#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/slideshow/epdlgroleobjname.dlg.h"

struct Suggestion
{
    WORD kind;
    WORD text;
};
const Suggestion kSuggestions[] = {
    {4, 3364},      {5, 3365},      {6, 3363},      {7, 3348},      {128, 3361},    {0x105, 3360}, {0x106, 3362},
    {0x180, 3349},  {0x2020, 3344}, {0x3008, 3346}, {0x330F, 3345}, {0xFFFE, 3347}, {0xFFFF, 3343},
};
} // namespace

WORD epDlgRoleObjName::SuggestedName(WORD roleKind)
{
    for (const Suggestion& s : kSuggestions)
        if (s.kind == roleKind) return s.text;
    return 0;
}

epDlgRoleObjName::epDlgRoleObjName(WORD roleKind, CWnd* parent) : xDialog(IDD_ROLE_OBJ_NAME, parent)
{
    if (const WORD number = SuggestedName(roleKind))
    {
        eString text(number);
        m_strName = text.GetString();
    }
    InitModalIndirect(&kRoleNameTemplate, parent);
}

BOOL epDlgRoleObjName::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    UpdateData(FALSE);
    return TRUE;
}

void epDlgRoleObjName::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ROLE_OBJ_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, kMaxChars);
}

void epDlgRoleObjName::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}
