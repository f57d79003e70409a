// Shape owners: the container's list, rectangles and factory, and the shape box's drawing, scene
// loading and storage.
#include "document/shapes/escontainer.h"

#include <algorithm>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/esshapedime.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapeole.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/eggraphics.h"

const WCHAR esContainer::classid_esContainer[] = u"esContainer";
const WCHAR esShapeBox::classid_esShapeBox[] = u"esShapeBox";

ZOBJECT_IDENTITY(esContainer, esGraphObject)
ZOBJECT_IDENTITY(esShapeBox, esContainer)

namespace
{
// Grows into by r; the first rectangle starts the union.
void ContainerUnite(zRect& into, const zRect& r, bool& any)
{
    if (!any)
        into = r;
    else
        into.Union(r);
    any = true;
}
} // namespace

// ---------------------------------------------------------------- esContainer

esContainer::esContainer() : m_pFirst(nullptr), m_pLast(nullptr)
{
    m_wType = ES_TYPE_CONTAINER;
}

esContainer::~esContainer()
{
    RemoveAllItems();
}

void esContainer::RemoveAllItems()
{
    for (esShapeBase* s = m_pFirst; s;)
    {
        esShapeBase* next = s->m_pNext;
        s->SetParent(nullptr);
        delete s;
        s = next;
    }
    m_pFirst = m_pLast = nullptr;
}

int esContainer::GetChildCount() const
{
    int n = 0;
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext) n++;
    return n;
}

void esContainer::LinkLast(esShapeBase* shape)
{
    if (!shape) return;
    shape->m_pNext = nullptr;
    shape->m_pPrev = m_pLast;
    (m_pLast ? m_pLast->m_pNext : m_pFirst) = shape;
    m_pLast = shape;
    shape->SetParent(this);
}

void esContainer::Insert(esObject* obj, esObject* other, int after)
{
    if (!obj || !obj->isKindOf(esShapeBase::ID())) return;
    esShapeBase* shape = static_cast<esShapeBase*>(obj);
    esShapeBase* at = other && other->GetParent() == this && other->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(other) : nullptr;
    esShapeBase* before = after ? (at ? at->m_pNext : m_pFirst) : at;
    if (!before)
    {
        LinkLast(shape);
        return;
    }
    shape->m_pNext = before;
    shape->m_pPrev = before->m_pPrev;
    (shape->m_pPrev ? shape->m_pPrev->m_pNext : m_pFirst) = shape;
    before->m_pPrev = shape;
    shape->SetParent(this);
}

void esContainer::LinkFirst(esShapeBase* shape)
{
    if (!shape) return;
    shape->m_pPrev = nullptr;
    shape->m_pNext = m_pFirst;
    (m_pFirst ? m_pFirst->m_pPrev : m_pLast) = shape;
    m_pFirst = shape;
    shape->SetParent(this);
}

void esContainer::Unlink(esShapeBase* shape)
{
    if (!shape || shape->GetParent() != this) return;
    (shape->m_pPrev ? shape->m_pPrev->m_pNext : m_pFirst) = shape->m_pNext;
    (shape->m_pNext ? shape->m_pNext->m_pPrev : m_pLast) = shape->m_pPrev;
    shape->m_pNext = shape->m_pPrev = nullptr;
}

void esContainer::CollectStyles(esStyleSheet* sheet) const
{
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext) s->CollectStyles(sheet);
}

int esContainer::OnMessage(esMessage* msg, DWORD pass)
{
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext)
        if (s->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

esObject* esContainer::CreateObject(WORD type) const
{
    switch (type)
    {
    case ES_TYPE_SHAPE_LINE:
        return new esShapeLine();
    case ES_TYPE_SHAPE_CAP:
        return new esShapeCap();
    case ES_TYPE_SHAPE_PATH:
        return new esShapePath();
    case ES_TYPE_SHAPE_OLE:
        return new esShapeOle();
    case ES_TYPE_SHAPE_GROUP:
        return new esShapeGroup();
    case ES_TYPE_SHAPE_DIME:
        return new esShapeDime();
    default:
        // Holders, links and controls are not built yet:
        // a record naming one cannot be read.
        zApiThrowMemoryException();
        return nullptr;
    }
}

void esContainer::RecalcLayout()
{
    zRect shapes(0, 0, 0, 0), controls(0, 0, 0, 0);
    bool anyShape = false, anyControl = false;
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext)
    {
        const zRect& r = s->GetSolidRect(1);
        if (s->Is(ES_TYPE_SHAPE_CONTROL))
            ContainerUnite(controls, r, anyControl);
        else
            ContainerUnite(shapes, r, anyShape);
    }
    RECT solid = anyShape ? shapes : controls;
    RECT bounding = solid;
    SetSolidRect(&solid);
    SetBoundingRect(&bounding);
}

// ---------------------------------------------------------------- esShapeBox

void esShapeBox::AddItem(esShapeBase* shape)
{
    LinkLast(shape);
}

void esShapeBox::Render(esRender* render)
{
    if (!render) return;
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext)
    {
        const zRect& r = s->GetSolidRect(1);
        const RECT rect = r;
        if (render->IsVisible(&rect)) s->Draw(render);
    }
}

void esShapeBox::Draw(esRender* render)
{
    if (!render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    const int point = g ? g->PushDrawPoint() : -1;
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext)
        if (!s->Is(ES_TYPE_SHAPE_CONTROL)) s->Draw(render);
    if (g) g->PopupDrawPoint(point);
}

void esShapeBox::Load(elfPage* scene, elfSubject* parent)
{
    if (!m_pFirst || !scene) return;
    RECT rect = parent ? parent->GetRect() : RECT{0, 0, 0, 0};
    elfSubject* subject = scene->NewSubj(this, parent, &rect, 1);
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext)
        if (s->IsLoadable()) s->Load(scene, subject);
}

void esShapeBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    const WORD passed = (WORD)(flags | 2);
    if (ar.IsStoring())
    {
        const RECT rect = GetSolidRect(1);
        ar << rect;
        ar.WriteDWord((DWORD)GetChildCount());
        for (esShapeBase* s = m_pFirst; s; s = s->m_pNext) s->Serialize(ar, sheet, passed);
        return;
    }
    RECT ignored;
    ar >> ignored;
    const DWORD count = ar.ReadDWord();
    for (DWORD i = 0; i < count; i++)
    {
        // The factory refuses every kind it does not build.
        auto* shape = static_cast<esShapeBase*>(CreateObject(ar.ReadWord()));
        AddItem(shape);
        shape->Serialize(ar, sheet, passed);
    }
    RecalcLayout();
    SetModifiedFlags(0);
}
