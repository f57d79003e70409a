#pragma once
// A view whose agent is on a document whose page holds its own canvas, active; the program
// clock stands still unless a test moves it. The tests of commands on canvases start from it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/testing/drawfigures_fixture.h"
#include "platform/testing/uidriver.h"

namespace viewtest
{
// Lays the body out in the document and opens a view whose agent is on it, with the page that
// holds the canvases (a text page's own, a drawing page's) added and active.
inline epDocView* OpenCanvasPageView(epDocument* doc, BodyTable& body, layouttest::LineColumn& column, esDocPage* page,
                                     ui::Session& session)
{
    body.LayOutIn(doc, column);
    epDocView* view = MakeView(0);
    epUIViewAgent* agent = view->GetAgent();
    agent->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    doc->get_ppl()->Add(page);
    doc->get_ppl()->RecalcLayoutPages();
    doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
    agent->LayoutPages();
    session.PumpUntilIdle();
    return view;
}

class CanvasView : public ::testing::Test
{
protected:
    CanvasView()
    {
        PlatformClockSetManual(5000000);
        view = OpenCanvasPageView(doc, body, column, page, session);
        agent = view->GetAgent();
    }
    ~CanvasView() override
    {
        if (view && ::IsWindow(view->GetSafeHwnd())) view->DestroyWindow();
        PlatformClockSetReal();
    }

    esCanvas* Canvas() { return page->canvases.GetFirst(); }

    // A closed square path of the canvas with its top-left corner at (x, y).
    esShapePath* AddSquare(int x, int y, int side)
    {
        return AddLine({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}, true);
    }
    // A polyline path of the canvas through the points, open unless closed is asked.
    esShapePath* AddLine(const std::vector<POINT>& pts, bool closed = false)
    {
        esShapePath* line = shapetest::PolylinePath(pts, closed);
        Canvas()->AddItem(line, 1);
        return line;
    }
    // A point's label "A" at (6000, 2000) on a line shape of the canvas, laid out.
    esSegLable* AddPointLabel()
    {
        auto* shape = new esShapeLine();
        auto* label = new esSegLable(zPoint(6000, 2000), u"A", 1, 0, 0);
        shape->SetSeg(label);
        label->Initialize(doc->GetStyleSheet());
        shape->RecalcLayout();
        Canvas()->AddItem(shape, 1);
        return label;
    }
    // The canvas active and focused, laid out and scrolled so that internal point mid is shown.
    void ShowCanvasAround(POINT mid)
    {
        Canvas()->SetActive();
        Canvas()->SetFocus();
        agent->LayoutPages();
        hwnd = view->GetSafeHwnd();
        const POINT at = Doc(mid);
        agent->ScrollToDocPoint(at.x, at.y, 1);
        session.PumpUntilIdle();
    }
    // A point of the canvas in document coordinates.
    POINT Doc(POINT internal)
    {
        Gdiplus::Point p(internal.x, internal.y);
        Canvas()->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }
    POINT Screen(POINT internal)
    {
        POINT client = agent->DocToClient(Doc(internal), -1);
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // The armed tool's create-mouse: a press at from, a move to `to` and, half a second later,
    // the release there.
    void CreateDrag(POINT from, POINT to)
    {
        agent->OnCreateMouse(from, 0, WM_LBUTTONDOWN);
        agent->OnCreateMouse(to, 0, WM_MOUSEMOVE);
        PlatformClockAdvance(500);
        agent->OnCreateMouse(to, 0, WM_LBUTTONUP);
    }
    // The create-mouse drag, the messages pumped after each, until made() holds or four drags
    // were made (a shape may take more than one press to place).
    template <class Made> void CreateDragUntil(POINT from, POINT to, Made made)
    {
        for (int step = 0; step < 4 && !made(); step++)
        {
            CreateDrag(from, to);
            session.PumpUntilIdle();
        }
    }
    // The segment of the canvas's first shape whose segment is of that class, or null.
    template <class Seg> Seg* FirstSeg()
    {
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->GetSeg() && s->GetSeg()->isOf(Seg::ID())) return static_cast<Seg*>(s->GetSeg());
        return nullptr;
    }

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc"};
    layouttest::LineColumn column{400000};
    canvastest::CanvasPage* page = new canvastest::CanvasPage;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND hwnd = nullptr;
};
} // namespace viewtest
