// The split-cells dialog.
#include "app/dialogs/page/epdlgsplit.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xddx.h"

namespace
{
#include "app/dialogs/page/epdlgsplit.dlg.h"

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
