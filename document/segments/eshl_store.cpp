// The measuring items' stored form, copies, comparison, undo records and drag snapshots.
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zbytes.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "document/style/esstyleexchanger.h"

namespace
{
// Moves measuring items in and out of archives, copies and compares them, and applies their undo
// records. Virtual entry points wrap helpers for the esHL part, so a row head can reuse that part
// and add its offset and chain. Undo records hold little blocks of 4 or 8 bytes that are swapped
// with the live value, so one record works in both directions. Drag snapshots carry no counts:
// storing and loading must walk an unchanged tree in the same order.
int HlGet32(const void* data, int at)
{
    return (int)zDWordAt(static_cast<const BYTE*>(data) + at);
}

// Writes the lowest byte first and byte by byte, so the address needs no alignment; -2 becomes FE
// FF FF FF.
void HlPut32(void* data, int at, int v)
{
    BYTE* b = static_cast<BYTE*>(data) + at;
    for (int i = 0; i < 4; i++) b[i] = (BYTE)(((DWORD)v >> (8 * i)) & 0xFF);
}

// Swaps a point with the 8 bytes of a record; the record then holds the point's old value.
void HlSwapPoint(POINT& pt, void* data)
{
    // The stored point is read out before the record is overwritten; otherwise the swap would lose
    // it.
    const POINT stored{HlGet32(data, 0), HlGet32(data, 4)};
    HlPut32(data, 0, pt.x);
    HlPut32(data, 4, pt.y);
    pt = stored;
}

void* HlPointBlock(POINT pt)
{
    void* block = std::malloc(8);
    HlPut32(block, 0, pt.x);
    HlPut32(block, 4, pt.y);
    return block;
}

// An exchanger's target sheet takes precedence over the dimension's own. The result is null for an
// item that has neither.
esStyleSheet* HlDestSheet(esStyleExchanger* exchanger, esHL* item)
{
    if (exchanger) return exchanger->GetDestSheet();
    esHDim* dim = item->GetDim();
    return dim ? dim->GetSheet() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- stored form

void esHL::SerializeHL(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    const int storing = ar.IsStoring();
    // In a snapshot the label writes its type code ahead of itself; its owner drops it.
    if (!storing && !sheet) (void)ar.ReadWord();
    // Reading must follow the written order exactly: label, point, row count and rows, then the
    // object part.
    m_box.Serialize(ar, sheet, flags);
    if (storing)
    {
        ar.WriteInt32(m_ptFeature.x);
        ar.WriteInt32(m_ptFeature.y);
        esHLTree::WriteRows(this, ar, sheet, flags, [] {});
    }
    else
    {
        // Loading replaces the item's rows; without this the rows read below would join those
        // already there.
        RemoveAllItems();
        m_ptFeature.x = esReadCoord(ar);
        m_ptFeature.y = esReadCoord(ar);
        esHLTree::ReadRows(this, ar.ReadByte(), ar, sheet, flags);
        m_box.Initialize(sheet);
    }
    esObject::Serialize(ar, sheet, flags);
}

void esHL::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    SerializeHL(ar, sheet, flags);
}

void esMainHL::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The callback names SerializeHL rather than the virtual Serialize, which for a row would lead
    // straight back here.
    esHLTree::SerializeRow(this, ar, sheet, flags, m_nRowY, [&] { SerializeHL(ar, sheet, flags); });
}

// ---------------------------------------------------------------- copies and comparison

void esHL::CopyHL(const esHL* src, esStyleExchanger* exchanger)
{
    m_box.CopyFrom(&src->m_box, exchanger);
    m_box.m_ptManual = src->m_box.m_ptManual;
    m_ptFeature = src->m_ptFeature;
    esHLTree::CopyRows(this, src, exchanger);
    m_box.Initialize(HlDestSheet(exchanger, this));
}

void esHL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // Onto itself a row's copy would append its own chain again and again.
    if (src == this) return;
    esSegBase::CopyFrom(src, exchanger);
    if (src && src->isKindOf(esHL::ID())) CopyHL(static_cast<const esHL*>(src), exchanger);
}

// Copies the esHL part first, then what only a row has. A plain item as source therefore leaves
// the offset and chain of this row as they are.
void esMainHL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (src == this) return;
    esHL::CopyFrom(src, exchanger);
    if (!src || !src->isKindOf(esMainHL::ID())) return;
    const auto* row = static_cast<const esMainHL*>(src);
    m_nOffset = row->m_nOffset;
    m_nRowY = row->m_nRowY;
    esHLTree::CopyChain(this, row, exchanger);
}

