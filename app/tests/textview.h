#pragma once
// The tests of text chosen with the mouse and of the clipboard commands stand on this: a
// document view of a writing page with six paragraphs, the edit controller on its body.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"

namespace textview
{
// The in-text canvases of the paragraph, in order.
inline std::vector<esCanvas*> CanvasesIn(esPara* para)
{
    std::vector<esCanvas*> found;
    for (int i = 0; i < para->length(); ++i)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esEmbedder::ID()))
            found.push_back(static_cast<esEmbedder*>(obj)->GetCanvas());
    return found;
}

inline const char16_t kLine[] = u"Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda.";

// A command's update as the view answers it: enabled and checked, -1 where it set neither.
struct UpdateState
{
    BOOL enabled = -1;
    int checked = -1;
};

struct UpdateProbe : CCmdUI
{
    void Enable(BOOL on) override { state.enabled = on; }
    void SetCheck(int check) override { state.checked = check; }
    UpdateState state;
};

// Paragraphs laid out one under the other in the page's client area.
class Flow : public layouttest::LineColumn
{
public:
    explicit Flow(const RECT& client) : LineColumn(client.right - client.left), m_client(client)
    {
        m_nLineLeft = client.left;
        m_y = client.top;
    }
    void Place(esPara& para, esStyleSheet* sheet)
    {
        Layout(para, sheet);
        int height = 0;
        for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
        {
            row->m_rcRow.left = m_client.left;
            row->m_rcRow.right = m_client.right;
            row->m_rcRow.top += m_y;
            row->m_rcRow.bottom += m_y;
            height = row->m_rcRow.bottom - m_y;
        }
        m_y += height;
    }

private:
    RECT m_client;
    int m_y = 0;
};

// A homework document as the program opens one: a writing document saved as a homework template
// and read back, which gives it a fresh homework record. The caller holds its one reference; a
// failed save or read fails the caller (call it in ASSERT_NO_FATAL_FAILURE) with doc left null.
inline void MakeHomeworkDocument(epDocument*& doc)
{
    doc = nullptr;
    zMemory block;
    {
        viewtest::HeldDocument source;
        source.doc->InitFirstPage(ES_KIND_WRITING);
        source.doc->SetSaveCode(3);
        zArchive ar(&block, 0);
        ASSERT_EQ(source.doc->Serialize(ar), ES_DOC_OK);
    }
    viewtest::HeldDocument read;
    zArchive ar(&block, 1);
    ASSERT_EQ(read.doc->Serialize(ar), ES_DOC_OK);
    doc = read.doc;
    doc->AddRef();
}

// A writing page of the document whose body is one cell holding count paragraphs of line, laid
// out one under the other in the page's client area; the paragraphs come back in order.
inline esTopTable* MakeBody(epDocument* doc, esTextPage*& page, int count, const char16_t* line,
                            std::vector<esPara*>& paras)
{
    page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
    esMstPage* master = page->GetMstPage();
    const SIZE size = master->GetPageClientSize();
    const RECT margins = master->GetMargins();
    auto* body = new esTopTable();
    body->SetGrid(1, 1);
    body->GetFirstCell()->RemoveAllItems();
    page->SetTopTable(body);
    doc->GetStyleSheet()->CheckMakeFont0();
    Flow flow(RECT{margins.left, margins.top, margins.left + size.cx, margins.top + size.cy});
    for (int i = 0; i < count; ++i)
    {
        auto* para = new esPara();
        linetest::Fill(*para, line, 0);
        body->GetFirstCell()->Append(para);
        flow.Place(*para, doc->GetStyleSheet());
        paras.push_back(para);
    }
    doc->AdjustLayoutPages(1);
    return body;
}

// The document's first writing page with `first` in the first paragraph of its body and count - 1
// paragraphs of line(i) after it, laid out; the paragraphs come back in order.
inline std::vector<esPara*> FillFirstBody(epDocument* doc, esTextPage*& page, esTopTable*& table,
                                          const std::u16string& first, int count,
                                          const std::function<std::u16string(int)>& line)
{
    page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
    table = page->GetTopTable();
    esCell* cell = table->GetFirstCell();
    std::vector<esPara*> paras{static_cast<esPara*>(cell->GetFirst())};
    linetest::Fill(*paras[0], first, 0);
    for (int i = 1; i < count; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, line(i), 0);
        cell->Append(para);
        paras.push_back(para);
    }
    table->SetModifiedFlags(0);
    doc->AdjustLayoutPages(1);
    return paras;
}

