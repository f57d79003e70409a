#pragma once
// What the agent and view tests stand on: an editor view in a frame of its own, and a program
// document held by one reference for the length of a test.
#include <afxwin.h>
#include <afxframe.h>
#include <afxcmdui.h>

#include <initializer_list>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/core/epgeometry.h"
#include "document/edit/estextui.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace viewtest
{
// A frame of its own around one editor view (the frame deletes itself with its window); null
// when it cannot be made.
inline CView* MakeViewOfClass(CRuntimeClass* kind, const RECT& place, const WCHAR* title = u"View")
{
    CCreateContext context;
    context.m_pNewViewClass = kind;
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, nullptr, nullptr, 0, &context))
        return nullptr;
    frame->InitialUpdateFrame(nullptr, TRUE);
    return frame->GetActiveView();
}

inline epDocView* MakeView(const RECT& place)
{
    return static_cast<epDocView*>(MakeViewOfClass(RUNTIME_CLASS(epDocView), place));
}

// A command's enabled and checked state as the window's update rule answers it.
struct CommandState
{
    BOOL enabled;
    int checked;
};
inline CommandState UpdateOf(CWnd* target, UINT id)
{
    CCmdUI cmd;
    cmd.m_nID = id;
    cmd.DoUpdate(target, FALSE);
    return CommandState{cmd.m_bEnabled, cmd.m_nCheck};
}

// The same, 640 x 520 at x.
inline epDocView* MakeView(int x)
{
    return MakeView(CRect(x, 0, x + 640, 520));
}

// Holds a new document by one reference, released after the agents have left it.
struct HeldDocument
{
    HeldDocument() : doc(new epDocument(nullptr)) { doc->AddRef(); }
    ~HeldDocument() { doc->Release(); }
    Z_NO_COPY(HeldDocument);
    epDocument* doc;
};
// A view at the place (MakeView's) attached as the document's own, the edit controller on the body
// with the caret at `caret`, the view focused, handled; null (and nothing else done) where no
// view came.
inline epDocView* OpenTextView(ui::Session& session, epDocument* doc, esTopTable* body, const ePos& caret,
                               const RECT& place = CRect(0, 0, 640, 520))
{
    epDocView* view = MakeView(place);
    if (!view) return nullptr;
    view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    doc->GetTextUI()->SetTextUI(body);
    doc->GetTextUI()->CancelSel(caret);
    view->SetFocus();
    session.PumpUntilIdle();
    return view;
}
// The end of a test's view over the document: the edit controller off its body, the view's frame
// destroyed where there is a view, handled.
inline void CloseTextView(ui::Session& session, epDocument* doc, epDocView* view)
{
    doc->GetTextUI()->SetTextUI(nullptr);
    if (view) view->GetParentFrame()->DestroyWindow();
    session.PumpUntilIdle();
}
// What a test of one editor view with an agent of its own holds: the session, the held document,
// the view, its client area and the agent, last so that it leaves the document's list before the
// document goes.
struct AgentOnView
{
    // The document as `pages` writing pages laid out one below the other, in a view of its own
    // (MakeView's at 0).
    void ShowWritingPages(int pages)
    {
        doc->InitFirstPage(ES_KIND_WRITING);
        for (int i = 1; i < pages; i++)
            doc->get_ppl()->Add(esPageList::CreatePage(ES_TYPE_TEXTPAGE));
        doc->AdjustLayoutPages(1);
        view = MakeView(0);
    }
    // The agent attached as the document's own through wnd (a plain window on the view when
    // null), its pages laid out at the zoom; client then holds the view's client area.
    void AttachAgent(int zoom, epWindow* wnd = nullptr)
    {
        agent.Attach(doc, wnd ? wnd : new epMFCWnd(view), EP_VIEW_DOCUMENT);
        Layout(zoom);
        ::GetClientRect(view->GetSafeHwnd(), &client);
    }
    // The pages laid out again at the zoom, what that sets off handled.
    void Layout(int zoom)
    {
        agent.SetZoom(zoom);
        agent.LayoutPages();
        session.PumpUntilIdle();
    }

    ui::Session session;
    HeldDocument held;
    epDocument* doc = held.doc;
    epDocView* view = nullptr;
    RECT client{};
    epUIViewAgent agent;
};
// A body table of one cell holding the paragraphs, as a text page's body.
class BodyTable : public esTopTable
{
public:
    explicit BodyTable(std::initializer_list<std::u16string> texts)
    {
        SetGrid(1, 1);
        GetFirstCell()->RemoveAllItems();
        for (const std::u16string& t : texts)
        {
            esPara* para = new esPara();
            linetest::Fill(*para, t, 0);
            GetFirstCell()->Append(para);
        }
    }
    esPara* First() const { return static_cast<esPara*>(GetFirstCell()->GetFirst()); }

    // The body of the document's one writing page, its paragraphs laid out in the column.
    void LayOutIn(esDocument* doc, layouttest::LineColumn& column)
    {
        doc->InitFirstPage(ES_KIND_WRITING);
        doc->AdjustLayoutPages(1);
        SetParent(doc->get_ppl());
        doc->GetStyleSheet()->CheckMakeFont0();
        for (esTextLine* line = GetFirstCell()->GetFirst(); line; line = line->m_pNext)
        {
            column.Layout(*static_cast<esPara*>(line), doc->GetStyleSheet());
            line->EraseModifyFlags(1);
        }
    }
};

// The agent's own paint on the surface.
inline void Paint(epUIViewAgent& agent, testsupport::DibSurface& s)
{
    CDC dc;
    dc.Attach(s.dc());
    agent.Draw(&dc);
    dc.Detach();
}

// The bounding box of the text editor's caret on the agent's client; empty without a caret.
inline RECT CaretOnClient(esTextUI* ui, epUIViewAgent& agent)
{
    POINT p[4];
    if (ui->GetPointsOfCaret(p) <= 0) return RECT{};
    agent.DocPointsToClient(p, 4, -1);
    return GetRectByPoints(p, 4);
}

// One paragraph in the body of a writing page, in a document view of its own, the caret at
// position caret of the paragraph and the view focused; the view goes with the fixture.
struct ParagraphView
{
    ParagraphView(const std::u16string& text, int caret)
    {
        auto* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
        body = new BodyTable({text});
        page->SetTopTable(body);
        doc->GetStyleSheet()->CheckMakeFont0();
        column.Layout(*body->First(), doc->GetStyleSheet());
        body->First()->EraseModifyFlags(1);
        doc->AdjustLayoutPages(1);
        view = OpenTextView(session, doc, body, ePos(body->First(), caret, ES_TRIM_NORMAL));
    }
    ~ParagraphView() { CloseTextView(session, doc, view); }
    Z_NO_COPY(ParagraphView);
    // The steps the document's undo holds.
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }

    HeldDocument held;
    epDocument* doc = held.doc;
    BodyTable* body = nullptr;
    layouttest::LineColumn column{400000};
    ui::Session session;
    epDocView* view = nullptr;
};
} // namespace viewtest
