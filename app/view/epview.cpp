// The editor view: painting once the first erase arrived, sizing that keeps the content still,
// mouse routing with the temporary modes and the right-button gestures, the wheel, the zoom
// commands and the view type.
#include "app/view/epview.h"
#include "platform/user/include/user_dlgtext.h"

#include <afxcmdui.h>
#include <afxole.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/find/dict/epwndcontext.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/epapp.h"
#include "app/find/epfindpanel.h"
#include "app/shell/epchildframe.h"
#include "app/shell/epmainframe.h"
#include "app/slideshow/epwndtimeline.h"
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/core/eptext.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/esrefline.h"
#include "document/style/escolorscheme.h"
#include "document/segments/essegplaceholder.h"
#include "ui/frame/xpopupmenu.h"

IMPLEMENT_DYNCREATE(epView, epBaseView)

namespace
{

// The temporary modes of the edit-mode word.
const DWORD kModePan = 0x1000;
const DWORD kModeZoomDrag = 0x2000;
const DWORD kModeZoomRect = 0x4000;

// The zoom of each fixed zoom command, in per cent of the screen's natural size.
const int kZoomPercents[] = {10, 25, 50, 75, 100, 150, 200, 400, 600, 800, 1000};

// A right press held longer than this enters the pan mode; the right-button rubber band starts
// once the pointer is this far from the press on both axes.
const DWORD kHoldPanMs = 300;
const int kRubberBandStart = 10;
// A middle press shorter than this focuses the canvas, a longer one fits the page.
const DWORD kMiddleClickMs = 250;

// Mouse messages made from pen or touch carry this signature in their extra information.
const LPARAM kPenSignatureMask = (LPARAM)0xFF515700;

// The wheel's counter thresholds, in 100-ns units.
const long long kWheelSlow = 600000;
const long long kWheelFloor = 200000;
const long long kWheelUnit = 60000;
// The plain wheel accelerates notches closer than this, in milliseconds.
const int kWheelAccelMs = 200;

// Shared by every view: one wheel. The touch screen's count is the application's.
// The performance counter of the last Ctrl+wheel, or the millisecond clock of the last plain
// wheel (high half 0): each kind of notch compares with whatever the previous one stored.
long long g_lastWheel = 0;

// The counter's elapsed ticks in 100-ns units.
long long To100ns(long long ticks, long long frequency)
{
    if (frequency <= 0) return ticks;
    return (long long)((__int128)ticks * 10000000 / frequency);
}
} // namespace

