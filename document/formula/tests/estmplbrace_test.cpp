#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/testing/esline_fixture.h"
#include "document/core/esrender.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
const BoxSize kBox{500, 800, 200};

// A pair of the kind whose box holds the text in one laid-out line.
std::unique_ptr<esTmplBrace> MakePair(FormulaSheet& fs, WORD kind, const std::u16string& text = u"1",
                                      BoxSize size = kBox)
{
    auto brace = NewTemplate<esTmplBrace>(fs, kind);
    FillText(brace->box(0), text, size, fs.templateFont);
    return brace;
}

void AddLine(FormulaSheet& fs, esTmplBrace& brace, const std::u16string& text, BoxSize size = kBox)
{
    auto* line = new eqtest::MeasuredLine(text, size.width, size.ascent, size.descent, fs.templateFont);
    line->m_wFont = fs.templateFont;
    brace.box(0)->Append(line);
    brace.box(0)->SetModifiedFlags(0);
}

// The width of a side's glyph as layout measures it: the face's box times the side's scale.
int GlyphWidth(FormulaSheet& fs, WORD glyph, float scale)
{
    esExtraMaker maker(nullptr, fs.sheet().GetFont(fs.templateFont, 1.0f));
    return (int)(maker.MeasureChar(glyph).X * scale);
}

std::vector<WORD> Codes(const esExtraItem* item)
{
    return item && item->GetCodes() ? std::vector<WORD>(item->GetCodes(), item->GetCodes() + item->GetCount())
                                    : std::vector<WORD>();
}

float XScale(const esExtraItem* item)
{
    Gdiplus::REAL e[6];
    item->GetMatrix().GetElements(e);
    return e[0];
}

// An open history over the formula sheet, replaying its newest set backward.
struct OpenHistory : linetest::OpenHistory
{
    explicit OpenHistory(esStyleSheet& sheet) : linetest::OpenHistory(&sheet) {}

    int Records()
    {
        esUnRecoder* set = undo.GetCurRec();
        int n = 0;
        for (esUnBase* r = set ? set->GetFirst() : nullptr; r; r = r->m_pNext)
            n++;
        return n;
    }
};
} // namespace

// Every delimiter character sets its byte on either side and keeps the other; 0 clears a side
// and succeeds, a character that is no delimiter clears it and fails.
TEST(BracePairSides, EveryCharacterOnEachSide)
{
    const struct
    {
        WCHAR ch;
        BYTE side;
    } table[] = {
        {u'(', 0x44},   {0xFF08, 0x44}, {u')', 0xC4},   {0xFF09, 0xC4}, {u'<', 0x38},
        {0x2329, 0x38}, {u'>', 0xB8},   {0x232A, 0xB8}, {u'[', 0x22},   {u']', 0xA2},
        {u'{', 0x11},   {u'}', 0x91},   {u'|', 0x35},   {0x2016, 0x36}, {0x2308, 0x2B},
        {0x2309, 0xAB}, {0x230A, 0x2A}, {0x230B, 0xAA}, {0x27E6, 0x27}, {0x27E7, 0xA7},
    };
    for (const auto& c : table)
    {
        esTmplBrace brace;
        brace.SetStyle(0x00C4);
        EXPECT_EQ(1, brace.SetLeftBrace(c.ch)) << std::hex << (int)c.ch;
        EXPECT_EQ((WORD)((c.side << 8) | 0xC4), brace.GetStyle()) << std::hex << (int)c.ch;
        brace.SetStyle(0x4400);
        EXPECT_EQ(1, brace.SetRightBrace(c.ch));
        EXPECT_EQ((WORD)(0x4400 | c.side), brace.GetStyle()) << std::hex << (int)c.ch;
    }
    esTmplBrace brace;
    brace.SetStyle(0x44C4);
    EXPECT_EQ(1, brace.SetLeftBrace(0));
    EXPECT_EQ(0x00C4, brace.GetStyle());
    brace.SetStyle(0x44C4);
    EXPECT_EQ(0, brace.SetRightBrace(u'x'));
    EXPECT_EQ(0x4400, brace.GetStyle());
    EXPECT_EQ(0, brace.SetLeftBrace(u'x'));
    EXPECT_EQ(0, brace.GetStyle());
}

