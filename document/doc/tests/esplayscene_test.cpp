// A real document played by the slideshow player through its scene: pages built from the papers
// on the Player thread, frames rendered and presented into the play window, page moves by the
// host's commands and a clean stop.
#include <gtest/gtest.h>

#include "document/core/essettings.h"

#include <cairo.h>
#include <user_backend.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <functional>
#include <thread>

#include "document/doc/tests/playshow_window.h"
#include "document/testing/stage_fixture.h"
#include "document/brushes/esbrush.h"
#include "document/core/esdtimg.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esplayscene.h"
#include "document/layout/estmplmark.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/brushes/esscript.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elflamp.h"
#include "document/scene/elftabula.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/scene/sgmedia.h"
#include "document/scene/srcimage.h"
#include "document/scene/tplykpr.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/playwindow_fixture.h"
#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"

namespace
{
// The frame clock jumps a whole frame at every reading: each frame is due at once, so the show
// runs as fast as the threads take turns and no test waits for real time.
std::atomic<INT64> g_clock{1000000};
INT64 FrameClock()
{
    return g_clock.fetch_add(esTimeStamper::kInterval + 1);
}

// The player's window on a headless window, as the stage tests make it.
using Window = stagetest::TestWindow;

using playtest::WindowPixel;

const DWORD kFills[3] = {0xFFD02020, 0xFF20A040, 0xFF2040D0};

// Three papers, each filled with its own colour, played in a 160 x 120 window.
struct Show : doctest::PlayShowWindow
{
    Show() : PlayShowWindow(160, 120, FrameClock), pages({1, 1, 1}), scene(&pages.doc)
    {
        for (int i = 0; i < 3; i++)
        {
            const WORD fill = (WORD)pages.doc.GetStyleSheet()->m_brushSheet.GetIndex(
                new esFillStyle(new esSolidBrush(kFills[i], 255)));
            pages.page(i)->SetFillStyle(fill, 0);
        }
        pages.list()->RecalcLayoutPages();
        Attach(&pages.doc, scene);
    }
    ~Show() { Close(); }
    // Starts the show as the host does: the play area, the first paint, then the play command.
    void Start(int page)
    {
        stage->OnInitialUpdate();
        stage->Draw(&device);
        ASSERT_EQ(1, stage->DoPlay(&device, page));
    }
    // Waits (ten seconds at most, never for ordering) until the window's centre shows the
    // colour, and answers whether it does.
    bool Shows(DWORD colour)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (testsupport::NearColor(WindowPixel(hwnd, 80, 60), colour, 3)) return true;
            std::this_thread::yield();
        }
        return false;
    }
    // Waits until the show's active page is the one asked for and its state is up to date.
    int WaitForPage(int index)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline &&
               (scene.GetActivePageIndex() != index || !(scene.GetPageState() & TPlyKpr::kPlayBit)))
            std::this_thread::yield();
        return scene.GetActivePageIndex();
    }
    UINT Presents()
    {
        UINT n = 0;
        if (IDXGISwapChain1* chain = device.GetSwapChain()) chain->GetLastPresentCount(&n);
        return n;
    }

    doctest::Pages pages;
    esPlayScene scene;
};
} // namespace

TEST(PlayScene, TheStageGetsThePageListTheMediumAndItsPresenter)
{
    Show s;
    EXPECT_EQ(s.pages.list(), s.stage->get_ppl());
    EXPECT_EQ(s.scene.GetMedia(), s.stage->GetMedia());
    EXPECT_EQ(s.scene.GetMedia()->GetLamp(), s.stage->GetCurLamp());
    EXPECT_EQ(1, s.pages.doc.IsPlaying()) << "the document learns that it is played";
    EXPECT_EQ(3, s.scene.GetPlayPageCount());
    int keeper = -1;
    EXPECT_EQ(nullptr, s.scene.LoadPlayPage(s.stage.get(), 3, &keeper)) << "no fourth paper";
    EXPECT_EQ(0, keeper);
    EXPECT_EQ(nullptr, s.scene.LoadPlayPage(s.stage.get(), -1, &keeper));
    elfPPage* page = s.scene.LoadPlayPage(s.stage.get(), 1, &keeper);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(1, keeper);
    EXPECT_EQ(1, page->GetPPage());
    EXPECT_EQ(1, page->GetBackgroundCount()) << "the paper's fill was loaded";
    s.scene.DeletePlayPage(page);
    // Without a stage nothing is shown and nothing answers for a page.
    EXPECT_EQ(-1, s.scene.GetActivePageIndex());
    EXPECT_EQ(0, s.scene.IsShowingPage());
    EXPECT_EQ(0u, s.scene.GetPageState());
    EXPECT_EQ(0, s.scene.GetKprCommand(esStageScene::kNextPage));
    s.stage.reset();
    EXPECT_EQ(0, s.pages.doc.IsPlaying()) << "and that the show is over";
}

