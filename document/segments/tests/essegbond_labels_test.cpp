// The chemical bond among other shapes: label segments cut it at their boxes, the bracketed bond
// draws its glyph turned with the bond, a six-membered ring gets its circle, and a bond read from
// an old file or written into a sheet keeps its unit sound.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/segments/essegbond.h"
#include "document/segments/essegcircel.h"
#include "document/segments/esseglable.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
struct BondSheet
{
    esStyleSheet sheet{nullptr};
    BondSheet() { sheet.CheckMakeFont0(); }
};

// A label shape (a line shape holding a label segment) centred on the anchor.
esSegLable* AddLabel(esCanvas& canvas, esStyleSheet* sheet, zPoint anchor, const char16_t* text)
{
    auto* seg = new esSegLable(anchor, text, 1, 0, 0);
    seg->Initialize(sheet);
    auto* shape = new esShapeLine();
    shape->SetSeg(seg);
    canvas.AddItem(shape, 1);
    return seg;
}

esSegBond* AddBond(esCanvas& canvas, POINT a, POINT b, BYTE kind)
{
    auto* shape = new esShapeLine(POINT{a.x, a.y}, ES_SEG_BOND, kind);
    auto* bond = static_cast<esSegBond*>(shape->GetSeg());
    canvas.AddItem(shape, 1);
    bond->MovePoint(zPoint(a.x, a.y), 0, 0, nullptr);
    bond->MovePoint(zPoint(b.x, b.y), 1, 0, nullptr);
    return bond;
}

// The label's box from its built outline.
RECT BoxOf(esSegLable& seg)
{
    const std::vector<POINT> p = BuiltPoints(seg);
    if (p.size() < 5) return RECT{};
    return RECT{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)};
}

void DrawInto(esRender& render, esSeg& seg, float scale, DWORD colour)
{
    eg_graphics::egGraphics* g = render.GetGraphics(3);
    ASSERT_NE(g, nullptr);
    Gdiplus::Matrix view(scale, 0, 0, scale, 0, 0);
    g->SetTransform(&view);
    esPenInfo pen;
    pen.m_crColor = colour;
    pen.m_nWidth = 40;
    tag_DRAWPARAM dp{};
    dp.pen = &pen;
    seg.Draw(&render, &dp, nullptr);
}
} // namespace

// A bond between two labels ends at both boxes; a bond with one label is cut at that end only;
// a bond shorter than 400 and a bond far from any label run their whole length.
TEST(BondLabels, LabelsCutTheBondAtTheirBoxes)
{
    BondSheet s;
    esCanvas canvas;
    esSegLable* left = AddLabel(canvas, &s.sheet, zPoint(1000, 2000), u"C");
    esSegLable* right = AddLabel(canvas, &s.sheet, zPoint(5000, 2000), u"O");
    const RECT lb = BoxOf(*left), rb = BoxOf(*right);
    ASSERT_GT(lb.right, 1000);
    ASSERT_LT(rb.left, 5000);
    const struct
    {
        POINT a, b;
        bool cutStart, cutEnd;
    } cases[] = {
        {{1000, 2000}, {5000, 2000}, true, true},
        {{1000, 2000}, {1000, 5000}, true, false},
        {{1000, 2000}, {1300, 2000}, false, false},
        {{1000, 8000}, {5000, 8000}, false, false},
    };
    for (const auto& c : cases)
    {
        esSegBond* bond = AddBond(canvas, c.a, c.b, 0);
        const std::vector<POINT> pts = BuiltPoints(*bond);
        ASSERT_EQ(pts.size(), 2u);
        if (c.cutStart)
            EXPECT_TRUE(pts[0].x >= lb.right - 2 || pts[0].y >= lb.bottom - 2) << "start cut at the box";
        else
            EXPECT_EQ(pts[0], c.a);
        if (c.cutEnd)
            EXPECT_NEAR(pts[1].x, rb.left, 2) << "end cut at the box";
        else
            EXPECT_EQ(pts[1], c.b);
    }
}

// Kind 11 puts the glyph anchor at (m + 18u, y0 + 28u) before turning, m the bracket's middle
// moved left by 28u / 3; kind 16 has no glyph.
TEST(BondLabels, TheBracketedBondHasItsGlyphAnchor)
{
    esCanvas canvas;
    esSegBond* marked = AddBond(canvas, {1000, 1000}, {5000, 1000}, 11);
    esSegBond* plain = AddBond(canvas, {1000, 3000}, {5000, 3000}, 16);
    BuiltPoints(*marked);
    BuiltPoints(*plain);
    POINT at{};
    ASSERT_TRUE(marked->GetGlyphAnchor(at));
    const LONG u = 32, d = 28 * u / 3, m = 3000 - d;
    EXPECT_EQ(at, (POINT{m + 18 * u, 1000 + 28 * u}));
    EXPECT_EQ(BuiltPoints(*marked).size(), 6u) << "the anchor is not part of the path";
    EXPECT_FALSE(plain->GetGlyphAnchor(at));
}

