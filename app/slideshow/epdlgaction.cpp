// The animation settings dialog.
#include "app/slideshow/epdlgaction.h"
#include "app/shell/services/epdialogtemplate.h"

#include "app/slideshow/eptabaction.h"
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/slideshow/epdlgaction.dlg.h"

} // namespace

// Opening the dialog looks up four property groups in the borrowed bag and adds a tab page for
// each one found, handing the page its group. The order of the calls fixes the order of the tabs:
// effect, posture, arrangement, interaction. OK walks the same pages and closes the dialog with
// IDOK only when none of them refuses its values.
epDlgAction::epDlgAction(CWnd* context, esDocument* doc, esPropManager* bag, CWnd* parent)
    : xDialog(IDD_ACTION, parent), m_pContext(context), m_pDoc(doc), m_pBag(bag)
{
    epRegisterDialogTemplate(IDD_ACTION, kActionTemplate);
}

void epDlgAction::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACTION_TAB, m_tab);
}

BOOL epDlgAction::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches m_tab to its
    // window; the style change and AddPage below need that window.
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
        // The pointer is kept only when the tab took the page, so a non-null m_pInteraction can be
        // selected.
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
        // Once one page has failed, the test on valid skips the check of the later ones, so failed
        // stays the first bad page in tab order. Pages that are not an xDialog count as valid.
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
