#include <gtest/gtest.h>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/esstage.h"
#include "document/player/touchpoint.h"
#include "document/brushes/esscript.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftabula.h"
#include "document/scene/tplykpr.h"

#include <gdiplus.h>

#include <thread>

namespace
{
// A play page of a given size, shown by a presenter on a stage without a document.
struct Presenter
{
    explicit Presenter(RECT pageRect = RECT{0, 0, 800, 600}) : page(&stage, 0)
    {
        page.OnLoadPage(&pageRect);
    }
    // The client of a view of w x h pixels inside the 1-pixel frames the presenter leaves.
    static RECT Client(int w, int h) { return RECT{0, 0, w + zPixel(2), h + zPixel(2)}; }
    esStage stage;
    elfPPage page;
    elfLamp lamp{&stage};
};

// A content hit inside its page rectangle, under the matrix it is handed.
class HitContent : public elfContent
{
public:
    explicit HitContent(RECT r) : m_rect(r) {}
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD) override
    {
        if (zRect(m_rect).PtInRect(tag.GetPoint(m))) tag.SetHit(this, 5, 8, m);
    }

private:
    RECT m_rect;
};

void ExpectRect(const RECT& want, const RECT& got)
{
    EXPECT_EQ(want.left, got.left);
    EXPECT_EQ(want.top, got.top);
    EXPECT_EQ(want.right, got.right);
    EXPECT_EQ(want.bottom, got.bottom);
}
} // namespace

// The page fits the client less its frame: a landscape page fills the width; a tall page is
// fitted by the page width over the view's aspect and centred vertically.
TEST(PresenterLayout, PagesFitTheClientWithTheirScaleAndCamera)
{
    ASSERT_EQ(2, zPixel(2)) << "the cases are worked out at 96 dpi";
    struct Case
    {
        RECT page;
        RECT client;
        RECT view;
        int scale;
        RECT camera;
    } cases[] = {
        {{0, 0, 800, 600}, {0, 0, 1002, 752}, {0, 0, 1000, 750}, 80, {0, 0, 800, 600}},
        {{0, 0, 600, 800}, {0, 0, 1002, 752}, {0, 150, 1000, 600}, 60, {0, 0, 600, 270}},
        // Wider than the page's aspect: the height fills and the page is centred across.
        {{0, 0, 800, 600}, {0, 0, 1202, 752}, {100, 0, 1100, 750}, 80, {0, 0, 800, 600}},
        // The client's own origin carries over.
        {{0, 0, 800, 600}, {10, 20, 1012, 772}, {10, 20, 1010, 770}, 80, {0, 0, 800, 600}},
    };
    for (const Case& c : cases)
    {
        Presenter f(c.page);
        ASSERT_EQ(1, f.lamp.SetActivePage(&f.page));
        EXPECT_EQ(1, f.lamp.RecalcLayout(&c.client));
        ExpectRect(c.view, f.lamp.GetViewRect());
        EXPECT_EQ(c.scale, f.lamp.GetPageScale());
        ExpectRect(c.camera, f.lamp.GetCameraRect());
        ExpectRect(c.view, f.page.GetPlayKpr()->GetViewRect());
        EXPECT_EQ(c.scale, f.page.GetPlayKpr()->GetPageScale());
        EXPECT_EQ(0, f.lamp.RecalcLayout(&c.client)) << "the same client again changes nothing";
    }
}

