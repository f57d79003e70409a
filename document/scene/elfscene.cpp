#include "document/scene/elfscene.h"

void elfPathGeometry::AddPathEx(POINT* points, BYTE* types, int count, int closed)
{
    if (!points || !types || count <= 0) return;
    m_figures.push_back({std::vector<POINT>(points, points + count), std::vector<BYTE>(types, types + count), closed});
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
