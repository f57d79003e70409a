/*
 * Checks outline entries, whose modified mark travels from child to parent, and quote items, which
 * pair a paragraph pointer with a location. Small subclasses open up the inner state that the
 * tests set and read.
 */
#include <gtest/gtest.h>
#include "document/doc/esoutline.h"
#include "document/layout/esentry.h"
#include "document/layout/esquoteitem.h"

namespace
{
// Clears the mark so that tests can watch it climb.
class Entry : public esEntry
{
public:
    void Clear() { m_nModified = 0; }
};

class Quote : public esQuoteItem
{
public:
    using esQuoteItem::esQuoteItem;
    using esQuoteItem::UpdateLocationgValue;
    esPara* Para() const { return m_pPara; }
    LOCATIONG_POINT Location() const { return m_location; }
    void SetLocation(LOCATIONG_POINT p) { m_location = p; }
};
} // namespace

TEST(OutlineEntries, AppendKeepsTheChildAndMarksWithoutSettingTheParent)
{
    Entry root, child;
    root.Clear();
    root.Append(&child);
    EXPECT_EQ(root.GetCount(), 1);
    EXPECT_EQ(root.GetChild(0), &child);
    EXPECT_EQ(root.IsModified(), 1);
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST(OutlineEntries, TheModifiedMarkClimbsUpToTheFirstMarkedEntry)
{
    Entry root, middle, leaf;
    // Only the upward links are set, with no Append, so the climb rests on parent pointers alone.
    middle.SetParent_(&root);
    leaf.SetParent_(&middle);
    EXPECT_EQ(leaf.IsModified(), 1); // entries start marked

    for (Entry* e : {&root, &middle, &leaf})
        e->Clear();
    leaf.SetModifyFlags();
    EXPECT_EQ(root.IsModified() + middle.IsModified() + leaf.IsModified(), 3);

    // A marked middle stops the climb: the root stays clear.
    root.Clear();
    // The leaf is cleared too, or its mark from the first climb would satisfy the check below;
    // middle keeps its mark.
    leaf.Clear();
    leaf.SetModifyFlags();
    EXPECT_EQ(leaf.IsModified(), 1);
    EXPECT_EQ(root.IsModified(), 0);
}

TEST(QuoteItems, CopiesCarryTheParagraphAndTheLocation)
{
    esPara para;
    Quote q(&para);
    EXPECT_EQ(q.Para(), &para);
    // The OR is 0 only when all three fields are 0.
    EXPECT_EQ(q.Location().dwPage | q.Location().dwCell | q.Location().dwValue, 0u);
    q.SetLocation({1, 2, 3});
    Quote copy(q);
    EXPECT_EQ(copy.Para(), &para);
    EXPECT_EQ(copy.Location().dwCell, 2u);
    // Starts without a paragraph, so the pointer found afterwards comes from the assignment.
    Quote assigned(nullptr);
    assigned = q;
    EXPECT_EQ(assigned.Para(), &para);
    EXPECT_EQ(assigned.Location().dwValue, 3u);
}

TEST(QuoteItems, UpdatingAskesTheParagraphAndNothingWithoutOne)
{
    // A paragraph outside any table cell has no location: the stored one stays as it is.
    esPara para;
    Quote q(&para);
    // Nonzero values, so that a reset to 0 would show.
    q.SetLocation({4, 5, 6});
    q.UpdateLocationgValue();
    EXPECT_EQ(q.Location().dwPage, 4u);
    Quote none(nullptr);
    none.SetLocation({7, 8, 9});
    none.UpdateLocationgValue();
    EXPECT_EQ(none.Location().dwValue, 9u);
}
