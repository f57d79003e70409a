// The frames of a canvas move and of a shape drag repaint only where the moving things were and
// are: after every frame the window must show exactly what a whole repaint of that frame shows,
// including a far jump (no trails left behind) and a move out of the view and back.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"
#include "document/doc/espagelist.h"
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
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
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
        for (int i = 0; i < 6; i++) AddSquare(1000 + i * 3000, 1000, 2000);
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
};

// Offsets of a canvas move in client pixels: small steps, a far jump, out of the view and back.
const POINT kCanvasSteps[] = {{12, 8}, {20, 14}, {300, 220}, {-140, 60}, {2000, 1500}, {-1800, -40}, {30, 20}, {31, 20}};

struct CanvasMoveCase
{
    const char* name;
    // The second canvas moves over the page's canvas, whose grid stays put above it.
    bool second;
    // The page canvas's grid and origin arrows shown: they move with it, so every frame is whole.
    bool grid;
    DWORD rop;
};

const CanvasMoveCase kCanvasMoves[] = {
    {"the page canvas, its grid and arrows moving along", false, true, SRCCOPY},
    {"the page canvas without grid or arrows", false, false, SRCCOPY},
    {"the page canvas without grid or arrows, inverted", false, false, NOTSRCCOPY},
    {"a second canvas under the page canvas's grid", true, true, SRCCOPY},
};

TEST_F(DragFrames, EveryCanvasMoveFrameShowsWhatAWholeRepaintShows)
{
    esCanvas* other = new esCanvas(4000, 3000);
    page->canvases.Append(other);
    other->SetOffset(Canvas()->offx() + 4000, Canvas()->offy() + 2000);
    std::vector<POINT> pts{{500, 500}, {3000, 500}, {3000, 2500}, {500, 2500}, {500, 500}};
    std::vector<BYTE> types{0, 1, 1, 1, 0x81};
    other->AddItem(new esShapePath(pts.data(), types.data(), (int)pts.size()), 1);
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
            CBitmap* back = agent->RenderPageWithoutCanvas(canvas);
            ASSERT_NE(back, nullptr);
            for (const POINT& step : kCanvasSteps)
            {
                const SIZE d = agent->DeviceToDoc(step.x, step.y);
                canvas->SetOffset(x0 + d.cx, y0 + d.cy);
                if (pass == 0) agent->ForgetMovedCanvasFrame();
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
                EXPECT_EQ(kept, !(c.grid && !c.second)) << "whether a small move repainted the whole view";
            }
            agent->ForgetMovedCanvasFrame();
            delete back;
            canvas->RemoveState(2);
            canvas->SetOffset(x0, y0);
        }
        ASSERT_EQ(whole.size(), damaged.size());
        EXPECT_GT(Compare(whole[0], whole[2]).count, 0u) << "the canvas does not show moving";
        for (size_t i = 0; i < whole.size(); i++)
        {
            const Difference d = Compare(whole[i], damaged[i]);
            EXPECT_EQ(d.count, 0u) << "frame " << i << " first at " << Where(d);
        }
    }
    lines->SetRefLine(option);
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
} // namespace

