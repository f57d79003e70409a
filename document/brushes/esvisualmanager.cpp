#include "document/brushes/esvisualmanager.h"

int esVisualManager::m_nVisualStyle = 0;
eViewType esVisualManager::m_viewType = eViewType{};
esVisualObj esVisualManager::m_visual_obj;

// Left to the program's exit path (Set(nullptr)): at process end the held manager may belong
// to a library whose statics are already gone, and a held object is no leak.
esVisualObj::~esVisualObj() = default;

void esVisualObj::Set(esVisualManager* manager)
{
    // A manager handed in twice must not delete itself.
    if (manager == m_pManager) return;
    delete m_pManager;
    m_pManager = manager;
}

esVisualManager* esVisualManager::GetCurrentManager()
{
    if (!m_visual_obj.Get()) m_visual_obj.Set(new esVisualManager());
    return m_visual_obj.Get();
}

COLORREF esVisualManager::GetColor(int)
{
    return 0;
}

COLORREF esVisualManager::GetTBColor(int)
{
    return 0;
}
