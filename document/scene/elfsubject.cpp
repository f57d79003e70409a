// Scene subjects: filling, marks, the agent's rectangles and matrices, the tree, both render
// walks, the play-mode hit test, clones and display codes.
#include "document/scene/elfscene.h"

#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/tagent.h"
#include "document/animation/tkpr.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esobject.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"
#include "document/scene/elftabula.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The rectangle getters return references, so a subject without an agent needs an object that
// outlives the call; kIdentity does the same for the matrix.
const zRect kNoRect;
const D2DMatrix kIdentity;
} // namespace

// The unnamed int does nothing but pick this overload. No agent is made here, so a subject may
// live without one and the functions below test m_pAgent first.
elfSubject::elfSubject(esObject* owner, int) : elfBaseSubject(177), m_pOwner(owner) {}

elfSubject::elfSubject(esObject* obj, const RECT* rect) : elfSubject(obj, 0)
{
    InitAgent(rect);
}

// Takes over the owner and rectangle B, not the children, marks or matrices. The agent is a
// TAgtDiv whatever kind the source has; a source that is null or has no agent gives a zero
// rectangle.
elfSubject::elfSubject(const elfSubject* source) : elfSubject(source ? source->m_pOwner : nullptr, 0)
{
    RECT rect = source && source->m_pAgent ? (RECT)source->m_pAgent->GetRectB() : RECT{0, 0, 0, 0};
    m_pAgent = new TAgtDiv(this, &rect);
    m_pAgent->MakeActObject();
    SetSubjectType(elf_subject_canvas);
}

elfSubject::~elfSubject()
{
    // Children and overlay entries are indexes into the page, so deleting a subject does not
    // delete its items; Release is the way to give back a whole tree.
    delete m_pAgent;
}

elfTabula* elfSubject::GetTablet()
{
    // Made on first request and kept by the subject, so callers must not delete it or hold it
    // longer than the subject.
    if (!m_pTablet) m_pTablet = std::make_unique<elfTabula>(0);
    return m_pTablet.get();
}

elfItem* elfSubject::Item(WORD index) const
{
    // Null for any index until a page has been set, which is why the walks below test each item
    // before use.
    return m_pPage ? m_pPage->GetItem(index) : nullptr;
}

// ---------------------------------------------------------------- filling

void elfSubject::Add(elfPage* page, elfItem* item, int child)
{
    // Add takes the item over: with no page to hold it, the item is deleted and the caller's
    // pointer is dead.
    if (!item) return;
    if (!page)
    {
        delete item;
        return;
    }
    // 0xFFFF is the index that means "not on the page". The subject is left unchanged then, as no
    // list could refer to the item.
    if (page->AddItem(item) == 0xFFFF) return;
    // All indexes of this subject are looked up in this one page, so its items have to be added to
    // the same page.
    m_pPage = page;
    if (child)
        AppendChild(item);
    else
    {
        // Overlay items are kept apart from the children: the Direct2D walk draws them after the
        // children, without matrix B and without the subject's clip.
        if (!m_pOverlay) m_pOverlay = std::make_unique<std::vector<WORD>>();
        m_pOverlay->push_back(item->GetIndex());
    }
    item->OnLoad(page);
}

int elfSubject::AddPen(elfPage* page, const esPenInfo* pen, int child)
{
    if (!pen) return 0;
    // The width is raised to at least 40, so a pen 15 wide is added as 40, while AddPenEx takes
    // its width as given. Of the style, the low byte alone is passed on.
    Add(page, new elfPen(pen->m_crColor, std::max((float)pen->m_nWidth, 40.0f), (int)(pen->m_dwStyle & 0xFF)), child);
    return 1;
}

int elfSubject::AddPenEx(elfPage* page, DWORD colour, float width, int flags)
{
    Add(page, new elfPen(colour, width, flags), 1);
    return 1;
}

