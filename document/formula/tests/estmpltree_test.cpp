#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/decoration_fixture.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/text/escaret.h"
#include "document/text/eseqrgnbuffer.h"
#include "document/formula/tests/twentyunits.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// The box holds n measured lines, each one character 500 wide, 800 up and 200 down.
void FillLines(esEquBox* box, int n, WORD font)
{
    box->RemoveAllItems();
    for (int i = 0; i < n; i++)
    {
        auto* line = new eqtest::MeasuredLine(std::u16string(1, (char16_t)(u'1' + i)), 500, 800, 200, font);
        line->m_wFont = font;
        box->Append(line);
    }
    box->SetModifiedFlags(0);
}

std::unique_ptr<esTmplTree> MakeTree(FormulaSheet& fs, WORD kind, int rootLines, int childLines = 0)
{
    auto tree = NewTemplate<esTmplTree>(fs, kind);
    FillLines(tree->box(0), rootLines, fs.templateFont);
    if (tree->GetBoxCount() > 1) FillLines(tree->box(1), childLines, fs.templateFont);
    tree->SetModifiedFlags(0);
    tree->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    return tree;
}
} // namespace

// Segment counts and their plain part for every form; the arrow bit leaves the trunk (A) or the
// bar and stem (D) plain and heads every other segment.
TEST(TreeLayout, PointCountsOfEveryForm)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        int rootLines, childLines;
        int points, plain;
    } cases[] = {
        {0x1001, 3, 0, 10, 10}, {0x1801, 3, 0, 10, 4},  {0x1001, 1, 0, 6, 6},   // A: 2 x lines + 4
        {0x1101, 3, 0, 6, 6},   {0x1901, 3, 0, 6, 0},   {0x1101, 2, 0, 4, 4},   // B: 2 x lines
        {0x1201, 3, 0, 2, 2},   {0x1A01, 1, 0, 2, 2},                           // C: one pair
        {0x2002, 1, 3, 10, 10}, {0x2802, 1, 3, 10, 4},  {0x2002, 2, 1, 4, 4},   // D
        {0x2002, 1, 1, 2, 2},   {0x2802, 1, 1, 2, 0},
        {0x2102, 1, 3, 6, 6},   {0x2902, 2, 3, 8, 0},   {0x2102, 1, 1, 2, 2},   // E
        {0x2202, 1, 3, 2, 2},   {0x2202, 3, 2, 6, 6},                           // F: 2 x root lines
    };
    for (const auto& c : cases)
    {
        auto tree = MakeTree(fs, c.kind, c.rootLines, c.childLines);
        EXPECT_EQ(c.points, (int)tree->GetPoints().size()) << std::hex << c.kind << " " << c.rootLines;
        EXPECT_EQ(c.plain, tree->GetPlainCount()) << std::hex << c.kind << " " << c.rootLines;
        EXPECT_FALSE(tree->IsModified());
        EXPECT_GT(tree->Width(), 0);
    }
}

// Form A on Fh = 1000: e = 250, the trunk w = 1500 (750 for a single line) left of the box; the
// short root stroke meets the trunk at its middle, the branches reach the lines, ends within Fh/4 of the axis
// lie on it.
TEST(TreeLayout, LinesFormTrunkAndBranches)
{
    FormulaSheet fs;
    for (int n : {1, 2, 3})
    {
        auto tree = MakeTree(fs, 0x1001, n);
        const esEquBox* b = tree->box(0);
        const int w = n == 1 ? 750 : 1500;
        EXPECT_EQ(250 + w, b->m_nX) << n;
        EXPECT_EQ(250 + w + b->m_nWidth, (int)tree->Width()) << n;
        const std::vector<POINT>& p = tree->GetPoints();
        const int axis = p[0].y;
        EXPECT_EQ(tree->m_nAscent - 300, axis);
        EXPECT_EQ(0, p[0].x);
        EXPECT_EQ(w / 2, p[1].x);
        EXPECT_EQ(w / 2, p[2].x);
        EXPECT_EQ(w / 2, p[3].x);
        for (size_t i = 4; i < p.size(); i += 2)
        {
            EXPECT_EQ(p[i].y, p[i + 1].y);
            EXPECT_TRUE(p[i].y == axis || std::abs(p[i].y - axis) >= 250) << n << " " << i;
        }
        if (n == 1)
        {
            EXPECT_EQ(axis, p[4].y);
        }
        if (n == 3)
        {
            EXPECT_EQ(axis, p[6].y) << "the middle branch lies on the axis";
        }
    }
}

