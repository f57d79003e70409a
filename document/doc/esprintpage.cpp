// The print layout: groups of print pages per master run, their print papers, and their drawing.
#include "document/doc/esprintpage.h"
#include <utility>
#include "graphics/render/eggraphics.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"

// ---------------------------------------------------------------- print pages

int esPrintPage::DrawGPage(esRender* render, esMstPage* master, esBaseDoc* doc, int flags, int gpage, int dx, int dy)
{
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!list || !master || gpage < 0 || gpage >= list->GetGPageCount())
        return 0;
    esDocPage* page = list->GetPage(gpage);
    if (!page)
        return 0;
    int number = 0;
    const int last = page->GetPageNumber(gpage, number);
    render->SetPageIndex(gpage);
    render->SetPageNumber(number, last);
    // The cell holds the whole paper at the master's size: its corner goes to the cell's origin
    // (moved on by the second half's place on a double sheet).
    const RECT paper = list->GetPaperRect(list->GPageToPPage(gpage));
    const UINT state = render->OffsetViewOrg(dx - paper.left, dy - paper.top, 0);
    esPageDrawInfo info(list->GPageToPPage(gpage), nullptr);
    list->OnPrintPage(render, &info, flags);
    render->RestoreViewOffset(state, 0);
    return 1;
}

void esPrintSinglePage::Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags)
{
    DrawGPage(render, master, doc, flags, m_nGPage, 0, 0);
}

int esPrintSinglePage::InPrintRange(const esPrintLog* log) const
{
    return !log || log->InPrintRange(m_nGPage, m_bySide);
}

void esPrintTwnPage::Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags)
{
    // One P page holds both halves: drawing it once draws the sheet.
    const int g = m_nFirstGPage >= 0 ? m_nFirstGPage : m_nSecondGPage;
    if (g >= 0)
        DrawGPage(render, master, doc, flags, g, 0, 0);
}

void esPrintDoublePage::Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags)
{
    if (!master)
        return;
    const SIZE size = master->GetPaperSize();
    // A negative half is missing and is skipped, with the dividing line still drawn; a half that
    // fails to draw ends the sheet without the line.
    if (m_nFirstGPage >= 0 && !DrawGPage(render, master, doc, flags, m_nFirstGPage, 0, 0))
        return;
    if (m_nSecondGPage >= 0 &&
        !DrawGPage(render, master, doc, flags, m_nSecondGPage, m_bSideBySide ? size.cx / 2 : 0,
                   m_bSideBySide ? 0 : size.cy / 2))
        return;
    if (m_bSideBySide)
        master->DrawPagingLine(render, size.cx / 2, 0, size.cx / 2, size.cy);
    else
        master->DrawPagingLine(render, 0, size.cy / 2, size.cx, size.cy / 2);
}

int esPrintPagePair::InPrintRange(const esPrintLog* log) const
{
    if (!log)
        return 1;
    // A sheet cannot be printed by halves: one half inside the range brings the other along.
    return (m_nFirstGPage >= 0 && log->InPrintRange(m_nFirstGPage, m_bySide)) ||
           (m_nSecondGPage >= 0 && log->InPrintRange(m_nSecondGPage, m_bySide));
}

// ---------------------------------------------------------------- groups, papers, manager

esPrintGroup::esPrintGroup(esMstPage* master, std::vector<std::unique_ptr<esPrintPage>> pages)
    : m_pMasterPage(master)
{
    // LoadPrintPages may leave slots empty; dropping them here lets the loops over m_pages work
    // without a null test.
    for (auto& page : pages)
    {
        if (page)
            m_pages.push_back(std::move(page));
    }
}

// Adds bit 0 for side 1 and bit 1 for side 0 without clearing flags, so the manager can gather
// them over its groups. Any other side adds nothing.
void esPrintGroup::GetFlags(WORD& flags) const
{
    for (const auto& page : m_pages)
    {
        if (page->m_bySide == 1)
            flags |= 1;
        else if (page->m_bySide == 0)
            flags |= 2;
    }
}

