// The find panel's icons: the glyphs on a 16-unit design square, scaled to the screen.
#include "app/find/epfindicons.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include "base/zsystem.h"
#include "ui/frame/xbtninfo.h"

namespace
{
using namespace Gdiplus;

const Color kInk(255, 52, 86, 140);     // the glyphs' outline colour
const Color kAccent(255, 38, 140, 220); // arrows and marks
const Color kWarm(255, 226, 150, 30);   // favourites
const Color kStop(255, 200, 60, 50);    // close and delete
const Color kPaper(255, 255, 255, 255);

// The index the set was registered at: a list cleaned up in between no longer holds it there.
int g_index = -1;

void Arrow(Graphics& g, float x, float y, bool up, const Color& colour)
{
    // A filled triangle over a shaft, 8 units wide, centred on x.
    SolidBrush brush(colour);
    const float d = up ? -1.0f : 1.0f;
    PointF head[3] = {PointF(x - 4.5f, y), PointF(x + 4.5f, y), PointF(x, y + d * 5.0f)};
    g.FillPolygon(&brush, head, 3);
    g.FillRectangle(&brush, x - 1.5f, up ? y : y - 5.0f, 3.0f, 5.0f);
}

void Chevron(Graphics& g, float y, bool up, const Color& colour)
{
    Pen pen(colour, 2.0f);
    const float d = up ? -1.0f : 1.0f;
    PointF line[3] = {PointF(3.0f, y - d * 2.5f), PointF(8.0f, y + d * 2.5f), PointF(13.0f, y - d * 2.5f)};
    g.DrawLines(&pen, line, 3);
}

void Lens(Graphics& g, float x, float y, float r)
{
    SolidBrush paper(kPaper);
    Pen ring(kInk, 1.6f), handle(kInk, 2.6f);
    g.FillEllipse(&paper, x - r, y - r, 2 * r, 2 * r);
    g.DrawEllipse(&ring, x - r, y - r, 2 * r, 2 * r);
    const float k = r * 0.72f;
    g.DrawLine(&handle, x + k, y + k, x + k + 4.0f, y + k + 4.0f);
}

void Box(Graphics& g, float x, float y, float w, float h, bool filled)
{
    SolidBrush fill(filled ? kAccent : kPaper);
    Pen frame(kInk, 1.0f);
    g.FillRectangle(&fill, x, y, w, h);
    g.DrawRectangle(&frame, x, y, w, h);
}

void Star(Graphics& g, float cx, float cy, float r, bool filled)
{
    PointF points[10];
    for (int i = 0; i < 10; ++i)
    {
        const float radius = (i % 2) ? r * 0.45f : r;
        const float angle = (float)(-M_PI / 2 + i * M_PI / 5);
        points[i] = PointF(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    if (filled)
    {
        SolidBrush brush(kWarm);
        g.FillPolygon(&brush, points, 10);
    }
    Pen pen(kWarm, 1.2f);
    g.DrawPolygon(&pen, points, 10);
}

void Tick(Graphics& g, float x, float y, float size, const Color& colour)
{
    Pen pen(colour, 2.0f);
    PointF line[3] = {PointF(x, y + size * 0.5f), PointF(x + size * 0.35f, y + size * 0.85f), PointF(x + size, y)};
    g.DrawLines(&pen, line, 3);
}

// One glyph per command, on the design square (0, 0)-(16, 16).
void DrawGlyph(Graphics& g, UINT command)
{
    SolidBrush ink(kInk), accent(kAccent), stop(kStop);
    switch (command)
    {
    case 2011: // hide the replace row
        g.FillRectangle(&ink, 2.0f, 12.0f, 12.0f, 2.0f);
        Chevron(g, 7.0f, true, kAccent);
        break;
    case 2012: // show the replace row
        g.FillRectangle(&ink, 2.0f, 2.0f, 12.0f, 2.0f);
        Chevron(g, 9.0f, false, kAccent);
        break;
    case 2013: // find next
        Lens(g, 6.0f, 6.0f, 4.0f);
        Arrow(g, 12.5f, 9.5f, false, kAccent);
        break;
    case 2014: // find previous
        Lens(g, 6.0f, 6.0f, 4.0f);
        Arrow(g, 12.5f, 15.0f, true, kAccent);
        break;
    case 2015: // find all
        Lens(g, 6.5f, 6.5f, 5.0f);
        break;
    case 2016:
    case 2017:
    case 2018: // find all, group 1 to 3: the lens with as many dots
        Lens(g, 6.0f, 6.0f, 4.0f);
        for (UINT i = 0; i <= command - 2016; ++i)
            g.FillEllipse(&accent, 1.0f + 4.0f * (float)i, 12.0f, 3.0f, 3.0f);
        break;
    case 2019: // close
    {
        Pen pen(kStop, 2.4f);
        g.DrawLine(&pen, 3.5f, 3.5f, 12.5f, 12.5f);
        g.DrawLine(&pen, 12.5f, 3.5f, 3.5f, 12.5f);
        break;
    }
    case 2020: // replace: an empty box turns into a filled one
        Box(g, 1.5f, 1.5f, 6.0f, 6.0f, false);
        Box(g, 8.5f, 8.5f, 6.0f, 6.0f, true);
        {
            Pen pen(kAccent, 1.6f);
            g.DrawLine(&pen, 4.5f, 9.0f, 4.5f, 11.5f);
            g.DrawLine(&pen, 4.5f, 11.5f, 7.0f, 11.5f);
        }
        break;
    case 2021: // replace all: every box filled
        Box(g, 1.5f, 1.5f, 5.0f, 5.0f, true);
        Box(g, 9.5f, 1.5f, 5.0f, 5.0f, true);
        Box(g, 1.5f, 9.5f, 5.0f, 5.0f, true);
        Box(g, 9.5f, 9.5f, 5.0f, 5.0f, true);
        break;
    case 2023: // match case: a tall and a short block
        g.FillRectangle(&ink, 2.0f, 3.0f, 5.0f, 10.0f);
        g.FillRectangle(&accent, 9.0f, 8.0f, 5.0f, 5.0f);
        break;
    case 2024: // match width: a wide and a narrow block
        g.FillRectangle(&ink, 1.0f, 4.0f, 9.0f, 8.0f);
        g.FillRectangle(&accent, 11.5f, 4.0f, 3.5f, 8.0f);
        break;
    case 2025: // whole word: a block held between two bars
        g.FillRectangle(&ink, 1.5f, 2.0f, 1.5f, 12.0f);
        g.FillRectangle(&ink, 13.0f, 2.0f, 1.5f, 12.0f);
        g.FillRectangle(&accent, 5.0f, 5.0f, 6.0f, 6.0f);
        break;
    case 2026: // regular expression: a dot and a six-armed star
    {
        g.FillEllipse(&ink, 1.5f, 11.0f, 3.5f, 3.5f);
        Pen pen(kAccent, 1.8f);
        for (int i = 0; i < 3; ++i)
        {
            const float a = (float)(M_PI / 2 + i * M_PI / 3);
            g.DrawLine(&pen, 10.5f - 4.0f * std::cos(a), 6.0f - 4.0f * std::sin(a), 10.5f + 4.0f * std::cos(a),
                       6.0f + 4.0f * std::sin(a));
        }
        break;
    }
    case 2027: // show the favourites
        Star(g, 8.0f, 8.5f, 7.0f, true);
        break;
    case 2028: // hide the favourites
        Star(g, 8.0f, 8.5f, 7.0f, false);
        break;
    case 2029: // add to the favourites
        Star(g, 6.0f, 6.5f, 5.5f, true);
        g.FillRectangle(&accent, 10.0f, 9.0f, 2.0f, 6.0f);
        g.FillRectangle(&accent, 8.0f, 11.0f, 6.0f, 2.0f);
        break;
    case 2030: // delete the checked ones
        Star(g, 6.0f, 6.5f, 5.5f, false);
        g.FillRectangle(&stop, 8.0f, 11.0f, 7.0f, 2.5f);
        break;
    case 2031: // search the checked ones
        Lens(g, 6.0f, 6.0f, 4.5f);
        Tick(g, 9.0f, 9.5f, 6.0f, kAccent);
        break;
    case 2032: // move up
        Arrow(g, 8.0f, 9.0f, true, kAccent);
        g.FillRectangle(&ink, 3.0f, 11.0f, 10.0f, 2.0f);
        break;
    case 2033: // move down
        Arrow(g, 8.0f, 7.0f, false, kAccent);
        g.FillRectangle(&ink, 3.0f, 3.0f, 10.0f, 2.0f);
        break;
    case 2034: // check all
        Box(g, 2.5f, 2.5f, 11.0f, 11.0f, false);
        Tick(g, 4.5f, 5.0f, 7.0f, kAccent);
        break;
    case 2035: // uncheck all
        Box(g, 2.5f, 2.5f, 11.0f, 11.0f, false);
        break;
    default: // a command the panel may grow: a plain dot
        g.FillEllipse(&ink, 5.0f, 5.0f, 6.0f, 6.0f);
        break;
    }
}
} // namespace

int epFindIcons::GetIconSide()
{
    return std::max(16, (int)zPixel(16));
}

xBitmap* epFindIcons::GetBitmap()
{
    if (m_pBitmap) return m_pBitmap;
    const int count = (int)(kLastCommand - kFirstCommand + 1);
    const int side = GetIconSide(), pitch = GetPitch(), columns = GetColumns();
    const int rows = (count + columns - 1) / columns;
    auto* grid = new Bitmap(pitch * columns, pitch * rows, PixelFormat32bppARGB);
    if (grid->GetLastStatus() != Ok)
    {
        delete grid;
        return nullptr;
    }
    {
        Graphics g(grid);
        g.Clear(Color(0, 0, 0, 0));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        const float scale = (float)side / 16.0f;
        for (int i = 0; i < count; ++i)
        {
            g.ResetTransform();
            g.TranslateTransform((float)((i % columns) * pitch + 2), (float)((i / columns) * pitch + 2));
            g.ScaleTransform(scale, scale);
            DrawGlyph(g, kFirstCommand + (UINT)i);
        }
    }
    m_pBitmap = new xBitmap(grid, zSize(pitch, pitch), FALSE, FALSE);
    return m_pBitmap;
}

int epFindIcons::Register()
{
    if (!dynamic_cast<epFindIcons*>(xBtnInfoList::m_images.GetImage(g_index)))
    {
        auto* set = new epFindIcons;
        const int index = xBtnInfoList::AddImage(set);
        if (index < 0)
        {
            delete set;
            return -1;
        }
        g_index = index;
    }
    for (UINT id = kFirstCommand; id <= kLastCommand; ++id)
    {
        xBtnInfo* info = xBtnInfoList::Find(id);
        if (info && info->m_nSmallImage < 0) info->SetImageID((g_index << 16) | (int)(id - kFirstCommand), FALSE);
    }
    return g_index;
}
