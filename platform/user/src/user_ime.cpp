// The input method: contexts per window, the composition's state, and the messages a step of
// the screen's input method posts when its key is translated.
#include "platform/user/src/user_internal.h"
#include "winerror.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

namespace user
{

namespace
{

struct Context
{
    BOOL open = TRUE;
    DWORD conversion = IME_CMODE_NATIVE;
    DWORD sentence = IME_SMODE_PHRASEPREDICT;
    bool composing = false;
    bool candidateOpen = false;
    std::u16string composition;
    std::vector<BYTE> attributes;
    std::vector<DWORD> clauses;
    int cursor = 0;
    std::u16string result;
    std::vector<DWORD> resultClauses;
    COMPOSITIONFORM compositionForm{};
    CANDIDATEFORM candidateForms[4]{};
    LOGFONTW font{};
    // The program set the open or conversion status: the screen's input method follows it.
    bool stated = false;
    // Compositions the program ended itself (taken away, cancelled, completed, closed).
    DWORD programEnds = 0;
};

struct Step
{
    UINT virtualKey;
    PLATFORM_IME_STEP step;
    // The context the step was made for and its count of program ends then: a step still
    // queued when the program ended the composition belongs to the ended one.
    HIMC himc = nullptr;
    DWORD programEnds = 0;
};

struct ImeState
{
    std::mutex lock;
    std::map<HIMC, std::unique_ptr<Context>> contexts;
    std::map<HWND, HIMC> windows; // a window's context; null once detached
    std::map<HWND, HIMC> defaults; // the context made for the window, freed with it
    std::map<DWORD, Step> steps;
    uintptr_t nextContext = 1;
    DWORD nextStep = 1;
};

ImeState& Ime()
{
    static ImeState* state = new ImeState;
    return *state;
}

// Chinese (PRC) until the screen switches.
std::atomic<WORD> g_language{0x0804};

// The languages whose layouts come with an input method, and the character set of each.
const struct
{
    WORD language;
    BYTE charset;
} kImeLanguages[] = {{0x0804, 134}, {0x0404, 136}, {0x0411, 128}, {0x0412, 129}};

// 0 when the layout's language has no input method, else its character set (never 0).
int ImeCharset(WORD language)
{
    for (const auto& l : kImeLanguages)
        if (l.language == language) return l.charset;
    return 0;
}

// Lock held.
Context* ContextOf(HIMC himc)
{
    auto it = Ime().contexts.find(himc);
    return it == Ime().contexts.end() ? nullptr : it->second.get();
}

// Lock held.
HIMC NewContext()
{
    ImeState& s = Ime();
    HIMC himc = reinterpret_cast<HIMC>((s.nextContext++ << 4) | 0x4);
    auto c = std::make_unique<Context>();
    for (DWORD i = 0; i < 4; ++i)
        c->candidateForms[i].dwIndex = i;
    s.contexts[himc] = std::move(c);
    return himc;
}

// The window's context, made on first use. Lock held.
HIMC WindowContext(HWND hwnd)
{
    ImeState& s = Ime();
    auto it = s.windows.find(hwnd);
    if (it != s.windows.end()) return it->second;
    HIMC himc = NewContext();
    s.windows[hwnd] = himc;
    s.defaults[hwnd] = himc;
    return himc;
}

// The window a context serves (the first that has it). Lock held.
HWND WindowOf(HIMC himc)
{
    for (const auto& [hwnd, h] : Ime().windows)
        if (h == himc) return hwnd;
    return nullptr;
}

void Post(std::vector<MSG>& out, UINT msg, WPARAM wParam, LPARAM lParam)
{
    out.push_back(MSG{nullptr, msg, wParam, lParam, 0, {}, 0});
}

// Ends the composition with its text as the result (or without one). Lock held.
void Finish(Context& c, const std::u16string* result, std::vector<MSG>& out)
{
    if (c.candidateOpen)
    {
        c.candidateOpen = false;
        Post(out, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
    }
    c.composition.clear();
    c.attributes.clear();
    c.clauses.clear();
    c.cursor = 0;
    if (result && !result->empty())
    {
        c.result = *result;
        c.resultClauses = {0, (DWORD)result->size()};
        Post(out, WM_IME_COMPOSITION, (*result)[0], GCS_RESULTSTR | GCS_RESULTCLAUSE);
    }
    if (c.composing) Post(out, WM_IME_ENDCOMPOSITION, 0, 0);
    c.composing = false;
}

// Applies a step to the context and lists the messages it makes. Lock held.
void Apply(Context& c, const PLATFORM_IME_STEP& step, std::vector<MSG>& out)
{
    bool ends = !step.result.empty() || step.cancel;
    if (!c.composing && (!step.composition.empty() || !step.result.empty()))
    {
        c.composing = true;
        c.result.clear();
        c.resultClauses.clear();
        Post(out, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    if (!step.composition.empty() && !ends)
    {
        size_t n = step.composition.size();
        c.composition = step.composition;
        c.attributes = step.attributes;
        c.attributes.resize(n, ATTR_INPUT);
        c.clauses = step.clauses.empty() ? std::vector<DWORD>{0, (DWORD)n} : step.clauses;
        c.cursor = step.cursor < 0 ? (int)n : std::min(step.cursor, (int)n);
        Post(out, WM_IME_COMPOSITION, step.composition.back(), GCS_COMPSTR | GCS_COMPATTR | GCS_COMPCLAUSE | GCS_CURSORPOS);
    }
    if (step.candidates > 0 && !c.candidateOpen && !ends)
    {
        c.candidateOpen = true;
        Post(out, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
    }
    else if (step.candidates < 0 && c.candidateOpen)
    {
        c.candidateOpen = false;
        Post(out, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
    }
    if (!step.result.empty())
        Finish(c, &step.result, out);
    else if (step.cancel && c.composing)
        Finish(c, nullptr, out);
}

// The program ends the composition; the steps still queued for it are void. Lock held.
void EndByProgram(Context& c, const std::u16string* result, std::vector<MSG>& out)
{
    Finish(c, result, out);
    c.programEnds++;
}

// The input method converts keys while open in native mode.
BOOL ContextConverts(const Context& c)
{
    return c.open && (c.conversion & IME_CMODE_NATIVE) ? TRUE : FALSE;
}

// The window whose context states the screen's input method: the focus window only, which
// the screen's method serves. Lock held (the focus asked before it).
HWND StatingWindow(HIMC himc, HWND focus)
{
    return focus && WindowOf(himc) == focus ? focus : nullptr;
}

// The screen's input method's own state, where it keeps one, brought into the context (the
// user may have switched it): converting means open in native mode.
void TakeScreenState(HIMC himc)
{
    HWND hwnd, focus = GetFocus();
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        hwnd = StatingWindow(himc, focus);
    }
    const int state = hwnd ? Backend().ImeConverting(hwnd) : -1;
    if (state < 0) return;
    std::lock_guard<std::mutex> g(Ime().lock);
    Context* c = ContextOf(himc);
    if (!c || (state != 0) == (ContextConverts(*c) != FALSE)) return;
    if (state)
    {
        c->open = TRUE;
        c->conversion |= IME_CMODE_NATIVE;
    }
    else
        c->conversion &= ~(DWORD)IME_CMODE_NATIVE;
}

// Hands the context's stated status to the screen when its window has the focus.
void GiveScreenState(HIMC himc, HWND focus)
{
    HWND hwnd = nullptr;
    BOOL converting = FALSE;
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        Context* c = ContextOf(himc);
        if (!c || !c->stated) return;
        hwnd = StatingWindow(himc, focus);
        converting = ContextConverts(*c);
    }
    if (hwnd) Backend().SetImeConverting(hwnd, converting);
}

void PostAll(HWND hwnd, const std::vector<MSG>& out)
{
    for (const MSG& m : out)
        PostMessageW(hwnd, m.message, m.wParam, m.lParam);
}

// Copies a part of the composition: its byte size without a buffer, otherwise the whole items
// that fit.
template <typename T> LONG CopyPart(const T* data, size_t count, LPVOID buf, DWORD bufLen)
{
    LONG bytes = (LONG)(count * sizeof(T));
    if (!buf || bufLen == 0) return bytes;
    size_t fit = std::min(count, (size_t)bufLen / sizeof(T));
    if (fit) std::memcpy(buf, data, fit * sizeof(T));
    return (LONG)(fit * sizeof(T));
}

} // namespace

UINT ImeKeyOf(DWORD mark)
{
    ImeState& s = Ime();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.steps.find(mark & kMarkMask);
    return it == s.steps.end() ? VK_PROCESSKEY : it->second.virtualKey;
}

void ImeTranslate(const MSG& m)
{
    ImeState& s = Ime();
    std::vector<MSG> out;
    {
        std::lock_guard<std::mutex> g(s.lock);
        auto it = s.steps.find(m.lPrivate & kMarkMask);
        if (it == s.steps.end()) return;
        Step step = std::move(it->second);
        s.steps.erase(it);
        HIMC himc = WindowContext(m.hwnd);
        Context* c = ContextOf(himc);
        if (!c) return;
        // The key stays the input method's; what it composed was dropped with its composition.
        if (himc != step.himc || c->programEnds != step.programEnds) return;
        Apply(*c, step.step, out);
    }
    PostAll(m.hwnd, out);
}

bool ImeDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_IME_CHAR)
    {
        PostMessageW(hwnd, WM_CHAR, wParam, lParam);
        return true;
    }
    if (msg != WM_IME_COMPOSITION || !(lParam & GCS_RESULTSTR)) return false;
    std::u16string result;
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        auto it = Ime().windows.find(hwnd);
        if (it != Ime().windows.end())
            if (Context* c = ContextOf(it->second)) result = c->result;
    }
    // One WM_IME_CHAR per UTF-16 unit, as WM_CHAR carries them.
    for (char16_t unit : result)
        PostMessageW(hwnd, WM_IME_CHAR, unit, 1);
    return true;
}

void ImeFocusMoved(HWND gained)
{
    HIMC himc;
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        auto it = Ime().windows.find(gained);
        if (it == Ime().windows.end()) return;
        himc = it->second;
    }
    if (himc) GiveScreenState(himc, gained);
}

