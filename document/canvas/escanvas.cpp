// The drawing containers of a page: what the view and its agents ask of them.
#include "document/canvas/escanvas.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

const WCHAR esCanvas::classid_esCanvas[] = u"esCanvas";
const WCHAR esCanvasList::classid_esCanvasList[] = u"esCanvasList";

// ---------------------------------------------------------------- esCanvas

esCanvas::esCanvas()
    : m_wPage(0), m_pNext(nullptr), m_pPrev(nullptr), m_nOffX(0), m_nOffY(0), m_refLine(this), m_rcBorder(0, 0, 0, 0),
      m_dwFlags(0x1000), m_dwBackground(0)
{
    m_wType = ES_TYPE_CANVAS;
}

esCanvas::esCanvas(int width, int height) : esCanvas()
{
    SetAsBorderRect(0, 0, width, height);
}

esCanvas::~esCanvas() {}

int esCanvas::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esCanvas::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esContainer::isKindOf(name);
}

// A canvas gives its family's base as its class name.
const WCHAR* esCanvas::className() const
{
    return esContainer::ID();
}

void esCanvas::SetAsBorderRect(int left, int top, int right, int bottom)
{
    m_rcBorder = zRect(left, top, right, bottom);
    m_dwFlags = (m_dwFlags & ~(DWORD)0x3000) | 0x1000;
    SetModifiedFlags(0);
}

void esCanvas::SetOffset(int x, int y)
{
    m_nOffX = x;
    m_nOffY = y;
    SetModifiedFlags(0);
}

void esCanvas::GetMatrix(Gdiplus::Matrix* out) const
{
    if (!out) return;
    Gdiplus::REAL e[6];
    m_matrix.GetElements(e);
    out->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (m_nOffX || m_nOffY) out->Translate((Gdiplus::REAL)m_nOffX, (Gdiplus::REAL)m_nOffY, Gdiplus::MatrixOrderAppend);
}

void esCanvas::RecalcLayout()
{
    Gdiplus::Matrix m;
    GetMatrix(&m);
    Gdiplus::PointF corners[4] = {{(Gdiplus::REAL)m_rcBorder.left, (Gdiplus::REAL)m_rcBorder.top},
                                  {(Gdiplus::REAL)m_rcBorder.right, (Gdiplus::REAL)m_rcBorder.top},
                                  {(Gdiplus::REAL)m_rcBorder.right, (Gdiplus::REAL)m_rcBorder.bottom},
                                  {(Gdiplus::REAL)m_rcBorder.left, (Gdiplus::REAL)m_rcBorder.bottom}};
    m.TransformPoints(corners, 4);
    Gdiplus::REAL l = corners[0].X, t = corners[0].Y, r = l, b = t;
    for (const Gdiplus::PointF& p : corners)
    {
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        r = std::max(r, p.X);
        b = std::max(b, p.Y);
    }
    RECT solid{(LONG)std::floor(l), (LONG)std::floor(t), (LONG)std::ceil(r), (LONG)std::ceil(b)};
    RECT bounding = solid;
    SetSolidRect(&solid);
    SetBoundingRect(&bounding);
}

void esCanvas::AddItem(esShapeBase* shape, int last)
{
    if (!shape) return;
    if (last)
        LinkLast(shape);
    else
        LinkFirst(shape);
    SetModifiedFlags(0);
}

esCanvasList* esCanvas::GetOwnList(int) const
{
    esObject* parent = GetParent();
    return (parent && parent->isKindOf(esCanvasList::ID())) ? static_cast<esCanvasList*>(parent) : nullptr;
}

int esCanvas::IsFocused() const
{
    esCanvasList* list = GetOwnList(1);
    return list ? list->IsFocused(this) : 0;
}

int esCanvas::SetActive()
{
    esCanvasList* list = GetOwnList(1);
    if (!list) return 0;
    list->m_pActive = this;
    return 1;
}

int esCanvas::SetFocus()
{
    esCanvasList* list = GetOwnList(1);
    if (!list || list->IsFocused(this)) return 0;
    list->ReseCanvas(this);
    return 1;
}

// ---------------------------------------------------------------- esCanvasList

esCanvasList::esCanvasList() : m_pFirst(nullptr), m_pLast(nullptr), m_pActive(nullptr), m_pSelection(nullptr)
{
    m_wType = ES_TYPE_CANVASLIST_TEXT;
}

esCanvasList::~esCanvasList()
{
    for (esCanvas* canvas = m_pFirst; canvas;)
    {
        esCanvas* next = canvas->m_pNext;
        canvas->SetParent(nullptr);
        delete canvas;
        canvas = next;
    }
}

ZOBJECT_IDENTITY(esCanvasList, esGraphObject)

void esCanvasList::RecalcLayout()
{
    zRect all(0, 0, 0, 0);
    bool any = false;
    for (esCanvas* canvas = m_pFirst; canvas; canvas = canvas->m_pNext)
    {
        const zRect& r = canvas->GetSolidRect(1);
        if (!any)
            all = r;
        else
            all = zRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right), std::max(all.bottom, r.bottom));
        any = true;
    }
    RECT solid = all;
    RECT bounding = all;
    SetSolidRect(&solid);
    SetBoundingRect(&bounding);
}

void esCanvasList::Initialize(esObject* owner)
{
    SetParent(owner);
    const WORD code = owner ? owner->type() : 0;
    m_wType = code == 0x2001 ? ES_TYPE_CANVASLIST_TEXT : code == 0x200F ? ES_TYPE_CANVASLIST_OLE : ES_TYPE_CANVASLIST;
    if (!m_pFirst) Append(new esCanvas);
    ReseCanvas(m_pFirst);
}

void esCanvasList::Append(esCanvas* canvas)
{
    Insert(canvas, nullptr, 0);
}

esCanvas* esCanvasList::GetActive(int which) const
{
    esCanvas* canvas = which ? m_pActive : m_pSelection;
    return canvas ? canvas : m_pFirst;
}

void esCanvasList::ReseCanvas(esCanvas* canvas)
{
    m_pActive = canvas;
    m_pSelection = canvas;
}

int esCanvasList::CancelSelect(int leave)
{
    if (!m_pSelection || !leave) return 0;
    if (m_pActive == m_pSelection)
    {
        if (m_pSelection == m_pFirst) return 0;
        ReseCanvas(m_pFirst);
        return 1;
    }
    m_pActive = m_pSelection;
    return 1;
}
