#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/testing/zwstr_fixture.h"

using namespace formulatest;

namespace
{
struct ScriptProbe : esTmplScript
{
    using esTmplScript::GetObjSize;
};

// A script of the kind whose boxes hold one character each, in box order.
std::unique_ptr<ScriptProbe> MakeScript(FormulaSheet& fs, WORD kind, const std::u16string& chars,
                                        const std::vector<BoxSize>& sizes = {})
{
    auto s = NewTemplate<ScriptProbe>(fs, kind);
    for (int i = 0; i < s->GetBoxCount() && i < (int)chars.size(); i++)
        FillBox(s->box(i), i < (int)sizes.size() ? sizes[(size_t)i] : BoxSize{300, 800, 200}, fs.templateFont,
                chars[(size_t)i]);
    return s;
}

// The box's single line holds exactly text (each character in the template font).
void SetLine(FormulaSheet& fs, esEquBox* box, const std::u16string& text)
{
    box->RemoveAllItems();
    auto* line = new eqtest::MeasuredLine(text, 300, 800, 200, fs.templateFont);
    line->m_wFont = fs.templateFont;
    box->Append(line);
}

using zwstrtest::Str;

const BoxSize kBase{500, 800, 200};
const BoxSize kSup{300, 800, 200};
const BoxSize kSub{200, 800, 200};
} // namespace

// The caret's box order and the box style words of every form.
TEST(ScriptCreation, BoxOrderAndStyleWords)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        std::vector<int> order;
        std::vector<WORD> styles;
    } cases[] = {
        {0x0041, {0}, {0x8093}},
        {0x0081, {0}, {0x8093}},
        {0x00C2, {1, 0}, {0x8093, 0x8093}},
        {0x02C2, {1, 0}, {0x8094, 0x8094}},
        {0x00D3, {0, 2, 1}, {0x98, 0x98, 0x98}},
        {0x0052, {0, 1}, {0x98, 0x98}},
        {0x10D3, {2, 1, 0}, {0x21, 0x8093, 0x8093}},
        {0x12D3, {2, 1, 0}, {0x11, 0x8094, 0x8094}},
        {0x10F3, {2, 1, 0}, {0x01, 0x8093, 0x8093}},
        {0x20D3, {0, 2, 1}, {0x30, 0x8093, 0x8093}},
        {0x22D3, {0, 2, 1}, {0x10, 0x8094, 0x8094}},
        {0x20F3, {0, 2, 1}, {0x00, 0x8093, 0x8093}},
    };
    for (const auto& c : cases)
    {
        esTmplScript s;
        s.CreateItem(c.kind, &fs.sheet());
        ASSERT_EQ((int)c.order.size(), s.GetBoxCount()) << std::hex << c.kind;
        for (size_t i = 0; i < c.order.size(); i++)
        {
            EXPECT_EQ(s.box(c.order[i]), s.GetBox((int)i)) << std::hex << c.kind << " " << i;
            EXPECT_EQ(c.styles[i], s.box((int)i)->GetFlags()) << std::hex << c.kind << " " << i;
        }
        EXPECT_EQ(nullptr, s.GetBox((int)c.order.size()));
        EXPECT_EQ(nullptr, s.GetBox(-1));
        EXPECT_EQ(c.kind & 0x30 ? 0 : 1, s.IsDependObject()) << std::hex << c.kind;
    }
}

