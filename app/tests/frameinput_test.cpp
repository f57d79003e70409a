// Keys and characters at the main frame: the double tap of Ctrl or Apps, the input method's
// placeholder key, Alt taps, Escape, the favourite symbols, and the characters the symbol tools type into the active document view, brackets in pairs.
#include "app/tests/docfixture.h"

#include "app/shell/services/epuifunc.h"
#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/core/essettings.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_backend.h"
#include "winimm.h"
#include "ui/controls/xprofile.h"

#include <cstring>

using doctest::DocFixture;

namespace
{
class FrameInput : public DocFixture
{
protected:
    // A document shown in the editor view, which becomes the active view.
    CView* EditorView()
    {
        if (!m_editors)
        {
            m_editors = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(epDocView));
            app.AddDocTemplate(m_editors);
        }
        if (!m_editors->OpenDocumentFile(nullptr)) return nullptr;
        session.PumpUntilIdle();
        CView* view = epGetActiveView(frame);
        return view && view->IsKindOf(RUNTIME_CLASS(epDocView)) ? view : nullptr;
    }
    // What the view was sent as typing, in order: characters, and 'L' for the caret's Left key.
    static std::u16string Typed(const ui::Spy& spy)
    {
        std::u16string out;
        for (const ui::Spied& s : spy.Filtered({WM_CHAR, WM_KEYDOWN}))
            if (s.msg == WM_CHAR)
                out += (char16_t)s.wParam;
            else if (s.wParam == VK_LEFT && s.lParam == 0)
                out += u'L';
        return out;
    }
    // The active editor's text: one paragraph "ab" as the page body, edited by the document's
    // controller with the caret at its end.
    esTextUI* EditedText(CView* view)
    {
        esDocument* doc = static_cast<epDocView*>(view)->GetAgent()->GetDocument();
        if (!doc) return nullptr;
        auto* page = static_cast<esTextPage*>(doc->get_ppl()->GetFirstPage());
        auto* table = new esTopTable();
        table->SetGrid(1, 1);
        table->GetFirstCell()->RemoveAllItems();
        auto* para = new esPara();
        linetest::Fill(*para, u"ab", 0);
        table->GetFirstCell()->Append(para);
        page->SetTopTable(table);
        doc->GetStyleSheet()->CheckMakeFont0();
        m_ui = doc->GetTextUI();
        m_ui->SetTextUI(table);
        m_ui->CancelSel(ePos(para, 2, ES_TRIM_NORMAL));
        return static_cast<epDocView*>(view)->GetAgent()->GetTUI(ES_TUI_ANY);
    }
    ~FrameInput() override
    {
        if (m_ui) m_ui->SetTextUI(nullptr);
        if (m_editors)
            for (POSITION p = m_editors->GetFirstDocPosition(); p;)
                m_editors->GetNextDoc(p)->SetModifiedFlag(FALSE);
    }

private:
    epDocTemplate* m_editors = nullptr;
    esTextUI* m_ui = nullptr;
};
} // namespace

TEST_F(FrameInput, EitherMemberOfABracketPairTypesThePairWithTheCaretBetween)
{
    CView* view = EditorView();
    ASSERT_TRUE(view);
    ui::Spy spy(view->GetSafeHwnd());
    // Each row: what the symbol tool chose, then what the view is sent.
    const struct
    {
        char16_t chosen;
        const char16_t* typed;
    } cases[] = {
        {u'\u300A', u"\u300A\u300BL"}, {u'\u300B', u"\u300A\u300BL"}, {u'\uFE3F', u"\uFE3F\uFE40L"},
        {u'(', u"()L"},                {u'a', u"a"},
    };
    for (const auto& c : cases)
    {
        spy.Clear();
        EXPECT_EQ(frame->SendMessage(EPM_INSERTCHAR, c.chosen, -1), 1);
        session.PumpUntilIdle();
        EXPECT_EQ(Typed(spy), c.typed) << (int)c.chosen;
    }
    // A symbol of a symbol font goes to the view as such.
    spy.Clear();
    frame->SendMessage(EPM_INSERTCHAR, 0xF0B7, 2);
    session.PumpUntilIdle();
    const auto symbols = spy.Filtered({EPM_INSERTSYMBOL});
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].wParam, 0xF0B7u);
    EXPECT_EQ(symbols[0].lParam, 2);
    // Favourite 10 is the opening parenthesis.
    spy.Clear();
    frame->SendMessage(WM_COMMAND, EP_FAVOURITE_FIRST_COMMAND + 10, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(Typed(spy), u"()L");
}

