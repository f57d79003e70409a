// The animation settings dialog.
#include "app/slideshow/epdlgaction.h"

#include "app/slideshow/eptabaction.h"
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kActionItems[] = {
    {WC_TABCONTROLW, IDC_ACTION_TAB, u"", 4, 4, 272, 214, WS_TABSTOP, 0},
    {u"Button", IDOK, u"확인", 168, 224, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 224, 224, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kActionTemplate = {
    u"애니메이션 설정", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 280, 244, u"MS Shell Dlg", 8,
    kActionItems, (int)(sizeof kActionItems / sizeof kActionItems[0])};
PLATFORM_CATALOGUE_DIALOG(kActionTemplate);

void RegisterActionTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_ACTION), &kActionTemplate, sizeof kActionTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgAction::epDlgAction(CWnd* context, esDocument* doc, esPropManager* bag, CWnd* parent)
    : xDialog(IDD_ACTION, parent), m_pContext(context), m_pDoc(doc), m_pBag(bag)
{
    RegisterActionTemplate();
}

void epDlgAction::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACTION_TAB, m_tab);
}

BOOL epDlgAction::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_tab.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    if (!m_pBag) return TRUE;
    BOOL leading = FALSE;
    if (esPropGroup* g = m_pBag->FindGroup(0x8300))
        leading |= m_tab.AddPage(new epTabEffect(m_pContext, g, nullptr), IDD_TAB_ACTION_EFFECT, 2440);
    if (esPropGroup* g = m_pBag->FindGroup(0x8400))
        leading |= m_tab.AddPage(new epTabPosture(g, nullptr), IDD_TAB_ACTION_POSTURE, 2441);
    if (esPropGroup* g = m_pBag->FindGroup(0x8100)) m_tab.AddPage(new epTabArrange(g, nullptr), IDD_TAB_ACTION_ARRANGE, 2439);
    if (esPropGroup* g = m_pBag->FindGroup(0x8600))
    {
        auto* page = new epTabInteration(m_pDoc ? m_pDoc->GetXPage(1) : nullptr, g, nullptr);
        if (m_tab.AddPage(page, IDD_TAB_ACTION_INTERACTION, 2442)) m_pInteraction = page;
    }
    // Only arrangement and interaction: the interaction is what there is to set.
    if (!leading && m_pInteraction) m_tab.SelFromPWnd(m_pInteraction);
    return TRUE;
}

void epDlgAction::OnOK()
{
    // Every page must hold valid values, not only the one shown: the first that does not is
    // brought forward and the dialog stays.
    BOOL valid = TRUE;
    CWnd* failed = nullptr;
    m_tab.EnumPage([&](CWnd* page, BOOL) {
        auto* dialog = dynamic_cast<xDialog*>(page);
        if (valid && dialog && !dialog->CheckDDX())
        {
            valid = FALSE;
            failed = page;
        }
    });
    if (!valid)
    {
        if (failed) m_tab.SelFromPWnd(failed);
        return;
    }
    EndDialog(IDOK);
}
