// Drawing outside WM_PAINT: the view snapshot renders once until released and copies the area
// asked for; the view agent's snapshot is its painted picture; an off-screen render starts each
// frame from the snapshot, so a rubber band drawn in one frame is gone in the next. And the
// overlays the page drawing adds over the active page.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>
#include <gdiplus.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/agents/epviewmap.h"
#include "app/shell/epapp.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/segments/esrefline.h"
#include "platform/testing/uidriver.h"
#include "document/tables/esframetable.h"
#include "document/testing/canvaspage_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// A picture of 100 x 80 with one colour left of x = 50 and another right of it; counts renders.
class CountingCopy : public epBaseViewCopy
{
public:
    void RenderView(CDC* dc) override
    {
        ++renders;
        RECT left{0, 0, 50, 80}, right{50, 0, 100, 80};
        HBRUSH a = ::CreateSolidBrush(leftColour), b = ::CreateSolidBrush(RGB(0, 0, 200));
        ::FillRect(dc->GetSafeHdc(), &left, a);
        ::FillRect(dc->GetSafeHdc(), &right, b);
        ::DeleteObject(a);
        ::DeleteObject(b);
    }
    void GetViewRect(RECT* rect) override { *rect = RECT{0, 0, 100, 80}; }
    int renders = 0;
    COLORREF leftColour = RGB(200, 0, 0);
};

DWORD Rgb(DWORD argb)
{
    return argb & 0xFFFFFF;
}
} // namespace

// Two copies without a release render once; the area's top-left lands at the target's (0, 0);
// after a release the next copy renders the picture again.
TEST(ViewSnapshot, RendersOnceUntilReleasedAndCopiesTheAreaToTheTargetsCorner)
{
    CountingCopy copy;
    testsupport::DibSurface target(60, 40);
    const RECT area{30, 10, 90, 50};
    EXPECT_FALSE(copy.HasPicture());
    copy.Draw(target.dc(), &area);
    copy.Draw(target.dc(), &area);
    EXPECT_EQ(copy.renders, 1);
    EXPECT_TRUE(copy.HasPicture());
    EXPECT_EQ(Rgb(target.Pixel(0, 0)), 0xC80000u) << "x 30 of the picture";
    EXPECT_EQ(Rgb(target.Pixel(19, 20)), 0xC80000u);
    EXPECT_EQ(Rgb(target.Pixel(20, 20)), 0x0000C8u) << "x 50 of the picture";

    copy.leftColour = RGB(0, 150, 0);
    copy.Draw(target.dc(), &area);
    EXPECT_EQ(Rgb(target.Pixel(0, 0)), 0xC80000u) << "the cached picture";
    copy.Release();
    EXPECT_FALSE(copy.HasPicture());
    copy.Draw(target.dc(), &area);
    EXPECT_EQ(copy.renders, 2);
    EXPECT_EQ(Rgb(target.Pixel(0, 0)), 0x009600u);
}

namespace
{
// One editor view on three writing pages at zoom 50.
class ViewSnapshotOfPages : public ::testing::Test, protected viewtest::AgentOnView
{
protected:
    ViewSnapshotOfPages()
    {
        ShowWritingPages(3);
        AttachAgent(50);
    }
    ~ViewSnapshotOfPages() override { epViewCaret::Release(); }

    // Pixels of the header and footer band's colour around the band's line: on the line, and
    // where the tab hangs below it or stands above it.
    struct BandSeen
    {
        int line, below, above;
    };

    // A header and a footer of both kinds on the page.
    void AddHeadersAndFooters(esDocPage* page)
    {
        for (int kind : {0, 1})
        {
            ASSERT_NE(page->CreateHF(1, doc->GetStyleSheet(), kind), nullptr);
            ASSERT_NE(page->CreateHF(0, doc->GetStyleSheet(), kind), nullptr);
        }
    }

    // Where the header's (mode 2) or footer's (mode 3) band line lies on the active page: the
    // text area's edge, or the frame's edge where the frame reaches past it. paper is the page's
    // paper.
    LONG BandLineY(esDocPage* page, int mode, RECT* paper)
    {
        esFrameTable* table = mode == 2 ? page->GetHeader(-1) : page->GetFooter(-1);
        RECT text;
        agent.GetVolume()->GetPageRect(-1, &text, 0);
        agent.GetVolume()->GetPageRect(-1, paper, 1);
        const RECT bounds = table->GetBounds();
        return mode == 2 ? std::max(text.top, bounds.bottom) : std::min(text.bottom, bounds.top);
    }

