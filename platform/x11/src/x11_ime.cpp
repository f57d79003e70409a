// The input method through XIM. With an input method that draws on the spot, its preedit
// callbacks feed the window layer's composition (start, text with attributes, caret, end) and
// its commit becomes the composition's result; otherwise composed text simply arrives with
// the key that commits it, and an input method that draws over the spot is told where the
// caret is and which font to draw in. An input method that starts after the program is taken
// up when it appears, and one that goes away leaves the keys plain.
#include "platform/x11/src/x11_internal.h"
#include "gdi_fonts.h"
#include "wintext.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace x11
{

namespace
{

std::u16string Utf16(const std::u32string& text, size_t end, int* unitsBefore)
{
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i == end && unitsBefore) *unitsBefore = (int)out.size();
        char32_t c = text[i];
        if (c >= 0x10000)
        {
            c -= 0x10000;
            out += (char16_t)(0xD800 + (c >> 10));
            out += (char16_t)(0xDC00 + (c & 0x3FF));
        }
        else
            out += (char16_t)c;
    }
    if (end >= text.size() && unitsBefore) *unitsBefore = (int)out.size();
    return out;
}

// XIM text in code points: multibyte text is in the locale's encoding, which we keep UTF-8.
std::u32string CodePoints(const XIMText* t)
{
    std::u32string out;
    if (!t) return out;
    if (t->encoding_is_wchar)
    {
        const auto* wide = reinterpret_cast<const char32_t*>(t->string.wide_char);
        // Built fresh rather than assigned: GCC 12 at -O3 reads an assign into an empty string as
        // an overlapping copy and fails the build.
        return wide ? std::u32string(wide, (size_t)t->length) : out;
    }
    if (!t->string.multi_byte) return out;
    std::u16string u16 = PlatformFromUtf8(t->string.multi_byte);
    for (size_t i = 0; i < u16.size(); ++i)
    {
        char32_t c = u16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u16.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (u16[++i] - 0xDC00);
        out += c;
    }
    return out;
}

BYTE AttributeOf(XIMFeedback f)
{
    // Reverse marks the clause being converted; the rest is still input.
    return (f & XIMReverse) ? ATTR_TARGET_CONVERTED : ATTR_INPUT;
}

int StartCb(XIC, XPointer client, XPointer)
{
    reinterpret_cast<Preedit*>(client)->dropped = false;
    return -1; // no limit on the composition's length
}

void DoneCb(XIC, XPointer client, XPointer)
{
    auto* p = reinterpret_cast<Preedit*>(client);
    p->dropped = false;
    // A commit may still come after the end: the cancel waits for the end of the batch.
    if (p->active) p->ending = true;
    p->text.clear();
    p->attributes.clear();
}

void DrawCb(XIC, XPointer client, XPointer call)
{
    auto* p = reinterpret_cast<Preedit*>(client);
    auto* d = reinterpret_cast<XIMPreeditDrawCallbackStruct*>(call);
    size_t first = std::min<size_t>((size_t)std::max(0, d->chg_first), p->text.size());
    size_t count = std::min<size_t>((size_t)std::max(0, d->chg_length), p->text.size() - first);
    std::u32string inserted = CodePoints(d->text);
    p->text.replace(first, count, inserted);
    std::vector<BYTE> attrs(inserted.size(), ATTR_INPUT);
    if (d->text && d->text->feedback)
        for (size_t i = 0; i < inserted.size() && i < d->text->length; ++i)
            attrs[i] = AttributeOf(d->text->feedback[i]);
    p->attributes.erase(p->attributes.begin() + (long)std::min(first, p->attributes.size()),
                        p->attributes.begin() + (long)std::min(first + count, p->attributes.size()));
    p->attributes.insert(p->attributes.begin() + (long)std::min(first, p->attributes.size()), attrs.begin(),
                         attrs.end());
    p->caret = std::clamp(d->caret, 0, (int)p->text.size());
    if (p->dropped)
    {
        // Draws sent before the reset reached the input method; its empty preedit ends them.
        if (p->text.empty()) p->dropped = false;
        return;
    }
    if (p->text.empty())
    {
        if (p->active) p->ending = true;
        return;
    }
    p->ending = false;
    p->server->PreeditStep(*p, false, u"");
}

