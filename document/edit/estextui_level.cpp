// The controller's tab stops and the undo steps of its paragraph commands: the levels, a tab
// stop dragged on the ruler and the exam break, each one step the host can take back.
#include "document/edit/estextui.h"

#include <cmath>

#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/edit/esselector.h"
#include "document/para/espara.h"

namespace
{
// The ruler's grab distance in stored units at zoom 1.
const double kTabDragReach = 500.0;
const BYTE kLevelCommandMost = 7;
} // namespace

void esTextUI::ModifyTabs(int tabWord, int newPosition, int tolerance)
{
    EnumSelParas([&](esPara* para) {
        para->ModifyTabs((DWORD)tabWord, newPosition, tolerance);
        return 0;
    });
}

int esTextUI::OnDragTabStop(esDocument* doc, int tabWord, int newPosition, double zoom)
{
    // No zoom gives no tolerance: a division by it would be undefined or meaningless.
    if (!doc || !std::isfinite(zoom) || zoom <= 0) return 0;
    const double reach = kTabDragReach / zoom;
    const int tolerance = reach >= 0x00FFFFFF ? 0x00FFFFFF : (int)reach;
    if (!doc->OnBeginModify(ES_CMD_TAB_DRAG)) return 0;
    ModifyTabs((int)((DWORD)tabWord & ES_TAB_DRAG_MASK), newPosition, tolerance);
    SetModifiedFlags(0);
    return doc->OnEndModify(1, 0);
}

int esTextUI::OnParaLevelCommand(esDocument* doc, UINT id)
{
    if (!doc || id < ES_CMD_LEVEL_FIRST || id - ES_CMD_LEVEL_FIRST > kLevelCommandMost) return 0;
    if (!doc->OnBeginModify(ES_CMD_PARA_LEVEL)) return 0;
    const int done = ResetParaLevel((BYTE)(id - ES_CMD_LEVEL_FIRST));
    doc->OnEndModify(1, 0);
    return done;
}

int esTextUI::OnExamBreakCommand(esDocument* doc, int set)
{
    if (!doc || !doc->OnBeginModify(ES_CMD_EXAM_BREAK)) return 0;
    OnExamBreak(set);
    return doc->OnEndModify(1, 0);
}
