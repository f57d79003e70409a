// The object commands the view forwards to its agent: the media ids that have nothing to make,
// the bond tools remembered by their own id, the rotation rule that ends the mode by itself,
// the eraser's start, the clip and path-operation tools, the canvas inserted at the caret and
// the format brush.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "app/dialogs/shape/epdlgbuer.h"
#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"
#include "app/tests/viewfixture.h"
#include "app/tests/writingview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/segments/essegbond.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegmedia.h"
#include "document/tables/esintext.h"
#include "document/shapes/esshapeholder.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"
#include "app/tests/commandstate.h"

namespace
{
// Creation tools are this bit joined with the segment kind, and the tests compare the whole value:
// 33404 must give 0x8000000 | 0xA030 = 0x800A030.
const int kCreating = 0x8000000;

using ForwardState = apptest::UIState;

// Drives a real window: commands and clicks arrive as messages, and results are read back from the
// agent, the canvas and the undo list. The window, session, agent and document come from the base
// fixture.
class ForwardCanvasView : public viewtest::CanvasView
{
protected:
    ForwardCanvasView() { ShowCanvasAround(POINT{3000, 3000}); }
    // SendMessageW returns only after the window has handled the command, and pumping then drains
    // whatever the handler posted. A command that opens a modal dialog therefore needs its answer
    // registered before this call.
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    // Asks the view for the button's state without running the command. The answer holds separate
    // enabled and checked values.
    ForwardState Update(UINT id) { return apptest::UpdateState(view, id); }
    // A click on the canvas's internal point, handled.
    void ClickCanvas(POINT internal)
    {
        // Shapes are placed in the canvas's internal units, while a click needs client pixels, so
        // the point goes internal to document to client.
        session.Click(hwnd, agent->DocToClient(Doc(internal), -1));
        session.PumpUntilIdle();
    }
    // Tests read this count before acting and compare the difference, so the number of steps
    // already recorded does not matter.
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }
};

// A writing page whose body text holds the caret at the start of its one paragraph.
struct ForwardTextView : viewtest::WritingView
{
    ForwardTextView() : WritingView({u"Alpha beta"}) {}
    ForwardState Update(UINT id) { return apptest::UpdateState(view, id); }
};
} // namespace

TEST_F(ForwardCanvasView, TheMediaIdsWithoutAnObjectToMakeAreDisabledAndDoNothing)
{
    ASSERT_NE(view, nullptr);
    AddSquare(1000, 1000, 2000);
    const int shapes = Canvas()->GetShapeCount();
    // These two ids sit on either side of 33404 to 33407, the media ids that do arm a frame in the
    // next test.
    for (UINT id : {33403u, 33408u})
    {
        EXPECT_EQ(Update(id).enabled, FALSE) << id;
        // The message goes straight to the window, past any greyed button, so this shows that the
        // command itself does nothing as well as that its state is disabled.
        Command(id);
        EXPECT_EQ(Canvas()->GetShapeCount(), shapes) << id;
        EXPECT_EQ(agent->CanUndo(1), 0) << id;
        EXPECT_EQ(agent->GetActiveTool(), 0) << id;
    }
}

TEST_F(ForwardCanvasView, AMediaButtonOnACanvasStartsDrawingItsFrame)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT id;
        // 33405 and 33406 arm the same kind, so the tool value alone cannot tell these two buttons
        // apart.
        int kind;
    } rows[] = {{33404, 0xA030}, {33405, 0xA040}, {33406, 0xA040}, {33407, 0xA100}};
    for (const auto& row : rows)
    {
        Command(row.id);
        EXPECT_EQ(agent->GetActiveTool(), kCreating | row.kind) << row.id;
        // Pressing the button only arms the tool. Nothing is undoable until a frame has actually
        // been drawn.
        EXPECT_EQ(agent->CanUndo(1), 0) << row.id;
        // Putting the tool away keeps a row from passing on what the row before it armed. This
        // matters for 33406, which expects the same value as 33405.
        agent->SetActiveTool(0, 1);
    }
}