void elfSubject::AddRectangle(elfPage* page, DWORD colour, const RECT* rect, BYTE mode)
{
    if (!rect) return;
    // The brush has to go in before the geometry, because the walks run forward and an attribute
    // serves the contents that follow it. With colour 0 the geometry is added without a brush;
    // with mode 0 nothing is added.
    if ((mode & 2) && colour) Add(page, new elfSolidBrush(colour), 1);
    if (!mode) return;
    auto* geometry = new elfSimpleGeometry(mode);
    geometry->AddRectangle(rect);
    Add(page, geometry, 1);
}

void elfSubject::TransferItems()
{
    if (!m_pOverlay) m_pOverlay = std::make_unique<std::vector<WORD>>();
    // Former children go in front of the existing overlay entries and keep their order: children
    // 3, 5 and overlay 9 become overlay 3, 5, 9. They are drawn without matrix B from then on.
    m_pOverlay->insert(m_pOverlay->begin(), m_children.begin(), m_children.end());
    m_children.clear();
}

// Counts what GetAt can reach: children that are not subjects, then the overlay. Child subjects
// are counted by GetChildCount and reached by GetChild.
int elfSubject::GetCount() const
{
    int n = 0;
    for (WORD index : m_children)
        if (!elfIsKindOf(Item(index), elfSubject::ID())) n++;
    return n + (m_pOverlay ? (int)m_pOverlay->size() : 0);
}

elfItem* elfSubject::GetAt(int i) const
{
    for (WORD index : m_children)
    {
        elfItem* item = Item(index);
        if (elfIsKindOf(item, elfSubject::ID())) continue;
        // Each item passed lowers i, so after the loop it is already an overlay position. With two
        // child items, i = 3 leaves the loop as 1 and picks the second overlay entry.
        if (i-- == 0) return item;
    }
    if (m_pOverlay && i >= 0 && i < (int)m_pOverlay->size()) return Item((*m_pOverlay)[(size_t)i]);
    return nullptr;
}

int elfSubject::GetChildCount() const
{
    int n = 0;
    for (WORD index : m_children)
        if (elfIsKindOf(Item(index), elfSubject::ID())) n++;
    return n;
}

elfSubject* elfSubject::GetChild(int i) const
{
    for (WORD index : m_children)
    {
        elfItem* item = Item(index);
        // The kind is tested first, so i counts down on subjects alone and other items do not
        // shift the position.
        if (elfIsKindOf(item, elfSubject::ID()) && i-- == 0) return static_cast<elfSubject*>(item);
    }
    return nullptr;
}

void elfSubject::MarkProperty(WORD props)
{
    // Marks are added, not cleared. Of props, the bits of the code mask and bit 0 are used; the
    // rest are ignored.
    m_wFlags |= (WORD)(props & elf_submark_dbcode);
    if (props & 1) m_wFlags |= elf_submark_source;
}

// ---------------------------------------------------------------- agent

TAgent* elfSubject::InitAgent(const RECT* rect)
{
    // A second call returns the existing agent and ignores the rectangle.
    if (m_pAgent) return m_pAgent;
    esObject* obj = m_pOwner;
    // The first match decides, so an owner that passes the package test gets a TAgtPack even if it
    // is an esCanvas too. The last branch, also taken for a null owner, leaves the subject type as
    // it is.
    if (obj && TAgent::IsPackageObject(obj))
    {
        SetSubjectType(elf_subject_pack);
        m_pAgent = new TAgtPack(this, rect);
    }
    else if (obj && obj->isKindOf(u"esCanvas"))
    {
        SetSubjectType(elf_subject_canvas);
        m_pAgent = new TAgtCvs(this, rect);
    }
    else if (obj && obj->isKindOf(u"esPara"))
    {
        SetSubjectType(elf_subject_para);
        m_pAgent = new TAgtTxt(this, rect);
    }
    else
        m_pAgent = new TAgtSub(this, rect);
    m_pAgent->MakeActObject();
    return m_pAgent;
}

TAgtSub* elfSubject::GetAgent() const
{
    // Null also when there is an agent of another kind, so this is no test for having an agent.
    return m_pAgent && m_pAgent->isKindOf(TAgtSub::ID()) ? static_cast<TAgtSub*>(m_pAgent) : nullptr;
}