void CaretCb(XIC, XPointer client, XPointer call)
{
    auto* p = reinterpret_cast<Preedit*>(client);
    auto* c = reinterpret_cast<XIMPreeditCaretCallbackStruct*>(call);
    int caret = p->caret;
    switch (c->direction)
    {
    case XIMAbsolutePosition:
        caret = c->position;
        break;
    case XIMForwardChar:
        ++caret;
        break;
    case XIMBackwardChar:
        --caret;
        break;
    case XIMLineStart:
        caret = 0;
        break;
    case XIMLineEnd:
        caret = (int)p->text.size();
        break;
    default:
        break;
    }
    p->caret = std::clamp(caret, 0, (int)p->text.size());
    c->position = p->caret;
    if (p->active && !p->text.empty()) p->server->PreeditStep(*p, false, u"");
}

// The selection the server named by "@im=<name>" holds; empty for none, or for Xlib's own
// ("none", "local").
std::string ServerSelection(const char* modifiers)
{
    std::string out;
    if (const char* at = modifiers ? strstr(modifiers, "@im=") : nullptr)
    {
        at += 4;
        const std::string_view name(at, strcspn(at, "@"));
        if (!name.empty() && name != "none" && name != "local") out.append("@server=").append(name);
    }
    return out;
}

} // namespace

void XServer::PreeditStep(Preedit& p, bool cancel, const std::u16string& result)
{
    PLATFORM_IME_STEP step;
    if (!cancel && result.empty())
    {
        int cursor = 0;
        step.composition = Utf16(p.text, (size_t)p.caret, &cursor);
        step.cursor = cursor;
        // Attributes per UTF-16 unit: a character outside the BMP takes two.
        for (size_t i = 0; i < p.text.size(); ++i)
        {
            BYTE a = i < p.attributes.size() ? p.attributes[i] : ATTR_INPUT;
            step.attributes.push_back(a);
            if (p.text[i] >= 0x10000) step.attributes.push_back(a);
        }
        p.active = true;
    }
    else
    {
        step.cancel = cancel;
        step.result = result;
        p.active = false;
        p.ending = false;
    }
    PlatformInjectImeKey(imeKey ? imeKey : VK_PROCESSKEY, step);
}

bool XServer::Commit(HWND hwnd, const std::u16string& text)
{
    std::shared_ptr<Preedit> p;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(hwnd);
        if (it != m_windows.end()) p = it->second.preedit;
    }
    if (!p || !(p->active || p->ending)) return false;
    PreeditStep(*p, false, text);
    return true;
}

void XServer::FlushEndedPreedits()
{
    std::vector<std::shared_ptr<Preedit>> ended;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (auto& [hwnd, w] : m_windows)
            if (w.preedit && w.preedit->ending) ended.push_back(w.preedit);
    }
    for (auto& p : ended)
        PreeditStep(*p, true, u"");
}

bool XServer::TryOpenInputMethod()
{
    XIM xim = XOpenIM(m_dpy, nullptr, nullptr, nullptr);
    if (!xim) return false;
    XIMStyles* styles = nullptr;
    XIMStyle chosen = 0;
    if (!XGetIMValues(xim, XNQueryInputStyle, &styles, nullptr) && styles)
    {
        // On the spot first: the window layer draws the composition itself. Else over the
        // spot, the input method's window at the caret; its own window elsewhere last.
        const XIMStyle wanted[] = {XIMPreeditCallbacks | XIMStatusNothing, XIMPreeditCallbacks | XIMStatusNone,
                                   XIMPreeditPosition | XIMStatusNothing,  XIMPreeditPosition | XIMStatusNone,
                                   XIMPreeditNothing | XIMStatusNothing,   XIMPreeditNone | XIMStatusNone};
        for (XIMStyle w : wanted)
        {
            if ((w & XIMPreeditCallbacks) && refuseOnTheSpot) continue;
            for (unsigned short i = 0; i < styles->count_styles && !chosen; ++i)
                if (styles->supported_styles[i] == w) chosen = w;
            if (chosen) break;
        }
        XFree(styles);
    }
    if (!chosen)
    {
        XCloseIM(xim);
        return false;
    }
    XIMCallback destroy{reinterpret_cast<XPointer>(this), &XServer::InputMethodGone};
    XSetIMValues(xim, XNDestroyCallback, &destroy, nullptr);
    // The server named by the modifiers, if one holds its selection now; otherwise Xlib serves
    // the keys itself and nothing can go away.
    Atom selection = 0;
    Window owner = None;
    if (const char* modifiers = XSetLocaleModifiers(nullptr))
    {
        const std::string name = ServerSelection(modifiers);
        if (!name.empty())
        {
            selection = XInternAtom(m_dpy, name.c_str(), False);
            owner = XGetSelectionOwner(m_dpy, selection);
            if (owner == None) selection = 0;
        }
    }
    m_imOwner = owner;
    m_imSelection = selection;
    // Whether the server keeps a preedit state shows when the program first sets one: Xlib
    // refuses an attribute the server did not list without asking it (a query of the list
    // would cost a copy Xlib never frees).
    keepsPreeditState = false;
    m_imLanguage = PlatformLanguageOfLocale(XLocaleOfIM(xim));
    // The style first: a thread that sees the input method sees its style.
    m_style = chosen;
    m_xim = xim;
    return true;
}

