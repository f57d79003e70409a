// Dialogs: templates from the resource tables, dialog units, creation, the modal loop, the
// dialog class's default procedure, the item helpers, and message boxes shown as dialogs.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/src/user_internal.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace user
{
namespace dlg
{

// What a dialog keeps beside its window; shared with a modal loop, which outlives the window.
struct Dialog
{
    HFONT font = nullptr; // owned: made from the template's face and size
    int baseX = 6;        // average character width and height of the font, pixels
    int baseY = 13;
    int templateId = 0;
    int defId = 0;        // DM_SETDEFID's id (0: none)
    // Control to focus when the dialog becomes active again. It is a bare handle that may outlive
    // its window, so users check it with IsWindow first.
    HWND savedFocus = nullptr;
    bool modal = false;
    // Set by EndDialog, possibly as early as WM_INITDIALOG, before the modal loop has started.
    bool ended = false;
    // Meaningful only once ended is true.
    INT_PTR result = 0;
    // Runs when the last holder lets go, so the font lasts as long as anyone still works with the
    // Dialog.
    ~Dialog()
    {
        if (font) DeleteObject(font);
    }
};

// Guards the map alone; the fields of a Dialog are read and written without it.
std::mutex g_dialogLock;
std::map<HWND, std::shared_ptr<Dialog>>& Dialogs()
{
    // Allocated once and never freed, so the map stays usable while other static objects are
    // destroyed at exit.
    static auto* dialogs = new std::map<HWND, std::shared_ptr<Dialog>>;
    return *dialogs;
}

// Hands out a shared reference, so the Dialog stays alive for the caller even if WM_NCDESTROY
// removes the entry meanwhile. Null means the window is no dialog, is still being created or is
// already gone.
std::shared_ptr<Dialog> DialogOf(HWND hwnd)
{
    std::lock_guard<std::mutex> hold(g_dialogLock);
    auto it = Dialogs().find(hwnd);
    return it == Dialogs().end() ? nullptr : it->second;
}

// The hook and its context belong together and are set as a pair by PlatformSetModalIdleHook; a
// null hook means no idle work.
PLATFORM_MODAL_IDLE_PROC g_idle = nullptr;
void* g_idleContext = nullptr;

constexpr LPCWSTR kDialogClass = u"#32770";

// v * num / den, rounded to nearest, in 64 bits.
int Scale(int v, int num, int den)
{
    // Half the divisor is added away from zero because integer division truncates: 8 points at
    // 96/72 give (768 + 36) / 72 = 11, and -8 gives -11. The wide product keeps v * num from
    // overflowing.
    long long p = (long long)v * num;
    return (int)((p >= 0 ? p + den / 2 : p - den / 2) / den);
}

// The font's average width (of the 52 Latin letters, as Windows measures it) and height.
void Measure(HFONT font, int* cx, int* cy)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
    static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    TEXTMETRICW tm{};
    // The zeroed structures let a failed call fall back to 6 by 13. The width is rounded to
    // nearest by halving last: an extent of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7 for an
    // average of 6.5.
    GetTextExtentPoint32W(dc, kLetters, 52, &size);
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    *cx = size.cx > 0 ? (int)((size.cx / 26 + 1) / 2) : 6;
    *cy = tm.tmHeight > 0 ? (int)tm.tmHeight : 13;
}

RECT ToPixels(const Dialog& d, int x, int y, int cx, int cy)
{
    // Right and bottom are scaled as positions, not as sizes, so touching controls share an edge.
    // With baseX 6, x 1 and cx 1 run from 2 to 3, where a neighbour at unit 2 begins; a width
    // scaled alone would be 2 and overlap it.
    return RECT{Scale(x, d.baseX, 4), Scale(y, d.baseY, 8), Scale(x + cx, d.baseX, 4), Scale(y + cy, d.baseY, 8)};
}

// The height the row layout gives a control of this class and style, in dialog units.
short RowHeight(LPCWSTR cls, DWORD style)
{
    // An atom is no readable string, so it gets a fixed height before the name is copied.
    if (IS_INTRESOURCE(cls)) return 14;
    std::u16string c(cls);
    for (char16_t& ch : c)
        if (ch >= u'A' && ch <= u'Z') ch = (char16_t)(ch + 32);
    if (c == u"static") return 8;
    if (c == u"combobox") return 12;
    if (c == u"listbox" || c == u"syslistview32" || c == u"systreeview32") return 48;
    if (c == u"button")
    {
        DWORD type = style & BS_TYPEMASK;
        // Push buttons get the taller row; check boxes, radio buttons and the other types get 10.
        return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) ? 14 : 10;
    }
    return 12;
}

