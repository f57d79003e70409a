#pragma once
// Finds a control of the paragraph tag dialog's pages from the dialog's window, as a user's
// pointer finds it: the pages are children of the dialog's tab control.
#include <afxwin.h>

#include "app/dialogs/text/epdlgparatag.h"

namespace paratagtest
{
inline HWND PageControl(HWND dialog, int id)
{
    HWND tab = ::GetDlgItem(dialog, IDC_PARATAG_TAB);
    for (HWND page = tab ? ::GetWindow(tab, GW_CHILD) : nullptr; page; page = ::GetWindow(page, GW_HWNDNEXT))
        if (HWND control = ::GetDlgItem(page, id)) return control;
    return nullptr;
}
} // namespace paratagtest
