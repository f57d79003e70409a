// Windows: the handle maps, creation and subclassing, the window procedure and message-map
// dispatch, reflection of control notifications, pre-translation.
#include "platform/mfc/src/mfc_internal.h"

#include <afxctrls.h>

#include "platform/user/include/winsyscolorchange.h"

#include <mutex>
#include <set>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_MESSAGE(WM_TOUCH, OnTouchMessage)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace mfc_internal
{
ThreadState& State()
{
    thread_local ThreadState state;
    return state;
}
} // namespace mfc_internal

using mfc_internal::State;

// ---------------------------------------------------------------- handle maps

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& map = State().permanent;
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd)) return w;
    auto& temp = State().temporary;
    auto it = temp.find(hwnd);
    if (it != temp.end()) return it->second;
    // A scroll bar nobody owns (a splitter's shared bars) is reached as a CScrollBar, and an
    // edit (a tree's label editor) as a CEdit, so their objects are ones.
    WCHAR cls[16] = {};
    const bool named = ::GetClassNameW(hwnd, cls, 16) > 0;
    const bool bar = named && lstrcmpiW(cls, u"ScrollBar") == 0;
    const bool edit = named && lstrcmpiW(cls, u"Edit") == 0;
    CWnd* w = bar ? static_cast<CWnd*>(new CScrollBar) : edit ? static_cast<CWnd*>(new CEdit) : new CWnd;
    w->m_hWnd = hwnd;
    temp.emplace(hwnd, w);
    return w;
}

void PASCAL CWnd::DeleteTempMap()
{
    auto temp = std::move(State().temporary);
    State().temporary.clear();
    for (auto& [hwnd, w] : temp)
    {
        w->m_hWnd = nullptr; // the window is not the temporary object's to destroy
        delete w;
    }
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
    // A temporary object for the window is replaced by this one.
    auto& temp = State().temporary;
    auto it = temp.find(hwnd);
    if (it != temp.end())
    {
        it->second->m_hWnd = nullptr;
        delete it->second;
        temp.erase(it);
    }
    State().permanent[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd)
    {
        auto& map = State().permanent;
        auto it = map.find(hwnd);
        if (it != map.end() && it->second == this) map.erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    Detach();
}

// ---------------------------------------------------------------- creation

namespace
{

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto& state = State();
    if (code == HCBT_CREATEWND && state.wndInit)
    {
        HWND hwnd = (HWND)wParam;
        CWnd* w = state.wndInit;
        state.wndInit = nullptr;
        w->Attach(hwnd);
        WNDPROC old = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
        if (old != &AfxWndProc) *w->GetSuperWndProcAddr() = old;
    }
    return CallNextHookEx(state.createHook, code, wParam, lParam);
}

std::mutex g_classLock;
std::set<std::u16string>& ClassNames()
{
    static auto* names = new std::set<std::u16string>; // lives until exit: names handed out stay valid
    return *names;
}

} // namespace

// One hook per thread serves nested creations: a second one would pass each window back to the
// first, whose CallNextHookEx names the newest hook, and the two would call each other forever.
mfc_internal::CreationScope::CreationScope(CWnd* wnd)
{
    auto& state = State();
    m_outerInit = state.wndInit;
    m_outerHook = state.createHook;
    state.wndInit = wnd;
    if (!state.createHook)
        state.createHook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
}

mfc_internal::CreationScope::~CreationScope()
{
    auto& state = State();
    if (!m_outerHook && state.createHook)
    {
        UnhookWindowsHookEx(state.createHook);
        state.createHook = nullptr;
    }
    state.wndInit = m_outerInit;
}

