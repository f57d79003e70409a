// The view caret and the view agent's page drawing, checked by pixels: carets through the UI
// driver's snapshots, pages drawn into off-screen surfaces (written as PNG to the test output
// folder for a person to look at).
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>
#include <gdiplus.h>

#include <initializer_list>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "app/tests/viewfixture.h"
#include "document/brushes/esbrush.h"
#include "document/core/espagerender.h"
#include "document/core/essettings.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const DWORD kSentinel = 0xFF123456;

DWORD Rgb(DWORD argb)
{
    return argb & 0xFFFFFF;
}

// COLORREF 0x00BBGGRR as the surface's 0xRRGGBB.
DWORD RgbOf(COLORREF c)
{
    return ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

std::string Output(const std::string& name)
{
    return testsupport::OutputDir() + "/" + name;
}

using viewtest::MakeView;

// ---------------------------------------------------------------- the caret

// A plain window painted in one colour, so that the caret's inverted pixels stand out.
class CaretWindows : public ::testing::Test
{
protected:
    static constexpr COLORREF kPaper = RGB(200, 120, 40);
    static constexpr DWORD kPaperRgb = 0xC87828;
    static constexpr DWORD kInvertedRgb = 0x3787D7;

    CaretWindows()
    {
        brush = ::CreateSolidBrush(kPaper);
        const CString cls = AfxRegisterWndClass(0, nullptr, brush);
        first.CreateEx(0, cls, u"first", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0);
        second.CreateEx(0, cls, u"second", WS_POPUP | WS_VISIBLE, CRect(300, 0, 500, 150), nullptr, 0);
        session.PumpUntilIdle();
    }
    ~CaretWindows() override
    {
        epViewCaret::Release();
        first.DestroyWindow();
        second.DestroyWindow();
        ::DeleteObject(brush);
    }
    int Inverted(CWnd& wnd) { return session.Snapshot(wnd.GetSafeHwnd()).Count(0xFF000000 | kInvertedRgb); }

    ui::Session session;
    HBRUSH brush = nullptr;
    CWnd first;
    CWnd second;
};

// An upright outline 7 pixels wide and 20 high at (30, 40).
const POINT kUpright[4] = {{30, 40}, {37, 40}, {37, 60}, {30, 60}};
// A slanted one: the top leans 8 pixels to the right of the bottom.
const POINT kSlanted[4] = {{48, 40}, {50, 40}, {42, 60}, {40, 60}};

// Which carets are plain and how wide: line kinds keep their own width, filled kinds take the
// outline's, and without a DC even a slanted outline gives a plain caret.
TEST_F(CaretWindows, PlainCaretsTakeTheKindsWidthOrTheOutlines)
{
    CClientDC dc(&first);
    struct Row
    {
        const POINT* outline;
        bool withDc;
        int kind;
        int width;
    } rows[] = {
        {kUpright, true, 2, 2}, {kUpright, true, 5, 7}, {kUpright, true, 0, 1}, {kSlanted, false, 2, 2}, {kSlanted, false, 3, 10},
    };
    for (const Row& r : rows)
    {
        epViewCaret::Show(first.GetSafeHwnd(), r.withDc ? &dc : nullptr, r.outline, r.kind);
        EXPECT_EQ(epViewCaret::GetWindow(), first.GetSafeHwnd());
        EXPECT_EQ(epViewCaret::GetCaretBitmap(), nullptr) << "kind " << r.kind;
        EXPECT_EQ(Inverted(first), r.width * 20) << "kind " << r.kind;
        POINT at{};
        ::GetCaretPos(&at);
        EXPECT_EQ(at.x, r.outline[3].x);
        EXPECT_EQ(at.y, 40);
    }
}

// A slanted outline with a DC is drawn into a bitmap: its lit pixels invert the window along
// the line from the first to the fourth corner, and nowhere far from it.
TEST_F(CaretWindows, ASlantedOutlineWithADcShowsADrawnCaretThatInvertsTheWindow)
{
    CClientDC dc(&first);
    epViewCaret::Show(first.GetSafeHwnd(), &dc, kSlanted, 0);
    ASSERT_NE(epViewCaret::GetCaretBitmap(), nullptr);
    BITMAP info{};
    ::GetObjectW(epViewCaret::GetCaretBitmap(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 10 + 2) << "the box grown by one on every side";
    EXPECT_EQ(info.bmHeight, 20 + 2);
    EXPECT_EQ(info.bmBitsPixel, 32) << "the pattern's format";

    ui::Image shot = session.Snapshot(first.GetSafeHwnd());
    shot.SavePng(Output("caret_slanted.png"));
    // Every row of the line has its inverted pixel where the line crosses it.
    for (int y = 42; y <= 58; y += 4)
    {
        const int x = 48 - (y - 40) * 8 / 20;
        int found = 0;
        for (int dx = -1; dx <= 1; dx++)
            found += Rgb(shot.Pixel(x + dx, y)) == kInvertedRgb;
        EXPECT_GT(found, 0) << "row " << y;
        EXPECT_EQ(Rgb(shot.Pixel(x + 5, y)), kPaperRgb) << "row " << y;
    }
    EXPECT_EQ(shot.Count(0xFF000000 | kInvertedRgb, 0, 0, 38, 150), 0);
    EXPECT_EQ(shot.Count(0xFF000000 | kInvertedRgb, 51, 0, 200, 150), 0);

    // A filled kind fills the quadrilateral.
    epViewCaret::Show(first.GetSafeHwnd(), &dc, kSlanted, 3);
    EXPECT_GT(Inverted(first), 20 * 2);
    epViewCaret::Hide(first.GetSafeHwnd());
    EXPECT_EQ(epViewCaret::GetCaretBitmap(), nullptr);
    EXPECT_EQ(Inverted(first), 0);
}

TEST_F(CaretWindows, ASecondWindowTakesTheCaretAndHidingAnotherWindowChangesNothing)
{
    epViewCaret::Show(first.GetSafeHwnd(), nullptr, kUpright, 2);
    ASSERT_EQ(Inverted(first), 40);
    epViewCaret::Show(second.GetSafeHwnd(), nullptr, kUpright, 2);
    EXPECT_EQ(epViewCaret::GetWindow(), second.GetSafeHwnd());
    EXPECT_EQ(Inverted(first), 0);
    EXPECT_EQ(Inverted(second), 40);

    epViewCaret::Hide(first.GetSafeHwnd());
    EXPECT_EQ(epViewCaret::GetWindow(), second.GetSafeHwnd());
    EXPECT_EQ(Inverted(second), 40);
    epViewCaret::Hide(nullptr);
    EXPECT_EQ(Inverted(second), 40);

    epViewCaret::Hide(second.GetSafeHwnd());
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr);
    EXPECT_EQ(Inverted(second), 0);
}

// Released, the caret is gone with both bitmaps; the next Show loads the pattern again.
TEST_F(CaretWindows, ReleaseTearsTheCaretDownAndAShowAfterItWorksAgain)
{
    CClientDC dc(&first);
    epViewCaret::Show(first.GetSafeHwnd(), &dc, kSlanted, 0);
    ASSERT_NE(epViewCaret::GetCaretBitmap(), nullptr);
    epViewCaret::Release();
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr);
    EXPECT_EQ(epViewCaret::GetCaretBitmap(), nullptr);
    EXPECT_EQ(Inverted(first), 0);
    EXPECT_FALSE(::ShowCaret(first.GetSafeHwnd())) << "no system caret left";

    epViewCaret::Show(first.GetSafeHwnd(), &dc, kSlanted, 0);
    EXPECT_NE(epViewCaret::GetCaretBitmap(), nullptr);
    EXPECT_GT(Inverted(first), 0);
}