WORD ImeLanguage()
{
    return g_language.load();
}

void ImeWindowGone(HWND hwnd)
{
    ImeState& s = Ime();
    std::lock_guard<std::mutex> g(s.lock);
    s.windows.erase(hwnd);
    auto it = s.defaults.find(hwnd);
    if (it == s.defaults.end()) return;
    HIMC himc = it->second;
    s.defaults.erase(it);
    if (!WindowOf(himc)) s.contexts.erase(himc);
}

} // namespace user

using namespace user;

BOOL PlatformInjectImeKey(UINT virtualKey, const PLATFORM_IME_STEP& step)
{
    HWND foreground = GetForegroundWindow();
    HWND target = foreground ? PlatformGetThreadFocus(GetWindowThreadProcessId(foreground, nullptr)) : nullptr;
    if (!target) return FALSE;
    DWORD mark = 0;
    {
        ImeState& s = Ime();
        std::lock_guard<std::mutex> g(s.lock);
        // A window without a context types plainly.
        if (HIMC himc = WindowContext(target))
        {
            mark = kImeKey | (s.nextStep++ & kMarkMask);
            Context* c = ContextOf(himc);
            s.steps[mark & kMarkMask] = Step{virtualKey, step, himc, c ? c->programEnds : 0};
        }
    }
    return InjectKey(virtualKey, false, false, mark);
}

