// Typed characters and the input method of the agents: characters driven through the window's
// messages into one undo step per flush, refused and locked flushes, composition results,
// Shift+Enter, fill-in blanks, the key-time gestures on the manual clock, the special tabs, the
// input modes and keeping the input method's context.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/viewfixture.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "app/tests/twolineview.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "document/testing/esline_fixture.h"
#include "platform/win32/include/wintime.h"
#include "platform/testing/uidriver.h"
#include "winimm.h"

using linetest::Fill;
using linetest::PlainLine;
using linetest::Text;

namespace
{
// The view agent with its two shortcut hooks recorded.
class InputAgent : public epUIViewAgent
{
public:
    void OnSpaceShortcut(UINT key) override { spaceKeys.push_back(key); }
    void OnMenuKeyShortcut(UINT key) override { menuKeys.push_back(key); }
    std::vector<UINT> spaceKeys;
    std::vector<UINT> menuKeys;
};

// What the editor view does with characters and the flush message, so that typing goes the
// window's road: WM_CHAR through the controller's filter to the agent, the flush message back to
// the agent; keys too while g_keysToAgent is set (the tests that drive the agent's key handlers
// by hand keep it off).
InputAgent* g_agent = nullptr;
WNDPROC g_viewProc = nullptr;
bool g_keysToAgent = false;
std::vector<int> g_flushes;

LRESULT CALLBACK Route(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_agent && g_keysToAgent && (msg == WM_KEYDOWN || msg == WM_KEYUP))
    {
        const int pass = msg == WM_KEYDOWN ? g_agent->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam))
                                           : g_agent->OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return pass ? CallWindowProcW(g_viewProc, hwnd, msg, wParam, lParam) : 0;
    }
    if (g_agent && msg == WM_CHAR)
    {
        esTextUI* ui = g_agent->GetTUI(ES_TUI_ANY);
        if (ui && ui->CheckOnChar((int)wParam)) g_agent->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    }
    else if (g_agent && msg == EPM_FLUSHCHARS)
    {
        const int result = g_agent->FlushTypedChars();
        g_flushes.push_back(result);
        return result;
    }
    return CallWindowProcW(g_viewProc, hwnd, msg, wParam, lParam);
}

// One editor view of a hostless document with its agent; the body's paragraphs are laid out and
// the document's controller edits them, the caret after "abc".
class Typing : public viewtest::TwoLineView
{
protected:
    Typing()
    {
        OpenView();
        a.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        a.LayoutPages();
        g_agent = &a;
        g_flushes.clear();
        g_viewProc = (WNDPROC)::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&Route);
        EditBodyAt(3);
    }
    ~Typing() override
    {
        g_agent = nullptr;
        g_keysToAgent = false;
        doc->GetTextUI()->SetTextUI(nullptr);
        esSetting::m_Options.Options1 = savedOptions;
        epUIAgent::SetTabKind(3);
    }
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }
    int LastCommand() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(); }
    // Characters that arrive before their flush messages are handled, as in a quick burst.
    void Burst(const std::u16string& text)
    {
        for (char16_t c : text) ::PostMessageW(hwnd, WM_CHAR, c, 1);
        session.PumpUntilIdle();
    }
    // The key-time record the agents keep.
    KEY_TIMES& Keys() { return ui->m_keyTimes; }

    // Destroyed first: it leaves the document's list before the document goes.
    InputAgent a;
};
} // namespace

// ---------------------------------------------------------------- the typing road

TEST_F(Typing, TwoQuickCharactersPostTwoFlushesAndBecomeOneStep)
{
    ui::Spy spy(hwnd);
    const int steps = Steps();
    Burst(u"ab");
    std::vector<ui::Spied> posted = spy.Filtered({EPM_FLUSHCHARS});
    ASSERT_EQ(posted.size(), 2u);
    for (const ui::Spied& m : posted)
    {
        EXPECT_EQ(m.wParam, (WPARAM)255);
        EXPECT_EQ(m.lParam, (LPARAM)255);
    }
    EXPECT_EQ(g_flushes, (std::vector<int>{1, 0})) << "the first flush takes both, the second finds nothing";
    EXPECT_EQ(Text(*body.First()), u"abcab");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastCommand(), 501);

    // A key typed on the keyboard takes the same road and joins the word's step.
    session.Type(u"c");
    EXPECT_EQ(Text(*body.First()), u"abcabc");
    EXPECT_EQ(Steps(), steps + 1);

    EXPECT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(Text(*body.First()), u"abc") << "one undo takes the whole run back";
}