    // left: the band line's left end on the paper, in client points. The tab lies 30 pixels from
    // the paper's left, 19 deep.
    BandSeen CountBand(const testsupport::DibSurface& s, POINT left) const
    {
        const COLORREF c = xVisualManager::GetInstance()->GetColor(12);
        const DWORD band = (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
        auto count = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int yy = std::max(y0, 0); yy < std::min<int>(y1, client.bottom); yy++)
                for (int x = std::max(x0, 0); x < std::min<int>(x1, client.right); x++)
                    n += Rgb(s.Pixel(x, yy)) == band;
            return n;
        };
        return BandSeen{count(left.x + 100, left.y - 2, left.x + 140, left.y + 3),
                        count(left.x + 34, left.y + 5, left.x + 60, left.y + 16),
                        count(left.x + 34, left.y - 16, left.x + 60, left.y - 5)};
    }

    // Below zoom 50 the band is a line only; from 50 the header's tab hangs below its line and
    // the footer's stands above.
    static void ExpectBandTabs(const BandSeen& header49, const BandSeen& header50, const BandSeen& footer50)
    {
        EXPECT_GT(header49.line, 0);
        EXPECT_EQ(header49.below + header49.above, 0) << "no tab below zoom 50";
        EXPECT_GT(header50.line, 0);
        EXPECT_GT(header50.below, 0) << "the header's tab hangs below";
        EXPECT_EQ(header50.above, 0);
        EXPECT_GT(footer50.line, 0);
        EXPECT_GT(footer50.above, 0) << "the footer's tab stands above";
        EXPECT_EQ(footer50.below, 0);
    }
};
} // namespace

// The agent's snapshot is the picture its painting makes, and a paint releases it.
TEST_F(ViewSnapshotOfPages, TheSnapshotIsThePaintedPictureAndAPaintReleasesIt)
{
    testsupport::DibSurface painted(client.right, client.bottom), copied(client.right, client.bottom);
    viewtest::Paint(agent, painted);
    agent.GetViewMap()->Draw(copied.dc(), &client);
    EXPECT_TRUE(agent.GetViewMap()->HasPicture());
    int differing = 0;
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3)
            differing += Rgb(painted.Pixel(x, y)) != Rgb(copied.Pixel(x, y));
    EXPECT_EQ(differing, 0);
    EXPECT_GT(copied.CountNot(copied.Pixel(2, 2)), 1000) << "pages over the background";
    copied.SavePng(testsupport::OutputDir() + "/view_snapshot.png");

    viewtest::Paint(agent, painted);
    EXPECT_FALSE(agent.GetViewMap()->HasPicture()) << "released by the paint";
}

// Each off-screen frame starts from the snapshot: the band of the first frame is gone from the
// window after the second, which shows its own.
TEST_F(ViewSnapshotOfPages, AnOffScreenRenderDrawnTwiceShowsOnlyTheSecondBand)
{
    HWND hwnd = view->GetSafeHwnd();
    const COLORREF band = RGB(10, 200, 30);
    auto frame = [&](RECT r) {
        epPageRenderEx render(&agent);
        ASSERT_NE(render.GetDC(), nullptr);
        HBRUSH brush = ::CreateSolidBrush(band);
        // The band in pixels, whatever mapping the render set.
        HDC hdc = render.GetDC()->GetSafeHdc();
        const int saved = ::SaveDC(hdc);
        ::SetMapMode(hdc, MM_TEXT);
        ::SetViewportOrgEx(hdc, 0, 0, nullptr);
        ::SetWindowOrgEx(hdc, 0, 0, nullptr);
        ::FillRect(hdc, &r, brush);
        ::RestoreDC(hdc, saved);
        ::DeleteObject(brush);
    };
    const RECT first{20, 20, 60, 40}, second{200, 100, 260, 130};
    frame(first);
    ui::Image one = session.Snapshot(hwnd);
    EXPECT_EQ(Rgb(one.Pixel(30, 30)), 0x0AC81Eu);
    frame(second);
    ui::Image two = session.Snapshot(hwnd);
    EXPECT_EQ(Rgb(two.Pixel(230, 110)), 0x0AC81Eu) << "the second band";
    testsupport::DibSurface snapshot(client.right, client.bottom);
    agent.GetViewMap()->Draw(snapshot.dc(), &client);
    EXPECT_EQ(Rgb(two.Pixel(30, 30)), Rgb(snapshot.Pixel(30, 30))) << "the first band is gone";
    EXPECT_NE(Rgb(snapshot.Pixel(30, 30)), 0x0AC81Eu);
    two.SavePng(testsupport::OutputDir() + "/view_rubber_band.png");
}

