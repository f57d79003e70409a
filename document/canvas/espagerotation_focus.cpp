// The page rotation's focus object on the page: the bounds and transform of a canvas, a shape
// or a text that a segment holds. They stand with the drawing, whose shapes and segments they
// measure.
#include "document/doc/espagerotation.h"

#include <gdiplus.h>

#include "document/canvas/escanvas.h"
#include "document/segments/essegbase.h"
#include "document/segments/eslablebox.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/esframetable.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"

namespace
{
// The transform of the segment that holds obj, appended to m; 0 when obj's parent is no segment.
int ParentSegmentMatrix(esObject* obj, Gdiplus::Matrix& m)
{
    esObject* parent = obj->GetParent();
    if (!parent || !parent->isKindOf(esSegBase::ID())) return 0;
    static_cast<esSegBase*>(parent)->GetTotalMatrix(&m, 1, 1);
    return 1;
}
} // namespace

int esPageRotation::GetObjBounding(esObject* obj, zRect& rect, Gdiplus::Matrix& matrix)
{
    // The transforms are appended to the identity, whatever the caller's matrix held.
    matrix.Reset();
    if (!obj) return 0;
    if (obj->isKindOf(esCanvas::ID()))
    {
        auto* canvas = static_cast<esCanvas*>(obj);
        rect = canvas->GetFrameRect();
        canvas->GetMatrix(&matrix);
        return 1;
    }
    if (obj->isKindOf(esShapeBase::ID()))
    {
        // A shape on no canvas has no place on a page.
        esObject* up = obj->GetParent();
        while (up && !up->isKindOf(esCanvas::ID()))
            up = up->GetParent();
        if (!up) return 0;
        auto* shape = static_cast<esShapeBase*>(obj);
        rect = shape->GetBounding(1);
        shape->GetTotalMatrix_(matrix, 1, 1);
        return 1;
    }
    if (obj->isKindOf(esFrameTable::ID()))
    {
        if (!ParentSegmentMatrix(obj, matrix)) return 0;
        rect = static_cast<esFrameTable*>(obj)->GetBounds();
        return 1;
    }
    if (obj->isKindOf(esTextBox::ID()))
    {
        if (!ParentSegmentMatrix(obj, matrix)) return 0;
        rect = static_cast<esTextBox*>(obj)->GetBounds();
        return 1;
    }
    if (obj->isKindOf(esFormulaBox::ID()))
    {
        auto* box = static_cast<esFormulaBox*>(obj);
        // A label box turns on its own first.
        if (obj->isKindOf(esLableBox::ID()))
            if (const Gdiplus::Matrix* own = box->GetMatrix()) matrix.Multiply(own, Gdiplus::MatrixOrderAppend);
        if (!ParentSegmentMatrix(obj, matrix)) return 0;
        rect = box->GetBounds();
        return 1;
    }
    return 0;
}
