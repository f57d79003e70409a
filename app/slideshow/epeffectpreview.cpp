// The effect chooser's live preview.
#include "app/slideshow/epeffectpreview.h"

#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/tprokpr.h"
#include "ui/controls/xmemdc.h"

EffectPreview::EffectPreview(epPreviewTarget* target)
    : m_pTarget(target), m_pKeeper(target ? target->GetPreviewKeeper() : nullptr)
{
    if (m_pKeeper) m_pKeeper->InitPreview(m_nFirst, m_nLast, &m_box);
    // The previewed acts are left out of the kept page and drawn over it.
    for (UINT i = 0; i < m_box.GetCount(); i++)
        if (eaAct* act = m_box[i]) act->SetBoxIdx(1);
    m_nCurrent = m_nLast;
}

EffectPreview::~EffectPreview()
{
    for (UINT i = 0; i < m_box.GetCount(); i++)
        if (eaAct* act = m_box[i]) act->SetBoxIdx(0);
    delete m_pBack;
}

void EffectPreview::ApplyEffect(const tag_ANIMAT_EFFECT& tag)
{
    // No selected effect: nothing plays, and the keeper keeps its frame.
    if (m_box.IsEmpty()) return;
    for (UINT i = 0; i < m_box.GetCount(); i++)
    {
        eaAct* act = m_box[i];
        eaActor* actor = act ? act->GetActor() : nullptr;
        if (!actor) continue;
        actor->exSetEffect(tag.ToDword());
        actor->InitializeShow();
    }
    m_nCurrent = m_nFirst;
    if (m_pKeeper) m_pKeeper->SetActiveFrame(m_nFirst);
}

void EffectPreview::Step()
{
    if (m_box.IsEmpty() || m_nCurrent > m_nLast || !m_pTarget) return;
    for (UINT i = 0; i < m_box.GetCount(); i++)
        if (eaAct* act = m_box[i]) act->SetFrameEx(m_nCurrent);
    CWnd* wnd = m_pTarget->GetPreviewWindow();
    if (!wnd || !wnd->GetSafeHwnd()) return;
    RECT area{};
    wnd->GetClientRect(&area);
    // A client DC outside a paint: what is drawn reaches the window when the DC is released.
    CClientDC client(wnd);
    client.SetMapMode(MM_TEXT);
    if (!m_pBack)
    {
        xMemDC back(&client, &area);
        if (!back.GetSafeHdc()) return;
        back.SetAsAnisotropic();
        m_pTarget->DrawPreviewPage(&back, 3);
        m_pBack = back.DetachBmp();
    }
    xMemDC frame(&client, &area);
    if (!frame.GetSafeHdc()) return;
    frame.FillBack(m_pBack);
    frame.SetAsAnisotropic();
    m_pTarget->DrawPreviewPage(&frame, 4);
    frame.SetMapMode(MM_TEXT);
    frame.EndPaint();
    m_nCurrent++;
}