BEGIN_MESSAGE_MAP(epView, epBaseView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSELEAVE()
    ON_COMMAND(EP_ID_EDIT_UNDO_STEP, OnEditUndo)
    ON_COMMAND(EP_ID_EDIT_REDO_STEP, OnEditRedo)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_UNDO_STEP, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(EP_ID_EDIT_REDO_STEP, OnUpdateEditRedo)
    ON_COMMAND(epcmd::kPan, OnTempPan)
    ON_COMMAND(epcmd::kZoomDrag, OnTempZoomDrag)
    ON_COMMAND(epcmd::kZoomIn, OnTempZoomRect)
    ON_UPDATE_COMMAND_UI(epcmd::kPan, OnUpdateTempPan)
    ON_UPDATE_COMMAND_UI(epcmd::kZoomDrag, OnUpdateTempZoomDrag)
    ON_UPDATE_COMMAND_UI(epcmd::kZoomIn, OnUpdateTempZoomRect)
    ON_COMMAND_RANGE(EP_ID_ZOOM_FIRST, EP_ID_ZOOM_SHOW_PAGE, OnZoomCommand)
    ON_UPDATE_COMMAND_UI_RANGE(EP_ID_ZOOM_FIRST, EP_ID_ZOOM_LAST_FIXED, OnUpdateZoomCommand)
    ON_COMMAND(epcmd::kFineHit, OnFineHit)
    ON_UPDATE_COMMAND_UI(epcmd::kFineHit, OnUpdateFineHit)
    ON_COMMAND(epcmd::kRulers, OnShowRulers)
    ON_UPDATE_COMMAND_UI(epcmd::kRulers, OnUpdateShowRulers)
    END_MESSAGE_MAP()

    epView::epView() = default;

    epView::~epView() = default;

    void epView::RedrawForTimeline()
    {
        GetAgent()->RedrawNow();
}

void epView::OnTimelineKey(UINT key, UINT repeat, UINT flags, BOOL down)
{
    GetAgent()->HandleXPageKey(this, key, repeat, flags, down);
}

void epView::ShowPageFromTimeline(int physicalPage)
{
    GetAgent()->SetActivePage(physicalPage, 1);
}

void epView::UpdateFocusFromTimeline()
{
    GetAgent()->UpdateFocusObject(0, 0);
}

void epView::OnTimelineSelChange()
{
    // The selection's marks on the page follow the keeper's new state.
    GetAgent()->Invalidate();
}

// ---------------------------------------------------------------- status texts

WORD epView::m_nShownModeString = 0;

namespace
{
// Tools from this id on draw shapes: the caret's texts are not theirs.
const int kFirstShapeTool = 0x8000000;

// Whether a loaded format's conversions are exactly the kinds given ('d' a number, 's' a
// string): a damaged string table must not make the formatter read the wrong arguments.
bool ConversionsAre(const WCHAR* format, const char* kinds)
{
    if (!format) return false;
    for (const WCHAR* p = format; *p; ++p)
    {
        if (*p != u'%') continue;
        ++p;
        if (*p == u'%') continue;
        while (*p == u'-' || *p == u'#' || *p == u'0' || *p == u'+' || *p == u' ') ++p;
        while ((*p >= u'0' && *p <= u'9') || *p == u'.') ++p;
        if (*p == u'*') return false;
        if (*p == u'l' || *p == u'h') ++p;
        char kind = 0;
        if (*p == u'd' || *p == u'i' || *p == u'u' || *p == u'x' || *p == u'X') kind = 'd';
        if (*p == u's' || *p == u'S') kind = 's';
        if (!kind || *kinds != kind) return false;
        ++kinds;
    }
    return *kinds == 0;
}

// A copy of the numbered text (empty when there is none): the table hands out one buffer that
// its next request overwrites.
zwstr LoadedString(WORD number)
{
    const WCHAR* text = number ? esHelper::LoadAppString(number) : nullptr;
    return zwstr(text ? text : u"");
}

// The numbered format, or the fallback when the table's text does not take these arguments.
zwstr FormatString(WORD number, const char* kinds, const WCHAR* fallback)
{
    zwstr text = LoadedString(number);
    return ConversionsAre(text, kinds) ? text : zwstr(fallback);
}

WORD PageModeString(int mode)
{
    switch (mode)
    {
    case 1: return 3109;
    case 2: return 3126;
    case 3: return 3127;
    case 4: return 3128;
    case 8: return 3125;
    default: return 0;
    }
}

WORD PageTypeString(WORD type)
{
    switch (type)
    {
    case 0x2001: return 3107;
    case 0x2002: return 3108;
    case 0x2004: return 3120;
    case 0x2010: return 3109;
    default: return 0;
    }
}

// The paragraph types' names, by type 0 to 15.
const WORD kParaTypeStrings[16] = {2480, 2484, 2481, 2482, 2483, 2485, 2486, 2487,
                                   2488, 2489, 2490, 2491, 7210, 7213, 7212, 7211};
const WCHAR* const kListNames[5] = {u" / 无", u" / 符号", u" / 编号", u" / 多级", u" / 标识"};

const WCHAR* CharacterName(WCHAR code)
{
    switch (code)
    {
    case 0: return u" (BULLET)";
    case 8: return u" (OBJ)";
    case 9: return u" (TAB)";
    case 10: return u" (LF)";
    case 13: return u" (CR)";
    default: return u"";
    }
}

// Hundredths of a millimetre from a point already in the active canvas's coordinates.
POINT ToRulerHundredths(epUIViewAgent& agent, POINT pt)
{
    tag_REFLINE_OPTION option;
    agent.GetOrigin(option);
    double dx = (double)pt.x - option.xOrigin, dy = (double)pt.y - option.yOrigin;
    if (option.dwFlags & ES_REFLINE_X_REVERSED) dx = -dx;
    if (option.dwFlags & ES_REFLINE_Y_REVERSED) dy = -dy;
    // Four document units to the hundredth, halves away from zero.
    return POINT{(LONG)std::lround(dx / 4), (LONG)std::lround(dy / 4)};
}
} // namespace

zwstr epView::PageStatusText(int current, int count, int pageMode, WORD pageType)
{
    zwstr text;
    text.Format(u" %d/%d - ", current, count);
    const WORD name = pageMode ? PageModeString(pageMode) : PageTypeString(pageType);
    text += LoadedString(name);
    return text;
}

zwstr epView::CaretStatusText(const TEXT_STATE& state)
{
    zwstr caret;
    const zwstr format = FormatString(2037, "ddd", u" Ln %d, Col %d, Depth %d");
    caret.Format(format, state.nRow, state.nColumn, state.nDepth);
    if (state.wChar >= 32)
    {
        zwstr code;
        code.Format(u"  (U+%04X)", (unsigned)state.wChar);
        caret += code;
    }
    else
        caret += CharacterName(state.wChar);
    if (state.nParaType < 0) return caret;
    const zwstr type = LoadedString(state.nParaType < 16 ? kParaTypeStrings[state.nParaType] : 0);
    // The list kind in the interface language.
    const WCHAR* list = state.nBullet >= 0 && state.nBullet < 5 ? PlatformDialogText(kListNames[state.nBullet]) : u"";
    const zwstr paragraph = FormatString(2038, "sdss", u" %s, level %d%s -%s");
    zwstr text;
    text.Format(paragraph, (const WCHAR*)type, state.nLevel, list, (const WCHAR*)caret);
    return text;
}

zwstr epView::CoordinateText(POINT hundredths, UINT flags)
{
    const zwstr x = ToPercent(hundredths.x), y = ToPercent(hundredths.y);
    zwstr text;
    if ((flags & 6) == 6)
        text.Format(u" x:%s  y:%s  (mm)", (const WCHAR*)x, (const WCHAR*)y);
    else if (flags & 4)
        text.Format(u" y = %s mm", (const WCHAR*)y);
    else if (flags & 2)
        text.Format(u" x = %s mm", (const WCHAR*)x);
    return text;
}

WORD epView::InputModeString(int mode)
{
    static const WORD strings[] = {2132, 2424, 2425, 2426, 2427, 2428};
    return mode >= 0 && mode < 6 ? strings[mode] : 2132;
}

void epView::ShowCoordinates(int x, int y, int, int, UINT flags)
{
    if (m_agent.IsDetached() || m_agent.GetVolume()->IsInvalid() || m_agent.IsInPlaceActive()) return;
    if (!(flags & 6)) return;
    epMainFrame* main = FindMainFrame();
    if (!main) return;
    POINT pt{x, y};
    esPageList* pages = m_agent.GetPageList();
    if (esCanvas* canvas = pages ? pages->GetActiveCanvas(1) : nullptr)
    {
        Gdiplus::Point p(x, y);
        canvas->ToInternal(&p, 1);
        pt = POINT{p.X, p.Y};
    }
    main->SetPaneText(1, CoordinateText(ToRulerHundredths(m_agent, pt), flags));
}

void epView::UpdatePageStatus()
{
    if (m_agent.IsDetached()) return;
    epMainFrame* main = FindMainFrame();
    if (!main || !main->GetSafeHwnd()) return;
    esPageList* pages = m_agent.GetPageList();
    esDocPage* page = pages ? pages->GetPage(-1) : nullptr;
    if (!page) return;
    main->SetPaneText(0, PageStatusText(pages->GetActivePPage() + 1, pages->GetPaperCount(), pages->GetPageMode(),
                                        page->GetPageType()));
}

void epView::UpdateCaretStatus()
{
    if (m_agent.IsDetached() || m_agent.IsInPlaceActive()) return;
    epMainFrame* main = FindMainFrame();
    if (!main || main->IsPrintPreviewMode()) return;
    WORD number = 2133;
    if (!DisableInProjectMode(nullptr))
    {
        esTextUI* tui = m_agent.GetActiveTool() < kFirstShapeTool ? m_agent.GetTUI(ES_TUI_ANY) : nullptr;
        number = tui ? InputModeString(tui->GetInputMode()) : 2459;
        if (TEXT_STATE* state = tui ? tui->GetTextState() : nullptr)
        {
            // A text that cannot be built leaves the pane as it was.
            try
            {
                main->SetPaneText(1, CaretStatusText(*state));
            }
            catch (...)
            {
            }
        }
    }
    if (number == m_nShownModeString) return;
    main->SetPaneText(2, eString(number));
    m_nShownModeString = number;
}

// ---------------------------------------------------------------- the mouse hooks

BOOL epView::OnDocLButtonDown(UINT flags, POINT docPt, POINT clientPt)
{
    if (m_agent.OnCreateMouse(docPt, flags, WM_LBUTTONDOWN)) return TRUE;
    if (m_agent.PressCanvasObject(docPt)) return TRUE;
    const DWORD mode = m_agent.GetEditMode(EP_EDIT_TEMPORARY);
    if (!mode) return FALSE;
    // Each drag follows the left button (1).
    if (mode == kModePan)
    {
        if (::GetKeyState(VK_CONTROL) < 0) return FALSE;
        m_agent.PanDrag(clientPt, 1);
    }
    else if (mode == kModeZoomDrag)
        m_agent.ZoomDrag(clientPt, 1);
    else if (mode == kModeZoomRect)
        m_agent.ZoomToRectangle(clientPt.x, clientPt.y, 1);
    return TRUE;
}

BOOL epView::OnDocLButtonUp(UINT flags, POINT docPt, POINT)
{
    if (m_agent.OnCreateMouse(docPt, flags, WM_LBUTTONUP)) return TRUE;
    if (m_agent.ModifyMouseUp(1)) return TRUE;
    return m_agent.GetEditMode(EP_EDIT_TEMPORARY) ? TRUE : FALSE;
}

BOOL epView::OnDocLButtonDblClk(UINT, POINT, POINT)
{
    return m_agent.GetEditMode(EP_EDIT_TEMPORARY) ? TRUE : FALSE;
}

BOOL epView::OnDocRButtonDown(UINT, POINT, POINT)
{
    return FALSE;
}

BOOL epView::OnDocRButtonUp(UINT flags, POINT docPt, POINT)
{
    if (m_agent.OnCreateMouse(docPt, flags, WM_RBUTTONUP)) return TRUE;
    if (m_agent.GetEditMode(EP_EDIT_TEMPORARY))
    {
        m_agent.SetEditMode(0);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    const epUIViewAgent::MouseEvent& last = epUIViewAgent::LastMouseEvent();
    if (::GetTickCount() - last.tick <= kHoldPanMs) return FALSE;
    // A long right press is the quick way into the pan mode.
    m_agent.SetEditMode(kModePan);
    PostMessage(WM_SETCURSOR, 0, 0);
    return TRUE;
}

BOOL epView::OnDocMouseMove(UINT flags, POINT docPt, POINT clientPt)
{
    if (m_agent.OnCreateMouse(docPt, flags, WM_MOUSEMOVE)) return TRUE;
    if ((flags & MK_LBUTTON) && m_agent.ModifyMouseMove(docPt)) return TRUE;
    epUIViewAgent::MouseEvent& last = epUIViewAgent::LastMouseEvent();
    if ((flags & MK_RBUTTON) && last.message == WM_RBUTTONDOWN && last.tick &&
        std::abs(clientPt.x - last.x) > kRubberBandStart && std::abs(clientPt.y - last.y) > kRubberBandStart)
    {
        // The press is spent on the band: its release is no click any more.
        last.tick = 0;
        m_agent.ZoomToRectangle(last.x, last.y, 2);
        return TRUE;
    }
    return m_agent.GetEditMode(EP_EDIT_TEMPORARY) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- activation

void epView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
    if (m_agent.IsDetached()) return;
    if (!activate)
    {
        m_agent.EndComposition(TRUE);
        return;
    }
    esDocument* doc = m_agent.GetDocument();
    esVisualManager::m_viewType = static_cast<eViewType>((doc && doc->IsSinglePageMode()) ? 0 : 1);
    // The view draws scheme colours (the single page's background among them) from the active set.
    if (doc)
        if (esColorScheme* scheme = doc->GetColorScheme(-1)) scheme->OnActive();
    esSegPlaceHolder::SetActiveHolder(&m_agent, nullptr, -1, nullptr);
    UpdatePageStatus();
}

// ---------------------------------------------------------------- operations

epMainFrame* epView::FindMainFrame() const
{
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
        if (frame->IsKindOf(RUNTIME_CLASS(epMainFrame))) return static_cast<epMainFrame*>(frame);
    return nullptr;
}

void epView::RefreshView()
{
    m_agent.Invalidate();
    if (epWndTimeLine* timeline = GetTimeLineWnd(1)) timeline->RefreshVisible();
}

epWndTimeLine* epView::GetTimeLineWnd(int visibleOnly)
{
    // An embedded document, or one edited in place, shows no timeline of its own.
    auto* server = dynamic_cast<COleServerDoc*>(GetDocument());
    if (server && (server->IsEmbedded() || server->IsInPlaceActive())) return nullptr;
    // The timeline belongs to the view's child frame, never to the main frame.
    CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame() : nullptr;
    if (!frame || frame->IsKindOf(RUNTIME_CLASS(epMainFrame))) return nullptr;
    return epGetFrameTimeLine(frame, visibleOnly);
}

BOOL epView::IsMouseInput()
{
    if (epTouchPoints <= 1) return TRUE;
    return (::GetMessageExtraInfo() & kPenSignatureMask) != kPenSignatureMask;
}

int epView::SetViewType(int type, int scroll)
{
    esDocument* doc = m_agent.GetDocument();
    const int current = doc ? doc->GetViewType() : 0;
    if (!current || current == type) return 0;
    epMainFrame* main = FindMainFrame();
    if (!main) return 0;
    const BOOL locked = ::LockWindowUpdate(main->GetSafeHwnd());
    if (m_agent.BeginFloatTextBox(nullptr)) RefreshView();
    doc->SetViewType((WORD)type);
    esVisualManager::m_viewType = static_cast<eViewType>(type == ES_HDR_SINGLE_PAGE ? 0 : 1);
    // The animation project shows only in the single-page view.
    if (esVisualManager::m_viewType) doc->EnableProject(0);
    if (!scroll)
        RefreshView();
    else if (type & ES_HDR_SINGLE_PAGE)
        m_agent.ZoomToFit();
    else
        m_agent.ScrollPageIntoView(1);
    main->UpdateDocTabs();
    main->RecalcLayout();
    if (locked) ::LockWindowUpdate(nullptr);
    return 1;
}

int epView::GetTouchPointCount()
{
    return epTouchPoints;
}

void epView::SetTouchPointCount(int count)
{
    epTouchPoints = count;
}

// ---------------------------------------------------------------- creation, painting, sizing

int epView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1) return -1;
    if (epTouchPoints > 1 && !::RegisterTouchWindow(m_hWnd, 0)) return -1;
    return 0;
}

