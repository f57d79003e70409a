/*
 * Checks the ground the .docx readers stand on: the tables that turn XML names and values into
 * numeric identifiers, the walk over child elements, the reader objects and the value conversions.
 * A reader looks up a child's qualified name, compares the identifier with those it handles and
 * returns nonzero to go on or 0 to stop. Reader objects form a parent chain along which font
 * requests climb, with the context as the last resort for GetFont. The conversions turn attribute
 * texts into document units, percentages and colours, with fixed results for null or malformed
 * input.
 */
#include <gtest/gtest.h>
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxnametable.h"
#include "document/style/esfont.h"
#include "testsupport/testsupport.h"
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using XmlFixture = docxtest::ParsedXml;

// Copies a whole table into an ordered map, so that two states can be compared with one ==. The
// names arrive as views and are stored as strings of their own.
std::map<std::u16string, DWORD> Snapshot(oxNameKind kind)
{
    std::map<std::u16string, DWORD> entries;
    oxGetNameTable(kind).Enum([&](std::u16string_view name, DWORD id) { entries.emplace(name, id); });
    return entries;
}
} // namespace

// ---------------------------------------------------------------- name tables

TEST(OxmlNameTables, NamesHandlersTestHaveDistinctNonzeroIdentifiers)
{
    oxInitNameTables();
    // One or two names of every group of handlers: the body, runs, tables, sections, numbering,
    // settings and theme, pictures, objects, fields, VML and Office Math.
    const WCHAR* elements[] = {u"w:p",          u"w:r",           u"w:t",
                               u"w:tbl",        u"m:oMath",       u"v:shape",
                               u"wp:anchor",    u"w:body",        u"w:sectPr",
                               u"w:pgSz",       u"w:tc",          u"w:vMerge",
                               u"w:rPr",        u"w:vertAlign",   u"w:pPr",
                               u"w:numPr",      u"w:lvl",         u"w:lvlText",
                               u"w:settings",   u"a:clrScheme",   u"w:drawing",
                               u"pic:blipFill", u"a:xfrm",        u"o:OLEObject",
                               u"mc:Fallback",  u"w:fldChar",     u"w:instrText",
                               u"v:group",      u"v:roundrect",   u"w10:wrap",
                               u"m:oMathPara",  u"m:sSubSup",     u"m:naryPr",
                               u"m:mcJc",       u"m:t",           u"w:sdtContent",
                               u"w:hyperlink",  u"w:bookmarkEnd", u"w:evenAndOddHeaders"};
    // A set drops duplicates, so its size equals the number of names only if no two of them share
    // an identifier. A shared one would send two elements to the same handler.
    std::set<DWORD> ids;
    for (const WCHAR* name : elements)
    {
        DWORD id = oxGetElementID(name);
        EXPECT_NE(id, 0u) << testsupport::U8(name);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), std::size(elements));

    const WCHAR* attributes[] = {u"w:val",      u"r:id",           u"coordsize", u"distT",
                                 u"w:lineRule", u"w:hangingChars", u"xml:space", u"o:spt",
                                 u"typeface",   u"w:fldCharType",  u"arcsize",   u"editas"};
    // Attributes are tested for presence only; whether their identifiers are distinct is checked
    // for the full table further down.
    for (const WCHAR* name : attributes)
        EXPECT_NE(oxGetAttributeID(name), 0u);

    const WCHAR* values[] = {u"single", u"nextPage", u"majorAscii", u"bothSides"};
    // Emptied before reuse because identifiers are distinct only within one table; an element and
    // a value may have the same number.
    ids.clear();
    for (const WCHAR* name : values)
    {
        EXPECT_NE(oxGetValueID(name), 0u);
        ids.insert(oxGetValueID(name));
    }
    EXPECT_EQ(ids.size(), std::size(values));
}

