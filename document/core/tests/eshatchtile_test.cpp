// Solid and hatch brushes as the fill dialog and stored files give them: the solid colour's alpha
// as transparency, the tile units of the scales, the extended hatch's tile bitmap (its smallest
// edge, its cap, its pen, the copies a pattern draws), the texture fill it lays, description
// merging and applying with undo, and stored colours converted for old sheets only.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/tests/brushdata.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/eshatchpattern.h"
#include "document/core/esbrushinfo.h"
#include "document/core/espagerender.h"
#include "document/core/espainter.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

namespace
{
using brushtest::StoredBlock;

// A painter of the given device scale and unit factor, without a device.
struct ScaledPainter : esPainter
{
    ScaledPainter(float scale, float unit)
    {
        SetScale(scale, scale);
        SetPatternScale(unit);
    }
};

// The tile's alpha at a pixel: ink shows over a transparent ground.
int AlphaAt(Gdiplus::Bitmap* tile, int x, int y)
{
    Gdiplus::Color c;
    tile->GetPixel(x, y, &c);
    return c.GetA();
}

// Ink within one pixel of (x, y).
bool InkNear(Gdiplus::Bitmap* tile, int x, int y)
{
    const int w = (int)tile->GetWidth(), h = (int)tile->GetHeight();
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
        {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < w && py < h && AlphaAt(tile, px, py) > 100) return true;
        }
    return false;
}

struct Canvas
{
    Canvas(int w, int h) : dib(w, h) { dib.Fill(0xFFFFFFFF); }
    template <class Paint> void Draw(float scale, float unit, Paint paint)
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, scale, scale);
        render.SetPatternScale(unit);
        paint(&render);
    }
    testsupport::DibSurface dib;
};
} // namespace

TEST(SolidHatchBrush, OneColourGivesItsAlphaAsTransparency)
{
    esSolidBrush brush(0x80FF0000ul);
    EXPECT_EQ(128, brush.GetBrushTrs());
    EXPECT_EQ(0xFFFF0000u, brush.GetRawColor());
    EXPECT_EQ(0x80FF0000u, brush.GetColor());
    EXPECT_EQ((std::vector<BYTE>{0x01, 0x80, 0x00, 0x00, 0xFF, 0xFF}), StoredBlock(&brush));

    esSolidBrush none;
    EXPECT_EQ(0u, none.GetRawColor());
    EXPECT_EQ(0, none.IsHasAutoColor());

    // A description's colour is kept as it is, with the description's transparency.
    esBrushInfo info(0x00000005);
    info.m_byAlpha = 77;
    esSolidBrush fromInfo(&info);
    EXPECT_EQ(0x00000005u, fromInfo.GetRawColor());
    EXPECT_EQ(77, fromInfo.GetBrushTrs());
}

TEST(SolidHatchBrush, ScalesAndPatternsGiveTheTileUnit)
{
    const int units[] = {4, 6, 8, 10, 12, 14, 16, 20};
    for (int scale = 0; scale < 8; scale++) EXPECT_EQ(units[scale], epGetHatchScale(scale)) << scale;
    struct Case
    {
        int pattern;
        BYTE scale;
        int unit;
    };
    const Case cases[] = {{0, 5, 14}, {0, 6, 16}, {16, 0, 8}, {29, 2, 16}, {39, 7, 20}};
    for (const Case& c : cases)
    {
        esHatchBrushEx brush(c.pattern, 0xFF000000, 0);
        brush.SetScale(c.scale);
        EXPECT_EQ(c.unit, brush.GetTileUnit()) << c.pattern << " " << (int)c.scale;
    }
}