// Takes the first child in window order that has the default style. Zero means none, and
// DialogFocusChanged then falls back to IDOK.
int DefaultFromButtons(HWND dialog)
{
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ctl::IsClass(c, WC_BUTTONW) && (ctl::StyleOf(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(c);
    return 0;
}

// Builds the window hidden, then its controls, then calls the dialog procedure with WM_INITDIALOG,
// and only then shows it if the template asks. Returns null if a window cannot be made or the
// procedure destroyed the dialog. A modal dialog is left for RunModal to show and destroy.
HWND Create(HINSTANCE instance, LPCDLGTEMPLATEW t, HWND parent, DLGPROC proc, LPARAM param, int templateId, bool modal)
{
    if (!t || (t->count > 0 && !t->items)) return Fail(ERROR_INVALID_PARAMETER, (HWND) nullptr);
    auto d = std::make_shared<Dialog>();
    d->templateId = templateId;
    d->modal = modal;
    WORD points = t->pointSize ? t->pointSize : 8;
    // A negative height asks for character height rather than cell height; the default of 8 points
    // becomes -11.
    d->font = CreateFontW(-Scale(points, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                          t->fontFace ? t->fontFace : u"MS Shell Dlg");
    // Must come before any ToPixels call, since every position below is scaled by these two
    // values.
    Measure(d->font, &d->baseX, &d->baseY);

    // Held back until the controls exist and WM_INITDIALOG has run, so the dialog does not appear
    // half built.
    DWORD style = t->style & ~WS_VISIBLE;
    DWORD exStyle = t->exStyle;
    bool child = (style & (DS_CONTROL | WS_CHILD)) != 0;
    if (style & DS_CONTROL)
    {
        // A page inside another dialog: a plain child the parent's dialog manager walks into.
        style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_POPUP)) | WS_CHILD;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    RECT client = ToPixels(*d, t->x, t->y, t->cx, t->cy);
    RECT frame = client;
    // The template's size is that of the client area. The styles are already adjusted here, so a
    // DS_CONTROL page is not given room for a caption it has lost.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int w = Width(frame), h = Height(frame);
    int x = frame.left, y = frame.top;
    if (!child)
    {
        // Centred over the owner, or on the work area without one.
        RECT over{};
        // The parent may be a control deep inside a window; centring uses its top-level window.
        HWND top = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
        if (!top || !GetWindowRect(top, &over)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
        // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
        x = over.left + (Width(over) - w) / 2;
        y = over.top + (Height(over) - h) / 2;
    }
    // A catalogued template's texts come in the thread's interface language (user_dlgtext.h).
    const bool translate = PlatformIsCataloguedDialog(t);
    auto shown = [translate](LPCWSTR text) -> LPCWSTR { return !text ? u"" : translate ? PlatformDialogText(text) : text; };
    LPCWSTR caption = shown(t->caption);
    // Messages sent during this call reach DefDlgProcW before the Dialog is in the map and before
    // a procedure is set, which is why that function checks for both.
    HWND hwnd = CreateWindowExW(exStyle, kDialogClass, caption, style, x, y, w, h, parent,
                                nullptr, instance, nullptr);
    if (!hwnd) return nullptr;
    {
        std::lock_guard<std::mutex> hold(g_dialogLock);
        Dialogs()[hwnd] = d;
    }
    SendMessageW(hwnd, WM_SETFONT, (WPARAM)d->font, FALSE);

    // Items with neither width nor height are stacked in rows from here on, in dialog units.
    short rowY = 7;
    for (int i = 0; i < t->count; ++i)
    {
        const PLATFORM_DLGITEM& it = t->items[i];
        short ix = it.x, iy = it.y, icx = it.cx, icy = it.cy;
        if (icx == 0 && icy == 0)
        {
            ix = 7;
            iy = rowY;
            // Leaves 7 units free on both sides: a template 200 wide gives a control 186 wide.
            icx = (short)std::max(8, t->cx - 14);
            icy = RowHeight(it.className, it.style);
        }
        // Items with a place of their own push the next row down too, but never back up. A static
        // text at row 7, 8 high, puts the next row at 7 + 8 + 4 = 19.
        rowY = (short)std::max<int>(rowY, iy + icy + 4);
        RECT r = ToPixels(*d, ix, iy, icx, icy);
        // Each item becomes a visible child whatever its own style says; WS_POPUP goes because it
        // contradicts WS_CHILD.
        DWORD itemStyle = (it.style | WS_CHILD | WS_VISIBLE) & ~WS_POPUP;
        // A drop-down combo's height is that of its open list.
        if (!IS_INTRESOURCE(it.className) && ctl::IsClassName(it.className, WC_COMBOBOXW) && (itemStyle & 3) != CBS_SIMPLE)
            r.bottom = r.top + std::max<LONG>(Height(r), 100);
        HWND c = CreateWindowExW(it.exStyle | WS_EX_NOPARENTNOTIFY, it.className, shown(it.text), itemStyle,
                                 r.left, r.top, Width(r), Height(r), hwnd, (HMENU)(INT_PTR)it.id, instance, nullptr);
        if (!c)
        {
            // A dialog without one of its controls would answer for a control it does not have.
            DWORD error = GetLastError();
            // The error was read first because destroying the window may change it. This also
            // removes the controls made so far and, through WM_NCDESTROY, the map entry.
            DestroyWindow(hwnd);
            return Fail(error ? error : ERROR_CANNOT_FIND_WND_CLASS, (HWND) nullptr);
        }
        SendMessageW(c, WM_SETFONT, (WPARAM)d->font, FALSE);
    }
    d->defId = DefaultFromButtons(hwnd);
    // Set only after the controls exist, so the procedure finds them all in place and sees nothing
    // of their creation.
    SetWindowLongPtrW(hwnd, DWLP_DLGPROC, (LONG_PTR)proc);
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    LRESULT focus = SendMessageW(hwnd, WM_INITDIALOG, (WPARAM)first, param);
    // The procedure may have destroyed the dialog while initialising.
    if (!IsWindow(hwnd)) return nullptr;
    if (focus)
    {
        // Asked again, because the procedure may have hidden, disabled or added controls since the
        // first lookup.
        first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        // A dialog not yet visible cannot take the focus now; WM_ACTIVATE picks this control up
        // when RunModal shows it.
        if (first) d->savedFocus = first;
    }
    if (t->style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    if (focus && first && IsWindowVisible(hwnd)) SendMessageW(hwnd, WM_NEXTDLGCTL, (WPARAM)first, TRUE);
    return hwnd;
}

LPCDLGTEMPLATEW FindTemplate(HINSTANCE instance, LPCWSTR name)
{
    HRSRC res = FindResourceW((HMODULE)instance, name, RT_DIALOG);
    if (!res) return nullptr;
    // A dialog resource's bytes are exactly one template table.
    if (SizeofResource((HMODULE)instance, res) != sizeof(PLATFORM_DLGTEMPLATE))
        return Fail(ERROR_RESOURCE_DATA_NOT_FOUND, (LPCDLGTEMPLATEW) nullptr);
    return static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource((HMODULE)instance, res)));
}

// Disables the owner, pumps messages until the dialog ends, then restores the owner, its
// activation and its focus before destroying the dialog. That order has to be kept, or another
// window could be activated in between.
INT_PTR RunModal(HWND hwnd, HWND owner, HWND hadFocus)
{
    std::shared_ptr<Dialog> d = DialogOf(hwnd);
    HWND ownerTop = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    // Focus is given back only within the owner's window; a control elsewhere is forgotten.
    if (hadFocus && !(ownerTop && (hadFocus == ownerTop || IsChild(ownerTop, hadFocus)))) hadFocus = nullptr;
    // Only an owner that was enabled is enabled again, so a dialog opened over an already disabled
    // owner leaves it disabled for the outer loop.
    bool reenable = ownerTop && IsWindowEnabled(ownerTop);
    if (reenable) EnableWindow(ownerTop, FALSE);
    // If WM_INITDIALOG already called EndDialog, the dialog is never shown by this function, the
    // loop is skipped and the result returned at once.
    if (!d->ended)
    {
        ShowWindow(hwnd, SW_SHOW);
        SetActiveWindow(hwnd);
    }
    MSG m;
    bool quit = false;
    while (!d->ended && IsWindow(hwnd))
    {
        // Peeking instead of waiting gives the idle hook its turn whenever the queue is empty.
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        {
            if (d->ended) break;
            // A true answer means there is more idle work, so the queue is checked again before
            // the next round.
            if (g_idle && g_idle(hwnd, g_idleContext)) continue;
            // The hook may have ended or destroyed the dialog; waiting without this check could
            // sleep with nothing left to wait for.
            if (d->ended || !IsWindow(hwnd)) break;
            WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT)
        {
            // The quit belongs to the loop below this one.
            quit = true;
            PostQuitMessage((int)m.wParam);
            break;
        }
        PlatformModalLoopMessage(hwnd, &m);
    }
    // The owner comes back before the dialog goes, so activation returns to it.
    if (reenable) EnableWindow(ownerTop, TRUE);
    // Only when the dialog is still the active window, so a user who has moved to another window
    // is not pulled back.
    if (ownerTop && IsWindow(ownerTop) && GetActiveWindow() == hwnd) SetActiveWindow(ownerTop);
    // Activation gives the owner itself the focus; the user goes on where they were.
    if (hadFocus && IsWindow(hadFocus) && GetActiveWindow() == ownerTop && GetFocus() != hadFocus &&
        IsWindowVisible(hadFocus) && IsWindowEnabled(hadFocus))
        SetFocus(hadFocus);
    RECT place{};
    // Place and visibility must be read before the window is destroyed.
    const bool wasShown = IsWindow(hwnd) && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &place);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    // The pointer that rested on the dialog now rests on what lay beneath it, which hears of it
    // by a move at that place, as from any window that comes or goes under the pointer: its
    // hover state is right before the user's next click there.
    const POINT at = CursorPos();
    if (wasShown && at.x >= place.left && at.x < place.right && at.y >= place.top && at.y < place.bottom)
        if (HWND under = WindowFromPoint(at); under && FindOwn(under)) PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
    // An ended dialog gives its own result, a quit gives 0, and a window destroyed without
    // EndDialog gives -1.
    return d->ended ? d->result : (quit ? 0 : -1);
}

void SetDefaultButton(HWND dialog, HWND button, bool isDefault)
{
    if (!button || !ctl::IsClass(button, WC_BUTTONW)) return;
    DWORD type = ctl::StyleOf(button) & BS_TYPEMASK;
    // Only push buttons swap styles; a check box or group box would turn into a different kind of
    // control.
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return;
    // A button that already looks right gets no message, which spares it a redraw.
    if ((type == BS_DEFPUSHBUTTON) != isDefault)
        SendMessageW(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    (void)dialog;
}

HWND DialogParentOf(HWND control)
{
    // Walk up through DS_CONTROL pages (and the tab controls that host them) to the dialog that
    // handles the keys; a page in a window that is no dialog gives that window.
    HWND parent = GetParent(control);
    HWND dialog = parent ? ctl::KeyDialogOf(parent) : nullptr;
    // Climbs only from a child marked WS_EX_CONTROLPARENT, as Create marks DS_CONTROL pages, and
    // stops at the first window that is not such a page or has no parent.
    while (dialog && (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && GetParent(dialog) &&
           (ctl::StyleOf(dialog) & WS_CHILD))
        dialog = GetParent(dialog);
    return dialog;
}

} // namespace dlg

namespace ctl
{

// Compares without regard to case, for ASCII letters only. Both arguments must be real strings,
// not atoms. It stops at the first difference, so it never reads past the end of the shorter name.
bool IsClassName(LPCWSTR a, LPCWSTR b)
{
    for (int i = 0;; ++i)
    {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = (char16_t)(x + 32);
        if (y >= u'A' && y <= u'Z') y = (char16_t)(y + 32);
        if (x != y) return false;
        if (!x) return true;
    }
}

void DialogFocusChanged(HWND control)
{
    HWND dialog = dlg::DialogParentOf(control);
    std::shared_ptr<dlg::Dialog> d = dialog ? dlg::DialogOf(dialog) : nullptr;
    if (!d) return;
    UINT code = (UINT)SendMessageW(control, WM_GETDLGCODE, 0, 0);
    bool push = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    // The default look follows a focused push button, and goes back to the dialog's default
    // button when the focus leaves the push buttons.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    {
        // With OK as default and the focus on Cancel, Cancel looks default and OK does not; moving
        // on to an edit field gives the look back to OK. The stored defId does not change.
        bool isDefault = push ? c == control : GetDlgCtrlID(c) == (d->defId ? d->defId : IDOK);
        dlg::SetDefaultButton(dialog, c, isDefault);
    }
    d->savedFocus = control;
}

void RegisterDialog()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A global class can be created from any module, which Create needs because it passes the
    // caller's instance.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &DefDlgProcW;
    // Room for the DWLP_ slots, where the dialog procedure and its message result are kept.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = dlg::kDialogClass;
    RegisterClassExW(&wc);
}

} // namespace ctl
} // namespace user