// Plain text writes each shape's own characters around the box; calculator text knows the
// ordinary brackets and bars only.
TEST(BracePairText, PlainAndCalculatorTexts)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        std::u16string text;
    } plain[] = {
        {0x0000, u"1"},
        {0x1191, u"{1}"},
        {0x22A2, u"[1]"},
        {0x2333, u"\u30141\u3015"},
        {0x44C4, u"(1)"},
        {0x35B5, u"|1|"},
        {0x36B6, u"\u20161\u2016"},
        {0x27A7, u"[[1]]"},
        {0x38B8, u"\u30081\u3009"},
        {0x39B9, u"\u300A1\u300B"},
        {0x2AAA, u"\u300C1\u300D"},
        {0x2BAB, u"\u300C1\u300D"},
        {0x1100, u"{1"},
        {0x00C4, u"1)"},
        {0x0C0C, u"(1)"},
    };
    for (const auto& c : plain)
        EXPECT_EQ(c.text, eqtest::PlainText(*MakePair(fs, c.kind))) << std::hex << c.kind;

    const struct
    {
        WORD kind;
        int ok;
        std::u16string calc;
    } calc[] = {
        {0x35B5, 1, u"abs(x+1)"}, {0x44C4, 1, u"(x+1)"}, {0x22A2, 1, u"(x+1)"}, {0x1191, 1, u"(x+1)"},
        {0x0000, 1, u"x+1"},      {0x22C4, 0, u""},      {0x7AFA, 0, u""},      {0xFAFA, 0, u""},
        {0x36B6, 0, u""},         {0x38B8, 0, u""},
    };
    for (const auto& c : calc)
    {
        int ok = -1;
        const std::u16string s = Calc(*MakePair(fs, c.kind, u"x+1"), &ok);
        EXPECT_EQ(c.ok, ok) << std::hex << c.kind;
        if (c.ok)
        {
            EXPECT_EQ(c.calc, s) << std::hex << c.kind;
        }
    }
    EXPECT_EQ(u"abs(x)", Calc(*MakePair(fs, 0x35B5, u"x")));
}

// EML: "\brac" with the box, "*type" with both sides' codes (":" for a side without one), none
// when neither side has a code.
TEST(BracePairText, EmlTypeParameter)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        const char16_t* type;
    } cases[] = {
        {0x1100, u"{:"}, {0x44C4, u"()"},     {0x36B6, u"\\|\\|"}, {0x2AAA, u"bd"},
        {0x2BAB, u"pq"}, {0x23A3, u"\\(\\)"}, {0x39B9, u"\\<\\>"}, {0x27A7, u"\\[\\]"},
        {0x00C4, u":)"}, {0x0000, nullptr},   {0x0C0C, nullptr},
    };
    for (const auto& c : cases)
    {
        auto brace = MakePair(fs, c.kind);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(*brace, sheet);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(u"\\brac", node->GetName());
        const ndLine* first = dynamic_cast<const ndLine*>(node->GetChildren().first());
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(u"1", dynamic_cast<const ndTxt*>(first->GetNodes().first())->GetText());
        if (!c.type)
        {
            EXPECT_EQ(nullptr, node->GetFirstPrm()) << std::hex << c.kind;
            continue;
        }
        ASSERT_NE(nullptr, node->GetFirstPrm()) << std::hex << c.kind;
        EXPECT_EQ(u"*type", node->GetFirstPrm()->GetName());
        EXPECT_EQ(c.type, node->GetFirstPrm()->GetValue()) << std::hex << c.kind;
    }
}

TEST(BracePairText, ConditionText)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        std::u16string text;
        int require;
        int expected;
    } cases[] = {
        {0x44C4, u"x>0", 1, 1},      {0x44C4, u"x", 1, 0},     {0x44C4, u"x>0,y", 1, 0},
        {0x44C4, u"y,x>0", 1, 1},    {0x22A2, u"x>0", 1, 0},   {0x22A2, u"x>0", 0, 1},
        {0x44C4, u"x>", 1, 0},       {0x44C4, u">0", 1, 0},    {0x44C4, u"x \u22650", 1, 0},
        {0x44C4, u"x\u22640", 1, 1}, {0x44C4, u"1<x<2", 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MakePair(fs, c.kind, c.text)->IsConditionText(c.require))
            << std::hex << c.kind << " " << c.text.size();
    esTmplBrace none;
    none.SetStyle(0x44C4);
    EXPECT_EQ(0, none.IsConditionText(1));
}

