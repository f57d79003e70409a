// A line's part of the editing keys and of search: arrow steps into and out of templates, the
// caret put into a new formula's first empty box, the mark-up text of a line, Backspace on
// characters and templates (each undone to the same stored bytes), span replacement and the
// walks over nested lines.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/style/esboxstyle.h"
#include "document/exam/esphrase.h"
#include "document/testing/formula_fixture.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/formulaline_fixture.h"

using namespace formulatest;

namespace
{
struct Where
{
    esTextLine* line;
    int index;
    int trim;
};

void ExpectAt(const esCaret& caret, const Where& want, const std::string& what)
{
    EXPECT_EQ(caret.Owner(), want.line) << what;
    EXPECT_EQ(caret.Pos(), want.index) << what;
    EXPECT_EQ((int)caret.GetTrim(), want.trim) << what;
}
} // namespace

// Every mode of the line's step, both keys, on a line with a fraction and a script; the
// templates' boxes hand the caret on between themselves and back out to the line.
TEST(LineCaretMove, ModesOnALineWithAFractionAndAScript)
{
    FormulaLine f;
    esTextLine* num = FormulaLine::Slot(f.frac, 0);
    esTextLine* den = FormulaLine::Slot(f.frac, 1);
    esTextLine* sup = FormulaLine::Slot(f.script, 0);
    esTextLine* sub = FormulaLine::Slot(f.script, 1);
    enum : int
    {
        L = 37,
        R = 39
    };
    struct Case
    {
        const char* what;
        Where from;
        int key;
        int mode;
        Where to;
    };
    const Case cases[] = {
        {"right over a character stops before the fraction", {f.line, 0, 2}, R, 0, {f.line, 1, 2}},
        {"right before the fraction enters its numerator", {f.line, 1, 2}, R, 0, {num, 0, 2}},
        {"right before the script enters its first box", {f.line, 3, 2}, R, 0, {sup, 0, 2}},
        {"right at the line's end stays in the formula box", {f.line, 5, 2}, R, 0, {f.line, 5, 2}},
        {"left after a character lands between", {f.line, 5, 2}, L, 0, {f.line, 4, 3}},
        {"left after the fraction enters its denominator's end", {f.line, 2, 3}, L, 0, {den, 1, 2}},
        {"left after the script enters its last box's end", {f.line, 4, 3}, L, 0, {sub, 1, 2}},
        {"left at the first position does not move left", {f.line, 0, 2}, L, 0, {f.line, 0, 2}},
        {"arriving from the previous line: the start", {f.line, 3, 2}, R, 1, {f.line, 0, 2}},
        {"arriving from the next line: the end", {f.line, 3, 2}, L, 2, {f.line, 5, 2}},
        {"any other arrival from the right: the end", {f.line, 1, 2}, L, 3, {f.line, 5, 2}},
        {"any other arrival from the left: the start", {f.line, 4, 2}, R, 4, {f.line, 0, 2}},
        {"right at the numerator's end goes to the denominator", {num, 1, 2}, R, 0, {den, 0, 2}},
        {"right at the denominator's end leaves the fraction", {den, 1, 2}, R, 0, {f.line, 2, 1}},
        {"left at the denominator's start goes to the numerator's end", {den, 0, 2}, L, 0, {num, 1, 2}},
        {"left at the numerator's start leaves before the fraction", {num, 0, 2}, L, 0, {f.line, 1, 2}},
    };
    for (const Case& c : cases)
    {
        esCaret caret(c.from.line, c.from.index, (eTrim)c.from.trim);
        c.from.line->CaretMove(c.key, c.mode, &caret);
        ExpectAt(caret, c.to, c.what);
    }
    // A box entered from outside (mode 3) hands the caret to its line at the near end.
    esCaret into(f.line, 0, ES_TRIM_NORMAL);
    f.frac->box(1)->CaretMove(R, 3, &into);
    ExpectAt(into, {den, 0, 2}, "a box entered from the left");
    f.frac->box(0)->CaretMove(L, 3, &into);
    ExpectAt(into, {num, 1, 2}, "a box entered from the right");
}

