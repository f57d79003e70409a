/*
 * Checks how run properties become a font format and how text in that format reaches a paragraph
 * or a formula box. Read() copies an optional base run, parses the children and returns the run,
 * whose font the tests inspect directly or after it is registered in the sheet. A character is
 * first sorted into a script slot, and the slot then decides the font index, which the run caches.
 * AppendText() builds on this and also chooses between plain characters, digit objects and script
 * templates.
 */
#include <gtest/gtest.h>
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include <memory>
#include <string>

namespace
{
const WCHAR* kNs = u" xmlns:w=\"urn:w\"";

// A w:rPr parsed from its children.
class RPr : public docxtest::ParsedXml
{
public:
    explicit RPr(const std::u16string& children)
        : ParsedXml(u"<w:rPr" + std::u16string(kNs) + u">" + children + u"</w:rPr>")
    {
    }
};

// A document style sheet with format 0 and a reading context on it.
class RunStyleTest : public ::testing::Test
{
protected:
    RunStyleTest() : context(&sheet) { sheet.CheckMakeFont0(); }

    // A run style (parent the context) that has read the children.
    std::unique_ptr<oxRunStyle> Read(const std::u16string& children, oxRunStyle* base = nullptr)
    {
        auto run = std::make_unique<oxRunStyle>(0, nullptr);
        // The base is copied before anything is read, so the children act on inherited values;
        // position and vertical alignment are not inherited this way.
        if (base) run->CopyFrom(base);
        RPr rpr(children);
        EXPECT_TRUE(rpr.Ok());
        EXPECT_EQ(1, run->Read(rpr.Root(), &context));
        return run;
    }

