// The agent base: identity, the window forwards, the document accessors, the active tool, the
// edit modes and the coordinate conversions every agent shares.
#include "app/agents/epuiagent.h"

#include <afxwin.h>
#include <afxframe.h>
#include <afxole.h>
#include <gdiplus.h>

#include <algorithm>

#include "app/agents/epviewcaret.h"
#include "app/shell/epapp.h"
#include "app/shell/epmainframe.h"
#include "app/view/epdocview.h"
#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
// After the document headers, which bring the drawing context it names.
#include "app/shell/services/epuifunc.h"
#include "winimm.h"

namespace
{
// Ids from this one up create shapes; they are not mouse tools of the text.
const int kShapeToolFirst = 0x8000000;
// The option bit that lets the views show the editing marks at all.
const DWORD kOptionEditMarks = 0x20000000;
// What a canvas repaint takes beyond the rectangle: handles and marks drawn around it.
const int kCanvasRectMargin = 15;
} // namespace

const WCHAR epUIAgent::classid_epUIAgent[] = u"epUIAgent";
ZOBJECT_IDENTITY(epUIAgent, zObject)

epUIAgent::epUIAgent()
    : m_nZoom(100), m_nLastKey(0), m_dwViewFlags(0), m_nViewKind(EP_VIEW_DETACHED), m_pWnd(nullptr), m_nActiveTool(0),
      m_dwEditMode{EP_EDIT_INITIAL, EP_EDIT_INITIAL}, m_pPrevAgent(nullptr), m_pNextAgent(nullptr)
{
}

// Derived destructors have run by now. The window interface is still there for them, since it is
// deleted only here.
epUIAgent::~epUIAgent()
{
    ForgetPolyline(this);
    // The agent owns its window interface; for a detached agent the pointer is null and the delete
    // does nothing.
    delete m_pWnd;
}

// ---------------------------------------------------------------- base bodies

void epUIAgent::OnSetFocus()
{
    EndComposition(TRUE);
}

void epUIAgent::OnKillFocus()
{
    if (m_pWnd) epViewCaret::Hide(m_pWnd->GetSafeHwnd());
    EndComposition(TRUE);
}

// The update rectangle is ignored here: a full update repaints the whole window, any other only
// brings the caret up to date. The result is the caret's.
int epUIAgent::Update(esUpdateRect*, BOOL full)
{
    if (full) Invalidate();
    return UpdateCaret(1, 0);
}

void epUIAgent::Invalidate()
{
    if (m_pWnd) m_pWnd->Invalidate();
}

// ---------------------------------------------------------------- accessors

epDocView* epUIAgent::GetView() const
{
    return m_pWnd ? m_pWnd->GetView() : nullptr;
}

epMainFrame* epUIAgent::GetMainFrame() const
{
    return m_pWnd ? m_pWnd->GetMainFrame() : nullptr;
}

void epUIAgent::GetClientRect(RECT* rect) const
{
    // The rectangle is emptied before the window is asked, so a detached agent reports an empty
    // client area rather than whatever the caller's variable held.
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    if (m_pWnd) m_pWnd->GetClientRect(rect);
}

void epUIAgent::InvalidateRect(const RECT* rect) const
{
    if (m_pWnd) m_pWnd->InvalidateRect(rect);
}

void epUIAgent::ScreenToClient(POINT* point) const
{
    if (m_pWnd) m_pWnd->ScreenToClient(point);
}

void epUIAgent::ClientToScreen(POINT* point) const
{
    if (m_pWnd) m_pWnd->ClientToScreen(point);
}

esPageList* epUIAgent::GetPageList()
{
    esDocument* doc = GetDocument();
    return doc ? doc->get_ppl() : nullptr;
}

int epUIAgent::IsHomeWork(int kind)
{
    esDocument* doc = GetDocument();
    return doc ? doc->IsHomeWork(kind) : 0;
}

int epUIAgent::IsEntirePageMode()
{
    esDocument* doc = GetDocument();
    return doc ? doc->IsEntirePageMode() : 0;
}

int epUIAgent::GetViewType()
{
    esDocument* doc = GetDocument();
    // Without a document the answer is 256, not 0, which agrees with IsNormalViewType: no document
    // never counts as the normal view.
    return doc ? doc->GetViewType() : 256;
}