TEST_F(ForwardCanvasView, ABondToolIsRememberedByItsOwnIdAlone)
{
    ASSERT_NE(view, nullptr);
    Command(1161);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | ES_SEG_BOND);
    // The active tool says only that a bond is being made. The creation command tells which button
    // armed it, and the check marks have to follow that id.
    EXPECT_EQ(agent->GetCreationCommand(), 1161u);
    EXPECT_EQ(Update(1161).checked, 1);
    for (UINT other : {1162u, 1178u, 1179u, 1502u})
        EXPECT_EQ(Update(other).checked, 0) << other;
    // A ring tool carries the ring bit in the tool parameter.
    Command(1180);
    EXPECT_EQ(agent->GetCreationCommand(), 1180u);
    EXPECT_EQ(agent->GetToolParam(), 1 | 0x40);
    // Arming a second bond tool moves the check mark: the remembered id is replaced, so the first
    // button is released.
    EXPECT_EQ(Update(1161).checked, 0);
    EXPECT_EQ(Update(1180).checked, 1);
}

TEST_F(ForwardCanvasView, TheChemicalFormulaButtonRunsTheChemicalFormulaBoxTool)
{
    ASSERT_NE(view, nullptr);
    // The default style is a static shared by every test in the process, so it is saved here and
    // put back at the end. The checks in between are EXPECTs, which do not leave the test early
    // and so cannot skip the restore.
    const WORD saved = esSegFormulaBox::m_wDefStyle;
    // Starting from zero proves that the 0x8000 bit checked below was set by the command and was
    // not left over.
    esSegFormulaBox::m_wDefStyle = 0;
    Command(1474);
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle & 0x8000, 0x8000);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0xA002);
    // The command sent is 1474, but the id remembered is 1654, so code that looks up the running
    // tool must not expect the pressed button's id here.
    EXPECT_EQ(agent->GetCreationCommand(), 1654u);
    esSegFormulaBox::m_wDefStyle = saved;
}

TEST_F(ForwardCanvasView, TheRotationRuleEndsTheModeOnceNothingIsLeftToTurn)
{
    ASSERT_NE(view, nullptr);
    esShapePath* square = AddSquare(1000, 1000, 2000);
    Canvas()->SetSelObj(square, 3);
    Command(34381);
    // Edit mode 2 is the turning mode that command 34381 enters, and 1 is the mode the view falls
    // back to.
    ASSERT_EQ(agent->GetEditMode(0xFF), 2u);
    ForwardState on = Update(34381);
    EXPECT_EQ(on.enabled, TRUE);
    EXPECT_EQ(on.checked, 1);
    // The mode is read again after the state query, because asking for the button's state must not
    // end the mode while a selected shape can still turn.
    EXPECT_EQ(agent->GetEditMode(0xFF), 2u) << "the selection still turns";
    Canvas()->CancelAllSelect();
    // With the selection gone, the state is queried before the mode is read. The test fixes the
    // outcome after both calls, mode 1 with the button disabled and unchecked, and does not say
    // which of them ended the mode.
    ForwardState off = Update(34381);
    EXPECT_EQ(off.enabled, FALSE);
    EXPECT_EQ(off.checked, 0);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u);
}

TEST_F(ForwardCanvasView, TheEraserStartsOnASelectedPathAndTheUnservedToolsStayDisabled)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Update(EP_ID_START_ERASER).enabled, FALSE) << "an empty canvas";
    esShapePath* square = AddSquare(1000, 1000, 2000);
    EXPECT_EQ(Update(EP_ID_START_ERASER).enabled, FALSE) << "nothing selected";
    Canvas()->SetSelObj(square, 3);
    ForwardState ready = Update(EP_ID_START_ERASER);
    EXPECT_EQ(ready.enabled, TRUE);
    EXPECT_EQ(ready.checked, 0);
    Command(EP_ID_START_ERASER);
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_ERASER);
    EXPECT_EQ(Update(EP_ID_START_ERASER).checked, 1);
    // The eraser is still running here, so a command that armed its own tool or cleared the
    // current one would show up as a changed tool value.
    for (UINT id : {33313u, 33320u})
    {
        EXPECT_EQ(Update(id).enabled, FALSE) << id;
        Command(id);
        EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_ERASER) << id << " armed nothing";
    }
}

