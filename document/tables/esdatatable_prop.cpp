// A data table's placement as property items of group 0x5700: read for the table dialog and
// the view's commands, written back item by item with every old value recorded.
#include "document/tables/esdatatable.h"

#include "base/zarchive.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"

namespace
{
const DWORD kDtPropTablePropKind = 256;
const WORD kDtPropTableGroup = 0x5700;
const WORD kDtPropParaGroup = 0x5100;
const WORD kDtPropItemParaAlign = 0x5108;

// The ids of the four distances and of the title rows also serve as undo codes: DtPropWrite
// records under the item's id and UndoPlacement matches on it, so a changed value has to suit both
// uses.
const WORD kDtPropItemLeft = 0x5701;
const WORD kDtPropItemTop = 0x5702;
const WORD kDtPropItemRight = 0x5703;
const WORD kDtPropItemBottom = 0x5704;
const WORD kDtPropItemAutoWidth = 0x570A;
const WORD kDtPropItemWidth = 0x570B;
const WORD kDtPropItemX = 0x570C;
const WORD kDtPropItemY = 0x570D;
const WORD kDtPropItemMayBreak = 0x570E;
const WORD kDtPropItemNoIndent = 0x570F;
const WORD kDtPropItemAlign = 0x5710;
const WORD kDtPropItemWrap = 0x5711;
const WORD kDtPropItemKeepInside = 0x5712;
const WORD kDtPropItemTopRows = 0x5714;
const WORD kDtPropItemLocked = 0x5716;

const DWORD kDtPropKeepWhole = 0x100;
const DWORD kDtPropNoIndent = 0x400;
const DWORD kDtPropLocked = 0x800;
// Two bits, so alignments 0 to 3: alignment 2 is stored as 0x2000. Zero leaves the place to the x
// offset word.
const DWORD kDtPropAlignMask = 0x3000;
const int kDtPropAlignShift = 12;
const DWORD kDtPropWrap = 0x4000;
const DWORD kDtPropKeepInside = 0x8000;
const DWORD kDtPropAutoWidth = 0x20000;

int DtPropBit(DWORD flags, DWORD mask)
{
    return (flags & mask) ? 1 : 0;
}

// A modified item sets mask when its value is 1 (onMeansSet) or clears it, and the reverse.
void DtPropTakeBit(DWORD& flags, esPropGroup* group, WORD id, DWORD mask, bool onMeansSet)
{
    // An item that is absent or unmodified leaves its flag as it was.
    esPropItem* item = esModifiedItem(group, id);
    if (!item) return;
    const bool on = esPropItemValue(item) == 1;
    // For may-break, onMeansSet is false: value 1 clears the keep-whole bit, and another value
    // sets it.
    if (on == onMeansSet) flags |= mask;
    else flags &= ~mask;
}

// A modified item's value into member when it differs, the old value recorded first at the
// member's stored width (16-bit distances, 8-bit title rows, 32-bit offsets). 1 when written.
template <class Stored> int DtPropWrite(esObject* obj, int& member, esPropGroup* group, WORD id)
{
    esPropItem* item = esModifiedItem(group, id);
    if (!item) return 0;
    // The value is cut to the stored width before the comparison, so member holds what the record
    // can carry: as a WORD, 70000 becomes 4464 and -1 becomes 65535.
    const int next = (int)(Stored)esPropItemValue(item);
    if (next == member) return 0;
    if (esUndo* undo = esObject::GetUndo())
    {
        if (sizeof(Stored) == 1) undo->Rec_Byte(obj, id, (BYTE)member);
        else if (sizeof(Stored) == 2) undo->Rec_UShort(obj, id, (WORD)member);
        else undo->Rec_Int(obj, id, member);
    }
    member = next;
    return 1;
}
} // namespace

