// The anchor mark of an anchored canvas under the mouse, on the manual clock: the mark is found
// (and shows its cursor) only on its own page and only for the active canvas; a press held on it drags the anchor to
// the paragraph under the release as one undo step, a release within 150 ms or Escape leaves it,
// and a press on the mark on another page than the active one brings that page forward first.
#include "app/tests/textview.h"
#include "app/tests/heldpress.h"

#include <string>

#include "document/canvas/escanvas.h"
#include "document/doc/esvolume.h"
#include "document/geometry/eshittest.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/pararow_place.h"

namespace
{
class AnchorMouse : public ::testing::Test
{
protected:
    AnchorMouse() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        paras = textview::FillFirstBody(doc, page, table, u"Alpha beta gamma", 120, [](int i) {
            return u"Line " + std::u16string(1, (char16_t)(u'0' + i % 10));
        });
        // A canvas in front of the text, anchored in paragraph 3.
        const zRect row = RowOf(3);
        canvas = new esCanvas(2000, 1500);
        anchor = textview::AnchorInFront(doc, page, table, canvas, POINT{row.left + 1200, row.top + 20});
        view = textview::OpenView(doc);
        if (!view) return;
        agent = view->GetAgent();
        hwnd = view->GetSafeHwnd();
        canvas->SetActive();
        canvas->UpdateAnchorPos(doc->GetStyleSheet());
        const POINT mark = MarkCentre();
        agent->ScrollToDocPoint(mark.x, mark.y, 1);
        session.PumpUntilIdle();
    }
    ~AnchorMouse() override
    {
        if (view) view->GetParentFrame()->DestroyWindow();
        session.PumpUntilIdle();
        doc->Release();
    }

