// The roughness and part-number dialogs.
#include "app/dialogs/function/epdlgsymbolkind.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
// The last choices, kept while the program runs.
int g_roughSymbol = 0;
BOOL g_roughEqual = FALSE;
BOOL g_roughLeader = FALSE;
int g_balloonStyle = 0;

const PLATFORM_DLGITEM kRoughItems[] = {
    {u"Button", -1, u"Common symbol", 7, 4, 120, 50, BS_GROUPBOX, 0},
    {u"Button", IDC_ROUGHNESS_SYMBOL, u"&Any process", 14, 16, 100, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_ROUGHNESS_SYMBOL + 1, u"&Material removed", 14, 28, 100, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_ROUGHNESS_SYMBOL + 2, u"Material &kept", 14, 40, 100, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_ROUGHNESS_EQUAL, u"E&qual requirement", 7, 60, 120, 10, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_ROUGHNESS_LEADER, u"&With a leader", 7, 74, 120, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"&OK", 135, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 135, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kRoughTemplate = {
    u"Surface Roughness", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 192, 90, nullptr, 0,
    kRoughItems,          (int)(sizeof kRoughItems / sizeof kRoughItems[0])};
PLATFORM_CATALOGUE_DIALOG(kRoughTemplate);

const PLATFORM_DLGITEM kBalloonItems[] = {
    {u"Button", IDC_PARTNUMBER_STYLE, u"&Horizontal", 7, 9, 100, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_PARTNUMBER_STYLE + 1, u"&Vertical", 7, 23, 100, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_PARTNUMBER_STYLE + 2, u"Horizontal + c&ircle", 7, 37, 100, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_PARTNUMBER_STYLE + 3, u"Vertical + ci&rcle", 7, 51, 100, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"&OK", 115, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 115, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kBalloonTemplate = {
    u"Part Number", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 172, 68, nullptr, 0,
    kBalloonItems,  (int)(sizeof kBalloonItems / sizeof kBalloonItems[0])};
PLATFORM_CATALOGUE_DIALOG(kBalloonTemplate);

void RegisterSymbolKindTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_ROUGHNESS), &kRoughTemplate, sizeof kRoughTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_PARTNUMBER), &kBalloonTemplate, sizeof kBalloonTemplate}};
    PlatformRegisterResources(nullptr, kResources, 2);
}

int CheckedIndex(HWND dialog, int first, int count)
{
    for (int i = 0; i < count; i++)
        if (::IsDlgButtonChecked(dialog, first + i) == BST_CHECKED) return i;
    return 0;
}
} // namespace

// ---------------------------------------------------------------- roughness

epDlgCCD::epDlgCCD(CWnd* parent) : xDialog(IDD_ROUGHNESS, parent)
{
    RegisterSymbolKindTemplates();
}

WORD epDlgCCD::MakeCode(int symbol, BOOL equal, BOOL leader)
{
    if (symbol < 0 || symbol >= kSymbols) symbol = 0;
    return (WORD)(kCodeBase | symbol | (equal ? kEqual : 0) | (leader ? kLeader : 0));
}

BOOL epDlgCCD::OnInitDialog()
{
    xDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, IDC_ROUGHNESS_SYMBOL, IDC_ROUGHNESS_SYMBOL + kSymbols - 1,
                       IDC_ROUGHNESS_SYMBOL + g_roughSymbol);
    ::CheckDlgButton(m_hWnd, IDC_ROUGHNESS_EQUAL, g_roughEqual ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_ROUGHNESS_LEADER, g_roughLeader ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgCCD::OnOK()
{
    g_roughSymbol = CheckedIndex(m_hWnd, IDC_ROUGHNESS_SYMBOL, kSymbols);
    g_roughEqual = ::IsDlgButtonChecked(m_hWnd, IDC_ROUGHNESS_EQUAL) == BST_CHECKED;
    g_roughLeader = ::IsDlgButtonChecked(m_hWnd, IDC_ROUGHNESS_LEADER) == BST_CHECKED;
    m_wCode = MakeCode(g_roughSymbol, g_roughEqual, g_roughLeader);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- part number

epDlgBzNum::epDlgBzNum(CWnd* parent) : xDialog(IDD_PARTNUMBER, parent)
{
    RegisterSymbolKindTemplates();
}

BOOL epDlgBzNum::OnInitDialog()
{
    xDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, IDC_PARTNUMBER_STYLE, IDC_PARTNUMBER_STYLE + kStyles - 1,
                       IDC_PARTNUMBER_STYLE + g_balloonStyle);
    return TRUE;
}

void epDlgBzNum::OnOK()
{
    g_balloonStyle = CheckedIndex(m_hWnd, IDC_PARTNUMBER_STYLE, kStyles);
    m_wCode = (WORD)(kCodeBase | g_balloonStyle);
    EndDialog(IDOK);
}