TEST_F(FrameInput, WithoutAnEditorViewNothingIsTyped)
{
    EXPECT_EQ(frame->SendMessage(EPM_INSERTCHAR, u'a', -1), 1);
}

TEST_F(FrameInput, FavouritesComeFromTheProfileOnlyWhenAllSeventyTwoBytesAreThere)
{
    epLoadFavouriteSymbols();
    EXPECT_EQ(epFavouriteSymbols[0], u',');
    EXPECT_EQ(epFavouriteSymbols[35], u'\u2014');
    EXPECT_EQ(epFavouriteSymbols[10], u'(');

    WCHAR mine[EP_FAVOURITE_SYMBOLS];
    for (UINT i = 0; i < EP_FAVOURITE_SYMBOLS; ++i)
        mine[i] = (WCHAR)(u'A' + i);
    xProfile().WriteBinary(u"Setting", u"Symbols", reinterpret_cast<BYTE*>(mine), sizeof mine);
    epLoadFavouriteSymbols();
    EXPECT_EQ(std::memcmp(epFavouriteSymbols, mine, sizeof mine), 0);

    xProfile().WriteBinary(u"Setting", u"Symbols", reinterpret_cast<BYTE*>(mine), sizeof mine - 2);
    epLoadFavouriteSymbols();
    EXPECT_EQ(epFavouriteSymbols[0], u',');
    EXPECT_EQ(epFavouriteSymbols[35], u'\u2014');
}

TEST_F(FrameInput, TwoCtrlReleasesWithin300MsAreADoubleTap)
{
    ui::Spy spy(hwnd);
    auto taps = [&spy](UINT command)
    {
        int n = 0;
        for (const ui::Spied& s : spy.Filtered({WM_COMMAND}))
            if (LOWORD(s.wParam) == command) ++n;
        return n;
    };
    // A key's release as the program's loop gives it to the frame first.
    auto release = [this](UINT key, DWORD after)
    {
        session.Advance(after);
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = WM_KEYUP;
        msg.wParam = key;
        msg.lParam = (LPARAM)0xC0000001;
        frame->PreTranslateMessage(&msg);
        session.PumpUntilIdle();
    };
    release(VK_CONTROL, 1000);
    release(VK_CONTROL, 100);
    EXPECT_EQ(taps(1007), 1);
    release(VK_CONTROL, 100); // a third tap starts a new pair
    EXPECT_EQ(taps(1007), 1);
    release(VK_CONTROL, 100);
    EXPECT_EQ(taps(1007), 2);

    // Different keys, or too slow, make no tap.
    release(VK_CONTROL, 1000);
    release(VK_APPS, 50);
    release(VK_APPS, 400);
    EXPECT_EQ(taps(1007), 2);
    EXPECT_EQ(taps(1198), 0);
    release(VK_APPS, 100);
    EXPECT_EQ(taps(1198), 1);
}

