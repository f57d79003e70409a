// Section breaks in the body text: where one can go. A break goes only into a section cell of a
// page table that flows as a page body (not in table mode), at a caret that takes input.
#include "document/edit/estextui.h"

#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"

namespace
{
// The kind that only asks whether a break could go at the caret.
const DWORD kSectionBreakQuery = 0x10;
} // namespace

esTopTable* esTextUI::InsertSectionBreak(DWORD kind, int)
{
    if (!m_pOwner || m_wOwnerType != ES_UI_BODY || !IsAbleToInput(3)) return nullptr;
    esLineBox* box = m_selector.GetActiveBox(nullptr);
    if (!box || !box->isOf(esCellEx::ID())) return nullptr;
    esObject* parent = box->GetParent();
    if (!parent || !parent->isOf(esTopTable::ID())) return nullptr;
    esTopTable* table = static_cast<esTopTable*>(parent);
    if (table->IsTableMode()) return nullptr;
    if (kind == kSectionBreakQuery) return table;
    // The split of the body at the caret is the page table's; until it offers one, nothing is
    // deleted or moved for a break that cannot be made.
    return nullptr;
}