// The clip button arms the scissors on any canvas with shapes; a click on a line trims it
// between the crossings around the click as one undo step, the rest in the line's place.
TEST_F(ForwardCanvasView, TheClipButtonArmsTheScissorsAndAClickTrimsTheLine)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Update(33372).enabled, FALSE) << "an empty canvas";
    esShapePath* trimmed = AddLine({{1000, 3000}, {5000, 3000}});
    esShapePath* cutter = AddLine({{3000, 1000}, {3000, 5000}});
    EXPECT_EQ(Update(33372).enabled, TRUE);
    Command(33372);
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_CLIP);
    EXPECT_EQ(Update(33372).checked, 1);
    const int steps = Steps();
    // The line runs from x = 1000 to 5000 and the cutter crosses it at x = 3000. A click at x =
    // 2000 falls between the start and the crossing, so 1000 to 3000 goes and 3000 to 5000 stays.
    ClickCanvas(POINT{2000, 3000});
    EXPECT_EQ(Steps(), steps + 1);
    esShapeBase* rest = Canvas()->GetFirstChild();
    ASSERT_NE(rest, nullptr);
    // The old pointer is compared only as an address, since the trimmed line has been replaced by
    // a new object. The next check shows that the new one took its place in the order, before the
    // cutter.
    EXPECT_NE(rest, trimmed);
    EXPECT_EQ(rest->GetNext(), cutter);
    const zRect box = rest->GetSolidRect(1);
    // The slack of 60 units is small beside the 2000 units trimmed off, so an uncut line starting
    // at 1000 could not pass.
    EXPECT_NEAR(box.left, 3000, 60);
    EXPECT_NEAR(box.right, 5000, 60);
}

// A Boolean button arms the path-operation tool with its operation when only paths are
// selected; a click on another closed path leaves the selected one minus it, both replaced, as
// one undo step.
TEST_F(ForwardCanvasView, ABooleanButtonArmsThePathToolAndAClickCombines)
{
    ASSERT_NE(view, nullptr);
    // The selected square covers 1000 to 3000 on both axes and the other 2000 to 4000, so they
    // overlap from 2000 to 3000.
    esShapePath* operand = AddSquare(1000, 1000, 2000);
    esShapePath* tool = AddSquare(2000, 2000, 2000);
    operand->SetSolidBrush(0xFF808080);
    tool->SetSolidBrush(0xFF808080);
    EXPECT_EQ(Update(549).enabled, FALSE) << "nothing selected";
    Canvas()->SetSelObj(operand, 3);
    EXPECT_EQ(Update(549).enabled, TRUE);
    EXPECT_EQ(Update(551).enabled, TRUE);
    Command(549);
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION);
    EXPECT_EQ(Update(549).checked, 1);
    // Both buttons arm the same tool, so the check mark has to depend on the operation the tool
    // carries.
    EXPECT_EQ(Update(548).checked, 0);
    const int steps = Steps();
    // The point 3500, 3500 lies only in the second square, 500 units from its nearest edges, so
    // the click can mean no other shape.
    ClickCanvas(POINT{3500, 3500});
    EXPECT_EQ(Steps(), steps + 1);
    esShapeBase* result = Canvas()->GetFirstChild();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetNext(), nullptr) << "the operand and the clicked path are replaced";
    ASSERT_TRUE(result->isKindOf(esShapePath::ID()));
    auto* path = static_cast<esShapePath*>(result);
    // Subtracting the overlap keeps 1500, 1500, which only the selected square covered, and
    // removes 2500, 2500, which both covered.
    EXPECT_TRUE(path->IsRgnClicked(tag_POINTD{1500, 1500}));
    EXPECT_FALSE(path->IsRgnClicked(tag_POINTD{2500, 2500}));
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION) << "the tool stays for the next click";
}

