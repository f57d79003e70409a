// Page layout and numbering: the layout pass of the page list, the numbering runs, the paper
// assignment of single and twin masters, the view layout into a volume and the master pane.
//
// Numbers: a page's first number is shown on its first G page; a run starts at the first page
// and at every page with a start number, and every page of a run keeps the run's last number
// (page-of-pages texts). Remainders follow truncating division.
#include <algorithm>
#include <vector>
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esheader.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
// Lays out the document's pages and records the result in two tables, one entry for each G page
// and one for each paper, from which views place the papers. LayoutPass works in a fixed order:
// content and first G pages, numbers, counts, then the tables. The numbers decide how twin papers
// pair up, and the counts size the tables that LayoutPages fills through moving cursors. esVolume
// keeps pointers into the paper table and renews them by index when a later pass has rebuilt it.
// The up flags tell which papers have changed since they were drawn.
const DWORD kUpLayoutPass = 0x100;
const DWORD kRowLast = 0x8000;

LONG PaperWidth(const tag_EPPAPER& p) { return p.rcPaper.right - p.rcPaper.left; }
LONG PaperHeight(const tag_EPPAPER& p) { return p.rcPaper.bottom - p.rcPaper.top; }
} // namespace

// ---------------------------------------------------------------- per page

esNumAllocatorEx* esDocPage::RecalcLayout(int firstGPage, esNumAllocatorEx* numbering)
{
    m_nFirstGPage = firstGPage;
    if (m_pHeader && m_pHeader->IsModified()) m_pHeader->RecalcLayout();
    if (m_pFooter && m_pFooter->IsModified()) m_pFooter->RecalcLayout();
    EraseModifyFlags(0);
    return numbering;
}

esNumAllocatorEx* esTextPage::RecalcLayout(int firstGPage, esNumAllocatorEx* numbering)
{
    esObject* parent = GetParent();
    // Above zero while RecalcLayoutFirstPages runs on a single text page; it limits the text
    // layout to that many pages.
    const int first = parent && parent->isKindOf(esPageList::ID()) ? static_cast<esPageList*>(parent)->m_nFirstPages : 0;
    numbering = first > 0 ? m_pTopTable->RecalcLayoutFirst(numbering, 0, first) : m_pTopTable->RecalcLayout(numbering, 0);
    esDocPage::RecalcLayout(firstGPage, nullptr);
    // The flags are kept by G page, so after a change of count the old ones no longer fit.
    if (m_upFlags.size() != (size_t)GetPageCount()) RemoveUpFlags(-1);
    return numbering;
}

esNumAllocatorEx* esDrawingBase::RecalcLayout(int firstGPage, esNumAllocatorEx*)
{
    esDocPage::RecalcLayout(firstGPage, nullptr);
    // A drawing hands on no numbering, so a text page after it starts with a null allocator.
    return nullptr;
}

esDocPage* esDocPage::SetPageNumter(EP_PAGENUMBER* previous)
{
    // The run is walked in a loop rather than page by page down the stack: a long document
    // must not run out of stack.
    std::vector<esDocPage*> run;
    EP_PAGENUMBER* prev = previous;
    esDocPage* next = nullptr;
    for (esDocPage* p = this; p; p = p->m_pNextPage)
    {
        int first;
        if (p->m_wStartNumber)
        {
            // wLast holds the page's G-page count while the run is walked and the run's last
            // number afterwards. A page that starts at 5 with 3 G pages closes here at 5 + 3 - 1 =
            // 7.
            if (prev)
            {
                // prev.last still holds the previous page's G-page count.
                prev->wLast = (WORD)(prev->wFirst + prev->wLast - 1);
                // LayoutPass calls again on this page with a null previous, so its start number is
                // then used and does not end a run.
                next = p;
                break;
            }
            first = p->m_wStartNumber;
        }
        else
            first = prev ? prev->wFirst + prev->wLast : 1;
        p->m_pageNumber.wLast = (WORD)p->GetPageCount();
        const esMstPage* master = p->GetMstPage();
        // An even number is raised to odd for section type 1 or a change of master: after number 7
        // such a page gets 9, not 8. The skipped number belongs to no G page, while G-page indexes
        // run on without a gap.
        if (first % 2 == 0 && (p->GetSectionType() == 1 || (p->m_pPrevPage && p->m_pPrevPage->GetMstPage() != master)))
            first++;
        // Tested last, so section type 2 ends on an even number whatever the step above did.
        if (first % 2 != 0 && p->GetSectionType() == 2) first++;
        p->m_pageNumber.wFirst = (WORD)first;
        run.push_back(p);
        prev = &p->m_pageNumber;
        if (!p->m_pNextPage) p->m_pageNumber.wLast = (WORD)(p->m_pageNumber.wLast + first - 1);
    }
    if (run.empty()) return next;
    const WORD last = run.back()->m_pageNumber.wLast;
    for (esDocPage* p : run)
        p->m_pageNumber.wLast = last;
    if (previous) previous->wLast = last;
    return next;
}