// The margin marks of the active page: none at zoom 29, drawn from zoom 30 up. The marks stand
// at the text area's corners and reach out into the paper's margin.
TEST_F(ViewSnapshotOfPages, MarginMarksShowFromZoomThirty)
{
    auto marks = [&](int zoom) {
        agent.SetZoom(zoom);
        agent.LayoutPages();
        testsupport::DibSurface s(client.right, client.bottom);
        viewtest::Paint(agent, s);
        // Left of the text area's top-left corner, along its top edge.
        const POINT corner = agent.DocToClient(POINT{0, 0}, -1);
        const DWORD paper = s.Pixel(corner.x - 6, corner.y + 6);
        int count = 0;
        for (int y = corner.y - 1; y <= corner.y + 1; y++)
            for (int x = corner.x - 7; x <= corner.x - 2; x++)
                count += Rgb(s.Pixel(x, y)) != Rgb(paper);
        s.SavePng(testsupport::OutputDir() + "/view_margins_" + std::to_string(zoom) + ".png");
        return count;
    };
    EXPECT_EQ(marks(29), 0) << "below the overlay zoom";
    EXPECT_GT(marks(30), 0);
    EXPECT_GT(marks(100), 0);
}

// The origin arrows of the active canvas's reference lines, at the custom origin: with
// "AutoHideGrid" on they wait for an active object or tool; the x arrow points right, or left with bit 0x80 of the option word;
// the y arrow down, or up with bit 0x40.
TEST_F(ViewSnapshotOfPages, OriginArrowsFollowTheirReversedBits)
{
    esPageList* list = doc->get_ppl();
    esRefLine* lines = list->GetRefLine();
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(lines->GetCanvas(), nullptr);
    agent.SetZoom(100);
    agent.LayoutPages();
    const POINT origin{3000, 4000};
    lines->SetOrigin((float)origin.x, (float)origin.y);
    const int hide = epAutoHideGrid;
    // Strongly blue pixels (the x arrow head) and red ones (the y arrow head) on each side of the
    // origin; the faint axis lines cross the whole view.
    struct Sides
    {
        int right, left, below, above;
    };
    auto draw = [&](DWORD bits) {
        lines->SetRefLine(ES_REFLINE_ARROWS | ES_REFLINE_ORG_CUSTOM | bits);
        testsupport::DibSurface s(client.right, client.bottom);
        viewtest::Paint(agent, s);
        const POINT o = agent.DocToClient(origin, -1);
        auto count = [&](int x0, int y0, int x1, int y1, bool blue) {
            int n = 0;
            for (int y = std::max(y0, 0); y < std::min<int>(y1, client.bottom); y++)
                for (int x = std::max(x0, 0); x < std::min<int>(x1, client.right); x++)
                {
                    const DWORD p = s.Pixel(x, y);
                    const int r = (p >> 16) & 0xFF, b = p & 0xFF;
                    n += blue ? (b > r + 120) : (r > b + 120);
                }
            return n;
        };
        // The arrow heads lie 64 to 80 pixels out at zoom 100.
        Sides sides{count(o.x + 60, o.y - 8, o.x + 84, o.y + 8, true), count(o.x - 84, o.y - 8, o.x - 60, o.y + 8, true),
                    count(o.x - 8, o.y + 60, o.x + 8, o.y + 84, false), count(o.x - 8, o.y - 84, o.x + 8, o.y - 60, false)};
        s.SavePng(testsupport::OutputDir() + "/view_arrows_" + std::to_string(bits) + ".png");
        return sides;
    };
    epAutoHideGrid = 1;
    Sides hidden = draw(0);
    EXPECT_EQ(hidden.right + hidden.left + hidden.below + hidden.above, 0) << "hidden until something is active";
    epAutoHideGrid = 0;
    Sides plain = draw(0);
    EXPECT_GT(plain.right, 0);
    EXPECT_EQ(plain.left, 0);
    EXPECT_GT(plain.below, 0);
    EXPECT_EQ(plain.above, 0);
    Sides flipped = draw(ES_REFLINE_X_REVERSED | ES_REFLINE_Y_REVERSED);
    EXPECT_EQ(flipped.right, 0);
    EXPECT_GT(flipped.left, 0);
    EXPECT_EQ(flipped.below, 0);
    EXPECT_GT(flipped.above, 0);
    epAutoHideGrid = hide;
}