void epView::OnPaint()
{
    CPaintDC dc(this);
    // Until the first erase the frame is still being laid out: nothing is drawn.
    if (m_agent.GetDocument() && m_agent.GetWindow() && m_agent.IsFirstErased()) OnDraw(&dc);
}

BOOL epView::OnEraseBkgnd(CDC*)
{
    if (!m_agent.IsFirstErased())
    {
        m_agent.SetFirstErased(1);
        esPageList* list = m_agent.GetPageList();
        if (list && list->GetLaidOutPaperCount() > 0) m_agent.ScrollPageIntoView(1);
    }
    // The page drawing covers the whole client: an erase would only flicker.
    return FALSE;
}

void epView::OnSize(UINT, int, int)
{
    // The find panel keeps to this view's top right corner while it lies in this view's frame.
    if (auto* main = dynamic_cast<epMainFrame*>(xMDIFrameWnd::GetMainFrame(this)))
        if (epFindPanel* panel = main->GetFindPanel()) panel->FollowView(this);
    if (m_agent.IsDetached()) return;
    CRect frame(0, 0, 0, 0);
    if (CFrameWnd* parent = GetParentFrame())
    {
        parent->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    CRect client;
    GetClientRect(&client);
    const WORD viewType = (WORD)m_agent.GetViewType();
    const POINT offset{client.left - frame.left, client.top - frame.top};
    if (m_agent.IsFirstErased())
    {
        m_agent.LayoutPages();
        if (viewType == m_agent.GetPrevViewType())
        {
            // The frame's border moved: scroll with it so that the content stays on the screen.
            const POINT prev = m_agent.GetPrevClientOffset();
            const int dx = offset.x - prev.x, dy = offset.y - prev.y;
            if (dx || dy) m_agent.ScrollToDocPoint(client.CenterPoint().x + dx, client.CenterPoint().y + dy, 0);
        }
    }
    m_agent.SetPrevClientOffset(offset);
    m_agent.SetPrevViewType(viewType);
    if (epMainFrame* main = FindMainFrame())
        if (auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->m_pWndContext)) popup->Reanchor(this);
}