// Clients with no room, pages with no area and a presenter without a page only store the
// client: nothing is divided by zero (the sanitizer build would see it).
TEST(PresenterLayout, ClientsAndPagesWithoutRoomChangeNothing)
{
    struct Case
    {
        RECT page;
        RECT client;
    } cases[] = {
        {{0, 0, 800, 600}, {0, 0, 2, 2}},
        {{0, 0, 800, 600}, {0, 0, 0, 0}},
        {{0, 0, 800, 600}, {50, 50, 10, 10}},
        {{0, 0, 800, 600}, {0, 0, 3, 3}},
        {{0, 0, 0, 0}, {0, 0, 1002, 752}},
        {{0, 0, 800, 0}, {0, 0, 1002, 752}},
        {{0, 0, 1, 3000000}, {0, 0, 1002, 752}},
    };
    for (const Case& c : cases)
    {
        Presenter f(c.page);
        f.lamp.SetActivePage(&f.page);
        EXPECT_EQ(0, f.lamp.RecalcLayout(&c.client));
        ExpectRect(c.client, f.lamp.GetClientRect());
        ExpectRect(RECT{0, 0, 0, 0}, f.lamp.GetViewRect());
        EXPECT_EQ(100, f.lamp.GetPageScale());
    }
    Presenter none;
    const RECT client = Presenter::Client(1000, 750);
    EXPECT_EQ(0, none.lamp.RecalcLayout(&client)) << "no active page";
    ExpectRect(client, none.lamp.GetClientRect());
}

// A huge page in a huge window: the products do not wrap.
TEST(PresenterLayout, HugePagesAndWindowsDoNotOverflow)
{
    Presenter f(RECT{0, 0, 2000000000, 1500000000});
    f.lamp.SetActivePage(&f.page);
    const RECT client{0, 0, 2000000002, 1500000002};
    EXPECT_EQ(1, f.lamp.RecalcLayout(&client));
    ExpectRect(RECT{0, 0, 2000000000, 1500000000}, f.lamp.GetViewRect());
    EXPECT_EQ(100, f.lamp.GetPageScale());
}

// View and page points convert both ways through the fit, and through the hand matrix.
TEST(PresenterCoordinates, ViewAndPagePointsConvertBothWays)
{
    Presenter f;
    f.lamp.SetActivePage(&f.page);
    const RECT client = Presenter::Client(1000, 750);
    f.lamp.RecalcLayout(&client);
    const zPoint p = f.lamp.VtoP(POINT{500, 375});
    EXPECT_EQ(400, p.x);
    EXPECT_EQ(300, p.y);
    const zPoint v = f.lamp.PtoV(p);
    EXPECT_EQ(500, v.x);
    EXPECT_EQ(375, v.y);
    const zPoint c = f.lamp.VtoC(POINT{1000, 750});
    EXPECT_EQ(800, c.x);
    EXPECT_EQ(600, c.y);
    EXPECT_EQ(1000, f.lamp.CtoV(c).x);
    const Gdiplus::PointF pf = f.lamp.VtoP(Gdiplus::PointF(250.0f, 125.0f));
    EXPECT_FLOAT_EQ(200.0f, pf.X);
    EXPECT_FLOAT_EQ(100.0f, pf.Y);
    ExpectRect(RECT{0, 0, 1000, 750}, f.lamp.GetPageRectOnView());

    // Zoomed twice about the page's origin: the view's centre shows the page's (200, 150).
    D2DMatrix zoom;
    zoom.Scale(2, 2, 1);
    ASSERT_EQ(1, f.lamp.SetHandMatrix(&f.page, zoom, 1));
    EXPECT_EQ(0xFF, f.page.TakeUpFlags());
    const zPoint q = f.lamp.VtoP(POINT{500, 375});
    EXPECT_EQ(200, q.x);
    EXPECT_EQ(150, q.y);
    EXPECT_EQ(400, f.lamp.PtoC(POINT{200, 150}).x);
    EXPECT_EQ(200, f.lamp.CtoP(POINT{400, 300}).x);
    ExpectRect(RECT{0, 0, 2000, 1500}, f.lamp.GetPageRectOnView());
    EXPECT_EQ(0, f.lamp.SetHandMatrix(&f.page, zoom, 1)) << "the same matrix again";
    f.lamp.SetOriginMatrix();
    EXPECT_EQ(1.0f, f.page.GetScale());
    EXPECT_EQ(400, f.lamp.VtoP(POINT{500, 375}).x);
}