void elfSubject::UnionRect(const RECT* rect)
{
    if (!m_pAgent || !rect || rect->left >= rect->right || rect->top >= rect->bottom) return;
    const zRect& a = m_pAgent->GetRectA();
    // An empty rectangle A is replaced instead of united, so its position does not count: empty at
    // 0,0 and a new 100..200 give 100..200, not 0..200.
    if (a.left >= a.right || a.top >= a.bottom)
    {
        m_pAgent->SetRectA(zRect(rect), nullptr);
        return;
    }
    m_pAgent->UnionRectA(rect);
    m_pAgent->UnionRectB(rect);
}

void elfSubject::SetRectB(const RECT* rect, const Gdiplus::Matrix* m)
{
    // A null rectangle keeps the present rectangle B and passes on the matrix alone.
    if (m_pAgent) m_pAgent->SetRectB(rect ? zRect(rect) : m_pAgent->GetRectB(), m);
}

const zRect& elfSubject::GetRect() const
{
    return m_pAgent ? m_pAgent->GetRectA() : kNoRect;
}

const zRect& elfSubject::GetRectB() const
{
    return m_pAgent ? m_pAgent->GetRectB() : kNoRect;
}

float elfSubject::GetOffsetX() const
{
    // The shift of matrix B alone; neither matrix A nor any parent is included.
    return m_pAgent ? m_pAgent->GetMatrixB().dx() : 0;
}

float elfSubject::GetOffsetY() const
{
    return m_pAgent ? m_pAgent->GetMatrixB().dy() : 0;
}

void elfSubject::GetMatrixA(Gdiplus::Matrix& m) const
{
    if (m_pAgent)
        m_pAgent->GetMatrixA(m);
    else
        m.Reset();
}

const D2DMatrix& elfSubject::GetMatrixA() const
{
    return m_pAgent ? m_pAgent->GetMatrixA() : kIdentity;
}

void elfSubject::SetMatrixA(const Gdiplus::Matrix& m)
{
    if (m_pAgent) m_pAgent->SetMatrixA(m);
}

int elfSubject::OnTouch(const Gdiplus::Matrix& m)
{
    // An unchanged matrix returns 0 before the hidden mark is touched, so a hidden subject is
    // shown again by a touch that really changes its matrix.
    if (!m_pAgent || m_pAgent->GetMatrixA() == D2DMatrix(m)) return 0;
    m_pAgent->SetTouchMatrix(m);
    RemoveProps(elf_submark_hiden);
    return 1;
}

zRect elfSubject::GetObjRect(const Gdiplus::Matrix* m, int flag) const
{
    if (!m_pAgent) return zRect();
    Gdiplus::Matrix total;
    m_pAgent->GetCoreObjMatrix(total, m, flag);
    const zRect& b = m_pAgent->GetRectB();
    // All four corners are needed, because after a rotation or mirroring any of them can be the
    // outermost. The result is the upright box around them, larger than the object when it is
    // turned.
    POINT corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    D2DMatrix(total).TransformPoints(corners, 4);
    return zRect(corners, 4);
}

POINT elfSubject::GetCenterPoint() const
{
    if (!m_pAgent) return POINT{0, 0};
    Gdiplus::Matrix total;
    m_pAgent->GetCoreObjMatrix(total, nullptr, 1);
    POINT c = m_pAgent->GetRectB().CenterPoint();
    D2DMatrix(total).TransformPoints(&c, 1);
    return c;
}

void elfSubject::GetTotalMatrix(Gdiplus::Matrix& m, WORD what, elfSubject* upTo) const
{
    // An upTo that has no agent is passed as null, the same as giving no upTo.
    if (m_pAgent) m_pAgent->GetTotalMatrix(&m, what, upTo ? upTo->m_pAgent : nullptr);
}

void elfSubject::SerializeOutMatrix(zArchive& ar)
{
    if (m_pAgent) m_pAgent->SerializeOutMatrix(ar);
}

