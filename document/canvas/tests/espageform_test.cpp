// A page form's floating canvases: each in the layer its anchor and wrap mode give, drawn layer
// by layer around the page's text.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/esselector.h"
#include "document/layout/espageform.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/layout_testfont.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/text/escaret.h"
#include "document/para/espara.h"
#include "document/testing/shapeprobe.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esdrawinfo.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A floating canvas of one probe shape that writes its name into the log when drawn, anchored
// (unless anchored is false) with the wrap mode given.
struct Figure
{
    Figure(std::vector<std::string>* log, const std::string& name, DWORD wrap, bool anchored = true)
        : owned(new esCanvas(2000, 2000)), canvas(owned.get())
    {
        canvas->AddItem(new shapeprobe::Probe(log, name, RECT{0, 0, 2000, 2000}), 1);
        canvas->SetWrapMode(wrap);
        if (anchored) anchor.SetCanvas(canvas);
        // An anchor stands in text: a canvas whose anchor is in none is not shown.
        anchor.SetParent(&line);
    }
    ~Figure() { anchor.SetCanvas(nullptr); }
    std::unique_ptr<esCanvas> owned;
    esCanvas* canvas;
    esObject line;
    esCvsAnchor anchor;
};

// A text page that keeps a canvas list, as a page with figures does.
class FigurePage : public esTextPage
{
public:
    FigurePage() { canvases.Initialize(this); }
    esCanvasList* GetCanvasList() override { return &canvases; }
    esCanvasList canvases;
};

// The document's first page, a writing page, then a new drawing page after it, on the first
// page's form, initialised.
FigurePage* AddFigurePage(esDocument& doc)
{
    doc.InitFirstPage(ES_KIND_WRITING);
    auto* page = new FigurePage();
    esPageList* list = doc.get_ppl();
    list->Add(page);
    page->SetFmtPage(list->GetFirstPage()->GetFmtPageIndex(), 0);
    page->Initialize(doc.GetStyleSheet());
    return page;
}

// A writing document with a figure page whose page table's first cell holds a paragraph of
// the text (added when the cell has none); table and para null when the page lacks them.
struct FigureDoc
{
    explicit FigureDoc(const std::u16string& text) : page(AddFigurePage(doc)), table(page->GetTopTable())
    {
        esCell* cell = table ? table->GetFirstCell() : nullptr;
        if (!cell) return;
        if (!cell->GetFirst()) cell->Append(new esPara());
        para = dynamic_cast<esPara*>(cell->GetFirst());
        if (para) linetest::Fill(*para, text, 0);
    }
    esDocument doc{nullptr};
    FigurePage* page;
    esTopTable* table;
    esPara* para = nullptr;
};
} // namespace

// The layer of a canvas entry: none without an anchor; by wrap mode 6 behind the text, 5 in
// front of it, any other with it. The form's layer flags are their union.
TEST(PageForms, ACanvasEntryTakesTheLayerOfItsAnchorAndWrapMode)
{
    std::vector<std::string> log;
    struct Case
    {
        DWORD wrap;
        bool anchored;
        short layer;
    };
    const Case cases[] = {{0, true, 2}, {1, true, 2}, {4, true, 2}, {5, true, 4}, {6, true, 1}, {7, true, 2}, {6, false, 0}};
    for (const Case& c : cases)
    {
        Figure f(&log, "x", c.wrap, c.anchored);
        EXPECT_EQ(esPGraph(f.canvas).m_nLayer, c.layer) << c.wrap << " " << c.anchored;
    }
    esPageForm form(0, 0);
    Figure behind(&log, "behind", 6), free(&log, "free", 6, false);
    form.AddCanvas(behind.canvas);
    form.AddCanvas(free.canvas);
    EXPECT_EQ(form.GetLayerFlags(), 1);
}

