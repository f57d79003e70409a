// The anchor mark of an anchored canvas: found under a press, and dragged onto another paragraph
// of the same text container, where the anchor moves at the release as one undo step while the
// canvas keeps its place on the page.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"

namespace
{
// A button message this soon after the press makes it a click on the mark.
const DWORD kAnchorClickMs = 150;
// The undo step of an anchor carried to another paragraph.
const int kUndoAnchorMove = 684;
// The mark's half height in pixels, as the page table draws it.
const int kMarkPixels = 10;

esCvsAnchor* AnchorOf(esCanvas* canvas)
{
    esChrObj* anchor = canvas ? canvas->GetAnchor() : nullptr;
    return anchor && anchor->isKindOf(esCvsAnchor::ID()) ? static_cast<esCvsAnchor*>(anchor) : nullptr;
}

esTextPage* TextPageOf(esDocPage* page)
{
    return page && page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page) : nullptr;
}
} // namespace

RECT epUIViewAgent::AnchorMarkRect()
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet || !sheet->m_pAnchor) return RECT{0, 0, 0, 0};
    const int c = DeviceToDoc(kMarkPixels, kMarkPixels).cx;
    const int x = sheet->m_nAnchorX, y = sheet->m_nAnchorY;
    return RECT{x - 2 * c, y - c, x, y + c};
}

esCvsAnchor* epUIViewAgent::HitTestAnchorMark(int volumePage, POINT docPt)
{
    esPageList* list = GetPageList();
    esStyleSheet* sheet = GetStyleSheet();
    if (!list || !sheet || IsDetached()) return nullptr;
    esCvsAnchor* anchor = AnchorOf(list->GetActiveCanvas(1));
    if (!anchor || sheet->m_pAnchor != anchor) return nullptr;
    const int g = m_volume.VPageToGPage(volumePage < 0 ? m_volume.GetActiveVPage() : volumePage);
    esTextPage* page = g >= 0 ? TextPageOf(list->GetPage(g)) : nullptr;
    // The record names the local page its mark stands on: a press on another page misses it.
    if (!page || g - page->GetStartGPage() != sheet->m_nAnchorColumn) return nullptr;
    const RECT mark = AnchorMarkRect();
    const bool inside = docPt.x >= mark.left && docPt.x < mark.right && docPt.y >= mark.top && docPt.y < mark.bottom;
    return inside ? anchor : nullptr;
}

int epUIViewAgent::DragAnchorMark(esCvsAnchor* anchor)
{
    if (!anchor || !m_pWnd || IsDetached()) return 0;
    if (epPeekMouseMessage(kAnchorClickMs, 0)) return 0;
    esPageList* list = GetPageList();
    esStyleSheet* sheet = GetStyleSheet();
    if (!list || !sheet || sheet->m_pAnchor != anchor || !TextPageOf(list->GetPage(-1))) return 0;
    esParaRow* shown = anchor->GetOwnRow();
    esObject* own = anchor->GetParent();
    if (!shown || !own) return 0;
    // The anchor stays within the text container it stands in (a cell, a text box).
    esObject* container = own->GetParent();
    esCanvas* canvas = anchor->GetCanvas();
    esPara* target = nullptr;
    int position = 0;

    m_bAnchorDragging = 1;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        ActivatePageAtPoint(client);
        esTextPage* page = TextPageOf(list->GetPage(-1));
        if (!page || !page->GetTopTable()) return;
        const int local = GetActiveGPage() - page->GetStartGPage();
        if (canvas && (int)canvas->page() == local && list->GetActiveCanvas(1) != canvas) canvas->SetActive();
        if (local < 0 || local >= page->GetPageCount()) return;
        const POINT doc = ClientToDoc(client, -1);
        esCaret caret;
        page->GetTopTable()->HitTestCaret(zPoint(doc.x, doc.y), &caret, local, 0);
        esParaRow* row = caret.MakeCanvasAnchorPos(0);
        esObject* owner = caret.Owner();
        if (!row || row == shown || !owner || !owner->Is(ES_TYPE_PARA) || owner->GetParent() != container) return;
        zRect rect;
        esMainColumn* main = row->GetRectOnPage(rect, 1);
        if (!main) return;
        shown = row;
        target = static_cast<esPara*>(owner);
        position = caret.Pos();
        sheet->m_nAnchorX = rect.left;
        sheet->m_nAnchorY = (rect.top + rect.bottom) / 2;
        sheet->m_nAnchorColumn = main->m_wPageIndex;
        Invalidate();
    });
    m_nActiveTool = tool;
    m_bAnchorDragging = 0;
    // Escape, another button or a lost capture move nothing.
    int moved = 0;
    if (released && target && OnBeginModify(kUndoAnchorMove))
    {
        anchor->BlockLayout();
        anchor->SetModifiedFlags(1);
        if (esTextPage* page = TextPageOf(list->GetPage(-1)); page && page->GetTopTable())
            page->GetTopTable()->RecalcLayout();
        anchor->UnblockLayout();
        anchor->OnReposition(target, position);
        OnEndModify(1, 0);
        moved = 1;
    }
    // The mark goes back to (or is read anew from) the anchor's own row.
    if (canvas && canvas->GetAnchor() == anchor) anchor->UpdateAnchorPos(sheet);
    Invalidate();
    return moved;
}

void epUIViewAgent::PendAnchorMark(esRender* render)
{
    if (!render) return;
    esPageList* list = GetPageList();
    esStyleSheet* sheet = GetStyleSheet();
    esCanvas* canvas = list ? list->GetActiveCanvas(1) : nullptr;
    esCvsAnchor* anchor = AnchorOf(canvas);
    if (anchor && sheet && !m_bAnchorDragging) anchor->UpdateAnchorPos(sheet);
    if (!anchor || !sheet || sheet->m_pAnchor != anchor)
    {
        render->SetPendingAnchor(nullptr, POINT{0, 0}, -1, 0);
        return;
    }
    render->SetPendingAnchor(anchor, POINT{sheet->m_nAnchorX, sheet->m_nAnchorY}, sheet->m_nAnchorColumn, 0);
}
