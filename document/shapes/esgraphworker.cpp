// The edit bracket over the registered objects.
#include "base/zchain.h"
#include "base/znocopy.h"
#include "document/shapes/esgraphworker.h"

#include "base/zarchive.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapebase.h"

namespace
{
const WORD kWorkerLowBits = ES_PROCESS_MATRIX | ES_PROCESS_POINTS;

esSeg* WorkerSegment(const esGraphWorker::PROCITEM* e)
{
    return e->type == ES_PROCESS_SEGMENT && e->obj->isKindOf(esSeg::ID()) ? static_cast<esSeg*>(e->obj) : nullptr;
}

// The matrix step for a shape or a segment item; placeholders and objects of another kind than
// registered take none.
void WorkerMatrixProc(const esGraphWorker::PROCITEM* e, UINT code)
{
    if (e->type == ES_PROCESS_SHAPE && e->obj->isKindOf(esShapeBase::ID()))
        static_cast<esShapeBase*>(e->obj)->MatrixProc(code);
    else if (esSeg* seg = WorkerSegment(e))
        seg->MatrixProc(code);
}

// The history set aside while segments read their old vertices back, so that they restore them
// instead of recording a change.
class WorkerUndoAside
{
public:
    WorkerUndoAside() : m_pSaved(esObject::SetActiveUndo(nullptr)) {}
    ~WorkerUndoAside() { esObject::SetActiveUndo(m_pSaved); }
    Z_NO_COPY(WorkerUndoAside);

private:
    esUndo* m_pSaved;
};
} // namespace

esGraphWorker::~esGraphWorker()
{
    clear();
}

void esGraphWorker::clear()
{
    zDeleteChain(m_pHead, &PROCITEM::next);
    m_snapshot = zMemory();
}

int esGraphWorker::Add(esObject* obj, process_obj_type type, WORD flags)
{
    if (!obj) return 0;
    for (PROCITEM* e = m_pHead; e; e = e->next)
        if (e->obj == obj)
        {
            e->flags = (WORD)(e->flags | flags);
            return 0;
        }
    m_pHead = new PROCITEM{m_pHead, obj, flags, type, 0};
    return 1;
}

int esGraphWorker::GetCount() const
{
    int n = 0;
    for (PROCITEM* e = m_pHead; e; e = e->next) n++;
    return n;
}

const BYTE* esGraphWorker::GetSnapshot(int& length) const
{
    length = (int)m_snapshot.GetLength();
    return length > 0 ? m_snapshot.GetData() : nullptr;
}

void esGraphWorker::on_begin_process()
{
    if (!m_pHead) return;
    m_snapshot = zMemory(4096);
    zArchive ar(&m_snapshot, 0);
    ar << m_nEditType;
    for (PROCITEM* e = m_pHead; e; e = e->next)
    {
        const WORD low = e->flags & kWorkerLowBits;
        e->begun = 1 + low;
        if (low == kWorkerLowBits)
        {
            if (esSeg* seg = WorkerSegment(e)) seg->unMPSave(ar);
        }
        else if (low == ES_PROCESS_MATRIX)
            WorkerMatrixProc(e, ES_MATRIX_BEGIN);
    }
    ar.Close();
}

void esGraphWorker::ReplayVertices()
{
    zArchive ar(&m_snapshot, 1);
    int editType = 0;
    ar >> editType;
    // Items added after the snapshot have nothing in it and are passed over.
    for (PROCITEM* e = m_pHead; e; e = e->next)
        if (e->begun - 1 == kWorkerLowBits)
            if (esSeg* seg = WorkerSegment(e)) seg->unMPSave(ar);
}

void esGraphWorker::on_end_process()
{
    if (m_snapshot.GetLength() > 0)
    {
        ReplayVertices();
        for (PROCITEM* e = m_pHead; e; e = e->next)
            if (e->begun - 1 == ES_PROCESS_MATRIX) WorkerMatrixProc(e, ES_MATRIX_COMMIT);
    }
    clear();
}

void esGraphWorker::on_notify(UINT code, int matrixOnly)
{
    const bool restore = code == ES_MATRIX_CANCEL && !matrixOnly && m_snapshot.GetLength() > 0;
    if (restore)
    {
        // Without a history the segments put their snapshot vertices back.
        WorkerUndoAside aside;
        ReplayVertices();
    }
    for (PROCITEM* e = m_pHead; e; e = e->next)
    {
        const WORD low = e->flags & kWorkerLowBits;
        if (low == ES_PROCESS_MATRIX)
            WorkerMatrixProc(e, code);
        else if (low == kWorkerLowBits && !matrixOnly && !(restore && e->begun - 1 == kWorkerLowBits))
            if (esSeg* seg = WorkerSegment(e)) seg->MatrixProc(code);
    }
    // The state is back; a later end of the edit has nothing left to replay.
    if (restore) m_snapshot = zMemory();
}
