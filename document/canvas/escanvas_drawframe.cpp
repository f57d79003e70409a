// The frames a canvas shows while it is edited: the hatched band of a floating canvas, the
// inverted scale box of a hosted one, the corner bands of a box on a drawing page and the
// adjustable border of an empty figure in text.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esselstate.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

namespace
{
// These colour constants are codes that GetColor looks up, not ARGB values, so an alpha mask
// belongs on the looked-up result.
const DWORD kFrameOutlineColour = 0xFF04;
const DWORD kFrameLineColour = 0x3F01;
const DWORD kCornerFillColour = 0x7F03;
const DWORD kCornerLineColour = 0xAF04;
const DWORD kPromptColour = 0x7F01;
const WORD kPromptString = 2588;

// The rectangle in the graphics' device pixels, normalised.
zRect FrameToPixels(eg_graphics::egGraphics* g, const RECT& r)
{
    RECT d = r;
    g->WorldToPage(&d);
    zRect out(d);
    // A transform that mirrors or turns the rectangle can swap its edges; the callers deflate the
    // result and measure its width and height, which needs left <= right and top <= bottom.
    out.NormalizeRect();
    return out;
}

// The matrix's rotation, in radians.
double FrameAngleOf(const Gdiplus::Matrix& m)
{
    Gdiplus::REAL e[6];
    m.GetElements(e);
    // The first two elements are the image of the x axis, so a uniform positive scale cancels out:
    // a quarter turn gives (0, 1) and thus pi/2.
    return std::atan2((double)e[1], (double)e[0]);
}
} // namespace

// Band thickness in whole pixels: half a percent of the shorter side as it appears on screen, held
// between 2 and 5. A side of 12800 at scale 0.0625 is 800 pixels and gives 4; one of 1600 is 100
// pixels, gives 0.5 and is raised to 2.
int esCanvas::CanvasFrameSize(const zRect& frame, float scale)
{
    const double side = std::min(std::abs((double)frame.Width()), std::abs((double)frame.Height()));
    const double m = std::clamp(side * scale / 200.0, 2.0, 5.0);
    return (int)(m + 0.5);
}

// Picks one of the three frames. The order of the tests matters: mode bit 0x20 is settled first
// and can yield nothing but the hatched band, and that band is also the fallback for a hosted
// canvas that has an active shape or a non-zero frame type.
void esCanvas::DrawFrame(esRender* render)
{
    esObject* parent = GetParent();
    if (!render || IsFixed() || !parent || parent->type() == ES_TYPE_CANVASLIST_OLE) return;
    if (render->GetModeFlags() & 0x20)
    {
        if (!GetEmbedder()) DrawGlobalBoxFrame(render);
        return;
    }
    if (parent->type() == ES_TYPE_CANVASLIST && !m_pHost)
        DrawCanvasFrame(render);
    else if (m_pHost && !m_pActiveShape && GetFrameType() == 0)
        DrawScaleBoxFrame(render);
    else
        DrawGlobalBoxFrame(render);
}

void esCanvas::DrawGlobalBoxFrame(esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    int e = 0;
    zRect rect;
    if (render->GetModeFlags() & 0x20)
    {
        esCanvasList* list = GetOwnList(0);
        // e is the emphasis: 2 keeps the band opaque, 1 gives it about half alpha and 0 about a
        // quarter. This mode reaches 2 or 0, the editing mode below 1 or 0.
        e = list && list->GetActive(1) == this ? 2 : 0;
        rect = GetOutlineRect();
    }
    else
    {
        esSelState* state = State();
        e = state && !state->GetCount() ? 1 : 0;
        if (GetFrameType() == 1)
        {
            // A frame-type-1 canvas gets its border marks first, then the band around the same
            // outline rectangle; mode bit 0x8 drops the marks and keeps the band.
            if (!(render->GetModeFlags() & 0x8)) DrawAdjustbleBorder(render);
            rect = GetOutlineRect();
        }
        else
            rect = GetSolidRect(1);
    }
    // Scheme colours carry no alpha of their own: opaque, then the emphasis's mask.
    DWORD colour = render->GetSchemeColor(1) | 0xFF000000;
    if (e == 1) colour &= 0x7FFFFFFF;
    if (e == 0) colour &= 0x3FFFFFFF;
    const float scale = render->GetScaleX() > 0 ? render->GetScaleX() : 1.0f;
    // Seven pixels expressed in logical units, so the band looks equally thick at different zooms.
    // At scale 0.0625 w is 112; the rectangle moves out by 224 and the pen, centred on it, covers
    // 168 to 280 units outside the canvas.
    const int w = (int)(7 / scale);
    eg_graphics::egHatchBrush hatch(Gdiplus::HatchStyleLightUpwardDiagonal, colour, 0);
    eg_graphics::egPen pen(&hatch, (float)w);
    rect.InflateRect(2 * w);
    // Hatch patterns are aligned to the rendering origin, so fixing it keeps the stripes in
    // register from one repaint to the next.
    g->SetRenderingOrigin(0, 0);
    RECT r = rect;
    g->DrawRectangle(&pen, &r);
    if (IsLocked())
        if (esHelper* helper = esHelper::GetInstance()) helper->DrawLockMark(render, &r, e);
}

