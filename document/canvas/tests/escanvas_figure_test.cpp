// Figures in a page's text: the quick layout commands move a canvas between in line and wrapped
// beside the text and into paragraphs of its own, the hosts go and come back with undo holding
// the canvas, the embedder's vertical mode is a property of the canvas, a dragged anchored canvas
// is tied to the text nearest it, and the hosts own their canvases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarray.h"
#include "document/canvas/escanvas.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/laidtext_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/shapeprobe.h"

using shapeprobe::Probe;

namespace
{
// An open history of the document's sheet (the quick layout clones paragraph styles into it).
using FigureHistory = linetest::OpenHistory;

// The laid-out text with the figure operations of these tests.
struct FigureText : LaidText
{
    explicit FigureText(int count) : LaidText(count) {}
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    // A canvas of the page's list, held by host at pos of paragraph para, laid out.
    esCanvas* Place(esChrObj* host, int para, int pos, DWORD wrap)
    {
        auto* canvas = new esCanvas(2000, 1500);
        canvas->SetWrapMode(wrap);
        page->GetCanvasList()->Append(canvas);
        if (host->isKindOf(esEmbedder::ID()))
            static_cast<esEmbedder*>(host)->SetCanvas(canvas);
        else
            static_cast<esCvsAnchor*>(host)->SetCanvas(canvas);
        paras[(size_t)para]->AddChrObj(host, pos, nullptr);
        Settle(canvas);
        return canvas;
    }
    esCanvas* InLine(int para, int pos) { return Place(new esEmbedder(), para, pos, 0); }
    esCanvas* Wrapped(int para, int pos, DWORD wrap = 3) { return Place(new esCvsAnchor(), para, pos, wrap); }
    // Laid out as the next layout leaves it: not marked modified.
    static void Settle(esCanvas* canvas)
    {
        canvas->RecalcLayout();
        canvas->EraseModifyFlags(0);
    }
    // The paragraphs of the page's cell in order.
    std::vector<esTextLine*> Lines() const
    {
        std::vector<esTextLine*> lines;
        for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
            lines.push_back(l);
        return lines;
    }
    static int HorzAlign(esStyleSheet* sheet, esTextLine* line)
    {
        const esParaStyle* style = static_cast<esPara*>(line)->GetStyle(sheet);
        return style ? style->GetHorzAlign() : -1;
    }

};

esEmbedder* EmbedderOf(const esCanvas* canvas)
{
    return static_cast<esEmbedder*>(canvas->GetEmbedder());
}
esCvsAnchor* AnchorOf(const esCanvas* canvas)
{
    return static_cast<esCvsAnchor*>(canvas->GetAnchor());
}
} // namespace

// Kinds 0 and 1 wrap an in-line figure beside its text: an anchor takes the embedder's place with
// the layout bits the kind names. Undo brings the embedder back holding the canvas, redo the
// anchor, each time with the canvas.
TEST(CanvasFigures, QuickLayoutWrapsAnInLineFigureBesideItsTextAndUndoes)
{
    struct Case
    {
        UINT kind;
        DWORD wrap;
        DWORD align;
    };
    for (const Case c : {Case{0, 3, 1}, Case{1, 2, 3}})
    {
        SCOPED_TRACE(c.kind);
        FigureText text(3);
        esCanvas* canvas = text.InLine(0, 2);
        ASSERT_EQ(text.paras[0]->length(), 3);
        FigureHistory history(text.sheet());
        canvas->ChangeFitureLayout(c.kind, text.sheet());
        EXPECT_EQ(canvas->GetWrapMode(), c.wrap);
        EXPECT_EQ(canvas->GetAlign(), c.align);
        EXPECT_TRUE(canvas->IsFollowed());
        ASSERT_NE(AnchorOf(canvas), nullptr);
        EXPECT_EQ(canvas->GetEmbedder(), nullptr);
        EXPECT_EQ(AnchorOf(canvas)->GetParent(), text.paras[0]);
        EXPECT_EQ(AnchorOf(canvas)->Pos(), 2);
        EXPECT_EQ(AnchorOf(canvas)->GetCanvas(), canvas);
        EXPECT_EQ(text.paras[0]->length(), 3);

        history.UndoLast();
        EXPECT_EQ(canvas->GetWrapMode(), 0u);
        ASSERT_NE(EmbedderOf(canvas), nullptr) << "the embedder came back with its canvas";
        EXPECT_EQ(EmbedderOf(canvas)->GetCanvas(), canvas);
        EXPECT_EQ(text.paras[0]->GetChrObj(2), EmbedderOf(canvas));
        EXPECT_EQ(text.paras[0]->length(), 3);
        history.RedoLast();
        EXPECT_EQ(canvas->GetWrapMode(), c.wrap);
        ASSERT_NE(AnchorOf(canvas), nullptr);
        EXPECT_EQ(AnchorOf(canvas)->GetCanvas(), canvas);
        EXPECT_EQ(text.paras[0]->GetChrObj(2), AnchorOf(canvas));
        EXPECT_EQ(canvas->GetParent(), text.page->GetCanvasList()) << "the canvas stays in the page's list";
    }
}