// ---------------------------------------------------------------- focus and closing

void epView::OnClose()
{
    m_agent.SetPrevViewType(0);
    m_agent.RestoreIme();
    Default();
}

void epView::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    if (oldWnd != this) m_agent.OnSetFocus();
}

void epView::OnKillFocus(CWnd* newWnd)
{
    Default();
    if (newWnd != this) m_agent.OnKillFocus();
}

LRESULT epView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The view's own state goes to its child frame, which reports it; the framework's update of
    // the view itself is not wanted.
    if (m_agent.IsDetached()) return 1;
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->IsKindOf(RUNTIME_CLASS(epChildFrame)) && frame->GetActiveView() == this)
    {
        UpdateCaretStatus();
        m_agent.UpdateActiveHolder();
        // Typing, scrolling and the page pane move to other pages as well as the page commands;
        // an unchanged text leaves the pane unpainted. The page count would finish a layout
        // still running in steps: the pane waits for it.
        esPageList* pages = m_agent.GetPageList();
        if (pages && !pages->IsLayoutPending()) UpdatePageStatus();
    }
    return 1;
}

// ---------------------------------------------------------------- mouse routing

namespace
{
bool ButtonsHeld(UINT flags, UINT mask)
{
    return (flags & mask) != 0;
}
} // namespace