void esCanvas::DrawScaleBoxFrame(esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    // The conversion must come before GetHDC: GDI+ refuses calls on a graphics object while its
    // device context is handed out.
    zRect box = FrameToPixels(g, GetSolidRect(1));
    box.right += 1;
    box.bottom += 1;
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    {
        eg_gui::GDC dc(hdc);
        const int saved = dc.SaveDC();
        // R2_NOT inverts what is already there, so the outline shows on light and dark content
        // without choosing a pen colour.
        dc.SetROP2(R2_NOT);
        // Polyline does not close a figure by itself, so the first corner is repeated as the fifth
        // point.
        const POINT ring[5] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                               {box.left, box.bottom}, {box.left, box.top}};
        dc.Polyline(ring, 5);
        dc.RestoreDC(saved);
        box.DeflateRect(1);
        const int a = render->GetPointSize();
        const LONG mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
        // Corner handles are moved inward by a, while the edge handles are centred on the edge
        // itself. With a = 3 and box.left = 10, a left corner square covers x 10 to 15 and the
        // left middle one 7 to 12.
        const POINT handles[8] = {{box.left + a, box.top + a}, {box.right - a, box.top + a},
                                  {box.right - a, box.bottom - a}, {box.left + a, box.bottom - a},
                                  {box.left, my}, {mx, box.top}, {box.right, my}, {mx, box.bottom}};
        // Copying a square onto itself with NOTSRCCOPY inverts it, matching the outline without a
        // brush.
        for (const POINT& h : handles) dc.BitBlt(h.x - a, h.y - a, 2 * a, 2 * a, &dc, h.x - a, h.y - a, NOTSRCCOPY);
    }
    // The wrapper's scope has ended by now, and the graphics object accepts drawing calls again
    // after this release.
    g->ReleaseHDC(hdc);
}

