/*
 * Checks two parts of the document code: the registry that refreshes automatic texts such as title
 * and author, and the percentage a progress object works out from a range. The registry test is
 * one sequence on a single document, so each expectation depends on the refreshes and removals
 * before it. The progress test runs a table of cases.
 */
#include <gtest/gtest.h>
#include <memory>
#include "document/doc/esbasedoc.h"
#include "document/tables/esintext.h"

namespace
{
class Progress : public esProgress
{
public:
    void OnProgress(int position) override { last = CalcProgress(position); }
    int Calc(int position) const { return CalcProgress(position); }
    int last = -1;
};
} // namespace

TEST(AutoTexts, EveryRegisteredTextIsAskedAndADeletedOneLeavesTheRegistry)
{
    esBaseDoc doc(nullptr);
    EXPECT_EQ(doc.UpdateAutoTexts(), 0) << "an empty registry";

    auto title = std::make_unique<esAutoText>(32);
    auto author = std::make_unique<esAutoText>(16);
    esAutoTextItem* item = doc.RegisterAutoText(title.get());
    doc.RegisterAutoText(author.get());
    EXPECT_EQ(title->m_pItem, item);
    EXPECT_EQ(title->m_strText, zwstr(u"文档标题(未命名)")) << "registration takes the value once";
    EXPECT_EQ(doc.UpdateAutoTexts(), 0) << "nothing changed since";

    // Only the first changes; the second is still asked.
    doc.SetTitle(u"Algebra");
    author->m_strText = u"stale";
    // Both strings are rewritten here, the stale one too, yet the result is 1, so it does not
    // count rewritten strings.
    EXPECT_EQ(doc.UpdateAutoTexts(), 1);
    EXPECT_EQ(title->m_strText, zwstr(u"Algebra"));
    EXPECT_EQ(author->m_strText, zwstr(u"作者(未填写)"));

    title.reset();
    EXPECT_EQ(doc.GetAutoTextList()->GetCount(), 1u);
    doc.SetTitle(u"Geometry");
    EXPECT_EQ(doc.UpdateAutoTexts(), 0) << "the deleted text is not reached";

    doc.GetAutoTextList()->RemoveAll();
    EXPECT_EQ(author->m_pItem, nullptr) << "removing the item clears the text's link";
}

TEST(Progress, PercentagesOfAscendingDescendingAndEmptyRanges)
{
    // from, to, position -> percentage
    struct Case
    {
        // Distance from the start counts by size, not sign: 0..10 at -5 gives 50, as 10..0 does at
        // 5. Positions past the end stay at 100, and the empty range 4..4 gives 100 below, at and
        // above 4.
        int from, to, position, percent;
    } cases[] = {
        {0, 10, 5, 50}, {0, 10, 10, 100}, {0, 10, 12, 100}, {0, 10, -5, 50}, {10, 0, 5, 50},
        {10, 0, 0, 100}, {4, 4, 4, 100}, {4, 4, 9, 100}, {4, 4, 0, 100},
    };
    for (const Case& c : cases)
    {
        Progress p;
        p.Initialzie(c.from, c.to);
        EXPECT_EQ(p.Calc(c.position), c.percent) << c.from << ".." << c.to << " at " << c.position;
    }
    Progress fresh;
    fresh.OnProgress(30);
    EXPECT_EQ(fresh.last, 30) << "0 to 100 by default";
}