TEST(OxmlNameTables, OtherPrefixesOtherCaseAndEmptyNamesAreAbsent)
{
    // The table answers 0 for these; no handler tests 0, so the item is skipped.
    for (const WCHAR* name : {u"ns0:p", u"W:P", u"w:P", u"p", u"", u"w:p "})
        EXPECT_EQ(oxGetElementID(name), 0u);
    // The cast chooses between the overload for a name and the one for an XML node; a bare nullptr
    // would fit both.
    EXPECT_EQ(oxGetElementID(static_cast<const WCHAR*>(nullptr)), 0u);
    EXPECT_EQ(oxGetElementID(static_cast<const zXmlElement*>(nullptr)), 0u);
    EXPECT_EQ(oxGetAttributeID(u"W:VAL"), 0u);
    EXPECT_EQ(oxGetAttributeID(static_cast<const zXmlAttribute*>(nullptr)), 0u);
    EXPECT_EQ(oxGetValueID(u"Single"), 0u);
    EXPECT_EQ(oxGetValueID(static_cast<const zXmlAttribute*>(nullptr)), 0u);
}

// Style properties are looked up exactly as they stand in the style text. The spelling with
// underscores must not be found.
TEST(OxmlNameTables, StylePropertiesAreEnteredWithHyphens)
{
    EXPECT_NE(oxGetStylePropertyID(zwstr(u"mso-position-horizontal")), 0u);
    EXPECT_NE(oxGetStylePropertyID(zwstr(u"z-index")), 0u);
    EXPECT_NE(oxGetStylePropertyID(zwstr(u"margin-left")), 0u);
    EXPECT_NE(oxGetStylePropertyID(zwstr(u"mso-position-horizontal")),
              oxGetStylePropertyID(zwstr(u"z-index")));
    EXPECT_EQ(oxGetStylePropertyID(zwstr(u"mso_position_horizontal")), 0u);
    EXPECT_EQ(oxGetStylePropertyID(zwstr(u"z_index")), 0u);
    EXPECT_EQ(oxGetStylePropertyID(zwstr(u"")), 0u);
}

// The counts are those of the full lists, so adding or removing a name means changing the number
// here. Equal sizes of the set and the table prove that no identifier is used twice, and the flag
// gathers any zero so that one check covers the whole table.
TEST(OxmlNameTables, EveryTableHoldsItsFullListWithDistinctIdentifiers)
{
    struct
    {
        oxNameKind kind;
        size_t count;
    } tables[] = {{oxNameKind::Element, 790},
                  {oxNameKind::Attribute, 165},
                  {oxNameKind::Value, 131},
                  {oxNameKind::StyleProperty, 50}};
    for (const auto& table : tables)
    {
        std::set<DWORD> ids;
        bool zero = false;
        oxGetNameTable(table.kind)
            .Enum(
                [&](std::u16string_view, DWORD id)
                {
                    zero = zero || id == 0;
                    ids.insert(id);
                });
        EXPECT_EQ(oxGetNameTable(table.kind).GetCount(), table.count);
        EXPECT_EQ(ids.size(), table.count);
        EXPECT_FALSE(zero);
    }
}

TEST(OxmlNameTables, TablesAreIndependent)
{
    // "w:cs" is an element and an attribute, "left" an attribute value and a style property:
    // each table answers for itself.
    EXPECT_NE(oxGetElementID(u"w:cs"), 0u);
    EXPECT_NE(oxGetAttributeID(u"w:cs"), 0u);
    EXPECT_NE(oxGetValueID(u"left"), 0u);
    EXPECT_NE(oxGetStylePropertyID(zwstr(u"left")), 0u);
    EXPECT_EQ(oxGetValueID(u"w:cs"), 0u);
    EXPECT_EQ(oxGetElementID(u"left"), 0u);
}

