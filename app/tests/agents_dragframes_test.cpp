// The frames of a canvas move and of a shape drag repaint only where the moving things were and
// are: after every frame the window must show exactly what a whole repaint of that frame shows,
// including a far jump (no trails left behind) and a move out of the view and back.
#include <gtest/gtest.h>
#include <gdi_dib.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "base/zsystem.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapobj.h"
#include "document/segments/esrefline.h"
#include "platform/testing/uidriver.h"

namespace
{
using Pixels = std::vector<uint32_t>;

// The window's pixels as the window surface holds them, top row first.
Pixels ReadWindowPixels(HWND hwnd)
{
    RECT client{0, 0, 0, 0};
    ::GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    Pixels out;
    if (w <= 0 || h <= 0) return out;
    HDC screen = ::GetDC(hwnd);
    HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = GdiCreateDib32(w, h, &bits, memory);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    if (bits)
    {
        out.resize((size_t)w * h);
        std::memcpy(out.data(), bits, out.size() * sizeof(uint32_t));
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(hwnd, screen);
    return out;
}

// How many pixels differ, and the first of them.
struct Difference
{
    size_t count = 0;
    size_t first = 0;
};

Difference Compare(const Pixels& a, const Pixels& b)
{
    Difference d;
    if (a.size() != b.size()) return Difference{a.size() + b.size() + 1, 0};
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i] && d.count++ == 0) d.first = i;
    return d;
}

class DragFrames : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        // A row of squares the moving things pass over and snap to.
        first = AddSquare(1000, 1000, 2000);
        for (int i = 1; i < 6; i++) AddSquare(1000 + i * 3000, 1000, 2000);
        for (int i = 0; i < 6; i++) AddSquare(1000 + i * 3000, 6000, 1000);
        ShowCanvasAround(POINT{9000, 5000});
        width = [&] {
            RECT client;
            ::GetClientRect(hwnd, &client);
            return (int)client.right;
        }();
    }
    std::string Where(const Difference& d) const
    {
        return "x " + std::to_string(d.first % width) + ", y " + std::to_string(d.first / width);
    }
    int width = 1;
    esShapePath* first = nullptr;
};

// Offsets of a canvas move in client pixels: small steps, a far jump, out of the view and back.
const POINT kCanvasSteps[] = {{12, 8}, {20, 14}, {300, 220}, {-140, 60}, {2000, 1500}, {-1800, -40}, {30, 20}, {31, 20}};

struct CanvasMoveCase
{
    const char* name;
    // The second canvas moves over the page's canvas.
    bool second;
    // The page canvas's grid and origin arrows shown: every frame is whole.
    bool grid;
    DWORD rop;
};

const CanvasMoveCase kCanvasMoves[] = {
    {"the page canvas, its grid and arrows moving along", false, true, SRCCOPY},
    {"the page canvas without grid or arrows", false, false, SRCCOPY},
    {"the page canvas without grid or arrows, inverted", false, false, NOTSRCCOPY},
    {"a second canvas", true, false, SRCCOPY},
    {"a second canvas under the page canvas's grid", true, true, SRCCOPY},
};

