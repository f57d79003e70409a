// Keys and characters at the main frame: the double tap of Ctrl or Apps, the favourite symbols,
// and the characters the symbol tools type into the active document view, brackets in pairs.
#include "app/tests/docfixture.h"

#include "app/shell/epuifunc.h"
#include "app/view/epdocview.h"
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
    ~FrameInput() override
    {
        if (m_editors)
            for (POSITION p = m_editors->GetFirstDocPosition(); p;)
                m_editors->GetNextDoc(p)->SetModifiedFlag(FALSE);
    }

private:
    epDocTemplate* m_editors = nullptr;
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
