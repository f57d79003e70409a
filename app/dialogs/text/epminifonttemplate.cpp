// Template 1836 of the small font dialogs.
#include "app/dialogs/text/epminifonttemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kMftDrop = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kMftOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

const PLATFORM_DLGITEM kMftItems[] = {
    {u"Static", -1, u"Asian", 8, 9, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONT_ASIAN, u"", 40, 7, 100, 120, kMftDrop | kMftOwnerDrawn, 0},
    {u"Button", IDC_MINIFONT_ASIAN_SAME, u"=", 142, 7, 12, 12, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", -1, u"Latin", 8, 25, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONT_LATIN, u"", 40, 23, 100, 120, kMftDrop | kMftOwnerDrawn, 0},
    {u"Button", IDC_MINIFONT_LATIN_SAME, u"=", 142, 23, 12, 12, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", -1, u"Style", 8, 41, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONT_STYLE, u"", 40, 39, 70, 80, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {u"Static", -1, u"C&olor", 116, 41, 26, 10, SS_LEFT, 0},
    {u"Button", IDC_MINIFONT_COLOR, u"", 142, 39, 40, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Static", IDC_MINIFONT_SIZE_LABEL, u"Size", 8, 57, 30, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_MINIFONT_SIZE, u"", 40, 55, 70, 120, kMftDrop, 0},
    {u"Button", IDOK, u"&OK", 76, 76, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 132, 76, 52, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kMftTemplate = {
    u"Font", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 190, 97, u"MS Shell Dlg", 8, kMftItems,
    (int)(sizeof kMftItems / sizeof kMftItems[0])};
PLATFORM_CATALOGUE_DIALOG(kMftTemplate);
} // namespace

void epRegisterMiniFontTemplate()
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_MINIFONT), &kMftTemplate, sizeof kMftTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}
