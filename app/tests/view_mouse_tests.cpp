// The document view's mouse beyond text selection, through the UI driver on the manual clock: a
// locked text takes no press and swallows the release, the wheel swallows the first notch of a
// direction, double clicks with a tool or in the presentation page, the right press beside the
// creation loop, the capture lost mid-tool, a canvas held still before it is dragged and a
// guide line clicked rather than dragged, the band that selects the shapes inside it and the
// band that puts a new canvas into the text.
#include "app/tests/canvasview.h"
#include "app/tests/textview.h"
#include "app/tests/heldpress.h"

#include <gdiplus.h>

#include <vector>

#include "document/doc/esdocument.h"
#include "document/geometry/essnapobj.h"
#include "document/plots/es3dspace.h"
#include "document/scene/elfxpage.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
class ViewMouse : public textview::TextView
{
protected:
    POINT Screen(POINT client)
    {
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // One wheel notch at the view's centre: +1 away from the user, -1 towards.
    void Notch(int direction)
    {
        RECT r;
        ::GetClientRect(hwnd, &r);
        session.Wheel(hwnd, POINT{(r.right) / 2, (r.bottom) / 2}, direction * WHEEL_DELTA);
        session.PumpUntilIdle();
    }
    int ScrollY() { return ::GetScrollPos(hwnd, SB_VERT); }
};

TEST_F(ViewMouse, ALockedTextTakesNoPressAndItsReleaseLeavesTheCaptureAlone)
{
    ASSERT_NE(view, nullptr);
    // A press on a locked text leaves the caret. Table: whether the text is still locked at
    // the release; whether the release frees a capture held over it.
    const struct
    {
        bool locked;
        bool captureFreed;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases)
    {
        session.Advance(1000);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        ASSERT_EQ(ui->Lock(), 1);
        const POINT p = At(2, 6);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(p), 0);
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(p), 0);
        session.PumpUntilIdle();
        EXPECT_NE(CaretLine(), paras[2]);
        // The release meets a text that is still locked, or one unlocked meanwhile.
        if (!c.locked) ui->Unlock();
        ::SetCapture(hwnd);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(p), 0);
        session.PumpUntilIdle();
        EXPECT_EQ(::GetCapture() != hwnd, c.captureFreed) << c.locked;
        ::ReleaseCapture();
        ui->Unlock();
    }
}

TEST_F(ViewMouse, TheWheelSwallowsTheFirstNotchOfEachDirectionAndAfterAZoom)
{
    ASSERT_NE(view, nullptr);
    // A refused turn (no delta) forgets the direction the tests before left.
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, 0, 0);
    agent->ScrollToDocPoint(paras[3]->GetFirstRow()->m_rcRow.left, paras[3]->GetFirstRow()->m_rcRow.top, 1);
    session.PumpUntilIdle();
    // Table: the notch, and whether the view scrolls by it.
    const struct
    {
        int direction;
        bool scrolls;
    } notches[] = {{-1, false}, {-1, true}, {-1, true}, {1, false}, {1, true}, {-1, false}};
    for (size_t i = 0; i < sizeof notches / sizeof notches[0]; ++i)
    {
        session.Advance(1000);
        const int before = ScrollY();
        Notch(notches[i].direction);
        EXPECT_EQ(ScrollY() != before, notches[i].scrolls) << i;
    }
}

TEST_F(ViewMouse, AnAltNotchZoomsAndTheNextPlainNotchIsSwallowed)
{
    ASSERT_NE(view, nullptr);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, 0, 0);
    session.Advance(1000);
    Notch(-1);
    session.Advance(1000);
    const int zoom = agent->GetZoom();
    // The continuous zoom runs while Alt is held: its release never arrives, so the loop ends
    // a minute of the program clock after the turn.
    session.KeyDown(VK_MENU);
    Notch(1);
    session.KeyUp(VK_MENU);
    EXPECT_NE(agent->GetZoom(), zoom);
    session.Advance(1000);
    const int before = ScrollY();
    Notch(1);
    EXPECT_EQ(ScrollY(), before);
    session.Advance(1000);
    Notch(1);
    EXPECT_NE(ScrollY(), before);
}

