// Animation roles given through the selection: the paragraphs of one stretch of a cell or a
// text box, or the cells of one table selection.
#include "base/zstring.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
const WORD kTypeCell = 6;
const WORD kTypeMainCell = 262;
const WORD kTypeTextBox = 7;
const WORD kNeedsName = 4;

// Table codes: 0x80 in the low byte, nothing but bits 8 and 9 above it.
bool IsTableCode(WORD type)
{
    return (type & 0xFF) == 0x80 && (type & ~0x3FF) == 0;
}
} // namespace

WORD esSelector::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    esSelItem* item = first();
    if (!item || item != last()) return 0;
    esObject* owner = item->GetOwner();
    if (!owner) return 0;
    const WORD type = owner->type();
    if (IsTableCode(type)) return owner->isKindOf(esTable::ID()) ? static_cast<esTable*>(owner)->SetRoles(this, sheet, name) : 0;
    if (type != kTypeCell && type != kTypeMainCell && type != kTypeTextBox) return 0;
    esTextLine* start = item->GetSite1().Owner();
    esTextLine* end = item->GetSite2().Owner();
    if (!start || !end || start->type() != ES_TYPE_PARA || end->type() != ES_TYPE_PARA) return 0;
    // The stretch runs forward from its start; a caret standing at the front swaps the sites.
    auto reaches = [](esTextLine* from, esTextLine* to) {
        for (esTextLine* l = from; l; l = l->m_pNext)
            if (l == to) return true;
        return false;
    };
    if (!reaches(start, end)) std::swap(start, end);
    if (!reaches(start, end)) return 0;
    int count = 0;
    for (esTextLine* l = start; l && count < 2; l = l == end ? nullptr : l->m_pNext)
        if (l->type() == ES_TYPE_PARA && !static_cast<esPara*>(l)->GetRole()) count++;
    if (!name) return count ? kNeedsName : 0;
    int number = 1;
    for (esTextLine* l = start; count && l; l = l == end ? nullptr : l->m_pNext)
    {
        if (l->type() != ES_TYPE_PARA) continue;
        auto* para = static_cast<esPara*>(l);
        if (para->GetRole()) continue;
        if (count == 1)
            para->SetRole(sheet, name);
        else
        {
            zwstr numbered;
            numbered.Format(u"%s%d", name, number++);
            para->SetRole(sheet, numbered);
        }
    }
    return 0;
}