    esStyleSheet sheet{nullptr};
    oxContext context;
};

// w:sz counts half points and the height hundredths of a point, so 21 gives 1050; the result is
// held between 1 and 65535. w:position also counts half points but is stored at 400 units a
// millimetre: -3 is -1.5 points or -0.53 mm, hence -211. GetBaselineShift() returns it with the
// sign reversed.
TEST_F(RunStyleTest, SizeAndPositionConvertAndClamp)
{
    EXPECT_EQ(1050, Read(u"<w:sz w:val=\"21\"/>")->font->m_nHeight);
    EXPECT_EQ(-211, Read(u"<w:position w:val=\"-3\"/>")->position);
    EXPECT_EQ(211, Read(u"<w:position w:val=\"-3\"/>")->GetBaselineShift());
    // Ten digits once overflowed the product.
    EXPECT_EQ(65535, Read(u"<w:sz w:val=\"4294967295\"/>")->font->m_nHeight);
    EXPECT_EQ(1, Read(u"<w:sz w:val=\"-7\"/>")->font->m_nHeight);
    EXPECT_EQ(1 << 30, Read(u"<w:position w:val=\"99999999999999\"/>")->position);
    // A value that is no number leaves the height.
    int base = Read(u"")->font->m_nHeight;
    EXPECT_EQ(base, Read(u"<w:sz w:val=\"12pt\"/>")->font->m_nHeight);
    EXPECT_EQ(base, Read(u"<w:sz/>")->font->m_nHeight);
}

TEST_F(RunStyleTest, BoldItalicFollowTheirValue)
{
    EXPECT_TRUE(Read(u"<w:b/>")->font->m_dwFlags & 0x10000);
    EXPECT_TRUE(Read(u"<w:i w:val=\"true\"/>")->font->m_dwFlags & 0x20000);
    auto bold = Read(u"<w:b/><w:i/>");
    for (const char16_t* off : {u"0", u"false", u"off"})
    {
        std::u16string children = u"<w:b w:val=\"";
        children += off;
        children += u"\"/><w:i w:val=\"";
        children += off;
        children += u"\"/>";
        // Starting from a run with both bits set shows that the off values clear them; from a
        // fresh run this would pass even if the elements were ignored.
        auto run = Read(children, bold.get());
        EXPECT_FALSE(run->font->m_dwFlags & 0x30000) << std::string(off, off + 1);
    }
    // A value the attribute test does not know keeps the inherited bit.
    EXPECT_TRUE(Read(u"<w:b w:val=\"maybe\"/>", bold.get())->font->m_dwFlags & 0x10000);
    EXPECT_EQ(0x0400, Read(u"<w:bCs/>")->flags);
    EXPECT_EQ(0, Read(u"<w:iCs w:val=\"0\"/>")->flags);
    // The two elements set one bit each; 0x0100 is the one that sends characters to the
    // complex-script slot in ClassifyCharRanges.
    EXPECT_EQ(0x0900, Read(u"<w:cs/><w:rtl/>")->flags);
}

TEST_F(RunStyleTest, StrikeAndEffects)
{
    auto struck = Read(u"<w:dstrike w:val=\"1\"/>");
    EXPECT_EQ(0x20u, struck->font->m_dwFlags & 0x30);
    // Without a value strike-through is cleared, and the double one with it.
    EXPECT_EQ(0u, Read(u"<w:strike/>", struck.get())->font->m_dwFlags & 0x30);
    EXPECT_EQ(0x10u, Read(u"<w:strike w:val=\"t\"/>", struck.get())->font->m_dwFlags & 0x30);
    EXPECT_EQ(0xC0u, Read(u"<w:emboss w:val=\"1\"/><w:imprint w:val=\"true\"/>")->font->m_dwFlags & 0x60C0);
    EXPECT_EQ(0u, Read(u"<w:emboss/><w:outline/>")->font->m_dwFlags & 0x60C0);
    // Emboss and imprint (0xC0) give way to outline and shadow (0x6000): emboss is read first
    // here, and its bit is gone once the other two are set.
    EXPECT_EQ(0x6000u,
              Read(u"<w:emboss w:val=\"1\"/><w:outline w:val=\"1\"/><w:shadow w:val=\"1\"/>")->font->m_dwFlags &
                  0x60C0);
}

TEST_F(RunStyleTest, UnderlineTable)
{
    const struct
    {
        const char16_t* val;
        int code;
    } cases[] = {
        {u"single", 0},        {u"words", 0},          {u"double", 1},         {u"thick", 2},
        {u"dotted", 3},        {u"dotDotDash", 3},     {u"dottedHeavy", 4},    {u"dash", 5},
        {u"dashedHeavy", 6},   {u"dashLong", 7},       {u"dashLongHeavy", 8},  {u"dotDash", 9},
        {u"dashDotHeavy", 10}, {u"dashDotDotHeavy", 12}, {u"wave", 13},        {u"wavyHeavy", 14},
        {u"wavyDouble", 15},
    };
    for (const auto& c : cases)
    {
        std::u16string children = u"<w:u w:val=\"";
        children += c.val;
        children += u"\"/>";
        auto run = Read(children);
        // Bit 0x1000 says that there is an underline and the bits 0x0F00 hold its kind, so code 0
        // for a single line still differs from no underline at all. For wave this makes 0x1000 |
        // 13 << 8 = 0x1D00.
        EXPECT_EQ(0x1000u | ((DWORD)c.code << 8), run->font->m_dwFlags & 0x1F00) << c.code;
        // 0xFF01 is what a colour field holds when no colour was given; a given RRGGBB value gets
        // 0xFF as its top byte, so red becomes 0xFFFF0000.
        EXPECT_EQ(0xFF01u, run->font->m_crUnderline);
    }
    auto red = Read(u"<w:u w:val=\"double\" w:color=\"FF0000\"/>");
    EXPECT_EQ(0xFFFF0000u, red->font->m_crUnderline);
    EXPECT_EQ(0u, Read(u"<w:u w:val=\"none\"/>", red.get())->font->m_dwFlags & 0x1F00);
    EXPECT_EQ(0u, Read(u"<w:u w:val=\"squiggle\"/>", red.get())->font->m_dwFlags & 0x1F00);
    // Without a value the element is ignored.
    EXPECT_EQ(0x1100u, Read(u"<w:u/>", red.get())->font->m_dwFlags & 0x1F00);
}

TEST_F(RunStyleTest, ColoursAndVerticalAlignment)
{
    auto run = Read(u"<w:color w:val=\"00FF00\"/><w:highlight w:val=\"yellow\"/>");
    EXPECT_EQ(0xFF00FF00u, run->font->m_crColor);
    EXPECT_EQ(0xFF00FF00u, run->font->m_crBase);
    EXPECT_EQ(0xFFFFFF00u, run->font->m_crBack);
    EXPECT_EQ(0xFF01u, Read(u"<w:color/>")->font->m_crColor);
    EXPECT_EQ(2, Read(u"<w:vertAlign w:val=\"superscript\"/>")->vertAlign);
    EXPECT_EQ(1, Read(u"<w:vertAlign w:val=\"subscript\"/>")->vertAlign);
    EXPECT_EQ(1, Read(u"<w:vertAlign w:val=\"subscript\"/><w:vertAlign w:val=\"baseline\"/>")->vertAlign);
}

TEST_F(RunStyleTest, RunFontFlagsAndHints)
{
    // Each attribute has its own bit, and a theme bit is the direct one shifted left by four:
    // w:ascii is 0x0002, w:asciiTheme 0x0020. The bit records that the attribute was present, even
    // when the font table has no such name and the font pointer stays null.
    const struct
    {
        const char16_t* attribute;
        WORD flag;
    } cases[] = {
        {u"w:cs", 0x0001},         {u"w:ascii", 0x0002},         {u"w:hAnsi", 0x0004},
        {u"w:eastAsia", 0x0008},   {u"w:cstheme", 0x0010},       {u"w:asciiTheme", 0x0020},
        {u"w:hAnsiTheme", 0x0040}, {u"w:eastAsiaTheme", 0x0080},
    };
    for (const auto& c : cases)
    {
        std::u16string children = u"<w:rFonts ";
        children += c.attribute;
        children += u"=\"Nowhere Sans\"/>";
        auto run = Read(children);
        EXPECT_EQ(c.flag, run->flags);
        EXPECT_EQ(nullptr, run->asciiFont);
    }
    // The hint values are slot numbers: 3 is the complex-script slot and 4 the East Asian one, as
    // ClassifyChar() and GetScriptSlot() return them.
    const struct
    {
        const char16_t* hint;
        int value;
    } hints[] = {{u"cs", 3}, {u"eastAsia", 4}, {u"eastArea", 4}, {u"default", 0}};
    for (const auto& h : hints)
    {
        std::u16string children = u"<w:rFonts w:hint=\"";
        children += h.hint;
        children += u"\"/>";
        EXPECT_EQ(h.value, Read(children)->hint);
    }
    // A name in the font table is found.
    auto entry = std::make_unique<oxFont>(0, nullptr);
    entry->name = u"Body Face";
    // Taken before the move empties the unique_ptr; the entry itself stays at its address when
    // ownership passes on, so the pointer can still be compared.
    oxFont* body = entry.get();
    context.AddFont(std::move(entry));
    auto run = Read(u"<w:rFonts w:ascii=\"Body Face\" w:hAnsi=\"Other\"/>");
    EXPECT_EQ(body, run->asciiFont);
    EXPECT_EQ(nullptr, run->hAnsiFont);
    oxFontRequest request;
    request.slot = oxRunStyle::SlotAscii;
    EXPECT_TRUE(run->QueryFont(&request));
    EXPECT_EQ(body, request.font);
    oxFontRequest none;
    none.slot = oxRunStyle::SlotEastAsian;
    EXPECT_FALSE(run->QueryFont(&none));
}

TEST_F(RunStyleTest, LanguagesAndCopy)
{
    auto run = Read(u"<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/>"
                    u"<w:position w:val=\"4\"/><w:vertAlign w:val=\"superscript\"/><w:b/>");
    EXPECT_TRUE(run->eastAsianChinese);
    EXPECT_EQ(zwstr(u"en-US"), run->language);
    EXPECT_EQ(zwstr(u"ar-SA"), run->bidiLanguage);
    EXPECT_FALSE(Read(u"<w:lang w:eastAsia=\"ja-JP\"/>", run.get())->eastAsianChinese);
    oxRunStyle copy(0, nullptr);
    copy.CopyFrom(run.get());
    EXPECT_TRUE(copy.eastAsianChinese);
    // Position and vertical alignment stay behind in CopyFrom(), and the font is a separate
    // object, so changing the copy's font leaves the source run alone.
    EXPECT_EQ(0, copy.position);
    EXPECT_EQ(0, copy.vertAlign);
    ASSERT_NE(nullptr, copy.font);
    EXPECT_NE(run->font, copy.font);
    EXPECT_TRUE(copy.font->m_dwFlags & 0x10000);
}

TEST_F(RunStyleTest, CharacterStyleIsCopied)
{
    zXmlDocument doc;
    ASSERT_EQ(0, doc.Load(u"<w:styles xmlns:w=\"urn:w\"><w:style w:type=\"character\" w:styleId=\"Strong\">"
                          u"<w:rPr><w:b/><w:sz w:val=\"30\"/></w:rPr></w:style></w:styles>"));
    const zXmlElement* root = nullptr;
    for (zXmlNode* n = doc.FirstChild(); n; n = n->NextSibling())
        if (n->isOf(zXmlElement::ID())) root = static_cast<const zXmlElement*>(n);
    ASSERT_EQ(1, context.ReadStyles(root));
    // w:rStyle replaces the run properties read so far, so its place among the children counts.
    // The italic after it adds to the style's bold, while the italic before the missing id below
    // is lost to the defaults.
    auto run = Read(u"<w:rStyle w:val=\"Strong\"/><w:i/>");
    EXPECT_EQ(1500, run->font->m_nHeight);
    EXPECT_EQ(0x30000u, run->font->m_dwFlags & 0x30000);
    // An unknown id gives the defaults' run properties.
    EXPECT_EQ(0u, Read(u"<w:i/><w:rStyle w:val=\"Missing\"/>")->font->m_dwFlags & 0x30000);
}

TEST_F(RunStyleTest, LimitFontFlagsMasksRegisteredFont)
{
    auto run = Read(u"<w:b/><w:strike w:val=\"1\"/><w:u w:val=\"single\"/><w:shadow w:val=\"1\"/>");
    EXPECT_EQ(0xFFFFFFFFu, run->LimitFontFlags());
    // The mask lets through bold and italic (0x30000), outline and shadow (0x6000), and emboss and
    // imprint (0xC0).
    EXPECT_EQ(0x360C0u, run->fontFlagMask);
    WORD index = run->GetFontIndex(&context);
    esFont* registered = sheet.GetFont(index, 1.0f);
    // Bold 0x10000 and shadow 0x4000 pass the mask; strike-through 0x10 and underline 0x1000 are
    // dropped on registration.
    EXPECT_EQ(0x14000u, registered->m_dwFlags & 0xFFFFF);
    // Registering swaps the run's own font for the one in the sheet, so from here on both refer to
    // the same object.
    EXPECT_EQ(registered, run->font);
    // Equal formats share their index.
    auto again = Read(u"<w:b/><w:shadow w:val=\"1\"/>");
    EXPECT_EQ(index, again->GetFontIndex(&context));
}

// Slot 1 is the ASCII font's, 4 the East Asian one's and 0 means none. 0x4E2D takes slot 4 even
// without a hint; other characters depend on the East Asian hint, and some on the language too.
// 0x00E9 reaches slot 4 only with hint 4 and Chinese, while 0x00B2 under hint 4 goes the other
// way: slot 4 without Chinese, slot 2 with it.
TEST_F(RunStyleTest, ClassifyCharRanges)
{
    const struct
    {
        WCHAR c;
        int hint;
        bool chinese;
        int slot;
    } cases[] = {
        {0x0041, 0, false, 1}, {0x00E9, 0, false, 2}, {0x00E9, 4, false, 2}, {0x00E9, 4, true, 4},
        {0x00B2, 4, false, 4}, {0x00B2, 4, true, 2},  {0x0101, 4, false, 2}, {0x0101, 4, true, 4},
        {0x0400, 0, false, 2}, {0x0400, 4, false, 4}, {0x05D0, 4, false, 1}, {0x0E01, 0, false, 4},
        {0x1E00, 4, false, 2}, {0x1E00, 4, true, 4},  {0x1F00, 4, true, 2},  {0x2014, 0, false, 2},
        {0x2014, 4, false, 4}, {0x4E2D, 0, false, 4}, {0xE000, 0, false, 2}, {0xE000, 4, false, 4},
        {0xF900, 0, false, 4}, {0xFB00, 4, false, 4}, {0xFB1D, 4, false, 1}, {0xFE30, 0, false, 4},
        {0xFE70, 4, false, 1}, {0xFF01, 0, false, 4}, {0xFFF0, 4, true, 0},  {0xFFFF, 0, false, 0},
    };
    for (const auto& c : cases)
    {
        oxRunStyle run(0, nullptr);
        run.hint = c.hint;
        run.eastAsianChinese = c.chinese;
        EXPECT_EQ(c.slot, run.ClassifyChar(c.c)) << std::hex << (int)c.c << " hint " << c.hint;
    }
    oxRunStyle theme(0, nullptr);
    theme.hint = 4;
    theme.flags = 0x0080;
    // The East Asian theme bit 0x0080 has the same effect on 0x0101 as Chinese has in the table:
    // under hint 4 it moves from slot 2 to slot 4.
    EXPECT_EQ(4, theme.ClassifyChar(0x0101));
    // Right to left makes the complex-script slot, except East Asian under an East Asian hint.
    oxRunStyle rtl(0, nullptr);
    rtl.flags = 0x0100;
    EXPECT_EQ(3, rtl.GetScriptSlot(u'A'));
    EXPECT_EQ(3, rtl.GetScriptSlot(0x4E2D));
    rtl.hint = 4;
    EXPECT_EQ(4, rtl.GetScriptSlot(0x4E2D));
}

TEST_F(RunStyleTest, FirstCharacterOfSlotFixesItsFont)
{
    auto run = Read(u"<w:b/>");
    run->LimitFontFlags();
    // A lookup fills only the character's own slot of the cache: 'A' fills slot 1, while slot 4
    // still holds 0xFFFF, the mark for an index not determined yet.
    WORD latin = run->GetCharFontIndex(u'A', &context);
    EXPECT_NE(0xFFFF, latin);
    EXPECT_EQ(latin, run->fontIndexCache[1]);
    EXPECT_EQ(0xFFFF, run->fontIndexCache[4]);
    // Later characters of the slot reuse the cached index even when the cache is edited.
    run->fontIndexCache[1] = 0;
    EXPECT_EQ(0, run->GetCharFontIndex(u'z', &context));
    WORD asian = run->GetCharFontIndex(0x4E2D, &context);
    EXPECT_EQ(asian, run->fontIndexCache[4]);
    esFont* chosen = sheet.GetFont(asian, 1.0f);
    EXPECT_TRUE(chosen->m_dwFlags & 0x10000);
    EXPECT_EQ(chosen->m_wFontID, chosen->m_wRefFont1);
}
} // namespace

