// The note table: the list of note boxes a page table's layout meets, in that order.
#include "document/tables/esnotetable.h"
#include "document/layout/escolumn.h"
#include "document/tables/esnotebox.h"
#include "document/tables/estable.h"

const WCHAR esNoteTable::classid_esNoteTable[] = u"esNoteTable";
ZOBJECT_IDENTITY(esNoteTable, esTextObj)

esNoteTable::esNoteTable(esObject* parent) : m_pFirstBox(nullptr), m_pLastBox(nullptr), m_nPageCount(0), m_nPageHeight(0)
{
    m_wType = ES_TYPE_NOTETABLE;
    m_bModified = 0;
    SetParent(parent);
}

esNoteTable::~esNoteTable()
{
    ResetForLayout();
}

void esNoteTable::ResetForLayout()
{
    for (esNoteBox* box = m_pFirstBox; box;)
    {
        esNoteBox* next = box->m_pNextBox;
        box->Reset();
        box = next;
    }
    m_pFirstBox = m_pLastBox = nullptr;
    m_nPageCount = 0;
}

void esNoteTable::AppendBox(esNoteBox* box)
{
    if (!box) return;
    if (box->GetParent()) box->Detach();
    box->m_wIndex = m_pLastBox ? (WORD)(m_pLastBox->m_wIndex + 1) : 0;
    box->m_pPrevBox = m_pLastBox;
    box->m_pNextBox = nullptr;
    if (m_pLastBox)
        m_pLastBox->m_pNextBox = box;
    else
        m_pFirstBox = box;
    m_pLastBox = box;
    box->SetParent(this);
}

int esNoteTable::CloseLayout(int pageHeight)
{
    if (!m_pLastBox) return m_nPageCount = 0;
    esMainColumn* last = m_pLastBox->GetLastColumn();
    m_nPageCount = last ? last->m_wPageIndex + 1 : 0;
    m_nPageHeight = pageHeight;
    return m_nPageCount;
}

UINT esNoteTable::GetBoxCount() const
{
    UINT count = 0;
    for (esNoteBox* box = m_pFirstBox; box; box = box->m_pNextBox) count++;
    return count;
}

int esNoteTable::EnumTextLines(const std::function<int(esTextLine*)>& fn, int flags) const
{
    for (esNoteBox* box = m_pFirstBox; box; box = box->m_pNextBox)
        if (box->EnumAllTextLines(fn, flags)) return 1;
    return 0;
}

esTopTable* esNoteTable::GetTopTable() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(parent) : nullptr;
}

esNoteTable* esNoteTable::GetNextNoteTable() const
{
    esTopTable* table = GetTopTable();
    return table && (table = table->nextEx()) ? table->GetNoteTable() : nullptr;
}

esNoteTable* esNoteTable::GetPrevNoteTable() const
{
    esTopTable* table = GetTopTable();
    return table && (table = table->backEx()) ? table->GetNoteTable() : nullptr;
}
