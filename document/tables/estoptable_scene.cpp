// A page table's local page in the play-mode scene: the cells' backgrounds, the canvases behind
// the text, the grid lines, the columns, then the canvases with and in front of the text.
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escellwalk.h"
#include "document/tables/estable.h"

void esTopTable::Load(elfPage* scene, elfSubject* subject)
{
    if (!scene) return;
    // Another section's page holds nothing of this table.
    const int local = GetLocalPage(scene->GetLoadPageID());
    if (local >= 0) Load(scene, subject, local);
}

void esTopTable::Load(elfPage* scene, elfSubject* subject, int local)
{
    if (!scene || !subject || IsModified() || IsLocked() || local < 0 || local >= GetPageCount()) return;
    esPageForm* form = GetPageForm(local, 0);
    if (!form) return;
    esStyleSheet* sheet = scene->GetStyleSheet();
    // The scene's items are clipped to the text area while the page loads.
    const RECT kept = scene->GetLoadRect();
    const RECT text = GetClientRect();
    const int gPage = scene->GetLoadPageID(), number = scene->GetLoadPageNumber(), last = scene->GetLoadNumberResult();
    scene->SetLoadContext(&text, gPage, number, last);
    // The rows lie in one strip; this page shows the part from local x page height on. As in
    // drawing, only table mode makes the page a grid with a background and lines; a cell's own
    // background shows in either mode.
    const int stripY = text.top - local * m_nPageHeight;
    const bool grid = IsTableMode() != 0;
    esCellWalk walk;
    walk.Start(this, &text, text.left, stripY);
    RECT shown;
    while (esCell* cell = walk.Next(&shown))
    {
        elfSubject* back = scene->NewSubj(this, subject, &shown, 1, nullptr);
        if (!back) continue;
        const DWORD own = sheet ? sheet->m_cellSheet.GetBkColor(cell->m_wStyle) : 0;
        const DWORD table = grid ? m_crBack : 0;
        if (table) back->AddRectangle(scene, table, &shown, 2);
        if (own) back->AddRectangle(scene, own, &shown, 2);
    }
    form->LoadGraphics(scene, subject, esPGraph::LAYER_BEHIND);
    if (grid && sheet)
    {
        walk.Restart();
        while (esCell* cell = walk.Next(&shown))
        {
            // The whole cell's lines, as drawing strokes them: a cell that runs on to the next
            // page has no line at this page's bottom.
            RECT whole = walk.CellRect();
            elfSubject* lines = scene->NewSubj(this, subject, &shown, 1, nullptr);
            if (lines) sheet->m_cellSheet.LoadTableLine(scene, lines, &whole, cell->m_wStyle);
        }
    }
    form->LoadBackrounds(scene, subject, 0, 0);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
            if (c->GetPgIdx() == local) c->Load(scene, subject, 0, 0);
    form->LoadGraphics(scene, subject, esPGraph::LAYER_TEXT | esPGraph::LAYER_FRONT);
    scene->SetLoadContext(&kept, gPage, number, last);
}
