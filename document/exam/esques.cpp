// The question record: its stored form, its properties and its undo records.
#include "document/exam/esques.h"
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/style/esblanklist.h"
#include "document/style/esstylesheet.h"

namespace
{
// From this version on a question writes only the fields that differ from the defaults.
const DWORD kQuesPresenceVersion = 0x02000836;
// Stands in for a height left out of the record, so writer and reader must share it. A different
// value would change what records without the heights load as.
const WORD kQuesStoredSpace = 100;

} // namespace

void esQues::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        // Stays 0 for older sheet versions, so no optional field follows. On newer ones, flags 0
        // with heights 250 and 100 give 2, and only the best height follows the attributes.
        BYTE present = 0;
        if (esStyleSheet::version(sheet) >= kQuesPresenceVersion)
        {
            if (m_wFlags) present |= 1;
            if (m_wBlank != kQuesStoredSpace) present |= 2;
            if (m_wBlankMin != kQuesStoredSpace) present |= 4;
        }
        ar.WriteWord(m_wIndex);
        ar.WriteByte(present);
        ar.Write(m_byAttrs, sizeof(m_byAttrs));
        if (present & 1) ar.WriteWord(m_wFlags);
        if (present & 2) ar.WriteWord(m_wBlank);
        if (present & 4) ar.WriteWord(m_wBlankMin);
        return;
    }
    const WORD index = ar.ReadWord();
    const BYTE present = ar.ReadByte();
    BYTE attrs[sizeof(m_byAttrs)];
    // A short read throws while the values are still in locals.
    if (ar.Read(attrs, sizeof(attrs)) != (LONG)sizeof(attrs)) zApiThrowMemoryException();
    const WORD flags = (present & 1) ? ar.ReadWord() : 0;
    const WORD blank = (present & 2) ? ar.ReadWord() : kQuesStoredSpace;
    const WORD blankMin = (present & 4) ? ar.ReadWord() : kQuesStoredSpace;
    // Fields change only once the whole record has arrived.
    m_wIndex = index;
    memcpy(m_byAttrs, attrs, sizeof(attrs));
    m_wFlags = flags;
    m_wBlank = blank;
    m_wBlankMin = blankMin;
}

int esQues::ApplyBlankScheme(const esBlankScheme* scheme)
{
    if (!scheme) return 0;
    // Only the low four bits come from the scheme, the rest are kept: flags 0x14 with options 0x3
    // become 0x13.
    const WORD flags = (WORD)((m_wFlags & 0xFFF0) | (scheme->m_dwOptions & 0xF));
    // Applying the same scheme again leaves before the history is touched, so no undo step without
    // effect is recorded.
    if (flags == m_wFlags && m_wBlank == scheme->m_wBestHeight && m_wBlankMin == scheme->m_wMinHeight) return 0;
    if (esUndo* undo = GetUndo())
    {
        // The history frees the block with free().
        WORD* data = static_cast<WORD*>(malloc(3 * sizeof(WORD)));
        if (data)
        {
            // The old values must be taken before the assignments below, in the order Undata swaps
            // them: flags, best height, minimum height.
            data[0] = m_wFlags;
            data[1] = m_wBlank;
            data[2] = m_wBlankMin;
            undo->Rec_Data(this, kUndoScheme, data, 3 * sizeof(WORD));
        }
    }
    m_wFlags = flags;
    m_wBlank = scheme->m_wBestHeight;
    m_wBlankMin = scheme->m_wMinHeight;
    MarkAnswerSpaces();
    return 0;
}

void esQues::LoadProp(esPropManager* bag, DWORD)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(kPropGroup, this);
    group->AddItem(kPropBestHeight, (int)m_wBlank);
    group->AddItem(kPropMinHeight, (int)m_wBlankMin);
    // Each flag bit is shifted down to a plain 0 or 1 for its item; SaveProp maps it back through
    // its mask.
    group->AddItem(kPropWithQuestion, (int)((m_wFlags >> 2) & 1));
    group->AddItem(kPropAcrossPages, (int)((m_wFlags >> 1) & 1));
    group->AddItem(kPropSharesSurplus, (int)(m_wFlags & 1));
}

