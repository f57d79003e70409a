// Scripts and the shared stroke: content, staleness and live drawing.
#include "document/brushes/esscript.h"

#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elftabula.h"

#include <d2d1.h>
#include <d2d1_1.h>

#include <algorithm>

// Keeps ink as points, handles and style, turns it into Direct2D paths and scene elements, and
// tracks whether the live stroke still has to be shown. Setters fill a script and choose its kind,
// which then decides what DrawStroke paints and LoadElements emits. The live stroke carries a
// revision; once that equals the drawn mark, the next query resets the stroke. Queries and
// DrawStroke give up when the lock is busy, whereas DrawEraser waits. The setters take no lock, so
// callers sharing a script must hold it around them.
std::atomic<DWORD> esStroke::m_dwPendingRevision{0};
std::atomic<DWORD> esStroke::m_dwDrawnRevision{0};
int g_nInkUnit = 120;

void epSetInkUnit(int unit)
{
    g_nInkUnit = unit;
}

int epGetInkHitRadius()
{
    // With the default unit of 120 this is 720, four times the radius of the disc DrawHandles
    // paints.
    return 6 * g_nInkUnit;
}

namespace
{
int ScriptBezierCountOk(UINT count)
{
    // One start point plus 3 per curve: 7 points pass, since 6 % 3 is 0, and 6 fail, since 5 % 3
    // is 2. The lower bound rules out 1, which also divides evenly, and 0, which would wrap.
    return count >= 4 && (count - 1) % 3 == 0 ? 1 : 0;
}

// A new path geometry from the target's factory and its open sink; null, and path null, when
// the target has no device or a step fails.
ID2D1GeometrySink* OpenPathSink(D2DRenderTarget* target, ID2D1PathGeometry*& path)
{
    path = nullptr;
    ID2D1Factory* factory = target && target->GetDevice() ? target->GetDirect2dFactory() : nullptr;
    if (!factory || factory->CreatePathGeometry(&path) < 0 || !path) return nullptr;
    ID2D1GeometrySink* sink = nullptr;
    // On success the caller owns path and sink and must pass both to ClosePathSink.
    if (path->Open(&sink) >= 0 && sink) return sink;
    path->Release();
    path = nullptr;
    return nullptr;
}

// Closes and lets go of the sink; the path when it closed and its figures were whole, else
// released and null.
ID2D1Geometry* ClosePathSink(ID2D1PathGeometry* path, ID2D1GeometrySink* sink, bool whole)
{
    // Direct2D reports errors from the earlier figure calls here, so this result decides whether
    // the path is usable.
    const HRESULT closed = sink->Close();
    sink->Release();
    if (whole && closed >= 0) return path;
    path->Release();
    return nullptr;
}
} // namespace

esScript::esScript(BYTE flags, const POINT* points, UINT count) : m_byFlags(flags)
{
    if (points && count) m_points.assign(points, points + count);
    // SetPoints and SetScrawl store flags unchecked; BuildGeometry copes by using whole curves
    // only.
    if ((m_byFlags & 0x20) && !ScriptBezierCountOk(count)) m_byFlags &= ~0x20;
}

void esScript::SetPoints(BYTE flags, const POINT* points, UINT count, int kind)
{
    m_nKind = kind;
    if (points || !m_points.empty())
    {
        m_byFlags = flags;
        // Cleared before the copy, so points must not refer to this script's own buffer.
        m_points.clear();
        if (points && count) m_points.assign(points, points + count);
    }
    if (kind < 5) m_nHandles = 0;
    m_bPending = kind != 0 ? 1 : 0;
}

void esScript::SetHandles(const POINT* points, UINT n, DWORD codes)
{
    // Six handles become 4, the size of m_handles. Null points leave the stored coordinates in
    // place.
    m_nHandles = std::min(n, 4u);
    if (points) std::copy(points, points + m_nHandles, m_handles);
    m_dwHandleCodes = codes;
    m_nKind = m_nHandles > 0 ? 5 : 0;
}

void esScript::SetScrawl(BYTE flags, std::vector<POINT>&& points)
{
    m_points = std::move(points);
    m_byFlags = flags;
    m_nKind = 4;
    m_bPending = 1;
}

