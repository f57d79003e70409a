// The table-properties dialog: its pages by the kind of table, and OK over the shown page.
#include "app/dialogs/page/epdlgtableprop.h"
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

const PLATFORM_DLGITEM kDtpTablePropItems[] = {
    {WC_TABCONTROLW, IDC_TABLEPROP_TAB, u"", 7, 7, 254, 222, WS_TABSTOP, 0},
    {u"Button", IDC_TABLEPROP_OK, u"OK", 149, 236, 54, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDC_TABLEPROP_CANCEL, u"Cancel", 207, 236, 54, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDtpTablePropTemplate = {
    u"Table Properties", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 268, 257, u"MS Shell Dlg", 8,
    kDtpTablePropItems, (int)(sizeof kDtpTablePropItems / sizeof kDtpTablePropItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDtpTablePropTemplate);

void RegisterTablePropTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TABLEPROP), &kDtpTablePropTemplate, sizeof kDtpTablePropTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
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