// A stage made for a window and a document alone plays it through a scene of its own: the page
// list, the medium and its presenter come from it, and the show plays the document's colours.
TEST(PlayScene, AStageOfAWindowAndADocumentMakesItsOwnScene)
{
    Show s;
    s.stage.reset();
    auto stage = std::make_unique<esStage>(&s.window, &s.pages.doc);
    ASSERT_NE(nullptr, stage->GetScene());
    EXPECT_EQ(s.pages.list(), stage->get_ppl());
    ASSERT_NE(nullptr, stage->GetMedia());
    EXPECT_EQ(stage->GetMedia()->GetLamp(), stage->GetCurLamp());
    EXPECT_EQ(1, s.pages.doc.IsPlaying());
    EXPECT_EQ(3, stage->GetScene()->GetPlayPageCount());
    stage->OnInitialUpdate();
    stage->Draw(&s.device);
    ASSERT_EQ(1, stage->DoPlay(&s.device, 1));
    EXPECT_TRUE(s.Shows(kFills[1])) << "the second paper does not show";
    stage.reset();
    EXPECT_EQ(0, s.pages.doc.IsPlaying());
}

TEST(PlayScene, ADocumentPlaysMovesBetweenItsPagesAndStopsCleanly)
{
    Show s;
    s.Start(0);
    ASSERT_EQ(0, s.WaitForPage(0));
    ASSERT_TRUE(s.Shows(kFills[0])) << std::hex << WindowPixel(s.hwnd, 80, 60);
    EXPECT_GT(s.stage->GetFramesRendered(), 0);
    EXPECT_GT(s.Presents(), 0u) << "the frames reach the window through the swap chain";
    cairo_surface_write_to_png(PlatformWindowSurface(s.hwnd), (testsupport::OutputDir() + "/play_page1.png").c_str());

    // The first page offers the next page and no page back.
    EXPECT_EQ(1, s.stage->IsButtonEnable(8));
    EXPECT_EQ(0, s.stage->IsButtonEnable(9));
    EXPECT_EQ(1, s.stage->OnStageCommand(8));
    ASSERT_EQ(1, s.WaitForPage(1));
    EXPECT_TRUE(s.Shows(kFills[1])) << std::hex << WindowPixel(s.hwnd, 80, 60);
    EXPECT_EQ(1, s.stage->OnStageCommand(8));
    ASSERT_EQ(2, s.WaitForPage(2));
    EXPECT_TRUE(s.Shows(kFills[2])) << std::hex << WindowPixel(s.hwnd, 80, 60);
    cairo_surface_write_to_png(PlatformWindowSurface(s.hwnd), (testsupport::OutputDir() + "/play_page3.png").c_str());

    EXPECT_EQ(1, s.stage->OnStageCommand(9)) << "back a page";
    ASSERT_EQ(1, s.WaitForPage(1));
    EXPECT_TRUE(s.Shows(kFills[1])) << std::hex << WindowPixel(s.hwnd, 80, 60);

    s.stage->Exit();
    EXPECT_EQ(0, s.stage->IsPlayerRunning());
    EXPECT_EQ(0, s.stage->IsValid()) << "the Renderer stops with the Player";
    EXPECT_EQ(nullptr, s.stage->GetLayers()->GetPaintDevice());
    EXPECT_EQ(-1, s.scene.GetActivePageIndex()) << "the medium shows no page after the show";
    EXPECT_EQ(0, s.window.ended.load());
}

