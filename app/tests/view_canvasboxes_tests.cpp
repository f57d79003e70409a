// The rotation dialog's turns of the selection and the boxes of a drawing page, sent as the
// ribbon and the keys send them: each change is one undo step that one undo takes back to the
// stored bytes; a turn of nothing keeps no step; Adjust places the centre the later turns go
// round; a selection splits off into a box of its own, a box attaches back to the page's own
// layer, and in canvas mode a click on a box's frame merges it into the box holding the
// selection.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "app/dialogs/shape/epdlgrotate.h"
#include "app/shell/epcommandids.h"
#include "app/tests/arrangeview.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{

// The L of three corners whose turns show in its bytes.
class RotateByDialog : public viewtest::ArrangeView
{
protected:
    RotateByDialog()
    {
        ell = AddLine({{1000, 20000}, {5000, 20000}, {5000, 22000}});
        Select({ell});
    }
    // The dialog with the texts typed and the boxes ticked, answered with the button.
    void RunDialog(const std::u16string& angle, bool counterclockwise, int graduated, bool copy, int button,
                   const std::u16string& x = u"", const std::u16string& y = u"")
    {
        session.OnModal(IDD_EPDLGROTATE, [&](HWND dialog) {
            session.Edit(IDC_ROTATE_ANGLE).Type(angle);
            // The remembered direction and options first cleared, then set as asked.
            ::CheckRadioButton(dialog, IDC_ROTATE_CLOCKWISE, IDC_ROTATE_COUNTERCLOCKWISE,
                               counterclockwise ? IDC_ROTATE_COUNTERCLOCKWISE : IDC_ROTATE_CLOCKWISE);
            ::CheckDlgButton(dialog, IDC_ROTATE_GRADUATED, BST_UNCHECKED);
            ::CheckDlgButton(dialog, IDC_ROTATE_COPY, copy ? BST_CHECKED : BST_UNCHECKED);
            if (graduated)
            {
                session.Click(IDC_ROTATE_GRADUATED);
                session.Edit(IDC_ROTATE_COUNT).Type(std::u16string(1, (char16_t)(u'0' + graduated)));
            }
            if (!x.empty()) session.Edit(IDC_ROTATE_CENTRE_X).Type(x);
            if (!y.empty()) session.Edit(IDC_ROTATE_CENTRE_Y).Type(y);
            session.Click(button);
        });
        Command(epcmd::kRotateDialog);
        session.ExpectModalsDone();
    }
    esShapePath* ell = nullptr;
};

// A drawing page, whose canvases may float as boxes above its own layer; three squares on that
// layer.
class Boxes : public ::testing::Test
{
protected:
    Boxes()
    {
        PlatformClockSetManual(5000000);
        view = viewtest::OpenCanvasPageView(doc, body, column, page, session);
        agent = view->GetAgent();
        hwnd = view->GetSafeHwnd();
        for (int i = 0; i < 3; i++) squares.push_back(AddSquare(Layer(), 1000 + i * 5000, 1000, 3000));
        session.PumpUntilIdle();
    }
    ~Boxes() override
    {
        if (view && ::IsWindow(hwnd)) view->DestroyWindow();
        PlatformClockSetReal();
    }
    esCanvasList* List() { return page->GetCanvasList(); }
    esCanvas* Layer() { return List()->GetFirst(); }
    static esShapePath* AddSquare(esCanvas* canvas, int x, int y, int side)
    {
        esShapePath* square = shapetest::PolylinePath(
            {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}, true);
        canvas->AddItem(square, 1);
        return square;
    }
    // A box on the page at (x, y) with one square, the list's last.
    esCanvas* AddBox(int x, int y)
    {
        auto* box = new esCanvas(6000, 6000);
        box->SetOffset(x, y);
        AddSquare(box, 500, 500, 2000);
        box->RecalcLayout();
        List()->Append(box);
        return box;
    }
    void Select(esCanvas* canvas, std::vector<esShapeBase*> shapes)
    {
        List()->SetActiveCanvas(canvas);
        canvas->SetSelObj(shapes.front(), 3);
        for (size_t i = 1; i < shapes.size(); i++) canvas->SetSelObj(shapes[i], 4);
        canvas->SetSelObj(shapes.front(), 2);
        session.PumpUntilIdle();
    }
    static std::vector<esShapeBase*> Shapes(esCanvas* canvas)
    {
        std::vector<esShapeBase*> out;
        for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext()) out.push_back(s);
        return out;
    }
    std::vector<esCanvas*> Canvases()
    {
        std::vector<esCanvas*> out;
        for (esCanvas* c = List()->GetFirst(); c; c = c->GetNext()) out.push_back(c);
        return out;
    }
    // A shape's place on the page, whatever canvas holds it.
    static zRect OnPage(esCanvas* canvas, esShapeBase* shape)
    {
        RECT r = shape->GetSolidRect(1);
        canvas->ToExternal(&r);
        return zRect(r);
    }
    std::vector<BYTE> Bytes() { return estest::StoreBytes(*List(), doc->GetStyleSheet()); }
    using State = viewtest::CommandState;
    State Update(UINT id) { return viewtest::UpdateOf(view, id); }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    void Undo()
    {
        ASSERT_NE(agent->CanUndo(1), 0);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
    }

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc"};
    layouttest::LineColumn column{400000};
    esGrapPage* page = new esGrapPage;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND hwnd = nullptr;
    std::vector<esShapePath*> squares;
    viewtest::ArrangeHelper helper;
    apptest::RecordingDialogs dialogs;
};
} // namespace

