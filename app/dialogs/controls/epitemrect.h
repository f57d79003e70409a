#pragma once
// Pages and dialogs that paint into a placeholder item (a preview frame) find its place here.
#include <afxwin.h>

// Where the dialog's item of the id stands, in the dialog's client coordinates; `fallback` when
// the dialog has no such item.
inline RECT epItemRectIn(CWnd* dialog, int id, RECT fallback)
{
    if (CWnd* item = dialog->GetDlgItem(id))
    {
        item->GetWindowRect(&fallback);
        dialog->ScreenToClient(&fallback);
    }
    return fallback;
}