// The input method holds the key it composes with; the frame gives the view the real key while
// the text controller waits on a Space chord (states 2, 5 and 6) or Apps is held, and only then.
TEST_F(FrameInput, TheInputMethodsPlaceholderBecomesTheRealKeyOnlyWhileAChordWaits)
{
    CView* view = EditorView();
    ASSERT_TRUE(view);
    esTextUI* ui = EditedText(view);
    ASSERT_TRUE(ui);
    view->SetFocus();
    // The editor keeps the input method away until text is edited; here it composes.
    static_cast<epDocView*>(view)->GetAgent()->RestoreIme();
    ASSERT_TRUE(::ImmGetContext(view->GetSafeHwnd()));
    // The key 'A' as the input method delivers it, after the frame's filter.
    auto filtered = [&]
    {
        EXPECT_TRUE(PlatformInjectImeKey('A', PLATFORM_IME_STEP{}));
        MSG msg{};
        EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_EQ(msg.wParam, (WPARAM)VK_PROCESSKEY);
        frame->PreTranslateMessage(&msg);
        session.PumpUntilIdle();
        return msg.wParam;
    };
    // Each row: the controller's Space state, then the key the view gets.
    const struct
    {
        int state;
        WPARAM key;
    } cases[] = {{0, VK_PROCESSKEY}, {1, VK_PROCESSKEY}, {2, 'A'}, {3, VK_PROCESSKEY},
                 {5, 'A'},           {6, 'A'},           {7, VK_PROCESSKEY}};
    for (const auto& c : cases)
    {
        ui->m_keyTimes.nSpaceState = c.state;
        EXPECT_EQ(filtered(), c.key) << c.state;
    }
    // Apps held down is enough.
    PlatformInjectKey(WM_KEYDOWN, VK_APPS, 0);
    session.PumpUntilIdle();
    ui->m_keyTimes.nSpaceState = 0;
    EXPECT_EQ(filtered(), (WPARAM)'A');
    PlatformInjectKey(WM_KEYUP, VK_APPS, 0);
    session.PumpUntilIdle();
}

// Alt pressed and released within 500 ms in the active editor switches the text between its
// input modes, when the option asks for it; the frame eats both messages.
TEST_F(FrameInput, AQuickAltTapSwitchesTheInputModeWhenTheOptionIsOn)
{
    CView* view = EditorView();
    ASSERT_TRUE(view);
    epUIViewAgent* agent = static_cast<epDocView*>(view)->GetAgent();
    ASSERT_TRUE(EditedText(view));
    esStyleSheet* sheet = agent->GetStyleSheet();
    ASSERT_TRUE(sheet);
    const DWORD options = esSetting::m_Options.Options1;
    auto alt = [&](UINT message, LPARAM lParam)
    {
        MSG msg{};
        msg.hwnd = view->GetSafeHwnd();
        msg.message = message;
        msg.wParam = VK_MENU;
        msg.lParam = lParam;
        const BOOL eaten = frame->PreTranslateMessage(&msg);
        session.PumpUntilIdle();
        return eaten;
    };
    constexpr LPARAM kPress = 0x20380001, kRepeat = kPress | (1 << 30), kRelease = (LPARAM)0xE0380001;
    // Each row: the option on or off, the time between press and release, and whether the text
    // ends in plain text from the math mode it started in.
    const struct
    {
        bool option;
        DWORD held;
        bool switched;
    } cases[] = {{true, 100, true}, {true, 499, true}, {true, 500, false}, {false, 100, false}};
    for (const auto& c : cases)
    {
        esSetting::m_Options.Options1 = c.option ? (options | 0x40) : (options & ~0x40u);
        agent->SetInputMode(2);
        ASSERT_EQ(sheet->GetActiveFont()->GetType(), ES_FONT_KIND_MATH);
        EXPECT_TRUE(alt(WM_SYSKEYDOWN, kPress));
        EXPECT_FALSE(alt(WM_SYSKEYDOWN, kRepeat)) << "a repeat is left to the windows";
        session.Advance(c.held);
        EXPECT_TRUE(alt(WM_SYSKEYUP, kRelease));
        EXPECT_EQ(sheet->GetActiveFont()->GetType() == 0, c.switched) << c.option << " " << c.held;
    }
    // The right-hand Alt (extended) is not a tap, and neither is an auto-repeat's press: the
    // release that follows finds no fresh press.
    esSetting::m_Options.Options1 = options | 0x40;
    agent->SetInputMode(2);
    EXPECT_FALSE(alt(WM_SYSKEYDOWN, kPress | (1 << 24)));
    EXPECT_FALSE(alt(WM_SYSKEYUP, kRelease | (1 << 24)));
    session.Advance(1000);
    alt(WM_SYSKEYDOWN, kRepeat);
    alt(WM_SYSKEYUP, kRelease);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), ES_FONT_KIND_MATH);
    esSetting::m_Options.Options1 = options;
}