TEST(OxmlNameTables, RegisteringANameAgainKeepsItsFirstIdentifier)
{
    oxNameTable table;
    EXPECT_EQ(table.Register(u"w:p", 1), 1u);
    // Register answers with the identifier the table holds, not the one passed in: 7 is ignored, 1
    // comes back and the count stays at 1.
    EXPECT_EQ(table.Register(u"w:p", 7), 1u);
    EXPECT_EQ(table.Find(u"w:p"), 1u);
    EXPECT_EQ(table.GetCount(), 1u);
    // Empty names and identifier 0 are never entered.
    EXPECT_EQ(table.Register(u"", 3), 0u);
    EXPECT_EQ(table.Register(u"w:r", 0), 0u);
    EXPECT_EQ(table.Find(u"w:r"), 0u);
    EXPECT_EQ(table.GetCount(), 1u);
}

// Both names have seven characters, so the assignment can reuse the string's buffer. A table that
// kept a mere view of it would then find "v:other" instead of "v:shape".
TEST(OxmlNameTables, TheTableKeepsItsOwnCopyOfEachName)
{
    oxNameTable table;
    std::u16string name = u"v:shape";
    table.Register(name, 5);
    name = u"v:other";
    EXPECT_EQ(table.Find(u"v:shape"), 5u);
    EXPECT_EQ(table.Find(u"v:other"), 0u);
}

TEST(OxmlNameTables, InitialisingTwiceChangesNothing)
{
    oxInitNameTables();
    // Taken after the first call, so the comparison shows that the second call neither adds, drops
    // nor renumbers a name in these two tables.
    auto elements = Snapshot(oxNameKind::Element);
    auto styles = Snapshot(oxNameKind::StyleProperty);
    DWORD p = oxGetElementID(u"w:p");
    oxInitNameTables();
    EXPECT_EQ(Snapshot(oxNameKind::Element), elements);
    EXPECT_EQ(Snapshot(oxNameKind::StyleProperty), styles);
    EXPECT_EQ(oxGetElementID(u"w:p"), p);
}

TEST(OxmlNameTables, LookupsFromTheXmlModelUseQualifiedNamesAndValues)
{
    XmlFixture xml(u"<w:p><w:pPr><w:jc w:val=\"both\" other=\"single\"/></w:pPr><ns0:r/></w:p>");
    ASSERT_TRUE(xml.Ok());
    zXmlElement* p = xml.Root();
    ASSERT_NE(p, nullptr);
    // The node overload must agree with the lookup by literal name, since readers compare the one
    // with the other.
    EXPECT_EQ(oxGetElementID(p), oxGetElementID(u"w:p"));
    const zXmlElement* jc = p->FindElement(u"w:pPr")->FindElement(u"w:jc");
    EXPECT_EQ(oxGetElementID(jc), oxGetElementID(u"w:jc"));
    const zXmlAttribute* val = jc->FindAttribute(u"w:val");
    EXPECT_EQ(oxGetAttributeID(val), oxGetAttributeID(u"w:val"));
    EXPECT_EQ(oxGetValueID(val), oxGetValueID(u"both"));
    EXPECT_NE(oxGetValueID(val), 0u);
    // Name and value are looked up separately: "other" is no known attribute, yet its value
    // "single" still has an identifier.
    const zXmlAttribute* other = jc->FindAttribute(u"other");
    EXPECT_EQ(oxGetAttributeID(other), 0u);
    EXPECT_EQ(oxGetValueID(other), oxGetValueID(u"single"));
    EXPECT_EQ(oxGetElementID(p->FindElement(u"ns0:r")), 0u);
}

// ---------------------------------------------------------------- dispatch

TEST(OxmlDispatch, AHandlerAnsweringZeroStopsTheWalk)
{
    // The text between the first two elements must not reach the handler. If it did, it would be
    // the second entry in the list and the comparison below would fail.
    XmlFixture xml(u"<w:body><w:p/>text<w:tbl/><w:p/><w:sectPr/><w:p/></w:body>");
    ASSERT_TRUE(xml.Ok());
    std::vector<DWORD> seen;
    int walked = xml.Root()->EnumElements(
        [&](const zXmlElement* child)
        {
            seen.push_back(oxGetElementID(child));
            // Answers 0 at the second element. The walk ends there, returns that 0 itself and
            // never visits the remaining three.
            return seen.size() == 2 ? 0 : 1;
        });
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(seen, (std::vector<DWORD>{oxGetElementID(u"w:p"), oxGetElementID(u"w:tbl")}));
}