// Paragraphs: the left arrow at a paragraph's first position goes to the end of the previous
// one, never further left in the same paragraph; the right arrow at the end goes to the next
// one's start. An anchor without a visible object is stepped over.
TEST(LineCaretMove, ParagraphEndsAndAnchorsWithoutObjects)
{
    linetest::TestBox box(ES_BOX_EQUATION);
    linetest::Build(box, {u"ab", u"cd"}, true);
    esTextLine* first = box.GetFirst();
    esTextLine* second = first->m_pNext;
    esCaret caret(second, 0, ES_TRIM_NORMAL);
    second->CaretMove(37, 0, &caret);
    EXPECT_EQ(caret.Owner(), first);
    EXPECT_EQ(caret.Pos(), 2);
    caret.Reset(first, 2, ES_TRIM_NORMAL);
    first->CaretMove(39, 0, &caret);
    EXPECT_EQ(caret.Owner(), second);
    EXPECT_EQ(caret.Pos(), 0);

    linetest::PlainLine line;
    line.InsertString(u"x", 1, 0, -1);
    const WCHAR anchor = 5;
    line.InsertChar_Sub(1, &anchor, nullptr, 1);
    line.InsertString(u"y", 1, 0, -1);
    esCaret step(&line, 1, ES_TRIM_NORMAL);
    line.CaretMove(39, 0, &step);
    EXPECT_EQ(step.Pos(), 3) << "the anchor is passed without counting";
}

// The caret goes into the first empty line of a new formula; an empty line takes it itself; with
// no empty line in any template nothing takes it and it stays.
TEST(LineCaretToEqBox, FirstEmptyBoxOfTheRange)
{
    FormulaLine empty(true);
    esCaret caret(empty.line, 5, ES_TRIM_NORMAL);
    EXPECT_EQ(empty.line->SetCaretToEqBox(caret, eRange(empty.line, 0, 5)), 1);
    ExpectAt(caret, {FormulaLine::Slot(empty.frac, 0), 0, 2}, "the empty numerator");

    FormulaLine full;
    esCaret stays(full.line, 5, ES_TRIM_NORMAL);
    EXPECT_EQ(full.line->SetCaretToEqBox(stays, eRange(full.line, 0, 5)), 0);
    ExpectAt(stays, {full.line, 5, 2}, "no empty box");
    // A range that stops before the templates finds nothing either.
    full.frac->box(1)->GetFirst()->DeleteForRange(0, 1, 1);
    EXPECT_EQ(full.line->SetCaretToEqBox(stays, eRange(full.line, 0, 1)), 0);
    EXPECT_EQ(full.line->SetCaretToEqBox(stays, eRange(full.line, 0, 5)), 1);
    ExpectAt(stays, {FormulaLine::Slot(full.frac, 1), 0, 2}, "the emptied denominator");

    // A box of two lines is searched downwards: the second line's template is found.
    FormulaLine deep;
    esEquBox* num = deep.frac->box(0);
    esEQLine* second = new esEQLine();
    num->Append(second);
    esTmplFrac* inner = new esTmplFrac();
    inner->CreateItem(0, &deep.fs.sheet());
    second->AppendChrObj(inner);
    FormulaLine::Slot(deep.frac, 1)->DeleteForRange(0, 1, 1);
    FormulaLine::Slot(deep.frac, 1)->InsertString(u"9", 1, 0, -1);
    esCaret down(deep.line, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(deep.line->SetCaretToEqBox(down, eRange(deep.line, 0, 5)), 1);
    ExpectAt(down, {FormulaLine::Slot(inner, 0), 0, 2}, "the nested template's numerator");

    linetest::PlainLine blank;
    esCaret own(&blank, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(blank.SetCaretToEqBox(own, eRange(&blank, 0, 0)), 1);
    EXPECT_EQ(own.Owner(), &blank);
}

namespace
{

// A line whose tabs have layout records with the given top-byte flags.
class LaidLine : public linetest::PlainLine
{
public:
    const tag_ZABC* GetLayoutRecords() const override { return records.size() == (size_t)m_nLength ? records.data() : nullptr; }
    std::vector<tag_ZABC> records;
};
} // namespace

// Each character class writes exactly the mark-up the format gives it.
TEST(LineMarkup, EscapesTokensAndPlainCharacters)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        DWORD flags;
        std::u16string eml;
    };
    const Case cases[] = {
        {"an empty line", u"", 0, u""},
        {"a backslash", u"a\\b", 0, u"a\\\\b"},
        {"a subscript group", u"x_{1}", 0, u"x\\_\\{1\\}"},
        {"all sixteen escapes", u"`$*@&^_#\\/<>{}[]", 0, u"\\`\\$\\*\\@\\&\\^\\_\\#\\\\\\/\\<\\>\\{\\}\\[\\]"},
        {"a visible space", u"a b", 2, u"a~b"},
        {"a plain space", u"a b", 0, u"a b"},
        {"other flag bits keep the space", u"a b", 0xFFFFFFFD, u"a b"},
        {"quote, percent, tilde and bar unescaped", u"\"%~|!'", 0, u"\"%~|!'"},
        {"characters above 126 unchanged", u"\u007F\u00E9\u4E2D\u2192", 0, u"\u007F\u00E9\u4E2D\u2192"},
        {"a tab", u"a\tb", 0, u"a[->]b"},
        {"a line break", u"a\nb", 0, u"a/b"},
        {"control codes write nothing", u"a\u0001\u0003\u000B\u001Fb", 0, u"ab"},
        {"object codes without objects write nothing", u"a\u0004\u0006\bb", 0, u"ab"},
    };
    for (const Case& c : cases)
    {
        linetest::PlainLine line;
        if (!c.text.empty()) line.InsertChar_Sub(0, c.text.data(), nullptr, (int)c.text.size());
        EXPECT_EQ(emltest::LineEml(line, c.flags), c.eml) << c.what;
    }
}

