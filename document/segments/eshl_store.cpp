// The measuring items' stored form, copies, comparison, undo records and drag snapshots.
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "document/style/esstyleexchanger.h"

namespace
{
// Rows being read inside each other on this thread.
thread_local int Hlt_nRowDepth = 0;

struct HlRowDepth
{
    HlRowDepth() { ++Hlt_nRowDepth; }
    ~HlRowDepth() { --Hlt_nRowDepth; }
    HlRowDepth(const HlRowDepth&) = delete;
    HlRowDepth& operator=(const HlRowDepth&) = delete;
};

int HlGet32(const void* data, int at)
{
    const BYTE* b = static_cast<const BYTE*>(data) + at;
    return (int)((DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24));
}

void HlPut32(void* data, int at, int v)
{
    BYTE* b = static_cast<BYTE*>(data) + at;
    for (int i = 0; i < 4; i++) b[i] = (BYTE)(((DWORD)v >> (8 * i)) & 0xFF);
}

// Swaps a point with the 8 bytes of a record; the record then holds the point's old value.
void HlSwapPoint(POINT& pt, void* data)
{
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

int HlListCount(esMainHL* row)
{
    if (!row) return 0;
    while (row->m_pPrevRow) row = row->m_pPrevRow;
    int n = 0;
    for (; row; row = row->m_pNextRow) n++;
    return n;
}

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
    m_box.Serialize(ar, sheet, flags);
    if (storing)
    {
        ar.WriteInt32(m_ptFeature.x);
        ar.WriteInt32(m_ptFeature.y);
        const int n = GetRowCount() > ES_HL_MAX_COUNT ? ES_HL_MAX_COUNT : GetRowCount();
        ar.WriteByte((BYTE)n);
        int i = 0;
        for (esMainHL* row = m_pFirstRow; row && i < n; row = row->m_pNextRow, i++) row->Serialize(ar, sheet, flags);
    }
    else
    {
        RemoveAllItems();
        m_ptFeature.x = esReadCoord(ar);
        m_ptFeature.y = esReadCoord(ar);
        const int n = ar.ReadByte();
        for (int i = 0; i < n; i++)
        {
            auto* row = new esMainHL();
            AddNewML(row);
            row->Serialize(ar, sheet, flags);
        }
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
    if (ar.IsStoring())
    {
        SerializeHL(ar, sheet, flags);
        ar.WriteInt32(m_nOffset);
        const int n = GetChainCount() > ES_HL_MAX_COUNT ? ES_HL_MAX_COUNT : GetChainCount();
        ar.WriteByte((BYTE)n);
        int i = 0;
        for (esHL* item = m_pChainNext; item && i < n; item = item->m_pChainNext, i++)
            item->esHL::Serialize(ar, sheet, flags);
        return;
    }
    // Rows hold rows: a damaged record must not run the reader out of stack.
    HlRowDepth depth;
    if (Hlt_nRowDepth > ES_HL_MAX_DEPTH) zApiThrowMemoryException();
    SerializeHL(ar, sheet, flags);
    m_nOffset = esReadCoord(ar);
    m_nRowY = m_nOffset;
    esHL* rest = m_pChainNext;
    m_pChainNext = nullptr;
    while (rest)
    {
        esHL* next = rest->m_pChainNext;
        rest->m_pChainNext = nullptr;
        delete rest;
        rest = next;
    }
    const int n = ar.ReadByte();
    esHL* prev = this;
    for (int i = 0; i < n; i++)
    {
        auto* item = new esHL();
        prev->m_pChainNext = item;
        item->m_pChainPrev = prev;
        item->SetParent(GetParent());
        item->esHL::Serialize(ar, sheet, flags);
        prev = item;
    }
}

// ---------------------------------------------------------------- copies and comparison

void esHL::CopyHL(const esHL* src, esStyleExchanger* exchanger)
{
    m_box.CopyFrom(&src->m_box, exchanger);
    m_box.m_ptManual = src->m_box.m_ptManual;
    m_ptFeature = src->m_ptFeature;
    for (esMainHL* from = src->m_pFirstRow; from; from = from->m_pNextRow)
    {
        auto* row = new esMainHL();
        // Beyond what the stored form can count, the copy stops.
        if (!AddNewML(row))
        {
            delete row;
            break;
        }
        row->CopyFrom(from, exchanger);
    }
    m_box.Initialize(HlDestSheet(exchanger, this));
}

void esHL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegBase::CopyFrom(src, exchanger);
    if (src && src->isKindOf(esHL::ID())) CopyHL(static_cast<const esHL*>(src), exchanger);
}

void esMainHL::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esHL::CopyFrom(src, exchanger);
    if (!src || !src->isKindOf(esMainHL::ID())) return;
    const auto* row = static_cast<const esMainHL*>(src);
    m_nOffset = row->m_nOffset;
    m_nRowY = row->m_nRowY;
    for (esHL* from = row->m_pChainNext; from; from = from->m_pChainNext)
    {
        auto* item = new esHL();
        if (!AddNewHL(item))
        {
            delete item;
            break;
        }
        item->CopyFrom(from, exchanger);
    }
}