// Two pages filled with one picture: the show decodes it once and keeps one source, one
// rendition and one Direct2D bitmap for both pages.
TEST(PlayScene, APictureOnTwoPagesIsDecodedOnceAndSharedByBoth)
{
    Show s;
    const DWORD colour = 0xFF3070C0;
    const int decoded = eg_gi::eg_image_item::m_manger.GetImageCount();
    esDtImg* picture = nullptr;
    {
        // Stored as bytes, as a document holds it: decoded on first use.
        Gdiplus::Bitmap bitmap(8, 8, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                bitmap.SetPixel(x, y, Gdiplus::Color(colour));
        HGLOBAL block = eg_gi::ImageAide::GetImageData(&bitmap, u"image/png");
        ASSERT_NE(nullptr, block);
        picture = new esDtImg(block);
        picture->AddRef();
    }
    ASSERT_FALSE(picture->HasImage());
    for (int i = 0; i < 2; i++)
    {
        auto* brush = new esPicBrush(picture, 255);
        brush->SetDestRect(-100000, -100000, 100000, 100000);
        const WORD fill = (WORD)s.pages.doc.GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(brush));
        s.pages.page(i)->SetFillStyle(fill, 0);
    }
    s.pages.list()->RecalcLayoutPages();

    s.Start(0);
    ASSERT_EQ(0, s.WaitForPage(0));
    EXPECT_TRUE(s.Shows(colour)) << std::hex << WindowPixel(s.hwnd, 80, 60);
    EXPECT_EQ(1, s.stage->OnStageCommand(8));
    ASSERT_EQ(1, s.WaitForPage(1));
    EXPECT_TRUE(s.Shows(colour)) << std::hex << WindowPixel(s.hwnd, 80, 60);
    s.stage->Exit();

    EXPECT_TRUE(picture->HasImage());
    EXPECT_EQ(decoded + 1, eg_gi::eg_image_item::m_manger.GetImageCount()) << "decoded once";
    elfImageMap* store = s.scene.GetMedia()->GetImageMap();
    ASSERT_EQ(1, store->GetCount()) << "one source for both pages";
    EXPECT_EQ(picture, store->GetAt(0)->GetData());
    EXPECT_EQ(1u, store->GetAt(0)->GetImgItemCount()) << "one rendition for both brushes";
    picture->Release();
}

TEST(PlayScene, AShowStartsOnTheAskedPageAndPlaysAgainAfterAStop)
{
    Show s;
    s.Start(2);
    ASSERT_EQ(2, s.WaitForPage(2));
    EXPECT_TRUE(s.Shows(kFills[2]));
    s.stage->Exit();
    s.Start(1);
    ASSERT_EQ(1, s.WaitForPage(1));
    EXPECT_TRUE(s.Shows(kFills[1]));
    s.stage->Exit();
}

// The page's reload button: a paper whose fill changed in the document since its page was
// built shows the new fill once the page reloads, and the show stays on that page.
TEST(PlayScene, ReloadingThePageShowsWhatTheDocumentHoldsNow)
{
    Show s;
    s.Start(1);
    ASSERT_EQ(1, s.WaitForPage(1));
    ASSERT_TRUE(s.Shows(kFills[1]));
    const DWORD changed = 0xFFE0C000;
    const WORD fill = (WORD)s.pages.doc.GetStyleSheet()->m_brushSheet.GetIndex(
        new esFillStyle(new esSolidBrush(changed, 255)));
    s.pages.page(1)->SetFillStyle(fill, 0);
    EXPECT_EQ(1, s.stage->IsButtonEnable(7));
    EXPECT_EQ(1, s.stage->OnStageCommand(7));
    EXPECT_TRUE(s.Shows(changed)) << "the page did not reload: " << std::hex << WindowPixel(s.hwnd, 80, 60);
    EXPECT_EQ(1, s.scene.GetActivePageIndex());
}

// A page set to go on to a chosen page instead of the next one: the next-page command from
// the first page shows the third.
TEST(PlayScene, APageSetToJumpGoesOnToItsChosenPage)
{
    Show s;
    const WORD third = s.pages.page(2)->GetPageID();
    ASSERT_NE(0, third);
    s.pages.page(0)->SetSlideInfo(nullptr, (WORD)(0x8000 | third));
    s.Start(0);
    ASSERT_EQ(0, s.WaitForPage(0));
    EXPECT_EQ(1, s.stage->OnStageCommand(8));
    EXPECT_EQ(2, s.WaitForPage(2)) << "the jump did not lead to the chosen page";
    EXPECT_TRUE(s.Shows(kFills[2])) << std::hex << WindowPixel(s.hwnd, 80, 60);
}

// When the act moves the page (a close-up's zoom builds the keeper's page matrix) the stage asks
// for the medium's frame: the presenter then maps the page through the keeper's matrix, and the
// page's update flags the stage sets are the page's.
TEST(PlayScene, TheFrameTheStageAsksForTakesTheKeepersPageMatrix)
{
    Show s;
    s.stage->OnInitialUpdate();
    RECT client{0, 0, 160, 120};
    s.scene.OnSizeWindow(&client);
    int keeper = 0;
    elfPPage* page = s.scene.LoadPlayPage(s.stage.get(), 0, &keeper);
    ASSERT_NE(nullptr, page);
    s.scene.SetActivePage(page);
    elfLamp* lamp = s.scene.GetMedia()->GetLamp();
    const D2DMatrix before = lamp->GetMatrixPtoV();
    page->GetPlayKpr()->PageMatrix().Translate(2000.0f, 0.0f);
    s.scene.UpdateFrame(page);
    EXPECT_TRUE(page->GetPageMatrix() != D2DMatrix()) << "the page did not take the keeper's matrix";
    EXPECT_TRUE(lamp->GetMatrixPtoV() != before) << "the presenter did not follow the page";
    page->TakeUpFlags();
    s.scene.SetUpFlags(page, 255);
    EXPECT_EQ(0xFF, page->GetUpFlags() & 0xFF);
    s.scene.SetActivePage(nullptr);
    s.scene.DeletePlayPage(page);
}