TEST(SolidHatchBrush, TheTileEdgeHasAFloorACapAndAOnePixelPen)
{
    struct Case
    {
        float scale, unit, factor;
        int tileUnit, thin;
        int edge;
        float pen;
    };
    const Case cases[] = {
        // s = factor x unit x scale; edge = tile unit x s rounded; pen 0.6 s.
        {1.0f, 10.0f, 1.0f, 4, 0, 40, 6.0f},
        {0.5f, 10.0f, 1.0f, 8, 0, 40, 3.0f},
        {0.5f, 10.0f, 1.0f, 8, 1, 40, 1.0f},     // observe mode draws thin lines
        {0.001f, 100.0f, 1.0f, 4, 0, 8, 1.0f},   // a tiny zoom: never below 8, pen stays 1
        {0.0f, 100.0f, 0.0f, 4, 0, 8, 1.0f},     // a degenerate transform
        {4.0f, 100.0f, 1000.0f, 20, 0, 2048, 0}, // a stored transform asking for gigabytes
    };
    for (const Case& c : cases)
    {
        ScaledPainter painter(c.scale, c.unit);
        float pen = -1;
        const int edge = esHatchBrushEx::HatchMapEdge(&painter, c.tileUnit, c.factor, &pen, c.thin);
        EXPECT_EQ(c.edge, edge) << c.scale << " " << c.factor;
        if (c.pen > 0)
        {
            EXPECT_FLOAT_EQ(c.pen, pen) << c.scale << " " << c.factor;
        }
        std::unique_ptr<Gdiplus::Bitmap> tile(
            esHatchBrushEx::CreateHatchMap(&painter, c.tileUnit, 4, c.factor, 0xFF000000, 0, c.thin));
        ASSERT_NE(nullptr, tile);
        EXPECT_EQ((UINT)edge, tile->GetWidth());
        EXPECT_EQ((UINT)edge, tile->GetHeight());
    }
    // The capped tile keeps its lines as heavy against the tile as an uncapped one would.
    ScaledPainter huge(4.0f, 100.0f);
    float pen = 0;
    esHatchBrushEx::HatchMapEdge(&huge, 20, 1000.0f, &pen, 0);
    EXPECT_NEAR(2048 * 0.6 / 20, pen, 0.01);
}

TEST(SolidHatchBrush, PatternsDrawTheirShiftedCopiesOnly)
{
    // A 40 x 40 pixel tile: one pixel a cell unit.
    ScaledPainter painter(1.0f, 10.0f);
    // Pattern 0: the anti-diagonal, again one cell left (through the top-left corner) and one
    // cell down (through the bottom-right corner).
    std::unique_ptr<Gdiplus::Bitmap> zero(esHatchBrushEx::CreateHatchMap(&painter, 4, 0, 1.0f, 0xFF000000, 0, 0));
    ASSERT_EQ(40u, zero->GetWidth());
    EXPECT_TRUE(InkNear(zero.get(), 20, 20)) << "unshifted";
    EXPECT_TRUE(InkNear(zero.get(), 0, 0)) << "one cell left";
    EXPECT_TRUE(InkNear(zero.get(), 39, 39)) << "one cell down";
    EXPECT_FALSE(InkNear(zero.get(), 10, 10));
    EXPECT_FALSE(InkNear(zero.get(), 30, 30));
    // Pattern 5: both diagonals once; nothing along the edges' middles.
    std::unique_ptr<Gdiplus::Bitmap> five(esHatchBrushEx::CreateHatchMap(&painter, 4, 5, 1.0f, 0xFF000000, 0, 0));
    EXPECT_TRUE(InkNear(five.get(), 10, 10));
    EXPECT_TRUE(InkNear(five.get(), 30, 10));
    EXPECT_FALSE(InkNear(five.get(), 20, 2));
    EXPECT_FALSE(InkNear(five.get(), 2, 20));
    // Both colours 0: a transparent tile.
    std::unique_ptr<Gdiplus::Bitmap> clear(esHatchBrushEx::CreateHatchMap(&painter, 4, 4, 1.0f, 0, 0, 0));
    int ink = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) ink += AlphaAt(clear.get(), x, y) ? 1 : 0;
    EXPECT_EQ(0, ink);
}