// Counting starts anew for each group, so a paper never mixes pages of two groups. It borrows its
// pages, which the group goes on owning.
void esPrintGroup::BuildPapers(esPrintManager* manager, WORD cols, WORD rows, const esPrintLog* log)
{
    int perPaper = cols * rows;
    // Without a grid, or when one page is repeated over the cells, each admitted page gets a paper
    // of its own; PrintPaper does the repeating.
    if (perPaper == 0 || (perPaper > 1 && log && (log->GetPrintInfo()->printOptions & 0x1000)))
        perPaper = 1;
    epPrintPaper* current = nullptr;
    int admitted = 0;
    for (const auto& page : m_pages)
    {
        if (!page->InPrintRange(log))
            continue;
        // The first admitted page meets this with 0, so current is set before its use. Counting
        // admitted pages leaves no holes: six pages at four to a paper fill one paper and put two
        // on the next.
        if (admitted % perPaper == 0)
        {
            auto paper = std::make_unique<epPrintPaper>(cols, rows, m_pMasterPage);
            current = paper.get();
            manager->AddPaper(std::move(paper));
        }
        current->AddPage(page.get());
        admitted++;
    }
}

// The capacity is at least 1, for sheets without a grid, and the slots start as null, so unused
// cells can be told apart.
epPrintPaper::epPrintPaper(WORD cols, WORD rows, esMstPage* master)
    : m_wCols(cols), m_wRows(rows), m_wPageCount(0), m_wCapacity((WORD)(cols * rows != 0 ? cols * rows : 1)),
      m_pMasterPage(master), m_pages(new esPrintPage*[m_wCapacity]())
{
}

int epPrintPaper::AddPage(esPrintPage* page)
{
    if (m_wPageCount >= m_wCapacity)
        return 0;
    m_pages[m_wPageCount++] = page;
    return 1;
}

void esPrintManager::Add(std::unique_ptr<esPrintGroup> group)
{
    if (!group)
        return;
    // Has to be read before the move empties group.
    m_nPageCount += group->GetPageCount();
    m_groups.push_back(std::move(group));
}

void esPrintManager::AddPaper(std::unique_ptr<epPrintPaper> paper)
{
    if (paper)
        m_papers.push_back(std::move(paper));
}

void esPrintManager::BuildPrintPage(const esPrintLog* log)
{
    // Papers are rebuilt from the groups, so changed settings need this call but no new groups.
    m_papers.clear();
    int cols = 0, rows = 0;
    if (log)
        log->GetColsAndRows(cols, rows);
    if (cols == 0 || rows == 0)
        cols = rows = 0;
    for (const auto& group : m_groups)
        group->BuildPapers(this, (WORD)cols, (WORD)rows, log);
}

void esPrintManager::Clear()
{
    // Papers point to pages the groups own, so they go first.
    m_papers.clear();
    m_groups.clear();
    m_nPageCount = 0;
}

WORD esPrintManager::GetFlags() const
{
    WORD flags = 0;
    for (const auto& group : m_groups)
        group->GetFlags(flags);
    return flags;
}

epPrintPaper* esPrintManager::GetPrintPaper(int index, int reverse) const
{
    const int count = GetPaperCount();
    if (m_groups.empty() || count == 0)
        return nullptr;
    // An index past the end wraps: with five papers 6 becomes 1, or 3 in reverse order. A negative
    // remainder gives null.
    index %= count;
    if (index < 0)
        return nullptr;
    if (reverse)
        index = count - 1 - index;
    return m_papers[(size_t)index].get();
}

