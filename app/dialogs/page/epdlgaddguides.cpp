// The new reference line dialog.
#include "app/dialogs/page/epdlgaddguides.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/page/epdlgaddguides.dlg.h"

void RegisterAddGuidesTemplate()
{
    epRegisterDialogTemplate(IDD_ADD_GUIDES, kAddGuidesTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgAddGuides, xDialog)
ON_BN_CLICKED(IDC_GUIDE_HORIZONTAL, OnHorizontal)
ON_BN_CLICKED(IDC_GUIDE_VERTICAL, OnVertical)
END_MESSAGE_MAP()

epDlgAddGuides::epDlgAddGuides(CWnd* parent) : epModalDialog(IDD_ADD_GUIDES, parent)
{
    RegisterAddGuidesTemplate();
}

BOOL epDlgAddGuides::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_nPosition = 0;
    CheckRadioButton(IDC_GUIDE_HORIZONTAL, IDC_GUIDE_VERTICAL, m_nDirection ? IDC_GUIDE_VERTICAL : IDC_GUIDE_HORIZONTAL);
    SetDlgItemText(IDC_GUIDE_POSITION, CString(u"0.000"));
    return TRUE;
}

BOOL epDlgAddGuides::ParsePosition(const CString& text, int& position)
{
    std::string s;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c >= 0x80) return FALSE;
        s += (char)c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (s.empty()) return FALSE;
    char* end = nullptr;
    const double cm = std::strtod(s.c_str(), &end);
    if (!end || *end || !std::isfinite(cm)) return FALSE;
    // A centimetre is a thousand hundredths of a millimetre.
    const double value = std::round(cm * 1000.0);
    if (value < -kLimit || value > kLimit) return FALSE;
    position = (int)value;
    return TRUE;
}

void epDlgAddGuides::OnOK()
{
    CString text;
    GetDlgItemText(IDC_GUIDE_POSITION, text);
    int position = 0;
    if (!ParsePosition(text, position))
    {
        if (CWnd* edit = GetDlgItem(IDC_GUIDE_POSITION)) edit->SetFocus();
        return;
    }
    m_nPosition = position;
    EndDialog(IDOK);
}

void epDlgAddGuides::SetDirection(int vertical)
{
    m_nDirection = vertical ? 1 : 0;
    CheckRadioButton(IDC_GUIDE_HORIZONTAL, IDC_GUIDE_VERTICAL, vertical ? IDC_GUIDE_VERTICAL : IDC_GUIDE_HORIZONTAL);
}
