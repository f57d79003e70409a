// Structural edits of the editing document around canvases: a floating box moved to another
// page, a new canvas taken into the active page and the role the active canvas takes. They
// stand with the drawing, whose canvases they move.
#include <cstdlib>
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/text/estextsink.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
const UINT kCmdRole = 391;
const WORD kUndoCanvasPage = 520;
const WORD kUndoAnchored = 532;
const WORD kUndoAnchorSite = 533;
const WORD kTypeAnchor = 129;
const WORD kTypePageText = 896;
// The guide-line settings a new canvas on a drawing page takes from the page canvas.
const DWORD kRefLineInherited = 0x10000 | 0x30 | 0xFF00;

void RecordPage(esCanvas* canvas)
{
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(canvas, kUndoCanvasPage, canvas->page());
}

// The canvas leaves its list for the page's, recorded so that undo puts it back.
void MoveInto(esCanvas* canvas, esCanvasList* list)
{
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Add(new esUnMove(canvas));
    canvas->Detach();
    list->Append(canvas);
}

// The main table that holds the anchor's text, or null.
esObject* AnchorMainTable(esChrObj* anchor)
{
    for (esObject* o = anchor ? anchor->GetParent() : nullptr; o; o = o->GetParent())
        if (o->isKindOf(esMainTable::ID())) return o;
    return nullptr;
}
} // namespace

int esDocument::MoveActiveBoxToNewPage(esCanvas* canvas, int g)
{
    esPageList* list = get_ppl();
    // A page's own layer is no box: it stays with its page.
    if (!list || !canvas || !canvas->GetParent() || canvas->IsFixed() || g < 0 || g >= list->GetGPageCount())
        return 0;
    esDocPage* page = list->GetPage(g);
    if (!page) return 0;
    auto* anchor = static_cast<esCvsAnchor*>(canvas->GetAnchor());
    if (anchor)
    {
        // Only a box floating beside a page's own text can be moved out of it.
        esObject* main = AnchorMainTable(anchor);
        if (anchor->type() != kTypeAnchor || !main || main->type() != kTypePageText) return 0;
    }
    esUndo* undo = esObject::GetUndo();
    if (page->type() == ES_TYPE_TEXTPAGE)
    {
        esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable();
        if (!top) return 0;
        int anchoredNow = 0;
        if (!anchor)
        {
            RecordPage(canvas);
            anchor = new esCvsAnchor();
            anchor->SetCanvas(canvas);
            if (undo) undo->Rec_Data(canvas, kUndoAnchored, nullptr, 0);
            MoveInto(canvas, page->GetCanvasList());
            anchoredNow = 1;
        }
        const int local = g - page->GetStartGPage();
        if (local < 0 || local >= page->GetPageCount()) return 0;
        if (canvas->page() != (WORD)local)
        {
            if (!anchoredNow) RecordPage(canvas);
            canvas->SetPage((WORD)local);
        }
        top->RepositionAnchor(anchor, local);
        canvas->SetFocus();
        return anchor->GetParent() || anchoredNow ? 1 : 0;
    }
    esCanvasList* target = page->GetCanvasList();
    if (!target || canvas->GetParent() == target) return 0;
    if (anchor)
    {
        RecordPage(canvas);
        canvas->SetPage(0);
        int size = 0;
        void* site = anchor->GetSiteInfo(size);
        if (undo && site)
            undo->Rec_Data(canvas, kUndoAnchorSite, site, size);
        else
            free(site);
        // The site record brings the anchor back: its leaving is not recorded again.
        esObject::SetActiveUndo(nullptr);
        canvas->RemoveEnvoy();
        esObject::SetActiveUndo(undo);
    }
    MoveInto(canvas, target);
    canvas->SetFocus();
    return 0;
}

int esDocument::InsertNewCanvas(esCanvas* canvas)
{
    esPageList* list = get_ppl();
    if (!list || !canvas || list->GetPageMode() != 0) return 0;
    esDocPage* page = list->GetActivePage();
    if (!page || page->type() == ES_TYPE_OLEPAGE) return 0;
    esCanvasList* canvases = page->GetCanvasList();
    if (!canvases) return 0;
    if (page->type() == ES_TYPE_TEXTPAGE)
    {
        esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable();
        // The anchor's last resort is the end of the text: without one nothing could hold it.
        esCell* last = top ? top->GetLastCell() : nullptr;
        if (!last || !last->GetLast()) return 0;
        if (!canvas->GetFrameType()) canvas->SetAsBorderRect(0, 0, 0, 0);
        int local = list->GetActiveGPage() - page->GetStartGPage();
        if (local < 0 || local >= page->GetPageCount()) local = 0;
        canvas->SetPage((WORD)local);
        // Floating beside the text and following it.
        canvas->SetWrapMode(4);
        canvas->SetFollowed(1);
        canvases->Append(canvas);
        // Undone after its anchor has left the text: the canvas leaves the list too.
        canvas->SetUnAddInfo();
        auto* anchor = new esCvsAnchor();
        anchor->SetCanvas(canvas);
        top->RepositionAnchor(anchor, local);
        if (!anchor->GetParent())
        {
            // No text took it after all: the canvas stays on the page without an anchor.
            anchor->SetCanvas(nullptr);
            delete anchor;
        }
    }
    else
    {
        if (page->isKindOf(esGrapPage::ID()))
            if (esCanvas* fixed = static_cast<esGrapPage*>(page)->GetFixedCanvas())
            {
                esRefLine* own = canvas->GetRefLine();
                const DWORD from = fixed->GetRefLine()->GetRefLine();
                own->SetRefLine((own->GetRefLine() & ~kRefLineInherited) | (from & kRefLineInherited));
            }
        canvas->SetPage(0);
        canvases->Append(canvas);
        canvas->SetUnAddInfo();
        canvas->SetAsBorderRect(0, 0, 0, 0);
    }
    canvas->SetFocus();
    return 1;
}

WORD esDocument::SetRoleion(const WCHAR* role)
{
    esPageList* list = get_ppl();
    if (!list) return 0;
    // A text being edited gives its selection the role, else the active canvas takes it.
    esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY));
    esCanvas* canvas = ui ? nullptr : list->GetActiveCanvas(1);
    if (!ui && !canvas) return 0;
    esStyleSheet* sheet = GetStyleSheet();
    auto give = [&](const WCHAR* name) {
        return ui ? ui->GiveSelectionRole(sheet, name) : canvas->SetRole(sheet, name);
    };
    if (!role) return give(nullptr);
    if (!OnBeginModify((int)kCmdRole)) return 0;
    const WORD index = give(role);
    return OnEndModify(1, 0) ? index : 0;
}

