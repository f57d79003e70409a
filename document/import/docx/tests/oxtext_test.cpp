// The text of a .docx: runs, fields, body paragraphs and content controls, read from packages
// and elements written here.
#include <gtest/gtest.h>
#include "document/testing/docx_package_fixture.h"
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/core/eptext.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxfields.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/formula/estemplates.h"
#include "document/text/esequbox.h"
#include "document/text/eseqline.h"
#include "document/text/eslinebox.h"
#include "document/testing/docx_text_fixture.h"
#include <map>
#include <string>
#include <vector>

namespace
{
using docxtest::kW;

const char16_t* kRelNs = u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

using docxtest::TextOf;

// Puts both namespace declarations on the root, so a body can use the w and r prefixes without
// declaring them again.
std::u16string W(const std::u16string& body)
{
    return std::u16string(u"<w:document") + kW + kRelNs + u"><w:body>" + body + u"</w:body></w:document>";
}

// A whole package around the main part's body; more parts by name.
int ImportBody(esDocument& doc, const std::u16string& body, std::map<std::u16string, std::u16string> more = {})
{
    docxtest::Package package;
    package.Text(u"word/styles.xml", std::u16string(u"<w:styles") + kW + u"/>");
    package.Text(u"word/document.xml", W(body));
    // Extra parts go in before the package is opened, since the archive is opened from what has
    // been added so far.
    for (const auto& [name, text] : more) package.Text(name, text);
    zipArchive* zip = package.Open();
    EXPECT_NE(nullptr, zip);
    // -1 marks a package that did not open, which keeps it apart from the 1 the tests expect of a
    // successful import.
    return zip ? esOxmlReader(doc).ReadDocument(zip) : -1;
}

// Finds the cell that holds the body text: the last cell of the page's top table. A missing page,
// a page of another kind or a page without a top table gives null. The kind is checked before the
// cast because the page list hands out the base type.
esCell* MainCell(esDocPage* page)
{
    if (!page || !page->isKindOf(esTextPage::ID())) return nullptr;
    esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable();
    return top ? top->GetLastCell() : nullptr;
}

using docxtest::Lines;

// Counts the embedded objects of one type in a line. GetChrObj gives null where the position holds
// an ordinary character, so the pointer is tested before its type.
int CountObjects(const esText* text, WORD type)
{
    int n = 0;
    for (int i = 0; i < text->length(); i++)
        if (esChrObj* obj = text->GetChrObj(i); obj && obj->type() == type) n++;
    return n;
}

// A run read into a paragraph on a context of a fresh document's sheet.
class RunTest : public ::testing::Test
{
protected:
    RunTest() { oxInitNameTables(); }
    // Wraps the children in one w:r and returns what ReadRun returns, which tells the caller about
    // page and column breaks. Without a tracker from the caller a new one is used, so no open
    // field carries over from one read to the next.
    int Read(esText* target, const std::u16string& children, oxFields* fields = nullptr)
    {
        docxtest::ParsedXml xml(std::u16string(u"<w:r") + kW + u">" + children + u"</w:r>");
        EXPECT_TRUE(xml.Ok());
        oxFields own;
        return reader.ReadRun(target, fields ? fields : &own, nullptr, xml.Root(), &context);
    }

