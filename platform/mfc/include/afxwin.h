#pragma once
// The framework's window core: command targets with message maps, CWnd over the platform's
// windows, the thread and application objects with the message loop and idle work, the
// command line, the recent-file list and the profile in the registry.
//
// Windows and objects: each thread keeps a permanent map (HWND -> the CWnd that owns the window,
// attached when the window is created through CWnd, before its first message, or by
// SubclassWindow) and a temporary map (CWnd objects made by FromHandle for windows nobody owns;
// they are deleted at the thread's idle time, so a FromHandle result must not be kept).
//
// A message reaches a CWnd through AfxWndProc: WindowProc -> OnWndMsg (WM_COMMAND and WM_NOTIFY
// by command routing, the rest by the message map) -> DefWindowProc, the procedure the window
// had before (Default() repeats the current message there). Maps are searched in table order,
// first match wins, then the base class's map. A control's notification goes to the control
// first (OnChildNotify, the _REFLECT entries), then to the parent's map.
//
// Everything here runs on the thread that owns the windows.
#include "platform/mfc/include/afx.h"
#include "platform/mfc/include/afxcoll.h"
#include "platform/mfc/include/afxres.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The framework's private messages.
#define WM_QUERYAFXWNDPROC 0x0360
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_KICKIDLE 0x036A
#define WM_REFLECT_BASE 0xBC00
#define WM_SYSTIMER 0x0118

// Command notification codes.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT 0xFFFFFFFA
#define afx_msg

class CCmdUI;
class CWnd;
class CDataExchange;
class CScrollBar;
class CWinThread;
class CWinApp;
// CWnd::m_nFlags: a frame that stays drawn active while a popup of its own has the focus.
#define WF_STAYACTIVE 0x0020

class CFrameWnd;
class CDocManager;
class CDocTemplate;
class CDocument;
class CPrintDialog;
class CDC;
struct tagPDW;

// ---------------------------------------------------------------- small value types

class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x_, int y_) : POINT{x_, y_} {}
    CPoint(POINT p) : POINT(p) {}
    explicit CPoint(LPARAM lParam) : POINT{GET_X_LPARAM(lParam), (int)(SHORT)HIWORD(lParam)} {}
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    CPoint operator-(POINT p) const { return CPoint(x - p.x, y - p.y); }
};

class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
    CSize(SIZE s) : SIZE(s) {}
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
};

class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { *static_cast<RECT*>(this) = RECT{l, t, r, b}; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { SetRect(left + dx, top + dy, right + dx, bottom + dy); }
    void InflateRect(int dx, int dy) { SetRect(left - dx, top - dy, right + dx, bottom + dy); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // The common part, or all zeros and FALSE when there is none.
    BOOL IntersectRect(const RECT& a, const RECT& b)
    {
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) r.SetRectEmpty();
        *this = r;
        return !r.IsRectEmpty();
    }
    // The smallest rectangle holding both; an empty one counts for nothing. FALSE when the
    // result is empty (then all zeros).
    BOOL UnionRect(const RECT& a, const RECT& b)
    {
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) *this = rb.IsRectEmpty() ? CRect() : rb;
        else if (rb.IsRectEmpty()) *this = ra;
        else
            SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};

// ---------------------------------------------------------------- message maps

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CWnd::*AFX_PMSGW)();

