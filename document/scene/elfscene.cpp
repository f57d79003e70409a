#include "document/scene/elfscene.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/tagent.h"
#include "document/core/esobject.h"

#include "document/brushes/espeninfo.h"
#include <algorithm>
#include <cmath>
#include <gdiplus.h>

void elfPathGeometry::AddPathEx(POINT* points, BYTE* types, int count, int closed)
{
    if (!points || !types || count <= 0) return;
    m_figures.push_back({std::vector<POINT>(points, points + count), std::vector<BYTE>(types, types + count), closed});
}

void elfPathGeometry::AddExLinesF(const float* xy, int count)
{
    if (!xy || count < 2) return;
    Figure f{std::vector<POINT>((size_t)count), std::vector<BYTE>((size_t)count, 1), 0};
    for (int i = 0; i < count; i++) f.points[(size_t)i] = POINT{(LONG)std::lround(xy[2 * i]), (LONG)std::lround(xy[2 * i + 1])};
    f.types[0] = 0;
    m_figures.push_back(std::move(f));
}

void elfPathGeometry::AddExLine(LONG x1, LONG y1, LONG x2, LONG y2)
{
    m_figures.push_back({{POINT{x1, y1}, POINT{x2, y2}}, {0, 1}, 0});
}

void elfPathGeometry::AddExLines(const POINT* points, int count)
{
    if (!points || count < 2) return;
    Figure f{std::vector<POINT>(points, points + count), std::vector<BYTE>((size_t)count, 1), 0};
    f.types[0] = 0;
    m_figures.push_back(std::move(f));
}

void elfPathGeometry::AddPolygon(const POINT* points, int count)
{
    AddExLines(points, count);
    if (count >= 2 && points) m_figures.back().closed = 1;
}

void elfPathGeometry::AddCap(WORD flags, const POINT* points, int count)
{
    if (!points || count <= 0) return;
    const BYTE figure = (BYTE)(flags & 0xFF);
    if (figure == 6)
    {
        for (int i = 0; i + 1 < count; i += 2)
            m_figures.push_back({{points[i], points[i + 1]}, {0, 1}, 0, flags});
        return;
    }
    Figure f{std::vector<POINT>(points, points + count), std::vector<BYTE>((size_t)count, figure == 1 ? 3 : 1),
             figure == 3 || figure == 4 ? 1 : 0, flags};
    f.types[0] = 0;
    m_figures.push_back(std::move(f));
}

void elfPathGeometry::AddRect(const RECT* rect)
{
    if (!rect) return;
    m_figures.push_back({{POINT{rect->left, rect->top}, POINT{rect->right, rect->top}, POINT{rect->right, rect->bottom},
                          POINT{rect->left, rect->bottom}},
                         {0, 1, 1, 1},
                         1});
}

elfSubject::elfSubject(esObject* obj, const RECT* rect) : m_pObject(obj)
{
    if (rect) m_rect = *rect;
}

void elfSubject::UnionRect(const RECT* rect)
{
    if (!rect || rect->left >= rect->right || rect->top >= rect->bottom) return;
    if (m_rect.left >= m_rect.right || m_rect.top >= m_rect.bottom)
    {
        m_rect = *rect;
        return;
    }
    m_rect.left = std::min(m_rect.left, rect->left);
    m_rect.top = std::min(m_rect.top, rect->top);
    m_rect.right = std::max(m_rect.right, rect->right);
    m_rect.bottom = std::max(m_rect.bottom, rect->bottom);
}

void elfSubject::SetRectB(const RECT* rect, const Gdiplus::Matrix* matrix)
{
    if (rect) m_rectB = *rect;
    m_fOffset[0] = matrix ? matrix->OffsetX() : 0;
    m_fOffset[1] = matrix ? matrix->OffsetY() : 0;
}

void elfSubject::SetMatrixA(const Gdiplus::Matrix& matrix)
{
    matrix.GetElements(m_fMatrix);
}

elfFixedText::elfFixedText(const WORD* chars, const float* originsXY, int count)
{
    if (!chars || !originsXY || count <= 0) return;
    m_chars.assign(chars, chars + count);
    m_origins.assign(originsXY, originsXY + 2 * count);
}

elfTextLine::elfTextLine(const WORD* glyphs, const float* originsXY, int count, const RECT* rect)
{
    if (rect) m_rect = *rect;
    if (!glyphs || !originsXY || count <= 0) return;
    m_glyphs.assign(glyphs, glyphs + count);
    m_origins.assign(originsXY, originsXY + 2 * count);
}

void elfFixedText::SetMatrix(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return;
    std::copy(matrix->Elements(), matrix->Elements() + 6, m_fMatrix);
    m_bMatrix = 1;
}

elfSubject::~elfSubject()
{
    delete m_pAgent;
    for (Entry& e : m_items)
        delete e.item;
}