TEST(ViewCaretPattern, TheLibraryRegisteredBitmap383WithItsOwnModule)
{
    HBITMAP pattern = ::LoadBitmapW(reinterpret_cast<HINSTANCE>(epViewCaret::GetModule()), MAKEINTRESOURCEW(383));
    ASSERT_NE(pattern, nullptr);
    BITMAP info{};
    ::GetObjectW(pattern, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    ::DeleteObject(pattern);
}

// ---------------------------------------------------------------- page drawing

// One editor view on a document of writing pages, laid out; the agent draws into off-screen
// surfaces the size of the view's client area.
class PageDrawing : public ::testing::Test, protected viewtest::AgentOnView
{
protected:
    explicit PageDrawing(int pages = 3)
    {
        ShowWritingPages(pages);
        AttachAgent(100);
    }
    ~PageDrawing() override { epViewCaret::Release(); }

    // The agent's painting of the whole client area into s, which starts as the sentinel.
    void Render(testsupport::DibSurface& s)
    {
        s.Fill(kSentinel);
        viewtest::Paint(agent, s);
    }
    // Where the volume page's paper lies in the client area.
    RECT PageOnClient(int vpage)
    {
        return agent.DocRectToClient(agent.GetVolume()->GetPaperPage(vpage)->rcPaper, vpage);
    }
    // Gives the page an opaque fill of its own.
    void FillPage(esDocPage* page, DWORD argb)
    {
        page->SetFillStyle((WORD)doc->GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(argb, 255))), 0);
    }
    int Width() const { return client.right - client.left; }
    int Height() const { return client.bottom - client.top; }
};

