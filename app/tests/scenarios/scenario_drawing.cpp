// Steps the drawing scenarios share: a drawing page of its own, shapes from their keys, and the
// fill picker's red.
#include "app/tests/scenarios/scenario.h"

#include <iostream>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/doc/espagelist.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/canvas/escanvas.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace scenario
{
namespace
{
}

// Turns two points, given in percent of the client area, into a rectangle in the canvas's internal
// coordinates, by way of document coordinates. In a client area of 800 by 600, the percent point
// (25, 50) starts out as the client point (200, 300).
RECT Scenario::CanvasRectAt(epUIViewAgent* agent, esCanvas* canvas, const RECT& client, POINT fromPercent,
                           POINT toPercent)
{
    const POINT a = agent->ClientToDoc(POINT{client.right * fromPercent.x / 100, client.bottom * fromPercent.y / 100}, -1);
    const POINT b = agent->ClientToDoc(POINT{client.right * toPercent.x / 100, client.bottom * toPercent.y / 100}, -1);
    Gdiplus::Point ends[2] = {{a.x, a.y}, {b.x, b.y}};
    canvas->ToInternal(ends, 2);
    // The two points may come in any order; taking the smaller and larger of each coordinate keeps
    // left <= right and top <= bottom.
    return RECT{std::min(ends[0].X, ends[1].X), std::min(ends[0].Y, ends[1].Y), std::max(ends[0].X, ends[1].X),
                std::max(ends[0].Y, ends[1].Y)};
}

// Lists the shapes in the canvas's own child order. A null canvas gives an empty list, so callers
// that only count need no check of their own.
std::vector<PlacedShape> ShapesOn(esCanvas* canvas)
{
    std::vector<PlacedShape> all;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        all.push_back(PlacedShape{s->GetShapeType(), s->GetSolidRect(1)});
    return all;
}

// The first match in child order wins; a null canvas and a canvas without such a shape both give
// nullptr.
esShapeBase* FirstShapeOfKind(esCanvas* canvas, WORD type)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetShapeType() == type) return s;
    return nullptr;
}

// Looks at the segment inside the shape and not at the shape's type. Shapes without a segment are
// passed over before isOf is asked.
esShapeBase* FirstShapeWithSeg(esCanvas* canvas, const WCHAR* kind)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isOf(kind)) return s;
    return nullptr;
}

esSeg* FirstSegOfKind(esCanvas* canvas, const WCHAR* kind)
{
    esShapeBase* shape = FirstShapeWithSeg(canvas, kind);
    return shape ? shape->GetSeg() : nullptr;
}

// Builds the formula box completely, with one line in its formula and its layout calculated,
// before the canvas sees it. Returns nullptr if the agent refuses the modification.
esShapeHolder* AddFormulaBox(epUIViewAgent* agent, esCanvas* canvas, POINT client)
{
    const POINT doc = agent->ClientToDoc(client);
    Gdiplus::Point inner(doc.x, doc.y);
    canvas->ToInternal(&inner, 1);
    auto* holder = new esShapeHolder(zPoint(inner.X, inner.Y), ES_SEG_FORMULABOX);
    auto* seg = static_cast<esSegFormulaBox*>(holder->GetSeg());
    seg->GetFormula()->Append(new esEQLine());
    holder->OnCreate(agent->GetStyleSheet());
    seg->RecalcLayout();
    // The canvas is changed only between OnBeginModify and OnEndModify; keep any further change to
    // it inside this pair.
    if (!agent->OnBeginModify(653)) return nullptr;
    canvas->AddItem(holder, 1);
    holder->SetUnAddInfo();
    agent->OnEndModify(1, 0);
    return holder;
}

esGradientBrush* RedToBlueGradient()
{
    esBrushInfo info;
    info.Clear();
    info.m_byType = ES_BRUSH_GRADIENT;
    info.m_byAlpha = 255;
    info.m_nStopCount = 2;
    info.m_crStops[0] = 0xFFFF0000;
    info.m_crStops[1] = 0xFF0000FF;
    // Only the second stop's position is set; the first stays as Clear() left it. The colours are
    // ARGB, so both stops are fully opaque.
    info.m_fPositions[1] = 1;
    return new esGradientBrush(&info);
}

