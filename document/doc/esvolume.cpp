// The volume's questions: visible ranges, page rectangles and offsets, page-number conversions
// and the active page. Taking a layout over (ResetPages) lives with the page list's layout.
#include "document/doc/esvolume.h"

#include <algorithm>
#include <gdiplus.h>

#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"

namespace
{
// Paper flag bits: the left and the right half are used, the right half belongs to the next
// page of the list; the twin gap sits from bit 8 up.
const DWORD kLeftUsed = 0x1;
const DWORD kRightUsed = 0x2;
const DWORD kHalves = 0x3;
const DWORD kRightIsNext = 0x4;
// The page mode in which the background (master) page is edited.
const int kMasterMode = 8;
// The viewport is widened by 1 mm above and below when the visible papers are looked for.
const LONG kVisualSlack = 400;

bool OnlyRightHalf(const tag_EPPAPER* paper)
{
    return (paper->dwFlags & kHalves) == kRightUsed;
}

bool FullTwin(const tag_EPPAPER* paper)
{
    return (paper->dwFlags & kHalves) == kHalves;
}

LONG Gap(const tag_EPPAPER* paper)
{
    return (LONG)(paper->dwFlags >> 8);
}

LONG Half(const tag_EPPAPER* paper)
{
    return (LONG)(paper->dwFlags >> 9);
}

void Shift(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
} // namespace

esDocPage* GetPaperLeftPage(const tag_EPPAPER* paper, int* g)
{
    if (!paper || OnlyRightHalf(paper)) return nullptr;
    if (g) *g = paper->nFirstGPage;
    return paper->pPage;
}

esDocPage* GetPaperRightPage(const tag_EPPAPER* paper, int* g)
{
    if (!paper) return nullptr;
    if (FullTwin(paper))
    {
        if (paper->dwFlags & kRightIsNext)
        {
            esDocPage* next = paper->pPage ? paper->pPage->GetNext() : nullptr;
            if (next && g) *g = next->GetStartGPage();
            return next;
        }
        if (g) *g = paper->nFirstGPage + 1;
        return paper->pPage;
    }
    if (OnlyRightHalf(paper))
    {
        if (g) *g = paper->nFirstGPage;
        return paper->pPage;
    }
    return nullptr;
}

int esVolume::PageMode() const
{
    return m_pPageList ? m_pPageList->GetPageMode() : 0;
}

int esVolume::RightGPage(const tag_EPPAPER* paper)
{
    if (paper->dwFlags & kRightIsNext)
    {
        esDocPage* next = paper->pPage ? paper->pPage->GetNext() : nullptr;
        return next ? next->GetStartGPage() : paper->nFirstGPage;
    }
    return paper->nFirstGPage + 1;
}

RECT esVolume::SurfaceRect(int index) const
{
    Follow();
    const stg_PAGEPOS& pos = m_pPositions[index];
    RECT r = pos.pPaper->rcPaper;
    Shift(r, pos.nOffX, pos.nOffY);
    return r;
}

void esVolume::OffsetPages(long dx, long dy)
{
    Follow();
    for (int i = 0; m_pPositions && i < m_nCount; i++)
    {
        m_pPositions[i].nOffX += dx;
        m_pPositions[i].nOffY += dy;
    }
}

int esVolume::GetOffH(int vpage) const
{
    Follow();
    if (!IsValid()) return 0;
    const int i = std::min(vpage & INDEX_MASK, m_nCount - 1);
    return m_pPositions[i].nOffH;
}

void esVolume::GetVisualRange(const Gdiplus::Rect& view, int& first, int& last) const
{
    Follow();
    first = last = 0;
    if (!IsValid() || m_nCount == 1) return;
    const LONG top = view.Y - kVisualSlack;
    const LONG bottom = view.Y + view.Height + kVisualSlack;
    const int n = m_nCount;

    int lo = 0, hi = n - 1, found = -1;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        const RECT r = SurfaceRect(mid);
        if (r.bottom < top)
            lo = mid + 1;
        else if (r.top <= top)
        {
            found = mid;
            break;
        }
        else
            hi = mid - 1;
    }
    first = std::min(found >= 0 ? found : lo, n - 1);