TEST_F(Typing, ARefusedStepKeepsTheCharactersForTheNextFlush)
{
    doc->OnPlaying(1);
    Burst(u"xy");
    EXPECT_EQ(g_flushes, (std::vector<int>{0, 0}));
    EXPECT_EQ(ui->GetBufferCount(), 2u) << "nothing is lost while the step is refused";
    EXPECT_EQ(Text(*body.First()), u"abc");
    doc->OnPlaying(0);
    EXPECT_EQ(a.FlushTypedChars(), 1);
    EXPECT_EQ(Text(*body.First()), u"abcxy");
    EXPECT_EQ(ui->GetBufferCount(), 0u);

    // A locked text drops what was typed.
    ui->OnChar('z', 1, 0);
    ASSERT_EQ(ui->Lock(), 1);
    EXPECT_EQ(a.FlushTypedChars(), 0);
    EXPECT_EQ(ui->GetBufferCount(), 0u);
    ui->Unlock();
    EXPECT_EQ(Text(*body.First()), u"abcxy");
}

TEST_F(Typing, AnEndedCompositionOrAComposedWordStartsANewStep)
{
    Burst(u"d");
    const int steps = Steps();
    Burst(u"e");
    EXPECT_EQ(Steps(), steps) << "letters after letters merge";

    a.EndComposition(TRUE);
    Burst(u"f");
    EXPECT_EQ(Steps(), steps + 1) << "an ended composition breaks the run";

    ui->ImeBufferCompString(u"\u4E2D", 1);
    EXPECT_NE(a.ImeResult(1), 0);
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(LastCommand(), 501);
    EXPECT_EQ(Text(*body.First()), u"abcdef\u4E2D");
    Burst(u"g");
    EXPECT_EQ(Steps(), steps + 3) << "typing after a composed word is a step of its own";
    Burst(u"h");
    EXPECT_EQ(Steps(), steps + 3);
    EXPECT_EQ(Text(*body.First()), u"abcdef\u4E2Dgh");
}

// What the view's WM_CHAR hands on to the buffer, where the caret takes text and where its line
// is hidden: Backspace and Enter always go on (their keys decide); text (Tab, line feed, 32 and
// above, surrogate halves too) only where text can go; other controls and codes beyond 16 bits
// never.
TEST_F(Typing, TheCharacterFilterTakesTextOnlyWhereTheCaretTakesInput)
{
    const struct
    {
        UINT ch;
        bool inText, inHidden;
    } cases[] = {
        {u'a', true, false},   {0x4E2D, true, false},  {u' ', true, false},   {0x7F, true, false},
        {0xD83D, true, false}, {0xDE00, true, false},  {0xFFFF, true, false}, {9, true, false},
        {10, true, false},     {8, true, true},        {13, true, true},      {0, false, false},
        {1, false, false},     {7, false, false},      {11, false, false},    {12, false, false},
        {14, false, false},    {27, false, false},     {31, false, false},    {0x1F600, false, false},
    };
    for (bool hidden : {false, true})
    {
        if (hidden) body.First()->m_wState |= esPara::ES_PS_HIDDEN;
        for (const auto& c : cases)
        {
            ::SendMessageW(hwnd, WM_CHAR, (WPARAM)c.ch, 1);
            EXPECT_EQ(ui->GetBufferCount(), (hidden ? c.inHidden : c.inText) ? 1u : 0u)
                << std::hex << c.ch << (hidden ? " in a hidden line" : " in text");
            ui->ClearBuffer();
            session.PumpUntilIdle();
        }
    }
    body.First()->m_wState &= (WORD)~esPara::ES_PS_HIDDEN;
    EXPECT_EQ(Text(*body.First()), u"abc") << "nothing was typed";
}

