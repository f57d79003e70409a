// The page transition: its set-up from the slide settings, its frame count and the drawing of
// each effect family.
#include "document/player/elfpageswitch.h"

#include <winrand.h>

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/player/esstagecanvas.h"

namespace
{
const float kPi = 3.14159265358979f;
// An ellipse whose half axes are those of a cell times this factor passes through the cell's
// corners, so a round shape at full size covers its whole cell.
const float kRoot2 = 1.41421356f;
// How far a quarter ellipse's handles lie from the corners of its box, in half axes.
const float kHandle = 0.44772f;

// Intersection as the platform makes it: empty (all zero) when they do not overlap.
zRect Meet(const RECT& a, const RECT& b)
{
    zRect r;
    if (!r.IntersectRect(&a, &b)) r.SetRectEmpty();
    return r;
}

int IsEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Union as the platform makes it: an empty rectangle adds nothing.
zRect Join(const RECT& a, const RECT& b)
{
    if (IsEmptyRect(a)) return IsEmptyRect(b) ? zRect() : zRect(b.left, b.top, b.right, b.bottom);
    if (IsEmptyRect(b)) return zRect(a.left, a.top, a.right, a.bottom);
    zRect r;
    r.UnionRect(&a, &b);
    return r;
}

zRect ShownArea(const elfPageSwitch::Side& side)
{
    // Only the part of the page that lies inside the view counts; a side without a page
    // contributes no area.
    return side.hasPage ? Meet(side.view, side.pageOnView) : zRect();
}

// The kinds drawn as the new page alone once the last frame is reached.
int EndsInPlace(int kind)
{
    // For these kinds the last frame skips the effect's geometry, so rounding at cell edges cannot
    // leave bits of the old page. Kind 0 depends on it, since DrawGrids shows only the old page
    // for it. Kinds outside the list must reach the full new page by their own drawing.
    return (kind >= 0 && kind <= 2) || (kind >= 4 && kind <= 16) || (kind >= 23 && kind <= 35) ||
           (kind >= 48 && kind <= 57);
}

void RectFigure(ID2D1GeometrySink* sink, float l, float t, float r, float b)
{
    const D2D1_POINT_2F rest[3] = {{r, t}, {r, b}, {l, b}};
    sink->BeginFigure({l, t}, D2D1_FIGURE_BEGIN_FILLED);
    sink->AddLines(rest, 3);
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
}

// Four cubic quarters, clockwise from the top.
void EllipseFigure(ID2D1GeometrySink* sink, float cx, float cy, float rx, float ry)
{
    // The handles are measured from the box corner, not from the centre: with rx 100 the first one
    // lies 44.8 short of the right edge, 55.2 from the centre line.
    const float hx = rx * kHandle, hy = ry * kHandle;
    const float l = cx - rx, t = cy - ry, r = cx + rx, b = cy + ry;
    const D2D1_BEZIER_SEGMENT quarters[4] = {{{r - hx, t}, {r, t + hy}, {r, cy}},
                                             {{r, b - hy}, {r - hx, b}, {cx, b}},
                                             {{l + hx, b}, {l, b - hy}, {l, cy}},
                                             {{l, t + hy}, {l + hx, t}, {cx, t}}};
    sink->BeginFigure({cx, t}, D2D1_FIGURE_BEGIN_FILLED);
    sink->AddBeziers(quarters, 4);
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
}

void PolygonFigure(ID2D1GeometrySink* sink, const D2D1_POINT_2F* points, int count)
{
    // The first point opens the figure and the rest are lines, so count must be at least 1: 0
    // would turn into 4294967295 lines in the cast.
    sink->BeginFigure(points[0], D2D1_FIGURE_BEGIN_FILLED);
    sink->AddLines(points + 1, (UINT32)(count - 1));
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
}

D2D1_POINT_2F Turn(D2D1_POINT_2F p, D2D1_POINT_2F about, float radians)
{
    // With y growing downwards a positive angle turns clockwise on screen: a quarter turn takes
    // the point straight above the centre to its right.
    const float c = std::cos(radians), s = std::sin(radians);
    const float x = p.x - about.x, y = p.y - about.y;
    return {about.x + x * c - y * s, about.y + x * s + y * c};
}
} // namespace

// One frame being drawn: the device, both pictures and the numbers every effect reads.
struct elfPageSwitch::Frame
{
    // Usually the target being presented, but DrawDissolve and DrawSpin put the switch itself here
    // in order to draw into the kept picture.
    D2DRenderTarget* device;
    // Borrowed for the frame; either may be null (then black is drawn in its place).
    ID2D1Bitmap* oldPage;
    ID2D1Bitmap* newPage;
    D2DRectF area;
    // DrawEffect fills these in. x is the linear progress from 0 to 1 and s the same eased by a
    // sine; w, h, cx and cy are the size and centre of the area.
    float x, s, w, h, cx, cy;

