// The table pencil: a stroke over a table in table mode becomes a new column or row line of the
// cells it crosses. The candidate follows the pointer in XOR under the capture; the table changes
// only at the release, as one undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <cstdlib>

#include "app/shell/epmainframe.h"
#include "app/view/epwindow.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

namespace
{
// The controller kinds whose tables take the pencil: page body, frame, text box.
const UINT kPencilControllers = 7;
const int kUndoPencilLine = 637;
// A release this soon after the press is a click, which draws nothing.
const DWORD kPencilClickMs = 200;
// A stroke of this length (controller units) or less draws nothing; a column line goes down
// further than kPencilCross and across less than kPencilCross + 1, a row line down no further.
const long long kPencilMinStroke = 800;
const long long kPencilCross = 799;
// The main frame's values of the pencil's line and their defaults.
const DWORD kPencilValueColour = 12, kPencilValueStyle = 13, kPencilValueWidth = 14;
const DWORD kPencilDefaultColour = 0xFF01;

POINT PencilOwnerToDoc(esTextUI* ui, int x, int y)
{
    return epUIViewAgent::OwnerToDoc(ui, POINT{x, y});
}
} // namespace

int epUIViewAgent::FreehandStrokeKind(POINT start, POINT at)
{
    const long long dx = std::llabs((long long)at.x - start.x), dy = std::llabs((long long)at.y - start.y);
    if (dx * dx + dy * dy <= kPencilMinStroke * kPencilMinStroke) return 0;
    if (dy > kPencilCross) return dx <= kPencilCross ? 2 : 0;
    return 1;
}

int epUIViewAgent::GetTableLinePen(BYTE& style, BYTE& width, DWORD& colour)
{
    epMainFrame* frame = GetMainFrame();
    if (!frame) return 0;
    style = (BYTE)frame->GetValue(kPencilValueStyle, 1);
    width = (BYTE)frame->GetValue(kPencilValueWidth, 1);
    colour = frame->GetValue(kPencilValueColour, kPencilDefaultColour);
    return 1;
}

int epUIViewAgent::DrawFreehandTableLine(POINT docPt)
{
    esTextUI* ui = GetTUI(kPencilControllers);
    if (!ui || !m_pWnd || IsDetached()) return 0;
    if (epPeekMouseMessage(kPencilClickMs, 0)) return 1;
    tag_SELCELL stroke{};
    stroke.start = ui->Invert(zPoint(docPt.x, docPt.y));
    if (!ui->GetFreehandTableInfo(&stroke, GetActiveGPage()) || !stroke.cell) return 1;
    esObject* parent = stroke.cell->GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return 1;
    auto* table = static_cast<esTable*>(parent);
    if (!table->IsTableMode()) return 1;

    int kind = 0;
    // The candidate on the window, in client pixels; drawn again, it is gone.
    POINT shown[2]{};
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(WM_LBUTTONUP,
                                           [&](POINT client)
                                           {
                                               const POINT doc = ClientToDoc(client, -1);
                                               const POINT at = ui->Invert(zPoint(doc.x, doc.y));
                                               if (kind) ShowTableOutline(shown, 2);
                                               kind = FreehandStrokeKind(stroke.start, at);
                                               stroke.endX = at.x;
                                               stroke.endY = at.y;
                                               if (kind && table->GetFreehandInfo(kind, &stroke) <= 0)
                                                   kind = 0;
                                               if (!kind) return;
                                               shown[0] = PencilOwnerToDoc(ui, stroke.lineX1, stroke.lineY1);
                                               shown[1] = PencilOwnerToDoc(ui, stroke.lineX2, stroke.lineY2);
                                               DocPointsToClient(shown, 2, -1);
                                               ShowTableOutline(shown, 2);
                                           });
    m_nActiveTool = tool;
    if (kind) ShowTableOutline(shown, 2);
    if (released && kind && OnBeginModify(kUndoPencilLine))
    {
        BYTE style = 1, width = 1;
        DWORD colour = kPencilDefaultColour;
        GetTableLinePen(style, width, colour);
        ui->FreeHandTableLine(kind, &stroke, style, width, colour);
        OnEndModify(1, 0);
    }
    Invalidate();
    return 1;
}