    // The document stands first because the context takes its style sheet and the reader is built
    // on it; both initialisers need it already constructed.
    esDocument doc{nullptr};
    oxContext context{doc.GetStyleSheet()};
    esOxmlReader reader{doc};
};

// The result carries the last page or column break of the run, 4096 for a page and 8192 for a
// column, whatever came before it. A plain break leaves the result at 0 and becomes a newline in
// the text. Symbols have to be at most four hex digits and not a blank, and are mapped through
// epGetMathChar instead of being inserted by their raw code.
TEST_F(RunTest, BreaksTextAndSymbolsOfOneRun)
{
    // Repeats the folding arithmetic for the expected digit: 0xDFCE + 50 is 0xE000, its low byte
    // is 0, and 0 % 10 gives '0'.
    const std::u16string digit(1, (char16_t)('0' + ((0xDFCE + 50) & 0xFF) % 10));
    struct Case
    {
        const char* name;
        std::u16string children;
        int result;
        std::u16string text;
    } cases[] = {
        {"page break then text", u"<w:br w:type=\"page\"/><w:t>ab</w:t>", 4096, u"ab"},
        {"two column breaks", u"<w:br w:type=\"column\"/><w:br w:type=\"column\"/>", 8192, u""},
        {"page after column", u"<w:br w:type=\"column\"/><w:br w:type=\"page\"/>", 4096, u""},
        {"column after page", u"<w:br w:type=\"page\"/><w:br w:type=\"column\"/>", 8192, u""},
        {"a plain break is a line break", u"<w:t>a</w:t><w:br/><w:t>b</w:t>", 0, u"a\nb"},
        {"a tab", u"<w:t>a</w:t><w:tab/>", 0, u"a\t"},
        {"italic x folds", u"<w:t>x\xD835\xDC65</w:t>", 0, u"xx"},
        {"bold fraktur A folds", u"<w:t>\xD835\xDD6C</w:t>", 0, u"A"},
        {"a styled digit folds", u"<w:t>\xD835\xDFCE</w:t>", 0, digit},
        {"styled Greek folds", u"<w:t>\xD835\xDEA8\xD835\xDEC2</w:t>", 0, u"\x0391\x03B1"},
        {"a pair of another plane stays", u"<w:t>\xD83D\xDE00</w:t>", 0, u"\xD83D\xDE00"},
        {"a symbol of 0x20 is dropped", u"<w:sym w:char=\"0020\"/>", 0, u""},
        {"a symbol longer than four digits is dropped", u"<w:sym w:char=\"10041\"/>", 0, u""},
        {"a symbol is mapped", u"<w:sym w:char=\"0041\"/>", 0, std::u16string(1, epGetMathChar(0x41, 0))},
        {"objects and drawings insert nothing", u"<w:t>a</w:t><w:object/><w:drawing/><w:pict/><w:t>b</w:t>", 0, u"ab"},
    };
    for (const Case& c : cases)
    {
        // A new paragraph for each case, since ReadRun appends to its target and earlier text
        // would show up in the comparison.
        esPara para;
        EXPECT_EQ(c.result, Read(&para, c.children)) << c.name;
        EXPECT_EQ(c.text, TextOf(&para)) << c.name;
    }
}

// In an equation line a page break cannot be passed on as a page break: the result stays 0 and the
// text after it goes to a new line of the box. The line is appended to a box first, so that the
// new line has a place to go.
TEST_F(RunTest, ABreakOutsideAParagraphStartsALineOfTheSameKind)
{
    esLineBox box;
    auto* line = new esEQLine();
    box.Append(line);
    EXPECT_EQ(0, Read(line, u"<w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t>"));
    ASSERT_EQ(2u, box.GetLineCount());
    EXPECT_EQ(Lines(&box), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(box.GetFirst()->isKindOf(esEQLine::ID()));
}

// Low units from 0xDC00 run through A to Z and a to z in blocks of 52, so 0xDC34 is 'A' again and
// 0xDEA3, at offset 675, is 675 % 52 = 51, the 'z'. Greek capitals count up from 0x0391 at 0xDEA8,
// which makes 0xDEC1, 25 further on, 0x03AA. Digits repeat every ten: 0xDFFF + 50 has the low byte
// 49 and gives '9'. An expected 0 means the pair has no plain form, as for 0xDEA4 or another high
// unit.
TEST(FoldSurrogates, EachRangeFoldsToItsPlainCharacter)
{
    struct Case
    {
        WCHAR high, low, expected;
    } cases[] = {
        {0xD835, 0xDC00, 'A'}, {0xD835, 0xDC19, 'Z'}, {0xD835, 0xDC1A, 'a'}, {0xD835, 0xDC33, 'z'},
        {0xD835, 0xDC34, 'A'}, {0xD835, 0xDEA3, (WCHAR)('a' + (0xDEA3 - 0xDC00) % 52 - 26)},
        {0xD835, 0xDEA4, 0},   {0xD835, 0xDEA8, 0x0391}, {0xD835, 0xDEC1, 0x03A9 + 1}, {0xD835, 0xDEC2, 0x03B1},
        {0xD835, 0xDFCA, 'F'}, {0xD835, 0xDFCB, 'f'},    {0xD835, 0xDFCC, (WCHAR)('0' + ((0xDFCC + 50) & 0xFF) % 10)},
        {0xD835, 0xDFFF, (WCHAR)('0' + ((0xDFFF + 50) & 0xFF) % 10)},
        {0xD834, 0xDC00, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ((int)c.expected, (int)oxFoldSurrogatePair(c.high, c.low)) << std::hex << (int)c.high << " " << (int)c.low;
    // Filled beforehand to show that a text without anything to fold returns false and leaves the
    // output alone, so a caller must go on with its own input in that case.
    std::u16string out = u"untouched";
    EXPECT_FALSE(oxFoldSurrogates(u"abc", 3, out));
    EXPECT_EQ(u"untouched", out);
    // A lone high unit at the end stays as it is.
    EXPECT_TRUE(oxFoldSurrogates(u"\xD835\xDC00\xD835", 3, out));
    // Three units become two: the pair folds to one letter and the last unit, which has no
    // partner, is copied.
    EXPECT_EQ(u"A\xD835", out);
}

// Fields on a tracker with a probe handler that notes each code it is handed.
class FieldTest : public ::testing::Test
{
protected:
    // Feeds one field mark to the tracker. When the tracker reports a code, the handler notes it,
    // with the enclosing field's code after "|in " if there is one, and evaluates it. The result
    // goes into the enclosing code when one is given, otherwise into run.
    void Char(const char16_t* type)
    {
        docxtest::ParsedXml xml(std::u16string(u"<w:fldChar") + kW + u" w:fldCharType=\"" + type + u"\"/>");
        fields.ReadFieldChar(xml.Root(), [&](esEQLine* line, esEQLine* enclosing) {
            seen.push_back(TextOf(line) + (enclosing ? u"|in " + TextOf(enclosing) : u""));
            // A null line means that there is no code to evaluate at this mark, yet the call has
            // already been noted in seen.
            if (line) oxEvaluateFieldCode(line, enclosing, &run, nullptr, nullptr, probe);
        });
    }
    // Adds the code unit by unit, as instruction text, to the innermost open field.
    void Code(const char16_t* text)
    {
        for (const char16_t* p = text; *p; p++) fields.AppendToOpenField(*p, (WORD)0);
    }

    oxFields fields;
    esPara run;
    // Holds one entry for each call of the handler, while parsed holds the codes that got as far
    // as the parser. Comparing the two shows what oxEvaluateFieldCode turns away on its own.
    std::vector<std::u16string> seen;
    std::vector<std::u16string> parsed;
    // Accepts every code it is offered: a bookmark mark stands for the formula.
    oxFieldParser probe = [&](esEQLine* code, oxRunStyle*, esStyleSheet*) -> esChrObj* {
        parsed.push_back(TextOf(code));
        return new esTmplBookMark(0);
    };
};

// The separator closes the code and triggers the evaluation. The end mark still calls the handler
// but has no code left, hence the empty second entry in seen. A second evaluation would put the
// formula into the run twice.
TEST_F(FieldTest, ACodeIsEvaluatedAtTheSeparatorAndNotAgainAtTheEnd)
{
    Char(u"begin");
    Code(u"EQ \\f(1,2)");
    Char(u"separate");
    Char(u"end");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"EQ \\f(1,2)", u""}));
    EXPECT_EQ(parsed, (std::vector<std::u16string>{u"EQ \\f(1,2)"}));
    EXPECT_EQ(1, CountObjects(&run, 130)) << "the formula went into the run's text";
    EXPECT_FALSE(fields.IsFieldOpen());
}

TEST_F(FieldTest, WithoutSeparatorTheCodeIsEvaluatedAtTheEnd)
{
    Char(u"begin");
    Code(u"EQ x");
    Char(u"end");
    EXPECT_EQ(parsed, (std::vector<std::u16string>{u"EQ x"}));
}

// The inner end mark evaluates "EQ b" while "EQ a" is still open, so its formula lands in the
// parent's code. Text that follows is added to the parent again, and the parent is evaluated at
// its own end mark.
TEST_F(FieldTest, ANestedFieldEvaluatesIntoItsParent)
{
    Char(u"begin");
    Code(u"EQ a");
    Char(u"begin");
    Code(u"EQ b");
    Char(u"end");
    Code(u"c");
    Char(u"end");
    ASSERT_EQ(2u, parsed.size());
    EXPECT_EQ(u"EQ b", parsed[0]);
    EXPECT_EQ(seen[0], u"EQ b|in EQ a");
    // The parent's code holds the nested formula's mark between its text.
    EXPECT_EQ(6u, parsed[1].size());
    EXPECT_EQ(u"EQ a", parsed[1].substr(0, 4));
    // Four units of "EQ a", one for the nested mark at index 4, then 'c' at index 5: six in all.
    EXPECT_EQ((int)u'c', (int)parsed[1][5]);
    EXPECT_EQ(1, CountObjects(&run, 130)) << "only the outer formula reaches the run";
}

// A separator or an end without a begin does not reach the handler. The three units of "EQ " do
// reach it but are turned away before the parser, whereas the four units of "EQ x" in the test
// above are parsed.
TEST_F(FieldTest, ShortCodesAreNeverParsedAndStrayMarksAreIgnored)
{
    Char(u"separate");
    Char(u"end");
    EXPECT_TRUE(seen.empty());
    Char(u"begin");
    Code(u"EQ ");
    Char(u"end");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"EQ "}));
    EXPECT_TRUE(parsed.empty());
}

