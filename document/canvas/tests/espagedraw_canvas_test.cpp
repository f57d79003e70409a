// The layers a page adds to a paper in the editing view: its canvases in their order with the
// edited one on top, the text area's outline while a text page's own canvas is edited, the
// bookmarks collected and drawn last, the presenter's ink, and a colour scheme being tried out.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/core/epgeometry.h"
#include "document/core/espagerender.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/layout/esmarkarray.h"
#include "document/layout/estmplmark.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/shapeprobe.h"
#include "document/style/escolorscheme.h"
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using shapeprobe::Probe;

namespace
{
// A drawing page that holds canvases.
class CanvasGrapPage : public esGrapPage
{
public:
    CanvasGrapPage() { canvases.Initialize(this); }
    esCanvasList* GetCanvasList() override { return &canvases; }
    esCanvasList canvases;
};

// The log without the translations the probes note (the paper's corner moves them all alike).
std::vector<std::string> Plain(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& e : log) out.push_back(e.substr(0, e.find(" dx=")));
    return out;
}

// A shape that notes the colour scheme it is drawn with.
class SchemeProbe : public Probe
{
public:
    using Probe::Probe;
    void Draw(esRender* render) override { seen = render->GetColorScheme(); }
    const esColorScheme* seen = nullptr;
};

// A document whose first page came with it, and a second page of the test's own after it (paper
// 1), laid out; a 96-dpi bitmap of an A4 paper to draw into.
struct CanvasDrawn
{
    explicit CanvasDrawn(esDocPage* second) : doc(nullptr), page(second)
    {
        first = doc.InitFirstPage(ES_KIND_WRITING);
        doc.get_ppl()->Add(page);
        page->SetFmtPage(first->GetFmtPageIndex(), 0);
        page->Initialize(doc.GetStyleSheet());
        doc.get_ppl()->RecalcLayoutPages();
        float sx, sy;
        epCalcScaleXY(sx, sy, 96, 96, 100);
        bitmap = std::make_unique<Gdiplus::Bitmap>(793, 1122, Gdiplus::PixelFormat32bppARGB);
        graphics = std::make_unique<eg_graphics::egGraphics>(bitmap.get(), 1, 1);
        render = std::make_unique<esPageRender>(graphics.get(), doc.GetStyleSheet(), sx, sy);
    }
    // Paper 1 drawn in page mode mode, the paper's corner at the bitmap's.
    void Draw(int mode)
    {
        const tag_EPPAPER* paper = doc.get_ppl()->GetPaper(1);
        graphics->BeginDraw();
        const UINT state = graphics->Save();
        graphics->TranslateTransform((float)-paper->rcPaper.left, (float)-paper->rcPaper.top);
        graphics->Clear(Gdiplus::Color(0xFFFFFFFF));
        esPageDrawInfo info(1, nullptr);
        info.m_nPageMode = mode;
        doc.get_ppl()->OnDrawPage(render.get(), &info);
        graphics->Restore(state);
        graphics->EndDraw();
    }
    // The editing view with the page's G page active.
    void Editing()
    {
        render->SetDrawMode(1);
        render->SetModeFlags(render->GetModeFlags() | ES_MODE_EDIT);
        render->SetActiveGPage(page->GetStartGPage());
        doc.get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
    }
    DWORD At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetValue();
    }
    esDocument doc;
    esDocPage* first = nullptr;
    esDocPage* page;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<eg_graphics::egGraphics> graphics;
    std::unique_ptr<esPageRender> render;
};
} // namespace

TEST(PageCanvasDrawing, ADrawingPageDrawsItsCanvasesInOrderWithTheEditedOneOnTop)
{
    std::vector<std::string> log;
    auto* page = new CanvasGrapPage;
    CanvasDrawn d(page);
    auto* a = new esCanvas(4000, 4000);
    auto* b = new esCanvas(4000, 4000);
    page->canvases.Append(a);
    page->canvases.Append(b);
    page->canvases.GetFirst()->AddItem(new Probe(&log, "own", {0, 0, 100, 100}), 1);
    a->AddItem(new Probe(&log, "a", {0, 0, 100, 100}), 1);
    b->AddItem(new Probe(&log, "b", {0, 0, 100, 100}), 1);

    d.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own", "draw a", "draw b"}));

    log.clear();
    d.Editing();
    a->SetActive();
    d.render->SetActiveCanvas(a);
    d.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own", "draw b", "draw a"}));

    // The page's own layer is never lifted over the others.
    log.clear();
    page->canvases.GetFirst()->SetActive();
    d.render->SetActiveCanvas(page->canvases.GetFirst());
    d.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own", "draw a", "draw b"}));
}

