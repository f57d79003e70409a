// Layout through the document library.
// Composing a paragraph into rows: a full layout of a long mixed Latin and CJK paragraph, and
// the quick relayout typing runs after a one-character insert, both on the program's real fonts
// (measured through the GDI stand-in) and on the fixed-advance test font.
// A whole document through the layout driver: about 200 pages of mixed Latin/CJK paragraphs with
// tabs, a bordered run and a two-column section, on the program's real fonts: (a) the full
// layout, (b) HarfBuzz shaping alone of the same text with the font fontconfig gives the same
// face, in the same run, as the baseline, (c) Pango laying out the same paragraphs at the same
// widths with the same family, size and fontconfig fallback, in the same run, (d) the relayout
// after one character is inserted in a paragraph in the middle.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangoft2.h>
#include <memory>
#include <string>
#include <vector>
#include "bench_mixedtext.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/text/eslinebox.h"
#include <wintext.h>

namespace
{
std::u16string LongText()
{
    std::u16string text;
    while (text.size() < 2000) text += u"Layout breaks lines \u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C\u3002 at spaces\t";
    return text;
}

struct Bench
{
    explicit Bench(bool testFont)
    {
        if (testFont) sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0();
        const std::u16string text = LongText();
        para.InsertString(text.data(), (int)text.size(), 0, -1);
    }
    layouttest::TestFontMetrics metrics;
    esStyleSheet sheet{nullptr};
    esPara para;
    layouttest::LineColumn column{40000};
};

void FullLayout(benchmark::State& state)
{
    Bench b(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(b.column.Layout(b.para, &b.sheet));
    state.SetItemsProcessed(state.iterations() * b.para.length());
}
BENCHMARK(FullLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void QuickRelayoutAfterTyping(benchmark::State& state)
{
    Bench b(state.range(0) != 0);
    b.column.Layout(b.para, &b.sheet);
    const WCHAR a = u'a';
    int n = 0;
    for (auto _ : state)
    {
        // Insert and delete in turn, so the text stays the same length.
        const int at = 1000;
        if (n++ % 2)
            b.para.DeleteForRange(at, at + 1, 1);
        else
            b.para.InsertString(&a, 1, 0, at);
        b.para.set_modify_flag();
        if (!b.para.QuickRelayout(at, 0, nullptr, &b.sheet)) b.column.Layout(b.para, &b.sheet);
    }
}
BENCHMARK(QuickRelayoutAfterTyping)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// Pages of a body text area of about A4 (400 units to the millimetre), columns side by side.
class PageFlow : public esLayouter
{
public:
    static const int kWidth = 64000;
    static const int kHeight = 100000;

    PageFlow(esLayoutInfo* info, int columns) : esLayouter(info, nullptr), m_nColumns(columns)
    {
        SetEntireHeight(kHeight);
        const RECT rc{0, 0, ColumnWidth(), kHeight};
        esColumnItem* first = new esColumnItem(this, &rc, 1, 0, 0, 0);
        AddColumnItem(first);
        SwitchColumn(first);
    }
    int ColumnWidth() const { return (kWidth - (m_nColumns - 1) * 4000) / m_nColumns; }
    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override
    {
        if (item->m_pNext) return item->m_pNext;
        const int column = newPage ? 0 : (item->GetColumnID() + 1) % m_nColumns;
        const WORD page = (WORD)(column == 0 ? item->GetPgIdx() + 1 : item->GetPgIdx());
        const int left = column * (ColumnWidth() + 4000);
        const RECT rc{left, 0, left + ColumnWidth(), kHeight};
        esColumnItem* next = new esColumnItem(this, &rc, 1, page, (WORD)(item->GetIndex() + 1), (WORD)column);
        AddColumnItem(next);
        return next;
    }
    int Pages() const { return GetLastItem() ? GetLastItem()->GetPgIdx() + 1 : 0; }

private:
    int m_nColumns;
};

using benchtext::MixedParagraph;

// Three sections (one column, two columns, one column), each its own box and flow; paragraphs
// 40 to 43 of the first share a bordered block style.
struct LayoutDocument
{
    static const int kParagraphs[3];

    LayoutDocument()
    {
        sheet.CheckMakeFont0();
        sheet.m_paraSheet.GetIndex(new esParaStyle());
        esBlockStyle* block = new esBlockStyle();
        block->m_byFrame = 1;
        const int blockIndex = sheet.m_blockSheet.GetIndex(block);
        esParaStyle* bordered = new esParaStyle();
        bordered->m_wBlock = (WORD)blockIndex;
        const WORD borderedIndex = (WORD)sheet.m_paraSheet.GetIndex(bordered);
        UINT order = 0;
        for (int s = 0; s < 3; s++)
        {
            boxes.push_back(std::make_unique<esLineBox>());
            for (int i = 0; i < kParagraphs[s]; i++)
            {
                esPara* para = new esPara();
                const std::u16string text = MixedParagraph(i);
                para->InsertString(text.data(), (int)text.size(), 0, -1);
                if (s == 0 && i >= 40 && i < 44) para->ResetParaSIdx(borderedIndex, nullptr);
                boxes.back()->Append(para);
                para->m_nOrder = order++;
                paras.push_back(para);
            }
        }
        info.m_pStyleSheet = &sheet;
        info.m_nPageHeight = PageFlow::kHeight;
    }

    // Lays section s out; its page count.
    int LayoutSection(int s)
    {
        PageFlow flow(&info, s == 1 ? 2 : 1);
        esPara* first = static_cast<esPara*>(boxes[(size_t)s]->GetFirst());
        for (esPara* p = first; p; p = p->next()) p->RecalcLayout(flow.GetMeasureDC(), &sheet, 1, nullptr);
        flow.InitSlots((int)paras.size() + 1);
        flow.RebuildCellRows(first);
        // The rows stay with the paragraphs; the flow's columns go with it.
        for (esPara* p = first; p; p = p->next())
            for (esBaseParaRow* r = p->GetFirstRow(); r; r = r->m_pNextRow) r->m_pColumn = nullptr;
        return flow.Pages();
    }
    int Layout()
    {
        int pages = 0;
        for (int s = 0; s < 3; s++) pages += LayoutSection(s);
        return pages;
    }

    esStyleSheet sheet{nullptr};
    esLayoutInfo info;
    std::vector<std::unique_ptr<esLineBox>> boxes;
    std::vector<esPara*> paras;
};
const int LayoutDocument::kParagraphs[3] = {560, 310, 560};

void DocumentLayout(benchmark::State& state)
{
    LayoutDocument doc;
    int pages = 0;
    for (auto _ : state) pages = doc.Layout();
    state.counters["pages"] = pages;
}
BENCHMARK(DocumentLayout)->Unit(benchmark::kMillisecond);

// The logical font of the sheet's format 0: its family's name and its em in layout units.
std::string Font0Family(esStyleSheet& sheet, int* em = nullptr)
{
    LOGFONTW lf{};
    if (esFont* font = sheet.GetFont(0, 1.0f)) font->GetLogFontEx(&lf, 0xFFFF);
    int n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n]) n++;
    if (em) *em = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    return PlatformToUtf8(lf.lfFaceName, (size_t)n);
}

// The font file fontconfig gives the face of the sheet's format 0, as the GDI stand-in matches it.
std::string Font0File(esStyleSheet& sheet)
{
    const std::string family = Font0Family(sheet);
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

void DocumentShapingBaseline(benchmark::State& state)
{
    LayoutDocument doc;
    const std::string file = Font0File(doc.sheet);
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<std::u16string> texts;
    for (esPara* p : doc.paras)
    {
        texts.emplace_back();
        for (int i = 0; i < p->length(); i++) texts.back().push_back(p->GetAt(i));
    }
    for (auto _ : state)
    {
        for (const std::u16string& t : texts)
        {
            hb_buffer_clear_contents(buffer);
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(t.data()), (int)t.size(), 0, (int)t.size());
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font, buffer, nullptr, 0);
            benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}
BENCHMARK(DocumentShapingBaseline)->Unit(benchmark::kMillisecond);

// Pango lays out the same paragraphs at the same widths (the two-column section's at its column
// width), wrapping at words and else at characters, in the same family and em and with the same
// fontconfig fallback for the characters the face lacks. Layout units are scaled down by 100 into
// Pango's device units, which keeps the em to width ratio.
void DocumentPangoBaseline(benchmark::State& state)
{
    LayoutDocument doc;
    int em = 0;
    const std::string family = Font0Family(doc.sheet, &em);
    const double kUnitsPerPixel = 100.0;
    PangoFontMap* map = pango_ft2_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* desc = pango_font_description_from_string((family + ",sans-serif").c_str());
    pango_font_description_set_absolute_size(desc, em / kUnitsPerPixel * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    struct Text
    {
        std::string utf8;
        int width;
    };
    std::vector<Text> texts;
    size_t index = 0;
    for (int s = 0; s < 3; s++)
    {
        const int columnWidth = s == 1 ? (PageFlow::kWidth - 4000) / 2 : PageFlow::kWidth;
        for (int i = 0; i < LayoutDocument::kParagraphs[s]; i++, index++)
        {
            esPara* p = doc.paras[index];
            std::u16string t;
            for (int k = 0; k < p->length(); k++) t.push_back(p->GetAt(k));
            texts.push_back({PlatformToUtf8(t.data(), t.size()), (int)(columnWidth / kUnitsPerPixel * PANGO_SCALE)});
        }
    }
    long lines = 0;
    for (auto _ : state)
    {
        lines = 0;
        for (const Text& t : texts)
        {
            pango_layout_set_width(layout, t.width);
            pango_layout_set_text(layout, t.utf8.data(), (int)t.utf8.size());
            lines += pango_layout_get_line_count(layout);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = (double)lines;
    g_object_unref(layout);
    pango_font_description_free(desc);
    g_object_unref(context);
    g_object_unref(map);
}
BENCHMARK(DocumentPangoBaseline)->Unit(benchmark::kMillisecond);

void DocumentRelayoutAfterInsert(benchmark::State& state)
{
    LayoutDocument doc;
    doc.Layout();
    esPara* middle = doc.paras[doc.paras.size() / 2];
    const int at = middle->length() / 2;
    const WCHAR a = u'a';
    int n = 0;
    int full = 0;
    for (auto _ : state)
    {
        // Insert and delete in turn, so the text stays the same length.
        if (n++ % 2)
            middle->DeleteForRange(at, at + 1, 1);
        else
            middle->InsertString(&a, 1, 0, at);
        middle->set_modify_flag();
        if (!middle->QuickRelayout(at, 0, nullptr, &doc.sheet))
        {
            full++;
            doc.LayoutSection(1);
        }
    }
    state.counters["full"] = full;
}
BENCHMARK(DocumentRelayoutAfterInsert)->Unit(benchmark::kMicrosecond);

// One typed character through the controller in the middle of the document: OnChar buffers it,
// the flush inserts it and relays its paragraph in place into the update rectangle. Compare with
// DocumentLayout.
void DocumentTypingOneCharacter(benchmark::State& state)
{
    LayoutDocument doc;
    doc.Layout();
    esPara* middle = doc.paras[doc.paras.size() / 2];
    const int at = middle->length() / 2;
    esTextUI ui(&doc.sheet);
    ui.SetAutoMdoe(0);
    ui.SetOwner(middle->GetParent());
    int full = 0;
    for (auto _ : state)
    {
        ui.CancelSel(ePos(middle, at, ES_TRIM_NORMAL));
        ui.OnChar(u'a', 1, 0);
        esUpdateRect rect(0, 0);
        if (ui.EndCharEx(&rect) != ES_EDIT_LINE || !rect.GetBounding()) full++;
        // Out of the measure: the character goes again, so that every round types into the same text.
        state.PauseTiming();
        middle->DeleteForRange(at, at + 1, 1);
        middle->set_modify_flag();
        if (!middle->QuickRelayout(at, 0, nullptr, &doc.sheet)) doc.LayoutSection(1);
        state.ResumeTiming();
    }
    state.counters["full"] = full;
}
BENCHMARK(DocumentTypingOneCharacter)->Unit(benchmark::kMicrosecond);
} // namespace