BOOL PlatformSetInputLanguage(WORD languageId)
{
    g_language.store(languageId);
    HWND foreground = GetForegroundWindow();
    HWND target = foreground ? PlatformGetThreadFocus(GetWindowThreadProcessId(foreground, nullptr)) : nullptr;
    if (!target) target = foreground;
    if (!target) return FALSE;
    HKL layout = GetKeyboardLayout(0);
    return PostMessageW(target, WM_INPUTLANGCHANGE, (WPARAM)ImeCharset(languageId), (LPARAM)layout);
}

HIMC WINAPI ImmGetContext(HWND hwnd)
{
    if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (HIMC) nullptr);
    std::lock_guard<std::mutex> g(Ime().lock);
    return WindowContext(hwnd);
}

BOOL WINAPI ImmReleaseContext(HWND, HIMC)
{
    return TRUE;
}

HIMC WINAPI ImmCreateContext()
{
    std::lock_guard<std::mutex> g(Ime().lock);
    return NewContext();
}

BOOL WINAPI ImmDestroyContext(HIMC himc)
{
    ImeState& s = Ime();
    std::lock_guard<std::mutex> g(s.lock);
    if (!ContextOf(himc) || WindowOf(himc)) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    for (const auto& [hwnd, h] : s.defaults)
        if (h == himc) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    s.contexts.erase(himc);
    return TRUE;
}