TEST(OxmlDispatch, UnknownChildrenAreSkippedAndTheWalkGoesOn)
{
    // "ns0:p" and "W:P" both have identifier 0 and land in the last branch. Because the handler
    // still answers 1, the table after them is reached.
    XmlFixture xml(u"<w:body><ns0:p/><w:p/><W:P/><w:tbl/></w:body>");
    ASSERT_TRUE(xml.Ok());
    int paragraphs = 0, tables = 0, skipped = 0;
    int walked = xml.Root()->EnumElements(
        [&](const zXmlElement* child)
        {
            DWORD id = oxGetElementID(child);
            if (id == oxGetElementID(u"w:p"))
                ++paragraphs;
            else if (id == oxGetElementID(u"w:tbl"))
                ++tables;
            else
                ++skipped;
            return 1;
        });
    EXPECT_EQ(walked, 1);
    EXPECT_EQ(paragraphs, 1);
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(skipped, 2);
}

// ---------------------------------------------------------------- reader objects

namespace
{
// A parent that answers both font requests itself, so a request climbing from a child ends here.
// It keeps only the pointer it is given; the font has to outlive it.
class FontOwner : public oxBase
{
public:
    FontOwner(esFont* font, oxBase* parent) : oxBase(0, parent), m_font(font) {}
    esFont* GetFont(oxContext*) override { return m_font; }
    BOOL QueryFont(oxFontRequest*) override { return 1; }

private:
    esFont* m_font;
};

// A context with a font of its own. It ignores its argument, which makes it a fixed end point for
// the search.
class FontContext : public oxContext
{
public:
    explicit FontContext(esFont* font) : m_font(font) {}
    esFont* GetFont(oxContext*) override { return m_font; }

private:
    esFont* m_font;
};
} // namespace

// isOf matches the object's own class alone, while isKindOf accepts its base classes too.
// className gives the name of the class one level up: "zObject" for an oxBase, "oxBase" for an
// oxContext. Code that needs the actual class must therefore ask isOf.
TEST(OxmlReaderObjects, IdentityIsOxBaseWithZObjectsClassName)
{
    oxBase reader(1, nullptr);
    EXPECT_TRUE(reader.isOf(u"oxBase"));
    EXPECT_FALSE(reader.isOf(u"zObject"));
    EXPECT_TRUE(reader.isKindOf(u"oxBase"));
    EXPECT_TRUE(reader.isKindOf(u"zObject"));
    EXPECT_FALSE(reader.isKindOf(u"oxContext"));
    EXPECT_EQ(std::u16string_view(reader.className()), u"zObject");
    EXPECT_EQ(reader.GetMode(), 1);
    EXPECT_EQ(reader.GetParent(), nullptr);

    oxContext context;
    EXPECT_TRUE(context.isOf(u"oxContext"));
    EXPECT_TRUE(context.isKindOf(u"oxBase"));
    EXPECT_EQ(std::u16string_view(context.className()), u"oxBase");
    EXPECT_EQ(context.GetMode(), 0);
}

TEST(OxmlReaderObjects, FontsComeFromTheParentChainThenTheContext)
{
    esFont parentFont, contextFont;
    FontContext context(&contextFont);
    FontOwner owner(&parentFont, nullptr);
    oxBase child(0, &owner);
    oxBase grandchild(0, &child);
    // The request passes from grandchild to child to owner. The owner's font wins although the
    // context has one as well.
    EXPECT_EQ(grandchild.GetFont(&context), &parentFont);

    oxBase orphan(0, nullptr);
    EXPECT_EQ(orphan.GetFont(&context), &contextFont);
    // With neither parent nor context there is nobody to ask, and the answer is null.
    EXPECT_EQ(orphan.GetFont(nullptr), nullptr);
}

