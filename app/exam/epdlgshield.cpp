// The style shield dialog.
#include "app/exam/epdlgshield.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/style/esfontsheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
#include "app/exam/epdlgshield.dlg.h"

// Edits a 32-bit flag word through twelve check boxes. Two parallel tables give each box index its
// control id and its bit, and m_checks is the buffer between them, which UpdateData moves to and
// from the controls by way of DoDataExchange. Opening loads the shared shield word, the buttons
// change the boxes or store a default, and the shield word itself is written only on OK.
void RegisterShieldTemplate()
{
    epRegisterDialogTemplate(IDD_SHIELD, kShieldTemplate);
}

// Entry i here belongs to entry i of kShieldBits, so both change together. The master box must
// stay last: kShieldMaster is the last index, and SetChecksFromFlags stops just before it.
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

epDlgShield::epDlgShield(CWnd* parent) : epModalDialog(IDD_SHIELD, parent)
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
    // The default 0x80038054 checks boxes 2, 4, 6, 8, 9 and 10; its bit 31 is ignored here.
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
    // SetChecksFromFlags skips the master, so it is set first, and the call's UpdateData(FALSE)
    // then shows all twelve.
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
        // This writes the master box to the screen too, so without the UpdateData(TRUE) above a
        // click just made on it would be lost.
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
