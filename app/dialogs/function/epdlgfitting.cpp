// The function-curve dialog.
#include "app/dialogs/function/epdlgfitting.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/function/eptabaxis.h"
#include "app/dialogs/function/eptabparam.h"

#include "base/zui.h"
#include "document/core/esprop.h"
#include "document/style/esstylesheet.h"

namespace fitting
{
#include "app/dialogs/function/epdlgfitting.dlg.h"

// The items that carry an unsigned value: the colours, the arrow style and size, and the two
// encoded increments. Every other item takes an int.
bool IsDWordItem(UINT id)
{
    static const UINT kIds[] = {1283, 1289, 1291, 3082, 3098, 3107, 3109, 3115, 3123, 3126, 3129, 3130};
    for (UINT k : kIds)
        if (k == id) return true;
    return false;
}
} // namespace fitting

BEGIN_MESSAGE_MAP(epDlgFitting, xDialog)
ON_BN_CLICKED(IDOK, OnOkButton)
ON_BN_CLICKED(IDC_FITTING_GENERATE, OnGenerate)
ON_BN_CLICKED(IDC_FITTING_OUTPUTAXIS, OnOutputAxis)
END_MESSAGE_MAP()

epDlgFitting::epDlgFitting(esStyleSheet* sheet, CWnd* parent) : xDialog(IDD_FUNCTIONCURVES, parent), m_pStyleSheet(sheet)
{
    InitModalIndirect(&fitting::kTemplate, parent);
}

epDlgFitting::~epDlgFitting()
{
    delete m_pPropManager;
}

esPropManager* epDlgFitting::GetPropManager()
{
    if (!m_pPropManager) m_pPropManager = new esPropManager(m_pStyleSheet);
    return m_pPropManager;
}

BOOL epDlgFitting::OnInitDialog()
{
    zWaitCursor wait;
    if (!xDialog::OnInitDialog()) return 0;
    m_wndAxis.SubclassDlgItem(IDC_FITTING_PREVIEW, this);
    m_tab.SubclassDlgItem(IDC_FITTING_TAB, this);
    CWnd* tab = GetDlgItem(IDC_FITTING_TAB);
    CWnd* generate = GetDlgItem(IDC_FITTING_GENERATE);
    if (tab && generate)
    {
        // Generate sits over the tab strip: the tab gives up the button's place, so the button
        // stays visible and clickable over it.
        CRect tabRect, buttonRect;
        tab->GetWindowRect(&tabRect);
        generate->GetWindowRect(&buttonRect);
        buttonRect.InflateRect(1, 2);
        buttonRect.OffsetRect(-tabRect.left, -tabRect.top);
        tabRect.OffsetRect(-tabRect.left, -tabRect.top);
        HRGN region = ::CreateRectRgnIndirect(&tabRect);
        HRGN button = ::CreateRectRgnIndirect(&buttonRect);
        ::CombineRgn(region, region, button, RGN_DIFF);
        ::DeleteObject(button);
        // The window takes the region over.
        if (!::SetWindowRgn(tab->GetSafeHwnd(), region, FALSE)) ::DeleteObject(region);
    }
    if (m_pPropManager)
    {
        m_pPropManager->SetAllModifyFlags(0);
        m_wndAxis.ApplyProps(m_pPropManager);
        m_pPropManager->SetAllModifyFlags(1);
        HideDlgItem(IDC_FITTING_OUTPUTAXIS);
    }
    else
    {
        GetPropManager();
        m_wndAxis.LoadDefaults();
        m_wndAxis.FillProps(m_pPropManager);
        m_bOutputAxis = TRUE;
        SetButtonCheck(IDC_FITTING_OUTPUTAXIS, 1);
    }
    AddPages();
    UpdateOkButton();
    return 1;
}

BOOL epDlgFitting::OnChangeNotify(UINT id, long value)
{
    if (!m_pPropManager) return 0;
    esPropGroup* group = m_pPropManager->FindGroup((WORD)(id & 0xFF00));
    esPropItem* item = group ? group->Find((WORD)id) : nullptr;
    if (!item) return 0;
    if (fitting::IsDWordItem(id))
        item->SetValue((DWORD)value);
    else
        item->SetValue((int)value);
    item->SetModifyState(0);
    m_wndAxis.ApplyProps(m_pPropManager);
    return 1;
}

void epDlgFitting::AddPages()
{
    if (!m_tab.GetSafeHwnd()) return;
    // Each page reads the bag as its window is made, in tab order.
    m_pTabParam = new epTabParam(&m_wndAxis, this);
    if (!m_tab.AddPage(m_pTabParam, IDD_CURVEPARAM, 2903u)) m_pTabParam = nullptr;
    m_tab.AddPage(new epTabAxis_XY(1, m_pPropManager, this), IDD_AXIS_XY, 2888u);
    m_tab.AddPage(new epTabAxis_XY(0, m_pPropManager, this), IDD_AXIS_XY, 2889u);
    m_tab.AddPage(new epTabAxisLines(m_pPropManager, this), IDD_AXIS_LINES, 2900u);
    m_tab.AddPage(new epTabAxisText(m_pPropManager, this), IDD_AXIS_TEXT, 2901u);
    m_tab.AddPage(new epTabAxisGrid(m_pPropManager, this), IDD_AXIS_GRID, 2902u);
    m_tab.SetCurSelect(0);
}

void epDlgFitting::UpdateOkButton()
{
    EnableDlgItem(IDOK, !m_wndAxis.HasMessage());
}

WORD epDlgFitting::GetAxisFontIndex()
{
    return m_wndAxis.GetFontIndex(m_pStyleSheet);
}

BOOL epDlgFitting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The Cancel button ends the dialog; Escape (no control behind the command) keeps what the
    // dialog base gives it.
    if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED && lParam)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgFitting::OnOkButton()
{
    // OK keeps what was generated last, even without a press on the keep button.
    m_wndAxis.RunCommand(EP_AXCMD_KEEP);
    m_bOutputAxis = GetButtonCheck(IDC_FITTING_OUTPUTAXIS, TRUE) == 1;
    if (GetButtonCheck(IDC_FITTING_SAVEDEFAULT, TRUE) == 1) m_wndAxis.SaveDefaults();
    EndDialog(IDOK);
}

void epDlgFitting::OnGenerate()
{
    // The curve parameter page reads and samples the curves; without it there is nothing to run.
    if (m_pTabParam) m_pTabParam->Generate();
}

void epDlgFitting::OnOutputAxis()
{
    UpdateOkButton();
}
