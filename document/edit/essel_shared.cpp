// Shared helpers of the selection kinds.
#include "document/edit/essel_internal.h"
#include "document/doc/esdocpage.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace essel_detail
{
DWORD TableKindBits(const esObject* table)
{
    if (!table) return 0;
    // The special kinds are tested before esTable, from which both derive; tested first, esTable
    // would answer 0x20000 for them as well.
    if (table->isKindOf(esDataTable::ID())) return 0x10000;
    if (table->isKindOf(esTopTable::ID())) return 0x40000;
    if (table->isKindOf(esTable::ID())) return 0x20000;
    return 0;
}

DWORD LineBits(const esTextLine* line)
{
    if (!line) return 0;
    if (!line->isKindOf(esPara::ID())) return 0x1080;
    DWORD bits = 0x40;
    esObject* cell = line->GetParent();
    if (cell && cell->isKindOf(esCell::ID())) bits |= 0x2000 | TableKindBits(cell->GetParent());
    return bits;
}

namespace
{
// The last owner placed during a key run.
struct OwnerPlace
{
    bool active = false;
    const esObject* owner = nullptr;
    WORD index = 0;
    WORD levels = 0;
};
thread_local OwnerPlace s_place;
} // namespace

KeyRun::KeyRun() : m_bOuter(!s_place.active)
{
    // Only the outermost run clears the remembered owner; one nested inside leaves it in place,
    // here and in the destructor, so the outer run keeps its reuse.
    if (m_bOuter) s_place = OwnerPlace{true, nullptr, 0, 0};
}

KeyRun::~KeyRun()
{
    if (m_bOuter) s_place = OwnerPlace{};
}

ESSEL_VALUE* BaseKey(const esObject* owner, const esSite& start)
{
    ESSEL_VALUE* key = new ESSEL_VALUE{};
    if (s_place.active && owner && owner == s_place.owner)
    {
        key->w[0] = s_place.index;
        key->w[1] = s_place.levels;
    }
    else
    {
        WORD levels = 0;
        const esObject* o = owner;
        // levels counts the steps up to the page: an owner whose grandparent is the page gets 2.
        // The page index counts the pages before it, so the third page gets 2.
        while (o && !o->isKindOf(esDocPage::ID()))
        {
            o = o->GetParent();
            ++levels;
        }
        WORD index = 0;
        if (o)
        {
            for (const esDocPage* p = static_cast<const esDocPage*>(o)->GetPrev(); p; p = p->GetPrev()) ++index;
            key->w[0] = index;
            key->w[1] = levels;
        }
        else
            levels = 0;
        // An owner without a page is remembered with zeros too, matching the words left at zero in
        // its key.
        if (s_place.active)
        {
            s_place.owner = owner;
            s_place.index = index;
            s_place.levels = levels;
        }
    }
    key->w[4] = (WORD)start.lineIndex();
    // A negative position is keyed as 0.
    key->w[5] = (WORD)(start.Pos() < 0 ? 0 : start.Pos());
    return key;
}

int SpanOf(const ePos& a, const ePos& b)
{
    // Positions on different lines, or without a line, have no span and give -1.
    return a.Owner() && a.Owner() == b.Owner() ? b.PosEx() - a.PosEx() : -1;
}

int CellRange(const esCell* cell, int& col1, int& col2, int& row1, int& row2)
{
    if (!cell) return 0;
    col1 = cell->m_wCol0;
    col2 = cell->m_wCol1;
    row1 = cell->m_wRow0;
    row2 = cell->m_wRow1;
    return 1;
}
} // namespace essel_detail
