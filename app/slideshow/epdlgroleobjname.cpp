// The role name dialog.
#include "app/slideshow/epdlgroleobjname.h"

#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kRoleNameItems[] = {
    {u"Button", -1, u"역할이름 (64 바이트 이하)", 7, 7, 190, 34, BS_GROUPBOX, 0},
    {u"Edit", IDC_ROLE_OBJ_NAME, nullptr, 14, 20, 176, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"확인", 93, 48, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 147, 48, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kRoleNameTemplate = {
    u"역할", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 204, 69, nullptr, 0, kRoleNameItems,
    (int)(sizeof kRoleNameItems / sizeof kRoleNameItems[0])};
PLATFORM_CATALOGUE_DIALOG(kRoleNameTemplate);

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
