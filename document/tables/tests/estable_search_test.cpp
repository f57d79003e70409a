// Find and replace walking the containers: a data table goes on cell by cell and then into the
// text after its anchor; a page table at the document's end turns back once to the first text
// page and then ends; the notes do the same; a font change reaches every line of every cell.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "base/zstring.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esspider.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esnotebox.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/text/esmatch.h"

using namespace tablepic;

namespace
{
// A spider finding text in a run over everything (no turning back) or a step run (turns back
// once).
void Prepare(esSpider& spider, const char16_t* text, bool step)
{
    spider.m_nOperation = step ? 0 : 2;
    spider.ResetSearch(zwstr(text));
    if (step)
        spider.OnStartSearchStep(ePos(), ePos());
    else
        spider.OnStartSearchAll();
}

// The text of each line that held a match, in the order found.
struct Hits
{
    std::vector<std::string> lines;
    int stopAt = 0;
    std::function<int()> Fn(esSpider& spider)
    {
        return [this, &spider] {
            spider.EnumMatch([this](esMatch* m) {
                std::string text;
                for (char16_t c : linetest::Text(*m->Get_(0)->line)) text += c >= 32 ? (char)c : '#';
                lines.push_back(text);
            });
            return stopAt && (int)lines.size() >= stopAt ? 1 : 0;
        };
    }
};

// The body of a writing page, its first paragraph holding the given text.
struct Page
{
    explicit Page(const char16_t* text)
    {
        doc.InitFirstPage(ES_KIND_WRITING);
        body = static_cast<esTextPage*>(doc.get_ppl()->GetFirstPage())->GetTopTable();
        linetest::Fill(*body->GetFirstCell()->GetFirst(), text, 0);
    }
    esDocument doc{nullptr};
    esTopTable* body = nullptr;
};
} // namespace

// From the first cell of a table in text ("A", "B" plus text), a forward search goes on behind
// the anchor: the text after it and the next paragraph are searched; a backward one from the
// last cell goes on before the anchor. The box being the stop object, the search then ends (1).
TEST(TableSearch, ADataTableGoesOnInTheTextAroundIt)
{
    esTable outer;
    Build(outer, "O");
    esCell* box = outer.GetFirstCell();
    linetest::Fill(*box->GetFirst(), u"x1x2", 0);
    auto* next = new esPara();
    linetest::Fill(*next, u"x3", 0);
    box->Append(next);
    auto* anchor = new esTableAnchor();
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    Build(*table, "AB");
    linetest::Fill(*table->GetGUCell(0, 0)->GetFirst(), u"xa", 0);
    linetest::Fill(*table->GetGUCell(1, 0)->GetFirst(), u"xb", 0);
    ASSERT_EQ(box->GetFirst()->AddChrObj(anchor, 2, nullptr), 1);

    esSpider forward;
    Prepare(forward, u"x", false);
    Hits hits;
    EXPECT_EQ(table->EnumSearch(&forward, hits.Fn(forward), table->GetGUCell(0, 0), box), 1);
    EXPECT_EQ(hits.lines, (std::vector<std::string>{"Bxb", "Ox#1x2", "x3"}));

    esSpider backward;
    Prepare(backward, u"x", false);
    backward.m_bForward = 0;
    Hits back;
    EXPECT_EQ(table->EnumSearch(&backward, back.Fn(backward), table->GetGUCell(1, 0), box), 1);
    EXPECT_EQ(back.lines, (std::vector<std::string>{"Axa", "Ox#1x2"}));

    // A stop answer ends the search with 1; without a stop object it stays in the table.
    esSpider stopping;
    Prepare(stopping, u"x", false);
    Hits first;
    first.stopAt = 1;
    EXPECT_EQ(table->EnumSearch(&stopping, first.Fn(stopping), nullptr, box), 1);
    EXPECT_EQ(first.lines, (std::vector<std::string>{"Axa"}));
    esSpider inside;
    Prepare(inside, u"x", false);
    Hits own;
    EXPECT_EQ(table->EnumSearch(&inside, own.Fn(inside), nullptr, nullptr), 0);
    EXPECT_EQ(own.lines, (std::vector<std::string>{"Axa", "Bxb"}));
    // The anchor's own search never ends the line's walk.
    esSpider viaAnchor;
    Prepare(viaAnchor, u"x", false);
    Hits anchored;
    anchored.stopAt = 1;
    EXPECT_EQ(anchor->EnumSearch(&viaAnchor, anchored.Fn(viaAnchor), nullptr, nullptr), 0);
}