// A child box of one item has no bar: the single drop runs from the root's bottom to the child.
TEST(TreeLayout, OneChildHasNoBar)
{
    FormulaSheet fs;
    auto tree = MakeTree(fs, 0x2002, 1, 1);
    const std::vector<POINT>& p = tree->GetPoints();
    ASSERT_EQ(2u, p.size());
    EXPECT_EQ(p[0].x, p[1].x);
    EXPECT_EQ(tree->box(0)->Height(), p[0].y);
    EXPECT_EQ(tree->box(1)->m_nY, p[1].y);
    auto three = MakeTree(fs, 0x2002, 1, 3);
    const std::vector<POINT>& q = three->GetPoints();
    ASSERT_EQ(10u, q.size());
    EXPECT_EQ(q[0].y, q[1].y) << "the bar is level";
    EXPECT_EQ(q[2].x, q[3].x) << "the stem is upright";
}

// The brace forms draw their braces from the extra face; the others build no decoration.
TEST(TreeLayout, BraceFormsBuildTheirBraces)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        int rootLines, childLines;
        std::vector<WORD> codes;
    } cases[] = {
        {0x1201, 3, 0, {61664, 61665, 61666}},
        // One line still spans twice Fh / 3 around it: the pieces.
        {0x1201, 1, 0, {61664, 61666}},
        {0x2202, 1, 2, {61690}},
    };
    for (const auto& c : cases)
    {
        auto tree = MakeTree(fs, c.kind, c.rootLines, c.childLines);
        const esBezierBox* box = tree->GetBezierBox();
        ASSERT_NE(nullptr, box) << std::hex << c.kind;
        const std::vector<WORD> codes = DecorationCodes(box);
        for (WORD code : c.codes)
            EXPECT_NE(codes.end(), std::find(codes.begin(), codes.end(), code)) << std::hex << c.kind << " " << code;
    }
    EXPECT_EQ(nullptr, MakeTree(fs, 0x1001, 3)->GetBezierBox());
    EXPECT_EQ(nullptr, MakeTree(fs, 0x2102, 1, 3)->GetBezierBox());
}

TEST(TreeText, EmlTag)
{
    FormulaSheet fs;
    auto tree = MakeTree(fs, 0x2002, 1, 2);
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(*tree, sheet);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(u"\\tree", node->GetName());
}

// The reserved word follows the item; files older than 0x0109092D have none.
TEST(TreeStorage, ReservedWordByVersion)
{
    FormulaSheet fs;
    auto tree = MakeTree(fs, 0x1001, 2);
    tree->m_dwReserved = 0x11223344;
    esStyleSheet& sheet = fs.sheet();
    for (DWORD version : {0x0109092Cu, 0x0109092Du, (DWORD)esStyleSheet::kCurrentVersion})
    {
        const bool old = version < 0x0109092Du;
        std::vector<BYTE> bytes;
        ASSERT_NO_FATAL_FAILURE(StoreInPass(sheet, *tree, bytes));
        EXPECT_EQ(0x44, bytes[bytes.size() - 4]);
        if (old) bytes.resize(bytes.size() - 4);
        esTmplTree read;
        ASSERT_NO_FATAL_FAILURE(LoadInPass(sheet, version, bytes, read));
        EXPECT_EQ(old ? 0u : 0x11223344u, read.m_dwReserved) << std::hex << version;
        EXPECT_EQ(2, (int)read.box(0)->GetLineCount());
        EXPECT_EQ(0x1001, read.GetStyle());
    }
    // A copy keeps the word.
    esTmplTree copy;
    copy.CopyFrom(tree.get(), nullptr);
    EXPECT_EQ(0x11223344u, copy.m_dwReserved);
}

// Drawn at 20 units a pixel: the trunk and each branch of form A leave ink where they run.
TEST(TreeDrawing, TrunkAndBranchesInk)
{
    FormulaSheet fs;
    auto tree = MakeTree(fs, 0x1801, 3);
    testsupport::DibSurface surface{200, 200};
    {
        eg_gui::GDC dc{surface.dc()};
        formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
        esRender render(&dc, &fs.sheet());
        tree->Draw(&render, nullptr, 200, 200, 0, 1.0f);
    }
    surface.SavePng(testsupport::OutputDir() + "/tree_lines.png");
    const std::vector<POINT>& p = tree->GetPoints();
    for (size_t i = 0; i + 1 < p.size(); i += 2)
    {
        const int x = (200 + (p[i].x + p[i + 1].x) / 2) / 20, y = (200 + (p[i].y + p[i + 1].y) / 2) / 20;
        bool inked = false;
        for (int dy = -1; dy <= 1 && !inked; dy++)
            for (int dx = -1; dx <= 1 && !inked; dx++) inked = surface.Pixel(x + dx, y + dy) != 0xFFFFFFFF;
        EXPECT_TRUE(inked) << "segment " << i / 2 << " at " << x << "," << y;
    }
}

namespace
{
const esEQLine* LineAt(const esEquBox* box, int i)
{
    esTextLine* l = box->GetFirst();
    while (l && i-- > 0) l = l->m_pNext;
    return dynamic_cast<const esEQLine*>(l);
}
} // namespace