HIMC WINAPI ImmAssociateContext(HWND hwnd, HIMC himc)
{
    if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (HIMC) nullptr);
    HIMC old;
    std::vector<MSG> out;
    bool ended = false;
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        if (himc && !ContextOf(himc)) return Fail(ERROR_INVALID_HANDLE, (HIMC) nullptr);
        old = WindowContext(hwnd);
        // The window loses what the context was composing for it.
        if (old != himc)
            if (Context* c = ContextOf(old))
                if (c->composing)
                {
                    EndByProgram(*c, nullptr, out);
                    ended = true;
                }
        Ime().windows[hwnd] = himc;
    }
    PostAll(hwnd, out);
    if (ended) Backend().ImeCancel(GetAncestor(hwnd, GA_ROOT));
    // The screen's input method serves the focus window only while it has a context.
    if (!old != !himc && GetFocus() == hwnd) Backend().ImeFocus(GetAncestor(hwnd, GA_ROOT), himc ? TRUE : FALSE);
    return old;
}

namespace
{
// Runs `f` on the context under the lock; FALSE for an unknown one.
template <typename F> BOOL WithContext(HIMC himc, F f)
{
    std::lock_guard<std::mutex> g(Ime().lock);
    Context* c = ContextOf(himc);
    if (!c) return Fail(ERROR_INVALID_HANDLE, FALSE);
    return f(*c);
}

// Reads or writes one field of the context; FALSE for a null pointer or an unknown context.
template <typename T> BOOL GetField(HIMC himc, T Context::*field, T* out)
{
    if (!out) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    return WithContext(himc,
                       [&](Context& c)
                       {
                           *out = c.*field;
                           return TRUE;
                       });
}
template <typename T> BOOL SetField(HIMC himc, T Context::*field, const T* in)
{
    if (!in) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    return WithContext(himc,
                       [&](Context& c)
                       {
                           c.*field = *in;
                           return TRUE;
                       });
}
} // namespace

BOOL WINAPI ImmGetOpenStatus(HIMC himc)
{
    TakeScreenState(himc);
    return WithContext(himc, [](Context& c) { return c.open; });
}

BOOL WINAPI ImmSetOpenStatus(HIMC himc, BOOL open)
{
    std::vector<MSG> out;
    HWND hwnd = nullptr;
    bool ended = false;
    BOOL ok = WithContext(himc,
                          [&](Context& c)
                          {
                              open = open ? TRUE : FALSE;
                              c.stated = true;
                              if (c.open == open) return TRUE;
                              c.open = open;
                              if (!open && c.composing)
                              {
                                  EndByProgram(c, nullptr, out);
                                  ended = true;
                              }
                              Post(out, WM_IME_NOTIFY, IMN_SETOPENSTATUS, 0);
                              hwnd = WindowOf(himc);
                              return TRUE;
                          });
    if (hwnd) PostAll(hwnd, out);
    if (hwnd && ended) Backend().ImeCancel(GetAncestor(hwnd, GA_ROOT));
    if (ok) GiveScreenState(himc, GetFocus());
    return ok;
}

