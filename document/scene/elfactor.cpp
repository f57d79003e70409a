// Animated subjects: the actor that ties a page object to its role, and its drawing through the
// frames of its act (overall or part by part), the editor's draw-mode rule and the hit test of
// clickable acts.
#include "document/scene/elfscene.h"

#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/tagent.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// The child walk of a batched show, the same on both surfaces: a marked subject is one part of
// the batch, a text spreads its characters over the batch, any other subject or content shows
// whole at the frame's moment. A plain content keeps the actor's opacity: the frame only decides
// whether it shows; a subject takes the frame's.
template <class Page, class Surface, class Sources, class Frame, class ItemOf>
void ElfActorWalk(const std::vector<WORD>& children, ItemOf itemOf, Page* page, Surface* surface, Sources& sources,
                  Frame& frame, DWORD opacity, DWORD replacement)
{
    for (WORD index : children)
    {
        elfItem* item = itemOf(index);
        if (!item) continue;
        if (item->isKindOf(elfSubject::ID()))
        {
            auto* s = static_cast<elfSubject*>(item);
            if (s->IsMarkedObj())
            {
                s->BatchRender(page, surface, &frame, opacity, replacement);
                continue;
            }
            if (!frame.BeginOverallShow()) continue;
            DWORD a = opacity, e = replacement;
            frame.GetColorInfo(a, e);
            if (a) s->Render(page, surface, a, e);
            frame.EndShow();
        }
        else if (item->isKindOf(elfAttribute::ID()))
            static_cast<elfAttribute*>(item)->GetAttribute(page, surface, &sources, opacity, replacement);
        else if (item->isKindOf(elfBaseText::ID()))
            static_cast<elfBaseText*>(item)->BatchRender(&frame, page, surface, &sources, opacity, replacement);
        else if (item->isKindOf(elfContent::ID()))
        {
            if (!frame.BeginOverallShow()) continue;
            DWORD a = opacity, e = replacement;
            if (frame.GetColorInfo(a, e))
                static_cast<elfContent*>(item)->Render(page, surface, &sources, opacity, replacement);
            frame.EndShow();
        }
    }
}
} // namespace

elfActor::elfActor(esObject* obj, const RECT* rect, esRole* role) : elfSubject(obj, rect), m_pRole(role)
{
    m_wKind = 178;
    if (role) m_pActor = new eaActor(this, role);
    // The agent was made before the actor, and only an agent with an actor gets its act.
    if (m_pAgent) m_pAgent->MakeActObject();
}

elfActor::elfActor(const elfActor* source) : elfSubject(source->m_pOwner, 0), m_pRole(source->m_pRole)
{
    m_wKind = 178;
    m_nExType = source->m_nExType;
    m_nCutFlags = source->m_nCutFlags;
    if (source->m_pActor)
    {
        m_pActor = new eaActor(this, source->m_pActor->GetRole());
        m_pActor->InitializeShow();
    }
}

elfActor::~elfActor()
{
    delete m_pActor;
}

eaAct* elfActor::GetAct() const
{
    return m_pActor ? m_pActor->GetAct() : nullptr;
}

void elfActor::SetExType(int type)
{
    m_nExType = type;
    if (eaAct* act = GetAct()) act->SetExType(type);
}

void elfActor::UpdateFrame(elfPage* page)
{
    eaAct* act = m_pAgent ? m_pAgent->GetAct() : nullptr;
    if (!act || !act->IsModified(1)) return;
    if (auto* play = dynamic_cast<elfPPage*>(page)) play->SetUpFlagsBy(this);
}

elfSubject* elfActor::Clone(elfPPage* page)
{
    auto* clone = new elfActor(this);
    clone->CopyFrom(page, this);
    if (!page || page->InsertSubject(clone) == 0xFFFF)
    {
        // Nobody took it: it would be lost.
        delete clone;
        return nullptr;
    }
    return clone;
}

void elfActor::PushMatrixB(elfFrame& frame) const
{
    if (!m_pAgent->Is(TAgent::kMatrixB)) return;
    Gdiplus::Matrix b;
    m_pAgent->GetMatrixB(b);
    frame.Multiply(&b);
}

int elfActor::ObjectCount(elfPage* page)
{
    if (m_nObjectCount < 0)
        m_nObjectCount = (short)std::min(GetBatchObjectCount(page), (int)SHRT_MAX);
    return m_nObjectCount;
}

