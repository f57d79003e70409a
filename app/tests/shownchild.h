#pragma once
// Finding a dialog's control as a user sees it: a tabbed dialog's pages reuse ids, so only a
// shown window counts.
#include <windows.h>

namespace apptest
{
// The shown descendant with the id; null when none.
inline HWND ShownChild(HWND parent, int id)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (!::IsWindowVisible(child)) continue;
        if (::GetDlgCtrlID(child) == id) return child;
        if (HWND inner = ShownChild(child, id)) return inner;
    }
    return nullptr;
}
} // namespace apptest
