// Bookmarks placed on a document page while its text is laid out.
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

void esDocPage::AddBookMark(esTmplBookMark* mark)
{
    esTextLine* line = mark ? mark->GetOwnLine() : nullptr;
    if (!line || !line->isKindOf(esPara::ID())) return;
    const ePos pos(line, mark->Pos(), ES_TRIM_BEFORE);
    esParaRow* row = static_cast<esPara*>(line)->GetRow(pos);
    if (!row) return;
    RECT rc{0, 0, 0, 0};
    esMainColumn* column = row->GetChrRect(pos, &rc);
    if (!column) return;
    mark->ResetPagePositon(this, column->m_wPageIndex, POINT{rc.left, rc.top});
    if (!mark->IsRegistered())
        if (esPageList* list = GetPPL()) list->RegisterBookmark(mark);
}

void esTextPage::AllocBookMarks()
{
    esTopTable* table = GetTopTable();
    esPageList* list = GetPPL();
    if (!table) return;
    esStyleSheet* sheet = table->style_sheet();
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        // A cell kept as laid holds no object of the text: its marks are none.
        if (cell->isKindOf(esCellEx::ID()) && static_cast<esCellEx*>(cell)->IsKeptColumns()) continue;
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            // Only a paragraph holding objects can hold a bookmark.
            if (line->GetObjCount() == 0 || !line->isKindOf(esPara::ID())) continue;
            auto* para = static_cast<esPara*>(line);
            for (int i = 0; i < para->length(); i++)
            {
                if (para->GetAt(i) != ES_CHR_BOOKMARK) continue;
                esChrObj* obj = para->GetChrObj(i);
                if (!obj || !obj->isKindOf(esTmplBookMark::ID())) continue;
                auto* mark = static_cast<esTmplBookMark*>(obj);
                if (!mark->IsRegistered() && list) list->RegisterBookmark(mark);
                mark->CalcMarkPosition(sheet);
            }
        }
    }
}

esTmplBookMark* esTextPage::GetBookMark(int localGPage, POINT pt)
{
    esTopTable* table = GetTopTable();
    return table ? table->HitTestBookMark(localGPage, zPoint(pt.x, pt.y)) : nullptr;
}
