// Section breaks in the body text: where one can go. A break goes only into a section cell of a
// page table that flows as a page body (not in table mode), at a caret that takes input. Kind 3
// breaks the block at the caret; the other kinds start a new section of that type.
#include "document/edit/estextui.h"

#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The kind that only asks whether a break could go at the caret.
const DWORD kSectionBreakQuery = 0x10;
// The kind that breaks the block at the caret and stays in the section.
const DWORD kBlockBreak = 3;
} // namespace

esTopTable* esTextUI::InsertSectionBreak(DWORD kind, int atEnd)
{
    if (!m_pOwner || m_wOwnerType != ES_UI_BODY || !IsAbleToInput(3)) return nullptr;
    esLineBox* box = m_selector.GetActiveBox(nullptr);
    if (!box || !box->isOf(esCellEx::ID())) return nullptr;
    esObject* parent = box->GetParent();
    if (!parent || !parent->isOf(esTopTable::ID())) return nullptr;
    esTopTable* table = static_cast<esTopTable*>(parent);
    if (table->IsTableMode()) return nullptr;
    if (kind == kSectionBreakQuery) return table;
    DeleteSel(1, 1);
    esCaret at(caret());
    if (!at.Owner() || at.Owner()->GetChildAt(table) != box) return nullptr;
    box->CheckCaretPos(at, 1);
    if (kind == kBlockBreak)
    {
        esCell* made = table->SplitRow(&at);
        if (!made) return nullptr;
        CancelSel(made->begin());
        return table;
    }
    // At the very end of the body's last block the caret already stands where a section can
    // follow.
    if (atEnd && box == table->GetLastCell() && at.Owner() == box->GetLast() && at.Pos() >= at.Owner()->length())
        return table;
    esTopTable* made = table->SeparatePageSection(&at, kind);
    if (!made) return nullptr;
    CancelSel(made->begin());
    return made;
}
