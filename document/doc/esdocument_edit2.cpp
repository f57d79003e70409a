// Structural edits of the editing document around canvases: a floating box moved to another
// page, a new canvas taken into the active page, roles, and the colour schemes of the active
// page's master.
#include <cstdlib>
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/text/estextsink.h"
#include "document/segments/esrefline.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
const UINT kCmdRole = 391;
const UINT kCmdSchemes = 309;
const UINT kCmdDeleteScheme = 323;
const UINT kCmdSwapScheme = 324;
const WORD kUndoCanvasPage = 520;
const WORD kUndoAnchored = 532;
const WORD kUndoAnchorSite = 533;
const WORD kTypeAnchor = 129;
const WORD kTypePageText = 896;
const DWORD kUpSchemes = 1024;
const DWORD kUpSchemeViews = 0x43;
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

namespace
{
esMstPage* ActiveMaster(esPageList* list)
{
    esDocPage* page = list ? list->GetActivePage() : nullptr;
    return page ? page->GetMstPage() : nullptr;
}
} // namespace

void esDocument::LoadDefaultColorScheme()
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    esStyleSheet* sheet = GetStyleSheet();
    if (!master || !sheet) return;
    esUndoLogger logger(this, kCmdSchemes, 1, 0);
    if (!logger.IsOpen()) return;
    WORD selected = master->GetCurColorScheme();
    std::vector<WORD> indexes;
    const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (global && global != sheet && global->m_colorSheet.GetCount() > 0)
    {
        for (int i = 0; i < global->m_colorSheet.GetCount(); i++)
        {
            const esColorScheme* scheme = global->m_colorSheet[i];
            if (!scheme) continue;
            const int index = sheet->m_colorSheet.GetIndex(scheme->Clone());
            if (index < 0) continue;
            if (indexes.empty()) selected = (WORD)index;
            indexes.push_back((WORD)index);
        }
        master->ResetColorSchemes(indexes.data(), (UINT)indexes.size());
    }
    master->SetColorScheme(selected, esObject::GetUndo());
    master->SetModifiedFlags(0);
    logger.EndLogger();
    UpdateAllViews();
}

void esDocument::DeleteColorScheme(int i, WORD w)
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    if (!master) return;
    esUndoLogger logger(this, kCmdDeleteScheme, 1, 0);
    if (!logger.IsOpen()) return;
    master->DeleteColorScheme(i, w, esObject::GetUndo());
    master->SetModifiedFlags(0);
    list->RemoveUpFlags(kUpSchemes);
    logger.EndLogger();
}

void esDocument::SwapColorScheme(int i, WORD c)
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    esStyleSheet* sheet = GetStyleSheet();
    if (i < 0 || !master || !sheet) return;
    if (c >= sheet->m_colorSheet.GetCount() || master->GetColorScheme((UINT)i) != c) return;
    const esColorScheme* source = sheet->m_colorSheet[c];
    if (!source) return;
    esUndoLogger logger(this, kCmdSwapScheme, 1, 0);
    if (!logger.IsOpen()) return;
    esColorScheme* copy = source->Clone();
    copy->ExchangeDepth();
    const int d = sheet->m_colorSheet.GetIndex(copy);
    if (d < 0) return;
    const bool wasSelected = master->GetCurColorScheme() == c;
    master->ModifyColorScheme(i, c, (WORD)d);
    if (wasSelected) master->SetColorScheme((WORD)d, esObject::GetUndo());
    master->SetModifiedFlags(0);
    list->RemoveUpFlags(kUpSchemes);
    logger.EndLogger();
}

int esDocument::ResetColorScheme(WORD s, int scope, const WORD* indexes, WORD count)
{
    esPageList* list = get_ppl();
    esMstPage* master = ActiveMaster(list);
    esStyleSheet* sheet = GetStyleSheet();
    if (!master || !sheet || (count != 0xFFFF && count && !indexes)) return 0;
    esUndoLogger logger(this, kCmdSchemes, 1, 0);
    if (!logger.IsOpen()) return 0;
    esUndo* undo = esObject::GetUndo();
    if (count != 0xFFFF)
    {
        master->ResetColorSchemes(indexes, count);
        list->RemoveUpFlags(kUpSchemes);
    }
    if (scope == 0)
        master->SetColorScheme(s, undo);
    else if (scope == 1)
        if (esMstPgManager* manager = list->GetMPageManager())
            for (int k = 0; k < manager->GetCount(); k++)
                if (esMstPage* each = manager->GetMstPage(manager->GetAt((UINT)k)))
                {
                    each->SetColorScheme(s, undo);
                    each->SetModifiedFlags(0);
                }
    master->SetModifiedFlags(0);
    if (!logger.EndLogger()) return 0;
    if (const esColorScheme* active = master->GetCurColorSchemeObj(sheet)) active->OnActive();
    list->RemoveUpFlags(kUpSchemeViews);
    return 1;
}
