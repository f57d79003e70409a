// Underline and strike-through runs: their geometry, computed once and handed to the drawing or
// to the play scene as pens and outline paths.
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esulinelist.h"

#include <algorithm>
#include <vector>

void esULine::OnDraw(const std::function<void(int, const POINT*, int)>& emit) const
{
    const int h = m_nHeight;
    int w = std::max(1, h / 15);
    const int u = std::max(1, h / 20);
    const int x0 = m_nX0, x1 = m_nX1, y = m_nY;
    const int kind = m_nKind;
    if (kind >= 13 && kind <= 15)
    {
        // An empty or reversed extent has no step to walk.
        if (x1 <= x0) return;
        const int step = std::min(3 * u, x1 - x0);
        const int half = step / 2;
        const int span = x1 - x0 - half;
        const int n = span / step, rest = span % step;
        std::vector<POINT> pts((size_t)n + 3);
        pts[0] = POINT{x0, y};
        for (int k = 1; k <= n + 1; k++)
            pts[(size_t)k] = POINT{x0 + half + (k - 1) * step, (k % 2) ? y - half : y + half};
        pts[(size_t)n + 2] = POINT{pts[(size_t)n + 1].x + rest, y};
        if (h && kind != 14) w >>= 1;
        else if (!h && kind == 14) w <<= 1;
        emit(w, pts.data(), (int)pts.size());
        if (kind == 15)
        {
            for (POINT& p : pts) p.y += 3 * u;
            emit(0, pts.data(), (int)pts.size());
        }
        return;
    }
    if (kind == 2) w = (int)(w * 1.8);
    else if (kind >= 3 && kind <= 12) w = (int)(w * (kind % 2 ? 1.0 : 1.8));
    const POINT line[2] = {{x0, y}, {x1, y}};
    emit(w, line, 2);
    if (kind == 1)
    {
        const POINT second[2] = {{x0, y + 3 * u}, {x1, y + 3 * u}};
        emit(w, second, 2);
    }
}

void esULine::LoadULine(elfPage* page, elfSubject* subject) const
{
    if (!subject) return;
    // No underline colour of its own: the line takes the text's colour, as drawn.
    const DWORD colour = m_crUnderline == ES_FONT_NO_COLOR ? m_crLine : m_crUnderline;
    OnDraw(
        [&](int width, const POINT* pts, int count)
        {
            if (width > 0) subject->Add(page, new elfPen(colour, (float)width, 0), 1);
            auto* geometry = new elfPathGeometry(1);
            geometry->AddExLines(pts, count);
            subject->Add(page, geometry, 1);
        });
}

void esULine::LoadDelLine(elfPage* page, elfSubject* subject) const
{
    if (!subject) return;
    subject->Add(page, new elfPen(m_crLine, (float)std::max(1, m_nHeight / 10), 0), 1);
    auto* geometry = new elfPathGeometry(1);
    if (m_nKind & 2)
    {
        const int d = m_nHeight / 5;
        geometry->AddExLine(m_nX0, m_nY - d, m_nX1, m_nY - d);
        geometry->AddExLine(m_nX0, m_nY + d, m_nX1, m_nY + d);
    }
    else geometry->AddExLine(m_nX0, m_nY, m_nX1, m_nY);
    subject->Add(page, geometry, 1);
}

void esULineList::LoadLines(elfPage* page, elfSubject* subject) const
{
    if (!subject) return;
    for (const auto& run : m_ulines)
        if (run->m_nX0 < run->m_nX1) run->LoadULine(page, subject);
    for (const auto& run : m_dellines)
        if (run->m_nX0 < run->m_nX1) run->LoadDelLine(page, subject);
}
