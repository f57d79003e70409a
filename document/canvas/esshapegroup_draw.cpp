// A shape group's drawing: in the editor (over every cell of a repeat group), through a caller's
// function, and into the play-mode scene.
#include "document/canvas/esshapegroup.h"

#include <vector>
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseggrouprect.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Presentation bits that make a group a subject the audience can drag in a slideshow.
const WORD kPresentCoreBits = 0x00FF;

int IsGroupControlMember(const esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_CONTROL);
}
} // namespace

void esShapeGroup::Render(esRender* render)
{
    if (!render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    const UINT state = g ? g->Save() : 0;
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    if (g && !m.IsIdentity()) g->MultiplyTransform(&m);
    // Under a layer the members' own drawing may go back to the group's place.
    const int point = g && (m_dwFlags & ES_GROUP_LAYER) && !render->IsToolMode() ? g->PushDrawPoint() : -1;
    render->EnterGroup();
    if (m_pRepeater && (m_dwFlags & ES_GROUP_REPEAT))
        m_pRepeater->Draw(this, render);
    else
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        {
            if (IsGroupControlMember(s)) continue;
            // A tool's preview leaves out the members marked to hide in it.
            if (render->IsToolMode() && (s->m_dwFlags & ES_SHAPE_HIDDEN_TOOL)) continue;
            s->Draw(render);
        }
    render->LeaveGroup();
    if (point >= 0) g->PopupDrawPoint(point);
    if (g) g->Restore(state);
}

void esShapeGroup::DrawForInternal(esRender* render, Gdiplus::Matrix* matrix, const esDrawInternalFn& fn)
{
    Gdiplus::Matrix total;
    GetMatrixEx(total);
    if (matrix) total.Multiply(matrix, Gdiplus::MatrixOrderAppend);
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        // Each member gets its own copy of the function.
        const esDrawInternalFn copy = fn;
        s->DrawForInternal(render, &total, copy);
    }
}

elfSubject* esShapeGroup::Load(elfPage* page, elfSubject* parent)
{
    if (!page) return parent;
    int loadable = 0;
    for (esShapeBase* s = m_pFirstMember; s && !loadable; s = s->m_pNext) loadable = s->IsLoadable();
    if (!loadable) return parent;
    RECT solid = GetSolidRect(1);
    elfSubject* subject = page->NewSubj(this, parent, &solid, 1, m_pRole);
    if (!subject) return parent;
    subject->MarkProperty(m_presentFlags);
    if (m_presentFlags & kPresentCoreBits)
        if (auto* play = dynamic_cast<elfPPage*>(page)) play->AddCoreObject(parent, subject, (WORD)(m_presentFlags & 0xFFFE));
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    if (esSegGroupRect* rect = GetRectObject())
    {
        RECT own = rect->GetRect();
        subject->SetRectB(&own, &m);
    }
    if (!m_pRepeater || !(m_dwFlags & ES_GROUP_REPEAT))
    {
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
            if (s->IsLoadable()) s->Load(page, subject);
        return subject;
    }
    // Each cell of the grid plays the members once, moved to the cell.
    m_pRepeater->Load(this, page, subject);
    return subject;
}
