// The reading context: theme colours and references, theme fonts by language, the font table,
// settings and the tables waiting for a page width.
#include <gtest/gtest.h>
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Starts with a blank so that it can follow a tag name directly. It binds the w: and a: prefixes
// used by the elements these tests write.
const char16_t* kNs = u" xmlns:w=\"urn:w\" xmlns:a=\"urn:a\"";

// Gives a colour as a w:val attribute spells it: the mask drops the alpha byte, so 0xFF4F81BD
// becomes "4F81BD".
std::u16string Hex6(DWORD argb)
{
    // Six digits and the terminator fit because the mask above keeps the number below 0x1000000.
    // The string is then built from exactly those six characters, without the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", (unsigned)(argb & 0xFFFFFF));
    return std::u16string(text, text + 6);
}

class ContextTest : public ::testing::Test
{
protected:
    // The context keeps working with the sheet it is given here, so the sheet has to exist first;
    // the order of the two members below sees to that.
    ContextTest() : context(&sheet)
    {
        // Runs before the body of each test, so the element and attribute names are known by the
        // time a reader gets its first element.
        oxInitNameTables();
        sheet.CheckMakeFont0();
    }

    // The colour an element with these attributes reads as.
    DWORD Color(const std::u16string& attributes, DWORD def = 0xFF01)
    {
        // The default 0xFF01 is a reference, not a colour: its top byte is zero and its low byte
        // names scheme slot 1. Literal colours come back with 0xFF in the top byte, which is how
        // the expectations tell the two apart.
        docxtest::ParsedXml xml(u"<w:color" + std::u16string(kNs) + u" " + attributes + u"/>");
        EXPECT_TRUE(xml.Ok()) << std::string(attributes.begin(), attributes.end());
        return context.ReadColor(xml.Root(), def);
    }
    // Wraps the given elements as a theme part would and reads them into the shared context, so a
    // second call in one test works on what the first one left. The reader answers 1 even for a
    // theme whose colours it does not take over.
    void Theme(const std::u16string& elements)
    {
        docxtest::ParsedXml xml(u"<a:theme" + std::u16string(kNs) + u"><a:themeElements>" + elements +
                                u"</a:themeElements></a:theme>");
        // ASSERT leaves only this helper, not the calling test; the failure is still recorded.
        ASSERT_TRUE(xml.Ok());
        EXPECT_EQ(1, context.ReadTheme(xml.Root()));
    }
    // Reads children of w:settings into the context. Tests that depend on the theme language call
    // it before Theme.
    void Settings(const std::u16string& children)
    {
        docxtest::ParsedXml xml(u"<w:settings" + std::u16string(kNs) + u">" + children + u"</w:settings>");
        ASSERT_TRUE(xml.Ok());
        EXPECT_EQ(1, context.ReadSettings(xml.Root()));
    }

    // Declared ahead of the context, so it is built before it and destroyed after it. Swapping the
    // two would hand the context's constructor a sheet that is not built yet.
    esStyleSheet sheet{nullptr};
    oxContext context;
};

// Slots count from 1, so slot n stands at index n - 1: accent1 is slot 5 and starts as 0xFF4F81BD
// at index 4.
const DWORD kStart[12] = {0xFF000000, 0xFFFFFFFF, 0xFFEEECE1, 0xFF1F497D, 0xFF4F81BD, 0xFFC0504D,
                          0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFF7F9646, 0xFF0000FF, 0xFF800080};

// An empty name and a missing name count alike. Had either theme been taken, slot 5 would read
// 0xFF123456 in the second loop.
TEST_F(ContextTest, TheSchemeStartsWithItsOwnColoursAndANamelessThemeKeepsThem)
{
    for (UINT slot = 1; slot <= 12; slot++) EXPECT_EQ(kStart[slot - 1], context.GetColorScheme().GetSchemeColor(slot));
    Theme(u"<a:clrScheme name=\"\"><a:accent1><a:srgbClr val=\"123456\"/></a:accent1></a:clrScheme>");
    Theme(u"<a:clrScheme><a:accent1><a:srgbClr val=\"123456\"/></a:accent1></a:clrScheme>");
    for (UINT slot = 1; slot <= 12; slot++) EXPECT_EQ(kStart[slot - 1], context.GetColorScheme().GetSchemeColor(slot));
}

