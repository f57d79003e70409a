#pragma once
// What a list view or a tree view shows, read back through the control's own messages, as the
// tests of the dialogs that fill them check it.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport
{
// The text of the list view's row in the column (0: the item itself); empty past the last row.
inline std::u16string ListViewText(HWND list, int row, int column)
{
    WCHAR text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    ::SendMessageW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
    return text;
}

// The texts of the column, in row order.
inline std::vector<std::u16string> ListViewColumn(HWND list, int column)
{
    std::vector<std::u16string> texts;
    const int count = (int)::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < count; row++)
        texts.push_back(ListViewText(list, row, column));
    return texts;
}

// Selects and focuses the list view's row, or clears both, as a click does; the list tells its
// owner of the change.
inline void ListViewSelect(HWND list, int row, bool on = true)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = on ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
    ::SendMessageW(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
}

// The first top-level item of the tree that shows the name; null when none does.
inline HTREEITEM TreeRootNamed(HWND tree, const std::u16string& name)
{
    for (HTREEITEM item = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
         item = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item))
    {
        WCHAR text[512] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = 512;
        ::SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv);
        if (name == text) return item;
    }
    return nullptr;
}
} // namespace testsupport
