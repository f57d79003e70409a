// The drawing containers of a page: what the view and its agents ask of them.
#include "document/canvas/escanvas.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "base/zarray.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/canvas/esshapedime.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/text/estext.h"
#include "document/plots/es3dspace.h"
#include "document/segments/essegimage.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esptrexchanger.h"
#include "document/animation/esrolecopy.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"

// Handles the shapes, selection and links of a page's canvases. A canvas chains its shapes, with a
// selection mark on each and one leading shape; a list chains the canvases and owns the state
// object that tracks which one is in use. A canvas hangs in a list directly or through a text
// host, so calls about focus and state first climb to the list with GetOwnList(1) and do nothing
// when there is none. Links to the host and the role are undone in the canvas's destructor.
const WCHAR esCanvas::classid_esCanvas[] = u"esCanvas";
const WCHAR esCanvasList::classid_esCanvasList[] = u"esCanvasList";

namespace
{
// The guide lines' option word and origin, not the lines.
void CopyRefLineOption(esRefLine& to, const esRefLine& from)
{
    tag_REFLINE_OPTION option;
    from.GetRefLine(option);
    to.SetRefLine(option.dwFlags);
    to.SetOrigin(option.xOrigin, option.yOrigin);
}
} // namespace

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

// Takes only the model's placement and guide line options: no shapes, border, role or background.
// A null model gives the same canvas as the default constructor.
esCanvas::esCanvas(esCanvas* model) : esCanvas()
{
    if (!model) return;
    m_nOffX = model->m_nOffX;
    m_nOffY = model->m_nOffY;
    m_matrix = model->m_matrix;
    CopyRefLineOption(m_refLine, model->m_refLine);
    // A hosted model with frame type 1 gives 0x100C, any other hosted model 0xC, and a model
    // without a host 0x1000.
    if (model->m_pHost)
        m_dwFlags = 0xC | (model->GetFrameType() == 1 ? 0x1000u : 0u);
    else
        m_dwFlags = 0x1000;
}

esCanvas::~esCanvas()
{
    Delete3DSpace();
    // The host forgets the canvas (a host that goes first lets its canvas go in its own
    // destructor, so the pointer is live here).
    if (esChrObj* host = m_pHost)
    {
        // Cleared before the host is told, so a call that comes back here already finds no host.
        // The GetCanvas() tests below leave alone a host that holds another canvas by now.
        m_pHost = nullptr;
        if (host->type() == 129 && host->isKindOf(esCvsAnchor::ID()))
        {
            auto* anchor = static_cast<esCvsAnchor*>(host);
            if (anchor->GetCanvas() == this) anchor->SetCanvas(nullptr);
        }
        else if (host->isKindOf(esEmbedder::ID()))
        {
            auto* embedder = static_cast<esEmbedder*>(host);
            if (embedder->GetCanvas() == this) embedder->SetCanvas(nullptr);
        }
    }
    AttachRole(nullptr);
}

void esCanvas::AttachRole(esRole* role)
{
    esRole::Bind(m_pRole, role, this);
}

// The space is owned by the canvas and made at most once; the result is 1 whether it was made now
// or was already there. Delete3DSpace gives 0 when there was none.
int esCanvas::Create3DSpace()
{
    if (!m_p3DSpace) m_p3DSpace = new es3DSpace;
    return 1;
}

int esCanvas::Delete3DSpace()
{
    if (!m_p3DSpace) return 0;
    delete m_p3DSpace;
    m_p3DSpace = nullptr;
    return 1;
}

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
    // Only the two-bit field 0x3000 is replaced, the other flags stay: 0x200C becomes 0x100C.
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
    // Appended, so the offset acts after the matrix and is not scaled by it: with a scale of 2 and
    // an offset of 10, x = 5 goes to 10 and then to 20.
    if (m_nOffX || m_nOffY) out->Translate((Gdiplus::REAL)m_nOffX, (Gdiplus::REAL)m_nOffY, Gdiplus::MatrixOrderAppend);
}

void esCanvas::AddItem(esShapeBase* shape, int last)
{
    if (!shape) return;
    if (last)
        LinkLast(shape);
    else
        LinkFirst(shape);
    // A shape that arrives already marked becomes the leader. It must be linked before this,
    // because SetSelObj treats a shape whose parent is not this canvas as null.
    if (shape->m_nObjKey)
    {
        SetSelObj(shape, 2);
        if (!m_pActiveShape) SetActive(shape);
    }
    SetModifiedFlags(0);
}

