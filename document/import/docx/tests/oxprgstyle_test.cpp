/*
 * Checks how paragraph properties, styles and numbering read from small XML snippets turn into
 * entries of a style sheet. The fixture parses a snippet and hands it to an oxPrgStyle builder
 * together with a shared context; Commit() then registers the result and returns its index in the
 * sheet. Tests look either at the builder's pending values or at the registered style. Styles()
 * and Numbering() fill the context, so they run before paragraphs that refer to an id are read.
 */
#include <gtest/gtest.h>
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxnumbering.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include <chrono>
#include <memory>
#include <string>

namespace
{
// A parsed document; Root is its element.
class Xml : public docxtest::ParsedXml
{
public:
    explicit Xml(const std::u16string& element) : ParsedXml(WithNamespace(element)) {}

private:
    // The namespace declaration goes into the root's start tag.
    static std::u16string WithNamespace(std::u16string text)
    {
        // The search starts at 1 to skip the opening bracket and stops where the element name
        // ends, at a space, a slash or the closing bracket. For a bare w:pPr start tag that is
        // index 6. A text with none of these characters would make insert() throw, because the
        // position is then npos.
        text.insert(text.find_first_of(u" />", 1), u" xmlns:w=\"urn:w\"");
        return text;
    }
};

class ParaTest : public ::testing::Test
{
protected:
    ParaTest() : context(&sheet) { sheet.CheckMakeFont0(); }

    // A paragraph builder that has read the w:pPr children.
    std::unique_ptr<oxPrgStyle> Read(const std::u16string& children)
    {
        auto para = std::make_unique<oxPrgStyle>(0, nullptr);
        // The parsed tree ends with this function, so whatever a test inspects afterwards has to
        // be held by the builder or the context.
        Xml pPr(u"<w:pPr>" + children + u"</w:pPr>");
        EXPECT_TRUE(pPr.Ok());
        EXPECT_EQ(1, para->ReadProperties(pPr.Root(), &context));
        return para;
    }
    // The registered paragraph style of a committed builder.
    esParaStyle* Committed(oxPrgStyle* para) { return sheet.m_paraSheet[para->Commit(&context)]; }
    esIndentStyle* IndentOf(esParaStyle* para) { return sheet.m_indentSheet[para->m_wIndent]; }
    void Styles(const std::u16string& body)
    {
        Xml styles(u"<w:styles>" + body + u"</w:styles>");
        // ASSERT_TRUE returns from the enclosing function, so this helper has to return void; a
        // bad snippet ends the helper but not the calling test.
        ASSERT_TRUE(styles.Ok());
        context.ReadStyles(styles.Root());
    }
    void Numbering(const std::u16string& body)
    {
        Xml numbering(u"<w:numbering>" + body + u"</w:numbering>");
        ASSERT_TRUE(numbering.Ok());
        EXPECT_EQ(1, context.ReadNumbering(numbering.Root()));
    }

