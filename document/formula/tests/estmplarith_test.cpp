// Written arithmetic: the working lines the generator writes for hand-worked school examples,
// long calculations checked against bc, the refusals, the insertion options, the stored form,
// the EML tags, the layout's points and columns, and a picture of all seven kinds.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/bc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
std::string U8(const std::u16string& s)
{
    return testsupport::U8(s);
}

std::vector<zwstr> Ops(std::initializer_list<const char*> list)
{
    std::vector<zwstr> out;
    for (const char* s : list) out.push_back(zwstr(testsupport::U16(s)));
    return out;
}

// The box's lines as text; an object (a boxed digit) reads as "#".
std::vector<std::string> Lines(esEquBox* box)
{
    std::vector<std::string> out;
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
    {
        std::u16string s;
        for (int i = 0; i < l->length(); i++) s.push_back(l->GetAt(i) == ES_CHR_OBJECT ? u'#' : l->GetAt(i));
        out.push_back(U8(s));
    }
    return out;
}

std::unique_ptr<esTmplArith> Make(FormulaSheet& fs, DWORD kind, const std::vector<zwstr>& ops, int* answer = nullptr,
                                  DWORD options = 0)
{
    auto t = std::make_unique<esTmplArith>();
    const int a = t->CreateFromOperands(kind, &fs.sheet(), ops, options);
    if (answer) *answer = a;
    return t;
}

std::string Trim(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string RandomDigits(std::mt19937& rng, int n)
{
    std::uniform_int_distribution<int> d(0, 9), lead(1, 9);
    std::string s(1, (char)('0' + lead(rng)));
    for (int i = 1; i < n; i++) s.push_back((char)('0' + d(rng)));
    return s;
}
} // namespace

// Each row is a calculation worked by hand as a pupil writes it: operands padded so that their
// points line up, partial products shifted by trailing spaces, and long division's products and
// partial dividends each indented from the line before, the quotient's digits over the
// dividend's (leading zeros as spaces in the first form, dropped in the second).
TEST(WrittenArithmetic, EveryKindWritesItsWorkingLines)
{
    struct Case
    {
        DWORD kind;
        std::vector<const char*> ops;
        std::vector<std::vector<std::string>> boxes;
    } cases[] = {
        {0x12, {"1.5", "2.25"}, {{"1.5 ", "2.25"}, {"3.75"}}},
        {0x12, {"12", "7.5", "100"}, {{"12 ", "7.5", "100 "}, {"119.5"}}},
        {0x12, {"999", "1"}, {{"999", "1"}, {"1000"}}},
        {0x22, {"10", "9.99"}, {{"10  ", "9.99"}, {"0.01"}}},
        {0x22, {"100", "30", "7"}, {{"100", "30", "7"}, {"63"}}},
        {0x32, {"12", "34"}, {{"12", "34"}, {"48", "36 ", "408"}}},
        {0x32, {"12.5", "3"}, {{"12.5", "3"}, {"37.5"}}},
        {0x32, {"125", "0.24"}, {{"125", "0.24"}, {"500", "250 ", "30.00"}}},
        {0x32, {"305", "20"}, {{"305", "20"}, {"0", "610 ", "6100"}}},
        {0x43, {"7", "2"}, {{"2"}, {"3"}, {"7", "6", "1"}}},
        {0x43, {"100", "4"}, {{"4"}, {" 25"}, {"100", " 8", "20", "20", " 0"}}},
        {0x43, {"84", "4"}, {{"4"}, {"21"}, {"84", "8", " 4", "4", "0"}}},
        {0x43, {"408", "4"}, {{"4"}, {"102"}, {"408", "4", " 08", " 8", "0"}}},
        {0x43, {"7.5", "2"}, {{"2"}, {"3.7"}, {"7.5", "6", "15", "14", " 1"}}},
        {0x43, {"1", "0.5"}, {{"5"}, {" 2"}, {"10", "10", " 0"}}},
        {0x43, {"0", "5"}, {{"5"}, {"0"}, {"0"}}},
        {0x53, {"7", "2"}, {{"7", "6", "1"}, {"2"}, {"3"}}},
        {0x53, {"100", "4"}, {{"100", " 8", "20", "20", " 0"}, {"4"}, {"25"}}},
    };
    FormulaSheet fs;
    for (const Case& c : cases)
    {
        std::vector<zwstr> ops;
        for (const char* o : c.ops) ops.push_back(zwstr(testsupport::U16(o)));
        int answer = -1;
        auto t = Make(fs, c.kind, ops, &answer);
        EXPECT_EQ(answer, 1) << std::hex << c.kind << " " << c.ops[0];
        ASSERT_EQ(t->GetBoxCount(), (int)c.boxes.size());
        for (size_t b = 0; b < c.boxes.size(); b++)
            EXPECT_EQ(Lines(t->box((int)b)), c.boxes[b]) << std::hex << c.kind << " " << c.ops[0] << " box " << b;
    }
}