// The cutting button arms the tool with operation 4: a click on a line through the selected
// square leaves its two faces in place of both, as one undo step; a click beside every line, or
// on a line that misses the square, changes nothing and records nothing.
TEST_F(ForwardCanvasView, TheCuttingButtonArmsThePathToolAndAClickOnALineCuts)
{
    ASSERT_NE(view, nullptr);
    // The square spans 1000 to 5000. The line at x = 2000 crosses it from top to bottom, while the
    // one at x = 6000 passes 1000 units to its right.
    esShapePath* square = AddSquare(1000, 1000, 4000);
    square->SetSolidBrush(0xFF808080);
    esShapePath* apart = AddLine({{6000, 200}, {6000, 5800}});
    esShapePath* line = AddLine({{2000, 200}, {2000, 5800}});
    Canvas()->SetSelObj(square, 3);
    Command(551);
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION);
    // The low digit is operation 4. The dialog test below gets 0x44 for the same operation with
    // the clicked line kept, so the button's value differs from it by the bit 0x80.
    EXPECT_EQ(agent->GetToolParam(), 0xC4);
    EXPECT_EQ(Update(551).checked, 1);
    EXPECT_EQ(Update(549).checked, 0);
    const int steps = Steps();
    // Both lines end at y = 5800 and the square at 5000, so this point touches no shape.
    ClickCanvas(POINT{4500, 5900});
    EXPECT_EQ(Steps(), steps) << "a click beside the line";
    ClickCanvas(POINT{6000, 3000});
    EXPECT_EQ(Steps(), steps) << "a click on the line that misses the square";
    // Finding the same objects at both ends of the list shows that the two failed clicks did not
    // replace shapes with equal copies.
    EXPECT_EQ(Canvas()->GetFirstChild(), square);
    ASSERT_EQ(Canvas()->GetLastChild(), line);
    // At y = 5500 the click is below the square's edge at 5000 but still on the line, so it picks
    // the line and not the square.
    ClickCanvas(POINT{2000, 5500});
    EXPECT_EQ(Steps(), steps + 1);
    std::vector<esShapePath*> faces;
    for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
    {
        if (s == apart) continue;
        ASSERT_NE(s, square);
        ASSERT_NE(s, line);
        ASSERT_TRUE(s->isKindOf(esShapePath::ID()));
        faces.push_back(static_cast<esShapePath*>(s));
    }
    ASSERT_EQ(faces.size(), 2u);
    const tag_POINTD narrow{1500, 3000}, wide{3500, 3000};
    // The order of the two faces is left open, so each check asks only that exactly one face holds
    // the point.
    EXPECT_NE(faces[0]->IsRgnClicked(narrow), faces[1]->IsRgnClicked(narrow));
    EXPECT_NE(faces[0]->IsRgnClicked(wide), faces[1]->IsRgnClicked(wide));
    // The two checks above would also pass if one face held both points and the other neither.
    // This one rules that out: if the first face holds x = 1500, it must not hold x = 3500.
    EXPECT_NE(faces[0]->IsRgnClicked(narrow), faces[0]->IsRgnClicked(wide)) << "one face holds both sides";
}

