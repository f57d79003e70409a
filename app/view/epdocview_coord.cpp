// The coordinate-system command: the reference line's axis directions, origin kind and origin
// point through the coordinate dialogs, written back as one undo step.
#include "app/view/epdocview.h"

#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/shell/epmainframe.h"
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"

namespace
{
// The number names the undo step opened for this command.
constexpr int kUndoCoordinateSystem = 427;
// Document units per hundredth of a millimetre.
constexpr int kUnitsPerHundredth = 4;
// Both flags are shifted together by 6 below, so they have to stay the adjacent bits 6 and 7.
constexpr DWORD kAxisBits = ES_REFLINE_Y_REVERSED | ES_REFLINE_X_REVERSED;
} // namespace

// The dialogs show the origin in hundredths of a millimetre relative to offset, while the option
// holds document units. With an offset of 400, an origin of 4400 is shown as (4400 - 400) / 4 =
// 1000, and 1000 is written back as 1000 * 4 + 400 = 4400.
void epDocView::OnCoordinateSystem()
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines) return;
    esDocPage* page = pages->GetActivePage();
    const bool ole = page && page->type() == ES_TYPE_OLEPAGE;
    tag_REFLINE_OPTION option;
    lines->GetRefLine(option);
    const Gdiplus::PointF origin = lines->GetCurrentOrigin(page);
    // Stays (0, 0) when the reference line has no canvas.
    Gdiplus::PointF offset(0, 0);
    if (esCanvas* canvas = lines->GetCanvas()) canvas->ToInternal(&offset, 1);
    const int x = zFtoL(origin.X - offset.X) / kUnitsPerHundredth;
    const int y = zFtoL(origin.Y - offset.Y) / kUnitsPerHundredth;
    const int axis = (int)((option.dwFlags & kAxisBits) >> 6);
    const int kind = (int)(option.dwFlags & ES_REFLINE_ORIGIN_KIND);
    // The OLE dialog returns no origin kind, so on that branch this preset is what gets stored.
    int newAxis = axis, newKind = epDlgAxisCells::kSpecifiedOrigin, newX = x, newY = y;
    INT_PTR answer = IDCANCEL;
    if (ole)
    {
        epDlgOleOrg dialog(m_agent.GetMainFrame(), x, y, axis);
        answer = m_agent.DoModal(&dialog, FALSE);
        newAxis = dialog.GetAxis();
        newX = dialog.GetX();
        newY = dialog.GetY();
    }
    else
    {
        epDlgOrgSystem dialog(m_agent.GetMainFrame(), x, y, kind, axis);
        answer = m_agent.DoModal(&dialog, FALSE);
        newAxis = dialog.GetAxis();
        newKind = dialog.GetKind();
        newX = dialog.GetX();
        newY = dialog.GetY();
    }
    if (answer != IDOK) return;
    // Clears the old axis and kind bits first and leaves the other flags alone; newAxis 2 becomes
    // 0x80.
    option.dwFlags = (option.dwFlags & ~(kAxisBits | ES_REFLINE_ORIGIN_KIND)) | ((DWORD)(newAxis & 3) << 6) |
                     ((DWORD)newKind & ES_REFLINE_ORIGIN_KIND);
    option.xOrigin = (float)newX * kUnitsPerHundredth + offset.X;
    option.yOrigin = (float)newY * kUnitsPerHundredth + offset.Y;
    // If the step is refused, the edited option is dropped and the reference line keeps its
    // values.
    if (m_agent.OnBeginModify(kUndoCoordinateSystem))
    {
        lines->SetRefLine(option);
        m_agent.OnEndModify(0, 0);
    }
    m_agent.RedrawNow();
}