// The caption that replaces a step caption when the show moves to another page: the page's
// number of the document's pages; a page without animation steps has no step to tell of.
TEST(PlayScene, APlayedPageNamesItsNumberAmongThePages)
{
    Show s;
    s.Start(1);
    ASSERT_EQ(1, s.WaitForPage(1));
    elfPPage* page = s.scene.GetActivePage();
    ASSERT_NE(nullptr, page);
    zwstr text;
    EXPECT_EQ(1, s.scene.MakePageNumber(page, text));
    EXPECT_EQ(std::u16string(u"Page 2 Of 3"), std::u16string(text.GetString()));
    EXPECT_EQ(0, s.scene.GetCurStepInfo(page, 0));
    EXPECT_EQ(0, s.scene.MakePageNumber(nullptr, text));
}

namespace
{
// One A4 text page whose body holds a line of text, played in a window tall enough that the
// page's text is several pixels high.
struct TextShow : doctest::PlayShowWindow
{
    explicit TextShow(const std::u16string& text) : PlayShowWindow(600, 860, FrameClock), doc(nullptr), scene(&doc)
    {
        auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        body = page->GetTopTable();
        linetest::Fill(*body->GetFirstCell()->GetFirst(), text, 0);
        body->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
        Attach(&doc, scene);
    }
    ~TextShow() { Close(); }
    // Dark pixels (every channel below 0x80) in the rows [top, bottom) of the page's area.
    int Ink(LONG top, LONG bottom)
    {
        RECT area;
        if (!scene.GetPageArea(&area)) return -1;
        int n = 0;
        for (LONG y = std::max(top, area.top + 2); y < std::min(bottom, area.bottom - 2); y++)
            for (LONG x = area.left + 2; x < area.right - 2; x++)
            {
                const DWORD p = WindowPixel(hwnd, x, y);
                if (((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80) n++;
            }
        return n;
    }
    // Waits (ten seconds at most) until the page shows ink in the rows, and answers the count.
    int WaitForInk(LONG top, LONG bottom)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int n = 0;
        while (std::chrono::steady_clock::now() < deadline && (n = Ink(top, bottom)) <= 0) std::this_thread::yield();
        return n;
    }
    // Plays the first page, as a user starts the show.
    void Start()
    {
        stage->OnInitialUpdate();
        stage->Draw(&device);
        ASSERT_EQ(1, stage->DoPlay(&device, 0));
    }
    // Waits (ten seconds at most) until the page plays laid out into the window and `ready` holds
    // for its area, and answers that area.
    template <class Ready> RECT WaitForPageArea(Ready ready)
    {
        RECT area{0, 0, 0, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline &&
               (!(scene.GetPageState() & TPlyKpr::kPlayBit) || !scene.GetPageArea(&area) ||
                area.bottom <= area.top || !ready(area)))
            std::this_thread::yield();
        return area;
    }
    RECT WaitForPageArea()
    {
        return WaitForPageArea([](const RECT&) { return true; });
    }
    // The page area once the page has come in and stands still (the first page comes in with a
    // transition: points taken from a moving page miss what is placed at them).
    RECT WaitForStillPageArea()
    {
        RECT area = WaitForPageArea();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int still = 0; still < 10 && std::chrono::steady_clock::now() < deadline;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            RECT now{0, 0, 0, 0};
            scene.GetPageArea(&now);
            const bool same = now.left == area.left && now.top == area.top && now.right == area.right && now.bottom == area.bottom;
            still = same ? still + 1 : 0;
            area = now;
        }
        return area;
    }
    struct Still
    {
        RECT area{0, 0, 0, 0};
        elfLamp* lamp = nullptr;
        elfPPage* page = nullptr;
    };
    // Plays the first page and waits until it stands still: its area, the lamp and the page.
    void StartStill(Still& still)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        still.area = WaitForStillPageArea();
        ASSERT_GT(still.area.bottom, still.area.top);
        still.lamp = scene.GetMedia()->GetLamp();
        still.page = still.lamp->GetPage();
        ASSERT_NE(nullptr, still.page);
    }