    // The content of the area shown at r (cut to the area and to clip), or black without a
    // picture.
    void Show(ID2D1Bitmap* page, const D2DRectF& r, float opacity, const D2DRectF* clip = nullptr) const
    {
        D2DRectF dst(std::max(r.left, area.left), std::max(r.top, area.top), std::min(r.right, area.right),
                     std::min(r.bottom, area.bottom));
        if (clip)
            dst = D2DRectF(std::max(dst.left, clip->left), std::max(dst.top, clip->top),
                           std::min(dst.right, clip->right), std::min(dst.bottom, clip->bottom));
        // Written as negated comparisons so that a NaN edge is rejected together with an empty or
        // inverted rectangle.
        if (!(dst.right > dst.left) || !(dst.bottom > dst.top)) return;
        if (!page)
        {
            // Black stands in for the missing picture at full strength; the opacity is not used
            // here.
            device->FillRect(0xFF000000, dst);
            return;
        }
        D2DRectF src = dst;
        // The source is the visible part moved back by as much as r is moved from the area. With
        // an area of 0 to 800 and r shifted right by 600, the target part 600 to 800 shows source
        // 0 to 200.
        src.Offset(area.left - r.left, area.top - r.top);
        device->DrawBitmap(page, dst, src, opacity);
    }
    void InPlace(ID2D1Bitmap* page, float opacity) const { Show(page, area, opacity); }
    void Shifted(ID2D1Bitmap* page, float dx, float dy) const
    {
        D2DRectF r = area;
        r.Offset(dx, dy);
        Show(page, r, 1);
    }
};

elfPageSwitch::elfPageSwitch(const Side& lamp, const Side& subLamp, WORD effect, WORD next)
{
    m_bFromBlank = lamp.blank;
    m_rcOldArea = ShownArea(lamp);
    m_rcNewArea = ShownArea(subLamp);
    // The effect plays over the union of both shown areas, so pages of different size or place are
    // both covered: 0 to 800 and 100 to 900 give 0 to 900.
    m_rcArea = lamp.hasPage ? m_rcOldArea : m_rcNewArea;
    if (lamp.hasPage && subLamp.hasPage) m_rcArea = Join(m_rcArea, m_rcNewArea);
    m_rcArea = Join(m_rcArea, m_rcNewArea);

    // The high byte is the length in frames and the low byte the kind. 0x1E12 means 30 frames of
    // kind 18, which is then doubled to 60 because its fade has two halves.
    int duration = (effect >> 8) & 0xFF;
    if (!duration) duration = 25;
    m_nKind = (short)(effect & 0xFF);
    if (m_nKind == 18 || m_nKind == 21) duration *= 2;
    // The grid must exist before the tables: the sweep and circle tables take their size from it,
    // while MakeDissolveTable replaces it with a grid of its own.
    MakeGrid();
    switch (m_nKind)
    {
    case 36:
    case 39:
        MakeSweepTable(0, m_nKind == 39);
        break;
    case 37:
    case 38:
        MakeSweepTable(1, m_nKind == 37);
        break;
    case 17:
        MakeCircleTable();
        break;
    case 19:
    case 27:
    case 28:
        MakeDissolveTable();
        break;
    default:
        break;
    }
    // The cell sweeps get a quarter more frames in whole numbers, so 25 becomes 31.
    if (m_nKind == 17 || (m_nKind >= 36 && m_nKind <= 39)) duration += duration / 4;
    // Bits 10 to 13 hold the delay, 0 to 15 frames. It is added last, so it is never stretched
    // with the effect. The longest total is 2 * 255 + 15 = 525.
    m_nDelay = (short)((next >> 10) & 0x0F);
    m_wTotalFrames = (WORD)(duration + m_nDelay);
}

elfPageSwitch::~elfPageSwitch()
{
    // The layer may have been created on this very target by the dissolve, so it goes before the
    // target does.
    m_layer.Destroy();
    Destroy();
}

void elfPageSwitch::MakeGrid()
{
    const int w = m_rcArea.Width(), h = m_rcArea.Height();
    if (w <= 0 || h <= 0) return;
    // A narrow area would make the side 0: a cell is at least one pixel.
    const int side = std::max(1, std::min(w / 15, h / 15));
    // The extra column and row cover what the division leaves over. An area of 800 by 600 gets
    // side 40, 21 columns and 16 rows; the cells reach 840 by 640, and Show cuts the overhang at
    // the area.
    m_nCols = w / side + 1;
    m_nRows = h / side + 1;
    m_fCellWidth = m_fCellHeight = (float)side;
}