int esDocPage::GetPageCounts(int closed, int& gPages, int& papers)
{
    gPages = papers = GetPageCount();
    esMstPage* master = GetMstPage();
    if (!master || !master->IsTwinMode()) return 1;
    int n = m_pageNumber.wFirst;
    // An open twin paper of the same master takes this page's first G page in its right half,
    // which costs no new paper. The incoming closed is the previous page's result, 0 when its last
    // paper has a free half.
    if (!closed && n % 2 == 0 && m_pPrevPage && m_pPrevPage->GetMstPage() == master)
    {
        papers--;
        n++;
    }
    closed = 1;
    if (papers < 1) return closed;
    int full;
    // Odd numbers lie left, even ones right. Five G pages from number 3 make 3-4, 5-6 and 7 alone:
    // 5 / 2 + 5 % 2 = 3 papers, the last one open.
    if (n % 2 != 0)
    {
        full = papers % 2 == 0;
        papers = papers / 2 + papers % 2;
    }
    else
    {
        // The first G page sits alone in a right half. Four from number 4 make 4 alone, 5-6 and 7
        // alone: the other three need 1 + 1 papers, and 1 more makes 3.
        papers--;
        full = papers % 2 == 0;
        papers = papers / 2 + papers % 2 + 1;
    }
    return full ? 1 : 0;
}