BOOL WINAPI ImmGetConversionStatus(HIMC himc, LPDWORD conversion, LPDWORD sentence)
{
    TakeScreenState(himc);
    return WithContext(himc,
                       [&](Context& c)
                       {
                           if (conversion) *conversion = c.conversion;
                           if (sentence) *sentence = c.sentence;
                           return TRUE;
                       });
}

BOOL WINAPI ImmSetConversionStatus(HIMC himc, DWORD conversion, DWORD sentence)
{
    BOOL ok = WithContext(himc,
                          [&](Context& c)
                          {
                              c.conversion = conversion;
                              c.sentence = sentence;
                              c.stated = true;
                              return TRUE;
                          });
    if (ok) GiveScreenState(himc, GetFocus());
    return ok;
}

LONG WINAPI ImmGetCompositionStringW(HIMC himc, DWORD index, LPVOID buf, DWORD bufLen)
{
    std::lock_guard<std::mutex> g(Ime().lock);
    Context* c = ContextOf(himc);
    if (!c) return IMM_ERROR_GENERAL;
    switch (index)
    {
    case GCS_COMPSTR:
        return CopyPart(c->composition.data(), c->composition.size(), buf, bufLen);
    case GCS_COMPATTR:
        return CopyPart(c->attributes.data(), c->attributes.size(), buf, bufLen);
    case GCS_COMPCLAUSE:
        return CopyPart(c->clauses.data(), c->clauses.size(), buf, bufLen);
    case GCS_CURSORPOS:
        return c->cursor;
    case GCS_DELTASTART:
        return 0;
    case GCS_RESULTSTR:
        return CopyPart(c->result.data(), c->result.size(), buf, bufLen);
    case GCS_RESULTCLAUSE:
        return CopyPart(c->resultClauses.data(), c->resultClauses.size(), buf, bufLen);
    case GCS_COMPREADSTR:
    case GCS_COMPREADATTR:
    case GCS_COMPREADCLAUSE:
    case GCS_RESULTREADSTR:
    case GCS_RESULTREADCLAUSE:
        return 0; // the input method keeps no reading strings
    }
    return IMM_ERROR_GENERAL;
}

BOOL WINAPI ImmGetCompositionWindow(HIMC himc, LPCOMPOSITIONFORM form)
{
    return GetField(himc, &Context::compositionForm, form);
}

BOOL WINAPI ImmSetCompositionWindow(HIMC himc, LPCOMPOSITIONFORM form)
{
    if (!SetField(himc, &Context::compositionForm, form)) return FALSE;
    HWND hwnd;
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        hwnd = WindowOf(himc);
    }
    if (hwnd) Backend().SetImePosition(hwnd, form->ptCurrentPos);
    return TRUE;
}

BOOL WINAPI ImmGetCandidateWindow(HIMC himc, DWORD index, LPCANDIDATEFORM form)
{
    if (!form || index > 3) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    return WithContext(himc,
                       [&](Context& c)
                       {
                           *form = c.candidateForms[index];
                           return TRUE;
                       });
}

BOOL WINAPI ImmSetCandidateWindow(HIMC himc, LPCANDIDATEFORM form)
{
    if (!form || form->dwIndex > 3) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    HWND hwnd = nullptr;
    BOOL ok = WithContext(himc,
                          [&](Context& c)
                          {
                              c.candidateForms[form->dwIndex] = *form;
                              hwnd = WindowOf(himc);
                              return TRUE;
                          });
    if (ok && hwnd && (form->dwStyle & (CFS_CANDIDATEPOS | CFS_FORCE_POSITION)))
        Backend().SetImePosition(hwnd, form->ptCurrentPos);
    return ok;
}

BOOL WINAPI ImmGetCompositionFontW(HIMC himc, LPLOGFONTW font)
{
    return GetField(himc, &Context::font, font);
}