// A tab whose record carries both layout-tab bits writes "[~>]"; one bit alone is a plain tab.
TEST(LineMarkup, LayoutTabsByTheirRecordsFlags)
{
    struct Case
    {
        DWORD flags;
        std::u16string eml;
    };
    const Case cases[] = {{0x18000000, u"[~>]x"}, {0x08000000, u"[->]x"}, {0x10000000, u"[->]x"}, {0xFF000000, u"[~>]x"}};
    for (const Case& c : cases)
    {
        LaidLine line;
        line.InsertChar_Sub(0, u"\tx", nullptr, 2);
        line.records.assign(2, tag_ZABC{0, 0, 100});
        line.records[0].w |= c.flags;
        EXPECT_EQ(emltest::LineEml(line, 0), c.eml) << std::hex << c.flags;
    }
}

// A template writes its own group in the line's text; its boxes' lines write their text, "/"
// between the lines of one box, with the same escapes.
TEST(LineMarkup, TemplatesWriteTheirGroupsInPlace)
{
    FormulaLine f;
    FormulaLine::Slot(f.frac, 0)->InsertString(u"_", 1, 0, -1);
    const std::u16string eml = emltest::LineEml(*f.line, 0);
    EXPECT_EQ(eml.substr(0, 1), u"a");
    EXPECT_EQ(eml.back(), u'c');
    EXPECT_NE(eml.find(u"\\frac"), std::u16string::npos) << std::string(eml.begin(), eml.end());
    EXPECT_NE(eml.find(u"1\\_"), std::u16string::npos) << std::string(eml.begin(), eml.end());
    EXPECT_LT(eml.find(u"\\frac"), eml.find(u'b'));
    f.frac->box(1)->AddLines(1);
    f.frac->box(1)->GetLast()->InsertString(u"7", 1, 0, -1);
    const std::u16string two = emltest::LineEml(*f.line, 0);
    EXPECT_NE(two.find(u"2/7"), std::u16string::npos) << std::string(two.begin(), two.end());
}

