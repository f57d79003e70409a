// The main frame's fill button acting on the selected shapes of the active canvas: the brush the
// user chose there is written onto every selected shape as one undo step.
#include "app/agents/epuiagent.h"

#include "app/shell/services/epbrushbuttonvalue.h"
#include "app/shell/epmainframe.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/shapes/esselstate.h"

namespace
{
// The undo step and the property group of a fill change.
constexpr int kUndoFill = 1280;
constexpr WORD kGroupFill = 1280;
// What the canvas saves onto its selection: the fill.
constexpr DWORD kSaveFill = 8;
// The frame's fill button value.
constexpr eValID kValBrush = 4;
} // namespace

esSelState* epUIAgent::ApplyBrush(const esBrushInfo* info)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!info || !canvas || !canvas->GetActive()) return nullptr;
    esSelState* state = canvas->State();
    if (!state) return nullptr;
    esPropManager bag(GetStyleSheet());
    // The shapes take only what the brush really describes.
    esBrushInfo* copy = info->Clone();
    copy->NormalMasks(1);
    bag.GetPropGroup(kGroupFill, nullptr)->AddNew(new esPropBrushItem(copy));
    if (!OnBeginModify(kUndoFill)) return state;
    bag.SetAllModifyFlags(0);
    canvas->SaveProp(&bag, kSaveFill);
    OnEndModify(1, 0);
    return state;
}

int epUIAgent::ApplyBrushButton()
{
    epMainFrame* frame = GetMainFrame();
    if (!frame) return 0;
    auto* value = dynamic_cast<epBrushButtonValue*>(frame->GetValueManager()->Find(kValBrush));
    if (!value) return 0;
    esSelState* state = ApplyBrush(&value->GetBrushInfo());
    if (!state) return 0;
    state->UpdateSelInfo();
    return 1;
}