// How a map entry's handler is called.
enum AfxSig : UINT_PTR
{
    AfxSig_end = 0,
    // commands and notifications
    AfxSigCmd_v,        // void ()
    AfxSigCmd_b,        // BOOL ()        the _REFLECT_EX control forms
    AfxSigCmd_RANGE,    // void (UINT)
    AfxSigCmd_EX,       // BOOL (UINT)
    AfxSigCmdUI,        // void (CCmdUI*)
    AfxSigNotify_v,     // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_RANGE, // void (UINT, NMHDR*, LRESULT*)
    AfxSigNotify_EX,    // BOOL (UINT, NMHDR*, LRESULT*)
    // window messages
    AfxSig_l_w_l,   // LRESULT (WPARAM, LPARAM)
    AfxSig_v_v,     // void ()
    AfxSig_b_v,     // BOOL ()
    AfxSig_i_cs,    // int (LPCREATESTRUCT)
    AfxSig_v_u_ii,  // void (UINT, int, int)        WM_SIZE
    AfxSig_v_ii,    // void (int, int)              WM_MOVE
    AfxSig_v_up,    // void (UINT_PTR)              WM_TIMER
    AfxSig_v_W,     // void (CWnd*)                 WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED
    AfxSig_v_uuu,   // void (UINT, UINT, UINT)      keys and characters
    AfxSig_v_u_p,   // void (UINT, CPoint)          mouse buttons and moves
    AfxSig_b_u_s_p, // BOOL (UINT, short, CPoint)   WM_MOUSEWHEEL
    AfxSig_b_W_uu,  // BOOL (CWnd*, UINT, UINT)     WM_SETCURSOR
    AfxSig_i_W_uu,  // int (CWnd*, UINT, UINT)      WM_MOUSEACTIVATE
    AfxSig_v_b_u,   // void (BOOL, UINT)            WM_SHOWWINDOW
    AfxSig_v_b,     // void (BOOL)                  WM_ENABLE
    AfxSig_v_u_W_b, // void (UINT, CWnd*, BOOL)     WM_ACTIVATE
    AfxSig_v_mmi,   // void (MINMAXINFO*)
    AfxSig_v_wp,    // void (WINDOWPOS*)
    AfxSig_l_p,     // LRESULT (CPoint)             WM_NCHITTEST
    AfxSig_v_W_p,   // void (CWnd*, CPoint)         WM_CONTEXTMENU
    AfxSig_v_W2,    // void (CWnd*) from lParam     WM_CAPTURECHANGED
    AfxSig_v_u_l,   // void (UINT, LPARAM)          WM_SYSCOMMAND
    AfxSig_b_D,     // BOOL (CDC*)                  WM_ERASEBKGND
    AfxSig_hbr_D_W_u, // HBRUSH (CDC*, CWnd*, UINT) WM_CTLCOLOR (every WM_CTLCOLOR... message)
    AfxSig_v_i_dis, // void (int, LPDRAWITEMSTRUCT)    WM_DRAWITEM
    AfxSig_v_i_mis, // void (int, LPMEASUREITEMSTRUCT) WM_MEASUREITEM
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;
    AFX_PMSG pfn;
    const UINT* pnRegistered; // ours: the variable of an ON_REGISTERED_MESSAGE
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What a notification handler receives through command routing.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled instead of calling the handler, to ask whether there is one.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                     \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                                   \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass; /* unused by an empty map */                            \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, nullptr                                                         \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

namespace afx
{
// One member-function pointer type to another of the same size: handlers are stored in one
// type and called back in their own (their types were checked where the entry was written).
template <typename To, typename From> inline To MemberCast(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
} // namespace afx

#include "platform/mfc/include/afxmsg.h"

// ---------------------------------------------------------------- command targets

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command, an update (nCode CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or a
    // notification (HIWORD(nCode) WM_NOTIFY, pExtra an AFX_NOTIFY) to this object's maps.
    // With handlerInfo, only says whether a handler exists (and which).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    friend class CWnd;

private:
    HCURSOR m_oldCursor = nullptr;
};

// The first entry of the table for the message, code and id (nID within the entry's range).
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT nMsg, UINT nCode,
                                                   UINT nID);

#include "platform/mfc/include/afxcmdui.h"

// ---------------------------------------------------------------- windows

// Registers (once) a class whose windows take their procedure from CWnd and returns its name,
// which stays valid for the process.
LPCWSTR AFXAPI AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                   HICON icon = nullptr);
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AFXAPI AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) {}
    // Destroys a window that is still attached (its object is going, so only CWnd's handlers
    // see the last messages).
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    // The framework's marks on the window object (WF_ bits).
    UINT m_nFlags = 0;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object that owns the window, or a temporary one (deleted at idle time); null for null.
    static CWnd* PASCAL FromHandle(HWND hwnd);
    // The owning object only; null for windows not attached on this thread.
    static CWnd* PASCAL FromHandlePermanent(HWND hwnd);
    // Deletes this thread's temporary objects.
    static void PASCAL DeleteTempMap();
    BOOL Attach(HWND hwnd);
    HWND Detach();

    // Creation through the framework: the object is attached and its procedure set before the
    // window's first message. FALSE when PreCreateWindow refuses or the window is not made.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // After WM_NCDESTROY, once the object is detached: frames delete themselves here.
    virtual void PostNcDestroy() {}

    // Takes over a window made elsewhere (a control of a dialog): its procedure becomes
    // AfxWndProc, the old one is called by Default().
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    virtual void PreSubclassWindow() {}
    virtual WNDPROC* GetSuperWndProcAddr() { return &m_pfnSuper; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The current message, handled by the window's previous procedure.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Pre-translates from the message's window up through its parents to `stop` (included);
    // TRUE as soon as one of them answers TRUE.
    static BOOL PASCAL WalkPreTranslateTree(HWND stop, MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A parent's WM_COMMAND or WM_NOTIFY from this control, offered here first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL PASCAL ReflectLastMsg(HWND child, LRESULT* result = nullptr);

    // The message to each child (and, deep, their children): windows of this thread's objects
    // directly through their WindowProc, others by SendMessage unless onlyPermanent.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                  BOOL onlyPermanent = FALSE);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetTopLevelParent() const;
    // Frames (afxframe.h): the nearest frame above the window, and the outermost one.
    virtual BOOL IsFrameWnd() const { return FALSE; }
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : nullptr; }
    DWORD GetStyle() const { return (DWORD)::GetWindowLongW(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongW(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
    }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)r, 2); }
    void ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)r, 2); }
    void ScrollWindow(int dx, int dy, LPCRECT scroll = nullptr, LPCRECT clip = nullptr)
    {
        ::ScrollWindow(m_hWnd, dx, dy, scroll, clip);
    }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* PASCAL GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    BOOL IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

    // Dialog data and items (afxdialog.h): UpdateData runs DoDataExchange in one direction and
    // answers FALSE when an exchange failed (the user has been told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange*) {}
    void SetDlgItemText(int id, LPCWSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    // The id of the checked button among first..last; 0 for none.
    int GetCheckedRadioButton(int first, int last) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
    }
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
    }
    // The control that stands for the window's own bar (SB_HORZ, SB_VERT), as a splitter's
    // shared bar does for its panes; null when the window uses its own bars.
    virtual CScrollBar* GetScrollBarCtrl(int bar) const
    {
        (void)bar;
        return nullptr;
    }
    // WM_TOUCH's contacts, read and closed by the framework around the call; TRUE when the
    // window used them. The base uses none.
    virtual BOOL OnTouchInputs(UINT count, PTOUCHINPUT inputs)
    {
        (void)count, (void)inputs;
        return FALSE;
    }
    // The window's own scroll bars (SB_HORZ, SB_VERT).
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
    }
    void GetScrollRange(int bar, int* minPos, int* maxPos) const;
    int GetScrollLimit(int bar) const;

    // Handlers of the ON_WM_ forms: each by default gives the message to Default().
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnTouchMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnLButtonUp(UINT flags, CPoint p);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    afx_msg void OnRButtonDown(UINT flags, CPoint p);
    afx_msg void OnRButtonUp(UINT flags, CPoint p);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint p);
    afx_msg void OnMButtonDown(UINT flags, CPoint p);
    afx_msg void OnMButtonUp(UINT flags, CPoint p);
    afx_msg void OnMButtonDblClk(UINT flags, CPoint p);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg LRESULT OnNcHitTest(CPoint p);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint p);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint p);
    // active: this thread's application gains (TRUE) or loses the user; thread: the other one.
    afx_msg void OnActivateApp(BOOL active, UINT thread);
    // After TrackMouseEvent(TME_LEAVE): the pointer left the window.
    afx_msg void OnMouseLeave();
    // nCtlColor is one of CTLCOLOR_MSGBOX ... CTLCOLOR_STATIC, by the message that came.
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT nCtlColor);
    // Owner-drawn controls: by default the control's own object (when it has one) draws or
    // measures through its OnChildNotify; otherwise Default().
    afx_msg void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT item);
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);

    WNDPROC m_pfnSuper = nullptr;
    HWND m_hWndOwner = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // Restores the previous procedure, detaches and calls PostNcDestroy.
    void FinishNcDestroy();
    BOOL DispatchWindowMessage(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* result);
    friend LRESULT AFXAPI AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
};

