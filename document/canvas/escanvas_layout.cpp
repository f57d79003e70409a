// A canvas's coordinates and rectangles: the transform between its internal coordinates and the
// page (the matrix, then the origin, in floating point), the rectangles its shapes and its frame
// give, what must be repainted, and the edit bracket that tells a host in text that the figure
// moved or changed its outline.
#include <gdiplus.h>

#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/esselstate.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "document/tables/esintext.h"

#include <cassert>
#include <thread>

namespace
{
// Bond segments lay themselves out from their neighbours: they are redone with every layout.
constexpr WORD kLayoutBondSegment = 0x6010;

// The union of two rectangles as the canvas forms it: no empty-rectangle special case.
void LayoutUnite(zRect& into, const RECT& r)
{
    into = zRect(std::min(into.left, r.left), std::min(into.top, r.top), std::max(into.right, r.right),
                 std::max(into.bottom, r.bottom));
}

// The box of the selection frame's corners (handles 0, 2, 4 and 6), in the canvas's own
// coordinates; false while the canvas holds no selection frame.
bool SelFrameBox(esCanvas* canvas, zRect& box)
{
    esSelState* sel = canvas->State();
    const POINT* pts = sel ? sel->GetBoundPts() : nullptr;
    if (!pts) return false;
    box = zRect(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (int i = 2; i <= 6; i += 2)
        box = zRect(std::min(box.left, pts[i].x), std::min(box.top, pts[i].y), std::max(box.right, pts[i].x),
                    std::max(box.bottom, pts[i].y));
    return true;
}

// The bracket's saved state, shared by every canvas: one bracket is open at a time.
struct CanvasEditBracket
{
    zRect outline;
    DWORD flags = 0;
#ifndef NDEBUG
    std::thread::id owner;
#endif
};
CanvasEditBracket& EditBracketState()
{
    static CanvasEditBracket bracket;
    return bracket;
}
} // namespace

// ---------------------------------------------------------------- coordinates

void esCanvas::ToExternal(Gdiplus::Point* pts, int n) const
{
    if (!pts || n <= 0) return;
    Gdiplus::Matrix m;
    GetMatrix(&m);
    m.TransformPoints(pts, n);
}

void esCanvas::ToExternal(Gdiplus::PointF* pts, int n) const
{
    if (!pts || n <= 0) return;
    Gdiplus::Matrix m;
    GetMatrix(&m);
    m.TransformPoints(pts, n);
}

int esCanvas::ToInternal(Gdiplus::Point* pts, int n) const
{
    Gdiplus::Matrix m;
    GetMatrix(&m);
    return epInvertPoints(&m, pts, n);
}

void esCanvas::ToExternal(RECT* rc) const
{
    if (!rc) return;
    Gdiplus::Matrix m;
    GetMatrix(&m);
    epTransfromRect(rc, &m);
}

int esCanvas::ToInternal(RECT* rc) const
{
    if (!rc) return 1;
    Gdiplus::Matrix m;
    GetMatrix(&m);
    if (m.Invert() == Gdiplus::Ok) epTransfromRect(rc, &m);
    return 1;
}

void esCanvas::ModifyTransfrom(Gdiplus::Graphics* g) const
{
    if (!g) return;
    if (m_nOffX || m_nOffY) g->TranslateTransform((Gdiplus::REAL)m_nOffX, (Gdiplus::REAL)m_nOffY, Gdiplus::MatrixOrderPrepend);
    if (!m_matrix.IsIdentity())
    {
        g->MultiplyTransform(&m_matrix, Gdiplus::MatrixOrderPrepend);
    }
}

void esCanvas::ModifyTransfrom(eg_graphics::egGraphics* g) const
{
    if (!g) return;
    if (m_nOffX || m_nOffY) g->TranslateTransform((float)m_nOffX, (float)m_nOffY, Gdiplus::MatrixOrderPrepend);
    if (!m_matrix.IsIdentity())
    {
        g->MultiplyTransform(&m_matrix, Gdiplus::MatrixOrderPrepend);
    }
}

void esCanvas::ModifyTransfrom(eg_gui::GDC* dc) const
{
    if (!dc || (!m_nOffX && !m_nOffY && m_matrix.IsIdentity())) return;
    Gdiplus::Matrix m;
    GetMatrix(&m);
    epModifyDeviceTransfrom(dc, &m);
}

UINT esCanvas::InToCanvas(eg_graphics::egGraphics* g) const
{
    if (!g) return 0;
    const UINT state = g->Save();
    ModifyTransfrom(g);
    return state;
}

void esCanvas::ConvertAsInternal(esShapeBase* shape) const
{
    if (!shape) return;
    Gdiplus::Matrix m;
    GetMatrix(&m);
    if (m.IsIdentity() || m.Invert() != Gdiplus::Ok) return;
    shape->AppendMatrix(&m, nullptr);
}

// ---------------------------------------------------------------- rectangles

void esCanvas::RecalcLayout()
{
    const zRect oldOutline = m_rcOutline;
    Gdiplus::Matrix t;
    GetMatrix(&t);
    const int frame = GetFrameType();
    esObject* parent = GetParent();
    const WORD parentCode = parent ? parent->type() : 0;
    const auto toPage = [&t](const RECT& r) {
        RECT page = r;
        epTransfromRect(&page, &t);
        return zRect(page);
    };

    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_pSeg && s->m_pSeg->type() == kLayoutBondSegment) s->m_pSeg->SetModifiedFlags(0);