LPCWSTR AFXAPI AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    CString name;
    name.Format(u"Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), classStyle, (void*)cursor,
                (void*)background, (void*)icon);
    std::lock_guard<std::mutex> lock(g_classLock);
    auto [it, added] = ClassNames().insert(name.str());
    if (added)
    {
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = &::DefWindowProcW; // windows made through CWnd get AfxWndProc at creation
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->c_str();
        if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        {
            ClassNames().erase(it);
            AfxThrowResourceException();
        }
    }
    return it->c_str();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = (LONG)style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    mfc_internal::CreationScope scope(this);
    HWND hwnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx,
                                cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    return hwnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, mfc_internal::RectWidth(rect),
                    mfc_internal::RectHeight(rect), parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)id, param);
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* context)
{
    // The creation context (a view's document and frame) reaches WM_CREATE as lpCreateParams.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    if (old != &AfxWndProc) *GetSuperWndProcAddr() = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = parent ? ::GetDlgItem(parent->m_hWnd, (int)id) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* super = GetSuperWndProcAddr();
    if (m_hWnd && *super) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*super);
    *super = nullptr;
    return Detach();
}

void CWnd::FinishNcDestroy()
{
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd == this)
    {
        // The program ends with its main window, unless OLE clients still hold the application.
        if (thread != AfxGetApp() || AfxOleCanExitApp()) AfxPostQuitMessage(0);
        thread->m_pMainWnd = nullptr;
    }
    if (thread && thread->m_pActiveWnd == this) thread->m_pActiveWnd = nullptr;
    WNDPROC* super = GetSuperWndProcAddr();
    if (m_hWnd && *super && (WNDPROC)GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == &AfxWndProc)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*super);
    *super = nullptr;
    Detach();
    PostNcDestroy();
}

void CWnd::OnNcDestroy()
{
    Default();
    FinishNcDestroy();
}

// ---------------------------------------------------------------- the window procedure

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandlePermanent(hwnd);
    if (!w) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    return AfxCallWndProc(w, hwnd, message, wParam, lParam);
}

LRESULT AFXAPI AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& state = State();
    MSG outer = state.lastSent;
    state.lastSent = MSG{hwnd, message, wParam, lParam, 0, {0, 0}, 0};
    LRESULT result = 0;
    try
    {
        result = wnd->WindowProc(message, wParam, lParam);
    }
    catch (CException* e)
    {
        CWinThread* thread = AfxGetThread();
        result = thread ? thread->ProcessWndProcException(e, &state.lastSent) : 0;
        e->Delete();
    }
    // A derived WM_NCDESTROY handler that did not call the base still leaves the object detached.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) wnd->FinishNcDestroy();
    state.lastSent = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& m = State().lastSent;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    if (!result) result = &local;
    // The system tells top-level windows only; the framework's own children hear it from them.
    if (message == WM_SYSCOLORCHANGE && m_hWnd && !(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, wParam, lParam, TRUE, TRUE);
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        return header && header->hwndFrom && OnNotify(wParam, lParam, result);
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    {
        const AFX_MSGMAP_ENTRY* entry = nullptr;
        if (message < 0xC000)
        {
            entry = AfxFindMessageEntry(map->lpEntries, message, 0, 0);
            // A map's own entry for one WM_CTLCOLOR... message wins; otherwise they all meet
            // the map's one colour handler.
            if (!entry && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
                entry = AfxFindMessageEntry(map->lpEntries, WM_CTLCOLOR, 0, 0);
        }
        else
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; e++)
                if (e->nMessage == 0xC000 && e->pnRegistered && *e->pnRegistered == message)
                {
                    entry = e;
                    break;
                }
        if (entry) return DispatchWindowMessage(entry, message, wParam, lParam, result);
    }
    return FALSE;
}

namespace
{
// The message's device context as a CDC for the handler's time; the context stays the sender's.
class BorrowedDC : public CDC
{
public:
    explicit BorrowedDC(WPARAM hdc) { Attach((HDC)hdc); }
    ~BorrowedDC() override { Detach(); }
};
} // namespace

