/*
 * Builds message-map entries, in which each macro expands to one braced initialiser of seven
 * values and a trailing comma, so entries can be listed one after another. The values are the
 * message, the notification code, the first and last id, a signature, the handler and, for a
 * registered message, the address of its number. The handler is first checked against a typedef
 * for its form and then cast to the generic AFX_PMSG, so afterwards the signature alone tells what
 * arguments and result it has. Command and notification handlers need a class derived from
 * CCmdTarget, the ON_WM_ ones a class derived from CWnd. ThisClass must name the class that owns
 * the map wherever an entry is expanded.
 */
#pragma once
// The message-map entries. Each form casts its handler to the exact type its message calls, so
// a handler of the wrong type does not compile (write the handler with the signature shown).
// Included by afxwin.h inside its declarations; not on its own.

// The handler as a generic member pointer, after the compiler has checked its type.
#define AFX_HANDLER(type, memberFxn) afx::MemberCast<AFX_PMSG>(static_cast<type>(&ThisClass::memberFxn))
// Casts in two steps. The inner cast, to the _W twin, compiles only if the handler's class derives
// from CWnd and its parameters and return type match exactly; the outer one then moves the pointer
// to CCmdTarget, the base that the generic form uses. A single cast straight to CCmdTarget would
// also accept a class that has no window: with the inner step, ON_WM_SIZE in a CDocument map does
// not compile. The twin's name is made by pasting, so AFX_PMSGW_uii looks for AFX_PMSGW_uii_W, and
// a type passed here must come from AFX_WND_TYPES.
#define AFX_WND_HANDLER(type, memberFxn)                                                                     \
    afx::MemberCast<AFX_PMSG>(static_cast<type>(static_cast<type##_W>(&ThisClass::memberFxn)))

// Member-pointer types of the handlers, on CCmdTarget (commands) and CWnd (window messages).
typedef void (CCmdTarget::*AFX_PMSG_v)();
// For ON_CONTROL_REFLECT_EX, whose handler must return a value because that answer decides whether
// the parent hears of the notification. BOOL is an int, so a handler declared with bool or void is
// refused by the cast. ON_CONTROL_REFLECT takes the void form above, and its signature value
// differs too: AfxSigCmd_v there, AfxSigCmd_b here.
typedef BOOL (CCmdTarget::*AFX_PMSG_b)();
// For the range forms ON_COMMAND_RANGE and ON_CONTROL_RANGE. One handler serves every id from
// first to last, both included, and the UINT tells it which one came: with a range of 100 to 109,
// choosing 104 calls it with 104. The ids are cut to 16 bits in the entry, so they must fit in a
// WORD; 0x10005 would be stored as 0x0005.
typedef void (CCmdTarget::*AFX_PMSG_u)(UINT);
// For ON_COMMAND_EX and ON_COMMAND_EX_RANGE, which share the signature AfxSigCmd_EX. The single
// form stores its id as both first and last, a range of one, so the handler is given the id in
// either case and can be moved between the two forms unchanged. As in the framework at large, TRUE
// ends the command's routing and FALSE lets it go on to the next handler.
typedef BOOL (CCmdTarget::*AFX_PMSG_bu)(UINT);
// For the update forms, single and range. Both use AfxSigCmdUI, since the CCmdUI object carries
// the id itself and a range handler needs no extra argument. These entries have the same message,
// WM_COMMAND, as the commands they update and differ only in the code, CN_UPDATE_COMMAND_UI
// against CN_COMMAND. One id can therefore have both entries in a map, and a search has to compare
// the code as well as the id.
typedef void (CCmdTarget::*AFX_PMSG_cmdui)(CCmdUI*);
// For ON_NOTIFY and ON_NOTIFY_REFLECT. The handler returns nothing: the message's result goes out
// through the LRESULT pointer. The NMHDR is often the head of a larger structure, which the
// handler casts to according to the code. Common control codes are negative numbers held as
// unsigned, and the entry keeps only their low 16 bits: NM_CLICK, which is -2, is stored as
// 0xFFFE. Whatever is compared with it has to be cut the same way.
typedef void (CCmdTarget::*AFX_PMSG_nv)(NMHDR*, LRESULT*);
// For ON_NOTIFY_REFLECT_EX only. The BOOL says whether the notification stops here and is separate
// from the message's result, which still goes through the LRESULT pointer; returning TRUE does not
// set it. No id is passed and the entry's ids are 0, because a reflected notification is about the
// control that receives it. WM_REFLECT_BASE is added to the message number, which keeps these
// entries apart from plain WM_NOTIFY ones for the window's own children.
typedef BOOL (CCmdTarget::*AFX_PMSG_nb)(NMHDR*, LRESULT*);
// For ON_NOTIFY_RANGE: the ON_NOTIFY shape with the control's id in front, so that one handler can
// tell apart the controls of a range. Changing an entry from ON_NOTIFY to the range form means
// adding this UINT to the handler, or the cast fails to compile.
typedef void (CCmdTarget::*AFX_PMSG_unv)(UINT, NMHDR*, LRESULT*);
// For ON_NOTIFY_EX and ON_NOTIFY_EX_RANGE. Unlike ON_NOTIFY, the single form passes the id too, so
// both share this type and AfxSigNotify_EX. A handler written for them does not fit
// ON_NOTIFY_REFLECT_EX, which has no UINT. FALSE lets the search for a handler go on, as with the
// command forms.
typedef BOOL (CCmdTarget::*AFX_PMSG_unb)(UINT, NMHDR*, LRESULT*);
// For ON_MESSAGE and ON_REGISTERED_MESSAGE, which hand over both parameters undecoded;
// CFrameWnd::OnSetMessageString and OnDropFiles have this shape. Write WPARAM and LPARAM exactly:
// a handler taking UINT and LONG matches in a 32-bit build but is refused in a 64-bit one, where
// the parameters are wider. A registered message gets its number only at run time, so its entry
// stores the variable's address, and that variable must live as long as the map.
typedef LRESULT (CCmdTarget::*AFX_PMSG_lwl)(WPARAM, LPARAM);

// Window handlers are CWnd members; each CCmdTarget type has its CWnd twin (_W).
#define AFX_WND_TYPES(name, ret, ...)                                                                        \
    typedef ret (CCmdTarget::*name)(__VA_ARGS__);                                                            \
    typedef ret (CWnd::*name##_W)(__VA_ARGS__);
// Each use makes two typedefs and needs no semicolon of its own. AFX_PMSGW_uii, for example,
// becomes void (CCmdTarget::*)(UINT, int, int), and AFX_PMSGW_uii_W the same on CWnd; with no
// arguments after the return type, as here, the parameter list is empty. The type only checks the
// handler, while the signature beside it in the ON_WM_ macro selects how the message is decoded.
// OnSetFocus and OnCaptureChanged share AFX_PMSGW_W but use AfxSig_v_W and AfxSig_v_W2, so a new
// entry needs both chosen to agree, which the compiler does not check.
AFX_WND_TYPES(AFX_PMSGW_v, void)
AFX_WND_TYPES(AFX_PMSGW_b, BOOL)
AFX_WND_TYPES(AFX_PMSGW_cs, int, LPCREATESTRUCT)
AFX_WND_TYPES(AFX_PMSGW_uii, void, UINT, int, int)
AFX_WND_TYPES(AFX_PMSGW_ii, void, int, int)
AFX_WND_TYPES(AFX_PMSGW_up, void, UINT_PTR)
AFX_WND_TYPES(AFX_PMSGW_W, void, CWnd*)
AFX_WND_TYPES(AFX_PMSGW_uuu, void, UINT, UINT, UINT)
AFX_WND_TYPES(AFX_PMSGW_up_p, void, UINT, CPoint)
AFX_WND_TYPES(AFX_PMSGW_usp, BOOL, UINT, short, CPoint)
AFX_WND_TYPES(AFX_PMSGW_Wuu, BOOL, CWnd*, UINT, UINT)
AFX_WND_TYPES(AFX_PMSGW_iWuu, int, CWnd*, UINT, UINT)
AFX_WND_TYPES(AFX_PMSGW_bu, void, BOOL, UINT)
AFX_WND_TYPES(AFX_PMSGW_bb, void, BOOL)
AFX_WND_TYPES(AFX_PMSGW_uWb, void, UINT, CWnd*, BOOL)
AFX_WND_TYPES(AFX_PMSGW_mmi, void, MINMAXINFO*)
AFX_WND_TYPES(AFX_PMSGW_wp, void, WINDOWPOS*)
AFX_WND_TYPES(AFX_PMSGW_lp, LRESULT, CPoint)
AFX_WND_TYPES(AFX_PMSGW_Wp, void, CWnd*, CPoint)
AFX_WND_TYPES(AFX_PMSGW_ul, void, UINT, LPARAM)
AFX_WND_TYPES(AFX_PMSGW_bD, BOOL, CDC*)
AFX_WND_TYPES(AFX_PMSGW_hDWu, HBRUSH, CDC*, CWnd*, UINT)
AFX_WND_TYPES(AFX_PMSGW_idis, void, int, LPDRAWITEMSTRUCT)
AFX_WND_TYPES(AFX_PMSGW_imis, void, int, LPMEASUREITEMSTRUCT)

// The map's one entry for every WM_CTLCOLOR... message, and the kinds the handler is told.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// ---------------------------------------------------------------- commands and updates

#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, AFX_HANDLER(AFX_PMSG_v, memberFxn),        \
     nullptr},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    {                                                                                                        \
        WM_COMMAND,     CN_COMMAND,      (WORD)(id),                                                         \
        (WORD)(idLast), AfxSigCmd_RANGE, AFX_HANDLER(AFX_PMSG_u, memberFxn),                                 \
        nullptr},
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, AFX_HANDLER(AFX_PMSG_bu, memberFxn),      \
     nullptr},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_EX, AFX_HANDLER(AFX_PMSG_bu, memberFxn),  \
     nullptr},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id),                                                           \
     (WORD)(id), AfxSigCmdUI,          AFX_HANDLER(AFX_PMSG_cmdui, memberFxn),                               \
     nullptr},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND,     CN_UPDATE_COMMAND_UI, (WORD)(id),                                                       \
     (WORD)(idLast), AfxSigCmdUI,          AFX_HANDLER(AFX_PMSG_cmdui, memberFxn),                           \
     nullptr},