TEST_F(FieldTest, TheImportParserMakesFormulasOfEqCodesOnly)
{
    esDocument doc(nullptr);
    // Skips the tracker and hands a finished code straight to the evaluation, this time with the
    // parser the import uses. No enclosing code is given, so a formula goes into run.
    auto evaluate = [&](const std::u16string& text) {
        esEQLine code;
        for (char16_t c : text) code.AppendChar(c, (WORD)0);
        oxEvaluateFieldCode(&code, nullptr, &run, nullptr, doc.GetStyleSheet(), oxParseFieldCode);
    };
    evaluate(u"PAGE \\* MERGEFORMAT");
    // A code that is not EQ leaves nothing in the run, neither an object nor a placeholder.
    EXPECT_EQ(0, run.GetObjCount());
    evaluate(u"EQ \\r(2)");
    ASSERT_EQ(1, CountObjects(&run, 19)) << "the formula is a bracket without delimiters";
    // The formula takes up one position in the text, marked by ES_CHR_OBJECT, and that position is
    // the index GetChrObj needs.
    esChrObj* formula = run.GetChrObj(run.FindChar(0, ES_CHR_OBJECT));
    ASSERT_TRUE(formula && formula->isKindOf(esTmplBrace::ID()));
    // The bracket is a wrapper around the parsed template, so the root is looked for in the first
    // line inside it and not in the run.
    esTextLine* line = static_cast<esTextItem*>(formula)->First()->GetFirst();
    ASSERT_EQ(1, line->length());
    EXPECT_TRUE(line->GetChrObj(0) && line->GetChrObj(0)->isKindOf(esTmplRoot::ID()));
}

