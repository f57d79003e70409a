// The input method: what a window sees while a composition runs, what the context reports,
// cancelling, completing through ImmNotifyIME, and a window without a context.
#include "platform/testing/uidriver.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

using spy::Entry;

namespace
{

// What a WM_IME_COMPOSITION handler read from the context.
struct Read
{
    LPARAM flags;
    LONG compBytes;
    std::u16string comp;
    std::vector<BYTE> attrs;
    std::vector<DWORD> clauses;
    LONG cursor;
    std::u16string result;
};

class Ime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers().clear();
        w = CreateWindowExW(0, spy::ClassName(), u"ime", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
        session.PumpUntilIdle();
        spy::Log().clear();
        spy::Answers()[WM_IME_COMPOSITION] = [this](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT
        {
            HIMC himc = ImmGetContext(h);
            Read r{lp, ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0), {}, {}, {}, 0, {}};
            r.comp.resize(r.compBytes / 2);
            ImmGetCompositionStringW(himc, GCS_COMPSTR, r.comp.data(), (DWORD)r.compBytes);
            r.attrs.resize(ImmGetCompositionStringW(himc, GCS_COMPATTR, nullptr, 0));
            ImmGetCompositionStringW(himc, GCS_COMPATTR, r.attrs.data(), (DWORD)r.attrs.size());
            r.clauses.resize(ImmGetCompositionStringW(himc, GCS_COMPCLAUSE, nullptr, 0) / 4);
            ImmGetCompositionStringW(himc, GCS_COMPCLAUSE, r.clauses.data(), (DWORD)r.clauses.size() * 4);
            r.cursor = ImmGetCompositionStringW(himc, GCS_CURSORPOS, nullptr, 0);
            r.result.resize(ImmGetCompositionStringW(himc, GCS_RESULTSTR, nullptr, 0) / 2);
            ImmGetCompositionStringW(himc, GCS_RESULTSTR, r.result.data(), (DWORD)r.result.size() * 2);
            ImmReleaseContext(h, himc);
            reads.push_back(r);
            return DefWindowProcW(h, m, wp, lp);
        };
        spy::Answers()[WM_KEYDOWN] = [this](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT
        {
            if (wp == VK_PROCESSKEY) virtualKeys.push_back(ImmGetVirtualKey(h));
            return DefWindowProcW(h, m, wp, lp);
        };
    }
    void TearDown() override { spy::Answers().clear(); }
    static ui::ComposeStep Step(UINT key, std::u16string comp)
    {
        ui::ComposeStep s{key, {}};
        s.ime.composition = std::move(comp);
        return s;
    }
    const std::vector<UINT> imeMessages = {WM_KEYDOWN,  WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_NOTIFY,
                                           WM_IME_ENDCOMPOSITION, WM_IME_CHAR,    WM_CHAR};
    ui::Session session;
    HWND w = nullptr;
    std::vector<Read> reads;
    std::vector<UINT> virtualKeys;
};

} // namespace