// Control notifications through WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn)                                                                      \
    {WM_COMMAND, (WORD)(code), (WORD)(id), (WORD)(id), AfxSigCmd_v, AFX_HANDLER(AFX_PMSG_v, memberFxn),      \
     nullptr},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    {WM_COMMAND,     (WORD)(code),    (WORD)(id),                                                            \
     (WORD)(idLast), AfxSigCmd_RANGE, AFX_HANDLER(AFX_PMSG_u, memberFxn),                                    \
     nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// Notifications through WM_NOTIFY.
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    {WM_NOTIFY,  (WORD)(int)(code), (WORD)(id),                                                              \
     (WORD)(id), AfxSigNotify_v,    AFX_HANDLER(AFX_PMSG_nv, memberFxn),                                     \
     nullptr},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    {WM_NOTIFY,      (WORD)(int)(code),  (WORD)(id),                                                         \
     (WORD)(idLast), AfxSigNotify_RANGE, AFX_HANDLER(AFX_PMSG_unv, memberFxn),                               \
     nullptr},
#define ON_NOTIFY_EX(code, id, memberFxn)                                                                    \
    {WM_NOTIFY,  (WORD)(int)(code), (WORD)(id),                                                              \
     (WORD)(id), AfxSigNotify_EX,   AFX_HANDLER(AFX_PMSG_unb, memberFxn),                                    \
     nullptr},
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                                      \
    {WM_NOTIFY,      (WORD)(int)(code), (WORD)(id),                                                          \
     (WORD)(idLast), AfxSigNotify_EX,   AFX_HANDLER(AFX_PMSG_unb, memberFxn),                                \
     nullptr},

// Reflected to the control itself: the plain forms keep the notification from the parent, the
// _EX forms pass it on when the handler answers FALSE.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    {WM_COMMAND + WM_REFLECT_BASE,       (WORD)(code), 0, 0, AfxSigCmd_v,                                    \
     AFX_HANDLER(AFX_PMSG_v, memberFxn), nullptr},
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    {WM_COMMAND + WM_REFLECT_BASE,       (WORD)(code), 0, 0, AfxSigCmd_b,                                    \
     AFX_HANDLER(AFX_PMSG_b, memberFxn), nullptr},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    {WM_NOTIFY + WM_REFLECT_BASE,                                                                            \
     (WORD)(int)(code),                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigNotify_v,                                                                                         \
     AFX_HANDLER(AFX_PMSG_nv, memberFxn),                                                                    \
     nullptr},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    {WM_NOTIFY + WM_REFLECT_BASE,                                                                            \
     (WORD)(int)(code),                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigNotify_b,                                                                                         \
     AFX_HANDLER(AFX_PMSG_nb, memberFxn),                                                                    \
     nullptr},