TEST_F(ContextTest, ANamedThemeReplacesTheAccentsButNeverTextAndBackground)
{
    // The entries cover the forms a colour can take: srgbClr, a sysClr with lastClr, a sysClr with
    // only val, and two colours in one entry. The values given for dk1, lt1 and dk2 differ from
    // the starting ones, so taking them over would show.
    Theme(u"<a:clrScheme name=\"Office\">"
          u"<a:dk1><a:sysClr val=\"windowText\" lastClr=\"FF0000\"/></a:dk1>"
          u"<a:lt1><a:srgbClr val=\"00FF00\"/></a:lt1>"
          u"<a:dk2><a:srgbClr val=\"0000FF\"/></a:dk2>"
          u"<a:accent1><a:srgbClr val=\"112233\"/></a:accent1>"
          u"<a:accent2><a:sysClr val=\"445566\"/></a:accent2>"
          u"<a:accent3><a:sysClr val=\"000000\" lastClr=\"778899\"/><a:srgbClr val=\"ABCDEF\"/></a:accent3>"
          u"<a:hlink><a:srgbClr val=\"010203\"/></a:hlink>"
          u"<a:folHlink><a:srgbClr val=\"040506\"/></a:folHlink>"
          u"</a:clrScheme>");
    const esColorScheme& scheme = context.GetColorScheme();
    // Slots 1, 2 and 4 still hold their starting values although the theme gave dk1, lt1 and dk2
    // as red, green and blue.
    EXPECT_EQ(0xFF000000u, scheme.GetSchemeColor(1));
    EXPECT_EQ(0xFFFFFFFFu, scheme.GetSchemeColor(2));
    EXPECT_EQ(0xFF1F497Du, scheme.GetSchemeColor(4));
    EXPECT_EQ(0xFF112233u, scheme.GetSchemeColor(5));
    // This sysClr has no lastClr, so its val is read as the hexadecimal colour.
    EXPECT_EQ(0xFF445566u, scheme.GetSchemeColor(6));
    // The last recognised colour of an entry wins.
    EXPECT_EQ(0xFFABCDEFu, scheme.GetSchemeColor(7));
    EXPECT_EQ(0xFF010203u, scheme.GetSchemeColor(11));
    EXPECT_EQ(0xFF040506u, scheme.GetSchemeColor(12));
}

// A w:val and a theme colour can disagree. The reader resolves the theme reference, compares it
// with w:val, and returns the reference if they match and the literal colour if not.
TEST_F(ContextTest, ColoursStayBoundToTheThemeOnlyWhenTheyResolveToTheSameColour)
{
    const esColorScheme& scheme = context.GetColorScheme();
    // "auto" and a missing value both give back the caller's default.
    EXPECT_EQ(0xFF01u, Color(u"w:val=\"auto\""));
    EXPECT_EQ(0xFF01u, Color(u"", 0xFF01));
    EXPECT_EQ(0xFF123456u, Color(u"w:val=\"123456\""));
    // Slot 5 starts as 4F81BD, so the attributes agree and the answer is the reference 0xFF05,
    // which follows later changes of the scheme.
    EXPECT_EQ(0xFF05u, Color(u"w:val=\"" + Hex6(scheme.GetSchemeColor(5)) + u"\" w:themeColor=\"accent1\""));
    // Either order of the attributes.
    EXPECT_EQ(0xFF05u, Color(u"w:themeColor=\"accent1\" w:val=\"" + Hex6(scheme.GetSchemeColor(5)) + u"\""));
    // 123456 is not what accent1 resolves to, so the literal value wins and the binding to the
    // theme is dropped.
    EXPECT_EQ(0xFF123456u, Color(u"w:val=\"123456\" w:themeColor=\"accent1\""));

    // "BF" is 191: 74 percent, with the shade bit.
    const DWORD shaded = 0xFF05u | (74u << 16) | 0x800000u;
    // The w:val is computed by the scheme itself, so both sides use the same shading arithmetic
    // and the test needs no fixed colour.
    EXPECT_EQ(shaded, Color(u"w:val=\"" + Hex6(scheme.GetColor(shaded)) +
                            u"\" w:themeColor=\"accent1\" w:themeShade=\"BF\""));
    // The same percentage without bit 23 is a tint: 0x004AFF05.
    const DWORD tinted = 0xFF05u | (74u << 16);
    EXPECT_EQ(tinted, Color(u"w:val=\"" + Hex6(scheme.GetColor(tinted)) +
                            u"\" w:themeColor=\"accent1\" w:themeTint=\"BF\""));

    EXPECT_EQ(0xFF07u, oxContext::GetThemeColorRef(u"accent3"));
    EXPECT_EQ(0xFF05u, oxContext::GetThemeColorRef(u"accent1"));
    // An unknown name and a null name both fall back to the reference of slot 1.
    EXPECT_EQ(0xFF01u, oxContext::GetThemeColorRef(u"none"));
    EXPECT_EQ(0xFF01u, oxContext::GetThemeColorRef(nullptr));
}

