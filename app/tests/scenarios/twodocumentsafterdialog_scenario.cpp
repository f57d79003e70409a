// Two documents and the file dialog between them: after the dialog closes the focus is back in
// the view that had it (typing goes on there), one ordinary click on the other document's tab makes that document the
// active one, and what the user types next goes into it and nowhere else; Ctrl+S then saves that
// document's file only. The click after the dialog is played several times, from the places a
// hand comes from (the tab strip itself, a tool bar).
#include "app/tests/scenarios/scenario.h"

#include "ui/frame/xchildwnd.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdoctabpanel.h"

#include <afxwin.h>

#include <string>

using scenario::Scenario;

namespace
{
// On the X11 screen: a press and release of the left button where the pointer is, with no motion
// event (the road's clicks move the pointer first, which the server reports even in place; a
// hand's click, or xdotool's "click 1", sends the button alone). False when the server cannot
// be reached.
bool ButtonInPlace();
} // namespace

TEST_F(Scenario, TwoDocumentsAfterDialog)
{
    ASSERT_TRUE(Start());
    // A plain click of the user's hand on the tab of `doc`'s window: the pointer moves there
    // once, presses and releases, as a mouse or xdotool's "mousemove ... click 1" does; no rest
    // on the tab first and no long hold.
    auto clickTabOf = [&](epDoc* doc) {
        if (!main || !main->GetDocTabPanel()) return false;
        xDocTabPanel& strip = main->m_wndDocTabs;
        for (xBaseControlPanel* p = strip.GetHead(); p; p = p->GetNext())
        {
            auto* tab = static_cast<xDocTab*>(p);
            xChildWnd* child = tab->GetOwner();
            if (!child || child->GetActiveDocument() != doc) continue;
            const zRect r = tab->GetRect();
            HWND wnd = strip.GetPanelWnd()->GetSafeHwnd();
            const POINT at{(r.left + r.right) / 2 - 8, (r.top + r.bottom) / 2};
            session.MoveTo(wnd, at);
            if (scenario::g_screen != "x11" || !ButtonInPlace()) QuickClick(wnd, at);
            return true;
        }
        return false;
    };
    // The main tool bar's window (the ribbon), where the hand rests between clicks in some rounds.
    constexpr UINT kMainDockBarId = 20000;
    xDockBar* bar = main->GetDockManager()->GetDockBar(kMainDockBarId);
    ASSERT_NE(bar, nullptr);
    HWND barWnd = bar->GetPanelWnd()->GetSafeHwnd();
    RECT barRect{};
    ::GetClientRect(barWnd, &barRect);
    const POINT onBar{barRect.right - 40, (barRect.top + barRect.bottom) / 2};

    epDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    Type(u"one");
    epDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    Type(u"two");
    ASSERT_EQ(ActiveDocument(), second);

    epDoc* docs[2] = {first, second};
    std::u16string texts[2] = {u"one", u"two"};
    std::string names[2];
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const int s = round % 2 == 0 ? 1 : 0; // the document saved this round
        ASSERT_EQ(ActiveDocument(), docs[s]);
        const HWND viewBefore = ActiveView();
        if (round % 4 >= 2)
        {
            session.MoveTo(barWnd, onBar);
            session.MoveTo(barWnd, onBar);
        }
        names[s] = "doc" + std::to_string(round) + ".qrd";
        const std::string path = UserFile(names[s]);
        bool asked = false;
        session.AnswerFileDialog([&](HWND dialog) {
            asked = true;
            session.FileDialogChoose(dialog, testsupport::U16(path));
        });
        // The first save of each document asks for its name; later ones through Save As.
        Key('S', round < 2 ? ui::kCtrl : ui::kCtrl | ui::kShift);
        EXPECT_TRUE(asked) << "no file dialog";
        EXPECT_FALSE(docs[s]->IsModified()) << "not saved";
        EXPECT_EQ(ActiveDocument(), docs[s]);
        EXPECT_EQ(::GetFocus(), viewBefore) << "the focus did not come back to the view";
        // Typing goes on where it was before the dialog.
        Type(u"z");
        texts[s] += u"z";

        ASSERT_TRUE(clickTabOf(docs[1 - s]));
        session.PumpUntilIdle();
        EXPECT_EQ(ActiveDocument(), docs[1 - s]) << "the click on the other document's tab was lost";
        EXPECT_EQ(::GetFocus(), ActiveView()) << "the keys do not go to the active view";
        const std::u16string typed = u" " + std::u16string(1, (char16_t)(u'a' + round));
        Type(typed);
        texts[1 - s] += typed;
        ExpectText(first, texts[0], "the first document");
        ExpectText(second, texts[1], "the second document");
        if (ActiveDocument() != docs[1 - s]) break;
    }

    // Ctrl+S saves the active document's file, and the other file stays as it was.
    epDoc* active = ActiveDocument();
    const int a = active == first ? 0 : 1;
    const std::string other = "documents/" + names[1 - a];
    const std::string before = user.dir.Read(other);
    const std::string activeBefore = user.dir.Read("documents/" + names[a]);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(active->IsModified());
    Save();
    EXPECT_FALSE(active->IsModified()) << "Ctrl+S did not save the active document";
    EXPECT_TRUE(docs[1 - a]->IsModified()) << "the other document was saved instead";
    EXPECT_EQ(user.dir.Read(other), before) << "the other document's file changed";
    EXPECT_NE(user.dir.Read("documents/" + names[a]), activeBefore) << "the active document's file is as it was";
    Shot("saved");

    for (epDoc* d : Documents())
        d->SetModifiedFlag(FALSE);
    EXPECT_EQ(Finish(), 0);
}

// Xlib's macros stay below every other line.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
bool ButtonInPlace()
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}
} // namespace