BOOL epView::AcceptsMouseInput()
{
    return IsMouseInput() && !m_agent.GetMouseLock() && !xPopupMenu::GetActiveMenu();
}

void epView::OnLButtonDown(UINT flags, CPoint point)
{
    if (AcceptsMouseInput() && m_agent.GetVolume()->IsValid() && !m_agent.CheckTripleClick(0))
    {
        m_agent.EndComposition(TRUE);
        if (!ButtonsHeld(flags, MK_RBUTTON | MK_MBUTTON))
        {
            m_agent.RecordMouseEvent(WM_LBUTTONDOWN, point.x, point.y, flags, 0);
            OnDocLButtonDown(flags, m_agent.ClientToDoc(point, -1), point);
        }
    }
    Default();
}

void epView::OnLButtonUp(UINT flags, CPoint point)
{
    const epUIViewAgent::MouseEvent& last = epUIViewAgent::LastMouseEvent();
    if (AcceptsMouseInput() && last.tick)
    {
        if (last.message == WM_LBUTTONDOWN)
        {
            OnDocLButtonUp(flags, m_agent.ClientToDoc(point, -1), point);
            m_agent.RecordMouseEvent(WM_LBUTTONUP, point.x, point.y, flags, 0);
        }
        else if (last.message == WM_RBUTTONDOWN && ButtonsHeld(flags, MK_RBUTTON))
        {
            // A left click while the right button is held: back to the natural size. The
            // right press is spent, so its release is no gesture.
            OnZoomCommand(epcmd::kZoom100);
            m_agent.RecordMouseEvent(0, point.x, point.y, flags, 0);
        }
    }
    Default();
}

