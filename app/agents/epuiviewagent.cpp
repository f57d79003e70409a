// The view agent: construction and attaching, the document forwards, refreshing after a change,
// the caret, undo and redo from the view, and the view state an undo step keeps.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cassert>
#include <thread>

#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/view/epdocview.h"
#include "app/view/epwindow.h"
#include "base/zui.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/style/escolorscheme.h"
#include "document/text/esformulabox.h"

namespace
{
// Tools from this id up take the mouse for themselves: no caret meanwhile.
const int kFirstMouseTool = 10;
// The option that lets the caret's place decide whether the input method stays open.
const DWORD kOptionImeByContext = 0x20;
// The text frame's layout margin around a floating controller, in pixels, and the one of any
// other controller, horizontally and vertically (all in document units after scaling).
const int kFloatPad = 200;
const int kTextPadX = 500;
const int kTextPadY = 200;
// Pixels added right of a repainted rectangle, for the caret and italic overhang.
const int kRightSlack = 10;
// The caret can be suppressed for all views while one of them draws by itself.
int g_bCaretSuppressed = 0;
// Live view agents: the shared caret is released with the last of them, while the windows
// still exist.
int g_nViewAgents = 0;

#ifndef NDEBUG
// The process-wide switches belong to the user-interface thread.
void CheckUiThread()
{
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id());
}
#else
void CheckUiThread() {}
#endif
} // namespace

const WCHAR epUIViewAgent::classid_epUIViewAgent[] = u"epUIViewAgent";
ZOBJECT_IDENTITY(epUIViewAgent, epUIWinAgent)

epUIViewAgent::epUIViewAgent()
    : m_bFineHit(0), m_nMouseLock(0), m_ptViewOrigin{0, 0}, m_nGridStep(400), m_crBackground((COLORREF)-1),
      m_ruler(this), m_snapManager(this), m_pDocument(nullptr)
{
    m_dwViewFlags = EP_VF_RULER | EP_VF_EDITMARKS;
    g_nViewAgents++;
    // A new view sets the input method's modes up again.
    epView::ResetImeLanguages();
}

epUIViewAgent::~epUIViewAgent()
{
    if (m_pDocument) m_pDocument->DetachAgent(this);
    m_pDocument = nullptr;
    // The shared caret must not keep a window that is going away.
    if (m_pWnd) epViewCaret::Hide(m_pWnd->GetSafeHwnd());
    if (--g_nViewAgents == 0) epViewCaret::Release();
    // A drag's back buffer goes with its view.
    ReleaseModifyBackBuffer();
    ForgetMovedCanvasFrame();
}

int epUIViewAgent::Attach(epDocument* doc, epWindow* wnd, int kind)
{
    if (!doc || !wnd || m_pDocument || m_pWnd)
    {
        delete wnd;
        return 0;
    }
    doc->AttachAgent(this);
    m_pDocument = doc;
    m_snapManager.SetStyleSheet(doc->GetStyleSheet());
    m_pWnd = wnd;
    m_nViewKind = kind;
    m_volume.SetPageList(doc->get_ppl());
    // Inside a container's window the container decides what the view shows around the page.
    if (!IsInPlaceActive()) m_dwViewFlags |= EP_VF_RULER | EP_VF_EDITMARKS;
    return 1;
}

// ---------------------------------------------------------------- document forwards

void epUIViewAgent::CancelTool()
{
    if (m_nActiveTool) SetActiveTool(0, 0);
}

void epUIViewAgent::CancelUndoSave()
{
    if (m_pDocument) m_pDocument->CancelUndoSave();
}

int epUIViewAgent::OnEndModify(int full, int link)
{
    return m_pDocument ? m_pDocument->OnEndModify(full, link) : 0;
}

esUndo* epUIViewAgent::OnBeginModify(int command)
{
    return m_pDocument ? m_pDocument->OnBeginModify(command) : nullptr;
}

esDocument* epUIViewAgent::GetDocument()
{
    return m_pDocument;
}

esTextUI* epUIViewAgent::GetTUI(UINT mask)
{
    return m_pDocument ? m_pDocument->GetTUI(mask) : nullptr;
}

esCanvas* epUIViewAgent::GetEditCanvas()
{
    return GetTUI(ES_TUI_ANY) ? nullptr : GetActiveCanvas();
}

esCanvas* epUIViewAgent::GetActiveCanvas()
{
    return m_pDocument ? m_pDocument->GetActiveCanvas() : nullptr;
}

esStyleSheet* epUIViewAgent::GetStyleSheet()
{
    return m_pDocument ? m_pDocument->GetStyleSheet() : nullptr;
}

zOleDoc* epUIViewAgent::GetOleDoc()
{
    return m_pDocument ? m_pDocument->GetOleDoc() : nullptr;
}

// ---------------------------------------------------------------- input the later parts handle

POINT epUIViewAgent::GetInsertPosition(int, int)
{
    // Where an object's top-left goes, whatever its size.
    return GetInsertPosition(POINT{0, 0});
}