void esQues::SaveProp(esPropManager* bag, DWORD)
{
    esUndo* undo = GetUndo();
    // Without an open history nothing is taken from the bag, so a property change is made only
    // when it can be undone.
    if (!undo || !bag) return;
    esPropGroup* group = bag->FindGroup(kPropGroup);
    if (!group) return;
    int changed = 0;
    struct Height
    {
        WORD id;
        WORD* field;
    };
    for (const Height& h : {Height{kPropBestHeight, &m_wBlank}, Height{kPropMinHeight, &m_wBlankMin}})
    {
        esPropItem* item = esModifiedItem(group, h.id);
        if (!item) continue;
        const WORD value = (WORD)item->GetIntValue();
        if (value == *h.field) continue;
        // The property id doubles as the undo code: 22785 and 22786 are also kUndoBestHeight and
        // kUndoMinHeight, which is how Undo finds the field. Changing one number means changing
        // both.
        undo->Rec_UShort(this, h.id, *h.field);
        *h.field = value;
        changed = 1;
    }
    // The three switches are gathered in a local, so together they make one undo record. From 0x5,
    // clearing "with question" and setting "across pages" gives 0x3.
    WORD flags = m_wFlags;
    struct Bit
    {
        WORD id;
        WORD mask;
    };
    for (const Bit& b : {Bit{kPropWithQuestion, 0x4}, Bit{kPropAcrossPages, 0x2}, Bit{kPropSharesSurplus, 0x1}})
        if (esPropItem* item = esModifiedItem(group, b.id))
            flags = item->GetIntValue() ? (flags | b.mask) : (flags & ~b.mask);
    if (flags != m_wFlags)
    {
        undo->Rec_UShort(this, kUndoFlags, m_wFlags);
        m_wFlags = flags;
        changed = 1;
    }
    if (changed)
    {
        SetModifiedFlags(0);
        // The answer space takes its new height at the next layout.
        MarkAnswerSpaces();
    }
}

void* esQues::Undata(WORD& code, void* data, int& size)
{
    if (code != kUndoScheme) return esObject::Undata(code, data, size);
    // A block too small for three words is handed back untouched.
    if (!data || size < (int)(3 * sizeof(WORD))) return data;
    // The block becomes the reverse record: each word swaps with the current value.
    WORD* words = static_cast<WORD*>(data);
    // Same order as the block ApplyBlankScheme fills. Because the values are swapped, running the
    // same block again redoes what it undid.
    WORD* fields[3] = {&m_wFlags, &m_wBlank, &m_wBlankMin};
    for (int i = 0; i < 3; i++)
    {
        const WORD stored = words[i];
        words[i] = *fields[i];
        *fields[i] = stored;
    }
    MarkAnswerSpaces();
    return data;
}

void esQues::Undo(WORD code, zArchive& out, zArchive& in)
{
    WORD* field = nullptr;
    switch (code)
    {
    case kUndoBestHeight:
        field = &m_wBlank;
        break;
    case kUndoMinHeight:
        field = &m_wBlankMin;
        break;
    case kUndoFlags:
        field = &m_wFlags;
        break;
    case kUndoAttributes:
    {
        // The current attributes go out as the reverse record before they are overwritten. The old
        // ones are read into a local first, so a cut record throws with the question's attributes
        // unchanged.
        out.WriteWord(code);
        out.Write(m_byAttrs, sizeof(m_byAttrs));
        BYTE attrs[sizeof(m_byAttrs)];
        if (in.Read(attrs, sizeof(attrs)) != (LONG)sizeof(attrs)) zApiThrowMemoryException();
        memcpy(m_byAttrs, attrs, sizeof(attrs));
        SetModifiedFlags(0);
        return;
    }
    default:
        // Nothing has been written to out yet at this point, so the base class gets the record
        // from its start.
        esObject::Undo(code, out, in);
        return;
    }
    out.WriteWord(code);
    // The current value has to be written before the next line replaces it; otherwise the reverse
    // record would hold the restored value and redo would do nothing.
    out.WriteWord(*field);
    *field = in.ReadWord();
    SetModifiedFlags(0);
    MarkAnswerSpaces();
}
