// The table-properties dialog: its pages by the kind of table, and OK over the shown page.
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/eptabcellprop.h"
#include "app/dialogs/page/eptabtableprop.h"
#include "document/core/esprop.h"

namespace
{
constexpr WORD kDtpTableGroup = 0x5700;
// Only a data table's bag holds its width.
constexpr WORD kDtpItemWidth = 0x570B;
constexpr UINT kDtpIdsTablePage = 2358;
constexpr UINT kDtpIdsCellPage = 2359;

#include "app/dialogs/page/epdlgtableprop.dlg.h"

void RegisterTablePropTemplate()
{
    epRegisterDialogTemplate(IDD_TABLEPROP, kDtpTablePropTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgTableProp, xDialog)
ON_BN_CLICKED(IDC_TABLEPROP_OK, OnOkButton)
ON_BN_CLICKED(IDC_TABLEPROP_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

epDlgTableProp::epDlgTableProp(esPropManager* manager, CWnd* parent)
    : xDialog(IDD_TABLEPROP, parent), m_pManager(manager)
{
    RegisterTablePropTemplate();
}

void epDlgTableProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TABLEPROP_TAB, m_tab);
}

BOOL epDlgTableProp::OnInitDialog()
{
    xDialog::OnInitDialog();
    esPropGroup* group = m_pManager ? m_pManager->FindGroup(kDtpTableGroup) : nullptr;
    if (group && group->Find(kDtpItemWidth))
    {
        m_tab.AddPage(new epTabTableProp(group, &m_tab), IDD_TABTABLEPROP, kDtpIdsTablePage);
        m_tab.AddPage(new epTabCellProp(group, &m_tab), IDD_TABCELLPROP, kDtpIdsCellPage);
    }
    else
        m_tab.AddPage(new epTabFrameGrid(group, &m_tab), IDD_TABFRAMEGRID, kDtpIdsCellPage);
    m_tab.SetCurSelect(0);
    return TRUE;
}

void epDlgTableProp::OnOkButton()
{
    // The shown page's exchange checks its edits; a value outside its limits was reported.
    if (!m_tab.CheckData()) return;
    EndDialog(IDOK);
}
