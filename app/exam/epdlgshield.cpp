// The style shield dialog.
#include "app/exam/epdlgshield.h"

#include "document/core/eshelper.h"
#include "document/style/esfontsheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
const DWORD kShieldBox = WS_TABSTOP | BS_AUTOCHECKBOX;
const PLATFORM_DLGITEM kShieldItems[] = {
    {u"Button", 5046, u"기본 문자", 14, 18, 90, 10, kShieldBox, 0},
    {u"Button", 5047, u"기본 문자 색", 110, 18, 90, 10, kShieldBox, 0},
    {u"Button", 5048, u"수학 문자", 14, 32, 90, 10, kShieldBox, 0},
    {u"Button", 5049, u"수학 문자 색", 110, 32, 90, 10, kShieldBox, 0},
    {u"Button", 5050, u"설정 문자 1", 14, 46, 90, 10, kShieldBox, 0},
    {u"Button", 5051, u"설정 문자 색 1", 110, 46, 90, 10, kShieldBox, 0},
    {u"Button", 5052, u"설정 문자 2", 14, 60, 90, 10, kShieldBox, 0},
    {u"Button", 5053, u"설정 문자 색 2", 110, 60, 90, 10, kShieldBox, 0},
    {u"Button", 5089, u"종목 번호", 14, 80, 90, 10, kShieldBox, 0},
    {u"Button", 5090, u"수표내 글 과 단락", 14, 106, 90, 10, kShieldBox, 0},
    {u"Button", 5091, u"도형내 글 과 단락", 110, 106, 90, 10, kShieldBox, 0},
    {u"Button", IDC_SHIELD_ON, u"보호 작동 (위의 설정을 사용 하거나 사용 하지 않도록)", 7, 128, 210, 10, kShieldBox, 0},
    {u"Button", IDC_SHIELD_SELECT_ALL, u"전부 선택", 224, 7, 60, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDC_SHIELD_CLEAR_ALL, u"전부 취소", 224, 25, 60, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDC_SHIELD_RESET, u"초기화", 224, 43, 60, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDC_SHIELD_SAVE_DEFAULT, u"기본으로 저장", 224, 61, 60, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDOK, u"확인", 224, 110, 60, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 224, 128, 60, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    // The frames last, below the boxes they hold, so that clicks reach those.
    {u"Button", -1, u"유형문자", 7, 6, 210, 68, BS_GROUPBOX, 0},
    {u"Button", -1, u"기타", 7, 94, 210, 28, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kShieldTemplate = {
    u"약식 보호", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 291, 149, nullptr, 0, kShieldItems,
    (int)(sizeof kShieldItems / sizeof kShieldItems[0])};
PLATFORM_CATALOGUE_DIALOG(kShieldTemplate);

void RegisterShieldTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_SHIELD), &kShieldTemplate, sizeof kShieldTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

const int kShieldIds[epDlgShield::kBoxes] = {5046, 5047, 5048, 5049, 5050, 5051, 5052, 5053, 5089, 5090, 5091, IDC_SHIELD_ON};
const DWORD kShieldBits[epDlgShield::kBoxes] = {0x1,    0x2,     0x4,     0x8,     0x10,    0x20,
                                                0x40,   0x80,    0x8000,  0x10000, 0x20000, 0x80000000};
const int kShieldMaster = epDlgShield::kBoxes - 1;
const WORD kIdsShieldSaved = 2596;
} // namespace

int epDlgShield::BoxId(int i)
{
    return i >= 0 && i < kBoxes ? kShieldIds[i] : 0;
}

DWORD epDlgShield::BoxBit(int i)
{
    return i >= 0 && i < kBoxes ? kShieldBits[i] : 0;
}

epDlgShield::epDlgShield(CWnd* parent) : xDialog(IDD_SHIELD, parent)
{
    RegisterShieldTemplate();
}

void epDlgShield::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int i = 0; i < kBoxes; i++)
        DDX_Check(dx, kShieldIds[i], m_checks[i]);
}

void epDlgShield::SetChecksFromFlags(DWORD flags)
{
    for (int i = 0; i < kShieldMaster; i++)
        m_checks[i] = (flags & kShieldBits[i]) ? 1 : 0;
    if (m_hWnd) UpdateData(FALSE);
}

DWORD epDlgShield::GetFlagsFromChecks()
{
    if (m_hWnd) UpdateData(TRUE);
    DWORD flags = 0;
    for (int i = 0; i < kBoxes; i++)
        if (m_checks[i]) flags |= kShieldBits[i];
    return flags;
}

BOOL epDlgShield::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_checks[kShieldMaster] = (esFontSheet::g_dwStyleShield & 0x80000000u) ? 1 : 0;
    SetChecksFromFlags(esFontSheet::g_dwStyleShield);
    return TRUE;
}

BOOL epDlgShield::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam))
    {
    case IDC_SHIELD_SELECT_ALL:
    case IDC_SHIELD_CLEAR_ALL:
    case IDC_SHIELD_RESET:
    {
        // The master switch keeps what the user set: only the kinds change.
        UpdateData(TRUE);
        DWORD flags = LOWORD(wParam) == IDC_SHIELD_SELECT_ALL ? 0xFFFFFFFFu : 0;
        if (LOWORD(wParam) == IDC_SHIELD_RESET)
        {
            xProfile profile;
            flags = profile.GetInt(u"Settings", u"DefFontShield", (int)kShieldDefault);
        }
        SetChecksFromFlags(flags);
        return TRUE;
    }
    case IDC_SHIELD_SAVE_DEFAULT:
    {
        xProfile profile;
        profile.WriteInt(u"Settings", u"DefFontShield", (int)GetFlagsFromChecks());
        esMsgBox(kIdsShieldSaved, MB_ICONINFORMATION);
        return TRUE;
    }
    default:
        return xDialog::OnCommand(wParam, lParam);
    }
}

void epDlgShield::OnOK()
{
    const DWORD flags = GetFlagsFromChecks();
    if (flags == esFontSheet::g_dwStyleShield)
    {
        EndDialog(IDCANCEL);
        return;
    }
    esFontSheet::g_dwStyleShield = flags;
    EndDialog(IDOK);
}