namespace
{
const int kTableEraserTool = 636;
const int kUndoEraseLine = 636;
// The eraser's mark: 5 pixels wide, drawn twice it is gone.
const int kEraserMarkWidth = 5;
} // namespace

int epUIViewAgent::TrackTableEraser(int action, POINT docPt)
{
    // The mark shown on the window (client pixels) and the cell whose line it marks.
    static bool s_shown = false;
    static esCell* s_owner = nullptr;
    static int s_index = -1, s_kind = -1;
    static POINT s_ends[2];
    auto drawMark = [&]()
    {
        if (!m_pWnd) return;
        m_pWnd->DrawInClientDC(
            [&](CDC* dc)
            {
                HDC h = dc->GetSafeHdc();
                const int saved = ::SaveDC(h);
                ::SetMapMode(h, MM_TEXT);
                ::SetWindowOrgEx(h, 0, 0, nullptr);
                ::SetViewportOrgEx(h, 0, 0, nullptr);
                HPEN pen = ::CreatePen(PS_SOLID, kEraserMarkWidth, RGB(0, 0, 0));
                ::SelectObject(h, pen);
                ::SetROP2(h, R2_NOTXORPEN);
                ::Polyline(h, s_ends, 2);
                ::RestoreDC(h, saved);
                ::DeleteObject(pen);
            });
    };
    auto forget = [&]()
    {
        s_shown = false;
        s_owner = nullptr;
        s_index = s_kind = -1;
    };
    esTextUI* ui = GetTUI(kPencilControllers);
    if (!ui || action == 0)
    {
        forget();
        return 0;
    }
    tag_TABLELINE line{};
    const int code = ui->HitTest(zPoint(docPt.x, docPt.y), &line, GetActiveGPage(), GetZoom(), 0);
    const bool onLine = (code == ES_HIT_COLUMN_BORDER || code == ES_HIT_ROW_BORDER) && line.pCell;
    esObject* parent = onLine ? line.pCell->GetParent() : nullptr;
    esTable* table = parent && parent->isKindOf(esTable::ID()) ? static_cast<esTable*>(parent) : nullptr;
    if (action == 2)
    {
        esStyleSheet* sheet = GetStyleSheet();
        if (table && sheet && table->IsCanDeleteLine(&line) && OnBeginModify(kUndoEraseLine))
        {
            table->DeleteTableLine(&line, &sheet->m_cellSheet);
            OnEndModify(1, 0);
            forget();
            Invalidate();
        }
        const int page = GetVPageAtPoint(docPt);
        if (page >= 0 && page != m_volume.GetActiveVPage() && SetActiveVPage(page, 0)) Invalidate();
        return s_shown ? 1 : 0;
    }
    if (table && line.pCell == s_owner && line.nIndex == s_index && line.nKind == s_kind)
        return s_shown ? 1 : 0;
    const int count = table ? (line.nKind ? table->GetRowCount() : table->GetColCount()) : 0;
    const bool deletable = table && line.nIndex > 0 && line.nIndex < count && table->IsCanDeleteLine(&line);
    if (s_shown) drawMark();
    forget();
    if (!deletable) return 0;
    const RECT& rc = line.rcCell;
    const int at = line.nKind ? line.y : line.x;
    s_ends[0] = PencilOwnerToDoc(ui, line.nKind ? rc.left : at, line.nKind ? at : rc.top);
    s_ends[1] = PencilOwnerToDoc(ui, line.nKind ? rc.right : at, line.nKind ? at : rc.bottom);
    DocPointsToClient(s_ends, 2, -1);
    s_owner = line.pCell;
    s_index = line.nIndex;
    s_kind = line.nKind;
    s_shown = true;
    drawMark();
    return 1;
}

void epUIViewAgent::ToggleTableEraser()
{
    if (m_nActiveTool == kTableEraserTool)
    {
        SetActiveTool(0, 0);
        return;
    }
    SetActiveTool(kTableEraserTool, 0);
    TrackTableEraser(0, POINT{0, 0});
}