// ---------------------------------------------------------------- window messages

#define ON_MESSAGE(message, memberFxn)                                                                       \
    {(UINT)(message), 0, 0, 0, AfxSig_l_w_l, AFX_HANDLER(AFX_PMSG_lwl, memberFxn), nullptr},
// The message number is read from the variable when the message arrives.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    {0xC000, 0, 0, 0, AfxSig_l_w_l, AFX_HANDLER(AFX_PMSG_lwl, memberFxn), &(nMessageVariable)},

#define AFX_ON_WM(message, sig, type, fxn) {message, 0, 0, 0, sig, AFX_WND_HANDLER(type, fxn), nullptr},
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_i_cs, AFX_PMSGW_cs, OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_v_v, AFX_PMSGW_v, OnDestroy)
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, AfxSig_v_v, AFX_PMSGW_v, OnNcDestroy)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_v_v, AFX_PMSGW_v, OnClose)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_v_v, AFX_PMSGW_v, OnPaint)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_v_u_ii, AFX_PMSGW_uii, OnSize)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_v_ii, AFX_PMSGW_ii, OnMove)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_v_up, AFX_PMSGW_up, OnTimer)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_v_W, AFX_PMSGW_W, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_v_W, AFX_PMSGW_W, OnKillFocus)
// The window that takes the capture comes in lParam.
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, AfxSig_v_W2, AFX_PMSGW_W, OnCaptureChanged)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_v_uuu, AFX_PMSGW_uuu, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_v_uuu, AFX_PMSGW_uuu, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, AfxSig_v_uuu, AFX_PMSGW_uuu, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_ON_WM(WM_SYSKEYUP, AfxSig_v_uuu, AFX_PMSGW_uuu, OnSysKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AfxSig_v_uuu, AFX_PMSGW_uuu, OnChar)
#define ON_WM_SYSCHAR() AFX_ON_WM(WM_SYSCHAR, AfxSig_v_uuu, AFX_PMSGW_uuu, OnSysChar)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_v_u_p, AFX_PMSGW_up_p, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_v_u_p, AFX_PMSGW_up_p, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_v_u_p, AFX_PMSGW_up_p, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_v_u_p, AFX_PMSGW_up_p, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_v_u_p, AFX_PMSGW_up_p, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_v_u_p, AFX_PMSGW_up_p, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_WM(WM_RBUTTONDBLCLK, AfxSig_v_u_p, AFX_PMSGW_up_p, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_ON_WM(WM_MBUTTONDOWN, AfxSig_v_u_p, AFX_PMSGW_up_p, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_WM(WM_MBUTTONUP, AfxSig_v_u_p, AFX_PMSGW_up_p, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_ON_WM(WM_MBUTTONDBLCLK, AfxSig_v_u_p, AFX_PMSGW_up_p, OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_b_u_s_p, AFX_PMSGW_usp, OnMouseWheel)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_b_W_uu, AFX_PMSGW_Wuu, OnSetCursor)
#define ON_WM_MOUSEACTIVATE() AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_i_W_uu, AFX_PMSGW_iWuu, OnMouseActivate)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_v_b_u, AFX_PMSGW_bu, OnShowWindow)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, AfxSig_v_b, AFX_PMSGW_bb, OnEnable)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_v_u_W_b, AFX_PMSGW_uWb, OnActivate)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_v_mmi, AFX_PMSGW_mmi, OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_v_wp, AFX_PMSGW_wp, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_v_wp, AFX_PMSGW_wp, OnWindowPosChanged)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_l_p, AFX_PMSGW_lp, OnNcHitTest)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, AfxSig_v_W_p, AFX_PMSGW_Wp, OnContextMenu)
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_v_u_l, AFX_PMSGW_ul, OnSysCommand)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_b_D, AFX_PMSGW_bD, OnEraseBkgnd)
#define ON_WM_NCLBUTTONDBLCLK() AFX_ON_WM(WM_NCLBUTTONDBLCLK, AfxSig_v_u_p, AFX_PMSGW_up_p, OnNcLButtonDblClk)
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, AfxSig_v_b_u, AFX_PMSGW_bu, OnActivateApp)
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AfxSig_v_v, AFX_PMSGW_v, OnMouseLeave)
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, AfxSig_hbr_D_W_u, AFX_PMSGW_hDWu, OnCtlColor)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, AfxSig_v_i_dis, AFX_PMSGW_idis, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_ON_WM(WM_MEASUREITEM, AfxSig_v_i_mis, AFX_PMSGW_imis, OnMeasureItem)