// Passes five points for four corners: the first is repeated at the end, so that the outline comes
// back to where it began.
esShapePath* NewRectanglePath(const RECT& r)
{
    return shapetest::PolylinePath(
        {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}, true);
}

// Goes through the Insert tab as a user would and returns the canvas that is active afterwards.
// Any step that fails gives nullptr without recording a test failure; DeskOfActiveView reports it
// for its callers.
esCanvas* Scenario::OpenDrawingPage()
{
    if (!ActiveDocView() || !ShowMainToolPage(eptabs::kTabInsert)) return nullptr;
    // The section's button may not be there at once after the tab is shown, so it is waited for
    // before the click.
    if (!WaitUntil([&] { return MainToolButton(epcmd::kDrawingSection) != nullptr; }, 3000)) return nullptr;
    if (!ClickMainToolButton(epcmd::kDrawingSection)) return nullptr;
    session.Advance(1000);
    session.PumpUntilIdle();
    return ActiveCanvas();
}

bool Scenario::ViewMarksOff(DWORD marks)
{
    epDocView* view = ActiveDocView();
    esRefLine* grid = view ? view->GetAgent()->GetPageList()->GetRefLine() : nullptr;
    if (!grid) return false;
    // Clears just the bits in marks and keeps the others: a style of 0b0111 with marks 0b0010
    // becomes 0b0101.
    grid->SetRefLine(grid->GetRefLine() & ~marks);
    return true;
}

bool Scenario::ViewMarksOff()
{
    return ViewMarksOff(ES_REFLINE_GRID_STYLE);
}

// Gives nullptr also when the page was opened but its grid could not be turned off, so a canvas
// returned from here has its grid style bits cleared.
esCanvas* Scenario::AddDrawingSection()
{
    epDocView* view = ActiveDocView();
    esCanvas* canvas = OpenDrawingPage();
    if (!view || !canvas || !ViewMarksOff()) return nullptr;
    return canvas;
}

// A tool button already in reach is left alone, without a change of tab. Only a failed change of
// tab is reported here; a button that never appears just gives false.
bool Scenario::ShowDrawingShapeTool(UINT tool)
{
    if (!MainToolButton(tool) && !ShowMainToolPage(eptabs::kTabDrawing))
    {
        ADD_FAILURE() << "the main toolbar's drawing tab did not come forward";
        return false;
    }
    // The tool can sit in a group that is still closed on the drawing tab, so the group's button
    // is clicked when there is one. The wait below decides the result.
    if (!MainToolButton(tool) && MainToolButton(epcmd::kLinesAndShapes)) ClickMainToolButton(epcmd::kLinesAndShapes);
    return WaitUntil([&] { return MainToolButton(tool) != nullptr; }, 3000);
}

bool Scenario::StartDrawingDesk(DrawingDesk& desk, DrawOn where, epDoc** doc)
{
    return Start() && NewDrawingDesk(desk, where, doc);
}

bool Scenario::NewDrawingDesk(DrawingDesk& desk, DrawOn where, epDoc** doc)
{
    epDoc* made = NewDocument();
    // Written before the check, so the caller's pointer becomes null on failure and does not keep
    // an old value.
    if (doc) *doc = made;
    if (!made)
    {
        ADD_FAILURE() << "Ctrl+N gave no new document";
        return false;
    }
    return DeskOfActiveView(desk, where);
}