// A picture pasted into a line stands in no canvas list, its embedder alone owns it. Wrapped
// beside the text it joins the page's list (its embedder goes to the history, which must not take
// the canvas with it); undo brings it back in line and out of the list again, redo floats it.
TEST(CanvasFigures, AnInLineFigureOfNoListWrapsBesideItsTextAndUndoes)
{
    FigureText text(2);
    auto* canvas = new esCanvas(2000, 1500);
    auto* embedder = new esEmbedder();
    embedder->SetCanvas(canvas);
    text.paras[0]->AddChrObj(embedder, 1, nullptr);
    FigureText::Settle(canvas);
    ASSERT_EQ(canvas->GetParent(), nullptr);
    FigureHistory history(text.sheet());
    canvas->ChangeFitureLayout(0, text.sheet());
    EXPECT_EQ(canvas->GetWrapMode(), 3u);
    ASSERT_NE(AnchorOf(canvas), nullptr) << "wrapped beside the text";
    EXPECT_EQ(AnchorOf(canvas)->GetParent(), text.paras[0]);
    EXPECT_EQ(canvas->GetParent(), text.page->GetCanvasList()) << "the page's list holds it";

    history.UndoLast();
    EXPECT_EQ(canvas->GetWrapMode(), 0u);
    ASSERT_NE(EmbedderOf(canvas), nullptr) << "back in the line with its canvas";
    EXPECT_EQ(text.paras[0]->GetChrObj(1), EmbedderOf(canvas));
    EXPECT_EQ(canvas->GetParent(), nullptr) << "and in no list, as it was";
    history.RedoLast();
    ASSERT_NE(AnchorOf(canvas), nullptr);
    EXPECT_EQ(text.paras[0]->GetChrObj(1), AnchorOf(canvas));
    EXPECT_EQ(canvas->GetParent(), text.page->GetCanvasList());
}

// Kinds 2 and 3 put a wrapped figure in line, in a new centred paragraph before or after its
// text; undo takes that paragraph away and gives the anchor back its canvas.
TEST(CanvasFigures, QuickLayoutPutsAWrappedFigureInAParagraphOfItsOwn)
{
    for (const UINT kind : {2u, 3u})
    {
        SCOPED_TRACE(kind);
        FigureText text(2);
        esCanvas* canvas = text.Wrapped(0, 1);
        ASSERT_EQ(text.paras[0]->length(), 3);
        FigureHistory history(text.sheet());
        canvas->ChangeFitureLayout(kind, text.sheet());
        EXPECT_EQ(canvas->GetWrapMode(), 0u);
        ASSERT_NE(EmbedderOf(canvas), nullptr);
        EXPECT_EQ(canvas->GetAnchor(), nullptr);
        EXPECT_EQ(text.paras[0]->length(), 2) << "the anchor left the text";
        const std::vector<esTextLine*> lines = text.Lines();
        ASSERT_EQ(lines.size(), 3u);
        esTextLine* own = kind == 2 ? lines[0] : lines[1];
        EXPECT_EQ(kind == 2 ? lines[1] : lines[0], text.paras[0]);
        EXPECT_EQ(EmbedderOf(canvas)->GetParent(), own);
        EXPECT_EQ(EmbedderOf(canvas)->Pos(), 0);
        EXPECT_EQ(own->length(), 1);
        EXPECT_EQ(FigureText::HorzAlign(text.sheet(), own), 2) << "the figure's paragraph is centred";

        history.UndoLast();
        EXPECT_EQ(text.Lines().size(), 2u);
        EXPECT_EQ(canvas->GetWrapMode(), 3u);
        ASSERT_NE(AnchorOf(canvas), nullptr);
        EXPECT_EQ(AnchorOf(canvas)->GetParent(), text.paras[0]);
        EXPECT_EQ(AnchorOf(canvas)->Pos(), 1);
        EXPECT_EQ(AnchorOf(canvas)->GetCanvas(), canvas);
    }
}