int epUIAgent::IsNormalViewType()
{
    esDocument* doc = GetDocument();
    return doc && doc->GetViewType() == 0;
}

int epUIAgent::IsCanvasInput()
{
    // The text takes the input only when there is a text interface and the tool is below the shape
    // ids. Tool 0 with a text interface gives 0; tool 0x8000000, or no text interface at all,
    // gives 1.
    return (GetTUI(ES_TUI_ANY) && m_nActiveTool < kShapeToolFirst) ? 0 : 1;
}

int epUIAgent::CanUndo(int back)
{
    esDocument* doc = GetDocument();
    // A missing document and a missing history both mean that there is nothing to undo or redo.
    esUndo* history = doc ? doc->GetActiveUndoObj(0) : nullptr;
    if (!history) return 0;
    return back ? history->CanUnBack() : history->CanUnNext();
}

int epUIAgent::IsActiveView() const
{
    epDocView* view = GetView();
    // GetParentFrame needs a live window, hence the IsWindow test. The frame is checked before the
    // comparison, so a missing view is not taken for a frame's missing active view.
    CFrameWnd* frame = view && ::IsWindow(view->GetSafeHwnd()) ? view->GetParentFrame() : nullptr;
    return frame && frame->GetActiveView() == view;
}

int epUIAgent::IsInPlaceActive() const
{
    epDocView* view = GetView();
    // Only an OLE server document can be active in place; for another kind the cast gives null and
    // the answer is 0.
    auto* doc = view ? dynamic_cast<COleServerDoc*>(view->GetDocument()) : nullptr;
    return doc && doc->IsInPlaceActive() ? 1 : 0;
}

void epUIAgent::RedrawScrollBars()
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || IsNormalViewType()) return;
    // The bars are the window's own, drawn with its frame: the frame alone is drawn again, at
    // once; the pages inside it are not (a layout calls this from inside a paint).
    const LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
    // SendMessage returns after the frame is drawn, where an invalidation would wait for a later
    // paint. The 1 stands for the entire frame instead of an update region.
    if (style & (WS_HSCROLL | WS_VSCROLL)) ::SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

// The keys as they were when the message being handled was sent, not as they are now: a chord
// pressed faster than the view takes it has already let go of its modifiers.
UINT epUIAgent::GetModifierFlags()
{
    // GetKeyState is negative while a key is down. Shift adds 4 and Control 8, so both together
    // give 12.
    UINT flags = 0;
    if (::GetKeyState(VK_SHIFT) < 0) flags |= 4;
    if (::GetKeyState(VK_CONTROL) < 0) flags |= 8;
    return flags;
}

int epUIAgent::ShowsEditMarks()
{
    if (IsProjectMode() || !GetTUI(ES_TUI_ANY) || !(esSetting::m_Options.Options1 & kOptionEditMarks))
        return 0;
    // The view's own flag comes last: it has no effect in project mode, without a text interface
    // or while the program option is off.
    return (m_dwViewFlags & EP_VF_EDITMARKS) ? 1 : 0;
}

int epUIAgent::GetRefLineFlags()
{
    esPageList* list = GetPageList();
    esRefLine* line = list ? list->GetRefLine() : nullptr;
    if (!line || !line->GetCanvas()) return 0;
    const DWORD option = line->GetRefLine();
    // Bits 4 and 5 of the option move down to bits 0 and 1, and the arrows flag becomes 4: a 2 in
    // those bits with arrows set gives 6.
    return (int)(((option >> 4) & 3) | ((option & ES_REFLINE_ARROWS) ? 4 : 0));
}

esCanvas* epUIAgent::GetOrigin(tag_REFLINE_OPTION& option)
{
    esDocument* doc = GetDocument();
    if (!doc)
    {
        // The option is reset so that the caller does not go on with values from an earlier call.
        option = tag_REFLINE_OPTION{};
        return nullptr;
    }
    return doc->GetOrigin(option);
}

int epUIAgent::GetRefLineMode()
{
    if (IsProjectMode()) return 0;
    esCanvas* canvas = GetActiveCanvas();
    return canvas ? (int)((canvas->GetRefLine()->GetRefLine() & ES_REFLINE_MODE) >> 8) : 0;
}