bool XServer::InputMethodAlive()
{
    if (!m_xim) return false;
    const Atom selection = m_imSelection;
    if (!selection || XGetSelectionOwner(m_dpy, selection) == m_imOwner) return true;
    XIM dead = m_xim.exchange(nullptr);
    if (!dead) return false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_deadXim = dead;
        m_imDead = true;
        for (auto& [hwnd, w] : m_windows)
        {
            if (w.preedit) m_deadPreedits.push_back(w.preedit);
            w.xic = nullptr;
            w.icFocused = false;
            w.preedit.reset();
        }
    }
    m_imSelection = 0;
    m_imChanged = true;
    return false;
}

void XServer::OpenInputMethod()
{
    // Xlib names the input method's locale and converts its text by the C library's character
    // type: the user's own, or UTF-8 where that is plain C (the program's own text never goes
    // through the C library's locale).
    auto plain = []
    {
        const char* ctype = setlocale(LC_CTYPE, nullptr);
        return !ctype || !strcmp(ctype, "C") || !strcmp(ctype, "POSIX");
    };
    if (plain()) setlocale(LC_CTYPE, "");
    if (plain()) setlocale(LC_CTYPE, "C.UTF-8");
    if (!XSupportsLocale()) return;
    XSetLocaleModifiers("");
    if (!TryOpenInputMethod())
        XRegisterIMInstantiateCallback(m_dpy, nullptr, nullptr, nullptr, &XServer::InputMethodAppeared,
                                       reinterpret_cast<XPointer>(this));
}

// Xlib calls these from inside its event handling, where no request can be made: they leave a
// note that the pump acts on when the events are done.
void XServer::InputMethodAppeared(Display*, XPointer self, XPointer)
{
    reinterpret_cast<XServer*>(self)->m_imChanged = true;
}

void XServer::InputMethodGone(XIM xim, XPointer self, XPointer)
{
    auto* s = reinterpret_cast<XServer*>(self);
    {
        std::lock_guard<std::mutex> g(s->m_lock);
        if (xim && xim == s->m_deadXim)
        {
            // Dropped already: Xlib has let go of its contexts now.
            s->m_deadXim = nullptr;
            s->m_imDead = false;
            s->m_imChanged = true;
            return;
        }
    }
    s->m_xim = nullptr; // nobody starts on a context from now on
    s->m_imGone = true;
    s->m_imChanged = true;
}

void XServer::InputMethodChanged()
{
    if (!m_imChanged.exchange(false)) return;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_deadXim) m_deadPreedits.clear();
    }
    if (m_imGone)
    {
        // Xlib has freed the contexts with the input method.
        m_imGone = false;
        std::lock_guard<std::mutex> g(m_lock);
        for (auto& [hwnd, w] : m_windows)
        {
            w.xic = nullptr;
            w.icFocused = false;
            w.preedit.reset();
        }
    }
    if (!m_xim)
    {
        if (!TryOpenInputMethod())
        {
            // Gone, or not ready yet: wait for the next one to appear.
            XRegisterIMInstantiateCallback(m_dpy, nullptr, nullptr, nullptr, &XServer::InputMethodAppeared,
                                           reinterpret_cast<XPointer>(this));
            return;
        }
        XUnregisterIMInstantiateCallback(m_dpy, nullptr, nullptr, nullptr, &XServer::InputMethodAppeared,
                                         reinterpret_cast<XPointer>(this));
    }
    if (!InputMethodAlive()) return;
    std::vector<HWND> made;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (auto& [hwnd, w] : m_windows)
            if (!w.xic && (w.xic = CreateIc(w, hwnd))) made.push_back(hwnd);
    }
    // A new context starts unfocused: the window that has the focus now is served at once,
    // not only after the next change of focus.
    for (HWND hwnd : made)
        ApplyIcFocus(hwnd);
}