// Layouts on the test sheet (H = 1000, font ascent 800, descent 200; a box line's leading is
// 125). A script on its own, first in no line, lifts the font's ascent and descent by 0.28 H and
// 0.34 H before placing its scripts.
TEST(ScriptLayout, AttachedSideAndLimitsForms)
{
    FormulaSheet fs;
    // x²: e = 730 + 800 (the shift with the script's ascent as offset), so the box is at the top.
    auto sup = MakeScript(fs, 0x41, u"2", {kSup});
    sup->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(1530, sup->m_nAscent);
    EXPECT_EQ(540, sup->m_nDescent);
    EXPECT_EQ(0, sup->box(0)->m_nY);
    EXPECT_EQ(300, sup->Width());

    // Both: the subscript 550 below the baseline.
    auto both = MakeScript(fs, 0xC2, u"21", {kSup, kSub});
    both->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(1530, both->m_nAscent);
    EXPECT_EQ(750, both->m_nDescent);
    EXPECT_EQ(0, both->box(0)->m_nY);
    EXPECT_EQ(1530 + 550 - 800, both->box(1)->m_nY);
    EXPECT_EQ(300, both->Width());

    // Beside a base: the superscript rises by 300 + 800 + 200, the subscript drops by 550; the
    // scripts follow the base's width and the width gains g / 10.
    auto side = MakeScript(fs, 0xD3, u"321", {kBase, kSup, kSub});
    side->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(1300, side->m_nAscent);
    EXPECT_EQ(750, side->m_nDescent);
    EXPECT_EQ(0, side->box(0)->m_nX);
    EXPECT_EQ(500, side->box(0)->m_nY);
    EXPECT_EQ(0, side->box(1)->m_nY);
    EXPECT_EQ(1050, side->box(2)->m_nY);
    EXPECT_GE(side->box(1)->m_nX, 500 - 300);
    EXPECT_GE(side->box(2)->m_nX, 500 - 200);
    EXPECT_EQ(10 + 800, side->Width());
    // A script beside it takes the base's size, yet lets the scan go on.
    esCharEx asker;
    EXPECT_EQ(0, side->GetObjSize(&asker));
    EXPECT_EQ(800, asker.m_nAscent);
    EXPECT_EQ(200, asker.m_nDescent);

    // A deep subscript beside a base enlarges the descent to its bottom.
    auto deep = MakeScript(fs, 0x92, u"31", {kBase, BoxSize{200, 800, 900}});
    deep->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(550 + 900, deep->m_nDescent);

    // Limits: the scripts stacked with twice their leading, all centred on the widest box.
    auto limits = MakeScript(fs, 0x2D3, u"321", {kBase, kSup, kSub});
    limits->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(800 + 1000 + 250, limits->m_nAscent);
    EXPECT_EQ(200 + 1000 + 250, limits->m_nDescent);
    EXPECT_EQ(0, limits->box(1)->m_nY);
    EXPECT_EQ(2050 - 800, limits->box(0)->m_nY);
    EXPECT_EQ(2050 + 1450 - 1000, limits->box(2)->m_nY);
    EXPECT_EQ(500, limits->Width());
    EXPECT_EQ(0, limits->box(0)->m_nX);
    EXPECT_EQ(100, limits->box(1)->m_nX);
    EXPECT_EQ(150, limits->box(2)->m_nX);

    // Limits in the raised variant use the side layout's stacking: g = 100 between the boxes,
    // the base centred on 0.9 H and raised by 0.1 H.
    auto raised = MakeScript(fs, 0x12D3, u"321", {kBase, kSup, kSub});
    raised->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(900 + 50 - 100 + 1000 + 100, raised->m_nAscent);
    EXPECT_EQ(50 + 100 + 1000 + 100, raised->m_nDescent);
    EXPECT_EQ(raised->m_nAscent + 100 - 800, raised->box(0)->m_nY);

    // No boxes: no room and no failure.
    esTmplScript bare;
    bare.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0, bare.Width());
}