int epUIAgent::UpdateFocusObject(int force, int)
{
    // While an undo object is set, neither the focus object nor the window is touched.
    if (esObject::GetUndo()) return 0;
    esPageList* list = GetPageList();
    esPageRotation* rotation = list ? list->GetPageRotation() : nullptr;
    const int changed = rotation ? rotation->UpdateFocusObject(1) : 0;
    // A changed or forced focus goes through TurnToFocus, whose result is passed on; otherwise the
    // window is simply repainted.
    if (changed || force) return TurnToFocus(changed, force);
    if (m_pWnd) m_pWnd->Invalidate();
    return 0;
}

int epUIAgent::TurnToFocus(int, int)
{
    if (m_pWnd) m_pWnd->Invalidate();
    return 0;
}

// ---------------------------------------------------------------- the active tool

int epUIAgent::SetActiveTool(int id, int force)
{
    // The main frame's tool box forgets its picked symbol for every other tool.
    if (GetMainFrame()) ResetToolBoxSelection((UINT)id);
    DWORD mode = GetEditMode(0);
    // Any tool choice, even 0, ends a temporary mode first. The checks below then judge the tool
    // against the mode that was saved beneath it.
    if (mode & EP_EDIT_TEMPORARY) mode = (DWORD)SetEditMode(0);
    if (id != 0)
    {
        esDocument* doc = GetDocument();
        // Without force, a document that reports itself modified refuses every tool but 0. The
        // active tool and the mouse capture stay as they were.
        if (!force && doc && doc->IsModified()) return 0;
        if (mode != EP_EDIT_NORMAL)
        {
            bool accepted = false;
            // Modes 2, 4 and 8 survive only their own tools: mode 2 stays for tool 1110, while
            // tool 8002 drops it to the normal mode and repaints the view.
            switch (mode)
            {
            case 2:
                accepted = id >= 1105 && id <= 1120;
                break;
            case 4:
                accepted = id == 8002;
                break;
            case 8:
                accepted = id == 959 || id == 960 || id == 1081 || id == 1082;
                break;
            default:
                break;
            }
            if (!accepted)
            {
                SetEditMode(EP_EDIT_NORMAL);
                Invalidate();
            }
        }
        // Only a real tool takes the focus; going back to tool 0 leaves it where it is.
        if (m_pWnd && !m_pWnd->HasFocus()) m_pWnd->SetFocus();
    }
    if (m_pWnd) ::ReleaseCapture();
    if (id != m_nActiveTool)
    {
        // The page under the old tool was drawn for it: a guide hidden, the page greyed.
        if (ToolDrawClass(id) != ToolDrawClass(m_nActiveTool)) Invalidate();
        // The new id is stored before WM_SETCURSOR goes out: the message is handled before
        // SendMessage returns, so a handler that reads the active tool must already find the new
        // one.
        m_nActiveTool = id;
        if (m_pWnd) m_pWnd->SendMessage(WM_SETCURSOR, 0, 0);
        // The drawing tools work on the active canvas.
        esCanvas* canvas = id >= 1100 ? GetActiveCanvas() : nullptr;
        // The focus object is updated only when the canvas reports a result from taking the focus.
        if (canvas && canvas->SetFocus()) UpdateFocusObject(0, 0);
    }
    // This also runs when the same tool is chosen again, so marks left by the last snap do not
    // stay on the view.
    if (ClearSnapMarks()) Invalidate();
    return 1;
}

// Ends a running drag and the active tool in one call. The result is 1 if there was either to end,
// so a caller can tell whether the key was used.
int epUIAgent::EscapeInteraction()
{
    int ended = 0;
    if (m_pWnd && m_pWnd->HasCapture())
    {
        ::ReleaseCapture();
        ended = 1;
    }
    if (m_nActiveTool)
    {
        CancelTool();
        ended = 1;
    }
    return ended;
}

namespace
{
// One record for the program, so a key seen in one view never counts for another.
struct KeyEvent
{
    HWND window = nullptr;
    UINT key = 0;
    UINT value1 = 0;
    UINT value2 = 0;
    DWORD tick = 0;
    int extra = 0;
    // Tells an empty record from a real one: without it, a detached agent asking for key 0 would
    // match the initial zeros.
    bool recorded = false;
} g_lastKeyEvent;
} // namespace

void epUIAgent::RecordKeyEvent(UINT key, UINT value1, UINT value2)
{
    // A detached agent records too, with no window: it then matches only another detached one.
    g_lastKeyEvent = {m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr, key, value1, value2, ::GetTickCount(), 0, true};
}

