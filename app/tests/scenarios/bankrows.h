#pragma once
// Where the bank pane's tree rows stand, for the scenarios that click them.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/exam/epwndbankview.h"
#include "ui/controls/xtreeview.h"

namespace bankrows
{
// A point x pixels into the row, half way down.
inline POINT Middle(const RECT& r, int x)
{
    return POINT{r.left + x, (r.top + r.bottom) / 2};
}

// The item's row in the pane's client coordinates (the tree's less the scroll position).
inline RECT ClientRow(xTreeView& tree, epWndBankView* pane, xTreeItem* item)
{
    RECT r{0, 0, 0, 0};
    EXPECT_TRUE(tree.GetItemRect(item, &r));
    const CPoint scroll = pane->GetDeviceScrollPos();
    r.left -= scroll.x, r.right -= scroll.x;
    r.top -= scroll.y, r.bottom -= scroll.y;
    return r;
}
} // namespace bankrows