// Plain text, the search character, unit exponents and the calculator form.
TEST(ScriptText, TextSearchNumbersAndArithmetic)
{
    FormulaSheet fs;
    EXPECT_EQ(u"n^(2)", eqtest::PlainText(*MakeScript(fs, 0xC2, u"2n")));
    EXPECT_EQ(u"n", eqtest::PlainText(*MakeScript(fs, 0x81, u"n")));
    EXPECT_EQ(u"^(2)", eqtest::PlainText(*MakeScript(fs, 0x41, u"2")));
    EXPECT_EQ(u"(x,2)", eqtest::PlainText(*MakeScript(fs, 0x52, u"x2")));

    const struct
    {
        WORD kind;
        std::u16string text;
        WCHAR search;
        int numSup;
    } cases[] = {
        {0x41, u"2", 2, 1},      {0x41, u"3", 3, 1},     {0x41, u"4", 4, 0},   {0x41, u"5", 8, 0},
        {0x41, u"22", 8, 0},     {0x1041, u"2", 2, 1},   {0x2041, u"3", 3, 1}, {0x81, u"2", 8, 0},
        {0x41, u"-12", 8, 1},    {0x41, u"-", 8, 0},     {0x41, u"1a", 8, 0},  {0x41, u"", 8, 0},
        {0x41, u"0003", 8, 1},   {0x41, u"99999999999", 8, 0},
    };
    for (const auto& c : cases)
    {
        auto s = MakeScript(fs, c.kind, u"");
        SetLine(fs, s->box(0), c.text);
        EXPECT_EQ(c.search, s->GetSearchChar(8)) << std::hex << c.kind << " " << (int)c.text.size();
        EXPECT_EQ(c.numSup, s->IsNumSup(3)) << std::hex << c.kind << " " << (int)c.text.size();
    }
    auto two = MakeScript(fs, 0x41, u"");
    SetLine(fs, two->box(0), u"2");
    two->box(0)->AddLines(1);
    EXPECT_EQ(8, two->GetSearchChar(8));
    EXPECT_EQ(0, two->IsNumSup(3));

    zwstr pow;
    ASSERT_EQ(1, MakeScript(fs, 0x52, u"x2")->GetArithmeticType(pow));
    EXPECT_EQ(u"pow(x,2)", Str(pow));
    zwstr power;
    ASSERT_EQ(1, MakeScript(fs, 0x41, u"2")->GetArithmeticType(power));
    EXPECT_EQ(u'^', Str(power)[0]);
    EXPECT_NE(std::u16string::npos, Str(power).find(u'2'));
    for (WORD kind : {0x92, 0xD3, 0x81, 0xC2, 0x252, 0x1052, 0x2052, 0x72})
    {
        zwstr none;
        EXPECT_EQ(0, MakeScript(fs, kind, u"x2y")->GetArithmeticType(none)) << std::hex << kind;
    }
}

// EML: a base's tag from "\sub", boxes last first; without a base one character, and a lone
// letter after "^" or "_" as plain text.
TEST(ScriptText, EmlTags)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        const char16_t* chars;
        const char16_t* tag;
        std::vector<std::u16string> boxes;
    } cases[] = {
        {0x92, u"31", u"\\Sub", {u"1", u"3"}},
        {0x52, u"32", u"\\Sup", {u"2", u"3"}},
        {0xD3, u"321", u"\\SuB", {u"1", u"2", u"3"}},
        {0x2D3, u"321", u"\\suB", {u"1", u"2", u"3"}},
        {0x252, u"32", u"\\sup", {u"2", u"3"}},
        {0x292, u"31", u"\\sub", {u"1", u"3"}},
        {0x12D3, u"321", u"\\SuB", {u"1", u"2", u"3"}},
        {0x41, u"2", u"^", {u"2"}},
        {0x81, u"1", u"_", {u"1"}},
        {0xC2, u"ab", u"%", {u"b", u"a"}},
    };
    for (const auto& c : cases)
    {
        auto s = MakeScript(fs, c.kind, c.chars);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(*s, sheet);
        ASSERT_NE(nullptr, node) << std::hex << c.kind;
        EXPECT_EQ(c.tag, node->GetName()) << std::hex << c.kind;
        std::vector<std::u16string> boxes;
        ASSERT_NO_FATAL_FAILURE(emltest::LineTexts(*node, boxes));
        EXPECT_EQ(c.boxes, boxes) << std::hex << c.kind;
    }
    for (WORD kind : {0x41, 0x81})
    {
        auto s = MakeScript(fs, kind, u"x");
        ndSheet sheet(0);
        ndLine* line = sheet.new_line(0);
        {
            ndBuff buff(&sheet, line);
            EXPECT_EQ(nullptr, s->MakeEml(&buff, 0));
        }
        const ndTxt* t = dynamic_cast<const ndTxt*>(line->GetNodes().first());
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(kind == 0x41 ? u"^x" : u"_x", t->GetText());
    }
}