namespace
{
TEST_F(RunStyleTest, FontTableAndThemeEntries)
{
    RPr table(u"<w:font w:name=\"Body Face\"><w:altName w:val=\"Alt\"/><w:charset w:characterSet=\"GB2312\" "
              u"w:val=\"86\"/><w:family w:val=\"roman\"/><w:pitch w:val=\"variable\"/>"
              u"<w:notTrueType w:val=\"1\"/><w:saveSubsetFonts/></w:font>");
    const zXmlElement* font = nullptr;
    for (zXmlNode* n = table.Root()->FirstChild(); n; n = n->NextSibling())
        if (n->isOf(zXmlElement::ID())) font = static_cast<const zXmlElement*>(n);
    ASSERT_NE(nullptr, font);
    oxFont entry(0, nullptr);
    EXPECT_TRUE(entry.Read(font, &context));
    EXPECT_EQ(zwstr(u"Body Face"), entry.name);
    EXPECT_EQ(zwstr(u"Alt"), entry.altName);
    EXPECT_EQ(zwstr(u"GB2312"), entry.charset);
    EXPECT_EQ(zwstr(u"roman"), entry.family);
    EXPECT_TRUE(entry.notTrueType);
    EXPECT_FALSE(entry.subsetted);
    // A face no machine has is not installed, rather than substituted.
    EXPECT_EQ(0xFFFF, entry.GetFontID());

    RPr unnamed(u"<w:font w:name=\"\"/>");
    oxFont empty(0, nullptr);
    const zXmlElement* emptyFont = static_cast<const zXmlElement*>(unnamed.Root()->FirstChild());
    EXPECT_FALSE(empty.Read(emptyFont, &context));

    RPr theme(u"<a:latin typeface=\"Theme Face\" charset=\"86\" panose=\"020F0502\"/>"
              u"<a:font script=\"Jpan\" typeface=\"Kana Face\"/><a:font typeface=\"No Script\"/>");
    const zXmlElement* items[3] = {};
    int count = 0;
    for (zXmlNode* n = theme.Root()->FirstChild(); n && count < 3; n = n->NextSibling())
        if (n->isOf(zXmlElement::ID())) items[count++] = static_cast<const zXmlElement*>(n);
    ASSERT_EQ(3, count);
    oxThemeFont latin(0, nullptr), kana(0, nullptr), none(0, nullptr);
    EXPECT_TRUE(latin.Read(items[0], &context));
    // a:latin has no script attribute, so its element name serves as the script; a:font needs the
    // attribute and is refused without it. The charset is read as hexadecimal, so 86 becomes 0x86.
    EXPECT_EQ(zwstr(u"a:latin"), latin.script);
    EXPECT_EQ(0x86, latin.charset);
    EXPECT_EQ(zwstr(u"Theme Face"), latin.typeface);
    EXPECT_TRUE(kana.Read(items[1], &context));
    EXPECT_EQ(zwstr(u"Jpan"), kana.script);
    EXPECT_FALSE(none.Read(items[2], &context));
}

TEST_F(RunStyleTest, SymbolFontOfAFaceNotInstalledFallsBackToTheSlotFont)
{
    auto run = Read(u"<w:i/>");
    WORD slot = run->GetCharFontIndex(0xF0B7, &context);
    oxRunStyle other(0, nullptr);
    other.CopyFrom(run.get());
    // Equal formats share one index in the sheet, so a copied run that falls back to the slot font
    // arrives at the very index the first run got.
    EXPECT_EQ(slot, other.GetSymbolFontIndex(0xF0B7, u"Nowhere Symbols", &context));
    EXPECT_EQ(slot, other.GetSymbolFontIndex(0xF0B7, u"", &context));
}
} // namespace