// ---------------------------------------------------------------- the rotation dialog

TEST_F(RotateByDialog, TurnsStepsAndCopiesAreOneStepEachAndATurnOfNothingKeepsNone)
{
    ASSERT_TRUE(Update(epcmd::kRotateDialog).enabled);
    const std::vector<BYTE> before = Bytes();
    const size_t shapes = Shapes().size();
    // The fixed quarter turn clockwise, for comparison.
    Command(epcmd::kRotateRight90);
    const std::vector<BYTE> quarter = Bytes();
    ASSERT_NE(quarter, before);
    Undo();
    ASSERT_EQ(Bytes(), before);

    const struct
    {
        std::u16string angle;
        bool counterclockwise;
        int graduated;
        bool copy;
        size_t added;
        bool asQuarter; // the same as the fixed quarter turn
    } cases[] = {
        {u"90", false, 0, false, 0, true},
        {u"270", true, 0, false, 0, true}, // three quarters the other way round
        {u"90", false, 4, false, 3, false}, // four steps: the shape itself goes round to its place
        {u"90", false, 4, true, 4, false},  // four copies beside the shape
        {u"45", false, 0, true, 1, false},
    };
    for (const auto& c : cases)
    {
        const std::string name = std::string(c.angle.begin(), c.angle.end()) + (c.counterclockwise ? " ccw" : " cw") +
                                 " steps " + std::to_string(c.graduated) + (c.copy ? " copies" : "");
        Select({ell});
        RunDialog(c.angle, c.counterclockwise, c.graduated, c.copy, IDC_ROTATE_OK);
        EXPECT_EQ(Shapes().size(), shapes + c.added) << name;
        if (c.asQuarter) { EXPECT_EQ(Bytes(), quarter) << name; }
        else { EXPECT_NE(Bytes(), before) << name; }
        Undo();
        EXPECT_EQ(Bytes(), before) << name << ": one undo takes the whole turn back";
    }

    // No angle: nothing turns and the history stays as it was.
    Select({ell});
    const int couldUndo = agent->CanUndo(1), couldRedo = agent->CanUndo(0);
    RunDialog(u"0", false, 0, false, IDC_ROTATE_OK);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
    EXPECT_EQ(agent->CanUndo(0), couldRedo);
    // Cancel neither.
    RunDialog(u"90", false, 0, false, IDC_ROTATE_CANCEL);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(agent->CanUndo(0), couldRedo);
    // Without a selection the dialog is not offered.
    Canvas()->CancelAllSelect();
    session.PumpUntilIdle();
    EXPECT_FALSE(Update(epcmd::kRotateDialog).enabled);
}