// Works in one of two unit systems. A rotated canvas without focus is drawn under its own
// transform in logical units; otherwise the rectangle is turned into pixels and the transform
// dropped. From there on o stands for one pixel in the chosen units, and m, c and the offsets must
// use the same units.
void esCanvas::DrawCanvasFrame(esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const UINT state = g->Save();
    ModifyTransfrom(g);
    const float scale = render->GetScaleX() > 0 ? render->GetScaleX() : 1.0f;
    zRect rect = GetFrameRect();
    float m = (float)CanvasFrameSize(rect, scale);
    float o = 1;
    const int focused = IsFocused();
    Gdiplus::Matrix transform;
    GetMatrix(&transform);
    // Focus forces the pixel branch even for a turned canvas; the tolerance keeps rounding noise
    // in the matrix from counting as rotation.
    const int rotated = !focused && std::fabs(FrameAngleOf(transform)) >= 1e-5;
    if (rotated)
    {
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        o = (float)render->GetLPM(1, 0.01f);
        // CanvasFrameSize answered in pixels, so the thickness is converted to logical units here;
        // the other branch keeps it unchanged.
        m *= o;
    }
    else
    {
        g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
        // The rectangle has to be converted while the canvas transform is still set; after
        // ResetTransform the same call would lose the canvas's position and scale.
        rect = FrameToPixels(g, rect);
        rect.DeflateRect(1);
        g->ResetTransform();
    }
    const float c = (float)CalceCornerSize(rect.Width(), rect.Height());
    const float L = (float)rect.left, T = (float)rect.top, R = (float)rect.right, B = (float)rect.bottom;
    // The top-left band, then its mirrors: (sx, sy) the corner, (dx, dy) inward.
    std::vector<Gdiplus::PointF> pts;
    std::vector<BYTE> types;
    const float corners[4][4] = {{L, T, 1, 1}, {R, T, -1, 1}, {R, B, -1, -1}, {L, B, 1, -1}};
    for (const auto& k : corners)
    {
        const float x = k[0], y = k[1], dx = k[2], dy = k[3];
        // An L-shaped strip lying outside the rectangle's corner. With the corner at (0, 0), c =
        // 20 and m = 4 it runs (0, 20), (0, 0), (20, 0), (20, -4), (-4, -4), (-4, 20) and back.
        const Gdiplus::PointF band[7] = {{x, y + dy * c},           {x, y},
                                         {x + dx * c, y},           {x + dx * c, y - dy * m},
                                         {x - dx * m, y - dy * m},  {x - dx * m, y + dy * c},
                                         {x, y + dy * c}};
        for (int i = 0; i < 7; i++)
        {
            pts.push_back(band[i]);
            // GDI+ point types: 0 starts a figure, 1 is a line and 0x81 a line that also closes
            // the figure, so one path holds four separate closed bands.
            types.push_back(i == 0 ? 0 : (i == 6 ? 0x81 : 1));
        }
    }
    const DWORD fill = focused ? 0x7FCCCCCC : render->GetColor(kCornerFillColour);
    const DWORD line = focused ? 0x7F3F3F3F : render->GetColor(kCornerLineColour);
    // Edge lines on the rectangle widened by half a band, clear of the corner bands.
    const float h = (m + o) / 2;
    // Measured from the widened rectangle, not from L. With m = 4, o = 1 and c = 20, h is 2.5 and
    // gap 23, so the top line starts at L + 20.5, just past the band's end at L + 20.
    const float gap = 3 * o + c;
    eg_graphics::egPen edge(render->GetColor(kFrameLineColour), o);
    const float l = L - h, t = T - h, r = R + h, b = B + h;
    g->DrawLine(&edge, l + gap, t, r - gap + 1, t);
    g->DrawLine(&edge, l + gap, b, r - gap + 1, b);
    g->DrawLine(&edge, l, t + gap, l, b - gap + 1);
    g->DrawLine(&edge, r, t + gap, r, b - gap + 1);
    eg_graphics::egPath bands(pts.data(), types.data(), (int)pts.size());
    eg_graphics::egSolidBrush fillBrush{Gdiplus::Color(fill)};
    eg_graphics::egPen outline(line, o);
    g->FillPath(&fillBrush, &bands);
    g->DrawPath(&outline, &bands);
    // Edge-middle marks: a locked canvas shows crosses whether focused or not, an unlocked one
    // shows discs while it lacks focus, and a focused unlocked one shows neither.
    if (IsLocked() || !focused)
    {
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const float half = m + o;
        const Gdiplus::PointF mids[4] = {{(l + r) / 2, t}, {r, (t + b) / 2}, {(l + r) / 2, b}, {l, (t + b) / 2}};
        for (const Gdiplus::PointF& p : mids)
        {
            const Gdiplus::RectF sq(p.X - half, p.Y - half, 2 * half, 2 * half);
            if (IsLocked())
            {
                eg_graphics::egPen white(0xFFFFFFFF, 3 * o);
                white.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
                eg_graphics::egPen black(0xFF000000, o);
                // White goes first at triple width, so the black stroke on top keeps a light rim
                // and stays visible on dark content.
                for (eg_graphics::egPen* pen : {&white, &black})
                {
                    g->DrawLine(pen, sq.X, sq.Y, sq.X + sq.Width, sq.Y + sq.Height);
                    g->DrawLine(pen, sq.X + sq.Width, sq.Y, sq.X, sq.Y + sq.Height);
                }
            }
            else
            {
                g->FillEllipse(&fillBrush, sq);
                g->DrawEllipse(&outline, sq);
            }
        }
    }
    // Brings back the transform and smoothing mode changed above, for whatever is drawn next on
    // this graphics object.
    g->Restore(state);
}

