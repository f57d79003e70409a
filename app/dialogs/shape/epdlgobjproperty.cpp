// The object property dialog.
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/function/epdlglabel.h"
#include "app/dialogs/shape/epdlgbanshi.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/dialogs/shape/eptabmediaprop.h"
#include "app/dialogs/shape/eptabprops.h"
#include "app/dialogs/shape/eptabtextbox.h"
#include "app/dialogs/shape/eptabtouchprop.h"
#include "document/canvas/escanvas.h"
#include "document/core/esprop.h"
#include "document/segments/esseglable.h"

namespace
{
#include "app/dialogs/shape/epdlgobjproperty.dlg.h"

void RegisterObjPropTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGOBJPROPERTY, kObjPropTemplate);
}

// Adds the page and loads it with its group; the tab deletes a page it could not make.
template <class Page> Page* AddLoaded(xTab& tab, Page* page, UINT resource, UINT caption, esPropGroup* group)
{
    if (!tab.AddPage(page, resource, caption)) return nullptr;
    page->LoadGroup(group);
    return page;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgObjProperty, xDialog)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

epDlgObjProperty::epDlgObjProperty(esStyleSheet* sheet, CWnd* parent)
    : xDialog(IDD_EPDLGOBJPROPERTY, parent), m_pManager(std::make_unique<esPropManager>(sheet))
{
    RegisterObjPropTemplate();
}

epDlgObjProperty::~epDlgObjProperty() = default;

void epDlgObjProperty::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OBJPROP_TAB, m_tab);
}

BOOL epDlgObjProperty::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The pages live inside the tab control: as a container of controls it lets Tab and the
    // mnemonics reach the shown page's controls as the dialog's own.
    m_tab.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    if (m_pObject) m_pObject->LoadProp(m_pManager.get(), kLoadMask);
    AddPages();
    return m_tab.GetActivePage() != nullptr;
}

void epDlgObjProperty::AddPages()
{
    esPropManager* bag = m_pManager.get();
    if (m_bCanvasMode)
    {
        auto* canvas = dynamic_cast<esCanvas*>(m_pObject);
        if (esPropGroup* g = bag->FindGroup(0x0100); g && canvas && canvas->IsHostedBox())
            AddLoaded(m_tab, new epDlgBanShi(nullptr), IDD_EPDLGBANSHI, 2204, g);
        if (esPropGroup* g = bag->FindGroup(0x0200)) AddLoaded(m_tab, new epDlgBoxBorder(nullptr), IDD_EPDLGBOXBORDER, 2362, g);
        return;
    }
    if (esPropGroup* g = bag->FindGroup(0x0500))
        m_pGraphic = AddLoaded(m_tab, new epTabGrapProp(nullptr), IDD_EPTABGRAPPROP, 2259, g);
    // The labels' look; their texts stay each label's own here (the page hides them and the
    // labels rebuild a text only when saved for the label text dialog).
    if (esPropGroup* g = bag->FindGroup(ES_PROP_LABLE))
        if (auto* page = new epDlgLabel(nullptr); m_tab.AddPage(page, IDD_LABELPAGE, 2171)) page->LoadFromGroup(g);
    if (esPropGroup* g = bag->FindGroup(0x0B00)) AddLoaded(m_tab, new epTabTextBox(nullptr), IDD_EPTABTEXTBOX, 2319, g);
    if (esPropGroup* g = bag->FindGroup(0x0F00)) AddLoaded(m_tab, new epTabGroupProp(nullptr), IDD_EPTABGROUPPROP, 2320, g);
    if (esPropGroup* g = bag->FindGroup(0x0800)) AddLoaded(m_tab, new epTabTouchProp(nullptr), IDD_EPTABTOUCHPROP, 2335, g);
    if (esPropGroup* g = bag->FindGroup(0x0900)) AddLoaded(m_tab, new epTabMediaProp(nullptr), IDD_EPTABMEDIAPROP, 2336, g);
    if (esPropGroup* g = bag->FindPrivateProp())
    {
        auto* page = new epTabProps(g, nullptr);
        if (m_tab.AddPage(page, IDD_EPTABPROPS, 2065)) m_tab.SelFromPWnd(page);
    }
}

void epDlgObjProperty::OnBnClickedOk()
{
    if (!m_tab.CheckData()) return;
    if (m_pGraphic) m_wDefaultFlags = m_pGraphic->SaveDefaults();
    EndDialog(IDOK);
}

void epDlgObjProperty::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}

void epDlgObjProperty::SaveProperties()
{
    if (m_pObject) m_pObject->SaveProp(m_pManager.get(), kSaveMask);
}