void elfPageSwitch::MakeSweepTable(int antiDiagonal, int reversed)
{
    const int cols = m_nCols, rows = m_nRows;
    if (cols <= 0 || rows <= 0) return;
    m_pCells.reset(new float[(size_t)cols * rows]());
    float* cell = m_pCells.get();
    // There is one seed for each diagonal. The seeds run up one side column from the bottom and
    // then along the top row away from it. With 3 columns and 2 rows n is 4: the left column gets
    // 0.25 and 0.5 upwards, the rest of the top row 0.75 and 1.
    const int n = cols + rows - 1;
    for (int p = 0; p < n; p++)
    {
        float v = (float)(p + 1) / (float)n;
        if (reversed) v = 1 - v;
        int r, c;
        if (p < rows)
            r = rows - p - 1, c = antiDiagonal ? cols - 1 : 0;
        else
            r = 0, c = antiDiagonal ? cols + rows - p - 2 : p - rows + 1;
        cell[r * cols + c] = v;
    }
    // Every other cell takes the value of its neighbour up and to the side, so the seeds run
    // along the diagonals.
    for (int r = 1; r < rows; r++)
    {
        if (antiDiagonal)
            for (int c = cols - 2; c >= 0; c--)
                cell[r * cols + c] = cell[(r - 1) * cols + c + 1];
        else
            for (int c = 1; c < cols; c++)
                cell[r * cols + c] = cell[(r - 1) * cols + c - 1];
    }
    // This maps 0 to 1 onto -0.5 to 0.25. DrawThroughCells adds the progress, starts a cell at
    // 0.25 and has it fully open at 0.5, so a cell with 1 starts at progress 0 and one with 0
    // starts at 0.75 and is complete exactly at 1.
    for (int i = 0; i < cols * rows; i++)
        cell[i] = cell[i] * 0.75f - 0.5f;
}

void elfPageSwitch::MakeCircleTable()
{
    const int cols = m_nCols, rows = m_nRows;
    if (cols <= 0 || rows <= 0) return;
    m_pCells.reset(new float[(size_t)cols * rows]());
    const float hx = cols / 2.0f, hy = rows / 2.0f;
    const float dmax = std::sqrt(hx * hx + hy * hy);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
        {
            // The distance is counted in cells from the middle of the grid. Cell (0, 0) lies at
            // dmax and gets 0, the middle gets 1, so the circle opens from the centre and reaches
            // that corner last.
            const float d = std::sqrt((c - hx) * (c - hx) + (r - hy) * (r - hy));
            const float v = std::sin((1 - d / dmax) * kPi / 2);
            m_pCells[(size_t)r * cols + c] = v * 0.75f - 0.5f;
        }
}

void elfPageSwitch::MakeDissolveTable()
{
    const int w = m_rcArea.Width(), h = m_rcArea.Height();
    if (w <= 0 || h <= 0) return;
    if (m_nKind == 27)
    {
        // The minimum of 1 keeps the division below valid if the scaled size comes out as 0. Kind
        // 27 uses strips as wide as the area, kind 28 strips as high as it, kind 19 squares.
        const int side = std::max(1, zPixel(2));
        m_nCols = 1;
        m_nRows = h / side + 1;
        m_fCellWidth = (float)w;
        m_fCellHeight = (float)side;
    }
    else if (m_nKind == 28)
    {
        const int side = std::max(1, zPixel(2));
        m_nCols = w / side + 1;
        m_nRows = 1;
        m_fCellWidth = (float)side;
        m_fCellHeight = (float)h;
    }
    else
    {
        const int side = std::max(1, zPixel(10));
        m_nCols = w / side + 1;
        m_nRows = h / side + 1;
        m_fCellWidth = m_fCellHeight = (float)side;
    }
    const size_t count = (size_t)m_nCols * m_nRows;
    // Each cell is filled with its start time, 0 to 0.998. All of them lie below 1, so no piece is
    // still waiting when the progress reaches 1.
    m_pCells.reset(new float[count]);
    for (size_t i = 0; i < count; i++)
        m_pCells[i] = (float)(PlatformRand() % 999) / 1000.0f;
}

int elfPageSwitch::Prepare(esStageCanvas* canvas)
{
    D2DRenderTarget* device = canvas ? canvas->GetPaintDevice() : nullptr;
    // The switch is itself a drawing target that holds the old picture, created here to go with
    // the canvas's paint device.
    if (!device || !Create(device, 1)) return 0;
    // A show begins on black: a render pass that ran on the blank page must not become the
    // picture the first page comes in from.
    m_bReady = m_bFromBlank ? 0 : canvas->Snapshot(this);
    // Without a snapshot the target is painted black, so the effect has a defined picture to start
    // from. After a failed snapshot m_bReady stays 0, yet Prepare still answers 1 and the
    // transition plays from black.
    if (!m_bReady && BeginDraw())
    {
        Clear(D2DColorF((DWORD)0xFF000000));
        // From the blank page black is the picture itself, not a stand-in for a failed snapshot.
        if (EndDraw() && m_bFromBlank) m_bReady = 1;
    }
    return 1;
}