    lo = first;
    hi = n - 1;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        const RECT r = SurfaceRect(mid);
        if (r.bottom < bottom)
            lo = mid + 1;
        else
        {
            // A paper that starts above the bottom and reaches below it is the last one.
            hi = mid;
            if (r.top <= bottom) break;
            hi = mid - 1;
        }
    }
    last = std::max(hi, 0);
    if (last < first) std::swap(first, last);

    // Whole rows: a paper whose top lies above its neighbour's bottom shares its row.
    while (first > 0 && SurfaceRect(first).top < SurfaceRect(first - 1).bottom)
        first--;
    while (last < n - 1 && SurfaceRect(last + 1).top < SurfaceRect(last).bottom)
        last++;
}

const tag_EPPAPER* esVolume::GetPaperPage(int vpage) const
{
    Follow();
    if (vpage == -1) vpage = m_nActiveVPage;
    const int i = vpage & INDEX_MASK;
    return (m_pPositions && i < m_nCount) ? m_pPositions[i].pPaper : nullptr;
}

void esVolume::GetPageRect(int vpage, RECT* rect, int onSurface) const
{
    Follow();
    if (!rect) return;
    if (!IsValid())
    {
        esDocPage* first = m_pPageList ? m_pPageList->GetFirstPage() : nullptr;
        if (esMstPage* master = first ? first->GetMstPage() : nullptr) master->GetBkPageRect(rect, 0);
        return;
    }
    if (vpage == -1) vpage = m_nActiveVPage;
    const tag_EPPAPER* paper = GetPaperPage(vpage);
    if (!paper) paper = m_pPositions[m_nCount - 1].pPaper;
    const LONG cx = paper->szClient.cx, cy = paper->szClient.cy;
    const bool twin = (paper->dwFlags & kHalves) != 0;
    if (PageMode() == kMasterMode)
    {
        if (onSurface)
            *rect = paper->rcPaper;
        else
            *rect = RECT{0, 0, twin ? 2 * cx + Gap(paper) : cx, cy};
        return;
    }
    if (!onSurface)
    {
        *rect = RECT{0, 0, cx, cy};
        return;
    }
    rect->top = paper->rcPaper.top;
    rect->bottom = paper->rcPaper.bottom;
    if (vpage & RIGHT_HALF)
    {
        rect->left = -Half(paper);
        rect->right = paper->rcPaper.right - cx - Half(paper);
    }
    else
    {
        rect->left = paper->rcPaper.left;
        rect->right = twin ? Half(paper) + cx : paper->rcPaper.right;
    }
}

SIZE esVolume::GetPageOffset(int vpage) const
{
    Follow();
    if (vpage == -1) vpage = m_nActiveVPage;
    const int i = vpage & INDEX_MASK;
    if (!m_pPositions || i >= m_nCount) return SIZE{0, 0};
    const stg_PAGEPOS& pos = m_pPositions[i];
    SIZE offset{pos.nOffX, pos.nOffY};
    if ((vpage & RIGHT_HALF) && PageMode() != kMasterMode) offset.cx += Gap(pos.pPaper) + pos.pPaper->szClient.cx;
    return offset;
}

zPoint esVolume::ToLeftPage(zPoint pt) const
{
    const tag_EPPAPER* paper = (m_nActiveVPage & RIGHT_HALF) ? GetPaperPage(m_nActiveVPage) : nullptr;
    if (paper) pt.x += Gap(paper) + paper->szClient.cx;
    return pt;
}

zPoint esVolume::ToRightPage(zPoint pt) const
{
    const tag_EPPAPER* paper = (m_nActiveVPage & RIGHT_HALF) ? GetPaperPage(m_nActiveVPage) : nullptr;
    if (paper) pt.x -= Gap(paper) + paper->szClient.cx;
    return pt;
}