// ---------------------------------------------------------------- threads and the application

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = FALSE;
    MSG m_msgCur{};

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance();
    // The message loop: pumps until WM_QUIT, running OnIdle(0, 1, ...) whenever the queue is
    // empty after an idle-worthy message, until OnIdle answers FALSE. Returns ExitInstance().
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    // 0: command-UI updates of the main window and its descendants (WM_IDLEUPDATECMDUI), then
    // TRUE; 1 and on: the temporary handle maps are freed, then FALSE.
    virtual BOOL OnIdle(LONG count);
    // Whether the message restarts the idle count: not WM_PAINT, the caret's timer, or a mouse
    // move to the point of the previous one.
    virtual BOOL IsIdleMessage(MSG* msg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // A CException that reaches a window procedure: reported, and -1 for WM_CREATE.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* msg);

private:
    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};

// What the command line asked for.
class CCommandLineInfo : public CObject
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1,
        RestartByRestartManager
    };
    CCommandLineInfo() = default;

    // One argument: flag TRUE when it started with '/' or '-' (given without it).
    virtual void ParseParam(LPCWSTR param, BOOL flag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bRegisterPerUser = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    // The restart manager's identifier of the session that started the program (empty here).
    CString m_strRestartIdentifier;

private:
    void ParseFlag(LPCWSTR flag);
    void ParseLast(BOOL last);
};

