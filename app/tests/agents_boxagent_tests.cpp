// The agent of the dialogs' small editing box: its identity and fixed view, typing through the
// "epMiniBox" window into its own undo history, the keys a single-line box refuses, the press
// near and away from the text, the clipboard formats it takes and what it paints.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <cstring>
#include <string>

#include "app/agents/epuiboxagent.h"
#include "app/agents/epviewcaret.h"
#include "base/zsystem.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/testing/esline_fixture.h"
#include "document/text/esformulabox.h"
#include "document/tables/estextbox.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"

namespace
{
HGLOBAL BoxBlock(const void* bytes, size_t n)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (n) std::memcpy(::GlobalLock(h), bytes, n);
    ::GlobalUnlock(h);
    return h;
}

// The clipboard holding one block of the format.
void PutOnClipboard(UINT format, const std::u16string& text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(format, BoxBlock(text.c_str(), (text.size() + 1) * sizeof(char16_t)));
    ::CloseClipboard();
}

// A top-level window holding one box window, with the focus in the box.
class MiniBox : public ::testing::Test
{
protected:
    MiniBox()
    {
        esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
        esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
        esSetting::YGK_SnglExamData = ::RegisterClipboardFormatW(u"Varnica Single Question Data");
        esSetting::YGK_MultExamData = ::RegisterClipboardFormatW(u"Varnica Multiple Question Data");
        EXPECT_EQ(epUIBoxAgent::RegisterMiniBoxClass(), 1);
        EXPECT_EQ(epUIBoxAgent::RegisterMiniBoxClass(), 1) << "a second registration finds the first";
        top = ::CreateWindowExW(0, u"Static", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 200, nullptr,
                                nullptr, nullptr, nullptr);
        box = ::CreateWindowExW(0, epUIBoxAgent::kMiniBoxClass, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10,
                                360, 90, top, (HMENU)(INT_PTR)100, nullptr, nullptr);
        agent = epUIBoxAgent::FromMiniBox(box);
        ::SetFocus(box);
        session.PumpUntilIdle();
    }
    ~MiniBox() override
    {
        if (::OpenClipboard(nullptr))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        ::DestroyWindow(top);
    }
    std::u16string Text()
    {
        WCHAR buffer[128] = {};
        const int n = (int)::SendMessageW(box, WM_GETTEXT, 128, (LPARAM)buffer);
        return std::u16string(buffer, (size_t)n);
    }
    int Caret() { return agent->Controller().caret().Pos(); }
    // A press and its release queued together, as a quick hand gives them: the drag's loop
    // sees the release; button 2 is the right one.
    void Press(POINT client, int right = 0)
    {
        POINT screen = client;
        ::ClientToScreen(box, &screen);
        PlatformInjectMouse(WM_MOUSEMOVE, screen, 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(right ? WM_RBUTTONUP : WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
    }
    esFormulaBox* Formula() { return static_cast<esFormulaBox*>(agent->GetBox()); }
    int UndoSteps() { return agent->GetUndo()->GetCount(); }
    // The box's text rectangle in client pixels.
    RECT TextRect()
    {
        const RECT doc = Formula()->GetBounds();
        const POINT a = agent->DocToClient(POINT{doc.left, doc.top});
        const POINT b = agent->DocToClient(POINT{doc.right, doc.bottom});
        return RECT{a.x, a.y, b.x, b.y};
    }

    ui::Session session;
    HWND top = nullptr;
    HWND box = nullptr;
    epUIBoxAgent* agent = nullptr;
};
} // namespace

// The box's window holds the agent; the agent names itself as a window agent, views at 120 % of
// the screen's density and maps the box by a pure scale.
TEST_F(MiniBox, IdentityZoomAndTransform)
{
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(epUIBoxAgent::FromMiniBox(top), nullptr) << "another class holds no agent";
    EXPECT_TRUE(zwstr(agent->className()) == u"epUIWinAgent");
    EXPECT_TRUE(agent->isOf(u"epUIBoxAgent"));
    EXPECT_FALSE(agent->isOf(u"epUIWinAgent"));
    EXPECT_TRUE(agent->isKindOf(u"epUIWinAgent"));
    EXPECT_EQ(agent->GetZoom(), zPixel(100) * 120 / 100);
    EXPECT_EQ(agent->GetZoom(), 120) << "96 dpi";
    EXPECT_EQ(agent->GetViewKind(), EP_VIEW_BOX);
    Gdiplus::Matrix m;
    m.Translate(5, 7);
    agent->GetPageMatrix(&m, 3);
    float e[6];
    m.GetElements(e);
    const float want[6] = {0.012f, 0, 0, 0.012f, 0, 0};
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(e[i], want[i]) << "element " << i;
    EXPECT_EQ(agent->GetDocument(), nullptr);
    EXPECT_EQ(agent->GetActiveCanvas(), nullptr);
    EXPECT_EQ(agent->GetEditCanvas(), nullptr);
    EXPECT_EQ(agent->IsProjectMode(), 0);
    EXPECT_EQ(agent->GetOleDoc(), nullptr);
    EXPECT_EQ(agent->UpdateCaret(1, 0), 0);
    ASSERT_NE(Formula(), nullptr);
    EXPECT_EQ(Formula()->GetBorder(), 2000);
    EXPECT_EQ(Formula()->m_nLineOffset, 150);
    EXPECT_TRUE(Formula()->GetFlags() & 8);
    EXPECT_EQ(agent->GetTUI(0), &agent->Controller()) << "the controller of the box";
    EXPECT_EQ(agent->GetStyleSheet(), agent->Controller().GetSheet());
}

// Typed characters reach the box through its window as one undo step per flush; its text reads
// back through WM_GETTEXT and a WM_SETTEXT replaces it.
TEST_F(MiniBox, TypingAndTheWindowText)
{
    session.Type(u"x+1");
    EXPECT_EQ(Text(), u"x+1");
    EXPECT_EQ(::SendMessageW(box, WM_GETTEXTLENGTH, 0, 0), 3);
    EXPECT_GE(UndoSteps(), 1);
    EXPECT_EQ(agent->GetUndo()->GetCurActiveRec()->GetCommand(), 501);
    EXPECT_EQ(::SendMessageW(box, WM_SETTEXT, 0, (LPARAM)u"ab"), 1);
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(Caret(), 2) << "the caret at the new text's end";
    session.Type(u"c");
    EXPECT_EQ(Text(), u"abc");
}

// What a single-line box refuses, as the keys a user presses.
// The box's caret follows its show modes as the view's does: -1 (the focus gone) hides it and
// keeps it hidden through plain requests, 1 (the focus back) shows it again.
TEST_F(MiniBox, TheCaretStaysHiddenFromALostFocusUntilTheFocusReturns)
{
    agent->ShowCaret(0);
    ASSERT_EQ(epViewCaret::GetWindow(), box) << "the focused box shows its caret";
    agent->ShowCaret(-1);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr);
    agent->ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr) << "still suppressed";
    agent->ShowCaret(1);
    EXPECT_EQ(epViewCaret::GetWindow(), box);
}