// The old leader is told before the new one, and the member changes last: inside both OnActive
// calls m_pActiveShape still names the old leader.
void esCanvas::SetActive(esShapeBase* shape)
{
    if (shape == m_pActiveShape) return;
    if (m_pActiveShape) m_pActiveShape->OnActive(0);
    if (shape) shape->OnActive(1);
    m_pActiveShape = shape;
}

// Mode 0 selects all, 1 takes the shape out, 2 adds it, 3 selects it alone and 4 toggles it. With
// a null shape every mode but 0 clears the selection, and a shape of another canvas counts as
// null, so it clears too. Returns the leader left at the end, null when nothing is selected.
esShapeBase* esCanvas::SetSelObj(esShapeBase* shape, int mode)
{
    // A shape of another canvas is no shape here.
    if (shape && shape->GetParent() != this) shape = nullptr;
    if (mode == 0)
    {
        if (GetFirstChild())
        {
            for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->m_nObjKey = 1;
            if (shape)
                SetActive(shape);
            else if (!m_pActiveShape)
                SetActive(GetFirstChild());
        }
    }
    else if (mode == 3 || !shape)
    {
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->m_nObjKey = 0;
        if (shape) shape->m_nObjKey = 1;
        SetActive(shape);
    }
    else if (mode == 1)
        shape->m_nObjKey = 0;
    else if (mode == 2)
    {
        shape->m_nObjKey = 1;
        SetActive(shape);
    }
    else if (mode == 4)
    {
        if (!shape->m_nObjKey)
        {
            shape->m_nObjKey = 1;
            SetActive(shape);
        }
        else
        {
            shape->m_nObjKey = 0;
            if (shape == m_pActiveShape) SetActive(nullptr);
        }
    }
    // The leader must itself be selected. When mode 1 or 4 took it out, the last selected shape in
    // the chain takes over: with A, B and C selected and C leading, taking C out makes B the
    // leader.
    if (!m_pActiveShape || !m_pActiveShape->m_nObjKey)
    {
        esShapeBase* top = GetLastChild();
        while (top && !top->m_nObjKey) top = top->GetPrev();
        SetActive(top);
    }
    SetFocus();
    InvalidateState();
    if (esAcmeList* acmes = GetAcmeList()) acmes->Clear();
    return m_pActiveShape;
}

// Unlike SetSelObj(nullptr, 3), this neither moves the focus to this canvas nor empties the acme
// list.
void esCanvas::CancelAllSelect()
{
    // The leader is told only when it was selected: SetActive would tell it whatever it was.
    if (m_pActiveShape && m_pActiveShape->m_nObjKey) m_pActiveShape->OnActive(0);
    m_pActiveShape = nullptr;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->m_nObjKey = 0;
    InvalidateState();
}

void esCanvas::OnActive_(int active)
{
    // Bit 0x8 stands for a change the host has not been told of; it has to be passed on before the
    // next line wipes all state bits.
    if (m_wState & 0x8) SetModifiesForHost();
    m_wState = 0;
    if (active)
    {
        // The anchor's mark shows where the text holds the canvas being worked on; the edit
        // controller works on the host's own style sheet.
        if (m_pHost && m_pHost->GetTextUI()) UpdateAnchorPos(m_pHost->GetStyleSheet());
        return;
    }
    // This tells the leader even if its mark is already gone; CancelAllSelect then finds no leader
    // and only clears the marks.
    SetActive(nullptr);
    CancelAllSelect();
}

int esCanvas::CreateChildLable(zPoint pt, int kind, int testOnly)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->Is(ES_TYPE_SHAPE_DIME) || !s->isKindOf(esShapeDime::ID())) continue;
        // In test mode (the hover's cursor) the dimension is only asked, never changed.
        const int made = static_cast<esShapeDime*>(s)->CreateChildLable(pt, kind, testOnly);
        // A result of 0 or less passes the question on to the next dimension; the first positive
        // result ends the search and is returned.
        if (made <= 0) continue;
        if (!testOnly) SetSelObj(s, 3);
        return made;
    }
    return 0;
}