// The most recently used files, newest first, kept in the profile as "File1", "File2"...
// of one section. A path already in the list moves to the top; paths compare without regard
// to ASCII case and separator.
class CRecentFileList
{
public:
    CRecentFileList(UINT start, LPCWSTR section, LPCWSTR entryFormat, int size, int maxDisplayLength = 30);
    virtual ~CRecentFileList() = default;
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    CString& operator[](int index);
    virtual void Add(LPCWSTR path);
    // The application's user model id names the jump list on Windows; kept for the call.
    virtual void Add(LPCWSTR path, LPCWSTR appUserModelId);
    virtual void Remove(int index);
    virtual void ReadList();
    virtual void WriteList();
    // The name shown in a menu: the file name when the path is longer than the display length.
    virtual BOOL GetDisplayName(CString& name, int index, LPCWSTR currentDirectory,
                                int currentDirectoryLength, BOOL atLeastName = TRUE) const;

    int m_nSize;
    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
};

#define AFX_RESTART_MANAGER_SUPPORT_ALL_ASPECTS 0x003F

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszExeName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    LPCWSTR m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CRecentFileList* m_pRecentFileList = nullptr;

    // What the session's restart manager may do for the application (AFX_RESTART_MANAGER_*);
    // kept for the program's settings, there being no restart manager here.
    DWORD m_dwRestartManagerSupportFlags = 0;
    // The application user model id (recent-file lists and desktop entries carry it).
    void SetAppID(LPCWSTR appId) { m_strAppID = appId ? appId : u""; }
    LPCWSTR GetAppID() const { return m_strAppID; }
    // Whether documents show as separate task-bar entries; the desktop shows frames only.
    BOOL EnableTaskbarInteraction(BOOL enable = TRUE)
    {
        m_bTaskbarInteraction = enable;
        return TRUE;
    }
    BOOL IsTaskbarInteractionEnabled() const { return m_bTaskbarInteraction; }

    virtual BOOL InitApplication() { return TRUE; }
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;

    // The profile lives under HKEY_CURRENT_USER\Software\<key>\<profile name>; the profile name
    // becomes the application's name.
    void SetRegistryKey(LPCWSTR key);
    void SetRegistryKey(UINT stringId);
    // The application's key (created when missing) or its section's; null without a registry
    // key. The caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCWSTR section);
    virtual UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    virtual CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    // A copy in *data (delete[] it); FALSE when missing.
    virtual BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes);
    virtual BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    // A null entry deletes the section, a null value the entry.
    virtual BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    virtual BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes);

    // The recent-file list of `maxMru` entries read from the profile.
    void LoadStdProfileSettings(UINT maxMru = 4);
    virtual void AddToRecentFileList(LPCWSTR path);
    // Each argument of the command line (m_lpCmdLine, split as the shell splits it) to
    // info.ParseParam.
    void ParseCommandLine(CCommandLineInfo& info);

    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCWSTR name) const { return ::LoadCursorW(nullptr, name); }

    // Documents (afxdoc.h): the templates are kept by the document manager, made with the first
    // template added and owned by the application.
    CDocManager* m_pDocManager = nullptr;
    void AddDocTemplate(CDocTemplate* tmpl);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCWSTR path);
    virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL addToMru);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    // New, Open, Print (hidden, then closed), Print To, Register, Unregister, as parsed; FALSE
    // when the program should end (nothing opened, or a registration done).
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // The templates' file types in the per-user file registry (no elevation), and their removal.
    void RegisterShellFileTypes(BOOL compat = FALSE);
    void UnregisterShellFileTypes();
    void EnableShellOpen() {}
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFile,
                                  CDocTemplate* tmpl);

    // Closing the application: every modified document is offered for saving (FALSE when the
    // user cancelled), then every document is closed.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    // The printer settings of the application (owned blocks of GlobalAlloc): the device mode
    // and the device names, filled from the default printer on first use.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // Fills the print dialog's device blocks with the application's (FALSE when there is no
    // printer).
    BOOL GetPrinterDeviceDefaults(tagPDW* pd);
    // Brings the application's printer up to date with the spooler: forced, or with none chosen
    // yet, the default printer's blocks are taken; a chosen default printer follows a changed
    // default; a chosen printer gone from the spooler's list gives way to the default (none
    // when there is no printer at all).
    void UpdatePrinterSelection(BOOL forceDefaults);
    // Runs the dialog on the application's settings and keeps what the user chose.
    virtual INT_PTR DoPrintDialog(CPrintDialog* dialog);
    void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld = TRUE);
    BOOL CreatePrinterDC(CDC& dc);
    // Whether a hidden print from the command line is running (the frame closes afterwards).
    BOOL m_bPrintingFromShell = FALSE;
    // How many pages the print preview shows side by side; the views' print preparation sets it.
    UINT m_nNumPreviewPages = 0;
    // Hides the main window and the top-level windows it owns, and puts it at the bottom of the
    // z-order without activating anything, for an application that closes its documents next
    // or stays alive for its OLE clients.
    void HideApplication();
    // The open documents of every template; 0 without a document manager.
    int GetOpenDocumentCount();

    // The executable's name, and the application's when none was given: the string
    // AFX_IDS_APP_TITLE, else the executable's name.
    void FillNames();