// Begins beyond the bound open nothing, but the tracker remembers how many there were. The first
// six ends are used up by those six begins, without a call to the handler, and the ends after them
// close the real fields, one call each. If the surplus were not counted, those six ends would
// close fields that are still running.
TEST_F(FieldTest, OpenFieldsStopAtTheirBoundAndTheirEndsWithThem)
{
    const int extra = 6;
    for (int i = 0; i < oxFields::MaxOpenFields + extra; i++) Char(u"begin");
    EXPECT_EQ(oxFields::MaxOpenFields, fields.GetOpenCount());
    for (int i = 0; i < extra; i++) Char(u"end");
    EXPECT_EQ(oxFields::MaxOpenFields, fields.GetOpenCount()) << "the ignored fields' ends go first";
    EXPECT_TRUE(seen.empty());
    for (int i = 0; i < oxFields::MaxOpenFields; i++) Char(u"end");
    EXPECT_FALSE(fields.IsFieldOpen());
    EXPECT_EQ((size_t)oxFields::MaxOpenFields, seen.size());
}

// In the first paragraph the code PAGE is left out and the result "7" after the separator is
// ordinary text, which gives "p7". In the second the field is never ended, so the symbol 0042
// belongs to its code and the line stays empty. The field is dropped with its paragraph; otherwise
// the symbol 0041 in the third would vanish into the code as well.
TEST(OxmlText, FieldResultsAreTextAndAnOpenFieldEndsWithItsParagraph)
{
    esDocument doc(nullptr);
    const std::u16string page = u"<w:p><w:r><w:t>p</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                                u"<w:r><w:instrText>PAGE</w:instrText></w:r><w:r><w:fldChar "
                                u"w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r>"
                                u"<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    // The first paragraph leaves a field open; a symbol in the next one is text again.
    const std::u16string open = u"<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>EQ "
                                u"x</w:instrText><w:sym w:char=\"0042\"/></w:r></w:p>"
                                u"<w:p><w:r><w:sym w:char=\"0041\"/></w:r></w:p>";
    ASSERT_EQ(1, ImportBody(doc, page + open));
    const std::vector<std::u16string> lines = Lines(MainCell(doc.get_ppl()->GetFirstPage()));
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(u"p7", lines[0]);
    EXPECT_EQ(u"", lines[1]) << "a field's code is no text";
    EXPECT_EQ(std::u16string(1, epGetMathChar(0x41, 0)), lines[2]);
}