// The band of an edited header: at zoom 49 only the line, from zoom 50 the tab with its label,
// hanging below the line; a footer's tab stands above its line, drawn on the page's frame as the
// page drawing sets it up in those modes.
TEST_F(ViewSnapshotOfPages, TheHeaderBandShowsItsTabFromZoomFiftyBelowTheLineAndAFootersAbove)
{
    esPageList* list = doc->get_ppl();
    esDocPage* page = list->GetActivePage();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(AddHeadersAndFooters(page));
    ASSERT_NE(page->GetHeader(-1), nullptr);
    ASSERT_NE(page->GetFooter(-1), nullptr);
    auto draw = [&](int mode, int zoom) -> BandSeen {
        agent.SetZoom(zoom);
        agent.LayoutPages();
        testsupport::DibSurface s(client.right, client.bottom);
        s.Fill(0xFFFFFFFF);
        {
            // The active page's frame, as the page drawing sets it up.
            eg_gui::GDC gdc(s.dc());
            esPageRender render(&gdc, doc->GetStyleSheet());
            agent.SetupRender(&render);
            eg_graphics::egGraphics* g = render.GetGraphics(1);
            EXPECT_NE(g, nullptr);
            if (!g) return BandSeen{};
            g->BeginDraw();
            g->Clear(Gdiplus::Color(0xFFFFFFFF));
            const POINT origin = agent.GetViewOrigin();
            const UINT state = render.SetGraphicsMode((float)zoom / 10000.0f,
                                                      (float)(origin.x - ::GetScrollPos(view->GetSafeHwnd(), SB_HORZ)),
                                                      (float)(origin.y - ::GetScrollPos(view->GetSafeHwnd(), SB_VERT)));
            const SIZE offset = agent.GetVolume()->GetPageOffset(-1);
            g->TranslateTransform((float)offset.cx, (float)offset.cy);
            RECT paper;
            agent.GetVolume()->GetPageRect(-1, &paper, 1);
            render.SetPageRect(&paper);
            agent.DrawHeaderFooterBand(&render, mode);
            render.SetPageRect(nullptr);
            g->Restore(state);
            g->EndDraw();
            HDC source = g->GetHDC();
            EXPECT_NE(source, nullptr);
            if (!source) return BandSeen{};
            ::BitBlt(s.dc(), 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
            g->ReleaseHDC(source);
        }
        RECT paper;
        const LONG y = BandLineY(page, mode, &paper);
        const POINT left = agent.DocToClient(POINT{paper.left, y}, -1);
        s.SavePng(testsupport::OutputDir() + "/view_band_" + std::to_string(mode) + "_" + std::to_string(zoom) + ".png");
        return CountBand(s, left);
    };
    BandSeen header49{}, header50{}, footer50{};
    header49 = draw(2, 49);
    header50 = draw(2, 50);
    footer50 = draw(3, 50);
    ExpectBandTabs(header49, header50, footer50);
}

namespace
{
// Pixels of a margin mark left of each corner (client points) in the agent's paint; the picture
// is saved under name.
std::vector<int> MarginMarkPixels(epUIViewAgent& agent, const RECT& client, const std::vector<POINT>& corners,
                                  const std::string& name)
{
    testsupport::DibSurface s(client.right, client.bottom);
    viewtest::Paint(agent, s);
    std::vector<int> counts;
    for (const POINT corner : corners)
    {
        const DWORD paper = s.Pixel(corner.x - 6, corner.y + 6);
        int count = 0;
        for (int y = corner.y - 1; y <= corner.y + 1; y++)
            for (int x = corner.x - 7; x <= corner.x - 2; x++)
                count += Rgb(s.Pixel(x, y)) != Rgb(paper);
        counts.push_back(count);
    }
    s.SavePng(testsupport::OutputDir() + "/" + name + ".png");
    return counts;
}
} // namespace

// A homework document (its record comes with the file, as a template saves it) shows no margin
// marks; the same pages as a plain document do.
TEST(ViewOverlays, AHomeworkDocumentShowsNoMarginMarks)
{
    ui::Session session;
    zMemory block;
    {
        viewtest::HeldDocument source;
        source.doc->InitFirstPage(ES_KIND_WRITING);
        source.doc->get_ppl()->Add(esPageList::CreatePage(ES_TYPE_TEXTPAGE));
        // Saved as a homework template: the file carries a fresh homework record.
        source.doc->SetSaveCode(3);
        zArchive ar(&block, 0);
        ASSERT_EQ(source.doc->Serialize(ar), ES_DOC_OK);
    }
    auto marks = [&](bool homework) {
        viewtest::HeldDocument held;
        if (homework)
        {
            zArchive ar(&block, 1);
            EXPECT_EQ(held.doc->Serialize(ar), ES_DOC_OK);
        }
        else
        {
            held.doc->InitFirstPage(ES_KIND_WRITING);
            held.doc->get_ppl()->Add(esPageList::CreatePage(ES_TYPE_TEXTPAGE));
        }
        EXPECT_EQ(held.doc->IsHomeWork(0), homework ? 1 : 0);
        held.doc->AdjustLayoutPages(1);
        epDocView* view = viewtest::MakeView(0);
        epUIViewAgent agent;
        agent.Attach(held.doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent.SetZoom(100);
        agent.LayoutPages();
        session.PumpUntilIdle();
        RECT client;
        ::GetClientRect(view->GetSafeHwnd(), &client);
        const int n = MarginMarkPixels(agent, client, {agent.DocToClient(POINT{0, 0}, -1)},
                                       homework ? "view_margins_homework" : "view_margins_plain")[0];
        epViewCaret::Release();
        return n;
    };
    EXPECT_GT(marks(false), 0);
    EXPECT_EQ(marks(true), 0) << "margin marks on a homework document";
}

// On a paper of two pages with its second page active, the margin marks of both halves stand at
// each half's own text corner: the second page's overlays are shifted by its offset, once.
TEST(ViewOverlays, TheSecondPageOfATwinPaperHasItsMarksShiftedByItsOffset)
{
    ui::Session session;
    viewtest::HeldDocument held;
    auto* first = static_cast<esTextPage*>(held.doc->InitFirstPage(ES_KIND_WRITING));
    // A text page without body cells keeps its two pages; the master puts two on one paper.
    first->SetTopTable(nullptr);
    first->SetPageCount(2);
    esMstPage* master = first->GetMstPage();
    master->GetPageStyle().m_dwFlags = (master->GetPageStyle().m_dwFlags & ~0x38u) | (3u << 3);
    held.doc->get_ppl()->SetModifiedFlags(1);
    held.doc->AdjustLayoutPages(1);
    epDocView* view = viewtest::MakeView(0);
    epUIViewAgent agent;
    agent.Attach(held.doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    agent.SetZoom(50);
    agent.LayoutPages();
    session.PumpUntilIdle();
    const esVolume* volume = agent.GetVolume();
    const tag_EPPAPER* paper = volume->GetPaperPage(0);
    ASSERT_NE(paper, nullptr) << volume->GetCount() << " papers, invalid " << volume->IsInvalid() << " pages " << held.doc->get_ppl()->GetGPageCount();
    ASSERT_EQ(paper->dwFlags & 3u, 3u) << "one paper holding two pages";
    const int second = 0 | esVolume::RIGHT_HALF;
    ASSERT_EQ(agent.SetActiveVPage(second, 0), 1);
    RECT client;
    ::GetClientRect(view->GetSafeHwnd(), &client);
    const POINT left = agent.DocToClient(POINT{0, 0}, 0), right = agent.DocToClient(POINT{0, 0}, second);
    ASSERT_GT(right.x - left.x, 20);
    // Where the marks would land with the offset counted twice.
    const POINT twice{right.x + (right.x - left.x), right.y};
    ASSERT_LT(twice.x + 2, client.right);
    const std::vector<int> marks = MarginMarkPixels(agent, client, {left, right, twice}, "view_margins_second_page");
    EXPECT_GT(marks[0], 0) << "the first half's corner";
    EXPECT_GT(marks[1], 0) << "the second half's corner";
    EXPECT_EQ(marks[2], 0) << "shifted twice";
    epViewCaret::Release();
}

// The header band drawn by the agent's own paint once the document edits the header: refused
// while the page has none; with one, at zoom 49 a line only, at 50 the tab hanging below it; in
// footer editing the tab stands above the footer's line.
TEST_F(ViewSnapshotOfPages, EditingTheHeaderOrFooterPaintsItsBand)
{
    esPageList* list = doc->get_ppl();
    esDocPage* page = list->GetActivePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(doc->OnSetPageMode(2), 0) << "no header to edit";
    EXPECT_EQ(doc->OnSetPageMode(3), 0) << "no footer to edit";
    ASSERT_NO_FATAL_FAILURE(AddHeadersAndFooters(page));
    auto paint = [&](int mode, int zoom) -> BandSeen {
        agent.SetZoom(zoom);
        agent.LayoutPages();
        testsupport::DibSurface s(client.right, client.bottom);
        // A first paint lays the header and footer out: their bounds are known after it.
        viewtest::Paint(agent, s);
        RECT paper;
        const LONG y = BandLineY(page, mode, &paper);
        // The footer's line lies below the view's first screen.
        if (mode == 3) agent.ScrollToDocPoint((paper.left + paper.right) / 2, y, 1);
        s.Fill(0xFFFFFFFF);
        viewtest::Paint(agent, s);
        const POINT left = agent.DocToClient(POINT{paper.left, y}, -1);
        s.SavePng(testsupport::OutputDir() + "/view_band_painted_" + std::to_string(mode) + "_" + std::to_string(zoom) +
                  ".png");
        return CountBand(s, left);
    };
    ASSERT_EQ(doc->OnSetPageMode(2), 1);
    EXPECT_EQ(list->GetPageMode(), 2);
    const BandSeen header49 = paint(2, 49), header50 = paint(2, 50);
    ASSERT_EQ(doc->OnSetPageMode(3), 1);
    const BandSeen footer50 = paint(3, 50);
    ExpectBandTabs(header49, header50, footer50);
    EXPECT_EQ(doc->OnSetPageMode(0), 1);
}

namespace
{
// Pixels that differ between two pictures within the client rectangle r.
int Differing(const testsupport::DibSurface& a, const testsupport::DibSurface& b, RECT r)
{
    int n = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, a.height()); y++)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, a.width()); x++)
            n += Rgb(a.Pixel(x, y)) != Rgb(b.Pixel(x, y));
    return n;
}

