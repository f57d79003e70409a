#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/formula/estemplates.h"
#include "document/import/docx/mtequation.h"
#include "document/import/mtarchive.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/mtef_fixture.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

using namespace mtfix;

namespace
{
struct Reader
{
    explicit Reader(Bytes b, int version = 5) : bytes(std::move(b)), ar(bytes.data(), (DWORD)bytes.size())
    {
        ar.SetVersion(version);
    }
    Bytes bytes;
    mtArchive ar;
};

std::u16string FirstLine(const mtEquation* eq)
{
    esTmplBrace* f = eq ? eq->GetEquation() : nullptr;
    esEquBox* box = f ? f->First() : nullptr;
    esTextLine* line = box ? box->GetFirst() : nullptr;
    std::u16string s;
    for (int i = 0; line && i < line->length(); i++) s.push_back(line->GetAt(i));
    return s;
}

std::unique_ptr<mtEquation> FromBytes(const Bytes& b)
{
    mtMtefReader reader(b);
    return std::unique_ptr<mtEquation>(reader.GetMathTypeEquation());
}

HMETAFILE Metafile(const Bytes& wmf)
{
    return SetMetaFileBitsEx((UINT)wmf.size(), wmf.data());
}

// A metafile reader over the comments; the metafile is gone once the reader has read it.
std::unique_ptr<mtMtefReader> OverComments(const std::vector<std::pair<WORD, Bytes>>& records)
{
    HMETAFILE mf = Metafile(Wmf(records));
    EXPECT_NE(mf, nullptr);
    auto reader = std::make_unique<mtMtefReader>(mf);
    DeleteMetaFile(mf);
    return reader;
}
} // namespace

// Dimension values are nibbles: a unit, digits, point and minus, ended by 15; values follow one
// another inside bytes, and stray nibbles or units above the maximum fail.
TEST(MathTypeArrays, DimensionsStylesAndStrings)
{
    std::vector<mtSize> sizes;
    // 2 1 0 10 5 15 | 2 11 3 15
    Reader two({0x21, 0x0A, 0x5F, 0x2B, 0x3F});
    ASSERT_EQ(two.ar.ReadDimensionArray(sizes, 2, 7), 1);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].unit, 2);
    EXPECT_FLOAT_EQ(sizes[0].value, 10.5f);
    EXPECT_EQ(sizes[1].unit, 2);
    EXPECT_FLOAT_EQ(sizes[1].value, -3.0f);
    EXPECT_EQ(two.ar.BytesLeft(), 0u);
    // A value ending in the high nibble: the next starts in the low one.
    Reader packed({0x11, 0xF0, 0x2F});
    ASSERT_EQ(packed.ar.ReadDimensionArray(sizes, 2, 7), 1);
    EXPECT_FLOAT_EQ(sizes[0].value, 1.0f);
    EXPECT_EQ(sizes[1].unit, 0);
    EXPECT_FLOAT_EQ(sizes[1].value, 2.0f);

    const Bytes bad[] = {
        {0x51, 0xF0},             // unit 5 above a maximum of 4
        {0x21, 0xCF},             // nibble 12
        {0x2B, 0xB1, 0xF0},       // two minus signs
        {0x21, 0x11, 0x11, 0x11, 0x11, 0x11, 0xF0}, // eleven digits
        {0x21, 0x1},              // cut short
    };
    for (const Bytes& b : bad)
    {
        Reader r(b);
        EXPECT_EQ(r.ar.ReadDimensionArray(sizes, 1, 4), 0);
    }

    std::vector<mtStyleEntry> styles;
    Reader st({0x01, 0x02, 0x00, 0x02, 0x03, 0x09});
    ASSERT_EQ(st.ar.ReadStyleArray(styles, 3), 1);
    EXPECT_EQ(styles, (std::vector<mtStyleEntry>{{1, 2}, {0, 0}, {2, 3}}));
    Reader badStyle({0x01, 0x04, 0x09});
    EXPECT_EQ(badStyle.ar.ReadStyleArray(styles, 1), 0) << "styles run to 3";
    Reader lastByte({0x01, 0x02});
    EXPECT_EQ(lastByte.ar.ReadStyleArray(styles, 1), 0) << "a byte must follow a style";

    std::string text;
    Reader str({'a', 'b', 0, 'c'});
    ASSERT_EQ(str.ar.ReadString(text), 1);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(str.ar.BytesLeft(), 1u);
    EXPECT_EQ(str.ar.ReadString(text), 0) << "no terminator";
    EXPECT_EQ(str.ar.BytesLeft(), 1u);

    std::u16string wide;
    Reader w({0x41, 0xE9});
    ASSERT_EQ(w.ar.ReadWideBytes(wide, 2), 1);
    EXPECT_EQ(wide, u"A\u00E9");
    EXPECT_EQ(w.ar.ReadWideBytes(wide, 1), 0);
}

