// Template 1836 of the small font dialogs.
#include "app/dialogs/text/epminifonttemplate.h"
#include "app/dialogs/controls/epchilditems.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kMftOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/dialogs/text/epminifonttemplate.dlg.h"
} // namespace

void epRegisterMiniFontTemplate()
{
    epRegisterDialogTemplateOnce<kMftTemplate>(IDD_MINIFONT);
}

BEGIN_MESSAGE_MAP(epMiniFontBase, xDialog)
ON_CBN_SELCHANGE(IDC_MINIFONT_ASIAN, OnSelchangeAsian)
ON_CBN_SELCHANGE(IDC_MINIFONT_LATIN, OnSelchangeLatin)
ON_CBN_SELCHANGE(IDC_MINIFONT_STYLE, OnSelchangeStyle)
ON_CBN_SELCHANGE(IDC_MINIFONT_SIZE, OnSelchangeSize)
ON_CBN_EDITCHANGE(IDC_MINIFONT_SIZE, OnEditchangeSize)
ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epMiniFontBase::epMiniFontBase(CWnd* parent) : xDialog(IDD_MINIFONT, parent)
{
    epRegisterMiniFontTemplate();
}

void epMiniFontBase::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}

void epMiniFontBase::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_MINIFONT_ASIAN, m_asian), epChild(IDC_MINIFONT_LATIN, m_latin)))
        xDialog::OnMeasureItem(idCtl, item);
}