void esDataTable::LoadProp(esPropManager* bag, DWORD kind)
{
    esTable::LoadProp(bag, kind);
    if (!bag || kind != kDtPropTablePropKind) return;
    esPropGroup* group = bag->FindGroup(kDtPropTableGroup);
    if (!group) return;
    group->AddItem(kDtPropItemWidth, GetWidth());
    group->AddItem(kDtPropItemLeft, m_nLeftDist);
    group->AddItem(kDtPropItemRight, m_nRightDist);
    group->AddItem(kDtPropItemTop, m_nTopDist);
    group->AddItem(kDtPropItemBottom, m_nBottomDist);
    // The dialog gets the left edge as laid out in the first column, not the raw word, and 0 when
    // the anchor has no laid-out paragraph. With no alignment set, the call may itself turn an
    // absolute m_nX into a relative one.
    group->AddItem(kDtPropItemX, GetTableOffX(-1));
    group->AddItem(kDtPropItemY, (int)m_nY);
    group->AddItem(kDtPropItemLocked, DtPropBit(m_dwFlags, kDtPropLocked));
    group->AddItem(kDtPropItemWrap, DtPropBit(m_dwFlags, kDtPropWrap));
    // The flag means keep whole while the item means may break, hence the swapped values; SaveProp
    // swaps them back.
    group->AddItem(kDtPropItemMayBreak, DtPropBit(m_dwFlags, kDtPropKeepWhole) ? 0 : 1);
    group->AddItem(kDtPropItemNoIndent, DtPropBit(m_dwFlags, kDtPropNoIndent));
    group->AddItem(kDtPropItemAutoWidth, DtPropBit(m_dwFlags, kDtPropAutoWidth));
    group->AddItem(kDtPropItemAlign, (int)((m_dwFlags & kDtPropAlignMask) >> kDtPropAlignShift));
    group->AddItem(kDtPropItemKeepInside, DtPropBit(m_dwFlags, kDtPropKeepInside));
    // Title rows repeat only on the pages of the main text.
    if (IsDataTable(1)) group->AddItem(kDtPropItemTopRows, (int)m_wTopRows);
}