int elfPageSwitch::NextFrame(int frame)
{
    // Asking again for the same frame number must not advance the step, or the effect would run
    // faster than the show.
    if (frame == m_nLastFrame) return 0;
    m_nLastFrame = frame;
    // Frames past the end keep answering 2.
    if (m_nStep < 0x7FFF) m_nStep++;
    // The answers are 0 for nothing to draw, 1 for a frame and 2 for the end. With a delay of 3
    // and a total of 28, step 1 gives 1, steps 2 and 3 give 0, steps 4 to 27 give 1, and from 28
    // on it is 2.
    if (m_nStep >= (int)m_wTotalFrames) return 2;
    if (m_nStep > m_nDelay) return 1;
    // Inside the delay only the first frame is drawn.
    return m_nStep == 1 ? 1 : 0;
}

float elfPageSwitch::GetProgress() const
{
    // The delay counts as progress 0. With a delay of 3 and a total of 28, step 4 is 1 / 25 = 0.04
    // and step 28 is 1; the minimum holds later steps at 1.
    if (m_nStep <= m_nDelay) return 0;
    const int span = (int)m_wTotalFrames - m_nDelay;
    if (span <= 0) return 1;
    return std::min(1.0f, (float)(m_nStep - m_nDelay) / (float)span);
}

int elfPageSwitch::Render(esStageCanvas* canvas)
{
    D2DRenderTarget* device = canvas ? canvas->GetPaintDevice() : nullptr;
    if (!device) return 0;
    ID2D1Bitmap* newPage = canvas->GetComposedBitmap();
    if (!newPage) return 0;
    const int result = DrawOn(device, newPage, canvas);
    // GetComposedBitmap handed over a reference, which has to last until DrawOn has finished with
    // the picture.
    newPage->Release();
    return result;
}

int elfPageSwitch::DrawFrame(D2DRenderTarget* device, ID2D1Bitmap* newPage)
{
    return DrawOn(device, newPage, nullptr);
}

int elfPageSwitch::DrawOn(D2DRenderTarget* device, ID2D1Bitmap* newPage, esStageCanvas* toolbar)
{
    if (!device || !device->BeginDraw()) return 0;
    // The area and both pictures share the target's plain coordinates, so a transform left over
    // from other drawing would misplace them.
    device->ResetTransform();
    device->Clear(D2DColorF((DWORD)0xFF000000));
    ID2D1Bitmap* oldPage = GetBitmap();
    Frame f{device, oldPage, newPage, D2DRectF(&m_rcArea), 0, 0, 0, 0, 0, 0};
    DrawEffect(f);
    if (oldPage) oldPage->Release();
    // The toolbar comes after the effect so that it lies on top and does not move with the pages.
    if (toolbar) toolbar->DrawToolbar(device);
    return device->EndDraw();
}

