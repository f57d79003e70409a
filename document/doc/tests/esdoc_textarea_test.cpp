// A page's text area in the mark-up export: the page table names its margins when it has any.
#include <gtest/gtest.h>
#include <string>
#include "document/testing/pages_fixture.h"
#include "document/import/ndnode.h"
#include "document/tables/estable.h"

namespace
{
std::u16string SectionOf(esDocPage& page)
{
    ndSheet sheet(0);
    ndEnv* section = sheet.new_env(u"section");
    section->SetFlags(3);
    page.OnSave(&sheet, section, 0);
    ndWriter w;
    section->WriteAsEML(w, 0);
    return std::u16string(w.GetData());
}
} // namespace

// Margins of the text area come first, as one command, before the cells; a page table without
// margins writes none, and a page whose canvas holds no shapes names no background figure.
TEST(DocumentMarkup, ThePageTableWritesItsTextAreaOnlyWithMargins)
{
    esTextPage page;
    page.InitAsStreamPage();
    page.SetTopTable(doctest::Frame({{u"c"}}));
    const std::u16string plain = SectionOf(page);
    EXPECT_EQ(plain.find(u"textarea"), std::u16string::npos) << std::string(plain.begin(), plain.end());
    EXPECT_EQ(plain.find(u"backround"), std::u16string::npos);

    const RECT margins{1000, 2000, 3000, 4000};
    page.GetTopTable()->ResetRcmm(&margins);
    const std::u16string text = SectionOf(page);
    const size_t area = text.find(u"textarea <margin(1000,2000,3000,4000)>");
    const size_t unit = text.find(u"begin unit");
    ASSERT_NE(area, std::u16string::npos) << std::string(text.begin(), text.end());
    ASSERT_NE(unit, std::u16string::npos);
    EXPECT_LT(area, unit);
    EXPECT_EQ(text.find(u"textarea", area + 1), std::u16string::npos) << "one command";

    const RECT leftOnly{500, 0, 0, 0};
    page.GetTopTable()->ResetRcmm(&leftOnly);
    EXPECT_NE(SectionOf(page).find(u"textarea <margin(500,0,0,0)>"), std::u16string::npos);
}
