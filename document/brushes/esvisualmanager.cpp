#include "document/brushes/esvisualmanager.h"

#include <memory>

esVisualManager* esVisualManager::m_pCurrent = nullptr;
int esVisualManager::m_nVisualStyle = 0;

namespace
{
// The fall-back manager lives until the library unloads.
std::unique_ptr<esVisualManager> g_defaultVisualManager;
} // namespace

esVisualManager::esVisualManager()
{
    m_pCurrent = this;
}

esVisualManager::~esVisualManager()
{
    if (m_pCurrent == this) m_pCurrent = nullptr;
}

esVisualManager* esVisualManager::GetCurrentManager()
{
    if (!m_pCurrent) g_defaultVisualManager.reset(new esVisualManager());
    return m_pCurrent;
}

DWORD esVisualManager::GetColor(int)
{
    return 0;
}
