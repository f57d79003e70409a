// An actor's row of the timeline, drawn through the program's frame painter.
#include <windows.h>

#include <algorithm>

#include "document/animation/anobject.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/core/espagerender.h"

// Paints one actor's timeline row through the frame painter, the selection's background in one
// call and the films in another. Frames turn into pixels by multiplying with the box width, and
// both calls limit their work to the frames between a and b. exDrawFrames leaves keys and tweens
// to eaFilm::Draw and adds the hidden stretch before the first film, the repeats and the film body
// itself. The region given to exDrawSelBackround is widened in place, or created when null, and
// handed back to the caller, who owns it.
HRGN eaActor::exDrawSelBackround(esFramePainter* painter, HRGN region, int a, int b, int y)
{
    if (!painter || !m_pSel) return region;
    const int x0 = std::max(m_pSel->nFirst, a), x1 = std::min(m_pSel->nLast, b);
    if (x1 < x0) return region;
    const int w = esFramePainter::m_cxBoxWidth, h = esFramePainter::m_cyBoxHeight;
    RECT r{x0 * w, y, (x1 + 1) * w + 1, y + h + 1};
    HRGN cells = ::CreateRectRgnIndirect(&r);
    if (!region)
        region = cells;
    else
    {
        ::CombineRgn(region, region, cells, RGN_OR);
        ::DeleteObject(cells);
    }
    painter->FillFrame(&r, (esFramePainter::TimeLineBrush)3);
    return region;
}

void eaActor::exDrawFrames(esFramePainter* painter, int a, int b, int y, int end)
{
    if (!painter || !m_pFirstFilm) return;
    const int w = esFramePainter::m_cxBoxWidth, h = esFramePainter::m_cyBoxHeight;
    const WORD mode = GetShowMode();
    const int start = m_pFirstFilm->pos();
    // Before its first film the object is hidden when the film does not show it already.
    if (start > 0 && !m_pFirstFilm->IsVisible(start - 1, mode))
    {
        const int g = std::min(b, start);
        if (a < g)
        {
            RECT r{a * w, y, g * w + 1, y + h};
            painter->FillFrame(&r, esFramePainter::tlbInvisible);
        }
    }
    for (eaFilm* film = m_pFirstFilm; film && film->pos() < b; film = film->GetNextFilm())
    {
        const int next = film->GetNextFilm() ? film->GetNextFilm()->pos() : end;
        // next is the start of the following film, or end for the last one, so a film whose
        // stretch ends left of the view is skipped here.
        if (a >= next) continue;
        const int L = film->endPos(), R = film->pos() + film->GetLenghtEx(end);
        if (L < R && a < R)
        {
            RECT rep{L * w, y, R * w, y + h + 1};
            film->DrawRepeatFrames(painter, &rep);
        }
        const int v0 = std::max(film->pos(), a), v1 = std::min(next, b);
        // When a is at or past L, the view starts behind the film's own frames, so no body is
        // filled or marked.
        if (v0 < v1 && a < L)
        {
            RECT body{v0 * w, y, L * w + 1, y + h + 1};
            painter->FillFrame(&body, (esFramePainter::TimeLineBrush)2);
            film->Draw(painter, a, b, y, mode);
            painter->DrawVisibleMark(&body, (int)film->GetRepeatType());
        }
        else
            film->Draw(painter, a, b, y, mode);
    }
}