namespace
{
// Backspace with the caret at `at` inside an open history of its own; the range the line
// answers. Undo must give the top line's stored bytes back, and redo the changed ones. The
// bytes are the file form, which a sheet asks for: without one, an open history's object
// identifiers would be written too.
struct Press
{
    Press(FormulaSheet& fs, esTextLine* top, const ePos& at) : history(&fs.sheet())
    {
        before = estest::StoreBytes(*top, &fs.sheet());
        range = eRange(at);
        handled = at.Owner()->OnKeyBackspace(range);
        after = estest::StoreBytes(*top, &fs.sheet());
        history.UndoLast();
        undone = estest::StoreBytes(*top, &fs.sheet());
        history.RedoLast();
        redone = estest::StoreBytes(*top, &fs.sheet());
    }
    linetest::OpenHistory history;
    std::vector<BYTE> before, after, undone, redone;
    eRange range;
    int handled;
};

esTmplAcc* Accent(esTextLine& line, WCHAR base, int marks)
{
    line.InsertString(&base, 1, 0, -1);
    for (int k = 0; k < marks; k++) line.InsertTopChar(line.length(), k + 1, nullptr);
    return static_cast<esTmplAcc*>(line.GetChrObj(line.length() - 1));
}

esTmplBrace* Brace(FormulaSheet& fs, esTextLine& line, WORD kinds, const char16_t* content)
{
    auto* brace = new esTmplBrace();
    brace->CreateItem(kinds, &fs.sheet());
    line.AppendChrObj(brace);
    if (*content) brace->box(0)->GetFirst()->InsertString(content, (int)std::u16string(content).size(), 0, -1);
    return brace;
}
} // namespace

// The key on ordinary characters: the only character clears the line; marks and anchors before
// the caret are passed over; each change is undone to the same bytes.
TEST(LineBackspace, CharactersAndAnchorsUndoneToTheSameBytes)
{
    FormulaSheet fs;
    {
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        line->InsertString(u"x", 1, 0, -1);
        Press p(fs, line, ePos(line, 1, ES_TRIM_NORMAL));
        EXPECT_EQ(p.handled, 1);
        EXPECT_EQ(p.after, estest::StoreBytes(*std::make_unique<esEQLine>(), &fs.sheet()))
            << "an empty line's bytes";
        EXPECT_EQ(p.undone, p.before);
        EXPECT_EQ(p.redone, p.after);
    }
    {
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        line->InsertString(u"ab", 2, 0, -1);
        ASSERT_EQ(line->AddChrObj(new esTableAnchor(), 2, nullptr), 1);
        line->InsertString(u"c", 1, 0, -1);
        Press p(fs, line, ePos(line, 3, ES_TRIM_NORMAL));
        EXPECT_EQ(p.handled, 1);
        EXPECT_EQ(eqtest::Text(*line), std::u16string(u"a") + line->GetAt(1) + u"c");
        EXPECT_EQ(p.range.GetStart(), 1);
        EXPECT_TRUE(p.range.IsEmpty());
        EXPECT_EQ(p.undone, p.before);
    }
}

// Accents come off one per press; the last press turns the template back into its character
// while a history is open, and selects it without one.
TEST(LineBackspace, StackedAccentsOnePerPress)
{
    FormulaSheet fs;
    for (int marks = 3; marks >= 1; marks--)
    {
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        line->InsertString(u"a", 1, 0, -1);
        Accent(*line, u'x', marks);
        Press p(fs, line, ePos(line, 2, ES_TRIM_NORMAL));
        EXPECT_EQ(p.handled, 1) << marks;
        if (marks > 1)
        {
            ASSERT_EQ(line->GetAt(1), ES_CHR_OBJECT);
            EXPECT_EQ(static_cast<esTmplAcc*>(line->GetChrObj(1))->GetMarkCount(), marks - 1);
        }
        else
            EXPECT_EQ(eqtest::Text(*line), u"ax");
        EXPECT_EQ(p.undone, p.before) << marks;
        EXPECT_EQ(p.redone, p.after) << marks;
    }
    linetest::PlainLine bare;
    Accent(bare, u'x', 1);
    eRange r{ePos(&bare, 1, ES_TRIM_NORMAL)};
    EXPECT_EQ(bare.OnKeyBackspace(r), 1);
    EXPECT_EQ(r.GetStart(), 0);
    EXPECT_EQ(r.GetEnd(), 1) << "without a history the accent is selected";
}