// The header: version 60 is a text form, version 5 needs its key and options 0 or 1.
TEST(MathTypeEquation, HeadersAreCheckedBeforeAnyRecord)
{
    const Bytes refused[] = {
        {60, 1, 0, 6, 0},
        {5, 1, 0, 6, 0, 'k', 'e', 'y'},
        Join({{5, 1, 0, 6, 0}, Text("k", true), {2}}),
    };
    for (const Bytes& h : refused)
    {
        const Bytes b = Join({h, Line(u"x"), kEnd});
        EXPECT_EQ(FromBytes(b), nullptr);
    }
    auto ok = FromBytes(Text5(u"xy"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(FirstLine(ok.get()), u"xy");
    EXPECT_EQ(ok->CheckValid(), 1);
}

// The record loop: a long division fails the whole equation, piles and templates build.
TEST(MathTypeEquation, TemplatesBuildAndUnsupportedOnesFail)
{
    // Version 3: tag in the low nibble.
    const Bytes division = Join({Header3(), {0x01}, {0x03, 40, 0, 0}, {0x01}, {0x00}, {0x00}, {0x00}, {0x00}});
    EXPECT_EQ(FromBytes(division), nullptr);
    // The same with a fraction (selector 14) reads.
    const Bytes frac3 = Join({Header3(), {0x01}, {0x03, 14, 0, 0}, {0x01, 0x02, 0x83, '1', 0x00, 0x00},
                              {0x01, 0x02, 0x83, '2', 0x00, 0x00}, {0x00}, {0x00}, {0x00}});
    auto three = FromBytes(frac3);
    ASSERT_NE(three, nullptr);
    esTextLine* line = three->GetEquation()->First()->GetFirst();
    ASSERT_EQ(line->length(), 1);
    auto* item = dynamic_cast<esTextItem*>(line->GetChrObj(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type(), 17);

    auto five = FromBytes(Fraction5(u"1", u"2"));
    ASSERT_NE(five, nullptr);
    line = five->GetEquation()->First()->GetFirst();
    ASSERT_EQ(line->length(), 1);
    item = dynamic_cast<esTextItem*>(line->GetChrObj(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type(), 17);
    ASSERT_EQ(item->GetBoxCount(), 2);
    EXPECT_EQ(item->box(0)->GetFirst()->GetAt(0), u'1');
    EXPECT_EQ(item->box(1)->GetFirst()->GetAt(0), u'2');
}

// The LaTeX record stands for the equation when it carries the marker and LaTeX that reads;
// short records and other content are passed over.
TEST(MathTypeEquation, LatexRecordsBuildOrArePassedOver)
{
    // 19 + 11 = 30 bytes; the line after the record is never read.
    const Bytes tex = Join({Header5(), TexRecord("\\frac{a}{b}"), Line(u"zz"), kEnd});
    ASSERT_EQ(tex[Header5().size() + 1], 30);
    auto built = FromBytes(tex);
    ASSERT_NE(built, nullptr);
    esTextLine* line = built->GetEquation()->First()->GetFirst();
    ASSERT_EQ(line->length(), 1);
    auto* frac = dynamic_cast<esTextItem*>(line->GetChrObj(0));
    ASSERT_NE(frac, nullptr);
    EXPECT_EQ(frac->type(), 17);

    // A record of 10 bytes is skipped; the line after it reads.
    const Bytes shortRec = Join({Header5(), {102, 10}, Bytes(10, 'q'), Line(u"ab"), kEnd});
    auto skipped = FromBytes(shortRec);
    ASSERT_NE(skipped, nullptr);
    EXPECT_EQ(FirstLine(skipped.get()), u"ab");

    // LaTeX that does not read: the records after it are read as usual.
    const Bytes badTex = Join({Header5(), TexRecord("\\frac{a}{b"), Line(u"cd"), kEnd});
    auto fallback = FromBytes(badTex);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(FirstLine(fallback.get()), u"cd");

    // A record without the marker is passed over too.
    Bytes other = {102, 22};
    Bytes body = Text("Something else, here!!");
    other.insert(other.end(), body.begin(), body.end());
    auto passed = FromBytes(Join({Header5(), other, Line(u"ef"), kEnd}));
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(FirstLine(passed.get()), u"ef");
    // Cut inside the record: nothing.
    const Bytes cut(tex.begin(), tex.begin() + (long)Header5().size() + 12);
    EXPECT_EQ(FromBytes(cut), nullptr);
}

// Version 2 characters wait as stock characters and reach the line in runs before the next
// record that is not a character.
TEST(MathTypeEquation, OldVersionsFlushStockCharacters)
{
    // LINE, CHAR a b (typeface 3), CHAR c (typeface 2), END of line, END.
    const Bytes v2 = Join({Header2(), {0x01}, {0x02, 0x83, 'a'}, {0x02, 0x83, 'b'}, {0x02, 0x82, 'c'}, {0x00}, {0x00}});
    auto eq = FromBytes(v2);
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(FirstLine(eq.get()), u"abc");
}

// Validity looks for the three-character mark anywhere in the first line.
TEST(MathTypeEquation, ValidityAndEmptiness)
{
    struct Case
    {
        std::u16string text;
        int valid;
    };
    const Case cases[] = {
        {u"\u6821\u56ED\u53F7xy", 0},
        {u"xy\u6821\u56ED\u53F7", 0},
        {u"\u6821\u56ED", 1},
        {u"x\u6821y\u56ED\u53F7", 1},
    };
    for (const Case& c : cases)
    {
        auto eq = FromBytes(Text5(c.text));
        ASSERT_NE(eq, nullptr);
        EXPECT_EQ(eq->CheckValid(), c.valid);
    }
    // An equation of one empty line is empty: no equation.
    EXPECT_EQ(FromBytes(Join({Header5(), {0x01, 0x00, 0x00}, kEnd})), nullptr);
    mtEquation blank;
    EXPECT_EQ(blank.IsEmpty(), 1);
    EXPECT_EQ(blank.DetachEquation(), nullptr) << "not converted yet";
}

// Converting hands the fonts to the document's sheet; the formula then leaves the equation.
TEST(MathTypeEquation, ConversionHandsOverFontsAndFormula)
{
    esStyleSheet sheet(nullptr);
    auto eq = FromBytes(Fraction5(u"a", u"b"));
    ASSERT_NE(eq, nullptr);
    ASSERT_EQ(eq->ConvertToLocalEquation(&sheet), 1);
    EXPECT_EQ(eq->GetFontSheet(), nullptr);
    EXPECT_EQ(eq->ConvertToLocalEquation(&sheet), 0) << "once only";
    std::unique_ptr<esTextItem> formula(eq->DetachEquation());
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(eq->GetEquation(), nullptr);
    esTextLine* line = formula->First()->GetFirst();
    auto* frac = dynamic_cast<esTextItem*>(line->GetChrObj(0));
    ASSERT_NE(frac, nullptr);
    esTextLine* top = frac->box(0)->GetFirst();
    ASSERT_EQ(top->length(), 1);
    EXPECT_LT(top->GetFontAt(0), sheet.GetCount()) << "the character's font is one of the document's";
}

// Every prefix of a good equation ends in no equation or a whole one, and never reads past
// the bytes.
TEST(MathTypeEquation, TruncatedDataNeverReadsPastTheEnd)
{
    const Bytes whole = Join({Header5(), {18, 0, 1, 0x21, 0x2F, 0, 0}, {0x01, 0x00}, Tmpl(11, 0), Line(u"12"),
                              Line(u"34"), kEnd, kEnd, kEnd});
    for (size_t n = 0; n < whole.size(); n++)
    {
        Bytes cut(whole.begin(), whole.begin() + (long)n);
        auto eq = FromBytes(cut);
        if (eq)
        {
            EXPECT_EQ(eq->CheckValid(), 1);
        }
    }
    const Bytes frac = Fraction5(u"12", u"34");
    for (size_t n = 0; n + 1 < frac.size(); n++)
        EXPECT_EQ(FromBytes(Bytes(frac.begin(), frac.begin() + (long)n)), nullptr) << n;
}

// ---------------------------------------------------------------- sources

TEST(MathTypeSources, BaseLineAndMtefComments)
{
    const Bytes mtef = Text5(u"x");
    auto reader = OverComments({Comment(BaseLineComment(150)), Comment(MtefComment(mtef))});
    EXPECT_EQ(reader->GetBaseLine(), 1322);
    EXPECT_EQ(reader->GetExpected(), -1);
    EXPECT_EQ(reader->GetData(), mtef);
    std::unique_ptr<mtEquation> eq(reader->GetMathTypeEquation());
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(FirstLine(eq.get()), u"x");

    auto none = OverComments({RectangleRecord(0, 0, 10, 10)});
    EXPECT_EQ(none->GetBaseLine(), -1);
    EXPECT_EQ(std::unique_ptr<mtEquation>(none->GetMathTypeEquation()), nullptr);
    // A comment whose count lies about the record's size stops the walk and drops the bytes.
    auto lying = OverComments({Comment(MtefComment(mtef)), Comment(MtefComment(mtef), 400)});
    EXPECT_TRUE(lying->GetData().empty());
    // A "MathType" block whose length disagrees with its count is refused.
    Bytes wrong = MtefComment(mtef);
    wrong[10]++;
    auto refused = OverComments({Comment(wrong)});
    EXPECT_TRUE(refused->GetData().empty());
    EXPECT_EQ(std::unique_ptr<mtEquation>(refused->GetMathTypeEquation()), nullptr);
}

TEST(MathTypeSources, MfccChunksCollectUpToTheirTotal)
{
    const Bytes a(100, 0xA1), b(60, 0xB2), c(10, 0xC3);
    auto two = OverComments({Comment(MfccComment(a, 160)), Comment(MfccComment(b, 160)), Comment(MfccComment(c, 160))});
    EXPECT_EQ(two->GetExpected(), -1);
    ASSERT_EQ(two->GetData().size(), 160u);
    EXPECT_EQ(two->GetData()[99], 0xA1);
    EXPECT_EQ(two->GetData()[100], 0xB2);

    // One chunk equal to its total replaces what was collecting.
    auto single = OverComments({Comment(MfccComment(a, 160)), Comment(MfccComment(c, 10))});
    EXPECT_EQ(single->GetExpected(), -1);
    EXPECT_EQ(single->GetData(), c);

    // An MTEF comment during an incomplete collection is ignored.
    auto mixed = OverComments({Comment(MfccComment(a, 160)), Comment(MtefComment(Text5(u"x")))});
    EXPECT_EQ(mixed->GetExpected(), 160);
    EXPECT_EQ(mixed->GetData().size(), 100u);
    EXPECT_EQ(std::unique_ptr<mtEquation>(mixed->GetMathTypeEquation()), nullptr) << "incomplete";

    // Lying totals: a chunk past the announced total drops the collection; a total above the
    // limit or a chunk above its total stops the walk.
    auto past = OverComments({Comment(MfccComment(a, 120)), Comment(MfccComment(b, 120))});
    EXPECT_TRUE(past->GetData().empty());
    auto big = OverComments({Comment(MfccComment(a, 40000))});
    EXPECT_TRUE(big->GetData().empty());
    EXPECT_EQ(big->GetExpected(), 0);
    auto longer = OverComments({Comment(MfccComment(a, 160)), Comment(MfccComment(b, 50))});
    EXPECT_TRUE(longer->GetData().empty());

    // The collected bytes read as an equation.
    const Bytes mtef = Fraction5(u"1", u"2");
    const Bytes first(mtef.begin(), mtef.begin() + 10), rest(mtef.begin() + 10, mtef.end());
    auto split = OverComments({Comment(MfccComment(first, (unsigned)mtef.size())),
                               Comment(MfccComment(rest, (unsigned)mtef.size()))});
    std::unique_ptr<mtEquation> eq(split->GetMathTypeEquation());
    ASSERT_NE(eq, nullptr);
}

// ---------------------------------------------------------------- reader state

TEST(MathTypeState, FontDefinitionsColoursAndSizes)
{
    mtEquation eq;
    mtMtefReader reader(static_cast<esFontSheet*>(nullptr), 0);
    reader.BindEquation(&eq);
    // FONT_DEF with encoding 7 when one encoding is defined (index 5 only): fails.
    Reader enc(Join({Text("Private", true)}));
    ASSERT_EQ(reader.OtherRec(enc.ar, MT_ENCODING_DEF, 0), 1);
    Reader seven(Join({{7}, Text("Symbol", true)}));
    EXPECT_EQ(reader.OtherRec(seven.ar, MT_FONT_DEF, 0), 0);
    Reader five(Join({{5}, Text("Symbol", true)}));
    EXPECT_EQ(reader.OtherRec(five.ar, MT_FONT_DEF, 0), 1);
    ASSERT_EQ(reader.GetFontDefs().size(), 1u);
    EXPECT_EQ(reader.GetFontDefs()[0].second, eq.GetFontSheet()->GetSlot(4).m_wFontID);
    std::u16string name;
    EXPECT_EQ(reader.GetEncoding(5, name), 1);
    EXPECT_EQ(name, u"Private");
    EXPECT_EQ(reader.GetEncoding(3, name), 1);
    EXPECT_EQ(name, u"Symbol");
    EXPECT_EQ(reader.GetEncoding(6, name), 0);

    // RGB (1000, 500, 0): 255, 255, 127, 0 from the top byte down; CMYK gives the automatic word.
    Reader rgb({0x00, 0xE8, 0x03, 0xF4, 0x01, 0x00, 0x00});
    ASSERT_EQ(reader.OtherRec(rgb.ar, MT_COLOR_DEF, 0), 1);
    Reader cmyk({0x05, 1, 0, 2, 0, 3, 0, 4, 0, 'c', 0});
    ASSERT_EQ(reader.OtherRec(cmyk.ar, MT_COLOR_DEF, 0), 1);
    EXPECT_EQ(reader.GetColors(), (std::vector<DWORD>{0xFFFF7F00, 0xFF01}));
    Reader colour({1});
    ASSERT_EQ(reader.OtherRec(colour.ar, MT_COLOR, 0), 1);
    EXPECT_EQ(eq.GetFontSheet()->GetActiveFont()->m_crColor, 0xFFFF7F00u);

    // Preferences: a first size of 12 points sets every font and the base size to 1200.
    eq.GetFontSheet()->CheckMakeFont0();
    // options 0; 1 size: unit 2, "12"; no spacings; 1 style: font 1 style 2; a byte after.
    Reader prefs({0x00, 0x01, 0x21, 0x2F, 0x00, 0x01, 0x01, 0x02, 0x09});
    ASSERT_EQ(reader.OtherRec(prefs.ar, MT_EQN_PREFS, 0), 1);
    EXPECT_EQ(eq.GetBaseSize(), 1200);
    EXPECT_EQ(eq.GetFontSheet()->GetStyleObj(0)->m_nHeight, 1200);
    EXPECT_EQ(eq.GetFontSheet()->GetActiveFont()->m_nHeight, 1200);
    Reader badPrefs({0x01, 0x00, 0x00, 0x00});
    EXPECT_EQ(reader.OtherRec(badPrefs.ar, MT_EQN_PREFS, 0), 0) << "options must be 0";

    // SIZE 101: 1/32 points.
    Reader size({101, 0x80, 0x01});
    ASSERT_EQ(reader.OtherRec(size.ar, MT_SIZE, 0), 1);
    EXPECT_EQ(eq.GetFontSheet()->GetActiveFont()->m_nHeight, 1200);
    Reader full({});
    ASSERT_EQ(reader.OtherRec(full.ar, MT_FULL + 2, 0), 1);
    EXPECT_EQ(reader.GetTypeSize(), 2);
    reader.BindEquation(nullptr);
    Reader noEq({101, 0x80, 0x01});
    EXPECT_EQ(reader.OtherRec(noEq.ar, MT_SIZE, 0), 0) << "a size needs an equation";
}

// Typeface 0 or one beyond the style entries uses none; with 11 entries typeface 11 uses the
// eleventh.
TEST(MathTypeState, FontIndexesFollowThePreferenceStyles)
{
    mtEquation eq;
    mtMtefReader reader(static_cast<esFontSheet*>(nullptr), 77);
    reader.BindEquation(&eq);
    Reader def(Join({{1}, Text("Times New Roman", true)}));
    ASSERT_EQ(reader.OtherRec(def.ar, MT_FONT_DEF, 0), 1);
    // Ten entries without a font, the eleventh font 1 in bold (style 1).
    Bytes prefs = {0x00, 0x00, 0x00, 11};
    for (int i = 0; i < 10; i++) prefs.push_back(0);
    prefs.push_back(1);
    prefs.push_back(1);
    prefs.push_back(0x09);
    Reader p(prefs);
    ASSERT_EQ(reader.OtherRec(p.ar, MT_EQN_PREFS, 0), 1);
    ASSERT_EQ(reader.GetStyles().size(), 11u);
    esFontSheet* fonts = eq.GetFontSheet();
    WCHAR c = u'x';
    const WORD plain0 = reader.GetFontIdx(&c, 0);
    const WORD beyond = reader.GetFontIdx(&c, 12);
    const WORD eleventh = reader.GetFontIdx(&c, 11);
    EXPECT_EQ(plain0, beyond) << "neither uses an entry";
    EXPECT_NE(eleventh, plain0);
    EXPECT_EQ(fonts->GetStyleObj(eleventh)->m_dwFlags & 3, 1u) << "the eleventh entry's bold";
    // Without an equation characters keep the constructor's font.
    reader.BindEquation(nullptr);
    EXPECT_EQ(reader.GetFontIdx(&c, 11), 77);
}
