// The scene page: loading the active paper and drawing it.
#include "document/scene/elfxpage.h"

#include "document/core/esrender.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"

int elfXPage::Load()
{
    if (!m_pPageList) return 0;
    m_nPageIndex = m_pPageList->GetActivePPage();
    return m_nPageIndex >= 0 ? 1 : 0;
}

int elfXPage::CheckValidity()
{
    if (m_nPageIndex < 0) return 0;
    if (m_pPageList && m_nPageIndex < m_pPageList->GetPaperCount() && m_nPageIndex == m_pPageList->GetActivePPage()) return 1;
    Reset();
    return 0;
}

void elfXPage::DrawPage(esPainter* painter)
{
    esRender* render = dynamic_cast<esRender*>(painter);
    if (!render || !m_pPageList || m_nPageIndex < 0) return;
    esPageDrawInfo info(m_nPageIndex, nullptr);
    info.m_nPageMode = -1;
    m_pPageList->OnDrawPage(render, &info);
}
