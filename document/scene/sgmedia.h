#pragma once
// The scene side of a show, as the play pages use it: the presenter of the active page, the
// presenter that keeps the previous page's layout while the pages switch, and the picture store
// shared by all play pages. The page map and the page transition come with the player.
#include <windows.h>
#include "document/scene/elflamp.h"
#include "document/scene/srcimage.h"

class esStage;
class elfPPage;

class sgMedia
{
public:
    // The stage is borrowed and may be null.
    explicit sgMedia(esStage* stage);
    sgMedia(const sgMedia&) = delete;
    sgMedia& operator=(const sgMedia&) = delete;
    virtual ~sgMedia();

    elfLamp* GetLamp() { return &m_lamp; }
    elfLamp* GetSubLamp() { return &m_subLamp; }
    elfImageMap* GetImageMap() { return &m_images; }
    // The presenter's page, or null.
    elfPPage* GetActivePage() const { return m_lamp.GetPage(); }
    // A page becomes active while the presenter still shows the old one: the sub presenter
    // keeps the old layout. Nothing when the page is already shown.
    void OnPageActive(elfPPage* page);

private:
    esStage* m_pStage;
    elfLamp m_lamp;
    elfLamp m_subLamp;
    elfImageMap m_images;
};
