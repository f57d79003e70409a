// Pictures of ink a person may open after a run (test-output/ink): a pen stroke whose width
// follows the speed, a highlighter stroke, fitted shapes with their handles, and the eraser's
// preview cutting a stroke in two. Each also checks the pixels that show it.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/ink/escalligraph.h"
#include "document/ink/esscriptbuilder.h"
#include "document/ink/tests/inkhost.h"
#include "document/ink/tests/inktarget.h"
#include "document/scene/elftabula.h"
#include "testsupport/testsupport.h"

#include <vector>

namespace
{
// A pen or highlighter stroke through the view points, one sample every 16 ms, in builder
// units of 50 per pixel, mapped back to pixels.
void PenStroke(esScript& out, int tool, DWORD argb, int width, const std::vector<POINT>& pts)
{
    esCalligraph c;
    c.Initialize((WORD)tool, argb, width);
    DWORD t = 1000;
    for (size_t i = 0; i < pts.size(); i++, t += 16)
        c.AddPoint(POINT{pts[i].x * 50, pts[i].y * 50}, t, i == 0 ? eTouchDown : eTouchMove);
    c.AddPoint(POINT{pts.back().x * 50, pts.back().y * 50}, t, eTouchUp);
    c.BuildScript(&out);
    D2DMatrix toPage;
    toPage.SetElements(0.02f, 0, 0, 0.02f, 0, 0);
    out.Transform(toPage);
}

// Shows the script through the shared stroke, as the presenter does.
void ShowLive(inktest::InkTarget& t, esScript& s)
{
    esStroke* shared = esStroke::GetShared();
    shared->Lock();
    shared->Reset();
    s.MoveTo(shared);
    shared->Unlock();
    esStroke::m_dwDrawnRevision = shared->GetRevision() - 1;
    t.Draw([&](D2DRenderTarget* r) { shared->DrawStroke(r, nullptr, 1); }, 0);
}

// The height of the ink run through (x, y) in column x.
int InkHeight(inktest::InkTarget& t, int x, int y)
{
    int top = y, bottom = y;
    while (top > 0 && (t.At(x, top - 1) >> 24) > 0x20) top--;
    while (bottom < 239 && (t.At(x, bottom + 1) >> 24) > 0x20) bottom++;
    return (t.At(x, y) >> 24) > 0x20 ? bottom - top + 1 : 0;
}

// The ink across column x within 20 pixels of y, in pixels of full coverage (times 255).
int InkWeight(inktest::InkTarget& t, int x, int y)
{
    int sum = 0;
    for (int r = y - 20; r <= y + 20; r++)
        sum += (int)(t.At(x, r) >> 24);
    return sum;
}

void Shape(esScript& out, int kind, std::vector<POINT> v, UINT n)
{
    v.resize(5);
    esCalligraph c;
    c.Initialize(1, 0xFF204080, 3);
    c.SetType(kind);
    c.SetVertexs(v.data(), n);
    c.BuildScript(&out);
}
} // namespace

TEST(InkPictures, StrokesAndShapes)
{
    inktest::InkTarget t(480, 240);
    const int savedUnit = g_nInkUnit;
    epSetInkUnit(4);
    t.Draw([](D2DRenderTarget*) {});
    // Slow on the left (2 px a sample), fast on the right (20 px a sample).
    std::vector<POINT> pen;
    for (int x = 20; x < 240; x += 2)
        pen.push_back(POINT{x, 50});
    for (int x = 240; x <= 460; x += 20)
        pen.push_back(POINT{x, 50});
    esScript s;
    // Below a width of 175 the half-width ranges from a fifth of its maximum up to it.
    PenStroke(s, 5, 0xFF7030A0, 170, pen);
    ASSERT_EQ(4, s.GetKind());
    ShowLive(t, s);
    const int slow = InkWeight(t, 120, 50), fast = InkWeight(t, 400, 50);
    EXPECT_GT(slow, 2 * fast) << "wider where slow: " << slow << " against " << fast;
    EXPECT_GT(fast, 0);

    esScript mark;
    std::vector<POINT> across;
    for (int x = 20; x <= 460; x += 10)
        across.push_back(POINT{x, 100});
    PenStroke(mark, 6, 0xFFFFFF00, 1000, across);
    ASSERT_EQ(1, mark.IsHighlighter());
    ShowLive(t, mark);
    EXPECT_GT(InkHeight(t, 240, 100), 5);

    esScript circle, arrow, box;
    Shape(circle, 8, {{80, 180}, {80, 140}}, 2);
    ShowLive(t, circle);
    Shape(arrow, 7, {{160, 220}, {300, 160}}, 2);
    ShowLive(t, arrow);
    Shape(box, 10, {{340, 150}, {460, 220}, {460, 150}, {340, 220}}, 4);
    ShowLive(t, box);
    EXPECT_NE(0u, t.At(120, 180) >> 24) << "the circle's right edge";
    EXPECT_EQ(0u, t.At(80, 160) >> 24) << "inside, off the centre handle, stays empty";
    EXPECT_EQ(0xFF007FFFu, t.At(80, 180)) << "the centre handle";
    EXPECT_EQ(0xFF007F00u, t.At(340, 150)) << "a corner handle";
    EXPECT_EQ(1, t.Save(testsupport::OutputDir() + "/ink/strokes.png"));
    epSetInkUnit(savedUnit);
}

// The eraser dragged down through the middle of a stroke: the preview shows two pieces.
TEST(InkPictures, EraserCutsAStrokeInTwo)
{
    inktest::InkTarget t(240, 120);
    esScript s;
    PenStroke(s, 5, 0xFF7030A0, 700, {{20, 60}, {60, 60}, {100, 60}, {140, 60}, {180, 60}, {220, 60}});
    ASSERT_EQ(4, s.GetKind());
    elfScript ink(elfScript::kBezier | elfScript::kFilled | elfScript::kOrdinary, 0xFF7030A0, s.GetPoints(), (int)s.GetCount());

    inktest::NoWindowHost host;
    elfTabula layer(1);
    const POINT line[2] = {{0, 0}, {1, 1}};
    layer.Append(new elfScript(elfScript::kOrdinary, 0xFF000000, line, 2));
    layer.UpdateInkBoxes();
    host.SetBaton(7);
    host.SetErsSize(800);
    auto* builder = static_cast<esScriptBuilder*>(host.GetBuilder());
    builder->BindLayer(&layer, D2DMatrix(), 50.0f);
    builder->DownEvent(120, 10, 0);
    for (int y = 20; y <= 110; y += 10)
        builder->MoveEvent(120, (float)y, (DWORD)y);
    ASSERT_EQ(1, builder->UpdateStroke());
    esStroke* shared = esStroke::GetShared();
    esStroke::m_dwDrawnRevision = shared->GetRevision() - 1;
    ASSERT_EQ(1, shared->IsErasing());
    t.Draw([&](D2DRenderTarget* r) { shared->DrawEraser([&]() { ink.Render(r); }, r, 0); });
    EXPECT_EQ(0xFF7030A0u, t.At(50, 60)) << "the left piece";
    EXPECT_EQ(0xFF7030A0u, t.At(190, 60)) << "the right piece";
    EXPECT_EQ(0u, t.At(120, 60) & 0x00FFFF) << "the gap shows no ink";
    EXPECT_EQ(1, t.Save(testsupport::OutputDir() + "/ink/eraser.png"));
    builder->UpEvent(120, 110, 200);
}