// Typing a closing delimiter fills a free right side after an opening one; an opening delimiter
// fills a free left side before a closing one. Each change records the old kind, which undo
// brings back; a refusal records nothing.
TEST(BracePairEditing, CloseAndRemoveSidesWithUndo)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        WORD chars;
        int right;
        WORD after;
    } closes[] = {
        {0x4400, 0x00C4, 1, 0x44C4}, {0x0000, 0x00A2, 1, 0x00A2}, {0x00C4, 0x4400, 0, 0x44C4},
        {0x0000, 0x2200, 0, 0x2200}, {0x44C4, 0x00A2, 1, 0},      {0xC400, 0x00C4, 1, 0},
        {0x4B00, 0x00C4, 1, 0},      {0x0044, 0x4400, 0, 0},      {0x44C4, 0x4400, 0, 0},
    };
    for (const auto& c : closes)
    {
        auto brace = MakePair(fs, c.kind);
        AddLine(fs, *brace, u"2");
        OpenHistory history(fs.sheet());
        brace->EraseModifyFlags(0);
        esTextLine* caret = brace->CloseBrace(c.chars, c.right);
        if (!c.after)
        {
            EXPECT_EQ(nullptr, caret) << std::hex << c.kind << " " << c.chars;
            EXPECT_EQ(c.kind, brace->GetStyle());
            EXPECT_EQ(0, history.Records());
            continue;
        }
        EXPECT_EQ(c.right ? brace->box(0)->GetLast() : brace->box(0)->GetFirst(), caret);
        EXPECT_EQ(c.after, brace->GetStyle()) << std::hex << c.kind << " " << c.chars;
        EXPECT_TRUE(brace->IsModified());
        EXPECT_EQ(1, history.Records());
        history.UndoLast();
        EXPECT_EQ(c.kind, brace->GetStyle()) << std::hex << c.kind;
    }

    const struct
    {
        WORD kind;
        int right;
        WORD after;
    } removes[] = {
        {0x44C4, 1, 0x4400}, {0x44C4, 0, 0x00C4}, {0x4400, 0, 0x0000},
        {0x1100, 0, 0x0000}, {0x4400, 1, 0xFFFF}, {0x4444, 1, 0xFFFF},
        {0xC4C4, 0, 0xFFFF}, {0x4BAB, 1, 0xFFFF}, {0x0000, 0, 0xFFFF},
    };
    for (const auto& c : removes)
    {
        auto brace = MakePair(fs, c.kind);
        OpenHistory history(fs.sheet());
        esTextLine* caret = brace->RemoveBrace(c.right);
        if (c.after == 0xFFFF)
        {
            EXPECT_EQ(nullptr, caret) << std::hex << c.kind;
            EXPECT_EQ(c.kind, brace->GetStyle());
            EXPECT_EQ(0, history.Records());
            continue;
        }
        EXPECT_NE(nullptr, caret);
        EXPECT_EQ(c.after, brace->GetStyle()) << std::hex << c.kind;
        history.UndoLast();
        EXPECT_EQ(c.kind, brace->GetStyle()) << std::hex << c.kind;
    }
}