// A wrapped figure alone in its paragraph: the emptied paragraph gives way to its next
// neighbour (the anchor goes to its start), or without one to its previous (to its end).
TEST(CanvasFigures, AnEmptiedParagraphGivesWayToItsNeighbour)
{
    {
        FigureText text(3);
        auto* lone = new esPara();
        text.table->GetFirstCell()->Insert(lone, text.paras[1], 1);
        esCanvas* canvas = text.Place(new esEmbedder(), 0, 0, 0);
        // Move the figure into the lone paragraph.
        text.paras[0]->DeleteForRange(0, 1, 0);
        lone->AddChrObj(EmbedderOf(canvas), 0, nullptr);
        FigureText::Settle(canvas);
        FigureHistory history(text.sheet());
        canvas->ChangeFitureLayout(0, text.sheet());
        EXPECT_EQ(text.Lines().size(), 3u) << "the empty paragraph went";
        ASSERT_NE(AnchorOf(canvas), nullptr);
        EXPECT_EQ(AnchorOf(canvas)->GetParent(), text.paras[2]);
        EXPECT_EQ(AnchorOf(canvas)->Pos(), 0);
        history.UndoLast();
        EXPECT_EQ(text.Lines().size(), 4u);
        EXPECT_EQ(EmbedderOf(canvas) ? EmbedderOf(canvas)->GetCanvas() : nullptr, canvas);
    }
    {
        FigureText text(2);
        auto* lone = new esPara();
        text.table->GetFirstCell()->Append(lone);
        esCanvas* canvas = text.Place(new esEmbedder(), 0, 0, 0);
        text.paras[0]->DeleteForRange(0, 1, 0);
        lone->AddChrObj(EmbedderOf(canvas), 0, nullptr);
        FigureText::Settle(canvas);
        FigureHistory history(text.sheet());
        canvas->ChangeFitureLayout(1, text.sheet());
        EXPECT_EQ(text.Lines().size(), 2u);
        ASSERT_NE(AnchorOf(canvas), nullptr);
        EXPECT_EQ(AnchorOf(canvas)->GetParent(), text.paras[1]);
        EXPECT_EQ(AnchorOf(canvas)->Pos(), 2) << "at the end of the previous paragraph";
    }
}

// An in-line figure stays in line: kind 2 takes it out of its text into a paragraph of its own
// before it; a second kind 2 moves that paragraph before its visible neighbour; undo moves it
// back. At the end of the text kind 3 finds no neighbour and changes nothing.
TEST(CanvasFigures, AnInLineFigureMovesToAParagraphOfItsOwnAndPastItsNeighbour)
{
    std::vector<esTextLine*> lines;
    {
        FigureText text(3);
        esCanvas* canvas = text.InLine(1, 2);
        FigureHistory history(text.sheet());
        canvas->ChangeFitureLayout(2, text.sheet());
        lines = text.Lines();
        ASSERT_EQ(lines.size(), 4u);
        esTextLine* own = lines[1];
        EXPECT_EQ(lines[0], text.paras[0]);
        EXPECT_EQ(lines[2], text.paras[1]);
        EXPECT_EQ(text.paras[1]->length(), 2);
        ASSERT_NE(EmbedderOf(canvas), nullptr);
        EXPECT_EQ(EmbedderOf(canvas)->GetParent(), own);
        EXPECT_EQ(FigureText::HorzAlign(text.sheet(), own), 2);

        history.undo.EndUndoSet(0, nullptr);
        history.undo.BeginUndoSet(1);
        FigureText::Settle(canvas);
        canvas->ChangeFitureLayout(2, text.sheet());
        lines = text.Lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], own) << "moved before its neighbour";
        EXPECT_EQ(lines[1], text.paras[0]);
        EXPECT_EQ(EmbedderOf(canvas)->GetParent(), own);
        history.UndoLast();
        lines = text.Lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1], own) << "back between its neighbours";
        EXPECT_EQ(lines[0], text.paras[0]);
    }

    // Alone in the last paragraph: nothing after it to pass.
    FigureText last(2);
    esCanvas* end = last.InLine(1, 2);
    FigureHistory second(last.sheet());
    end->ChangeFitureLayout(3, last.sheet());
    lines = last.Lines();
    ASSERT_EQ(lines.size(), 3u) << "a paragraph of its own after its text";
    FigureText::Settle(end);
    const int before = second.Count();
    end->ChangeFitureLayout(3, last.sheet());
    EXPECT_EQ(last.Lines(), lines);
    EXPECT_EQ(second.Count(), before) << "nothing recorded";
}