void elfPageSwitch::DrawEffect(Frame& f)
{
    f.x = GetProgress();
    // The sine starts fast and settles gently: half way through, s is already 0.71.
    f.s = std::sin(f.x * kPi / 2);
    f.w = f.area.Width();
    f.h = f.area.Height();
    f.cx = (f.area.left + f.area.right) / 2;
    f.cy = (f.area.top + f.area.bottom) / 2;
    const int kind = m_nKind;
    if (!(f.w > 0) || !(f.h > 0))
    {
        // Nowhere to play the effect: the new page as it is.
        if (f.newPage) f.device->DrawBitmap(f.newPage, 1);
        return;
    }
    if (EndsInPlace(kind) && std::fabs(f.x - 1) < 0.00001f)
    {
        f.InPlace(f.newPage, 1);
        return;
    }
    // The order of the tests matters: kind 4 has to be taken out before the range up to 8. Of the
    // kinds that reach the last two branches, 58 to 79 show the new page at once and those above
    // 79 fade it in over the cleared black.
    if (kind == 4 || (kind >= 29 && kind <= 31))
        DrawShapes(f);
    else if (kind <= 8)
        DrawGrids(f);
    else if (kind <= 16 || (kind >= 23 && kind <= 26) || (kind >= 40 && kind <= 47))
        DrawMotion(f);
    else if (kind == 17 || (kind >= 36 && kind <= 39))
    {
        f.InPlace(f.oldPage, 1);
        DrawThroughCells(f, kind == 17);
    }
    else if (kind == 18 || kind == 21)
    {
        const DWORD colour = kind == 18 ? 0x000000 : 0xFFFFFF;
        if (f.x < 0.5f)
        {
            f.InPlace(f.oldPage, 1);
            // The old page is covered more and more over the first half: at progress 0.25 alpha is
            // 255 * sin(45 degrees), rounded to 180. At 0.5 the screen is solid colour, where the
            // second half takes over.
            const DWORD alpha = (DWORD)std::lround(255 * std::sin(2 * f.x * kPi / 2));
            f.device->FillRect(alpha << 24 | colour, f.area);
        }
        else
        {
            f.device->FillRect(0xFF000000 | colour, f.area);
            // The second half is stretched to 0 to 1 and squared for a slow start, so progress
            // 0.75 shows the new page at 0.25.
            const float k = (f.x - 0.5f) * 2;
            f.InPlace(f.newPage, k * k);
        }
    }
    else if (kind == 19 || kind == 27 || kind == 28)
        DrawDissolve(f);
    else if (kind == 20)
    {
        // The old page stays at full strength underneath, so the black behind it never shines
        // through the blend. At 1 the new page covers it and it is left out.
        if (f.x < 1) f.InPlace(f.oldPage, 1);
        f.InPlace(f.newPage, f.x * f.x);
    }
    else if (kind == 22)
        DrawSpin(f);
    else if ((kind >= 32 && kind <= 35) || (kind >= 54 && kind <= 57))
        DrawBands(f);
    else if (kind >= 48 && kind <= 53)
        DrawClock(f);
    else if (kind >= 58 && kind <= 79)
        f.InPlace(f.newPage, 1);
    else
        f.InPlace(f.newPage, f.x);
}

// The page through the geometry just built: a layer of the shapes, or the whole page in place
// when the geometry could not be made.
void elfPageSwitch::Reveal(Frame& f, ID2D1Bitmap* page)
{
    if (!m_geometry.IsValid())
    {
        f.InPlace(page, 1);
        return;
    }
    // A layer belongs to the target it was created on, and effects may draw into the switch's own
    // picture as well as the device, so it is made again when the target differs.
    if (!m_layer.IsValid(f.device)) m_layer.Create(f.device);
    f.device->PushLayer(m_geometry, m_layer);
    f.InPlace(page, 1);
    f.device->PopLayer();
}

// Kinds 0 to 8: nothing, blinds, box in, shapes, checkerboards and combs.
void elfPageSwitch::DrawGrids(Frame& f)
{
    const int kind = m_nKind;
    const float cw = m_fCellWidth, ch = m_fCellHeight, l = f.area.left, t = f.area.top;
    if (kind == 3)
    {
        // The old page shrinks away cell by cell over the new one.
        f.InPlace(f.newPage, 1);
        // At the end the cells have shrunk to nothing. Leaving here also avoids Reveal's fallback,
        // which would bring the whole old page back.
        if (f.x >= 1) return;
        const int side = std::max(1, std::min((int)f.w, (int)f.h));
        const int cols = std::max(1, (int)f.w / side), rows = std::max(1, (int)f.h / side);
        const float gw = f.w / cols, gh = f.h / rows;
        if (ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice()))
        {
            sink->SetFillMode(D2D1_FILL_MODE_WINDING);
            // The inset on each side grows to half a cell, so every rectangle closes on its own
            // centre.
            const float dx = f.s * gw / 2, dy = f.s * gh / 2;
            for (int r = 0; r < rows; r++)
                for (int c = 0; c < cols; c++)
                    RectFigure(sink, l + c * gw + dx, t + r * gh + dy, l + (c + 1) * gw - dx, t + (r + 1) * gh - dy);
            m_geometry.EndPath(sink);
        }
        Reveal(f, f.oldPage);
        return;
    }
    f.InPlace(f.oldPage, 1);
    if (kind == 0) return;
    if (kind == 7 || kind == 8)
    {
        // c is how many pixels of the new page have come in. With width 800 and s 0.25 it is 200,
        // so even strips show the page shifted by +600, entering from the right, and odd ones by
        // -600, entering from the left.
        const int c = (int)((kind == 7 ? f.w : f.h) * f.s);
        if (c == 0) return;
        const int strips = kind == 7 ? m_nRows : m_nCols;
        for (int i = 0; i < strips; i++)
        {
            const int even = i % 2 == 0;
            // The strip only clips. The whole page is shifted behind it, so the neighbouring
            // strips join into one picture when they arrive.
            D2DRectF strip = kind == 7 ? D2DRectF(f.area.left, t + i * ch, f.area.right, t + (i + 1) * ch)
                                       : D2DRectF(l + i * cw, f.area.top, l + (i + 1) * cw, f.area.bottom);
            D2DRectF r = f.area;
            if (kind == 7)
                r.Offset(even ? f.w - c : c - f.w, 0);
            else
                r.Offset(0, even ? c - f.h : f.h - c);
            f.Show(f.newPage, r, 1, &strip);
        }
        return;
    }
    ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice());
    if (sink)
    {
        sink->SetFillMode(D2D1_FILL_MODE_WINDING);
        if (kind == 1)
            for (int r = 0; r < m_nRows; r++)
                RectFigure(sink, l, t + r * ch, f.area.right, t + r * ch + f.s * ch);
        else if (kind == 2)
            for (int c = 0; c < m_nCols; c++)
                RectFigure(sink, l + c * cw, t, l + c * cw + f.s * cw, f.area.bottom);
        else if (kind == 5)
            for (int r = 0; r < m_nRows; r++)
            {
                // Odd rows start half a cell further left, which makes the checkerboard, and get
                // one more cell so that they still reach the right edge.
                const int odd = r % 2;
                const float x0 = l - (odd ? cw / 2 : 0);
                for (int i = 0; i < m_nCols + odd; i++)
                    RectFigure(sink, x0 + i * cw, t + r * ch, x0 + i * cw + f.s * cw, t + (r + 1) * ch);
            }
        else
            for (int c = 0; c < m_nCols; c++)
            {
                // The same by columns: odd ones start half a cell higher and have one more cell to
                // reach the bottom.
                const int odd = c % 2;
                const float y0 = t - (odd ? ch / 2 : 0);
                for (int i = 0; i < m_nRows + odd; i++)
                    RectFigure(sink, l + c * cw, y0 + i * ch, l + (c + 1) * cw, y0 + i * ch + f.s * ch);
            }
        m_geometry.EndPath(sink);
    }
    Reveal(f, f.newPage);
}

