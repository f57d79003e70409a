#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/formula_fixture.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// A maker whose face is a table of glyph sizes: size 100, ascent 80, descent 20. It records
// every code it was asked to measure.
class TableMaker : public esExtraMaker
{
public:
    TableMaker() : esExtraMaker(nullptr, nullptr) { SetMetrics(100.0f, 80.0f, 20.0f); }
    Gdiplus::PointF MeasureChar(WORD code) override
    {
        measured.push_back(code);
        auto it = sizes.find(code);
        return it == sizes.end() ? Gdiplus::PointF(0, 0) : it->second;
    }
    std::map<WORD, Gdiplus::PointF> sizes;
    std::vector<WORD> measured;
};

struct Glyph
{
    WORD code;
    float x, y;
};

struct MakerCase
{
    const char* name;
    std::function<void(TableMaker&)> place;
    std::vector<Glyph> glyphs;
    float sx, sy;
};

// The maker's waiting glyphs and matrix after the case placed its pieces.
void ExpectPlaced(const MakerCase& c)
{
    SCOPED_TRACE(c.name);
    TableMaker m;
    m.sizes = {{0xF0DF, {40, 50}},  {0xF0E4, {20, 100}}, {0xF0E8, {30, 100}}, {0xF0EB, {30, 100}},
               {0xF0ED, {30, 50}},  {0xF0EC, {30, 100}}, {0xF0FD, {30, 40}},  {0xF0FC, {40, 40}},
               {0xF0FB, {30, 40}},  {0xF0FE, {20, 40}},  {0xF097, {20, 40}},  {0xF099, {50, 40}},
               {0xF098, {20, 40}},  {0xF0C1, {50, 100}}, {0xF0E0, {30, 100}}, {0xF0E1, {30, 100}},
               {0xF0E2, {30, 100}}, {0xF0E3, {30, 20}}};
    c.place(m);
    const auto& codes = m.GetWaitingCodes();
    const auto& pos = m.GetWaitingOrigins();
    ASSERT_EQ(c.glyphs.size(), codes.size());
    for (size_t i = 0; i < codes.size(); i++)
    {
        EXPECT_EQ(c.glyphs[i].code, codes[i]) << i;
        EXPECT_NEAR(c.glyphs[i].x, pos[i].X, 0.01) << i;
        EXPECT_NEAR(c.glyphs[i].y, pos[i].Y, 0.01) << i;
    }
    Gdiplus::REAL e[6];
    m.GetMatrix().GetElements(e);
    EXPECT_NEAR(c.sx, e[0], 0.0001);
    EXPECT_NEAR(c.sy, e[3], 0.0001);
    EXPECT_FLOAT_EQ(0, e[1]);
    EXPECT_FLOAT_EQ(0, e[2]);
}

std::vector<Glyph> Row(WORD code, int n, float x, float y, float step)
{
    std::vector<Glyph> g;
    for (int i = 0; i < n; i++) g.push_back({code, x + step * i, y});
    return g;
}

std::vector<Glyph> Column(WORD code, int n, float x, float y, float step)
{
    std::vector<Glyph> g;
    for (int i = 0; i < n; i++) g.push_back({code, x, y + step * i});
    return g;
}