XIC XServer::IcOf(HWND hwnd)
{
    if (!m_xim) return nullptr;
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.xic;
}

void XServer::ImeFocus(HWND topLevel, BOOL focused)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(topLevel);
        if (it == m_windows.end()) return;
        it->second.imeWanted = focused != FALSE;
    }
    ApplyIcFocus(topLevel);
}

void XServer::ImeCancel(HWND topLevel)
{
    XIC xic = nullptr;
    std::shared_ptr<Preedit> p;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(topLevel);
        if (it == m_windows.end() || !m_xim) return;
        xic = it->second.xic;
        p = it->second.preedit;
    }
    // The window layer ended its side already; the preedit text is kept, since the draws still
    // on their way change it by offsets.
    if (p)
    {
        p->active = false;
        p->ending = false;
        p->dropped = true;
    }
    if (!xic || !InputMethodAlive()) return;
    // Only the preedit goes: the input method stays on as the user left it.
    XSetICValues(xic, XNResetState, XIMPreserveState, nullptr);
    // What the reset hands back is the dropped preedit, not a commit.
    if (char* dropped = Xutf8ResetIC(xic)) XFree(dropped);
    XFlush(m_dpy);
}

bool XServer::IcFocused(HWND topLevel)
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(topLevel);
    if (it == m_windows.end()) return false;
    const XWin& w = it->second;
    return w.xFocused && w.imeWanted && (!w.xic || !m_xim || w.icFocused);
}

void XServer::ApplyIcFocus(HWND topLevel)
{
    XIC xic = nullptr;
    bool focus = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(topLevel);
        if (it == m_windows.end() || !m_xim || !it->second.xic) return;
        XWin& w = it->second;
        xic = w.xic;
        // A window without a context, or without the X focus, must not get the input method's keys.
        focus = w.xFocused && w.imeWanted;
        w.icFocused = focus;
    }
    if (!InputMethodAlive()) return;
    (focus ? XSetICFocus : XUnsetICFocus)(xic);
    XFlush(m_dpy);
}

XIC XServer::CreateIc(XWin& w, HWND hwnd)
{
    XIC xic = nullptr;
    XIMStyle style = m_style.load(); // a plain value for the variable argument lists
    if (style & XIMPreeditCallbacks)
    {
        w.preedit = std::make_shared<Preedit>();
        w.preedit->server = this;
        w.preedit->hwnd = hwnd;
        auto client = reinterpret_cast<XPointer>(w.preedit.get());
        XIMCallback start{client, (XIMProc)(void*)&StartCb}, done{client, (XIMProc)&DoneCb},
            draw{client, (XIMProc)&DrawCb}, caret{client, (XIMProc)&CaretCb};
        XVaNestedList preedit =
            XVaCreateNestedList(0, XNPreeditStartCallback, &start, XNPreeditDoneCallback, &done,
                                XNPreeditDrawCallback, &draw, XNPreeditCaretCallback, &caret, nullptr);
        xic = XCreateIC(m_xim, XNInputStyle, style, XNClientWindow, w.xw, XNFocusWindow, w.xw,
                        XNPreeditAttributes, preedit, nullptr);
        XFree(preedit);
    }
    else if (style & XIMPreeditPosition)
    {
        // Over the spot the font set is part of the context from the start.
        if (!w.fontSet) w.fontSet = MakeFontSet(PlatformX11FontSetNames(LOGFONTW{}));
        XVaNestedList preedit = w.fontSet ? XVaCreateNestedList(0, XNSpotLocation, &w.spot, XNFontSet, w.fontSet, nullptr)
                                          : XVaCreateNestedList(0, XNSpotLocation, &w.spot, nullptr);
        xic = XCreateIC(m_xim, XNInputStyle, style, XNClientWindow, w.xw, XNFocusWindow, w.xw,
                        XNPreeditAttributes, preedit, nullptr);
        XFree(preedit);
    }
    else
        xic = XCreateIC(m_xim, XNInputStyle, style, XNClientWindow, w.xw, XNFocusWindow, w.xw, nullptr);
    if (!xic)
    {
        w.preedit.reset();
        return nullptr;
    }
    // A state the program asked for before this context was made.
    if (w.converting >= 0)
    {
        XIMPreeditState state = w.converting ? XIMPreeditEnable : XIMPreeditDisable;
        XVaNestedList list = XVaCreateNestedList(0, XNPreeditState, state, nullptr);
        keepsPreeditState = XSetICValues(xic, XNPreeditAttributes, list, nullptr) == nullptr;
        XFree(list);
    }
    // The input method may want more events than the window asked for.
    long mask = 0;
    if (!XGetICValues(xic, XNFilterEvents, &mask, nullptr) && mask)
    {
        XWindowAttributes attrs;
        XGetWindowAttributes(m_dpy, w.xw, &attrs);
        XSelectInput(m_dpy, w.xw, attrs.your_event_mask | mask);
    }
    return xic;
}