    // Declared before the context, which is constructed with its address: members are destroyed in
    // reverse order, so the sheet outlives the context.
    esStyleSheet sheet{nullptr};
    oxContext context;
};

// Lengths arrive in twips and are stored in roughly tenths of a millimetre: 360 gives 63, 720
// gives 126 and 1440 gives 253. Character counts are stored negated, so one field can hold either
// kind and the sign tells which.
TEST_F(ParaTest, IndentsByLengthAndByCharacters)
{
    auto hanging = Read(u"<w:ind w:left=\"720\" w:hanging=\"360\"/>");
    esParaStyle* para = Committed(hanging.get());
    EXPECT_EQ(63, IndentOf(para)->m_nSpecial);
    EXPECT_EQ(63, IndentOf(para)->m_nLeft);
    EXPECT_TRUE(para->Check(2));
    EXPECT_TRUE(para->Check(1));

    auto chars = Read(u"<w:ind w:leftChars=\"400\" w:hangingChars=\"200\"/>");
    para = Committed(chars.get());
    EXPECT_EQ(-200, IndentOf(para)->m_nSpecial);
    EXPECT_EQ(-200, IndentOf(para)->m_nLeft);
    EXPECT_TRUE(para->Check(2));

    auto first = Read(u"<w:ind w:start=\"720\" w:firstLine=\"360\" w:end=\"1440\"/>");
    para = Committed(first.get());
    EXPECT_EQ(126, IndentOf(para)->m_nLeft);
    EXPECT_EQ(63, IndentOf(para)->m_nSpecial);
    EXPECT_EQ(253, IndentOf(para)->m_nRight);
    EXPECT_FALSE(para->Check(2));

    auto rightChars = Read(u"<w:ind w:rightChars=\"150\" w:firstLineChars=\"200\"/>");
    para = Committed(rightChars.get());
    EXPECT_EQ(-150, IndentOf(para)->m_nRight);
    // A first-line count of 200 is stored as -200, just as the hanging count was, so the sign
    // gives the unit and not the direction.
    EXPECT_EQ(-200, IndentOf(para)->m_nSpecial);
}

TEST_F(ParaTest, LineSpacingAndParagraphSpace)
{
    // Under the auto rule 240 is a single line, so 276 / 240 = 1.15 becomes 115 percent. The rule
    // may stand before or after w:line, so the result must not depend on which attribute is read
    // first.
    EXPECT_EQ(115, Read(u"<w:spacing w:line=\"276\" w:lineRule=\"auto\"/>")->lineSpacing);
    EXPECT_EQ(115, Read(u"<w:spacing w:lineRule=\"auto\" w:line=\"276\"/>")->lineSpacing);
    // An exact height is stored negative, which keeps it apart from a percentage. 276 twips are
    // 13.8 points or 4.87 mm, and at 400 units a millimetre that is 1947. A missing lineRule is
    // treated the same way.
    EXPECT_EQ(-1947, Read(u"<w:spacing w:line=\"276\" w:lineRule=\"exact\"/>")->lineSpacing);
    EXPECT_EQ(-1947, Read(u"<w:spacing w:line=\"276\"/>")->lineSpacing);

    auto later = Read(u"<w:spacing w:before=\"240\" w:beforeLines=\"50\" w:afterLines=\"30\" w:after=\"120\"/>");
    // When a length and a line count are given for the same side, the one read last wins:
    // w:beforeLines follows w:before, so 50 is kept as -50, while w:after follows w:afterLines, so
    // 120 twips are kept as 21.
    EXPECT_EQ(-50, later->pendingIndent->m_nBefore);
    EXPECT_EQ(21, later->pendingIndent->m_nAfter);
    // w:spacing before w:ind keeps the spacing; w:ind alone starts a new indent style.
    auto kept = Read(u"<w:spacing w:before=\"240\"/><w:ind w:left=\"720\"/>");
    EXPECT_EQ(42, IndentOf(Committed(kept.get()))->m_nBefore);
}

TEST_F(ParaTest, TabStops)
{
    auto tabs = Read(u"<w:tabs><w:tab w:val=\"center\" w:leader=\"dot\" w:pos=\"720\"/>"
                     u"<w:tab w:val=\"end\" w:leader=\"middleDot\" w:pos=\"1440\"/>"
                     u"<w:tab w:val=\"decimal\" w:leader=\"heavy\" w:pos=\"100\"/>"
                     u"<w:tab w:val=\"bar\" w:leader=\"hyphen\" w:pos=\"200\"/>"
                     u"<w:tab w:val=\"left\" w:pos=\"0\"/><w:tab w:val=\"left\" w:pos=\"-40\"/></w:tabs>");
    ASSERT_NE(nullptr, tabs->pendingTabs);
    // Stops at position 0 or below are not taken: six are given, four stay.
    ASSERT_EQ(4, tabs->pendingTabs->GetCount());
    // The top byte holds the alignment in its high digit and the leader in its low one; the
    // position below it counts about 400 units a millimetre. Centre with dots is 0x11, and 720
    // twips give 5079. A bar stop gets alignment 0, the same as left. The order stays that of the
    // document, not of the positions.
    EXPECT_EQ(0x11000000u | 5079, tabs->pendingTabs->GetStop(0));
    EXPECT_EQ(0x24000000u | 10159, tabs->pendingTabs->GetStop(1));
    EXPECT_EQ(0x43000000u | 705, tabs->pendingTabs->GetStop(2));
    EXPECT_EQ(0x02000000u | 1411, tabs->pendingTabs->GetStop(3));

    std::u16string many = u"<w:tabs>";
    for (int i = 1; i <= 300; ++i)
    {
        many += u"<w:tab w:val=\"left\" w:pos=\"";
        for (char c : std::to_string(i * 10)) many += (char16_t)c;
        many += u"\"/>";
    }
    auto crowded = Read(many + u"</w:tabs>");
    ASSERT_NE(nullptr, crowded->pendingTabs);
    EXPECT_EQ(255, crowded->pendingTabs->GetCount());

    // A cleared stop removes the inherited one instead of adding a left stop.
    esParaStyle* base = Committed(Read(u"<w:tabs><w:tab w:val=\"right\" w:pos=\"720\"/>"
                                       u"<w:tab w:val=\"left\" w:pos=\"1440\"/></w:tabs>")
                                      .get());
    oxPrgStyle cleared(0, nullptr);
    cleared.paraStyleIndex = (WORD)base->m_wIndex;
    Xml pPr(u"<w:pPr><w:tabs><w:tab w:val=\"clear\" w:pos=\"720\"/></w:tabs></w:pPr>");
    cleared.ReadProperties(pPr.Root(), &context);
    ASSERT_NE(nullptr, cleared.pendingTabs);
    ASSERT_EQ(1, cleared.pendingTabs->GetCount());
    // The pending list is a full replacement and not a list of changes: the stop at 720 is gone,
    // while the untouched left stop at 1440 is carried over from the base.
    EXPECT_EQ(10159u, cleared.pendingTabs->GetStop(0));
}

TEST_F(ParaTest, AlignmentOutlineAndSharing)
{
    const struct
    {
        const char16_t* val;
        int code;
    } cases[] = {{u"left", 0}, {u"start", 0}, {u"both", 1},       {u"center", 2},
                 {u"right", 3}, {u"end", 3},  {u"distribute", 4}, {u"mediumKashida", 1}};
    for (const auto& c : cases)
    {
        std::u16string children = u"<w:jc w:val=\"";
        children += c.val;
        children += u"\"/>";
        EXPECT_EQ(c.code, Committed(Read(children).get())->GetHorzAlign()) << c.code;
    }
    // The temporary builder is destroyed at the end of this statement; the style is held by the
    // sheet, so the pointer stays usable.
    esParaStyle* outline = Committed(Read(u"<w:outlineLvl w:val=\"0\"/>").get());
    EXPECT_EQ(5, outline->GetNature());
    EXPECT_EQ(0, outline->GetLevel());
    EXPECT_EQ(7, Committed(Read(u"<w:outlineLvl w:val=\"12\"/>").get())->GetLevel());
    EXPECT_EQ(0, Committed(Read(u"<w:outlineLvl w:val=\"-4\"/>").get())->GetLevel());
    // Equal styles share one index.
    WORD a = Read(u"<w:jc w:val=\"center\"/><w:ind w:left=\"720\"/>")->Commit(&context);
    // The children come in the other order here, so styles are matched by their resulting values
    // and not by how they were read.
    WORD b = Read(u"<w:ind w:left=\"720\"/><w:jc w:val=\"center\"/>")->Commit(&context);
    EXPECT_EQ(a, b);
    EXPECT_NE(0, a);
    // Nothing pending: the index stays.
    EXPECT_EQ(0, Read(u"<w:keepNext/>")->Commit(&context));
}

TEST_F(ParaTest, StyleNamesAndBases)
{
    Styles(u"<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"H3\"><w:name w:val=\"heading 3\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Cap\"><w:name w:val=\"Heading 3\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"T\"><w:name w:val=\"Title\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"S\"><w:name w:val=\"subtitle\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Early\"><w:basedOn w:val=\"Late\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Self\"><w:basedOn w:val=\"Self\"/>"
           u"<w:pPr><w:jc w:val=\"right\"/></w:pPr></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Late\"><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Late\"><w:pPr><w:jc w:val=\"right\"/></w:pPr></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Child\"><w:basedOn w:val=\"Late\"/></w:style>"
           u"<w:style w:type=\"table\" w:styleId=\"Grid\"/><w:style w:type=\"paragraph\"/>");
    // FindParaStyle() gives the defaults rather than null for an id it does not know, so a
    // misspelt id here would quietly test the defaults.
    auto style = [&](const WCHAR* id) { return Committed(context.FindParaStyle(id)); };
    // The name alone decides this, and its number is not the level: heading 1 gives nature 1 with
    // level 1, heading 3 gives nature 2 with level 0.
    EXPECT_EQ(1, style(u"H1")->GetNature());
    EXPECT_EQ(1, style(u"H1")->GetLevel());
    EXPECT_EQ(2, style(u"H3")->GetNature());
    EXPECT_EQ(0, style(u"H3")->GetLevel());
    EXPECT_EQ(0, style(u"Cap")->GetNature());
    EXPECT_EQ(3, style(u"T")->GetNature());
    EXPECT_EQ(3, style(u"S")->GetNature());
    // A base has to be defined before the style that names it. Early names Late too soon, so it
    // has the alignment of the defaults instead of centre, while Child comes after Late and is
    // centred.
    EXPECT_EQ(Committed(&context.GetStyles()->defaults)->GetHorzAlign(), style(u"Early")->GetHorzAlign());
    EXPECT_EQ(3, style(u"Self")->GetHorzAlign());
    // The first definition of an id stays; a later style takes it as base.
    EXPECT_EQ(2, style(u"Late")->GetHorzAlign());
    EXPECT_EQ(2, style(u"Child")->GetHorzAlign());
    EXPECT_EQ(&context.GetStyles()->defaults, context.FindParaStyle(u"Grid"));
    EXPECT_EQ(&context.GetStyles()->defaults, context.FindParaStyle(nullptr));
    // A paragraph naming a style starts from it.
    auto para = Read(u"<w:pStyle w:val=\"Late\"/><w:ind w:left=\"720\"/>");
    esParaStyle* committed = Committed(para.get());
    EXPECT_EQ(2, committed->GetHorzAlign());
    EXPECT_EQ(126, IndentOf(committed)->m_nLeft);
    EXPECT_EQ(zwstr(u"Late"), zwstr(para->GetStyleId()));
}

// In schema order w:name comes before w:basedOn and w:pPr, so neither copying the base nor reading
// the outline level may overwrite what the name has set. Heading1 keeps nature 1 and level 1
// although w:outlineLvl says 0; Outline has an ordinary name and takes nature 5 with level 2.
TEST_F(ParaTest, AHeadingNameHoldsOverItsBaseAndOutlineLevelInSchemaOrder)
{
    Styles(u"<w:style w:type=\"paragraph\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
           u"<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>"
           u"<w:style w:type=\"paragraph\" w:styleId=\"Outline\"><w:name w:val=\"Outline\"/>"
           u"<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr></w:style>");
    esParaStyle* heading = Committed(context.FindParaStyle(u"Heading1"));
    EXPECT_EQ(1, heading->GetNature());
    EXPECT_EQ(1, heading->GetLevel());
    esParaStyle* outline = Committed(context.FindParaStyle(u"Outline"));
    EXPECT_EQ(5, outline->GetNature());
    EXPECT_EQ(2, outline->GetLevel());
}

// Each style names S0 as its base, so searching a list from end to end for every id would grow
// with the square of the 10000 styles. The limit is wall-clock time and includes parsing the
// snippet.
TEST_F(ParaTest, ManyStylesReadInLinearTime)
{
    std::u16string body;
    for (int i = 0; i < 10000; ++i)
    {
        std::u16string id = u"S";
        for (char c : std::to_string(i)) id += (char16_t)c;
        body += u"<w:style w:type=\"paragraph\" w:styleId=\"" + id + u"\"><w:basedOn w:val=\"S0\"/></w:style>";
    }
    auto start = std::chrono::steady_clock::now();
    Styles(body);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 20.0);
    EXPECT_NE(&context.GetStyles()->defaults, context.FindParaStyle(u"S9999"));
}

