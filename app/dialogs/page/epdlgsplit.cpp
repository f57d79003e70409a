// The split-cells dialog.
#include "app/dialogs/page/epdlgsplit.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xddx.h"

namespace
{
const PLATFORM_DLGITEM kSplitItems[] = {
    {u"Static", -1, u"&Columns (1-20)", 7, 9, 70, 10, 0, 0},
    {u"Edit", IDC_SPLIT_COLUMNS, nullptr, 80, 7, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Rows (1-100)", 7, 27, 70, 10, 0, 0},
    {u"Edit", IDC_SPLIT_ROWS, nullptr, 80, 25, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"OK", 140, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 140, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kSplitTemplate = {
    u"Split Cells", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 197, 46, nullptr, 0, kSplitItems,
    (int)(sizeof kSplitItems / sizeof kSplitItems[0])};
PLATFORM_CATALOGUE_DIALOG(kSplitTemplate);

void RegisterSplitTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_SPLITCELLS), &kSplitTemplate, sizeof kSplitTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgSplit::epDlgSplit(CWnd* parent) : epDlgCountPair(IDD_SPLITCELLS, parent, 1, 1, kMaxColumns, kMaxRows)
{
    RegisterSplitTemplate();
}

void epDlgSplit::OnOK()
{
    int columns = 0;
    int rows = 0;
    if (!ReadCounts(columns, rows)) return;
    m_nColumns = columns;
    m_nRows = rows;
    EndDialog(columns > 1 || rows > 1 ? IDOK : IDCANCEL);
}
