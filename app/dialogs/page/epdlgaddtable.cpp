// The new-table dialog.
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include "ui/controls/xddx.h"

namespace
{
#include "app/dialogs/page/epdlgaddtable.dlg.h"

void RegisterTemplate()
{
    epRegisterDialogTemplate(IDD_ADDTABLE, kAddTableTemplate);
}
} // namespace

epDlgAddTable::epDlgAddTable(CWnd* parent, int columns, int rows)
    : epDlgCountPair(IDD_ADDTABLE, parent, columns, rows, kMaxColumns, kMaxRows)
{
    RegisterTemplate();
}
