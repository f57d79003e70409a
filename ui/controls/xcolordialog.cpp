// The colour dialog: one colour word edited in hexadecimal.
#include "ui/controls/xcolordialog.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kColorDialogItems[] = {
    {u"Static", -1, u"&Colour (hexadecimal)", 7, 9, 80, 10, 0, 0},
    {u"Edit", IDC_XCOLOR_VALUE, nullptr, 90, 7, 60, 13, WS_TABSTOP | WS_BORDER, 0},
    {u"Button", IDOK, u"OK", 46, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 100, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kColorDialogTemplate = {
    u"Colour", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 157, 49, nullptr, 0, kColorDialogItems,
    (int)(sizeof kColorDialogItems / sizeof kColorDialogItems[0])};
PLATFORM_CATALOGUE_DIALOG(kColorDialogTemplate);
} // namespace

BOOL xColorDialog::ParseColourText(const CString& text, DWORD& out)
{
    const int n = text.GetLength();
    if (n < 1 || n > 8) return FALSE;
    DWORD v = 0;
    for (int i = 0; i < n; ++i)
    {
        const WCHAR c = text[i];
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return FALSE;
        v = (v << 4) | (DWORD)d;
    }
    out = v;
    return TRUE;
}

xColorDialog::xColorDialog(CWnd* parent, DWORD colour, BOOL transparency, int)
    : xDialog(IDD_XCOLORDIALOG, parent), m_colour(colour), m_bTransparency(transparency)
{
    InitModalIndirect(&kColorDialogTemplate, parent);
}

BOOL xColorDialog::OnInitDialog()
{
    xDialog::OnInitDialog();
    CString text;
    text.Format(u"%08X", (unsigned)m_colour);
    SetDlgItemText(IDC_XCOLOR_VALUE, text);
    return TRUE;
}

void xColorDialog::OnOK()
{
    CString text;
    GetDlgItemText(IDC_XCOLOR_VALUE, text);
    text.Trim();
    DWORD colour = 0;
    if (!ParseColourText(text, colour))
    {
        GetDlgItem(IDC_XCOLOR_VALUE)->SetFocus();
        return;
    }
    // Without transparency the alpha byte stays the one the colour came with.
    if (!m_bTransparency) colour = (colour & 0x00FFFFFF) | (m_colour & 0xFF000000);
    m_colour = colour;
    EndDialog(IDOK);
}