// Needs an open undo history: without one nothing is written, not even by the base class.
void esDataTable::SaveProp(esPropManager* bag, DWORD kind)
{
    esUndo* undo = esObject::GetUndo();
    if (!bag || !undo) return;
    if (kind == 0)
    {
        // With kind 0 a paragraph group ends the call here, and its alignment item moves the table
        // only when it is inline. Without that group the base class takes over.
        if (esPropGroup* para = bag->FindGroup(kDtPropParaGroup))
        {
            esPropItem* item = esModifiedItem(para, kDtPropItemParaAlign);
            if (item && IsInline()) SetHorizAlign((DWORD)(esPropItemValue(item) & 0xF));
            return;
        }
    }
    if (kind != kDtPropTablePropKind)
    {
        esTable::SaveProp(bag, kind);
        return;
    }
    // Taken before the base class writes, so that its records count as changes at the end too.
    const int point = undo->GetPoint();
    esTable::SaveProp(bag, kind);
    esPropGroup* group = bag->FindGroup(kDtPropTableGroup);
    if (group)
    {
        DtPropWrite<WORD>(this, m_nLeftDist, group, kDtPropItemLeft);
        DtPropWrite<WORD>(this, m_nRightDist, group, kDtPropItemRight);
        DtPropWrite<WORD>(this, m_nTopDist, group, kDtPropItemTop);
        DtPropWrite<WORD>(this, m_nBottomDist, group, kDtPropItemBottom);

        // The flags as they stood before the first item; the steps below edit m_dwFlags freely and
        // one record at the end restores them together.
        const DWORD old = m_dwFlags;
        if (esPropItem* item = esModifiedItem(group, kDtPropItemAutoWidth))
        {
            if (esPropItemValue(item))
                m_dwFlags |= kDtPropAutoWidth;
            else m_dwFlags &= ~kDtPropAutoWidth;
            // Runs on the switch from off to on, not when the mode was already on.
            if (!(old & kDtPropAutoWidth) && (m_dwFlags & kDtPropAutoWidth)) OnSetAutoWidthMode();
        }
        // While the width is automatic, the wrap, alignment, keep-inside and width items are
        // passed over; the x and y items further down are still taken.
        if (!IsAutoWidthMode())
        {
            bool wrapChanged = false;
            if (esPropItem* item = esModifiedItem(group, kDtPropItemWrap))
            {
                const DWORD before = m_dwFlags & kDtPropWrap;
                if (esPropItemValue(item))
                    m_dwFlags |= kDtPropWrap;
                else m_dwFlags &= ~kDtPropWrap;
                wrapChanged = (m_dwFlags & kDtPropWrap) != before;
            }
            if (esPropItem* item = esModifiedItem(group, kDtPropItemAlign))
                m_dwFlags = (m_dwFlags & ~kDtPropAlignMask) |
                            (((DWORD)esPropItemValue(item) << kDtPropAlignShift) & kDtPropAlignMask);
            DtPropTakeBit(m_dwFlags, group, kDtPropItemKeepInside, kDtPropKeepInside, true);
            bool yWritten = false;
            if (IsWarpping())
            {
                // DtPropWrite needs an int reference, so the offset passes through a local and is
                // stored back whether or not it changed.
                int y = (int)m_nY;
                yWritten = DtPropWrite<int>(this, y, group, kDtPropItemY) != 0;
                m_nY = y;
            }
            // Undo of the wrap switch also gives back the y offset the layout reads with it.
            if (wrapChanged && !yWritten) undo->Rec_Int(this, ES_UNDO_TABLE_Y, (int)m_nY);
            if (esPropItem* item = esModifiedItem(group, kDtPropItemWidth))
                ResetTableWidth(esPropItemValue(item));
        }
        DtPropTakeBit(m_dwFlags, group, kDtPropItemMayBreak, kDtPropKeepWhole, false);
        DtPropTakeBit(m_dwFlags, group, kDtPropItemNoIndent, kDtPropNoIndent, true);
        DtPropTakeBit(m_dwFlags, group, kDtPropItemLocked, kDtPropLocked, true);
        int rows = m_wTopRows;
        if (DtPropWrite<BYTE>(this, rows, group, kDtPropItemTopRows)) m_wTopRows = (WORD)rows;
        // Tests the alignment just written: an aligned table is placed without its x word, so the
        // item is ignored then.
        if (!(m_dwFlags & kDtPropAlignMask))
            if (esPropItem* item = esModifiedItem(group, kDtPropItemX))
            {
                // The item is a plain left edge, stored as an offset from the nearest bound. If
                // the band is unknown, the edge is kept as a multiple of 4 (1003 becomes 1000),
                // which GetTableOffX later reads as absolute and converts.
                const int word = MakeTableOffX(esPropItemValue(item), -1);
                if (word != (int)m_nX)
                {
                    undo->Rec_Int(this, ES_UNDO_TABLE_X, (int)m_nX);
                    m_nX = word;
                }
            }
        if (esPropItem* item = esModifiedItem(group, kDtPropItemY))
        {
            // The two low bits are not the dialog's.
            const int y = (esPropItemValue(item) & ~3) | ((int)m_nY & 3);
            if (y != (int)m_nY)
            {
                undo->Rec_Int(this, ES_UNDO_TABLE_Y, (int)m_nY);
                m_nY = y;
            }
        }
        if (m_dwFlags != old) undo->Rec_DWord(this, ES_UNDO_DATATABLE_FLAGS, old);
    }
    // A moved undo point is the sole sign of change here, so a new write in this method must also
    // record its old value.
    if (undo->GetPoint() != point) SetModifiedFlags(0);
}

// Swaps one recorded value with the present one: the code and the current value go to out before
// the old value is read from in, so out can reverse the step. Returns 0 for a code it does not
// handle, with both archives untouched.
int esDataTable::UndoPlacement(WORD code, zArchive& out, zArchive& in)
{
    int* distance = code == kDtPropItemLeft     ? &m_nLeftDist
                    : code == kDtPropItemTop    ? &m_nTopDist
                    : code == kDtPropItemRight  ? &m_nRightDist
                    : code == kDtPropItemBottom ? &m_nBottomDist
                                          : nullptr;
    if (distance)
    {
        out << code;
        out.WriteWord((WORD)*distance);
        *distance = in.ReadWord();
        SetModifiedFlags(0);
        return 1;
    }
    if (code != kDtPropItemTopRows) return 0;
    out << code;
    // One byte, as DtPropWrite<BYTE> recorded it; a different width here would shift the records
    // that follow.
    out.WriteByte((BYTE)m_wTopRows);
    m_wTopRows = in.ReadByte();
    SetModifiedFlags(0);
    return 1;
}