void elfSubject::RotateRect90()
{
    if (!m_pAgent) return;
    const zRect& a = m_pAgent->GetRectA();
    const LONG w = a.Width(), h = a.Height();
    const zPoint c = a.CenterPoint();
    // Width and height are swapped about the centre: 0,0,400,200 has its centre at 200,100 and
    // becomes 100,-100,300,300.
    const LONG left = c.x - h / 2, top = c.y - w / 2;
    m_pAgent->SetRectA(zRect(left, top, left + h, top + w), nullptr);
}

// Returns 0 when there was no code or it was carried out here, and the code itself when it lies
// above the mirror and rotation range or there is no agent to turn.
WORD elfSubject::OnDbCode(elfPPage* page)
{
    const WORD code = GetDbCode();
    if (!code) return 0;
    if (code > elf_dbcode_rotate180 || !m_pAgent) return code;
    // The centre is copied before RotateRect90 replaces rectangle A, so both translations use the
    // same point.
    const zPoint c = m_pAgent->GetRectA().CenterPoint();
    D2DMatrix m;
    // The steps act on a point from last to first: centre to the origin, mirror or rotation, then
    // back. Mirrored about x = 200, the point 150 goes to -50, 50 and 250.
    m.Translate((float)c.x, (float)c.y, 0);
    switch (code)
    {
    case elf_dbcode_horze_mirr: m.Multiply(D2DMatrix(-1, 0, 0, 1, 0, 0), 0); break;
    case elf_dbcode_vert_mirr: m.Multiply(D2DMatrix(1, 0, 0, -1, 0, 0), 0); break;
    case elf_dbcode_rotate90:
        RotateRect90();
        m.Rotate(90, 0);
        break;
    default: m.Rotate(180, 0); break;
    }
    m.Translate((float)-c.x, (float)-c.y, 0);
    m_pAgent->MultiplyToMatrixB(&m, 1);
    if (page) page->SetUpFlagsBy(this);
    return 0;
}

// Gives 0 near the centre of the object and 1 from the limit outwards, rising with the square of
// the distance between them.
float elfSubject::GetCloseness(zPoint pt, int radius) const
{
    if (!m_pAgent) return 0;
    const zRect& a = m_pAgent->GetRectA();
    POINT corners[4] = {{a.left, a.top}, {a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}};
    if (m_pAgent->Is(TAgent::kMatrixA)) m_pAgent->GetMatrixA().TransformPoints(corners, 4);
    const zRect r(corners, 4);
    // 64 bits throughout: page units of a large object squared overflow 32 bits.
    const int64_t half = std::max<int64_t>(r.Width() / 2, r.Height() / 2);
    const int64_t c = half / 2;
    double limit = std::sqrt(2.0 * (double)(c * c)) - radius;
    // Tested before the limit is raised to 4000, so small objects give 0 wherever the point is.
    // With radius 0 that is a longer side below 1132.
    if (limit < 400) return 0;
    if (limit < 4000) limit = 4000;
    const zPoint centre = r.CenterPoint();
    const int64_t dx = (int64_t)pt.x - centre.x, dy = (int64_t)pt.y - centre.y;
    const double d = (double)(int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5) - radius;
    if (d <= 0) return 0;
    if (d >= limit) return 1;
    // For 8000 by 4000 and radius 0, half is 4000, c is 2000 and the limit 2828, raised to 4000. A
    // point 2000 from the centre gives 0.5 squared, 0.25.
    const double ratio = d / limit;
    return (float)(ratio * ratio);
}

int elfSubject::InRegion(D2DPointF pt) const
{
    if (!m_pAgent) return 0;
    D2D_POINT_2F p{pt.x, pt.y};
    // The point comes in outside matrix A, so it is taken back through the inverse before the test
    // against rectangle A. A matrix that cannot be inverted counts as a miss.
    if (!m_pAgent->GetMatrixA().InvertPoint(p)) return 0;
    return m_pAgent->IsPtInRectA(POINT{(LONG)p.x, (LONG)p.y});
}

// ---------------------------------------------------------------- tree