int esDocPage::LayoutPages(tag_EPPAPER*& paper, tag_EPPAGE*& gPage)
{
    esMstPage* master = GetMstPage();
    int n = m_pageNumber.wFirst;
    int c = GetPageCount();
    // The paper index, left in this record by the previous page's call and zero for the first
    // page. Below it dwPlace has two bits: 0 a whole paper, 1 the left half, 2 the right half.
    int k = (int)(gPage->dwPlace >> 2);
    int g = m_nFirstGPage;
    const SIZE client = master ? master->GetPageClientSize() : SIZE{0, 0};
    const int info = master ? master->GetBkPageInfo() : 0;
    const int firstBk = (m_dwSection & ES_SEC_FIRST_BKGND) && (info & 2);
    const int evenBk = (m_dwSection & ES_SEC_EVEN_BKGND) && (info & 1);
    int counted = 0;
    // A paper started for this page, showing page number number from G page firstG.
    auto start = [&](int number, DWORD flags, int firstG) {
        RECT rc{0, 0, 0, 0};
        if (master) master->GetBkPageRect(&rc, number);
        paper->nFirstGPage = firstG;
        paper->rcPaper = rc;
        paper->szClient = client;
        paper->pPage = this;
        paper->dwFlags = flags;
        counted++;
    };
    // Bits 3 and 4 hold the background kind, 1 for even and 2 for first page; IsPageChanged reads
    // it back for GetBkPage.
    auto kind = [](int b) { return (DWORD)b << 3; };

    if (master && master->IsTwinMode())
    {
        const DWORD gap = (DWORD)master->GetPageStyle().m_nTwinGap << 8;
        // A set pPage means the previous page left its last paper half filled, since the cursor
        // moves past finished ones.
        if (paper->pPage)
        {
            esMstPage* before = m_pPrevPage ? m_pPrevPage->GetMstPage() : nullptr;
            if (n % 2 == 0 && c > 0 && master->CanbeAdjacent(before))
            {
                gPage->pPage = this;
                gPage->dwPlace = ((DWORD)k << 2) | 2;
                // 2 says the right half is used, 4 that it belongs to the page after paper->pPage;
                // GetPaperHalves relies on both.
                paper->dwFlags |= 2 | 4;
                gPage++;
                n++, g++, c--;
            }
            paper++;
            k++;
        }
        if (c > 0 && n % 2 == 0)
        {
            // Twin papers alternate as single ones do: 1-2 counts as odd and gets 0x20, 3-4 as
            // even and can take the even background. Hence the tests by 4: a right half is even at
            // 4 % 4 == 0, a left half below at 3 % 4 == 3. The first-page background goes before
            // the even one.
            const int b = (g == m_nFirstGPage && firstBk) ? 2 : (n % 4 == 0 ? evenBk : 0);
            start(n - 1, 2 | kind(b) | (n % 4 == 2 ? 0x20 : 0) | gap, g);
            gPage->pPage = this;
            gPage->dwPlace = ((DWORD)k << 2) | 2;
            paper++, gPage++;
            k++, n++, g++, c--;
        }
        // Each turn opens a paper with its left half or finishes one with its right. After an odd
        // count the cursor stays on the open paper, where the next page finds it.
        for (; c > 0; c--)
        {
            gPage->pPage = this;
            if (!paper->pPage)
            {
                const int b = (g == m_nFirstGPage && firstBk) ? 2 : (n % 4 == 3 ? evenBk : 0);
                start(n, 1 | kind(b) | (n % 4 == 1 ? 0x20 : 0) | gap, g);
                gPage->dwPlace = ((DWORD)k << 2) | 1;
            }
            else
            {
                gPage->dwPlace = ((DWORD)k << 2) | 2;
                paper->dwFlags |= 2;
                paper++;
                k++;
            }
            gPage++;
            n++, g++;
        }
    }
    else
    {
        if (paper->pPage)
        {
            paper++;
            k++;
        }
        for (int j = 0; j < c; j++)
        {
            const int number = n + j;
            const int b = (j == 0 && firstBk) ? 2 : (number % 2 == 0 ? evenBk : 0);
            start(number, kind(b) | (number % 2 != 0 ? 0x20 : 0), g + j);
            gPage->pPage = this;
            gPage->dwPlace = (DWORD)k << 2;
            paper++, gPage++;
            k++;
        }
    }
    // Hands the paper index to the next page's call; the cursor already stands on that page's
    // first record.
    if (m_pNextPage) gPage->dwPlace = (DWORD)k << 2;
    return counted;
}

int esDocPage::GetPageNumber(int g, int& number) const
{
    if (g < 0) g = m_nFirstGPage;
    // In a page that starts at G page 10 with number 5, g = 12 is number 7. The return value is
    // the run's last number.
    number = m_pageNumber.wFirst + (g - m_nFirstGPage);
    return m_pageNumber.wLast;
}

int esDocPage::GetPageNumber(int local) const
{
    return m_pageNumber.wFirst + (local < 0 ? m_nFirstGPage : local);
}

// ---------------------------------------------------------------- the pass

int esPageList::RecalcLayoutPages()
{
    esBaseDoc* doc = GetDocument();
    if (!doc) return 0;
    esProduct guard(doc, 2);
    // Gives up when the lock is not granted. LayoutPass takes no lock itself and relies on its
    // caller for it.
    if (!guard.IsLocked()) return 0;
    return LayoutPass();
}