TEST_F(PageDrawing, APaintWhileAWriterHoldsTheDocumentOrTheMouseIsLockedDrawsNothing)
{
    testsupport::DibSurface s(Width(), Height());
    {
        doc->ConstructLocker();
        esProduct writer(doc, 1);
        ASSERT_TRUE(doc->IsProducing());
        Render(s);
    }
    EXPECT_EQ(s.CountNot(kSentinel, 0), 0);
    agent.SetMouseLock(1);
    Render(s);
    EXPECT_EQ(s.CountNot(kSentinel, 0), 0);
    agent.SetMouseLock(0);
    Render(s);
    EXPECT_EQ(s.Count(kSentinel, 0, 0, Width(), Height()), 0) << "every pixel painted";
    s.SavePng(Output("view_pages.png"));
}

// Paints go to the target through one blit: the page lies where the page transform puts it.
TEST_F(PageDrawing, ThePaperLiesWhereThePageTransformPutsIt)
{
    Layout(50);
    testsupport::DibSurface s(Width(), Height());
    Render(s);
    const RECT page = PageOnClient(-1);
    const int cx = (page.left + page.right) / 2, cy = (page.top + page.bottom) / 2;
    const DWORD back = Rgb(s.Pixel(1, 1));
    // The paper's frame line lies on the paper's edge, the paper inside it.
    EXPECT_NE(Rgb(s.Pixel(page.right - 1, cy)), back);
    // At this zoom the paper can be taller than the client area; its bottom edge is then off the
    // surface.
    if (page.bottom <= Height()) { EXPECT_NE(Rgb(s.Pixel(cx, page.bottom - 1)), back); }
    EXPECT_EQ(Rgb(s.Pixel(page.right + 8, cy)), back);
    EXPECT_EQ(Rgb(s.Pixel(page.left + 20, cy)), Rgb(s.Pixel(cx, cy)));
    EXPECT_EQ(back, RgbOf(xVisualManager::GetInstance()->GetColor(0))) << "the view's background";
    EXPECT_EQ(agent.GetBackColor(), 0xFF000000 | back);
}

// A drawing page shows in the single-page view; its paper there shows as a text page's does,
// its frame on the edge and its shadow just outside it, where crop marks at the corners alone
// left the edge to be guessed. The shadow darkens the background: this fixture's sheet has no
// colour scheme, so the single-page background is black and shows none (the X11 scenario sees it).
TEST_F(PageDrawing, ADrawingPageShowsItsSheetWithAFrameAsATextPageDoes)
{
    struct Case
    {
        WORD kind;
        int zoom;
        WORD viewType;
    } cases[] = {{ES_KIND_WRITING, 50, ES_HDR_ENTIRE_PAGE}, {0x2010, 50, ES_HDR_SINGLE_PAGE}, {0x2010, 30, ES_HDR_SINGLE_PAGE}};
    const auto near = [](DWORD a, DWORD b) {
        for (int shift : {0, 8, 16})
            if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 8) return false;
        return true;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << std::hex << c.kind << std::dec << " at zoom " << c.zoom);
        doc->InitFirstPage(c.kind);
        doc->AdjustLayoutPages(1);
        ASSERT_EQ(doc->GetViewType(), c.viewType);
        Layout(c.zoom);
        testsupport::DibSurface s(Width(), Height());
        Render(s);
        s.SavePng(Output("view_sheet_" + std::to_string(c.kind) + "_" + std::to_string(c.zoom) + ".png"));
        const RECT page = PageOnClient(-1);
        ASSERT_GT(page.left, 10);
        ASSERT_LT(page.right + 10, Width()) << "the paper's sides are on the surface";
        // Half way along the part of each side in view.
        const int cx = (page.left + page.right) / 2;
        const int cy = (std::max<int>(page.top, 0) + std::min<int>(page.bottom, Height())) / 2;
        const DWORD back = Rgb(s.Pixel(1, 1)), inside = Rgb(s.Pixel(cx, cy));
        EXPECT_TRUE(near(Rgb(s.Pixel(page.right + 10, cy)), back)) << "the view's background beyond the paper";
        // The frame on every edge in view, half way along it, not only at the corners (within a
        // pixel of where the edge rounds to).
        const auto framed = [&](int x, int y, int dx, int dy) {
            for (int d = -1; d <= 1; d++)
            {
                const DWORD p = Rgb(s.Pixel(x + d * dx, y + d * dy));
                if (!near(p, back) && !near(p, inside)) return true;
            }
            return false;
        };
        EXPECT_TRUE(framed(page.right - 1, cy, 1, 0)) << "right edge";
        EXPECT_TRUE(framed(page.left, cy, 1, 0)) << "left edge";
        if (page.top >= 1) { EXPECT_TRUE(framed(cx, page.top, 0, 1)) << "top edge"; }
        if (page.bottom < Height()) { EXPECT_TRUE(framed(cx, page.bottom - 1, 0, 1)) << "bottom edge"; }
    }
}

