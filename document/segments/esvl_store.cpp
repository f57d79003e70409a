// The angular items' stored form, copies, comparison, value records and drag snapshots.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"
#include "document/style/esstyleexchanger.h"

namespace
{
// Rows being read inside each other on this thread.
thread_local int Vlt_nRowDepth = 0;

struct VlRowDepth
{
    VlRowDepth() { ++Vlt_nRowDepth; }
    ~VlRowDepth() { --Vlt_nRowDepth; }
    VlRowDepth(const VlRowDepth&) = delete;
    VlRowDepth& operator=(const VlRowDepth&) = delete;
};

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
    if (!storing && !sheet) (void)ar.ReadWord();
    m_box.Serialize(ar, sheet, flags);
    if (storing)
    {
        ar.WriteFloat(m_fAngle);
        ar.WriteInt32(m_nFeatureDist);
        const int n = GetRowCount() > ES_HL_MAX_COUNT ? ES_HL_MAX_COUNT : GetRowCount();
        ar.WriteByte((BYTE)n);
        ar.WriteByte(m_bySide);
        int i = 0;
        for (esMainVL* row = m_pFirstRow; row && i < n; row = row->m_pNextRow, i++) row->Serialize(ar, sheet, flags);
    }
    else
    {
        m_fAngle = VlReadAngle(ar);
        m_nFeatureDist = esReadCoord(ar);
        const int n = ar.ReadByte();
        m_bySide = ar.ReadByte();
        for (int i = 0; i < n; i++)
        {
            auto* row = new esMainVL();
            AddNewML(row);
            row->Serialize(ar, sheet, flags);
        }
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
    if (ar.IsStoring())
    {
        SerializeVL(ar, sheet, flags);
        ar.WriteInt32(m_nOffset);
        const int n = GetChainCount() > ES_HL_MAX_COUNT ? ES_HL_MAX_COUNT : GetChainCount();
        ar.WriteByte((BYTE)n);
        int i = 0;
        for (esVL* item = m_pChainNext; item && i < n; item = item->m_pChainNext, i++)
            item->esVL::Serialize(ar, sheet, flags);
        return;
    }
    // Rows hold rows: a damaged record must not run the reader out of stack.
    VlRowDepth depth;
    if (Vlt_nRowDepth > ES_HL_MAX_DEPTH) zApiThrowMemoryException();
    SerializeVL(ar, sheet, flags);
    m_nOffset = esReadCoord(ar);
    m_nRadius = m_nOffset;
    esVL* rest = m_pChainNext;
    m_pChainNext = nullptr;
    while (rest)
    {
        esVL* next = rest->m_pChainNext;
        rest->m_pChainNext = nullptr;
        delete rest;
        rest = next;
    }
    const int n = ar.ReadByte();
    esVL* prev = this;
    for (int i = 0; i < n; i++)
    {
        auto* item = new esVL();
        prev->m_pChainNext = item;
        item->m_pChainPrev = prev;
        item->SetParent(GetParent());
        item->esVL::Serialize(ar, sheet, flags);
        prev = item;
    }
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
    for (esMainVL* from = src->m_pFirstRow; from; from = from->m_pNextRow)
    {
        auto* row = new esMainVL();
        if (!AddNewML(row))
        {
            delete row;
            break;
        }
        row->CopyFrom(from, exchanger);
    }
    m_box.Initialize(VlDestSheet(exchanger, this));
}

void esVL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (!src || src == this) return;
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
    esVL* rest = m_pChainNext;
    m_pChainNext = nullptr;
    while (rest)
    {
        esVL* next = rest->m_pChainNext;
        rest->m_pChainNext = nullptr;
        delete rest;
        rest = next;
    }
    for (esVL* from = row->m_pChainNext; from; from = from->m_pChainNext)
    {
        auto* item = new esVL();
        if (!AddNewVL(item))
        {
            delete item;
            break;
        }
        item->CopyFrom(from, exchanger);
    }
}

int esVL::IsEqualVL(esVL* other, esStyleSheet* sheet)
{
    if (m_fAngle != other->m_fAngle || m_nFeatureDist != other->m_nFeatureDist || m_bySide != other->m_bySide) return 0;
    if (!m_box.IsEqual(&other->m_box, sheet)) return 0;
    esMainVL* a = m_pFirstRow;
    esMainVL* b = other->m_pFirstRow;
    for (; a && b; a = a->m_pNextRow, b = b->m_pNextRow)
        if (!a->IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}

int esVL::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!other || !esObject::IsEqual(other, sheet) || !other->isKindOf(esVL::ID())) return 0;
    return IsEqualVL(static_cast<esVL*>(other), sheet);
}

int esMainVL::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esVL::IsEqual(other, sheet) || !other->isKindOf(esMainVL::ID())) return 0;
    auto* row = static_cast<esMainVL*>(other);
    if (row->m_nOffset != m_nOffset) return 0;
    esVL* a = m_pChainNext;
    esVL* b = row->m_pChainNext;
    for (; a && b; a = a->m_pChainNext, b = b->m_pChainNext)
        if (!a->esVL::IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}

// ---------------------------------------------------------------- value records and snapshots

void esVL::Undo(WORD code, zArchive& out, zArchive& in)
{
    switch (code)
    {
    case ES_UNDO_VL_ANGLE:
    {
        out << code << m_fAngle;
        const float a = in.ReadFloat();
        if (std::isfinite(a)) m_fAngle = a;
        break;
    }
    case ES_UNDO_VL_FEATURE:
        out << code << (int)m_nFeatureDist;
        m_nFeatureDist = in.ReadInt32();
        break;
    case ES_UNDO_VL_LABEL_POS:
        out << code << m_box.m_ptManual;
        in >> m_box.m_ptManual;
        break;
    case ES_UNDO_VL_SIDE:
        out << code << m_bySide;
        m_bySide = in.ReadByte();
        break;
    default:
        return;
    }
    MarkChanged();
}

void esVL::unMPSave(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_fAngle << (int)m_nFeatureDist << m_box.m_ptManual << m_bySide;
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
    for (esMainVL* row = m_pFirstRow; row; row = row->m_pNextRow) row->unMPSave(ar);
}

void esMainVL::unMPSave(zArchive& ar)
{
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
    std::memcpy(&stored, data, 4);
    std::memcpy(data, &m_nOffset, 4);
    m_nOffset = stored;
    MarkChanged();
    return data;
}