// The context is a reader object too and has no parent here, so the usual fallback would call the
// same GetFont on itself without end. The first call passes the context to itself; the second
// reaches the same point by way of a reader.
TEST(OxmlReaderObjects, AContextWithoutAFontOfItsOwnAnswersNullInsteadOfAskingItself)
{
    oxContext context;
    oxBase reader(0, nullptr);
    EXPECT_EQ(context.GetFont(&context), nullptr);
    EXPECT_EQ(reader.GetFont(&context), nullptr);
}

// Unlike GetFont, QueryFont takes no context, so an object without a parent has no fallback and
// answers 0.
TEST(OxmlReaderObjects, FontQueriesGoToTheParentAndFailWithoutOne)
{
    FontOwner owner(nullptr, nullptr);
    oxBase child(0, &owner);
    oxBase orphan(0, nullptr);
    EXPECT_EQ(child.QueryFont(nullptr), 1);
    EXPECT_EQ(orphan.QueryFont(nullptr), 0);
}

// ---------------------------------------------------------------- conversions

TEST(OxmlConversions, MeasuresConvertToDocumentUnits)
{
    // Twentieths of a point without a unit; one inch is 10159 because the factor lies just below
    // 127/90. A unit without a factor counts as twentieths of a point; long values clamp at 2^30.
    struct
    {
        const WCHAR* value;
        // Divides the result after clamping: 9999999999 with 40 gives 2^30 / 40. A divisor of 0
        // gives 0 instead of a division error.
        int divisor;
        int expected;
    } cases[] = {
        {u"1440", 1, 10159},
        {u"12pt", 1, 1693},
        {u"10mm", 1, 4000},
        {u"1cm", 1, 4000},
        {u"1in", 1, 7},
        {u"1", 1, 7},
        {u"", 1, 0},
        {u"pt", 1, 0},
        {u"1.2.3", 1, 0},
        {u"720", 40, 126},
        {u"-1440", 1, -10158},
        {u"1440", 0, 0},
        {u"9999999999", 1, 1 << 30},
        {u"-9999999999", 1, -(1 << 30)},
        {u"9999999999", 40, (1 << 30) / 40},
        {u"99999999999999999999999999pt", 1, 1 << 30},
        {u"1000000000000000000000000000000000000000000", 1, 0},
    };
    // Results are cut, not rounded. 12pt is 240 twentieths, about 1693.3 units, and gives 1693;
    // 720 with divisor 40 comes to just under 127 and gives 126. "in" has no factor here, so "1in"
    // equals "1" and gives 7. A malformed number such as "1.2.3" and a unit without digits give 0.
    for (const auto& c : cases)
    {
        zXmlAttribute attribute(u"w:w", c.value);
        EXPECT_EQ(oxGetMeasure(&attribute, c.divisor), c.expected)
            << testsupport::U8(c.value) << " / " << c.divisor;
    }
    EXPECT_EQ(oxGetMeasure(nullptr, 1), 0);
}

// 240 is single spacing, so the result is value * 100 / (240 * divisor): 360 gives 150, and 100
// gives 41.67, cut to 41. A divisor of 0 gives 0.
TEST(OxmlConversions, LineSpacingBecomesAPercentage)
{
    EXPECT_EQ(oxLinesToPercent(360, 1), 150);
    EXPECT_EQ(oxLinesToPercent(240, 1), 100);
    EXPECT_EQ(oxLinesToPercent(480, 2), 100);
    EXPECT_EQ(oxLinesToPercent(100, 1), 41);
    EXPECT_EQ(oxLinesToPercent(0, 1), 0);
    EXPECT_EQ(oxLinesToPercent(240, 0), 0);
    // No overflow at the ends of the int range.
    EXPECT_EQ(oxLinesToPercent(INT_MAX, 1), 894784852);
    // INT_MIN * 100 does not fit in 32 bits, so the product needs a wider type. The quotient is
    // cut towards zero here too.
    EXPECT_EQ(oxLinesToPercent(INT_MIN, 1), -894784853);
}

