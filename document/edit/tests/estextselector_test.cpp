#include <gtest/gtest.h>
#include <memory>
#include "document/edit/esselector.h"
#include "document/text/estextselector.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/style/esfontsheet.h"

namespace
{
// A sheet of the default format and a bold one; the pattern is bold.
struct BoldSheet
{
    BoldSheet()
    {
        esFont* bold = new esFont;
        bold->m_dwFlags = ES_FONT_BOLD;
        sheet.GetIndex(bold);
        pattern.m_dwFlags = ES_FONT_BOLD;
        pattern.m_wFontID = pattern.m_wRefFont1 = pattern.m_wRefFont2 = 0;
    }
    esFontSheet sheet;
    esFont pattern;
};

// Plain fonts compared by their boldness.
const DWORD kBoldOnly = 0x100000 | 0x4;
} // namespace

// The fonts that match are marked once; the runs handed over become the selection in the order
// collected, replacing what was selected.
TEST(StyleMatch, CollectedRunsBecomeTheSelection)
{
    BoldSheet s;
    ASSERT_EQ(s.sheet.GetCount(), 2);
    esTextSelector collector(&s.sheet, &s.pattern, kBoldOnly, -1, -1, -1);
    EXPECT_EQ(collector.IsMatching(), 1);
    EXPECT_EQ(collector.IsMatchedFont(1), 1);
    EXPECT_EQ(collector.IsMatchedFont(0), 0);
    EXPECT_EQ(collector.IsMatchedFont(2), 0) << "beyond the sheet";
    EXPECT_EQ(collector.IsMatchedFont(-1), 0);
    EXPECT_EQ(collector.GetLevel(), -1);

    seltest::Paras p({u"abcdef", u"ghijkl", u"mnopqr"});
    esSelector sel(nullptr);
    sel.Select(p.line(2), 0, 4);
    collector.AddRange(std::make_unique<eRange>(p.line(0), 1, 3));
    collector.AddRange(std::make_unique<eRange>(p.line(1), 2, 5));
    ASSERT_EQ(collector.GetCount(), 2);
    EXPECT_EQ(collector.SelectRanges(&sel), 2);
    ASSERT_EQ(sel.GetSelCount(), 2) << "the earlier selection is gone";
    int found = 0;
    for (esSelItem* item = sel.first(); item; item = item->next())
    {
        const esTextLine* line = item->GetSite1().Owner();
        EXPECT_TRUE(line == p.line(0) || line == p.line(1));
        if (line == p.line(0))
        {
            EXPECT_EQ(item->GetSite1().Pos(), 1);
        }
        if (line == p.line(1))
        {
            EXPECT_EQ(item->GetSite2().Pos(), 5);
        }
        found++;
    }
    EXPECT_EQ(found, 2);
}

// A pattern no font matches leaves the collector empty: runs are not taken and the selection
// stays as it was.
TEST(StyleMatch, NoMatchingFontLeavesTheSelectionAlone)
{
    BoldSheet s;
    esTextSelector none(&s.sheet, &s.pattern, 0x4000000, -1, -1, -1);
    EXPECT_EQ(none.IsMatching(), 0);
    EXPECT_EQ(none.IsMatchedFont(1), 0);
    seltest::Paras p({u"abcdef"});
    none.AddRange(std::make_unique<eRange>(p.line(0), 1, 3));
    EXPECT_EQ(none.GetCount(), 0);
    esSelector sel(nullptr);
    sel.Select(p.line(0), 0, 4);
    EXPECT_EQ(none.SelectRanges(&sel), 0);
    ASSERT_EQ(sel.GetSelCount(), 1);
    EXPECT_EQ(sel.first()->GetSite2().Pos(), 4);

    esTextSelector noSheet(nullptr, &s.pattern, kBoldOnly, -1, -1, -1);
    EXPECT_EQ(noSheet.IsMatching(), 0);
}