std::vector<Glyph> Join(std::vector<Glyph> a, const std::vector<Glyph>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

// Each placing rule on a face of known glyph sizes: where the glyphs go and how the matrix
// scales them. A run's baseline lies at the box's middle plus 5 % of the ascent (54 for a box
// from 0 to 100).
TEST(ExtraMaker, PlacesPiecesByTheirRules)
{
    const float sq = 80.0f / 90.0f;
    const MakerCase cases[] = {
        // 2.5 glyphs wide: three copies, the last ending at the right edge.
        {"repeat 2.5", [](TableMaker& m) { m.AddCharRepeatH(10, 0, 110, 100, 0xF0DF, 1.0f); },
         Row(0xF0DF, 3, 10, 54, 30), 1, 1},
        // 1.5 glyphs wide: one glyph stretched by 1.5.
        {"repeat 1.5", [](TableMaker& m) { m.AddCharRepeatH(10, 0, 70, 100, 0xF0DF, 1.0f); }, {{0xF0DF, 10, 54}}, 1.5f, 1},
        {"repeat flipped", [](TableMaker& m) { m.AddCharRepeatH(0, 0, 100, 100, 0xF0DF, -1.0f); },
         Row(0xF0DF, 3, 0, 54, 30), 1, -1},
        // A box lower than the glyph keeps its natural height, centred across.
        {"stretch v low", [](TableMaker& m) { m.AddCharStretchV(0, 0, 60, 50, 0xF0E4, 1.0f); }, {{0xF0E4, 20, 80}}, 1, 1},
        {"stretch v mirrored", [](TableMaker& m) { m.AddCharStretchV(0, 0, 60, 300, 0xF0E4, -1.0f); },
         {{0xF0E4, 40, 240}}, -1, 3},
        {"stretch h", [](TableMaker& m) { m.AddCharStretchH(0, 0, 100, 100, 0xF0DF, 0.7f); }, {{0xF0DF, 0, 54}}, 2.5f, 0.7f},
        {"fit", [](TableMaker& m) { m.AddCharFit(0, 0, 100, 50, 0xF0C1); }, {{0xF0C1, 0, 40}}, 2, 0.5f},
        {"scaled", [](TableMaker& m) { m.AddCharScaled(5, 10, 100, 210, 0xF0C1); }, {{0xF0C1, 5, 170}}, 2, 2},
        // The top piece 0xF0E8 lets the extension start at 40 % of its height: from 40, six
        // copies down to 330 minus the piece.
        {"vert run 0xF0E8", [](TableMaker& m) { m.AddVertRun(0, 0, 30, 400, 0xF0E8, 0xF0ED, 0xF0EC, 1.0f); },
         Join({{0xF0E8, 0, 80}, {0xF0EC, 0, 380}}, Column(0xF0ED, 6, 0, 120, 48)), 1, 1},
        // Another top piece: 70 %, from 70.
        {"vert run 0xF0EB", [](TableMaker& m) { m.AddVertRun(0, 0, 30, 400, 0xF0EB, 0xF0ED, 0xF0EC, 1.0f); },
         Join({{0xF0EB, 0, 80}, {0xF0EC, 0, 380}}, Column(0xF0ED, 6, 0, 150, 42)), 1, 1},
        // Room for one extension: centred.
        {"vert run one", [](TableMaker& m) { m.AddVertRun(0, 0, 30, 160, 0xF0EB, 0xF0ED, 0xF0EC, 1.0f); },
         {{0xF0EB, 0, 80}, {0xF0EC, 0, 140}, {0xF0ED, 0, 135}}, 1, 1},
        // Too narrow for one extension: the three pieces squeezed by 80 / (0.9 x 100).
        {"brace narrow", [](TableMaker& m) { m.AddHorzBrace(0, 0, 80, 100, 0xF0FD, 0xF0FC, 0xF0FB, 0xF0FE, 1.0f); },
         {{0xF0FD, 0, 54}, {0xF0FC, 40 - 20 * sq, 54}, {0xF0FB, 80 - 30 * sq, 54}}, sq, 1},
        // Wide: the ends, the tip and two extensions of eight copies; flipped below.
        {"brace wide", [](TableMaker& m) { m.AddHorzBrace(0, 0, 400, 100, 0xF0FD, 0xF0FC, 0xF0FB, 0xF0FE, -1.0f); },
         Join(Join({{0xF0FD, 0, 54}, {0xF0FC, 180, 54}, {0xF0FB, 370, 54}}, Row(0xF0FE, 8, 26.4f, 54, (147.2f - 19) / 7)),
              Row(0xF0FE, 8, 226.4f, 54, (147.2f - 20) / 7)),
         1, -1},
        {"horz run", [](TableMaker& m) { m.AddHorzRun(0, 0, 200, 100, 0xF097, 0xF099, 0xF098, 1.0f); },
         Join({{0xF097, 0, 54}, {0xF098, 180, 54}}, Row(0xF099, 4, 18, 54, (164 - 50) / 3.0f)), 1, 1},
        // No room for the middle: the ends squeezed to fill the box.
        {"horz run squeezed", [](TableMaker& m) { m.AddHorzRun(0, 0, 38, 100, 0xF097, 0xF099, 0xF098, 1.0f); },
         {{0xF097, 0, 54}, {0xF098, 18, 54}}, 1, 1},
        {"horz run clip wide", [](TableMaker& m) { m.AddHorzRunClip(0, 0, 200, 100, 0xF097, 0xF099, 0xF098, 1.0f); },
         Join({{0xF097, 0, 54}, {0xF098, 180, 54}}, Row(0xF099, 4, 20, 54, 110 / 3.0f)), 1, 1},
        {"vert brace", [](TableMaker& m) { m.AddVertBrace(0, 0, 30, 1000, 0xF0E0, 0xF0E1, 0xF0E2, 0xF0E3, 1.0f); },
         Join(Join({{0xF0E0, 0, 80}, {0xF0E1, 0, 500 - 100 / 3.0f + 80}, {0xF0E2, 0, 980}},
                   Column(0xF0E3, 23, 0, 110, (442 - 20) / 22.0f)),
              Column(0xF0E3, 23, 0, 610, (442 - 20) / 22.0f)),
         1, 1},
        // Codes the face lacks (0xF0AA measures nothing) and code 0 add nothing and leave the
        // matrix finite.
        {"absent", [](TableMaker& m) {
             m.AddCharRepeatH(0, 0, 100, 100, 0xF0AA, 1.0f);
             m.AddCharStretchV(0, 0, 100, 100, 0xF0AA, 1.0f);
             m.AddCharFit(0, 0, 100, 100, 0);
             m.AddCharScaled(0, 0, 100, 100, 0xF0AA);
             m.AddHorzRun(0, 0, 100, 100, 0xF0AA, 0xF0AA, 0, 1.0f);
             m.AddHorzBrace(0, 0, 100, 100, 0xF0AA, 0xF0AA, 0xF0AA, 0xF0AA, 1.0f);
             m.AddVertBrace(0, 0, 100, 100, 0xF0AA, 0xF0AA, 0xF0AA, 0xF0AA, 1.0f);
             m.AddVertRun(0, 0, 100, 100, 0, 0xF0AA, 0, 1.0f);
         },
         {}, 1, 1},
    };
    for (const MakerCase& c : cases) ExpectPlaced(c);
}

// A run narrower than its overlapping ends scales both by 30 / (0.95 x 40); the right one
// still ends at the box's right.
TEST(ExtraMaker, SqueezedRunScalesItsEnds)
{
    TableMaker m;
    m.sizes = {{1, {20, 40}}, {2, {50, 40}}, {3, {20, 40}}};
    m.AddHorzRun(0, 0, 30, 100, 1, 2, 3, 1.0f);
    Gdiplus::REAL e[6];
    m.GetMatrix().GetElements(e);
    EXPECT_NEAR(30 / 38.0f, e[0], 1e-5);
    ASSERT_EQ(2u, m.GetWaitingOrigins().size());
    EXPECT_NEAR(30 - 20 * e[0], m.GetWaitingOrigins()[1].X, 1e-3);
}

// A middle piece longer than the gap between the ends goes alone into an item of its own, cut
// to the gap; the ends were flushed first.
TEST(ExtraMaker, ClippedMiddleIsAnItemOfItsOwn)
{
    TableMaker m;
    m.sizes = {{0xF097, {20, 40}}, {0xF099, {50, 40}}, {0xF098, {20, 40}}};
    m.AddHorzRunClip(0, 0, 60, 100, 0xF097, 0xF099, 0xF098, 1.0f);
    EXPECT_EQ(20, m.GetClip().left);
    EXPECT_EQ(54 - 80, m.GetClip().top);
    EXPECT_EQ(40, m.GetClip().right);
    EXPECT_EQ(54 + 80, m.GetClip().bottom);
    std::unique_ptr<esBezierBox> box(m.DetachBezierBox(1));
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(2, box->GetItemCount());
    const esExtraItem* middle = box->GetHead();
    ASSERT_EQ(1, middle->GetCount());
    EXPECT_EQ(0xF099, middle->GetCodes()[0]);
    EXPECT_FLOAT_EQ(20, middle->GetPoints()[0].X);
    EXPECT_EQ(20, middle->GetClip().left);
    EXPECT_EQ(40, middle->GetClip().right);
    const esExtraItem* ends = middle->GetNext();
    ASSERT_EQ(2, ends->GetCount());
    EXPECT_EQ(0xF097, ends->GetCodes()[0]);
    EXPECT_EQ(0xF098, ends->GetCodes()[1]);
    EXPECT_GE(ends->GetClip().left, ends->GetClip().right);
    // Detached once: the maker keeps nothing.
    EXPECT_EQ(nullptr, m.DetachBezierBox(0));
}

// A flush packs the waiting glyphs into one item with the matrix; an empty flush adds none;
// a maker that never made a box detaches null.
TEST(ExtraMaker, FlushesAndDetaches)
{
    {
        TableMaker unused;
        EXPECT_EQ(nullptr, unused.DetachBezierBox(1));
        EXPECT_EQ(nullptr, unused.DetachBezierBox(0));
    }
    TableMaker m;
    m.sizes = {{0xF0DF, {40, 50}}};
    m.AddCharStretchH(0, 0, 80, 100, 0xF0DF, -1.0f);
    m.BuildBezierBox(1);
    EXPECT_TRUE(m.GetWaitingCodes().empty());
    EXPECT_TRUE(m.GetMatrix().IsIdentity());
    m.BuildBezierBox(1);
    m.AddCharRow(0xF0DF, 3, Gdiplus::PointF(1, 2), 5);
    m.AddCharColumn(0xF0DF, 2, Gdiplus::PointF(1, 2), 7);
    m.AddChar(0xF0DF, Gdiplus::PointF(0, 0));
    std::unique_ptr<esBezierBox> box(m.DetachBezierBox(1));
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(2, box->GetItemCount());
    EXPECT_EQ(6, box->GetHead()->GetCount());
    EXPECT_FLOAT_EQ(11, box->GetHead()->GetPoints()[2].X);
    EXPECT_FLOAT_EQ(9, box->GetHead()->GetPoints()[4].Y);
    Gdiplus::REAL e[6];
    box->GetHead()->GetNext()->GetMatrix().GetElements(e);
    EXPECT_FLOAT_EQ(2, e[0]);
    EXPECT_FLOAT_EQ(-1, e[3]);
    const POINT pts[2] = {{0, 0}, {5, 5}};
    TableMaker p;
    p.AddBezierItem(pts, 2);
    std::unique_ptr<esBezierBox> points(p.DetachBezierBox(0));
    ASSERT_NE(nullptr, points);
    EXPECT_EQ(nullptr, points->GetHead()->GetCodes());
}

// On the program's face: the sizes follow the formula font (H = 1000), every piece of the
// brace and the accents measures something, and the ascent and descent split the line.
TEST(ExtraMaker, MeasuresTheProgramsFace)
{
    FormulaSheet fs;
    testsupport::DibSurface dib{10, 10};
    eg_gui::GDC dc{dib.dc()};
    esExtraMaker m(&dc, fs.sheet().GetFont(fs.templateFont, 1.0f));
    EXPECT_FLOAT_EQ(1000, m.GetFontSize());
    EXPECT_GT(m.GetAscent(), m.GetDescent());
    EXPECT_GT(m.GetDescent(), 0);
    EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(m.GetLogFont().lfFaceName));
    for (WORD code : {0xF0FA, 0xF0FB, 0xF0FC, 0xF0FD, 0xF0FE, 0xF0DF, 0xF099})
    {
        const Gdiplus::PointF s = m.MeasureChar(code);
        EXPECT_GT(s.X, 0) << std::hex << code;
        EXPECT_GT(s.Y, 0) << std::hex << code;
    }
    EXPECT_FLOAT_EQ(0, m.MeasureChar(0).X);
    m.AddHorzBrace(0, 0, 5000, 500, 0xF0FD, 0xF0FC, 0xF0FB, 0xF0FE, 1.0f);
    std::unique_ptr<esBezierBox> box(m.DetachBezierBox(1));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(1000, box->GetHead()->GetSize());
    Gdiplus::REAL e[6];
    box->GetHead()->GetMatrix().GetElements(e);
    for (float v : e) EXPECT_TRUE(std::isfinite(v));
}

