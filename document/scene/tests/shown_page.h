#pragma once
// A play page shown by the stage's presenter, as the page tests set it up.
#include "base/zgeometry.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"

namespace scenetest
{
// Makes the page the lamp's active one, laid out in a 1000 x 750 view (scale 80 for an 800 x 600
// page once the lamp's borders are taken off).
inline void ViewInLamp(elfLamp& lamp, elfPPage& page)
{
    lamp.SetActivePage(&page);
    const RECT client{0, 0, 1000 + zPixel(2), 750 + zPixel(2)};
    lamp.RecalcLayout(&client);
}

// Loads an 800 x 600 page and shows it through the stage's lamp in that view.
inline void ShowPage(esStage& stage, elfPPage& page, elfLamp& lamp)
{
    RECT r{0, 0, 800, 600};
    page.OnLoadPage(&r);
    stage.SetCurLamp(&lamp);
    ViewInLamp(lamp, page);
}
} // namespace scenetest