int esScript::MoveTo(esScript* target)
{
    if (!target || target == this) return 0;
    // Read before the move, which empties one side and overwrites the other.
    const int had = !m_points.empty() || !target->m_points.empty() ? 1 : 0;
    target->m_points = std::move(m_points);
    m_points.clear();
    target->m_nKind = m_nKind;
    target->m_byFlags = m_byFlags;
    target->m_dwColor = m_dwColor;
    target->m_nWidth = m_nWidth;
    if (m_nKind < 5)
        target->m_nHandles = 0;
    else
    {
        target->m_nHandles = m_nHandles;
        std::copy(m_handles, m_handles + 4, target->m_handles);
    }
    target->m_dwHandleCodes = m_dwHandleCodes;
    m_byFlags = 0;
    m_nKind = 0;
    m_bPending = 0;
    return had;
}

void esScript::Transform(const D2DMatrix& m)
{
    if (!m_points.empty()) m.TransformPoints(m_points.data(), (int)m_points.size());
    if (m_nHandles) m.TransformPoints(m_handles, (int)m_nHandles);
    if (m_nWidth != 0) m_nWidth = (UINT)m.TransformSize((FLOAT)m_nWidth);
}

void esScript::LoadElements(const std::function<void(elfScript*)>& take) const
{
    if (!take || m_points.empty()) return;
    // Style bits: 1 Bezier, 2 dashed, 4 not highlighter, 8 closed.
    const DWORD style = (IsBezier() ? 1 : 0) | (IsMarkClear() ? 4 : 0) | (IsDashed() ? 2 : 0) | (IsClosed() ? 8 : 0);
    const POINT* p = m_points.data();
    const int n = (int)m_points.size();
    // Clamped before narrowing: 70000 gives 65535, where a bare cast would wrap to 4464.
    const WORD width = (WORD)std::min<UINT>(m_nWidth, 0xFFFF);
    // The outline goes out as a closed Bezier chain (9 is 1 | 8) whatever its flags say. Kinds 5
    // to 14 produce nothing.
    if (m_nKind == 4)
        take(new elfScript(9 | (IsMarkClear() ? 4 : 0), m_dwColor, p, n));
    else if (m_nKind > 14)
    {
        // Kind 17 is split: the line takes points 0 and 1, and a second, closed element takes
        // points 1 to 4.
        const int shaft = m_nKind == 17 ? std::min(n, 2) : n;
        auto* line = new elfLinear(style, m_dwColor, width, p, shaft);
        // Done before take, which owns the element from then on.
        if (m_nHandles) line->AddKeyPoints(m_handles, (int)m_nHandles);
        take(line);
        if (m_nKind == 17 && n >= 5) take(new elfScript(12, m_dwColor, p + 1, 4));
    }
}

ID2D1Geometry* esScript::BuildGeometry(D2DRenderTarget* target) const
{
    if (m_points.size() < 2) return nullptr;
    ID2D1PathGeometry* path = nullptr;
    ID2D1GeometrySink* sink = OpenPathSink(target, path);
    if (!sink) return nullptr;
    auto at = [](const POINT& p) { return D2D1_POINT_2F{(FLOAT)p.x, (FLOAT)p.y}; };
    // Has to precede the first figure. With winding fill, an outline that runs over itself in the
    // same direction stays filled.
    sink->SetFillMode(D2D1_FILL_MODE_WINDING);
    sink->BeginFigure(at(m_points[0]), D2D1_FIGURE_BEGIN_FILLED);
    if (IsBezier())
    {
        // Whole segments only: a chain of 3k + 2 points ignores its last point, and one of 3k
        // points does not read past its end.
        const size_t segments = (m_points.size() - 1) / 3;
        for (size_t i = 1; i < 1 + 3 * segments; i += 3)
            sink->AddBezier(D2D1_BEZIER_SEGMENT{at(m_points[i]), at(m_points[i + 1]), at(m_points[i + 2])});
    }
    else
    {
        for (size_t i = 1; i < m_points.size(); i++)
            sink->AddLine(at(m_points[i]));
    }
    sink->EndFigure(IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    return ClosePathSink(path, sink, true);
}

esStroke* esStroke::GetShared(const void*)
{
    static esStroke shared;
    return &shared;
}

void esStroke::Reset()
{
    if (m_nKind != 0)
    {
        m_nKind = 0;
        m_points.clear();
        m_nHandles = 0;
    }
    // Moves the stroke off the drawn mark. Both start at 0, so a stroke filled before the first
    // Reset counts as drawn.
    m_dwRevision++;
    m_nActiveVertex = -1;
}

int esStroke::SetActiveVertex(int index)
{
    if (index == m_nActiveVertex) return 0;
    m_nActiveVertex = index;
    return 1;
}

// More than a query, since it may empty the stroke; call it with the lock held, as both callers
// do.
int esStroke::IsStale()
{
    if (IsEmpty()) return 1;
    if (m_dwRevision == m_dwDrawnRevision)
    {
        Reset();
        return 1;
    }
    return 0;
}

int esStroke::IsWriting()
{
    if (!m_lock.TryEnter()) return 0;
    const int writing = !IsStale() && m_nKind > 3 ? 1 : 0;
    m_lock.Leave();
    return writing;
}

int esStroke::IsErasing()
{
    if (!m_lock.TryEnter()) return 0;
    const int erasing = !IsStale() && m_nKind == 2 && m_points.size() > 4 ? 1 : 0;
    m_lock.Leave();
    return erasing;
}

void esScript::FillOutline(D2DRenderTarget* target) const
{
    // A null target or one without a device gives no geometry, so the target is not used past the
    // check below.
    ID2D1Geometry* geometry = BuildGeometry(target);
    if (!geometry) return;
    if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(m_dwColor)))
    {
        target->FillGeometry(geometry, brush, nullptr);
        brush->Release();
    }
    geometry->Release();
}

