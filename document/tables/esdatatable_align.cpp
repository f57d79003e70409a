// A data table's horizontal alignment: kept in its flags, automatic width as alignment 4, with
// the undo records that give back the flags, the column widths and the x offset word.
#include "document/tables/esdatatable.h"

#include <algorithm>
#include <vector>

#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/tables/estable_records.h"

namespace
{
const DWORD kAlignMask = 0x3000;
const int kAlignShift = 12;
const DWORD kAutoWidth = 0x20000;
const int kAutoAlign = 4;
const DWORD kAllowDefAnimat = 0x80000;
// The least size the first column or row keeps when its outer edge moves.
const int kLeastFirstSize = 800;
// The x offset word of automatic width: centred in the range, no offset.
const LONG kCentredWord = 2;
} // namespace

int esDataTable::GetHorizAlign() const
{
    if (m_dwFlags & kAutoWidth) return kAutoAlign;
    return (int)((m_dwFlags & kAlignMask) >> kAlignShift);
}

int esDataTable::SetHorizAlign(DWORD align)
{
    const int wanted = (int)(align & 7);
    if (wanted == GetHorizAlign()) return 0;
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_DWord(this, ES_UNDO_DATATABLE_FLAGS, m_dwFlags);
    if (wanted == kAutoAlign)
    {
        m_dwFlags = (m_dwFlags & ~kAlignMask) | kAutoWidth;
        OnSetAutoWidthMode();
    }
    else
        // 5 to 7 keep only what fits the two bits.
        m_dwFlags = (m_dwFlags & ~(kAlignMask | kAutoWidth)) | (((DWORD)wanted << kAlignShift) & kAlignMask);
    SetModifiedFlags(0);
    return 1;
}

void esDataTable::OnAllowDefAnimat()
{
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_DWord(this, ES_UNDO_DATATABLE_FLAGS, m_dwFlags);
    m_dwFlags ^= kAllowDefAnimat;
}

void esDataTable::SetFirstColOrRow(int rows, int delta, int apply)
{
    if (!delta || !apply) return;
    const bool byRow = rows != 0;
    if (byRow ? !HasRowEdges() : (int)m_colPos.size() < 2) return;
    const int laid = byRow ? GetRowPos(1) - GetRowPos(0) : GetColPos(1) - GetColPos(0);
    const int size = std::max(laid - delta, kLeastFirstSize);
    if (!(byRow ? SetRowSave(0, size) : SetColSave(0, size))) return;
    if (byRow)
        OffsetTable(0, delta);
    else
        OffsetTable(delta, 0);
    SetModifiedFlags(0);
}

void esDataTable::OnSetAutoWidthMode()
{
    esUndo* undo = esObject::GetUndo();
    if (undo)
    {
        // The layout refits the columns to the column item: undo takes the widths back whole.
        const int n = GetColCount();
        BYTE* block = establerec::NewBlock((size_t)n * 4);
        for (int i = 0; i < n; i++) establerec::PutInt(block + 4 * i, GetColWidth(i));
        undo->Rec_Data(this, ES_UNDO_TABLE_WIDTHS, block, n * 4);
    }
    if (m_nX == kCentredWord) return;
    if (undo) undo->Rec_Int(this, ES_UNDO_TABLE_X, (int)m_nX);
    m_nX = kCentredWord;
}

void esDataTable::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_DATATABLE_FLAGS)
    {
        if (!UndoPlacement(code, out, in)) esTable::Undo(code, out, in);
        return;
    }
    out << code;
    out.WriteDWord(m_dwFlags);
    m_dwFlags = in.ReadDWord();
    SetModifiedFlags(0);
}