// Sets "AutoHideGrid" for one test.
struct AutoHide
{
    explicit AutoHide(int on) : saved(epAutoHideGrid) { epAutoHideGrid = on; }
    ~AutoHide() { epAutoHideGrid = saved; }
    int saved;
};

// Grid state 1 (lines) of the option word.
const DWORD kGridLines = 0x10;
} // namespace

// The dot grid over the active page's text area: none while the zoom is below 50 (there is no
// tile for it, though the margins show from 30), drawn from 50 up; "AutoHideGrid" hides it while
// nothing is active.
TEST_F(ViewSnapshotOfPages, TheDotGridShowsFromZoomFiftyUnlessHiddenWhileNothingIsActive)
{
    esRefLine* lines = doc->get_ppl()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    auto grid = [&](int zoom) {
        agent.SetZoom(zoom);
        agent.LayoutPages();
        testsupport::DibSurface with(client.right, client.bottom), without(client.right, client.bottom);
        lines->SetRefLine(ES_REFLINE_ORG_CUSTOM | kGridLines);
        viewtest::Paint(agent, with);
        lines->SetRefLine(ES_REFLINE_ORG_CUSTOM);
        viewtest::Paint(agent, without);
        with.SavePng(testsupport::OutputDir() + "/view_grid_" + std::to_string(zoom) + ".png");
        // Inside the text area, clear of the margin marks at its corners.
        const POINT a = agent.DocToClient(POINT{1000, 1000}, -1), b = agent.DocToClient(POINT{9000, 9000}, -1);
        return Differing(with, without, RECT{a.x, a.y, b.x, b.y});
    };
    {
        AutoHide shown(0);
        EXPECT_EQ(grid(30), 0) << "no tile below zoom 50";
        EXPECT_EQ(grid(49), 0);
        EXPECT_GT(grid(50), 0);
        EXPECT_GT(grid(100), 0);
    }
    AutoHide hidden(1);
    EXPECT_EQ(grid(100), 0) << "hidden while nothing is active";
}