int esPageList::LayoutPass()
{
    if (!m_pFirst) return 0;
    if (m_bLaidOut && !m_bStale && !IsModified()) return 0;
    esBaseDoc::LockClock();

    // The active place: its page and how far into the page it lies.
    esDocPage* activePage = nullptr;
    int activeLocal = 0;
    // Must be read before the tables are rebuilt. The distance into the page is kept, not the G
    // page: 12 in a page starting at 10 gives 2, and if the page then starts at 14 the active
    // place becomes 16.
    if (m_bLaidOut && m_nActiveGPage >= 0 && m_nActiveGPage < (int)m_gpages.size())
    {
        activePage = m_gpages[(size_t)m_nActiveGPage].pPage;
        activeLocal = activePage ? m_nActiveGPage - activePage->m_nFirstGPage : 0;
    }

    DWORD changed = m_bLaidOut ? 0 : kUpLayoutPass;
    int s = 0, serial = 1;
    esNumAllocatorEx* numbering = nullptr;
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
    {
        p->m_nSerial = serial++;
        // Compared before RecalcLayout overwrites m_nFirstGPage.
        if (p->m_nFirstGPage != s) changed |= kUpLayoutPass;
        const int before = p->GetPageCount();
        numbering = p->RecalcLayout(s, numbering);
        if (p->GetPageCount() != before) changed |= kUpLayoutPass;
        s += p->GetPageCount();
    }
    // Each call numbers one run and returns the first page of the next, or null at the end.
    for (esDocPage* p = m_pFirst; p;)
        p = p->SetPageNumter(nullptr);

    int closed = 1, gTotal = 0, pTotal = 0;
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
    {
        int g, pp;
        closed = p->GetPageCounts(closed, g, pp);
        gTotal += g;
        pTotal += pp;
    }
    // Has to come before the assign below, which replaces the old paper count.
    if (pTotal != (int)m_papers.size()) changed |= kUpLayoutPass;
    // One zeroed record beyond each table: the cursors may rest there after the last page.
    m_gpages.assign((size_t)gTotal + 1, tag_EPPAGE{});
    m_papers.assign((size_t)pTotal + 1, tag_EPPAPER{});

    int papers = 0;
    tag_EPPAPER* paper = m_papers.data();
    tag_EPPAGE* gPage = m_gpages.data();
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
    {
        papers += p->LayoutPages(paper, gPage);
        if (p == activePage)
            m_nActiveGPage = p->m_nFirstGPage + std::min(std::max(activeLocal, 0), p->GetPageCount() - 1);
    }
    m_gpages.resize((size_t)gTotal);
    m_papers.resize((size_t)std::min(papers, pTotal));
    if (m_nActiveGPage >= gTotal) m_nActiveGPage = gTotal - 1;
    // Comes second, because with no G pages the line above sets the index to -1.
    if (m_nActiveGPage < 0) m_nActiveGPage = 0;
    m_bLaidOut = true;
    m_bStale = false;
    if (changed) RemoveUpFlags(changed);
    EraseModifyFlags(0);
    esBaseDoc::Clock();
    return 1;
}

// ---------------------------------------------------------------- laid out in part

int esPageList::RecalcLayoutFirstPages(int pages)
{
    // Only a list of one text page: the numbering a later page starts from is the end of this one.
    m_nFirstPages = m_pFirst && m_pFirst == m_pLast ? std::max(pages, 1) : 0;
    const int made = RecalcLayoutPages();
    // Has to be cleared, or later layouts of the page would be limited as well.
    m_nFirstPages = 0;
    return made;
}

esTopTable* esPageList::PendingTable() const
{
    esTextPage* page = m_pFirst && m_pFirst == m_pLast ? dynamic_cast<esTextPage*>(m_pFirst) : nullptr;
    esTopTable* table = page ? page->GetTopTable() : nullptr;
    return table && table->IsLayoutPending() ? table : nullptr;
}

int esPageList::IsLayoutPending() const
{
    return PendingTable() ? 1 : 0;
}

int esPageList::ContinueLayout(int chars)
{
    return StepLayout(chars) != 0 ? 1 : 0;
}

int esPageList::StepLayout(int chars)
{
    esTopTable* table = PendingTable();
    esBaseDoc* doc = GetDocument();
    if (!table || !doc) return 0;
    // A call that arrives while a step is running is turned away with -1; 0 means that no layout
    // is pending.
    if (m_bContinuing) return -1;
    esProduct guard(doc, 2);
    if (!guard.IsLocked()) return -1;
    m_bContinuing = true;
    const int before = table->GetPageCount();
    const int more = table->ContinueLayout(chars);
    // The last step reruns the pass even when the count stayed. LayoutPass returns early on an
    // up-to-date list, hence the stale mark.
    if (table->GetPageCount() != before || !more)
    {
        // The page's count moved: the tables follow, as after any layout.
        m_bStale = true;
        LayoutPass();
        m_bGrown = true;
    }
    m_bContinuing = false;
    return more;
}