// Kinds 9 to 16 (cover), 23 to 26 (push) and 40 to 47 (uncover).
void elfPageSwitch::DrawMotion(Frame& f)
{
    const int kind = m_nKind;
    const float p = 1 - f.s, w = f.w, h = f.h, s = f.s;
    if (kind >= 9 && kind <= 16)
    {
        static const signed char dirs[8][2] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
        f.InPlace(f.oldPage, 1);
        // The direction is the side the new page comes from, and p is the distance still to go:
        // {0, -1} starts one full height above and ends in place.
        f.Shifted(f.newPage, dirs[kind - 9][0] * w * p, dirs[kind - 9][1] * h * p);
    }
    else if (kind >= 23 && kind <= 26)
    {
        static const signed char dirs[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
        const int i = kind - 23;
        // Both pages move the same way and stay edge to edge, because s and p add up to 1. For
        // kind 24 with width 800 and s 0.25 the old page is at -200 and the new one at +600.
        f.Shifted(f.oldPage, dirs[i][0] * w * s, dirs[i][1] * h * s);
        f.Shifted(f.newPage, -dirs[i][0] * w * p, -dirs[i][1] * h * p);
    }
    else
    {
        static const signed char dirs[8][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
        // The new page lies still underneath and must be drawn first; the old one then slides off
        // it.
        f.InPlace(f.newPage, 1);
        f.Shifted(f.oldPage, dirs[kind - 40][0] * w * s, dirs[kind - 40][1] * h * s);
    }
}

// Kinds 17 (round) and 36 to 39: cells that open from their centres as their start comes.
void elfPageSwitch::DrawThroughCells(Frame& f, int round)
{
    const float* cells = m_pCells.get();
    if (!cells) return;
    const float cw = m_fCellWidth, ch = m_fCellHeight, l = f.area.left, t = f.area.top;
    ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice());
    int figures = 0;
    if (sink)
    {
        sink->SetFillMode(D2D1_FILL_MODE_WINDING);
        for (int r = 0; r < m_nRows; r++)
            for (int c = 0; c < m_nCols; c++)
            {
                // The cell's table value plus the progress: below 0.25 it is still closed, from
                // 0.5 on it is the full rectangle.
                const float a = cells[r * m_nCols + c] + f.x;
                if (a < 0.25f) continue;
                const float x0 = l + c * cw, y0 = t + r * ch;
                figures++;
                if (a >= 0.5f)
                {
                    RectFigure(sink, x0, y0, x0 + cw, y0 + ch);
                    continue;
                }
                // Over the quarter between the two limits k grows from 0 to 1: a sum of 0.375
                // gives 0.5, a 20 pixel opening in a 40 pixel cell. Round cells grow by the extra
                // factor, so they reach the corners before the switch to a full rectangle.
                const float k = (a - 0.25f) * 4 * (round ? kRoot2 : 1);
                const float rx = cw / 2 * k, ry = ch / 2 * k, mx = x0 + cw / 2, my = y0 + ch / 2;
                if (round)
                    EllipseFigure(sink, mx, my, rx, ry);
                else
                    RectFigure(sink, mx - rx, my - ry, mx + rx, my + ry);
            }
        m_geometry.EndPath(sink);
    }
    // With no cell open yet the old page, already drawn by DrawEffect, is the whole frame.
    if (!figures) return;
    Reveal(f, f.newPage);
}

// Kinds 4 and 29 to 31: one growing shape per cell of a coarse grid.
void elfPageSwitch::DrawShapes(Frame& f)
{
    const int kind = m_nKind;
    f.InPlace(f.oldPage, 1);
    // About five cells fit the shorter side, and the cells are then stretched to fill the area
    // exactly. For 800 by 600 the side is 120, giving 6 by 5 cells of 133.3 by 120.
    const int side = std::max(1, std::min((int)f.w / 5, (int)f.h / 5));
    const int cols = std::max(1, (int)f.w / side), rows = std::max(1, (int)f.h / side);
    const float gw = f.w / cols, gh = f.h / rows, a = gw * f.s / 2, b = gh * f.s / 2;
    if (ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice()))
    {
        // Shapes overlap here, within a cross and between neighbouring ellipses or diamonds.
        // Winding fill keeps the overlaps filled, where the alternate mode would cut holes.
        sink->SetFillMode(D2D1_FILL_MODE_WINDING);
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
            {
                const float x0 = f.area.left + c * gw, y0 = f.area.top + r * gh;
                const float mx = x0 + gw / 2, my = y0 + gh / 2;
                if (kind == 4)
                    RectFigure(sink, mx - a, my - b, mx + a, my + b);
                else if (kind == 29)
                    EllipseFigure(sink, mx, my, a * kRoot2, b * kRoot2);
                else if (kind == 30)
                {
                    // The points go out twice as far as the rectangle's half size, because a
                    // diamond covers the corners of its cell only when it reaches a full cell from
                    // the centre.
                    const D2D1_POINT_2F diamond[4] = {{mx, my - 2 * b}, {mx + 2 * a, my}, {mx, my + 2 * b}, {mx - 2 * a, my}};
                    PolygonFigure(sink, diamond, 4);
                }
                else
                {
                    RectFigure(sink, x0, my - b, x0 + gw, my + b);
                    RectFigure(sink, mx - a, y0, mx + a, y0 + gh);
                }
            }
        m_geometry.EndPath(sink);
    }
    Reveal(f, f.newPage);
}