// A divisor without a non-zero digit would subtract for ever; text that is not a number, or one
// too long to write out, has no written calculation. Each is refused with the boxes as created.
TEST(WrittenArithmetic, RefusedOperandsLeaveTheBoxesEmpty)
{
    FormulaSheet fs;
    const std::string tooLong(esTmplArith::kMaxOperand + 1, '7');
    struct Case
    {
        DWORD kind;
        std::vector<zwstr> ops;
    } cases[] = {
        {0x43, Ops({"12", "0"})},  {0x53, Ops({"12", "0.00"})}, {0x43, Ops({"12", ""})}, {0x43, Ops({"12", "."})},
        {0x12, Ops({"1a", "2"})},  {0x12, Ops({"1.2.3", "2"})}, {0x22, Ops({"-5", "2"})}, {0x12, Ops({"1 2", "3"})},
        {0x32, Ops({"12", ""})},   {0x32, Ops({"12", "."})},    {0x12, Ops({"12"})},     {0x12, {}},
        {0x12, {zwstr(testsupport::U16(tooLong)), zwstr(u"1")}},
    };
    for (const Case& c : cases)
    {
        int answer = -1;
        auto t = Make(fs, c.kind, c.ops, &answer);
        EXPECT_EQ(answer, 0) << std::hex << c.kind << " " << (c.ops.empty() ? "" : U8(std::u16string(c.ops[0].GetString())));
        for (int b = 0; b < t->GetBoxCount(); b++) EXPECT_EQ(Lines(t->box(b)), std::vector<std::string>{""});
    }
    // The longest operand written is accepted, and kinds without a generator answer 1.
    int answer = 0;
    const std::string longest(esTmplArith::kMaxOperand, '7');
    auto sum = Make(fs, 0x12, {zwstr(testsupport::U16(longest)), zwstr(u"1")}, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Lines(sum->box(1))[0], std::string(esTmplArith::kMaxOperand - 1, '7') + "8");
    for (DWORD kind : {0x62u, 0x72u})
    {
        auto t = Make(fs, kind, Ops({"13", "2"}), &answer);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(Lines(t->box(0)), std::vector<std::string>{""});
    }
}