BOOL CWnd::DispatchWindowMessage(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* result)
{
    CCmdTarget* t = this;
    AFX_PMSG pfn = entry->pfn;
#define AFX_CALL(type, ...) (t->*afx::MemberCast<type>(pfn))(__VA_ARGS__)
    switch (entry->nSig)
    {
    case AfxSig_l_w_l:
        *result = AFX_CALL(AFX_PMSG_lwl, wParam, lParam);
        break;
    case AfxSig_v_v:
        AFX_CALL(AFX_PMSGW_v);
        break;
    case AfxSig_b_v:
        *result = AFX_CALL(AFX_PMSGW_b);
        break;
    case AfxSig_i_cs:
        *result = AFX_CALL(AFX_PMSGW_cs, reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_v_u_ii:
        AFX_CALL(AFX_PMSGW_uii, (UINT)wParam, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
        break;
    case AfxSig_v_ii:
        AFX_CALL(AFX_PMSGW_ii, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
        break;
    case AfxSig_v_up:
        AFX_CALL(AFX_PMSGW_up, (UINT_PTR)wParam);
        break;
    case AfxSig_v_W:
        AFX_CALL(AFX_PMSGW_W, CWnd::FromHandle((HWND)wParam));
        break;
    case AfxSig_v_W2:
        AFX_CALL(AFX_PMSGW_W, CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_v_uuu:
        AFX_CALL(AFX_PMSGW_uuu, (UINT)wParam, (UINT)LOWORD(lParam), (UINT)HIWORD(lParam));
        break;
    case AfxSig_v_u_p:
        AFX_CALL(AFX_PMSGW_up_p, (UINT)wParam, CPoint(lParam));
        break;
    case AfxSig_b_u_s_p:
        *result = AFX_CALL(AFX_PMSGW_usp, (UINT)LOWORD(wParam), (short)HIWORD(wParam), CPoint(lParam));
        break;
    case AfxSig_b_W_uu:
        *result = AFX_CALL(AFX_PMSGW_Wuu, CWnd::FromHandle((HWND)wParam), (UINT)LOWORD(lParam),
                           (UINT)HIWORD(lParam));
        break;
    case AfxSig_i_W_uu:
        *result = AFX_CALL(AFX_PMSGW_iWuu, CWnd::FromHandle((HWND)wParam), (UINT)LOWORD(lParam),
                           (UINT)HIWORD(lParam));
        break;
    case AfxSig_v_b_u:
        AFX_CALL(AFX_PMSGW_bu, (BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_v_b:
        AFX_CALL(AFX_PMSGW_bb, (BOOL)wParam);
        break;
    case AfxSig_v_u_W_b:
        AFX_CALL(AFX_PMSGW_uWb, (UINT)LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam));
        break;
    case AfxSig_v_mmi:
        AFX_CALL(AFX_PMSGW_mmi, reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_v_wp:
        AFX_CALL(AFX_PMSGW_wp, reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_l_p:
        *result = AFX_CALL(AFX_PMSGW_lp, CPoint(lParam));
        break;
    case AfxSig_v_W_p:
        AFX_CALL(AFX_PMSGW_Wp, CWnd::FromHandle((HWND)wParam), CPoint(lParam));
        break;
    case AfxSig_v_u_l:
        AFX_CALL(AFX_PMSGW_ul, (UINT)wParam, lParam);
        break;
    case AfxSig_b_D:
    {
        BorrowedDC dc(wParam);
        *result = AFX_CALL(AFX_PMSGW_bD, &dc);
        break;
    }
    case AfxSig_hbr_D_W_u:
    {
        BorrowedDC dc(wParam);
        *result = (LRESULT)AFX_CALL(AFX_PMSGW_hDWu, &dc, CWnd::FromHandle((HWND)lParam),
                                    message - WM_CTLCOLORMSGBOX);
        break;
    }
    case AfxSig_v_i_dis:
        AFX_CALL(AFX_PMSGW_idis, (int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        break;
    case AfxSig_v_i_mis:
        AFX_CALL(AFX_PMSGW_imis, (int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        break;
    default:
        return FALSE;
    }
#undef AFX_CALL
    return TRUE;
}

// ---------------------------------------------------------------- commands and notifications

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = (HWND)lParam;
    int code = HIWORD(wParam);
    if (!control)
    {
        // A menu or accelerator command runs only while its update handler leaves it enabled.
        if (id == 0) return FALSE;
        CCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) return TRUE;
        code = CN_COMMAND;
    }
    else
    {
        CWnd* child = FromHandlePermanent(control);
        LRESULT ignored = 0;
        if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
    AFX_NOTIFY notify{result, header};
    return OnCmdMsg((UINT)header->idFrom, (int)MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND)
    {
        if (!CCmdTarget::OnCmdMsg(0, (int)MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr,
                                  nullptr))
            return FALSE;
        if (result) *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{result, header};
        return CCmdTarget::OnCmdMsg(0, (int)MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY), &notify,
                                    nullptr);
    }
    return FALSE;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    if (item && item->CtlType != ODT_MENU && ReflectLastMsg(item->hwndItem)) return;
    Default();
}

// A fixed-height control measures while it is being created, before any object is attached to
// it: then the message has nowhere to go but Default(), and a dialog that knows the control's
// object asks it itself.
void CWnd::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (item && item->CtlType != ODT_MENU)
        if (HWND child = ::GetDlgItem(m_hWnd, idCtl); child && ReflectLastMsg(child)) return;
    Default();
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* w = FromHandlePermanent(child);
    if (!w) return FALSE;
    const MSG& m = State().lastSent;
    return w->OnChildNotify(m.message, m.wParam, m.lParam, result);
}

// ---------------------------------------------------------------- pre-translation and the tree

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd))
    {
        CWnd* w = FromHandlePermanent(hwnd);
        if (w && w->PreTranslateMessage(msg)) return TRUE;
        if (hwnd == stop) break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        // The next sibling is taken after the call, so a child may not destroy its siblings here.
        if (CWnd* w = FromHandlePermanent(child))
            AfxCallWndProc(w, child, message, wParam, lParam);
        else if (!onlyPermanent)
            ::SendMessageW(child, message, wParam, lParam);
        if (deep && ::GetTopWindow(child))
        {
            CWnd* w = FromHandle(child);
            w->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
        }
    }
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    return FromHandle(top ? top : m_hWnd);
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

namespace
{
BOOL ModifyStyleWord(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = (DWORD)::GetWindowLongW(hwnd, index);
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongW(hwnd, index, (LONG)changed);
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleWord(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleWord(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

CString mfc_internal::WindowText(HWND hwnd)
{
    CString text;
    int n = ::GetWindowTextLengthW(hwnd);
    LPWSTR buffer = text.GetBufferSetLength(n);
    ::GetWindowTextW(hwnd, buffer, n + 1);
    text.ReleaseBuffer();
    return text;
}

void CWnd::GetWindowText(CString& text) const
{
    text = mfc_internal::WindowText(m_hWnd);
}

// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return (int)Default();
}
#define AFX_DEFAULT_HANDLER(ret, name, ...)                                                                  \
    ret CWnd::name(__VA_ARGS__)                                                                              \
    {                                                                                                        \
        return (ret)Default();                                                                               \
    }
#define AFX_DEFAULT_VOID(name, ...)                                                                          \
    void CWnd::name(__VA_ARGS__)                                                                             \
    {                                                                                                        \
        Default();                                                                                           \
    }
AFX_DEFAULT_VOID(OnDestroy)
AFX_DEFAULT_VOID(OnClose)
AFX_DEFAULT_VOID(OnPaint)
AFX_DEFAULT_VOID(OnSize, UINT, int, int)
AFX_DEFAULT_VOID(OnMove, int, int)
AFX_DEFAULT_VOID(OnTimer, UINT_PTR)
AFX_DEFAULT_VOID(OnSetFocus, CWnd*)
AFX_DEFAULT_VOID(OnKillFocus, CWnd*)
AFX_DEFAULT_VOID(OnCaptureChanged, CWnd*)
AFX_DEFAULT_VOID(OnKeyDown, UINT, UINT, UINT)
AFX_DEFAULT_VOID(OnKeyUp, UINT, UINT, UINT)
AFX_DEFAULT_VOID(OnSysKeyDown, UINT, UINT, UINT)
AFX_DEFAULT_VOID(OnSysKeyUp, UINT, UINT, UINT)
AFX_DEFAULT_VOID(OnChar, UINT, UINT, UINT)
AFX_DEFAULT_VOID(OnSysChar, UINT, UINT, UINT)
AFX_DEFAULT_VOID(OnMouseMove, UINT, CPoint)
AFX_DEFAULT_VOID(OnLButtonDown, UINT, CPoint)
AFX_DEFAULT_VOID(OnLButtonUp, UINT, CPoint)
AFX_DEFAULT_VOID(OnLButtonDblClk, UINT, CPoint)
AFX_DEFAULT_VOID(OnRButtonDown, UINT, CPoint)
AFX_DEFAULT_VOID(OnRButtonUp, UINT, CPoint)
AFX_DEFAULT_VOID(OnRButtonDblClk, UINT, CPoint)
AFX_DEFAULT_VOID(OnMButtonDown, UINT, CPoint)
AFX_DEFAULT_VOID(OnMButtonUp, UINT, CPoint)
AFX_DEFAULT_VOID(OnMButtonDblClk, UINT, CPoint)
AFX_DEFAULT_HANDLER(BOOL, OnMouseWheel, UINT, short, CPoint)
AFX_DEFAULT_HANDLER(BOOL, OnSetCursor, CWnd*, UINT, UINT)
AFX_DEFAULT_HANDLER(int, OnMouseActivate, CWnd*, UINT, UINT)
AFX_DEFAULT_VOID(OnShowWindow, BOOL, UINT)
AFX_DEFAULT_VOID(OnEnable, BOOL)
AFX_DEFAULT_VOID(OnActivate, UINT, CWnd*, BOOL)
AFX_DEFAULT_VOID(OnGetMinMaxInfo, MINMAXINFO*)
AFX_DEFAULT_VOID(OnWindowPosChanging, WINDOWPOS*)
AFX_DEFAULT_VOID(OnWindowPosChanged, WINDOWPOS*)
AFX_DEFAULT_HANDLER(LRESULT, OnNcHitTest, CPoint)
AFX_DEFAULT_VOID(OnContextMenu, CWnd*, CPoint)
AFX_DEFAULT_VOID(OnSysCommand, UINT, LPARAM)
AFX_DEFAULT_HANDLER(BOOL, OnEraseBkgnd, CDC*)
AFX_DEFAULT_VOID(OnNcLButtonDblClk, UINT, CPoint)
AFX_DEFAULT_VOID(OnActivateApp, BOOL, UINT)
AFX_DEFAULT_VOID(OnMouseLeave)
AFX_DEFAULT_HANDLER(HBRUSH, OnCtlColor, CDC*, CWnd*, UINT)
#undef AFX_DEFAULT_HANDLER
#undef AFX_DEFAULT_VOID

// ---------------------------------------------------------------- touch

LRESULT CWnd::OnTouchMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT count = LOWORD(wParam);
    HTOUCHINPUT handle = reinterpret_cast<HTOUCHINPUT>(lParam);
    std::vector<TOUCHINPUT> inputs(count);
    if (count && ::GetTouchInputInfo(handle, count, inputs.data(), sizeof(TOUCHINPUT)) &&
        OnTouchInputs(count, inputs.data()))
    {
        ::CloseTouchInputHandle(handle);
        return 0;
    }
    // Unused contacts go on to the default processing, which closes the handle.
    return Default();
}