TEST_F(Ime, CompositionToAResultPostsWin32sMessages)
{
    ui::ComposeStep zhong = Step('G', u"zhong");
    zhong.ime.attributes = {ATTR_INPUT, ATTR_INPUT, ATTR_TARGET_CONVERTED, ATTR_INPUT, ATTR_INPUT};
    zhong.ime.clauses = {0, 5};
    zhong.ime.cursor = 3;
    zhong.ime.candidates = 1;
    ui::ComposeStep done{VK_SPACE, {}};
    done.ime.result = u"中";
    session.Compose({Step('H', u"zh"), zhong, done});

    std::vector<Entry> log = {{w, WM_KEYDOWN},         {w, WM_IME_STARTCOMPOSITION}, {w, WM_IME_COMPOSITION},
                              {w, WM_KEYDOWN},         {w, WM_IME_COMPOSITION},      {w, WM_IME_NOTIFY},
                              {w, WM_KEYDOWN},         {w, WM_IME_NOTIFY},           {w, WM_IME_COMPOSITION},
                              {w, WM_IME_ENDCOMPOSITION}, {w, WM_IME_CHAR},          {w, WM_CHAR}};
    std::vector<Entry> got = spy::Filtered(imeMessages);
    ASSERT_EQ(log, got);
    for (const Entry& e : spy::Filtered({WM_KEYDOWN}))
        EXPECT_EQ((WPARAM)VK_PROCESSKEY, e.wParam);
    EXPECT_EQ((std::vector<UINT>{'H', 'G', VK_SPACE}), virtualKeys);
    EXPECT_EQ((LPARAM)(0x00230001), got[0].lParam) << "the key's own scan code";
    EXPECT_EQ((WPARAM)IMN_OPENCANDIDATE, got[5].wParam);
    EXPECT_EQ((WPARAM)IMN_CLOSECANDIDATE, got[7].wParam);
    EXPECT_EQ((WPARAM)0x4E2D, got[10].wParam);
    EXPECT_EQ((WPARAM)0x4E2D, got[11].wParam);

    ASSERT_EQ(3u, reads.size());
    const LPARAM compFlags = GCS_COMPSTR | GCS_COMPATTR | GCS_COMPCLAUSE | GCS_CURSORPOS;
    EXPECT_EQ(compFlags, reads[0].flags);
    EXPECT_EQ(u"zh", reads[0].comp);
    EXPECT_EQ(2, reads[0].cursor);
    EXPECT_EQ(compFlags, reads[1].flags);
    EXPECT_EQ(10, reads[1].compBytes) << "byte lengths";
    EXPECT_EQ(u"zhong", reads[1].comp);
    EXPECT_EQ(zhong.ime.attributes, reads[1].attrs);
    EXPECT_EQ((std::vector<DWORD>{0, 5}), reads[1].clauses);
    EXPECT_EQ(3, reads[1].cursor);
    EXPECT_TRUE(reads[2].flags & GCS_RESULTSTR);
    EXPECT_EQ(u"中", reads[2].result);
    EXPECT_EQ(0, reads[2].compBytes) << "the composition is over";
}

// Escape while composing arrives as VK_PROCESSKEY with Escape's own lParam; the cancel ends
// the composition without a result.
TEST_F(Ime, CancelEndsWithoutAResult)
{
    ui::ComposeStep cancel{VK_ESCAPE, {}};
    cancel.ime.cancel = true;
    session.Compose({Step('Z', u"z"), cancel});
    std::vector<Entry> got = spy::Filtered(imeMessages);
    std::vector<Entry> log = {{w, WM_KEYDOWN}, {w, WM_IME_STARTCOMPOSITION}, {w, WM_IME_COMPOSITION},
                              {w, WM_KEYDOWN}, {w, WM_IME_ENDCOMPOSITION}};
    ASSERT_EQ(log, got);
    EXPECT_EQ((WPARAM)VK_PROCESSKEY, got[3].wParam);
    EXPECT_EQ((LPARAM)0x00010001, got[3].lParam);
    EXPECT_EQ(VK_ESCAPE, virtualKeys.back());
    EXPECT_EQ(1u, reads.size());
    HIMC himc = ImmGetContext(w);
    EXPECT_EQ(0, ImmGetCompositionStringW(himc, GCS_RESULTSTR, nullptr, 0));
}