// Drawing a layer set walks the entries oldest first, leaves the active canvas for last, draws
// nothing for a mask without layer bits, and shows a canvas as selected only while the selector
// holds its anchor.
TEST(PageForms, LayersDrawOldestFirstWithTheActiveCanvasLast)
{
    std::vector<std::string> log;
    Figure a(&log, "a", 0), b(&log, "b", 6), c(&log, "c", 2), d(&log, "d", 5), none(&log, "none", 0, false);
    esPageForm form(0, 0);
    for (Figure* f : {&a, &b, &c, &d, &none}) form.AddCanvas(f->canvas);
    EXPECT_EQ(form.GetLayerFlags(), 7);

    layouttest::LogicalCanvas surface(100, 100, 10000, 10000);
    esRender render(&surface.dc, nullptr);
    form.DrawGraphics(&render, nullptr, 2, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw c"}));
    log.clear();
    form.DrawGraphics(&render, nullptr, 2 | 4, a.canvas);
    EXPECT_EQ(log, (std::vector<std::string>{"draw c", "draw d", "draw a"}));
    log.clear();
    form.DrawGraphics(&render, nullptr, 0x10, nullptr);
    EXPECT_TRUE(log.empty()) << "no layer bit";

    // Selected through its anchor: the canvas's area takes the selection colour.
    esDrawInfo info(&render);
    esSelector sel(nullptr);
    info.m_pSelector = &sel;
    surface.surface.Fill(0xFFFFFFFF);
    form.DrawGraphics(&render, &info, 1, nullptr);
    EXPECT_EQ(surface.surface.CountNot(0xFFFFFFFF), 0) << "nothing selected";
}

// A page draws its behind-text canvas before the text and the canvases with and in front of the
// text after it: each probe looks at the page when it is drawn.
TEST(PageForms, APageDrawsBehindTextCanvasesThenTextThenTheOthers)
{
    FigureDoc fig(u"MMMMMMMMMMMMMMMMMMMM");
    ASSERT_NE(fig.table, nullptr);
    ASSERT_NE(fig.para, nullptr);

    layouttest::LogicalCanvas surface(420, 594, 84000, 118800);
    std::vector<std::string> log;
    // Each probe notes whether any text stands on the page when it is drawn.
    auto seen = [&](const std::string& name) { return name + (surface.surface.CountNot(0xFFFFFFFF) ? " after text" : " before text"); };
    struct Looking : shapeprobe::Probe
    {
        Looking(std::vector<std::string>* log, std::string name, std::function<std::string(const std::string&)> see)
            : Probe(log, name, RECT{0, 0, 2000, 2000}), m_log(log), m_name(std::move(name)), m_see(std::move(see))
        {
        }
        void Draw(esRender*) override { m_log->push_back(m_see(m_name)); }
        std::vector<std::string>* m_log;
        std::string m_name;
        std::function<std::string(const std::string&)> m_see;
    };
    esObject line;
    std::vector<esCvsAnchor*> anchors;
    for (auto [name, wrap] : std::vector<std::pair<std::string, DWORD>>{{"front", 5}, {"behind", 6}, {"with", 0}})
    {
        esCanvas* canvas = new esCanvas(2000, 2000);
        canvas->AddItem(new Looking(&log, name, seen), 1);
        canvas->SetWrapMode(wrap);
        anchors.push_back(new esCvsAnchor());
        anchors.back()->SetCanvas(canvas);
        // An anchor stands in text: a canvas whose anchor is in none is not shown.
        anchors.back()->SetParent(&line);
        fig.page->canvases.Append(canvas);
    }
    fig.table->SetModifiedFlags(0);
    fig.doc.AdjustLayoutPages(1);
    ASSERT_FALSE(fig.table->IsModified());
    esPageForm* form = fig.table->GetPageForm(0, 0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetLayerFlags(), 7);

    esRender render(&surface.dc, fig.doc.GetStyleSheet());
    render.SetModeFlags(ES_MODE_TEXT);
    fig.table->DrawPage(&render, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"behind before text", "with after text", "front after text"}));
    for (esCvsAnchor* a : anchors)
    {
        a->SetCanvas(nullptr);
        delete a;
    }
}