void epView::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (AcceptsMouseInput()) OnDocLButtonDblClk(flags, m_agent.ClientToDoc(point, -1), point);
    Default();
}

void epView::OnRButtonDown(UINT flags, CPoint point)
{
    if (AcceptsMouseInput() && !ButtonsHeld(flags, MK_LBUTTON | MK_MBUTTON))
    {
        m_agent.EndComposition(TRUE);
        OnDocRButtonDown(flags, m_agent.ClientToDoc(point, -1), point);
        m_agent.RecordMouseEvent(WM_RBUTTONDOWN, point.x, point.y, flags, 0);
    }
    Default();
}

void epView::OnRButtonUp(UINT flags, CPoint point)
{
    const epUIViewAgent::MouseEvent& last = epUIViewAgent::LastMouseEvent();
    if (AcceptsMouseInput() && last.message == WM_RBUTTONDOWN && last.tick)
    {
        OnDocRButtonUp(flags, m_agent.ClientToDoc(point, -1), point);
        m_agent.RecordMouseEvent(WM_RBUTTONUP, point.x, point.y, flags, 0);
    }
    Default();
}

void epView::OnMouseMove(UINT flags, CPoint point)
{
    if (AcceptsMouseInput()) OnDocMouseMove(flags, m_agent.ClientToDoc(point, -1), point);
    Default();
}