// A guide line across the page at its position, in the document's guide-line colour; none once
// the document hides its guide lines.
TEST_F(ViewSnapshotOfPages, AGuideLineCrossesThePageUnlessTheDocumentHidesThem)
{
    esRefLine* lines = doc->get_ppl()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    agent.SetZoom(100);
    agent.LayoutPages();
    auto row = [&](const char* name) {
        testsupport::DibSurface with(client.right, client.bottom), without(client.right, client.bottom);
        lines->SetLines(1, {4000});
        viewtest::Paint(agent, with);
        lines->SetLines(1, {});
        viewtest::Paint(agent, without);
        with.SavePng(testsupport::OutputDir() + "/view_guide_line_" + name + ".png");
        // The line stands one unit below its position, a pixel or so high at zoom 100.
        const int y = agent.DocToClient(POINT{0, 4001}, -1).y;
        return Differing(with, without, RECT{0, y - 2, client.right, y + 3});
    };
    const int shown = row("shown");
    EXPECT_GT(shown, client.right / 2) << "across the view";
    doc->OnReflineStyleChange(1, 1, 0, 0, 0);
    EXPECT_EQ(row("hidden"), 0);
    doc->OnReflineStyleChange(1, 0, 0, 0, 0);
}

// The embedded view of a canvas draws the canvas's grid whatever "AutoHideGrid" says, and its
// guide lines, in the canvas's own space.
TEST(ViewOverlays, TheEmbeddedViewDrawsItsCanvasGridAndGuideLines)
{
    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    doc->InitFirstPage(ES_KIND_WRITING);
    auto* page = new canvastest::CanvasPage;
    auto* box = new esCanvas(20000, 15000);
    doc->get_ppl()->Add(page);
    page->canvases.Append(box);
    doc->AdjustLayoutPages(1);
    doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
    box->SetActive();
    epDocView* view = viewtest::MakeView(0);
    epUIViewAgent agent;
    ASSERT_EQ(agent.Attach(doc, new epMFCWnd(view), EP_VIEW_EMBEDDED), 1);
    agent.SetZoom(100);
    agent.LayoutPages();
    session.PumpUntilIdle();
    ASSERT_EQ(agent.GetActiveCanvas(), box);
    esRefLine* lines = doc->get_ppl()->GetRefLine();
    ASSERT_EQ(lines, box->GetRefLine());
    RECT client;
    ::GetClientRect(view->GetSafeHwnd(), &client);
    AutoHide hidden(1);
    auto differing = [&](DWORD option, std::vector<int> horizontal, const char* name) {
        testsupport::DibSurface with(client.right, client.bottom), without(client.right, client.bottom);
        lines->SetRefLine(ES_REFLINE_ORG_CUSTOM | option);
        lines->SetLines(1, std::move(horizontal));
        viewtest::Paint(agent, with);
        lines->SetRefLine(ES_REFLINE_ORG_CUSTOM);
        lines->SetLines(1, {});
        viewtest::Paint(agent, without);
        with.SavePng(testsupport::OutputDir() + "/view_embedded_" + name + ".png");
        return Differing(with, without, client);
    };
    EXPECT_GT(differing(kGridLines, {}, "grid"), 100) << "the grid, though nothing is selected";
    EXPECT_GT(differing(0, {3000}, "guide_line"), client.right / 4) << "the guide line";
    EXPECT_EQ(differing(0, {}, "none"), 0);
    epViewCaret::Release();
}