// A pair without delimiters gives up its only line; a lone left curly bracket whose lines are
// conditions lines them up and spaces them apart; other pairs stay.
TEST(BracePairCorrection, NoDelimitersAndCases)
{
    FormulaSheet fs;
    auto bare = MakePair(fs, 0, u"ab");
    esTextLine* line = bare->Correction(&fs.sheet(), 0);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(u"ab", LineText(line));
    EXPECT_EQ(nullptr, bare->box(0)->GetFirst());
    delete line;

    auto twoLines = MakePair(fs, 0, u"a");
    AddLine(fs, *twoLines, u"b");
    EXPECT_EQ(nullptr, twoLines->Correction(&fs.sheet(), 0));
    EXPECT_EQ(2u, twoLines->box(0)->GetLineCount());

    auto cases = MakePair(fs, 0x1100, u"x+1,x>0");
    AddLine(fs, *cases, u"0,x<0");
    EXPECT_EQ(200, cases->box(0)->m_nLineOffset);
    EXPECT_EQ(nullptr, cases->Correction(&fs.sheet(), 0));
    EXPECT_EQ(400, cases->box(0)->m_nLineOffset);
    EXPECT_EQ(u"x+1,\tx>0", LineText(cases->box(0)->GetFirst()));
    EXPECT_EQ(u"0,\tx<0", LineText(cases->box(0)->GetLast()));

    // A second line that is no condition keeps the gap and every line as it was.
    auto broken = MakePair(fs, 0x1100, u"x+1,x>0");
    AddLine(fs, *broken, u"0,x");
    EXPECT_EQ(nullptr, broken->Correction(&fs.sheet(), 0));
    EXPECT_EQ(200, broken->box(0)->m_nLineOffset);
    EXPECT_EQ(u"x+1,x>0", LineText(broken->box(0)->GetFirst()));

    // A condition in a pair of parentheses at the end counts as ")".
    auto paren = MakePair(fs, 0x1100, u"x+1");
    auto* inner = new esTmplBrace;
    inner->CreateItem(0x44C4, &fs.sheet());
    inner->box(0)->GetFirst()->InsertString(u"x>0", 3, fs.templateFont, -1);
    paren->box(0)->GetFirst()->AppendChrObj(inner);
    AddLine(fs, *paren, u"0(x<0)");
    EXPECT_EQ(nullptr, paren->Correction(&fs.sheet(), 0));
    EXPECT_EQ(400, paren->box(0)->m_nLineOffset);
    EXPECT_EQ(u"x+1\t\b", LineText(paren->box(0)->GetFirst()));
    EXPECT_EQ(u"0\t(x<0)", LineText(paren->box(0)->GetLast()));

    // Too short a first line, a single line, or another kind: nothing.
    for (WORD kind : {0x1100, 0x1191})
    {
        auto other = MakePair(fs, kind, kind == 0x1100 ? u"x," : u"x+1,x>0");
        AddLine(fs, *other, u"0,x<0");
        EXPECT_EQ(nullptr, other->Correction(&fs.sheet(), 0));
        EXPECT_EQ(200, other->box(0)->m_nLineOffset) << std::hex << kind;
    }
}

// The stored form is the item's; anything but one box raises the memory exception.
TEST(BracePairStorage, OneBoxOnly)
{
    FormulaSheet fs;
    auto brace = MakePair(fs, 0x44C4, u"12");
    const std::vector<BYTE> bytes = estest::StoreBytes(*brace);
    ASSERT_GT(bytes.size(), 7u);
    EXPECT_EQ(19, bytes[0]);
    EXPECT_EQ(1, bytes[6]);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadsBack(bytes, 0x44C4, *brace));
    for (BYTE count : {0, 2})
    {
        std::vector<BYTE> other = bytes;
        other[6] = count;
        if (count == 2)
        {
            // The same box twice.
            other.insert(other.end(), bytes.begin() + 7, bytes.end());
        }
        else
            other.resize(7);
        EXPECT_TRUE(LoadRefused<esTmplBrace>(other)) << (int)count;
    }
}

