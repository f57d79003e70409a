// The angular items' stored form, copies, comparison, value records and drag snapshots.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/segments/esundofield.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"
#include "document/style/esstyleexchanger.h"

namespace
{
// The sheet a copied label is set up with: the exchanger's destination, else that of the item's
// own dimension, or null while the item belongs to none.
esStyleSheet* VlDestSheet(esStyleExchanger* exchanger, esVL* item)
{
    if (exchanger) return exchanger->GetDestSheet();
    esVDim* dim = item->GetDim();
    return dim ? dim->GetSheet() : nullptr;
}

float VlReadAngle(zArchive& ar)
{
    const float a = ar.ReadFloat();
    // A hostile angle would never settle into a turn.
    if (!std::isfinite(a)) zApiThrowMemoryException();
    return a;
}
} // namespace

// ---------------------------------------------------------------- stored form

void esVL::SerializeVL(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    const int storing = ar.IsStoring();
    if (!storing) RemoveAllItems();
    // Without a sheet the data is a snapshot, where the label's type code comes first. It must be
    // consumed here, or the label and all fields after it would be read two bytes off.
    if (!storing && !sheet) (void)ar.ReadWord();
    m_box.Serialize(ar, sheet, flags);
    if (storing)
    {
        ar.WriteFloat(m_fAngle);
        ar.WriteInt32(m_nFeatureDist);
        // The side is written from the callback because its byte lies between the row count and
        // the rows; the loading branch reads in that same order.
        esVLTree::WriteRows(this, ar, sheet, flags, [&] { ar.WriteByte(m_bySide); });
    }
    else
    {
        m_fAngle = VlReadAngle(ar);
        m_nFeatureDist = esReadCoord(ar);
        const int n = ar.ReadByte();
        m_bySide = ar.ReadByte();
        esVLTree::ReadRows(this, n, ar, sheet, flags);
        m_box.Initialize(sheet);
    }
    esObject::Serialize(ar, sheet, flags);
}

void esVL::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    SerializeVL(ar, sheet, flags);
}

void esMainVL::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The callback names SerializeVL, not the virtual Serialize, which would lead straight back
    // into this method for a row's head.
    esVLTree::SerializeRow(this, ar, sheet, flags, m_nRadius, [&] { SerializeVL(ar, sheet, flags); });
}

// ---------------------------------------------------------------- copies and comparison

void esVL::CopyVL(const esVL* src, esStyleExchanger* exchanger)
{
    RemoveAllItems();
    m_box.CopyFrom(&src->m_box, exchanger);
    m_box.m_ptManual = src->m_box.m_ptManual;
    m_fAngle = src->m_fAngle;
    m_nFeatureDist = src->m_nFeatureDist;
    m_bySide = src->m_bySide;
    esVLTree::CopyRows(this, src, exchanger);
    m_box.Initialize(VlDestSheet(exchanger, this));
}

void esVL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (!src || src == this) return;
    // The segment part is taken from any source; the angle, distance, side, label and rows only
    // from another angular item.
    esSegBase::CopyFrom(src, exchanger);
    if (src->isKindOf(esVL::ID())) CopyVL(static_cast<const esVL*>(src), exchanger);
}

void esMainVL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (!src || src == this) return;
    esVL::CopyFrom(src, exchanger);
    if (!src->isKindOf(esMainVL::ID())) return;
    const auto* row = static_cast<const esMainVL*>(src);
    m_nOffset = row->m_nOffset;
    m_nRadius = row->m_nRadius;
    // The old chain goes first so that the copied items replace it. A source that is a plain item
    // has returned above, leaving this row's offset and radius as they were.
    esVLTree::FreeChain(this);
    esVLTree::CopyChain(this, row, exchanger);
}

int esVL::IsEqualVL(esVL* other, esStyleSheet* sheet)
{
    // Angles are compared exactly, without reducing them to one turn: 0 and 2π count as different.
    if (m_fAngle != other->m_fAngle || m_nFeatureDist != other->m_nFeatureDist || m_bySide != other->m_bySide) return 0;
    if (!m_box.IsEqual(&other->m_box, sheet)) return 0;
    return esVLTree::EqualRows(this, other, sheet);
}