TEST_F(DragFrames, EveryCanvasMoveFrameShowsWhatAWholeRepaintShows)
{
    esCanvas* other = new esCanvas(4000, 3000);
    page->canvases.Append(other);
    other->SetOffset(Canvas()->offx() + 4000, Canvas()->offy() + 2000);
    other->AddItem(
        shapetest::PolylinePath({{500, 500}, {3000, 500}, {3000, 2500}, {500, 2500}, {500, 500}}, true), 1);
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetCanvas(), Canvas());
    const DWORD option = lines->GetRefLine();
    ASSERT_NE(agent->GetRefLineFlags() & 3, 0) << "the grid is not shown";
    for (const CanvasMoveCase& c : kCanvasMoves)
    {
        SCOPED_TRACE(c.name);
        lines->SetRefLine(c.grid ? option : option & ~(DWORD)(ES_REFLINE_ARROWS | 0x30));
        esCanvas* canvas = c.second ? other : Canvas();
        const int x0 = canvas->offx(), y0 = canvas->offy();
        // Each frame whole, then the same frames each repainting its damage only.
        std::vector<Pixels> whole, damaged;
        for (int pass = 0; pass < 2; pass++)
        {
            canvas->SetState(2);
            // The grid shows while a shape of its canvas is worked on.
            Canvas()->SetActive(c.grid ? first : nullptr);
            ASSERT_EQ(agent->ShownDotGridFlags() != 0, c.grid);
            CBitmap* back = agent->RenderPageWithoutCanvas(canvas);
            ASSERT_NE(back, nullptr);
            for (const POINT& step : kCanvasSteps)
            {
                const SIZE d = agent->DeviceToDoc(step.x, step.y);
                canvas->SetOffset(x0 + d.cx, y0 + d.cy);
                if (pass == 0) agent->ForgetMovedCanvasFrame();
                Canvas()->SetActive(c.grid ? first : nullptr);
                {
                    CClientDC dc(view);
                    agent->PaintMovedCanvasFrame(&dc, back, canvas, c.rop);
                }
                (pass == 0 ? whole : damaged).push_back(ReadWindowPixels(hwnd));
            }
            if (pass == 1)
            {
                // A pixel far from the canvas stays as the window shows it unless the frame is whole.
                CClientDC dc(view);
                const COLORREF mark = RGB(1, 2, 3);
                ::SetPixel(dc.GetSafeHdc(), 0, 0, mark);
                const SIZE d = agent->DeviceToDoc(32, 20);
                canvas->SetOffset(x0 + d.cx, y0 + d.cy);
                agent->PaintMovedCanvasFrame(&dc, back, canvas, c.rop);
                const bool kept = ::GetPixel(dc.GetSafeHdc(), 0, 0) == mark;
                EXPECT_EQ(kept, !c.grid) << "whether a small move repainted the whole view";
            }
            agent->ForgetMovedCanvasFrame();
            delete back;
            canvas->RemoveState(2);
            canvas->SetOffset(x0, y0);
        }
        ASSERT_EQ(whole.size(), damaged.size());
        // With the grid shown only the whole frames are checked (the mark above): the page's own
        // rendering then changes from one pass to the next with the shape worked on.
        if (c.grid) continue;
        EXPECT_GT(Compare(whole[0], whole[2]).count, 0u) << "the canvas does not show moving";
        for (size_t i = 0; i < whole.size(); i++)
        {
            const Difference d = Compare(whole[i], damaged[i]);
            EXPECT_EQ(d.count, 0u) << "frame " << i << " first at " << Where(d);
        }
    }
    lines->SetRefLine(option);
    Canvas()->SetActive(nullptr);
}

// Pointer steps of a shape drag in client pixels from the grab: small steps, a far jump, the
// shape partly past the view's edge and back.
const POINT kShapeSteps[] = {{10, 6}, {14, 9}, {260, 180}, {-120, 40}, {0, 0}, {-200, -150}, {40, 30}, {41, 30}};

TEST_F(DragFrames, EveryShapeDragFrameShowsWhatAWholeRepaintShows)
{
    esShapePath* moved = AddSquare(8000, 3500, 3000);
    Canvas()->InvalidateState();
    session.PumpUntilIdle();
    const POINT grab = Doc(POINT{8000, 5000});
    const POINT client = agent->DocToClient(grab, -1);
    std::vector<Pixels> frames[2];
    for (int pass = 0; pass < 2; pass++)
    {
        Canvas()->SetSelObj(moved, 3);
        Canvas()->InvalidateState();
        session.PumpUntilIdle();
        agent->SetModifyFramesWhole(pass == 0);
        ASSERT_EQ(agent->PressCanvasObject(grab), 1);
        for (const POINT& step : kShapeSteps)
        {
            // The grab itself stays inside the view: a move out of it becomes a drag-and-drop.
            const POINT at{std::max(1, (int)(client.x + step.x)), std::max(1, (int)(client.y + step.y))};
            agent->ModifyMouseMove(agent->ClientToDoc(at, -1));
            ASSERT_EQ(agent->IsDrawingFromBackBuffer(), 1) << "the drag repaints the view instead";
            frames[pass].push_back(ReadWindowPixels(hwnd));
        }
        agent->ModifyMouseUp(0);
        session.PumpUntilIdle();
    }
    agent->SetModifyFramesWhole(0);
    EXPECT_GT(Compare(frames[0][0], frames[0][2]).count, 0u) << "the shape does not show moving";
    for (size_t i = 0; i < frames[0].size(); i++)
    {
        const Difference d = Compare(frames[0][i], frames[1][i]);
        EXPECT_EQ(d.count, 0u) << "frame " << i << " first at " << Where(d);
    }
}