int esHL::IsEqualHL(esHL* other, esStyleSheet* sheet)
{
    if (m_ptFeature.x != other->m_ptFeature.x || m_ptFeature.y != other->m_ptFeature.y) return 0;
    if (!m_box.IsEqual(&other->m_box, sheet)) return 0;
    esMainHL* a = m_pFirstRow;
    esMainHL* b = other->m_pFirstRow;
    for (; a && b; a = a->m_pNextRow, b = b->m_pNextRow)
        if (!a->IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}

int esHL::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!other || !esObject::IsEqual(other, sheet) || !other->isKindOf(esHL::ID())) return 0;
    return IsEqualHL(static_cast<esHL*>(other), sheet);
}

int esMainHL::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esHL::IsEqual(other, sheet) || !other->isKindOf(esMainHL::ID())) return 0;
    auto* row = static_cast<esMainHL*>(other);
    if (row->m_nOffset != m_nOffset) return 0;
    esHL* a = m_pChainNext;
    esHL* b = row->m_pChainNext;
    for (; a && b; a = a->m_pChainNext, b = b->m_pChainNext)
        if (!a->esHL::IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}

// ---------------------------------------------------------------- undo

void esHL::SetAddUndo()
{
    esUndo* undo = esObject::GetUndo();
    if (undo && m_pChainPrev) undo->Rec_Data(m_pChainPrev, ES_UNDO_HL_CHAIN_REMOVE, nullptr, 0);
}

void esMainHL::SetAddUndo()
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    if (m_pPrevRow)
        undo->Rec_Data(m_pPrevRow, ES_UNDO_HL_NEXT_ROW_REMOVE, nullptr, 0);
    else if (m_pParent)
        undo->Rec_Data(m_pParent, ES_UNDO_HL_FIRST_ROW_REMOVE, nullptr, 0);
}

void* esMainHL::UndataFirstRow(esObject* holder, esMainHL*& first, esMainHL*& last, WORD& code, void* data,
                               int& size)
{
    if (code == ES_UNDO_HL_FIRST_ROW_REMOVE)
    {
        // Nothing to remove: nothing happens.
        if (!first)
        {
            size = 0;
            return nullptr;
        }
        esMainHL* row = first;
        int length = 0;
        BYTE* snapshot = row->GetObjData(length);
        row->Detach();
        delete row;
        code = ES_UNDO_HL_FIRST_ROW_INSERT;
        size = length;
        return snapshot;
    }
    // ES_UNDO_HL_FIRST_ROW_INSERT
    if (!data || size <= 0 || HlListCount(first) >= ES_HL_MAX_COUNT) return data;
    auto* row = new esMainHL();
    row->SetParent(holder);
    try
    {
        row->SetObjData(static_cast<BYTE*>(data), size, 0);
    }
    catch (int)
    {
        delete row;
        return data;
    }
    row->m_pNextRow = first;
    row->m_pPrevRow = nullptr;
    if (first)
        first->m_pPrevRow = row;
    else
        last = row;
    first = row;
    code = ES_UNDO_HL_FIRST_ROW_REMOVE;
    size = 0;
    return nullptr;
}