    esDocument doc;
    esTopTable* body = nullptr;
    esPlayScene scene;
};

// A click area's square: 400 page units about a window point of the page.
RECT SquareAbout(elfLamp* lamp, POINT at)
{
    const zPoint p = lamp->VtoP(at);
    return RECT{p.x - 200, p.y - 200, p.x + 200, p.y + 200};
}

// The page's foreground with add's items put on it under the page's lock; null if there is none
// or the page does not lock.
elfSubject* AddToForeground(elfLamp* lamp, elfPPage* page, const std::function<void(elfSubject*)>& add)
{
    if (lamp->LockPage(page) != 1)
    {
        ADD_FAILURE() << "the page does not lock";
        return nullptr;
    }
    elfSubject* subject = page->GetForeground(0);
    if (subject) add(subject);
    lamp->UnlockPage();
    return subject;
}
} // namespace

// The text of a played page is drawn where the page holds it: ink near the top of the body and
// none further down the page (before, the paper played white without its text).
// A bookmark jump of the show (an effect that leads to a bookmark): the page the bookmark sits
// on; a bookmark deleted since is not found, and its name, still known, is given for the
// message; an unknown one has no name.
TEST(PlayScene, ABookmarkLeadsToThePageItSitsOn)
{
    TextShow s(u"Hello");
    esBookMarks* marks = s.doc.get_ppl()->GetBookMarks();
    const WORD here = marks->AddName(u"here");
    const WORD gone = marks->AddName(u"gone");
    ASSERT_NE(0, here);
    ASSERT_NE(0, gone);
    auto* para = static_cast<esPara*>(s.body->GetFirstCell()->GetFirst());
    auto* mark = new esTmplBookMark(here);
    ASSERT_EQ(1, para->AddChrObj(mark, 0, nullptr));
    s.body->SetModifiedFlags(0);
    s.doc.AdjustLayoutPages(1);
    ASSERT_EQ(1, mark->IsRegistered());
    zwstr missing(u"x");
    EXPECT_EQ(0, s.scene.BookmarkToPPage(here, &missing));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(-1, s.scene.BookmarkToPPage(gone, &missing));
    EXPECT_EQ(std::u16string(u"gone"), std::u16string(missing.GetString()));
    EXPECT_EQ(-1, s.scene.BookmarkToPPage(999, &missing));
    EXPECT_TRUE(missing.IsEmpty());
}

// The outline pane's heading chosen while the show plays: the show goes to the page the
// paragraph was laid out on and points at it; a paragraph that is no longer in the document
// is not followed.
TEST(PlayScene, AParagraphChosenInTheOutlineLeadsTheShowToItsPage)
{
    TextShow s(u"First");
    esCell* cell = s.body->GetFirstCell();
    esPara* last = nullptr;
    for (int i = 0; i < 80; i++)
    {
        last = new esPara();
        linetest::Fill(*last, u"Line of the body text", 0);
        cell->Append(last);
    }
    s.body->SetModifiedFlags(0);
    s.doc.AdjustLayoutPages(1);
    const int page = last->GetGPage();
    ASSERT_GT(page, 0) << "the text did not reach a second page";
    esPara gone;
    int global = -1, left = 0;
    RECT row{0, 0, 0, 0};
    EXPECT_EQ(0, s.scene.LocatePara(&gone, &global, &row, &left)) << "a paragraph outside the document";
    ASSERT_EQ(1, s.scene.LocatePara(last, &global, &row, &left));
    EXPECT_EQ(page, global);
    EXPECT_LT(row.top, row.bottom);
    ASSERT_NO_FATAL_FAILURE(s.Start());
    ASSERT_GT(s.WaitForPageArea().bottom, 0);
    const int played = s.scene.GPageToPPage(page);
    ASSERT_GT(played, 0);
    ASSERT_EQ(1, s.stage->GotoActivePara(last));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline &&
           (s.scene.GetActivePageIndex() != played || s.stage->GetFocusPoint().y == 0))
        std::this_thread::yield();
    EXPECT_EQ(played, s.scene.GetActivePageIndex()) << "the show did not go to the paragraph's page";
    EXPECT_NE(0, s.stage->GetFocusPoint().y) << "nothing points at the paragraph";
    s.stage->Exit();
}