// Long operands are where a carry, a shifted partial product or a brought-down digit goes
// wrong; bc is the independent judge of every partial product, the quotient and the remainder.
TEST(WrittenArithmetic, LongProductsAndDivisionsAgreeWithBc)
{
    if (!testsupport::HaveTool("bc")) GTEST_SKIP() << "bc missing (scripts/install-deps installs it)";
    FormulaSheet fs;
    std::mt19937 rng(155);
    for (int round = 0; round < 3; round++)
    {
        const std::string a = RandomDigits(rng, 500), m = RandomDigits(rng, 9);
        auto mul = Make(fs, 0x32, {zwstr(testsupport::U16(a)), zwstr(testsupport::U16(m))});
        const std::vector<std::string> lines = Lines(mul->box(1));
        ASSERT_EQ(lines.size(), m.size() + 1);
        std::vector<std::string> exprs;
        for (size_t i = 0; i < m.size(); i++) exprs.push_back(a + "*" + m[m.size() - 1 - i]);
        exprs.push_back(a + "*" + m);
        const std::vector<std::string> bc = testsupport::AskBc(exprs);
        ASSERT_EQ(bc.size(), exprs.size());
        for (size_t i = 0; i < m.size(); i++)
        {
            EXPECT_EQ(Trim(lines[i]), bc[i]) << "partial product " << i;
            EXPECT_EQ(lines[i].size() - Trim(lines[i]).size(), i) << "shift of partial product " << i;
        }
        EXPECT_EQ(lines.back(), bc.back());

        const std::string u = RandomDigits(rng, 300), v = RandomDigits(rng, 7);
        auto div = Make(fs, 0x43, {zwstr(testsupport::U16(u)), zwstr(testsupport::U16(v))});
        const std::string q = Lines(div->box(1))[0];
        const std::vector<std::string> work = Lines(div->box(2));
        const std::vector<std::string> answers = testsupport::AskBc({u + "/" + v, u + "%" + v});
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(Trim(q), answers[0]);
        EXPECT_EQ(q.size(), u.size()) << "one quotient digit over each dividend digit";
        EXPECT_EQ(Trim(work.back()), answers[1]);
        // The products are the divisor times each non-zero quotient digit, in order.
        std::vector<std::string> productExprs;
        for (char d : q)
            if (d >= '1' && d <= '9') productExprs.push_back(v + "*" + d);
        const std::vector<std::string> products = testsupport::AskBc(productExprs);
        std::vector<std::string> written;
        for (size_t i = 1; i + 1 < work.size(); i += 2) written.push_back(Trim(work[i]));
        if (q.back() == '0' && answers[1] != "0") written.pop_back();
        EXPECT_EQ(written, products);
    }
}

// Options 1 and 8 box every digit (1 keeping it) and double the line gap; option 4 gives the
// points a bold font shared by all of them.
TEST(WrittenArithmetic, InsertionOptionsBoxDigitsAndBoldenPoints)
{
    FormulaSheet fs;
    auto plain = Make(fs, 0x12, Ops({"1.5", "2.25"}));
    auto boxed = Make(fs, 0x12, Ops({"1.5", "2.25"}), nullptr, 1);
    EXPECT_EQ(Lines(boxed->box(0)), (std::vector<std::string>{"#.# ", "#.##"}));
    EXPECT_EQ(Lines(boxed->box(1)), (std::vector<std::string>{"#.##"}));
    for (int b = 0; b < 2; b++) EXPECT_EQ(boxed->box(b)->m_nLineOffset, 2 * plain->box(b)->m_nLineOffset);
    EXPECT_EQ(plain->box(0)->m_nLineOffset, 100);
    auto empties = Make(fs, 0x12, Ops({"12", "3"}), nullptr, 8);
    EXPECT_EQ(Lines(empties->box(1)), (std::vector<std::string>{"##"}));

    auto bold = Make(fs, 0x12, Ops({"1.5", "2.25"}), nullptr, 4);
    esTextLine* first = bold->box(0)->GetFirst();
    const WORD pointFont = first->GetFontAt(1);
    EXPECT_NE(pointFont, first->GetFontAt(0));
    EXPECT_TRUE(fs.sheet().GetFont(pointFont, 1.0f)->Is(ES_FONT_BOLD));
    EXPECT_EQ(bold->box(0)->GetFirst()->m_pNext->GetFontAt(1), pointFont);
    EXPECT_EQ(bold->box(1)->GetFirst()->GetFontAt(1), pointFont);
    EXPECT_EQ(Lines(bold->box(0)), Lines(plain->box(0)));
}