int elfSubject::Attach(elfSubject* child, int position)
{
    // The child must already be on a page: 0xFFFF means it has no index for the child list to
    // keep.
    if (!child || position < 0 || child->GetIndex() == 0xFFFF) return 0;
    if (!InsertChild(child, position)) return 0;
    if (!m_pPage) m_pPage = child->m_pPage;
    eaAct* act = nullptr;
    elfItemList* list = nullptr;
    // The walk starts at this subject itself and keeps the nearest act on the way up, until it
    // meets the item list that knows the page.
    for (elfBaseSubject* s = this; s; s = s->GetParent())
    {
        if (s->isKindOf(elfItemList::ID()))
        {
            list = static_cast<elfItemList*>(s);
            break;
        }
        if (!act && s->isKindOf(elfSubject::ID()))
        {
            TAgent* agent = static_cast<elfSubject*>(s)->m_pAgent;
            if (agent && agent->GetAct()) act = agent->GetAct();
        }
    }
    // A tree not yet hung into an item list still links its agents and acts; the child just gets
    // no page.
    if (!list)
    {
        child->OnAttach(nullptr, m_pAgent, act);
        return 1;
    }
    elfPage* page = list->GetPage();
    // With no act in any subject on the way, the scene of the page's TKpr becomes the parent act.
    if (!act)
    {
        TKpr* kpr = page ? page->GetKpr() : nullptr;
        act = kpr ? kpr->GetScene() : nullptr;
    }
    child->OnAttach(page, m_pAgent, act);
    return 1;
}

void elfSubject::Detach()
{
    // This has to come before the parent link is cut, since the page is found through the parents.
    // Outside an item list OnDetach is not called.
    for (elfBaseSubject* s = GetParent(); s; s = s->GetParent())
        if (s->isKindOf(elfItemList::ID()))
        {
            OnDetach(static_cast<elfItemList*>(s)->GetPage());
            break;
        }
    if (elfBaseSubject* parent = GetParent())
    {
        if (parent->RemoveChildIndex(GetIndex())) SetParent(nullptr);
    }
}

void elfSubject::Release(elfPPage* page)
{
    // Child subjects go first, while this subject's list and page can still be read. Nothing of
    // this subject is used after ReleaseItem, and the caller should not use it either.
    for (WORD index : m_children)
        if (elfItem* item = Item(index); elfIsKindOf(item, elfSubject::ID())) static_cast<elfSubject*>(item)->Release(page);
    if (page) page->ReleaseItem(this);
}

int elfSubject::ChildOf(const elfSubject* s) const
{
    // True at any depth below s; a subject is not a child of itself.
    for (const elfBaseSubject* p = GetParent(); p; p = p->GetParent())
        if (p == s) return 1;
    return 0;
}

int elfSubject::IsTopObject(const elfSubject* s) const
{
    // The last child is painted last and so lies on top.
    return s && !m_children.empty() && m_children.back() == s->GetIndex() ? 1 : 0;
}

elfSubject* elfSubject::Clone(elfPPage* page)
{
    auto* clone = new elfSubject(m_pOwner, 0);
    // Filled before it is inserted, so the copies of child subjects get their page indexes ahead
    // of their parent.
    clone->CopyFrom(page, this);
    if (!page || page->InsertSubject(clone) == 0xFFFF) return nullptr;
    return clone;
}

void elfSubject::CopyFrom(elfPPage* page, const elfSubject* source)
{
    if (!source) return;
    // The copy does not inherit the source mark; the other flags are kept.
    m_wFlags = (WORD)(source->m_wFlags & ~elf_submark_source);
    if (TAgtSub* agent = source->GetAgent())
    {
        delete m_pAgent;
        m_pAgent = agent->Clone(this);
    }
    m_pPage = page ? page : source->m_pPage;
    // Child subjects are cloned in depth, but other items are shared by index. Both subjects then
    // draw the same item, so changing it changes both, and the indexes must be valid in the page
    // given.
    for (WORD index : source->m_children)
    {
        elfItem* item = source->Item(index);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
        {
            if (elfSubject* copy = static_cast<elfSubject*>(item)->Clone(page)) AppendChild(copy);
        }
        else
            m_children.push_back(index);
    }
    if (source->m_pOverlay) m_pOverlay = std::make_unique<std::vector<WORD>>(*source->m_pOverlay);
}