TEST_F(Typing, ShiftEnterBreaksTheLineInAParagraphAndTypesATabElsewhere)
{
    session.KeyDown(VK_SHIFT);
    EXPECT_EQ(a.OnChar(13, 1, 0), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Text(*body.First()), u"abc\n");

    esFormulaBox formula;
    PlainLine* line = new PlainLine();
    Fill(*line, u"x", 0);
    formula.Append(line);
    ui->SetTextUI(&formula);
    ui->CancelSel(ePos(line, 1, ES_TRIM_NORMAL));
    const int steps = Steps();
    EXPECT_EQ(a.OnChar(13, 1, 0), 1);
    session.KeyUp(VK_SHIFT);
    session.PumpUntilIdle();
    EXPECT_EQ(Text(*line), u"x\t");
    EXPECT_EQ(doc->GetStyleSheet()->GetStyleObj(line->GetFontAt(1))->m_wEdge, 0) << "tab code 0";
    EXPECT_EQ(Steps(), steps + 1);
    ui->SetTextUI(&body);
}

TEST_F(Typing, SpaceInFrontOfABlankWidensItAndFivePressesAreOneStep)
{
    auto* blank = new esBlankBox();
    body.First()->AddChrObj(blank, 1, nullptr);
    esEquBox answer;
    answer.SetParent(blank);
    PlainLine* line = new PlainLine();
    answer.Append(line);
    ui->CancelSel(ePos(line, 0, ES_TRIM_NORMAL));
    ASSERT_EQ(ui->IsCaretFrontFillingBox(), 1);

    const int steps = Steps();
    Burst(u"     ");
    // The first step gives 5; laid out at the exam style's minimum of one font height (10), the
    // blank grows from there: 15, 20, 25, 30.
    EXPECT_EQ(blank->GetSize(), 30);
    EXPECT_EQ(Text(*line), u"") << "no space typed";
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastCommand(), 109);
    EXPECT_TRUE(g_flushes.empty()) << "nothing was buffered";

    // Backspace narrows it.
    EXPECT_EQ(a.OnChar(8, 1, 0), 1);
    EXPECT_EQ(blank->GetSize(), 25);

    doc->OnUnset(1);
    EXPECT_EQ(blank->GetSize(), 0) << "one undo takes every step back";
    ui->CancelSel(ePos(body.First(), 0, ES_TRIM_NORMAL));
}

// ---------------------------------------------------------------- key recording