esSegImage* esCanvas::IsImageFigure() const
{
    if (!m_pHost || GetShapeCount() != 1) return nullptr;
    const esShapeBase* only = GetFirstChild();
    if (!only || !only->Is(ES_TYPE_SHAPE_HOLDER)) return nullptr;
    esSeg* seg = only->GetSeg();
    return seg && seg->isKindOf(esSegImage::ID()) ? static_cast<esSegImage*>(seg) : nullptr;
}

int esCanvas::DeleteRole()
{
    if (!m_pRole) return 0;
    // Recorded first, while the role is still attached and its index can be read.
    esRecordRoleIndex(this, m_pRole->m_wIndex);
    AttachRole(nullptr);
    return 1;
}

void esCanvas::TransferFrom(esShapeGroup* group)
{
    if (!group) return;
    // Takes the first member until none is left, so the members keep their order and land after
    // the shapes already here. The emptied group itself is not deleted.
    while (esShapeBase* member = group->GetFirstMember())
    {
        group->Unlink(member);
        LinkLast(member);
    }
    SetModifiedFlags(0);
}

// An empty canvas counts as fully selected and gives 1.
int esCanvas::IsSelectedAllItems() const
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (!s->m_nObjKey) return 0;
    return 1;
}

// A nonzero result from fn stops the walk. The next shape is read after fn returns, so fn must not
// unlink or delete the shape it is given.
void esCanvas::EnumSelectedItem(const std::function<int(esShapeBase*)>& fn) const
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && fn(s)) return;
}

void esCanvas::GetGrapColors(zArray<DWORD>* colors, DWORD request) const
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->GetColors(colors, request)) return;
}

void esCanvas::ToFixColor(const esColorScheme* scheme)
{
    EnumSelectedItem([scheme](esShapeBase* s) {
        s->ToFixColor(scheme);
        return 0;
    });
}

void esCanvas::CollectStyles(esStyleSheet* sheet) const
{
    esContainer::CollectStyles(sheet);
    if (m_pRole) m_pRole->CollectStyles(sheet);
}

int esCanvas::OnMessage(esMessage* msg, DWORD pass)
{
    // The role sees the message before the shapes do. Its answer only marks the canvas as
    // modified; the value returned is that of the container.
    if (m_pRole && m_pRole->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esContainer::OnMessage(msg, pass);
}

void esCanvas::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // Shapes already here stay, and the copies go after them. The offset and the host are not
    // taken from the source.
    if (!src || src == this || !src->isKindOf(esCanvas::ID())) return;
    const esCanvas* source = static_cast<const esCanvas*>(src);
    esRole* held = nullptr;
    if (esCopyRoleToSheet(exchanger, source->m_pRole, held)) AttachRole(held);
    m_dwBackground = source->m_dwBackground;
    m_dwFlags = source->m_dwFlags;
    CopyRefLineOption(m_refLine, source->m_refLine);
    m_refLine.SetLines(1, source->m_refLine.GetLines(1));
    m_refLine.SetLines(0, source->m_refLine.GetLines(0));
    m_rcBorder = source->m_rcBorder;
    // A custom frame's outline is stored and compared like the rectangle; a copy without it
    // would be a different frame.
    m_customPts = source->m_customPts;
    m_matrix = source->m_matrix;
    esPtrExchanger::SetObjNumber(source->GetFirstChild());
    esPtrExchanger links;
    for (esShapeBase* s = source->GetFirstChild(); s; s = s->GetNext())
    {
        auto* copy = static_cast<esShapeBase*>(CreateObject(s->type()));
        AddItem(copy, 1);
        copy->CopyFrom(s, exchanger);
        links.Add(copy);
    }
    // Links are settled only after the loop, when every copy exists, since a shape can refer to
    // one that is copied later.
    links.SwapIndexToPtr(exchanger ? exchanger->GetDestSheet() : nullptr, nullptr);
    SetModifiedFlags(0);
}

// True for a canvas directly in a list of type ES_TYPE_CANVASLIST, not the first there and without
// a host; the text and OLE kinds of list have no float boxes.
int esCanvas::IsFloatBox() const
{
    const esObject* parent = GetParent();
    return m_pPrev && !m_pHost && parent && parent->isKindOf(esCanvasList::ID()) && parent->type() == ES_TYPE_CANVASLIST
               ? 1
               : 0;
}