using namespace user;
using namespace user::dlg;

HWND WINAPI CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc,
                                       LPARAM param)
{
    // There is no resource name here, so the template id is 0.
    return Create(instance, tmpl, parent, proc, param, 0, false);
}

HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    LPCDLGTEMPLATEW t = FindTemplate(instance, templateName);
    if (!t) return nullptr;
    // Only a numeric name can serve as the id; a string name is recorded as 0.
    return Create(instance, t, parent, proc, param, IS_INTRESOURCE(templateName) ? (int)(ULONG_PTR)templateName : 0,
                  false);
}

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND owner, DLGPROC proc,
                                       LPARAM param)
{
    // Null is a valid owner, but a handle to a window that is gone is refused before anything is
    // created.
    if (owner && !IsWindow(owner)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (INT_PTR)-1);
    HWND hadFocus = GetFocus(); // before the dialog takes it
    HWND hwnd = Create(instance, tmpl, owner, proc, param, 0, true);
    return hwnd ? RunModal(hwnd, owner, hadFocus) : -1;
}

INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    if (owner && !IsWindow(owner)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (INT_PTR)-1);
    LPCDLGTEMPLATEW t = FindTemplate(instance, templateName);
    if (!t) return -1;
    HWND hadFocus = GetFocus();
    HWND hwnd =
        Create(instance, t, owner, proc, param, IS_INTRESOURCE(templateName) ? (int)(ULONG_PTR)templateName : 0, true);
    return hwnd ? RunModal(hwnd, owner, hadFocus) : -1;
}

