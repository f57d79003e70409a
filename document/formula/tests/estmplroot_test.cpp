#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/style/esfontsheet.h"

using namespace formulatest;

namespace
{
const DWORD kIndexedCode = 0x12000302;
const DWORD kSquareCode = 0x12000301;

// A root whose boxes hold the texts (radicand last) in laid-out lines of the sizes.
std::unique_ptr<esTmplRoot> MakeRoot(FormulaSheet& fs, DWORD code, const std::vector<std::u16string>& texts,
                                     const std::vector<BoxSize>& sizes)
{
    auto root = NewTemplate<esTmplRoot>(fs, code);
    for (int i = 0; i < root->GetBoxCount() && i < (int)texts.size(); i++)
        FillText(root->box(i), texts[(size_t)i], sizes[(size_t)i], fs.templateFont);
    return root;
}

std::vector<std::u16string> EmlBoxes(esTextItem& item, std::u16string* tag)
{
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(item, sheet);
    std::vector<std::u16string> boxes;
    if (!node) return boxes;
    *tag = node->GetName();
    emltest::LineTexts(*node, boxes);
    return boxes;
}

// The radicand of 675 + 200 with its top leading of 125 makes the sign 1000 high.
const BoxSize kRadicand{500, 675, 200};
const BoxSize kIndex{300, 400, 100};
} // namespace

// The code 0x12000302 makes the index (style 0x92) and the radicand (16); any other code one box.
TEST(RootCreation, BoxesAndStyles)
{
    FormulaSheet fs;
    esTmplRoot indexed;
    indexed.CreateItem(kIndexedCode, &fs.sheet());
    ASSERT_EQ(2, indexed.GetBoxCount());
    EXPECT_EQ(0x0302, indexed.GetStyle());
    EXPECT_EQ(0x92, indexed.box(0)->GetFlags());
    EXPECT_EQ(16, indexed.box(1)->GetFlags());
    EXPECT_EQ(indexed.box(1), indexed.GetBox(0));
    EXPECT_EQ(indexed.box(0), indexed.GetBox(1));
    for (DWORD code : {kSquareCode, (DWORD)0x0302, (DWORD)0x22000302})
    {
        esTmplRoot square;
        square.CreateItem(code, &fs.sheet());
        EXPECT_EQ(1, square.GetBoxCount()) << std::hex << code;
        EXPECT_EQ(16, square.box(0)->GetFlags());
    }
}

// The EQ field's radical: an empty first line of two is dropped (a square root); two lines are
// the index and the radicand; any other count is refused.
TEST(RootCreation, EqFieldRadical)
{
    FormulaSheet fs;
    auto source = [&](const std::vector<std::u16string>& lines)
    {
        auto b = std::make_unique<esEquBox>();
        for (const auto& t : lines)
        {
            auto* l = new esEQLine;
            if (!t.empty()) l->InsertString(t.data(), (int)t.size(), fs.templateFont, -1);
            b->Append(l);
        }
        return b;
    };
    // Two lines: an empty first one is dropped (a square root), else it is the index.
    struct Made
    {
        std::vector<std::u16string> lines;
        WORD style;
        int boxes;
        WORD firstFlags;
        const char16_t* text;
    };
    const Made made[] = {{{u"", u"x"}, 0x0301, 1, 16, u"sqrt(x)"}, {{u"3", u"x"}, 0x0302, 2, 0x92, u"sqrt(x,3)"}};
    for (const Made& m : made)
    {
        SCOPED_TRACE(std::string(m.text, m.text + std::char_traits<char16_t>::length(m.text)));
        auto src = source(m.lines);
        esTmplRoot root;
        ASSERT_EQ(1, root.CreateForMSEQ(src.get(), &fs.sheet(), 0));
        EXPECT_EQ(m.style, root.GetStyle());
        ASSERT_EQ(m.boxes, root.GetBoxCount());
        EXPECT_EQ(m.firstFlags, root.box(0)->GetFlags());
        EXPECT_EQ(m.text, eqtest::PlainText(root));
    }
    {
        auto src = source({u"x"});
        esTmplRoot root;
        ASSERT_EQ(1, root.CreateForMSEQ(src.get(), &fs.sheet(), 0));
        EXPECT_EQ(0x0301, root.GetStyle());
    }
    for (auto lines :
         {std::initializer_list<std::u16string>{u"a", u"b", u"c"}, std::initializer_list<std::u16string>{}})
    {
        auto src = source(lines);
        esTmplRoot root;
        EXPECT_EQ(0, root.CreateForMSEQ(src.get(), &fs.sheet(), 0));
    }
}