TEST_F(MiniBox, KeysTheSingleLineBoxRefuses)
{
    ::SendMessageW(box, WM_SETTEXT, 0, (LPARAM)u"ab");
    session.Key(VK_HOME);
    ASSERT_EQ(Caret(), 0);
    struct Case
    {
        const char* what;
        UINT key;
        unsigned modifiers;
        std::u16string after;
    } cases[] = {
        {"Enter inserts nothing", VK_RETURN, ui::kNone, u"ab"},
        {"Ctrl+Delete does nothing", VK_DELETE, ui::kCtrl, u"ab"},
        {"Shift+Delete does nothing", VK_DELETE, ui::kShift, u"ab"},
        {"Delete deletes the character after the caret", VK_DELETE, ui::kNone, u"b"},
    };
    for (const Case& c : cases)
    {
        session.Key(c.key, c.modifiers);
        EXPECT_EQ(Text(), c.after) << c.what;
    }
    EXPECT_EQ(agent->GetUndo()->GetCurActiveRec()->GetCommand(), 639) << "the deletion's step";
    EXPECT_EQ(agent->OnChar(13, 1, 0), 0);
    EXPECT_EQ(agent->OnChar(10, 1, 0), 0);
    EXPECT_EQ(Text(), u"b");
}

// A press up to 8 pixels beside the text places the caret; farther away it leaves it.
TEST_F(MiniBox, PressBesideTheText)
{
    ::SendMessageW(box, WM_SETTEXT, 0, (LPARAM)u"abc");
    session.Key(VK_HOME);
    ASSERT_EQ(Caret(), 0);
    const RECT r = TextRect();
    const int midY = (r.top + r.bottom) / 2;
    RECT client;
    ::GetClientRect(box, &client);
    ASSERT_LT(r.right + 9, client.right) << "room right of the text";
    Press(POINT{r.right + 9, midY});
    EXPECT_EQ(Caret(), 0) << "9 pixels away";
    Press(POINT{r.right + 7, midY});
    EXPECT_EQ(Caret(), 3) << "7 pixels away";
    Press(POINT{r.left + 2, midY}, 1);
    EXPECT_EQ(Caret(), 3) << "the right button places nothing";
    Press(POINT{r.left + 2, midY});
    EXPECT_EQ(Caret(), 0) << "inside the text";
}

