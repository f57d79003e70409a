// The new-table dialog.
#include "app/dialogs/page/epdlgaddtable.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include "ui/controls/xddx.h"

namespace
{
const PLATFORM_DLGITEM kAddTableItems[] = {
    {u"Static", -1, u"Co&lumns", 7, 9, 50, 10, 0, 0},
    {u"Edit", IDC_ADDTABLE_COLUMNS, nullptr, 60, 7, 60, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Rows", 7, 27, 50, 10, 0, 0},
    {u"Edit", IDC_ADDTABLE_ROWS, nullptr, 60, 25, 60, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"OK", 130, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 130, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kAddTableTemplate = {
    u"Insert Table", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 187, 46, nullptr, 0, kAddTableItems,
    (int)(sizeof kAddTableItems / sizeof kAddTableItems[0])};
PLATFORM_CATALOGUE_DIALOG(kAddTableTemplate);

void RegisterTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_ADDTABLE), &kAddTableTemplate, sizeof kAddTableTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgAddTable::epDlgAddTable(CWnd* parent, int columns, int rows)
    : epDlgCountPair(IDD_ADDTABLE, parent, columns, rows, kMaxColumns, kMaxRows)
{
    RegisterTemplate();
}