// The EQ field's brackets: the bracket switch's characters, parentheses by default, an array's
// columns joined with spaces; a box without lines is refused.
TEST(BracePairCreation, EqFieldSwitches)
{
    FormulaSheet fs;
    auto source = [&](std::initializer_list<std::u16string> lines)
    {
        auto* b = new esEquBox;
        for (const auto& t : lines)
        {
            auto* l = new esEQLine;
            if (!t.empty()) l->InsertString(t.data(), (int)t.size(), fs.templateFont, -1);
            b->Append(l);
        }
        return std::unique_ptr<esEquBox>(b);
    };
    {
        auto src = source({u"a", u"", u"b"});
        esTmplBrace brace;
        ASSERT_EQ(1, brace.CreateForMSEQ(src.get(), &fs.sheet(), 0x50005B5D));
        EXPECT_EQ(0x22A2, brace.GetStyle());
        EXPECT_EQ(2u, brace.box(0)->GetLineCount());
        EXPECT_EQ(8, brace.box(0)->GetFlags());
        EXPECT_EQ(200, brace.box(0)->m_nLineOffset);
        EXPECT_EQ(0u, src->GetLineCount());
    }
    {
        auto src = source({u"a"});
        esTmplBrace brace;
        ASSERT_EQ(1, brace.CreateForMSEQ(src.get(), &fs.sheet(), 0x50000000));
        EXPECT_EQ(0x44C4, brace.GetStyle());
    }
    {
        auto src = source({u"a", u"b", u"c", u"d", u"e"});
        esTmplBrace brace;
        ASSERT_EQ(1, brace.CreateForMSEQ(src.get(), &fs.sheet(), 0x60020002));
        EXPECT_EQ(0, brace.GetStyle());
        EXPECT_EQ(40, brace.box(0)->GetFlags());
        ASSERT_EQ(3u, brace.box(0)->GetLineCount());
        EXPECT_EQ(u"a b", LineText(brace.box(0)->GetFirst()));
        EXPECT_EQ(u"e", LineText(brace.box(0)->GetLast()));
    }
    {
        auto src = source({u"a", u"b", u"c"});
        esTmplBrace brace;
        ASSERT_EQ(1, brace.CreateForMSEQ(src.get(), &fs.sheet(), 0x60030003));
        EXPECT_EQ(24, brace.box(0)->GetFlags());
        EXPECT_EQ(u"a b c", LineText(brace.box(0)->GetFirst()));
    }
    auto empty = std::make_unique<esEquBox>();
    esTmplBrace refused;
    EXPECT_EQ(0, refused.CreateForMSEQ(empty.get(), &fs.sheet(), 0x50000000));
    EXPECT_EQ(0, refused.CreateForMSEQ(nullptr, &fs.sheet(), 0x50000000));
}

// Layout on the test sheet (asc 800, desc 200, Ha 1000: the gap G is 100 and the axis 300 above
// the baseline).
TEST(BracePairLayout, NoDelimiters)
{
    FormulaSheet fs;
    auto brace = MakePair(fs, 0);
    brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    ABC abc;
    brace->GetABCWidths(&abc);
    EXPECT_EQ(0, abc.abcA);
    EXPECT_EQ(500u, abc.abcB);
    EXPECT_EQ(800, brace->m_nAscent);
    EXPECT_EQ(200, brace->m_nDescent);
    EXPECT_EQ(nullptr, brace->GetBezierBox());

    // In a paragraph the content keeps Ha / 50 on each side.
    esPara para;
    auto held = MakePair(fs, 0, u"1", {500, 800, 0});
    esTmplBrace* raw = held.release();
    para.AppendChrObj(raw);
    raw->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    raw->GetABCWidths(&abc);
    EXPECT_EQ(20, abc.abcA);
    EXPECT_EQ(20, abc.abcC);
    EXPECT_EQ(540u, abc.abcB);
    EXPECT_EQ(20, raw->box(0)->m_nX);
    // Outside a formula box the font's descent is kept.
    EXPECT_EQ(200, raw->m_nDescent);
}