// Fills the desk step by step, with the client rectangle last. After a return of false some fields
// may be set and others not, so the desk must not be used.
bool Scenario::DeskOfActiveView(DrawingDesk& desk, DrawOn where)
{
    desk.wnd = ActiveView();
    desk.view = ActiveDocView();
    if (!desk.view)
    {
        ADD_FAILURE() << "the document shows no editor's view";
        return false;
    }
    desk.agent = desk.view->GetAgent();
    switch (where)
    {
    // The first page's canvas is taken as it is; the other two cases go through the toolbar and
    // change the active page.
    case DrawOn::FirstPage: desk.canvas = desk.agent->GetActiveCanvas(); break;
    case DrawOn::OwnPage: desk.canvas = OpenDrawingPage(); break;
    case DrawOn::OwnPageWithoutGrid: desk.canvas = AddDrawingSection(); break;
    }
    if (!desk.canvas)
    {
        ADD_FAILURE() << (where == DrawOn::FirstPage
                              ? "the document's page has no drawing layer"
                              : "the Insert tab's drawing section gave no drawing layer");
        return false;
    }
    ::GetClientRect(desk.wnd, &desk.client);
    return true;
}

// An empty string means success; any other result is the text of what went wrong, for the caller
// to report.
std::string Scenario::ShowToolOnPage(UINT page, UINT tool, UINT groupButton)
{
    if (!ShowMainToolPage(page)) return "the main toolbar shows no page " + std::to_string(page);
    if (!MainToolButton(tool) && !ClickMainToolButton(groupButton))
        return "no button opens the group of tool " + std::to_string(tool);
    return "";
}

void Scenario::DrawByKey(HWND view, UINT key, UINT tool, POINT from, POINT to)
{
    epDocView* docView = ActiveDocView();
    ::SetFocus(view);
    Key(key);
    session.PumpUntilIdle();
    // An active tool of 0 after the key means that none was armed. Dragging now would draw
    // nothing, so the tool's button is used instead and the note tells the log's reader.
    if (!docView || docView->GetAgent()->GetActiveTool() == 0)
    {
        std::cout << "[ note ] key " << (char)key << " armed no tool; drawn with its button\n";
        DrawWithTool(view, tool, from, to);
        return;
    }
    session.Drag(view, from, to);
    session.Advance(400);
    EndShape(view, to);
}

