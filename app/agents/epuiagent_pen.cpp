// The main frame's pen buttons and the line-end commands acting on the selected shapes of the
// active canvas: a few items of the pen group go onto the selection as one undo step. With
// nothing selected a pen button's value becomes the default for the shapes drawn next. A photo
// frame takes a new picture from the camera.
#include "app/agents/epuiagent.h"

#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/dialogs/shape/epdlglinecap.h"
#include "app/shell/epmainframe.h"
#include "app/slideshow/xcamerasource.h"
#include "document/brushes/escamera.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/escolorset.h"
#include "document/core/esdtimg.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeline.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
constexpr int kUndoPen = 1280;
constexpr int kUndoPhoto = 978;
// The colour button's position flags: the colour part, the alpha part.
constexpr UINT kPartColour = 1;
constexpr UINT kPartAlpha = 2;
// Values below this on the width button are indexes into the preset widths.
constexpr int kWidthIndexCount = 16;

// The default arrow word's byte for a line-end item: byte 0 the end kind, 1 its size, 2 the
// start kind, 3 its size.
int DefaultArrowByte(WORD item)
{
    switch (item)
    {
    case ES_PROP_END_ARROW: return 0;
    case ES_PROP_END_ARROW_SIZE: return 1;
    case ES_PROP_START_ARROW: return 2;
    case ES_PROP_START_ARROW_SIZE: return 3;
    default: return -1;
    }
}
} // namespace

esSelState* epUIAgent::ApplyPenValue(int kind, int value, UINT partFlags)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || !canvas->GetActive()) return nullptr;
    esSelState* state = canvas->State();
    if (!state) return nullptr;
    esPropManager bag(GetStyleSheet());
    esPropGroup* group = bag.GetPropGroup(ES_PROP_SHAPE_PEN, nullptr);
    DWORD save = 0;
    if (kind == 2)
    {
        group->AddItem(ES_PROP_PEN_WIDTH, value);
        save = ES_SHAPE_LINE_WIDTH;
    }
    else if (kind == 3)
    {
        group->AddItem(ES_PROP_PEN_DASH, value);
        save = ES_SHAPE_LINE_STYLE;
    }
    else if (kind == 1)
    {
        const DWORD colour = (DWORD)value;
        const UINT both = kPartColour | kPartAlpha;
        if (colour == 0 || (partFlags & both) == both)
            group->AddItem(ES_PROP_PEN_TEXT_COLOR, colour);
        else
        {
            if (partFlags & kPartColour) group->AddItem(ES_PROP_PEN_COLOR, colour);
            if (partFlags & kPartAlpha) group->AddItem(ES_PROP_PEN_ALPHA, esColorSet::GetAlpha(colour));
        }
        save = ES_SHAPE_LINE_COLOR;
    }
    // Nothing to write: no step is opened.
    if (group->IsEmpety()) return state;
    bag.SetAllModifyFlags(0);
    if (!OnBeginModify(kUndoPen)) return state;
    canvas->SaveProp(&bag, save);
    OnEndModify(1, 0);
    return state;
}

int epUIAgent::ApplyPenButton(int kind)
{
    epMainFrame* frame = GetMainFrame();
    xBtnValueEx* button = frame ? frame->GetBtnValueEx((eValID)kind) : nullptr;
    if (!button || kind < 1 || kind > 3) return 0;
    return ApplyPenButtonValue(kind, button);
}

int epUIAgent::ApplyPenButtonValue(int kind, xBtnValueEx* button)
{
    DWORD value = button->GetPosValue();
    const UINT flags = kind == 1 ? (UINT)button->GetPosFlags() : 0;
    if (kind == 2 && (int)value >= 0 && (int)value < kWidthIndexCount) value = (DWORD)esPenInfo::get_pen_width((int)value);
    if (esSelState* state = ApplyPenValue(kind, (int)value, flags))
    {
        state->UpdateSelInfo();
        return 1;
    }
    // Nothing selected: the value is what the next shapes are drawn with.
    button->SetAsDefValue();
    return 0;
}

int epUIAgent::SetLineEnds(int useDefault)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || !canvas->GetActive()) return 0;
    esPropManager bag(GetStyleSheet());
    canvas->LoadProp(&bag, ES_SHAPE_ARROWS);
    esPropGroup* group = bag.FindGroup(ES_PROP_SHAPE_PEN);
    // Closed shapes and shapes without line ends give neither item.
    if (!group || (!group->Find(ES_PROP_START_ARROW) && !group->Find(ES_PROP_END_ARROW))) return 0;
    if (!useDefault)
    {
        epDlgLineCap dialog(group, GetMainFrame());
        if (DoModal(&dialog, FALSE) != IDOK) return 0;
        if (!OnBeginModify(kUndoPen)) return 0;
        canvas->SaveProp(&bag, ES_SHAPE_ARROWS);
        return OnEndModify(1, 0);
    }
    const DWORD arrows = esSetting::m_dwDefArrow;
    for (WORD item : {ES_PROP_END_ARROW, ES_PROP_END_ARROW_SIZE, ES_PROP_START_ARROW, ES_PROP_START_ARROW_SIZE})
        if (esPropItem* found = group->Find(item))
        {
            found->SetValue((int)((arrows >> (8 * DefaultArrowByte(item))) & 0xFF));
            found->SetModifyState(0);
        }
    if (!OnBeginModify(kUndoPen)) return 0;
    canvas->SaveProp(&bag, ES_SHAPE_ARROWS);
    return OnEndModify(1, 0);
}

int epUIAgent::TakePhoto(esObject* segment)
{
    if (!segment || !segment->isOf(esSegPhoto::ID())) return 0;
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet) return 0;
    // The program's camera road, as the show opens it, unless one is there already.
    if (!esCamera::HasSourceFactory()) XCameraSource::Install(0);
    epDlgCameraSetup dialog(epDlgCameraSetup::kPhotoMode, GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    Gdiplus::Bitmap* picture = dialog.TakePicture();
    esDtImg* image = picture ? esDtImg::FromImage(picture) : nullptr;
    if (!image) return 0;
    auto* entry = new esImageObj(image);
    if (!OnBeginModify(kUndoPhoto))
    {
        delete entry;
        return 0;
    }
    // An equal picture already in the sheet is shared.
    static_cast<esSegPhoto*>(segment)->ResetImage(esImageObj::SafeAdd(sheet, entry));
    return OnEndModify(1, 0);
}