int epUIAgent::IsRecentKeyEvent(UINT key, DWORD maxAge) const
{
    const KeyEvent& e = g_lastKeyEvent;
    const HWND window = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!e.recorded || e.window != window || e.key != key) return 0;
    // A limit of 0 accepts any age. Otherwise the age must be below the limit: recorded at
    // 0xFFFFFFF0 and asked at 0x10, the key is 32 ms old, which passes a limit of 33 but not one
    // of 32.
    if (maxAge == 0) return 1;
    // The difference is taken unsigned, so it survives the counter's wrap.
    return ::GetTickCount() - e.tick < maxAge ? 1 : 0;
}

DWORD& epUIAgent::EditModeWord()
{
    // Entire page mode and the other views each keep their own word, so switching between them
    // brings back the mode last used there. The reference lets SetEditMode write in place.
    return m_dwEditMode[IsEntirePageMode() ? 0 : 1];
}

DWORD epUIAgent::GetEditMode(DWORD mask)
{
    const DWORD word = EditModeWord();
    // A mask of 0 gives the whole word, including the mode saved in its upper half, which
    // SetEditMode's result leaves out.
    return mask ? (word & mask) : word;
}

int epUIAgent::SetEditMode(DWORD mode)
{
    DWORD& word = EditModeWord();
    switch (mode)
    {
    case 0:
    {
        // Returns to the mode saved in bits 16 to 27. A plain mode has nothing saved there, so
        // calling with 0 from plain mode 2 ends in the normal mode.
        const DWORD saved = (word >> 16) & 0xFFF;
        word = saved ? saved : EP_EDIT_NORMAL;
        break;
    }
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 128:
        // A plain mode replaces the whole word, and with it any temporary flag and saved mode.
        word = mode;
        break;
    case 0x1000:
    case 0x2000:
    case 0x4000:
    {
        // The current mode stays active under the temporary flag and is saved above it: 2 with
        // 0x2000 becomes 0x22002. The mask drops an earlier temporary flag, so 0x4000 next gives
        // 0x24002 and the saved mode is still 2.
        const DWORD base = word & 0xFFF;
        word = mode | base | (base << 16);
        break;
    }
    // Any other value leaves the word alone, and the call just reports the current mode.
    default:
        break;
    }
    return (int)(word & 0xFFFF);
}

// ---------------------------------------------------------------- coordinates

POINT epUIAgent::DocToClient(POINT pt, int vpage)
{
    Gdiplus::Matrix matrix;
    GetPageMatrix(&matrix, vpage);
    Gdiplus::PointF p((Gdiplus::REAL)pt.x, (Gdiplus::REAL)pt.y);
    matrix.TransformPoints(&p, 1);
    return POINT{zFtoL(p.X), zFtoL(p.Y)};
}

POINT epUIAgent::ClientToDoc(POINT pt, int vpage)
{
    Gdiplus::Matrix matrix;
    GetPageMatrix(&matrix, vpage);
    // A matrix that cannot be inverted, such as one with a zero scale, returns the point
    // unconverted.
    if (matrix.Invert() != Gdiplus::Ok) return pt;
    Gdiplus::PointF p((Gdiplus::REAL)pt.x, (Gdiplus::REAL)pt.y);
    matrix.TransformPoints(&p, 1);
    return POINT{zFtoL(p.X), zFtoL(p.Y)};
}

void epUIAgent::DocPointsToClient(POINT* points, int count, int vpage)
{
    if (!points || count <= 0) return;
    Gdiplus::Matrix matrix;
    // The matrix is fetched once for all the points, which are then replaced in place.
    GetPageMatrix(&matrix, vpage);
    for (int i = 0; i < count; i++)
    {
        Gdiplus::PointF p((Gdiplus::REAL)points[i].x, (Gdiplus::REAL)points[i].y);
        matrix.TransformPoints(&p, 1);
        points[i] = POINT{zFtoL(p.X), zFtoL(p.Y)};
    }
}

RECT epUIAgent::DocRectToClient(const RECT& rect, int vpage)
{
    // All four corners are needed because the page may be turned. At 45 degrees the opposite
    // corners (0,0) and (10,10) of a square land on one vertical line, and a box made from those
    // two would have no width.
    POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    DocPointsToClient(corners, 4, vpage);
    return GetRectByPoints(corners, 4);
}