// Each component is percent * 255 / 100, cut to a whole number: 50% is 127.5 and gives 7F. Masking
// comes last, so 999999999% makes 2549999997, whose low byte is 7D. A missing component or a
// number with another unit turns the whole colour into FF000000, while a text without a number
// only sets its own component to 0. The "auto" result is the one case here whose high byte is not
// FF.
TEST(OxmlConversions, RgbColoursReadValOrPercentages)
{
    struct
    {
        const WCHAR* xml;
        DWORD expected;
    } cases[] = {
        {u"<c r=\"100%\" g=\"0%\" b=\"0%\"/>", 0xFFFF0000},
        {u"<c r=\"50%\" g=\"50%\" b=\"50%\"/>", 0xFF7F7F7F},
        {u"<c r=\"0%\" g=\"100%\" b=\"100%\"/>", 0xFF00FFFF},
        // A number without "%" spoils the colour; one missing component as well.
        {u"<c r=\"50000\" g=\"0%\" b=\"0%\"/>", 0xFF000000},
        {u"<c r=\"100%\" g=\"100%\" b=\"50pt\"/>", 0xFF000000},
        {u"<c r=\"100%\" g=\"100%\"/>", 0xFF000000},
        {u"<c/>", 0xFF000000},
        // The low 8 bits of each component: 200% is 510, which keeps 254; -50% is -127.
        {u"<c r=\"200%\" g=\"0%\" b=\"0%\"/>", 0xFFFE0000},
        {u"<c r=\"-50%\" g=\"0%\" b=\"0%\"/>", 0xFF810000},
        // A value without a number counts as 0%.
        {u"<c r=\"\" g=\"100%\" b=\"x\"/>", 0xFF00FF00},
        {u"<c r=\"12345678901%\" g=\"0%\" b=\"100%\"/>", 0xFF0000FF},
        // No overflow for the largest number the base library reads here.
        {u"<c r=\"999999999%\" g=\"0%\" b=\"0%\"/>", 0xFF000000 | ((999999999LL * 255 / 100) & 0xFF) << 16},
        // "val" wins over the components.
        {u"<c val=\"FF8000\"/>", 0xFFFF8000},
        {u"<c val=\"red\" r=\"0%\" g=\"0%\" b=\"100%\"/>", 0xFFFF0000},
        {u"<c val=\"auto\"/>", 0x0000FF01},
    };
    for (const auto& c : cases)
    {
        XmlFixture xml(c.xml);
        ASSERT_TRUE(xml.Ok());
        EXPECT_EQ(oxReadRGBColor(xml.Root()), c.expected) << testsupport::U8(c.xml);
    }
    // A null element reads like one without attributes.
    EXPECT_EQ(oxReadRGBColor(nullptr), 0xFF000000u);
}

// The readers' views of names and values are empty, never a crash, where the part has none.
TEST(OxmlConversions, NamesValuesAndElementsReadEmptyWhereThePartHasNone)
{
    XmlFixture xml(u"<w:p w:val=\"left\" w:empty=\"\">text<w:r/></w:p>");
    ASSERT_TRUE(xml.Ok());
    const zXmlElement* p = xml.Root();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(oxName(p), u"w:p");
    EXPECT_EQ(oxValue(p->FindAttribute(u"w:val")), u"left");
    // An empty attribute and a missing one read the same; a reader that must tell them apart has
    // to test the pointer from FindAttribute.
    EXPECT_EQ(oxValue(p->FindAttribute(u"w:empty")), u"");
    EXPECT_EQ(oxValue(p->FindAttribute(u"w:missing")), u"");
    EXPECT_EQ(oxView(nullptr), u"");
    EXPECT_EQ(oxElement(nullptr), nullptr);
    ASSERT_NE(p->FirstChild(), nullptr);
    // The first child is the text, and oxElement turns it into null. A caller going through mixed
    // children must test for that before using the result.
    EXPECT_EQ(oxElement(p->FirstChild()), nullptr) << "the text is no element";
    EXPECT_EQ(oxElement(p->LastChild()), p->LastChild());
}