TEST_F(ViewMouse, ADoubleClickWithAToolFromTenUpSelectsNothing)
{
    ASSERT_NE(view, nullptr);
    // Table: the tool, and whether the double click selects the word.
    const struct
    {
        int tool;
        bool selects;
    } cases[] = {{0, true}, {9, true}, {10, false}, {1000, false}};
    for (const auto& c : cases)
    {
        session.Advance(2000);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        agent->SetActiveTool(c.tool, 1);
        Clicks(At(1, 13), 2);
        EXPECT_EQ(ui->GetSelState() != 0, c.selects) << c.tool;
        agent->SetActiveTool(0, 1);
        session.Advance(1000);
        Clicks(At(0, 2), 1);
    }
}

TEST_F(ViewMouse, ARightPressDuringCreationIsTheLoopsElseItClearsTheSnapMarks)
{
    ASSERT_NE(view, nullptr);
    epSnapManager* snap = agent->GetSnapManager();
    // Table: the tool, and whether the marks are still there after the right press.
    const struct
    {
        int tool;
        bool kept;
    } cases[] = {{0x8000000, true}, {0, false}};
    for (const auto& c : cases)
    {
        session.Advance(1000);
        agent->SetActiveTool(c.tool, 1);
        const POINT p = At(2, 6);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(p), 0);
        session.PumpUntilIdle();
        snap->Clear();
        snap->AddObject(new esSnapPoint(Gdiplus::PointF(1000, 1000), 5));
        PlatformInjectMouse(WM_RBUTTONDOWN, Screen(p), MK_RBUTTON);
        session.PumpUntilIdle();
        // Clearing again tells whether any marks were left.
        EXPECT_EQ(snap->Clear() != 0, c.kept) << c.tool;
        // The release while the press was a creation's goes back to the creation loop; the tool
        // is ended here without it.
        agent->SetActiveTool(0, 1);
        PlatformInjectMouse(WM_RBUTTONUP, Screen(p), 0);
        session.PumpUntilIdle();
        ::SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
        session.PumpUntilIdle();
    }
}

TEST_F(ViewMouse, ARightReleaseAfterTheCaptureWentElsewhereMidToolEndsTheToolWithNoCapture)
{
    ASSERT_NE(view, nullptr);
    session.Advance(1000);
    // A shape is being made and holds the mouse; a window switch takes the capture away.
    agent->SetActiveTool(0x8000000, 1);
    ::SetCapture(hwnd);
    HWND other = ::GetParent(hwnd);
    ::SetCapture(other);
    ::ReleaseCapture();
    // The release comes with no press of the view before it.
    const POINT p = At(2, 6);
    PlatformInjectMouse(WM_MOUSEMOVE, Screen(p), 0);
    PlatformInjectMouse(WM_RBUTTONUP, Screen(p), 0);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(session.PendingModals(), 0u);
}