// The canvas put in front of the page's text at the offset, anchored at the body's start, and
// the pages laid out again; its anchor.
inline esCvsAnchor* AnchorInFront(epDocument* doc, esTextPage* page, esTopTable* table, esCanvas* canvas, POINT at)
{
    canvas->SetWrapMode(5);
    canvas->SetOffset(at.x, at.y);
    canvas->RecalcLayout();
    page->GetCanvasList()->Append(canvas);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(canvas);
    table->RepositionAnchor(anchor, 0);
    table->SetModifiedFlags(0);
    doc->AdjustLayoutPages(1);
    return anchor;
}

// A document view in a frame of its own, its agent attached to the document and its pages laid
// out; null when the frame cannot be made.
inline epDocView* OpenView(epDocument* doc)
{
    epDocView* view = viewtest::MakeView(CRect(0, 0, 900, 700));
    if (!view) return nullptr;
    view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    view->GetAgent()->LayoutPages();
    return view;
}

// A view of a writing page with six paragraphs, the controller on its body.
class TextView : public ::testing::Test
{
protected:
    TextView() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        body = MakeBody(doc, page, 6, kLine, paras);
        for (esPara* p : paras)
            p->EraseModifyFlags(1);
        view = OpenView(doc);
        if (!view) return;
        agent = view->GetAgent();
        ui = doc->GetTextUI();
        ui->SetTextUI(body);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        const RECT row = paras[1]->GetFirstRow()->m_rcRow;
        agent->ScrollToDocPoint((row.left + row.right) / 2, (row.top + row.bottom) / 2, 1);
        view->SetFocus();
        session.PumpUntilIdle();
        hwnd = view->GetSafeHwnd();
    }
    ~TextView() override
    {
        if (g_hook) ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        viewtest::CloseTextView(session, doc, view);
        doc->Release();
    }

    // The client point over character `index` of the first row of paragraph `p`, at the row's
    // middle height.
    POINT At(int p, int index)
    {
        esCaret caret;
        caret.Preset(paras[p], index, ES_TRIM_NORMAL);
        ui->CancelSel(ePos(paras[p], index, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
        POINT pts[4];
        EXPECT_GT(ui->GetPointsOfCaret(pts), 0);
        agent->DocPointsToClient(pts, 4, -1);
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        return POINT{pts[0].x + 1, (pts[0].y + pts[3].y) / 2};
    }
    // A click (count 1) or double click (2) at the client point, queued whole before the view
    // handles it, as a user's hand sends it: a press on text follows the mouse in a loop of its
    // own until the release arrives.
    void Clicks(POINT client, int count)
    {
        POINT screen = client;
        ::ClientToScreen(hwnd, &screen);
        PlatformInjectMouse(WM_MOUSEMOVE, screen, 0);
        session.PumpUntilIdle();
        for (int i = 0; i < count; ++i)
        {
            PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
            PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        }
        session.PumpUntilIdle();
    }
    // The clipboard formats the paste tests read, registered as the program's settings do.
    static void RegisterPasteFormats()
    {
        esSetting::m_nClipFormat_Html = ::RegisterClipboardFormatW(u"HTML Format");
        esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
        esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
        esSetting::YGK_SnglExamData = ::RegisterClipboardFormatW(u"Varnica Single Question Data");
        esSetting::YGK_MultExamData = ::RegisterClipboardFormatW(u"Varnica Multiple Question Data");
        esSetting::YGK_ExamItem = ::RegisterClipboardFormatW(u"Varnica Question Item");
    }
    esStyleSheet* Sheet() { return doc->GetStyleSheet(); }
    // The document's undo history, its steps, and the command of its active step (-1 when none).
    esUndo* History() { return doc->get_ppl()->GetUndoObj(); }
    int Steps() { return History()->GetCount(); }
    int LastCommand()
    {
        esUnRecoder* rec = History()->GetCurActiveRec();
        return rec ? rec->GetCommand() : -1;
    }
    // The caret put before character `index` of paragraph p, and a selection from one character
    // to another, as the controller shows them.
    void Caret(int p, int index)
    {
        ui->CancelSel(ePos(paras[(size_t)p], index, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
    }
    void Select(int p1, int i1, int p2, int i2)
    {
        ui->GetSelector()->Select(ePos(paras[(size_t)p1], i1, ES_TRIM_NORMAL), ePos(paras[(size_t)p2], i2, ES_TRIM_NORMAL),
                                  0);
        ui->UpdateSelInfo(1, 1);
    }
    // A command sent to the view as the ribbon sends it, and what it sets off handled.
    void Command(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    // Index of the caret in its line, and its line.
    int CaretIndex() const { return ui->caret().Pos(); }
    esTextLine* CaretLine() const { return ui->GetCaretOwner(); }

    // A press held at the view, then moves and the release, each move after its delay on the
    // program clock. The button stays down while the drag's loop runs; each step goes out on a
    // tick of the clock (which the loop's waits move) once the one before was taken and its
    // time since the press has come, so that no two moves merge. A press without a loop of its
    // own gets the rest afterwards, the clock moved to each step's time.
    void TimedDrag(POINT from, const std::vector<std::pair<POINT, DWORD>>& moves)
    {
        auto screen = [&](POINT p) {
            ::ClientToScreen(hwnd, &p);
            return p;
        };
        g_moves.clear();
        // A move's delay passes before the move; the loop takes the pointer's place while it
        // starts, so a first move sooner than that is not reported.
        DWORD due = 0;
        for (const auto& m : moves)
        {
            due += m.second;
            g_moves.push_back({screen(m.first), due});
        }
        g_moves.push_back({screen(moves.empty() ? from : moves.back().first), due}); // the release
        g_next = 0;
        g_taken = false;
        PlatformInjectMouse(WM_MOUSEMOVE, screen(from), 0);
        session.PumpUntilIdle();
        g_hook = ::SetWindowsHookExW(WH_GETMESSAGE, &TextView::OnGetMessage, nullptr, ::GetCurrentThreadId());
        ::SetTimer(hwnd, kTimedDragTimer, 10, &TextView::OnTick);
        g_press = ::GetTickCount();
        PlatformInjectMouse(WM_LBUTTONDOWN, screen(from), 0);
        session.PumpUntilIdle();
        while (g_next < g_moves.size())
        {
            const DWORD now = ::GetTickCount() - g_press;
            if (now < g_moves[g_next].second) PlatformClockAdvance(g_moves[g_next].second - now);
            g_taken = true;
            Step();
            session.PumpUntilIdle();
        }
        if (::IsWindow(hwnd)) ::KillTimer(hwnd, kTimedDragTimer);
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }

    static void Step()
    {
        if (!g_taken || g_next >= g_moves.size()) return;
        if (::GetTickCount() - g_press < g_moves[g_next].second) return;
        g_taken = false;
        const POINT at = g_moves[g_next].first;
        g_next++;
        PlatformInjectMouse(g_next < g_moves.size() ? WM_MOUSEMOVE : WM_LBUTTONUP, at, 0);
    }

    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) { Step(); }

    static LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && m->message >= WM_MOUSEFIRST && m->message <= WM_MOUSELAST)
            g_taken = true;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static constexpr UINT_PTR kTimedDragTimer = 0x7E1E;
    static inline HHOOK g_hook = nullptr;
    // Screen points and their times after the press; the last is the release.
    static inline std::vector<std::pair<POINT, DWORD>> g_moves;
    static inline size_t g_next = 0;
    static inline bool g_taken = false;
    static inline DWORD g_press = 0;

    // A rectangle added to the page's canvas as one edit and selected, nothing else edited; null
    // without a canvas.
    esShapeBase* AddSelectedRectangle()
    {
        esCanvas* canvas = agent->GetActiveCanvas();
        if (!canvas) return nullptr;
        ui->SetTextUI(nullptr);
        doc->OnBeginModify(653);
        RECT r{1000, 1000, 5000, 4000};
        auto* shape = new esShapeLine();
        shape->Insert(new esSegRect(&r), nullptr, 0);
        agent->AddObjectsToCanvas(canvas, shape, 3, 1);
        doc->OnEndModify(1, 0);
        return shape;
    }

    ui::Session session;
    epDocument* doc;
    esTextPage* page = nullptr;
    esTopTable* body = nullptr;
    std::vector<esPara*> paras;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esTextUI* ui = nullptr;
    HWND hwnd = nullptr;
};
} // namespace textview
