// Where the controller's caret lies, for the views that show it.
#include <gdiplus.h>

#include <cmath>

#include "document/core/epgeometry.h"
#include "document/text/escaret.h"
#include "document/edit/estextui.h"

int esTextUI::GetPointsOfCaret(POINT pts[4])
{
    if (!pts || IsModified() || !caret().Owner()) return 0;
    // Text carets are solid; the math, chemistry and font-kind modes draw them hollow.
    const eInputMode mode = GetInputMode();
    const int solid = (mode == ES_INPUT_AUTO || mode == ES_INPUT_TEXT) ? 1 : 0;
    const int kind = caret().GetSize(this, GetOffset(), pts, solid);
    if (kind <= 0) return kind;
    if (Gdiplus::Matrix* transform = GetUITransfrom())
        if (!transform->IsIdentity())
        {
            Gdiplus::PointF f[4];
            for (int i = 0; i < 4; i++) f[i] = Gdiplus::PointF((Gdiplus::REAL)pts[i].x, (Gdiplus::REAL)pts[i].y);
            transform->TransformPoints(f, 4);
            for (int i = 0; i < 4; i++) pts[i] = POINT{(LONG)std::lround(f[i].X), (LONG)std::lround(f[i].Y)};
        }
    return kind;
}

int esTextUI::GetCaretRect(RECT* rect)
{
    POINT pts[4];
    if (!rect || GetPointsOfCaret(pts) <= 0) return 0;
    *rect = GetRectByPoints(pts, 4);
    return 1;
}