    // The first row of paragraph i on its page.
    zRect RowOf(int i) const { return pararowplace::FirstRowOnPage(paras, i); }
    int ParaOfAnchor() const { return pararowplace::IndexOfHolder(paras, anchor); }
    POINT MarkCentre()
    {
        const RECT r = agent->AnchorMarkRect();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT Screen(POINT doc, int vpage)
    {
        POINT client = agent->DocToClient(doc, vpage);
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // A press at the screen point; with hold the move to `to` (and Escape, when asked) and the
    // release come only once the view waits for messages again, else all are queued with the
    // press. The program clock's milliseconds from the press to the end.
    DWORD Press(POINT at, POINT to, bool hold, bool escape)
    {
        PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
        session.PumpUntilIdle();
        const DWORD start = ::GetTickCount();
        viewtest::HeldPress::Inject(session, at, to, hold, escape);
        session.PumpUntilIdle();
        return ::GetTickCount() - start;
    }

    ui::Session session;
    epDocument* doc;
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    std::vector<esPara*> paras;
    esCanvas* canvas = nullptr;
    esCvsAnchor* anchor = nullptr;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(AnchorMouse, TheMarkIsTheActiveCanvassOnItsOwnPageOnly)
{
    ASSERT_NE(view, nullptr);
    ASSERT_GT(page->GetPageCount(), 1);
    ASSERT_EQ(ParaOfAnchor(), 3);
    ASSERT_EQ(doc->GetStyleSheet()->m_pAnchor, anchor);
    const RECT mark = agent->AnchorMarkRect();
    ASSERT_GT(mark.right - mark.left, 0);
    const int active = agent->GetVolume()->GetActiveVPage();
    const int other = agent->GetVolume()->GPageToVPage(page->GetStartGPage() + 1);
    const POINT centre = MarkCentre();
    const struct
    {
        int vpage;
        POINT at;
        bool hit;
    } cases[] = {
        {active, centre, true},
        {-1, POINT{mark.left + 1, mark.top + 1}, true},
        {active, POINT{mark.right + 2, centre.y}, false},
        {active, POINT{centre.x, mark.bottom + 2}, false},
        {other, centre, false}, // the same place on the next page
    };
    for (const auto& c : cases)
        EXPECT_EQ(agent->HitTestAnchorMark(c.vpage, c.at) == anchor, c.hit) << c.vpage << " " << c.at.x;
    // The pointer over the mark shows the anchor's cursor, beside it another.
    EXPECT_EQ(agent->ChooseCursor(agent->DocToClient(centre, -1)), 2264);
    EXPECT_NE(agent->ChooseCursor(agent->DocToClient(POINT{mark.right + 2 * (mark.right - mark.left), centre.y}, -1)), 2264);
    // Without the canvas active no mark is pressed.
    canvas->GetOwnList(1)->CancelSelect(1);
    EXPECT_EQ(agent->HitTestAnchorMark(active, centre), nullptr);
    EXPECT_NE(agent->ChooseCursor(agent->DocToClient(centre, -1)), 2264);
}

TEST_F(AnchorMouse, AHeldPressCarriesTheAnchorAsOneStepAndAQuickOneOrEscapeLeavesIt)
{
    ASSERT_NE(view, nullptr);
    // Table: held past the click time, Escape before the release, the paragraph the release
    // is over; where the anchor ends.
    const struct
    {
        bool hold;
        bool escape;
        int over;
        int ends;
    } cases[] = {
        {false, false, 8, 3}, // released at once: a click
        {true, true, 8, 3},
        {true, false, 3, 3},  // released on its own row
        {true, false, 8, 8},
    };
    for (const auto& c : cases)
    {
        session.Advance(1000);
        ASSERT_EQ(ParaOfAnchor(), 3);
        canvas->SetActive();
        canvas->UpdateAnchorPos(doc->GetStyleSheet());
        const zRect outline = canvas->GetOutlineRect();
        const int undoBefore = agent->CanUndo(1);
        const zRect target = RowOf(c.over);
        const POINT over{target.left + 300, (target.top + target.bottom) / 2};
        const DWORD took = Press(Screen(MarkCentre(), -1), Screen(over, -1), c.hold, c.escape);
        if (c.hold)
        {
            EXPECT_GE(took, 150u);
        }
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(ParaOfAnchor(), c.ends) << c.hold << c.escape << c.over;
        EXPECT_EQ(agent->CanUndo(1) != undoBefore, c.ends != 3) << "one step only when it moved";
        if (c.ends == 3) continue;
        // The canvas keeps its place on the page (offsets go in steps of 4).
        EXPECT_NEAR(canvas->GetOutlineRect().left, outline.left, 8);
        EXPECT_NEAR(canvas->GetOutlineRect().top, outline.top, 8);
        agent->UndoRedo(1);
        EXPECT_EQ(ParaOfAnchor(), 3) << "one undo puts the anchor back";
        EXPECT_EQ(agent->CanUndo(1), undoBefore);
    }
}

TEST_F(AnchorMouse, APressOnTheMarkOnAnotherPageBringsThatPageForwardAndDragsTheAnchor)
{
    ASSERT_NE(view, nullptr);
    esVolume* volume = agent->GetVolume();
    const int first = volume->GetActiveVPage();
    const int second = volume->GPageToVPage(page->GetStartGPage() + 1);
    ASSERT_NE(first, second);
    // The mark's place on the screen while its page is the active one.
    const POINT mark = Screen(MarkCentre(), first);
    const zRect target = RowOf(8);
    const POINT over = Screen(POINT{target.left + 300, (target.top + target.bottom) / 2}, first);
    // The canvas stands on the next page while its anchor stays in paragraph 3.
    const struct
    {
        bool hold;
        int ends;
    } cases[] = {{false, 3}, {true, 8}};
    for (const auto& c : cases)
    {
        session.Advance(1000);
        ASSERT_TRUE(agent->SetActiveVPage(second, 0) || volume->GetActiveVPage() == second);
        canvas->SetPage(1);
        canvas->SetActive();
        canvas->UpdateAnchorPos(doc->GetStyleSheet());
        ASSERT_EQ(doc->get_ppl()->GetActiveCanvas(1), canvas);
        ASSERT_EQ(doc->GetStyleSheet()->m_nAnchorColumn, 0) << "the mark is on the first page";
        Press(mark, over, c.hold, false);
        EXPECT_EQ(volume->GetActiveVPage(), first) << "the press activates the mark's page";
        EXPECT_EQ(ParaOfAnchor(), c.ends) << c.hold;
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}
} // namespace

namespace
{
// A press on the corner handle of the canvas in text, dragged outwards: the canvas grows with
// its proportions as one undo step.
TEST_F(AnchorMouse, ACornerHandleDragScalesTheCanvasInTextKeepingItsProportions)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetActiveCanvas(), canvas);
    // A canvas in text with margins, no border rectangle, shows the eight scale handles.
    canvas->SetFlagWord(canvas->GetFlags() & ~0x3000u);
    ASSERT_EQ(canvas->GetFrameType(), 0);
    // The drawing the frame holds: it is what scales.
    esShapePath* square =
        shapetest::PolylinePath({{200, 200}, {6200, 200}, {6200, 4200}, {200, 4200}, {200, 200}}, true);
    canvas->AddItem(square, 1);
    canvas->RecalcLayout();
    const zRect shape = square->GetSolidRect(1);
    const int shapeWidth = shape.right - shape.left, shapeHeight = shape.bottom - shape.top;
    const zRect& solid = canvas->GetSolidRect(1);
    const RECT before{solid.left, solid.top, solid.right, solid.bottom};
    ASSERT_GT(before.right - before.left, 0);
    esHitTest probe;
    probe.Initialize(POINT{before.right, before.bottom}, agent->GetActiveGPage(), 100, agent->GetFineHit());
    const int inset = probe.GetPointSizeValue();
    const POINT handle{before.right - inset, before.bottom - inset};
    probe.Initialize(handle, agent->GetActiveGPage(), 100, agent->GetFineHit());
    ASSERT_EQ(canvas->HitTestScaleBox(&probe), 1) << "the bottom-right handle lies there";
    ASSERT_EQ(probe.GetSelValue(), 2);
    const int vpage = agent->GetVolume()->GetActiveVPage();
    const int width = before.right - before.left, height = before.bottom - before.top;
    const POINT to{handle.x + width / 2, handle.y + height / 2};
    Press(Screen(handle, vpage), Screen(to, vpage), false, false);
    EXPECT_EQ(::GetCapture(), nullptr);
    const zRect after = square->GetSolidRect(1);
    const int newWidth = after.right - after.left, newHeight = after.bottom - after.top;
    EXPECT_GT(newWidth, shapeWidth + shapeWidth / 5) << "grown";
    EXPECT_NEAR((double)newWidth / newHeight, (double)shapeWidth / shapeHeight, 0.02) << "proportions kept";
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    session.PumpUntilIdle();
    EXPECT_NEAR(square->GetSolidRect(1).right - square->GetSolidRect(1).left, shapeWidth, 2) << "one undo";
}
} // namespace