// The commands need a figure in text that is laid out, and a kind they know; kind 4 toggles the
// frame between margins and a border rectangle and leaves a custom outline alone.
TEST(CanvasFigures, QuickLayoutRefusalsAndTheFrameToggle)
{
    FigureText text(2);
    esCanvas* canvas = text.InLine(0, 1);
    FigureHistory history(text.sheet());
    canvas->ChangeFitureLayout(5, text.sheet());
    EXPECT_EQ(history.Count(), 0);
    canvas->SetModifiedFlags(0);
    canvas->ChangeFitureLayout(0, text.sheet());
    EXPECT_EQ(canvas->GetWrapMode(), 0u) << "a modified canvas is laid out first";
    auto* loose = new esCanvas(1000, 1000);
    text.page->GetCanvasList()->Append(loose);
    FigureText::Settle(loose);
    loose->ChangeFitureLayout(0, text.sheet());
    EXPECT_EQ(loose->GetWrapMode(), 0u) << "a free canvas";
    EXPECT_EQ(history.Count(), 0);

    std::vector<std::string> log;
    canvas->AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    FigureText::Settle(canvas);
    ASSERT_EQ(canvas->GetFrameType(), 1);
    canvas->ChangeFitureLayout(4, text.sheet());
    EXPECT_EQ(canvas->GetFrameType(), 0);
    FigureText::Settle(canvas);
    canvas->ChangeFitureLayout(4, text.sheet());
    EXPECT_EQ(canvas->GetFrameType(), 1);
    history.UndoLast();
    EXPECT_EQ(canvas->GetFrameType(), 1);
}

// Property 514 is the embedder's vertical mode: reported only for an embedded canvas, written
// with undo.
TEST(CanvasFigures, TheEmbeddersVerticalModeIsACanvasProperty)
{
    FigureText text(2);
    esCanvas* canvas = text.InLine(0, 1);
    EmbedderOf(canvas)->SetVertMode(-6);
    {
        esPropManager bag(text.sheet());
        canvas->LoadProp(&bag, 0x20000000);
        esPropGroup* g = bag.FindGroup(512);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->Find(514), nullptr);
        EXPECT_EQ(g->Find(514)->GetIntValue(), -6);
    }
    FigureHistory history(text.sheet());
    {
        esPropManager bag(text.sheet());
        canvas->LoadProp(&bag, 0x20000000);
        esPropItem* item = bag.FindGroup(512)->Find(514);
        item->SetValue(3);
        item->SetModifyState(0);
        canvas->SaveProp(&bag, 0x20000000);
    }
    EXPECT_EQ(EmbedderOf(canvas)->GetVertMode(), 3);
    history.UndoLast();
    EXPECT_EQ(EmbedderOf(canvas)->GetVertMode(), -6);

    esCanvas* wrapped = text.Wrapped(1, 0);
    esPropManager bag(text.sheet());
    wrapped->LoadProp(&bag, 0x20000000);
    ASSERT_NE(bag.FindGroup(512), nullptr);
    EXPECT_EQ(bag.FindGroup(512)->Find(514), nullptr) << "an anchored canvas has no vertical mode";
}