// Templates: boxes lead the caret back, an empty template is selected (and the next press
// selects it again, for the controller to delete), a closing delimiter goes and the caret enters.
TEST(LineBackspace, TemplateCases)
{
    {
        FormulaLine f;
        esTextLine* den = FormulaLine::Slot(f.frac, 1);
        eRange r{ePos(den, 0, ES_TRIM_NORMAL)};
        EXPECT_EQ(den->OnKeyBackspace(r), 1);
        ExpectAt(esCaret(r.pos1()), {FormulaLine::Slot(f.frac, 0), 1, 2}, "the numerator's end");
        eRange out{ePos(FormulaLine::Slot(f.frac, 0), 0, ES_TRIM_NORMAL)};
        EXPECT_EQ(FormulaLine::Slot(f.frac, 0)->OnKeyBackspace(out), 1);
        ExpectAt(esCaret(out.pos1()), {f.line, 1, 2}, "before a template with content");
        EXPECT_TRUE(out.IsEmpty());
        eRange after{ePos(f.line, 2, ES_TRIM_NORMAL)};
        EXPECT_EQ(f.line->OnKeyBackspace(after), 1);
        EXPECT_EQ(after.GetStart(), 1);
        EXPECT_EQ(after.GetEnd(), 2) << "a fraction behind the caret is selected";
    }
    {
        FormulaSheet fs;
        linetest::OpenHistory h(&fs.sheet());
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        line->InsertString(u"a", 1, 0, -1);
        auto* frac = new esTmplFrac();
        frac->CreateItem(0, &fs.sheet());
        line->AppendChrObj(frac);
        eRange r{ePos(FormulaLine::Slot(frac, 0), 0, ES_TRIM_NORMAL)};
        EXPECT_EQ(FormulaLine::Slot(frac, 0)->OnKeyBackspace(r), 1);
        EXPECT_EQ(r.GetLine1(), line);
        EXPECT_EQ(r.GetStart(), 1);
        EXPECT_EQ(r.GetEnd(), 2) << "an empty template is selected";
    }
    FormulaSheet fs;
    {
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        esTmplBrace* brace = Brace(fs, *line, 0x4484, u"x");
        Press p(fs, line, ePos(line, 1, ES_TRIM_NORMAL));
        EXPECT_EQ(p.handled, 1);
        EXPECT_EQ(p.range.GetLine1(), brace->box(0)->GetFirst());
        EXPECT_EQ(p.range.GetStart(), 1);
        EXPECT_EQ(p.undone, p.before);
        EXPECT_EQ(p.redone, p.after);
        EXPECT_NE(p.after, p.before) << "the right delimiter went";
    }
    {
        // No right delimiter to take: the caret goes to the end of the last box all the same.
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        esTmplBrace* brace = Brace(fs, *line, 0x4400, u"yz");
        eRange r{ePos(line, 1, ES_TRIM_NORMAL)};
        EXPECT_EQ(line->OnKeyBackspace(r), 1);
        EXPECT_EQ(r.GetLine1(), brace->box(0)->GetFirst());
        EXPECT_EQ(r.GetStart(), 2);
    }
    {
        // At the start of a brace with content and a left delimiter: the delimiter goes and the
        // caret leaves before the template.
        esFormulaBox box;
        esEQLine* line = new esEQLine();
        box.Append(line);
        line->InsertString(u"q", 1, 0, -1);
        esTmplBrace* brace = Brace(fs, *line, 0x4400, u"x");
        Press p(fs, line, ePos(brace->box(0)->GetFirst(), 0, ES_TRIM_NORMAL));
        EXPECT_EQ(p.handled, 1);
        EXPECT_EQ(p.range.GetLine1(), line);
        EXPECT_EQ(p.range.GetStart(), 1);
        EXPECT_TRUE(p.range.IsEmpty());
        EXPECT_EQ(brace->GetStyle() >> 8, 0) << "after the redo the left side is gone again";
        EXPECT_EQ(p.undone, p.before);
    }
}

