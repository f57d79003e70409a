// The tag text dialog.
#include "app/dialogs/text/epdlgheadtext.h"

#include "app/dialogs/text/epsinglefont.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/style/esbultstyle.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/text/epdlgheadtext.dlg.h"

// Two dialog constructors copy a prefix text and a font, and a null argument leaves the default
// value. Opening shows a working copy of the text in the edit. The font button passes the dialog's
// own font to the single font editor, and OK stores the trimmed text for the caller to read.
void RegisterHeadTextTemplate()
{
    epRegisterDialogTemplate(IDD_HEADTEXT, kHeadTextTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgHeadText, xDialog)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_BN_CLICKED(IDC_HEADTEXT_FONT, OnFont)
END_MESSAGE_MAP()

epDlgHeadText::epDlgHeadText(const esBulletObj* bullet, CWnd* parent) : epModalDialog(IDD_HEADTEXT, parent)
{
    RegisterHeadTextTemplate();
    if (!bullet) return;
    m_strText = bullet->m_strPrefix;
    m_font.CopyFrom(bullet->m_font);
}

epDlgHeadText::epDlgHeadText(const esBultStyle* style, const esFont* font, CWnd* parent)
    : epModalDialog(IDD_HEADTEXT, parent)
{
    RegisterHeadTextTemplate();
    if (style) m_strText = style->m_strPrefix;
    if (font) m_font.CopyFrom(*font);
}

void epDlgHeadText::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HEADTEXT_TEXT, m_strEdit);
    // The check must directly follow the DDX_Text of the same control: on failure MFC returns the
    // focus to the control exchanged last.
    DDV_MaxChars(dx, m_strEdit, kHeadTextMax);
}

BOOL epDlgHeadText::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_strEdit = (LPCWSTR)m_strText;
    // This limits typing only; a longer prefix set by the program still appears and is caught by
    // the check on OK.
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
    // A failed check keeps the dialog open and m_strText unchanged.
    if (!UpdateData(TRUE)) return;
    m_strText = zwstr((LPCWSTR)m_strEdit).Trim();
    EndDialog(IDOK);
}
