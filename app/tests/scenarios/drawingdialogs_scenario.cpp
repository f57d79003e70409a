// A user draws a line on a drawing section, opens Arrow Style from the line's context menu,
// clicks a round end on the end page and presses OK: the line's end shows the new cap on the
// screen, and Ctrl+Z takes it away again. Then the fill pop-up's add box keeps the fill among the
// favourites, which the next start of the program shows again.
#include "app/tests/scenarios/scenario.h"

#include <iostream>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgcontroledit.h"
#include "app/dialogs/shape/epdlgctrl.h"
#include "app/dialogs/shape/epdlgtoolparam.h"
#include "app/dialogs/shape/epdlglinecap.h"
#include "app/dialogs/shape/epdlgrotate.h"
#include "app/dialogs/shape/epfavoritestyles.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/core/ephost.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/segments/essegpolygon.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
// The filled circle of the cap grid.
constexpr int kRoundEnd = 16;

// FromHandlePermanent finds a CWnd that is already attached to the handle and makes no temporary
// wrapper, and the cast turns another class, or no window, into null. So the same call can pick
// out the right modal dialog and then reach its members.
epDlgLineCap* CapDialog(HWND dialog)
{
    return dynamic_cast<epDlgLineCap*>(CWnd::FromHandlePermanent(dialog));
}

// Works as CapDialog does, for the control list: null means that the modal window is something
// else, such as the question Delete All asks.
epDlgControlEdit* ListDialog(HWND dialog)
{
    return dynamic_cast<epDlgControlEdit*>(CWnd::FromHandlePermanent(dialog));
}

// The track button: a controller whose handle runs along a line.
constexpr UINT kTrackTool = 1626;

// The canvas's first controller other than `besides`.
esShapeControl* FirstController(esCanvas* canvas, esShapeControl* besides = nullptr)
{
    // Goes through the siblings in canvas order. The Is test comes before the static_cast and
    // makes it valid, and with `besides` null nothing is left out, since s is never null inside
    // the loop.
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (s->Is(ES_TYPE_SHAPE_CONTROL) && s != besides) return static_cast<esShapeControl*>(s);
    return nullptr;
}

// The end kind the line stores.
int EndKind(esCanvas* canvas, esStyleSheet* sheet)
{
    // The value goes from the canvas into a local bag, then to the pen group, then to the end
    // arrow item. A missing group or item gives -1, which no kind compared here equals. The test
    // has the line selected at each call.
    esPropManager bag(sheet);
    canvas->LoadProp(&bag, ES_SHAPE_ARROWS);
    esPropGroup* group = bag.FindGroup(ES_PROP_SHAPE_PEN);
    esPropItem* item = group ? group->Find(ES_PROP_END_ARROW) : nullptr;
    return item ? item->GetIntValue() : -1;
}
} // namespace

