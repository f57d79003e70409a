// The player's page-switch hook.
#include "document/player/esstage.h"

void esStage::OnSwitchPage(elfPPage*, int active)
{
    // No input reaches a page while the pages switch.
    m_bInputLocked = active ? 0 : 1;
}
