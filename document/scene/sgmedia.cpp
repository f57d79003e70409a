// The scene side of a show: presenters and the shared picture store.
#include "document/scene/sgmedia.h"

sgMedia::sgMedia(esStage* stage) : m_pStage(stage), m_lamp(stage), m_subLamp(nullptr) {}

sgMedia::~sgMedia()
{
    m_images.Clear();
}

void sgMedia::OnPageActive(elfPPage* page)
{
    if (page == m_lamp.GetPage()) return;
    m_subLamp.CopyFrom(m_lamp);
}