TEST(BracePairLayout, BalanceStretchModesAndWidths)
{
    FormulaSheet fs;
    esStyleSheet& sheet = fs.sheet();
    ASSERT_EQ(20, sheet.m_wFormulaSpacing);
    const int lw = GlyphWidth(fs, 0xF0EE, 0.8f);
    ASSERT_GT(lw, 0);
    const struct
    {
        WORD kind;
        DWORD modes;
        BoxSize box;
        int ascent, descent, boxY, top, bottom;
    } cases[] = {
        // Even parts: nothing moves; the extent is the template's height.
        {0x44C4, 0x65, {500, 800, 200}, 800, 200, 0, 0, 1000},
        // Parts 600 and 500 differ by less than 20 % of Ha: balanced whatever the mode.
        {0x44C4, 0x65, {500, 900, 200}, 900, 300, 0, 0, 1200},
        {0x44C4, 0xFF, {500, 900, 200}, 900, 300, 0, 0, 1200},
        // Parts 1200 and 500: mode 0 balances, 1 adds Ha / 5 below, 2 as 1 then centres the
        // extent on the axis, 3 centres the content on the axis.
        {0x44C4, 0x00, {500, 1500, 200}, 1500, 900, 0, 0, 2400},
        {0x44C4, 0x04, {500, 1500, 200}, 1500, 400, 0, 0, 1900},
        {0x44C4, 0x08, {500, 1500, 200}, 1500, 400, 0, 500, 1900},
        {0x44C4, 0x0C, {500, 1500, 200}, 1150, 550, 0, 0, 1700},
        // The class of a pair is its larger side's: a curly bracket with a parenthesis reads
        // the curly bits.
        {0x11C4, 0x04, {500, 1500, 200}, 1500, 900, 0, 0, 2400},
        // Bars shorter than 1.65 Ha lose a twentieth of the shortfall at each end; a lone right
        // bar grows the template by it instead.
        {0x35B5, 0x65, {500, 800, 200}, 800, 200, 0, 32, 968},
        {0x0035, 0x65, {500, 800, 200}, 1125, 525, 325, 0, 1650},
    };
    for (const auto& c : cases)
    {
        sheet.m_dwFormulaOptions = (sheet.m_dwFormulaOptions & ~0xFFu) | c.modes;
        auto brace = MakePair(fs, c.kind, u"1", c.box);
        brace->RecalcLayout(nullptr, &sheet, 0, 1.0f);
        EXPECT_EQ(c.ascent, brace->m_nAscent) << std::hex << c.kind << " " << c.modes << " " << c.box.ascent;
        EXPECT_EQ(c.descent, brace->m_nDescent)
            << std::hex << c.kind << " " << c.modes << " " << c.box.ascent;
        EXPECT_EQ(c.boxY, brace->box(0)->m_nY) << std::hex << c.kind << " " << c.modes;
        EXPECT_EQ(c.top, brace->m_rcLeft.top) << std::hex << c.kind << " " << c.modes;
        EXPECT_EQ(c.bottom, brace->m_rcLeft.bottom) << std::hex << c.kind << " " << c.modes;
        EXPECT_EQ(brace->m_rcLeft.top, brace->m_rcRight.top);
        EXPECT_EQ(brace->m_rcLeft.bottom, brace->m_rcRight.bottom);
        ABC abc;
        brace->GetABCWidths(&abc);
        EXPECT_EQ(50, abc.abcA);
        EXPECT_EQ(50, abc.abcC);
        EXPECT_EQ(brace->m_rcRight.right, (int)abc.abcB);
        const int left = brace->m_rcLeft.right, right = brace->m_rcRight.right - brace->m_rcRight.left;
        EXPECT_EQ(left + 500 + 100, brace->m_rcRight.left);
        EXPECT_EQ(50 + left, brace->box(0)->m_nX);
        if (c.kind == 0x0035)
        {
            EXPECT_EQ(0, left);
        }
        if (c.kind == 0x44C4 && c.bottom == 1000)
        {
            EXPECT_EQ(lw, left);
        }
        if (c.kind == 0x44C4)
        {
            EXPECT_EQ(left, right);
        }
    }
    sheet.m_dwFormulaOptions = 0xDD65;

    // The scale of a side: angle brackets keep their size; others grow with the height up to 1.
    auto brace = MakePair(fs, 0x44C4);
    brace->RecalcLayout(nullptr, &sheet, 0, 1.0f);
    EXPECT_FLOAT_EQ(0.8f, brace->GetBraceScale(0x44, 1000));
    EXPECT_FLOAT_EQ(1.0f, brace->GetBraceScale(0x38, 1000));
    EXPECT_FLOAT_EQ(1.0f, brace->GetBraceScale(0xB9, 1000));
    auto tall = MakePair(fs, 0x44C4, u"1", {500, 3000, 1000});
    tall->RecalcLayout(nullptr, &sheet, 0, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, tall->GetBraceScale(0x44, 1000));
    EXPECT_EQ(GlyphWidth(fs, 0xF0EE, 1.0f), tall->m_rcLeft.right);
    EXPECT_EQ(0, brace->CalcBraceWidth(nullptr, 0x0C, fs.sheet().GetFont(fs.templateFont, 1.0f)));
}