    zRect r, solid, bound, outline;
    if (esShapeBase* first = GetFirstChild())
    {
        r = first->GetSolidRect(1);
        solid = toPage(r);
        bound = first->GetBounding(1);
        for (esShapeBase* s = first->GetNext(); s; s = s->GetNext())
        {
            const zRect own = s->GetSolidRect(1);
            // An inverted rectangle (a shape with nothing to show) adds nothing.
            if (own.Width() < 0 || own.Height() < 0) continue;
            LayoutUnite(r, own);
            LayoutUnite(solid, toPage(own));
            LayoutUnite(bound, s->GetBounding(1));
        }
        if (frame == 0)
        {
            outline = solid;
            if (m_pHost)
                outline.InflateRect(m_rcBorder.left, m_rcBorder.top, m_rcBorder.right, m_rcBorder.bottom);
            else if (m_pPrev)
            {
                // A free box carries a border rectangle fitted to its shapes, never margins.
                m_dwFlags = (m_dwFlags & ~(DWORD)0x3000) | 0x1000;
                m_rcBorder = zRect(0, 0, 0, 0);
                r.InflateRect(400);
            }
        }
        else if (frame == 1)
        {
            r.InflateRect(400);
            const int fixed = IsFixed();
            if (m_rcBorder.left != m_rcBorder.right)
            {
                r.left = std::min(r.left, m_rcBorder.left);
                r.right = std::max(r.right, m_rcBorder.right);
            }
            else if (!fixed)
                m_rcBorder.left = m_rcBorder.right = (r.left + r.right) / 2;
            if (m_rcBorder.top != m_rcBorder.bottom)
            {
                r.top = std::min(r.top, m_rcBorder.top);
                r.bottom = std::max(r.bottom, m_rcBorder.bottom);
            }
            else if (!fixed)
                m_rcBorder.top = m_rcBorder.bottom = (r.top + r.bottom) / 2;
            outline = m_pHost ? toPage(r) : solid;
        }
        else if (!m_customPts.empty())
        {
            const LONG cx = (solid.left + solid.right) / 2;
            const LONG cy = (solid.top + solid.bottom) / 2;
            zRect box(m_customPts[0].x, m_customPts[0].y, m_customPts[0].x, m_customPts[0].y);
            for (const POINT& p : m_customPts) box.UnionPoint(p.x, p.y);
            box.OffsetRect(cx, cy);
            outline = box;
        }
        else
            outline = solid;
    }
    else if (parentCode != ES_TYPE_CANVASLIST && frame == 1)
    {
        r = m_rcBorder;
        bound = r;
        solid = toPage(r);
        outline = solid;
    }