TEST_F(FrameInput, AltWithoutAnEditorViewIsLeftToTheWindows)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = VK_MENU;
    msg.lParam = 0x20380001;
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
}

// Escape first ends the mouse tool or the capture of the active editor; only when neither was
// under way does command 923 reach the view, which then cancels the text selection.
TEST_F(FrameInput, EscapeEndsAToolOrCaptureBeforeTheCommandRuns)
{
    CView* view = EditorView();
    ASSERT_TRUE(view);
    epUIViewAgent* agent = static_cast<epDocView*>(view)->GetAgent();
    esTextUI* ui = EditedText(view);
    ASSERT_TRUE(ui);
    ui->SelAll(0);
    ASSERT_NE(ui->GetSelState(), ES_SS_CARET);
    auto escape = [&]
    {
        frame->SendMessage(WM_COMMAND, 923, 0);
        session.PumpUntilIdle();
    };

    agent->SetActiveTool(EP_TOOL_LABEL, 1);
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_LABEL);
    escape();
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_NE(ui->GetSelState(), ES_SS_CARET) << "the command did not run";

    view->SetCapture();
    escape();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_NE(ui->GetSelState(), ES_SS_CARET) << "the command did not run";

    escape();
    EXPECT_EQ(ui->GetSelState(), ES_SS_CARET);
}

#include "app/dialogs/text/epdlgotherchar.h"
#include "app/dialogs/text/epdlgsymbol.h"

