// Underline and strike-through runs loaded into the play scene. The underline's geometry (straight,
// double, thick, dashed kinds as one line, and the waves) is computed once by OnDraw and handed
// to the scene as pens and outline paths.
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esulinelist.h"

#include <algorithm>
#include <vector>

void esULineList::OnDraw(const esULine& run, const std::function<void(int, const POINT*, int)>& emit)
{
    const int h = run.m_nHeight;
    int w = std::max(1, h / 15);
    const int u = std::max(1, h / 20);
    const int x0 = run.m_nX0, x1 = run.m_nX1, y = run.m_nY;
    const int kind = run.m_nKind;
    if (kind >= 13 && kind <= 15)
    {
        const int step = std::max(1, std::min(3 * u, x1 - x0));
        const int half = step / 2;
        const int span = std::max(0, x1 - x0 - half);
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

void esULineList::LoadLines(elfPage* page, elfSubject* subject) const
{
    if (!subject) return;
    auto path = [&](const POINT* pts, int count)
    {
        std::vector<float> xy;
        for (int k = 0; k < count; k++)
        {
            xy.push_back((float)pts[k].x);
            xy.push_back((float)pts[k].y);
        }
        auto* geometry = new elfPathGeometry(1);
        geometry->AddExLinesF(xy.data(), count);
        subject->Add(page, geometry, 1);
    };
    for (const auto& run : m_ulines)
    {
        if (run->m_nX0 >= run->m_nX1) continue;
        // No underline colour of its own: the line takes the text's colour, as drawn.
        const DWORD colour = run->m_crUnderline == ES_FONT_NO_COLOR ? run->m_crLine : run->m_crUnderline;
        OnDraw(*run,
               [&](int width, const POINT* pts, int count)
               {
                   if (width > 0) subject->Add(page, new elfPen(colour, (float)width, 0), 1);
                   path(pts, count);
               });
    }
    for (const auto& run : m_dellines)
    {
        if (run->m_nX0 >= run->m_nX1) continue;
        subject->Add(page, new elfPen(run->m_crLine, (float)std::max(1, run->m_nHeight / 10), 0), 1);
        auto* geometry = new elfPathGeometry(1);
        if (run->m_nKind == 2)
        {
            const int d = run->m_nHeight / 5;
            geometry->AddExLine(run->m_nX0, run->m_nY - d, run->m_nX1, run->m_nY - d);
            geometry->AddExLine(run->m_nX0, run->m_nY + d, run->m_nX1, run->m_nY + d);
        }
        else geometry->AddExLine(run->m_nX0, run->m_nY, run->m_nX1, run->m_nY);
        subject->Add(page, geometry, 1);
    }
}
