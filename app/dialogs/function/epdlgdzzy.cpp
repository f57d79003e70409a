// The electron transfer dialog.
#include "app/dialogs/function/epdlgdzzy.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
// Each style's arcs: bits 4-7 the upper arc's two species, bits 8-11 the lower one's; bit 3
// the layout with the labels inside.
const WORD kDzzyStyles[epDlgDzzy::kStyles] = {0x010, 0x100, 0x018, 0x108, 0x210, 0x120,
                                               0x260, 0x620, 0x630, 0x360, 0x720, 0x270};

#include "app/dialogs/function/epdlgdzzy.dlg.h"

void RegisterDzzyTemplate()
{
    epRegisterDialogTemplate(IDD_ELECTRONTRANSFER, kDzzyTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgDzzy, xDialog)
ON_BN_CLICKED(IDC_DZZY_DOTTED_UPPER, OnOption)
ON_BN_CLICKED(IDC_DZZY_DOTTED_LOWER, OnOption)
ON_BN_CLICKED(IDC_DZZY_NO_ARROW, OnOption)
ON_BN_CLICKED(IDC_DZZY_REVERSE_UPPER, OnOption)
ON_BN_CLICKED(IDC_DZZY_REVERSE_LOWER, OnOption)
ON_CONTROL(STN_CLICKED, IDC_DZZY_STYLE, OnStyle)
END_MESSAGE_MAP()

epDlgDzzy::epDlgDzzy(CWnd* parent) : epModalDialog(IDD_ELECTRONTRANSFER, parent)
{
    RegisterDzzyTemplate();
}

// An option for an arc the style lacks is dropped, so a box still ticked from another style has no
// effect. Style 4 (0x210) with a dotted upper arc becomes 0x211, and the result is 0x1D003211.
DWORD epDlgDzzy::MakeCode(int style, BOOL dottedUpper, BOOL dottedLower, BOOL noArrow, BOOL reverseUpper,
                          BOOL reverseLower)
{
    // Zero cannot be mistaken for a real code, because each valid one contains kCodeBase.
    if (style < 0 || style >= kStyles) return 0;
    DWORD code = kDzzyStyles[style];
    if (dottedUpper && (code & 0xF0)) code |= 1;
    if (dottedLower && (code & 0xF00)) code |= 2;
    // Without heads there is no direction to turn, so the reverse options are ignored.
    if (noArrow)
        code |= 4;
    else
    {
        // Turning an arc swaps its two species, so that the head lies at the other one.
        if (reverseUpper && (code & 0xF0)) code = ((code & 0xC0) >> 2) | ((code & 0x30) << 2) | (code & ~0xF0u);
        // Each species takes two bits, and the pairs trade places. For style 7 (0x620) the lower 6
        // is 01 and 10, which becomes 10 and 01, giving 0x920; the upper arc and the option bits
        // are kept.
        if (reverseLower && (code & 0xF00)) code = ((code & 0xC00) >> 2) | ((code & 0x300) << 2) | (code & ~0xF00u);
    }
    return code | kCodeBase;
}

void epDlgDzzy::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DZZY_STYLE, m_grid);
    DDX_Check(dx, IDC_DZZY_DOTTED_UPPER, m_bDottedUpper);
    DDX_Check(dx, IDC_DZZY_DOTTED_LOWER, m_bDottedLower);
    DDX_Check(dx, IDC_DZZY_NO_ARROW, m_bNoArrow);
    DDX_Check(dx, IDC_DZZY_REVERSE_UPPER, m_bReverseUpper);
    DDX_Check(dx, IDC_DZZY_REVERSE_LOWER, m_bReverseLower);
}

BOOL epDlgDzzy::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_grid.SetImages(kStyles, 4, IDB_TRANSFER_STYLES, 40, 35, 4);
    m_grid.SetCurSel(0);
    return TRUE;
}

int epDlgDzzy::GetStyle() const
{
    const int s = m_grid.GetCurSel();
    return s >= 0 && s < kStyles ? s : -1;
}

void epDlgDzzy::UpdateEnable()
{
    const int s = GetStyle();
    // These numbers follow kDzzyStyles: styles 1 and 3 have only a lower arc, 0 and 2 only an
    // upper one, and the rest both. Reordering the table means changing them too. With no style
    // chosen (-1), both count as present.
    const bool upper = s != 1 && s != 3, lower = s != 0 && s != 2;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DZZY_DOTTED_UPPER), upper);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DZZY_REVERSE_UPPER), upper && !m_bNoArrow);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DZZY_DOTTED_LOWER), lower);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DZZY_REVERSE_LOWER), lower && !m_bNoArrow);
}

void epDlgDzzy::OnOption()
{
    // The boxes must be copied into the members first, since UpdateEnable reads m_bNoArrow.
    UpdateData(TRUE);
    UpdateEnable();
}

void epDlgDzzy::OnStyle()
{
    // No data exchange is needed here: GetStyle asks the grid directly.
    UpdateEnable();
}

void epDlgDzzy::OnOK()
{
    const int style = GetStyle();
    // If the exchange fails or no style is chosen, the dialog stays open and m_dwCode keeps its
    // value.
    if (!UpdateData(TRUE) || style < 0) return;
    m_dwCode = MakeCode(style, m_bDottedUpper, m_bDottedLower, m_bNoArrow, m_bReverseUpper, m_bReverseLower);
    EndDialog(IDOK);
}