private:
    void SetText(CString& owner, LPCWSTR& pointer, LPCWSTR text);
    CString m_strAppName, m_strExeName, m_strRegistryKey, m_strProfileName;
    CString m_strAppID;
    BOOL m_bTaskbarInteraction = TRUE;
    std::u16string m_cmdLine;
};

// The thread's application (the one CWinApp of the process), thread object and main window.
CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
HINSTANCE AFXAPI AfxGetInstanceHandle();
// The module resources are loaded from: the one AfxSetResourceHandle chose, else the
// application's. One handle for the whole process: changing it changes it for every thread.
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE resource);
// The module that holds the resource: the current resource module first, then the extension
// libraries (application libraries before system ones, each kind newest first); the current
// resource module when none has it.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// ---------------------------------------------------------------- extension libraries

class COleObjectFactory;

// What a library that extends the framework records of itself at load: its module, the module
// its resources are in, and its run-time classes. Run-time classes here register into one
// process-wide list as they are built (AFX_CLASSINIT), so the library's are found whether or not
// it joins the chain; pFirstSharedClass stays null.
struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
    CRuntimeClass* pFirstSharedClass = nullptr;
    COleObjectFactory* pFirstSharedFactory = nullptr;
};

// Records the module in state. FALSE for a null module (the library must then refuse to load);
// TRUE, changing nothing, for a state already initialised.
BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Deletes every library of the chain made for the module, for the library's unload; bAll
// changes nothing here (there are no per-thread copies to spare).
void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One library in the process's chain of extension libraries, which resource searches walk
// (AfxFindResourceHandle, CString::LoadString). Made with new at the library's load; the chain
// holds it until AfxTermExtensionModule deletes it. The chain is guarded, so libraries may join
// and leave from any thread.
class CDynLinkLibrary : public CCmdTarget
{
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    // Joins the chain at its head; bSystem marks a library of the framework itself, searched
    // after the application's libraries.
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    // Leaves the chain.
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    // The chain's first library, and the next of this one; the chain may change as soon as
    // the caller lets go of it, so walk it only where no library loads or unloads.
    static CDynLinkLibrary* PASCAL GetFirst();
    CDynLinkLibrary* GetNext() const { return m_pNextDLL; }

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;

private:
    CDynLinkLibrary* m_pNextDLL = nullptr;
    friend HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR, LPCWSTR);
    friend void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE&, BOOL);
};
LPCWSTR AFXAPI AfxGetAppName();
// Start-up of the program: fills the application from the arguments, then InitApplication,
// InitInstance and Run (ExitInstance when InitInstance fails). The process's exit code.
int AFXAPI AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCmd);
// Shows a message box owned by the main window; the string-resource form loads its text.
int AFXAPI AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AFXAPI AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);
void AFXAPI AfxPostQuitMessage(int exitCode);

// The OLE server's hold on the application: each lock stands for an object a client still uses;
// the application may exit when none is left and the user does not control it.
void AFXAPI AfxOleLockApp();
void AFXAPI AfxOleUnlockApp();
BOOL AFXAPI AfxOleCanExitApp();
void AFXAPI AfxOleSetUserCtrl(BOOL userCtrl);
BOOL AFXAPI AfxOleGetUserCtrl();

// The GDI wrappers (CDC, CBrush, CFont, CBitmap).
#include "platform/mfc/include/afxgdi.h"

// Dialogs and data exchange; the standard control wrappers.
#include "platform/mfc/include/afxdialog.h"
#include "platform/mfc/include/afxctrls.h"

// Frames, documents and views; the common dialogs; printing and preview.
#include "platform/mfc/include/afxframe.h"
#include "platform/mfc/include/afxdoc.h"
#include "platform/mfc/include/afxview.h"
#include "platform/mfc/include/afxdlgs.h"
#include "platform/mfc/include/afxprint.h"