void epView::OnMButtonDown(UINT flags, CPoint point)
{
    if (!ButtonsHeld(flags, MK_LBUTTON | MK_RBUTTON))
    {
        // Extra 1: the press stayed on the active page, so its release may act on it.
        const int changed = m_agent.ActivatePageAtPoint(point);
        m_agent.RecordMouseEvent(WM_MBUTTONDOWN, point.x, point.y, flags, changed ? 0 : 1);
    }
    Default();
}

void epView::OnMButtonUp(UINT flags, CPoint point)
{
    const epUIViewAgent::MouseEvent& last = epUIViewAgent::LastMouseEvent();
    if (last.hwnd == m_hWnd && last.message == WM_MBUTTONDOWN && last.tick && last.extra == 1)
    {
        if (::GetTickCount() - last.tick < kMiddleClickMs)
            m_agent.SetFocusCanvas(1, 1);
        else
            m_agent.ZoomToFit();
        m_agent.RecordMouseEvent(WM_MBUTTONUP, point.x, point.y, flags, 0);
    }
    Default();
}

BOOL epView::OnMouseWheel(UINT flags, short delta, CPoint)
{
    if (!delta) return TRUE;
    // With the middle button or Alt held the wheel starts the continuous zoom.
    if ((flags & MK_MBUTTON) || ::GetKeyState(VK_MENU) < 0)
    {
        m_agent.WheelZoomLoop(delta > 0 ? 1 : -1);
        return TRUE;
    }
    m_agent.DisableIme();
    if (flags & MK_CONTROL)
    {
        const POINT cursor = m_agent.GetCursorPoint(0);
        const POINT doc = m_agent.ClientToDoc(cursor, -1);
        LARGE_INTEGER counter{}, frequency{};
        ::QueryPerformanceCounter(&counter);
        ::QueryPerformanceFrequency(&frequency);
        int zoom = m_agent.GetZoom();
        int step = 1;
        long long elapsed = To100ns(counter.QuadPart - g_lastWheel, frequency.QuadPart);
        // Quick notches take bigger steps: a tenth of the zoom at 60 ms apart, a third at most.
        if (elapsed < kWheelSlow)
        {
            elapsed = std::max(elapsed, kWheelFloor);
            step = zoom / (int)(elapsed / kWheelUnit);
        }
        if (delta < 0)
        {
            if (step < 5 && zoom - step > 50) step = 5;
            zoom -= step;
        }
        else
        {
            if (step < 5 && zoom + step > 50) step = 5;
            zoom += step;
        }
        zoom = epUIViewAgent::ClampViewZoom(zoom);
        if (zoom != m_agent.GetZoom())
        {
            m_agent.SetZoomValue(zoom);
            m_agent.LayoutPages();
            m_agent.ScrollDocPointTo(doc.x, doc.y, cursor.x, cursor.y, 1);
            Invalidate(TRUE);
            m_agent.OnViewChanged();
        }
        g_lastWheel = counter.QuadPart;
        m_agent.SyncTurnScale();
    }
    else if (flags & MK_SHIFT)
    {
        int dx = delta > 0 ? -50 : 50, dy = 0;
        m_agent.ScrollBy(&dx, &dy, 1);
    }
    else
    {
        int dx = 0, dy = delta > 0 ? -20 : 20;
        const DWORD now = ::GetTickCount();
        if (g_lastWheel)
        {
            // Notches in quick succession scroll further, the more so the more papers there are.
            const int t = (int)(now - (DWORD)g_lastWheel);
            if (t > 0 && t < kWheelAccelMs)
            {
                esDocument* doc = m_agent.GetDocument();
                esPageList* list = m_agent.GetPageList();
                int n = (doc && doc->IsSinglePageMode()) ? 1 : (list ? std::min(list->GetLaidOutPaperCount(), 8) : 1);
                dy += (kWheelAccelMs - t) * dy * n / kWheelAccelMs;
            }
        }
        g_lastWheel = now;
        m_agent.ScrollBy(&dx, &dy, 1);
    }
    return TRUE;
}