TEST(SolidHatchBrush, TheExtendedHatchFillsThroughItsTile)
{
    // Pattern 4 (a grid) at scale 0: a 4-unit tile, with unit factor 10 a 40-unit square; the
    // grid lines repeat every 40 pixels at zoom 1 and every 80 at zoom 2.
    for (float zoom : {1.0f, 2.0f})
    {
        SCOPED_TRACE(zoom);
        Canvas canvas(200, 200);
        esHatchBrushEx brush(4, 0xFF000000, 0xFFFFFF00);
        canvas.Draw(zoom, 10.0f,
                    [&](esRender* render)
                    {
                        eg_graphics::egPath path;
                        path.AddRectangle(Gdiplus::Rect(0, 0, 90, 90));
                        brush.FillPath(render, nullptr, path, 100);
                    });
        const int period = (int)(40 * zoom);
        auto dark = [&](int x, int y) { return ((canvas.dib.Pixel(x, y) >> 16) & 0xFF) < 0x80; };
        EXPECT_TRUE(dark(period, period / 2)) << "a vertical grid line";
        EXPECT_TRUE(dark(period / 2, period)) << "a horizontal grid line";
        EXPECT_FALSE(dark(period / 2, period / 2)) << "ground between the lines";
        EXPECT_TRUE(testsupport::NearColor(canvas.dib.Pixel(period / 2, period / 2), 0xFFFFFF00, 8));
        EXPECT_EQ(0xFFFFFFFFu, canvas.dib.Pixel(195, 195)) << "outside the shape";
    }
    // The brush's own transform scales the pattern: twice as wide cells.
    Canvas wide(200, 200);
    esHatchBrushEx stretched(4, 0xFF000000, 0xFFFFFF00);
    const float m[6] = {2, 0, 0, 2, 0, 0};
    stretched.SetMatrixElements(m);
    wide.Draw(1.0f, 10.0f,
              [&](esRender* render)
              {
                  eg_graphics::egPath path;
                  path.AddRectangle(Gdiplus::Rect(0, 0, 190, 190));
                  stretched.FillPath(render, nullptr, path, 100);
              });
    auto dark = [&](int x, int y) { return ((wide.dib.Pixel(x, y) >> 16) & 0xFF) < 0x80; };
    EXPECT_TRUE(dark(80, 40));
    EXPECT_FALSE(dark(40, 60));
    EXPECT_FALSE(dark(60, 40));
}

TEST(SolidHatchBrush, DescriptionsMergeAndApplyWithUndo)
{
    esBrushInfo merged;
    merged.Clear();
    esHatchBrushEx a(3, 0xFF000000, 0xFFFFFFFF);
    a.SetScale(2);
    esHatchBrushEx b(3, 0xFF00FF00, 0xFFFFFFFF);
    b.SetScale(4);
    a.LoadProp(&merged);
    b.LoadProp(&merged);
    EXPECT_EQ(0xFF000000u, merged.m_crHatch) << "the first brush's value stays";
    EXPECT_EQ(DWORD(ES_BI_HATCH_COLOR | ES_BI_HATCH_OPTION),
              merged.m_dwMixed & (ES_BI_HATCH_COLOR | ES_BI_HATCH_BACK | ES_BI_HATCH_STYLE | ES_BI_HATCH_OPTION));
    EXPECT_EQ(0x401Cu, merged.m_dwValid & 0x401Cu);

    estest::OpenUndo open;
    esHatchBrushEx target(3, 0xFF000000, 0xFFFFFFFF);
    target.SetScale(2);
    esBrushInfo apply;
    target.GetBrushInfo(&apply);
    apply.m_nHatchStyle = 9;
    apply.m_crHatch = 0xFF0000FF;
    apply.m_byHatchOption = 6;
    apply.m_dwChanged = ES_BI_HATCH_STYLE | ES_BI_HATCH_OPTION; // the colour is not applied
    open.undo.BeginUndoSet(300);
    target.SaveProp(nullptr, &apply, &open.undo);
    EXPECT_EQ(300, open.undo.EndUndoSet(0, nullptr));
    EXPECT_EQ(9, target.GetPattern());
    EXPECT_EQ(6, target.GetScale());
    EXPECT_EQ(0xFF000000u, target.GetForeColor());
    EXPECT_EQ(2, open.undo.GetCurActiveRec()->GetCount());
    // Newest first: undone in order, each record handing back its redo.
    std::vector<esUnBase*> redo;
    for (esUnBase* r = open.undo.GetCurActiveRec()->GetFirst(); r; r = r->m_pNext) redo.push_back(r->Undo(&open.undo));
    EXPECT_EQ(3, target.GetPattern());
    EXPECT_EQ(2, target.GetScale());
    for (auto it = redo.rbegin(); it != redo.rend(); ++it)
    {
        ASSERT_NE(nullptr, *it);
        delete (*it)->Undo(&open.undo);
        delete *it;
    }
    EXPECT_EQ(9, target.GetPattern());
    EXPECT_EQ(6, target.GetScale());

    // A description of another kind applies the transparency only.
    esSolidBrush solid(0xFF102030, 255);
    esBrushInfo other;
    other.Clear();
    other.m_byType = ES_BRUSH_HATCH;
    other.m_crSolid = 0xFF999999;
    other.m_byAlpha = 9;
    other.m_dwChanged = ES_BI_SOLID | ES_BI_ALPHA;
    solid.SaveProp(nullptr, &other, &open.undo);
    EXPECT_EQ(0xFF102030u, solid.GetRawColor());
    EXPECT_EQ(9, solid.GetBrushTrs());
}

