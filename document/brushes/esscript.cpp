// Scripts and the shared stroke: content, staleness and live drawing.
#include "document/brushes/esscript.h"

#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2drendertarget.h"

#include <d2d1.h>
#include <d2d1_1.h>

#include <algorithm>

DWORD esStroke::m_dwPendingRevision = 0;
DWORD esStroke::m_dwDrawnRevision = 0;

namespace
{
int ScriptBezierCountOk(UINT count)
{
    return count >= 4 && (count - 1) % 3 == 0 ? 1 : 0;
}
} // namespace

esScript::esScript(BYTE flags, const POINT* points, UINT count) : m_byFlags(flags)
{
    if (points && count) m_points.assign(points, points + count);
    if ((m_byFlags & 0x20) && !ScriptBezierCountOk(count)) m_byFlags &= ~0x20;
}

void esScript::SetPoints(BYTE flags, const POINT* points, UINT count, int kind)
{
    m_nKind = kind;
    if (points || !m_points.empty())
    {
        m_byFlags = flags;
        m_points.clear();
        if (points && count) m_points.assign(points, points + count);
    }
    if (kind < 5) m_nHandles = 0;
    m_bPending = kind != 0 ? 1 : 0;
}

int esScript::MoveTo(esScript* target)
{
    if (!target || target == this) return 0;
    const int had = !m_points.empty() || !target->m_points.empty() ? 1 : 0;
    target->m_nKind = m_nKind;
    target->m_byFlags = m_byFlags;
    target->m_points = std::move(m_points);
    target->m_dwHandleCodes = m_dwHandleCodes;
    target->m_nWidth = m_nWidth;
    target->m_dwColor = m_dwColor;
    target->m_bPending = m_bPending;
    target->m_nHandles = m_nHandles;
    std::copy(m_handles, m_handles + 4, target->m_handles);
    m_points.clear();
    m_nKind = 0;
    m_nHandles = 0;
    m_bPending = 0;
    return had;
}

ID2D1Geometry* esScript::BuildGeometry(D2DRenderTarget* target) const
{
    ID2D1Factory* factory = target && target->GetDevice() ? target->GetDirect2dFactory() : nullptr;
    if (!factory || m_points.empty()) return nullptr;
    ID2D1PathGeometry* path = nullptr;
    if (factory->CreatePathGeometry(&path) < 0 || !path) return nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (path->Open(&sink) < 0 || !sink)
    {
        path->Release();
        return nullptr;
    }
    auto at = [](const POINT& p) { return D2D1_POINT_2F{(FLOAT)p.x, (FLOAT)p.y}; };
    sink->SetFillMode(D2D1_FILL_MODE_WINDING);
    sink->BeginFigure(at(m_points[0]), D2D1_FIGURE_BEGIN_FILLED);
    if (IsBezier() && ScriptBezierCountOk((UINT)m_points.size()))
    {
        for (size_t i = 1; i + 2 < m_points.size(); i += 3)
            sink->AddBezier(D2D1_BEZIER_SEGMENT{at(m_points[i]), at(m_points[i + 1]), at(m_points[i + 2])});
    }
    else
    {
        for (size_t i = 1; i < m_points.size(); i++)
            sink->AddLine(at(m_points[i]));
    }
    sink->EndFigure(IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    const HRESULT closed = sink->Close();
    sink->Release();
    if (closed < 0)
    {
        path->Release();
        return nullptr;
    }
    return path;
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
    m_dwRevision++;
    m_nActiveVertex = -1;
}

int esStroke::SetActiveVertex(int index)
{
    if (index == m_nActiveVertex) return 0;
    m_nActiveVertex = index;
    return 1;
}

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

void esStroke::DrawStroke(D2DRenderTarget* target, const RECT*, float)
{
    if (!target || !target->IsValid() || IsEmpty()) return;
    if (!m_lock.TryEnter()) return;
    const int kind = m_nKind;
    if (kind == 4 || (kind >= 6 && kind <= 14))
    {
        if (ID2D1Geometry* geometry = BuildGeometry(target))
        {
            if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(m_dwColor)))
            {
                if (kind == 4)
                    target->FillGeometry(geometry, brush, nullptr);
                else
                    target->DrawGeometry(geometry, brush, (float)m_nWidth, nullptr);
                brush->Release();
            }
            geometry->Release();
        }
    }
    m_lock.Leave();
}

ID2D1Geometry* esStroke::BuildEraseGeometry(D2DRenderTarget* target) const
{
    ID2D1Factory* factory = target && target->GetDevice() ? target->GetDirect2dFactory() : nullptr;
    if (!factory) return nullptr;
    ID2D1PathGeometry* path = nullptr;
    if (factory->CreatePathGeometry(&path) < 0 || !path) return nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (path->Open(&sink) < 0 || !sink)
    {
        path->Release();
        return nullptr;
    }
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
    for (UINT i = 1; i < count && ok;)
    {
        const POINT header = m_points[i];
        if (header.x != (LONG)i + 1 || header.y < header.x || (UINT)header.y > count)
        {
            ok = 0;
            break;
        }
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
    const HRESULT closed = sink->Close();
    sink->Release();
    if (!ok || closed < 0)
    {
        path->Release();
        return nullptr;
    }
    return path;
}

void esStroke::DrawEraser(std::function<void()> inner, D2DRenderTarget* target, int outline)
{
    if (!target || !target->IsValid()) return;
    m_lock.Enter();
    if (IsErasing())
    {
        ID2D1Geometry* area = BuildEraseGeometry(target);
        ID2D1Layer* layer = nullptr;
        if (area && target->GetRenderTarget()->CreateLayer(nullptr, &layer) >= 0 && layer)
        {
            target->PushLayer(area, layer);
            if (inner) inner();
            target->PopLayer();
            if (outline)
                if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF((DWORD)0x7FCCCCCC)))
                {
                    target->DrawGeometry(area, brush, 50.0f, nullptr);
                    brush->Release();
                }
        }
        if (layer) layer->Release();
        if (area) area->Release();
    }
    m_lock.Leave();
}
