#pragma once
// Column settings the flow and table tests lay their cells out in.
#include <algorithm>
#include <vector>

#include "document/layout/escolumninfo.h"

namespace columnstest
{
// Column settings of count equal columns (100 wide, 10 apart in their own units), balancing the
// last page or not.
inline esColumnInfo* EqualColumns(int count, bool balance)
{
    auto* info = new esColumnInfo();
    std::vector<DWORD> widths((size_t)count, 100), gaps((size_t)std::max(count - 1, 1), 10);
    info->SetColumnInfo(widths.data(), gaps.data(), (BYTE)count, 0);
    info->SetModeFlags(balance ? 0x2 : 0);
    return info;
}
} // namespace columnstest