// The Combine Shapes command asks in the dialog, which opens on Intersection with both keep
// boxes clear: its choice arms the tool, Cancel arms nothing.
TEST_F(ForwardCanvasView, TheCombineShapesCommandArmsTheOperationChosenInItsDialog)
{
    ASSERT_NE(view, nullptr);
    esShapePath* square = AddSquare(1000, 1000, 2000);
    Canvas()->SetSelObj(square, 3);
    EXPECT_EQ(Update(epcmd::kCombineShapes).enabled, TRUE);
    EXPECT_EQ(Update(epcmd::kCombineShapes).checked, 0);
    int opened = 0;
    // The answer is registered first, because the command does not return until the dialog has
    // closed. Counting the openings proves that the checks inside really ran.
    session.OnModal(IDD_EPDLGBUER, [&](HWND dialog) {
        opened++;
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_BUER_INTERSECTION), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_BUER_KEEP_SELECTED), BST_UNCHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_BUER_KEEP_CANDIDATE), BST_UNCHECKED);
        session.Click(IDC_BUER_CUTTING);
        session.Click(IDC_BUER_KEEP_CANDIDATE);
        session.Click(IDC_BUER_OK);
    });
    Command(epcmd::kCombineShapes);
    session.ExpectModalsDone();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION);
    EXPECT_EQ(agent->GetToolParam(), 0x44) << "cutting, the clicked line kept";
    EXPECT_EQ(Update(epcmd::kCombineShapes).checked, 1);
    // The plain cutting button shows as checked although its own press gives 0xC4 and the dialog
    // gave 0x44, so the mark goes by the operation and not by the keep bits.
    EXPECT_EQ(Update(551).checked, 1);

    // The tool from the first round is put away, so that finding 0 after Cancel shows that nothing
    // was armed.
    agent->SetActiveTool(0, 1);
    session.OnModal(IDD_EPDLGBUER, [&](HWND dialog) {
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_BUER_INTERSECTION), BST_CHECKED) << "the command always starts there";
        session.Click(IDCANCEL);
    });
    Command(epcmd::kCombineShapes);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetActiveTool(), 0);
}

// The eraser's button pressed again puts the eraser away. Over a selected group, which it cannot
// cut, the button is not offered and its press starts nothing.
TEST_F(ForwardCanvasView, TheEraserButtonPressedAgainEndsItAndAGroupDoesNotTakeIt)
{
    ASSERT_NE(view, nullptr);
    esShapePath* square = AddSquare(1000, 1000, 2000);
    esShapePath* other = AddSquare(5000, 1000, 2000);
    Canvas()->SetSelObj(square, 3);
    Command(EP_ID_START_ERASER);
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_ERASER);
    Command(EP_ID_START_ERASER);
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(Update(EP_ID_START_ERASER).checked, 0);

    Canvas()->SetSelObj(other, 2);
    // No shapes are passed in: the group is made from the selection set up just before.
    esShapeGroup* group = Canvas()->CreateGroupObj(0, 0, 0, 0);
    ASSERT_NE(group, nullptr);
    Canvas()->SetSelObj(group, 3);
    // An empty selection disables the eraser too, so the group must be known to be the active
    // object for the next check to mean anything.
    ASSERT_EQ(Canvas()->GetActive(), group);
    EXPECT_EQ(Update(EP_ID_START_ERASER).enabled, FALSE);
    Command(EP_ID_START_ERASER);
    EXPECT_EQ(agent->GetActiveTool(), 0);
}

TEST(ForwardText, ACanvasGoesInAtTheCaretAsOneUndoStep)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    EXPECT_EQ(v.Update(33395).enabled, TRUE);
    // The stored bytes of the document serve as a snapshot, so undo is held to restoring the
    // content exactly and not just to lowering the step count.
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    v.Command(33395);
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_NE(v.Stored(), before);
    // A fatal check inside the helper returns only from the helper, so this macro is what stops
    // the test when the undo fails.
    ASSERT_NO_FATAL_FAILURE(v.UndoTo(before));
}

TEST(ForwardText, AMediaFrameGoesInAtTheCaretOnItsOwnCanvasAsOneUndoStep)
{
    const struct
    {
        UINT id;
        const WCHAR* segment;
    } rows[] = {{33404, esSegVideo::ID()}, {33406, esSegAudio::ID()}, {33407, esSegPhoto::ID()}};
    for (const auto& row : rows)
    {
        // Each row gets a new view, so every frame goes into the same untouched text with the
        // caret at its start.
        ForwardTextView v;
        ASSERT_NE(v.view, nullptr);
        EXPECT_EQ(v.Update(row.id).enabled, TRUE) << row.id;
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        v.Command(row.id);
        ASSERT_EQ(v.Steps(), steps + 1) << row.id;
        // The frame's canvas stands before the caret's first letter.
        esObject* obj = v.First()->GetChrObj(0);
        // The type is checked before the cast below, since static_cast would accept any object
        // without complaint.
        ASSERT_TRUE(obj && obj->type() == 64) << row.id;
        esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
        ASSERT_NE(canvas, nullptr) << row.id;
        ASSERT_EQ(canvas->GetShapeCount(), 1) << row.id;
        auto* holder = static_cast<esShapeHolder*>(canvas->GetFirstChild());
        ASSERT_NE(holder->GetSeg(), nullptr) << row.id;
        EXPECT_TRUE(holder->GetSeg()->isOf(row.segment)) << row.id;
        ASSERT_EQ(v.doc->OnUnset(1), 1) << row.id;
        v.session.PumpUntilIdle();
        EXPECT_EQ(v.Stored(), before) << row.id;
    }
}