// The formula an EQ field of the main text's only paragraph made, or null.
esTextItem* FieldFormula(esDocument& doc)
{
    esCell* cell = MainCell(doc.get_ppl()->GetFirstPage());
    esTextLine* line = cell ? cell->GetFirst() : nullptr;
    if (!line) return nullptr;
    // FindChar gives a negative index when the line holds no object, and that must not be passed
    // on to GetChrObj.
    const int at = line->FindChar(0, ES_CHR_OBJECT);
    esChrObj* obj = at >= 0 ? line->GetChrObj(at) : nullptr;
    // The kind is checked before the cast, so an object other than the formula's bracket also
    // gives null.
    return obj && obj->isKindOf(esTmplBrace::ID()) ? static_cast<esTextItem*>(obj) : nullptr;
}

// The fields here have no separator, so the code is evaluated at the end mark. The cases show that
// blanks around the code do no harm, that a code cut even between the backslash and its letter is
// joined across runs, and that a symbol between two instructions becomes part of the code.
TEST(OxmlText, AnEqFieldOfADocumentArrivesAsAFormula)
{
    const std::u16string begin = u"<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
    const std::u16string end = u"<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    struct Case
    {
        const char* name;
        std::u16string code;
        // The class id expected of the object inside the bracket, compared through isKindOf.
        const WCHAR* made;
    } cases[] = {
        {"one instruction", u"<w:r><w:instrText xml:space=\"preserve\"> EQ \\f(1,2) </w:instrText></w:r>",
         esTmplFrac::ID()},
        {"split over runs", u"<w:r><w:instrText xml:space=\"preserve\">EQ \\</w:instrText></w:r><w:r><w:instrText>"
                            u"r(</w:instrText></w:r><w:r><w:instrText>2)</w:instrText></w:r>",
         esTmplRoot::ID()},
        {"with a symbol inside", u"<w:r><w:instrText xml:space=\"preserve\">EQ \\f(</w:instrText><w:sym "
                                 u"w:font=\"Symbol\" w:char=\"F061\"/><w:instrText>,2)</w:instrText></w:r>",
         esTmplFrac::ID()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        esDocument doc(nullptr);
        ASSERT_EQ(1, ImportBody(doc, u"<w:p>" + begin + c.code + end + u"</w:p>"));
        esTextItem* formula = FieldFormula(doc);
        ASSERT_NE(nullptr, formula);
        esTextLine* line = formula->First()->GetFirst();
        // One object and nothing else: the bracket holds the parsed template without text left
        // over from the code.
        ASSERT_EQ(1, line->length());
        ASSERT_NE(nullptr, line->GetChrObj(0));
        EXPECT_TRUE(line->GetChrObj(0)->isKindOf(c.made));
    }
    // A code the parser refuses shows the failure text in the formula's place.
    esDocument doc(nullptr);
    ASSERT_EQ(1, ImportBody(doc, u"<w:p>" + begin + u"<w:r><w:instrText>EQ \\d\\fo5()</w:instrText></w:r>" + end +
                                     u"</w:p>"));
    // A refused code still gets the same bracket, so the lookup used for good formulas finds this
    // one too.
    esTextItem* failed = FieldFormula(doc);
    ASSERT_NE(nullptr, failed);
    EXPECT_EQ(u"[解析失败]", TextOf(failed->First()->GetFirst()));
}

// A new document already has an empty paragraph, which takes the text of the first w:p; appending
// from the start would leave a blank line at the top. The proofErr between the paragraphs adds no
// line, and the blanks around "three" survive.
TEST(OxmlBody, ParagraphsFillTheFirstAndAppendTheRest)
{
    esDocument doc(nullptr);
    ASSERT_EQ(1, ImportBody(doc, u"<w:p><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p>"
                                 u"<w:proofErr/><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t "
                                 u"xml:space=\"preserve\"> three </w:t></w:r></w:p>"));
    esPageList* pages = doc.get_ppl();
    EXPECT_EQ(pages->GetFirstPage(), pages->GetLastPage());
    EXPECT_EQ(Lines(MainCell(pages->GetFirstPage())), (std::vector<std::u16string>{u"one", u"two", u" three "}));
}

TEST(OxmlBody, EachTableGetsAParagraphWithOneAnchorAndAFailedTableLeavesNone)
{
    esDocument doc(nullptr);
    const std::u16string table = u"<w:tbl><w:tr><w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    const std::u16string empty = u"<w:tbl><w:tr/></w:tbl>";
    ASSERT_EQ(1, ImportBody(doc, table + table + empty + u"<w:p/>"));
    esCell* cell = MainCell(doc.get_ppl()->GetFirstPage());
    ASSERT_NE(nullptr, cell);
    std::vector<int> anchors;
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext) anchors.push_back(CountObjects(line, 80));
    // Four body elements give four paragraphs. The two filled tables have one anchor each, the
    // table without cells leaves a paragraph with no anchor, and the last entry is the plain w:p.
    EXPECT_EQ(anchors, (std::vector<int>{1, 1, 0, 0}));
    auto* first = static_cast<esTableAnchor*>(cell->GetFirst()->GetChrObj(0));
    ASSERT_NE(nullptr, first->GetTable());
    // The link runs both ways: the anchor gives the table, and the table names that anchor as its
    // parent.
    EXPECT_EQ(first, first->GetTable()->GetParent());
    EXPECT_EQ(Lines(first->GetTable()->GetFirstCell()), (std::vector<std::u16string>{u"c"}));
}