// Draws the prompt in logical units first, then switches to pixels for the border, so that line
// widths and mark lengths no longer follow the zoom transform. The canvas counts as active when it
// is the one the render is working for.
void esCanvas::DrawAdjustbleBorder(esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const int active = render->GetCanvas() == this;
    const zRect rect = active ? GetOutlineRect() : GetFrameRect();
    if (!GetFirstChild() && !m_p3DSpace && !active)
        if (esHelper* helper = esHelper::GetInstance())
            if (const WCHAR* text = helper->OnLoadString(kPromptString))
            {
                LOGFONTW lf{};
                // Half the rectangle's height, held between 1 and 1400: 2000 gives 1000, 4000
                // gives 1400. The minus sign asks for character height instead of cell height, and
                // the lower bound avoids 0, which would select a default size.
                lf.lfHeight = -std::max<LONG>(1, std::min<LONG>(1400, rect.Height() / 2));
                eg_graphics::egFont font(&lf);
                Gdiplus::StringFormat format;
                format.SetAlignment(Gdiplus::StringAlignmentCenter);
                format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
                eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetColor(kPromptColour))};
                int length = 0;
                while (text[length]) length++;
                const Gdiplus::RectF layout((float)rect.left, (float)rect.top, (float)rect.Width(), (float)rect.Height());
                g->DrawString(text, length, &font, layout, &format, &brush);
            }
    const UINT state = g->Save();
    const zRect px = FrameToPixels(g, rect);
    g->ResetTransform();
    const DWORD colour = render->GetColor(kFrameOutlineColour);
    const float scale = render->GetScaleX();
    float width = 1;
    // The masks clear alpha bits and leave the colour alone: an opaque colour drops to about a
    // quarter here, and for an active canvas to half with an active shape or three quarters
    // without.
    DWORD marks = colour & 0x3FFFFFFF;
    if (active)
    {
        eg_graphics::egPen dashed(colour & 0x2FFFFFFF, 1.0f);
        const float pattern[2] = {2, 2};
        dashed.SetDashPattern(pattern, 2);
        RECT d = px;
        g->DrawRectangle(&dashed, &d);
        // The marks thicken in steps as the zoom grows: 0.015 gives 2 pixels, 0.03 gives 3, and
        // 0.04 or more gives 4.
        width = scale < 0.01f ? 1.0f : scale < 0.02f ? 2.0f : scale < 0.04f ? 3.0f : 4.0f;
        marks = colour & (m_pActiveShape ? 0x7FFFFFFF : 0xBFFFFFFF);
    }
    eg_graphics::egPen pen(marks, width);
    // Square caps reach half a pen width past the ends, so two strokes meeting at a corner fill it
    // without a notch.
    pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
    // A tenth of the shorter side: 400 by 200 pixels gives 20, used as the full arm length at the
    // corners and as the total length of the middle marks.
    const int d = std::min(px.Width() / 10, px.Height() / 10);
    const int L = px.left, T = px.top, R = px.right, B = px.bottom;
    const int mx = (L + R) / 2, my = (T + B) / 2;
    // Corner Ls.
    g->DrawLine(&pen, L, T + d, L, T);
    g->DrawLine(&pen, L, T, L + d, T);
    g->DrawLine(&pen, R - d, T, R, T);
    g->DrawLine(&pen, R, T, R, T + d);
    g->DrawLine(&pen, R, B - d, R, B);
    g->DrawLine(&pen, R, B, R - d, B);
    g->DrawLine(&pen, L + d, B, L, B);
    g->DrawLine(&pen, L, B, L, B - d);
    // Edge middles.
    g->DrawLine(&pen, mx - d / 2, T, mx + d / 2, T);
    g->DrawLine(&pen, mx - d / 2, B, mx + d / 2, B);
    g->DrawLine(&pen, L, my - d / 2, L, my + d / 2);
    g->DrawLine(&pen, R, my - d / 2, R, my + d / 2);
    g->Restore(state);
}