TEST_F(RotateByDialog, AdjustPlacesTheCentreThatTheNextTurnsGoRound)
{
    const std::vector<BYTE> before = Bytes();
    const int couldUndo = agent->CanUndo(1);
    ASSERT_EQ(agent->GetEditMode(0xFF), 1u);
    RunDialog(u"30", false, 0, false, IDC_ROTATE_ADJUST, u"50", u"60");
    EXPECT_EQ(agent->GetEditMode(0xFF), 2u) << "Adjust enters the rotation mode";
    EXPECT_EQ(Bytes(), before) << "Adjust turns nothing";
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
    // The typed centre, in hundredths of the guide lines' units, back on the canvas.
    const POINT doc = agent->RefLineToDoc(5000, 6000);
    Gdiplus::Point expected(doc.x, doc.y);
    Canvas()->ToInternal(&expected, 1);
    const POINT origin = Canvas()->State()->GetRotateOrigin();
    EXPECT_EQ(origin.x, expected.X);
    EXPECT_EQ(origin.y, expected.Y);

    // The fixed quarter turn in the rotation mode goes round that centre, not the shape's middle.
    const zRect was = ell->GetSolidRect(1);
    const POINT mid = was.CenterPoint();
    Command(epcmd::kRotateRight90);
    const POINT now = ell->GetSolidRect(1).CenterPoint();
    EXPECT_NEAR(now.x, origin.x - (mid.y - origin.y), 2);
    EXPECT_NEAR(now.y, origin.y + (mid.x - origin.x), 2);
    Undo();
    EXPECT_EQ(Bytes(), before);

    // Opened again in the rotation mode, the dialog shows that centre and Adjust keeps the mode.
    RunDialog(u"30", false, 0, false, IDC_ROTATE_ADJUST);
    EXPECT_EQ(agent->GetEditMode(0xFF), 2u);
    EXPECT_NEAR(Canvas()->State()->GetRotateOrigin().x, origin.x, 2);
    EXPECT_NEAR(Canvas()->State()->GetRotateOrigin().y, origin.y, 2);
    agent->SetEditMode(1);
}

// ---------------------------------------------------------------- boxes

// A text page's canvases stay in its text: no box splits off, attaches or merges there.
TEST_F(RotateByDialog, ATextPagesCanvasHasNoBoxesToSplitAttachOrMerge)
{
    ASSERT_NE(Canvas()->GetParent()->type(), ES_TYPE_CANVASLIST);
    const std::vector<BYTE> before = Bytes();
    for (UINT id : {epcmd::kDetachCanvas, epcmd::kAttachCanvas, epcmd::kCanvasMode})
    {
        EXPECT_FALSE(Update(id).enabled) << id;
        Command(id);
        EXPECT_EQ(Bytes(), before) << id;
        EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << id;
    }
    EXPECT_EQ(page->canvases.GetCount(), 1);
}

TEST_F(Boxes, DetachingSplitsTheSelectionIntoABoxAndOneUndoJoinsItBack)
{
    EXPECT_FALSE(Update(epcmd::kDetachCanvas).enabled) << "nothing selected";
    Select(Layer(), {squares[0], squares[2]});
    agent->SetEditMode(2);
    EXPECT_FALSE(Update(epcmd::kDetachCanvas).enabled) << "only in normal editing";
    agent->SetEditMode(1);
    ASSERT_TRUE(Update(epcmd::kDetachCanvas).enabled);
    EXPECT_FALSE(Update(epcmd::kAttachCanvas).enabled) << "the page's own layer attaches to nothing";
    const std::vector<BYTE> before = Bytes();
    const zRect first = OnPage(Layer(), squares[0]);
    Command(epcmd::kDetachCanvas);
    const std::vector<esCanvas*> now = Canvases();
    ASSERT_EQ(now.size(), 2u);
    esCanvas* box = now[1];
    EXPECT_EQ(List()->GetActive(1), box) << "the new box is active";
    EXPECT_EQ(Shapes(box), (std::vector<esShapeBase*>{squares[0], squares[2]})) << "in their order";
    EXPECT_EQ(Shapes(Layer()), (std::vector<esShapeBase*>{squares[1]}));
    EXPECT_EQ(OnPage(box, squares[0]), first) << "the shape stays where it was on the page";
    Undo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Canvases().size(), 1u);
    EXPECT_EQ(Shapes(Layer()), (std::vector<esShapeBase*>{squares[0], squares[1], squares[2]}));
}

