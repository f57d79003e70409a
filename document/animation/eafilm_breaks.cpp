// Grabbing and dragging a film's breaks on the timeline: the film's start and the shows' ends.
// The editing film changes its own layout; SaveLayoutChange writes it back.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "document/animation/eafilm.h"
#include "document/core/espagerender.h"

int eaFilm::HitTestBreaks(int x, tag_FRAMEBREAK* fb) const
{
    if (!fb) return 0;
    const int w = esFramePainter::m_cxBoxWidth;
    const int rel = x - m_nPos * w;
    if (std::abs(rel) <= 2)
    {
        fb->nFlag = 0;
        fb->pShow = m_pFirst;
        return m_pFirst ? 1 : 0;
    }
    for (eaShow* s = m_pFirst; s; s = s->GetNext())
    {
        const int d = s->endPos() * w - rel;
        if (std::abs(d) <= 2)
        {
            fb->nFlag = 1;
            fb->pShow = s;
            return 1;
        }
        if (d > 2) break;
    }
    return 0;
}

namespace
{
// Keys of show and every later one move by d (film-relative).
void BreakShiftKeys(eaShow* show, int d)
{
    for (; show; show = show->GetNext())
        show->SetPos(show->pos() + d);
}

int BreakCountShows(const eaShow* show)
{
    int n = 0;
    for (; show; show = show->GetNext())
        n++;
    return n;
}

// Shrinks backwards from show by b frames (see MoveBreak).
void BreakShrinkBack(eaShow* show, int b)
{
    for (eaShow* s = show; s && b > 0; s = s->GetPrev())
    {
        if (s->length() > b)
        {
            s->SetLength(s->length() - b);
            return;
        }
        b -= s->length() - 1;
        s->SetLength(1);
        if (!b) return;
        const int tween = s->tweeningLenght();
        s->SetPos(s->pos() - b);
        if (tween >= b) return;
        b -= tween;
    }
}

// After show grew, each later show whose key lies before its predecessor's end takes that end
// as its key and loses as many frames; one cut to a single frame pushes on.
void BreakPushAfter(eaShow* show)
{
    for (eaShow* s = show->GetNext(); s; s = s->GetNext())
    {
        const int end = s->GetPrev()->endPos();
        if (s->pos() >= end) return;
        const int shift = end - s->pos();
        const int keep = s->length() - shift;
        s->SetPos(end);
        s->SetLength(std::max(keep, 1));
        if (keep >= 1) return;
    }
}
} // namespace

int eaFilm::MoveBreak(int n, tag_FRAMEBREAK* fb, int whole)
{
    if (!fb || !fb->pShow) return m_nPos;
    eaShow* show = fb->pShow;
    const int endBreak = fb->nFlag ? 1 : 0;
    const int old = endBreak ? m_nPos + show->endPos() : m_nPos;
    const int isLast = show == m_pLast;
    const int prevEnd = m_pPrev ? m_pPrev->endPos() : 0;
    const int nextPos = m_pNext ? m_pNext->pos() : INT_MAX;
    if (n < 0)
    {
        if (whole || !endBreak)
            n = std::max(n, prevEnd - m_nPos);
        else
            n = std::max(n, BreakCountShows(m_pFirst) - BreakCountShows(show->GetNext()) - show->endPos());
        if (n >= 0) return old;
        if (whole)
        {
            m_nPos += n;
            if (endBreak && !isLast)
            {
                m_nLength -= n;
                BreakShiftKeys(show->GetNext(), -n);
            }
        }
        else if (endBreak)
        {
            if (isLast) m_nLength += n;
            BreakShrinkBack(show, -n);
        }
        else
        {
            m_nPos += n;
            m_nLength -= n;
            BreakShiftKeys(m_pFirst, -n);
        }
        return old + n;
    }
    const long room = nextPos == INT_MAX ? (long)INT_MAX : (long)nextPos - endPos();
    if (whole || (endBreak && isLast))
    {
        n = (int)std::min<long>(n, room);
        if (n <= 0) return old;
        if (whole && !(endBreak && !isLast))
            m_nPos += n;
        else
        {
            m_nLength += n;
            show->SetLength(show->length() + n);
            BreakShiftKeys(show->GetNext(), n);
        }
        return old + n;
    }
    // Every show after the break keeps a frame.
    const int after = endBreak ? BreakCountShows(show->GetNext()) : BreakCountShows(m_pFirst);
    const int left = endBreak ? m_nLength - show->endPos() : m_nLength;
    n = std::min(n, left - after);
    // A start break stops at the first key: the shows keep their frames.
    if (!endBreak && m_pFirst) n = std::min(n, m_pFirst->pos());
    if (n <= 0) return old;
    if (endBreak)
    {
        show->SetLength(show->length() + n);
        BreakPushAfter(show);
    }
    else
    {
        m_nPos += n;
        m_nLength -= n;
        BreakShiftKeys(m_pFirst, -n);
    }
    return old + n;
}

void eaFilm::OffsetAfterFrames(int frame, int d)
{
    eaFilm* later = m_pNext;
    if (frame < m_nPos)
        later = this;
    else
    {
        m_nLength += d;
        const int rel = frame - m_nPos;
        eaShow* s = m_pFirst;
        while (s && s->endPos() <= rel && s->GetNext())
            s = s->GetNext();
        if (s)
        {
            if (s->pos() < rel) s->SetLength(s->length() + d);
            else s->SetPos(s->pos() + d);
            BreakShiftKeys(s->GetNext(), d);
        }
    }
    for (eaFilm* f = later; f; f = f->GetNextFilm())
        f->SetPos(f->pos() + d);
}
