// The stage's way to the played page's draggable objects: every call reaches the scene under
// the stage's lock, which the Renderer thread holds while it draws the page, so an object is
// never moved, copied or re-parented half-way through a frame.
#include "document/player/esstage.h"

int esStage::TouchPageCore(const TOUCHPOINT& sample)
{
    if (!m_pScene) return 0;
    int result = 0;
    {
        zSectionLocker lock(&m_lock);
        result = m_pScene->TouchPageCore(sample);
    }
    if (result) Repaint();
    return result;
}

WORD esStage::AnimatePageCore()
{
    if (!m_pScene) return 0;
    zSectionLocker lock(&m_lock);
    return m_pScene->AnimatePageCore();
}

void esStage::CancelPageCore(int home)
{
    if (!m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->CancelPageCore(home);
}

esCoreBase* esStage::BeginObjectTouch(POINT point)
{
    if (!m_pScene) return nullptr;
    zSectionLocker lock(&m_lock);
    return m_pScene->BeginObjectTouch(point);
}

int esStage::CaptureItem(POINT point)
{
    if (!m_pScene) return 0;
    zSectionLocker lock(&m_lock);
    return m_pScene->CaptureItem(point);
}

int esStage::TouchObject(esCoreBase* core, const TOUCHPOINT& sample)
{
    if (!m_pScene || !core) return 0;
    zSectionLocker lock(&m_lock);
    return m_pScene->TouchObject(core, sample);
}

int esStage::ReleaseObject(esCoreBase* core, POINT point)
{
    if (!m_pScene || !core) return 0;
    int result = 0;
    {
        zSectionLocker lock(&m_lock);
        result = m_pScene->ReleaseObject(core, point);
    }
    if (result) Repaint();
    return result;
}

int esStage::StepObjects()
{
    if (!m_pScene) return 0;
    zSectionLocker lock(&m_lock);
    return m_pScene->StepObjects();
}

void esStage::ClearObjectTouches(int reset)
{
    if (!m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->ClearObjectTouches(reset);
}