// Box styles by kind, the tags by kind, and the version a short division asks of its reader.
TEST(WrittenArithmetic, StylesTagsAndVersion)
{
    FormulaSheet fs;
    struct Case
    {
        DWORD kind;
        WORD style;
        const char16_t* tag;
    } cases[] = {
        {0x12, 24, u"\\add"}, {0x22, 24, u"\\sub"}, {0x32, 24, u"\\mul"}, {0x43, 8, u"\\div"},
        {0x53, 8, u"\\fdiv"}, {0x62, 8, u"\\bin"},  {0x72, 40, u"\\sdiv"}, {0x02, 8, u""},
    };
    for (const Case& c : cases)
    {
        esTmplArith t;
        t.CreateItem(c.kind, &fs.sheet());
        ASSERT_EQ(t.GetBoxCount(), (int)(c.kind & 0x0F));
        for (int b = 0; b < t.GetBoxCount(); b++)
        {
            EXPECT_EQ(t.box(b)->GetFlags(), c.style) << std::hex << c.kind;
            EXPECT_EQ(t.box(b)->m_nLineOffset, 100);
        }
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(t, sheet);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(std::u16string(c.tag), std::u16string(node->GetName())) << std::hex << c.kind;
    }
    // Inserted from operands, every box of a named kind takes style 24.
    auto division = Make(fs, 0x43, Ops({"7", "2"}));
    for (int b = 0; b < 3; b++) EXPECT_EQ(division->box(b)->GetFlags(), 24);

    for (DWORD kind : {0x72u, 0x12u})
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(3, 0x02000100), 1);
        esTmplArith t;
        t.CreateItem(kind, &sheet);
        t.CollectStyles(&sheet, 0);
        EXPECT_EQ(sheet.version(), kind == 0x72 ? 0x02000533u : 0x02000100u);
        sheet.EndSerilize();
    }
}

// The stored form is the item's: a round trip keeps every line, the layout's points are never
// stored, and a box count that does not fit the kind raises.
TEST(WrittenArithmetic, StoredFormRoundTripsAndRefusesWrongBoxCounts)
{
    FormulaSheet fs;
    for (DWORD kind : {0x12u, 0x32u, 0x43u, 0x53u})
    {
        auto t = Make(fs, kind, Ops({"100", "4"}));
        const std::vector<BYTE> before = estest::StoreBytes(*t);
        t->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_GT(t->GetPointCount(), 0);
        EXPECT_EQ(estest::StoreBytes(*t), before) << std::hex << kind;
        std::unique_ptr<esTextItem> back = Read(before);
        ASSERT_NE(nullptr, back) << std::hex << kind;
        ASSERT_TRUE(back->isKindOf(esTmplArith::ID()));
        EXPECT_EQ(static_cast<esTmplArith*>(back.get())->GetPointCount(), 0);
        EXPECT_TRUE(back->IsEqual(t.get(), nullptr));
        for (int b = 0; b < t->GetBoxCount(); b++) EXPECT_EQ(Lines(back->box(b)), Lines(t->box(b)));
    }
    struct Wrong
    {
        DWORD kind;
        int boxes;
    } wrongs[] = {{0x12, 1}, {0x13, 3}, {0x42, 2}, {0x54, 4}, {0x63, 3}, {0x71, 1}, {0x01, 1}, {0x04, 4}};
    for (const Wrong& w : wrongs)
    {
        esTmplArith t;
        t.CreateItem((w.kind & 0xF0) | (DWORD)w.boxes, &fs.sheet());
        ASSERT_EQ(t.GetBoxCount(), w.boxes);
        EXPECT_EQ(nullptr, Read(estest::StoreBytes(t))) << std::hex << w.kind;
    }
}