zPoint esVolume::ToMasterPoint(zPoint pt, int vpage) const
{
    if (vpage == -1) vpage = m_nActiveVPage;
    if (PageMode() == kMasterMode && (vpage & RIGHT_HALF))
        if (const tag_EPPAPER* paper = GetPaperPage(vpage)) pt.x += Gap(paper) + paper->szClient.cx;
    return pt;
}

int esVolume::IsEditble(int vpage) const
{
    Follow();
    if (vpage == -1) vpage = m_nActiveVPage;
    const tag_EPPAPER* paper = GetPaperPage(vpage);
    if (!paper) return 0;
    if (PageMode() != kMasterMode && (paper->dwFlags & kHalves))
        return (vpage & RIGHT_HALF) ? ((paper->dwFlags & kRightUsed) ? 1 : 0) : ((paper->dwFlags & kLeftUsed) ? 1 : 0);
    return (vpage & RIGHT_HALF) ? 0 : 1;
}

int esVolume::VPageToPPage(int vpage) const
{
    Follow();
    if (m_nFirstPPage < 0) return -1;
    return (vpage & INDEX_MASK) + m_nFirstPPage;
}

int esVolume::PPageToVPage(int ppage) const
{
    Follow();
    if (m_nFirstPPage < 0) return 0;
    if (ppage == -1) return m_nActiveVPage;
    if (!IsValid() || ppage < m_nFirstPPage || ppage - m_nFirstPPage >= m_nCount) return 0;
    const int i = ppage - m_nFirstPPage;
    return OnlyRightHalf(m_pPositions[i].pPaper) ? (i | RIGHT_HALF) : i;
}

int esVolume::GPageToVPage(int gpage) const
{
    Follow();
    if (gpage == -1) return m_nActiveVPage;
    if (m_nFirstPPage < 0 || !IsValid() || !m_pPageList) return 0;
    const int i = std::max(m_pPageList->GPageToPPage(gpage) - m_nFirstPPage, 0);
    if (i < m_nCount)
    {
        const tag_EPPAPER* paper = m_pPositions[i].pPaper;
        if (OnlyRightHalf(paper) || (FullTwin(paper) && paper->nFirstGPage < gpage)) return i | RIGHT_HALF;
        return i;
    }
    const int last = m_nCount - 1;
    return (m_pPositions[last].pPaper->dwFlags & kRightUsed) ? (last | RIGHT_HALF) : last;
}

int esVolume::VPageToGPage(int vpage) const
{
    Follow();
    if (m_nFirstPPage < 0 || !IsValid()) return -1;
    if (vpage == -1) vpage = m_nActiveVPage;
    const int i = std::min(vpage & INDEX_MASK, m_nCount - 1);
    const tag_EPPAPER* paper = m_pPositions[i].pPaper;
    if (paper->nFirstGPage < 0) return -1;
    if (!(vpage & RIGHT_HALF) || !FullTwin(paper)) return paper->nFirstGPage;
    return RightGPage(paper);
}

int esVolume::CheckVPageRange(int& first, int& last) const
{
    Follow();
    if (last < first || !IsValid() || last < 0 || first >= m_nCount) return 0;
    first = std::max(first, 0);
    last = std::min(last, m_nCount - 1);
    return 1;
}

int esVolume::CheckGPageRange(int& first, int& last) const
{
    Follow();
    if (m_nFirstPPage < 0 || !IsValid()) return 0;
    const int low = m_pPositions[0].pPaper->nFirstGPage;
    const tag_EPPAPER* end = m_pPositions[m_nCount - 1].pPaper;
    const int high = FullTwin(end) ? RightGPage(end) : end->nFirstGPage;
    if (last < low || first > high) return 0;
    first = std::max(first, low);
    last = std::min(last, high);
    return 1;
}

int esVolume::IsValidPage(int gpage) const
{
    Follow();
    if (!m_pPageList) return 0;
    return m_pPageList->GPageToPPage(gpage) - m_nFirstPPage < m_nCount;
}