int epUIAgent::InvalidateCanvasRect(const RECT& rect, esCanvas* canvas)
{
    if (!m_pWnd) return 0;
    const RECT r = CanvasRectToClient(rect, canvas);
    RECT client;
    GetClientRect(&client);
    // Widened by the margin, then clipped to the client area: with the client starting at 0, a
    // left edge at 5 becomes -10 and is cut to 0.
    const RECT shown{std::max(r.left - kCanvasRectMargin, client.left), std::max(r.top - kCanvasRectMargin, client.top),
                     std::min(r.right + kCanvasRectMargin, client.right), std::min(r.bottom + kCanvasRectMargin, client.bottom)};
    // Nothing of the widened rectangle is in view, so no paint is asked for and the result is 0.
    if (shown.left >= shown.right || shown.top >= shown.bottom) return 0;
    m_pWnd->InvalidateRect(&shown);
    return 1;
}

RECT epUIAgent::CanvasRectToClient(const RECT& rect, esCanvas* canvas)
{
    Gdiplus::Matrix matrix;
    // Without a canvas the matrix stays the identity, and the rectangle is taken in page
    // coordinates.
    if (canvas) canvas->GetMatrix(&matrix);
    Gdiplus::Matrix page;
    GetPageMatrix(&page, -1);
    // Appending applies the canvas matrix first and the page matrix after it; the other order
    // would place a moved or turned canvas wrongly.
    matrix.Multiply(&page, Gdiplus::MatrixOrderAppend);
    POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    for (POINT& c : corners)
    {
        Gdiplus::PointF p((Gdiplus::REAL)c.x, (Gdiplus::REAL)c.y);
        matrix.TransformPoints(&p, 1);
        c = POINT{zFtoL(p.X), zFtoL(p.Y)};
    }
    return GetRectByPoints(corners, 4);
}

SIZE epUIAgent::DocToDevice(int cx, int cy) const
{
    // Only the zoom counts here, not the page's offset or rotation, so this suits lengths and not
    // positions.
    return SIZE{zFtoL((double)cx * m_nZoom, 10000.0), zFtoL((double)cy * m_nZoom, 10000.0)};
}

SIZE epUIAgent::DeviceToDoc(int cx, int cy) const
{
    // The zoom is the divisor here, so a zoom of 0 is answered with an empty size.
    if (m_nZoom == 0) return SIZE{0, 0};
    return SIZE{zFtoL((double)cx * 10000.0, (double)m_nZoom), zFtoL((double)cy * 10000.0, (double)m_nZoom)};
}

POINT epUIAgent::GetCursorPoint(int toDoc)
{
    POINT pt{0, 0};
    // When the cursor cannot be read, the result is (0,0) as it stands, without conversion to
    // client or document coordinates.
    if (!::GetCursorPos(&pt)) return POINT{0, 0};
    ScreenToClient(&pt);
    return toDoc ? ClientToDoc(pt, -1) : pt;
}

void epUIAgent::SetCursorPosDoc(POINT pt, int fromDoc)
{
    if (!m_pWnd) return;
    // Document points become client points before ClientToScreen, which expects client
    // coordinates.
    if (fromDoc) pt = DocToClient(pt, -1);
    ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
}

INT_PTR epUIAgent::DoModal(CDialog* dialog, BOOL leftTop)
{
    // The tool is cancelled before the dialog opens, and also when there is no dialog and the
    // answer is IDCANCEL.
    CancelTool();
    return dialog ? RunModalDialog(dialog, leftTop) : IDCANCEL;
}

// ---------------------------------------------------------------- epUIWinAgent

const WCHAR epUIWinAgent::classid_epUIWinAgent[] = u"epUIWinAgent";
ZOBJECT_IDENTITY(epUIWinAgent, epUIAgent)

epUIWinAgent::~epUIWinAgent()
{
    epWndContext::ForgetTarget(this);
    // A context taken from a window that is gone has no owner left to give it back to.
    if (m_hSavedImc)
    {
        // The window interface can still be used here, because the base destructor that deletes it
        // runs after this one.
        HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
        if (hwnd && ::IsWindow(hwnd))
            ::ImmAssociateContext(hwnd, m_hSavedImc);
        else
            ::ImmDestroyContext(m_hSavedImc);
        m_hSavedImc = nullptr;
    }
}