TEST(PageDrawingEmpty, ADocumentWithoutPagesPaintsTheBackgroundAndHidesTheCaret)
{
    ui::Session session;
    viewtest::HeldDocument held;
    epDocView* view = MakeView(0);
    epUIViewAgent agent;
    agent.Attach(held.doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    session.PumpUntilIdle();
    epViewCaret::Show(view->GetSafeHwnd(), nullptr, kUpright, 2);
    ASSERT_EQ(epViewCaret::GetWindow(), view->GetSafeHwnd());

    testsupport::DibSurface s(120, 80);
    s.Fill(kSentinel);
    viewtest::Paint(agent, s);
    const COLORREF back = xVisualManager::GetInstance()->GetColor(0);
    int painted = 0;
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 120; x++)
            painted += Rgb(s.Pixel(x, y)) == RgbOf(back);
    EXPECT_EQ(painted, 120 * 80);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr);
}

// Page numbers sit at the bottom right of each page from zoom 26 up; at 25 there are none.
TEST_F(PageDrawing, PageNumbersShowAboveZoom25Only)
{
    for (int zoom : {25, 26})
    {
        Layout(zoom);
        testsupport::DibSurface s(Width(), Height());
        Render(s);
        s.SavePng(Output("view_zoom" + std::to_string(zoom) + ".png"));
        const RECT page = PageOnClient(-1);
        const DWORD paper = Rgb(s.Pixel((page.left + page.right) / 2, (page.top + page.bottom) / 2));
        // Inside the paper's frame line, at the corner where the number goes (a few pixels
        // high at these zooms).
        int marks = 0;
        for (int y = page.bottom - 12; y < page.bottom - 1; y++)
            for (int x = page.right - 20; x < page.right - 1; x++)
                marks += Rgb(s.Pixel(x, y)) != paper;
        if (zoom == 25)
            EXPECT_EQ(marks, 0);
        else
            EXPECT_GT(marks, 1);
    }
}

// The inverted view complements what the pages draw through the blit; the background was
// complemented before it, so it shows in its own colour.
TEST_F(PageDrawing, TheInvertedViewShowsThePagesInComplementaryColours)
{
    FillPage(doc->get_ppl()->GetFirstPage(), 0xFFF0E0A0);
    Layout(50);
    testsupport::DibSurface normal(Width(), Height()), inverted(Width(), Height());
    Render(normal);
    agent.SetViewFlags(EP_VF_INVERTED);
    Render(inverted);
    normal.SavePng(Output("view_normal.png"));
    inverted.SavePng(Output("view_inverted.png"));
    const DWORD back = Rgb(normal.Pixel(1, 1));
    // On the paper, where nothing translucent is drawn over the background (the shadow
    // outside blends with a background that differs between the two).
    const RECT page = PageOnClient(-1);
    int drawn = 0, wrong = 0;
    for (int y = std::max<LONG>(page.top, 0); y < std::min<LONG>(page.bottom, Height()); y++)
        for (int x = std::max<LONG>(page.left, 0); x < std::min<LONG>(page.right, Width()); x++)
        {
            const DWORD before = Rgb(normal.Pixel(x, y)), after = Rgb(inverted.Pixel(x, y));
            if (before == back)
                wrong += after != back;
            else
                drawn++, wrong += after != (~before & 0xFFFFFF);
        }
    EXPECT_GT(drawn, 100000) << "the page's fill";
    EXPECT_EQ(Rgb(inverted.Pixel(1, 1)), back);
    EXPECT_EQ(wrong, 0);
}