    m_rcFrame = r;
    m_rcOutline = outline;
    RECT s = solid;
    SetSolidRect(&s);
    if (GetFirstChild() || (parentCode != ES_TYPE_CANVASLIST && frame == 1))
    {
        RECT b = bound;
        SetBoundingRect(&b);
    }
    else
    {
        // Nothing to show: every rectangle stays empty, the bounding one too.
        m_rcBounding = zRect(0, 0, 0, 0);
        EraseModifyFlags(0);
    }
    // The selection's summary rests on the rectangles just rebuilt.
    InvalidateState();

    if (m_pHost && !(oldOutline == m_rcOutline))
    {
        if (m_wState & 0x4)
            m_wState |= 0x8;
        else
            SetModifiesForHost();
    }
}

const zRect& esCanvas::GetFrameRect()
{
    if (m_bModified) RecalcLayout();
    return m_rcFrame;
}

zRect esCanvas::GetBoundsForUpdate(DWORD withSel)
{
    if (m_bModified) RecalcLayout();
    if (IsFocused())
    {
        // Gathered inside, converted once.
        zRect r = m_rcBounding;
        if (GetFrameType() == 1) LayoutUnite(r, m_rcFrame);
        zRect sel;
        if (withSel && SelFrameBox(this, sel)) LayoutUnite(r, sel);
        ToExternal(&r);
        return r;
    }
    zRect r = m_rcSolid;
    if (GetFrameType() == 1)
    {
        RECT frame = m_rcFrame;
        ToExternal(&frame);
        LayoutUnite(r, frame);
    }
    zRect sel;
    if (withSel && SelFrameBox(this, sel))
    {
        RECT box = sel;
        ToExternal(&box);
        LayoutUnite(r, box);
    }
    return r;
}

int esCanvas::IsExtArea() const
{
    if (m_pHost) return 0;
    const esObject* parent = GetParent();
    if (!parent || parent->type() != ES_TYPE_CANVASLIST) return 1;
    return !m_rcBorder.left && !m_rcBorder.top && !m_rcBorder.right && !m_rcBorder.bottom ? 1 : 0;
}

// ---------------------------------------------------------------- the edit bracket

void esCanvas::OnEdit(int open, int force)
{
    CanvasEditBracket& saved = EditBracketState();
#ifndef NDEBUG
    // The saved outline is one per process: the bracket belongs to the editing thread.
    if (saved.owner == std::thread::id()) saved.owner = std::this_thread::get_id();
    assert(saved.owner == std::this_thread::get_id());
#endif
    if (open)
    {
        saved.outline = GetOutlineRect();
        saved.flags = m_dwFlags;
        return;
    }
    esUndo* undo = esObject::m_pUndo;
    if (!m_pHost || !undo || !undo->GetPoint()) return;
    const zRect outline = GetOutlineRect();
    const int sameOutline = outline == saved.outline;
    if ((m_dwFlags & 0x30F) == (saved.flags & 0x30F) && !force && sameOutline) return;
    if (m_pHost->isKindOf(esCvsAnchor::ID()))
    {
        auto* anchor = static_cast<esCvsAnchor*>(m_pHost);
        if ((m_dwFlags & 0x8) == (saved.flags & 0x8) && sameOutline)
            undo->Rec_Data(m_pHost, 1, nullptr, 0);
        else if (!anchor->RedropAnchor(undo, 1))
            undo->Rec_Data(m_pHost, 1, nullptr, 0);
    }
    else
        undo->Rec_Data(m_pHost, 1, nullptr, 0);
    m_pHost->SetModifiedFlags(1);
}