namespace
{
TEST_F(RunStyleTest, CopyFromItselfKeepsTheFont)
{
    auto run = Read(u"<w:b/><w:sz w:val=\"28\"/>");
    // Copying replaces the target's font, so with source and target the same run, releasing the
    // old font first would leave nothing to copy. The 28 half points must still be 1400
    // afterwards.
    run->CopyFrom(run.get());
    ASSERT_NE(nullptr, run->font);
    EXPECT_EQ(1400, run->font->m_nHeight);
}
} // namespace

namespace
{
// Appending a run's text to a paragraph or into formula boxes.
class AppendTextTest : public RunStyleTest
{
protected:
    // The text of the first box of the script object at i of the text.
    static esText* ScriptText(esText* text, int i)
    {
        // The cast is unchecked, so the object at i has to be a script template; only a missing
        // object or a template without a box gives null.
        auto* script = static_cast<esTmplScript*>(text->GetChrObj(i));
        return script && script->First() ? script->First()->GetFirst() : nullptr;
    }
    static WORD ObjectStyle(esText* text, int i)
    {
        auto* obj = static_cast<esCharEx*>(text->GetChrObj(i));
        return obj ? obj->GetStyle() : (WORD)0xFFFF;
    }

    esPara para;
};

TEST_F(AppendTextTest, OneDigitUnderAScriptBecomesADigitObject)
{
    // The style word combines position and digit: 0x100 for superscript or 0x200 for subscript,
    // plus the digit. A raised 2 is 0x102 and a lowered 5 is 0x205. Both kinds are esTmplSuper
    // objects, and the digit is part of the object, so no box has to be filled.
    struct Case
    {
        const char16_t* rPr;
        WCHAR digit;
        WORD style;
    } cases[] = {
        {u"<w:vertAlign w:val=\"superscript\"/>", u'2', 0x102},
        {u"<w:vertAlign w:val=\"subscript\"/>", u'5', 0x205},
        {u"<w:vertAlign w:val=\"superscript\"/>", u'0', 0x100},
    };
    for (const Case& c : cases)
    {
        esPara target;
        auto run = Read(c.rPr);
        run->AppendText(&target, &c.digit, 1, &context);
        ASSERT_EQ(1, target.length()) << (char)c.digit;
        ASSERT_NE(nullptr, target.GetChrObj(0));
        EXPECT_TRUE(target.GetChrObj(0)->isOf(esTmplSuper::ID()));
        EXPECT_EQ(c.style, ObjectStyle(&target, 0));
        // A paragraph keeps the run's full flags.
        EXPECT_EQ(0xFFFFFFFFu, run->fontFlagMask);
    }
}

TEST_F(AppendTextTest, LongerScriptTextGoesIntoAScriptTemplate)
{
    auto run = Read(u"<w:b/><w:u w:val=\"single\"/><w:vertAlign w:val=\"superscript\"/>");
    run->AppendText(&para, u"x2", 2, &context);
    ASSERT_EQ(1, para.length());
    ASSERT_NE(nullptr, para.GetChrObj(0));
    ASSERT_TRUE(para.GetChrObj(0)->isOf(esTmplScript::ID()));
    EXPECT_EQ(0x41, ObjectStyle(&para, 0));
    esText* inner = ScriptText(&para, 0);
    ASSERT_NE(nullptr, inner);
    ASSERT_EQ(2, inner->length());
    EXPECT_EQ(u'x', inner->GetAt(0));
    EXPECT_EQ(u'2', inner->GetAt(1));
    // Text in a script box keeps only bold, italic, shadow, outline, emboss and imprint.
    EXPECT_EQ(oxRunStyle::FormulaFontMask, run->fontFlagMask);
    esFont* font = sheet.GetFont(inner->GetFontAt(0), 1.0f);
    ASSERT_NE(nullptr, font);
    // The underline bit 0x1000 was read with the run but is missing here, because the font for the
    // box went through the narrower mask.
    EXPECT_EQ(0x10000u, font->m_dwFlags & 0x31F00);

    auto sub = Read(u"<w:vertAlign w:val=\"subscript\"/>");
    esPara lowered;
    sub->AppendText(&lowered, u"ij", 2, &context);
    EXPECT_EQ(0x81, ObjectStyle(&lowered, 0));
}

TEST_F(AppendTextTest, AnEmptyBoxOfTheSameScriptIsNotWrappedAgain)
{
    auto run = Read(u"<w:vertAlign w:val=\"superscript\"/>");
    run->AppendText(&para, u"ab", 2, &context);
    esText* inner = ScriptText(&para, 0);
    ASSERT_NE(nullptr, inner);
    // The box already holds "ab": a second run nests a new script.
    run->AppendText(inner, u"cd", 2, &context);
    EXPECT_EQ(3, inner->length());

    auto empty = std::make_unique<esTmplScript>();
    // The low byte 0x41 makes this a superscript template, as in the test above. The box used
    // below lies inside it, so the template has to stay alive until the last check.
    empty->CreateItem(0x16000041, &sheet);
    esText* box = empty->First()->GetFirst();
    run->AppendText(box, u"7", 1, &context);
    ASSERT_EQ(1, box->length());
    EXPECT_EQ(u'7', box->GetAt(0));
    // The box is raised already, so the 7 goes in as a plain character; neither a digit object nor
    // a second template is made.
    EXPECT_EQ(nullptr, box->GetChrObj(0));

    // A superscript box takes a subscript run as a new script.
    auto sub = Read(u"<w:vertAlign w:val=\"subscript\"/>");
    auto other = std::make_unique<esTmplScript>();
    other->CreateItem(0x16000041, &sheet);
    esText* raised = other->First()->GetFirst();
    sub->AppendText(raised, u"kl", 2, &context);
    ASSERT_EQ(1, raised->length());
    EXPECT_EQ(0x81, ObjectStyle(raised, 0));
}

TEST_F(AppendTextTest, PlainTextGoesThroughTheMathCharacterMap)
{
    auto run = Read(u"<w:i/>");
    const WCHAR text[] = {u'a', 0x0001, 0x00B2, u'b', 0x00B3};
    run->AppendText(&para, text, 5, &context);
    // 0x0001 is dropped and each of the other four characters takes one place, so the superscript
    // signs sit at 1 and 3. They become the same digit objects that a vertically aligned digit
    // gives: 0x00B2 is 0x102 and 0x00B3 is 0x103.
    ASSERT_EQ(4, para.length());
    EXPECT_EQ(u'a', para.GetAt(0));
    EXPECT_EQ(u'b', para.GetAt(2));
    EXPECT_EQ(0x102, ObjectStyle(&para, 1));
    EXPECT_EQ(0x103, ObjectStyle(&para, 3));
    ASSERT_NE(nullptr, para.GetChrObj(3));
    EXPECT_EQ(&para, para.GetChrObj(3)->GetParent());
    EXPECT_EQ(run->GetCharFontIndex(u'a', &context), para.GetFontAt(0));
    EXPECT_TRUE(sheet.GetFont(para.GetFontAt(0), 1.0f)->m_dwFlags & 0x20000);
    EXPECT_EQ(0xFFFFFFFFu, run->fontFlagMask);

    // Appending nothing changes nothing.
    run->AppendText(&para, text, 0, &context);
    run->AppendText(&para, nullptr, 3, &context);
    EXPECT_EQ(4, para.length());
}
} // namespace