esCanvas* esCanvas::GetNextBox(int prev) const
{
    esCanvasList* list = GetOwnList(0);
    if (!list) return nullptr;
    // Round the list, past the page's own layer, until back at this canvas.
    const esCanvas* c = this;
    for (;;)
    {
        c = prev ? c->m_pPrev : c->m_pNext;
        if (!c) c = prev ? list->m_pLast : list->m_pFirst;
        // Tested before the first-canvas check, so the walk ends even when it starts from the
        // first canvas and finds no other. With the layers L, A and B, the next after B passes L
        // and gives A.
        if (c == this) return nullptr;
        if (c != list->m_pFirst) return const_cast<esCanvas*>(c);
    }
}

int esCanvas::IsDeletable() const
{
    if (!GetParent()) return 1;
    if (IsFixed()) return 0;
    // A large hosted canvas with shapes cannot be deleted while it has an active shape. Both sides
    // must exceed 2000: one of 2000 by 5000 is always deletable here.
    if (m_pHost && GetFrameType() == 1 && GetFirstChild() && m_rcBorder.Width() > 2000 && m_rcBorder.Height() > 2000)
        return GetActive() ? 0 : 1;
    return 1;
}

// Null means the canvas is gone and the caller's pointer is dead; otherwise the canvas itself
// comes back, still alive.
esObject* esCanvas::DeleteSlef(int, int keep)
{
    if (keep) return this;
    if (esObject* parent = GetParent())
    {
        Detach();
        // The page's own layer stays in its list: deleting it there would leave the list pointing
        // at freed memory.
        if (GetParent()) return this;
        parent->SetModifiedFlags(0);
    }
    delete this;
    return nullptr;
}

esCanvasList* esCanvas::GetOwnList(int up) const
{
    esObject* parent = GetParent();
    // A direct parent settles the answer, even when it is no list and the result is null. Only a
    // canvas without a parent climbs through its host.
    if (parent) return parent->isKindOf(esCanvasList::ID()) ? static_cast<esCanvasList*>(parent) : nullptr;
    if (!up) return nullptr;
    const esCanvas* owner = GetOwnCanvas();
    // A host chain that came back to this canvas holds no list.
    return owner && owner != this ? owner->GetOwnList(1) : nullptr;
}

esCanvas* esCanvas::GetOwnCanvas() const
{
    if (!m_pHost) return nullptr;
    // Starts above the host, because the host's own canvas is this one; the first embedder or
    // anchor further up gives the enclosing canvas.
    for (esObject* o = m_pHost->GetParent(); o; o = o->GetParent())
    {
        if (o->type() == 64 && o->isKindOf(esEmbedder::ID())) return static_cast<esEmbedder*>(o)->GetCanvas();
        if (o->type() == 129 && o->isKindOf(esCvsAnchor::ID())) return static_cast<esCvsAnchor*>(o)->GetCanvas();
    }
    return nullptr;
}

esCanvas* esCanvas::GetFixedCanvas() const
{
    esCanvasList* list = GetOwnList(1);
    esCanvas* first = list ? list->GetFirst() : nullptr;
    return first && first->IsFixed() ? first : nullptr;
}

void esCanvas::SetModifiedFlags(int force)
{
    // While a text controller is set (bit 0x4, see OnSetTextUI), a change is noted on the canvas
    // alone and does not go through the container.
    if (m_wState & 0x4)
        m_bModified = 1;
    else
        esContainer::SetModifiedFlags(force);
    InvalidateState();
}

int esCanvas::IsInvisiable() const
{
    if (!m_pHost) return 0;
    esObject* text = m_pHost->GetParent();
    // A host that stands in no text cannot be seen.
    if (!text) return 1;
    return text->isKindOf(esText::ID()) && static_cast<esText*>(text)->IsInvisiable(1) ? 1 : 0;
}