// Each row: the state before, the key, how long after the previous key's first press, the
// option bit 4096, whether a space stands before the caret, whether typing is in math, and the
// state after.
TEST_F(Typing, KeyRecordGesturesFollowTheStateTable)
{
    struct Row
    {
        int state;
        UINT key;
        DWORD after;
        bool option4096;
        bool spaceBefore;
        bool math;
        int expect;
        const char* what;
    };
    const Row rows[] = {
        {0, VK_SPACE, 100, false, false, false, 1, "Space soon after a letter"},
        {0, VK_SPACE, 300, false, false, false, 1, "300 ms is still soon"},
        {0, VK_SPACE, 301, false, false, false, 2, "too late"},
        {1, VK_SPACE, 100, false, false, false, 4, "second Space"},
        {1, VK_SPACE, 100, true, false, false, 5, "second Space, no space before the caret"},
        {1, VK_SPACE, 100, true, true, false, 4, "second Space after a space"},
        {2, VK_SPACE, 500, false, false, false, 4, "Space on a held Space, text"},
        {2, VK_SPACE, 500, false, false, true, 5, "Space on a held Space, math"},
        {2, VK_SPACE, 500, true, true, false, 4, "option: a space before"},
        {2, VK_SPACE, 500, true, false, true, 5, "option: no space before"},
        {3, VK_SPACE, 100, false, false, false, 7, "final"},
        {4, VK_SPACE, 100, false, false, false, 4, "unchanged"},
        {7, 'A', 100, false, false, false, 7, "state 7 holds"},
        {0, VK_RETURN, 299, false, false, false, 1, "Enter soon after a letter"},
        {0, VK_RETURN, 300, false, false, false, 0, "Enter after 300 ms"},
        {4, VK_RETURN, 1000, false, false, false, 4, "late Enter leaves the state"},
        {1, VK_APPS, 0, false, false, false, 0, "Apps"},
        {4, VK_APPS, 0, false, false, false, 0, "Apps"},
        {3, 'B', 0, false, false, false, 3, "another key"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        esSetting::m_Options.Options1 = r.option4096 ? (savedOptions | 4096) : (savedOptions & ~4096u);
        Fill(*body.First(), r.spaceBefore ? u"   " : u"x", 0);
        ui->CancelSel(ePos(body.First(), body.First()->length(), ES_TRIM_NORMAL));
        doc->GetStyleSheet()->SetActiveFontType(r.math ? ES_FONT_KIND_MATH : 0);
        // The letter the gesture starts from, then the key.
        Keys() = KEY_TIMES();
        a.RecordKey('Q', 1, 0);
        Keys().nSpaceState = r.state;
        session.Advance(r.after);
        a.RecordKey(r.key, 1, 0);
        EXPECT_EQ(Keys().nSpaceState, r.expect);
    }
}

TEST_F(Typing, KeyRecordKeepsRepeatsAndSurvivesTheTickCounterWrap)
{
    esSetting::m_Options.Options1 &= ~4096u;
    PlatformClockSetManual(0xFFFFFF00ull);
    a.RecordKey('Q', 1, 0);
    EXPECT_EQ(Keys().nRepeat, 1);
    EXPECT_EQ(Keys().dwFirstPress, 0xFFFFFF00u);
    session.Advance(50);
    a.RecordKey('Q', 1, 0x4000);
    EXPECT_EQ(Keys().nRepeat, 2) << "auto-repeat";
    EXPECT_EQ(Keys().dwFirstPress, 0xFFFFFF00u);
    session.Advance(0x100 + 50);
    a.RecordKey(VK_SPACE, 1, 0);
    EXPECT_LT(Keys().dwFirstPress, 0x100u) << "the counter wrapped";
    EXPECT_EQ(Keys().nPrevKey, (UINT)'Q');
    EXPECT_EQ(Keys().nSpaceState, 2) << "300 ms apart across the wrap is too late";

    Keys() = KEY_TIMES();
    PlatformClockSetManual(0xFFFFFFF0ull);
    a.RecordKey('Q', 1, 0);
    session.Advance(0x40);
    a.RecordKey(VK_SPACE, 1, 0);
    EXPECT_EQ(Keys().nSpaceState, 1) << "64 ms across the wrap is a gesture";
    a.RecordKey(VK_SPACE, 1, 0x4000);
    EXPECT_EQ(Keys().nPrevKey, (UINT)'Q') << "a Space does not become the previous key";
    EXPECT_EQ(Keys().nSpaceState, 4);
}

TEST_F(Typing, KeysWhileSpaceOrAppsIsHeldBecomeShortcuts)
{
    Keys().nSpaceState = 2;
    session.KeyDown(VK_SPACE);
    a.RecordKey('T', 1, 0);
    EXPECT_EQ(Keys().nSpaceState, 6);
    EXPECT_EQ(a.spaceKeys, (std::vector<UINT>{'T'}));
    a.RecordKey('U', 1, 0x4000);
    EXPECT_EQ(a.spaceKeys.size(), 1u) << "a repeat (flags bits 8-15) is not a shortcut";
    session.KeyUp(VK_SPACE);

    Keys() = KEY_TIMES();
    session.KeyDown(VK_APPS);
    a.RecordKey('K', 1, 0);
    session.KeyUp(VK_APPS);
    EXPECT_EQ(a.menuKeys, (std::vector<UINT>{'K'}));
    EXPECT_EQ(Keys().nSpaceState, 0);
}

TEST_F(Typing, AProcessKeyIsRecordedOnlyWithoutAComposition)
{
    ui::ComposeStep step{'Z', {}};
    step.ime.composition = u"zh";
    session.Compose({step});
    HIMC himc = ::ImmGetContext(hwnd);
    ASSERT_NE(himc, nullptr);
    ASSERT_GT(::ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0), 0);

    a.RecordKey('Q', 1, 0);
    a.RecordKey(VK_PROCESSKEY, 1, 0);
    EXPECT_EQ(Keys().nLastKey, (UINT)'Q') << "the input method's key";

    // Ending the composition cancels it: nothing is typed.
    ui::Spy spy(hwnd);
    a.EndComposition(TRUE);
    session.PumpUntilIdle();
    EXPECT_EQ(::ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0), 0);
    EXPECT_TRUE(spy.Filtered({WM_IME_CHAR, WM_CHAR}).empty());
    EXPECT_EQ(Text(*body.First()), u"abc");
    ::ImmReleaseContext(hwnd, himc);

    a.RecordKey(VK_PROCESSKEY, 1, 0);
    EXPECT_EQ(Keys().nLastKey, (UINT)'Z') << "the real key behind it";
}