// The caret for a point of the page: the nearest column's row takes it; a column that holds only
// a floating figure puts a caret without a line before the figure's anchor.
TEST(PageForms, TheCaretGoesToTheNearestColumnOrBeforeAFiguresAnchor)
{
    layouttest::TestSheet t;
    esPara para;
    para.InsertString(u"abcd", 4, 0, -1);
    layouttest::LineColumn(8000).Layout(para, &t.sheet);
    const RECT textRect{0, 0, 8000, 5000};
    esMainColumn text(&textRect, 0, 0, 0);
    for (esBaseParaRow* r = para.GetFirstRow(); r; r = r->m_pNextRow) text.AppendRow(r, 1);
    esPageForm form(0, 0);
    form.AddColumn(&text);
    esCaret caret;
    ASSERT_EQ(form.HitTestCaret(zPoint(1100, 200), &caret), 1);
    EXPECT_EQ(caret.Owner(), &para);
    EXPECT_EQ(caret.Pos(), 2);

    // A column of a figure alone.
    esPara anchored;
    anchored.InsertString(u"xy", 2, 0, -1);
    auto* anchor = new esCvsAnchor();
    anchored.AppendChrObj(anchor);
    esCanvasRow* figure = new esCanvasRow(anchor);
    anchor->SetRow(figure);
    figure->m_rcRow = zRect(0, 0, 3000, 3000);
    const RECT figureRect{0, 0, 8000, 5000};
    esMainColumn figures(&figureRect, 1, 0, 0);
    figures.AppendRow(figure, 1);
    esPageForm other(1, 0);
    other.AddColumn(&figures);
    esCaret empty;
    ASSERT_EQ(other.HitTestCaret(zPoint(100, 100), &empty), 1);
    EXPECT_EQ(empty.Owner(), &anchored);
    EXPECT_EQ(empty.Pos(), anchor->Pos());
    esCaret placed(&para, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(other.HitTestCaret(zPoint(100, 100), &placed), 0) << "a caret with a line stays";
    figures.RemoveRow(figure);
}

// Hit tests over a page's floating canvases look at the newest first: a rectangle finds the
// newest canvas its outline meets; a point the newest other than the one left out, among the
// canvases no line of text holds.
TEST(PageForms, FloatingCanvasHitTestsTakeTheNewestCanvasFirst)
{
    std::vector<std::string> log;
    Figure older(&log, "older", 2), newer(&log, "newer", 2);
    newer.canvas->SetOffset(1000, 1000);
    newer.canvas->RecalcLayout();
    // An anchored figure's outline is its frame: the shapes 400 wider on every side.
    ASSERT_EQ(newer.canvas->GetOutlineRect().left, 600);
    ASSERT_EQ(older.canvas->GetOutlineRect().right, 2400);
    esPageForm form(0, 0);
    form.AddCanvas(older.canvas);
    form.AddCanvas(newer.canvas);

    const RECT shared{1500, 1500, 1600, 1600}, olderOnly{0, 0, 500, 500}, none{5000, 5000, 6000, 6000};
    EXPECT_EQ(form.HitTestFloatCanvas(&shared), newer.canvas);
    EXPECT_EQ(form.HitTestFloatCanvas(&olderOnly), older.canvas);
    EXPECT_EQ(form.HitTestFloatCanvas(&none), nullptr);
    const RECT touching{2400, 0, 2900, 500};
    EXPECT_EQ(form.HitTestFloatCanvas(&touching), nullptr) << "an edge alone does not meet";

    EXPECT_EQ(form.HitTestGraphics(zPoint(1500, 1500), nullptr), newer.canvas);
    EXPECT_EQ(form.HitTestGraphics(zPoint(1500, 1500), newer.canvas), older.canvas);
    EXPECT_EQ(form.HitTestGraphics(zPoint(2500, 2500), newer.canvas), nullptr);
    EXPECT_EQ(form.HitTestGraphics(zPoint(4000, 4000), nullptr), nullptr);

    // A canvas held in a line of text is found by its line, not here.
    esEmbedder embedder;
    newer.anchor.SetCanvas(nullptr);
    newer.canvas->SetHost(&embedder);
    EXPECT_EQ(newer.canvas->GetEmbedder(), &embedder);
    EXPECT_EQ(form.HitTestGraphics(zPoint(1500, 1500), nullptr), older.canvas);
    newer.canvas->SetHost(nullptr);
}

// After a layout the page table moves an anchored canvas of its page to the row its anchor was
// laid out in: across to the row's left, and down only when the canvas follows the text.
TEST(PageForms, APageTableMovesAnAnchoredCanvasToItsRow)
{
    FigureDoc fig(u"MMMM");
    ASSERT_NE(fig.table, nullptr);
    ASSERT_NE(fig.para, nullptr);
    esCanvas* canvas = new esCanvas(2000, 2000);
    canvas->SetWrapMode(2);
    canvas->SetOffset(50000, 70000);
    canvas->RecalcLayout();
    auto* anchor = new esCvsAnchor();
    anchor->SetCanvas(canvas);
    fig.para->AppendChrObj(anchor);
    fig.page->canvases.Append(canvas);
    ASSERT_FALSE(canvas->IsFollowed());
    fig.table->SetModifiedFlags(0);
    fig.doc.AdjustLayoutPages(1);
    ASSERT_FALSE(fig.table->IsModified());

    esCanvasRow* row = anchor->GetCanvasRow();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->m_pColumn, nullptr);
    int x = 0, y = 0;
    ASSERT_NE(row->m_pColumn->OffXY(x, y, 1), nullptr);
    EXPECT_EQ(canvas->GetOutlineRect().left, x + row->m_rcRow.left);
    EXPECT_EQ(canvas->GetOutlineRect().top, 70000) << "a canvas that does not follow the text keeps its height";
    EXPECT_EQ(canvas->page(), 0);
    esPageForm* form = fig.table->GetPageForm(0, 0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetLayerFlags(), esPGraph::LAYER_TEXT);
    anchor->SetCanvas(nullptr);
}