// The major list names the Jpan script twice and also has an a:ea; the minor list has neither a
// Jpan font nor an a:cs. These gaps and the duplicate are what the lookups below turn on.
const char16_t* kFontScheme = u"<a:fontScheme name=\"Office\"><a:majorFont>"
                              u"<a:latin typeface=\"Major Latin\"/><a:ea typeface=\"Major EA\"/>"
                              u"<a:cs typeface=\"Major CS\"/>"
                              u"<a:font script=\"Jpan\" typeface=\"Major Jpan\"/>"
                              u"<a:font script=\"Jpan\" typeface=\"Second Jpan\"/>"
                              u"</a:majorFont><a:minorFont>"
                              u"<a:latin typeface=\"Minor Latin\"/><a:ea typeface=\"Minor EA\"/>"
                              u"</a:minorFont></a:fontScheme>";

TEST_F(ContextTest, ThemeFontsFollowTheThemeLanguageElseTheirFallback)
{
    // An element without a value, such as w:evenAndOddHeaders here, switches its setting on. The
    // language is read before the theme, so it is known when the fonts are looked up.
    Settings(u"<w:evenAndOddHeaders/><w:themeFontLang w:val=\"en-US\" w:eastAsia=\"ja-JP\" w:bidi=\"ar-SA\"/>");
    EXPECT_EQ(1, context.evenAndOddHeaders);
    EXPECT_EQ(zwstr(u"ja-JP"), context.eastAsianThemeLanguage);
    Theme(kFontScheme);

    ASSERT_NE(nullptr, context.FindThemeFont(u"majorEastAsia"));
    // ja-JP selects the Jpan script. Its first entry beats both the later duplicate and the
    // general a:ea font.
    EXPECT_EQ(zwstr(u"Major Jpan"), context.FindThemeFont(u"majorEastAsia")->typeface);
    EXPECT_EQ(zwstr(u"Major Latin"), context.FindThemeFont(u"majorHAnsi")->typeface);
    EXPECT_EQ(zwstr(u"Major CS"), context.FindThemeFont(u"majorBidi")->typeface);
    // The minor list has no Japanese font: its a:ea answers.
    EXPECT_EQ(zwstr(u"Minor EA"), context.FindThemeFont(u"minorEastAsia")->typeface);
    // The minor list does have an a:latin, yet this name leads to no slot; the Latin font is asked
    // for as HAnsi, as above.
    EXPECT_EQ(nullptr, context.FindThemeFont(u"minorLatin"));
    // A slot that found nothing stays empty.
    EXPECT_EQ(nullptr, context.FindThemeFont(u"minorBidi"));
    // Asked a second time because the first lookup may have left its mark on the slot; a failed
    // lookup must not turn into a font later.
    EXPECT_EQ(nullptr, context.FindThemeFont(u"minorBidi"));
    EXPECT_EQ(nullptr, context.ResolveThemeFont(16));
}

TEST_F(ContextTest, WithoutAJapaneseFontTheEastAsianSlotTakesTheThemesEastAsianFont)
{
    // Only the East Asian language is given. The theme offers a Hang font but no Jpan one, and a
    // font for another script must not be used in its place.
    Settings(u"<w:themeFontLang w:eastAsia=\"ja-JP\"/>");
    Theme(u"<a:fontScheme name=\"Office\"><a:majorFont><a:latin typeface=\"L\"/><a:ea typeface=\"Major EA\"/>"
          u"<a:font script=\"Hang\" typeface=\"Korean\"/></a:majorFont></a:fontScheme>");
    ASSERT_NE(nullptr, context.FindThemeFont(u"majorEastAsia"));
    EXPECT_EQ(zwstr(u"Major EA"), context.FindThemeFont(u"majorEastAsia")->typeface);
}

TEST_F(ContextTest, TheFontTableKeepsTheFirstEntryOfAName)
{
    // Beside the duplicate name, the table holds an empty name, a font without a name and an
    // element that is no font; none of these may become an entry.
    docxtest::ParsedXml xml(std::u16string(u"<w:fonts") + kNs +
                            u"><w:font w:name=\"Same\"><w:altName w:val=\"one\"/></w:font>"
                            u"<w:font w:name=\"Same\"><w:altName w:val=\"two\"/></w:font>"
                            u"<w:font w:name=\"\"/><w:font/><w:other w:name=\"Other\"/></w:fonts>");
    ASSERT_TRUE(xml.Ok());
    EXPECT_EQ(1, context.ReadFonts(xml.Root()));
    ASSERT_NE(nullptr, context.FindFont(u"Same"));
    EXPECT_EQ(zwstr(u"one"), context.FindFont(u"Same")->altName);
    EXPECT_EQ(nullptr, context.FindFont(u"Other"));
    EXPECT_EQ(nullptr, context.FindFont(u""));
}