int esVL::IsEqual(esObject* other, esStyleSheet* sheet)
{
    return esVLTree::EqualItem(this, other, sheet, &esVL::IsEqualVL);
}

// ---------------------------------------------------------------- value records and snapshots

void esVL::Undo(WORD code, zArchive& out, zArchive& in)
{
    // These are the four codes unMPSave records, so each value it saves has its slot here.
    if (esSwapUndoSlots(code, out, in, esFiniteSlot(ES_UNDO_VL_ANGLE, m_fAngle),
                        esSlot(ES_UNDO_VL_FEATURE, m_nFeatureDist),
                        esSlot(ES_UNDO_VL_LABEL_POS, m_box.m_ptManual), esSlot(ES_UNDO_VL_SIDE, m_bySide)))
        MarkChanged();
}

void esVL::unMPSave(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_fAngle << (int)m_nFeatureDist << m_box.m_ptManual << m_bySide;
        // Only rows are visited here; each row's head goes on to its chain items, which visit
        // their own rows in turn.
        for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow) row->unMPSave(ar);
        return;
    }
    const float angle = ar.ReadFloat();
    const int dist = esReadCoord(ar);
    POINT label;
    ar >> label;
    const BYTE side = ar.ReadByte();
    if (esUndo* undo = esObject::GetUndo())
    {
        // The archive holds the values from before the drag, the members those after it. Only the
        // old value is recorded and the member stays: an angle stored as 0.5 and dragged to 0.8
        // records 0.5 and remains 0.8. An unchanged value makes no record.
        if (angle != m_fAngle) undo->Rec_Float(this, ES_UNDO_VL_ANGLE, angle);
        if (dist != m_nFeatureDist) undo->Rec_Int(this, ES_UNDO_VL_FEATURE, dist);
        if (label.x != m_box.m_ptManual.x || label.y != m_box.m_ptManual.y)
            undo->Rec_Point(this, ES_UNDO_VL_LABEL_POS, label);
        if (side != m_bySide) undo->Rec_Byte(this, ES_UNDO_VL_SIDE, side);
    }
    else
    {
        // Without a history the drag is put back, as a segment's own bracket does.
        if (std::isfinite(angle)) m_fAngle = angle;
        m_nFeatureDist = dist;
        m_box.m_ptManual = label;
        m_bySide = side;
        MarkChanged();
    }
    // The rows are read whether or not anything changed above, as the archive is sequential. The
    // tree must therefore have the same rows and chains as when it was stored.
    for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow) row->unMPSave(ar);
}

void esMainVL::unMPSave(zArchive& ar)
{
    // Both directions keep one order: the head's own values with the rows on its ray, then the
    // offset, then the chain items.
    esVL::unMPSave(ar);
    if (ar.IsStoring())
        ar << (int)m_nOffset;
    else
    {
        const int offset = esReadCoord(ar);
        esUndo* undo = esObject::GetUndo();
        if (offset != m_nOffset && undo)
        {
            void* block = std::malloc(4);
            if (!block) zApiThrowMemoryException();
            std::memcpy(block, &offset, 4);
            // The block is handed over with the record and not freed here; Undata accepts it only
            // with this size of 4.
            undo->Rec_Data(this, ES_UNDO_VL_ROW_OFFSET, block, 4);
        }
        else if (offset != m_nOffset)
        {
            m_nOffset = offset;
            MarkChanged();
        }
    }
    for (esVL* item = m_pChainNext; item; item = item->m_pChainNext) item->unMPSave(ar);
}

void* esMainVL::Undata(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_HL_NEXT_ROW_REMOVE || code == ES_UNDO_HL_NEXT_ROW_INSERT) return UndataNextRow(code, data, size);
    if (code != ES_UNDO_VL_ROW_OFFSET) return esVL::Undata(code, data, size);
    if (!data || size != 4) return data;
    int stored;
    // Swaps the block with the member, so the same record serves undo and redo: with 500 in the
    // block and an offset of 700, the offset becomes 500 and the block holds 700 for the next
    // call.
    std::memcpy(&stored, data, 4);
    std::memcpy(data, &m_nOffset, 4);
    m_nOffset = stored;
    MarkChanged();
    return data;
}