// The canvas view with a free canvas of its own beside the page's canvas, active and focused,
// and a guide line through it.
class CanvasMouse : public viewtest::CanvasView
{
protected:
    CanvasMouse()
    {
        page->canvases.Append(box);
        box->SetOffset(10000, 4000);
        doc->get_ppl()->RecalcLayoutPages();
        box->SetActive();
        box->SetFocus();
        agent->LayoutPages();
        hwnd = view->GetSafeHwnd();
        // The canvas's middle comes to the client's centre.
        const POINT mid = Middle();
        agent->ScrollToDocPoint(mid.x, mid.y, 1);
        session.PumpUntilIdle();
    }
    // The canvas's middle in document coordinates.
    POINT Middle()
    {
        Gdiplus::Point p(2000, 1500);
        box->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }
    POINT Screen(POINT doc)
    {
        POINT client = agent->DocToClient(doc, -1);
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // A press at the document point, then a move by (dx, dy) pixels and the release there:
    // queued with the press (hold false), or only once the view waits for messages again after
    // the press (a timer that is due at once but runs only when a loop takes messages). The
    // program clock's milliseconds from the press to the end.
    DWORD PressAndMove(POINT doc, bool hold, int dx, int dy)
    {
        const POINT at = Screen(doc);
        PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
        session.PumpUntilIdle();
        const DWORD start = ::GetTickCount();
        viewtest::HeldPress::Inject(session, at, POINT{at.x + dx, at.y + dy}, hold, g_escape);
        if (!hold) session.PumpUntilIdle();
        return ::GetTickCount() - start;
    }
    // Escape before the release of a held press.
    static inline bool g_escape = false;

    esCanvas* box = new esCanvas(4000, 3000);
};

// Over a canvas with a 3-D space the wheel turns the space by 5 degrees a notch (Ctrl angle 1,
// Shift angle 2, else angle 0) instead of scrolling; the first notch of a direction is still
// swallowed, Alt still zooms, and without the space the wheel scrolls again.
TEST_F(CanvasMouse, TheWheelTurnsTheCanvassThreeDSpaceAboutTheAngleItsKeysChoose)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetActiveCanvas(), box);
    ASSERT_EQ(box->Create3DSpace(), 1);
    es3DSpace* space = box->Get3DSpace();
    ASSERT_NE(space, nullptr);
    const double start[3] = {space->GetAngle(0), space->GetAngle(1), space->GetAngle(2)};
    EXPECT_NEAR(start[0], 0.35993, 1e-9);
    EXPECT_NEAR(start[1], 0.0, 1e-9);
    EXPECT_NEAR(start[2], 0.56179, 1e-9);
    const double step = 5.0 * 3.14159265358979323846 / 180.0;
    RECT r;
    ::GetClientRect(hwnd, &r);
    const POINT mid{r.right / 2, r.bottom / 2};
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, 0, 0);
    // Table: the notch, the key held, and the three angles' turns in steps after it.
    const struct
    {
        int direction;
        UINT key;
        int turns[3];
    } notches[] = {
        {1, 0, {0, 0, 0}},          // the first notch of a direction is swallowed
        {1, 0, {1, 0, 0}},          // then angle 0 forwards
        {1, VK_CONTROL, {1, 1, 0}}, // Ctrl: angle 1
        {1, VK_SHIFT, {1, 1, 1}},   // Shift: angle 2
        {-1, 0, {1, 1, 1}},         // swallowed again: the direction changed
        {-1, VK_SHIFT, {1, 1, 0}},  // backwards
        {-1, 0, {0, 1, 0}},
    };
    const int scroll = ::GetScrollPos(hwnd, SB_VERT);
    for (size_t i = 0; i < sizeof notches / sizeof notches[0]; ++i)
    {
        const auto& n = notches[i];
        session.Advance(1000);
        if (n.key) session.KeyDown(n.key);
        const UINT keys = n.key == VK_CONTROL ? MK_CONTROL : n.key == VK_SHIFT ? MK_SHIFT : 0;
        ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, (short)(n.direction * WHEEL_DELTA)),
                       MAKELPARAM(mid.x, mid.y));
        if (n.key) session.KeyUp(n.key);
        session.PumpUntilIdle();
        for (int a = 0; a < 3; a++) EXPECT_NEAR(space->GetAngle(a), start[a] + n.turns[a] * step, 1e-6) << i << " angle " << a;
    }
    EXPECT_EQ(::GetScrollPos(hwnd, SB_VERT), scroll) << "the turns scroll nothing";
    EXPECT_EQ(space->GetAngle(3), 0.0);
    space->Rotate(3, 5.0f);
    space->Rotate(-1, 5.0f);
    for (int a = 0; a < 3; a++) EXPECT_NEAR(space->GetAngle(a), start[a] + notches[6].turns[a] * step, 1e-6) << "no such axis";

    // Without the space the same notches scroll the view.
    ASSERT_EQ(box->Delete3DSpace(), 1);
    session.Advance(1000);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (short)(-WHEEL_DELTA)), MAKELPARAM(mid.x, mid.y));
    session.PumpUntilIdle();
    EXPECT_NE(::GetScrollPos(hwnd, SB_VERT), scroll);
}