int esPrintManager::PrintPaper(HDC hdc, esBaseDoc* doc, int index)
{
    const int count = GetPaperCount();
    esPrintLog* log = doc ? doc->GetPrintLog() : nullptr;
    if (!log || count == 0)
        return 0;
    const WORD options = log->GetPrintInfo()->printOptions;
    epPrintPaper* paper = GetPrintPaper(index % count, (options & 0x400) ? 1 : 0);
    esMstPage* master = paper ? paper->GetMstPage() : nullptr;
    if (!master)
        return 0;
    // Must come before GetLeadings, which lays the cells out on the sheet size measured here.
    log->SetPhysicalOffset(hdc, 1);
    // A document unit is 1/10160 inch, so at 600 dpi the scale below comes to 0.05906 pixels per
    // unit.
    const int dpiX = GetDeviceCaps(hdc, LOGPIXELSX), dpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    // Device pixels per document unit.
    const float sx = dpiX * 250.0f / 254 / 10000, sy = dpiY * 250.0f / 254 / 10000;
    const int landscape = log->GetOrientation(master);
    // The counts are stored for the upright sheet; in landscape they change places, just as
    // GetLeadings turns margins and gaps.
    int cols = paper->GetCols(), rows = paper->GetRows();
    if (landscape)
        std::swap(cols, rows);
    const SIZE size = master->GetPaperSize();
    float x0, y0, cellWidth, cellHeight, stepX, stepY;
    if (!log->GetLeadings(cols, rows, size, x0, y0, cellWidth, cellHeight, stepX, stepY, landscape, index + 1))
        return 0;
    // Raised to 1 after GetLeadings and not before, because it needs the 0 to give the whole sheet
    // without margins.
    cols = cols > 0 ? cols : 1;
    rows = rows > 0 ? rows : 1;
    if (!(options & 0x10))
    {
        // The layout counted from the sheet's edge; the device starts at its printable area.
        x0 -= log->GetPhysicalOffset().x * 40.0f;
        y0 -= log->GetPhysicalOffset().y * 40.0f;
    }
    eg_graphics::egGraphics graphics(hdc, nullptr);
    esPageRender render(&graphics, doc->GetStyleSheet(), sx, sy);
    if (log->GetDocFlags() & 4)
    {
        // Mirror printing: the x axis turns about the printable width.
        graphics.TranslateTransform(GetDeviceCaps(hdc, HORZRES) / sx, 0);
        graphics.ScaleTransform(-1, 1);
    }
    const int repeat = (options & 0x1000) ? 1 : 0;
    for (int cell = 0; cell < cols * rows; cell++)
    {
        esPrintPage* page = paper->GetPage(repeat ? 0 : cell);
        if (!page)
            break;
        // Saved and restored per cell, so each shift counts from the sheet's origin and not from
        // the cell before.
        const UINT state = graphics.Save();
        graphics.TranslateTransform(x0 + (cell % cols) * stepX, y0 + (cell / cols) * stepY);
        // GetLeadings narrowed the cell to the scaled page, so the quotient is the page's scale:
        // 35000 / 42000 is 0.833.
        graphics.ScaleTransform(cellWidth / size.cx, cellHeight / size.cy);
        page->Draw(&render, master, doc, 0);
        graphics.Restore(state);
    }
    return 1;
}

// ---------------------------------------------------------------- the page list's groups

void esPageList::CreatePrintPages(int resetRange)
{
    esBaseDoc* doc = GetDocument();
    if (!doc)
        return;
    esPrintManager* manager = doc->GetPrintManager();
    manager->Clear();
    for (esDocPage* page = GetFirstPage(); page;)
        page = LoadPrintPages(manager, page);
    esPrintLog* log = doc->GetPrintLog();
    // Bit 2, mirror printing, survives; bits 0 and 1 are replaced by the sides found in the new
    // groups.
    log->SetDocFlags((WORD)((log->GetDocFlags() & 4) | (manager->GetFlags() & 3)));
    if (resetRange)
    {
        log->SetDefaultPageRange(1, GetPaperCount());
        doc->SetPrintStart(1);
    }
}