int esCanvas::IsVisibleIllustration() const
{
    if (!m_pHost) return 0;
    for (esObject* o = m_pHost->GetParent(); o; o = o->GetParent())
    {
        if (o->Is(4) && o->isKindOf(esPara::ID()) && static_cast<esPara*>(o)->IsHidden()) return 0;
        if (o->Is(ES_TYPE_CANVAS) && o->isKindOf(esCanvas::ID()))
            return o != this ? static_cast<esCanvas*>(o)->IsVisibleIllustration() : 1;
    }
    return 1;
}

void esCanvas::SetModifiesForHost()
{
    if (!m_pHost || m_pHost->IsModified()) return;
    m_pHost->SetModifiedFlags(m_pHost->isKindOf(esCvsAnchor::ID()) ? 1 : 0);
}

void esCanvas::OnSetTextUI(esObject* controller)
{
    if (!m_pHost) return;
    if (controller)
    {
        SetState(0x4);
        return;
    }
    if (!(m_wState & 0x4)) return;
    // The pending change goes to the host before the bits are removed, as 0x8 is the only sign of
    // it here.
    if (m_wState & 0x8) SetModifiesForHost();
    RemoveState(0x4 | 0x8);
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
    list->GetStae()->SetActive(this);
    return 1;
}

int esCanvas::SetFocus()
{
    esCanvasList* list = GetOwnList(1);
    // 0 also means the canvas already had the focus; 1 is returned only when the focus was asked
    // to move.
    if (!list || list->IsFocused(this)) return 0;
    list->ReseCanvas(this);
    return 1;
}

int esCanvas::InvalidateState()
{
    esCanvasList* list = GetOwnList(1);
    return list ? list->GetStae()->Invalidate(this) : 0;
}

esSelState* esCanvas::State()
{
    esCanvasList* list = GetOwnList(1);
    return list ? list->GetStae()->GetState(this) : nullptr;
}

esAcmeList* esCanvas::GetAcmeList()
{
    esCanvasList* list = GetOwnList(1);
    return list ? list->GetStae()->GetAcmeList(this) : nullptr;
}

// ---------------------------------------------------------------- esCanvasList

esCanvasList::esCanvasList() : m_pFirst(nullptr), m_pLast(nullptr), m_pState(nullptr)
{
    m_wType = ES_TYPE_CANVASLIST_TEXT;
    m_pState = new esCanvasState(this);
}

void esCanvasListDelete::operator()(esCanvasList* list) const
{
    delete list;
}

esCanvasList::~esCanvasList()
{
    // A canvas in text goes with its host.
    RemoveAllItems();
    // Deleted after the canvases, since they reach the state through GetStae() without a null
    // test.
    delete m_pState;
}

ZOBJECT_IDENTITY(esCanvasList, esGraphObject)

void esCanvasList::RecalcLayout()
{
    zRect all(0, 0, 0, 0);
    bool any = false;
    for (esCanvas* canvas = m_pFirst; canvas; canvas = canvas->m_pNext)
    {
        const zRect& r = canvas->GetSolidRect(1);
        // The first canvas sets the rectangle instead of being joined to the zero one, which would
        // pull in the origin: a single canvas from 100 to 200 gives 100 to 200, not 0 to 200. An
        // empty list gives all zeros.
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
    // The list gets its first canvas here, so the fallback to m_pFirst in GetActive has something
    // to return.
    if (!m_pFirst) Append(new esCanvas);
    ReseCanvas(m_pFirst);
}

void esCanvasList::Append(esCanvas* canvas)
{
    Insert(canvas, nullptr, 0);
}

esCanvas* esCanvasList::GetActive(int which) const
{
    esCanvas* canvas = which ? m_pState->GetActive() : m_pState->GetCanvas();
    return canvas ? canvas : m_pFirst;
}

int esCanvasList::IsFocused(const esCanvas* canvas) const
{
    return m_pState->IsFocused(canvas);
}

void esCanvasList::ReseCanvas(esCanvas* canvas)
{
    m_pState->ReseCanvas(canvas);
}

int esCanvasList::CancelSelect(int leave)
{
    esCanvas* canvas = m_pState->GetCanvas();
    if (!canvas) return 0;
    int cleared = 0;
    if (canvas->GetActive())
    {
        canvas->SetSelObj(nullptr, 3);
        cleared = 1;
    }
    // With leave set, the result is that of the state object, and whether a selection was cleared
    // is not reported.
    return leave ? m_pState->CanceActiveCanvas(1) : cleared;
}