TEST(SolidHatchBrush, StoredHatchColoursAreConvertedForOldSheetsOnly)
{
    // A code naming no scheme colour: old sheets read it as no colour.
    const DWORD code = 0x0000000E;
    esHatchBrushEx stored(5, code, 0xFF123456);
    std::vector<BYTE> bytes = StoredBlock(&stored);
    struct Case
    {
        DWORD version;
        bool converted;
    };
    const Case cases[] = {{0x01070310, true}, {0x01070311, false}, {esStyleSheet::kCurrentVersion, false}};
    for (const Case& c : cases)
    {
        esStyleSheet sheet(nullptr);
        ASSERT_TRUE(sheet.BeginSerilize(4, c.version));
        const DWORD expected = c.converted ? sheet.ToEpColor(code, 1) : code;
        if (c.converted)
        {
            ASSERT_NE(code, expected) << "the case converts something";
        }
        zMemory block(256);
        block.CopyFrom(bytes.data() + 1, (unsigned)bytes.size() - 1);
        zArchive ar(&block, 1);
        esHatchBrushEx back;
        back.Serialize(ar, &sheet, 0);
        sheet.EndSerilize();
        EXPECT_EQ(expected, back.GetForeColor()) << std::hex << c.version;
        EXPECT_EQ(0xFF123456u, back.GetBackColor()) << std::hex << c.version;
    }
    // Without a sheet (undo snapshots, brush blocks) nothing is converted.
    std::unique_ptr<esBrush> again(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
    EXPECT_EQ(code, static_cast<esHatchBrushEx*>(again.get())->GetForeColor());
}

TEST(SolidHatchBrush, EveryPatternFillsItsShapeWithInkAndGround)
{
    // The forty patterns in a sheet of 8 x 5 shapes, each filled through its own tile.
    const int cell = 80;
    Canvas sheet(cell * 8, cell * 5);
    for (int pattern = 0; pattern < 40; pattern++)
    {
        const int x = (pattern % 8) * cell, y = (pattern / 8) * cell;
        esHatchBrushEx brush(pattern, 0xFF000000, 0xFFFFE080);
        brush.SetScale(3);
        sheet.Draw(1.0f, 2.0f,
                   [&](esRender* render)
                   {
                       eg_graphics::egPath path;
                       path.AddEllipse(Gdiplus::Rect(x + 4, y + 4, cell - 8, cell - 8));
                       brush.FillPath(render, nullptr, path, 100);
                   });
    }
    const std::string dir = testsupport::OutputDir() + "/brushes";
    std::filesystem::create_directories(dir);
    sheet.dib.SavePng(dir + "/hatch-fills.png");
    for (int pattern = 0; pattern < 40; pattern++)
    {
        SCOPED_TRACE(pattern);
        const int x = (pattern % 8) * cell, y = (pattern / 8) * cell;
        int ink = 0, ground = 0;
        for (int py = y + 20; py < y + cell - 20; py++)
            for (int px = x + 20; px < x + cell - 20; px++)
            {
                const DWORD p = sheet.dib.Pixel(px, py);
                ink += ((p >> 16) & 0xFF) < 0x60 ? 1 : 0;
                ground += testsupport::NearColor(p, 0xFFFFE080, 8) ? 1 : 0;
            }
        EXPECT_GT(ink, 0);
        EXPECT_GT(ground, 0);
        EXPECT_EQ(0xFFFFFFFFu, sheet.dib.Pixel(x + 1, y + 1)) << "outside the ellipse";
    }
}