// A glyph item draws in the render's colour at its origins moved by the offset, cut to its
// clip; loading it brings the extra face only once, and a pen item after it answers 2, so that
// the next glyph item brings the face again.
TEST(ExtraMaker, GlyphItemsDrawAndLoad)
{
    FormulaSheet fs;
    esFont* font = fs.sheet().GetFont(0, 1.0f);
    testsupport::DibSurface dib{200, 260};
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    const WORD bar[3] = {0xF0DF, 0xF0DF, 0xF0DF};
    const Gdiplus::PointF at[3] = {{0, 0}, {60, 0}, {120, 0}};
    Gdiplus::Matrix id;
    {
        esRender render(&dc, nullptr);
        esExtraItem whole(-60, bar, at, 3, id, zRect());
        whole.Draw(&render, 10.0f, 60.0f, font);
        // The same run lower down, cut to x 40..70 of the item: through its middle glyph.
        esExtraItem cut(60, bar, at, 3, id, zRect(40, -100, 70, 100));
        cut.Draw(&render, 10.0f, 190.0f, font);
    }
    dib.SavePng(testsupport::OutputDir() + "/extra_glyph_items.png");
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                if (dib.Pixel(x, y) != 0xFFFFFFFF) return true;
        return false;
    };
    // The whole run: its first and last glyphs.
    EXPECT_TRUE(inkIn(10, 50, 0, 125));
    EXPECT_TRUE(inkIn(130, 200, 0, 125));
    // The cut run shows only between 50 and 80, where its middle glyph is cut.
    EXPECT_TRUE(inkIn(70, 80, 125, 260));
    EXPECT_FALSE(inkIn(0, 50, 125, 260));
    EXPECT_FALSE(inkIn(80, 200, 125, 260));
    EXPECT_TRUE(inkIn(70, 80, 0, 125) && inkIn(80, 85, 0, 125));
    EXPECT_EQ(60, esExtraItem(-60, bar, at, 3, id, zRect()).GetSize());

    esBezierBox box;
    const POINT line[2] = {{0, 0}, {10, 0}};
    // Newest first: glyph, pen, glyph, glyph.
    box.AddGlyphItem(60, bar, at, 3, id, zRect());
    box.AddGlyphItem(60, bar, at, 3, id, zRect());
    box.AddPointItem(50, line, 2);
    box.AddGlyphItem(60, bar, at, 3, id, zRect());
    elfPage page(nullptr);
    elfSubject subject;
    box.LoadItems(&page, &subject, 5.0f, 7.0f, font);
    std::string kinds;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        const elfItem* item = subject.GetAt(i);
        kinds += dynamic_cast<const elfFont*>(item)        ? 'F'
                 : dynamic_cast<const elfFixedText*>(item) ? 'T'
                 : dynamic_cast<const elfPen*>(item)       ? 'P'
                                                           : 'G';
    }
    EXPECT_EQ("FTPGFTT", kinds);
    const auto* face = dynamic_cast<const elfFont*>(subject.GetAt(0));
    EXPECT_EQ(60, face->GetLogFont().lfHeight) << "the font item keeps the height's absolute value";
    EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(face->GetLogFont().lfFaceName));
    const auto* text = dynamic_cast<const elfFixedText*>(subject.GetAt(1));
    ASSERT_EQ(3, text->GetCharCount());
    EXPECT_FLOAT_EQ(65, text->GetOrigins()[2]);
    EXPECT_FLOAT_EQ(7, text->GetOrigins()[3]);
    EXPECT_EQ(font->m_crColor, text->GetTextColor());
    esExtraItem glyph(60, bar, at, 3, id, zRect());
    esExtraItem pen(50, line, 2);
    elfSubject scene;
    EXPECT_EQ(ES_EXTRA_HAS_FONT, glyph.Load(&page, &scene, 0, 0, font, 0));
    EXPECT_EQ(ES_EXTRA_HAS_PEN, pen.Load(&page, &scene, 0, 0, font, ES_EXTRA_HAS_FONT));
    EXPECT_EQ(ES_EXTRA_HAS_FONT | ES_EXTRA_HAS_PEN, glyph.Load(&page, &scene, 0, 0, font, ES_EXTRA_HAS_PEN));
}