// ---------------------------------------------------------------- tabs, modes, input method

TEST_F(Typing, OtherTabsCarryTheirCodes)
{
    // Which code each kind types, with the tab-kind setting; 9 and above insert nothing.
    struct Row
    {
        int kind;
        int setting;
        WORD code;
    };
    const Row rows[] = {
        {0, 3, 0},      {1, 3, 0x4001}, {2, 3, 0x4002}, {3, 3, 0x4003}, {4, 3, 0x4004},
        {5, 3, 0x400F}, {6, 3, 0xC000}, {7, 5, 0xC00F}, {7, 2, 0xC002}, {8, 3, 0x4003},
        {8, 5, 0x400F}, {8, 0, 0},      {7, 0, 0xC000},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " setting " << r.setting);
        epUIAgent::SetTabKind(r.setting);
        const int steps = Steps();
        ASSERT_EQ(a.InsertOtherTab(r.kind), 1);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastCommand(), 501);
        const int pos = ui->caret().Pos();
        ASSERT_EQ(body.First()->GetAt(pos - 1), u'\t');
        EXPECT_EQ(doc->GetStyleSheet()->GetStyleObj(body.First()->GetFontAt(pos - 1))->m_wEdge, r.code);
    }
    const std::u16string before = Text(*body.First());
    EXPECT_EQ(a.InsertOtherTab(9), 0);
    EXPECT_EQ(a.InsertOtherTab(-1), 0);
    EXPECT_EQ(Text(*body.First()), before);
}

TEST_F(Typing, InputModesStylizeInTheirFontKindInOneStep)
{
    const DWORD kinds[] = {0, 0, ES_FONT_KIND_MATH, ES_FONT_KIND_CUSTOM1, ES_FONT_KIND_CUSTOM2, ES_FONT_KIND_DIMENSION, 0};
    esStyleSheet* sheet = doc->GetStyleSheet();
    for (int mode = 1; mode <= 6; mode++)
    {
        SCOPED_TRACE(mode);
        ui->SetAutoMdoe(1);
        const int steps = Steps();
        const WORD fontMode = sheet->GetFontMode();
        EXPECT_EQ(a.SetInputMode(mode), 1);
        EXPECT_EQ(sheet->GetActiveFont()->GetType(), kinds[mode]);
        EXPECT_EQ(ui->IsAutoMode(), 0);
        if (mode == 5)
        {
            EXPECT_EQ(sheet->GetFontMode(), fontMode) << "the dimension mode is only for the call";
        }
        // The step is opened and closed; nothing changed, so the history keeps no step.
        EXPECT_EQ(Steps(), steps);
    }
    // Mode 0 flips the automatic mode.
    EXPECT_EQ(a.SetInputMode(0), 1);
    EXPECT_EQ(ui->IsAutoMode(), 1);
    EXPECT_EQ(a.SetInputMode(0), 1);
    EXPECT_EQ(ui->IsAutoMode(), 0);
    // Toggling goes to text and back to the last other mode.
    a.SetInputMode(2);
    EXPECT_EQ(a.ToggleInputMode(), 1);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), 0u);
    EXPECT_EQ(a.ToggleInputMode(), 1);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), ES_FONT_KIND_MATH);
    ui->SetAutoMdoe(1);
    EXPECT_EQ(a.ToggleInputMode(), 0) << "not in automatic mode";

    doc->OnPlaying(1);
    EXPECT_EQ(a.SetInputMode(3), 0) << "a refused step changes nothing";
    EXPECT_EQ(ui->IsAutoMode(), 1);
    doc->OnPlaying(0);
}