TEST(ForwardText, TheBrushPicksUpTheFormatAndASecondPressPutsItAway)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    ForwardState ready = v.Update(33486);
    EXPECT_EQ(ready.enabled, TRUE);
    EXPECT_EQ(ready.checked, 0);
    v.Command(33486);
    // Only a nonzero tool is required, so the test does not depend on which value the brush uses.
    EXPECT_NE(agent->GetActiveTool(), 0) << "the picked-up format's brush runs";
    EXPECT_EQ(v.Update(33486).checked, 1);
    v.Command(33486);
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(v.Update(33486).checked, 0);
}

// The show-marks command turns the view's editing-marks flag off and on, with no undo step and
// the document unchanged; its button shows the flag.
TEST(ForwardText, TheShowMarksCommandTogglesTheViewsMarksFlag)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    ASSERT_NE(agent->GetViewFlags() & EP_VF_EDITMARKS, 0u) << "a view shows marks from the start";
    EXPECT_EQ(v.Update(33605).checked, 1);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    v.Command(33605);
    EXPECT_EQ(agent->GetViewFlags() & EP_VF_EDITMARKS, 0u);
    // The ruler bit shares the flag word, so this catches a toggle that overwrites the word
    // instead of flipping one bit.
    EXPECT_NE(agent->GetViewFlags() & EP_VF_RULER, 0u) << "only the marks flag";
    EXPECT_EQ(v.Update(33605).checked, 0);
    v.Command(33605);
    EXPECT_NE(agent->GetViewFlags() & EP_VF_EDITMARKS, 0u);
    EXPECT_EQ(v.Update(33605).checked, 1);
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.Stored(), before);
}

TEST(ForwardText, APictureFileGoesInAtTheCaretAndACancelInsertsNothing)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    testsupport::TempDir dir;
    Gdiplus::Bitmap picture(40, 30, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, Gdiplus::Color(255, 200, 30, 30));
    GUID png{};
    // GDI+ saves through an encoder named by its class id, so the id has to be looked up before
    // the picture can be written. A negative result means none was found.
    ASSERT_GE(eg_gi::ImageAide::GetCodecClsid(u"image/png", &png), 0);
    ASSERT_EQ(picture.Save(dir.Path("red.png").c_str(), &png, nullptr), Gdiplus::Ok);
    EXPECT_EQ(v.Update(33393).enabled, TRUE);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    // Cancel comes first because it must leave the document alone, which lets the same snapshot
    // and step count serve the real insertion afterwards.
    v.session.AnswerFileDialog([&](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    v.Command(33393);
    v.session.ExpectModalsDone();
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.Stored(), before);

    v.session.AnswerFileDialog([&](HWND dialog) { v.session.FileDialogChoose(dialog, dir.Path("red.png")); });
    v.Command(33393);
    v.session.ExpectModalsDone();
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.First()->GetChrObj(0) ? v.First()->GetChrObj(0)->type() : 0, 64) << "a canvas in the text";
    ASSERT_NO_FATAL_FAILURE(v.UndoTo(before));
}

