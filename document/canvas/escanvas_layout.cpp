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
#include "document/core/esprop.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"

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

// The paragraph that holds the host and the host's place in it: a host inside a formula template
// stands, for the text, where the template stands. Null for a host in anything else.
esPara* HostParagraph(const esChrObj* host, int& pos)
{
    esObject* parent = host ? host->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esTextLine::ID())) return nullptr;
    auto* line = static_cast<esTextLine*>(parent);
    pos = host->Pos();
    while (line->type() != ES_TYPE_PARA)
    {
        // The line's box belongs to the template; the template stands in a line of its own.
        esObject* owner = line->GetParent();
        esObject* item = owner && !owner->isKindOf(esTextItem::ID()) ? owner->GetParent() : owner;
        if (!item || !item->isKindOf(esTextItem::ID())) return nullptr;
        auto* chr = static_cast<esChrObj*>(item);
        esTextLine* holder = chr->GetOwnLine();
        if (!holder) return nullptr;
        pos = chr->Pos();
        line = holder;
    }
    return line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line) : nullptr;
}

esPara* ParaOrNull(esTextLine* line)
{
    const bool para = line && line->type() == ES_TYPE_PARA && line->isKindOf(esPara::ID());
    return para ? static_cast<esPara*>(line) : nullptr;
}

// The nearest paragraph before (after) para that is shown.
esPara* VisibleNeighbour(esPara* para, int before)
{
    for (esTextLine* l = before ? para->m_pPrev : para->m_pNext; l; l = before ? l->m_pPrev : l->m_pNext)
        if (esPara* p = ParaOrNull(l); p && !p->IsHidden()) return p;
    return nullptr;
}

// A figure's paragraph is centred; it takes the question kind of the paragraph after it when that
// is an exam paragraph, else it is body text. Recorded in the history.
void CentreFigurePara(esStyleSheet* sheet, esPara* para, esUndo* undo, int always)
{
    const esParaStyle* own = sheet ? para->GetStyle(sheet) : nullptr;
    if (!own) return;
    const esPara* next = ParaOrNull(para->m_pNext);
    const int nature = next && next->IsExam() ? next->GetNature() : 0;
    if (!always && own->GetNature() == 0 && own->GetHorzAlign() == 2) return;
    esParaStyle* clone = own->Clone();
    clone->SetHorzAlign(2);
    clone->SetNature(nature);
    para->ApplyStyleClone(sheet, clone, undo);
}