void elfSubject::OnAttach(elfPage* page, TAgent* parent, eaAct* parentAct)
{
    if (m_pAgent && parent) parent->Add(m_pAgent);
    eaAct* act = m_pAgent ? m_pAgent->GetAct() : nullptr;
    if (act && parentAct) parentAct->AddChild(act);
    // A level without an agent or an act hands down its parent's, so descendants link to the
    // nearest one above them. The two are decided separately.
    TAgent* under = m_pAgent ? m_pAgent : parent;
    eaAct* underAct = act ? act : parentAct;
    for (WORD index : m_children)
        if (elfItem* item = Item(index)) item->OnAttach(page, under, underAct);
}

void elfSubject::OnDetach(elfPage* page)
{
    if (m_pAgent) m_pAgent->OnDetach();
    for (WORD index : m_children)
        if (elfItem* item = Item(index)) item->OnDetach(page);
}

// ---------------------------------------------------------------- render

void elfSubject::Render(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    // The focus subject is handed to the page, which takes over its drawing; this subject's
    // OnRender is not called from here.
    if (page && page->GetFocusSubj() == this)
        page->OnRenderFocus(target, opacity, replacement);
    else
        OnRender(page, target, opacity, replacement);
}

void elfSubject::OnRender(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    if (!IsVisible() || !D2DRenderTarget::IsValid(target)) return;
    // A subject changes nothing of the target's state but its transform: keeping that on the
    // stack spares a state block per subject and frame.
    D2DMatrix saved;
    target->GetTransform(&saved);
    if (m_pAgent) m_pAgent->MultiplyTransformA(target->GetRenderTarget());
    RenderElements(page, target, opacity, replacement);
    target->SetTransform(saved);
}

void elfSubject::RenderElements(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    D2DMatrix saved;
    target->GetTransform(&saved);
    if (m_pAgent) m_pAgent->MultiplyTransformB(target->GetRenderTarget());
    // Keeps the full transform of this frame, with the parents and matrices A and B in it. It is
    // stored even when opacity is 0 and nothing is drawn.
    target->GetTransform(&m_matrix);
    if (opacity)
    {
        if (IsClipped() && m_pAgent)
        {
            const zRect& b = m_pAgent->GetRectB();
            // Set while matrix B is in force, so rectangle B is in the right coordinates. The pop
            // must follow the children directly, to keep the target's clip stack balanced.
            target->PushAxisAlignedClip(D2D1_RECT_F{(float)b.left, (float)b.top, (float)b.right, (float)b.bottom}, 1);
            OnRenderElements(page, target, opacity, replacement);
            target->PopAxisAlignedClip();
        }
        else
            OnRenderElements(page, target, opacity, replacement);
    }
    // Undoes matrix B before the overlay is drawn, which leaves the overlay in the space of matrix
    // A.
    target->SetTransform(saved);
    if (!m_pOverlay || !opacity) return;
    D2D_SOURCES sources(this);
    for (WORD index : *m_pOverlay)
    {
        elfItem* item = Item(index);
        if (!item) continue;
        if (item->isKindOf(elfAttribute::ID()))
            static_cast<elfAttribute*>(item)->GetAttribute(page, target, &sources, opacity, replacement);
        else if (item->isKindOf(elfContent::ID()))
            static_cast<elfContent*>(item)->Render(page, target, &sources, opacity, replacement);
    }
}

void elfSubject::OnRenderElements(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    // One set of sources serves the whole loop, so the order of children matters: an attribute
    // must stand before the contents it is for. Each nested subject starts a set of its own.
    D2D_SOURCES sources(this);
    for (WORD index : m_children)
    {
        elfItem* item = Item(index);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
            static_cast<elfSubject*>(item)->Render(page, target, opacity, replacement);
        else if (item->isKindOf(elfAttribute::ID()))
            static_cast<elfAttribute*>(item)->GetAttribute(page, target, &sources, opacity, replacement);
        else if (item->isKindOf(elfContent::ID()))
            static_cast<elfContent*>(item)->Render(page, target, &sources, opacity, replacement);
    }
}