void elfSubject::Add(elfPage* page, elfItem* item, int flags)
{
    if (item) m_items.push_back({page, item, flags});
}

int elfSubject::AddPen(elfPage* page, const esPenInfo* pen, int flags)
{
    if (!pen) return 0;
    Add(page, new elfPen(pen->m_crColor, std::max((float)pen->m_nWidth, 40.0f), (int)(pen->m_dwStyle & 0xFF)), flags);
    return 1;
}

int elfSubject::AddPenEx(elfPage* page, DWORD colour, float width, int flags)
{
    Add(page, new elfPen(colour, width, 0), flags);
    return 1;
}

// ---------------------------------------------------------------- brushes

void elfBrushEx::SetTransfrom(const float* elements)
{
    if (elements) std::copy(elements, elements + 6, m_fMatrix);
}

namespace
{
std::vector<elfGradientStop> SceneGradientStops(const DWORD* colours, const float* positions, int count)
{
    std::vector<elfGradientStop> stops;
    if (!colours || !positions || count < 2) return stops;
    for (int i = 0; i < count; i++) stops.push_back({positions[i], colours[i]});
    return stops;
}
} // namespace

elfLinearGradientBrush::elfLinearGradientBrush(DWORD from, DWORD to, float angle, RECT rect)
    : m_rect(rect), m_fAngle(angle), m_stops{{0.0f, from}, {1.0f, to}}
{
}

void elfLinearGradientBrush::SetInterpolationColors(const DWORD* colours, const float* positions, int count)
{
    std::vector<elfGradientStop> stops = SceneGradientStops(colours, positions, count);
    if (!stops.empty()) m_stops = std::move(stops);
}

elfPathGradientBrush::elfPathGradientBrush(int mode, float left, float top, float width, float height)
    : m_nMode(mode), m_fRect{left, top, width, height}
{
    m_fCenter[0] = left + width / 2;
    m_fCenter[1] = top + height / 2;
}

void elfPathGradientBrush::SetInterpolationColors(const DWORD* colours, const float* positions, int count)
{
    std::vector<elfGradientStop> stops = SceneGradientStops(colours, positions, count);
    if (!stops.empty()) m_stops = std::move(stops);
}

elfString::elfString(const WORD* glyphs, int count, const RECT* rect, BYTE charset) : m_byCharset(charset)
{
    if (rect) m_rect = *rect;
    if (glyphs && count > 0) m_glyphs.assign(glyphs, glyphs + count);
}

void elfString::SetOrigins(const float* originsXY)
{
    if (originsXY) m_origins.assign(originsXY, originsXY + 2 * m_glyphs.size());
}

void elfSubject::AddRectangle(elfPage* page, DWORD colour, const RECT* rect, BYTE kind)
{
    if (!rect) return;
    Add(page, new elfSolidBrush(colour), 0);
    auto* geometry = new elfSimpleGeometry(kind);
    geometry->AddRectangle(rect);
    Add(page, geometry, 0);
}

// ---------------------------------------------------------------- agents

TAgent* elfSubject::InitAgent(const RECT* rect)
{
    if (m_pAgent) return m_pAgent;
    esObject* obj = m_pObject;
    if (obj && obj->isKindOf(u"esCanvas")) m_pAgent = new TAgtCvs(this, rect);
    else if (obj && obj->isKindOf(u"esPara")) m_pAgent = new TAgtTxt(this, rect);
    else if (obj && TAgent::IsPackageObject(obj)) m_pAgent = new TAgtPack(this, rect);
    else m_pAgent = new TAgtSub(this, rect);
    m_pAgent->MakeActObject();
    return m_pAgent;
}

void elfSubject::OnAttach(elfPage* page, TAgent* parent, eaAct* parentAct)
{
    if (m_pAgent && parent) parent->Add(m_pAgent);
    eaAct* act = m_pAgent ? m_pAgent->GetAct() : nullptr;
    if (act && parentAct) parentAct->AddChild(act);
    for (elfSubject* child : m_children)
        if (child) child->OnAttach(page, m_pAgent ? m_pAgent : parent, act ? act : parentAct);
}

void elfSubject::OnDetach()
{
    if (m_pAgent) m_pAgent->OnDetach();
}

void elfSubject::SerializeOutMatrix(zArchive& ar)
{
    if (m_pAgent) m_pAgent->SerializeOutMatrix(ar);
}

elfActor::elfActor(esObject* obj, const RECT* rect, esRole* role) : elfSubject(obj, rect), m_pRole(role)
{
    if (role) m_pActor = new eaActor(this, role);
}

elfActor::~elfActor()
{
    delete m_pActor;
}

eaAct* elfActor::GetAct() const
{
    return m_pActor ? m_pActor->GetAct() : nullptr;
}