// The EQ field's script switch: two lines make both scripts, one a superscript (a subscript with
// the "below" bit); no lines or more than two are refused.
TEST(ScriptCreation, EqFieldScriptSwitch)
{
    FormulaSheet fs;
    const struct
    {
        int lines;
        DWORD options;
        int accepted;
        WORD kind;
    } cases[] = {{2, 0x30000000, 1, 0xC2}, {1, 0x30000000, 1, 0x41}, {1, 0x30020000, 1, 0x81},
                 {0, 0x30000000, 0, 0},    {3, 0x30000000, 0, 0},    {1, 0x10000000, 0, 0}};
    for (const auto& c : cases)
    {
        esEquBox source;
        if (c.lines) source.AddLines(c.lines);
        esTmplScript s;
        EXPECT_EQ(c.accepted, s.CreateForMSEQ(&source, &fs.sheet(), c.options)) << c.lines;
        if (!c.accepted)
        {
            EXPECT_EQ(0, s.GetBoxCount());
            continue;
        }
        EXPECT_EQ(c.kind, s.GetStyle()) << c.lines;
        EXPECT_EQ(c.lines, s.GetBoxCount());
        EXPECT_EQ(0x8093, s.box(0)->GetFlags());
    }
}

// The stored form is the item's; on loading, a box count other than the kind's raises the
// memory exception and keeps no boxes.
TEST(ScriptStorage, RoundTripsAndRefusesMismatchedBoxes)
{
    FormulaSheet fs;
    for (WORD kind : {0x41, 0xC2, 0xD3, 0x2D3, 0x10D3})
    {
        auto s = MakeScript(fs, kind, u"321");
        const std::vector<BYTE> bytes = estest::StoreBytes(*s);
        EXPECT_EQ(22, bytes[0]);
        ASSERT_NO_FATAL_FAILURE(ExpectLoadsBack(bytes, kind, *s));
        ExpectEveryCutRefused<esTmplScript>(bytes);
    }
    const struct
    {
        WORD kind;
        int boxes;
    } refused[] = {{0xD3, 2}, {0x41, 2}, {0x42, 2}, {0xC1, 1}, {0xD2, 2}, {0x50, 0}, {0x40, 1}};
    for (const auto& r : refused)
        EXPECT_TRUE(LoadRefused<esTmplScript>(StoredWithBoxes(22, r.kind, r.boxes))) << std::hex << r.kind;
}

// Over an italic letter, a raised limit superscript moves right by a part of the letter's ink
// lean; over an upright one it stays centred.
TEST(ScriptLayout, ItalicBaseShiftsTheLimit)
{
    FormulaSheet fs;
    esFont* italic = fs.sheet().GetFont(fs.templateFont, 1.0f)->Clone();
    italic->m_dwFlags |= ES_FONT_ITALIC;
    const WORD italicIndex = (WORD)fs.sheet().GetIndex(italic);
    int shifts[2] = {0, 0};
    for (int slanted : {0, 1})
    {
        auto s = MakeScript(fs, 0x1252, u"f2", {kBase, kSup});
        esEquBox* base = s->box(0);
        base->RemoveAllItems();
        const WORD font = slanted ? italicIndex : fs.templateFont;
        auto* line = new eqtest::MeasuredLine(u"f", 500, 800, 200, font);
        line->m_wFont = font;
        base->Append(line);
        s->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        shifts[slanted] = s->box(1)->m_nX - (500 - 300) / 2;
    }
    EXPECT_EQ(0, shifts[0]);
    EXPECT_GT(shifts[1], 0);
}