void elfSubject::OnRender(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement)
{
    if (!IsVisible() || !painter) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    if (!g) return;
    const UINT state = g->Save();
    if (m_pAgent && m_pAgent->Is(TAgent::kMatrixA))
        g->MultiplyTransform(&(const Gdiplus::Matrix&)m_pAgent->GetMatrixA(), Gdiplus::MatrixOrderPrepend);
    RenderElements(page, painter, opacity, replacement);
    g->Restore(state);
}

// Unlike the Direct2D walk, this draws the children and not the overlay. Matrix B and the clip
// both end with the Restore.
void elfSubject::RenderElements(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement)
{
    if (!opacity || !painter) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(0);
    if (!g) return;
    const UINT state = g->Save();
    if (m_pAgent && m_pAgent->Is(TAgent::kMatrixB))
        g->MultiplyTransform(&(const Gdiplus::Matrix&)m_pAgent->GetMatrixB(), Gdiplus::MatrixOrderPrepend);
    if (IsClipped() && m_pAgent)
    {
        const zRect& b = m_pAgent->GetRectB();
        g->SetClip(Gdiplus::Rect(b.left, b.top, b.Width(), b.Height()));
    }
    OnRenderElements(page, painter, opacity, replacement);
    g->Restore(state);
}

// In draw modes above 3 the walk still descends into child subjects but skips attributes and
// contents.
void elfSubject::OnRenderElements(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement)
{
    GDIP_SOURCES sources(this);
    for (WORD index : m_children)
    {
        elfItem* item = Item(index);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
            static_cast<elfSubject*>(item)->Render(page, painter, opacity, replacement);
        else if (painter->GetDrawMode() > 3)
            continue;
        else if (item->isKindOf(elfAttribute::ID()))
            static_cast<elfAttribute*>(item)->GetAttribute(page, painter, &sources, opacity, replacement);
        else if (item->isKindOf(elfContent::ID()))
            static_cast<elfContent*>(item)->Render(page, painter, &sources, opacity, replacement);
    }
}

// ---------------------------------------------------------------- hit test

void elfSubject::HitTest(DWORD opacity, ELFHITTAG& tag, const D2DMatrix& m, DWORD flags)
{
    // A hidden subject is passed over, except a core object when flag 2 is set.
    if (!IsVisible() && !((flags & 2) && IsCoreObj())) return;
    D2DMatrix local = m;
    if (m_pAgent) m_pAgent->MultiplyMatrixA(&local, 0);
    HittestElements(tag, local, flags, opacity);
    // A hit code set further down is final; this subject is then filled in just where the tag has
    // none.
    if (tag.GetHitCode())
    {
        tag.SetSubjectIfNone(this);
        return;
    }
    if (!tag.GetHitItem()) return;
    // An item was hit but nothing has claimed it yet. A core object claims it as a whole, and this
    // goes before the claim of a subject with a display code, which needs flag 4 and must be
    // visible.
    if (IsCoreObj() && (flags & 2))
    {
        tag.SetHit(this, IsCopyable() ? 3 : 2, 2, local);
        return;
    }
    if ((flags & 4) && GetDbCode() && IsVisible()) tag.SetHit(this, 4, 4, local);
}

