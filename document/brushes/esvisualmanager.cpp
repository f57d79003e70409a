#include "document/brushes/esvisualmanager.h"

int esVisualManager::m_nVisualStyle = 0;
eViewType esVisualManager::m_viewType = eViewType{};
esVisualObj esVisualManager::m_visual_obj;

// The holder owns its manager; the program empties it on its exit path (Set(nullptr)) while
// the manager's code is still there, so this only deletes what nobody took back.
esVisualObj::~esVisualObj()
{
    delete m_pManager;
    m_pManager = nullptr;
}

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