TEST_F(ParaTest, NumberingLevelTexts)
{
    // Text before the first placeholder becomes the prefix and text after the last one the suffix.
    // What stands between two placeholders is not kept, so "%1.%2." leaves only its final dot.
    // Without a placeholder the whole text is the prefix.
    const struct
    {
        const char16_t* text;
        const char16_t* prefix;
        const char16_t* suffix;
    } cases[] = {
        {u"%1.", u"", u"."},          {u"(%1)", u"(", u")"},   {u"%1.%2.", u"", u"."},
        {u"Chapter %1", u"Chapter ", u""}, {u"Part A", u"Part A", u""},
    };
    for (const auto& c : cases)
    {
        std::u16string lvl = u"<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"";
        lvl += c.text;
        lvl += u"\"/></w:lvl>";
        Xml xml(lvl);
        oxLVL level(0, nullptr, 0);
        EXPECT_EQ(1, level.Read(xml.Root(), &context));
        EXPECT_EQ(zwstr(c.prefix), level.bullet->m_strPrefix) << std::string(c.text, c.text + 2);
        EXPECT_EQ(zwstr(c.suffix), level.bullet->m_strSuffix);
        EXPECT_EQ(0, level.bullet->m_wCode);
    }
    Xml bullet(u"<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xF0B7\"/>"
               u"<w:lvlJc w:val=\"center\"/></w:lvl>");
    oxLVL symbol(0, nullptr, 0);
    symbol.Read(bullet.Root(), &context);
    EXPECT_EQ(0xF0B7, symbol.bullet->m_wCode);
    EXPECT_EQ(1, symbol.bullet->m_byFlags & 3);
    Xml pair(u"<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"-&gt;\"/></w:lvl>");
    oxLVL two(0, nullptr, 0);
    two.Read(pair.Root(), &context);
    // A single bullet character is stored as the code itself. Two characters do not fit there, so
    // they go into the prefix and the code becomes a space, 32.
    EXPECT_EQ(32, two.bullet->m_wCode);
    EXPECT_EQ(zwstr(u"->"), two.bullet->m_strPrefix);
    const struct
    {
        const char16_t* format;
        int code;
    } formats[] = {{u"ordinal", 0}, {u"upperRoman", 8}, {u"lowerLetter", 2}, {u"none", 127},
                   {u"chineseCounting", 4}, {u"decimalEnclosedCircle", 15}};
    for (const auto& f : formats)
    {
        std::u16string lvl = u"<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"";
        lvl += f.format;
        lvl += u"\"/></w:lvl>";
        Xml xml(lvl);
        oxLVL level(0, nullptr, 0);
        level.Read(xml.Root(), &context);
        EXPECT_EQ(f.code, level.bullet->m_wCode) << f.code;
    }
    // An overlong level text is cut.
    std::u16string longText(1000, u'x');
    Xml overlong(u"<w:lvl w:ilvl=\"0\"><w:lvlText w:val=\"" + longText + u"\"/></w:lvl>");
    oxLVL cut(0, nullptr, 0);
    cut.Read(overlong.Root(), &context);
    EXPECT_EQ(255, lstrlenW(cut.bullet->m_strPrefix));
}