bool XServer::SetPreedit(HWND topLevel, const char* name, void* value)
{
    XIC xic = IcOf(topLevel);
    if (!xic || !InputMethodAlive()) return false;
    XVaNestedList list = XVaCreateNestedList(0, name, value, nullptr);
    const bool set = XSetICValues(xic, XNPreeditAttributes, list, nullptr) == nullptr;
    XFree(list);
    XFlush(m_dpy);
    return set;
}

void XServer::SetImePosition(HWND hwnd, POINT caret)
{
    if (!(m_style & XIMPreeditPosition)) return;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    POINT p = caret;
    ClientToScreen(hwnd, &p);
    RECT r{};
    GetWindowRect(top, &r);
    // The input method's composition window goes to the caret.
    XPoint spot{(short)std::clamp<LONG>(p.x - r.left, -32768, 32767), (short)std::clamp<LONG>(p.y - r.top, -32768, 32767)};
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(top);
        if (it == m_windows.end()) return;
        it->second.spot = spot;
        it->second.spotTaken = false;
    }
    if (!SetPreedit(top, XNSpotLocation, &spot)) return;
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(top);
    if (it != m_windows.end() && it->second.spot.x == spot.x && it->second.spot.y == spot.y)
        it->second.spotTaken = true;
}

XFontSet XServer::MakeFontSet(const std::string& names)
{
    char** missing = nullptr;
    int count = 0;
    char* fallback = nullptr;
    XFontSet set = XCreateFontSet(m_dpy, names.c_str(), &missing, &count, &fallback);
    // Charsets without a font are drawn with the default string: the set still serves.
    if (missing) XFreeStringList(missing);
    return set;
}

void XServer::SetImeFont(HWND hwnd, const LOGFONTW& font)
{
    if (!(m_style & XIMPreeditPosition)) return;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    const std::string names = PlatformX11FontSetNames(font);
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(top);
        if (it == m_windows.end()) return;
        // The same font again (every composition sets it) costs nothing.
        if (it->second.fontSet && names == XBaseFontNameListOfFontSet(it->second.fontSet)) return;
    }
    XFontSet set = MakeFontSet(names);
    if (!set) return;
    const bool live = IcOf(top) != nullptr;
    if (live && !SetPreedit(top, XNFontSet, set))
    {
        XFreeFontSet(m_dpy, set);
        return;
    }
    XFontSet old = nullptr;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(top);
        if (it == m_windows.end())
            old = set; // gone meanwhile
        else
        {
            old = it->second.fontSet;
            it->second.fontSet = set;
        }
    }
    if (old) XFreeFontSet(m_dpy, old);
}

BOOL XServer::ImeAtCaret()
{
    return m_xim && !(m_style & XIMPreeditCallbacks) ? FALSE : TRUE;
}

void XServer::SetImeConverting(HWND hwnd, BOOL converting)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(top);
        if (it == m_windows.end()) return;
        it->second.converting = converting ? 1 : 0;
    }
    const XIMPreeditState state = converting ? XIMPreeditEnable : XIMPreeditDisable;
    if (IcOf(top)) keepsPreeditState = SetPreedit(top, XNPreeditState, reinterpret_cast<void*>((uintptr_t)state));
}

int XServer::ImeConverting(HWND hwnd)
{
    if (!keepsPreeditState) return -1;
    XIC xic = IcOf(GetAncestor(hwnd, GA_ROOT));
    if (!xic || !InputMethodAlive()) return -1;
    XIMPreeditState state = 0;
    XVaNestedList list = XVaCreateNestedList(0, XNPreeditState, &state, nullptr);
    const bool read = XGetICValues(xic, XNPreeditAttributes, list, nullptr) == nullptr;
    XFree(list);
    if (!read || !(state & (XIMPreeditEnable | XIMPreeditDisable))) return -1;
    return (state & XIMPreeditEnable) ? 1 : 0;
}

