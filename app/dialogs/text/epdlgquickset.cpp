// The quick set dialog.
#include "app/dialogs/text/epdlgquickset.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kQuickSetItems[] = {
    {u"Static", -1, u"&Font", 7, 9, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_QUICKSET_FACE, u"", 40, 7, 120, 120,
     WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0},
    {u"Button", IDOK, u"OK", 56, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 110, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kQuickSetTemplate = {
    u"Quick Set", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 167, 49, u"MS Shell Dlg", 8,
    kQuickSetItems, (int)(sizeof kQuickSetItems / sizeof kQuickSetItems[0])};
PLATFORM_CATALOGUE_DIALOG(kQuickSetTemplate);
} // namespace

BEGIN_MESSAGE_MAP(epDlgQuickSet, xDialog)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epDlgQuickSet::epDlgQuickSet(CWnd* parent) : xDialog(IDD_QUICKSET, parent)
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_QUICKSET), &kQuickSetTemplate, sizeof kQuickSetTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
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
    m_face.SetEditSel(0, -1);
    // The focus was set here.
    return FALSE;
}

void epDlgQuickSet::OnOK()
{
    WORD id = 0xFFFF;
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
    if (idCtl == IDC_QUICKSET_FACE)
        m_face.MeasureItem(item);
    else
        CWnd::OnMeasureItem(idCtl, item);
}