// Steps on until both indexes are covered; a negative one is covered from the start. The break
// also catches -1, where no step ran and the loop could go on without end.
void esPageList::EnsureLaidOut(int g, int p)
{
    // Each step either finishes pages or, once the text is done, ends the pending layout.
    while ((g >= (int)m_gpages.size() || p >= (int)m_papers.size()) && PendingTable())
        if (StepLayout(kLayoutStepChars) <= 0) break;
}

// ---------------------------------------------------------------- views

void esPageList::LayoutPages(esVolume* volume, SIZE* size, int gap, int margin, UINT perRow)
{
    if (!volume || !size) return;
    // The papers laid out so far: a view shows the first pages while the rest are laid out.
    const int count = GetLaidOutPaperCount();
    if (count == 0)
    {
        volume->ResetPages(this, nullptr, 0);
        return;
    }
    LONG widest = 0, narrowest = PaperWidth(m_papers[0]);
    for (const tag_EPPAPER& p : m_papers)
    {
        widest = std::max(widest, PaperWidth(p));
        narrowest = std::min(narrowest, PaperWidth(p));
    }
    // The limit for a paper's right edge, wide enough for the widest one: with widest 200, margin
    // 10 and a view of 150 it is 220 - 10 = 210, just what that paper needs at x = 10.
    const LONG avail = std::max<LONG>(widest + 2 * margin, size->cx) - margin;
    // Zeroed, since dwFlags is only or-ed into below. Ownership passes to the volume with
    // ResetPages.
    stg_PAGEPOS* pos = new stg_PAGEPOS[(size_t)count]();
    LONG x = margin, y = margin, W = 0, H = 0;
    UINT inRow = 0;
    for (int i = 0; i < count; i++)
    {
        const tag_EPPAPER& p = m_papers[(size_t)i];
        if (inRow > 0 && ((perRow > 0 && inRow >= perRow) || (perRow == 0 && x + PaperWidth(p) > avail)))
        {
            pos[i - 1].dwFlags |= kRowLast;
            W = std::max(W, x);
            x = margin;
            y += H + gap;
            H = 0;
            inRow = 0;
        }
        pos[i].pPaper = &p;
        pos[i].nOffX = x - p.rcPaper.left;
        pos[i].nOffY = y - p.rcPaper.top;
        x += PaperWidth(p) + gap;
        H = std::max(H, PaperHeight(p));
        inRow++;
    }
    pos[count - 1].dwFlags |= kRowLast;
    W = std::max(W, x);
    y += H + margin;
    // A short row still leaves room for a full one: perRow 3, narrowest 100, margin 10 and gap 5
    // give at least 300 + 20 + 10 = 330.
    if (perRow > 0) W = std::max<LONG>(W, (LONG)perRow * narrowest + 2 * margin + ((LONG)perRow - 1) * gap);
    size->cx = W;
    size->cy = y;
    // Centre each row: vertically within its tallest paper, horizontally on the surface.
    for (int first = 0; first < count;)
    {
        int last = first;
        while (last < count - 1 && !(pos[last].dwFlags & kRowLast))
            last++;
        LONG tallest = 0;
        for (int i = first; i <= last; i++)
            tallest = std::max(tallest, PaperHeight(*pos[i].pPaper));
        // The row starts at margin, so the space right of it, less one margin, is split in two.
        // With W = 330, margin 10 and one paper of 100, the right edge is 110 and the shift (330 -
        // 110 - 10) / 2 = 105, which leaves 115 on either side.
        const LONG shift = (W - (pos[last].nOffX + pos[last].pPaper->rcPaper.right) - margin) / 2;
        for (int i = first; i <= last; i++)
        {
            pos[i].nOffH = (tallest - PaperHeight(*pos[i].pPaper)) / 2;
            pos[i].nOffY += pos[i].nOffH;
            pos[i].nOffX += shift;
        }
        first = last + 1;
    }
    volume->ResetPages(this, pos, count);
}

