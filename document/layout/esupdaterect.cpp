// The dirty area of an edit: the base page's rectangle, the page range, top-table sections.
#include "document/layout/esupdaterect.h"
#include <algorithm>
#include <gdiplus.h>
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/tables/estable.h"

// Collects what an edit has dirtied: one owned rectangle on the base page and a range of global
// pages around it. UnionRect and UnionTopRect both go through UnionPage, which applies the page
// offset and decides whether a rectangle is kept or only its page number is recorded. The offset
// must therefore be set before pages are added, since later changes do not move what is already
// recorded. Moving, inflating and transforming touch only the rectangle and do nothing while there
// is none.
esUpdateRect::esUpdateRect(int basePage, int)
    : m_pRect(nullptr), m_nBasePage(basePage), m_nFirstPage(basePage), m_nLastPage(basePage), m_nPageOffset(basePage)
{
}

esUpdateRect::esUpdateRect(const esUpdateRect& other)
    : m_pRect(other.m_pRect ? new RECT(*other.m_pRect) : nullptr), m_nBasePage(other.m_nBasePage),
      m_nFirstPage(other.m_nFirstPage), m_nLastPage(other.m_nLastPage), m_nPageOffset(other.m_nPageOffset),
      m_bFullRedraw(other.m_bFullRedraw)
{
}

esUpdateRect& esUpdateRect::operator=(const esUpdateRect& other)
{
    if (this == &other) return *this;
    // Allocated before the old rectangle is freed, so a failed allocation leaves this record
    // intact.
    RECT* copy = other.m_pRect ? new RECT(*other.m_pRect) : nullptr;
    delete m_pRect;
    m_pRect = copy;
    m_nBasePage = other.m_nBasePage;
    m_nFirstPage = other.m_nFirstPage;
    m_nLastPage = other.m_nLastPage;
    m_nPageOffset = other.m_nPageOffset;
    m_bFullRedraw = other.m_bFullRedraw;
    return *this;
}

esUpdateRect::~esUpdateRect()
{
    delete m_pRect;
}

void esUpdateRect::SetEmpty()
{
    delete m_pRect;
    m_pRect = nullptr;
    m_nFirstPage = m_nLastPage = m_nBasePage;
    m_bFullRedraw = 0;
}

void esUpdateRect::SetPageOffset(int offset)
{
    m_nPageOffset = offset < 0 ? m_nBasePage : offset;
}

void esUpdateRect::SetPageOffsetOf(const esObject* topTable)
{
    esObject* page = topTable ? topTable->GetParent() : nullptr;
    if (page && page->isKindOf(esDocPage::ID())) SetPageOffset(static_cast<esDocPage*>(page)->GetStartGPage());
    else SetPageOffset(-1);
}

int esUpdateRect::UnionPage(int page)
{
    // Tested before the offset is added, since a negative number stands for the base page and not
    // for a page before the offset.
    if (page < 0) return 1;
    page += m_nPageOffset;
    if (page == m_nBasePage) return 1;
    // With base page 5 and offset 3, page 2 is the base page, while page 4 becomes 7 and extends
    // the range to 7.
    if (page < m_nFirstPage) m_nFirstPage = page;
    else if (page > m_nLastPage) m_nLastPage = page;
    return 0;
}

void esUpdateRect::UnionOf(RECT& into, const RECT& other)
{
    const bool intoEmpty = into.right <= into.left || into.bottom <= into.top;
    const bool otherEmpty = other.right <= other.left || other.bottom <= other.top;
    if (otherEmpty)
    {
        if (intoEmpty) into = RECT{0, 0, 0, 0};
        return;
    }
    if (intoEmpty)
    {
        // Replaced, not merged: taking the minimum with an empty rectangle at the origin would
        // stretch the area to (0, 0).
        into = other;
        return;
    }
    into.left = std::min(into.left, other.left);
    into.top = std::min(into.top, other.top);
    into.right = std::max(into.right, other.right);
    into.bottom = std::max(into.bottom, other.bottom);
}

int esUpdateRect::UnionRect(int page, const RECT* rect)
{
    if (!UnionPage(page)) return 0;
    if (!rect) return 1;
    // The first rectangle is copied as it is, even when empty; a later UnionOf replaces an empty
    // one.
    if (!m_pRect) m_pRect = new RECT(*rect);
    else UnionOf(*m_pRect, *rect);
    return 1;
}

int esUpdateRect::UnionTopRect(zRect rect, esTopTable* table)
{
    esObject* parent = table ? table->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esDocPage::ID())) return 0;
    if (esMstPage* master = static_cast<esDocPage*>(parent)->GetMstPage())
    {
        // Widened by the page margins on both sides, so the dirty area also covers what lies
        // beside the table.
        rect.left -= master->GetMargins().left;
        rect.right += master->GetMargins().right;
    }
    const int h = table->GetPageHeight();
    // Without a usable section height the table is one page: a division by it would fail.
    if (table->GetPageCount() == 1 || h <= 0)
    {
        UnionRect(0, &rect);
        return 1;
    }
    // With h = 1000, a rectangle from 1800 to 2300 starts in section 1 as 800 to 1300. It gives
    // 800 to 1000 there, then 0 to 300 in section 2, and the loop ends once the bottom is no
    // longer positive.
    int k = rect.top / h;
    rect.OffsetRect(0, -k * h);
    while (rect.bottom > 0)
    {
        RECT piece = rect;
        piece.top = std::max<LONG>(piece.top, 0);
        piece.bottom = std::min<LONG>(piece.bottom, h);
        if (piece.top < piece.bottom) UnionRect(k, &piece);
        rect.OffsetRect(0, -h);
        k++;
    }
    return 1;
}

void esUpdateRect::Offset(int dx, int dy)
{
    if (!m_pRect) return;
    m_pRect->left += dx;
    m_pRect->right += dx;
    m_pRect->top += dy;
    m_pRect->bottom += dy;
}

void esUpdateRect::InflateRectSize(int dx, int dy)
{
    if (!m_pRect) return;
    m_pRect->left -= dx;
    m_pRect->right += dx;
    m_pRect->top -= dy;
    m_pRect->bottom += dy;
}

void esUpdateRect::TransformRect(Gdiplus::Matrix* matrix)
{
    if (!m_pRect || !matrix) return;
    // All four corners are needed because a rotation can make any of them the extreme: a quarter
    // turn taking (x, y) to (-y, x) maps (10, 20, 30, 60) to (-60, 10, -20, 30).
    Gdiplus::Point corners[4] = {Gdiplus::Point(m_pRect->left, m_pRect->top),
                                 Gdiplus::Point(m_pRect->right, m_pRect->top),
                                 Gdiplus::Point(m_pRect->right, m_pRect->bottom),
                                 Gdiplus::Point(m_pRect->left, m_pRect->bottom)};
    matrix->TransformPoints(corners, 4);
    // Seeded from a real corner, since starting at zero would pull the origin into the box.
    RECT r = {corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const Gdiplus::Point& p : corners)
    {
        r.left = std::min<LONG>(r.left, p.X);
        r.top = std::min<LONG>(r.top, p.Y);
        r.right = std::max<LONG>(r.right, p.X);
        r.bottom = std::max<LONG>(r.bottom, p.Y);
    }
    *m_pRect = r;
}
