// The image modifiers' bindings to shapes and picture segments, and the changes that replace a
// segment's picture: they need the segments, which stand above the brushes.
#include "document/brushes/esimagemodifiers.h"

#include "document/brushes/esbrush.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/segments/essegholder.h"
#include "document/segments/essegimage.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"

esImageModifiers::esImageModifiers(esSegImage* segment)
{
    if (segment) segment->MakeImageModifier(this);
}

esImageModifiers::esImageModifiers(esShapeBase* shape)
{
    if (!shape) return;
    if (shape->Is(ES_TYPE_SHAPE_HOLDER))
    {
        if (auto* image = dynamic_cast<esSegImage*>(shape->GetSeg())) image->MakeImageModifier(this);
        return;
    }
    if (!shape->Is(ES_TYPE_SHAPE_PATH)) return;
    auto* path = dynamic_cast<esShapePath*>(shape);
    esBrush* brush = path ? path->GetBrush() : nullptr;
    if (!brush || (brush->GetKind() != 21 && brush->GetKind() != 22)) return;
    auto* picture = dynamic_cast<esImgBrush*>(brush);
    if (picture && picture->IsBitmap()) picture->MakeImageModifier(this);
}

void esImageModifiers::ResetSegmentImage()
{
    if (auto* segment = dynamic_cast<esSegImage*>(m_pOwner)) segment->UpdateImage();
}

int esImageModifiers::Revise(esStyleSheet* sheet, double amount, int sharpen)
{
    if (!IsValid() || !sheet) return 0;
    auto* segment = dynamic_cast<esSegImage*>(m_pOwner);
    auto* brush = segment ? nullptr : BrushHost();
    if (brush) brush->BindImageEntry(sheet);
    const esImageObj* current = segment ? segment->GetImage() : brush ? brush->GetImageObj() : nullptr;
    if (!current || current->GetType() != 1) return 0;
    esImage image(current);
    esImageObj* revised = sharpen ? image.GetSharpened(amount) : image.GetSoftened(amount);
    if (!revised) return 0;
    esImageSheet* list = sheet->GetImageSheet();
    const int index = list->GetIndex(revised); // finds an equal entry (revised deleted) or adds it
    if (index < 0 || index >= list->GetCount() || index == (int)current->m_wIndex) return 0;
    // The brush files the previous index itself when it takes the new entry.
    if (brush) return brush->ResetImage(list->GetStyleObj(index));
    const WORD old = current->m_wIndex;
    Record(ES_UNDO_IMGMOD_IMAGE_INDEX, &old, 2);
    segment->ResetImage(list->GetStyleObj(index));
    return 1;
}
