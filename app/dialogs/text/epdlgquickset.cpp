// The quick set dialog.
#include "app/dialogs/text/epdlgquickset.h"
#include "app/dialogs/controls/epchilditems.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/text/epdlgquickset.dlg.h"
} // namespace

// Offers the installed faces in a combo box and hands the chosen one back as a font id in
// m_wFontID, which the caller may also set beforehand to preselect a face.
BEGIN_MESSAGE_MAP(epDlgQuickSet, xDialog)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epDlgQuickSet::epDlgQuickSet(CWnd* parent) : epModalDialog(IDD_QUICKSET, parent)
{
    epRegisterDialogTemplateOnce<kQuickSetTemplate>(IDD_QUICKSET);
}

void epDlgQuickSet::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_QUICKSET_FACE, m_face);
}

BOOL epDlgQuickSet::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_face.FillFontList();
    if (m_wFontID != 0xFFFF) m_face.SelectFontID(m_wFontID);
    m_face.SetFocus();
    // The whole name is selected, so typing replaces it.
    m_face.SetEditSel(0, -1);
    // The focus was set here.
    return FALSE;
}

void epDlgQuickSet::OnOK()
{
    WORD id = 0xFFFF;
    // A list selection wins over typed text. If neither yields a font, the dialog ends as
    // cancelled and m_wFontID keeps its old value.
    if (!m_face.GetSelFontID(id) && !m_face.GetFontIDFromText(id))
    {
        EndDialog(IDCANCEL);
        return;
    }
    m_wFontID = id;
    EndDialog(IDOK);
}

void epDlgQuickSet::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_QUICKSET_FACE, m_face)))
        CWnd::OnMeasureItem(idCtl, item);
}