// Servers need not answer for these (uim does not): what the context took is read from our
// side of it.
bool XServer::PreeditSpot(HWND topLevel, POINT* spot)
{
    if (!(m_style & XIMPreeditPosition) || !IcOf(topLevel)) return false;
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(topLevel);
    if (it == m_windows.end() || !it->second.spotTaken) return false;
    if (spot) *spot = POINT{it->second.spot.x, it->second.spot.y};
    return true;
}

std::string XServer::PreeditFontNames(HWND topLevel)
{
    if (!(m_style & XIMPreeditPosition) || !IcOf(topLevel)) return {};
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(topLevel);
    if (it == m_windows.end() || !it->second.fontSet) return {};
    return XBaseFontNameListOfFontSet(it->second.fontSet);
}

int XServer::PreeditState(HWND topLevel)
{
    if (int state = ImeConverting(topLevel); state >= 0) return state;
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_windows.find(topLevel);
    return it == m_windows.end() ? -1 : it->second.converting;
}

} // namespace x11

BOOL PlatformX11InputMethodOpen()
{
    x11::XServer* s = x11::TheServer();
    return s ? s->InputMethodOpen() : FALSE;
}

BOOL PlatformX11InputMethodFocused(HWND topLevel)
{
    x11::XServer* s = x11::TheServer();
    return s && s->IcFocused(topLevel) ? TRUE : FALSE;
}

PLATFORM_X11_PREEDIT PlatformX11PreeditStyle()
{
    x11::XServer* s = x11::TheServer();
    if (!s || !s->InputMethodOpen()) return PLATFORM_X11_PREEDIT_NONE;
    const XIMStyle style = s->Style();
    if (style & XIMPreeditCallbacks) return PLATFORM_X11_PREEDIT_ON_THE_SPOT;
    if (style & XIMPreeditPosition) return PLATFORM_X11_PREEDIT_OVER_THE_SPOT;
    return PLATFORM_X11_PREEDIT_ROOT;
}

void PlatformX11RefuseOnTheSpot(BOOL refuse)
{
    if (x11::XServer* s = x11::TheServer()) s->refuseOnTheSpot = refuse != FALSE;
}

BOOL PlatformX11PreeditSpot(HWND topLevel, POINT* spot)
{
    x11::XServer* s = x11::TheServer();
    return s && s->PreeditSpot(topLevel, spot) ? TRUE : FALSE;
}

std::string PlatformX11PreeditFontNames(HWND topLevel)
{
    x11::XServer* s = x11::TheServer();
    return s ? s->PreeditFontNames(topLevel) : std::string();
}

int PlatformX11PreeditState(HWND topLevel)
{
    x11::XServer* s = x11::TheServer();
    return s ? s->PreeditState(topLevel) : -1;
}

BOOL PlatformX11ServerKeepsPreeditState()
{
    x11::XServer* s = x11::TheServer();
    return s && s->InputMethodOpen() && s->keepsPreeditState ? TRUE : FALSE;
}

std::string PlatformX11FontSetNames(const LOGFONTW& font)
{
    // Core fonts know no fontconfig names: the face's family as fontconfig resolves it ("宋体"
    // through its alias), which an XLFD can carry only in plain ASCII without its separators.
    std::string family;
    if (font.lfFaceName[0])
    {
        FcConfig* config = PlatformFontConfig();
        FcPattern* pattern = FcPatternCreate();
        const std::string face = PlatformToUtf8(font.lfFaceName);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcChar8* name = nullptr;
        if (FcPattern* match = PlatformMatchFont(config, pattern, &result))
        {
            if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
                family = reinterpret_cast<const char*>(name);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        const bool plain = std::all_of(family.begin(), family.end(), [](unsigned char c)
                                       { return c >= 0x20 && c < 0x7F && !strchr("-,*?\"", c); });
        if (!plain) family.clear();
    }
    // The size in pixels: a cell height or a character height alike, 16 when the font has none.
    const long height = std::labs((long)font.lfHeight);
    const std::string size = std::to_string(std::clamp(height ? height : 16L, 1L, 512L));
    std::string names;
    if (!family.empty()) names += "-*-" + family + "-*-r-*--" + size + "-*-*-*-*-*-*-*,";
    names += "-*-*-*-r-*--" + size + "-*-*-*-*-*-*-*,-*-*-*-*-*--*-*-*-*-*-*-*-*,fixed";
    return names;
}
