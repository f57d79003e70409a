// Text selected with the mouse: the press on text, the drag that follows it until the button
// comes up, and the third press of a triple click. The edit controller places the caret and
// grows the selection; the agent only follows the mouse, switches pages and scrolls.
//
// A drag begins only once the press has been held for a while (kSelDragStartMs): a click whose
// hand shakes a little must not select a few characters.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include <algorithm>

#include "app/view/epwindow.h"
#include "document/core/epinput.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "ui/controls/xdrager.h"

namespace
{
// The edit controllers the mouse selects text in: every owner kind.
const UINT kSelAnyOwner = 31;
// A move counts only once the press is this old (ms).
const DWORD kSelDragStartMs = 151;
// A second press this soon after one on the selection is a double click; later the selection
// would be dragged out.
const DWORD kSelDragOutWaitMs = 200;
// The kind of a drag of selected text.
const int kSelDragText = 5;
// A third press this soon after a double click selects the paragraph.
const DWORD kSelTripleClickMs = 300;
// The press may lie this many pixels outside the edited text (in document units at zoom 100).
const int kSelNearTextTolerance = 80000;
// Presses that select table cells keep their flags through the drag.
const UINT kSelCellSelectFlags = 0x1000 | 0x2000;
// The tool a drag runs under, so that nothing else takes the mouse meanwhile.
const int kSelSelectTool = 1;

// Process-wide: when the last double click was seen, 0 otherwise.
DWORD g_tripleClickTime = 0;
} // namespace

int epUIViewAgent::CheckTripleClick(int doubleClick)
{
    if (doubleClick)
    {
        g_tripleClickTime = ::GetTickCount();
        // 0 is "no double click": a tick of 0 is taken as 1.
        if (!g_tripleClickTime) g_tripleClickTime = 1;
        return 0;
    }
    esTextUI* ui = GetTUI(kSelAnyOwner);
    if (g_tripleClickTime && ::GetTickCount() - g_tripleClickTime < kSelTripleClickMs && ui)
    {
        ui->OnThreeClick();
        Invalidate();
        return 1;
    }
    g_tripleClickTime = 0;
    return 0;
}

int epUIViewAgent::InvalidateSelection(int full)
{
    esTextUI* ui = IsDetached() ? nullptr : GetTUI(kSelAnyOwner);
    if (!ui) return 0;
    // The selection's old and new ranges, a little wider for the caret and the marks beside it.
    esUpdateRect rect(m_volume.GetActiveGPage(), m_nZoom);
    int invalidated = 0;
    if (ui->GetUpdateRectForSel(&rect, 0))
    {
        const int grow = 20000 / std::max(m_nZoom, 1);
        rect.InflateRectSize(grow, grow);
        // A change the selector could not place is repainted whole rather than left behind.
        if (rect.GetBounding() || rect.IsFullRedraw())
            InvalidateUpdateRectAll(&rect);
        else
            Invalidate();
        if (full) RefreshRuler();
        invalidated = 1;
    }
    if (full) UpdateCaret(1, 0);
    return invalidated;
}

int epUIViewAgent::SelectTextAtPoint(POINT client, POINT doc, UINT message, UINT flags)
{
    (void)client;
    esTextUI* ui = GetTUI(kSelAnyOwner);
    if (!ui)
    {
        AutoScrollAtEdge(1);
        return 0;
    }
    const int page = m_volume.GetActiveGPage();
    int r = ui->OnSelectByPoint(zPoint(doc.x, doc.y), message, page, flags);
    if (r == 2)
    {
        // A press on the selection: held still it drags the selection out; a second press
        // soon after makes it a double click.
        if (!epPeekMouseMessage(kSelDragOutWaitMs, 0))
        {
            DragOut(kSelDragText);
            return 0;
        }
        r = ui->OnSelectByPoint(zPoint(doc.x, doc.y), ES_WM_LBUTTONDBLCLK, page, flags);
    }
    InvalidateSelection(0);
    const int v = GetVPageAtPoint(doc);
    if (ui->IsBodyUI(1) || (v >= 0 && ui->IsPtInUI(zPoint(doc.x, doc.y), m_volume.VPageToGPage(v), page, 0)))
        AutoScrollAtEdge(1);
    return (r == 0 || r == 1) ? 1 : 0;
}

