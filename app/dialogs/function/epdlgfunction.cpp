// The function-name dialog.
#include "app/dialogs/function/epdlgfunction.h"

#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
// "Type a function name of 1 to 127 characters."
constexpr WORD kIdsBadName = 3046;

#include "app/dialogs/function/epdlgfunction.dlg.h"

void RegisterFunctionTemplate()
{
    epRegisterDialogTemplate(IDD_FUNCTION, kFunctionTemplate);
}

bool IsBlank(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000;
}
} // namespace

epDlgFunction::epDlgFunction(CWnd* parent) : epModalDialog(IDD_FUNCTION, parent)
{
    RegisterFunctionTemplate();
}

DWORD epDlgFunction::MakeFlags(BOOL argument, BOOL over, BOOL under, BOOL super, BOOL sub)
{
    DWORD flags = 0, n = 0;
    if (argument) flags |= kArgument, n++;
    if (over || under)
    {
        if (over) flags |= kOver, n++;
        if (under) flags |= kUnder, n++;
    }
    else
    {
        if (super) flags |= kSuper, n++;
        if (sub) flags |= kSub, n++;
    }
    return flags | n;
}

void epDlgFunction::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_FUNCTION_ZOOM, m_zoom);
}

BOOL epDlgFunction::OnInitDialog()
{
    m_zoom.Format(100, 300, 2, 0, 0, 1);
    xDialog::OnInitDialog();
    m_zoom.SetValue(100);
    ::CheckDlgButton(m_hWnd, IDC_FUNCTION_ARGUMENT, BST_CHECKED);
    return TRUE;
}

BOOL epDlgFunction::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_FUNCTION_OVER || id == IDC_FUNCTION_UNDER))
    {
        // Scripts over and under the name, or beside it: never both.
        SetButtonCheck(IDC_FUNCTION_SUPER, 0);
        SetButtonCheck(IDC_FUNCTION_SUB, 0);
    }
    else if (HIWORD(wParam) == BN_CLICKED && (id == IDC_FUNCTION_SUPER || id == IDC_FUNCTION_SUB))
    {
        SetButtonCheck(IDC_FUNCTION_OVER, 0);
        SetButtonCheck(IDC_FUNCTION_UNDER, 0);
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgFunction::OnOK()
{
    WCHAR text[512] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_FUNCTION_NAME, text, 512);
    int a = 0, b = 0;
    while (text[b])
        b++;
    while (a < b && IsBlank(text[a]))
        a++;
    while (b > a && IsBlank(text[b - 1]))
        b--;
    if (b == a || b - a > kMaxName)
    {
        esMsgBox(kIdsBadName, MB_ICONINFORMATION);
        HWND edit = ::GetDlgItem(m_hWnd, IDC_FUNCTION_NAME);
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SetFocus(edit);
        return;
    }
    if (!m_zoom.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    int zoom = 100;
    if (!m_zoom.GetNumValue(zoom)) return;
    m_strName = zwstr(text + a, b - a);
    m_fZoom = (float)zoom / 100.0f;
    auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? TRUE : FALSE; };
    m_dwFlags =
        MakeFlags(checked(IDC_FUNCTION_ARGUMENT), checked(IDC_FUNCTION_OVER), checked(IDC_FUNCTION_UNDER),
                  checked(IDC_FUNCTION_SUPER), checked(IDC_FUNCTION_SUB));
    EndDialog(IDOK);
}