// The character tool windows: made on first use, one shown at a time; choosing a favourite types
// it; the expanded layout edits the favourites and stores them; the windows are destroyed with
// the language and made again when next used.
TEST_F(FrameInput, TheCharacterToolWindowsShowOneAtATimeAndEditTheFavourites)
{
    epLoadFavouriteSymbols();
    const auto text = [](CWnd* dialog, int id)
    {
        WCHAR buffer[8] = {};
        ::GetDlgItemTextW(dialog->GetSafeHwnd(), id, buffer, 8);
        return std::u16string(buffer);
    };
    const auto shown = [](CWnd* w) { return w && ::IsWindow(w->GetSafeHwnd()) && w->IsWindowVisible(); };

    frame->SendMessage(WM_COMMAND, 895, 0);
    session.PumpUntilIdle();
    auto* other = dynamic_cast<epDlgOtherChar*>(frame->m_pDlgOtherChar);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(shown(other));
    EXPECT_EQ(other->IsExpanded(), 0);
    EXPECT_EQ(text(other, IDC_OTHERCHAR_FIRST + 1), std::u16string(1, epFavouriteSymbols[1]));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(other->GetSafeHwnd(), IDC_OTHERCHAR_EDIT)));

    // Choosing a favourite sends it to the frame as a plain character.
    {
        ui::Spy spy(hwnd);
        other->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OTHERCHAR_FIRST + 1, BN_CLICKED), 0);
        session.PumpUntilIdle();
        const std::vector<ui::Spied> typed = spy.Filtered({EPM_INSERTCHAR});
        ASSERT_EQ(typed.size(), 1u);
        EXPECT_EQ(typed[0].wParam, (WPARAM)epFavouriteSymbols[1]);
        EXPECT_EQ(typed[0].lParam, (LPARAM)-1);
    }

    frame->SendMessage(WM_COMMAND, 855, 0);
    session.PumpUntilIdle();
    ASSERT_NE(frame->m_pDlgSymbol, nullptr);
    EXPECT_TRUE(shown(frame->m_pDlgSymbol));
    EXPECT_FALSE(shown(other)) << "one character window at a time";
    auto* symbol = dynamic_cast<epDlgSymbol*>(frame->m_pDlgSymbol);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetMode(), 1) << "the frame's symbol window inserts what is chosen";
    ASSERT_NE(symbol->GetPage(), nullptr);

    // The expanded layout: a chosen place takes the edit box's character, and the table is kept.
    frame->SendMessage(WM_COMMAND, 33249, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(frame->m_pDlgOtherChar, other);
    EXPECT_TRUE(shown(other));
    EXPECT_FALSE(shown(frame->m_pDlgSymbol));
    EXPECT_EQ(other->IsExpanded(), 1);
    other->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OTHERCHAR_FIRST + 2, BN_CLICKED), 0);
    ::SetDlgItemTextW(other->GetSafeHwnd(), IDC_OTHERCHAR_EDIT, u"Ω");
    other->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OTHERCHAR_SET, BN_CLICKED), 0);
    EXPECT_EQ(epFavouriteSymbols[2], u'Ω');
    EXPECT_EQ(text(other, IDC_OTHERCHAR_FIRST + 2), u"Ω");
    BYTE* stored = nullptr;
    UINT size = 0;
    ASSERT_TRUE(xProfile().GetBinary(u"Setting", u"Symbols", &stored, &size));
    ASSERT_EQ(size, sizeof epFavouriteSymbols);
    EXPECT_EQ(std::memcmp(stored, epFavouriteSymbols, size), 0);
    delete[] stored;

    frame->DestroyToolWindows();
    EXPECT_EQ(frame->m_pDlgOtherChar, nullptr);
    EXPECT_EQ(frame->m_pDlgSymbol, nullptr);
    frame->SendMessage(WM_COMMAND, 895, 0);
    session.PumpUntilIdle();
    EXPECT_TRUE(shown(frame->m_pDlgOtherChar)) << "made again";
    // Put the default favourites back for the tests after this one.
    xProfile().WriteBinary(u"Setting", u"Symbols", nullptr, 0);
    epLoadFavouriteSymbols();
}

// The completion pop-up is made on first use only, and then handed out each time; a click outside
// the shown pop-up hides it.
TEST_F(FrameInput, TheContextWindowIsMadeOnlyWhenAskedToAndThenKept)
{
    EXPECT_EQ(frame->GetContextWindow(0), nullptr);
    EXPECT_EQ(frame->GetContextWindow(0), nullptr) << "asking without create makes nothing";
    CWnd* popup = frame->GetContextWindow(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(::IsWindow(popup->GetSafeHwnd()));
    EXPECT_FALSE(popup->IsWindowVisible()) << "made hidden";
    EXPECT_EQ(::GetWindow(popup->GetSafeHwnd(), GW_OWNER), hwnd);
    EXPECT_EQ(frame->GetContextWindow(0), popup);
    EXPECT_EQ(frame->GetContextWindow(1), popup);

    popup->SetWindowPos(nullptr, 10, 10, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(popup->IsWindowVisible());
    ::SetCursorPos(400, 300);
    MSG press{};
    press.hwnd = hwnd;
    press.message = WM_LBUTTONDOWN;
    press.wParam = MK_LBUTTON;
    frame->PreTranslateMessage(&press);
    EXPECT_FALSE(popup->IsWindowVisible());
    frame->DestroyToolWindows();
    EXPECT_EQ(frame->GetContextWindow(0), nullptr) << "gone with the frame's tool windows";
}