TEST_F(Boxes, AttachingGivesABoxsShapesToThePageLayerWhereTheyStood)
{
    esCanvas* box = AddBox(20000, 20000);
    esShapeBase* inBox = box->GetFirstChild();
    const zRect place = OnPage(box, inBox);
    Select(box, {inBox});
    ASSERT_TRUE(Update(epcmd::kAttachCanvas).enabled);
    EXPECT_FALSE(Update(epcmd::kDetachCanvas).enabled) << "only the page's own layer splits";
    const std::vector<BYTE> before = Bytes();
    Command(epcmd::kAttachCanvas);
    ASSERT_EQ(Canvases().size(), 1u);
    const std::vector<esShapeBase*> now = Shapes(Layer());
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now.back(), inBox) << "over the layer's own shapes";
    EXPECT_EQ(OnPage(Layer(), inBox), place);
    EXPECT_EQ(List()->GetActive(1), Layer());
    Undo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Canvases().size(), 2u);
}

TEST_F(Boxes, CanvasModeTogglesAndAClickOnABoxsFrameMergesItInOneStep)
{
    esCanvas* low = AddBox(20000, 20000);
    // A box alone above the page's layer has nothing to merge.
    Select(low, {low->GetFirstChild()});
    EXPECT_FALSE(Update(epcmd::kCanvasMode).enabled);
    esCanvas* high = AddBox(40000, 20000);
    Select(high, {high->GetFirstChild()});
    EXPECT_EQ(Update(epcmd::kCanvasMode).checked, 0);
    ASSERT_TRUE(Update(epcmd::kCanvasMode).enabled);
    Command(epcmd::kCanvasMode);
    EXPECT_EQ(agent->GetEditMode(0xFF), 32u);
    EXPECT_EQ(Update(epcmd::kCanvasMode).checked, 1);
    EXPECT_TRUE(Update(epcmd::kCanvasMode).enabled) << "checked, the button leaves the mode";
    EXPECT_FALSE(Update(epcmd::kDetachCanvas).enabled);
    EXPECT_EQ(high->State() ? high->State()->GetCount() : 0, 0) << "the selection is cleared";
    Command(epcmd::kCanvasMode);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u);
    Command(epcmd::kCanvasMode);
    ASSERT_EQ(agent->GetEditMode(0xFF), 32u);

    // A click just outside the lower box's frame: its shape goes under the upper box's own.
    const std::vector<BYTE> before = Bytes();
    esShapeBase* lowShape = low->GetFirstChild();
    esShapeBase* highShape = high->GetFirstChild();
    const zRect lowPlace = OnPage(low, lowShape);
    const RECT frame = low->GetOutlineRect();
    const int outside = (int)(1050.0 / (agent->GetZoom() / 100.0));
    const POINT near{frame.left - outside, (frame.top + frame.bottom) / 2};
    agent->ScrollToDocPoint(near.x, near.y, 1);
    session.PumpUntilIdle();
    const POINT client = agent->DocToClient(near, -1);
    RECT shown;
    ::GetClientRect(hwnd, &shown);
    ASSERT_TRUE(client.x >= 0 && client.y >= 0 && client.x < shown.right && client.y < shown.bottom)
        << "the frame is not in the view: " << client.x << "," << client.y;
    session.Click(hwnd, client);
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_EQ(Canvases(), (std::vector<esCanvas*>{Layer(), high})) << "the clicked box is merged";
    EXPECT_EQ(Shapes(high), (std::vector<esShapeBase*>{lowShape, highShape}));
    EXPECT_EQ(OnPage(high, lowShape), lowPlace) << "the merged shape stays where it was on the page";
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << "no box left to merge: the mode ends";
    Undo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Canvases().size(), 3u);

    // A merge that cannot run (the page layer) keeps no step.
    agent->SetEditMode(32);
    const int couldUndo = agent->CanUndo(1), couldRedo = agent->CanUndo(0);
    EXPECT_EQ(view->UnionCanvas(Layer()), 1);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
    EXPECT_EQ(agent->CanUndo(0), couldRedo);
    agent->SetEditMode(1);
}