void esPageList::LayoutPage(esVolume* volume, int g, SIZE* size, int border)
{
    if (!volume || !size) return;
    const int p = GPageToPPage(g);
    if (p < 0) return;
    const tag_EPPAPER& paper = m_papers[(size_t)p];
    const LONG w = PaperWidth(paper), h = PaperHeight(paper);
    // An array of one, because ResetPages releases it with delete[].
    stg_PAGEPOS* pos = new stg_PAGEPOS[1]();
    pos->pPaper = &paper;
    if (border < 0)
        *size = SIZE{w, h};
    else
    {
        size->cx = std::max<LONG>(size->cx, 3 * w + 4 * border);
        size->cy = std::max<LONG>(size->cy, 3 * h + 4 * border);
    }
    pos->nOffX = (size->cx - w) / 2 - paper.rcPaper.left;
    pos->nOffY = (size->cy - h) / 2 - paper.rcPaper.top;
    volume->ResetPages(this, pos, 1);
}

stg_MASTERPAGE* esPageList::LayoutMstPages(int& count)
{
    count = 0;
    if (!GetDocument()) return nullptr;
    esMstPgManager* manager = GetMPageManager();
    std::vector<stg_MASTERPAGE> records;
    for (int i = 0; i < manager->GetCount(); i++)
    {
        const WORD index = manager->GetAt((UINT)i);
        // The first field is 0 for a master and counts from 1 for its format pages, which follow
        // right after it.
        records.push_back(stg_MASTERPAGE{0, index, {0, 0, 0, 0}, 0});
        if (esMstPage* master = manager->GetMstPage(index))
            for (int k = 0; k < master->GetFmtPageCount(); k++)
                records.push_back(stg_MASTERPAGE{(WORD)(k + 1), master->GetFmtPage((UINT)k), {0, 0, 0, 0}, 0});
    }
    count = (int)records.size();
    // The caller owns the array; its spare zeroed record is not included in count.
    stg_MASTERPAGE* out = new stg_MASTERPAGE[records.size() + 1]();
    std::copy(records.begin(), records.end(), out);
    return out;
}

// ---------------------------------------------------------------- the volume

void esVolume::ResetPages(esPageList* list, stg_PAGEPOS* positions, int count)
{
    delete[] m_pPositions;
    m_pPageList = list;
    m_pPositions = positions;
    m_nCount = positions ? count : 0;
    m_paperIndex.assign((size_t)m_nCount, -1);
    m_pPaperBase = list ? list->PaperArray(m_nPaperTotal) : nullptr;
    if (!list) m_nPaperTotal = 0;
    for (int i = 0; i < m_nCount; ++i)
    {
        const tag_EPPAPER* paper = positions[i].pPaper;
        // A paper outside the list's table keeps index -1, and Follow then leaves its pointer
        // alone.
        if (m_pPaperBase && paper >= m_pPaperBase && paper < m_pPaperBase + m_nPaperTotal)
            m_paperIndex[(size_t)i] = (int)(paper - m_pPaperBase);
    }
    m_nFirstPPage = (list && m_nCount > 0) ? list->GPageToPPage(positions[0].pPaper->nFirstGPage) : -1;
}

void esVolume::Follow() const
{
    if (!m_pPageList || !m_pPositions || m_nCount <= 0) return;
    size_t total = 0;
    const tag_EPPAPER* base = m_pPageList->PaperArray(total);
    if (base == m_pPaperBase && total == m_nPaperTotal) return;
    m_pPaperBase = base;
    m_nPaperTotal = total;
    for (int i = 0; i < m_nCount; ++i)
    {
        const int index = m_paperIndex[(size_t)i];
        if (index < 0) continue;
        // The count shrinks here and does not grow again until the next ResetPages, even if the
        // papers come back.
        if ((size_t)index >= total)
        {
            // This paper and, the indexes rising, those after it are gone.
            m_nCount = i;
            break;
        }
        m_pPositions[i].pPaper = base + index;
    }
}

const stg_PAGEPOS* esVolume::GetPosition(int vpage) const
{
    Follow();
    // The low 24 bits are the index and the rest is ignored, so -1 becomes 0xFFFFFF and fails the
    // count test.
    const int i = vpage & 0xFFFFFF;
    return (m_pPositions && i < m_nCount) ? &m_pPositions[i] : nullptr;
}

// ---------------------------------------------------------------- up-to-date masks

namespace
{
// A background or format page drawn since its last change.
const DWORD kUpBkDrawn = 0x40;
} // namespace