// Refusals: a caret in another line, an object character without its object, the start of a
// line that is no template's.
TEST(LineBackspace, RefusedWhereTheLineHasNothingToDo)
{
    linetest::PlainLine a, b;
    a.InsertString(u"ab", 2, 0, -1);
    b.InsertString(u"c", 1, 0, -1);
    eRange other{ePos(&b, 1, ES_TRIM_NORMAL)};
    EXPECT_EQ(a.OnKeyBackspace(other), 0);
    const WCHAR lost = ES_CHR_OBJECT;
    a.InsertChar_Sub(2, &lost, nullptr, 1);
    eRange orphan{ePos(&a, 3, ES_TRIM_NORMAL)};
    EXPECT_EQ(a.OnKeyBackspace(orphan), 0);
    eRange start{ePos(&a, 0, ES_TRIM_NORMAL)};
    EXPECT_EQ(a.OnKeyBackspace(start), 0);
    EXPECT_EQ(eqtest::Text(a), std::u16string(u"ab") + lost);
}

// A span of characters becomes a string in faces that show it, recorded and undone; spans over
// objects, reversed spans and empty strings are refused with the text unchanged.
TEST(LineSpanReplace, ReplacesPlainSpansAndRefusesObjects)
{
    FormulaSheet fs;
    esFormulaBox box;
    esEQLine* line = new esEQLine();
    box.Append(line);
    line->InsertString(u"ab", 2, 0, -1);
    auto* frac = new esTmplFrac();
    frac->CreateItem(0, &fs.sheet());
    line->AppendChrObj(frac);
    line->InsertString(u"cd", 2, 0, -1);
    const std::vector<BYTE> start = estest::StoreBytes(*line, &fs.sheet());
    {
        linetest::OpenHistory h(&fs.sheet());
        EXPECT_EQ(line->Replace(0, 2, zwstr(u"sin"), &fs.sheet(), 0), 1);
        EXPECT_EQ(eqtest::Text(*line), u"sin\bcd");
        EXPECT_EQ(frac->Pos(), 3) << "the object behind moves with the change";
        EXPECT_EQ(line->Replace(4, 6, zwstr(u"x"), &fs.sheet(), 0xFFFF), 1);
        EXPECT_EQ(eqtest::Text(*line), u"sin\bx");
        h.UndoLast();
        EXPECT_EQ(estest::StoreBytes(*line, &fs.sheet()), start);
    }
    struct Refused
    {
        const char* what;
        int start, end;
        std::u16string text;
    };
    const Refused refused[] = {
        {"a span over the fraction", 1, 3, u"x"},
        {"the fraction alone", 2, 3, u"y"},
        {"an empty string", 0, 1, u""},
        {"a reversed span", 2, 1, u"z"},
        {"a span past the end", 3, 9, u"z"},
    };
    for (const Refused& r : refused)
    {
        EXPECT_EQ(line->Replace(r.start, r.end, zwstr(r.text.c_str()), &fs.sheet(), 0), 0) << r.what;
        EXPECT_EQ(estest::StoreBytes(*line, &fs.sheet()), start) << r.what;
    }
    ASSERT_EQ(line->GetChrObj(2), frac);
}

TEST(PhraseCapital, OnlySmallLettersTakeACapital)
{
    const struct
    {
        std::u16string text, want;
    } cases[] = {{u"sin", u"Sin"}, {u"sin2", u"sin2"}, {u"Sin", u"Sin"}, {u"", u""}, {u"a", u"A"}, {u"\u00E9t", u"\u00E9t"}};
    for (const auto& c : cases)
    {
        esPhrase phrase(c.text.c_str());
        phrase.CheckFirstCapital();
        EXPECT_EQ(std::u16string((const char16_t*)phrase.m_strText, (size_t)phrase.m_strText.GetLength()), c.want);
    }
}