// The glyph's pixels: below the bond on its right half, turned a quarter with a vertical bond,
// and never for kind 16. The picture also shows a bond cut by two labels.
TEST(BondLabels, TheGlyphIsDrawnTurnedWithTheBond)
{
    BondSheet s;
    const float scale = 0.1f;
    testsupport::DibSurface dib(720, 640);
    dib.Fill(kWhite);
    esCanvas canvas;
    // Horizontal: the glyph box right of and below the anchor's baseline, turned: left of the
    // bond's line, below the anchor.
    esSegBond* flat = AddBond(canvas, {1000, 1000}, {5000, 1000}, 11);
    esSegBond* upright = AddBond(canvas, {6000, 1000}, {6000, 5000}, 11);
    esSegBond* none = AddBond(canvas, {1000, 3500}, {5000, 3500}, 16);
    esSegLable* c = AddLabel(canvas, &s.sheet, zPoint(1000, 5500), u"C");
    esSegLable* o = AddLabel(canvas, &s.sheet, zPoint(5000, 5500), u"O");
    esSegBond* cut = AddBond(canvas, {1000, 5500}, {5000, 5500}, 1);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, &s.sheet);
        for (esSeg* seg : {(esSeg*)flat, (esSeg*)upright, (esSeg*)none, (esSeg*)c, (esSeg*)o, (esSeg*)cut})
            DrawInto(render, *seg, scale, kBlack);
        render.ReleaseGraphics();
    }
    std::error_code ec;
    std::filesystem::create_directories(testsupport::OutputDir() + "/segments", ec);
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments/bonds-labels.png"));
    const auto px = [&](LONG v) { return (int)(v * scale); };
    const auto ink = [&](LONG l, LONG t, LONG r, LONG b)
    { return (px(r) - px(l)) * (px(b) - px(t)) - dib.Count(kWhite, px(l), px(t), px(r), px(b)); };
    // Anchor of the flat bond: (3278, 1896); the bracket's right side at x = 3000, the bond at
    // y = 1000: the region right of 3350 and above the baseline holds only the glyph.
    EXPECT_GT(ink(3350, 1350, 3900, 1880), 20) << "the glyph of the flat bond";
    EXPECT_EQ(ink(3350, 3500 + 350, 3900, 3500 + 880), 0) << "kind 16 draws no glyph";
    // The upright bond turns the anchor to (6000 - 896, 1000 + 2278).
    EXPECT_GT(ink(6000 - 896 + 40, 3320, 6000 - 896 + 560, 3800), 20) << "the glyph turned with the bond";
    EXPECT_GT(ink(2800, 5500 - 200, 3200, 5500 - 120), 0) << "the bond between the labels";
}

// A six-membered ring with a circle (code 4) becomes six bonds and a path holding a circle at
// the middle of corners 0 and 3, its radius a quarter of their distance; a square drawn on one
// of the hexagon's edges adds only its three new edges.
TEST(BondLabels, ARingWithACircleAndARingOverARing)
{
    esCanvas canvas;
    {
        esShapeLine shape(POINT{0, 0}, ES_SEG_BOND, 0x44);
        auto* ring = static_cast<esSegBond*>(shape.GetSeg());
        ring->MovePoint(zPoint(1000, 0), 1, 0, nullptr);
        EXPECT_EQ(ring->CreateHxLines(&canvas, nullptr, nullptr), 1);
    }
    int bonds = 0, circles = 0;
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext())
    {
        if (s->GetSeg() && s->GetSeg()->isOf(esSegBond::ID())) bonds++;
        if (s->isKindOf(esShapePath::ID()))
        {
            ASSERT_NE(s->GetSeg(), nullptr);
            ASSERT_TRUE(s->GetSeg()->isOf(esSegCircel::ID()));
            auto* circle = static_cast<esSegCircel*>(s->GetSeg());
            // Corners 0 (0, 0) and 3 (1000, -1732): centre (500, -866), radius 2000 / 4.
            EXPECT_NEAR(circle->m_ptCenter.X, 500, 1);
            EXPECT_NEAR(circle->m_ptCenter.Y, -866, 1);
            EXPECT_NEAR(circle->m_fRadius, 500, 1);
            circles++;
        }
    }
    EXPECT_EQ(bonds, 6);
    EXPECT_EQ(circles, 1);
    {
        // The hexagon's first edge runs (0, 0) to (1000, 0); the square drawn back along it lies
        // below it and shares that edge only.
        esShapeLine shape(POINT{1000, 0}, ES_SEG_BOND, 0x41);
        auto* square = static_cast<esSegBond*>(shape.GetSeg());
        square->MovePoint(zPoint(0, 0), 1, 0, nullptr);
        EXPECT_EQ(square->CreateHxLines(&canvas, nullptr, nullptr), 1);
    }
    int after = 0;
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isOf(esSegBond::ID())) after++;
    EXPECT_EQ(after, 6 + 3);
}

// Old files store no unit: it is the length / 100, at least 1. Writing a bond raises the sheet
// to the version that stores it; a damaged unit of 0 still spaces hashes.
TEST(BondLabels, TheUnitIsNeverBelowOne)
{
    const struct
    {
        POINT end;
        short unit;
    } cases[] = {{{5000, 0}, 50}, {{99, 0}, 1}, {{0, 0}, 1}, {{150, 0}, 1}};
    for (const auto& c : cases)
    {
        esSegBond bond(zPoint(0, 0), c.end);
        const std::vector<BYTE> bytes = Stored(bond, 1);
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, 0x01000302), 1);
        esSegBond old;
        Load(old, std::vector<BYTE>(bytes.begin() + 2, bytes.end() - 6), 1, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(old.GetUnit(), c.unit) << c.end.x;
    }
    esStyleSheet sheet(nullptr);
    esSegBond bond(zPoint(0, 0), zPoint(100, 0));
    bond.CollectStyles(&sheet);
    EXPECT_GE(sheet.version(), 0x01000303u);

    esSegBond source(zPoint(0, 0), zPoint(2560, 0));
    std::vector<BYTE> bytes = Stored(source, 1);
    bytes[bytes.size() - 6] = 0, bytes[bytes.size() - 5] = 0;
    bytes[bytes.size() - 7] = 9;
    esSegBond damaged;
    Load(damaged, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    ASSERT_EQ(damaged.GetUnit(), 0);
    EXPECT_EQ(BuiltPoints(damaged).size(), 2u * (2560 / 8 + 1)) << "hashes spaced as with unit 1";
}