namespace
{
std::unique_ptr<esTmplArith> Laid(FormulaSheet& fs, DWORD kind, const std::vector<std::vector<const char*>>& boxes)
{
    auto t = NewTemplate<esTmplArith>(fs, kind);
    for (int b = 0; b < t->GetBoxCount() && b < (int)boxes.size(); b++)
    {
        esEquBox* box = t->box(b);
        bool first = true;
        for (const char* text : boxes[(size_t)b])
        {
            esEQLine* line = first ? static_cast<esEQLine*>(box->GetFirst()) : new esEQLine();
            if (!first)
            {
                line->m_wFont = box->GetFirst()->m_wFont;
                box->Append(line);
            }
            const std::u16string s = testsupport::U16(text);
            line->SetText(s.data(), (int)s.size(), &fs.sheet(), 0xFFFF);
            first = false;
        }
    }
    t->SetModifiedFlagsDown();
    t->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    return t;
}

// Where character i of the line starts in the template; digits are equally wide here, so
// digits that start together also end together.
int CharLeft(esTmplArith* t, int b, esTextLine* l, int i)
{
    esEQLine* e = static_cast<esEQLine*>(l);
    return t->box(b)->m_nX + e->m_nX + e->CharX(i);
}
} // namespace

// The points each layout keeps: rules in pairs, the long division's bracket, binary conversion's
// step brackets in triples and its arrow only beside several remainders.
TEST(WrittenArithmetic, LayoutsKeepTheirPoints)
{
    FormulaSheet fs;
    struct Case
    {
        DWORD kind;
        std::vector<std::vector<const char*>> boxes;
        int points;
    } cases[] = {
        {0x32, {{"12", "3"}, {"36"}}, 2},
        {0x32, {{"12", "34"}, {"48", "36 ", "408"}}, 4},
        {0x12, {{"1.5 ", "2.25"}, {"3.75"}}, 2},
        {0x43, {{"2"}, {"3"}, {"7", "6", "1"}}, 5 + 2},
        {0x43, {{"4"}, {" 25"}, {"100", " 8", "20", "20", " 0"}}, 5 + 4},
        {0x53, {{"7", "6", "1"}, {"2"}, {"3"}}, 4 + 2},
        {0x62, {{"13", "6", "3", "1"}, {"1", "0", "1", "1"}}, 3 * 3 + 2},
        {0x62, {{"1"}, {"1"}}, 0},
        {0x62, {{"2", "1"}, {"0"}}, 3},
        {0x72, {{"2", "3"}, {"12", "6", "2"}}, 4},
        {0x72, {{"2"}, {"4"}}, 2},
    };
    for (const Case& c : cases)
    {
        auto t = Laid(fs, c.kind, c.boxes);
        EXPECT_EQ(t->GetPointCount(), c.points) << std::hex << c.kind << " " << c.boxes[0][0];
        EXPECT_GT(t->Width(), 0);
        EXPECT_GT(t->Height(), 0);
    }
}

// Digits of a column share their edges; with signs in the lines the blocks align instead,
// two gaps of a third of the font height apart.
TEST(WrittenArithmetic, ColumnsAlignDigitsOrBlocks)
{
    FormulaSheet fs;
    auto sum = Laid(fs, 0x12, {{"1.5 ", "2.25"}, {"13.75"}});
    esTextLine* a = sum->box(0)->GetFirst();
    esTextLine* b = a->m_pNext;
    esTextLine* r = sum->box(1)->GetFirst();
    // "1.5 " and "2.25" end together, and the result's last digit under them.
    EXPECT_EQ(CharLeft(sum.get(), 0, a, 3), CharLeft(sum.get(), 0, b, 3));
    EXPECT_EQ(CharLeft(sum.get(), 1, r, 4), CharLeft(sum.get(), 0, b, 3));
    EXPECT_EQ(CharLeft(sum.get(), 1, r, 1), CharLeft(sum.get(), 0, b, 0));

    auto signs = Laid(fs, 0x12, {{"12+3", "4+56"}, {"16+59"}});
    esEQLine* s0 = static_cast<esEQLine*>(signs->box(0)->GetFirst());
    esEQLine* s1 = static_cast<esEQLine*>(s0->m_pNext);
    const int g = 1000 / 3;
    EXPECT_EQ(s0->m_nX + s0->CharX(2), s1->m_nX + s1->CharX(1));
    // The first block column is 1000 wide ("12"); the "+" column follows two gaps later.
    EXPECT_EQ(s0->m_nX, 0);
    EXPECT_EQ(s0->CharX(2), 1000 + 2 * g);

    // Long division: the quotient's digits stand over the dividend's, the products under theirs.
    auto div = Laid(fs, 0x43, {{"4"}, {" 25"}, {"100", " 8", "20", "20", " 0"}});
    esTextLine* q = div->box(1)->GetFirst();
    esTextLine* u = div->box(2)->GetFirst();
    esTextLine* p1 = u->m_pNext;
    esTextLine* l2 = p1->m_pNext;
    esTextLine* rest = l2->m_pNext->m_pNext;
    EXPECT_EQ(CharLeft(div.get(), 1, q, 2), CharLeft(div.get(), 2, u, 2));
    EXPECT_EQ(CharLeft(div.get(), 2, p1, 1), CharLeft(div.get(), 2, u, 1));
    EXPECT_EQ(CharLeft(div.get(), 2, l2, 1), CharLeft(div.get(), 2, u, 2));
    EXPECT_EQ(CharLeft(div.get(), 2, rest, 1), CharLeft(div.get(), 2, u, 2));
}

