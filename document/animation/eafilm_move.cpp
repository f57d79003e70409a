// Selected frames dragged along the timeline: the films and shows under the selection move,
// the frames outside it stay where they are.
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/anobject.h"
#include "document/core/esobject.h"

namespace
{
// A show's key and end, film-relative, as a selection [first, last) moves by d: keys inside it
// move; an end moves only when the selection reaches it.
void MoveShowFrames(int& key, int& length, int d, int first, int last)
{
    const int end = key + length;
    if (d >= 0 && end <= first) return;
    if (key >= first)
    {
        key += d;
        if (d >= 0 ? last < end : end >= last) length -= d;
    }
    else if (last >= end)
        length += d;
}
} // namespace

void eaFilm::MoveSelectedFrame(int d, int first, int last)
{
    const int end = endPos();
    if (m_nPos >= first)
    {
        m_nPos += d;
        if (last >= end) return;
        // The film moved, its shows move back to keep their frames.
        for (eaShow* s = m_pFirst; s; s = s->m_pNext)
            s->m_nPos -= d;
    }
    for (eaShow* s = m_pFirst; s; s = s->m_pNext)
    {
        if (s->m_nPos >= last - m_nPos || s->endPos() < first - m_nPos) continue;
        MoveShowFrames(s->m_nPos, s->m_nLength, d, first - m_nPos, last - m_nPos);
    }
    if (m_pLast) m_nLength = m_pLast->endPos();
}

int eaActor::exOffsetSelectedFrame(int n)
{
    if (!m_pRole || !m_pSel || n == 0) return 0;
    const int first = m_pSel->nFirst, last = m_pSel->nLast;
    int moved = 0;
    for (eaFilm* film = m_pFirstFilm; film; film = film->m_pNext)
    {
        if (film->pos() > last || film->endPos() <= first) continue;
        film->MoveSelectedFrame(n, first, last + 1);
        moved = 1;
    }
    m_pSel->nFirst += n;
    m_pSel->nLast += n;
    // Written back only inside a modification; outside one the move stays a drag to restore.
    if (esObject::GetUndo()) exSaveLayoutChange();
    return moved;
}