// Kinds 32 to 35 and 54 to 57: the new page through bands that split or wipe open.
void elfPageSwitch::DrawBands(Frame& f)
{
    f.InPlace(f.oldPage, 1);
    // d and e are half of the opened height and width. With height 600 and s 0.5, d is 150: kind
    // 32 opens 0 to 150 and 450 to 600, kind 33 opens 150 to 450, and kind 54 wipes 0 to 300 with
    // 2 * d.
    const float d = f.h * f.s / 2, e = f.w * f.s / 2;
    const D2DRectF& A = f.area;
    D2DRectF bands[2];
    int count = 1;
    switch (m_nKind)
    {
    case 32:
        bands[0] = D2DRectF(A.left, A.top, A.right, A.top + d);
        bands[1] = D2DRectF(A.left, A.bottom - d, A.right, A.bottom);
        count = 2;
        break;
    case 33: bands[0] = D2DRectF(A.left, f.cy - d, A.right, f.cy + d); break;
    case 34:
        bands[0] = D2DRectF(A.left, A.top, A.left + e, A.bottom);
        bands[1] = D2DRectF(A.right - e, A.top, A.right, A.bottom);
        count = 2;
        break;
    case 35: bands[0] = D2DRectF(f.cx - e, A.top, f.cx + e, A.bottom); break;
    case 54: bands[0] = D2DRectF(A.left, A.top, A.right, A.top + 2 * d); break;
    case 55: bands[0] = D2DRectF(A.right - 2 * e, A.top, A.right, A.bottom); break;
    case 56: bands[0] = D2DRectF(A.left, A.top, A.left + 2 * e, A.bottom); break;
    default: bands[0] = D2DRectF(A.left, A.bottom - 2 * d, A.right, A.bottom); break;
    }
    if (ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice()))
    {
        sink->SetFillMode(D2D1_FILL_MODE_WINDING);
        for (int i = 0; i < count; i++)
            RectFigure(sink, bands[i].left, bands[i].top, bands[i].right, bands[i].bottom);
        m_geometry.EndPath(sink);
    }
    Reveal(f, f.newPage);
}