TEST(RootText, PlainCalculatorAndEml)
{
    FormulaSheet fs;
    auto square = MakeRoot(fs, kSquareCode, {u"x"}, {kRadicand});
    EXPECT_EQ(u"sqrt(x)", eqtest::PlainText(*square));
    EXPECT_EQ(u"sqrt(x)", Calc(*square));
    auto two = MakeRoot(fs, kSquareCode, {u"2"}, {kRadicand});
    int ok = 0;
    EXPECT_EQ(u"sqrt(2)", Calc(*two, &ok));
    EXPECT_EQ(1, ok);
    auto sum = MakeRoot(fs, kSquareCode, {u"x+1"}, {kRadicand});
    EXPECT_EQ(u"sqrt(x+1)", Calc(*sum));

    auto indexed = MakeRoot(fs, kIndexedCode, {u"3", u"x"}, {kIndex, kRadicand});
    EXPECT_EQ(u"sqrt(x,3)", eqtest::PlainText(*indexed));
    auto pow = MakeRoot(fs, kIndexedCode, {u"n+1", u"x"}, {kIndex, kRadicand});
    EXPECT_EQ(u"pow(x,1/(n+1))", Calc(*pow, &ok));
    EXPECT_EQ(1, ok);

    // A box without a form fails the whole expression; another kind has none.
    indexed->box(0)->AddLines(1);
    EXPECT_EQ(0, indexed->GetArithmeticType(*std::make_unique<zwstr>()));
    esTmplRoot other;
    other.CreateItem(kSquareCode, &fs.sheet());
    other.SetStyle(0x0303);
    Calc(other, &ok);
    EXPECT_EQ(0, ok);

    std::u16string tag;
    EXPECT_EQ((std::vector<std::u16string>{u"3", u"x"}),
              EmlBoxes(*MakeRoot(fs, kIndexedCode, {u"3", u"x"}, {kIndex, kRadicand}), &tag));
    EXPECT_EQ(u"\\sqrt", tag);
}

// An empty index is corrected away: the root becomes a square root of its radicand, and its
// texts then have one argument.
TEST(RootCorrection, EmptyIndexBecomesSquareRoot)
{
    FormulaSheet fs;
    auto root = MakeRoot(fs, kIndexedCode, {u"", u"x"}, {kIndex, kRadicand});
    EXPECT_EQ(nullptr, root->Correction(&fs.sheet(), 0));
    EXPECT_EQ(0x0301, root->GetStyle());
    ASSERT_EQ(1, root->GetBoxCount());
    EXPECT_EQ(16, root->box(0)->GetFlags());
    EXPECT_EQ(u"sqrt(x)", eqtest::PlainText(*root));
    EXPECT_EQ(u"sqrt(x)", Calc(*root));
    std::u16string tag;
    EXPECT_EQ(std::vector<std::u16string>{u"x"}, EmlBoxes(*root, &tag));
    root->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_GT(root->Width(), 0);

    auto kept = MakeRoot(fs, kIndexedCode, {u"3", u"x"}, {kIndex, kRadicand});
    EXPECT_EQ(nullptr, kept->Correction(&fs.sheet(), 0));
    EXPECT_EQ(2, kept->GetBoxCount());
    EXPECT_EQ(0x0302, kept->GetStyle());
}

// On the test sheet Fh is 1000, so the gap g is 50 and a sign 1000 high is 700 wide.
TEST(RootLayout, SquareRootNumbers)
{
    FormulaSheet fs;
    const struct
    {
        BoxSize radicand;
        int ascent, descent, width, signWidth, signHeight, signX, boxX, boxY;
    } cases[] = {
        {kRadicand, 800, 200, 1300, 700, 1000, 0, 750, 125},
        // Narrower than 0.28 Fh: the body keeps 280 and the radicand sits at its right; the sign
        // moves right with it.
        {{100, 675, 200}, 800, 200, 1080, 700, 1000, 180, 930, 125},
        // Outside a formula box the descent is at least Fh / 5.
        {{500, 875, 0}, 1000, 200, 1300, 700, 1000, 0, 750, 125},
    };
    for (const auto& c : cases)
    {
        auto root = MakeRoot(fs, kSquareCode, {u"x"}, {c.radicand});
        root->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(50, root->m_nExtraMetric);
        EXPECT_EQ(c.ascent, root->m_nAscent) << c.radicand.width;
        EXPECT_EQ(c.descent, root->m_nDescent) << c.radicand.width;
        EXPECT_EQ(c.width, root->Width()) << c.radicand.width;
        EXPECT_EQ(c.signWidth, root->m_nSignWidth);
        EXPECT_EQ(c.signHeight, root->m_nSignHeight);
        EXPECT_EQ(c.signX, root->m_nSignX) << c.radicand.width;
        EXPECT_EQ(0, root->m_nSignY);
        EXPECT_EQ(c.boxX, root->box(0)->m_nX) << c.radicand.width;
        EXPECT_EQ(c.boxY, root->box(0)->m_nY);
    }

    // Inside a formula box the radicand's own descent stands.
    esEQLine line;
    auto root = MakeRoot(fs, kSquareCode, {u"x"}, {{500, 875, 0}});
    esTmplRoot* raw = root.release();
    line.AppendChrObj(raw);
    raw->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0, raw->m_nDescent);
}