// ---------------------------------------------------------------- Direct2D

void elfActor::RenderElements(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    eaAct* act = m_pAgent ? m_pAgent->GetAct() : nullptr;
    if (!opacity || !act || act->IsInvisible() || !D2DRenderTarget::IsValid(target)) return;
    const int count = ObjectCount(page);
    elfRenderFrame frame(m_pActor, act, page, target);
    if (frame.OnPreShow(count))
    {
        // Only the transform of the target changes inside the walk.
        D2DMatrix saved;
        target->GetTransform(&saved);
        // The frame's builders map the parts through matrix B.
        PushMatrixB(frame);
        BatchWalk(page, target, frame, opacity, replacement);
        target->SetTransform(saved);
        return;
    }
    if (!frame.BeginOverallShow()) return;
    frame.GetColorInfo(opacity, replacement);
    elfSubject::RenderElements(page, target, opacity, replacement);
    frame.EndShow();
}

void elfActor::BatchWalk(elfPPage* page, D2DRenderTarget* target, elfRenderFrame& frame, DWORD opacity,
                         DWORD replacement)
{
    D2D_SOURCES sources(this);
    ElfActorWalk(m_children, [this](WORD i) { return Item(i); }, page, target, sources, frame, opacity, replacement);
}

// ---------------------------------------------------------------- GDI+

void elfActor::OnRender(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement)
{
    eaAct* own = GetAct();
    const draw_mode mode = painter ? painter->GetDrawMode() : 0;
    if (mode > 2 && own && own->GetBoxIdx() == 1)
    {
        if (mode != 4) return;
        painter->SetDrawMode(2);
        try
        {
            elfSubject::OnRender(page, painter, opacity, replacement);
        }
        catch (...)
        {
            painter->SetDrawMode(4);
            throw;
        }
        painter->SetDrawMode(4);
        return;
    }
    elfSubject::OnRender(page, painter, opacity, replacement);
}

void elfActor::RenderElements(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement)
{
    if (!opacity || !painter || (m_pActor && m_pActor->IsInvisible())) return;
    eaAct* act = m_pAgent ? m_pAgent->GetAct() : nullptr;
    if (!act || !act->IsVisible()) return;
    const int count = ObjectCount(page);
    elfPainterFrame frame(m_pActor, act, page, painter);
    if (frame.OnPreShow(count))
    {
        eg_graphics::egGraphics* g = painter->GetGraphics(0);
        if (!g) return;
        const UINT state = g->Save();
        // The frame's builders map the parts through matrix B.
        PushMatrixB(frame);
        try
        {
            BatchWalk(page, painter, frame, opacity, replacement);
        }
        catch (...)
        {
            g->Restore(state);
            throw;
        }
        g->Restore(state);
        return;
    }
    if (!frame.BeginOverallShow()) return;
    frame.GetColorInfo(opacity, replacement);
    elfSubject::RenderElements(page, painter, opacity, replacement);
    frame.EndShow();
}

void elfActor::BatchWalk(elfPage* page, esPainter* painter, elfPainterFrame& frame, DWORD opacity,
                         DWORD replacement)
{
    GDIP_SOURCES sources(this);
    ElfActorWalk(m_children, [this](WORD i) { return Item(i); }, page, painter, sources, frame, opacity, replacement);
}

// ---------------------------------------------------------------- hit test

void elfActor::HittestElements(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags, DWORD opacity)
{
    eaAct* act = m_pAgent ? m_pAgent->GetAct() : nullptr;
    if (!IsVisible() || !act) return;
    if (!act->IsVisible())
    {
        // A hidden act still answers while its film is armed for a click.
        eaFilm* film = act->GetFilm();
        if (!film || !(film->GetPlayState() & eaFilm::kArmed)) return;
    }
    if (m_nObjectCount > 1 && act->InBatchSending()) return;
    D2DMatrix local = m;
    local.Multiply(&act->GetShowMatrix(), 0);
    if ((flags & 8) && act->IsClickable())
    {
        m_pAgent->MultiplyMatrixB(&local, 0);
        if (m_pAgent->IsPtInRectB(tag.GetPoint(local))) tag.SetActorHit(this, act, local, m_pAgent->GetRectB());
        return;
    }
    if (act->IsVisible()) elfSubject::HittestElements(tag, local, flags, opacity);
}