// A bitmap with a checkerboard of two greys, so that a translucent stroke drawn twice shows.
std::unique_ptr<Gdiplus::Bitmap> Checkered(int side)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(side, side, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            bitmap->SetPixel(x, y, Gdiplus::Color(((x / 3 + y / 3) & 1) ? 0xFF808080 : 0xFFC0C0C0));
    return bitmap;
}

Pixels BitmapPixels(Gdiplus::Bitmap& bitmap)
{
    Pixels out;
    for (UINT y = 0; y < bitmap.GetHeight(); y++)
        for (UINT x = 0; x < bitmap.GetWidth(); x++)
        {
            Gdiplus::Color c;
            bitmap.GetPixel((INT)x, (INT)y, &c);
            out.push_back(c.GetValue());
        }
    return out;
}

// A cross marker shows the pixels of its four strokes drawn one by one: a white halo under
// each of the two lines, then the colour over each.
TEST(SnapMarkers, ACrossShowsWhatItsStrokesDrawnOneByOneShow)
{
    struct Case
    {
        DWORD code;
        DWORD colour;
        int thin;
        POINT at;
    };
    const Case cases[] = {{5, 0x5F000000, 1, {20, 20}}, {5, 0x5F000000, 1, {21, 17}}, {5, 0x5F000000, 1, {18, 23}},
                          {6, 0xFF0000FF, 0, {19, 22}}, {7, 0xFF000000, 0, {20, 21}}};
    const int s = zPixel(3), w = zPixel(1);
    for (const Case& c : cases)
    {
        auto drawn = Checkered(40), expected = Checkered(40);
        {
            eg_graphics::egGraphics g(drawn.get(), 1.0f, 1.0f);
            g.BeginDraw();
            esSnapPoint mark(Gdiplus::PointF((float)c.at.x, (float)c.at.y), c.code);
            mark.Darw(&g);
            g.EndDraw();
        }
        {
            eg_graphics::egGraphics g(expected.get(), 1.0f, 1.0f);
            g.BeginDraw();
            const int f = c.thin ? 1 : 0, a = c.thin ? s - w : s, x = c.at.x, y = c.at.y;
            const float width = (float)(c.thin ? w : 2 * w);
            g.SetSmoothingMode(c.thin ? Gdiplus::SmoothingModeHighSpeed : Gdiplus::SmoothingModeHighQuality);
            eg_graphics::egPen halo(0xFFFFFFFF, width + 2);
            halo.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
            eg_graphics::egPen pen(c.colour, width);
            for (eg_graphics::egPen* stroke : {&halo, &pen})
            {
                g.DrawLine(stroke, x - a - f, y - a - f, x + s, y + s);
                g.DrawLine(stroke, x + a + f, y - a - f, x - s, y + s);
            }
            g.EndDraw();
        }
        const Pixels a = BitmapPixels(*drawn), b = BitmapPixels(*expected);
        EXPECT_GT(Compare(a, BitmapPixels(*Checkered(40))).count, 0u) << "code " << c.code << " drew nothing";
        const Difference d = Compare(a, b);
        EXPECT_EQ(d.count, 0u) << "code " << c.code << " at " << c.at.x << "," << c.at.y << ": first at x "
                               << d.first % 40 << ", y " << d.first / 40;
    }
}
} // namespace