TEST(PlayScene, APlayedPageShowsItsTextWhereThePageHoldsIt)
{
    TextShow s(u"HHHHHHHHHH Hello");
    ASSERT_NO_FATAL_FAILURE(s.Start());
    // The page is laid out into the window and its paper presented.
    const RECT area = s.WaitForPageArea(
        [&](const RECT& a)
        {
            return testsupport::NearColor(WindowPixel(s.hwnd, (a.left + a.right) / 2, a.bottom - 10),
                                          0xFFFFFFFF, 3);
        });
    ASSERT_GT(area.bottom, area.top);
    // One line at the top of the body: ink in the page's first quarter, none below it.
    const LONG quarter = area.top + (area.bottom - area.top) / 4;
    EXPECT_GT(s.WaitForInk(area.top, quarter), 100) << "the text's ink near the top of the page";
    cairo_surface_write_to_png(PlatformWindowSurface(s.hwnd), (testsupport::OutputDir() + "/play_text.png").c_str());
    EXPECT_EQ(0, s.Ink(quarter, area.bottom)) << "and nothing below it";
    s.stage->Exit();
}

// The wheel over a played page: with Ctrl it zooms about the cursor by 1.1 a notch, up to 10 (and
// not below 1), and the page point under the cursor stays there; the zoom glides, so a notch
// is taken only once the glide before it has ended; without Ctrl it scrolls the zoomed page;
// the middle button takes the zoom away again, frame by frame.
TEST(PlayScene, TheWheelZoomsAboutTheCursorAndScrollsAndTheMiddleButtonUnzooms)
{
    // On the program's manual clock each glide's second passes when the test says so.
    PlatformClockSetManual(100000);
    struct RealClock
    {
        ~RealClock() { PlatformClockSetReal(); }
    } realAgain;
    TextShow s(u"Hello");
    ASSERT_NO_FATAL_FAILURE(s.Start());
    const RECT area = s.WaitForPageArea();
    ASSERT_GT(area.bottom, area.top);
    elfLamp* lamp = s.scene.GetMedia()->GetLamp();
    elfPPage* page = lamp->GetPage();
    ASSERT_NE(nullptr, page);
    // The glide's second passes and the Player thread's next frames end it.
    auto glided = [&] {
        PlatformClockAdvance(1001);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && s.scene.IsFocalizerBusy()) std::this_thread::yield();
        return s.scene.IsFocalizerBusy() == 0;
    };

    // The cursor over a point of the page, in screen coordinates of the play window; the page
    // point under it read once the page has come in and stands still.
    POINT cursor{(area.left + area.right) / 3, (area.top + area.bottom) / 3};
    zPoint under = lamp->VtoP(cursor);
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int still = 0;
        while (std::chrono::steady_clock::now() < deadline && still < 20)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const zPoint now = lamp->VtoP(cursor);
            still = s.scene.GetMedia()->GetPageSwitch() == nullptr && now.x == under.x && now.y == under.y ? still + 1 : 0;
            under = now;
        }
    }
    POINT screen = cursor;
    ::ClientToScreen(s.hwnd, &screen);
    ::SetCursorPos(screen.x, screen.y);

    EXPECT_EQ(0, s.scene.WheelPage(MK_CONTROL, -120, cursor)) << "scale 1 is the least";
    s.stage->OnMouseWheel(MK_CONTROL, 120, zPoint(screen.x, screen.y));
    ASSERT_TRUE(glided());
    EXPECT_NEAR(1.1f, page->GetScale(), 0.001f);
    const zPoint still = lamp->VtoP(cursor);
    EXPECT_LE(std::abs(still.x - under.x), 60) << "the page point under the cursor stays";
    EXPECT_LE(std::abs(still.y - under.y), 60);
    for (int i = 0; i < 40; i++)
    {
        s.stage->OnMouseWheel(MK_CONTROL, 120, zPoint(screen.x, screen.y));
        ASSERT_TRUE(glided());
    }
    EXPECT_NEAR(10.0f, page->GetScale(), 0.001f) << "10 at most";

    // Scrolling a zoomed page moves it by a tenth of the camera's height a notch.
    const float dy = page->GetHandMatrix().dy();
    EXPECT_EQ(1, s.scene.WheelPage(0, -120, cursor));
    EXPECT_LT(page->GetHandMatrix().dy(), dy) << "the wheel turned back shows more of the page below";
    const float dx = page->GetHandMatrix().dx();
    EXPECT_EQ(1, s.scene.WheelPage(MK_SHIFT, -120, cursor));
    EXPECT_LT(page->GetHandMatrix().dx(), dx) << "sideways with Shift";

    // The middle button: back to the whole page.
    s.stage->OnMButtonDown(cursor, 0);
    ASSERT_TRUE(glided());
    EXPECT_NEAR(1.0f, page->GetScale(), 0.01f);
    s.stage->Exit();
}