// The walks: a line with a table whose cell line holds a fraction is walked line by line, each
// once; a callback answering 0 ends the walk at once; skipping templates leaves their lines out.
TEST(LineWalks, AllLinesOnceEachAndSubLinesOfARange)
{
    // The anchor does not own its table: the test does, and outlives the line.
    auto tableOwner = std::make_unique<esDataTable>();
    FormulaLine f;
    auto* anchor = new esTableAnchor();
    esDataTable* table = tableOwner.get();
    table->SetGrid(2, 1);
    anchor->SetTable(table);
    ASSERT_EQ(f.line->AddChrObj(anchor, 0, nullptr), 1);
    esTextLine* cell = table->GetFirstCell()->GetFirst();
    ASSERT_NE(cell, nullptr);
    auto* inner = new esTmplFrac();
    inner->CreateItem(0, &f.fs.sheet());
    cell->AppendChrObj(inner);

    std::vector<esTextLine*> seen;
    EXPECT_EQ(f.line->EnumAllTextLines([&](esTextLine* l) { return seen.push_back(l), 1; }, 0), 0);
    std::vector<esTextLine*> want = {f.line};
    for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext)
    {
        want.push_back(c->GetFirst());
        if (c->GetFirst() == cell)
        {
            want.push_back(FormulaLine::Slot(inner, 0));
            want.push_back(FormulaLine::Slot(inner, 1));
        }
    }
    for (esTextItem* item : {static_cast<esTextItem*>(f.frac), static_cast<esTextItem*>(f.script)})
        for (int k = 0; k < item->GetBoxCount(); k++) want.push_back(FormulaLine::Slot(item, k));
    std::vector<esTextLine*> a = seen, b = want;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end()) << "no line twice";

    int calls = 0;
    EXPECT_EQ(f.line->EnumAllTextLines([&](esTextLine*) { return ++calls, 0; }, 0), 1);
    EXPECT_EQ(calls, 1);
    std::vector<esTextLine*> skipped;
    f.line->EnumAllTextLines([&](esTextLine* l) { return skipped.push_back(l), 1; }, 1);
    EXPECT_EQ(skipped.size(), 3u) << "the line and the table's two cell lines";

    // Sub-lines: a range over the fraction alone gives its two lines, whole.
    std::vector<esTextLine*> subs;
    const int fracAt = f.frac->Pos();
    EXPECT_EQ(f.line->EnumSubLines(eRange(f.line, fracAt, fracAt + 1), [&](const eRange& r) {
        EXPECT_EQ(r.GetStart(), 0);
        EXPECT_EQ(r.GetEnd(), r.GetLine1()->length());
        return subs.push_back(r.GetLine1()), 0;
    }), 0);
    EXPECT_EQ(subs, (std::vector<esTextLine*>{FormulaLine::Slot(f.frac, 0), FormulaLine::Slot(f.frac, 1)}));
    int none = 0;
    EXPECT_EQ(f.line->EnumSubLines(eRange(f.line, 1, 2), [&](const eRange&) { return ++none, 0; }), 0);
    EXPECT_EQ(none, 0) << "a range over a character selects no object";
    EXPECT_EQ(f.line->EnumSubLines(eRange(f.line, 0, f.line->length()), [&](const eRange&) { return ++none, 1; }), 1);
    EXPECT_EQ(none, 1);
}

// A box style applied along a line reaches the framed boxes of that style in the line and in its
// templates' lines, only while a history is open; a box with sides of its own keeps its style.
TEST(LineBoxStyle, ReachesFramedBoxesInTheLineAndItsTemplates)
{
    FormulaLine f;
    auto framed = [&f](WORD kind) {
        auto* b = new esTmplBox();
        b->AddChild(1, 24);
        b->SetStyle(kind);
        b->m_wBoxStyle = 0;
        return b;
    };
    esTmplBox* plain = framed(0);
    esTmplBox* sided = framed(0x0005);
    esTmplBox* nested = framed(0);
    f.line->AppendChrObj(plain);
    f.line->AppendChrObj(sided);
    FormulaLine::Slot(f.frac, 0)->AppendChrObj(nested);
    esPropManager bag(&f.fs.sheet());
    bag.GetPropGroup(0x6100, nullptr)->UpdateItem(24837, (DWORD)0x0000FF, 1);
    {
        // Without a history nothing changes.
        esUndo* open = esObject::SetActiveUndo(nullptr);
        f.line->ApplyTmplBoxStyle(&bag, 0);
        esObject::SetActiveUndo(open);
        EXPECT_EQ(plain->m_wBoxStyle, 0);
        EXPECT_EQ(nested->m_wBoxStyle, 0);
    }
    f.line->ApplyTmplBoxStyle(&bag, 0);
    EXPECT_NE(plain->m_wBoxStyle, 0);
    EXPECT_NE(nested->m_wBoxStyle, 0) << "the box in the numerator";
    EXPECT_EQ(sided->m_wBoxStyle, 0) << "a box with sides of its own";
    EXPECT_EQ(f.fs.sheet().m_boxSheet[plain->m_wBoxStyle]->m_crBorder, 0x0000FFu);
}

