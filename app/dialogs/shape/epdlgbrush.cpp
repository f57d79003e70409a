// The fill dialog's solid page.
#include "app/dialogs/shape/epdlgbrush.h"


#include "document/core/esbrushinfo.h"
#include "ui/controls/xcolordialog.h"

namespace
{
const PLATFORM_DLGITEM kBrushDialogItems[] = {
    {u"Static", -1, u"&Fill colour (AARRGGBB)", 7, 9, 86, 10, 0, 0},
    {u"Edit", IDC_EPBRUSH_COLOUR, nullptr, 96, 7, 60, 13, WS_TABSTOP | WS_BORDER, 0},
    {u"Button", IDOK, u"OK", 52, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 106, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kBrushDialogTemplate = {
    u"Fill", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 163, 49, nullptr, 0, kBrushDialogItems,
    (int)(sizeof kBrushDialogItems / sizeof kBrushDialogItems[0])};
} // namespace

epDlgBrush::epDlgBrush(esBrushInfo* brush, BOOL transparency, CWnd* parent)
    : xDialog(IDD_EPDLGBRUSH, parent), m_pBrush(brush), m_bTransparency(transparency)
{
    InitModalIndirect(&kBrushDialogTemplate, parent);
}

BOOL epDlgBrush::OnInitDialog()
{
    xDialog::OnInitDialog();
    DWORD colour = 0xFF000000;
    if (m_pBrush && m_pBrush->m_byType == ES_BRUSH_SOLID)
        colour = (m_pBrush->m_crSolid & 0x00FFFFFF) | ((DWORD)m_pBrush->m_byAlpha << 24);
    CString text;
    text.Format(u"%08X", (unsigned)colour);
    SetDlgItemText(IDC_EPBRUSH_COLOUR, text);
    return TRUE;
}

void epDlgBrush::OnOK()
{
    CString text;
    GetDlgItemText(IDC_EPBRUSH_COLOUR, text);
    text.Trim();
    DWORD colour = 0;
    if (!m_pBrush || !xColorDialog::ParseColourText(text, colour))
    {
        GetDlgItem(IDC_EPBRUSH_COLOUR)->SetFocus();
        return;
    }
    if (!m_bTransparency) colour |= 0xFF000000;
    m_pBrush->SetAsSolidBrushEx(colour);
    EndDialog(IDOK);
}