TEST_F(Typing, DisablingTheInputMethodKeepsOneContextAndGivesItBack)
{
    HIMC own = ::ImmGetContext(hwnd);
    ASSERT_NE(own, nullptr);
    ::ImmReleaseContext(hwnd, own);
    a.DisableIme();
    EXPECT_EQ(a.GetSavedImc(), own);
    EXPECT_EQ(::ImmGetContext(hwnd), nullptr) << "the window has no context";
    a.DisableIme();
    EXPECT_EQ(a.GetSavedImc(), own) << "a second call keeps the first context";
    a.RestoreIme();
    EXPECT_EQ(a.GetSavedImc(), nullptr);
    HIMC back = ::ImmGetContext(hwnd);
    EXPECT_EQ(back, own);
    ::ImmReleaseContext(hwnd, back);
    a.RestoreIme();
    EXPECT_EQ(a.GetSavedImc(), nullptr);

    // Disabling while composing ends the composition without typing it.
    ui::ComposeStep step{'Z', {}};
    step.ime.composition = u"zh";
    session.Compose({step});
    ui::Spy spy(hwnd);
    a.DisableIme();
    session.PumpUntilIdle();
    EXPECT_EQ(::ImmGetCompositionStringW(own, GCS_COMPSTR, nullptr, 0), 0);
    EXPECT_TRUE(spy.Filtered({WM_IME_CHAR, WM_CHAR}).empty());
    a.RestoreIme();
}

TEST(TypingDetached, WithoutADocumentNothingHappens)
{
    InputAgent agent;
    EXPECT_EQ(agent.OnChar('a', 1, 0), 0);
    EXPECT_EQ(agent.FlushTypedChars(), 0);
    EXPECT_EQ(agent.AdjustBlank(1), 0);
    agent.RecordKey(VK_SPACE, 1, 0);
    EXPECT_EQ(agent.ToggleInputMode(), 0);
    EXPECT_EQ(agent.SetInputMode(2), 0);
    EXPECT_EQ(agent.InsertOtherTab(1), 0);
    EXPECT_EQ(agent.InsertEqualLine(), 0);
    EXPECT_EQ(agent.InsertCommandChar(3), 0);
    agent.EndComposition(TRUE);
    EXPECT_EQ(agent.ImeResult(1), 0);
    agent.DisableIme();
    EXPECT_EQ(agent.GetSavedImc(), nullptr);
    agent.RestoreIme();
}

TEST_F(Typing, AnEqualLineIsAnEmptyParagraphAfterTheCaretsInOneStep)
{
    const int steps = Steps();
    EXPECT_EQ(a.InsertEqualLine(), 1);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastCommand(), 501);
    esTextLine* added = body.First()->m_pNext;
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isKindOf(esPara::ID()));
    EXPECT_EQ(added->length(), 0);
    EXPECT_EQ(Text(*added->m_pNext), u"second");
    EXPECT_EQ(ui->GetCaretOwner(), added);
    EXPECT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(Text(*body.First()->m_pNext), u"second") << "undo takes the line away";
    EXPECT_EQ(ui->GetCaretOwner(), body.First()) << "undo gives the caret back where the step began";
    EXPECT_EQ(ui->caret().Pos(), 3);

    // A bracket key drops the buffered text and puts a bracket template at the caret.
    ui->OnChar('q', 1, 0);
    EXPECT_EQ(a.InsertCommandChar(3), 1);
    EXPECT_EQ(ui->GetBufferCount(), 0u);
    EXPECT_EQ(a.InsertCommandChar(14), 0);
    EXPECT_EQ(Text(*body.First()), u"abc\b");
}

// ---------------------------------------------------------------- the editing keys

