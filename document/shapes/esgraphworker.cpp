// The move bracket over the registered objects.
#include "document/shapes/esgraphworker.h"

#include "base/zarchive.h"
#include "document/segments/esseg.h"

esGraphWorker::~esGraphWorker()
{
    RemoveAll();
}

void esGraphWorker::RemoveAll()
{
    while (m_pHead)
    {
        Entry* next = m_pHead->next;
        delete m_pHead;
        m_pHead = next;
    }
}

int esGraphWorker::Add(esObject* obj, process_obj_type kind, WORD flags)
{
    if (!obj) return 0;
    for (Entry* e = m_pHead; e; e = e->next)
        if (e->obj == obj)
        {
            e->flags = (WORD)(e->flags | flags);
            return 0;
        }
    m_pHead = new Entry{obj, kind, flags, m_pHead, 0};
    return 1;
}

int esGraphWorker::GetCount() const
{
    int n = 0;
    for (Entry* e = m_pHead; e; e = e->next) n++;
    return n;
}

namespace
{
esSeg* WorkerSegment(esObject* obj, process_obj_type kind)
{
    return kind == ES_PROCESS_SEGMENT && obj->isKindOf(esSeg::ID()) ? static_cast<esSeg*>(obj) : nullptr;
}
} // namespace

void esGraphWorker::on_begin_process()
{
    m_block = zMemory();
    zArchive ar(&m_block, 0);
    ar << GetCount();
    for (Entry* e = m_pHead; e; e = e->next)
    {
        e->begun = 1 + (e->flags & 3);
        esSeg* seg = WorkerSegment(e->obj, e->kind);
        if (!seg) continue;
        if ((e->flags & 3) == 3)
            seg->unMPSave(ar);
        else if ((e->flags & 3) == 1)
            seg->MatrixProc(ES_MATRIX_BEGIN);
    }
    ar.Close();
    m_bBegun = 1;
}

void esGraphWorker::on_end_process()
{
    if (m_bBegun)
    {
        zArchive ar(&m_block, 1);
        int count = 0;
        ar >> count;
        // Entries added during the move have nothing stored and are passed over.
        for (Entry* e = m_pHead; e; e = e->next)
            {
                esSeg* seg = e->begun ? WorkerSegment(e->obj, e->kind) : nullptr;
                if (!seg) continue;
                if (e->begun - 1 == 3)
                    seg->unMPSave(ar);
                else if (e->begun - 1 == 1)
                    seg->MatrixProc(esObject::GetUndo() ? ES_MATRIX_COMMIT : ES_MATRIX_CANCEL);
            }
    }
    m_bBegun = 0;
    m_block = zMemory();
    RemoveAll();
}