// All seven kinds drawn through the render, twenty units a pixel, into
// build/test-output/formulas/arithmetic.png: every rule inks the span of its points at their
// height, the division brackets and step brackets ink, and the sign stands left of the operands.
TEST(WrittenArithmetic, PictureOfEveryKind)
{
    FormulaSheet fs;
    struct Sample
    {
        DWORD kind;
        std::vector<std::vector<const char*>> boxes;
    };
    const std::vector<Sample> samples = {
        {0x12, {{"1.5 ", "2.25"}, {"3.75"}}},
        {0x22, {{"10  ", "9.99"}, {"0.01"}}},
        {0x32, {{"12", "34"}, {"48", "36 ", "408"}}},
        {0x43, {{"4"}, {" 25"}, {"100", " 8", "20", "20", " 0"}}},
        {0x53, {{"100", " 8", "20", "20", " 0"}, {"4"}, {"25"}}},
        {0x62, {{"13", "6", "3", "1"}, {"1", "0", "1", "1"}}},
        {0x72, {{"2", "3"}, {"12", "6", "2"}}},
    };
    layouttest::LogicalCanvas canvas(2400, 800, 48000, 16000);
    int x = 1000;
    const int y = 2000;
    auto inked = [&](int px, int py) {
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -1; dx <= 1; dx++)
            {
                const int qx = px + dx, qy = py + dy;
                if (qx >= 0 && qy >= 0 && qx < 2400 && qy < 800 && canvas.surface.Pixel(qx, qy) != 0xFFFFFFFF) return true;
            }
        return false;
    };
    for (const Sample& s : samples)
    {
        auto t = Laid(fs, s.kind, s.boxes);
        {
            esRender render(&canvas.dc, &fs.sheet());
            t->Draw(&render, nullptr, x, y, 0, 1.0f);
        }
        const int kind = t->GetArithKind();
        const std::vector<zPoint>& pts = t->GetPoints();
        // The rules: pairs from the first point the decoration starts at.
        const size_t start = kind <= 3 ? 0 : kind == 4 ? 3 : kind == 5 ? 2 : pts.size();
        for (size_t i = start; i + 1 < pts.size(); i += 2)
        {
            const int x1 = (x + std::min(pts[i].x, pts[i + 1].x)) / 20, x2 = (x + std::max(pts[i].x, pts[i + 1].x)) / 20;
            const int ry = (y + pts[i].y) / 20;
            int covered = 0;
            for (int px = x1 + 1; px < x2; px++) covered += inked(px, ry);
            EXPECT_GE(covered * 10, (x2 - x1 - 1) * 9) << "kind " << kind << " rule " << i / 2;
        }
        auto inkIn = [&](int l, int tp, int r, int b) {
            int ink = 0;
            for (int py = (y + tp) / 20; py <= (y + b) / 20; py++)
                for (int px = (x + l) / 20; px <= (x + r) / 20; px++) ink += canvas.surface.Pixel(px, py) != 0xFFFFFFFF;
            return ink;
        };
        if (kind == 4)
        {
            // The bracket's curve runs from below the dividend up to the rule over it.
            EXPECT_GT(inkIn(pts[0].x - 100, pts[3].y, pts[1].x + 100, pts[0].y), 0);
        }
        if (kind == 5)
        {
            EXPECT_GT(inkIn(pts[0].x - 200, pts[0].y, pts[0].x + 200, pts[1].y), 0);
        }
        if (kind == 6 || kind == 7)
        {
            for (size_t i = 0; i + 1 < pts.size() && i < 6; i += kind == 6 ? 3 : 2)
                EXPECT_GT(inkIn(pts[i].x - 40, pts[i].y, pts[i].x + 40, pts[i + 1].y), 0) << "kind " << kind << " step " << i;
        }
        if (kind <= 3)
        {
            // The sign stands left of the operands' box, about the last operand's height.
            esEquBox* o = t->box(0);
            EXPECT_GT(inkIn(o->m_nX - 1300, o->m_nY + o->Height() - 1000, o->m_nX - 100, o->m_nY + o->Height()), 0)
                << "kind " << kind;
        }
        x += t->Width() + 1500;
    }
    ASSERT_LT(x, 48000);
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    canvas.surface.SavePng(testsupport::OutputDir() + "/formulas/arithmetic.png");
}

