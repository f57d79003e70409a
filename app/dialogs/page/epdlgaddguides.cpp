// The new reference line dialog.
#include "app/dialogs/page/epdlgaddguides.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kAddGuidesItems[] = {
    {u"Button", IDC_GUIDE_HORIZONTAL, u"&Horizontal", 14, 19, 70, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_GUIDE_VERTICAL, u"&Vertical", 94, 19, 70, 10, BS_AUTORADIOBUTTON, 0},
    // The frame after the buttons it surrounds, so that it lies beneath them.
    {u"Button", -1, u"&Direction", 7, 7, 170, 28, BS_GROUPBOX, 0},
    {u"Static", -1, u"&Position", 7, 45, 40, 10, 0, 0},
    {u"Edit", IDC_GUIDE_POSITION, nullptr, 50, 43, 80, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"cm", 135, 45, 20, 10, 0, 0},
    {u"Button", IDOK, u"OK", 73, 64, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 127, 64, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kAddGuidesTemplate = {
    u"New Reference Line", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 184, 85, nullptr, 0, kAddGuidesItems,
    (int)(sizeof kAddGuidesItems / sizeof kAddGuidesItems[0])};
PLATFORM_CATALOGUE_DIALOG(kAddGuidesTemplate);

void RegisterAddGuidesTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_ADD_GUIDES), &kAddGuidesTemplate, sizeof kAddGuidesTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgAddGuides, xDialog)
ON_BN_CLICKED(IDC_GUIDE_HORIZONTAL, OnHorizontal)
ON_BN_CLICKED(IDC_GUIDE_VERTICAL, OnVertical)
END_MESSAGE_MAP()

epDlgAddGuides::epDlgAddGuides(CWnd* parent) : xDialog(IDD_ADD_GUIDES, parent)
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