// A left click on a played page goes to its click areas: a click on a choice mark ticks it and a
// second one clears it; a click on an answer box reveals the answer once; a click beside them
// is not taken.
TEST(PlayScene, AClickTicksAChoiceAndRevealsAnAnswer)
{
    exChoice choice(1);
    exChoiceBox answer(u"Paris");
    TextShow s(u"Hello");
    TextShow::Still still;
    ASSERT_NO_FATAL_FAILURE(s.StartStill(still));
    const auto& [area, lamp, page] = still;

    // Two areas of 400 page units about two window points of the page.
    const POINT markAt{(area.left + area.right) / 3, (area.top + area.bottom) / 3};
    const POINT boxAt{(area.left + area.right) * 2 / 3, (area.top + area.bottom) / 3};
    const RECT markRect = SquareAbout(lamp, markAt), boxRect = SquareAbout(lamp, boxAt);
    elfSubject* subject = AddToForeground(lamp, page,
                                          [&](elfSubject* on)
                                          {
                                              on->Add(page, new elfChoiceArea(on, &choice, &markRect), 1);
                                              on->Add(page, new elfChoiceBox(on, &answer, &boxRect), 1);
                                          });
    ASSERT_NE(nullptr, subject);

    auto click = [&](POINT at) {
        s.stage->OnMouseEvent(at, 513, MK_LBUTTON);
        s.stage->OnMouseEvent(at, 514, 0);
    };
    click(markAt);
    EXPECT_EQ(255, choice.GetMark()) << "ticked";
    click(boxAt);
    EXPECT_NE(0, answer.GetRevealState()) << "revealed";
    EXPECT_EQ(0, answer.CanReveal());
    click(markAt);
    EXPECT_EQ(0, choice.GetMark()) << "cleared";
    // Pressed on the answer box and let go over the mark: a tap on neither.
    s.stage->OnMouseEvent(boxAt, 513, MK_LBUTTON);
    s.stage->OnMouseEvent(markAt, 514, 0);
    EXPECT_EQ(0, choice.GetMark()) << "the release was not on what the press hit";
    // A click of its own still ticks it (past the double tap's 600 ms each time).
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    click(markAt);
    EXPECT_EQ(255, choice.GetMark()) << "a click of its own still ticks";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    click(markAt);
    EXPECT_EQ(0, choice.GetMark());
    // With the pen, the items take its clicks only when the play option lets them (bits
    // 0x101000, on by default); otherwise the click writes and ticks nothing.
    const DWORD option = esSetting::m_play_option;
    // Past the double tap's 600 ms: the next click on the mark is a click of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    s.stage->SetBaton(5);
    esSetting::m_play_option = option | 0x100000u;
    click(markAt);
    EXPECT_EQ(255, choice.GetMark()) << "the pen's click on an item";
    esSetting::m_play_option = option & ~0x101000u;
    click(markAt);
    EXPECT_EQ(255, choice.GetMark()) << "the pen wrote: the mark stays";
    esSetting::m_play_option = option;
    // A click beside the items with the cursor is the show's click: it leaves the mark, and as
    // the page has no step left and no page follows, it brings the end page.
    s.stage->SetBaton(0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !s.scene.IsActFinished(page)) std::this_thread::yield();
    click(POINT{(area.left + area.right) / 2, (area.top + area.bottom) * 5 / 6});
    EXPECT_EQ(255, choice.GetMark()) << "a click beside the mark leaves it";
    const auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < ended && s.stage->GetState() != ePlayEndPage) std::this_thread::yield();
    EXPECT_EQ(ePlayEndPage, s.stage->GetState());
    s.stage->Exit();
}

// The pointer over a choice mark shows the hand, as the mark takes a click; beside it the
// cursor tool's dot.
TEST(PlayScene, ThePointerOverAChoiceShowsTheHand)
{
    exChoice choice(1);
    TextShow s(u"Hello");
    TextShow::Still still;
    ASSERT_NO_FATAL_FAILURE(s.StartStill(still));
    const auto& [area, lamp, page] = still;
    const POINT markAt{(area.left + area.right) / 3, (area.top + area.bottom) / 3};
    const RECT markRect = SquareAbout(lamp, markAt);
    elfSubject* subject = AddToForeground(
        lamp, page, [&](elfSubject* on) { on->Add(page, new elfChoiceArea(on, &choice, &markRect), 1); });
    ASSERT_NE(nullptr, subject);
    // The stage answers for its page once its Renderer thread runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !s.stage->GetActivePage()) std::this_thread::yield();
    ASSERT_NE(nullptr, s.stage->GetActivePage());
    s.stage->OnCheckCursor(zPoint(markAt.x, markAt.y), 0);
    EXPECT_EQ(6, s.stage->GetCursor()) << "the hand over the mark";
    s.stage->OnCheckCursor(zPoint((area.left + area.right) * 2 / 3, (area.top + area.bottom) * 2 / 3), 0);
    EXPECT_EQ(2, s.stage->GetCursor()) << "the cursor tool's dot beside it";
    s.stage->Exit();
}