void* esHL::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_HL_FEATURE:
    case ES_UNDO_HL_LABEL_POS:
        if (!data || size != 8) return data;
        HlSwapPoint(code == ES_UNDO_HL_FEATURE ? m_ptFeature : m_box.m_ptManual, data);
        MarkChanged();
        return data;
    case ES_UNDO_HL_CHAIN_REMOVE:
    {
        if (!m_pChainNext)
        {
            size = 0;
            return nullptr;
        }
        esHL* victim = m_pChainNext;
        victim->ForgetActive(0);
        int length = 0;
        BYTE* snapshot = victim->GetObjData(length);
        m_pChainNext = victim->m_pChainNext;
        if (m_pChainNext) m_pChainNext->m_pChainPrev = this;
        victim->m_pChainNext = nullptr;
        delete victim;
        MarkChanged();
        code = ES_UNDO_HL_CHAIN_INSERT;
        size = length;
        return snapshot;
    }
    case ES_UNDO_HL_CHAIN_INSERT:
    {
        esMainHL* head = GetMainHL();
        if (!data || size <= 0 || (head && head->GetChainCount() >= ES_HL_MAX_COUNT)) return data;
        auto* item = new esHL();
        item->SetParent(GetParent());
        try
        {
            item->SetObjData(static_cast<BYTE*>(data), size, 0);
        }
        catch (int)
        {
            delete item;
            return data;
        }
        item->m_pChainNext = m_pChainNext;
        if (m_pChainNext) m_pChainNext->m_pChainPrev = item;
        m_pChainNext = item;
        item->m_pChainPrev = this;
        MarkChanged();
        code = ES_UNDO_HL_CHAIN_REMOVE;
        size = 0;
        return nullptr;
    }
    case ES_UNDO_HL_FIRST_ROW_REMOVE:
    case ES_UNDO_HL_FIRST_ROW_INSERT:
    {
        if (code == ES_UNDO_HL_FIRST_ROW_REMOVE && m_pFirstRow) m_pFirstRow->ForgetActive(1);
        void* back = esMainHL::UndataFirstRow(this, m_pFirstRow, m_pLastRow, code, data, size);
        MarkChanged();
        return back;
    }
    default:
        return esSegBase::Undata(code, data, size);
    }
}

void* esMainHL::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_HL_NEXT_ROW_REMOVE:
    {
        if (!m_pNextRow)
        {
            size = 0;
            return nullptr;
        }
        esMainHL* victim = m_pNextRow;
        int length = 0;
        BYTE* snapshot = victim->GetObjData(length);
        victim->Detach();
        delete victim;
        MarkChanged();
        code = ES_UNDO_HL_NEXT_ROW_INSERT;
        size = length;
        return snapshot;
    }
    case ES_UNDO_HL_NEXT_ROW_INSERT:
    {
        if (!data || size <= 0 || HlListCount(this) >= ES_HL_MAX_COUNT) return data;
        auto* row = new esMainHL();
        row->SetParent(m_pParent);
        try
        {
            row->SetObjData(static_cast<BYTE*>(data), size, 0);
        }
        catch (int)
        {
            delete row;
            return data;
        }
        InsertAfter(row);
        MarkChanged();
        code = ES_UNDO_HL_NEXT_ROW_REMOVE;
        size = 0;
        return nullptr;
    }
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
    for (esHL* item = m_pChainNext; item; item = item->m_pChainNext) item->esHL::unMPSave(ar);
}