// Compares the point first, then the label, and walks the rows only if both agree.
int esHL::IsEqualHL(esHL* other, esStyleSheet* sheet)
{
    if (m_ptFeature.x != other->m_ptFeature.x || m_ptFeature.y != other->m_ptFeature.y) return 0;
    if (!m_box.IsEqual(&other->m_box, sheet)) return 0;
    return esHLTree::EqualRows(this, other, sheet);
}

int esHL::IsEqual(esObject* other, esStyleSheet* sheet)
{
    return esHLTree::EqualItem(this, other, sheet, &esHL::IsEqualHL);
}

// ---------------------------------------------------------------- undo

void* esHL::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_HL_FEATURE:
    case ES_UNDO_HL_LABEL_POS:
        // A record without data or of another size goes back untouched, since the swap reads and
        // writes exactly 8 bytes.
        if (!data || size != 8) return data;
        HlSwapPoint(code == ES_UNDO_HL_FEATURE ? m_ptFeature : m_box.m_ptManual, data);
        MarkChanged();
        return data;
    default:
        return esHLTree::UndataItem(this, code, data, size);
    }
}

// Handles the codes that only a row head knows and passes the others down to the item's version.
void* esMainHL::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_HL_NEXT_ROW_REMOVE:
    case ES_UNDO_HL_NEXT_ROW_INSERT:
        return esHLTree::UndataNextRow(this, code, data, size);
    case ES_UNDO_HL_ROW_OFFSET:
    {
        if (!data || size != 4) return data;
        const int stored = HlGet32(data, 0);
        HlPut32(data, 0, m_nOffset);
        m_nOffset = stored;
        MarkChanged();
        return data;
    }
    default:
        return esHL::Undata(code, data, size);
    }
}

// ---------------------------------------------------------------- drag snapshots

void esHL::unMPSaveRows(zArchive& ar)
{
    // The call is virtual, so each row also saves or loads its offset and its chain.
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow) row->unMPSave(ar);
}

void esHL::unMPSave(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_ptFeature.x);
        ar.WriteInt32(m_ptFeature.y);
        ar.WriteInt32(m_box.m_ptManual.x);
        ar.WriteInt32(m_box.m_ptManual.y);
        unMPSaveRows(ar);
        return;
    }
    POINT feature, manual;
    feature.x = esReadCoord(ar);
    feature.y = esReadCoord(ar);
    manual.x = esReadCoord(ar);
    manual.y = esReadCoord(ar);
    // Only values that differ are taken over. With an undo object they go in as a record in the
    // form Undata swaps; without one they are assigned directly.
    esUndo* undo = esObject::GetUndo();
    if (feature.x != m_ptFeature.x || feature.y != m_ptFeature.y)
    {
        if (undo)
            undo->Rec_Data(this, ES_UNDO_HL_FEATURE, HlPointBlock(feature), 8);
        else
            m_ptFeature = feature;
        MarkChanged();
    }
    if (manual.x != m_box.m_ptManual.x || manual.y != m_box.m_ptManual.y)
    {
        if (undo)
            undo->Rec_Data(this, ES_UNDO_HL_LABEL_POS, HlPointBlock(manual), 8);
        else
            m_box.m_ptManual = manual;
        MarkChanged();
    }
    unMPSaveRows(ar);
}

// The item's part, including its rows, comes first, then the offset, then the chain; both
// directions keep this order.
void esMainHL::unMPSave(zArchive& ar)
{
    esHL::unMPSave(ar);
    if (ar.IsStoring())
        ar.WriteInt32(m_nOffset);
    else
    {
        const int offset = esReadCoord(ar);
        if (offset != m_nOffset)
        {
            if (esUndo* undo = esObject::GetUndo())
            {
                void* block = std::malloc(4);
                HlPut32(block, 0, offset);
                undo->Rec_Data(this, ES_UNDO_HL_ROW_OFFSET, block, 4);
            }
            else
                m_nOffset = offset;
            MarkChanged();
        }
    }
    // The qualified call takes just the item's part. Chain items have no offset, and the head
    // alone walks the chain, so none is visited twice.
    for (esHL* item = m_pChainNext; item; item = item->m_pChainNext) item->esHL::unMPSave(ar);
}
