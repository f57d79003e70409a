// The background tab of the page setup dialog.
#include "app/dialogs/page/eptabbkpage.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/epdlgpageprop.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"

namespace
{
// The section's two flags live in this group, the master's flags and both distances in
// ES_PROP_MASTER. The tab works on copies of them in its members and writes them back in CheckDDX.
constexpr WORD kBkPageGroup = 0x3300;
constexpr WORD kBkSectionFirst = 0x330D;
constexpr WORD kBkSectionEven = 0x330E;
// The distances are hundredths of a millimetre, shown as millimetres with two decimals.
constexpr int kBkDistanceMax = 10000;
constexpr int kBkUnitMillimetre = 0;

#include "app/dialogs/page/eptabbkpage.dlg.h"

void RegisterBkPageTemplate()
{
    epRegisterDialogTemplate(IDD_PAGEBK, kBkPageTemplate);
}

// A null manager, a missing group and a missing item all give the fallback; with the 0 used here a
// missing flag counts as off.
int BkPageValue(esPropManager* manager, WORD group, WORD id, int fallback)
{
    esPropGroup* g = manager ? manager->FindGroup(group) : nullptr;
    esPropItem* item = g ? g->Find(id) : nullptr;
    return item ? item->GetIntValue() : fallback;
}
} // namespace

BEGIN_MESSAGE_MAP(epTabBkPage, xDialog)
ON_BN_CLICKED(IDC_PAGEBK_MASTER_FIRST, OnMasterFirst)
ON_BN_CLICKED(IDC_PAGEBK_MASTER_EVEN, OnMasterEven)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabBkPage::epTabBkPage(esPropManager* manager, epDlgPageProp* owner, CWnd* parent)
    : xDialog(IDD_PAGEBK, parent), m_pManager(manager), m_pOwner(owner)
{
    RegisterBkPageTemplate();
}

void epTabBkPage::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The edits are attached first because the two DDX_NUM calls below work on them.
    DDX_Control(dx, IDC_PAGEBK_HEADER, m_header);
    DDX_Control(dx, IDC_PAGEBK_FOOTER, m_footer);
    DDX_NUM(dx, m_header, m_nHeader);
    DDX_NUM(dx, m_footer, m_nFooter);
}

BOOL epTabBkPage::OnInitDialog()
{
    m_bSectionFirst = BkPageValue(m_pManager, kBkPageGroup, kBkSectionFirst, 0) == 1;
    m_bSectionEven = BkPageValue(m_pManager, kBkPageGroup, kBkSectionEven, 0) == 1;
    m_bMasterFirst = BkPageValue(m_pManager, ES_PROP_MASTER, ES_PROP_FIRSTBK, 0) == 1;
    m_bMasterEven = BkPageValue(m_pManager, ES_PROP_MASTER, ES_PROP_EVENBK, 0) == 1;
    // The distances wait in locals and reach the members last, so whatever the base call or
    // SetValue leaves there, the members end with the bag's values.
    const int header = BkPageValue(m_pManager, ES_PROP_MASTER, ES_PROP_HEADERDIST, 0);
    const int footer = BkPageValue(m_pManager, ES_PROP_MASTER, ES_PROP_FOOTERDIST, 0);
    xDialog::OnInitDialog();
    for (xNumEdit* edit : {&m_header, &m_footer}) edit->Format(0, kBkDistanceMax, kBkUnitMillimetre, 2, TRUE, -1);
    // The property id serves as the edit's id; OnChangeNotify tells the two edits apart by it.
    m_header.SetID(ES_PROP_HEADERDIST);
    m_footer.SetID(ES_PROP_FOOTERDIST);
    m_header.SetValue(header);
    m_footer.SetValue(footer);
    m_nHeader = header;
    m_nFooter = footer;
    ShowFlags();
    return TRUE;
}