// In entire-page mode the active page is drawn last: enlarged by its rotation over its
// neighbour, it covers the neighbour.
TEST_F(PageDrawing, InEntirePageModeTheActivePageLiesOnTop)
{
    FillPage(doc->get_ppl()->GetFirstPage(), 0xFFE03020);
    FillPage(doc->get_ppl()->GetFirstPage()->GetNext(), 0xFF2040D0);
    Layout(25);
    ASSERT_TRUE(agent.IsEntirePageMode());
    const RECT left = PageOnClient(0), right = PageOnClient(1);
    ASSERT_EQ(left.top, right.top) << "two papers side by side";
    testsupport::DibSurface plain(Width(), Height());
    Render(plain);
    // Just inside the neighbour's left edge: its own blue, then the active page's red over it.
    const int x = right.left + 8, y = (right.top + right.bottom) / 2;
    ASSERT_EQ(Rgb(plain.Pixel(x, y)), 0x2040D0u);
    EXPECT_EQ(Rgb(plain.Pixel(left.left + 8, y)), 0xE03020u);

    const RECT sheet = agent.GetVolume()->GetPaperPage(0)->rcPaper;
    const Gdiplus::PointF centre((sheet.left + sheet.right) / 2.0f, (sheet.top + sheet.bottom) / 2.0f);
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    rotation->ResetTransfrom(centre, centre, 0, 1.6f, centre.X, centre.Y);
    ASSERT_FALSE(rotation->IsIdentity());
    testsupport::DibSurface over(Width(), Height());
    Render(over);
    over.SavePng(Output("view_active_on_top.png"));
    EXPECT_EQ(Rgb(over.Pixel(x, y)), 0xE03020u) << "the active page covers its neighbour";
    EXPECT_EQ(Rgb(over.Pixel(right.right - 8, y)), 0x2040D0u) << "the neighbour is still drawn beside it";
}

// Prepared DCs map 100000 logical units to zoom * 10 pixels and put a document point of a page
// where the conversions put it.
TEST_F(PageDrawing, PreparedDcsMapDocumentUnitsAtTheZoom)
{
    for (int zoom : {50, 100, 200})
    {
        Layout(zoom);
        for (int vpage : {-1, 1})
        {
            testsupport::DibSurface s(8, 8);
            CDC dc;
            dc.Attach(s.dc());
            agent.PrepareDC(&dc, vpage, 1);
            SIZE window{}, viewport{};
            ::GetWindowExtEx(s.dc(), &window);
            ::GetViewportExtEx(s.dc(), &viewport);
            EXPECT_EQ(window.cx, 100000);
            EXPECT_EQ(window.cy, 100000);
            EXPECT_EQ(viewport.cx, zoom * 10);
            EXPECT_EQ(viewport.cy, zoom * 10);
            EXPECT_EQ(::GetMapMode(s.dc()), MM_ANISOTROPIC);
            POINT p{12000, 34000};
            ::LPtoDP(s.dc(), &p, 1);
            const POINT expected = agent.DocToClient(POINT{12000, 34000}, vpage);
            EXPECT_NEAR(p.x, expected.x, 1) << "zoom " << zoom << " page " << vpage;
            EXPECT_NEAR(p.y, expected.y, 1) << "zoom " << zoom << " page " << vpage;
            dc.Detach();
        }
    }
}