// The clipboard formats the box takes by what its controller edits: a formula takes the
// program's text and plain text; a text box with the caret in a paragraph also questions,
// pictures and the program's graphics; with a selection no questions.
TEST_F(MiniBox, PasteFormatsByTheEditedBox)
{
    esTextUI& ui = agent->Controller();
    struct Case
    {
        const char* what;
        UINT format;
        UINT formula;
        UINT paragraph;
        UINT selection;
    } cases[] = {
        {"Unicode text", CF_UNICODETEXT, CF_UNICODETEXT, CF_UNICODETEXT, CF_UNICODETEXT},
        {"the program's graphics", esSetting::YGK_Grap, 0, esSetting::YGK_Grap, esSetting::YGK_Grap},
        {"a question", esSetting::YGK_SnglExamData, 0, esSetting::YGK_SnglExamData, 0},
        {"questions", esSetting::YGK_MultExamData, 0, esSetting::YGK_MultExamData, 0},
        {"a device-independent bitmap", CF_DIB, 0, CF_DIB, CF_DIB},
    };
    esTextBox text;
    auto* para = new esPara();
    linetest::Fill(*para, u"xy", 0);
    text.Append(para);
    for (const Case& c : cases)
    {
        PutOnClipboard(c.format, u"1");
        ui.SetTextUI(Formula());
        EXPECT_EQ(agent->GetPasteFormat(0), c.formula) << c.what << ": formula";
        ui.SetTextUI(&text);
        ui.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
        EXPECT_EQ(agent->GetPasteFormat(0), c.paragraph) << c.what << ": paragraph";
        ui.GetSelector()->Select(para, 0, 2);
        EXPECT_EQ(agent->GetPasteFormat(0), c.selection) << c.what << ": selection";
    }
    ui.SetTextUI(Formula());
}

// Plain text pastes into the box as one step; a format the box does not take pastes nothing and
// tells nothing.
TEST_F(MiniBox, PasteTextAndRefuseOtherFormats)
{
    PutOnClipboard(CF_UNICODETEXT, u"y2");
    EXPECT_EQ(::SendMessageW(box, WM_PASTE, 0, 0), 1);
    EXPECT_EQ(Text(), u"y2");
    EXPECT_EQ(agent->GetUndo()->GetCurActiveRec()->GetCommand(), 415);
    PutOnClipboard(CF_DIB, u"not a picture");
    EXPECT_EQ(agent->PasteFormat(CF_DIB, 0), 0);
    EXPECT_EQ(agent->PasteFormat(CF_BITMAP, 0), 0);
    EXPECT_TRUE(session.MessageBoxTexts().empty());
    EXPECT_EQ(Text(), u"y2");
}

// The box paints its text into its own window.
TEST_F(MiniBox, PaintsItsText)
{
    const RECT client{0, 0, 358, 88};
    ui::Image empty = session.Snapshot(box);
    ASSERT_TRUE(empty.valid());
    const int before = empty.InkApart(client, 1);
    session.Type(u"x=1");
    ::InvalidateRect(box, nullptr, TRUE);
    session.PumpUntilIdle();
    ui::Image typed = session.Snapshot(box);
    EXPECT_GT(typed.InkApart(client, 1), before) << "ink where the text stands";
}

// The dialog's selection of the whole text when the box takes the focus (EM_SETSEL): what is
// typed then replaces it; the operators of an expression stay as typed.
TEST_F(MiniBox, SelectedTextIsReplacedByTyping)
{
    ::SendMessageW(box, WM_SETTEXT, 0, (LPARAM)u"5+");
    EXPECT_EQ(::SendMessageW(box, EM_SETSEL, 0, -1), 1);
    EXPECT_EQ(agent->Controller().GetSelState(), 1) << "one range";
    session.Type(u"1024/8");
    EXPECT_EQ(Text(), u"1024/8");
    EXPECT_EQ(::SendMessageW(box, EM_SETSEL, (WPARAM)-1, 2), 1);
    EXPECT_EQ(Caret(), 2) << "start -1 only places the caret";
    session.Type(u"*3-1.5");
    EXPECT_EQ(Text(), u"10*3-1.524/8");
    EXPECT_EQ(::SendMessageW(box, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, (LRESULT)DLGC_HASSETSEL);
}

// A flush while the controller is locked (a mouse selection in progress) drops what was typed
// and records nothing; once unlocked typing goes in again.
TEST_F(MiniBox, ALockedFlushDropsTheTypedCharacters)
{
    esTextUI& ui = agent->Controller();
    const int steps = UndoSteps();
    ASSERT_EQ(ui.Lock(), 1);
    ASSERT_EQ(ui.OnChar(u'q', 1, 0), 1);
    EXPECT_EQ(agent->FlushTypedChars(), 0);
    EXPECT_EQ(ui.GetBufferCount(), 0u);
    EXPECT_EQ(UndoSteps(), steps);
    ui.Unlock();
    EXPECT_EQ(agent->FlushTypedChars(), 0) << "nothing buffered";
    session.Type(u"q");
    EXPECT_EQ(Text(), u"q");
    EXPECT_EQ(UndoSteps(), steps + 1);
}
