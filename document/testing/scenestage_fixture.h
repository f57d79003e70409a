#pragma once
// A page to load drawings into for the show, as the drawing tests set it up.
#include <windows.h>
#include "document/brushes/espeninfo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseg.h"

namespace estest
{
// A page of 40000 x 20000: the scene, its page subject, and a default pen with the drawing
// parameters that carry it.
struct SceneStage
{
    SceneStage() : parent(scene.AddPage(&area, 0)) {}
    elfPage scene{nullptr};
    const RECT area{0, 0, 40000, 20000};
    elfSubject* parent;
    esPenInfo pen;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
};
} // namespace estest
