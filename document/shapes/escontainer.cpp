// Shape owners: the container's list, rectangles and factory, and the shape box's drawing, scene
// loading and storage.
#include "document/shapes/escontainer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "base/zarchive.h"
#include "base/zlinks.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapelink.h"
#include "document/shapes/esshapeole.h"
#include "document/shapes/esshapepath.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstyleinternal.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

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
    // A canvas must not keep leading with a shape it no longer holds: it stops leading while the
    // shape still exists (during destruction this is no canvas any more, and asks nothing).
    esCanvas* canvas = isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(this) : nullptr;
    if (canvas && canvas->GetActive()) canvas->SetActive(nullptr);
    for (esShapeBase* s = m_pFirst; s;)
    {
        esShapeBase* next = s->m_pNext;
        s->SetParent(nullptr);
        delete s;
        s = next;
    }
    m_pFirst = m_pLast = nullptr;
    if (canvas) canvas->InvalidateState();
}

int esContainer::GetChildCount() const
{
    int n = 0;
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext) n++;
    return n;
}

zLinks<esShapeBase> esContainer::Children()
{
    return {&esShapeBase::m_pNext, &esShapeBase::m_pPrev, m_pFirst, m_pLast};
}

void esContainer::LinkLast(esShapeBase* shape)
{
    if (!shape) return;
    Children().AtTail(shape);
    shape->SetParent(this);
}

void esContainer::Insert(esObject* obj, esObject* other, int after)
{
    if (!obj || !obj->isKindOf(esShapeBase::ID())) return;
    esShapeBase* shape = static_cast<esShapeBase*>(obj);
    esShapeBase* at = other && other->GetParent() == this && other->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(other) : nullptr;
    Children().Insert(at, shape, after != 0);
    shape->SetParent(this);
}

void esContainer::LinkFirst(esShapeBase* shape)
{
    if (!shape) return;
    Children().AtEnd(shape, false);
    shape->SetParent(this);
}

void esContainer::Unlink(esShapeBase* shape)
{
    if (!shape || shape->GetParent() != this) return;
    Children().Unlink(shape);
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
    case ES_TYPE_SHAPE_HOLDER:
        return new esShapeHolder();
    case ES_TYPE_SHAPE_LINK:
        return new esShapeLink();
    case ES_TYPE_SHAPE_CONTROL:
        return new esShapeControl();
    default:
        zApiThrowMemoryException();
        return nullptr;
    }
}

esSegList* esContainer::add_path(esShapePath* path, int reverse)
{
    esSegList* list = nullptr;
    if (path)
    {
        list = path->GetFirstList();
        if (reverse && list) list->MirrPts();
    }
    else
    {
        path = new esShapePath();
        list = new esSegList();
        path->AddSegList(list);
    }
    LinkLast(path);
    return list;
}

esShapePath* esContainer::get_path(int last)
{
    esShapeBase* end = last ? m_pLast : m_pFirst;
    if (!end || !end->isKindOf(esShapePath::ID())) return nullptr;
    end->Detach();
    return static_cast<esShapePath*>(end);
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
    RECT rect = parent ? (RECT)parent->GetRect() : RECT{0, 0, 0, 0};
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
        // Numbered first, so that controls and connectors store the numbers of their targets.
        ar.WriteDWord(esPtrExchanger::SetObjNumber(m_pFirst));
        for (esShapeBase* s = m_pFirst; s; s = s->m_pNext) s->Serialize(ar, sheet, passed);
        return;
    }
    RECT ignored;
    ar >> ignored;
    esPtrExchanger exchanger;
    const DWORD count = ar.ReadDWord();
    // Every child record holds at least its type code: a count beyond what is left is damage,
    // found before anything is made.
    if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    for (DWORD i = 0; i < count; i++)
    {
        std::unique_ptr<esObject> made(CreateObject(ar.ReadWord()));
        // A kind this build cannot hold as a shape yet is damage here, like an unknown code.
        if (!made || !made->isKindOf(esShapeBase::ID())) zApiThrowMemoryException();
        auto* shape = static_cast<esShapeBase*>(made.get());
        // A child joins only once it is whole: a truncated one is dropped with the exception.
        shape->Serialize(ar, sheet, passed);
        AddItem(shape);
        made.release();
        exchanger.Add(shape);
    }
    exchanger.SwapIndexToPtr(sheet, nullptr);
    RecalcLayout();
    const RECT content = GetSolidRect(0);
    if (content.left != 0 || content.top != 0)
    {
        // The far left or top end of the range has no opposite: the move stops one short.
        Move((int)std::min<INT64>(-(INT64)content.left, INT_MAX), (int)std::min<INT64>(-(INT64)content.top, INT_MAX));
        RecalcLayout();
    }
    SetModifiedFlags(0);
}