TEST(RootLayout, IndexPlacement)
{
    FormulaSheet fs;
    esStyleSheet& sheet = fs.sheet();
    const struct
    {
        DWORD options;
        BoxSize index;
        int ascent, width, signY, signX, indexX, indexY, boxX, boxY;
    } cases[] = {
        // lift = trunc(1000 x (975 / 700) / 15) = 92; v = 292 + 92 - 200 + 125 + 500 = 809: the
        // sign drops 9. Hung from the top: o = 560.
        {0xDD65, kIndex, 809, 1350, 9, 0, 260, 0, 800, 134},
        // Otherwise the index stands on 11/20 of the sign's height: o = 420.
        {0xD965, kIndex, 809, 1350, 9, 0, 120, 54, 800, 134},
        // An index wider than o widens the template by the difference.
        {0xDD65, {800, 400, 100}, 809, 1590, 9, 240, 0, 0, 1040, 134},
    };
    for (const auto& c : cases)
    {
        sheet.m_dwFormulaOptions = c.options;
        auto root = MakeRoot(fs, kIndexedCode, {u"3", u"x"}, {c.index, kRadicand});
        root->RecalcLayout(nullptr, &sheet, 0, 1.0f);
        EXPECT_EQ(c.ascent, root->m_nAscent) << std::hex << c.options;
        EXPECT_EQ(200, root->m_nDescent);
        EXPECT_EQ(c.width, root->Width()) << std::hex << c.options;
        EXPECT_EQ(750, root->m_nSignWidth);
        EXPECT_EQ(c.ascent + 200, root->m_nSignHeight);
        EXPECT_EQ(c.signY, root->m_nSignY);
        EXPECT_EQ(c.signX, root->m_nSignX) << std::hex << c.options;
        EXPECT_EQ(c.indexX, root->box(0)->m_nX) << std::hex << c.options;
        EXPECT_EQ(c.indexY, root->box(0)->m_nY) << std::hex << c.options;
        EXPECT_EQ(c.boxX, root->box(1)->m_nX) << std::hex << c.options;
        EXPECT_EQ(c.boxY, root->box(1)->m_nY) << std::hex << c.options;
    }
    sheet.m_dwFormulaOptions = 0xDD65;
}