int esPageList::GetPaperHalves(int p, esDocPage* pages[2], int locals[2])
{
    pages[0] = pages[1] = nullptr;
    locals[0] = locals[1] = 0;
    const tag_EPPAPER* paper = GetPaper(p);
    if (!paper || !paper->pPage) return 0;
    esDocPage* page = paper->pPage;
    const int local = paper->nFirstGPage - page->GetStartGPage();
    // 0 is a whole paper, 1 the left half alone, 2 the right half alone, 3 both. A whole paper or
    // left half goes into slot 0, a right half into slot 1.
    const DWORD halves = paper->dwFlags & 3;
    if (halves != 2)
    {
        pages[0] = page;
        locals[0] = local;
    }
    if (halves == 3)
    {
        // The right half is then the next page's first G page, so its local index stays 0.
        if (paper->dwFlags & 4)
            pages[1] = page->GetNext();
        else
        {
            pages[1] = page;
            locals[1] = local + 1;
        }
    }
    else if (halves == 2)
    {
        pages[1] = page;
        locals[1] = local;
    }
    return (pages[0] ? 1 : 0) + (pages[1] ? 1 : 0);
}

void esPageList::SetPageUpFlags(int p, BYTE bits)
{
    if (p < 0)
    {
        GetMPageManager()->SetAllUpFlags(bits);
        esUnitObject::SetUpFlags(bits);
        return;
    }
    esDocPage* pages[2];
    int locals[2];
    GetPaperHalves(p, pages, locals);
    for (int i = 0; i < 2; i++)
        if (pages[i]) pages[i]->SetUpFlags((UINT)locals[i], bits);
}

int esPageList::IsPageChanged(int p, BYTE bits)
{
    esDocPage* pages[2];
    int locals[2];
    if (!GetPaperHalves(p, pages, locals)) return 0;
    const UINT kind = (m_papers[(size_t)p].dwFlags >> 3) & 3;
    for (int i = 0; i < 2; i++)
    {
        esDocPage* page = pages[i];
        if (!page) continue;
        if (!page->GetUpFlags((UINT)locals[i], bits)) return 1;
        esFmtPage* format = page->GetFmtPage();
        if (format && !format->GetUpFlags(bits)) return 1;
        // The master's graphics are hidden under this page, so a change to its background does not
        // count.
        if (format && format->IsHideBackground()) continue;
        esMstPage* master = page->GetMstPage();
        esBkPage* background = master ? master->GetBkPage((int)kind) : nullptr;
        if (background && !background->GetUpFlags(bits)) return 1;
    }
    return 0;
}

void esPageList::RemovePageUpFlags(int p)
{
    esDocPage* pages[2];
    int locals[2];
    GetPaperHalves(p, pages, locals);
    for (int i = 0; i < 2; i++)
        if (pages[i]) pages[i]->RemoveUpFlags(locals[i]);
}

void esPageList::OnPageChange(int a, int b, int inGPages)
{
    if (!m_bLaidOut) return;
    if (inGPages)
    {
        a = GPageToPPage(a);
        if (a < 0) a = 0;
        const int last = GPageToPPage(b);
        // An end that lies on no paper is taken as the last paper laid out, as a start on none
        // becomes 0.
        b = last < 0 ? GetLaidOutPaperCount() - 1 : last;
    }
    if (a < 0 || b < a) return;
    for (int p = a; p <= b; p++)
        RemovePageUpFlags(p);
}

int esPageList::IsBkPageChanged(WORD master, WORD formatPage, UINT backgroundKind)
{
    esStyleSheet* sheet = SheetForMasters();
    if (master == 0xFFFF || !sheet) return 0;
    if (master < sheet->m_mstPageSheet.GetCount())
    {
        esMstPage* m = sheet->m_mstPageSheet[master];
        esBkPage* background = m ? m->GetBkPage((int)backgroundKind) : nullptr;
        if (background && !background->GetUpFlags(kUpBkDrawn)) return 1;
    }
    if (formatPage != 0xFFFF && formatPage < sheet->m_fmtPageSheet.GetCount())
    {
        esFmtPage* format = sheet->m_fmtPageSheet[formatPage];
        if (format && !format->GetUpFlags(kUpBkDrawn)) return 1;
    }
    return 0;
}