// Four starts leave a single mark in the paragraph. The name _Toc1 is passed over, the second
// "keep" finds the name taken, and the empty name makes no mark.
TEST(OxmlBody, BookmarksOfTheirOwnNameOnlyOnce)
{
    esDocument doc(nullptr);
    ASSERT_EQ(1, ImportBody(doc, u"<w:p><w:bookmarkStart w:id=\"0\" w:name=\"_Toc1\"/><w:bookmarkEnd w:id=\"0\"/>"
                                 u"<w:bookmarkStart w:name=\"keep\"/><w:bookmarkStart w:name=\"keep\"/>"
                                 u"<w:bookmarkStart w:name=\"\"/><w:r><w:t>t</w:t></w:r></w:p>"));
    esCell* cell = MainCell(doc.get_ppl()->GetFirstPage());
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(1, CountObjects(cell->GetFirst(), 130));
    EXPECT_NE(nullptr, doc.get_ppl()->GetBookMark(u"keep"));
    EXPECT_EQ(nullptr, doc.get_ppl()->GetBookMark(u"_Toc1"));
}

// The same control is placed in a body paragraph, directly in the body and in a cell's paragraph.
// It is ignored in the first place and read in the other two. The table without rows inside it
// adds no line, so the body has three paragraphs: "a", "s" and the one that anchors the outer
// table.
TEST(OxmlBody, ContentControlsAreReadInTheBodyAndInCellsOnly)
{
    esDocument doc(nullptr);
    const std::u16string sdt = u"<w:sdt><w:sdtPr/><w:sdtContent><w:p><w:r><w:t>s</w:t></w:r></w:p>"
                               u"<w:tbl/></w:sdtContent></w:sdt>";
    ASSERT_EQ(1, ImportBody(doc, u"<w:p><w:r><w:t>a</w:t></w:r>" + sdt + u"</w:p>" + sdt +
                                     u"<w:tbl><w:tr><w:tc><w:p>" + sdt + u"</w:p></w:tc></w:tr></w:tbl>"));
    esCell* cell = MainCell(doc.get_ppl()->GetFirstPage());
    ASSERT_NE(nullptr, cell);
    const std::vector<std::u16string> lines = Lines(cell);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(u"a", lines[0]) << "a content control inside a body paragraph is ignored";
    EXPECT_EQ(u"s", lines[1]) << "one in the body is read";
    auto* anchor = static_cast<esTableAnchor*>(cell->GetLast()->GetChrObj(0));
    ASSERT_TRUE(anchor && anchor->GetTable());
    // The cell keeps its own empty paragraph, and the control's paragraph follows it as a second
    // line.
    EXPECT_EQ(Lines(anchor->GetTable()->GetFirstCell()), (std::vector<std::u16string>{u"", u"s"}));
}