TEST_F(ParaTest, NumberingDefinitionsAndParagraphs)
{
    // A w:num is bound to its definition when it is read, so the definition has to come first: num
    // 9 names definition 3 too early and is not entered. For a repeated numId the first one holds,
    // so num 1 leads to definition 3 and not to 4.
    Numbering(u"<w:num w:numId=\"9\"><w:abstractNumId w:val=\"3\"/></w:num>"
              u"<w:abstractNum w:abstractNumId=\"3\"><w:multiLevelType w:val=\"hybridMultilevel\"/>"
              u"<w:lvl w:ilvl=\"1\"><w:start w:val=\"4\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%2)\"/>"
              u"<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
              u"<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"upperRoman\"/></w:lvl></w:abstractNum>"
              u"<w:abstractNum w:abstractNumId=\"4\"><w:multiLevelType w:val=\"singleLevel\"/>"
              u"<w:lvl w:ilvl=\"0\"><w:start w:val=\"-5\"/></w:lvl></w:abstractNum>"
              u"<w:abstractNum><w:lvl w:ilvl=\"0\"/></w:abstractNum>"
              u"<w:num w:numId=\"1\"><w:abstractNumId w:val=\"3\"/></w:num>"
              u"<w:num w:numId=\"1\"><w:abstractNumId w:val=\"4\"/></w:num>"
              u"<w:num w:numId=\"2\"><w:abstractNumId w:val=\"4\"/></w:num>"
              u"<w:num w:numId=\"0\"><w:abstractNumId w:val=\"4\"/></w:num>");
    oxAbstractNumbring* hybrid = context.GetNumbering(1);
    ASSERT_NE(nullptr, hybrid);
    EXPECT_EQ(3, hybrid->abstractId);
    EXPECT_EQ(0, hybrid->flags & 0x40);
    EXPECT_EQ(0x40, context.GetNumbering(2)->flags & 0x40);
    EXPECT_EQ(nullptr, context.GetNumbering(9));
    EXPECT_EQ(nullptr, context.GetNumbering(0));
    EXPECT_EQ(nullptr, context.GetNumbering(-1));
    // The second level 1 is skipped; a negative index finds the first level without a level 0.
    ASSERT_EQ(1u, hybrid->levels.size());
    EXPECT_EQ(hybrid->levels[0].get(), hybrid->GetLevel(-1));
    EXPECT_EQ(context.GetNumbering(2)->GetLevel(0), context.GetNumbering(2)->GetLevel(-1));
    EXPECT_EQ(0, context.GetNumbering(2)->GetLevel(0)->startValue);

    // The start number goes to the first paragraph of the level only.
    esParaStyle* first = Committed(Read(u"<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr>").get());
    esParaStyle* second = Committed(Read(u"<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr>").get());
    esBultStyle* firstBullet = sheet.m_bulletSheet[first->m_wBullet];
    esBultStyle* secondBullet = sheet.m_bulletSheet[second->m_wBullet];
    // Level 1 starts at 4. The first paragraph takes that number and the second gets 0, so the
    // order in which paragraphs are read and committed matters.
    EXPECT_EQ(4, firstBullet->m_wStart);
    EXPECT_EQ(0, secondBullet->m_wStart);
    EXPECT_EQ(zwstr(u")"), firstBullet->m_strSuffix);
    EXPECT_EQ(63, IndentOf(first)->m_nSpecial);
    EXPECT_TRUE(first->Check(2));
    // numId 0 shows no numbering even when the style has one; unknown ids change nothing.
    EXPECT_EQ(0, Committed(Read(u"<w:numPr><w:numId w:val=\"0\"/></w:numPr>").get())->m_wBullet);
    EXPECT_EQ(nullptr, Read(u"<w:numPr><w:numId w:val=\"77\"/></w:numPr>")->pendingBullet);
    EXPECT_EQ(nullptr, Read(u"<w:numPr><w:ilvl w:val=\"5\"/><w:numId w:val=\"1\"/></w:numPr>")->pendingBullet);
    // A negative ilvl takes level 0, or the first level when there is no level 0.
    EXPECT_NE(nullptr, Read(u"<w:numPr><w:ilvl w:val=\"-1\"/><w:numId w:val=\"2\"/></w:numPr>")->pendingBullet);
    auto onlyLevelOne = Read(u"<w:numPr><w:ilvl w:val=\"-7\"/><w:numId w:val=\"1\"/></w:numPr>");
    ASSERT_NE(nullptr, onlyLevelOne->pendingBullet);
    EXPECT_EQ(zwstr(u")"), onlyLevelOne->pendingBullet->m_strSuffix);
}