void epView::OnMouseLeave()
{
    DrawRulerMarks(0, 0, 0);
    Default();
}

// ---------------------------------------------------------------- commands

void epView::OnEditUndo()
{
    m_agent.UndoRedo(1);
}

void epView::OnEditRedo()
{
    m_agent.UndoRedo(0);
}

void epView::OnUpdateEditUndo(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.GetDocument() && m_agent.CanUndo(1) == 1);
}

void epView::OnUpdateEditRedo(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.GetDocument() && m_agent.CanUndo(0) == 1);
}

void epView::ToggleTemporaryMode(DWORD mode)
{
    m_agent.SetEditMode(m_agent.GetEditMode(mode) ? 0 : mode);
    SendMessage(WM_SETCURSOR, 0, 0);
}

void epView::OnTempPan()
{
    ToggleTemporaryMode(kModePan);
}

void epView::OnTempZoomDrag()
{
    ToggleTemporaryMode(kModeZoomDrag);
}

void epView::OnTempZoomRect()
{
    ToggleTemporaryMode(kModeZoomRect);
}

void epView::OnUpdateTempPan(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_agent.GetEditMode(kModePan) ? 1 : 0);
}

void epView::OnUpdateTempZoomDrag(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_agent.GetEditMode(kModeZoomDrag) ? 1 : 0);
}

void epView::OnUpdateTempZoomRect(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_agent.GetEditMode(kModeZoomRect) ? 1 : 0);
}

void epView::OnZoomCommand(UINT id)
{
    if (id >= EP_ID_ZOOM_FIRST && id <= EP_ID_ZOOM_LAST_FIXED)
        // The percentages are of the natural size, which grows with the screen's density.
        m_agent.SetZoomCommand(zPixel(kZoomPercents[id - EP_ID_ZOOM_FIRST]));
    else if (id == epcmd::kFitWidth)
        m_agent.SetZoomCommand(m_agent.ComputeFitZoom(1, 1));
    else if (id == epcmd::kFitWindow)
        m_agent.ZoomToFit();
    else if (id == EP_ID_ZOOM_SHOW_PAGE)
        m_agent.ScrollPageIntoView(0);
}

void epView::OnUpdateZoomCommand(CCmdUI* cmdUI)
{
    if (cmdUI->m_nID < EP_ID_ZOOM_FIRST || cmdUI->m_nID > EP_ID_ZOOM_LAST_FIXED) return;
    cmdUI->SetCheck(m_agent.GetZoom() == kZoomPercents[cmdUI->m_nID - EP_ID_ZOOM_FIRST] ? 1 : 0);
}

void epView::OnFineHit()
{
    m_agent.SetFineHit(!m_agent.GetFineHit());
    RefreshView();
}

void epView::OnUpdateFineHit(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_agent.GetFineHit() ? 1 : 0);
}

void epView::OnShowRulers()
{
    if (m_agent.GetViewFlags() & EP_VF_RULER)
        m_agent.ClearViewFlags(EP_VF_RULER);
    else
        m_agent.SetViewFlags(EP_VF_RULER);
    // The ruler strip is the non-client area: have it measured again.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void epView::OnUpdateShowRulers(CCmdUI* cmdUI)
{
    cmdUI->SetCheck((m_agent.GetViewFlags() & EP_VF_RULER) ? 1 : 0);
}