// ---------------------------------------------------------------- refreshing

void epUIViewAgent::Invalidate()
{
    if (m_pDocument)
        m_pDocument->UpdateAllViews();
    else if (m_pWnd)
        m_pWnd->Invalidate();
}

int epUIViewAgent::Update(esUpdateRect* rect, BOOL full)
{
    const RECT* box = rect ? rect->GetBounding() : nullptr;
    if (full)
    {
        if (box)
        {
            esTextUI* ui = GetTUI(ES_TUI_ANY);
            if (!ui)
            {
                if (m_pDocument) m_pDocument->UpdateAllViews();
                return 0;
            }
            const int k = m_nZoom ? 10000 / m_nZoom : 0;
            if (ui->IsFloattingUI())
            {
                // The frame a formula box sits in is repainted with it.
                if (esFormulaBox* fb = ui->GetFB())
                    if (esObject* frame = fb->GetAboveObject(13); frame && frame->isKindOf(esGraphObject::ID()))
                    {
                        RECT solid = static_cast<esGraphObject*>(frame)->GetSolidRect(1);
                        rect->UnionRect(-1, &solid);
                    }
                rect->InflateRectSize(6 * k + kFloatPad, 6 * k + kFloatPad);
            }
            else
                rect->InflateRectSize(2 * k + kTextPadX, 2 * k + kTextPadY);
            InvalidateUpdateRectAll(rect);
        }
        else
            Invalidate();
    }
    else if (box)
        InvalidateUpdateRectAll(rect);
    else
        Invalidate();
    const int moved = UpdateCaret(1, 0);
    return full ? zUI::UpdateCommandUI(1) : moved;
}

void epUIViewAgent::InvalidateUpdateRectAll(esUpdateRect* rect)
{
    esPageList* list = GetPageList();
    if (!m_pDocument || (list && list->GetPageMode() != 0))
    {
        Invalidate();
        return;
    }
    m_pDocument->ForEachAgent([rect](epUIAgent* agent) {
        if (agent->isKindOf(epUIViewAgent::ID())) static_cast<epUIViewAgent*>(agent)->InvalidateUpdateRect(rect);
    });
}

void epUIViewAgent::InvalidateDocRectAll(const RECT& rect, esCanvas* canvas)
{
    esPageList* list = GetPageList();
    if (!m_pDocument || (list && list->GetPageMode() != 0))
    {
        Invalidate();
        return;
    }
    m_pDocument->ForEachAgent([&rect, canvas](epUIAgent* agent) { agent->InvalidateCanvasRect(rect, canvas); });
}

int epUIViewAgent::InvalidateUpdateRect(esUpdateRect* rect)
{
    if (!m_pWnd || !rect) return 0;
    esPageList* list = GetPageList();
    if ((list && list->GetPageMode() != 0) || rect->IsFullRedraw())
    {
        m_pWnd->Invalidate();
        return 1;
    }
    int first = rect->GetStartGPage(), last = rect->GetEndGPage();
    if (!m_volume.CheckGPageRange(first, last)) return 0;
    RECT client;
    GetClientRect(&client);
    const SIZE active = m_volume.GetPageOffset(-1);
    auto toClient = [&](RECT r, int gpage) {
        const SIZE offset = m_volume.GetPageOffset(m_volume.GPageToVPage(gpage));
        r.left += offset.cx - active.cx;
        r.right += offset.cx - active.cx;
        r.top += offset.cy - active.cy;
        r.bottom += offset.cy - active.cy;
        RECT c = DocRectToClient(r, -1);
        c.left = std::max(c.left, client.left);
        c.top = std::max(c.top, client.top);
        c.right = std::min(c.right, client.right);
        c.bottom = std::min(c.bottom, client.bottom);
        return c;
    };
    if (first == last)
    {
        const RECT* box = rect->GetBounding();
        if (!box) return 0;
        RECT r = *box;
        r.right += DeviceToDoc(kRightSlack, 0).cx;
        const RECT c = toClient(r, first);
        if (c.right > c.left && c.bottom > c.top) m_pWnd->InvalidateRect(&c);
        return 1;
    }
    RECT all{0, 0, 0, 0};
    for (int g = first; g <= last; g++)
    {
        RECT page;
        m_volume.GetPageRect(m_volume.GPageToVPage(g), &page, 0);
        esUpdateRect::UnionOf(all, toClient(page, g));
    }
    if (all.right > all.left && all.bottom > all.top) m_pWnd->InvalidateRect(&all);
    return 1;
}

void epUIViewAgent::RedrawNow()
{
    if (!m_pWnd) return;
    // The page drawing paints through the window's own painting.
    m_pWnd->Invalidate();
    m_pWnd->UpdateWindow();
}

// ---------------------------------------------------------------- the caret

int epUIViewAgent::IsCaretSuppressed()
{
    CheckUiThread();
    return g_bCaretSuppressed;
}