// A box of several lines is centred on the font's own extent; a lone left curly bracket over
// such a box trims its extent by what the outer lines reach beyond the font, less the gap.
TEST(BracePairLayout, SeveralLines)
{
    FormulaSheet fs;
    for (WORD kind : {0x44C4, 0x1100})
    {
        auto brace = MakePair(fs, kind);
        AddLine(fs, *brace, u"2");
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        esEquBox* b = brace->box(0);
        const int d = (std::max(b->m_nAscent, 800) + std::max(b->m_nDescent, 200) - 1000) / 2;
        ASSERT_GE(d, 0);
        EXPECT_EQ(800 + d, brace->m_nAscent);
        EXPECT_EQ(200 + d, brace->m_nDescent);
        EXPECT_EQ(0, b->m_nY);
        if (kind == 0x44C4)
        {
            EXPECT_EQ(0, brace->m_rcLeft.top);
            EXPECT_EQ(brace->Height(), brace->m_rcLeft.bottom);
            continue;
        }
        const int s = std::min(static_cast<esEQLine*>(b->GetFirst())->GetTopOver(800),
                               static_cast<esEQLine*>(b->GetLast())->GetBottomOver(200));
        const int cut = s > 100 ? s - 100 : 0;
        EXPECT_EQ(cut, brace->m_rcLeft.top);
        EXPECT_EQ(brace->Height() - cut, brace->m_rcLeft.bottom);
        EXPECT_EQ(0, brace->m_rcRight.right - brace->m_rcRight.left);
    }
}

// The glyphs each side draws: the right side first, mirrored; tall curly brackets from four
// pieces, tall square brackets from three, tall parentheses from three pieces once four widths
// and a bit are less than the height; short ones one stretched glyph.
TEST(BracePairDrawing, PiecesFollowTheHeight)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        BoxSize box;
        std::vector<WORD> left;
        std::vector<WORD> right;
    } cases[] = {
        {0x44C4, {500, 800, 200}, {0xF0EE}, {0xF0EE}},
        {0x22A2, {500, 800, 200}, {0xF0F6}, {0xF0F6}}, {0x35B5, {500, 800, 200}, {0xF0F4}, {0xF0F4}},
        {0x38B8, {500, 800, 200}, {0xF0F2}, {0xF0F2}}, {0x2AAB, {500, 800, 200}, {0xF0F7}, {0xF0F8}},
    };
    for (const auto& c : cases)
    {
        auto brace = MakePair(fs, c.kind, u"1", c.box);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esBezierBox* box = brace->GetBezierBox();
        ASSERT_NE(nullptr, box) << std::hex << c.kind;
        ASSERT_EQ(2, box->GetItemCount()) << std::hex << c.kind;
        // The newest item first: the left side, then the right one.
        const esExtraItem* left = box->GetHead();
        const esExtraItem* right = left->GetNext();
        EXPECT_EQ(c.left, Codes(left)) << std::hex << c.kind;
        EXPECT_EQ(c.right, Codes(right)) << std::hex << c.kind;
        EXPECT_FLOAT_EQ(1.0f, XScale(left));
        EXPECT_FLOAT_EQ(-1.0f, XScale(right));
    }

    // A curly bracket: the four pieces when its middle is a third of its width off the axis or
    // it is more than three widths high, else one stretched glyph.
    for (BoxSize size : {BoxSize{500, 800, 200}, BoxSize{500, 1400, 200}, BoxSize{500, 800, 900}})
    {
        auto brace = MakePair(fs, 0x1191, u"1", size);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const zRect r = brace->m_rcLeft;
        const float scale = brace->GetBraceScale(0x11, 1000);
        const int fh2 = fs.sheet().GetFont(fs.templateFont, scale)->GetFontHeight();
        const int axis = r.top + brace->m_nAscent - (int)(0.3f * (float)fh2);
        const bool pieces = std::abs((r.top + r.bottom) / 2 - axis) >= r.Width() / 3 || r.Height() > 3 * r.Width();
        const std::vector<WORD> codes = Codes(brace->GetBezierBox()->GetHead());
        if (pieces)
        {
            ASSERT_GE(codes.size(), 3u);
            EXPECT_EQ((std::vector<WORD>{0xF0E0, 0xF0E1, 0xF0E2}), std::vector<WORD>(codes.begin(), codes.begin() + 3))
                << size.ascent << " " << size.descent;
        }
        else
        {
            EXPECT_EQ(std::vector<WORD>{0xF0E4}, codes) << size.ascent << " " << size.descent;
        }
    }

    auto contains = [](const std::vector<WORD>& codes, std::initializer_list<WORD> want)
    {
        for (WORD w : want)
            if (std::find(codes.begin(), codes.end(), w) == codes.end()) return false;
        return true;
    };
    const BoxSize tall{500, 3000, 1500};
    {
        auto brace = MakePair(fs, 0x1100, u"1", tall);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        ASSERT_NE(nullptr, brace->GetBezierBox());
        ASSERT_EQ(1, brace->GetBezierBox()->GetItemCount());
        EXPECT_TRUE(contains(Codes(brace->GetBezierBox()->GetHead()), {0xF0E0, 0xF0E1, 0xF0E2}));
    }
    {
        auto brace = MakePair(fs, 0x2200, u"1", tall);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        ASSERT_NE(nullptr, brace->GetBezierBox());
        EXPECT_TRUE(contains(Codes(brace->GetBezierBox()->GetHead()), {0xF0E8, 0xF0E9, 0xF0EA}));
    }
    {
        auto floor = MakePair(fs, 0x2A00, u"1", tall);
        floor->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const std::vector<WORD> codes = Codes(floor->GetBezierBox()->GetHead());
        EXPECT_TRUE(contains(codes, {0xF0E9, 0xF0EA}));
        EXPECT_FALSE(contains(codes, {0xF0E8}));
    }
    {
        auto brace = MakePair(fs, 0x4400, u"1", tall);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const int w = brace->m_rcLeft.Width(), h = brace->m_rcLeft.Height();
        ASSERT_LT((int)(4 * w * 1.6f), h);
        EXPECT_TRUE(contains(Codes(brace->GetBezierBox()->GetHead()), {0xF0EB, 0xF0EC, 0xF0ED}));
    }
    auto bare = MakePair(fs, 0);
    bare->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(nullptr, bare->GetBezierBox());
}

