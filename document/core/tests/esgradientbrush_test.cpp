// The gradient brush: its stored form (exact bytes of an empty brush, round trips of the blend
// and path forms, the two older forms, damaged counts and numbers refused), its tiles, its undo
// records (the stop block keeps the factors it did not change, fixed colours in one record) and
// what it paints at the two ends of a linear gradient and in every path mode, and what the
// slideshow's path gradient takes from it.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/brushbytes_fixture.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<BYTE>;

Bytes BlockOf(esBrush* brush)
{
    int size = 0;
    BYTE* data = brush->GetBrushData(size);
    Bytes bytes = estest::Bytes(data, size);
    free(data);
    return bytes;
}

template <class T> void Put(Bytes& out, T v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

// A description of a gradient with the given stops.
esBrushInfo Description(DWORD style, std::vector<DWORD> colours, std::vector<float> positions,
                        std::vector<float> factors = {})
{
    esBrushInfo info;
    info.Clear();
    info.m_byType = ES_BRUSH_GRADIENT;
    info.m_byAlpha = 255;
    info.m_dwStyle = style;
    info.m_nStopCount = (int)positions.size();
    std::copy(colours.begin(), colours.end(), info.m_crStops);
    std::copy(positions.begin(), positions.end(), info.m_fPositions);
    std::copy(factors.begin(), factors.end(), info.m_fFactors);
    info.m_nAngle = 30;
    info.m_fFocusX = 0.25f;
    info.m_fFocusY = 0.75f;
    return info;
}

// The brush's own part (after the kind byte) read through a sheet of the version.
void ReadWithVersion(esGradientBrush& brush, const Bytes& body, DWORD version)
{
    esStyleSheet sheet(nullptr);
    brushbytes::ReadThroughSheet(brush, sheet, body, version);
}

// The base part as a sheet reads it: transparency, then an identity transform.
Bytes Head()
{
    return Bytes{0xFF, 0x00};
}

void Tail(Bytes& out, float cx, float cy)
{
    Put(out, cx);
    Put(out, cy);
    Put(out, (WORD)0);
    for (int i = 0; i < 4; i++) Put(out, (int)0);
}

struct Canvas
{
    Canvas(int w, int h) : dib(w, h) { dib.Fill(0xFFFFFFFF); }
    template <class Paint> void Draw(Paint paint)
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        paint(&render);
    }
    testsupport::DibSurface dib;
};
} // namespace

TEST(GradientBrush, AnEmptyBrushStoresThirtySevenBytes)
{
    std::unique_ptr<esBrush> empty(esBrush::Create(19));
    ASSERT_TRUE(empty->isKindOf(esGradientBrush::ID()));
    Bytes expected{0x13, 0xFF, 0x00};
    Put(expected, (DWORD)0);
    Put(expected, (int)0);
    Tail(expected, 1.0f, 1.0f);
    EXPECT_EQ(37u, expected.size());
    EXPECT_EQ(expected, BlockOf(empty.get()));
}