void esShapeBox::Move(int dx, int dy)
{
    const Gdiplus::Matrix m(1, 0, 0, 1, (Gdiplus::REAL)dx, (Gdiplus::REAL)dy);
    for (esShapeBase* s = m_pFirst; s; s = s->m_pNext) s->AppendMatrix(&m, nullptr);
}

void esShapeBox::OnDraw(eg_gui::GDC* dc, RECT* target, esStyleSheet* sheet, int wideCell, int byHeight)
{
    if (!dc || !target) return;
    const zRect content = GetSolidRect(1);
    int cw = (int)(((INT64)content.right - content.left) / 100);
    int ch = (int)(((INT64)content.bottom - content.top) / 100);
    if (cw == 0 && ch == 0) return;
    const int w = target->right - target->left;
    const int h = target->bottom - target->top;
    // An empty cell has no scale to fit into.
    if (w <= 0 || h <= 0) return;
    const int dpi = zApiGetDIP();
    POINT origin{target->left + 1, target->top + 1};
    const double ry = (double)ch / h;
    int scale = 100;
    if (byHeight)
    {
        if (wideCell)
            scale = (int)std::floor(100.0 / (std::max((double)cw / (2.0 * h), ry) + 0.01));
        else
        {
            // Content under 100 units high gives no height to fit.
            if (ry <= 0) return;
            scale = (int)std::floor(100.0 / ry);
        }
        scale = std::min(scale, dpi);
    }
    else
        scale = std::min((int)std::floor(100.0 / (std::max((double)cw / w, ry) + 0.01)), 2 * dpi);
    // Content far larger than the cell comes out below one unit of scale: nothing to see.
    if (scale <= 0) return;
    const float k = 100.0f / (float)scale;
    cw = (int)std::floor((float)cw / k);
    ch = (int)std::floor((float)ch / k);
    if (!byHeight) origin.x += (w - cw) / 2;
    origin.y += (h - ch) / 2;

    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(10000, 10000);
    dc->SetViewportExt(scale, scale);
    dc->SetViewportOrg(origin.x, origin.y);
    // The render draws at the scale of these extents but sets its own extents to 1:1 when it
    // makes its graphics, so a window origin would act in pixels: the content's corner is
    // taken to the viewport origin by the graphics' transform instead.
    dc->SetWindowOrg(0, 0);
    {
        // The sheet's first scheme, else the default palette.
        const esColorScheme fallback;
        const esColorScheme* scheme = sheet && sheet->m_colorSheet.GetCount() ? sheet->m_colorSheet.GetStyleObj(0) : nullptr;
        esPageRender render(dc, sheet);
        render.SetModeFlags(render.GetModeFlags() | ES_MODE_TOOL);
        RECT page{0, 0, 6300, 0xFFFFFFF};
        render.SetPageRect(&page);
        render.SetColorScheme(scheme ? scheme : &fallback);
        if (eg_graphics::egGraphics* g = render.GetGraphics(0))
        {
            g->TranslateTransform((Gdiplus::REAL)-content.left, (Gdiplus::REAL)-content.top);
            g->BeginDraw();
            Draw(&render);
            g->EndDraw();
        }
        render.ReleaseGraphics();
    }
    dc->RestoreDC(saved);
}
