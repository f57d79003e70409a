// The selection drawn over an equation line: each text item of the line's box that reaches over
// the line draws the part of it that lies on this line.
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/tables/esselitem.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"
#include "document/text/eslinebox.h"

int esSelector::DrawSelState_TextEqu(esRender* render, int x, int y, esEQLine* line) const
{
    if (!m_pFirst || !line || !render) return 0;
    esObject* box = line->GetParent();
    if (!box || !box->isKindOf(esLineBox::ID())) return 0;
    int drawn = 0;
    for (esSelItem* item = m_pFirst; item; item = item->next())
    {
        if (item->GetOwner() != box || !item->isKindOf(esSelLine::ID())) continue;
        const esSelLine* sel = static_cast<const esSelLine*>(item);
        if (!sel->IsContain(line)) continue;
        const int a = item->GetSite1().Owner() == line ? item->GetSite1().Pos() : 0;
        const int b = item->GetSite2().Owner() == line ? item->GetSite2().Pos() : line->length();
        line->DrawSelState(render, x, y, eRange(line, a, b), (item->GetFlags() & ES_SELF_SEARCH_OTHER) ? 1 : 0);
        // An empty line draws its whole slot; a non-empty one only a range that is not empty.
        if (a < b || line->length() == 0) drawn = 1;
    }
    return drawn;
}
