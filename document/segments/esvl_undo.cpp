// The angular items' structural undo: a chain item or a row added by the user is taken out by
// its record and put back from the snapshot the record then holds.
#include "document/core/esundo.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"

namespace
{
int VlListCount(esMainVL* row)
{
    if (!row) return 0;
    while (row->m_pPrevRow) row = row->m_pPrevRow;
    int n = 0;
    for (; row; row = row->m_pNextRow) n++;
    return n;
}

// A new object read from a snapshot under parent; null when the snapshot is damaged.
template <class T> T* VlFromSnapshot(esObject* parent, void* data, int size)
{
    auto* made = new T();
    made->SetParent(parent);
    try
    {
        made->SetObjData(static_cast<BYTE*>(data), size, 0);
    }
    catch (int)
    {
        delete made;
        return nullptr;
    }
    return made;
}
} // namespace

void esVL::SetAddUndo()
{
    esUndo* undo = esObject::GetUndo();
    if (undo && m_pChainPrev) undo->Rec_Data(m_pChainPrev, ES_UNDO_HL_CHAIN_REMOVE, nullptr, 0);
}

void esMainVL::SetAddUndo()
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    if (m_pPrevRow)
        undo->Rec_Data(m_pPrevRow, ES_UNDO_HL_NEXT_ROW_REMOVE, nullptr, 0);
    else if (m_pParent)
        undo->Rec_Data(m_pParent, ES_UNDO_HL_FIRST_ROW_REMOVE, nullptr, 0);
}

void esMainVL::InsertAfter(esMainVL* row)
{
    row->m_pPrevRow = this;
    row->m_pNextRow = m_pNextRow;
    if (m_pNextRow)
        m_pNextRow->m_pPrevRow = row;
    else if (m_pParent && m_pParent->type() == ES_SEG_VDIM && m_pParent->isKindOf(esVDim::ID()))
        static_cast<esVDim*>(m_pParent)->m_pLastRow = row;
    else if (m_pParent && m_pParent->isKindOf(esVL::ID()))
        static_cast<esVL*>(m_pParent)->m_pLastRow = row;
    m_pNextRow = row;
    row->SetParent(m_pParent);
}

void* esMainVL::UndataFirstRow(esObject* holder, esMainVL*& first, esMainVL*& last, WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_HL_FIRST_ROW_REMOVE)
    {
        if (!first)
        {
            size = 0;
            return nullptr;
        }
        esMainVL* row = first;
        row->ForgetActive(1);
        int length = 0;
        BYTE* snapshot = row->GetObjData(length);
        row->Detach();
        delete row;
        code = ES_UNDO_HL_FIRST_ROW_INSERT;
        size = length;
        return snapshot;
    }
    if (!data || size <= 0 || VlListCount(first) >= ES_HL_MAX_COUNT) return data;
    esMainVL* row = VlFromSnapshot<esMainVL>(holder, data, size);
    if (!row) return data;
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

void* esMainVL::UndataNextRow(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_HL_NEXT_ROW_REMOVE)
    {
        if (!m_pNextRow)
        {
            size = 0;
            return nullptr;
        }
        esMainVL* victim = m_pNextRow;
        victim->ForgetActive(1);
        int length = 0;
        BYTE* snapshot = victim->GetObjData(length);
        victim->Detach();
        delete victim;
        MarkChanged();
        code = ES_UNDO_HL_NEXT_ROW_INSERT;
        size = length;
        return snapshot;
    }
    if (!data || size <= 0 || VlListCount(this) >= ES_HL_MAX_COUNT) return data;
    esMainVL* row = VlFromSnapshot<esMainVL>(m_pParent, data, size);
    if (!row) return data;
    InsertAfter(row);
    MarkChanged();
    code = ES_UNDO_HL_NEXT_ROW_REMOVE;
    size = 0;
    return nullptr;
}

void* esVL::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_HL_CHAIN_REMOVE:
    {
        if (!m_pChainNext)
        {
            size = 0;
            return nullptr;
        }
        esVL* victim = m_pChainNext;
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
        esMainVL* head = GetMainVL();
        if (!data || size <= 0 || (head && head->GetChainCount() >= ES_HL_MAX_COUNT)) return data;
        esVL* item = VlFromSnapshot<esVL>(GetParent(), data, size);
        if (!item) return data;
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
        void* back = esMainVL::UndataFirstRow(this, m_pFirstRow, m_pLastRow, code, data, size);
        MarkChanged();
        return back;
    }
    default:
        return esSegBase::Undata(code, data, size);
    }
}

void* esVDim::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_HL_FIRST_ROW_REMOVE && code != ES_UNDO_HL_FIRST_ROW_INSERT)
        return esDimBase::Undata(code, data, size);
    void* back = esMainVL::UndataFirstRow(this, m_pFirstRow, m_pLastRow, code, data, size);
    SetModifiedFlags(0);
    return back;
}
