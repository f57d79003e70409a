// The stage's entries for its host window: the wheel, the idle state refresh and the video
// player it owns.
#include "document/player/esstage.h"

#include "base/ztime.h"

void esStage::OnMouseWheel(UINT keyFlags, int delta, zPoint)
{
    if (!delta || (m_crGraPage >> 24) || !m_pScene || !m_pWindow) return;
    // The wheel acts where the cursor is now, in the play window's client coordinates.
    POINT at{0, 0};
    if (!::GetCursorPos(&at)) return;
    m_pWindow->ScreenToClient(&at);
    zSectionLocker lock(&m_lock);
    m_pScene->WheelPage(keyFlags, delta, at);
}

void esStage::OnIdleUpdateCmdUI(UINT, LONG)
{
    if (!IsValid() || !m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->UpdatePageState();
}

void esStage::SetVideoPlayer(esVideoPlayer* player)
{
    m_pVideoPlayer.reset(player);
}