TEST_F(ParaTest, NumberedStyleRestartsOnItsFirstParagraph)
{
    Numbering(u"<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"3\"/>"
              u"<w:numFmt w:val=\"decimal\"/></w:lvl></w:abstractNum>"
              u"<w:num w:numId=\"5\"><w:abstractNumId w:val=\"1\"/></w:num>");
    Styles(u"<w:style w:type=\"paragraph\" w:styleId=\"List\"><w:pPr><w:numPr><w:numId w:val=\"5\"/>"
           u"</w:numPr></w:pPr></w:style>");
    // Reading the style in Styles() does not use up the start number; the first paragraph that
    // names the style still gets the 3. With no w:ilvl given, level 0 applies.
    esParaStyle* first = Committed(Read(u"<w:pStyle w:val=\"List\"/>").get());
    esParaStyle* second = Committed(Read(u"<w:pStyle w:val=\"List\"/>").get());
    EXPECT_EQ(3, sheet.m_bulletSheet[first->m_wBullet]->m_wStart);
    EXPECT_EQ(0, sheet.m_bulletSheet[second->m_wBullet]->m_wStart);
    // The two bullets differ in their start number, so paragraphs with identical XML end up as two
    // separate paragraph styles.
    EXPECT_NE(first->m_wIndex, second->m_wIndex);
    // numId 0 takes the style's numbering away.
    esParaStyle* plain = Committed(Read(u"<w:pStyle w:val=\"List\"/><w:numPr><w:numId w:val=\"0\"/></w:numPr>").get());
    EXPECT_NE(0, second->m_wBullet);
    EXPECT_EQ(0, plain->m_wBullet);
}
} // namespace
