// The document's paragraph walk: every writing page's text frame, cell by cell, in order, until
// the visitor answers non-zero.
#include <gtest/gtest.h>

#include "document/testing/pages_fixture.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

#include <string>
#include <vector>

namespace
{
std::u16string TextOf(esPara* para)
{
    // The constructor copies up to the terminating zero, so the collected text does not depend on
    // the paragraph's own buffer.
    return std::u16string((const WCHAR*)para->GetSelString(0, para->length()));
}
} // namespace

TEST(DocumentParagraphs, EveryWritingPageCellByCellUntilTheVisitorStops)
{
    doctest::Pages pages({1, 1});
    // Groups of unequal length and a second page make the order visible: a1, a2, then b1, and c1
    // from the next page last.
    static_cast<esTextPage*>(pages.page(0))->SetTopTable(doctest::Frame({{u"a1", u"a2"}, {u"b1"}}));
    static_cast<esTextPage*>(pages.page(1))->SetTopTable(doctest::Frame({{u"c1"}}));

    std::vector<std::u16string> seen;
    EXPECT_EQ(pages.doc.EnumParagraphs([&](esPara* p) { seen.push_back(TextOf(p)); return 0; }, 0), 0);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"a1", u"a2", u"b1", u"c1"}));

    seen.clear();
    // The text is pushed before the size is tested, so b1 makes it 3 and is still recorded; the
    // visitor's 1 becomes the walk's result and c1 is not reached.
    EXPECT_EQ(pages.doc.EnumParagraphs([&](esPara* p) { seen.push_back(TextOf(p)); return seen.size() == 3 ? 1 : 0; }, 0), 1);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"a1", u"a2", u"b1"})) << "the walk stops at the first non-zero answer";

    seen.clear();
    // This visitor never stops the walk, so 0 with nothing seen means no paragraph was offered.
    EXPECT_EQ(pages.doc.EnumParagraphs([&](esPara* p) { seen.push_back(TextOf(p)); return 0; }, 0x200), 0);
    EXPECT_TRUE(seen.empty()) << "0x200 leaves the text frames out";
}