// Sizes are remembered per font request: a face twice as large measures twice as large even
// right after the smaller one was measured, and another thread, measuring the larger first,
// finds the same sizes.
TEST(ExtraMaker, RememberedSizesFollowTheFontHeight)
{
    FormulaSheet fs;
    esFont* small = fs.sheet().GetFont(fs.templateFont, 1.0f);
    esFont* large = small->Clone();
    large->m_nHeight = 2 * small->m_nHeight;
    std::unique_ptr<esFont> keep(large);
    const WORD codes[] = {0xF0FA, 0xF0DF, 0xF099};
    auto measure = [&](esFont* font)
    {
        std::vector<Gdiplus::PointF> sizes;
        esExtraMaker m(nullptr, font);
        for (WORD code : codes) sizes.push_back(m.MeasureChar(code));
        return sizes;
    };
    const std::vector<Gdiplus::PointF> first = measure(small), doubled = measure(large), again = measure(small);
    std::vector<Gdiplus::PointF> elsewhere;
    std::thread([&] { elsewhere = measure(large); }).join();
    for (size_t i = 0; i < first.size(); i++)
    {
        ASSERT_GT(first[i].Y, 0) << i;
        EXPECT_NEAR(doubled[i].Y, 2 * first[i].Y, 0.05f * first[i].Y) << i;
        EXPECT_FLOAT_EQ(again[i].X, first[i].X) << i;
        EXPECT_FLOAT_EQ(again[i].Y, first[i].Y) << i;
        EXPECT_FLOAT_EQ(elsewhere[i].X, doubled[i].X) << i;
        EXPECT_FLOAT_EQ(elsewhere[i].Y, doubled[i].Y) << i;
    }
}