// Kinds 48 to 53: the new page through sectors that sweep round the centre like clock hands.
void elfPageSwitch::DrawClock(Frame& f)
{
    f.InPlace(f.oldPage, 1);
    // The progress is eased a second time, so the sweep is quick at first: half way through, s2 is
    // already about 0.9.
    const float s2 = std::sin(f.s * kPi / 2);
    // Half the diagonal is the distance from the centre to a corner, 500 for an area of 800 by
    // 600.
    const float radius = std::sqrt(f.w * f.w + f.h * f.h) / 2;
    // Kinds 48 and 49 both use one sector, and 50 to 53 use two to five. They differ in the start:
    // kind 48 opens to both sides of the top, the others clockwise from their starting line.
    const int n = m_nKind == 48 ? 1 : m_nKind - 48;
    float sweep, start;
    if (m_nKind == 48)
    {
        sweep = 2 * kPi * s2;
        start = -sweep / 2;
    }
    else
    {
        sweep = 2 * kPi / n * s2;
        start = 0;
    }
    const D2D1_POINT_2F centre{f.cx, f.cy}, top{f.cx, f.cy - radius};
    if (ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice()))
    {
        sink->SetFillMode(D2D1_FILL_MODE_WINDING);
        for (int i = 0; i < n; i++)
        {
            const D2D1_POINT_2F from = Turn(top, centre, i * 2 * kPi / n + start);
            // At a full sweep of one sector both ends would coincide; the last frame does not get
            // here, since EndsInPlace covers these kinds.
            const D2D1_POINT_2F to = Turn(from, centre, sweep);
            sink->BeginFigure(from, D2D1_FIGURE_BEGIN_FILLED);
            sink->AddArc({to, {radius, radius}, 360.0f / n * s2, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_LARGE});
            sink->AddLine(centre);
            sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        }
        m_geometry.EndPath(sink);
    }
    Reveal(f, f.newPage);
}

// Kinds 19, 27 and 28: pieces of the new page land on the old picture as their time comes and
// stay there; only the pieces due since the last frame are drawn.
void elfPageSwitch::DrawDissolve(Frame& f)
{
    float* cells = m_pCells.get();
    if (cells && IsValid() && BeginDraw())
    {
        const float cw = m_fCellWidth, ch = m_fCellHeight, l = f.area.left, t = f.area.top;
        int figures = 0;
        if (ID2D1GeometrySink* sink = m_geometry.BeginPath(f.device->GetDevice()))
        {
            sink->SetFillMode(D2D1_FILL_MODE_WINDING);
            for (int r = 0; r < m_nRows; r++)
                for (int c = 0; c < m_nCols; c++)
                {
                    float& cell = cells[r * m_nCols + c];
                    // A piece is due once the progress reaches its random start time. Setting it
                    // to 2, above any progress, then keeps it from being drawn a second time.
                    if (cell > f.x) continue;
                    cell = 2;
                    figures++;
                    RectFigure(sink, l + c * cw, t + r * ch, l + (c + 1) * cw, t + (r + 1) * ch);
                }
            m_geometry.EndPath(sink);
        }
        if (figures)
        {
            ResetTransform();
            Frame into = f;
            // The copied frame points at the switch itself, so Reveal draws the due pieces into
            // the kept picture and not onto the device.
            into.device = this;
            Reveal(into, f.newPage);
        }
        // The kept picture has to be finished before its bitmap is drawn on the device below.
        EndDraw();
    }
    // The picture with the pieces so far.
    ID2D1Bitmap* picture = GetBitmap();
    f.InPlace(picture, 1);
    if (picture) picture->Release();
}

// Kind 22: the new page turns and grows into the middle, its earlier frames left behind it.
void elfPageSwitch::DrawSpin(Frame& f)
{
    if (IsValid() && BeginDraw())
    {
        // The scale runs from 0.1 to 1 and the angle follows it, from 36 degrees to a full 360, so
        // the page ends upright and at full size.
        const float t = f.s * 0.9f + 0.1f;
        D2DMatrix m;
        // The order matters: the centre is moved to zero, turned and scaled there, then moved
        // back, so the page spins about its own middle.
        m.Translate(-f.cx, -f.cy, 1);
        m.Rotate(360 * t, 1);
        m.Scale(t, t, 1);
        m.Translate(f.cx, f.cy, 1);
        SetTransform(m);
        Frame into = f;
        into.device = this;
        into.InPlace(f.newPage, 1);
        // The transform would stay on the kept target after this frame, so it is taken off again
        // before the drawing ends.
        ResetTransform();
        EndDraw();
    }
    ID2D1Bitmap* picture = GetBitmap();
    f.InPlace(picture, 1);
    if (picture) picture->Release();
}