// Runs inside w:ins and w:smartTag are read as if they stood directly in the paragraph, while
// w:del and smartTagPr add nothing, which gives "is".
TEST(OxmlBody, InsertedRunsAndLinksAreTextAndNestingIsBounded)
{
    esDocument doc(nullptr);
    std::u16string deep;
    // Each link holds its own "x" ahead of the next link, so the number of letters read tells how
    // many levels the reader went down.
    for (int i = 0; i < esOxmlReader::MaxContentNesting + 10; i++) deep += u"<w:hyperlink><w:r><w:t>x</w:t></w:r>";
    for (int i = 0; i < esOxmlReader::MaxContentNesting + 10; i++) deep += u"</w:hyperlink>";
    ASSERT_EQ(1, ImportBody(doc, u"<w:p><w:ins><w:r><w:t>i</w:t></w:r><w:del/></w:ins><w:smartTag><w:smartTagPr/>"
                                 u"<w:r><w:t>s</w:t></w:r></w:smartTag></w:p><w:p>" +
                                     deep + u"</w:p>"));
    const std::vector<std::u16string> lines = Lines(MainCell(doc.get_ppl()->GetFirstPage()));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(u"is", lines[0]);
    // The reader stops one level short of MaxContentNesting links and drops what lies deeper, but
    // the import as a whole still succeeds.
    EXPECT_EQ(std::u16string((size_t)esOxmlReader::MaxContentNesting - 1, u'x'), lines[1]);
}
} // namespace