TEST_F(CanvasMouse, ACanvasHeldStillDragsAsOneUndoStepAndAMoveFirstLeavesItWhereItIs)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(box->IsFocused());
    // Table: whether the press is held still (the move comes only after the wait), whether
    // Escape comes before the release; whether the canvas moves.
    const struct
    {
        bool hold;
        bool escape;
        bool moves;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases)
    {
        session.Advance(1000);
        g_escape = c.escape;
        const POINT before = Middle();
        const DWORD took = PressAndMove(before, c.hold, 40, 20);
        // A press held still waits 400 ms for a mouse message before the canvas goes with it.
        if (c.hold)
        {
            EXPECT_GE(took, 400u);
        }
        const POINT after = Middle();
        EXPECT_EQ(after.x != before.x || after.y != before.y, c.moves) << c.hold;
        if (c.moves)
        {
            EXPECT_GT(after.x, before.x);
            EXPECT_GT(after.y, before.y);
            // The whole drag is one step: one undo takes the canvas back to the press.
            agent->UndoRedo(1);
            EXPECT_EQ(Middle().x, before.x);
            EXPECT_EQ(Middle().y, before.y);
        }
        EXPECT_EQ(::GetCapture(), nullptr) << c.hold;
    }
    g_escape = false;
}

TEST_F(CanvasMouse, AGuideLineReleasedAtOnceStaysAndOneHeldMovesAsOneStepThatUndoes)
{
    ASSERT_NE(view, nullptr);
    // A vertical guide line through the canvas's middle, in the canvas's own coordinates.
    box->GetRefLine()->SetLines(0, {2000});
    const POINT on = Middle();
    // Table: whether the press is held (the move comes only after the wait); whether the line
    // moves. Released at once, the press is a click: the line stays.
    const struct
    {
        bool hold;
        bool moves;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases)
    {
        session.Advance(1000);
        box->GetRefLine()->SetLines(0, {2000});
        const DWORD took = PressAndMove(on, c.hold, 30, 0);
        if (c.hold)
        {
            EXPECT_GE(took, 200u);
        }
        const int at = box->GetRefLine()->GetLines(0)[0];
        EXPECT_EQ(at != 2000, c.moves) << c.hold;
        EXPECT_EQ(::GetCapture(), nullptr) << c.hold;
        if (c.moves)
        {
            EXPECT_GT(at, 2000);
            agent->UndoRedo(1);
            EXPECT_EQ(box->GetRefLine()->GetLines(0)[0], 2000);
        }
    }
}

TEST_F(CanvasMouse, EitherGuideFlagOfTheDocumentKeepsAGuideLineFromPressAndCursorButTheGridStyleDoesNot)
{
    ASSERT_NE(view, nullptr);
    // Table: the document's guide flags (masks 1 and 2 of the style change set 0x20 and 0x10),
    // the lines' grid style bits, and whether the line answers the cursor and a held press.
    const struct
    {
        int hidden;  // flag 0x20
        int locked;  // flag 0x10
        DWORD grid;
        bool answers;
    } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 0x30, true}, {0, 0, 0x10, true}};
    for (const auto& c : cases)
    {
        session.Advance(1000);
        doc->OnReflineStyleChange(3, c.hidden, c.locked, 0, 0);
        box->GetRefLine()->SetRefLine(c.grid);
        box->GetRefLine()->SetLines(0, {2000});
        // A press the line does not take goes to the canvas and may drag it: each case starts
        // from the same place.
        box->SetOffset(10000, 4000);
        doc->get_ppl()->RecalcLayoutPages();
        const POINT on = Middle();
        EXPECT_EQ(agent->GuideLineCursor(on) != 0, c.answers) << c.hidden << c.locked << c.grid;
        PressAndMove(on, true, 30, 0);
        EXPECT_EQ(box->GetRefLine()->GetLines(0)[0] != 2000, c.answers) << c.hidden << c.locked << c.grid;
        EXPECT_EQ(::GetCapture(), nullptr) << c.hidden << c.locked << c.grid;
    }
    doc->OnReflineStyleChange(3, 0, 0, 0, 0);
}
} // namespace

