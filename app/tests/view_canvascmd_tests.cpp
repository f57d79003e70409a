// The canvas and shape commands of the view: locking a canvas, shrinking its margin or entering
// margin editing, breaking shapes, the 3-D space, select all, grid alignment and turns, sent as
// the ribbon sends them; the exam marks of a canvas in an exam.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/shell/epcommandids.h"
#include "app/tests/arrangeview.h"
#include "document/canvas/escanvas.h"
#include "document/para/espara.h"
#include "document/plots/es3dspace.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"

namespace
{

// Each test changes the two squares, or a box it adds, by sending commands through the view, then
// reads back three things: what the update rule shows, the stored bytes and the undo history.
// Bytes taken before a command are the reference for both "nothing happened" and "undo restored
// it".
class CanvasCommands : public viewtest::ArrangeView
{
protected:
    CanvasCommands()
    {
        // The tests count on exactly these two shapes, still unselected: select all expects 2, and
        // the turn commands must start disabled.
        a = AddSquare(1000, 1000, 3000);
        b = AddSquare(7000, 1000, 2000);
    }
    esShapePath* a = nullptr;
    esShapePath* b = nullptr;
};
} // namespace

TEST_F(CanvasCommands, ThePageCanvasCannotBeLockedAndTheCommandDoesNothingThere)
{
    ASSERT_TRUE(Canvas()->IsFixed());
    const State s = Update(epcmd::kLockCanvas);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.checked, 0);
    // Sent although the rule has just reported it disabled, so the result of the command is
    // checked as well as the look of the button.
    Command(epcmd::kLockCanvas);
    EXPECT_EQ(Canvas()->IsLocked(), 0);
}

TEST_F(CanvasCommands, AFloatingCanvasLocksAndUnlocksWithoutAnUndoStep)
{
    esCanvas* box = AddBox();
    // The box has to be the active canvas here, or the states read below would belong to the
    // page's own canvas, which cannot be locked.
    ASSERT_EQ(page->canvases.GetActive(1), box);
    EXPECT_TRUE(Update(epcmd::kLockCanvas).enabled);
    EXPECT_EQ(Update(epcmd::kLockCanvas).checked, 0);
    const int couldUndo = agent->CanUndo(1);
    Command(epcmd::kLockCanvas);
    EXPECT_EQ(box->IsLocked(), 1);
    EXPECT_EQ(Update(epcmd::kLockCanvas).checked, 1);
    Command(epcmd::kLockCanvas);
    EXPECT_EQ(box->IsLocked(), 0);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
}

TEST_F(CanvasCommands, ShrinkingAFreeCanvasIsOneStepAndAnAnchoredOneEntersMarginEditing)
{
    EXPECT_FALSE(Update(epcmd::kShrinkCanvasMargin).enabled) << "the page's own canvas";
    esCanvas* box = AddBox();
    ASSERT_TRUE(Update(epcmd::kShrinkCanvasMargin).enabled);
    const std::vector<BYTE> before = estest::StoreBytes(*box, doc->GetStyleSheet());
    ASSERT_EQ(box->GetMargins().right, 6000);
    // With 1 the call serves as a question: non-zero while there is border to take off, 0 once the
    // box is fitted.
    ASSERT_NE(box->ShrinkageMargin(1), 0);
    Command(epcmd::kShrinkCanvasMargin);
    EXPECT_NE(estest::StoreBytes(*box, doc->GetStyleSheet()), before);
    EXPECT_EQ(box->ShrinkageMargin(1), 0) << "fitted to its shape";
    // A non-zero value only says that something can be undone. That the shrink is one step shows
    // in the single Undo bringing both margins back to 6000.
    const int steps = agent->CanUndo(1);
    EXPECT_NE(steps, 0) << "one undo step";
    Undo();
    EXPECT_EQ(box->GetMargins().right, 6000) << "the undo gives the border its far edges back";
    EXPECT_EQ(box->GetMargins().bottom, 6000);

    // Anchored in text with margins (no border rectangle): margin editing instead.
    box->SetFlagWord(box->GetFlags() & ~0x1000u);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(box);
    ASSERT_NE(box->GetAnchor(), nullptr);
    // Taken after the flag and the anchor have changed, so a difference could only come from the
    // command.
    const std::vector<BYTE> anchored = estest::StoreBytes(*box, doc->GetStyleSheet());
    Command(epcmd::kShrinkCanvasMargin);
    EXPECT_EQ(agent->GetEditMode(0xFF), 8u);
    EXPECT_EQ(estest::StoreBytes(*box, doc->GetStyleSheet()), anchored);
    // Pressed again it goes to the command that leaves margin editing, never shrinking.
    Command(epcmd::kShrinkCanvasMargin);
    EXPECT_EQ(estest::StoreBytes(*box, doc->GetStyleSheet()), anchored);
    // The mode left by the second press is not checked, so it is set outright before the anchor is
    // taken away.
    agent->SetEditMode(0);
    // Unlinked before the delete, because the box stays on the page and would otherwise keep a
    // pointer to a freed anchor.
    anchor->SetCanvas(nullptr);
    delete anchor;
}

TEST_F(CanvasCommands, BreakingShowsTheCountsEvenWhenNothingBroke)
{
    Select({a, b});
    ASSERT_TRUE(Update(epcmd::kBreakShapes).enabled);
    const std::vector<BYTE> before = Bytes();
    const int couldUndo = agent->CanUndo(1);
    Command(epcmd::kBreakShapes);
    // Stops the test here if no message came, since the next line reads the first entry.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#2304 2 0") << "two selected, none broken: paths are paths already";
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo) << "nothing broken keeps no step";
}