// A root above three children: a click just under the root but far to its right lies nearest
// the third child's ink, not the root's, though the root's box is the nearer box; a click on a
// line's ink takes that line. Each line's ink is kept from the layout.
TEST(TreeCaret, TheNearestInkTakesTheCaretAcrossTheBoxes)
{
    FormulaSheet fs;
    linetest::OpenHistory history(&fs.sheet());
    auto tree = MakeTree(fs, 0x2002, 1, 3);
    ASSERT_EQ(tree->GetRegions().GetCount(), 4) << "one region a line";
    const esEquBox* root = tree->box(0);
    const esEquBox* children = tree->box(1);
    const esEQLine* top = LineAt(root, 0);
    const esEQLine* third = LineAt(children, 2);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(third, nullptr);
    const int A = tree->m_abc.abcA;
    const int rootRight = root->m_nX + top->m_nX + 500, rootBottom = root->m_nY + root->Height();
    const int thirdX = children->m_nX + third->m_nX + 250, thirdTop = children->m_nY + third->m_nY;
    // Under the root by one unit, above the third child.
    const zPoint below(A + thirdX, rootBottom + 1);
    ASSERT_GT(thirdX - rootRight, thirdTop - rootBottom) << "the child lies nearer than the root's ink";
    esCaret caret;
    tree->HitTestCaretPos(below, &caret);
    EXPECT_EQ((const esTextLine*)third, caret.Owner());
    const struct
    {
        int box, line;
    } inks[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    for (const auto& c : inks)
    {
        const esEquBox* b = tree->box(c.box);
        const esEQLine* l = LineAt(b, c.line);
        ASSERT_NE(l, nullptr);
        esCaret on;
        tree->HitTestCaretPos(zPoint(A + b->m_nX + l->m_nX + 250, b->m_nY + l->m_nY + 400), &on);
        EXPECT_EQ((const esTextLine*)l, on.Owner()) << c.box << "/" << c.line;
    }
    // A copy keeps no regions of the lines it copied from.
    esTmplTree copy;
    copy.CopyFrom(tree.get(), nullptr);
    EXPECT_EQ(copy.GetRegions().GetCount(), 0);
}

// The tree's kept ink goes into the line holding it: each rectangle of each of its lines moved
// by the tree's place in the holder (after its leading width) and by the line's place in the
// tree, measured from the holder's baseline; the holder's text adds its one rectangle. Without
// ink (the tree changed since its layout) the tree adds nothing.
TEST(TreeInk, TheKeptInkMovesIntoTheHoldingLine)
{
    FormulaSheet fs;
    linetest::OpenHistory history(&fs.sheet());
    auto made = MakeTree(fs, 0x2002, 1, 3);
    esTmplTree* tree = made.get();
    const int width = tree->Width();
    eqtest::MeasuredLine holder(u"a", 500, 80, 20);
    holder.AppendChrObj(made.release());
    holder.InsertString(u"c", 1, fs.templateFont, -1);
    holder.Measure({500, width, 500}, std::max(80, tree->m_nAscent), std::max(20, tree->m_nDescent));
    esRgnBuffer buffer;
    holder.GetRgnInfo(&buffer, &fs.sheet(), 1.0f);
    esTxtRgionList list;
    const esTxtRgionNode* node = buffer.TakeNode(&list, &holder);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetRects().size(), 5u) << "four lines of the tree and the holder's text";
    const int bodyX = 500 + tree->m_abc.abcA;
    for (int n = 0; n < 4; n++)
    {
        const esTxtRgionNode* kept = tree->GetRegions().GetAt(n);
        const esEquBox* b = nullptr;
        const esEQLine* l = nullptr;
        for (int i = 0; i < tree->GetBoxCount() && !b; i++)
            for (int k = 0; k < 3; k++)
                if (LineAt(tree->box(i), k) == kept->GetLine()) b = tree->box(i), l = LineAt(b, k);
        ASSERT_NE(b, nullptr);
        const RECT in = kept->GetRects()[0];
        const RECT out = node->GetRects()[(size_t)n];
        const int baseline = b->m_nY + l->m_nY + l->m_nAscent;
        EXPECT_EQ(out.left, bodyX + b->m_nX + l->m_nX + in.left) << n;
        EXPECT_EQ(out.right, bodyX + b->m_nX + l->m_nX + in.right) << n;
        EXPECT_EQ(out.top, baseline + in.top - tree->m_nAscent) << n;
        EXPECT_EQ(out.bottom, baseline + in.bottom - tree->m_nAscent) << n;
    }
    EXPECT_EQ(node->GetRects()[4].left, 0);
    EXPECT_EQ(node->GetRects()[4].right, 1000 + width);

    tree->SetModifiedFlags(1);
    esRgnBuffer none;
    EXPECT_EQ(tree->GetRgnInfo(&none, &holder, 0), 0);
    EXPECT_TRUE(none.IsEmpty());
}