// The stages share one canvas and build on each other: the line drawn first is capped, rotated and
// then bound to the track. Each of those edits is undone before the next stage, so a stage that
// leaves its change behind spoils the baselines of those after it. ASSERT is used where later
// steps would work on a null pointer or a missing shape.
TEST_F(Scenario, DrawingDialogs)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    esCanvas* canvas = AddDrawingSection();
    ASSERT_NE(canvas, nullptr) << "no drawing section";
    HWND viewWnd = ActiveView();
    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    RECT client{};
    ::GetClientRect(viewWnd, &client);
    // Points are shares of the client area, multiplied before dividing because the arithmetic is
    // in integers. In a client area of 1000 by 800 the line runs from (300, 360) to (600, 360),
    // exactly level, and the pixel areas below rely on that.
    const POINT from{client.right * 30 / 100, client.bottom * 45 / 100};
    const POINT to{client.right * 60 / 100, client.bottom * 45 / 100};
    DrawWithTool(viewWnd, epcmd::kLine, from, to);
    session.PumpUntilIdle();
    // A count of exactly one also proves that the first child, taken next, is the line.
    ASSERT_EQ(canvas->GetShapeCount(), 1) << "the line tool made no line";
    esShapeBase* line = canvas->GetFirstChild();
    canvas->SetSelObj(line, 3);
    const int endBefore = EndKind(canvas, agent->GetStyleSheet());
    ASSERT_GE(endBefore, 0) << "a line has an end cap item";
    // If the line began with the round end, the later checks for it would prove nothing.
    ASSERT_NE(endBefore, kRoundEnd);

    // The picture of the line's end without the selection's handles.
    const RECT onFrame = ViewOnFrame();
    // Shots cover the frame while `to` is in view coordinates, so the view's place on the frame is
    // added. The area reaches 25 pixels back along the line and 6 past its end, 14 above and
    // below.
    const RECT end{onFrame.left + to.x - 25, onFrame.top + to.y - 14, onFrame.left + to.x + 6, onFrame.top + to.y + 14};
    // Clears the selection and repaints before the shot, so handles don't count as changed pixels.
    // The selection stays cleared: a step that needs the line selected must call SetSelObj again
    // after this.
    auto plainShot = [&](const char* step) {
        canvas->CancelAllSelect();
        agent->Invalidate();
        session.PumpUntilIdle();
        return Shot(step);
    };
    const ui::Image before = plainShot("line-drawn");

    // A right click on the selected line: its menu offers Arrow Style.
    canvas->SetSelObj(line, 3);
    agent->Invalidate();
    session.PumpUntilIdle();
    const POINT middle{(from.x + to.x) / 2, from.y};
    int picked = -1;
    bool shown = false;
    // Registered before the menu is used, because a modal dialog runs its own message loop inside
    // the command and the test gets control back only after it closes.
    session.OnModal([](HWND d) { return CapDialog(d) != nullptr; },
                    [&](HWND d) {
                        epDlgLineCap* dialog = CapDialog(d);
                        shown = true;
                        epTabLineCap* page = dialog->GetEndPage();
                        // An ASSERT inside a lambda leaves just the lambda, not the test. That is
                        // why `shown` and `picked` live outside: if the page is missing, `picked`
                        // stays -1 and the comparison after the dialog fails.
                        ASSERT_NE(page, nullptr) << "a line has an end page";
                        EXPECT_EQ(dialog->m_tab.GetActivePage(), page) << "the end page comes first";
                        session.Click(page->GetSafeHwnd(), Centre(page->KindRect(kRoundEnd)));
                        session.PumpUntilIdle();
                        // Read before OK, while the page still exists.
                        picked = page->GetKindIndex();
                        Shot("arrow-style-dialog", d);
                        session.Click(IDOK);
                    });
    ASSERT_EQ(ChooseFromContextMenu(viewWnd, middle, 33311), "") << "Arrow Style on the line";
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "Arrow Style opened no dialog";
    // The cap is followed through three places: the page's choice, the property the line stores,
    // and the pixels. The first one that fails tells where it was lost.
    EXPECT_EQ(picked, kRoundEnd);
    EXPECT_EQ(EndKind(canvas, agent->GetStyleSheet()), kRoundEnd) << "the line's end did not take the cap";
    const ui::Image capped = plainShot("line-with-round-end");
    EXPECT_GT(ChangedPixels(before, capped, end), 20) << "no new cap at the line's end on the screen";
    // A strip 12 pixels wide and 5 high that ends above the line's own row. A plain line end adds
    // next to nothing there, while a round cap rises into it.
    const RECT above{onFrame.left + to.x - 6, onFrame.top + to.y - 7, onFrame.left + to.x + 6, onFrame.top + to.y - 2};
    EXPECT_GT(InkIn(capped, above).dark, InkIn(before, above).dark + 2) << "the round end reaches above the line";

    ::SetFocus(viewWnd);
    // Keys go to the window with the focus, so the view is given it back after the dialog, before
    // Ctrl+Z.
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    const ui::Image undone = plainShot("cap-undone");
    // plainShot cleared the selection, so the line is selected again before its end kind is read.
    canvas->SetSelObj(line, 3);
    EXPECT_EQ(EndKind(canvas, agent->GetStyleSheet()), endBefore) << "Ctrl+Z kept the cap";
    EXPECT_LE(ChangedPixels(before, undone, end), 6) << "Ctrl+Z left the cap on the screen";

    // The line's menu > Rotate, 90 typed, OK: the line stands upright about its middle; Ctrl+Z
    // lays it down again.
    const int half = (to.x - from.x) / 2;
    // Covers the upper half of the upright line, less 20 pixels at each end to keep clear of its
    // tip and of the old level line. With the line from 300 to 600 at height 360, half is 150 and
    // the area spans 230 to 340, 11 pixels wide around x = 450.
    const RECT upright{onFrame.left + middle.x - 5, onFrame.top + from.y - half + 20, onFrame.left + middle.x + 6,
                       onFrame.top + from.y - 20};
    const RECT leftEnd{onFrame.left + from.x, onFrame.top + from.y - 4, onFrame.left + from.x + 40, onFrame.top + from.y + 5};
    // A fresh baseline taken after the undo, so the few pixels allowed to differ there don't count
    // against the rotation.
    const ui::Image lying = plainShot("line-lying");
    canvas->SetSelObj(line, 3);
    agent->Invalidate();
    session.PumpUntilIdle();
    bool turnedBy = false;
    // The direction is set explicitly, so the result doesn't depend on which radio button the
    // dialog starts with.
    session.OnModal(IDD_EPDLGROTATE, [&](HWND d) {
        turnedBy = true;
        ::CheckRadioButton(d, IDC_ROTATE_CLOCKWISE, IDC_ROTATE_COUNTERCLOCKWISE, IDC_ROTATE_CLOCKWISE);
        session.Edit(IDC_ROTATE_ANGLE).Type(u"90");
        Shot("rotate-dialog", d);
        session.Click(IDC_ROTATE_OK);
    });
    RightClick(viewWnd, middle);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "no menu on the line";
    xPopupMenu* rotateMenu = xPopupMenu::GetActiveMenu();
    xToolbarButton* rotate = rotateMenu->GetPanel() ? rotateMenu->GetPanel()->FindButton(epcmd::kRotateDialog) : nullptr;
    ASSERT_NE(rotate, nullptr) << "the line's menu offers no Rotate";
    // Bit 0x4 marks a grey button, and the click waits for it to clear. A timeout isn't checked
    // here; it would show as `turnedBy` still false.
    WaitUntil([&] { return !(rotate->GetFlags() & 0x4); }, 3000);
    // The rectangle is in the menu window's coordinates, which is why the click goes to the menu's
    // handle and not to the view's.
    const zRect rotatePlace = rotate->GetButtonRect();
    RestAndClick(rotateMenu->GetSafeHwnd(),
                 POINT{(rotatePlace.left + rotatePlace.right) / 2, (rotatePlace.top + rotatePlace.bottom) / 2});
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(turnedBy) << "Rotate opened no dialog";
    const ui::Image standing = plainShot("line-upright");
    // The area is 110 pixels high in the example, so more than 55 must change. A line one pixel
    // thick through the whole height changes about 110, while a slanted one crosses this narrow
    // strip in few rows.
    EXPECT_GT(ChangedPixels(lying, standing, upright), (upright.bottom - upright.top) / 2)
        << "no line above its middle: it does not stand upright";
    EXPECT_GT(ChangedPixels(lying, standing, leftEnd), 20) << "the line still lies along its old place";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    const ui::Image laidDown = plainShot("line-laid-down");
    EXPECT_LE(ChangedPixels(lying, laidDown, upright), 3) << "Ctrl+Z left the line standing";

    // A track drawn with its button drives the line's end, bound as the link command binds.
    const POINT trackFrom{client.right * 30 / 100, client.bottom * 70 / 100};
    const POINT trackTo{client.right * 60 / 100, client.bottom * 70 / 100};
    DrawWithTool(viewWnd, kTrackTool, trackFrom, trackTo);
    session.PumpUntilIdle();
    esShapeControl* trackShape = FirstController(canvas);
    ASSERT_NE(trackShape, nullptr) << "the track button made no track";
    esCtrlPoint* track = trackShape->GetCtrl();
    ASSERT_NE(track, nullptr);
    // The binding is made directly on the track, so it needs the begin and end calls around it,
    // both given 1.
    ASSERT_NE(agent->OnBeginModify(1), nullptr);
    // The target is the line's segment, not its shape, and 1 is the index of its end point. Both
    // are compared again after the undo below.
    track->AddCtrlPoint(line->GetSeg(), 1, 0x1000);
    agent->OnEndModify(1, 0);
    ASSERT_EQ(track->GetCtrlList()->GetCount(), 1);

    // Its menu's Edit Control: one row; Delete All asks, OK keeps the empty list.
    canvas->SetSelObj(trackShape, 3);
    agent->Invalidate();
    session.PumpUntilIdle();
    // Starts at -1 to tell a dialog that never ran from one that listed no rows.
    int rows = -1;
    session.OnModal([](HWND d) { return ListDialog(d) != nullptr; },
                    [&](HWND d) {
                        rows = ListDialog(d)->GetList().GetItemCount();
                        Shot("control-list-dialog", d);
                        // The answer is set up before the click, because Delete All asks its
                        // question while the click is still being handled.
                        session.AnswerMessageBox(IDOK);
                        session.Click(IDC_CTRLEDIT_DELETE_ALL);
                        session.PumpUntilIdle();
                        session.Click(IDC_CTRLEDIT_OK);
                    });
    // The handle vertex (a named int: a literal 0 would also name the list overload).
    const int handleIndex = 0;
    // The handle is stored in document coordinates and has to be turned into view pixels before
    // the mouse can hit it.
    const POINT handle = agent->DocToClient(track->GetCtrlPoint(handleIndex));
    RightClick(viewWnd, handle);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "no menu on the track";
    xPopupMenu* trackMenu = xPopupMenu::GetActiveMenu();
    xToolbarButton* edit = trackMenu->GetPanel() ? trackMenu->GetPanel()->FindButton(33389) : nullptr;
    ASSERT_NE(edit, nullptr) << "the track's menu offers no Edit Control";
    WaitUntil([&] { return !(edit->GetFlags() & 0x4); }, 3000);
    EXPECT_FALSE(edit->GetFlags() & 0x4) << "Edit Control is disabled";
    const zRect editPlace = edit->GetButtonRect();
    RestAndClick(trackMenu->GetSafeHwnd(), POINT{(editPlace.left + editPlace.right) / 2, (editPlace.top + editPlace.bottom) / 2});
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(rows, 1) << "the control list did not show the binding";
    EXPECT_EQ(track->GetCtrlList()->GetCount(), 0) << "Delete All and OK kept the binding";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    // An ASSERT, because the next lines dereference the head of the list.
    ASSERT_EQ(track->GetCtrlList()->GetCount(), 1) << "Ctrl+Z did not bring the binding back";
    EXPECT_EQ(track->GetCtrlList()->GetHead()->m_pTarget, line->GetSeg());
    EXPECT_EQ(track->GetCtrlList()->GetHead()->m_nIndex, 1);

    // A second track, whose handle the first will drive.
    const POINT secondFrom{client.right * 30 / 100, client.bottom * 85 / 100};
    const POINT secondTo{client.right * 60 / 100, client.bottom * 85 / 100};
    DrawWithTool(viewWnd, kTrackTool, secondFrom, secondTo);
    session.PumpUntilIdle();
    // Passing the first track skips it; without that the search would return the same shape again.
    esShapeControl* secondShape = FirstController(canvas, trackShape);
    ASSERT_NE(secondShape, nullptr) << "the track button made no second track";
    ASSERT_NE(secondShape->GetCtrl(), nullptr);

    // Edit Control (Alt+E) closes the list with its own button and stays in the control-editing
    // mode, where the page shows the binding: its number and role picture by the track.
    canvas->SetSelObj(trackShape, 3);
    agent->Invalidate();
    session.PumpUntilIdle();
    // Taken with Shot, not plainShot, because the track must stay selected for Alt+E.
    const ui::Image plain = Shot("track-selected");
    bool listed = false;
    session.OnModal([](HWND d) { return ListDialog(d) != nullptr; },
                    [&](HWND) {
                        listed = true;
                        session.Click(IDC_CTRLEDIT_EDIT);
                    });
    ::SetFocus(viewWnd);
    Key('E', ui::kAlt);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(listed) << "Alt+E opened no control list";
    EXPECT_EQ(agent->GetEditMode(0xFF), 16u) << "Edit Control left the control-editing mode";
    const ui::Image editing = Shot("control-editing");
    EXPECT_GT(ChangedPixels(plain, editing, onFrame), 30) << "the binding does not show in the control-editing mode";

    // In that mode a click on the second track's handle connects it: the move dialog offers
    // Equal step for a track, Add binds it, Ctrl+Z takes it back.
    bool asked = false;
    session.OnModal(IDD_EPDLGMOVECTR, [&](HWND d) {
        asked = true;
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_CTRL_EQUALSTEP))) << "no Equal step for a track";
        Shot("connect-dialog", d);
        session.Click(IDC_CTRL_EQUALSTEP);
        session.Click(IDC_CTRL_ADD);
    });
    // The undo above restored one binding, so `bound` is 1: the click must make it 2 and Ctrl+Z
    // must return it to 1.
    const int bound = track->GetCtrlList()->GetCount();
    const POINT secondHandle = agent->DocToClient(secondShape->GetCtrl()->GetCtrlPoint(handleIndex));
    RestAndClick(viewWnd, secondHandle);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(asked) << "a click on the second track's handle opened no dialog";
    ASSERT_EQ(track->GetCtrlList()->GetCount(), bound + 1) << "the click connected nothing";
    // A new binding goes to the tail of the list, so the head is still the one to the line.
    EXPECT_EQ(track->GetCtrlList()->GetTail()->m_pTarget, secondShape->GetCtrl());
    EXPECT_EQ(track->GetCtrlList()->GetTail()->m_wRole, 15) << "Equal step";
    EXPECT_EQ(agent->GetEditMode(0xFF), 16u);
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(track->GetCtrlList()->GetCount(), bound) << "Ctrl+Z kept the connection";
    // In the control-editing mode a click on a handle connects it, so the mode is left before the
    // polygon is dragged.
    agent->SetEditMode(0);
    agent->Invalidate();
    session.PumpUntilIdle();

    // The Drawing tab's polygon button asks the number of sides: 8, OK, and a drag from the
    // centre out to a corner draws an octagon, its corners on the screen where the figure has
    // them and its middle left blank.
    canvas->CancelAllSelect();
    agent->Invalidate();
    ShowMainToolPage(eptabs::kTabDrawing);
    const ui::Image noPolygon = Shot("before-polygon");
    // A narrow window folds the shapes into their group's button.
    if (!MainToolButton(epcmd::kRegularPolygon) && MainToolButton(epcmd::kLinesAndShapes))
        ClickMainToolButton(epcmd::kLinesAndShapes);
    // The button is looked up again on each poll, since unfolding the group can bring it in late
    // or still grey.
    ASSERT_TRUE(WaitUntil([&] {
        xToolbarButton* b = MainToolButton(epcmd::kRegularPolygon);
        return b && !(b->GetFlags() & 0x4);
    }, 3000)) << "the polygon button is missing or grey";
    bool sidesAsked = false;
    session.OnModal(IDD_TOOLPARAMETER, [&](HWND d) {
        sidesAsked = true;
        session.Edit(IDC_TOOLPARAM_COUNT).Type(u"8");
        Shot("polygon-sides", d);
        session.Click(IDC_TOOLPARAM_OK);
    });
    SendUnlessClicked(ClickMainToolButton(epcmd::kRegularPolygon), epcmd::kRegularPolygon);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(sidesAsked) << "the polygon button asked no number of sides";
    const int shapesBefore = canvas->GetShapeCount();
    const POINT polygonCentre{client.right * 80 / 100, client.bottom * 30 / 100};
    // The corner is straight above the centre. With a height of 800 the centre is at 240 and the
    // corner at 144, a radius of 96 pixels.
    const POINT polygonCorner{polygonCentre.x, polygonCentre.y - client.bottom * 12 / 100};
    session.Drag(viewWnd, polygonCentre, polygonCorner);
    EndShape(viewWnd, polygonCorner);
    session.PumpUntilIdle();
    ASSERT_EQ(canvas->GetShapeCount(), shapesBefore + 1) << "the drag made no figure";
    esShapeBase* made = nullptr;
    // The loop ends on the last child, which is where a newly drawn shape is added; the count
    // checked just before shows that there is one.
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext()) made = s;
    auto* polygon = made ? dynamic_cast<esSegPolygon*>(made->GetSeg()) : nullptr;
    ASSERT_NE(polygon, nullptr) << "the figure is no regular polygon";
    // The stored count is one more than the number of sides, so the corner loop below runs from 0
    // to 7 and not up to m_nPoints.
    EXPECT_EQ(polygon->m_nPoints, 9) << "eight sides";
    canvas->CancelAllSelect();
    agent->Invalidate();
    session.PumpUntilIdle();
    const ui::Image octagon = Shot("octagon");
    for (int i = 0; i < 8; i++)
    {
        // Corners come from the figure itself, so this checks that the drawing agrees with the
        // stored geometry, not with the drag.
        const POINT corner = agent->DocToClient(polygon->GetAcmePoint(i));
        const RECT near{onFrame.left + corner.x - 3, onFrame.top + corner.y - 3, onFrame.left + corner.x + 4,
                        onFrame.top + corner.y + 4};
        EXPECT_GT(InkIn(octagon, near).dark, InkIn(noPolygon, near).dark) << "no ink at corner " << i;
    }
    // A box of 9 by 9 pixels at the centre, far inside the outline, where a filled figure would
    // show as changed pixels.
    const RECT inside{onFrame.left + polygonCentre.x - 4, onFrame.top + polygonCentre.y - 4,
                      onFrame.left + polygonCentre.x + 5, onFrame.top + polygonCentre.y + 5};
    EXPECT_LE(ChangedPixels(noPolygon, octagon, inside), 2) << "the octagon's middle is not blank";

    // The fill pop-up of the Drawing tab: its last favourite box adds the button's fill.
    canvas->CancelAllSelect();
    ShowMainToolPage(eptabs::kTabDrawing);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kFill) != nullptr; }, 3000)) << "no fill button";
    // The old count is also the index of the add box, and later of the new favourite. With 5
    // favourites the panel has 6 boxes, and box 5 is the one that adds.
    const int favourites = epFavoriteBrushStyles_.GetCount();
    auto* fills = dynamic_cast<xColorPanel*>(OpenMainToolPopup(epcmd::kFill));
    ASSERT_NE(fills, nullptr) << "the fill button opened no colour panel";
    xFavoriteBoxPnael& boxes = fills->GetFavoriteBoxes();
    ASSERT_EQ(boxes.GetCount(), favourites + 1) << "the favourites end with the add box";
    PopupShot("fill-favourites");
    ASSERT_TRUE(ClickInPopup(Centre(boxes.GetAt(favourites)->m_rect)));
    WaitUntil([&] { return PopupWindow() == nullptr; }, 3000);
    // A pop-up that is still open would take the input meant for the next steps.
    if (PopupWindow()) Key(VK_ESCAPE);
    ASSERT_EQ(epFavoriteBrushStyles_.GetCount(), favourites + 1) << "the add box kept no fill";
    // Copied by value, because the comparison comes after the program has been closed.
    const esBrushInfo kept = *epFavoriteBrushStyles_.GetBrush(favourites);

    // Closed and started again: the file holds the fill, and the pop-up shows it.
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
    // A separate list loaded from disk, so the check rests on the saved file and not on the list
    // still in memory.
    epFavoriteBrushStyles reread;
    reread.Load(epGetDataPath(u"prodata", 1));
    ASSERT_EQ(reread.GetCount(), favourites + 1) << "the favourites were not saved at exit";
    EXPECT_TRUE(reread.GetBrush(favourites)->IsEqual(&kept));
    ASSERT_TRUE(Restart());
    ASSERT_NE(NewDocument(), nullptr);
    ShowMainToolPage(eptabs::kTabDrawing);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kFill) != nullptr; }, 3000));
    auto* again = dynamic_cast<xColorPanel*>(OpenMainToolPopup(epcmd::kFill));
    ASSERT_NE(again, nullptr);
    // Counted from the number before the add: with 5 favourites at first, the panel now has 6 and
    // the add box, 7 in all.
    EXPECT_EQ(again->GetFavoriteBoxes().GetCount(), favourites + 2) << "the kept fill and the add box";
    PopupShot("fill-favourites-after-restart");
    Key(VK_ESCAPE);
    session.AnswerMessageBox(IDNO);
}