// A new paragraph of para's kind beside it in its box, recorded as added; null outside a box.
esPara* AddFigurePara(esPara* para, int before)
{
    esObject* box = para->GetParent();
    if (!box || !box->isKindOf(esLineBox::ID())) return nullptr;
    auto* added = new esPara();
    added->CopyStylesFrom(para);
    static_cast<esLineBox*>(box)->Insert(added, para, before ? 0 : 1);
    added->SetUnAddInfo();
    return added;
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
                m_rcBorder.left = m_rcBorder.right = (LONG)(((long long)r.left + r.right) / 2);
            if (m_rcBorder.top != m_rcBorder.bottom)
            {
                r.top = std::min(r.top, m_rcBorder.top);
                r.bottom = std::max(r.bottom, m_rcBorder.bottom);
            }
            else if (!fixed)
                m_rcBorder.top = m_rcBorder.bottom = (LONG)(((long long)r.top + r.bottom) / 2);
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

    // A canvas standing in a line that only moved (the line placed it anew) takes the same room
    // there, so its line has nothing to lay out again; marking it at the end of a layout pass
    // would leave the text flagged while its page is not, and the page would show nothing.
    const bool movedOnly = oldOutline.Width() == m_rcOutline.Width() && oldOutline.Height() == m_rcOutline.Height();
    const bool inLine = m_pHost && !(m_pHost->type() == 129 && m_pHost->isKindOf(esCvsAnchor::ID()));
    if (m_pHost && !(oldOutline == m_rcOutline) && !(movedOnly && inLine))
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

// ---------------------------------------------------------------- figures in text

void esCanvas::ChangeFitureLayout(UINT kind, esStyleSheet* sheet)
{
    if (kind > 4 || !m_pHost || m_bModified) return;
    esPropManager manager(sheet);
    const DWORD mode = kind <= 3 ? 0x10000000 : 0x20000000;
    LoadProp(&manager, mode);
    esPropGroup* g = manager.FindGroup(kind <= 3 ? 256 : 512);
    if (!g) return;
    const auto set = [g](WORD id, int value) {
        esPropItem* it = g->Find(id);
        if (!it) it = g->AddItem(id, value);
        it->SetValue(value);
        it->SetModifyState(0);
    };
    if (kind <= 3)
    {
        if (!g->Find(257) || !g->Find(259)) return;
        static const int kLayouts[4][3] = {{3, 1, 1}, {2, 3, 1}, {0, 0, 1}, {0, 0, 1}};
        set(257, kLayouts[kind][0]);
        set(259, kLayouts[kind][1]);
        set(258, kLayouts[kind][2]);
        set(262, (int)kind);
    }
    else
    {
        esPropItem* frame = g->Find(513);
        if (!frame) return;
        const int type = frame->GetIntValue();
        if (type == 2) return;
        set(513, type == 0 ? 1 : 0);
    }
    SaveProp(&manager, mode);
}

int esCanvas::CheckLayoutChange(DWORD oldFlags, int kind)
{
    esUndo* undo = esObject::m_pUndo;
    if (!undo || !m_pHost) return 0;
    esStyleSheet* sheet = undo->GetStyleSheet();
    const DWORD was = oldFlags & 0xF, now = m_dwFlags & 0xF;
    const int wasInline = (was & 7) == 0, nowInline = (now & 7) == 0;
    if (was != now)
    {
        esObject* found = m_pHost->GetMainTable(1);
        if (!found || !found->isKindOf(esTopTable::ID()) || wasInline == nowInline) return 0;
        auto* table = static_cast<esTopTable*>(found);
        m_pHost->SetModifiedFlags(0);
        if (kind >= 0 && kind <= 3)
            OnQuickLayout(sheet, kind);
        else
        {
            RemoveEnvoy();
            table->RecalcLayout();
            if (nowInline)
                table->SetAsEmbeddFiture(this, sheet);
            else
                table->SetAsAnchorFiture(this, page());
        }
        table->RecalcLayout();
        return 1;
    }
    if (nowInline && (kind == 2 || kind == 3))
    {
        const int before = undo->GetPoint();
        MoveEmbeddedCanvas(sheet, kind == 2);
        return undo->GetPoint() != before ? 1 : 0;
    }
    return 0;
}

void esCanvas::OnQuickLayout(esStyleSheet* sheet, int kind)
{
    esUndo* undo = esObject::m_pUndo;
    int pos = 0;
    esPara* para = HostParagraph(m_pHost, pos);
    if (!para || !undo) return;
    // A canvas in a line of no list goes with its embedder: the page's list keeps it alive.
    if (!GetParent() && GetWrapMode() != 0)
    {
        esObject* found = m_pHost->GetMainTable(1);
        esCanvasList* list =
            found && found->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(found)->GetCanvasManager() : nullptr;
        if (!list) return;
        // Undone last, after the embedder is back: the canvas then leaves the list again.
        undo->Rec_Add(new esUnMove(this));
        list->Append(this);
    }
    RemoveEnvoy();
    if (m_pHost) return;
    if (GetWrapMode() != 0)
    {
        if (para->length() == 0)
        {
            // The figure's own paragraph is left empty: it gives way to a neighbour.
            esPara* next = ParaOrNull(para->m_pNext);
            esPara* prev = next ? nullptr : ParaOrNull(para->m_pPrev);
            if (next || prev)
            {
                esPara* empty = para;
                para = next ? next : prev;
                pos = next ? 0 : prev->length();
                empty->SetUnDelInfo();
                empty->Detach();
                delete empty;
            }
        }
        auto* anchor = new esCvsAnchor();
        anchor->SetCanvas(this);
        if (!para->AddChrObj(anchor, pos, undo))
        {
            anchor->SetCanvas(nullptr);
            delete anchor;
            return;
        }
        anchor->SetModifiedFlags(1);
        return;
    }
    if (para->length() > 0)
    {
        esPara* added = AddFigurePara(para, kind == 2);
        if (!added) return;
        para = added;
        pos = 0;
        CentreFigurePara(sheet, para, undo, 0);
    }
    else if (const esParaStyle* own = sheet ? para->GetStyle(sheet) : nullptr;
             own && own->GetHorzAlign() != 2)
    {
        esParaStyle* clone = own->Clone();
        clone->SetHorzAlign(2);
        para->ApplyStyleClone(sheet, clone, undo);
    }
    esEmbedder::EmbedAt(this, para, pos, sheet, undo);
}

void esCanvas::MoveEmbeddedCanvas(esStyleSheet* sheet, int before)
{
    esUndo* undo = esObject::m_pUndo;
    if (!undo || !IsInline() || !GetEmbedder()) return;
    int pos = 0;
    esPara* para = HostParagraph(m_pHost, pos);
    if (!para) return;
    if (para->length() < 2)
    {
        // The paragraph holds the figure alone: it moves past its visible neighbour.
        esPara* found = VisibleNeighbour(para, before);
        const esParaStyle* own = sheet ? para->GetStyle(sheet) : nullptr;
        esObject* box = found ? found->GetParent() : nullptr;
        if (!found || !box || !box->isKindOf(esLineBox::ID())) return;
        undo->Rec_Add(new esUnMove(para));
        para->Detach();
        static_cast<esLineBox*>(box)->Insert(para, found, before ? 0 : 1);
        if (own)
        {
            esParaStyle* clone = own->Clone();
            clone->SetHorzAlign(2);
            const int nature = found->GetNature();
            clone->SetNature(nature >= 8 && nature <= 11 ? nature : 0);
            para->ApplyStyleClone(sheet, clone, undo);
        }
        para->SetModifiedFlags(0);
        found->SetModifiedFlags(0);
        return;
    }
    esPara* added = AddFigurePara(para, before);
    if (!added) return;
    RemoveEnvoy();
    CentreFigurePara(sheet, added, undo, 0);
    added->ResetCompos(sheet);
    esEmbedder::EmbedAt(this, added, 0, sheet, undo);
}