// Clears before it shows: a section flag that came from the bag as 1 while its master flag is 0
// appears unchecked and greyed. It overwrites all four boxes from the members, so a caller must
// first bring the members up to date.
void epTabBkPage::ShowFlags()
{
    if (!m_bMasterFirst) m_bSectionFirst = 0;
    if (!m_bMasterEven) m_bSectionEven = 0;
    SetButtonCheck(IDC_PAGEBK_MASTER_FIRST, m_bMasterFirst);
    SetButtonCheck(IDC_PAGEBK_MASTER_EVEN, m_bMasterEven);
    SetButtonCheck(IDC_PAGEBK_SECTION_FIRST, m_bSectionFirst);
    SetButtonCheck(IDC_PAGEBK_SECTION_EVEN, m_bSectionEven);
    EnableDlgItem(IDC_PAGEBK_SECTION_FIRST, m_bMasterFirst);
    EnableDlgItem(IDC_PAGEBK_SECTION_EVEN, m_bMasterEven);
}

// Turning the master's flag on turns the section's on with it. The other section box has no click
// handler, so it is read here; otherwise ShowFlags would put back its older state.
void epTabBkPage::OnMasterFirst()
{
    m_bMasterFirst = GetButtonCheck(IDC_PAGEBK_MASTER_FIRST, TRUE) == 1;
    m_bSectionFirst = m_bMasterFirst;
    m_bSectionEven = GetButtonCheck(IDC_PAGEBK_SECTION_EVEN, TRUE) == 1;
    ShowFlags();
}

// The same for even pages, with the first-page section box being the one to read.
void epTabBkPage::OnMasterEven()
{
    m_bMasterEven = GetButtonCheck(IDC_PAGEBK_MASTER_EVEN, TRUE) == 1;
    m_bSectionEven = m_bMasterEven;
    m_bSectionFirst = GetButtonCheck(IDC_PAGEBK_SECTION_FIRST, TRUE) == 1;
    ShowFlags();
}

// Only the members change here; the bag gets the distances in CheckDDX.
BOOL epTabBkPage::OnChangeNotify(UINT id, long value)
{
    if (id == ES_PROP_HEADERDIST) m_nHeader = (int)value;
    if (id == ES_PROP_FOOTERDIST) m_nFooter = (int)value;
    return 0;
}

// Both edits and the base check must pass before anything is written, so a refused value leaves
// the bag as it was. An edit that is disabled or hidden is not checked.
BOOL epTabBkPage::CheckDDX()
{
    for (xNumEdit* edit : {&m_header, &m_footer})
        if (edit->IsWindowEnabled() && edit->IsWindowVisible() && !edit->IsValidState(TRUE)) return 0;
    if (!xDialog::CheckDDX()) return 0;
    // The boxes are read again because a click on a section box is not recorded anywhere else.
    m_bMasterFirst = GetButtonCheck(IDC_PAGEBK_MASTER_FIRST, TRUE) == 1;
    m_bMasterEven = GetButtonCheck(IDC_PAGEBK_MASTER_EVEN, TRUE) == 1;
    m_bSectionFirst = m_bMasterFirst && GetButtonCheck(IDC_PAGEBK_SECTION_FIRST, TRUE) == 1;
    m_bSectionEven = m_bMasterEven && GetButtonCheck(IDC_PAGEBK_SECTION_EVEN, TRUE) == 1;
    // Each group is optional on its own: a missing one is skipped and the check still succeeds.
    if (esPropGroup* page = m_pManager ? m_pManager->FindGroup(kBkPageGroup) : nullptr)
    {
        page->UpdateItem(kBkSectionFirst, m_bSectionFirst ? 1 : 0, 1);
        page->UpdateItem(kBkSectionEven, m_bSectionEven ? 1 : 0, 1);
    }
    if (esPropGroup* master = m_pManager ? m_pManager->FindGroup(ES_PROP_MASTER) : nullptr)
    {
        master->UpdateItem(ES_PROP_FIRSTBK, m_bMasterFirst ? 1 : 0, 1);
        master->UpdateItem(ES_PROP_EVENBK, m_bMasterEven ? 1 : 0, 1);
        master->UpdateItem(ES_PROP_HEADERDIST, m_nHeader, 1);
        master->UpdateItem(ES_PROP_FOOTERDIST, m_nFooter, 1);
    }
    return 1;
}

void epTabBkPage::OnPaint()
{
    // Must be constructed even when there is no owner to draw: it validates the window, and
    // without that WM_PAINT would keep coming.
    CPaintDC dc(this);
    RECT area;
    if (m_pOwner && GetItemRect(IDC_PAGEBK_PREVIEW, &area)) m_pOwner->DrawPreview(&dc, area);
}