BOOL WINAPI ImmSetCompositionFontW(HIMC himc, LPLOGFONTW font)
{
    if (!SetField(himc, &Context::font, font)) return FALSE;
    HWND hwnd;
    {
        std::lock_guard<std::mutex> g(Ime().lock);
        hwnd = WindowOf(himc);
    }
    if (hwnd) Backend().SetImeFont(hwnd, *font);
    return TRUE;
}

BOOL WINAPI ImmNotifyIME(HIMC himc, DWORD action, DWORD index, DWORD)
{
    if (action != NI_COMPOSITIONSTR || (index != CPS_COMPLETE && index != CPS_CANCEL))
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::vector<MSG> out;
    HWND hwnd = nullptr;
    BOOL ok = WithContext(himc,
                          [&](Context& c)
                          {
                              if (!c.composing) return TRUE;
                              std::u16string text = c.composition;
                              EndByProgram(c, index == CPS_COMPLETE ? &text : nullptr, out);
                              hwnd = WindowOf(himc);
                              return TRUE;
                          });
    if (hwnd) PostAll(hwnd, out);
    // Completed here, the text is the window's now: the screen must not commit it again.
    if (hwnd) Backend().ImeCancel(GetAncestor(hwnd, GA_ROOT));
    return ok;
}

UINT WINAPI ImmGetVirtualKey(HWND hwnd)
{
    if (!IsWindow(hwnd)) return VK_PROCESSKEY;
    UINT key = OwnQueue().imeKey;
    return key ? key : VK_PROCESSKEY;
}

DWORD WINAPI ImmGetProperty(HKL hkl, DWORD index)
{
    if (!ImeCharset(LOWORD((ULONG_PTR)hkl))) return 0;
    switch (index)
    {
    case IGP_PROPERTY:
        // The program draws the composition only where the screen's method leaves it to it.
        return (Backend().ImeAtCaret() ? IME_PROP_AT_CARET : 0) | IME_PROP_UNICODE;
    case IGP_CONVERSION:
        return IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_SYMBOL;
    case IGP_SENTENCE:
        return IME_SMODE_PHRASEPREDICT;
    case IGP_GETIMEVERSION:
        return 0x00040000;
    }
    return 0;
}

BOOL WINAPI ImmIsIME(HKL hkl)
{
    return hkl == GetKeyboardLayout(0) && ImeCharset(LOWORD((ULONG_PTR)hkl)) ? TRUE : FALSE;
}

WORD PlatformLanguageOfLocale(const char* locale)
{
    if (!locale) return 0;
    // Language and territory first, then the language alone.
    static const struct
    {
        const char* name;
        WORD language;
    } kLocales[] = {
        {"zh_CN", 0x0804}, {"zh_SG", 0x1004}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x1404},
        {"zh", 0x0804},    {"ja_JP", 0x0411}, {"ja", 0x0411},    {"ko_KR", 0x0412}, {"ko", 0x0412},
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en", 0x0409},
        {"de_DE", 0x0407}, {"de_AT", 0x0C07}, {"de_CH", 0x0807}, {"de", 0x0407},    {"fr_FR", 0x040C},
        {"fr_CA", 0x0C0C}, {"fr_BE", 0x080C}, {"fr_CH", 0x100C}, {"fr", 0x040C},    {"es_ES", 0x0C0A},
        {"es_MX", 0x080A}, {"es", 0x0C0A},    {"it_IT", 0x0410}, {"it", 0x0410},    {"pt_BR", 0x0416},
        {"pt_PT", 0x0816}, {"pt", 0x0816},    {"ru_RU", 0x0419}, {"ru", 0x0419},    {"nl_NL", 0x0413},
        {"nl", 0x0413},    {"pl_PL", 0x0415}, {"pl", 0x0415},    {"vi_VN", 0x042A}, {"vi", 0x042A},
        {"th_TH", 0x041E}, {"th", 0x041E},
    };
    // "ll_TT.codeset@modifier": the language and territory before the codeset and modifier.
    const std::string_view whole(locale);
    const std::string_view name = whole.substr(0, whole.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find('_'));
    for (const std::string_view key : {name, language})
        for (const auto& l : kLocales)
            if (key == l.name) return l.language;
    return 0;
}