TEST(PageCanvasDrawing, ATextPageWhoseOwnCanvasIsEditedOutlinesItsTextAreaInsteadOfItsText)
{
    std::vector<std::string> log;
    auto* page = new canvastest::CanvasPage;
    CanvasDrawn d(page);
    page->canvases.GetFirst()->AddItem(new Probe(&log, "own", {0, 0, 100, 100}), 1);
    d.Editing();
    d.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own"}));
    EXPECT_EQ(d.render->GetShowFlags() & 0xA00000, 0u) << "the text draws, not the outline";

    // Mode 1 edits the page's own canvas: the text area's dashed outline on its left edge.
    log.clear();
    d.render->SetActiveCanvas(page->canvases.GetFirst());
    d.Draw(1);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own"}));
    // The outline's bits go to the show flags, where the guide pens look for them.
    EXPECT_EQ(d.render->GetShowFlags() & 0xA00000, 0xA00000u);
    const tag_EPPAPER* paper = d.doc.get_ppl()->GetPaper(1);
    float sx, sy;
    epCalcScaleXY(sx, sy, 96, 96, 100);
    const RECT area = static_cast<esTextPage*>(page)->GetTopTable()->GetClientRect();
    const int x = (int)((area.left - paper->rcPaper.left) * sx);
    int orange = 0;
    for (int y = (int)((area.top - paper->rcPaper.top) * sy) + 2; y < 600; y++)
        for (int dx = -1; dx <= 1; dx++)
        {
            const DWORD c = d.At(x + dx, y);
            if (((c >> 16) & 0xFF) > 0xF0 && ((c >> 8) & 0xFF) > 0xA0 && (c & 0xFF) < 0xD0) orange++;
        }
    EXPECT_GT(orange, 50) << "dashes along the text area's left edge";

    // In mode 0 the page's canvas is not the one edited, even while the render names it.
    d.render->SetModeFlags(d.render->GetModeFlags() & ~(DWORD)0xA00000);
    d.Draw(0);
    EXPECT_EQ(d.render->GetModeFlags() & 0xA00000, 0u);
}

TEST(PageCanvasDrawing, BookmarksOfThePageAreDrawnLastOnlyWhenTheViewAsksForThem)
{
    auto* page = new canvastest::CanvasPage;
    CanvasDrawn d(page);
    esTmplBookMark mark(1);
    d.doc.get_ppl()->RegisterBookmark(&mark);
    mark.ResetPagePositon(page, 0, POINT{20000, 20000});
    mark.ResetMarkShape(4000);
    const tag_EPPAPER* paper = d.doc.get_ppl()->GetPaper(1);
    float sx, sy;
    epCalcScaleXY(sx, sy, 96, 96, 100);
    // Inside the flag's upper band, left of its foot.
    const int x = (int)((20000 - 1500 - paper->rcPaper.left) * sx);
    const int y = (int)((20000 - 3000 - paper->rcPaper.top) * sy);

    d.Editing();
    d.Draw(0);
    EXPECT_EQ(d.At(x, y), 0xFFFFFFFFu) << "no marks without the view's bookmark flag";

    d.render->SetModeFlags(d.render->GetModeFlags() | 0x20000000);
    d.Draw(0);
    const DWORD c = d.At(x, y);
    EXPECT_GT(c & 0xFF, (c >> 16) & 0xFF) << std::hex << c << ": the blue flag";

    // A mark on another page stays out.
    mark.ResetPagePositon(d.first, 0, POINT{20000, 20000});
    d.Draw(0);
    EXPECT_EQ(d.At(x, y), 0xFFFFFFFFu);
    d.doc.get_ppl()->GetBookMarks()->Unregister(&mark);
}

TEST(PageCanvasDrawing, TheInkOfThePapersGPageIsDrawnAfterTheContentAndLoadsInModeZero)
{
    std::vector<std::string> log;
    auto* page = new CanvasGrapPage;
    CanvasDrawn d(page);
    page->canvases.GetFirst()->AddItem(new Probe(&log, "own", {0, 0, 100, 100}), 1);
    page->MakeTraceBox(page->GetStartGPage())->AddItem(new Probe(&log, "ink", {0, 0, 100, 100}));
    page->MakeTraceBox(page->GetStartGPage() + 1)->AddItem(new Probe(&log, "other ink", {0, 0, 100, 100}));
    d.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own", "draw ink"}));

    log.clear();
    elfPage scene(d.doc.get_ppl());
    scene.SetPPage(1);
    d.doc.get_ppl()->LoadElfPage(&scene, 0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"load own", "load ink"}));
}