TEST_F(ContextTest, DocumentLevelReadersSkipWhatTheyDoNotKnow)
{
    docxtest::ParsedXml other(u"<x/>");
    EXPECT_EQ(1, context.ReadSettings(other.Root()));
    EXPECT_EQ(1, context.ReadTheme(other.Root()));
    EXPECT_EQ(1, context.ReadFonts(other.Root()));
    // A wrong or null root is harmless to the settings, theme and font readers, which answer 1.
    // ReadStyles answers 0, so a caller can tell that no styles were read.
    EXPECT_EQ(0, context.ReadStyles(other.Root()));
    EXPECT_EQ(1, context.ReadSettings(nullptr));
    EXPECT_EQ(0, context.ReadStyles(nullptr));
    EXPECT_EQ(0, context.evenAndOddHeaders);
}

TEST_F(ContextTest, TablesScaleOnlyByAFactorThatDiffersAndTheListEmptiesAlways)
{
    // The table is a local that dies before the fixture's context. Each time it is added, a
    // ScaleTables follows that empties the list, so no pointer to it stays behind.
    esTable table;
    table.SetGrid(2, 1);
    table.SetColWidth(0, 4000);
    table.SetColWidth(1, 6000);
    context.AddPercentTable(&table);
    // A null table is ignored and not counted.
    context.AddPercentTable(nullptr);
    EXPECT_EQ(1, context.GetPercentTableCount());
    // Applied literally, 1.0005 would turn 4000 into 4002 and 6000 into 6003. A factor this close
    // to 1 leaves the widths alone but still uses up the list.
    context.ScaleTables(1.0005f);
    EXPECT_EQ(4000, table.GetColWidth(0));
    EXPECT_EQ(6000, table.GetColWidth(1));
    EXPECT_EQ(0, context.GetPercentTableCount());
    // An emptied list scales nothing.
    context.ScaleTables(2.0f);
    EXPECT_EQ(4000, table.GetColWidth(0));
    // The earlier calls emptied the list, so the table has to be added again before a factor can
    // reach it.
    context.AddPercentTable(&table);
    context.ScaleTables(0.5f);
    EXPECT_EQ(2000, table.GetColWidth(0));
    EXPECT_EQ(3000, table.GetColWidth(1));
    EXPECT_EQ(0, context.GetPercentTableCount());
}
} // namespace

#include "document/import/docx/esobjstack.h"

namespace
{
// The items are addresses of local ints, so a stack that deleted what it holds would fail here at
// once.
TEST(ObjStack, PushPopTopAndBelowKeepStackOrderAndNeverOwnTheItems)
{
    esObjStack stack;
    int a = 1, b = 2, c = 3;
    // Set beforehand so that a failing Pop or Top can be seen to leave it untouched.
    void* out = &c;
    EXPECT_FALSE(stack.Pop(&out));
    EXPECT_FALSE(stack.Top(&out));
    EXPECT_EQ(&c, out) << "an empty stack leaves the out-parameter";
    // Below returns the place of the item under the top one, or the pointer passed in when there
    // are fewer than two items; comparing addresses tells the cases apart.
    void* fallback = nullptr;
    EXPECT_EQ(&fallback, stack.Below(&fallback));

    // Push returns the index of the new item, counted from 0.
    EXPECT_EQ(0, stack.Push(&a));
    EXPECT_EQ(&fallback, stack.Below(&fallback));
    EXPECT_EQ(1, stack.Push(&b));
    ASSERT_NE(&fallback, stack.Below(&fallback));
    EXPECT_EQ(&a, *stack.Below(&fallback));
    EXPECT_TRUE(stack.Top(&out));
    EXPECT_EQ(&b, out);
    // Growing past the first block keeps every item.
    for (int i = 0; i < 3 * esObjStack::GrowStep; i++) stack.Push(&c);
    // Takes off exactly the items pushed by the loop before, so b and then a must come up again
    // from the first block.
    for (int i = 0; i < 3 * esObjStack::GrowStep; i++) EXPECT_TRUE(stack.Pop(&out));
    EXPECT_TRUE(stack.Pop(&out));
    EXPECT_EQ(&b, out);
    EXPECT_TRUE(stack.Pop(&out));
    EXPECT_EQ(&a, out);
    EXPECT_TRUE(stack.IsEmpty());
}
} // namespace
