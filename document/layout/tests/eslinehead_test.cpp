// Row heads: what a bullet or a tag shows, when a head must be rebuilt, and where it stands in
// front of the first row.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/layout/eslinehead.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/testing/zwstr_fixture.h"

namespace
{
using zwstrtest::Str;

// The text a bullet of the style shows once rebuilt, its levels set when given.
std::u16string Shown(esBultStyle& style, std::vector<UINT> levels, esStyleSheet* sheet)
{
    esBullet bullet(nullptr, &style);
    if (!levels.empty())
    {
        bullet.SetNumber(levels.back());
        levels.pop_back();
        bullet.SetMultiLevelLevels(levels);
    }
    bullet.Rebuild(nullptr, sheet, sheet->GetFont(0, 1.0f));
    return Str(bullet.GetString());
}
} // namespace

// What each kind of bullet style shows: numbers in their format (decimal beyond the format's
// range), wrapped in prefix and suffix; the last shown levels of a multi-level number joined by
// the sheet's separator; a symbol its own code; tags their prefix, else their suffix.
TEST(RowHeads, EachBulletKindShowsItsText)
{
    layouttest::TestSheet t;
    struct Case
    {
        WCHAR kind;
        BYTE flags;
        const char16_t* prefix;
        const char16_t* suffix;
        std::vector<UINT> levels;
        std::u16string shown;
    };
    const Case cases[] = {
        {0, 2, u"(", u")", {5}, u"(5)"},
        {8, 2, u"", u"", {13}, u"13"},
        {2, 2, u"", u".", {3}, u"c."},
        {0, 0x44 | 0x20, u"", u"", {4, 1, 2}, u"1.2"},
        {0, 0x44, u"", u"", {4, 1, 2}, u"4.1.2"},
        {0x25CF, 2, u"", u"", {}, u"\u25CF"},
        {127, 2, u"Q", u"S", {}, u"Q"},
        {127, 2, u"", u"S", {}, u"S"},
        {31, 2, u"A", u"", {}, u"A"},
    };
    for (const Case& c : cases)
    {
        esBultStyle style(c.kind);
        style.m_byFlags = c.flags;
        style.m_strPrefix = c.prefix;
        style.m_strSuffix = c.suffix;
        EXPECT_EQ(Shown(style, c.levels, &t.sheet), c.shown) << (int)c.kind;
    }
    EXPECT_EQ(Str(esBullet::build_number({1, 2, 3}, 0, 2, u'.')), u"2.3");
    EXPECT_EQ(Str(esBullet::build_number({1, 2, 3}, 0, 5, u'-')), u"1-2-3") << "more shown than there are";
}

// A head makes, keeps and drops its bullet and tag with the paragraph's styles, and answers
// whether it changed; the key of a bullet names its level and texts.
TEST(RowHeads, AHeadFollowsTheParagraphsStyles)
{
    esPara para;
    para.InsertString(u"text", 4, 0, -1);
    esBultStyle bullet(0x25CF), other(u'-'), tag(127);
    bullet.m_strPrefix = u"<";
    esLineHead head(&para, &bullet, nullptr);
    ASSERT_NE(head.GetBullet(), nullptr);
    EXPECT_EQ(head.GetParaTag(), nullptr);
    EXPECT_EQ(head.GetFontIdx(), 0);
    // The paragraph's total level, then prefix, kind and suffix.
    const std::string level = std::to_string(para.GetTotalParaLevel());
    EXPECT_EQ(Str(head.GetBullet()->GetKey()), std::u16string(level.begin(), level.end()) + u"</\u25CF/");
    EXPECT_EQ(head.Reset(&para, &bullet, nullptr), 0) << "nothing changed";
    EXPECT_EQ(head.Reset(&para, &other, nullptr), 1) << "another bullet style";
    EXPECT_EQ(head.GetBultStyle(), &other);
    EXPECT_EQ(head.Reset(&para, &other, &tag), 1) << "a tag comes";
    EXPECT_EQ(head.GetTagStyle(), &tag);
    EXPECT_EQ(head.Reset(&para, nullptr, &tag), 1) << "the bullet goes";
    EXPECT_EQ(head.GetBullet(), nullptr);
    EXPECT_EQ(head.Reset(&para, nullptr, nullptr), 1);
    EXPECT_EQ(head.GetParaTag(), nullptr);
}

// Placing: without indents the tag stands at 0 and the bullet right after the tag's text; the
// head's size is the bullet's end, and moving the row moves the bullet and a tag that is not
// fixed.
TEST(RowHeads, TheTagAndTheBulletStandInFrontOfTheFirstRow)
{
    layouttest::TestSheet t;
    esPara para;
    para.InsertString(u"text", 4, 0, -1);
    esBultStyle bullet(u'*'), tag(127);
    tag.m_strPrefix = u"AB";
    bullet.m_byLeading = 0;
    tag.m_byLeading = 0;
    esLineHead head(&para, &bullet, &tag);
    head.Rebuild(nullptr, &para, &t.sheet);
    // 500 a narrow character.
    EXPECT_EQ(head.GetParaTag()->GetLeftPos(), 0);
    EXPECT_EQ(head.GetParaTag()->GetTextWidth(), 1000);
    EXPECT_EQ(head.GetBulltStartX(), 1000);
    EXPECT_EQ(head.GetTotalSize(), 1500);
    head.OffsetX(300);
    EXPECT_EQ(head.GetBulltStartX(), 1300);
    EXPECT_EQ(head.GetParaTag()->GetLeftPos(), 300);
    EXPECT_EQ(head.GetTotalSize(), 1500) << "the size is the place before alignment";

    // A fixed tag stays where it is fixed.
    tag.m_byFlags |= 0x10 | 0x20;
    tag.m_wStart = 100;
    head.Invalid(1);
    head.Rebuild(nullptr, &para, &t.sheet);
    EXPECT_EQ(head.GetParaTag()->GetLeftPos(), 400);
    EXPECT_EQ(head.GetBulltStartX(), 1400);
    head.OffsetX(300);
    EXPECT_EQ(head.GetParaTag()->GetLeftPos(), 400);
    EXPECT_EQ(head.GetBulltStartX(), 1700);

    // The leading of the style adds to the measured width: 20 % of the font height.
    bullet.m_byLeading = 20;
    head.Invalid(1);
    head.Rebuild(nullptr, &para, &t.sheet);
    const int height = t.sheet.GetFont(0, 1.0f)->GetFontHeight();
    EXPECT_EQ(head.GetBullet()->GetTextWidth(), 500 + height * 20 / 100);
}