void esScript::DrawOutline(D2DRenderTarget* target) const
{
    ID2D1Geometry* geometry = BuildGeometry(target);
    if (!geometry) return;
    if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(m_dwColor)))
    {
        D2DStrokeStyle style;
        style.Create(target, IsDashed() ? 3 : 0);
        target->DrawGeometry(geometry, brush, (float)m_nWidth, style.GetStrokeStyle());
        brush->Release();
    }
    geometry->Release();
}

void esScript::DrawArrow(D2DRenderTarget* target) const
{
    if (m_points.size() < 6) return;
    // The mask keeps only the dash flag, so the shaft is a straight open line. The constructor
    // copies the points, leaving this script untouched.
    esScript shaft(m_byFlags & 0x40, m_points.data(), 2);
    shaft.m_dwColor = m_dwColor;
    shaft.m_nWidth = m_nWidth;
    shaft.DrawOutline(target);
    // Reads points 1 to 5, hence the minimum of 6 above. 0x80 closes the head; being filled, it
    // needs no width.
    esScript head(0x80, m_points.data() + 1, 5);
    head.m_dwColor = m_dwColor;
    head.FillOutline(target);
}

void esStroke::DrawStroke(D2DRenderTarget* target, const RECT* guides, float)
{
    if (!target || !target->IsValid() || IsEmpty()) return;
    if (!m_lock.TryEnter()) return;
    const int kind = m_nKind;
    // Kind 7 must be tested ahead of the range 6 to 14, which includes it. Kind 5 has no body,
    // only handles.
    if (kind == 4)
        FillOutline(target);
    else if (kind == 7)
        DrawArrow(target);
    else if (kind >= 6 && kind <= 14)
        DrawOutline(target);
    if (kind >= 5 && kind <= 13) DrawHandles(target, guides);
    m_lock.Leave();
}

void esStroke::DrawHandles(D2DRenderTarget* target, const RECT* guides) const
{
    // With a unit of 120, r is 180 and w is 18, so the white ring has radius 198 and the selection
    // ring 378. Below a unit of 7, r / 10 is 0 and w falls back to 1.
    const int r = g_nInkUnit * 3 / 2;
    const int w = r / 10 ? r / 10 : 1;
    auto ring = [&](DWORD argb, long width, POINT c, int radius) {
        const RECT box{c.x - radius, c.y - radius, c.x + radius, c.y + radius};
        target->draw_ellipse(argb, width, &box);
    };
    for (UINT i = 0; i < m_nHandles; i++)
    {
        const POINT c = m_handles[i];
        DWORD fill = 0xFFFF0000, edge = 0xFF7F0000;
        if (m_nHandles > 1)
        {
            // Four bits per handle, lowest first: codes of 0x210 give handle 1 the code 1. A
            // single handle skips this and stays red.
            const DWORD code = (m_dwHandleCodes >> (4 * i)) & 0xF;
            fill = code == 0 ? 0xFFFF00FF : code == 1 ? 0xFF007F00 : 0xFF007FFF;
            edge = code == 0 ? 0xFFAF00AF : code == 1 ? 0xFFAF7F00 : 0xFF00AFFE;
        }
        const RECT disc{c.x - r, c.y - r, c.x + r, c.y + r};
        target->fill_ellipse(fill, &disc);
        ring(edge, w, c, r);
        ring(0xFFFFFFFF, w, c, r + w);
        // A lone handle is ringed whatever the active index; -1 matches none.
        if (m_nHandles == 1 || (int)i == m_nActiveVertex) ring(fill, 2 * w, c, 2 * r + w);
        if (guides)
        {
            const DWORD guide = (fill & 0x00FFFFFF) | 0x5F000000;
            target->draw_line(guide, w, guides->left, c.y, guides->right, c.y);
            target->draw_line(guide, w, c.x, guides->top, c.x, guides->bottom);
        }
    }
}

