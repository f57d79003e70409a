#pragma once
// How the object-properties dialog will show a property item: a DWORD item is a list, a check
// box or a colour button by its value kind, with the label its kind names.
#include <gtest/gtest.h>

#include <initializer_list>

#include "document/core/esprop.h"

namespace proptest
{
struct DWordItemCase
{
    WORD id;
    int valueKind; // 2 a list, 3 a check box, 4 a colour button
    int label;
    DWORD value;
};

// Each case's item of group is a DWORD item of the case's value kind, label and value.
inline void ExpectDWordItems(esPropGroup* group, std::initializer_list<DWordItemCase> cases)
{
    ASSERT_NE(group, nullptr);
    for (const DWordItemCase& c : cases)
    {
        esPropItem* item = group->Find(c.id);
        ASSERT_NE(dynamic_cast<esPropDWordItem*>(item), nullptr) << std::hex << c.id;
        EXPECT_EQ(item->GetValueKind(), c.valueKind) << std::hex << c.id;
        EXPECT_EQ(item->GetLabelKind(), c.label) << std::hex << c.id;
        EXPECT_EQ(item->GetDWordValue(), c.value) << std::hex << c.id;
    }
}
} // namespace proptest