TEST_F(PageDrawing, TheMatrixOfAnotherPageHasNoRotation)
{
    const RECT paper = agent.GetVolume()->GetPaperPage(0)->rcPaper;
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    rotation->SetRotate(30, zPoint((paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2),
                        zPoint((paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2));
    rotation->SetFocusState(1);
    Gdiplus::Matrix active, other;
    EXPECT_EQ(agent.GetPageMatrix(&active, -1), 0);
    EXPECT_EQ(agent.GetPageMatrix(&other, 1), 1);
    Gdiplus::REAL a[6], o[6];
    active.GetElements(a);
    other.GetElements(o);
    EXPECT_NE(a[1], 0.0f) << "the active page turns";
    EXPECT_FLOAT_EQ(o[0], 0.01f);
    EXPECT_FLOAT_EQ(o[1], 0.0f);
    EXPECT_FLOAT_EQ(o[2], 0.0f);
    EXPECT_FLOAT_EQ(o[3], 0.01f);
    // Without the focus the active page has no turn either.
    rotation->SetFocusState(0);
    agent.GetPageMatrix(&active, -1);
    active.GetElements(a);
    EXPECT_FLOAT_EQ(a[1], 0.0f);
}

// Which render flags the set-up writes, from the tool, the view, the document and the sheet.
TEST_F(PageDrawing, SetupRenderWritesTheFlagTable)
{
    testsupport::DibSurface s(8, 8);
    eg_gui::GDC gdc(s.dc());
    esStyleSheet* sheet = doc->GetStyleSheet();
    const WORD sheetFlags = sheet->GetSheetFlags();
    struct Row
    {
        int tool;
        int fine;
        WORD sheetBits;
        DWORD set;
        DWORD clear;
    } rows[] = {
        {0, 0, 0, 0x20000 | 0x200000 | 0x1000, 0x80000 | 0x400000 | 0x8000},
        {0x8000000, 0, 0, 0x20000 | 0x80000 | 0x400000, 0},
        {0x7FFFFFF, 0, 0, 0x20000 | 0x400000, 0x80000},
        {0, 1, 0, 0x8000, 0},
        {0, 0, 0x100, 0x20000, 0x1000},
    };
    for (const Row& r : rows)
    {
        agent.SetActiveTool(r.tool, 1);
        agent.SetFineHit(r.fine);
        sheet->SetSheetFlags((WORD)((sheetFlags & ~0x100) | r.sheetBits));
        esPageRender render(&gdc, sheet);
        agent.SetupRender(&render);
        const DWORD flags = render.GetModeFlags();
        EXPECT_EQ(flags & r.set, r.set) << std::hex << "tool " << r.tool << " flags " << flags;
        EXPECT_EQ(flags & r.clear, 0u) << std::hex << "tool " << r.tool << " flags " << flags;
        EXPECT_EQ(flags & 0xFF, agent.GetEditMode(255));
        EXPECT_EQ(render.GetDrawMode(), 1);
    }
    sheet->SetSheetFlags(sheetFlags);
    agent.SetActiveTool(0, 1);
}

// The marks the options choose reach the render's show word only while the view shows editing
// marks; the option word's other bits never do.
TEST_F(PageDrawing, SetupRenderShowsTheChosenMarksOnlyWithTheViewFlag)
{
    testsupport::DibSurface s(8, 8);
    eg_gui::GDC gdc(s.dc());
    const DWORD options = esSetting::m_Options.Options2;
    const DWORD view = agent.GetViewFlags();
    struct Row
    {
        DWORD options;
        int marks;
        DWORD show;
    } rows[] = {
        {0x7C000F00, 1, 0x7C000000},
        {0x7D000F00, 1, 0x7D000000},
        {0x83000F00, 1, 0x83000000},
        {0x7D000F00, 0, 0},
        {0x00000F00, 1, 0},
    };
    for (const Row& r : rows)
    {
        esSetting::m_Options.Options2 = r.options;
        if (r.marks)
            agent.SetViewFlags(EP_VF_EDITMARKS);
        else
            agent.ClearViewFlags(EP_VF_EDITMARKS);
        esPageRender render(&gdc, doc->GetStyleSheet());
        render.SetShowFlags(0x800000);
        agent.SetupRender(&render);
        EXPECT_EQ(render.GetShowFlags(), r.show | 0x800000) << std::hex << r.options << " marks " << r.marks;
        EXPECT_EQ(render.IsShow(0x1000000), (r.show & 0x1000000) ? 1 : 0) << std::hex << r.options;
    }
    esSetting::m_Options.Options2 = options;
    agent.ClearViewFlags(EP_VF_EDITMARKS);
    agent.SetViewFlags(view & EP_VF_EDITMARKS);
}

// With an edit controller the render is marked for text editing and gets the controller; the
// graphics-editing flag stays off. A tool that draws by itself takes no controller.
TEST_F(PageDrawing, WithAnEditControllerTheRenderEditsText)
{
    viewtest::BodyTable body{u"abc", u"second"};
    layouttest::LineColumn column{400000};
    body.SetParent(doc->get_ppl());
    doc->GetStyleSheet()->CheckMakeFont0();
    for (esTextLine* line = body.GetFirstCell()->GetFirst(); line; line = line->m_pNext)
    {
        column.Layout(*static_cast<esPara*>(line), doc->GetStyleSheet());
        line->EraseModifyFlags(1);
    }
    esTextUI* ui = doc->GetTextUI();
    ui->SetTextUI(&body);
    ui->EraseModifyFlags(0);
    ASSERT_EQ(agent.GetTUI(ES_TUI_ANY), ui);

    testsupport::DibSurface s(8, 8);
    eg_gui::GDC gdc(s.dc());
    esPageRender render(&gdc, doc->GetStyleSheet());
    agent.SetupRender(&render);
    EXPECT_EQ(render.GetTUI(), ui);
    EXPECT_NE(render.GetModeFlags() & 0x10000, 0u);
    EXPECT_EQ(render.GetModeFlags() & 0x20000, 0u);

    agent.SetActiveTool(0x8000000, 1);
    esPageRender tool(&gdc, doc->GetStyleSheet());
    agent.SetupRender(&tool);
    EXPECT_EQ(tool.GetTUI(), nullptr);
    EXPECT_NE(tool.GetModeFlags() & 0x20000, 0u);
    agent.SetActiveTool(0, 1);
    ui->SetTextUI(nullptr);
}

// The single-page view's background is its own colour code, cleared under the page.
TEST_F(PageDrawing, TheSinglePageViewClearsWithItsOwnBackground)
{
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    Layout(50);
    EXPECT_EQ(agent.GetBackColor(), 0x0083FF02u);
    testsupport::DibSurface s(Width(), Height());
    Render(s);
    s.SavePng(Output("view_single_page.png"));
    testsupport::DibSurface probe(4, 4);
    eg_gui::GDC gdc(probe.dc());
    esPageRender render(&gdc, doc->GetStyleSheet());
    EXPECT_EQ(Rgb(s.Pixel(1, 1)), Rgb(render.GetColor(0x0083FF02)));
    EXPECT_NE(Rgb(s.Pixel(1, 1)), RgbOf(xVisualManager::GetInstance()->GetColor(0))) << "not the other views' background";
}
// The animation project shows the scene page of the active paper in place of the page, drawn
// by the scene; the render draws in mode 2 for it, and a new active page unloads the scene.
TEST_F(PageDrawing, TheAnimationProjectDrawsTheScenePageOfTheActivePaper)
{
    FillPage(doc->get_ppl()->GetFirstPage(), 0xFF30A060);
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    Layout(50);
    // The single page lies in the middle of a surface three times its size.
    const RECT sheet = agent.GetVolume()->GetPaperPage(0)->rcPaper;
    agent.ScrollToDocPoint((sheet.left + sheet.right) / 2, (sheet.top + sheet.bottom) / 2, 1);
    EXPECT_EQ(agent.IsProjectMode(), 0);
    EXPECT_EQ(doc->GetXPage(0), nullptr) << "not loaded yet";
    doc->EnableProject(1);
    EXPECT_EQ(agent.IsProjectMode(), 1);

    testsupport::DibSurface s(Width(), Height());
    Render(s);
    s.SavePng(Output("view_project.png"));
    const RECT page = PageOnClient(-1);
    EXPECT_EQ(Rgb(s.Pixel((page.left + page.right) / 2, (page.top + page.bottom) / 2)), 0x30A060u);
    testsupport::DibSurface probe(4, 4);
    eg_gui::GDC gdc(probe.dc());
    esPageRender render(&gdc, doc->GetStyleSheet());
    EXPECT_EQ(Rgb(s.Pixel(1, 1)), Rgb(render.GetColor(0x0083FF02))) << "the background under the scene";
    ASSERT_NE(doc->GetXPage(0), nullptr);
    EXPECT_EQ(doc->GetXPage(0)->GetPPage(), 0);
    agent.SetupRender(&render);
    EXPECT_EQ(render.GetDrawMode(), 2);

    doc->get_ppl()->SetActiveGPage(1, 0);
    EXPECT_EQ(doc->GetXPage(0), nullptr) << "the scene followed the active page away";
    doc->EnableProject(0);
    EXPECT_EQ(agent.IsProjectMode(), 0);
}
} // namespace