void elfSubject::HittestElements(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags, DWORD opacity)
{
    if (!opacity) return;
    if (m_pOverlay)
        for (auto it = m_pOverlay->rbegin(); it != m_pOverlay->rend(); ++it)
        {
            elfItem* item = Item(*it);
            if (!item || !item->isKindOf(elfContent::ID())) continue;
            static_cast<elfContent*>(item)->HitTest(tag, m, opacity, flags);
            if (tag.GetHitItem()) return;
        }
    D2DMatrix local = m;
    if (m_pAgent) m_pAgent->MultiplyMatrixB(&local, 0);
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
    {
        elfItem* item = Item(*it);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
            static_cast<elfSubject*>(item)->HitTest(opacity, tag, local, flags);
        else if (item->isKindOf(elfContent::ID()))
        {
            auto* content = static_cast<elfContent*>(item);
            if (content->GetContentFlags() & elfContent::kNoHitTest) continue;
            content->HitTest(tag, local, opacity, flags);
        }
        if (tag.GetHitItem()) return;
    }
    // Reached when nothing inside was hit: a stand object then counts as hit anywhere in rectangle
    // B, provided flag 2 or 4 is set.
    if (IsStandObj() && (flags & 6) && m_pAgent && m_pAgent->IsPtInRectB(tag.GetPoint(local))) tag.SetItem(this, 0);
}

int elfSubject::GetBatchObjectCount(elfPage* page) const
{
    int n = 0;
    for (WORD index : m_children)
    {
        elfItem* item = page ? page->GetItem(index) : Item(index);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
        {
            auto* s = static_cast<elfSubject*>(item);
            // A marked subject counts as one whatever it holds; an unmarked one counts as its
            // contents, and a text as its characters. A marked subject beside an unmarked one with
            // a text of five gives 6.
            n += s->IsMarkedObj() ? 1 : s->GetBatchObjectCount(page);
        }
        else if (item->isKindOf(elfBaseText::ID()))
            n += static_cast<elfBaseText*>(item)->GetCharCount();
    }
    return n;
}

// ---------------------------------------------------------------- batched show

int elfSubject::PushMatrixA(elfFrame* frame) const
{
    // Saves even without a matrix, so the caller has a level to restore in either case.
    if (!m_pAgent || !m_pAgent->Is(TAgent::kMatrixA)) return frame->Save();
    Gdiplus::Matrix a;
    m_pAgent->GetMatrixA(a);
    return frame->Multiply(&a);
}

void elfSubject::BatchRender(elfPPage* page, D2DRenderTarget* target, elfRenderFrame* frame, DWORD opacity,
                             DWORD replacement)
{
    if (!frame || !D2DRenderTarget::IsValid(target)) return;
    D2DMatrix saved;
    target->GetTransform(&saved);
    const int level = PushMatrixA(frame);
    // This is rectangle A, and the clip below uses it under matrix A; RenderElements clips the
    // children to rectangle B as well.
    const RECT rect = GetRect();
    if (frame->BeginBatchedShow(&rect))
    {
        // When this returns 0 nothing is drawn, but EndShow still has to close the show that
        // BeginBatchedShow opened. If the show did not begin, EndShow is not called.
        if (frame->GetColorInfo(opacity, replacement))
        {
            if (IsClipped())
            {
                target->PushAxisAlignedClip(
                    D2D1_RECT_F{(float)rect.left, (float)rect.top, (float)rect.right, (float)rect.bottom}, 1);
                RenderElements(page, target, opacity, replacement);
                target->PopAxisAlignedClip();
            }
            else
                RenderElements(page, target, opacity, replacement);
        }
        frame->EndShow();
    }
    frame->Restore(level);
    target->SetTransform(saved);
}

void elfSubject::BatchRender(elfPage* page, esPainter* painter, elfPainterFrame* frame, DWORD opacity,
                             DWORD replacement)
{
    eg_graphics::egGraphics* g = painter && frame ? painter->GetGraphics(0) : nullptr;
    if (!g) return;
    // Two states are saved, the graphics and the frame, and they are restored in reverse order at
    // the end. The clip set in between ends with the graphics state.
    const UINT state = g->Save();
    const int level = PushMatrixA(frame);
    const RECT rect = GetRect();
    if (frame->BeginBatchedShow(&rect))
    {
        if (frame->GetColorInfo(opacity, replacement))
        {
            if (IsClipped()) g->SetClip(Gdiplus::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
            RenderElements(page, painter, opacity, replacement);
        }
        frame->EndShow();
    }
    frame->Restore(level);
    g->Restore(state);
}