// The rectangle drawn after a hold fills most of the view: the page glides to the zoom at which
// the smaller of the two fits, and the rectangle's centre goes to the camera's centre.
TEST(PlayScene, ZoomingOntoARectangleBringsItsCentreToTheMiddle)
{
    TextShow s(u"Hello");
    TextShow::Still still;
    ASSERT_NO_FATAL_FAILURE(s.StartStill(still));
    const auto& [area, lamp, page] = still;
    const LONG w = (area.right - area.left) / 4, h = (area.bottom - area.top) / 4;
    const RECT part{area.left + w, area.top + h, area.left + 2 * w, area.top + 2 * h};
    const zPoint centre = lamp->VtoP(POINT{(part.left + part.right) / 2, (part.top + part.bottom) / 2});
    ASSERT_EQ(1, s.scene.ZoomPageToArea(part));
    // The page glides there over a second of the program clock, frame by frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && s.scene.IsFocalizerBusy()) std::this_thread::yield();
    ASSERT_EQ(0, s.scene.IsFocalizerBusy());
    EXPECT_GT(page->GetScale(), 2.0f);
    EXPECT_LE(page->GetScale(), 10.0f);
    // Where the rectangle's centre is shown now, against the camera's centre on the view.
    const zPoint shown = lamp->PtoV(centre);
    const zPoint middle = lamp->CtoV(lamp->GetCameraRect().CenterPoint());
    EXPECT_LE(std::abs(shown.x - middle.x) + std::abs(shown.y - middle.y), 4)
        << "the rectangle's centre is shown at " << shown.x << "," << shown.y << ", not " << middle.x << "," << middle.y;
    EXPECT_EQ(0, s.scene.ZoomPageToArea(RECT{10, 10, 10, 40})) << "an empty rectangle zooms nothing";
    s.stage->Exit();
}

// The show's ink commands act on the active page's scrawl layer on the Player thread: undo
// takes the last gesture back, redo brings it again, sweeping removes everything in one step.
TEST(PlayScene, UndoRedoAndSweepReachTheActivePagesInk)
{
    Show s;
    s.Start(0);
    ASSERT_EQ(0, s.WaitForPage(0));
    elfLamp* lamp = s.stage->GetCurLamp();
    ASSERT_NE(lamp, nullptr);
    elfTabula* ink = lamp->GetCurTabula(nullptr);
    ASSERT_NE(ink, nullptr);
    for (DWORD tag : {1u, 2u})
    {
        const POINT pts[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        esScript stroke;
        stroke.SetPoints(0, pts, 4, 4);
        ASSERT_EQ(1, ink->AddScripts(&stroke, tag));
    }
    ASSERT_EQ(2, ink->GetCurStep());
    auto waitFor = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return done();
    };
    EXPECT_EQ(esStageScene::kCanUndo, s.scene.GetTabulaState());
    EXPECT_EQ(1, s.stage->OnUndo(0));
    // The step moves before the boxes are listed again: both are waited for.
    EXPECT_TRUE(waitFor([&] { return ink->GetCurStep() == 1 && ink->GetInkBox(0)->GetCount() == 1; }))
        << "undo did not reach the page's ink";
    EXPECT_EQ(1, s.stage->OnRedo(0));
    EXPECT_TRUE(waitFor([&] { return ink->GetCurStep() == 2 && ink->GetInkBox(0)->GetCount() == 2; }))
        << "redo did not reach the page's ink";
    EXPECT_EQ(1, s.stage->SweepAllScraw());
    EXPECT_TRUE(waitFor([&] { return ink->IsEmpty() == 1 && ink->GetCurStep() == 3; }))
        << "the sweep did not reach the page's ink in one step";
    EXPECT_EQ(0, s.stage->SweepAllScraw()) << "nothing left to sweep";
    EXPECT_EQ(1, s.stage->OnUndo(0));
    EXPECT_TRUE(waitFor([&] { return ink->GetCurStep() == 2 && ink->GetInkBox(0)->GetCount() == 2; }))
        << "the sweep is undone";
    s.stage->Exit();
}