void Scenario::DrawByTwoClicks(HWND view, POINT from, POINT to)
{
    session.Click(view, from);
    session.Advance(400);
    // The pointer stops halfway, so the view sees movement between the clicks: from (100, 100) to
    // (300, 200) it passes (200, 150).
    session.MoveTo(view, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    session.Advance(100);
    session.MoveTo(view, to);
    session.Advance(100);
    session.Click(view, to);
    session.Advance(400);
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
}

void Scenario::ClickAwayFromShapes(HWND view, POINT empty)
{
    ClickAndRest(view, empty);
}

void Scenario::ClickAndRest(HWND view, POINT at)
{
    QuickClick(view, at);
    session.Advance(400);
    session.PumpUntilIdle();
}

// Counts the shapes before and after. Only exactly one more counts as success, and the new shape
// is then taken to be the canvas's last child; none or several new ones give nullptr.
esShapeBase* Scenario::AddShapeByKey(const DrawingDesk& desk, UINT key, UINT tool, POINT from, POINT to)
{
    const size_t before = ShapesOn(desk.canvas).size();
    DrawByKey(desk.wnd, key, tool, from, to);
    return ShapesOn(desk.canvas).size() == before + 1 ? desk.canvas->GetLastChild() : nullptr;
}

// The point empty must lie on no shape, since the click there is what drops the selection. If the
// filling fails, nullptr is returned although the rectangle is already on the page.
esShapeBase* Scenario::DrawRedRectangle(const DrawingDesk& desk, POINT from, POINT to, POINT empty)
{
    esShapeBase* rect = AddShapeByKey(desk, '7', epcmd::kRectangle, from, to);
    if (!rect)
    {
        ADD_FAILURE() << "key 7 made no rectangle";
        return nullptr;
    }
    // The fill picker works on the selection, so the new rectangle is selected and the program
    // left to settle before the picker is opened.
    desk.canvas->SetSelObj(rect, 3);
    session.PumpUntilIdle();
    if (!FillSelectionRed())
    {
        ADD_FAILURE() << "the fill picker's red box was not reached";
        return nullptr;
    }
    ClickAwayFromShapes(desk.wnd, empty);
    return rect;
}

// The client rectangle is read again once the drawing tab is in front, because the percent points
// must be taken from the view's size at the time of drawing. Keep the rectangle clear of the point
// at 92, 90 percent, which is clicked to deselect.
esShapeBase* Scenario::StartWithRedRectangle(DrawingDesk& desk, POINT fromPercent, POINT toPercent)
{
    if (!StartDrawingDesk(desk, DrawOn::OwnPageWithoutGrid)) return nullptr;
    if (!ShowMainToolPage(eptabs::kTabDrawing))
    {
        ADD_FAILURE() << "the main toolbar shows no drawing tab";
        return nullptr;
    }
    ::GetClientRect(desk.wnd, &desk.client);
    return DrawRedRectangle(desk, AtPercent(desk.client, fromPercent), AtPercent(desk.client, toPercent),
                            AtPercent(desk.client, POINT{92, 90}));
}

void Scenario::DropSelection(const DrawingDesk& desk)
{
    ClickAwayFromShapes(desk.wnd, AtPercent(desk.client, POINT{92, 90}));
}

// The focus goes back to the view first, so that Ctrl+Z reaches the document and not a toolbar or
// popup.
void Scenario::UndoOnDesk(const DrawingDesk& desk)
{
    ::SetFocus(desk.wnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    DropSelection(desk);
}

void Scenario::ApplyPathOperationAt(const DrawingDesk& desk, POINT at)
{
    ClickAndRest(desk.wnd, at);
    // Tool 0 is no tool, as DrawByKey reads it, so later clicks do not apply the operation again.
    desk.agent->SetActiveTool(0, 1);
}

void Scenario::SelectAlone(const DrawingDesk& desk, POINT at, esShapeBase* shape, const char* what)
{
    ClickAndRest(desk.wnd, at);
    // The shape must be both the active one and the only one selected; a click that took a
    // neighbour or a whole group falls through to selecting it directly.
    if (desk.canvas->GetActive() != shape || desk.canvas->State()->GetCount() != 1)
    {
        std::cout << "[ note ] the click on " << what << " did not take it alone; selected through the canvas\n";
        desk.canvas->SetSelObj(shape, 3);
        session.PumpUntilIdle();
    }
}

void Scenario::ChooseCombineShapes(UINT command, const char* name)
{
    xToolbarButton* combine = ReachableMainToolButton(epcmd::kCombineShapes);
    const bool offered = combine && WaitUntil([&] { return !(combine->GetFlags() & 0x4); }, 3000);
    if (!offered)
        std::cout << "[ note ] the Combine Shapes menu is not offered on the ribbon; " << name << " sent as its menu would\n";
    // The menu is tried only when its button is offered. Otherwise the first argument is false and
    // the command is sent without the menu.
    SendUnlessClicked(offered && ChooseInMainToolMenu(epcmd::kCombineShapes, command), command);
}

// Converts both corners to client points and adds the view's place on the frame: with the view at
// (10, 120), a corner at client (50, 30) lands at (60, 150).
RECT Scenario::DocRectOnFrame(epUIViewAgent* agent, const zRect& box) const
{
    const RECT frame = ViewOnFrame();
    const POINT a = agent->DocToClient(POINT{box.left, box.top});
    const POINT b = agent->DocToClient(POINT{box.right, box.bottom});
    return RECT{frame.left + a.x, frame.top + a.y, frame.left + b.x, frame.top + b.y};
}

bool Scenario::FillSelectionRed()
{
    if (!ReachableMainToolButton(epcmd::kFill)) return false;
    WaitUntil([&] { return !(MainToolButton(epcmd::kFill)->GetFlags() & 0x4); }, 3000);
    auto* colours = dynamic_cast<xColorPanel*>(OpenMainToolPopup(epcmd::kFill));
    // The red box is at index 1, so a panel with fewer than two standard boxes cannot be used.
    if (!colours || colours->GetStandardBoxes().GetCount() < 2) return false;
    if (!ClickInPopup(Centre(colours->GetStandardBoxes().GetAt(1)->m_rect))) return false;
    WaitUntil([&] { return PopupWindow() == nullptr; }, 3000);
    session.PumpUntilIdle();
    return true;
}
} // namespace scenario