// Changing the wrap mode in the properties without a quick-layout kind: the figure leaves the
// text and the page table places it again, anchored near it or in line under its centre; a move
// out and back leaves one host holding the canvas.
TEST(CanvasFigures, AFigureMovedBetweenInLineAndWrappedIsPlacedByItsTable)
{
    FigureText text(4);
    esCanvas* canvas = text.InLine(1, 1);
    text.Relayout();
    FigureText::Settle(canvas);
    FigureHistory history(text.sheet());
    const auto setWrap = [&](int wrap)
    {
        esPropManager bag(text.sheet());
        canvas->LoadProp(&bag, 0x10000000);
        esPropItem* item = bag.FindGroup(256)->Find(257);
        item->SetValue(wrap);
        item->SetModifyState(0);
        canvas->SaveProp(&bag, 0x10000000);
    };
    // The hosts standing in the text: anchors and embedders.
    const auto hosts = [&](WORD type)
    {
        int n = 0;
        for (esPara* p : text.paras)
            for (int i = 0; i < p->length(); i++)
                if (esChrObj* o = p->GetChrObj(i); o && o->type() == type) n++;
        return n;
    };
    setWrap(5);
    EXPECT_EQ(canvas->GetWrapMode(), 5u);
    ASSERT_NE(AnchorOf(canvas), nullptr) << "anchored again by the page table";
    EXPECT_EQ(canvas->GetEmbedder(), nullptr);
    EXPECT_NE(AnchorOf(canvas)->GetParent(), nullptr);
    EXPECT_EQ(hosts(64), 0) << "the embedder left";
    EXPECT_EQ(hosts(129), 1);

    text.Relayout();
    FigureText::Settle(canvas);
    setWrap(0);
    EXPECT_EQ(canvas->GetWrapMode(), 0u);
    ASSERT_NE(EmbedderOf(canvas), nullptr) << "in line under its centre";
    EXPECT_EQ(canvas->GetAnchor(), nullptr);
    EXPECT_EQ(EmbedderOf(canvas)->GetCanvas(), canvas);
    EXPECT_EQ(hosts(64), 1);
    EXPECT_EQ(hosts(129), 0);

    // Back through the history: the first embedder holds the canvas again.
    history.UndoLast();
    EXPECT_EQ(canvas->GetWrapMode(), 0u);
    ASSERT_NE(EmbedderOf(canvas), nullptr);
    EXPECT_EQ(EmbedderOf(canvas)->GetParent(), text.paras[1]);
    EXPECT_EQ(hosts(64), 1);
    EXPECT_EQ(hosts(129), 0);
}

// A dragged anchored canvas is tied to the text nearest it on the page the user looks at; it
// needs an open history.
TEST(CanvasFigures, ADraggedAnchoredCanvasIsTiedToTheTextNearIt)
{
    FigureText text(8);
    esCanvas* canvas = text.Wrapped(1, 0, 5);
    text.Relayout();
    FigureText::Settle(canvas);
    esCvsAnchor* anchor = AnchorOf(canvas);
    EXPECT_EQ(anchor->ResetPostion(), FALSE) << "no history";
    auto* row = static_cast<esParaRow*>(text.paras[6]->GetFirstRow());
    ASSERT_NE(row, nullptr);
    zRect rect;
    ASSERT_NE(row->GetRectOnPage(rect, 0), nullptr);
    const zRect outline = canvas->GetOutlineRect();
    canvas->SetOffset(canvas->offx() + rect.left + 300 - outline.left,
                      canvas->offy() + rect.top + 10 - outline.top);
    FigureText::Settle(canvas);
    FigureHistory history(text.sheet());
    ASSERT_EQ(anchor->ResetPostion(), TRUE);
    EXPECT_EQ(anchor->GetParent(), text.paras[6]);
    EXPECT_EQ(text.paras[1]->length(), 2);
    history.UndoLast();
    EXPECT_EQ(anchor->GetParent(), text.paras[1]) << "and back";
}

// The hosts own their canvases: a host leaving without undo takes its canvas along, and the
// page's list lets a canvas in text go with its host whichever goes first.
TEST(CanvasFigures, HostsOwnTheirCanvases)
{
    {
        FigureText text(2);
        esCanvas* canvas = text.InLine(0, 1);
        ASSERT_EQ(text.page->GetCanvasList()->GetLast(), canvas);
        text.paras[0]->DeleteForRange(1, 2, 1);
        EXPECT_NE(text.page->GetCanvasList()->GetLast(), canvas) << "gone with its embedder";
        text.Wrapped(1, 1);
    }
    {
        auto list = std::make_unique<esCanvasList>();
        auto* canvas = new esCanvas(100, 100);
        list->Append(canvas);
        auto anchor = std::make_unique<esCvsAnchor>();
        anchor->SetCanvas(canvas);
        list.reset();
        EXPECT_EQ(anchor->GetCanvas(), canvas) << "the list let it go";
        EXPECT_EQ(canvas->GetParent(), nullptr);
    }
}
