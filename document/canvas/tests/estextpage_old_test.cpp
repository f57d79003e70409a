// Text pages of the oldest layouts keep their figures apart from the text: read back, each figure
// is anchored in the paragraph nearest its top-left corner on its page and joins the page's
// canvas list; one that no text takes is dropped whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/olddoc_fixture.h"

namespace
{
const DWORD kOldTextPageVersion = 0x01060508;

struct OldFigure
{
    WORD page;
    RECT border;
};

// A text page as files before 1.6.5.9 keep it. The figure list: a count, then each canvas's code
// and its old record (page, guide origin, 16-bit flags with wrap mode 5, no shapes, border
// rectangle). The text frame: the page table's code and its table record, one grid cell holding
// the paragraphs (each its font, its characters in one run of font 0, its style and leading) in
// the compact form of those files, then the table's words and sizes.
zMemory* OldTextPageRecord(const std::vector<OldFigure>& figures, const std::vector<std::u16string>& paras)
{
    auto* block = new zMemory;
    zArchive ar(block, 0);
    ar.WriteWord((WORD)figures.size());
    for (const OldFigure& f : figures)
    {
        ar.WriteWord(0x2020);
        ar.WriteWord(f.page);
        ar.WriteInt32(0);
        ar.WriteInt32(0);
        ar.WriteWord(0x1005);
        ar.WriteDWord(0);
        ar << f.border;
    }
    // The page table's frame: one cell of the paragraphs, the margins and an automatic row.
    olddoc::OldTextFrame(ar, paras);
    ar.Close();
    return block;
}

// Reads the record into the first page of a new document.
esTextPage* ReadOldTextPage(esDocument& doc, zMemory* block)
{
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esStyleSheet* sheet = doc.GetStyleSheet();
    EXPECT_EQ(sheet->BeginSerilize(4, kOldTextPageVersion), 1);
    {
        zArchive ar(block, 1);
        page->ReadOldForamt(ar, sheet);
        EXPECT_EQ(ar.GetPosition(), block->GetLength()) << "read to the end";
    }
    sheet->EndSerilize();
    return page;
}

std::vector<std::u16string> OldLines(int count)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < count; i++)
    {
        const std::string n = "line " + std::to_string(i);
        out.emplace_back(n.begin(), n.end());
    }
    return out;
}

// The index-th paragraph's first row on its page, and that page.
zRect OldRow(esTextPage* page, int index, int& local)
{
    esTextLine* line = page->GetTopTable()->GetFirstCell()->GetFirst();
    for (int i = 0; i < index; i++)
        line = line->m_pNext;
    zRect rect;
    auto* row = static_cast<esParaRow*>(static_cast<esPara*>(line)->GetFirstRow());
    esMainColumn* main = row ? row->GetRectOnPage(rect, 0) : nullptr;
    local = main ? main->m_wPageIndex : -1;
    return rect;
}
} // namespace

TEST(OldTextPages, EachFigureIsAnchoredNearItsCornerAndJoinsThePagesList)
{
    const std::vector<std::u16string> lines = OldLines(300);
    // The text alone first, to learn where its paragraphs stand.
    esDocument plain(nullptr);
    std::unique_ptr<zMemory> textOnly(OldTextPageRecord({}, lines));
    esTextPage* laid = ReadOldTextPage(plain, textOnly.get());
    plain.AdjustLayoutPages(1);
    ASSERT_GT(laid->GetPageCount(), 1);
    EXPECT_EQ(laid->GetCanvasList()->GetCount(), 1);
    const int pages = laid->GetPageCount();
    // The first paragraph of each page.
    std::vector<int> firstOf((size_t)pages, -1);
    int local = -1;
    for (int i = 0; i < 300; i++)
    {
        OldRow(laid, i, local);
        if (local >= 0 && local < pages && firstOf[(size_t)local] < 0) firstOf[(size_t)local] = i;
    }
    ASSERT_GT(firstOf[1], 8);
    ASSERT_LT(firstOf[(size_t)pages - 1] + 5, 300) << "the last page holds six paragraphs";
    // Beside the sixth paragraph of the first page, the fourth of the second, and where the sixth
    // stands on a page the text does not reach: that is taken as its last page.
    struct Wanted
    {
        int nearPara;
        WORD storedPage;
        int para;
        int page;
    };
    const Wanted wanted[] = {
        {5, 0, 5, 0},
        {firstOf[1] + 3, 1, firstOf[1] + 3, 1},
        {5, 200, firstOf[(size_t)pages - 1] + 5, pages - 1},
    };
    std::vector<OldFigure> figures;
    for (const Wanted& w : wanted)
    {
        const zRect row = OldRow(laid, w.nearPara, local);
        figures.push_back(
            {w.storedPage, RECT{row.left + 1500, row.top + 30, row.left + 4500, row.top + 2030}});
    }

    esDocument back(nullptr);
    std::unique_ptr<zMemory> block(OldTextPageRecord(figures, lines));
    esTextPage* page = ReadOldTextPage(back, block.get());
    esCanvasList* list = page->GetCanvasList();
    ASSERT_EQ(list->GetCount(), 4) << "the page canvas and the three figures";
    int k = 0;
    for (esCanvas* canvas = list->GetFirst()->GetNext(); canvas; canvas = canvas->GetNext(), ++k)
    {
        auto* anchor = dynamic_cast<esCvsAnchor*>(canvas->GetAnchor());
        ASSERT_NE(anchor, nullptr) << k;
        EXPECT_EQ(anchor->GetCanvas(), canvas);
        EXPECT_EQ(canvas->page(), wanted[k].page) << k;
        // The anchor's own placeholder stands in the paragraph too.
        std::u16string seen;
        for (char16_t c : linetest::Text(*static_cast<esTextLine*>(anchor->GetParent())))
            if (c >= 32) seen += c;
        EXPECT_EQ(seen, lines[(size_t)wanted[k].para]) << k;
    }
    // Laid out again, each figure stays on its page (the layout makes every anchored figure's
    // row anew rather than keep one in a column it deleted).
    back.AdjustLayoutPages(1);
    k = 0;
    for (esCanvas* canvas = list->GetFirst()->GetNext(); canvas; canvas = canvas->GetNext(), ++k)
        EXPECT_EQ(canvas->page(), wanted[k].page) << k;
}

// A text with no paragraph to hold them (a frame without cells) takes no figure: every figure is
// dropped with its anchor and nothing stays behind.
TEST(OldTextPages, FiguresNoTextTakesAreDropped)
{
    std::unique_ptr<zMemory> block(
        OldTextPageRecord({{0, RECT{1000, 1000, 3000, 3000}}, {1, RECT{0, 0, 100, 100}}}, {}));
    esDocument back(nullptr);
    esTextPage* page = ReadOldTextPage(back, block.get());
    EXPECT_EQ(page->GetCanvasList()->GetCount(), 1) << "only the page canvas";
    EXPECT_EQ(page->GetTopTable()->GetFirstCell(), nullptr);
}