TEST(PageCanvasDrawing, ASchemeTriedOutShowsOnTheActivePaperOfTheEditingViewOnly)
{
    std::vector<std::string> log;
    auto* page = new CanvasGrapPage;
    CanvasDrawn d(page);
    auto* probe = new SchemeProbe(&log, "s", {0, 0, 100, 100});
    page->canvases.GetFirst()->AddItem(probe, 1);
    esColorScheme tried;
    d.doc.SetCurPageScheme(&tried);

    d.Draw(0);
    EXPECT_NE(probe->seen, &tried) << "not in the editing view";
    EXPECT_NE(probe->seen, nullptr) << "the master's scheme";

    d.Editing();
    d.Draw(0);
    EXPECT_EQ(probe->seen, &tried);

    d.doc.get_ppl()->SetActiveGPage(d.first->GetStartGPage(), 0);
    d.Draw(0);
    EXPECT_NE(probe->seen, &tried) << "paper 1 is not the active paper";
    d.doc.get_ppl()->SetActiveGPage(d.page->GetStartGPage(), 0);
    d.Draw(0);
    EXPECT_NE(d.render->GetColorScheme(), &tried) << "the render's own scheme comes back after the paper";
    d.doc.SetCurPageScheme(nullptr);
}

// The pages' own lists draw as the test lists above do: a drawing page's canvases in order, and
// a text page's canvas being edited (a figure of its text) over the text by its text frame.
TEST(PageCanvasDrawing, PagesDrawTheCanvasesOfTheirOwnLists)
{
    std::vector<std::string> log;
    auto* grap = new esGrapPage;
    CanvasDrawn d(grap);
    auto* floating = new esCanvas(4000, 4000);
    grap->GetCanvasList()->Append(floating);
    grap->GetFixedCanvas()->AddItem(new Probe(&log, "own", {0, 0, 100, 100}), 1);
    floating->AddItem(new Probe(&log, "float", {0, 0, 100, 100}), 1);
    d.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own", "draw float"}));

    log.clear();
    auto* text = new esTextPage;
    CanvasDrawn t(text);
    auto* figure = new esCanvas(4000, 4000);
    text->GetCanvasList()->Append(figure);
    text->GetCanvasList()->GetFirst()->AddItem(new Probe(&log, "own", {0, 0, 100, 100}), 1);
    figure->AddItem(new Probe(&log, "figure", {0, 0, 100, 100}), 1);
    t.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own"})) << "a figure of the text is not the page's to draw";

    log.clear();
    t.Editing();
    figure->SetActive();
    t.render->SetActiveCanvas(figure);
    t.Draw(0);
    EXPECT_EQ(Plain(log), (std::vector<std::string>{"draw own", "draw figure"})) << "the edited figure over the text";
}

// The text frame hands the bookmarks of the local page it draws to the caller's array.
TEST(PageCanvasDrawing, TheTextFrameCollectsTheBookmarksOfItsPage)
{
    auto* page = new esTextPage;
    CanvasDrawn d(page);
    esTmplBookMark here(1), later(2);
    d.doc.get_ppl()->RegisterBookmark(&here);
    d.doc.get_ppl()->RegisterBookmark(&later);
    here.ResetPagePositon(page, 0, POINT{20000, 20000});
    later.ResetPagePositon(page, 1, POINT{20000, 20000});
    esMarkArray marks;
    d.graphics->BeginDraw();
    page->GetTopTable()->DrawPage(d.render.get(), 0, &marks, nullptr);
    d.graphics->EndDraw();
    ASSERT_EQ(marks.GetCount(), 1);
    EXPECT_EQ(marks.GetAt(0), &here);
    page->GetTopTable()->DrawPage(d.render.get(), 0, &marks, nullptr);
    EXPECT_EQ(marks.GetCount(), 1) << "once";
    d.doc.get_ppl()->GetBookMarks()->Unregister(&here);
    d.doc.get_ppl()->GetBookMarks()->Unregister(&later);
}