// The picture-shape command keeps the chosen picture for the stamp instead of the text; a
// second one deletes the first, and neither records a step.
TEST(ForwardText, APictureForTheStampWaitsAndASecondOneDeletesTheFirst)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    const int steps = v.Steps();
    esDtImg* first = esDtImg::FromImage(new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB));
    esDtImg* second = esDtImg::FromImage(new Gdiplus::Bitmap(9, 9, Gdiplus::PixelFormat32bppARGB));
    ASSERT_TRUE(first && second);
    // This reference belongs to the test. It keeps the first picture alive after the pending one
    // is deleted, so its count can still be read falling from 2 to 1, and it is released at the
    // end.
    first->AddRef();
    EXPECT_EQ(agent->InsertImage(first, 0), 1);
    ASSERT_NE(esSetting::m_pFillImage, nullptr);
    EXPECT_EQ(esSetting::m_pFillImage->GetImage(), first);
    EXPECT_EQ(first->GetRefCount(), 2) << "the pending picture holds it";
    EXPECT_EQ(agent->InsertImage(second, 0), 1);
    ASSERT_NE(esSetting::m_pFillImage, nullptr);
    EXPECT_EQ(esSetting::m_pFillImage->GetImage(), second);
    EXPECT_EQ(first->GetRefCount(), 1) << "the first pending picture was deleted";
    EXPECT_EQ(v.Steps(), steps) << "nothing went into the document yet";
    EXPECT_EQ(agent->InsertImage(nullptr, 0), 0);
    EXPECT_EQ(esSetting::m_pFillImage->GetImage(), second) << "no picture keeps the pending one";
    first->Release();
    agent->SetActiveTool(0, 1);
    // The pending picture is a static that outlives this view. It is deleted and set to null here,
    // after the tool is put away, so that a later test does not start with it or follow a dangling
    // pointer.
    delete esSetting::m_pFillImage;
    esSetting::m_pFillImage = nullptr;
}

TEST(ForwardText, TheMediaDialogOffersItsFilterAndACancelKeepsThePath)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    const std::u16string filter = epUIViewAgent::MediaFilter();
    // Labels and pattern lists alternate between the bars, and a double bar closes the string. The
    // file dialog filters by the pattern half, while the label is only shown to the user.
    const std::u16string expected =
        u"Common media formats|*.avi;*.wmv;*.rm;*.ram;*.rmvb;*.ra;*.mpg;*.mpeg;*.mp4;*.mov;*.swf|"
        u"Windows Media Video(*.avi;*wmv;*wmp;*wm;*asf)|*.avi;*.wmv;*.wmp;*.wm;*.asf|"
        u"Real(*.rm;*ram;*rmvb;*rpm;*ra;*rt;*rp;*smi;*smil;*.scm)|*.rm;*.ram;*.rmvb;*.rpm;*.ra;*.rt;*.rp;*.smi;*.smil;*.scm|"
        u"MPEG Video(*.mpg;*mpeg;*mpe;*m1v;*m2v;*mpv2;*mp2v;*dat;*mp4;*m4v;*m4p;*m4b;*ts;*tp;*tpr;*pva;*pss;*.wv;)|"
        u"*.mpg;*.mpeg;*.mpe;*.m1v;*.m2v;*.mpv2;*.mp2v;*.dat;*.mp4;*.m4v;*.m4p;*.m4b;*.ts;*.tp;*.tpr;*.pva;*.pss;*.wv;|"
        u"DVD(*.vob;*ifo;*ac3;*dts)|*.vob;*.ifo;*.ac3;*.dts|"
        u"Quicktime(*.mov;*qt;*mr;*3gp;*3gpp;*3g2;*3gp2)|*.mov;*.qt;*.mr;*.3gp;*.3gpp;*.3g2;*.3gp2|"
        u"Flash Files(*.flv;*swf;*.f4v)|*.flv;*.swf;*.f4v|Playlist(*.smpl;*.asx;*m3u;*pls;*wvx;*wax;*wmx;*mpcpl)|"
        u"*.smpl;*.asx;*.m3u;*.pls;*.wvx;*.wax;*.wmx;*.mpcpl|All Files(*.*)|*.*||";
    EXPECT_EQ(filter, expected);
    EXPECT_EQ(filter.find(u";.mov"), std::u16string::npos) << "every pattern has its star";

    // The path is both input and output: Cancel returns 0 and must leave the old text in it, and a
    // choice returns 1 and replaces it with the full path.
    zwstr path(u"kept.avi");
    v.session.AnswerFileDialog([&](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(agent->SelectMediaFile(path), 0);
    v.session.ExpectModalsDone();
    EXPECT_EQ(std::u16string(path.GetString()), u"kept.avi");
    testsupport::TempDir dir;
    // The content is plain text and the choice still succeeds, so picking a file does not depend
    // on its being playable.
    dir.Write("clip.mov", "not really a film");
    v.session.AnswerFileDialog([&](HWND dialog) { v.session.FileDialogChoose(dialog, dir.Path("clip.mov")); });
    EXPECT_EQ(agent->SelectMediaFile(path), 1);
    v.session.ExpectModalsDone();
    EXPECT_EQ(std::u16string(path.GetString()), dir.Path("clip.mov"));
}

// A formula code of the dictionary goes in as its template in one step; a code that names no
// template changes nothing.
TEST(ForwardText, AFormulaCodeInsertsItsTemplateAndAnUnknownOneNothing)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    for (WORD none : {(WORD)0x0716, (WORD)0x0812, (WORD)0x0A00})
    {
        EXPECT_EQ(agent->InsertFormulaCode(none, 0), 0) << std::hex << none;
        EXPECT_EQ(v.Steps(), steps);
    }
    EXPECT_EQ(v.Stored(), before);
    // Zero is a real code that inserts a template, so it cannot be used to mean that no formula
    // was chosen.
    EXPECT_EQ(agent->InsertFormulaCode(0x0000, 0), 1) << "the group's first template";
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_NE(v.Stored(), before);
    ASSERT_NO_FATAL_FAILURE(v.UndoTo(before));
}