// The sign is two polylines: the thick part of the short stroke (three points) and the stroke
// from the short stroke's left end over the radicand (five points), its bar from P5 to P6 at
// the sign's top.
TEST(RootDrawing, SignPolylines)
{
    FormulaSheet fs;
    auto root = MakeRoot(fs, kSquareCode, {u"x"}, {kRadicand});
    root->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const esBezierBox* box = root->GetBezierBox();
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(2, box->GetItemCount());
    const esExtraItem* stroke = box->GetHead();
    const esExtraItem* thick = stroke->GetNext();
    ASSERT_EQ(5, stroke->GetCount());
    ASSERT_EQ(3, thick->GetCount());
    EXPECT_EQ(nullptr, stroke->GetCodes());
    const Gdiplus::PointF* s = stroke->GetPoints();
    // u = 35, v = 50.
    EXPECT_FLOAT_EQ(35, s[0].X);
    EXPECT_FLOAT_EQ(705, s[0].Y);
    EXPECT_FLOAT_EQ(140, s[1].X);
    EXPECT_FLOAT_EQ(600, s[1].Y);
    EXPECT_FLOAT_EQ(350, s[2].X);
    EXPECT_FLOAT_EQ(1000, s[2].Y);
    EXPECT_FLOAT_EQ(725, s[3].X);
    EXPECT_FLOAT_EQ(0, s[3].Y);
    EXPECT_FLOAT_EQ(1300, s[4].X);
    EXPECT_FLOAT_EQ(0, s[4].Y);
    // The thick part ends where the short stroke starts; its other points lie on the lines P3P4
    // moved up and P4P5 (P0) and P2P3 (P1).
    const Gdiplus::PointF* t = thick->GetPoints();
    EXPECT_FLOAT_EQ(35, t[2].X);
    EXPECT_FLOAT_EQ(705, t[2].Y);
    EXPECT_GT(t[0].X, 350);
    EXPECT_LT(t[0].Y, 1000);
    // P1 lies on the line through P2 and P3 (x + y = 740), past P3, where the line P3P4 moved
    // up by k = trunc(25 x 451 / 210) = 53 meets it.
    EXPECT_NEAR(740, t[1].X + t[1].Y, 1);
    EXPECT_NEAR(158, t[1].X, 1);
    // P0 lies on the long stroke from P4 (350, 1000) to P5 (725, 0).
    EXPECT_NEAR(0, (t[0].X - 350) * 1000 + (t[0].Y - 1000) * 375, 1000);

    // With an index the points move by the sign's corner.
    auto indexed = MakeRoot(fs, kIndexedCode, {u"3", u"x"}, {{800, 400, 100}, kRadicand});
    indexed->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const esExtraItem* moved = indexed->GetBezierBox()->GetHead();
    EXPECT_FLOAT_EQ((float)(indexed->m_nSignX + 25 + 750), moved->GetPoints()[3].X);
    EXPECT_FLOAT_EQ((float)indexed->m_nSignY, moved->GetPoints()[3].Y);
    EXPECT_FLOAT_EQ((float)indexed->Width(), moved->GetPoints()[4].X);

    // A sign under twenty units keeps its thin stroke and still draws.
    auto tiny = MakeRoot(fs, kSquareCode, {u"x"}, {{5, 7, 2}});
    tiny->RecalcLayout(nullptr, &fs.sheet(), 0, 0.01f);
    ASSERT_LT(tiny->m_nSignWidth, 20);
    ASSERT_NE(nullptr, tiny->GetBezierBox());
    EXPECT_EQ(2, tiny->GetBezierBox()->GetItemCount());
}

TEST(RootStorage, OneOrTwoBoxes)
{
    FormulaSheet fs;
    auto root = MakeRoot(fs, kIndexedCode, {u"3", u"x"}, {kIndex, kRadicand});
    const std::vector<BYTE> bytes = estest::StoreBytes(*root);
    ASSERT_GT(bytes.size(), 7u);
    EXPECT_EQ(18, bytes[0]);
    EXPECT_EQ(2, bytes[6]);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadsBack(bytes, 0x0302, *root));

    std::vector<BYTE> none(bytes.begin(), bytes.begin() + 7);
    none[6] = 0;
    EXPECT_TRUE(LoadRefused<esTmplRoot>(none));
    // Three boxes: the two stored ones and the radicand again.
    std::vector<BYTE> three = bytes;
    three[6] = 3;
    auto single = MakeRoot(fs, kSquareCode, {u"x"}, {kRadicand});
    const std::vector<BYTE> one = estest::StoreBytes(*single);
    three.insert(three.end(), one.begin() + 7, one.end());
    EXPECT_TRUE(LoadRefused<esTmplRoot>(three));
}

TEST(RootMessages, FormulaStyleChangeReachesRootsWithIndex)
{
    FormulaSheet fs;
    const struct
    {
        DWORD code;
        WORD kind;
        UINT_PTR bits;
        bool modified;
    } cases[] = {
        {kIndexedCode, 0x0302, 0x02000000, true},
        {kIndexedCode, 0x1302, 0x02000000, true},
        {kIndexedCode, 0x0302, 0x01000000, false},
        {kSquareCode, 0x0301, 0x02000000, false},
    };
    for (const auto& c : cases)
    {
        auto root = MakeRoot(fs, c.code, {u"3", u"x"}, {kIndex, kRadicand});
        root->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        root->SetStyle(c.kind);
        ASSERT_FALSE(root->IsModified());
        esMessage msg(&fs.sheet(), 270, c.bits, 0);
        root->OnMessage(&msg, 0);
        EXPECT_EQ(c.modified, root->IsModified() != 0) << std::hex << c.kind << " " << c.bits;
    }
}
