// The font dialog.
#include "app/dialogs/text/epdlgfont.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/text/eptabcharoffset.h"
#include "app/dialogs/text/eptabfont.h"
#include "document/core/esprop.h"

namespace
{
constexpr UINT kIdsFontPage = 2341;
constexpr UINT kIdsSpacingPage = 2348;

#include "app/dialogs/text/epdlgfont.dlg.h"

void RegisterFontTemplate()
{
    epRegisterDialogTemplate(IDD_FONT, kFontTemplate);
}
} // namespace

IMPLEMENT_DYNAMIC(epDlgFont, xDialog)

BEGIN_MESSAGE_MAP(epDlgFont, xDialog)
ON_BN_CLICKED(IDC_FONT_OK, OnBnClickedOk)
ON_BN_CLICKED(IDC_FONT_CANCEL, OnBnClickedCancel)
ON_WM_DESTROY()
END_MESSAGE_MAP()

epDlgFont::epDlgFont(CWnd* parent) : epDlgFontBase(IDD_FONT, parent)
{
    // The template must be registered before the dialog window is created from it.
    RegisterFontTemplate();
}

void epDlgFont::DoDataExchange(CDataExchange* dx)
{
    epDlgFontBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_FONT_TAB, m_tab);
}

// Both pages edit the same font group, which is null when no bag was set. Each page is added to
// the tab before it loads, so that its window exists by then, and a page that could not be added
// leaves its pointer null.
BOOL epDlgFont::OnInitDialog()
{
    epDlgFontBase::OnInitDialog();
    esPropGroup* group = m_pPropManager ? m_pPropManager->GetPropGroup(EP_FONT_GROUP, nullptr) : nullptr;
    m_pFontPage = new epTabFont(&m_tab);
    if (m_tab.AddPage(m_pFontPage, IDD_FONT_PAGE, kIdsFontPage))
        m_pFontPage->LoadFromGroup(group);
    else
        m_pFontPage = nullptr;
    m_pOffsetPage = new epTabCharOffset(&m_tab);
    if (m_tab.AddPage(m_pOffsetPage, IDD_FONT_CHAROFFSET, kIdsSpacingPage))
        m_pOffsetPage->LoadFromGroup(group);
    else
        m_pOffsetPage = nullptr;
    return TRUE;
}

void epDlgFont::OnBnClickedOk()
{
    // A page that fails its check keeps the dialog open.
    if (!m_tab.CheckData()) return;
    EndDialog(IDOK);
}

void epDlgFont::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}

void epDlgFont::OnDestroy()
{
    // The tab owns the pages, so the pointers are cleared before the window's destruction goes on
    // and GetFontPage and GetOffsetPage cannot return a dead page.
    m_pFontPage = nullptr;
    m_pOffsetPage = nullptr;
    epDlgFontBase::OnDestroy();
}