// The upright style inside the step its command opened: the letter before the caret changes in
// that one step, which undo takes back whole; with no letter before the caret nothing changes.
TEST(ForwardText, UprightChangesTheLetterBeforeTheCaretInTheCommandsStep)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    epUIViewAgent* agent = v.view->GetAgent();
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    // Clearing the selection to a position also places the caret there. Position 2 in "Alpha beta"
    // is after "Al", so the letter to change is the "l".
    v.doc->GetTextUI()->CancelSel(ePos(v.First(), 2, ES_TRIM_NORMAL));
    // The step has to be open before the style is set, because the style call adds none of its
    // own: the two together raise the count by one.
    ASSERT_NE(agent->OnBeginModify(580), nullptr);
    EXPECT_EQ(agent->SetFontUpright(0x1), 1);
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_NE(v.Stored(), before) << "the letter before the caret took the style";
    ASSERT_NO_FATAL_FAILURE(v.UndoTo(before));

    // The undo above has restored the text, so the same snapshot still serves for the caret at
    // position 0, where no letter stands before it.
    v.doc->GetTextUI()->CancelSel(ePos(v.First(), 0, ES_TRIM_NORMAL));
    ASSERT_NE(agent->OnBeginModify(580), nullptr);
    agent->SetFontUpright(0x1);
    EXPECT_EQ(v.Stored(), before) << "no letter before the caret";
}

TEST(ForwardText, TheFramesPictureGoesInAsAFilesDoes)
{
    ForwardTextView v;
    ASSERT_NE(v.view, nullptr);
    const int steps = v.Steps();
    // The view takes the picture.
    EXPECT_EQ(v.view->InsertPicture(new Gdiplus::Bitmap(20, 20, Gdiplus::PixelFormat32bppARGB)), 1);
    EXPECT_EQ(v.Steps(), steps + 1);
    // A null picture is refused with 0 and opens no step, so the count stays at the one from the
    // first insertion.
    EXPECT_EQ(v.view->InsertPicture(nullptr), 0);
    EXPECT_EQ(v.Steps(), steps + 1);
}