// A formula-style change of the delimiter bits lays the pair out again.
// A stored pair (found by a fuzzer) whose delimiter is stretched to about 100,000 pixels to the
// em, past the sizes the font engine takes: it reads, lays out on a sheet and draws, and leaves
// nothing behind (the sanitized suite's leak check saw the font the engine refused).
TEST(BracePairDrawing, ADelimiterStretchedPastTheFontEnginesLimitDrawsAndLeavesNothing)
{
    const std::vector<BYTE> record{0x13, 0x00, 0x00, 0x00, 0xb6, 0x30, 0x01, 0x05, 0x00, 0x08, 0x03, 0x01, 0x00, 0x00,
                                   0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0x46, 0x48, 0x53,
                                   0x4d, 0x69, 0x6e, 0x63, 0x68, 0x6f, 0x2d, 0x57, 0x37, 0x00, 0xff, 0xff, 0xc8, 0x00};
    std::unique_ptr<esTextItem> item = Read(record);
    ASSERT_NE(nullptr, item);
    const std::vector<BYTE> read = estest::StoreBytes(*item);
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    testsupport::DibSurface dib{64, 64};
    dib.Fill(0xFFFFFFFF);
    {
        eg_gui::GDC dc{dib.dc()};
        item->RecalcLayout(&dc, &sheet, 1, 1.0f);
        esRender render(&dc, &sheet);
        item->Draw(&render, nullptr, 0, 0, 1, 1.0f);
        item->Draw(&render, nullptr, 0, 0, 1, 1.0f);
    }
    EXPECT_EQ(estest::StoreBytes(*item), read) << "the drawing changed nothing stored";
}

TEST(BracePairMessages, FormulaStyleChange)
{
    FormulaSheet fs;
    for (UINT_PTR bits : {(UINT_PTR)0x04000000, (UINT_PTR)0x08000000, (UINT_PTR)0x01000000})
    {
        auto brace = MakePair(fs, 0x44C4);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        ASSERT_FALSE(brace->IsModified());
        esMessage msg(&fs.sheet(), 270, bits, 0);
        brace->OnMessage(&msg, 0);
        EXPECT_EQ(bits != 0x01000000, brace->IsModified() != 0) << std::hex << bits;
    }
}