TEST(ViewMouseTolerance, TheInTextMarginShrinksWithTheZoom)
{
    // Table: zoom in per cent, tolerance in document units.
    const struct
    {
        int zoom;
        int tolerance;
    } cases[] = {{100, 800}, {200, 400}, {50, 1600}, {300, 266}};
    for (const auto& c : cases)
        EXPECT_EQ(epDocView::InTextTolerance(c.zoom), c.tolerance) << c.zoom;
}

namespace
{
// A double click in the presentation page leaves it, whatever lies under the point.
TEST_F(ViewMouse, ADoubleClickInTheProjectLeavesThePresentationPage)
{
    ASSERT_NE(view, nullptr);
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    doc->EnableProject(1);
    ASSERT_EQ(agent->IsProjectMode(), 1);
    elfXPage* xpage = doc->GetXPage(1);
    ASSERT_NE(xpage, nullptr);
    xpage->Enable(1);
    ASSERT_TRUE(xpage->IsEnable());
    session.Advance(1000);
    RECT r;
    ::GetClientRect(hwnd, &r);
    // The double click alone: a single press beside the page's objects already leaves it.
    ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    session.PumpUntilIdle();
    EXPECT_FALSE(xpage->IsEnable());
    EXPECT_EQ(agent->IsProjectMode(), 0) << "leaving the page leaves the project mode";
    doc->EnableProject(0);
}
} // namespace