void epUIViewAgent::ShowCaret(int mode)
{
    CheckUiThread();
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    if (!epViewCaret::FollowShowMode(hwnd, mode, g_bCaretSuppressed)) return;
    esTextUI* ui = m_volume.IsValid() ? GetTUI(ES_TUI_ANY) : nullptr;
    if (!m_pWnd->HasFocus() || m_nMouseLock || IsProjectMode() || !ui || m_nActiveTool >= kFirstMouseTool ||
        !ui->CheckShowCaret())
    {
        epViewCaret::Hide(hwnd);
        if (!m_hSavedImc) DisableIme();
        return;
    }
    ui->RecalcLayoutBoxs();
    // Until the controller has placed its caret again (after an undo, say) the caret's line
    // may be gone: nothing is read from it, and the caret follows once it is placed.
    if (ui->IsModified()) return;
    // The input method follows what the caret's place takes: nothing where no text can be
    // typed; with the option, not where the controller asks it closed (formulas and the like).
    if (!ui->IsAbleToInput(3))
        DisableIme();
    else if (!esSetting::options1(kOptionImeByContext))
        RestoreIme();
    else if (ui->CheckDemandCloseIME())
        DisableIme();
    else
        RestoreIme();
    if (ui->IsTableSelectMode())
    {
        epViewCaret::Hide(hwnd);
        return;
    }
    // A controller whose layout is pending shows its caret once the layout is done.
    esObject* owner = ui->IsFloattingUI() ? static_cast<esObject*>(ui) : m_pDocument;
    if (owner && owner->IsModified()) return;
    POINT points[4];
    esPageList* list = GetPageList();
    const int kind = ui->IsCaretOnPage(m_volume.GetActiveGPage(), list ? list->GetPageMode() : 0) ? ui->GetPointsOfCaret(points) : 0;
    if (kind > 0)
    {
        DocPointsToClient(points, 4, -1);
        m_pWnd->DrawInClientDC([&](CDC* dc) { epViewCaret::Show(hwnd, dc, points, kind); });
    }
    else
        epViewCaret::Hide(hwnd);
}

// ---------------------------------------------------------------- undo and the view state

void epUIViewAgent::UndoRedo(int back)
{
    if (!m_pDocument) return;
    zWaitCursor wait;
    EndComposition(TRUE);
    m_pDocument->OnUnset(back ? 1 : 0);
    if (m_pWnd) m_pWnd->SetFocus();
    ShowCaret(0);
    // The step may have changed the page, and with it the colours the view draws with.
    if (esColorScheme* scheme = m_pDocument->GetColorScheme(-1)) scheme->OnActive();
    zUI::UpdateCommandUI(1);
}

void epUIViewAgent::SaveViewState(tag_VIEW_STATUS* status)
{
    if (!status) return;
    RECT client;
    GetClientRect(&client);
    status->wZoom = (WORD)m_nZoom;
    status->dwView1 = m_dwEditMode[0];
    status->dwView2 = m_dwEditMode[1];
    status->ptView = ClientToDoc(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, -1);
}

void epUIViewAgent::RestoreViewState(const tag_VIEW_STATUS* status)
{
    if (!status) return;
    // A record from before any view state was kept has no zoom: the view keeps its own.
    if (status->wZoom) m_nZoom = status->wZoom;
    LayoutPages();
    ScrollToDocPoint(status->ptView.x, status->ptView.y, 1);
    m_dwEditMode[0] = status->dwView1;
    m_dwEditMode[1] = status->dwView2;
}

void epUIViewAgent::AfterUndoRedo(const tag_VIEW_STATUS* status)
{
    RestoreViewState(status);
    UpdateCaret(1, 0);
    epDocView* view = GetView();
    if (epWndTimeLine* timeline = view ? view->GetTimeLineWnd(1) : nullptr)
    {
        timeline->UpdateAfterEdit(0, 0);
        timeline->Refresh(1, 0);
    }
    RedrawScrollBars();
    Invalidate();
}

// ---------------------------------------------------------------- layout and scrolling

void epUIViewAgent::ReadLayoutInputs(esPageList* list, const RECT& client, std::vector<intptr_t>& key)
{
    key.clear();
    const int single = m_pDocument->IsSinglePageMode() ? 1 : 0;
    const int count = list->GetLaidOutPaperCount();
    const tag_EPPAPER* first = list->GetPaper(0);
    key.insert(key.end(), {(intptr_t)list, (intptr_t)first, count, m_nZoom, client.right - client.left,
                           client.bottom - client.top, single, single ? list->GetActiveGPage() : 0,
                           list->GetPageMode()});
    for (int p = 0; p < count; p++)
    {
        const tag_EPPAPER& paper = first[p];
        key.insert(key.end(), {paper.nFirstGPage, paper.rcPaper.left, paper.rcPaper.top, paper.rcPaper.right,
                               paper.rcPaper.bottom, paper.szClient.cx, paper.szClient.cy,
                               (intptr_t)paper.pPage, (intptr_t)paper.dwFlags});
    }
}
