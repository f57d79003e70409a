// The new-document dialog.
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/eptabdoctmplate.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "document/doc/esprintlog.h"

namespace
{
constexpr WORD kIdsNewPageTab = 2139;
constexpr WORD kIdsTemplateTab = 2150;

#include "app/dialogs/page/epdlgdoctype.dlg.h"

void RegisterDocTypeTemplate()
{
    epRegisterDialogTemplate(IDD_DOCTYPE, kDocTypeTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgDocType, xDialog)
ON_BN_CLICKED(IDC_DOCTYPE_OK, OnOk)
ON_BN_CLICKED(IDC_DOCTYPE_CANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgDocType::epDlgDocType(CWnd* parent) : xDialog(IDD_DOCTYPE, parent)
{
    RegisterDocTypeTemplate();
}

void epDlgDocType::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DOCTYPE_TAB, m_tab);
}

BOOL epDlgDocType::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_pNewPage = new epTabNewPage(this, &m_tab);
    if (!m_tab.AddPage(m_pNewPage, IDD_NEWPAGE, kIdsNewPageTab)) m_pNewPage = nullptr;
    m_pTemplates = new epTabDocTmplate(this, &m_tab);
    if (!m_tab.AddPage(m_pTemplates, IDD_DOCTMPLATE, kIdsTemplateTab)) m_pTemplates = nullptr;
    m_tab.SetCurSelect(0);
    // The type list takes the keys first: arrows, Home and End choose a type at once.
    if (m_pNewPage && m_pNewPage->m_types.GetSafeHwnd())
    {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, (WPARAM)m_pNewPage->m_types.GetSafeHwnd(), TRUE);
        return FALSE;
    }
    return TRUE;
}

void epDlgDocType::OnOkClicked()
{
    CWnd* active = m_tab.GetActivePage();
    if (m_pNewPage && active == m_pNewPage)
    {
        const int type = m_pNewPage->GetPageType();
        if (type == -1) return;
        // A side of 0 passes the edit's range yet makes no page.
        if (m_pNewPage->m_nWidth <= 0 || m_pNewPage->m_nHeight <= 0) return;
        m_nSelection = type;
        m_nWidth = m_pNewPage->m_nWidth;
        m_nHeight = m_pNewPage->m_nHeight;
        m_nPaperCode = m_pNewPage->GetPaperCode();
    }
    else if (m_pTemplates && active == m_pTemplates)
    {
        const zwstr path = m_pTemplates->GetSelectedPath();
        if (path.IsEmpty()) return;
        m_nSelection = -1;
        m_strTemplatePath = (const WCHAR*)path;
    }
    else
        return;
    if (m_pNewPage) m_pNewPage->SaveDefaults();
    EndDialog(IDOK);
}

void epDlgDocType::OnOk()
{
    OnOkClicked();
}

void epDlgDocType::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}

void epDlgDocType::FillPrintInfo(esPrintLog* log) const
{
    if (!log) return;
    tag_EPPRINTINFO* info = log->GetPrintInfo();
    info->paperSize = (short)m_nPaperCode;
    info->paperWidth = (short)m_nWidth;
    info->paperHeight = (short)m_nHeight;
}