TEST(GradientBrush, BlendAndPathFormsRoundTrip)
{
    std::vector<esBrushInfo> infos{
        Description(0x10, {0xFFFF0000, 0xFF0000FF}, {0, 0.4f, 1}, {0, 0.8f, 1}), // linear blend, 3 stops
        Description(0x03020106, {0xFF00FF00, 0xFF112233, 0xFF445566, 0xFF778899}, {0, 0.2f, 0.7f, 1}),
        Description(0x12, {0xFF101010, 0xFFF0F0F0}, {0, 1}, {0.3f, 0.9f}), // a path blend
    };
    for (esBrushInfo& info : infos)
    {
        SCOPED_TRACE(info.m_dwStyle);
        esGradientBrush brush(&info);
        RECT path{10, 20, 110, 220};
        brush.SetPathRect(&path);
        const Bytes bytes = BlockOf(&brush);
        std::unique_ptr<esBrush> back(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(1, brush.IsEqual(back.get()));
        auto* g = static_cast<esGradientBrush*>(back.get());
        EXPECT_EQ(brush.GetColors(), g->GetColors());
        EXPECT_EQ(brush.GetPositions(), g->GetPositions());
        EXPECT_EQ(brush.GetFactors(), g->GetFactors());
        EXPECT_EQ(220, g->GetPathRect(1).bottom);
        // Every cut short raises.
        for (size_t cut = 1; cut < bytes.size(); cut++)
            EXPECT_THROW(esBrush::CreateBrush(bytes.data(), (int)cut), int) << cut;
    }
    // The description forces the outer positions; a path gradient takes the centre, a linear
    // one the angle.
    esBrushInfo loose = Description(0x01, {0xFF000000, 0xFFFFFFFF}, {0.2f, 0.6f});
    esGradientBrush path(&loose);
    EXPECT_EQ((std::vector<float>{0, 1}), path.GetPositions());
    EXPECT_EQ(0, path.GetAngle());
    EXPECT_EQ(0.25f, path.GetCenterX());
    esBrushInfo linearInfo = Description(0x00, {0xFF000000, 0xFFFFFFFF}, {0, 1});
    esGradientBrush linear(&linearInfo);
    EXPECT_EQ(30, linear.GetAngle());
    EXPECT_EQ(0.0f, linear.GetCenterX());
    // The path rectangle and the transform are not compared.
    esGradientBrush other(&linearInfo);
    RECT elsewhere{0, 0, 5, 5};
    other.SetPathRect(&elsewhere);
    const float m[6] = {2, 0, 0, 2, 0, 0};
    other.SetMatrixElements(m);
    EXPECT_EQ(1, linear.IsEqual(&other));
}

TEST(GradientBrush, OldFilesRenumberModesAndReadOldArrays)
{
    // Up to 1.6.6.10: mode 3 stays 3 with the path rectangle bit; 1 becomes 3; 2 becomes 1.
    struct ModeCase
    {
        DWORD version, stored, loaded;
    };
    const ModeCase modes[] = {
        {0x0106060A, 3, 0x23}, {0x0106060A, 1, 0x23}, {0x0106060A, 2, 0x21}, {0x0106060A, 0, 0x20},
        {0x0106080C, 1, 3},    {0x0106080C, 4, 3},    {0x0107000D, 1, 1},    {0x0107000D, 4, 4},
    };
    for (const ModeCase& c : modes)
    {
        Bytes body = Head();
        Put(body, c.stored);
        Put(body, (int)2);
        if (c.version < 0x0106080C)
        {
            Put(body, (DWORD)0xFF000000);
            Put(body, (DWORD)0xFFFFFFFF);
        }
        else
        {
            Put(body, (DWORD)0xFF000000);
            Put(body, (DWORD)0xFFFFFFFF);
            Put(body, 0.0f);
            Put(body, 1.0f);
        }
        Tail(body, 0.5f, 0.5f);
        esGradientBrush brush;
        ReadWithVersion(brush, body, c.version);
        EXPECT_EQ(c.loaded, brush.GetStyle()) << std::hex << c.version << " " << c.stored;
    }

    // Up to 1.6.8.11: inner positions as int32 in 1/200, a path gradient reversed (1 - p).
    esStyleSheet probe(nullptr);
    ASSERT_TRUE(probe.BeginSerilize(4, 0x0106080B));
    const DWORD c0 = probe.ToEpColor(0xFF000001, 17), c3 = probe.ToEpColor(0xFF000004, 17);
    probe.EndSerilize();
    for (DWORD mode : {0u, 6u})
    {
        SCOPED_TRACE(mode);
        Bytes body = Head();
        Put(body, mode);
        Put(body, (int)4);
        for (DWORD c : {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u}) Put(body, c);
        Put(body, (int)40);
        Put(body, (int)150);
        Tail(body, 0.5f, 0.5f);
        esGradientBrush brush;
        ReadWithVersion(brush, body, 0x0106080B);
        ASSERT_EQ(4, brush.GetStopCount());
        const std::vector<float>& p = brush.GetPositions();
        ASSERT_EQ(4u, p.size());
        if (mode == 0)
        {
            EXPECT_FLOAT_EQ(0.2f, p[1]);
            EXPECT_FLOAT_EQ(0.75f, p[2]);
            EXPECT_FLOAT_EQ(1.0f, p[3]);
            EXPECT_EQ(c0, brush.GetColors()[0]);
        }
        else
        {
            EXPECT_FLOAT_EQ(0.0f, p[0]);
            EXPECT_FLOAT_EQ(0.25f, p[1]);
            EXPECT_FLOAT_EQ(0.8f, p[2]);
            EXPECT_EQ(c3, brush.GetColors()[0]) << "colours in reverse order";
        }
    }

    // The old blend form: inner positions in 1/200, factors in percent; a linear gradient takes
    // 1 - f.
    Bytes blend = Head();
    Put(blend, (DWORD)0x10);
    Put(blend, (int)3);
    Put(blend, (DWORD)0xFF000000);
    Put(blend, (DWORD)0xFFFFFFFF);
    Put(blend, (int)100);
    for (int f : {0, 30, 100}) Put(blend, f);
    Tail(blend, 0.5f, 0.5f);
    esGradientBrush old;
    ReadWithVersion(old, blend, 0x0106080B);
    ASSERT_EQ(3u, old.GetFactors().size());
    EXPECT_FLOAT_EQ(0.5f, old.GetPositions()[1]);
    EXPECT_FLOAT_EQ(1.0f, old.GetFactors()[0]);
    EXPECT_FLOAT_EQ(0.7f, old.GetFactors()[1]);
    EXPECT_FLOAT_EQ(0.0f, old.GetFactors()[2]);
}

TEST(GradientBrush, DamagedCountsAndNumbersRaiseAndLeaveTheBrush)
{
    esBrushInfo info = Description(0x00, {0xFF00FF00, 0xFF0000FF}, {0, 1});
    struct Case
    {
        const char* what;
        DWORD version;
        int count;
        float centre;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"negative count", esStyleSheet::kCurrentVersion, -1, 0.5f},
        {"23 stops", esStyleSheet::kCurrentVersion, 23, 0.5f},
        {"huge count", esStyleSheet::kCurrentVersion, 0x7FFFFFFF, 0.5f},
        {"old form with one stop", 0x0106080B, 1, 0.5f},
        {"old form with no stop", 0x0106080B, 0, 0.5f},
        {"not a number", esStyleSheet::kCurrentVersion, 2, nan},
        {"infinite", esStyleSheet::kCurrentVersion, 2, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        esGradientBrush brush(&info);
        Bytes body = Head();
        Put(body, (DWORD)0);
        Put(body, c.count);
        // Enough stop bytes for a count of 2 in either form.
        for (int i = 0; i < 4; i++) Put(body, (DWORD)0xFF000000);
        Tail(body, c.centre, 0.5f);
        EXPECT_THROW(ReadWithVersion(brush, body, c.version), int);
        EXPECT_EQ(2, brush.GetStopCount());
        EXPECT_EQ((std::vector<DWORD>{0xFF00FF00, 0xFF0000FF}), brush.GetColors());
    }
    // A description with too many stops keeps 22.
    esBrushInfo many = Description(0x00, {}, {});
    many.m_nStopCount = 400;
    esGradientBrush bounded(&many);
    EXPECT_EQ(22, bounded.GetStopCount());
}

TEST(GradientBrush, TilesDivideTheRectangle)
{
    struct Case
    {
        RECT rect;
        DWORD style;
        bool path;
        LONG w, h;
    };
    const Case cases[] = {
        {{0, 0, 101, 50}, 0x01000000, true, 100, 50},
        {{0, 0, 101, 50}, 0x03000000, true, 32, 50},
        {{0, 0, 101, 51}, 0x00000000, true, 100, 50}, // a byte below 1 counts as 1
        {{0, 0, 150, 40}, 0xC8000000, false, 1, 40},  // 200 columns on 150
        {{0, 0, 150, 40}, 0x01000000, false, 150, 40},
        {{0, 0, 150, 40}, 0x00000000, false, 150, 40},
        {{0, 0, 150, 40}, 0x00040000, false, 150, 10},
    };
    for (const Case& c : cases)
    {
        const SIZE s = c.path ? esGradientBrush::PathTile(c.rect, c.style) : esGradientBrush::LinearTile(c.rect, c.style);
        EXPECT_EQ(c.w, s.cx) << std::hex << c.style;
        EXPECT_EQ(c.h, s.cy) << std::hex << c.style;
    }
}

TEST(GradientBrush, AStopChangeUndoesAndRedoesKeepingTheFactors)
{
    estest::OpenUndo open;
    esBrushInfo info = Description(0x10, {0xFFFF0000, 0xFF0000FF}, {0, 0.5f, 1}, {0, 0.2f, 1});
    esGradientBrush brush(&info);
    esBrushInfo change;
    brush.GetBrushInfo(&change);
    change.m_crStops[0] = 0xFF00FF00;
    change.m_dwChanged = ES_BI_STOPS;
    open.undo.BeginUndoSet(310);
    brush.SaveProp(nullptr, &change, &open.undo);
    EXPECT_EQ(310, open.undo.EndUndoSet(0, nullptr));
    EXPECT_EQ(0xFF00FF00u, brush.GetColors()[0]);
    const std::vector<float> factors{0, 0.2f, 1};
    EXPECT_EQ(factors, brush.GetFactors());
    esUnBase* redo = open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    ASSERT_NE(nullptr, redo);
    EXPECT_EQ(0xFFFF0000u, brush.GetColors()[0]);
    EXPECT_EQ(factors, brush.GetFactors());
    esUnBase* again = redo->Undo(&open.undo);
    EXPECT_EQ(0xFF00FF00u, brush.GetColors()[0]);
    EXPECT_EQ(factors, brush.GetFactors());
    EXPECT_EQ(1, brush.HasFactors());
    delete again;
    delete redo;

    // The same angle set twice is one record; a count change comes back with its positions.
    esBrushInfo grow;
    brush.GetBrushInfo(&grow);
    grow.m_dwStyle = 0;
    grow.m_nStopCount = 4;
    const DWORD colours[4] = {1, 2, 3, 4};
    std::copy(colours, colours + 4, grow.m_crStops);
    const float positions[4] = {0, 0.1f, 0.9f, 1};
    std::copy(positions, positions + 4, grow.m_fPositions);
    grow.m_dwChanged = ES_BI_STOPS | ES_BI_SHAPE;
    open.undo.BeginUndoSet(311);
    brush.SaveProp(nullptr, &grow, &open.undo);
    open.undo.EndUndoSet(0, nullptr);
    EXPECT_EQ(4, brush.GetStopCount());
    EXPECT_EQ(0, brush.HasFactors());
    delete open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ(3, brush.GetStopCount());
    EXPECT_EQ((std::vector<float>{0, 0.5f, 1}), brush.GetPositions());
    EXPECT_EQ(factors, brush.GetFactors());
    EXPECT_EQ(1, brush.IsBlend());
}

TEST(GradientBrush, FixedColoursAreRecordedOnceAsTheWholeArray)
{
    esColorScheme scheme;
    estest::OpenUndo open;
    esBrushInfo info = Description(0x00, {0xFF03, 0xFF000000, 0xFF05}, {0, 0.5f, 1});
    esGradientBrush brush(&info);
    EXPECT_EQ(1, brush.IsHasAutoColor());
    open.undo.BeginUndoSet(320);
    brush.ToFixColor(&scheme, &open.undo);
    open.undo.EndUndoSet(0, nullptr);
    EXPECT_EQ(1, open.undo.GetCurActiveRec()->GetCount());
    EXPECT_EQ(0, brush.IsHasAutoColor());
    EXPECT_EQ(scheme.GetColor(0xFF05), brush.GetColors()[2]);
    delete open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ((std::vector<DWORD>{0xFF03, 0xFF000000, 0xFF05}), brush.GetColors());
    // Outside the colour count nothing is set.
    brush.SetColor(3, 0xFF123456);
    brush.SetColor(-1, 0xFF123456);
    EXPECT_EQ(3u, brush.GetColors().size());
}

TEST(GradientBrush, LinearEndsAndEveryPathModePaint)
{
    // A linear gradient from red to blue at angle 0 over the whole canvas: red at the left
    // side, blue at the right.
    esBrushInfo info = Description(0x00, {0xFFFF0000, 0xFF0000FF}, {0, 1});
    info.m_nAngle = 0;
    esGradientBrush linear(&info);
    Canvas canvas(300, 100);
    canvas.Draw(
        [&](esRender* render)
        {
            RECT all{0, 0, 300, 100};
            linear.FillRect(render, &all);
        });
    const DWORD left = canvas.dib.Pixel(2, 50), right = canvas.dib.Pixel(297, 50);
    EXPECT_GT((left >> 16) & 0xFF, 200u);
    EXPECT_LT(left & 0xFF, 60u);
    EXPECT_GT(right & 0xFF, 200u);
    EXPECT_LT((right >> 16) & 0xFF, 60u);

    // All fifteen path modes and a blend: each paints inside its cell, and the centre differs
    // from the corner.
    const int cell = 120;
    testsupport::DibSurface sheet(cell * 8, cell * 2);
    sheet.Fill(0xFFFFFFFF);
    for (int mode = 1; mode <= 16; mode++)
    {
        SCOPED_TRACE(mode);
        const int x = ((mode - 1) % 8) * cell, y = ((mode - 1) / 8) * cell;
        // Mode 16 shows the blend form of a linear gradient.
        esBrushInfo d = mode == 16 ? Description(0x10, {0xFFFFFF00, 0xFF008000}, {0, 0.5f, 1}, {0, 1, 0})
                                   : Description((DWORD)mode, {0xFFFFFF00, 0xFF800080}, {0, 1});
        d.m_fFocusX = d.m_fFocusY = 0.5f;
        d.m_nAngle = 0;
        esGradientBrush brush(&d);
        RECT r{x + 10, y + 10, x + cell - 10, y + cell - 10};
        brush.SetPathRect(&r);
        brush.SetDestRect(&r);
        eg_graphics::egGraphics graphics(sheet.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        eg_graphics::egPath path;
        path.AddRectangle(Gdiplus::Rect(x + 5, y + 5, cell - 10, cell - 10));
        brush.FillPath(&render, nullptr, path, 100);
        EXPECT_NE(0xFFFFFFFFu, sheet.Pixel(x + cell / 2, y + cell / 2));
        EXPECT_EQ(0xFFFFFFFFu, sheet.Pixel(x + 2, y + 2)) << "outside the path";
    }
    const std::string dir = testsupport::OutputDir() + "/brushes";
    std::filesystem::create_directories(dir);
    sheet.SavePng(dir + "/gradients.png");
}

TEST(GradientBrush, ThePathRectangleServesUntilARectangleFill)
{
    esBrushInfo info = Description(0x20, {0xFFFF0000, 0xFF0000FF}, {0, 1});
    esGradientBrush brush(&info);
    brush.SetDestRect(0, 0, 300, 100);
    RECT thin{50, 0, 50, 100};
    brush.SetPathRect(&thin);
    EXPECT_EQ(300, brush.GetPathRect(1).right) << "a path rectangle of no width gives the fill rectangle";
    RECT path{10, 10, 90, 60};
    brush.SetPathRect(&path);
    EXPECT_EQ(90, brush.GetPathRect(1).right);
    EXPECT_EQ(300, brush.GetPathRect(0).right);

    // The path rectangle becomes the fill rectangle, recorded once in the open history.
    estest::OpenUndo open;
    open.undo.BeginUndoSet(340);
    brush.ResetMatrix(nullptr);
    brush.ResetMatrix(nullptr);
    open.undo.EndUndoSet(0, nullptr);
    EXPECT_EQ(1, open.undo.GetCurActiveRec()->GetCount());
    EXPECT_EQ(300, brush.GetPathRect(1).right);
    delete open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ(90, brush.GetPathRect(1).right);

    // A rectangle fill lays the brush over that rectangle for good.
    Canvas canvas(300, 100);
    canvas.Draw(
        [&](esRender* render)
        {
            RECT all{0, 0, 300, 100};
            brush.FillRect(render, &all);
        });
    EXPECT_EQ(0u, brush.GetStyle() & 0x20);
}

// In the slideshow a path gradient keeps its two wrap bits, its centre, its stops (a blend's
// factors mixing the two colours) and its transform in the scene brush's description.
TEST(GradientBrush, ThePathGradientReachesTheSceneWithItsWrapAndTransform)
{
    elfPage page(nullptr);
    esColorScheme scheme;
    page.SetColorScheme(&scheme);
    struct Case
    {
        DWORD style;
        std::vector<DWORD> colours;
        std::vector<float> factors;
        int wrap;
        DWORD middle; // the stop at 0.5
    } cases[] = {
        {0x0201, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {}, 2, 0xFF00FF00},
        // Bits above the two wrap bits do not reach the wrap mode; a blend mixes its two colours.
        {0x0711, {0xFFFF0000, 0xFF0000FF, 0xFF0000FF}, {0, 0.5f, 1}, 3, 0xFF800080},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        esBrushInfo info = Description(c.style, c.colours, {0, 0.5f, 1}, c.factors);
        info.m_fFocusX = 0.25f;
        info.m_fFocusY = 0.5f;
        esGradientBrush brush(&info);
        const float e[6] = {2, 0, 0, 1, 10, 20};
        brush.SetMatrixElements(e);
        RECT r{1000, 1000, 3000, 2000};
        brush.SetPathRect(&r);
        brush.SetDestRect(&r);
        elfSubject subject;
        ASSERT_EQ(1, brush.Load(&page, &subject, 100));
        elfPathGradientBrush* scene = nullptr;
        for (int i = 0; i < subject.GetCount() && !scene; i++)
            scene = dynamic_cast<elfPathGradientBrush*>(subject.GetAt(i));
        ASSERT_NE(scene, nullptr);
        const eg_gi::eg_gradient_brush* data = scene->GetData();
        EXPECT_EQ(data->get_wrapmode(), c.wrap);
        Gdiplus::Matrix m;
        data->get_transfrom(&m);
        float got[6];
        m.GetElements(got);
        EXPECT_EQ(std::vector<float>(got, got + 6), std::vector<float>(e, e + 6));
        ASSERT_EQ(data->get_stop_count(), 3);
        EXPECT_NEAR((double)data->get_stops()[1].position, 0.5, 1e-6);
        const DWORD middle = data->get_stops()[1].color;
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR((int)((middle >> shift) & 0xFF), (int)((c.middle >> shift) & 0xFF), 2) << std::hex << middle;
        // The centre lies a quarter across the inflated rectangle's tile, halfway down.
        const Gdiplus::RectF& box = data->get_rect();
        EXPECT_NEAR(data->get_center_point().X, box.X + (int)(box.Width * 0.25f), 1.0f);
        EXPECT_NEAR(data->get_center_point().Y, box.Y + (int)(box.Height * 0.5f), 1.0f);
    }
}