TEST_F(CanvasCommands, TheSpaceTogglesAndItsIsometricModeNeedsIt)
{
    EXPECT_TRUE(Update(epcmd::k3DSpace).enabled);
    EXPECT_EQ(Update(epcmd::k3DSpace).checked, 0);
    EXPECT_FALSE(Update(epcmd::kIsometric).enabled);
    Command(epcmd::k3DSpace);
    ASSERT_NE(Canvas()->Get3DSpace(), nullptr);
    EXPECT_EQ(Update(epcmd::k3DSpace).checked, 1);
    EXPECT_TRUE(Update(epcmd::kIsometric).enabled);
    Command(epcmd::kIsometric);
    EXPECT_EQ(Canvas()->Get3DSpace()->IsIsometricMode(), 1);
    EXPECT_EQ(Update(epcmd::kIsometric).checked, 1);
    // The space goes while its isometric mode is still on, so the mode's button must lose both its
    // check and its use.
    Command(epcmd::k3DSpace);
    EXPECT_EQ(Canvas()->Get3DSpace(), nullptr) << "pressed twice: removed again";
    EXPECT_FALSE(Update(epcmd::kIsometric).enabled);
    // Without a space the isometric command must not create one.
    Command(epcmd::kIsometric);
    EXPECT_EQ(Canvas()->Get3DSpace(), nullptr);
}

TEST_F(CanvasCommands, SelectAllThenTurnsAreOneStepEach)
{
    ASSERT_TRUE(Update(epcmd::kSelectAll).enabled);
    EXPECT_FALSE(Update(epcmd::kRotateRight90).enabled) << "nothing selected";
    Command(epcmd::kSelectAll);
    ASSERT_NE(Canvas()->State(), nullptr);
    EXPECT_EQ(Canvas()->State()->GetCount(), 2);
    ASSERT_TRUE(Update(epcmd::kRotateRight90).enabled);
    const std::vector<BYTE> before = Bytes();
    const zRect wide = a->GetSolidRect(1);
    // Each turn is undone before the next, so both start from the same bytes and can be compared
    // with the one reference.
    for (UINT id : {epcmd::kRotateRight90, epcmd::kRotate180})
    {
        Command(id);
        EXPECT_NE(Bytes(), before) << id;
        Undo();
        EXPECT_EQ(Bytes(), before) << id;
    }
    EXPECT_EQ(a->GetSolidRect(1), wide);
}

TEST_F(CanvasCommands, GridAlignmentMovesTheSelectionsEdgeOntoTheGrid)
{
    Select({a});
    ASSERT_TRUE(Update(epcmd::kLeftToGrid).enabled);
    const std::vector<BYTE> before = Bytes();
    const int step = agent->GetGridStep();
    // A step of 0 would make the remainders below divide by zero.
    ASSERT_GT(step, 0);
    // An edge already on the grid would pass without any move: 1000 with a step of 500 leaves 0.
    ASSERT_NE(a->GetSolidRect(1).left % step, 0) << "the square starts off the grid";
    Command(epcmd::kLeftToGrid);
    EXPECT_EQ(a->GetSolidRect(1).left % step, 0) << "the left edge lies on a grid line";
    Undo();
    EXPECT_EQ(Bytes(), before);
}

// The exam marks 1636-1639: enabled only while the active canvas is anchored in an exam
// paragraph, the one naming the canvas's mark kind checked; the command itself sets nothing.
TEST_F(CanvasCommands, TheExamMarksShowTheMarkKindOfACanvasInAnExamOnly)
{
    esCanvas* box = AddBox();
    // Asks the update handler directly, with a fresh CCmdUI for each call so that no earlier check
    // or enabling carries over.
    auto rule = [&](UINT id) {
        CCmdUI cmd;
        cmd.m_nID = id;
        view->OnUpdateExamMark(&cmd);
        return State{cmd.m_bEnabled, cmd.m_nCheck};
    };
    // The mark kind sits in bits 16 and 17. The mask clears them and keeps the other flags, then 2
    // << 16 (0x20000) stores kind 2, which belongs to command 1636 + 2 = 1638.
    box->SetFlagWord((box->GetFlags() & ~0x30000u) | (2u << 16));
    EXPECT_FALSE(rule(1638).enabled) << "floating on the page";
    EXPECT_EQ(rule(1638).checked, 0);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(box);
    esPara para;
    anchor->SetParent(&para);
    EXPECT_FALSE(rule(1638).enabled) << "in a plain paragraph";
    // The bit is set in a local copy, so it reaches the paragraph only through SetCompos.
    ESCOMPOS compos = para.GetCompos();
    compos.set_exambit(1);
    para.SetCompos(compos);
    for (UINT id = 1636; id <= 1639; id++)
    {
        EXPECT_TRUE(rule(id).enabled) << id;
        EXPECT_EQ(rule(id).checked, id == 1638 ? 1 : 0) << id;
    }
    const std::vector<BYTE> before = estest::StoreBytes(*box, doc->GetStyleSheet());
    // All four handlers are called directly, then 1637 goes through the window as well. It names
    // kind 1, so a command that stored its mark would show against the kind 2 set above.
    for (UINT id = 1636; id <= 1639; id++) view->OnExamMark(id);
    Command(1637);
    EXPECT_EQ(estest::StoreBytes(*box, doc->GetStyleSheet()), before);
    EXPECT_EQ(box->GetExamMark(), 2u);
    // The paragraph is a local that ends with this test, and the box lives on, so the anchor lets
    // go of both before it is deleted.
    anchor->SetParent(nullptr);
    anchor->SetCanvas(nullptr);
    delete anchor;
}