// The view's key messages as the agent gets them: the press with its flags, then the release.
TEST_F(Typing, TheEditingKeysReachTheControllerOnThePressOrTheRelease)
{
    auto press = [&](UINT key) { a.OnKeyDown(key, 1, 0); };
    auto release = [&](UINT key) { a.OnKeyUp(key, 1, 0); };
    esPara* second = static_cast<esPara*>(body.First()->m_pNext);

    // Right and End move on the press; their release changes nothing.
    ui->CancelSel(ePos(body.First(), 1, ES_TRIM_NORMAL));
    press(VK_RIGHT);
    EXPECT_EQ(ui->caret().Pos(), 2) << "the press moves the caret";
    release(VK_RIGHT);
    EXPECT_EQ(ui->caret().Pos(), 2);
    ui->CancelSel(ePos(body.First(), 0, ES_TRIM_NORMAL));
    press(VK_END);
    EXPECT_EQ(ui->GetCaretOwner(), body.First());
    EXPECT_EQ(ui->caret().Pos(), 3) << "End goes to the end of the line on its press";
    release(VK_END);
    EXPECT_EQ(ui->caret().Pos(), 3);

    // Ctrl+End: the end of the whole text.
    session.KeyDown(VK_CONTROL);
    press(VK_END);
    EXPECT_EQ(ui->GetCaretOwner(), second);
    EXPECT_EQ(ui->caret().Pos(), second->length());
    release(VK_END);
    session.KeyUp(VK_CONTROL);

    // Delete: the next character, as one step of its own.
    ui->CancelSel(ePos(body.First(), 0, ES_TRIM_NORMAL));
    const int steps = Steps();
    press(VK_DELETE);
    release(VK_DELETE);
    session.PumpUntilIdle();
    EXPECT_EQ(Text(*body.First()), u"bc");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastCommand(), 639);
    // With Ctrl held the Delete key deletes nothing here.
    session.KeyDown(VK_CONTROL);
    press(VK_DELETE);
    release(VK_DELETE);
    session.KeyUp(VK_CONTROL);
    EXPECT_EQ(Text(*body.First()), u"bc");
}

// Keys pressed faster than the view takes them: the whole chord is queued before its first
// message is handled, so each key acts with the modifiers held when it was pressed, not with
// those held when it is handled.
TEST_F(Typing, AChordQueuedAheadOfTheViewActsWithTheModifiersItWasPressedWith)
{
    esPara* first = body.First();
    esPara* second = static_cast<esPara*>(first->m_pNext);
    struct Case
    {
        const char* name;
        UINT key;
        unsigned modifiers;
        esPara* from;
        int at;
        esPara* owner;
        int pos;
        int selected;
    };
    const Case cases[] = {
        {"Ctrl+End goes to the end of the text", VK_END, ui::kCtrl, first, 1, second, 6, 0},
        {"Ctrl+Home goes to the start of the text", VK_HOME, ui::kCtrl, second, 2, first, 0, 0},
        {"Shift+End selects to the line's end", VK_END, ui::kShift, first, 1, first, 3, 1},
        {"Shift+Home selects to the line's start", VK_HOME, ui::kShift, first, 2, first, 0, 1},
        {"Shift+Right selects a character", VK_RIGHT, ui::kShift, second, 2, second, 3, 1},
    };
    g_keysToAgent = true;
    for (const Case& c : cases)
    {
        ui->CancelSel(ePos(c.from, c.at, ES_TRIM_NORMAL));
        session.Key(c.key, c.modifiers);
        EXPECT_EQ(ui->GetCaretOwner(), c.owner) << c.name;
        EXPECT_EQ(ui->caret().Pos(), c.pos) << c.name;
        EXPECT_EQ(ui->GetSelCount() > 0, c.selected != 0) << c.name;
    }

    // The character of a queued Shift+Enter breaks the line rather than the paragraph.
    ui->CancelSel(ePos(first, 3, ES_TRIM_NORMAL));
    session.Key(VK_RETURN, ui::kShift);
    EXPECT_EQ(Text(*first), u"abc\n");
    EXPECT_EQ(first->m_pNext, second);
}

TEST_F(Typing, ASpaceHeldBackByItsGestureIsTypedOnItsRelease)
{
    // A Space on its own (not right after a character) waits: its character is refused, and its
    // release types it.
    ui->CancelSel(ePos(body.First(), 3, ES_TRIM_NORMAL));
    session.Advance(1000);
    a.OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(Keys().nSpaceState, 2);
    EXPECT_FALSE(ui->CheckOnChar(32)) << "the character waits for the release";
    a.OnKeyUp(VK_SPACE, 1, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(Text(*body.First()), u"abc ");
    EXPECT_EQ(Keys().nSpaceState, 0) << "the gesture ended with the release";

    // Another key released while Space is held is part of a gesture: the controller does not get it.
    session.KeyDown(VK_SPACE);
    session.PumpUntilIdle();
    Keys().nSpaceState = 2;
    ui->CancelSel(ePos(body.First(), 0, ES_TRIM_NORMAL));
    a.OnKeyUp(VK_END, 1, 0);
    EXPECT_EQ(ui->caret().Pos(), 0) << "End released during a Space gesture moved the caret";
    Keys() = KEY_TIMES();
    session.KeyUp(VK_SPACE);
}
