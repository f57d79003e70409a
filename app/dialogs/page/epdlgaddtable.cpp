// The new-table dialog.
#include "app/dialogs/page/epdlgaddtable.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include "ui/controls/xddx.h"

namespace
{
#include "app/dialogs/page/epdlgaddtable.dlg.h"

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