// The tree fills the ink it keeps for one of its lines: the translucent node highlight, or the
// selection fill, only over that ink; a line it does not hold, or a changed tree, draws nothing.
TEST(TreeInk, TheTreeFillsOnlyTheInkOfTheAskedLine)
{
    FormulaSheet fs;
    linetest::OpenHistory history(&fs.sheet());
    auto tree = MakeTree(fs, 0x1001, 2);
    const esEQLine* first = LineAt(tree->box(0), 0);
    ASSERT_NE(first, nullptr);
    const RECT ink = tree->GetRegions().GetAt(0)->GetLine() == first ? tree->GetRegions().GetAt(0)->GetRects()[0]
                                                                      : tree->GetRegions().GetAt(1)->GetRects()[0];
    eqtest::MeasuredLine stranger(u"z", 500, 800, 200);
    for (const int selected : {0, 1})
    {
        testsupport::DibSurface surface{100, 100};
        int drawn = -1, strangerDrawn = -1;
        {
            eg_gui::GDC dc{surface.dc()};
            formulatest::WhiteAtTwentyUnitsAPixel(surface, dc, 100, 100);
            esRender render(&dc, &fs.sheet());
            drawn = tree->DrawRgns(&render, first, 200, 200, selected, 0);
            strangerDrawn = tree->DrawRgns(&render, &stranger, 200, 200, selected, 0);
        }
        EXPECT_EQ(drawn, 1) << selected;
        EXPECT_EQ(strangerDrawn, 0) << selected;
        // The middle of the ink is filled, a point well right of it is not.
        const int mx = (200 + (ink.left + ink.right) / 2) / 20;
        const int my = (200 + first->m_nAscent + (ink.top + ink.bottom) / 2) / 20;
        EXPECT_NE(surface.Pixel(mx, my), 0xFFFFFFFFu) << selected;
        EXPECT_EQ(surface.Pixel((200 + ink.right) / 20 + 10, my), 0xFFFFFFFFu) << selected;
    }
    tree->SetModifiedFlags(1);
    esRender none(nullptr, &fs.sheet());
    EXPECT_EQ(tree->DrawRgns(&none, first, 0, 0, 0, 0), 0);
}

// The arrow bit heads every branch that is not plain: the same strokes with heads at their
// ends leave more ink, around the branch ends only; the plain trunk looks the same.
TEST(TreeDrawing, TheArrowBitHeadsTheBranches)
{
    FormulaSheet fs;
    auto draw = [&](WORD kind, testsupport::DibSurface& surface) {
        auto tree = MakeTree(fs, kind, 3);
        eg_gui::GDC dc{surface.dc()};
        formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
        esRender render(&dc, &fs.sheet());
        tree->Draw(&render, nullptr, 200, 200, 0, 1.0f);
        return tree;
    };
    testsupport::DibSurface plain{200, 200}, headed{200, 200};
    auto a = draw(0x1001, plain);
    auto b = draw(0x1801, headed);
    ASSERT_EQ(a->GetPoints().size(), b->GetPoints().size());
    for (size_t i = 0; i < a->GetPoints().size(); i++)
    {
        ASSERT_EQ(a->GetPoints()[i].x, b->GetPoints()[i].x) << "the same strokes";
        ASSERT_EQ(a->GetPoints()[i].y, b->GetPoints()[i].y) << "the same strokes";
    }
    ASSERT_EQ(b->GetPlainCount(), 4);
    headed.SavePng(testsupport::OutputDir() + "/tree_arrows.png");
    auto ink = [](const testsupport::DibSurface& s, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(y0, 0); y <= y1 && y < s.height(); y++)
            for (int x = std::max(x0, 0); x <= x1 && x < s.width(); x++) n += s.Pixel(x, y) != 0xFFFFFFFF;
        return n;
    };
    EXPECT_GT(ink(headed, 0, 0, 199, 199), ink(plain, 0, 0, 199, 199) + 3 * 8) << "three heads";
    // The plain trunk and root stroke look the same with and without the bit.
    const std::vector<POINT>& p = b->GetPoints();
    for (int i = 0; i + 1 < b->GetPlainCount(); i += 2)
    {
        const int x = (200 + (p[(size_t)i].x + p[(size_t)i + 1].x) / 2) / 20;
        const int y = (200 + (p[(size_t)i].y + p[(size_t)i + 1].y) / 2) / 20;
        EXPECT_EQ(ink(headed, x - 2, y - 2, x + 2, y + 2), ink(plain, x - 2, y - 2, x + 2, y + 2)) << "plain segment " << i / 2;
    }
}