// A typed word completed by a phrase: a typed backslash joins the span, a capitalised word gives
// a plain phrase its capital (the dictionary's phrase keeping its own), an empty word gets the
// phrase inserted (undone with the history), a function phrase becomes its template; spans with
// blanks or out of order are refused.
TEST(LinePhrase, CompletesTheTypedWord)
{
    FormulaSheet fs;
    auto make = [](esFormulaBox& box, const std::u16string& text) {
        esEQLine* line = new esEQLine();
        box.Append(line);
        if (!text.empty()) line->InsertString(text.data(), (int)text.size(), 0, -1);
        return line;
    };
    struct Case
    {
        const char* what;
        std::u16string typed;
        int start;
        std::u16string phrase;
        int result;
        std::u16string text;
        int caret;
    };
    const Case cases[] = {
        {"a typed backslash joins the span", u"x+\\al", 3, u"\\alpha", 1, u"x+\\alpha", 8},
        {"a backslash at the start stays out", u"\\\\al", 1, u"\\beta", 1, u"\\\\beta", 6},
        {"a capitalised word gives the phrase a capital", u"Exa", 0, u"example", 1, u"Example", 7},
        {"a small word keeps the phrase small", u"exa", 0, u"example", 1, u"example", 7},
        {"a word of mixed case keeps it too", u"EXa", 0, u"example", 1, u"example", 7},
        {"an empty word gets the phrase", u"a+", 2, u"sin", 1, u"a+sin", 5},
        {"a word that reads so already keeps its text", u"sin", 0, u"sin", 1, u"sin", 3},
        {"a blank in the span", u"a b", 0, u"abc", 0, u"a b", 3},
        {"a start behind the caret", u"ab", 3, u"abc", 0, u"ab", 2},
        {"a start before the text", u"ab", -1, u"abc", 0, u"ab", 2},
    };
    for (const Case& c : cases)
    {
        linetest::OpenHistory history(&fs.sheet());
        esFormulaBox box;
        esEQLine* line = make(box, c.typed);
        esCaret caret(line, line->length(), ES_TRIM_NORMAL);
        esPhrase phrase(c.phrase.c_str());
        EXPECT_EQ(line->InsertByPhrase(&phrase, &caret, c.start, &fs.sheet()), c.result) << c.what;
        EXPECT_EQ(eqtest::Text(*line), c.text) << c.what;
        EXPECT_EQ(caret.Owner(), line) << c.what;
        EXPECT_EQ(caret.Pos(), c.caret) << c.what;
        EXPECT_EQ(std::u16string((const char16_t*)phrase.m_strText, (size_t)phrase.m_strText.GetLength()), c.phrase)
            << c.what << ": the dictionary's phrase is left alone";
        if (c.result && c.text != c.typed)
        {
            history.UndoLast();
            EXPECT_EQ(eqtest::Text(*line), c.typed) << c.what << ": undone";
        }
    }
    {
        // A function phrase: the typed word goes and the template stands in its place, the caret
        // in its first box.
        linetest::OpenHistory history(&fs.sheet());
        esFormulaBox box;
        esEQLine* line = make(box, u"2lo");
        esCaret caret(line, 3, ES_TRIM_NORMAL);
        esPhrase log(u"log");
        log.m_wFlags = 0x0882;
        EXPECT_EQ(line->InsertByPhrase(&log, &caret, 1, &fs.sheet()), 1);
        ASSERT_EQ(line->length(), 2);
        ASSERT_EQ(line->GetAt(1), ES_CHR_OBJECT);
        esChrObj* obj = line->GetChrObj(1);
        ASSERT_TRUE(obj && obj->isKindOf(esTmplFunc::ID()));
        EXPECT_EQ(caret.Owner(), static_cast<esTextItem*>(obj)->box(0)->GetFirst());
        EXPECT_EQ(caret.Pos(), 0);
    }
}