// Only marks the dialog as finished. RunModal destroys a modal one once its loop sees the mark; a
// modeless one is hidden and remains until its creator destroys it.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result)
{
    std::shared_ptr<Dialog> d = DialogOf(dialog);
    if (!d) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    d->ended = true;
    d->result = result;
    if (!d->modal) ShowWindow(dialog, SW_HIDE);
    PostMessageW(dialog, WM_NULL, 0, 0); // wakes the loop that waits
    return TRUE;
}

LRESULT WINAPI DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DLGPROC proc = (DLGPROC)GetWindowLongPtrW(dialog, DWLP_DLGPROC);
    if (proc)
    {
        // Cleared each time, so a procedure that returns TRUE without setting a result answers 0
        // and not a leftover value.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, msg, wParam, lParam);
        // WM_INITDIALOG's answer is the procedure's own: FALSE means it placed the focus itself.
        if (!IsWindow(dialog) || msg == WM_INITDIALOG) return handled;
        if (handled)
        {
            // These answer with the procedure's own result; the others with DWLP_MSGRESULT.
            if ((msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC)) return handled;
            return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
        }
    }
    // Fetched after the procedure has run, and null while the window is being created.
    std::shared_ptr<Dialog> d = DialogOf(dialog);
    switch (msg)
    {
    // Reached without a dialog procedure; TRUE lets Create place the focus.
    case WM_INITDIALOG:
        return TRUE;
    case WM_NCDESTROY:
    {
        std::lock_guard<std::mutex> hold(g_dialogLock);
        // The local reference d keeps the Dialog, and with it the font, until this function
        // returns, so the font is not deleted under the lock or before the default handling below.
        Dialogs().erase(dialog);
        break;
    }
    case WM_GETFONT:
        return d ? (LRESULT)d->font : 0;
    case WM_SETFONT:
        return 0;
    case WM_ERASEBKGND:
    {
        RECT r;
        GetClientRect(dialog, &r);
        // The class has no background brush, so the default procedure would leave the dialog
        // unerased.
        ctl::FillSys((HDC)wParam, r, COLOR_3DFACE);
        return 1;
    }
    case WM_CLOSE:
    {
        // Closing is turned into a Cancel command and destroys nothing itself. A disabled Cancel
        // button blocks it; a dialog without that button still gets the command, with a null
        // handle.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
        return 0;
    }
    case DM_GETDEFID:
        if (!d) return 0;
        // The low word carries the id and the high word the marker that there is one; without a
        // default button the whole answer is 0.
        return d->defId ? MAKELONG(d->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (d)
        {
            d->defId = (int)wParam;
            HWND focus = GetFocus();
            bool pushFocused = focus && IsChild(dialog, focus) &&
                               (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
            // While a push button has the focus it keeps the default look, and only the id is
            // stored; DialogFocusChanged applies it when the focus moves off the push buttons.
            if (!pushFocused)
                for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                    SetDefaultButton(dialog, c, GetDlgCtrlID(c) == d->defId);
        }
        return TRUE;
    case WM_NEXTDLGCTL:
    {
        HWND focus = GetFocus();
        // lParam says how to read wParam: as the control's handle if set, otherwise as a
        // direction, where non-zero means backwards.
        HWND target = lParam ? (HWND)wParam : GetNextDlgTabItem(dialog, focus, wParam != 0);
        if (!target) return 0;
        SetFocus(target);
        // Edit fields get their whole text selected, so typing replaces it.
        if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
        return 0;
    }
    case WM_ACTIVATE:
        if (!d) break;
        if (LOWORD(wParam) == WA_INACTIVE)
        {
            // Remembered on deactivation so that the other branch can return to the same control.
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus)) d->savedFocus = focus;
        }
        else
        {
            HWND target = (d->savedFocus && IsWindow(d->savedFocus)) ? d->savedFocus : GetNextDlgTabItem(dialog, nullptr, FALSE);
            SetFocus(target ? target : dialog);
        }
        return 0;
    case WM_SETFOCUS:
        // The dialog window passes the focus on to its control, unless that one is gone or hidden.
        if (d && d->savedFocus && IsWindow(d->savedFocus) && IsWindowVisible(d->savedFocus))
            SetFocus(d->savedFocus);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(dialog, msg, wParam, lParam);
}