// Turns one run of pages, whose masters the first page's master accepts as adjacent, into one
// group and returns the page after it, null at the end. The first master also decides which G
// pages share a slot.
esDocPage* esPageList::LoadPrintPages(esPrintManager* manager, esDocPage* first)
{
    if (!manager || !first)
        return nullptr;
    esMstPage* master = first->GetMstPage();
    esDocPage* after = first->GetNext();
    while (after && master && master->CanbeAdjacent(after->GetMstPage()))
        after = after->GetNext();
    if (!master)
    {
        // A page without a master prints nothing of its own; the run is that page alone.
        after = first->GetNext();
    }
    const int g0 = first->GetStartGPage();
    const int gEnd = after ? after->GetStartGPage() : GetGPageCount();
    std::vector<std::unique_ptr<esPrintPage>> slots;
    const int dais = master ? master->GetDais() : 0;
    const DWORD style = master ? master->GetPageStyle().m_dwFlags : 0;

    if (dais == 0 || dais == 1)
    {
        for (int g = g0; g < gEnd; g++)
        {
            int number = 0;
            GetPage(g)->GetPageNumber(g, number);
            auto page = std::make_unique<esPrintSinglePage>(g);
            page->m_bySide = (BYTE)(number % 2);
            slots.push_back(std::move(page));
        }
    }
    else if (dais == 3 || dais == 4)
    {
        const int p0 = GPageToPPage(g0);
        if (gEnd > g0)
            slots.resize((size_t)(GPageToPPage(gEnd - 1) - p0 + 1));
        for (int g = g0; g < gEnd; g++)
        {
            int number = 0;
            GetPage(g)->GetPageNumber(g, number);
            // One slot per P page, counted from the run's first, so both G pages of a P page find
            // the same twin.
            const size_t slot = (size_t)(GPageToPPage(g) - p0);
            if (slot >= slots.size())
                continue;
            if (!slots[slot])
            {
                auto twin = std::make_unique<esPrintTwnPage>();
                // Two numbers share a sheet, so sides alternate in steps of four: 1 and 2 give
                // side 1, 3 and 4 side 0.
                twin->m_bySide = (number % 4 == 1 || number % 4 == 2) ? 1 : 0;
                slots[slot] = std::move(twin);
            }
            static_cast<esPrintTwnPage*>(slots[slot].get())->SetGPage(g, number % 2 != 0);
        }
    }
    else
    {
        // Running numbers over the run, each page's parity kept.
        int n = 1;
        for (esDocPage* page = first; page != after; page = page->GetNext())
            n = page->set_temp_page_number(n);
        const int total = n - 1;
        int d = total / 2 + total % 2;
        auto runningNumber = [&](int g) {
            esDocPage* page = GetPage(g);
            return g - page->GetStartGPage() + page->get_temp_page_number();
        };
        if (dais == 2)
        {
            slots.resize((size_t)d);
            for (int g = g0; g < gEnd; g++)
            {
                const int r = runningNumber(g);
                const size_t slot = (size_t)((r - 1) / 2);
                if (r < 1 || slot >= slots.size())
                    continue;
                if (!slots[slot])
                    slots[slot] = std::make_unique<esPrintDoublePage>((int)(style & 1));
                static_cast<esPrintDoublePage*>(slots[slot].get())->SetGPage(g, r % 2 != 0);
            }
        }
        else
        {
            // Slots are fronts and backs of sheets, so their count is made even: 9 pages need 5
            // slots and get 6.
            if (d % 2)
                d++;
            slots.resize((size_t)d);
            const int bindOdd = dais == 6 ? 1 : 0;
            const int L = 2 * (int)((style >> 6) & 0xF);
            // L slots make a section, and L of 0 makes the whole run one section. With 6 slots and
            // L of 4, m is 4 and the last section has a rest of 2.
            const int m = L ? (d / L) * L : 0;
            const int rest = d - m;
            for (int g = g0; g < gEnd; g++)
            {
                const int r = runningNumber(g);
                if (r < 1)
                    continue;
                // o is the section's first slot, t the page's place in the section from 0, and S
                // its number of slots.
                const int o = L ? ((r - 1) / (2 * L)) * L : 0;
                const int t = r - 1 - 2 * o;
                const int S = o < m ? L : rest;
                int slot, side;
                // Also keeps t % S from dividing by 0.
                if (S <= 0)
                    continue;
                if (t < S)
                {
                    // The first half of a section runs forward through its slots and the second
                    // half back, as in a folded booklet. In a run of 8 with L at 0, S is 4: 1 goes
                    // to slot 0 and so does 8, since t is 7 and 0 + 4 - 3 - 1 is 0.
                    slot = o + t;
                    side = r % 2;
                }
                else
                {
                    slot = o + S - (t % S) - 1;
                    // Inverted so that both pages of a slot agree: 1 and 8 both give side 1, 2 and
                    // 7 side 0.
                    side = 1 - r % 2;
                }
                if (slot < 0 || (size_t)slot >= slots.size())
                    continue;
                if (!slots[(size_t)slot])
                {
                    slots[(size_t)slot] = std::make_unique<esPrintDoublePage>(1);
                    slots[(size_t)slot]->m_bySide = (BYTE)side;
                }
                // Dais 6 sets the flag for odd numbers, the other values handled here for even
                // ones, which exchanges the halves.
                static_cast<esPrintDoublePage*>(slots[(size_t)slot].get())->SetGPage(g, (r % 2) == bindOdd);
            }
        }
    }
    manager->Add(std::make_unique<esPrintGroup>(master, std::move(slots)));
    return after;
}