int epUIViewAgent::DragSelectText(int x, int y, UINT flags)
{
    EndComposition(TRUE);
    esTextUI* ui = GetTUI(kSelAnyOwner);
    if (!ui) return 0;
    // A layout still pending leaves no place to put the caret.
    if (ui->IsModified()) ui->UpdateSelInfo(1, 1);
    if (ui->IsModified()) return 0;
    const POINT doc{x, y};
    const int active = m_volume.GetActiveGPage();
    const int v = GetVPageAtPoint(doc);
    if (v < 0 || !m_nZoom) return 0;
    if (!ui->IsPtInUI(zPoint(x, y), m_volume.VPageToGPage(v), active, kSelNearTextTolerance / m_nZoom)) return 0;

    esTable* table = ui->GetActiveTable();
    if (!ui->Lock()) return 0;
    if (!SelectTextAtPoint(GetCursorPoint(0), doc, ES_WM_LBUTTONDOWN, flags))
    {
        ui->Unlock();
        return 0;
    }
    if (!(flags & kSelCellSelectFlags))
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
        flags = 0;
    }
    ShowCaret(1);
    const int body = ui->IsBodyUI(1);
    const int tool = m_nActiveTool;
    m_nActiveTool = kSelSelectTool;
    int started = 0;
    if (HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr)
    {
        xDrager drager(hwnd, 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const POINT point = drager.GetPoint();
            if (!started)
            {
                // The move that shows the press was held long enough starts the drag; it is
                // not used itself.
                started = ::GetTickCount() - LastMouseEvent().tick >= kSelDragStartMs;
                continue;
            }
            POINT d = ClientToDoc(point, -1);
            if (ActivatePageAt(d.x, d.y, body))
            {
                d = ClientToDoc(point, -1);
                // A new active page lets the mouse go; the drag goes on over that page.
                if (::GetCapture() != hwnd) ::SetCapture(hwnd);
            }
            if (SelectTextAtPoint(point, d, ES_WM_MOUSEMOVE, flags) == 1) ShowCaret(1);
        }
        drager.Release();
    }
    m_nActiveTool = tool;

    if (ui->IsValid())
    {
        int changed = ui->EndDragSelect();
        // A drag made while the format brush is the tool paints the picked-up format onto it.
        if (tool != 0 && ApplyFormatBrush((UINT)tool))
            changed = 1;
        else if (ui->GetActiveTable() != table)
            changed = 1;
        if (changed)
        {
            UpdateCaret(1, 0);
            ShowCaret(1);
            Invalidate();
        }
    }
    ui->Unlock();
    if (GetTUI(kSelAnyOwner))
        ShowCaret(0);
    else
        Invalidate();
    RefreshRuler();
    return 1;
}

int epUIViewAgent::SelectWordAtCaret(int whole)
{
    esTextUI* ui = GetTUI(kSelAnyOwner);
    if (!ui) return 0;
    CheckTripleClick(1);
    if (!ui->SelectWord(whole)) return 0;
    InvalidateSelection(1);
    return 1;
}

UINT epUIAgent::ApplyFormatBrush(UINT brush)
{
    esTextUI* ui = GetTUI(kSelAnyOwner);
    if (!ui) return 0;
    if (brush == 0) return ui->OnBrushFormat(0);
    if (brush != ui->GetFormatBrushType()) return 0;
    if (!OnBeginModify((int)brush)) return 0;
    ui->OnBrushFormat(brush);
    OnEndModify(1, 0);
    return brush;
}
