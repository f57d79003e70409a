// The tag text dialog.
#include "app/dialogs/text/epdlgheadtext.h"

#include "app/dialogs/text/epsinglefont.h"
#include "app/shell/services/epuifunc.h"
#include "document/style/esbultstyle.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kHeadTextItems[] = {
    {u"Static", -1, u"Label text", 7, 10, 44, 10, SS_LEFT, 0},
    {WC_EDITW, IDC_HEADTEXT_TEXT, u"", 52, 8, 96, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {u"Button", IDC_HEADTEXT_FONT, u"Font...", 152, 7, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDOK, u"OK", 96, 30, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 152, 30, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kHeadTextTemplate = {u"Item Label",
                                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                0,
                                                0,
                                                0,
                                                209,
                                                50,
                                                u"MS Shell Dlg",
                                                8,
                                                kHeadTextItems,
                                                (int)(sizeof kHeadTextItems / sizeof kHeadTextItems[0])};
PLATFORM_CATALOGUE_DIALOG(kHeadTextTemplate);

void RegisterHeadTextTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_HEADTEXT), &kHeadTextTemplate, sizeof kHeadTextTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgHeadText, xDialog)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_BN_CLICKED(IDC_HEADTEXT_FONT, OnFont)
END_MESSAGE_MAP()

epDlgHeadText::epDlgHeadText(const esBulletObj* bullet, CWnd* parent) : xDialog(IDD_HEADTEXT, parent)
{
    RegisterHeadTextTemplate();
    if (!bullet) return;
    m_strText = bullet->m_strPrefix;
    m_font.CopyFrom(bullet->m_font);
}

epDlgHeadText::epDlgHeadText(const esBultStyle* style, const esFont* font, CWnd* parent)
    : xDialog(IDD_HEADTEXT, parent)
{
    RegisterHeadTextTemplate();
    if (style) m_strText = style->m_strPrefix;
    if (font) m_font.CopyFrom(*font);
}

void epDlgHeadText::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HEADTEXT_TEXT, m_strEdit);
    DDV_MaxChars(dx, m_strEdit, kHeadTextMax);
}

BOOL epDlgHeadText::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_strEdit = (LPCWSTR)m_strText;
    SendDlgItemMessage(IDC_HEADTEXT_TEXT, EM_LIMITTEXT, kHeadTextMax, 0);
    UpdateData(FALSE);
    return TRUE;
}

void epDlgHeadText::OnFont()
{
    // The label typed so far is the sample.
    UpdateData(TRUE);
    const zwstr sample = zwstr((LPCWSTR)m_strEdit).Trim();
    epEditSingleFont(&m_font, sample.GetString(), this);
}

void epDlgHeadText::OnOK()
{
    if (!UpdateData(TRUE)) return;
    m_strText = zwstr((LPCWSTR)m_strEdit).Trim();
    EndDialog(IDOK);
}
