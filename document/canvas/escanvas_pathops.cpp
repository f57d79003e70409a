// Switching a line between a solid, wider pen and a dashed, narrower one.
#include <windows.h>

#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace
{
const DWORD kDashedStyle = 3;

int SolidWidth(int width)
{
    if (width < 30) return width + 20;
    if (width < 50) return 50;
    return width;
}

int DashedWidth(int width)
{
    if (width > 30) return width - 20;
    if (width > 10) return 10;
    return width;
}
} // namespace

void esCanvas::HoldLine(int type, esShapePath* path, esUndo* undo)
{
    if (!path || (type != 1 && type != 2)) return;
    esPenInfo* pen = path->GetPenInfo();
    // The dash lies in the style's low byte.
    const int dashed = (pen->m_dwStyle & 0xFF) ? 1 : 0;
    if ((type == 1) != (dashed == 1))
    {
        SetSelObj(path, 3);
        return;
    }
    const DWORD style = type == 1 ? 0 : kDashedStyle;
    const int width = type == 1 ? SolidWidth(pen->m_nWidth) : DashedWidth(pen->m_nWidth);
    if (undo && style != pen->m_dwStyle) undo->Rec_Int(path, ES_PROP_PEN_DASH, (int)pen->m_dwStyle);
    if (undo && width != pen->m_nWidth) undo->Rec_Int(path, ES_PROP_PEN_WIDTH, pen->m_nWidth);
    pen->m_dwStyle = style;
    pen->m_nWidth = width;
    path->SetModifiedFlags(0);
    SetModifiedFlags(0);
}