// A scene shows what drawing shows: the sign as a fixed character, the long division's bracket
// as one curve, the step brackets as three-point lines with their 2s, the arrow beside several
// remainders.
TEST(WrittenArithmetic, ScenesCarryTheSignsBracketsAndArrow)
{
    FormulaSheet fs;
    struct Case
    {
        DWORD kind;
        std::vector<std::vector<const char*>> boxes;
        int texts, curves, polylines;
    } cases[] = {
        {0x12, {{"1.5 ", "2.25"}, {"3.75"}}, 1, 0, 0},
        {0x43, {{"2"}, {"3"}, {"7", "6", "1"}}, 0, 1, 0},
        {0x62, {{"13", "6", "3", "1"}, {"1", "0", "1", "1"}}, 1, 0, 3},
        {0x72, {{"2", "3"}, {"12", "6", "2"}}, 0, 0, 2},
    };
    for (const Case& c : cases)
    {
        auto t = Laid(fs, c.kind, c.boxes);
        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        RECT rc{0, 0, 10000, 10000};
        elfSubject* subject = page.NewSubj(nullptr, nullptr, &rc, 1);
        t->Load(&page, subject, 0, 0, 0, 1.0f);
        int texts = 0, curves = 0, polylines = 0, pens = 0;
        std::function<void(elfSubject*)> walk = [&](elfSubject* s) {
            for (int i = 0; i < s->GetCount(); i++)
            {
                elfItem* item = s->GetAt(i);
                auto* text = dynamic_cast<elfFixedText*>(item);
                // The stretched rules come as glyphs of their own.
                if (text && text->GetChars()[0] != 0xF0DF)
                {
                    texts++;
                    EXPECT_EQ(text->GetCharCount(), c.kind == 0x62 ? 3 : 1);
                }
                if (dynamic_cast<elfPen*>(item)) pens++;
                if (auto* path = dynamic_cast<elfPathGeometry*>(item))
                {
                    for (const auto& f : path->GetFigures())
                    {
                        curves += f.points.size() == 4 && f.types[1] == 3;
                        polylines += f.points.size() == 3;
                    }
                }
            }
        };
        // The template's own subject: the boxes' lines load into subjects of their own below it.
        ASSERT_EQ(subject->GetChildCount(), 1);
        walk(subject->GetChild(0));
        EXPECT_EQ(texts, c.texts) << std::hex << c.kind;
        EXPECT_EQ(curves, c.curves) << std::hex << c.kind;
        EXPECT_EQ(polylines, c.polylines) << std::hex << c.kind;
        EXPECT_EQ(pens > 0, c.kind != 0x12) << std::hex << c.kind;
    }
}
