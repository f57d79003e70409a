// Find and replace over a long document: the layout benchmark's text (about 200 pages of mixed
// Latin/CJK paragraphs) in the body of a writing document, searched through the controller.
// (a) find all of a word through OnSearchForNormal, every hit made a selection item, beside
// (b) counting the same word with std::u16string::find over the document's text, in the same
// run; (c) replace all of the word through OnReplaceForNormal inside one undo step with its
// relayout, beside (d) std::u16string building the replaced text.
#include <benchmark/benchmark.h>
#include <string>
#include "bench_mixedtext.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/esselmanager.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
using benchtext::MixedParagraph;

// The layout benchmark's three sections, one after another in the body of a writing document.
struct FindDocument : esDocument
{
    FindDocument() : esDocument(nullptr), ui(GetStyleSheet())
    {
        auto* page = static_cast<esTextPage*>(InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        for (int n : {560, 310, 560})
            for (int i = 0; i < n; i++)
            {
                const std::u16string t = MixedParagraph(i);
                esPara* para = new esPara();
                para->InsertString(t.data(), (int)t.size(), 0, -1);
                cell->Append(para);
                text += t;
                text += u"\r\n";
            }
        GetStyleSheet()->CheckMakeFont0();
        AdjustLayoutPages(1);
        ui.SetTextUI(table);
    }
    ~FindDocument() override { ui.SetTextUI(nullptr); }

    int Run(esSpider& spider, const char16_t* word, int operation, const char16_t* replace = nullptr)
    {
        spider.ResetSearch(zwstr(word));
        if (replace) spider.ResetReplace(zwstr(replace));
        spider.m_nOperation = operation;
        spider.OnPreSearch(&ui);
        auto search = [&](esSelManager* m) { return ui.OnSearch(&spider, m); };
        return operation < 3 ? ui.OnSearchForNormal(&spider, search) : ui.OnReplaceForNormal(&spider, search);
    }

    esTopTable* table;
    esTextUI ui;
    std::u16string text;
};

void FindAllThroughTheController(benchmark::State& state)
{
    FindDocument doc;
    int hits = 0;
    for (auto _ : state)
    {
        esSpider spider;
        doc.Run(spider, u"driver", 2);
        hits = spider.m_nFound;
        doc.ui.CancelSel(ePos(doc.table->GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL));
    }
    state.counters["hits"] = hits;
}
BENCHMARK(FindAllThroughTheController)->Unit(benchmark::kMillisecond);

void FindAllStringBaseline(benchmark::State& state)
{
    FindDocument doc;
    const std::u16string word = u"driver";
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (size_t at = doc.text.find(word); at != std::u16string::npos; at = doc.text.find(word, at + word.size())) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(FindAllStringBaseline)->Unit(benchmark::kMillisecond);

// Each round replaces the word and the next one puts it back, so the text stays the same size.
void ReplaceAllThroughTheController(benchmark::State& state)
{
    FindDocument doc;
    int n = 0, replaced = 0;
    for (auto _ : state)
    {
        const bool back = n++ % 2;
        esSpider spider;
        if (!doc.OnBeginModify(505)) state.SkipWithError("no undo step");
        doc.Run(spider, back ? u"engine" : u"driver", 4, back ? u"driver" : u"engine");
        doc.OnEndModify(0, 0);
        replaced = spider.m_nReplaced;
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(ReplaceAllThroughTheController)->Unit(benchmark::kMillisecond);

void ReplaceAllStringBaseline(benchmark::State& state)
{
    FindDocument doc;
    const std::u16string word = u"driver", by = u"engine";
    int replaced = 0;
    for (auto _ : state)
    {
        std::u16string out;
        out.reserve(doc.text.size());
        replaced = 0;
        size_t from = 0;
        for (size_t at = doc.text.find(word); at != std::u16string::npos; at = doc.text.find(word, from))
        {
            out.append(doc.text, from, at - from);
            out += by;
            from = at + word.size();
            ++replaced;
        }
        out.append(doc.text, from, std::u16string::npos);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(ReplaceAllStringBaseline)->Unit(benchmark::kMillisecond);
} // namespace