namespace
{
// How a test band ends: the left release, the right button first, Escape first.
enum class BandEnd
{
    Release,
    RightButton,
    Escape
};

// The page's own canvas, active and focused, with three small squares in a row and room around
// them: a press beside them drags out a band.
class BandMouse : public viewtest::CanvasView
{
protected:
    BandMouse()
    {
        for (int i = 0; i < 3; ++i)
            squares[i] = AddSquare(1000 + i * 1500, 1000, 1000);
        ShowCanvasAround(POINT{3000, 1500});
    }
    // The press held past the click time (the timer, due at once, fires only once the band's
    // own loop takes messages), two moves towards the far corner, the end asked for and the
    // release; Shift and Ctrl (MK_ bits) are down from before the press until after it.
    void Band(POINT from, POINT to, UINT keys, BandEnd end)
    {
        const POINT a = Screen(from);
        s_to = Screen(to);
        s_half = POINT{(a.x + s_to.x) / 2, (a.y + s_to.y) / 2};
        s_keys = keys;
        s_end = end;
        Keys(keys, WM_KEYDOWN);
        PlatformInjectMouse(WM_MOUSEMOVE, a, keys);
        session.PumpUntilIdle();
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, &BandMouse::OnTimer);
        PlatformInjectMouse(WM_LBUTTONDOWN, a, MK_LBUTTON | keys);
        session.PumpUntilIdle();
        ::KillTimer(nullptr, timer);
        Keys(keys, WM_KEYUP);
        session.PumpUntilIdle();
    }
    // A press and its release queued together, as a quick click gives them.
    void QuickClick(POINT at)
    {
        const POINT a = Screen(at);
        PlatformInjectMouse(WM_MOUSEMOVE, a, 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, a, MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, a, 0);
        session.PumpUntilIdle();
    }
    static void Keys(UINT keys, UINT message)
    {
        if (keys & MK_SHIFT) PlatformInjectKey(message, VK_SHIFT, 0);
        if (keys & MK_CONTROL) PlatformInjectKey(message, VK_CONTROL, 0);
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        PlatformInjectMouse(WM_MOUSEMOVE, s_half, MK_LBUTTON | s_keys);
        PlatformInjectMouse(WM_MOUSEMOVE, s_to, MK_LBUTTON | s_keys);
        if (s_end == BandEnd::Escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        if (s_end == BandEnd::RightButton)
        {
            PlatformInjectMouse(WM_RBUTTONDOWN, s_to, MK_LBUTTON | MK_RBUTTON | s_keys);
            PlatformInjectMouse(WM_RBUTTONUP, s_to, MK_LBUTTON | s_keys);
        }
        PlatformInjectMouse(WM_LBUTTONUP, s_to, s_keys);
    }
    int Selected()
    {
        int bits = 0;
        for (int i = 0; i < 3; ++i)
            if (Canvas()->IsSelected(squares[i])) bits |= 1 << i;
        return bits;
    }
    // Whether the canvas holds a vertex selection.
    bool VerticesSelected()
    {
        esAcmeList* acmes = Canvas()->GetAcmeList();
        return acmes && !acmes->IsEmpty();
    }

    esShapePath* squares[3] = {};
    static inline POINT s_to{}, s_half{};
    static inline UINT s_keys = 0;
    static inline BandEnd s_end = BandEnd::Release;
};

TEST_F(BandMouse, TheBandSelectsTheShapesInsideItOrTheirVertices)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetTUI(31), nullptr);
    ASSERT_TRUE(Canvas()->IsFocused());
    // Table: the selection before (bits per square), the band's corners in the canvas, Shift
    // or Ctrl, how the band ends; the selection after and whether vertices were taken.
    const struct
    {
        int before;
        POINT from, to;
        UINT keys;
        BandEnd end;
        int after;
        bool vertices;
    } cases[] = {
        {4, {500, 500}, {3700, 2500}, 0, BandEnd::Release, 3, false},          // the first two, the third let go
        {0, {3700, 2500}, {500, 500}, 0, BandEnd::Release, 3, false},          // dragged from the other corner
        {0, {500, 500}, {3000, 2500}, 0, BandEnd::Release, 1, false},          // the second only half inside
        {0, {500, 500}, {3000, 2500}, MK_CONTROL, BandEnd::Release, 3, false}, // Ctrl: those it touches
        {0, {500, 500}, {3700, 2500}, 0, BandEnd::RightButton, 3, true},       // right button: their vertices
        {4, {3700, 500}, {4500, 1500}, MK_SHIFT, BandEnd::Release, 4, true},   // Shift: the selected one's corner
        {4, {500, 500}, {3700, 2500}, 0, BandEnd::Escape, 4, false},           // Escape leaves it as it was
        {3, {500, 500}, {500, 500}, 0, BandEnd::Release, 0, false},            // no size: a click clears it
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const auto& c = cases[i];
        session.Advance(1000);
        Canvas()->CancelAllSelect();
        if (esAcmeList* acmes = Canvas()->GetAcmeList()) acmes->Clear();
        for (int s = 0; s < 3; ++s)
            if (c.before & (1 << s)) Canvas()->SetSelObj(squares[s], 2);
        ASSERT_EQ(Selected(), c.before) << i;
        Band(c.from, c.to, c.keys, c.end);
        EXPECT_EQ(Selected(), c.after) << i;
        EXPECT_EQ(VerticesSelected(), c.vertices) << i;
        EXPECT_EQ(::GetCapture(), nullptr) << i;
        // The selection is no change of the document: nothing to undo.
        EXPECT_EQ(agent->CanUndo(1), 0) << i;
        if (c.after)
        {
            EXPECT_NE(Canvas()->GetActive(), nullptr) << i;
            EXPECT_TRUE(Canvas()->IsSelected(Canvas()->GetActive())) << i;
        }
    }
}

// A press released at once is a click, never a band of no size: with a selection it drops it,
// without one the canvas stays as it was; neither asks for the band's loop.
TEST_F(BandMouse, APressReleasedAtOnceIsAClick)
{
    ASSERT_NE(view, nullptr);
    Canvas()->SetSelObj(squares[0], 2);
    session.Advance(1000);
    QuickClick(POINT{500, 3000});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(agent->GetActiveCanvas(), Canvas());
    session.Advance(1000);
    QuickClick(POINT{500, 3000});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(agent->GetActiveCanvas(), Canvas());
}

