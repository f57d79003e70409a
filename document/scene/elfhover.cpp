// The focus controller: what the page records of its focused subject and how it is hit.
#include "document/scene/elfhover.h"

#include "document/animation/tagent.h"
#include "document/animation/ttopic.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

void elfHover::OnRenderFocus(D2DRenderTarget* target, DWORD opacity, DWORD replacement)
{
    if (!m_pSubject || !target) return;
    WORD flags = 0;
    D2DMatrix m;
    target->GetTransform(&m);
    if (m != m_matrix)
    {
        m_matrix = m;
        flags = 4;
    }
    if (opacity != m_dwOpacity || replacement != m_dwReplacement)
    {
        m_dwOpacity = opacity;
        m_dwReplacement = replacement;
        flags = 4;
    }
    if (flags && m_pPage) m_pPage->SetUpFlags(flags);
}

void elfHover::HitTest(ELFHITTAG& tag, DWORD flags)
{
    if (!IsFocused()) return;
    m_pSubject->HitTest(255, tag, m_matrix, flags);
}

void elfHover::UpdateTopic(TTopic* topic)
{
    if (!topic) return;
    if (TAgent* agent = topic->GetToppedAgent())
    {
        // A subject a gesture brought in front stays there.
        if (m_nState == kFront) return;
        WORD flags = 52;
        if (agent->GetSubject() != m_pSubject)
        {
            m_pSubject = agent->GetSubject();
            m_nState = kTopic;
            flags = 512;
        }
        if (m_pPage) m_pPage->SetUpFlags(flags);
        m_baseMatrix = D2DMatrix(topic->GetMatrix());
        m_dwOverlayColor = topic->GetColor();
        m_dwOverlayAlpha = m_dwOverlayColor & 0xFF000000;
        return;
    }
    if (!m_pSubject || m_nState == kFront) return;
    if (m_nState == kTopic)
        Stop();
    else if (m_pPage)
        m_pPage->SetUpFlags(52);
}

void elfHover::Stop()
{
    m_pSubject = nullptr;
    m_nState = kIdle;
    if (m_pPage) m_pPage->SetUpFlags(512);
}