BOOL WINAPI CallMsgFilterW(LPMSG msg, int code)
{
    return msg && CallHooks(WH_MSGFILTER, code, 0, (LPARAM)msg) != 0;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect)
{
    // The dialog's own font decides the scale: with a base of 6 by 13, the rectangle (0, 0, 4, 8)
    // becomes (0, 0, 6, 13).
    std::shared_ptr<Dialog> d = DialogOf(dialog);
    if (!d || !rect) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    *rect = ToPixels(*d, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits()
{
    // Measured once, on the first call, with the stock font; later calls return the same value.
    static LONG units = []
    {
        int cx = 0, cy = 0;
        Measure(nullptr, &cx, &cy);
        return MAKELONG(cx, cy);
    }();
    return units;
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextW(c, text) : FALSE;
}

UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c)
    {
        if (text && maxCount > 0) text[0] = 0;
        return 0;
    }
    return (UINT)GetWindowTextW(c, text, maxCount);
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not.
    std::string digits = isSigned ? std::to_string((int)value) : std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first, so each early return below reports failure; a returned 0 is a real value only
    // if this is TRUE at the end.
    if (translated) *translated = FALSE;
    HWND c = GetDlgItem(dialog, id);
    if (!c) return 0;
    std::u16string text = ctl::TextOf(c);
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
    {
        negative = text[i] == u'-';
        if (negative && !isSigned) return 0;
        ++i;
    }
    if (i >= n || text[i] < u'0' || text[i] > u'9') return 0;
    unsigned long long v = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
    {
        v = v * 10 + (unsigned)(text[i] - u'0');
        // Checked after each digit, so v stays far below the 64-bit limit however long the text
        // is.
        if (v > 0xFFFFFFFFull) return 0;
    }
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    // Only blanks may follow the number; "12a" is refused as a whole, not read as 12.
    if (i != n) return 0;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
    if (translated) *translated = TRUE;
    // Negated as unsigned, which wraps by definition: 1 becomes 0xFFFFFFFF, the bits of -1.
    return negative ? (UINT)(0u - (UINT)v) : (UINT)v;
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessageW(c, msg, wParam, lParam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c) return FALSE;
    SendMessageW(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? (UINT)SendMessageW(c, BM_GETCHECK, 0, 0) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int check)
{
    // Ids without a control are skipped. Each control found is set or cleared, so a check value
    // outside the range clears the whole group.
    for (int id = first; id <= last; ++id)
        if (HWND c = GetDlgItem(dialog, id)) SendMessageW(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

int PlatformDialogTemplateId(HWND dialog)
{
    std::shared_ptr<Dialog> d = DialogOf(dialog);
    return d ? d->templateId : 0;
}

void PlatformModalLoopMessage(HWND dialog, MSG* msg)
{
    // The filter hooks come first, then the dialog's keyboard handling. A message taken by either
    // must not be dispatched as well, or it would be handled twice.
    if (CallMsgFilterW(msg, MSGF_DIALOGBOX) || IsDialogMessageW(dialog, msg)) return;
    TranslateMessage(msg);
    DispatchMessageW(msg);
}

BOOL PlatformRunModalIdle(HWND window)
{
    return g_idle ? g_idle(window, g_idleContext) : FALSE;
}

PLATFORM_MODAL_IDLE_PROC PlatformSetModalIdleHook(PLATFORM_MODAL_IDLE_PROC proc, void* context)
{
    // Only the old procedure is returned, so a caller that puts it back must supply its context
    // too.
    PLATFORM_MODAL_IDLE_PROC old = g_idle;
    g_idle = proc;
    g_idleContext = context;
    return old;
}