// A short buffer receives only what fits; a bad context or part is an error.
TEST_F(Ime, CompositionStringNeverWritesPastTheBuffer)
{
    session.Compose({Step('Z', u"zhong")});
    HIMC himc = ImmGetContext(w);
    ASSERT_NE(nullptr, himc);
    WCHAR buf[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(6, ImmGetCompositionStringW(himc, GCS_COMPSTR, buf, 7)) << "three whole units fit in 7 bytes";
    EXPECT_EQ(u'o', buf[2]);
    EXPECT_EQ(u'#', buf[3]);
    DWORD clause = 0xFFFFFFFF;
    EXPECT_EQ(4, ImmGetCompositionStringW(himc, GCS_COMPCLAUSE, &clause, 4));
    EXPECT_EQ(0u, clause);
    EXPECT_EQ(IMM_ERROR_GENERAL, ImmGetCompositionStringW(nullptr, GCS_COMPSTR, nullptr, 0));
    EXPECT_EQ(IMM_ERROR_GENERAL, ImmGetCompositionStringW(himc, 0x40000, nullptr, 0));

    // Completing makes the composition the result, with the same messages a key's step posts.
    spy::Log().clear();
    EXPECT_TRUE(ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    session.PumpUntilIdle();
    std::vector<WPARAM> chars;
    for (const Entry& e : spy::Filtered({WM_CHAR}))
        chars.push_back(e.wParam);
    EXPECT_EQ((std::vector<WPARAM>{u'z', u'h', u'o', u'n', u'g'}), chars);
    EXPECT_EQ(1u, spy::Filtered({WM_IME_ENDCOMPOSITION}).size());
}

TEST_F(Ime, AWindowWithoutAContextGetsPlainKeys)
{
    HIMC own = ImmAssociateContext(w, nullptr);
    EXPECT_NE(nullptr, own);
    EXPECT_EQ(nullptr, ImmGetContext(w));
    session.Compose({Step('Z', u"z")});
    EXPECT_TRUE(spy::Filtered({WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION}).empty());
    std::vector<Entry> keys = spy::Filtered({WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ((WPARAM)'Z', keys[0].wParam);
    EXPECT_EQ((WPARAM)u'z', keys[1].wParam);
    ImmAssociateContext(w, own);
}

TEST_F(Ime, ContextKeepsStatusFormsAndFont)
{
    HIMC himc = ImmGetContext(w);
    EXPECT_TRUE(ImmSetOpenStatus(himc, FALSE));
    EXPECT_FALSE(ImmGetOpenStatus(himc));
    EXPECT_TRUE(ImmSetConversionStatus(himc, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, IME_SMODE_NONE));
    DWORD conversion = 0, sentence = 1;
    EXPECT_TRUE(ImmGetConversionStatus(himc, &conversion, &sentence));
    EXPECT_EQ((DWORD)(IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE), conversion);
    EXPECT_EQ((DWORD)IME_SMODE_NONE, sentence);

    COMPOSITIONFORM cf{CFS_POINT, {12, 34}, {}};
    EXPECT_TRUE(ImmSetCompositionWindow(himc, &cf));
    COMPOSITIONFORM back{};
    EXPECT_TRUE(ImmGetCompositionWindow(himc, &back));
    EXPECT_EQ(34, back.ptCurrentPos.y);
    CANDIDATEFORM cand{2, CFS_CANDIDATEPOS, {5, 6}, {}};
    EXPECT_TRUE(ImmSetCandidateWindow(himc, &cand));
    CANDIDATEFORM candBack{};
    EXPECT_TRUE(ImmGetCandidateWindow(himc, 2, &candBack));
    EXPECT_EQ(6, candBack.ptCurrentPos.y);
    EXPECT_FALSE(ImmGetCandidateWindow(himc, 4, &candBack));
    LOGFONTW font{};
    font.lfHeight = -16;
    EXPECT_TRUE(ImmSetCompositionFontW(himc, &font));
    LOGFONTW fontBack{};
    EXPECT_TRUE(ImmGetCompositionFontW(himc, &fontBack));
    EXPECT_EQ(-16, fontBack.lfHeight);

    HKL layout = GetKeyboardLayout(0);
    EXPECT_EQ(0x0804, LOWORD((ULONG_PTR)layout));
    EXPECT_TRUE(ImmGetProperty(layout, IGP_PROPERTY) & IME_PROP_AT_CARET);
    EXPECT_FALSE(ImmDestroyContext(himc)) << "a window's own context stays";
    HIMC extra = ImmCreateContext();
    EXPECT_TRUE(ImmDestroyContext(extra));
}

// Taking the context away from a composing window ends the composition without a result (the
// program detaches and attaches again to cancel); the context comes back empty.
TEST_F(Ime, TakingTheContextAwayEndsItsComposition)
{
    session.Compose({Step('Z', u"zh")});
    spy::Log().clear();
    HIMC own = ImmAssociateContext(w, nullptr);
    ASSERT_NE(nullptr, own);
    ImmAssociateContext(w, own);
    session.PumpUntilIdle();
    EXPECT_EQ(1u, spy::Filtered({WM_IME_ENDCOMPOSITION}).size());
    EXPECT_TRUE(spy::Filtered({WM_IME_CHAR, WM_CHAR}).empty()) << "nothing is typed";
    EXPECT_EQ(0, ImmGetCompositionStringW(own, GCS_COMPSTR, nullptr, 0));

    spy::Log().clear();
    ImmAssociateContext(w, nullptr);
    ImmAssociateContext(w, own);
    session.PumpUntilIdle();
    EXPECT_TRUE(spy::Filtered({WM_IME_ENDCOMPOSITION}).empty()) << "no composition, nothing to end";
}

// Keys of the screen's input method still queued when the program takes the context away
// belong to the dropped composition: they neither open it again nor type its result; the next
// key composes afresh.
TEST_F(Ime, StepsQueuedBeforeTheContextIsTakenAwayAreDropped)
{
    session.Compose({Step('Z', u"z")});
    PLATFORM_IME_STEP more;
    more.composition = u"zh";
    PLATFORM_IME_STEP done;
    done.result = u"\u4E2D";
    ASSERT_TRUE(PlatformInjectImeKey('H', more));
    ASSERT_TRUE(PlatformInjectImeKey(VK_RETURN, done));
    spy::Log().clear();
    HIMC own = ImmAssociateContext(w, nullptr);
    ImmAssociateContext(w, own);
    session.PumpUntilIdle();
    EXPECT_EQ(spy::Filtered({WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_CHAR, WM_CHAR}).size(), 0u);
    EXPECT_EQ(1u, spy::Filtered({WM_IME_ENDCOMPOSITION}).size());
    EXPECT_EQ(0, ImmGetCompositionStringW(own, GCS_COMPSTR, nullptr, 0));
    EXPECT_EQ(0, ImmGetCompositionStringW(own, GCS_RESULTSTR, nullptr, 0));

    session.Compose({Step('A', u"a")});
    EXPECT_EQ(2, ImmGetCompositionStringW(own, GCS_COMPSTR, nullptr, 0)) << "a fresh composition";
    ImmNotifyIME(own, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    session.PumpUntilIdle();
}

// Whenever the program ends a composition itself, the screen's input method is told to drop
// its own, so that the ended text cannot come back with the next key; with nothing composed it
// is not bothered.
TEST_F(Ime, EndingACompositionInTheProgramTellsTheScreenToDropIt)
{
    PlatformHeadlessTakeImeCancels(w);
    HIMC own = ImmGetContext(w);
    ImmReleaseContext(w, own);
    struct Case
    {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"detached", [&] { ImmAssociateContext(w, ImmAssociateContext(w, nullptr)); }},
        {"cancelled", [&] { ImmNotifyIME(own, NI_COMPOSITIONSTR, CPS_CANCEL, 0); }},
        {"completed", [&] { ImmNotifyIME(own, NI_COMPOSITIONSTR, CPS_COMPLETE, 0); }},
        {"closed",
         [&]
         {
             ImmSetOpenStatus(own, FALSE);
             ImmSetOpenStatus(own, TRUE);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        session.Compose({Step('Z', u"zh")});
        c.end();
        session.PumpUntilIdle();
        EXPECT_EQ(0, ImmGetCompositionStringW(own, GCS_COMPSTR, nullptr, 0));
        EXPECT_EQ(1, PlatformHeadlessTakeImeCancels(w));
        c.end();
        EXPECT_EQ(0, PlatformHeadlessTakeImeCancels(w)) << "nothing composed, nothing to drop";
    }
}

// Closing the input method (the program's close request) ends its composition without a result;
// every change of the status is notified once.
TEST_F(Ime, ClosingTheInputMethodEndsItsComposition)
{
    session.Compose({Step('Z', u"zh")});
    HIMC himc = ImmGetContext(w);
    spy::Log().clear();
    EXPECT_TRUE(ImmSetOpenStatus(himc, FALSE));
    EXPECT_TRUE(ImmSetOpenStatus(himc, FALSE));
    session.PumpUntilIdle();
    std::vector<Entry> got = spy::Filtered({WM_IME_NOTIFY, WM_IME_ENDCOMPOSITION, WM_IME_CHAR, WM_CHAR});
    ASSERT_EQ((std::vector<Entry>{{w, WM_IME_ENDCOMPOSITION}, {w, WM_IME_NOTIFY}}), got);
    EXPECT_EQ((WPARAM)IMN_SETOPENSTATUS, got[1].wParam);
    EXPECT_EQ(0, ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0));
    EXPECT_TRUE(ImmSetOpenStatus(himc, TRUE));
    EXPECT_TRUE(ImmGetOpenStatus(himc));
}

// Where the program puts the composition and candidate windows reaches the screen; a form that
// names no point leaves the screen's window where it was.
TEST_F(Ime, CandidatePositionReachesTheScreen)
{
    HIMC himc = ImmGetContext(w);
    CANDIDATEFORM cand{0, CFS_FORCE_POSITION, {40, 50}, {}};
    EXPECT_TRUE(ImmSetCandidateWindow(himc, &cand));
    POINT at{};
    ASSERT_TRUE(PlatformHeadlessImePosition(w, &at));
    EXPECT_EQ(40, at.x);
    EXPECT_EQ(50, at.y);
    CANDIDATEFORM none{1, CFS_DEFAULT, {7, 7}, {}};
    EXPECT_TRUE(ImmSetCandidateWindow(himc, &none));
    PlatformHeadlessImePosition(w, &at);
    EXPECT_EQ(40, at.x);
    COMPOSITIONFORM comp{CFS_POINT, {12, 34}, {}};
    EXPECT_TRUE(ImmSetCompositionWindow(himc, &comp));
    PlatformHeadlessImePosition(w, &at);
    EXPECT_EQ(34, at.y);
}

// The screen keeps where a window's caret is, a child window's as well, and forgets it when the
// window goes with its top-level window: nothing piles up, and a handle used again never finds
// an old position.
TEST_F(Ime, ACaretPositionGoesWithItsWindow)
{
    HWND top = CreateWindowExW(0, spy::ClassName(), u"top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr,
                               nullptr, nullptr);
    HWND child = CreateWindowExW(0, spy::ClassName(), u"child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, top, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(CreateCaret(child, nullptr, 1, 10));
    ASSERT_TRUE(SetCaretPos(3, 4));
    POINT at{};
    ASSERT_TRUE(PlatformHeadlessImePosition(child, &at));
    EXPECT_EQ(3, at.x);
    EXPECT_EQ(4, at.y);
    DestroyWindow(top);
    session.PumpUntilIdle();
    EXPECT_FALSE(PlatformHeadlessImePosition(child, &at));
    EXPECT_FALSE(PlatformHeadlessImePosition(top, &at));
}

// Switching the input language tells the focus window with the language's character set and
// layout; only the East Asian layouts come with an input method.
TEST_F(Ime, InputLanguageSwitchReachesTheFocusWindow)
{
    struct Case
    {
        WORD language;
        WPARAM charset;
        bool ime;
    };
    // (language, character set, has an input method)
    const Case cases[] = {{0x0412, 129, true}, {0x0411, 128, true}, {0x0404, 136, true}, {0x0409, 0, false},
                          {0x0804, 134, true}};
    for (const Case& c : cases)
    {
        spy::Log().clear();
        ASSERT_TRUE(PlatformSetInputLanguage(c.language));
        session.PumpUntilIdle();
        std::vector<Entry> got = spy::Filtered({WM_INPUTLANGCHANGE});
        ASSERT_EQ(1u, got.size()) << std::hex << c.language;
        EXPECT_EQ(c.charset, got[0].wParam);
        HKL layout = GetKeyboardLayout(0);
        EXPECT_EQ((LPARAM)layout, got[0].lParam);
        EXPECT_EQ(c.language, LOWORD((ULONG_PTR)layout));
        EXPECT_EQ(c.ime, (ImmGetProperty(layout, IGP_PROPERTY) & IME_PROP_AT_CARET) != 0);
        EXPECT_EQ(c.ime, ImmIsIME(layout) != FALSE);
    }
}

// The screen's input method converts keys while the focus window's context is open in native
// mode; a context that is not the focus window's tells it nothing until its window takes the
// focus, and one the program never set leaves the method as the user left it.
TEST_F(Ime, TheScreenFollowsTheStatusOfTheFocusWindowsContext)
{
    SetFocus(w);
    HWND other = CreateWindowExW(0, spy::ClassName(), u"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    SetFocus(other);
    SetFocus(w);
    EXPECT_EQ(-1, PlatformHeadlessImeConverting(other)) << "never set";
    HIMC himc = ImmGetContext(w);
    struct Case
    {
        BOOL open;
        DWORD conversion;
        int converting;
    };
    // (open, conversion mode, what the screen is told)
    const Case cases[] = {{TRUE, IME_CMODE_NATIVE | IME_CMODE_SYMBOL, 1},
                          {FALSE, IME_CMODE_NATIVE, 0},
                          {TRUE, IME_CMODE_ALPHANUMERIC, 0},
                          {TRUE, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_ROMAN, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.conversion);
        ImmSetConversionStatus(himc, c.conversion, IME_SMODE_NONE);
        ImmSetOpenStatus(himc, c.open);
        EXPECT_EQ(c.converting, PlatformHeadlessImeConverting(w));
        DWORD conversion = 0, sentence = 0;
        ASSERT_TRUE(ImmGetConversionStatus(himc, &conversion, &sentence));
        EXPECT_EQ(c.conversion, conversion) << "the screen's state agrees with the context's";
        EXPECT_EQ(c.open, ImmGetOpenStatus(himc));
    }
    ImmReleaseContext(w, himc);

    // Set while another window has the focus: the screen hears of it with the focus.
    HIMC second = ImmGetContext(other);
    ImmSetOpenStatus(second, FALSE);
    EXPECT_EQ(-1, PlatformHeadlessImeConverting(other));
    EXPECT_EQ(1, PlatformHeadlessImeConverting(w));
    SetFocus(other);
    EXPECT_EQ(0, PlatformHeadlessImeConverting(other));
    ImmReleaseContext(other, second);
    DestroyWindow(other);
}

// The composition's font reaches the screen, whose input method may draw the composition.
TEST_F(Ime, TheCompositionFontReachesTheScreen)
{
    HIMC himc = ImmGetContext(w);
    LOGFONTW font{};
    font.lfHeight = -30;
    std::copy_n(u"\u5B8B\u4F53", 3, font.lfFaceName);
    LOGFONTW seen{};
    EXPECT_FALSE(PlatformHeadlessImeFont(w, &seen));
    ASSERT_TRUE(ImmSetCompositionFontW(himc, &font));
    ASSERT_TRUE(PlatformHeadlessImeFont(w, &seen));
    EXPECT_EQ(-30, seen.lfHeight);
    EXPECT_EQ(std::u16string(u"\u5B8B\u4F53"), std::u16string((const char16_t*)seen.lfFaceName));
    EXPECT_FALSE(ImmSetCompositionFontW(himc, nullptr));
    EXPECT_FALSE(ImmSetCompositionFontW(nullptr, &font));
    ImmReleaseContext(w, himc);
}

// A screen whose input method draws the composition itself takes the at-caret property away
// from every layout's input method; the layouts keep their input methods.
TEST_F(Ime, AnInputMethodThatDrawsItselfLosesTheAtCaretProperty)
{
    const WORD languages[] = {0x0804, 0x0404, 0x0411, 0x0412};
    for (BOOL atCaret : {FALSE, TRUE})
    {
        PlatformHeadlessSetImeAtCaret(atCaret);
        for (WORD language : languages)
        {
            SCOPED_TRACE(language);
            HKL layout = (HKL)(ULONG_PTR)(language | (language << 16));
            const DWORD property = ImmGetProperty(layout, IGP_PROPERTY);
            EXPECT_EQ(atCaret != FALSE, (property & IME_PROP_AT_CARET) != 0);
            EXPECT_TRUE(property & IME_PROP_UNICODE);
        }
    }
    EXPECT_EQ(0u, ImmGetProperty((HKL)(ULONG_PTR)0x04090409, IGP_PROPERTY));
}

// The language of a locale name: with its territory, by the language alone, none for C.
TEST(ImeLocale, LanguageOfALocaleName)
{
    struct Case
    {
        const char* locale;
        WORD language;
    };
    const Case cases[] = {{"zh_CN.UTF-8", 0x0804}, {"zh_CN", 0x0804},       {"zh_TW.Big5", 0x0404},
                          {"zh_HK.UTF-8", 0x0C04}, {"zh_XX.UTF-8", 0x0804}, {"ja_JP.eucJP", 0x0411},
                          {"ko_KR.UTF-8", 0x0412}, {"en_US.UTF-8", 0x0409}, {"de_DE@euro", 0x0407},
                          {"fr_LU.UTF-8", 0x040C}, {"C", 0},                {"C.UTF-8", 0},
                          {"POSIX", 0},            {"", 0},                 {"xx_YY.UTF-8", 0},
                          {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.language, PlatformLanguageOfLocale(c.locale)) << (c.locale ? c.locale : "(null)");
}