// A pointer sample is converted in place, in floats; its other fields stay as they came.
TEST(PresenterCoordinates, TouchSamplesConvertInPlace)
{
    Presenter f;
    f.lamp.SetActivePage(&f.page);
    const RECT client = Presenter::Client(1000, 750);
    f.lamp.RecalcLayout(&client);
    D2DMatrix zoom;
    zoom.Scale(2, 2, 1);
    ASSERT_EQ(1, f.lamp.SetHandMatrix(&f.page, zoom, 1));

    const TOUCHPOINT sample{7, 501.0f, 375.5f, 0x2201, 1234, 3.0f, 4.0f};
    TOUCHPOINT tp = sample;
    f.lamp.VtoP(tp);
    // Half a view pixel is 0.4 page units at scale 80, halved again by the zoom.
    EXPECT_FLOAT_EQ(200.4f, tp.x);
    EXPECT_FLOAT_EQ(150.2f, tp.y);
    TOUCHPOINT tc = sample;
    f.lamp.VtoC(tc);
    EXPECT_FLOAT_EQ(400.8f, tc.x);
    EXPECT_FLOAT_EQ(300.4f, tc.y);
    for (const TOUCHPOINT* t : {&tp, &tc})
    {
        EXPECT_EQ(7u, t->id);
        EXPECT_EQ(0x2201, t->flags);
        EXPECT_EQ(1234u, t->time);
        EXPECT_EQ(3.0f, t->cx);
        EXPECT_EQ(4.0f, t->cy);
    }
}

// The side bands are a fortieth of the view's width on either side; y does not matter.
TEST(PresenterCoordinates, SideBandsAreAFortiethOfTheViewWidth)
{
    Presenter f;
    const RECT client = Presenter::Client(400, 300);
    EXPECT_EQ(0, f.lamp.PtInClient(POINT{0, 0})) << "no page";
    f.lamp.SetActivePage(&f.page);
    f.lamp.RecalcLayout(&client);
    ASSERT_EQ(0, f.lamp.GetViewRect().left);
    ASSERT_EQ(400, f.lamp.GetViewRect().Width());
    const struct
    {
        LONG x;
        int in;
    } cases[] = {{9, 1}, {391, 1}, {10, 0}, {200, 0}, {390, 0}, {-5, 1}, {1000, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.in, f.lamp.PtInClient(POINT{c.x, 150})) << c.x;
        EXPECT_EQ(c.in, f.lamp.PtInClient(POINT{c.x, -9999})) << c.x;
    }
}

