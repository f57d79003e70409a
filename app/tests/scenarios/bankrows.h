#pragma once
// Where the bank pane's tree rows stand, for the scenarios that click them, and the banks those
// scenarios make beforehand.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/exam/epwndbankview.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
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

inline std::u16string ItemText(xTreeItem* item)
{
    return std::u16string(item->GetText().GetString());
}

// The bank's file made with its title and one subject at its top (top gets the subject's item);
// false, with the failure reported, when either step failed.
inline bool CreateWithSubject(esQBank& bank, const char16_t* title, const char16_t* subjectName, esQItem& top)
{
    if (bank.Create(0, title) != 1)
    {
        ADD_FAILURE() << "the bank file was not made";
        return false;
    }
    esQSubject subject;
    subject.m_strName = subjectName;
    if (bank.InsertSubject(&top, subject) != 1)
    {
        ADD_FAILURE() << "the bank took no subject";
        return false;
    }
    return true;
}

// A folder of the bank under the parent item: its id.
inline int StoreFolder(esQBank& bank, int parent, int serial, const char16_t* title)
{
    esQItem folder;
    folder.m_nPID = parent;
    folder.m_nSerial = serial;
    folder.m_strTitle = title;
    EXPECT_EQ(bank.InsertFolder(&folder), 1);
    return folder.m_nID;
}
} // namespace bankrows
