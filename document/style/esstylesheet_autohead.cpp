// The sheet's automatic-heading table with its undo records (feature word, bullet index).
#include "document/style/esstylesheet.h"
#include <cstdlib>
#include <cstring>
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"

namespace
{
enum : WORD
{
    kAutoHeadAdded = 1025,
    kAutoHeadRemoved = 1026,
    kAutoHeadChanged = 1027,
};

void RecordAutoHeadChange(esBaseDoc* doc, esUndo* undo, WORD code, WORD feature, WORD bullet)
{
    // Without a document or an undo object nothing is recorded, but the callers still change the
    // table.
    if (!doc || !undo) return;
    WORD* data = static_cast<WORD*>(malloc(2 * sizeof(WORD)));
    if (!data) return;
    data[0] = feature;
    data[1] = bullet;
    undo->Rec_Data(doc, code, data, 2 * sizeof(WORD));
}
} // namespace

WORD esStyleSheet::GetAutoHead(const ESCOMPOS& compos) const
{
    return m_autoHeads.Get(compos.feature());
}

esBultStyle* esStyleSheet::FindAutoHeader(WORD feature) const
{
    const WORD* bullet = m_autoHeads.Find(feature);
    // An entry may name an index past the end of the bullet sheet; it then counts as no heading.
    if (!bullet || *bullet >= m_bulletSheet.GetCount()) return nullptr;
    return m_bulletSheet[*bullet];
}

int esStyleSheet::SetAutoHead(WORD feature, WORD bullet, esUndo* undo)
{
    const WORD* old = m_autoHeads.Find(feature);
    if (old && *old == bullet) return 0;
    // The record is made before Set, while *old still holds the bullet about to be replaced. A
    // change stores that old bullet, an addition the new one.
    if (old)
        RecordAutoHeadChange(m_pDocument, undo, kAutoHeadChanged, feature, *old);
    else
        RecordAutoHeadChange(m_pDocument, undo, kAutoHeadAdded, feature, bullet);
    m_autoHeads.Set(feature, bullet);
    return 1;
}

int esStyleSheet::RemoveAutoHeader(WORD feature, WORD bullet, esUndo* undo)
{
    const WORD* old = m_autoHeads.Find(feature);
    if (!old || *old != bullet) return 0;
    m_autoHeads.Remove(feature);
    // After Remove the old pointer can no longer be relied on, so the record takes bullet, which
    // the test above showed to be equal.
    RecordAutoHeadChange(m_pDocument, undo, kAutoHeadRemoved, feature, bullet);
    return 1;
}

// Applies a record and rewrites data in place, so that passing it back with the returned code
// reverses the step. With feature 5 mapped to 12, a change record {5, 9} maps 5 to 9 and becomes
// {5, 12}.
WORD esStyleSheet::UndataForAutoHead(WORD code, WORD* data)
{
    const WORD feature = data[0];
    const WORD* entry = m_autoHeads.Find(feature);
    switch (code)
    {
    case kAutoHeadAdded:
        if (entry)
        {
            data[1] = *entry;
            m_autoHeads.Remove(feature);
        }
        return kAutoHeadRemoved;
    case kAutoHeadRemoved:
        m_autoHeads.Set(feature, data[1]);
        return kAutoHeadAdded;
    default:
        if (entry)
        {
            const WORD previous = *entry;
            m_autoHeads.Set(feature, data[1]);
            data[1] = previous;
        }
        return kAutoHeadChanged;
    }
}

void esAutoHeadList::CopyFrom(const esStyleSheet* source)
{
    // The self-copy test must come before RemoveAll, which would empty the very table to be read
    // if this list is the owner's own.
    if (!m_pOwner || !source || source == m_pOwner) return;
    RemoveAll();
    source->m_autoHeads.Enum([&](WORD feature, WORD bullet) {
        if (bullet >= source->m_bulletSheet.GetCount()) return;
        // A bullet index has meaning only within its own sheet, so the bullet is cloned, converted
        // to the owner and looked up there for a new index.
        esBultStyle* copy = source->m_bulletSheet[bullet]->Clone();
        copy->Convert(source, m_pOwner);
        const int index = m_pOwner->m_bulletSheet.GetIndex(copy);
        // A stored heading never names bullet 0; a full list gives no heading.
        if (index > 0) Set(feature, (WORD)index);
    });
}