int esVolume::GetActiveVPage() const
{
    Follow();
    if (!m_pPageList || !IsValid()) return 0;
    int v = m_nActiveVPage;
    if ((v & INDEX_MASK) >= m_nCount)
    {
        const int last = m_nCount - 1;
        v = (m_pPositions[last].pPaper->dwFlags & kRightUsed) ? (last | RIGHT_HALF) : last;
    }
    if (PageMode() == kMasterMode) v &= INDEX_MASK;
    return v;
}

int esVolume::SetActiveVPage(int vpage)
{
    Follow();
    if (m_nFirstPPage < 0 || !m_pPageList) return 0;
    int g = VPageToGPage(vpage);
    if (g < 0) return 0;
    g = m_pPageList->SetActiveGPage(g, 1);
    const int v = GPageToVPage(g);
    if (v == m_nActiveVPage) return 0;
    m_pPageList->SetActiveGPage(g, 0);
    if ((v & INDEX_MASK) < m_nCount) m_nActiveVPage = v;
    return 1;
}

void esVolume::SetActivePage(int gpage)
{
    Follow();
    if (m_nFirstPPage < 0 || !IsValid() || !m_pPageList) return;
    int i = m_pPageList->GPageToPPage(gpage) - m_nFirstPPage;
    i = std::min(std::max(i, 0), m_nCount - 1);
    const tag_EPPAPER* paper = m_pPositions[i].pPaper;
    if (paper->nFirstGPage < gpage && (paper->dwFlags & kRightUsed)) i |= RIGHT_HALF;
    m_nActiveVPage = i;
}

void esVolume::UpdateActiveVPage()
{
    if (m_nFirstPPage < 0 || !m_pPageList || !IsValid()) return;
    const int v = GPageToVPage(m_pPageList->GetActiveGPage());
    if (v != m_nActiveVPage && (v & INDEX_MASK) < m_nCount) m_nActiveVPage = v;
}

int esVolume::GetActivePageNumber() const
{
    Follow();
    if (!m_pPageList) return 0;
    const int g = GetActiveGPage();
    esDocPage* page = g >= 0 ? m_pPageList->GetPage(g) : nullptr;
    if (!page) return 0;
    int number = 0;
    page->GetPageNumber(g, number);
    return number;
}

int esVolume::GetLocalPageIndex() const
{
    Follow();
    if (!m_pPageList || m_pPageList->GetPageMode() != 0) return 0;
    const int g = GetActiveGPage();
    esDocPage* page = g >= 0 ? m_pPageList->GetPage(g) : nullptr;
    return page ? g - page->GetStartGPage() : 0;
}

void esVolume::DrawPageMargins(esRender* render) const
{
    Follow();
    const tag_EPPAPER* paper = render ? GetPaperPage(m_nActiveVPage) : nullptr;
    if (!paper) return;
    const LONG cx = paper->szClient.cx, gap = Gap(paper), half = Half(paper);
    RECT c{0, 0, cx, paper->szClient.cy};
    LONG left = paper->rcPaper.left, right = paper->rcPaper.right;
    const LONG top = paper->rcPaper.top, bottom = paper->rcPaper.bottom;
    if (!(paper->dwFlags & kHalves))
    {
        RECT bounds{left, top, right, bottom};
        render->DrawMargins(&c, &bounds);
        return;
    }
    if (m_nActiveVPage & RIGHT_HALF)
    {
        Shift(c, -(cx + gap), 0);
        left -= cx + gap;
        right -= cx + gap;
    }
    const DWORD halves = PageMode() == kMasterMode ? kHalves : (paper->dwFlags & kHalves);
    if (halves & kLeftUsed)
    {
        RECT bounds{left, top, half + c.right, bottom};
        render->DrawMargins(&c, &bounds);
    }
    if (halves & kRightUsed)
    {
        Shift(c, cx + gap, 0);
        RECT bounds{c.left - half, top, right, bottom};
        render->DrawMargins(&c, &bounds);
    }
}
