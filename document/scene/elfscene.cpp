#include "document/scene/elfscene.h"
#include <cmath>

void elfPathGeometry::AddPathEx(POINT* points, BYTE* types, int count, int closed)
{
    if (!points || !types || count <= 0) return;
    m_figures.push_back({std::vector<POINT>(points, points + count), std::vector<BYTE>(types, types + count), closed});
}

void elfPathGeometry::AddExLinesF(const float* xy, int count)
{
    if (!xy || count < 2) return;
    Figure f{std::vector<POINT>((size_t)count), std::vector<BYTE>((size_t)count, 1), 0};
    for (int i = 0; i < count; i++) f.points[(size_t)i] = POINT{(LONG)std::lround(xy[2 * i]), (LONG)std::lround(xy[2 * i + 1])};
    f.types[0] = 0;
    m_figures.push_back(std::move(f));
}

elfSubject::~elfSubject()
{
    for (Entry& e : m_items)
        delete e.item;
}

void elfSubject::Add(elfPage* page, elfItem* item, int flags)
{
    if (item) m_items.push_back({page, item, flags});
}