ID2D1Geometry* esStroke::BuildEraseGeometry(D2DRenderTarget* target) const
{
    ID2D1PathGeometry* path = nullptr;
    ID2D1GeometrySink* sink = OpenPathSink(target, path);
    if (!sink) return nullptr;
    sink->SetFillMode(D2D1_FILL_MODE_ALTERNATE);
    // The visible area first: the figures then cut holes into it.
    const D2DSizeF size = target->GetSize();
    D2D_POINT_2F corners[5] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}, {0, 0}};
    D2DMatrix m;
    target->GetTransform(&m);
    m.InvertPoints(corners, 5);
    sink->BeginFigure(corners[0], D2D1_FIGURE_BEGIN_FILLED);
    for (int i = 1; i < 5; i++)
        sink->AddLine(corners[i]);
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    int ok = 1;
    const UINT count = (UINT)m_points.size();
    // Point 0 is not read. From index 1 on, each figure follows a header: x is the index of its
    // first point, y the index just past its last. With {2, 5} at index 1 the figure is points 2,
    // 3 and 4, and the next header sits at 5.
    for (UINT i = 1; i < count && ok;)
    {
        const POINT header = m_points[i];
        // Forcing y to be at least i + 1 makes the loop advance every time. It also rejects a
        // negative y before the unsigned cast.
        if (header.x != (LONG)i + 1 || header.y < header.x || (UINT)header.y > count)
        {
            ok = 0;
            break;
        }
        // A header of {2, 2} at index 1 is an empty figure: nothing is added and the next header
        // is at 2.
        if (header.y > header.x)
        {
            sink->BeginFigure(D2D1_POINT_2F{(FLOAT)m_points[header.x].x, (FLOAT)m_points[header.x].y},
                              D2D1_FIGURE_BEGIN_FILLED);
            for (LONG k = header.x + 1; k < header.y; k++)
                sink->AddLine(D2D1_POINT_2F{(FLOAT)m_points[k].x, (FLOAT)m_points[k].y});
            sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        }
        i = (UINT)header.y;
    }
    return ClosePathSink(path, sink, ok != 0);
}

void esStroke::DrawEraser(std::function<void()> inner, D2DRenderTarget* target, int outline)
{
    if (!target || !target->IsValid()) return;
    // Held while inner runs, so inner must not wait for a thread that needs this stroke.
    m_lock.Enter();
    // Tries the lock this thread already holds, so m_lock must let its owner enter again. On 0,
    // inner is not run at all.
    if (IsErasing())
    {
        ID2D1Geometry* area = BuildEraseGeometry(target);
        ID2D1Layer* layer = nullptr;
        if (area && target->GetRenderTarget()->CreateLayer(nullptr, &layer) >= 0 && layer)
        {
            // Push and pop must stay paired around inner. The outline comes after the pop, so the
            // mask does not cut it.
            target->PushLayer(area, layer);
            if (inner) inner();
            target->PopLayer();
            if (outline)
                if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF((DWORD)0x7FCCCCCC)))
                {
                    D2DStrokeStyle style;
                    style.Create(target, IsDashed() ? 3 : 0);
                    target->DrawGeometry(area, brush, 50.0f, style.GetStrokeStyle());
                    brush->Release();
                }
        }
        if (layer) layer->Release();
        if (area) area->Release();
    }
    m_lock.Leave();
}