// A rectangle whose centre lies outside the page is reflected back in; inside, or on an empty
// page, nothing moves.
TEST(PresenterCoordinates, KeepInPageReflectsTheCentreIntoThePage)
{
    const struct
    {
        RECT page;
        RECT rc;
        POINT offset;
    } cases[] = {
        {{0, 0, 800, 600}, {-40, 290, -20, 310}, {60, 0}},
        {{0, 0, 800, 600}, {390, 290, 410, 310}, {0, 0}},
        {{0, 0, 800, 600}, {820, 640, 840, 660}, {-60, -100}},
        // Reflected at the left edge (1990), then at the right (390).
        {{0, 0, 800, 600}, {-2000, 290, -1980, 310}, {2380, 0}},
        {{0, 0, 0, 0}, {-40, 290, -20, 310}, {0, 0}},
        {{100, 0, 100, 600}, {-40, 290, -20, 310}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        Presenter f(c.page);
        f.lamp.SetActivePage(&f.page);
        Gdiplus::Matrix m;
        const Gdiplus::Matrix inner;
        const POINT offset = f.lamp.KeepInPage(m, inner, zRect(c.rc));
        EXPECT_EQ(c.offset.x, offset.x);
        EXPECT_EQ(c.offset.y, offset.y);
        Gdiplus::REAL e[6];
        m.GetElements(e);
        EXPECT_FLOAT_EQ((float)c.offset.x, e[4]);
        EXPECT_FLOAT_EQ((float)c.offset.y, e[5]);
    }
    // Inside a container scaled twice, the move is halved in the container's own frame.
    Presenter f;
    f.lamp.SetActivePage(&f.page);
    Gdiplus::Matrix m;
    Gdiplus::Matrix inner(2, 0, 0, 2, 0, 0);
    f.lamp.KeepInPage(m, inner, zRect(-40, 290, -20, 310));
    Gdiplus::REAL e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(30.0f, e[4]);
}

// Switching pages: the same page again does nothing; the stage hears of both sides; the view
// waits for the next layout. A page that is not active cannot be moved or locked.
TEST(PresenterPages, SwitchingPagesAndInactivePages)
{
    Presenter f;
    elfPPage other(&f.stage, 1);
    RECT r{0, 0, 800, 600};
    other.OnLoadPage(&r);
    const RECT client = Presenter::Client(1000, 750);

    D2DMatrix zoom;
    zoom.Scale(2, 2, 1);
    EXPECT_EQ(0, f.lamp.SetHandMatrix(&f.page, zoom, 1)) << "not active";
    EXPECT_EQ(1.0f, f.page.GetScale());
    EXPECT_EQ(0, f.page.GetUpFlags());

    EXPECT_EQ(1, f.lamp.SetActivePage(&f.page));
    EXPECT_EQ(0, f.lamp.SetActivePage(&f.page));
    EXPECT_EQ(0, f.stage.IsInputLocked());
    EXPECT_EQ(1, f.lamp.RecalcLayout(&client));
    f.lamp.SetHandMatrix(&f.page, zoom, 1);

    EXPECT_EQ(0, f.lamp.SetHandMatrix(&other, zoom, 1));
    EXPECT_EQ(1.0f, other.GetScale());
    EXPECT_EQ(0, f.lamp.LockPage(&other));
    ASSERT_EQ(1, f.lamp.LockPage(&f.page));
    f.lamp.UnlockPage();

    EXPECT_EQ(1, f.lamp.SetActivePage(&other));
    EXPECT_EQ(&other, f.lamp.GetPage());
    ExpectRect(RECT{0, 0, 0, 0}, f.lamp.GetViewRect());
    EXPECT_EQ(1, f.lamp.RecalcLayout(&client)) << "the emptied view reports the layout again";
    EXPECT_EQ(1.0f, other.GetScale()) << "activated with no pan or zoom";

    // The sub presenter keeps the old layout across the switch; its own stage stays.
    elfLamp sub(nullptr);
    sub.CopyFrom(f.lamp);
    EXPECT_EQ(&other, sub.GetPage());
    EXPECT_EQ(80, sub.GetPageScale());
    EXPECT_EQ(400, sub.VtoP(POINT{500, 375}).x);

    EXPECT_EQ(1, f.lamp.SetActivePage(nullptr));
    EXPECT_EQ(nullptr, f.lamp.GetPage());
    EXPECT_EQ(1, f.stage.IsInputLocked()) << "the old page was switched away";
    EXPECT_EQ(1, f.lamp.IsObjectVisible(D2DMatrix(), D2DMatrix(), zRect(-999, -999, -998, -998))) << "no page";
}

// The camera decides which objects are visible; a hand move that would leave a gap is kept
// inside the camera unless it is exact.
TEST(PresenterPages, VisibilityAndHandMovesFollowTheCamera)
{
    Presenter f;
    f.stage.SetCurLamp(&f.lamp);
    f.lamp.SetActivePage(&f.page);
    const RECT client = Presenter::Client(1000, 750);
    f.lamp.RecalcLayout(&client);
    EXPECT_EQ(1, f.lamp.IsObjectVisible(D2DMatrix(), D2DMatrix(), zRect(700, 500, 900, 700)));
    EXPECT_EQ(0, f.lamp.IsObjectVisible(D2DMatrix(), D2DMatrix(), zRect(900, 700, 1000, 800)));

    // Zoomed twice and pushed 100 right: the page's left edge would leave a gap, so it is
    // moved back to the camera's left edge.
    D2DMatrix m;
    m.Scale(2, 2, 1);
    m.Translate(100, 0, 1);
    EXPECT_EQ(1, f.lamp.SetHandMatrix(&f.page, m, 0));
    EXPECT_FLOAT_EQ(0.0f, f.page.GetHandMatrix().dx());
    EXPECT_FLOAT_EQ(2.0f, f.page.GetScale());
    EXPECT_EQ(0, f.lamp.IsObjectVisible(D2DMatrix(), D2DMatrix(), zRect(700, 500, 790, 590)));
}

// Hit tests reach the active page through the page-to-view matrix, only with flags, only for
// points in the view and only for the page the tag names.
TEST(PresenterPages, HitTestsGoThroughThePageToViewMatrix)
{
    Presenter f;
    f.lamp.SetActivePage(&f.page);
    const RECT client = Presenter::Client(1000, 750);
    f.lamp.RecalcLayout(&client);
    RECT r{0, 0, 800, 600};
    elfSubject* root = f.page.AddPage(&r, 0);
    RECT box{0, 0, 100, 100};
    elfSubject* s = f.page.NewSubj(nullptr, root, &box, 0);
    auto* content = new HitContent(box);
    s->Add(&f.page, content, 1);
    elfPPage other(&f.stage, 1);

    const struct
    {
        elfPPage* page;
        int x, y;
        DWORD flags;
        int hit;
    } cases[] = {
        {&f.page, 100, 100, 9, 1},   // page (80, 80)
        {&f.page, 124, 124, 9, 1},   // page (99.2, 99.2)
        {&f.page, 200, 200, 9, 0},   // page (160, 160)
        {&f.page, 100, 100, 0, 0},   // no flags
        {&f.page, 1100, 100, 9, 0},  // outside the view
        {&other, 100, 100, 9, 0},    // not the active page
    };
    for (const auto& c : cases)
    {
        ELFHITTAG tag(c.page, c.x, c.y, 0);
        f.lamp.OnHitTest(tag, c.flags);
        EXPECT_EQ(c.hit ? content : nullptr, tag.GetHitItem()) << c.x << "," << c.y << " flags " << c.flags;
    }
    EXPECT_EQ(1, f.lamp.LockPage(&f.page)) << "the lock was left";
    f.lamp.UnlockPage();
}

// Back to the origin: no zoom and no sideways move; a tall page keeps where it was scrolled to,
// a landscape page goes back to the top.
TEST(PresenterPages, SetOriginMatrixKeepsATallPagesScroll)
{
    const struct
    {
        RECT page;
        int tall;
        float dy;
    } cases[] = {{{0, 0, 600, 800}, 1, -100.0f}, {{0, 0, 800, 600}, 0, 0.0f}};
    for (const auto& c : cases)
    {
        Presenter f(c.page);
        f.lamp.SetActivePage(&f.page);
        const RECT client = Presenter::Client(1000, 750);
        f.lamp.RecalcLayout(&client);
        EXPECT_EQ(c.tall, f.lamp.IsHighPage());
        ASSERT_EQ(1, f.lamp.SetHandMatrix(&f.page, D2DMatrix(2, 0, 0, 2, 10, -100), 1));
        f.lamp.SetOriginMatrix();
        const D2DMatrix& hand = f.page.GetHandMatrix();
        EXPECT_FLOAT_EQ(1.0f, hand._11);
        EXPECT_FLOAT_EQ(1.0f, hand._22);
        EXPECT_FLOAT_EQ(0.0f, hand.dx());
        EXPECT_FLOAT_EQ(c.dy, hand.dy());
        EXPECT_EQ(f.lamp.GetMatrixPtoC(), hand) << "the matrices follow";
    }
}

// A copy is a whole presenter of its own: the same layout, its own lock.
TEST(PresenterPages, CopiesKeepTheLayoutAndLockOnTheirOwn)
{
    Presenter f;
    f.lamp.SetActivePage(&f.page);
    const RECT client = Presenter::Client(1000, 750);
    f.lamp.RecalcLayout(&client);
    elfLamp copy(f.lamp);
    EXPECT_EQ(&f.page, copy.GetPage());
    EXPECT_EQ(80, copy.GetPageScale());
    EXPECT_EQ(f.lamp.GetMatrixVtoP(), copy.GetMatrixVtoP());
    ASSERT_EQ(1, copy.LockPage(&f.page));
    ASSERT_EQ(1, f.lamp.LockPage(&f.page));
    f.lamp.UnlockPage();
    copy.UnlockPage();
    elfLamp assigned(nullptr);
    assigned = f.lamp;
    EXPECT_EQ(400, assigned.VtoP(POINT{500, 375}).x);
    EXPECT_EQ(5, assigned.GetLineWidth(5));
}

// The input and render threads take the active page's lock in turn.
TEST(ConcurrencyPresenter, InputAndRenderTakeThePageInTurn)
{
    Presenter f;
    f.lamp.SetActivePage(&f.page);
    int inside = 0, overlaps = 0, turns = 0;
    auto use = [&] {
        for (int i = 0; i < 2000; i++)
        {
            if (!f.lamp.LockPage(&f.page)) continue;
            if (++inside != 1) overlaps++;
            turns++;
            --inside;
            f.lamp.UnlockPage();
        }
    };
    std::thread render(use);
    use();
    render.join();
    EXPECT_EQ(0, overlaps);
    EXPECT_EQ(4000, turns);
}

// The layer the presenter writes to is linked to its page and hears of the page's switches: the
// old page's layer is let go before the page is, so a page deleted after the switch leaves
// nothing behind. Every change of layer drops the stroke in progress.
TEST(PresenterInk, TheCurrentTabulaFollowsTheActivePage)
{
    Presenter f;
    EXPECT_EQ(nullptr, f.lamp.GetCurTabula(nullptr)) << "no page";
    f.lamp.SetActivePage(&f.page);
    const RECT client = Presenter::Client(1000, 750);
    f.lamp.RecalcLayout(&client);
    D2DMatrix m(3, 0, 0, 3, 0, 0);
    elfTabula* own = f.lamp.GetCurTabula(&m);
    ASSERT_EQ(f.page.GetTabula(), own);
    EXPECT_EQ(f.lamp.GetMatrixPtoV(), m);
    EXPECT_EQ(&f.page, own->GetPage());

    // A linked layer tells the page which ink changed.
    f.page.TakeUpFlags();
    const POINT dot{10, 10};
    own->BeginStep(1);
    own->Append(new elfScript(elfScript::kOrdinary, 0xFF000000, &dot, 1));
    own->EndStep(1);
    own->UpdateInkBoxes();
    EXPECT_NE(0, f.page.TakeUpFlags() & 0x10) << "ordinary ink";

    esStroke* stroke = esStroke::GetShared();
    const POINT points[2] = {{0, 0}, {50, 50}};
    stroke->SetPoints(0, points, 2, 4);
    EXPECT_EQ(own, f.lamp.GetCurTabula(nullptr));
    EXPECT_EQ(0, stroke->IsEmpty()) << "the same layer again keeps the stroke";

    auto* gone = new elfPPage(&f.stage, 2);
    RECT r{0, 0, 800, 600};
    gone->OnLoadPage(&r);
    ASSERT_EQ(1, f.lamp.SetActivePage(gone));
    EXPECT_EQ(nullptr, own->GetPage()) << "let go with its page";
    EXPECT_EQ(1, stroke->IsEmpty());
    EXPECT_EQ(gone->GetTabula(), f.lamp.GetCurTabula(nullptr));
    EXPECT_EQ(gone, gone->GetTabula()->GetPage());
    f.lamp.SetActivePage(&f.page);
    delete gone;
    EXPECT_EQ(own, f.lamp.GetCurTabula(nullptr));
    EXPECT_EQ(&f.page, own->GetPage());

    // A copy shares the current layer (taking it again keeps the stroke); a presenter copied
    // into keeps its own (none here), so taking the layer links it again.
    stroke->SetPoints(0, points, 2, 4);
    elfLamp copy(f.lamp);
    EXPECT_EQ(own, copy.GetCurTabula(nullptr));
    EXPECT_EQ(0, stroke->IsEmpty());
    elfLamp sub(nullptr);
    sub.CopyFrom(f.lamp);
    EXPECT_EQ(own, sub.GetCurTabula(nullptr));
    EXPECT_EQ(1, stroke->IsEmpty());
    EXPECT_EQ(&f.page, own->GetPage());
    stroke->Reset();

    // A presenter that goes leaves the stage without a current one, so the pages it showed do
    // not reach it when their items go.
    {
        elfLamp shown(&f.stage);
        f.stage.SetCurLamp(&shown);
    }
    EXPECT_EQ(nullptr, f.stage.GetCurLamp());
    f.page.ResetPage();
}
