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
#include "document/text/tests/esline_fixture.h"

namespace
{
const DWORD kOldTextPageVersion = 0x01060508;

struct OldFigure
{
    WORD page;
    RECT border;
};

// The page's figure list as files before 1.6.5.9 keep it (a count, then each canvas's code and
// its old record: page, guide origin, 16-bit flags with wrap mode 5, no shapes, border
// rectangle), followed by the text frame as that version writes it.
zMemory* OldTextPageRecord(const std::vector<OldFigure>& figures, esTopTable* frame, esStyleSheet* sheet)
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
    EXPECT_EQ(sheet->BeginSerilize(3, kOldTextPageVersion), 1);
    frame->Serialize(ar, sheet, 0);
    sheet->EndSerilize();
    ar.Close();
    return block;
}

std::u16string OldPageText(const esTextLine* line)
{
    return line ? linetest::Text(*line) : u"<none>";
}

// A text page laid out with paragraphs "line 0", "line 1", ... over more than one page.
struct OldTextSource
{
    OldTextSource() : doc(nullptr)
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esCell* cell = page->GetTopTable()->GetFirstCell();
        linetest::Fill(*cell->GetFirst(), u"line 0", 0);
        for (int i = 1; i < 300; i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"line " + std::u16string(std::to_string(i).begin(), std::to_string(i).end()), 0);
            cell->Append(para);
        }
        page->GetTopTable()->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
    }
    // The index-th paragraph's first row on its page, and that page.
    zRect Row(int index, int& local)
    {
        esTextLine* line = page->GetTopTable()->GetFirstCell()->GetFirst();
        for (int i = 0; i < index; i++) line = line->m_pNext;
        zRect rect;
        auto* row = static_cast<esParaRow*>(static_cast<esPara*>(line)->GetFirstRow());
        esMainColumn* main = row->GetRectOnPage(rect, 0);
        local = main ? main->m_wPageIndex : -1;
        return rect;
    }
    esDocument doc;
    esTextPage* page = nullptr;
};
} // namespace

TEST(OldTextPages, EachFigureIsAnchoredNearItsCornerAndJoinsThePagesList)
{
    OldTextSource source;
    ASSERT_GT(source.page->GetPageCount(), 1);
    // A paragraph of the first page and one of the second.
    int firstOfSecond = -1, local = -1;
    for (int i = 0; i < 300 && firstOfSecond < 0; i++)
    {
        source.Row(i, local);
        if (local == 1) firstOfSecond = i;
    }
    ASSERT_GT(firstOfSecond, 8);
    const int wanted[] = {5, firstOfSecond + 3};
    std::vector<OldFigure> figures;
    for (int index : wanted)
    {
        const zRect row = source.Row(index, local);
        figures.push_back({(WORD)local, RECT{row.left + 1500, row.top + 30, row.left + 4500, row.top + 2030}});
    }
    std::unique_ptr<zMemory> block(OldTextPageRecord(figures, source.page->GetTopTable(), source.doc.GetStyleSheet()));

    esDocument back(nullptr);
    auto* page = static_cast<esTextPage*>(back.InitFirstPage(ES_KIND_WRITING));
    esStyleSheet* sheet = back.GetStyleSheet();
    ASSERT_EQ(sheet->BeginSerilize(4, kOldTextPageVersion), 1);
    {
        zArchive ar(block.get(), 1);
        page->ReadOldForamt(ar, sheet);
        EXPECT_EQ(ar.GetPosition(), block->GetLength()) << "read to the end";
    }
    sheet->EndSerilize();

    esCanvasList* list = page->GetCanvasList();
    ASSERT_EQ(list->GetCount(), 3) << "the page canvas and the two figures";
    int k = 0;
    for (esCanvas* canvas = list->GetFirst()->GetNext(); canvas; canvas = canvas->GetNext(), ++k)
    {
        auto* anchor = dynamic_cast<esCvsAnchor*>(canvas->GetAnchor());
        ASSERT_NE(anchor, nullptr) << k;
        EXPECT_EQ(anchor->GetCanvas(), canvas);
        EXPECT_EQ(canvas->page(), figures[(size_t)k].page) << k;
        const std::string want = "line " + std::to_string(wanted[k]);
        std::u16string text = OldPageText(static_cast<esTextLine*>(anchor->GetParent()));
        // The anchor's own placeholder stands in the paragraph too.
        std::string seen;
        for (char16_t c : text)
            if (c >= 32) seen += (char)c;
        EXPECT_EQ(seen, want) << k;
    }
}

// A text with no paragraph to hold them (a frame without cells) takes no figure: every figure is
// dropped with its anchor and nothing stays behind.
TEST(OldTextPages, FiguresNoTextTakesAreDropped)
{
    esDocument source(nullptr);
    auto* from = static_cast<esTextPage*>(source.InitFirstPage(ES_KIND_WRITING));
    from->SetTopTable(nullptr);
    std::unique_ptr<zMemory> block(OldTextPageRecord({{0, RECT{1000, 1000, 3000, 3000}}, {1, RECT{0, 0, 100, 100}}},
                                                     from->GetTopTable(), source.GetStyleSheet()));

    esDocument back(nullptr);
    auto* page = static_cast<esTextPage*>(back.InitFirstPage(ES_KIND_WRITING));
    esStyleSheet* sheet = back.GetStyleSheet();
    ASSERT_EQ(sheet->BeginSerilize(4, kOldTextPageVersion), 1);
    {
        zArchive ar(block.get(), 1);
        page->ReadOldForamt(ar, sheet);
        EXPECT_EQ(ar.GetPosition(), block->GetLength());
    }
    sheet->EndSerilize();
    EXPECT_EQ(page->GetCanvasList()->GetCount(), 1) << "only the page canvas";
    EXPECT_EQ(page->GetTopTable()->GetFirstCell(), nullptr);
}