// A step search reaching the end of the document's last page table turns back once to the first
// text page and then answers 1; a spider that already turned back answers 1 at once.
TEST(TableSearch, TheLastPageTableTurnsBackOnceThenEnds)
{
    Page page(u"x");
    esPageList* pages = page.doc.get_ppl();
    esSpider spider;
    Prepare(spider, u"x", true);
    Hits hits;
    EXPECT_EQ(page.body->EnumSearch(&spider, hits.Fn(spider), nullptr, pages), 1);
    EXPECT_EQ(hits.lines, (std::vector<std::string>{"x", "x"}));
    EXPECT_TRUE(spider.IsTurnBacked());

    esSpider refused;
    Prepare(refused, u"x", true);
    refused.CheckTurnBack();
    Hits once;
    EXPECT_EQ(page.body->EnumSearch(&refused, once.Fn(refused), nullptr, pages), 1);
    EXPECT_EQ(once.lines, (std::vector<std::string>{"x"}));

    // Another stop object: the walk ends without turning.
    esSpider other;
    Prepare(other, u"x", true);
    Hits plain;
    EXPECT_EQ(page.body->EnumSearch(&other, plain.Fn(other), nullptr, page.body->GetFirstCell()), 0);
    EXPECT_EQ(plain.lines, (std::vector<std::string>{"x"}));
}

// The notes: the boxes after from, then (stop being the document) a turn back to the first text
// page's notes; a spider refusing the turn answers 1.
TEST(TableSearch, NotesSearchOnAndTurnBackOnce)
{
    Page page(u"body");
    esNoteTable* notes = page.body->GetNoteTable();
    // Notes own their boxes, the table only links them: the test owns them here and lets them
    // go before the page, each unlinking itself.
    std::vector<std::unique_ptr<esNoteBox>> owned;
    std::vector<esNoteBox*> boxes;
    for (const char16_t* text : {u"n1", u"n2"})
    {
        owned.push_back(std::make_unique<esNoteBox>());
        esNoteBox* box = owned.back().get();
        box->RemoveAllItems();
        auto* para = new esPara();
        linetest::Fill(*para, text, 0);
        box->Append(para);
        notes->AppendBox(box);
        boxes.push_back(box);
    }
    esSpider spider;
    Prepare(spider, u"n", false);
    Hits after;
    EXPECT_EQ(notes->EnumSearch(&spider, after.Fn(spider), boxes[0], nullptr), 0);
    EXPECT_EQ(after.lines, (std::vector<std::string>{"n2"}));

    esSpider step;
    Prepare(step, u"n", true);
    Hits wrapped;
    EXPECT_EQ(notes->EnumSearch(&step, wrapped.Fn(step), boxes[0], page.doc.get_ppl()), 1);
    // The pass ends in the box it started from, searched again.
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"n2", "n1", "n2"}));

    esSpider refused;
    Prepare(refused, u"n", true);
    refused.CheckTurnBack();
    Hits once;
    EXPECT_EQ(notes->EnumSearch(&refused, once.Fn(refused), boxes[0], page.doc.get_ppl()), 1);
    EXPECT_EQ(once.lines, (std::vector<std::string>{"n2"}));
}

// A size change reaches every character of every cell's lines, through the cells' line boxes.
TEST(TableFonts, ASizeChangeReachesEveryLineOfEveryCell)
{
    esStyleSheet sheet(nullptr);
    esFont* small = sheet.GetStyleObj(0)->Clone();
    small->m_nHeight = 1000;
    const WORD font = (WORD)sheet.GetIndex(small);
    esTable table;
    Build(table, "AB");
    esCell* b = table.GetGUCell(1, 0);
    b->Append(new esPara());
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            line->ClearAllContent(1);
            line->InsertString(u"xy", 2, font, -1);
        }
    esFont big;
    big.m_nHeight = 2400;
    table.ModifyFonts(&big, 0x10, 0, &sheet, nullptr);
    int lines = 0;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext, lines++)
            for (int i = 0; i < line->length(); i++)
                EXPECT_EQ(sheet.GetStyleObj(line->GetFontAt(i))->m_nHeight, 2400) << lines << ":" << i;
    EXPECT_EQ(lines, 3);
}
