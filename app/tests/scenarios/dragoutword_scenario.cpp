// A user drags a word out of the document into another program's window: "beta" chosen by a
// double click, held and dragged over a text window of another program that lies over the
// ribbon, and released there. That program receives the word as UTF-8 text; the document keeps
// it (other programs get a copy). On the X server the other program is a real client taking
// XDND drops; on the headless screen the drag source's hooks stand for it.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/xdndtarget.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "platform/user/include/user_backend.h"
#include "platform/user/include/winoutsidedrag.h"

using scenario::Scenario;

namespace
{
// The headless screen's other program: it takes the text dropped on it.
struct OtherProgram
{
    std::u16string text;
    int drops = 0;
};
OtherProgram g_other;

const PlatformOutsideDragSource kOtherProgram{
    [](POINT, DWORD, const PlatformOutsideDragData& data) -> DWORD
    {
        g_other.text = data.text;
        return data.text.empty() ? 0u : 1u;
    },
    [] {},
    []() -> DWORD
    {
        g_other.drops++;
        return 1;
    },
};

// The drag's hand inside its loop: two moves to the point and the release there.
void DragTo(ui::Session& session, POINT to)
{
    auto mouse = [&](UINT message, POINT at, WPARAM keys) {
        if (ui::InputRoad* road = session.Road())
            road->Mouse(message, at, keys);
        else
            PlatformInjectMouse(message, at, keys);
    };
    mouse(WM_MOUSEMOVE, POINT{to.x - 3, to.y}, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    mouse(WM_LBUTTONUP, to, 0);
    if (ui::InputRoad* road = session.Road()) road->Settle();
}
} // namespace

TEST_F(Scenario, DragOutWord)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Alpha beta gamma");
    session.Advance(1000);
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();

    // The other program's window over the ribbon's right end, clear of every button.
    RECT frameRect{};
    ::GetWindowRect(main->GetSafeHwnd(), &frameRect);
    const POINT to{frameRect.right - 120, frameRect.top + 95};
    std::unique_ptr<scenario::XDropTarget> other;
    const PlatformOutsideDragSource* kept = PlatformGetOutsideDragSource();
    if (scenario::g_screen == "x11")
    {
        other = std::make_unique<scenario::XDropTarget>(to.x - 60, to.y - 25, 120, 50, "text/plain;charset=utf-8");
        ASSERT_TRUE(other->ready());
    }
    else
    {
        g_other = OtherProgram{};
        PlatformSetOutsideDragSource(&kOtherProgram);
    }

    // "beta" chosen by a double click, then held and dragged out.
    const POINT word = ClientAtChar(view, paras[0], 7);
    DoubleClickAndRest(hwnd, word);
    const ui::Image chosen = Shot("word-chosen");
    ASSERT_TRUE(chosen.valid());
    POINT from = word;
    ::ClientToScreen(hwnd, &from);
    PressIntoDragLoop(from, [&, to](HWND) { DragTo(session, to); });

    if (other)
    {
        EXPECT_TRUE(WaitUntil([&] { return other->dropped(); }, 6000)) << "the other program read the drop";
        EXPECT_EQ(other->received(), "beta") << "the word reached the other program";
    }
    else
    {
        EXPECT_EQ(g_other.drops, 1) << "the word was dropped on the other program";
        EXPECT_EQ(g_other.text, u"beta");
        PlatformSetOutsideDragSource(kept);
    }
    ExpectText(doc, u"Alpha beta gamma", "the document keeps its word");
    const ui::Image after = Shot("word-dragged-out");
    ASSERT_TRUE(after.valid());
    EXPECT_GT(InkIn(after, LineOnFrame(paras[0])).dark, 0) << "the line still shows";
    other.reset();

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
