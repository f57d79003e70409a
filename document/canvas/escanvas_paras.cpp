// Paragraph walks through a canvas's shapes: the text boxes that holder shapes carry, and the
// members of groups, in drawing order.
#include <functional>

#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapebase.h"

namespace
{
int EnumShapeParagraphs(esShapeBase* shape, esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags)
{
    if (shape->Is(ES_TYPE_SHAPE_HOLDER)) return esSegTextBox::EnumParagraphsOf(shape->GetSeg(), sheet, fn, flags);
    if (shape->Is(ES_TYPE_SHAPE_GROUP)) return static_cast<esShapeGroup*>(shape)->EnumParagraphs(sheet, fn, flags);
    return 0;
}
} // namespace

int esShapeGroup::EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags)
{
    for (esShapeBase* m = GetFirstMember(); m; m = m->GetNext())
        if (EnumShapeParagraphs(m, sheet, fn, flags)) return 1;
    return 0;
}

int esCanvas::EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (EnumShapeParagraphs(s, sheet, fn, flags)) return 1;
    return 0;
}