TEST(ViewMouseBand, OnlyShapesWhollyInsideTheBandAreTaken)
{
    esCanvas canvas(20000, 20000);
    esShapePath* square =
        shapetest::PolylinePath({{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 1000}}, true);
    canvas.AddItem(square, 1);
    canvas.SetOffset(5000, 0);
    // Table: the band on the page (the canvas lies 5000 to the right); whether it takes the square.
    const struct
    {
        RECT band;
        bool taken;
    } cases[] = {{{5900, 900, 7100, 2100}, true}, {{7100, 2100, 5900, 900}, true}, {{900, 900, 2100, 2100}, false},
                 {{5900, 900, 6900, 2100}, false}, {{6000, 1000, 7000, 2000}, true}, {{6000, 1000, 6000, 2000}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(epUIViewAgent::ShapesInBand(&canvas, c.band).size(), c.taken ? 1u : 0u)
            << c.band.left << "," << c.band.top << "," << c.band.right << "," << c.band.bottom;
}
} // namespace

namespace
{
using textview::CanvasesIn;

// Ctrl and Shift held on the body text without a selection: the band drawn there is a new
// canvas in the text, one undo step; a click, Escape, Ctrl alone or a selection make none.
TEST_F(ViewMouse, ACtrlShiftBandInTheTextPutsACanvasOfItsSizeThereAsOneStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(agent->GetActiveCanvas(), nullptr);
    const struct
    {
        UINT keys;
        int dx, dy;
        bool escape, selection, made;
    } cases[] = {
        {MK_CONTROL | MK_SHIFT, 60, 40, false, false, true},
        {MK_CONTROL | MK_SHIFT, 60, 40, true, false, false}, // Escape before the release
        {MK_CONTROL | MK_SHIFT, 2, 2, false, false, false},  // a click
        {MK_CONTROL | MK_SHIFT, 60, 40, false, true, false}, // a selection keeps the text's drag
        {MK_CONTROL, 60, 40, false, false, false},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const auto& c = cases[i];
        session.Advance(1000);
        const POINT from = At(2, 3);
        if (c.selection)
            ui->GetSelector()->Select(paras[0], 0, 2);
        ASSERT_EQ(ui->GetSelState() != 0, c.selection) << i;
        const int undoBefore = agent->CanUndo(1);
        const POINT to{from.x + c.dx, from.y + c.dy};
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), c.keys);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON | c.keys);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}), MK_LBUTTON | c.keys);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON | c.keys);
        if (c.escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(to), c.keys);
        session.PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << i;
        const std::vector<esCanvas*> made = CanvasesIn(paras[2]);
        EXPECT_EQ(made.size(), c.made ? 1u : 0u) << i;
        if (!c.made || made.size() != 1) continue;
        // The band's size in document units, within a pixel.
        const POINT a = agent->ClientToDoc(from, -1), b = agent->ClientToDoc(to, -1);
        const SIZE pixel = agent->DeviceToDoc(1, 1);
        const zRect frame = made[0]->GetFrameRect();
        EXPECT_NEAR(frame.Width(), b.x - a.x, pixel.cx + 1) << i;
        EXPECT_NEAR(frame.Height(), b.y - a.y, pixel.cy + 1) << i;
        ASSERT_NE(agent->CanUndo(1), 0) << i;
        agent->UndoRedo(1);
        EXPECT_TRUE(CanvasesIn(paras[2]).empty()) << "one undo takes the canvas out " << i;
        EXPECT_EQ(agent->CanUndo(1), undoBefore) << i;
    }
}
} // namespace

// Leaving a canvas for the body text: the caret goes where the point is, whether the body was
// edited before or no text was.
TEST_F(ViewMouse, TheCaretGoesIntoTheBodyTextAtThePoint)
{
    ASSERT_NE(view, nullptr);
    for (const bool bound : {true, false})
    {
        const POINT doc = agent->ClientToDoc(At(3, 5), -1);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        if (!bound) ui->SetTextUI(nullptr);
        ASSERT_EQ(agent->GetTUI(ES_TUI_BODY) != nullptr, bound);
        agent->SetCaretInBody(doc);
        EXPECT_NE(agent->GetTUI(ES_TUI_BODY), nullptr) << bound;
        EXPECT_EQ(CaretLine(), paras[3]) << bound;
        EXPECT_EQ(CaretIndex(), 5) << bound;
    }
}
