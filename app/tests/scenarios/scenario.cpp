// The scenarios' footing: the program's start and end, the user's steps at the main frame and its
// dialogs, and what the scenarios read back (documents, texts, pixels).
#include "app/tests/scenarios/scenario.h"

#include "app/slideshow/epplayview.h"
#include "base/zgeometry.h"
#include "document/core/essettings.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"

#include "app/dialogs/page/epdlgaddtable.h"
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/eptabindent.h"
#include "app/panes/eppagebars.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "ui/frame/xtoolbarcontainer.h"

#include "app/shell/epdocument.h"
#include "ui/frame/xdoctabpanel.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xpanellist.h"
#include "ui/controls/xtreeview.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xstartpanels.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarpanel.h"
#include "platform/user/include/user_backend.h"
#include "app/exam/epwndbankbar.h"
#include "app/find/epfindpanel.h"
#include "app/exam/epbanktree.h"
#include "app/exam/epwndbankview.h"
#include "testsupport/testsupport.h"
#include "app/view/epdocview.h"
#include "app/agents/epuiviewagent.h"
#include "document/doc/esdocpage.h"
#include "document/edit/estextui.h"
#include "document/doc/espagelist.h"
#include "document/testing/pages_fixture.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "platform/x11/include/x11_backend.h"

#include <afxres.h>
#include <winimm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <memory>
#include <set>

// Drives the whole program as a user would, inside a GoogleTest process: it starts the application
// object, sends keys and clicks, answers dialogs, and reads documents and pixels back for
// comparison. Input goes either through the session's own injection or, on an X server, through a
// road that sends it as real events, and most steps end by pumping messages until the program is
// idle. Where a road exists, keys, typed text and pictures are also checked against what the
// server shows. A scenario calls Start or one of the methods built on it first, since the other
// steps rely on the main frame it stores; Finish ends the run and Restart may follow it. The main
// function picks the screen before the tests run.
extern epApp theApp;

namespace scenario
{
// Either "headless" or "x11". It is set once from the command line before the tests run, decides
// whether a Scenario gets a road, names the pictures, and is handed on to the child process that
// RunKilledSave starts.
std::string g_screen = "headless";

namespace
{
// Commands the main frame's keys give (its accelerator table).
constexpr UINT kCloseWindowCommand = 5323;

// The parent folder is made before the child because mkdir creates one level at a time. The
// results are not looked at: on a second run both calls fail because the folders exist, and the
// path is still good.
std::string OutputFolder()
{
    std::string folder = std::string(VARNICA_BUILD_DIR) + "/test-output";
    mkdir(folder.c_str(), 0755);
    folder += "/scenarios";
    mkdir(folder.c_str(), 0755);
    return folder;
}

// Outside a running test GoogleTest has no current test info, so a fixed word takes its place in
// the picture's name.
std::string ScenarioName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? info->name() : "scenario";
}
} // namespace

// The road reaches the session only when it reports itself usable. Without one, session.Road() is
// null and the click helpers below take their injecting branch.
Scenario::Scenario() : user(VARNICA_DATA_DIR)
{
    if (g_screen == "x11")
    {
        EXPECT_TRUE(road.ok()) << "no XTest on the X server: the user's input cannot be sent";
        if (road.ok()) session.SetRoad(&road);
    }
}

// Cleans up whatever state the scenario ended in. After a good Finish the frame handle is null, so
// the shutdown block is skipped and the application is not exited a second time.
Scenario::~Scenario()
{
    otherProgram.reset();
    // The option is a static setting shared by the scenarios of one process, so the value
    // StartInkDocument replaced is put back. The optional is empty when that method was not used.
    if (playOptionBefore) esSetting::m_play_option = *playOptionBefore;
    // A scenario that failed half-way leaves its documents unasked and the program shut down.
    if (::IsWindow(frame))
    {
        for (epDoc* doc : Documents())
            doc->SetModifiedFlag(FALSE);
        // The windows go before the application's exit, as the program ends: a window laid out
        // after the exit would read the freed button descriptions.
        ::DestroyWindow(frame);
        theApp.ExitInstance();
    }
}

// Gives -1 when the paragraph resolves to no style in the document's sheet, so a caller can tell a
// missing style from an alignment value. Both pointers must be non-null.
int HorzAlignOf(epDoc* doc, esPara* para)
{
    const esParaStyle* style = para->GetStyle(doc->GetDocument()->GetStyleSheet());
    return style ? style->GetHorzAlign() : -1;
}

int ObjectsInText(epDoc* doc)
{
    int objects = 0;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para)
        {
            for (int i = 0; i < para->length(); ++i)
                if (para->GetChrObj(i)) ++objects;
            return 1;
        },
        0);
    return objects;
}

// Turns a page rectangle into coordinates of a frame picture. The device context carries the
// view's scroll and zoom after PrepareDC, LPtoDP applies them, and the view's place on the frame
// is added: a corner at device (30, 40) with the view at (200, 150) lands at (230, 190). Unlike
// LineOnFrame the result is not clipped to the view.
RECT PageRectOnFrame(epDocView* view, const RECT& viewOnFrame, const RECT& page)
{
    CClientDC dc(view);
    view->GetAgent()->PrepareDC(&dc, -1, 0);
    POINT corners[2] = {{page.left, page.top}, {page.right, page.bottom}};
    ::LPtoDP(dc.GetSafeHdc(), corners, 2);
    return RECT{corners[0].x + viewOnFrame.left, corners[0].y + viewOnFrame.top, corners[1].x + viewOnFrame.left,
                corners[1].y + viewOnFrame.top};
}

esChrObj* FirstObjectInText(epDoc* doc, const WCHAR* kind)
{
    esChrObj* found = nullptr;
    if (!doc || !doc->GetDocument()) return nullptr;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* p)
        {
            // Once an object is found the loop stops, so the lowest matching index in the
            // paragraph wins.
            for (int i = 0; p && i < p->length() && !found; i++)
                if (esChrObj* obj = p->GetChrObj(i); obj && obj->isKindOf(kind)) found = obj;
            return 1;
        },
        0);
    return found;
}

// The quotes keep a path with spaces together as one argument. Each byte of the path becomes one
// UTF-16 unit with no decoding, so the path has to be plain ASCII.
bool Scenario::StartWithFile(const std::string& path)
{
    if (!Start(u"\"" + std::u16string(path.begin(), path.end()) + u"\"")) return false;
    EXPECT_EQ(DocumentCount(), 1) << "the document on the command line did not open";
    return DocumentCount() == 1;
}

// Goes through the application's start in the order a real launch takes: command line and show
// state, then names, then the two Init calls. Returns false if the data folder was not copied, if
// an Init call fails or if there is no main frame; the scenario's frame and main members are
// usable only after true.
bool Scenario::Start(const std::u16string& commandLine)
{
    EXPECT_TRUE(user.copied) << "the build's data folder " << VARNICA_DATA_DIR << " is missing";
    if (!user.copied) return false;
    // The application keeps a raw pointer into this string, so it must outlive the call; a local
    // would leave m_lpCmdLine dangling while the program runs. A restart overwrites the content
    // and sets the pointer again.
    static std::u16string line;
    line = commandLine;
    theApp.m_lpCmdLine = line.data();
    theApp.m_nCmdShow = SW_SHOWNORMAL;
    theApp.FillNames();
    // The second call runs only if the first succeeded, and a failure reports the number of
    // message boxes seen, which often tells why the start stopped.
    if (!theApp.InitApplication() || !theApp.InitInstance())
    {
        ADD_FAILURE() << "the program did not start (ready " << theApp.m_bReady << ", "
                      << session.MessageBoxTexts().size() << " messages)";
        return false;
    }
    session.PumpUntilIdle();
    main = dynamic_cast<epMainFrame*>(theApp.m_pMainWnd);
    frame = main ? main->GetSafeHwnd() : nullptr;
    EXPECT_NE(main, nullptr) << "no main frame";
    if (!main) return false;
    EXPECT_TRUE(::IsWindowVisible(frame));
    // Unless the scenario asked to meet the start page, it is hidden here so that later keys and
    // clicks find the ordinary frame. The pump lets the layout settle before the first picture.
    if (!meetStartPage && main->IsStartPageShown())
    {
        main->ShowStartPage(0);
        session.PumpUntilIdle();
    }
    if (g_screen == "x11")
    {
        EXPECT_NE(PlatformX11WindowOf(frame), 0u) << "the main frame is not on the X server";
    }
    Shot("started");
    return true;
}

// Returns the program's exit code, or -1 when there is no frame to close. WM_CLOSE is posted
// rather than sent, because Run has to enter its message loop first and the queued close is what
// then ends it.
int Scenario::Finish()
{
    if (!::IsWindow(frame)) return -1;
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    const int code = theApp.Run();
    EXPECT_FALSE(::IsWindow(frame));
    // Clearing the handle tells the destructor that nothing is left to shut down, and lets Restart
    // go ahead.
    frame = nullptr;
    return code;
}

// Starts the program again in the same process, as after a user's exit. It refuses while a frame
// is still recorded, so Finish must come first.
bool Scenario::Restart(const std::u16string& commandLine)
{
    EXPECT_EQ(frame, nullptr) << "the program still runs: Finish first";
    if (frame) return false;
    // Start can fail before it assigns main, which would leave the pointer at the frame of the
    // previous run.
    main = nullptr;
    return Start(commandLine);
}

void Scenario::ExpectText(epDoc* doc, const std::u16string& expected, const char* when)
{
    EXPECT_EQ(Text(doc), expected) << when;
}

// The pump comes before the screen check, so that the pixels compared are those drawn in answer to
// the key. Handlers for a dialog that the key opens must be set before this call.
void Scenario::Key(UINT key, unsigned modifiers)
{
    session.Key(key, modifiers);
    session.PumpUntilIdle();
    CheckScreen("key");
}

esCanvas* Scenario::ActiveCanvas() const
{
    epDocView* view = ActiveDocView();
    return view ? view->GetAgent()->GetActiveCanvas() : nullptr;
}

// Sends press and release with no pumping in between, so both are waiting when the program looks
// at its input. The point is in client coordinates of wnd and is converted here, because both ways
// of sending take screen coordinates. The pointer is not moved first and nothing is pumped
// afterwards; that is left to the caller.
void Scenario::QuickClick(HWND wnd, POINT at)
{
    POINT screen = at;
    ::ClientToScreen(wnd, &screen);
    if (ui::InputRoad* road = session.Road())
    {
        road->Mouse(WM_LBUTTONDOWN, screen, 0);
        road->Mouse(WM_LBUTTONUP, screen, 0);
    }
    else
    {
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
    }
}

// The two clicks follow each other with no Advance in between, so they count as one double click.
// The Advance at the end keeps the next click from being joined to this pair.
void Scenario::DoubleClickAndRest(HWND wnd, POINT at)
{
    session.MoveTo(wnd, at);
    QuickClick(wnd, at);
    QuickClick(wnd, at);
    if (ui::InputRoad* road = session.Road()) road->Settle();
    session.PumpUntilIdle();
    session.Advance(1000);
}

// For a press that makes the program enter a loop of its own, such as a drag. The point is in
// screen coordinates, unlike in the click helpers, and the hand does the rest of the gesture from
// inside that loop.
void Scenario::PressIntoDragLoop(POINT from, const std::function<void(HWND)>& hand)
{
    // Set before the press, because the press may not return control until the loop has ended. The
    // predicate accepts any window, so the next modal loop gets the hand whatever window it
    // belongs to.
    session.OnModal([](HWND) { return true; }, hand);
    if (ui::InputRoad* road = session.Road())
    {
        road->Mouse(WM_MOUSEMOVE, from, 0);
        road->Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        road->Settle();
    }
    else
    {
        PlatformInjectMouse(WM_MOUSEMOVE, from, 0);
        PlatformInjectMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    }
    // The count reaches zero once the hand has been taken up. The limit keeps a press that started
    // no loop from hanging the scenario.
    WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
    session.PumpUntilIdle();
    session.Advance(1000);
}

// Without a road the session's own click does the whole job. With one, press and release go out
// back to back after the move, and the road is not asked to settle in between.
void Scenario::HandClick(HWND wnd, POINT at)
{
    ui::InputRoad* road = session.Road();
    if (!road)
    {
        session.Click(wnd, at);
        return;
    }
    session.MoveTo(wnd, at);
    POINT screen = at;
    ::ClientToScreen(wnd, &screen);
    road->Mouse(WM_LBUTTONDOWN, screen, 0);
    road->Mouse(WM_LBUTTONUP, screen, 0);
    session.PumpUntilIdle();
}

// Like a left click by hand, but the road is settled before the pump, so the events have arrived
// before the program is taken for idle. A menu this opens may still need a wait, as TextMenuEntry
// does.
void Scenario::RightClick(HWND wnd, POINT at)
{
    session.MoveTo(wnd, at);
    POINT screen = at;
    ::ClientToScreen(wnd, &screen);
    if (ui::InputRoad* road = session.Road())
    {
        road->Mouse(WM_RBUTTONDOWN, screen, MK_RBUTTON);
        road->Mouse(WM_RBUTTONUP, screen, 0);
        road->Settle();
    }
    else
    {
        PlatformInjectMouse(WM_RBUTTONDOWN, screen, MK_RBUTTON);
        PlatformInjectMouse(WM_RBUTTONUP, screen, 0);
    }
    session.PumpUntilIdle();
}

// Looks 10 pixels in from the combo's left edge and 4 below its bottom. This finds a list that
// drops downwards; with the list closed it returns whatever window lies at that point, so the
// caller should check the class with WindowClassOf.
HWND Scenario::ListBelow(HWND combo)
{
    RECT box{};
    ::GetWindowRect(combo, &box);
    return ::WindowFromPoint(POINT{box.left + 10, box.bottom + 4});
}

HWND Scenario::DropDownByArrow(HWND combo)
{
    RECT r{};
    ::GetClientRect(combo, &r);
    // The arrow sits at the right end, so the click goes 5 pixels in from there at half height: a
    // client area of 120 by 24 is clicked at (115, 12).
    session.Click(combo, POINT{r.right - 5, r.bottom / 2});
    return ListBelow(combo);
}

// The entry is a zero-based index. LB_GETITEMRECT answers in the list's client coordinates with
// scrolling counted in, so an entry scrolled out of sight gives a point outside the list and has
// to be scrolled into view first.
void Scenario::ClickListEntry(HWND list, int entry)
{
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, (WPARAM)entry, (LPARAM)&item);
    session.Click(list, POINT{item.left + 10, (item.top + item.bottom) / 2});
}

// A null window gives an empty name. The buffer holds 63 characters and the terminator, so a
// longer class name comes back cut.
std::u16string Scenario::WindowClassOf(HWND wnd)
{
    WCHAR name[64] = {};
    if (wnd) ::GetClassNameW(wnd, name, 64);
    return name;
}

// Opens the context menu over the paragraph's first row and returns the entry for the command, or
// null when there is no view, row, menu or such entry. The menu stays open, so the caller can
// click the entry or must close it.
xToolbarButton* Scenario::TextMenuEntry(esPara* para, UINT command)
{
    epDocView* view = ActiveDocView();
    if (!view || !para || !para->GetFirstRow()) return nullptr;
    const RECT row = para->GetFirstRow()->m_rcRow;
    // The row's box is in document units, so the offset of 400 is too; the view agent turns the
    // point into client pixels at the current scroll and zoom.
    RightClick(view->m_hWnd, view->GetAgent()->DocToClient(POINT{row.left + 400, (row.top + row.bottom) / 2}, -1));
    if (!WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) return nullptr;
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* entry = menu->GetPanel() ? menu->GetPanel()->FindButton(command) : nullptr;
    // Flag 0x4 is set while an entry is disabled, and idle updates clear it. The entry is returned
    // even if it is still disabled after the wait, so a caller who cares checks the flag.
    if (entry) WaitUntil([&] { return !(entry->GetFlags() & 0x4); }, 3000);
    return entry;
}

namespace
{
// The main toolbar's dock bar.
constexpr UINT kMainDockBarId = 20000;
} // namespace

// Finds a button by command and returns it only if it is visible and has a width. A button on a
// tab page that is not in front counts as absent, which is how ClickPageTabButton knows that it
// must open the page.
xToolbarButton* Scenario::MainToolButton(UINT command) const
{
    xDockBar* toolbar = main ? main->GetDockManager()->GetDockBar(kMainDockBarId) : nullptr;
    xToolbarButton* b = toolbar ? toolbar->FindButton(command) : nullptr;
    return b && b->IsVisible() && b->GetButtonRect().Width() > 0 ? b : nullptr;
}

// Adds to MainToolButton the test that the button lies inside the window. In a narrow frame the
// bar may lay buttons out past its edge: with a client width of 900, a button whose right edge is
// at 940 gives null and cannot be clicked.
xToolbarButton* Scenario::ReachableMainToolButton(UINT command) const
{
    xDockBar* toolbar = main ? main->GetDockManager()->GetDockBar(kMainDockBarId) : nullptr;
    xToolbarButton* b = MainToolButton(command);
    if (!b || !toolbar || !toolbar->GetPanelWnd()) return nullptr;
    RECT box{};
    ::GetClientRect(toolbar->GetPanelWnd()->GetSafeHwnd(), &box);
    return b->GetButtonRect().right <= box.right ? b : nullptr;
}

namespace
{
// Searches depth first: each panel is tested, then its children, then its next sibling. A panel
// that is no list has no children and ends that branch with null; this check is also what makes
// the static cast to the list type valid.
xTitlePanel* TitlePanelIn(xBaseControlPanel* list)
{
    if (!list || !list->isKindOf(xPanelList::ID())) return nullptr;
    for (xBaseControlPanel* p = static_cast<xPanelList*>(list)->GetHead(); p; p = p->GetNext())
    {
        if (p->isKindOf(xTitlePanel::ID())) return static_cast<xTitlePanel*>(p);
        if (xTitlePanel* inner = TitlePanelIn(p)) return inner;
    }
    return nullptr;
}
} // namespace

// Maximises the frame as a user does, by double-clicking its caption. A frame that is already
// maximised is left alone, since a second double click would restore it.
bool Scenario::FillScreenByCaption()
{
    if (::IsZoomed(frame)) return true;
    auto* band = main ? dynamic_cast<xBaseDockingBar*>(main->GetCaptionBar()) : nullptr;
    xTitlePanel* title = band ? TitlePanelIn(band) : nullptr;
    if (!title || !band->GetPanelWnd()) return false;
    const HWND caption = band->GetPanelWnd()->GetSafeHwnd();
    RECT bar{};
    ::GetClientRect(caption, &bar);
    // Time passes first, so that an earlier click does not join with this double click.
    session.Advance(1000);
    session.DoubleClick(caption, POINT{title->GetRect().right - 40, bar.bottom / 2});
    const bool zoomed = WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, 3000);
    session.PumpUntilIdle();
    return zoomed;
}

// Opens the menu under a toolbar button and clicks one entry. False means nothing was chosen,
// either because the button is out of reach or because the menu lacks the entry; a caller can pass
// the result to SendUnlessClicked. True means the click was made, even if the menu was slow to
// close.
bool Scenario::ChooseInMainToolMenu(UINT menuButton, UINT entry)
{
    if (!ReachableMainToolButton(menuButton)) return false;
    xBasePopupPanel* panel = OpenMainToolPopup(menuButton);
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* item = panel ? panel->FindButton(entry) : nullptr;
    if (!menu || !item) return false;
    WaitUntil([&] { return !(item->GetFlags() & 0x4); }, 3000);
    // The entry's rectangle is in coordinates of the menu's own window, so the click goes there
    // and not to the bar.
    RestAndClick(menu->GetSafeHwnd(), Centre(item->GetButtonRect()));
    WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
    session.PumpUntilIdle();
    return true;
}

// Keeps a scenario going when the frame is too narrow to show the button: the command goes
// straight to the frame, and a note in the output records that the click itself was not exercised.
void Scenario::SendUnlessClicked(bool clicked, UINT command)
{
    if (clicked) return;
    std::cout << "[ note ] command " << command << " has no button inside the window; sent as a command\n";
    ::SendMessage(frame, WM_COMMAND, command, 0);
    session.PumpUntilIdle();
}

void Scenario::ClickPageTabButton(UINT command, const char* name)
{
    // The tab is clicked only when the button is not already showing. The button is then looked up
    // again, since the first search may have returned null.
    if (!MainToolButton(command)) ShowMainToolPage(eptabs::kTabPage);
    xToolbarButton* button = MainToolButton(command);
    ASSERT_NE(button, nullptr) << "no " << name << " button on the Page tab";
    // Enabled by the idle update once what the command needs is loaded.
    WaitUntil([&] { return !(button->GetFlags() & 0x4); }, 3000);
    EXPECT_FALSE(button->GetFlags() & 0x4) << "the " << name << " button stays disabled";
    const bool reachable = ReachableMainToolButton(command) != nullptr;
    // The && stops before the click when the button lies outside the window, and the command is
    // sent instead. A disabled button has already been reported above, but the step still goes on.
    SendUnlessClicked(reachable && ClickMainToolButton(command), command);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
}

namespace
{
// Pixels inside the area (and both pictures) for which differs(p, q) holds.
template <class Differs>
int CountPixels(const ui::Image& a, const ui::Image& b, const RECT& area, Differs differs)
{
    // The area is clipped to both pictures, so negative edges and pictures of different sizes are
    // fine: an area from x = -5 to 50 over pictures 40 pixels wide looks at columns 0 to 39. An
    // area wholly outside counts 0.
    int n = 0;
    for (int y = std::max<int>(area.top, 0); y < area.bottom && y < a.height() && y < b.height(); ++y)
        for (int x = std::max<int>(area.left, 0); x < area.right && x < a.width() && x < b.width(); ++x)
            if (differs(a.Pixel(x, y), b.Pixel(x, y))) n++;
    return n;
}
} // namespace

// Pixels that differ between the two pictures inside the area.
int Scenario::ChangedPixels(const ui::Image& a, const ui::Image& b, const RECT& area)
{
    // Compares whole 32-bit values, so the smallest difference in a channel counts, and so does
    // one in the top byte. Use ClearlyChangedPixels where antialiasing or blending may vary a
    // little.
    return CountPixels(a, b, area, [](DWORD p, DWORD q) { return p != q; });
}

int Scenario::ClearlyChangedPixels(const ui::Image& a, const ui::Image& b, const RECT& area)
{
    // Looks at the three colour bytes and leaves out the top one. One channel moving by more than
    // 64 is enough: 100 against 164 is still the same, 100 against 165 is a change.
    return CountPixels(a, b, area,
                       [](DWORD p, DWORD q)
                       {
                           for (int shift = 0; shift < 24; shift += 8)
                               if (std::abs((int)((p >> shift) & 0xFF) - (int)((q >> shift) & 0xFF)) > 64)
                                   return true;
                           return false;
                       });
}

HWND Scenario::MainBarWindow() const
{
    xDockBar* toolbar = main ? main->GetDockManager()->GetDockBar(kMainDockBarId) : nullptr;
    return toolbar && toolbar->GetPanelWnd() ? toolbar->GetPanelWnd()->GetSafeHwnd() : nullptr;
}

xToolbarButton* Scenario::FileMenuButton() const
{
    xToolbarContainer* container = MainToolbarContainer();
    return container ? container->GetMenuButton() : nullptr;
}

// Tells apart a missing bar and a missing button in its message, and returns false in both cases
// without clicking.
bool Scenario::ClickFileMenuButton()
{
    const HWND bar = MainBarWindow();
    xToolbarButton* file = FileMenuButton();
    if (!bar || !file)
    {
        ADD_FAILURE() << (bar ? "the tab strip has no File button" : "the main toolbar does not show");
        return false;
    }
    RestAndClick(bar, Centre(file->GetButtonRect()));
    return true;
}

// Gives the tab ids in the order the container holds its pages. Panels without a tab are skipped,
// so the count is that of tabs and not of children.
std::vector<UINT> Scenario::MainToolTabs() const
{
    std::vector<UINT> tabs;
    if (xToolbarContainer* container = MainToolbarContainer())
        for (xBaseControlPanel* p = container->GetHead(); p; p = p->GetNext())
            if (p->GetTabObj()) tabs.push_back(p->GetTabObj()->GetID());
    return tabs;
}

xBaseControlPanel* Scenario::MainToolPageOfTab(UINT tab) const
{
    if (xToolbarContainer* container = MainToolbarContainer())
        for (xBaseControlPanel* p = container->GetHead(); p; p = p->GetNext())
            if (p->GetTabObj() && p->GetTabObj()->GetID() == tab) return p;
    return nullptr;
}

// Clicks through the ten tabs in order and hands each page and its picture to the callback while
// that page is in front. It stops at the first page that fails to show or to be pictured, and
// returns true only after the callback has seen all ten.
bool Scenario::EachMainTabShown(const std::function<void(UINT, xBaseControlPanel*, const ui::Image&)>& look)
{
    xToolbarContainer* container = MainToolbarContainer();
    const std::vector<UINT> tabs = MainToolTabs();
    EXPECT_EQ(tabs.size(), 10u);
    if (!container || tabs.size() != 10u)
    {
        ADD_FAILURE() << "the main toolbar holds no ten tabs";
        return false;
    }
    for (UINT tab : tabs)
    {
        xBaseControlPanel* page = ShowMainToolPage(tab) ? MainToolPageOfTab(tab) : nullptr;
        if (!page)
        {
            ADD_FAILURE() << "tab " << tab << " did not show its page";
            return false;
        }
        EXPECT_EQ(container->GetActiveTabPanel(), page) << "the click on tab " << tab << " brought it forward";
        const ui::Image shot = Shot("tab-" + std::to_string(tab));
        if (!shot.valid())
        {
            ADD_FAILURE() << "no picture of tab " << tab;
            return false;
        }
        look(tab, page, shot);
        // A fatal assertion inside the callback leaves only the callback. Without this test the
        // loop would go on clicking tabs after the scenario has already failed.
        if (::testing::Test::HasFatalFailure()) return false;
    }
    return true;
}

// The page must be a panel list, because the cast is unchecked. Groups with an empty rectangle
// have no room on the bar and are passed over, as are separators, buttons without info, and hidden
// or zero-width buttons.
void Scenario::EachShownButton(xBaseControlPanel* page, const std::function<void(xToolbarButton*)>& visit)
{
    for (xBaseControlPanel* g = static_cast<xPanelList*>(page)->GetHead(); g; g = g->GetNext())
    {
        auto* group = dynamic_cast<xToolbarPanel*>(g);
        if (!group || g->GetRect().IsRectEmpty()) continue;
        for (xToolbarButton* b = group->GetFirstButton(); b; b = b->GetNext())
            if (!b->IsSeparator() && b->GetButtonInfo() && b->IsVisible() && b->GetButtonRect().Width() > 0) visit(b);
    }
}

// Reaches the container from below: it looks up the panels of one known tab id and takes the
// parent of the first whose parent is a toolbar container. The callback cannot stop the
// enumeration, so the null test on container is what keeps the first match.
xToolbarContainer* Scenario::MainToolbarContainer() const
{
    xToolbarContainer* container = nullptr;
    if (!main) return nullptr;
    main->GetDockManager()->EnumTabPanel(9820, [&](xBaseControlPanel* page) {
        if (!container && page->GetParent() && page->GetParent()->isKindOf(xToolbarContainer::ID()))
            container = static_cast<xToolbarContainer*>(page->GetParent());
    });
    return container;
}

// True says that the command was given, by a click or, where the button could not be clicked, as a
// message. False means the slideshow tab could not be opened.
bool Scenario::ClickTimelineButton()
{
    if (!ShowMainToolPage(eptabs::kTabSlideshow)) return false;
    SendUnlessClicked(ClickMainToolButton(epcmd::kAnimationTimeline), epcmd::kAnimationTimeline);
    session.PumpUntilIdle();
    return true;
}

// Clicks the middle of the page's tab. True means that the tab was there and was clicked; it does
// not prove that the page came forward, which EachMainTabShown checks for itself.
bool Scenario::ShowMainToolPage(UINT pageId)
{
    xDockBar* toolbar = main ? main->GetDockManager()->GetDockBar(kMainDockBarId) : nullptr;
    if (!toolbar) return false;
    xBaseControlPanel* page = nullptr;
    main->GetDockManager()->EnumTabPanel(pageId, [&](xBaseControlPanel* p) {
        if (!page && p->GetTabObj()) page = p;
    });
    if (!page) return false;
    const zRect tab = page->GetTabObj()->GetTabRect();
    // A tab without width has not been laid out, so there is no point on it to click.
    if (tab.Width() <= 0) return false;
    HWND bar = toolbar->GetPanelWnd()->GetSafeHwnd();
    const POINT at{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    session.MoveTo(bar, at);
    QuickClick(bar, at);
    session.PumpUntilIdle();
    return true;
}

// Accepts null and answers false, so the lookups can be passed in directly without a check by each
// caller. A button that is given must belong to the main bar, because its rectangle is read in
// that bar's coordinates.
bool Scenario::RestAndClickOnMainBar(xToolbarButton* b)
{
    if (!b) return false;
    HWND bar = main->GetDockManager()->GetDockBar(kMainDockBarId)->GetPanelWnd()->GetSafeHwnd();
    const zRect face = b->GetButtonRect();
    RestAndClick(bar, POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2});
    session.PumpUntilIdle();
    return true;
}

bool Scenario::ClickMainToolButton(UINT command)
{
    return RestAndClickOnMainBar(MainToolButton(command));
}

namespace
{
// Siblings are followed by the loop and nested lists by recursion, so the whole tree below the
// given panel is searched. A corner button that has the command but is hidden or has no width does
// not end the search.
xToolbarButton* CornerIn(xBaseControlPanel* panel, UINT command)
{
    for (; panel; panel = panel->GetNext())
    {
        if (auto* group = dynamic_cast<xToolbarPanel*>(panel))
        {
            xToolbarButton* corner = group->GetConerButton();
            if (corner && corner->HasCommandID(command) && corner->IsVisible() && corner->GetButtonRect().Width() > 0)
                return corner;
        }
        if (auto* list = dynamic_cast<xPanelList*>(panel))
            if (xToolbarButton* found = CornerIn(list->GetHead(), command)) return found;
    }
    return nullptr;
}
} // namespace

xToolbarButton* Scenario::MainToolCornerButton(UINT command) const
{
    xDockBar* toolbar = main ? main->GetDockManager()->GetDockBar(kMainDockBarId) : nullptr;
    auto* list = dynamic_cast<xPanelList*>(toolbar);
    return list ? CornerIn(list->GetHead(), command) : nullptr;
}

bool Scenario::ClickMainToolCornerButton(UINT command)
{
    return RestAndClickOnMainBar(MainToolCornerButton(command));
}

bool Scenario::ClickMainToolButtonFace(UINT command)
{
    xToolbarButton* b = MainToolButton(command);
    if (!b) return false;
    return ClickButtonFace(main->GetDockManager()->GetDockBar(kMainDockBarId)->GetPanelWnd()->GetSafeHwnd(), b);
}

// Clicks the part of a button that runs its command, keeping off the part that drops a menu. It
// waits up to three seconds for the disabled flag to clear, then clicks whether or not it has.
bool Scenario::ClickButtonFace(HWND bar, xToolbarButton* b)
{
    if (!b) return false;
    WaitUntil([&] { return !(b->GetFlags() & 0x4); }, 3000);
    const zRect face = b->GetButtonRect();
    POINT p{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    if (b->IsHasPopupArea())
    {
        const zRect drop = b->GetPopupArea();
        // When the drop part begins below the top of the button, the click goes halfway down the
        // part above it: a face from 0 to 66 with the drop part at 40 is clicked at y = 20 and not
        // at 33, which would be closer to the edge. Otherwise the centre is kept.
        if (drop.top > face.top) p.y = (face.top + drop.top) / 2;
    }
    RestAndClick(bar, p);
    session.PumpUntilIdle();
    return true;
}

// Lets the pointer rest on the spot before pressing, and lets enough time pass that the click is
// not paired with the one before. Nothing is pumped after the click, so callers pump or wait
// themselves.
void Scenario::RestAndClick(HWND bar, POINT at)
{
    session.MoveTo(bar, at);
    session.MoveTo(bar, at);
    session.Advance(1000);
    QuickClick(bar, at);
}

// Types one text per page and reaches each new page by pressing Enter until the page count grows.
// The caret should be at the end of the text when this starts. The assertions leave only this
// method, so a caller checks the page count afterwards, as StartWithThreePages does.
void Scenario::TypeOnPages(epDoc* doc, const std::vector<std::u16string>& texts)
{
    esPageList* list = doc ? doc->m_pDocument->get_ppl() : nullptr;
    ASSERT_NE(list, nullptr);
    const int first = list->GetPaperCount();
    for (size_t page = 0; page < texts.size(); page++)
    {
        Type(texts[page]);
        if (page + 1 == texts.size()) break;
        // Counted from the pages present at the start: in a new one-page document the first text
        // is followed by Enters until there are 2 pages, the second until there are 3.
        const int next = first + (int)page + 1;
        // The bound of 200 Enters ends the loop when the layout never adds a page; the assertion
        // below then reports it.
        for (int i = 0; i < 200 && list->GetPaperCount() < next; i++)
        {
            Key(VK_RETURN);
            session.PumpUntilIdle();
        }
        ASSERT_EQ(list->GetPaperCount(), next) << "Enter begins page " << next;
        Key(VK_RETURN);
        Key(VK_RETURN);
    }
    session.PumpUntilIdle();
}

epDoc* Scenario::StartWithThreePages()
{
    epDoc* doc = StartWithNewDocument();
    esPageList* list = doc ? doc->m_pDocument->get_ppl() : nullptr;
    if (!list)
    {
        ADD_FAILURE() << "no new document with its pages";
        return nullptr;
    }
    // Each page's words, then empty lines until the next page begins.
    TypeOnPages(doc, {u"Apples on page one", u"Bananas on page two", u"Cherries on page three"});
    // Needed although TypeOnPages asserts the same, because a fatal failure there returns here and
    // would otherwise hand the caller a document with too few pages.
    if (list->GetPaperCount() != 3)
    {
        ADD_FAILURE() << "the document has " << list->GetPaperCount() << " pages, not 3";
        return nullptr;
    }
    return doc;
}

void Scenario::DrawWithTool(HWND view, UINT tool, POINT from, POINT to)
{
    ::SendMessage(frame, WM_COMMAND, tool, 0);
    session.PumpUntilIdle();
    session.Drag(view, from, to);
    EndShape(view, to);
}

// Some tools still wait for another point after the drag. The active tool value is the sign of
// that state, and EndShapeWhere then gives the closing click.
void Scenario::EndShape(HWND view, POINT to)
{
    EndShapeWhere(view, to,
                  [&]
                  {
                      epDocView* docView = ActiveDocView();
                      return docView && docView->GetAgent()->GetActiveTool() == 0x8000000;
                  });
}

// The time allowed before the test lets the program settle after the drag and separates the click
// from the drag's own press. The predicate is asked once; if it says no, no click is made. Escape
// follows in both cases.
void Scenario::EndShapeWhere(HWND view, POINT to, const std::function<bool()>& waits)
{
    session.Advance(400);
    if (waits()) session.Click(view, to);
    session.Advance(400);
    Key(VK_ESCAPE);
}

void Scenario::Type(const std::u16string& text)
{
    session.Type(text);
    session.PumpUntilIdle();
    CheckScreen("typed");
}

// Clicks the show and watches its pictures until one satisfies the caller, with up to three clicks
// of eight seconds each. A click that takes effect late is followed by another, so the test should
// recognise the wanted state even then. The shot holds the last picture taken, also when the
// result is false.
bool Scenario::TapShowUntil(HWND show, POINT at, const std::string& step, ui::Image& shot,
                            const std::function<bool(const ui::Image&)>& shown)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        session.Advance(1000);
        session.MoveTo(show, at);
        QuickClick(show, at);
        const bool seen = WaitUntil(
            [&]
            {
                // WaitUntil does not call Advance itself, so the predicate does it before each
                // picture.
                session.Advance(50);
                shot = Shot(step, show);
                return shown(shot);
            },
            8000);
        if (seen) return true;
    }
    return false;
}

// Pumps and asks the question until it is answered yes or the time is up. The limit runs on the
// real steady clock and is looked at after the question, so the predicate is asked at least once
// even with a limit of 0. It runs many times, about every 10 milliseconds at the fastest, so any
// side effect in it repeats.
bool Scenario::WaitUntil(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;)
    {
        session.PumpUntilIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The first page is typed and the others are added directly to the document. Keep last at 9 or
// below, because AddNumberedPages writes the number as a single character.
epDocument* Scenario::NewPagedDocument(int last)
{
    epDoc* doc = NewDocument();
    if (!doc)
    {
        ADD_FAILURE() << "no new document";
        return nullptr;
    }
    Type(u"First page");
    AddNumberedPages(doc, last);
    epDocument* document = doc->GetDocument();
    // The added pages did not come in through the editor, so the layout is adjusted before the
    // papers are counted against the wanted number.
    document->AdjustLayoutPages(0);
    if (document->get_ppl()->GetPaperCount() != last)
    {
        ADD_FAILURE() << "the document has " << document->get_ppl()->GetPaperCount() << " papers, not " << last;
        return nullptr;
    }
    session.PumpUntilIdle();
    return document;
}

// Opens a collapsed pane by its icon. What counts as open is left to the caller's predicate, which
// is polled for up to five seconds. The failures are reported here, so a caller can simply return
// on false.
bool Scenario::OpenFromStrip(xBaseControlPanel* pane, const std::function<bool()>& opened)
{
    // The collapsed strip shows an icon for each pane; a click on the pane's own icon opens it.
    xTabObj* tab = pane ? pane->GetTabObj() : nullptr;
    const zRect icon = tab ? tab->GetTabRect() : zRect();
    if (!pane || !pane->GetDockSite() || icon.Height() <= 0)
    {
        ADD_FAILURE() << "the pane's icon has no place in its strip";
        return false;
    }
    HWND site = pane->GetDockSite()->GetSafeHwnd();
    const POINT entry{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    session.MoveTo(site, entry);
    session.MoveTo(site, entry);
    session.Advance(500);
    QuickClick(site, entry);
    session.PumpUntilIdle();
    if (!WaitUntil(opened, 5000))
    {
        ADD_FAILURE() << "the pane did not open";
        return false;
    }
    return true;
}

epFindPanel* Scenario::OpenFindPanelByKey()
{
    auto* frameWnd = dynamic_cast<epMainFrame*>(AfxGetMainWnd());
    if (!frameWnd)
    {
        ADD_FAILURE() << "the program has no main frame";
        return nullptr;
    }
    // The panel object is there before its window is, so it is fetched first and the key press is
    // judged by whether the window has become valid.
    epFindPanel* panel = frameWnd->GetFindPanel();
    Key('H', ui::kCtrl);
    session.PumpUntilIdle();
    if (!panel->IsWindowValid())
    {
        ADD_FAILURE() << "Ctrl+H opens the find panel";
        return nullptr;
    }
    return panel;
}

// Right-clicks the third root of the tree, the caption of the local banks, 60 pixels in from the
// row's left. The menu argument is set even when the entry is missing, and is null when no menu
// opened.
xToolbarButton* Scenario::LocalBanksOpenEntry(epWndBankView* pane, xPopupMenu*& menu)
{
    xTreeView& tree = pane->GetBankTree();
    RECT row;
    if (!tree.GetItemRect(tree.GetRootAt(2), &row))
    {
        ADD_FAILURE() << "the local banks' caption has no row";
        return nullptr;
    }
    session.Click(pane->m_hWnd, POINT{row.left + 60, (row.top + row.bottom) / 2}, ui::Button::Right);
    session.PumpUntilIdle();
    menu = xPopupMenu::GetActiveMenu();
    xToolbarButton* open = menu && menu->GetPanel() ? menu->GetPanel()->FindButton(epWndBankView::ID_BANK_OPEN) : nullptr;
    if (!open) ADD_FAILURE() << (menu ? "the menu offers no Open Bank" : "the right click opened no menu");
    return open;
}

xToolbarButton* Scenario::NewUsersOpenBankEntry(epWndBankView*& pane, xPopupMenu*& menu, const std::string& file)
{
    pane = OpenBankPane();
    if (!pane) return nullptr;
    // With no banks opened the tree has just its three fixed roots. Any other number means that
    // state was left over from an earlier run, and what follows would not test a new user.
    if (epGetBankTree().GetCount() != 3)
    {
        ADD_FAILURE() << "a new user has no banks yet, yet the tree holds " << epGetBankTree().GetCount() << " roots";
        return nullptr;
    }
    xToolbarButton* open = LocalBanksOpenEntry(pane, menu);
    // The answer is prepared here, but the dialog appears only after the caller clicks the
    // returned entry. The file name is therefore captured by value: by the time the handler runs,
    // this call has returned.
    if (open) session.AnswerFileDialog([this, file](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(file)); });
    return open;
}

xTreeItem* Scenario::OpenedBankRow(const std::string& file, epWndBankView*& pane)
{
    pane = OpenBankPane();
    if (!pane) return nullptr;
    if (pane->OpenBankFile(zwstr(testsupport::U16(file).c_str())) != 1)
    {
        ADD_FAILURE() << "the pane did not open " << file;
        return nullptr;
    }
    session.PumpUntilIdle();
    // Roots 0 to 2 are the fixed captions, so the first bank opened becomes root 3. With banks
    // already open this index would give an earlier one.
    xTreeItem* bank = pane->GetBankTree().GetRootAt(3);
    EXPECT_NE(bank, nullptr) << "no row for " << file;
    return bank;
}

epWndBankView* Scenario::OpenBankPane()
{
    epWndBankBar* bar = main ? main->GetBankBar() : nullptr;
    if (!bar)
    {
        ADD_FAILURE() << "the frame has no bank bar";
        return nullptr;
    }
    epWndBankView* pane = &bar->GetView();
    // The handle is tested first, because the pane's window may not exist yet while the strip is
    // collapsed.
    if (!OpenFromStrip(bar, [&] { return pane->GetSafeHwnd() && pane->IsWindowVisible(); }))
    {
        ADD_FAILURE() << "the pane did not open";
        return nullptr;
    }
    session.PumpUntilIdle();
    return pane;
}

// Both pointers must be valid and the menu still open. Unlike RestAndClick there is no Advance
// before the click; the moves alone put the pointer on the entry.
void Scenario::ClickMenuEntry(xPopupMenu* menu, xToolbarButton* entry)
{
    const zRect face = entry->GetButtonRect();
    const POINT at{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    session.MoveTo(menu->m_hWnd, at);
    session.MoveTo(menu->m_hWnd, at);
    QuickClick(menu->m_hWnd, at);
    session.PumpUntilIdle();
}

// Returns the thumbnail pane only once it shows the given document and has no pages left to
// render, so that pictures taken afterwards are complete. A pane still busy after ten seconds is
// reported but returned all the same.
epWndFrontPageList* Scenario::OpenPagePane(esBaseDoc* document)
{
    epFrontPageBar* bar = main->GetFrontPageBar();
    if (!bar || !bar->GetParent())
    {
        ADD_FAILURE() << "the page pane is not docked";
        return nullptr;
    }
    epWndFrontPageList& pane = bar->GetPane();
    if (!OpenFromStrip(bar, [&] { return pane.GetSafeHwnd() && pane.IsWindowVisible(); })) return nullptr;
    if (!WaitUntil([&] { return pane.GetDocument() == document; }, 5000))
    {
        ADD_FAILURE() << "the pane does not follow the view";
        return nullptr;
    }
    esBaseDoc::Clock();
    session.Advance(600);
    EXPECT_TRUE(WaitUntil([&] { return !pane.HasPagesWaiting(); }, 10000)) << "the thumbnails were rendered";
    session.PumpUntilIdle();
    return &pane;
}

// The two factors are fractions of the thumbnail, from 0 at the left or top to 1 at the right or
// bottom. Item rectangles do not count scrolling, so it is taken off here: an item from 400 to 540
// with a factor of 0.5 and a scroll of 300 gives y = 170.
POINT Scenario::OnThumbnail(epWndPageList& pane, int paper, double fx, double fy)
{
    RECT item{};
    pane.GetItemRect(paper, &item);
    const CPoint scroll = pane.GetDeviceScrollPos();
    return POINT{item.left + (LONG)((item.right - item.left) * fx) - scroll.x,
                 item.top + (LONG)((item.bottom - item.top) * fy) - scroll.y};
}

// Gives the thumbnail's box in a picture of the frame. Such a picture starts at the window's
// corner and not at its client area, so the border and caption are added: a pane at client x 8 in
// a frame with a 3 pixel border begins at 11, less the scroll.
RECT Scenario::ThumbnailOnFrame(epWndPageList& pane, int paper) const
{
    POINT origin{0, 0};
    ::MapWindowPoints(pane.GetSafeHwnd(), frame, &origin, 1);
    RECT frameWindow, frameClient{0, 0, 0, 0};
    ::GetWindowRect(frame, &frameWindow);
    ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&frameClient), 1);
    const CPoint scroll = pane.GetDeviceScrollPos();
    const int ox = origin.x + frameClient.left - frameWindow.left - scroll.x,
              oy = origin.y + frameClient.top - frameWindow.top - scroll.y;
    RECT item{};
    pane.GetItemRect(paper, &item);
    return RECT{item.left + ox, item.top + oy, item.right + ox, item.bottom + oy};
}

// Checks the caret as well as moving it, since text typed afterwards would otherwise land in the
// wrong place unnoticed.
void Scenario::GoToTextEnd(epDoc* doc)
{
    Key(VK_END, ui::kCtrl);
    esDocument* d = doc ? doc->GetDocument() : nullptr;
    esTextUI* ui = d ? d->GetTextUI() : nullptr;
    ASSERT_NE(ui, nullptr) << "the document has no text controller";
    esPara* last = nullptr;
    // Returning 0 continues the enumeration, so the variable is overwritten each time and ends up
    // holding the final paragraph.
    d->EnumParagraphs([&](esPara* para) { return last = para, 0; }, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(ui->GetCaretOwner(), last) << "Ctrl+End left the caret outside the last paragraph";
    EXPECT_EQ(ui->caret().Pos(), last->length()) << "Ctrl+End left the caret before the text's end";
}

esTable* Scenario::InsertTableByKeys(epDoc* doc, int columns, int rows)
{
    const auto digits = [](int n) {
        const std::string text = std::to_string(n);
        return std::u16string(text.begin(), text.end());
    };
    // The handler is set before Ctrl+T because the dialog runs its own loop inside that key press.
    // It refers to locals of this call, which is fine because it has to be done before
    // ExpectModalsDone.
    session.OnModal(IDD_ADDTABLE, [&](HWND) {
        session.Edit(IDC_ADDTABLE_COLUMNS).Type(digits(columns));
        session.Edit(IDC_ADDTABLE_ROWS).Type(digits(rows));
        session.Click(IDOK);
    });
    Key('T', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esTextUI* tui = doc ? doc->GetDocument()->GetTextUI() : nullptr;
    // The table is not passed back by the dialog; it is read from the text controller, which holds
    // the new one as active after the insertion.
    return tui ? tui->GetActiveTable() : nullptr;
}

epDoc* Scenario::NewDocumentWithLines(const std::u16string& first, const std::u16string& second)
{
    epDoc* doc = NewDocument();
    if (!doc) return nullptr;
    Type(first);
    Key(VK_RETURN);
    Type(second);
    return doc;
}

bool Scenario::StartWithTwoLines(TwoLines& lines, const std::u16string& first, const std::u16string& second)
{
    if (!Start())
    {
        ADD_FAILURE() << "the program did not start";
        return false;
    }
    lines.doc = NewDocumentWithLines(first, second);
    lines.view = ActiveDocView();
    lines.paras = Paragraphs(lines.doc);
    lines.ui = lines.view ? lines.view->GetAgent()->GetTUI(ES_TUI_ANY) : nullptr;
    // Only the first thing missing is reported, in the order in which each depends on the one
    // before. The struct has been filled by then, so after false some of its fields may be null.
    const char* missing = !lines.doc ? "Ctrl+N gave no new document"
                          : !lines.view ? "the new document shows no editor's view"
                          : lines.paras.size() != 2 ? "the two lines are not two paragraphs"
                          : !lines.ui ? "the view has no text controller"
                                      : nullptr;
    if (missing) ADD_FAILURE() << missing;
    return !missing;
}

// The first click only picks the line: Home then moves the caret to its start, so the selection
// does not depend on which character was hit. The second click, with Shift held, extends the
// selection to its point.
void Scenario::SelectLineWithMouse(HWND view, POINT from, POINT to)
{
    QuickClick(view, from);
    session.PumpUntilIdle();
    Key(VK_HOME);
    session.KeyDown(VK_SHIFT);
    QuickClick(view, to);
    session.PumpUntilIdle();
    // Released after the pump, so that Shift is still down when the program handles the click.
    session.KeyUp(VK_SHIFT);
    session.PumpUntilIdle();
}

HWND Scenario::TypeLeftIndent(HWND dialog, const std::u16string& value)
{
    // The page in front is taken as the tab control's first child window, so the indent page has
    // to be showing already. If another page is in front, the lookup below finds no box and null
    // is returned.
    HWND page = ::GetWindow(::GetDlgItem(dialog, IDC_PARA_TAB), GW_CHILD);
    HWND left = ::GetDlgItem(page, IDC_INDENT_LEFT);
    if (!left)
    {
        ADD_FAILURE() << "the paragraph dialog shows no left indent box";
        return nullptr;
    }
    ::SetFocus(left);
    ::SendMessageW(left, EM_SETSEL, 0, -1);
    session.Type(value);
    // The preceding select-all makes the typed value replace the old one, and Tab takes the focus
    // out of the box, which ends the editing. The returned page lets the caller look at the other
    // controls.
    session.Key(VK_TAB);
    return page;
}

void Scenario::TypeChoiceQuestion(std::initializer_list<const char16_t*> options)
{
    Type(u"Which number is prime");
    Key(VK_RETURN);
    Type(u"Pick one:");
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN, ui::kShift);
    Key(VK_F9);
    session.Advance(500);
    // The caret goes to the last line and to its start before the options; each option is then led
    // in by a Tab. With two options the keys are Tab, first text, Tab, second text.
    Key(VK_END, ui::kCtrl);
    Key(VK_HOME);
    for (const char16_t* option : options)
    {
        Key(VK_TAB);
        Type(option);
    }
}

epDoc* Scenario::StartWithNewDocument()
{
    return Start() ? NewDocument() : nullptr;
}

// The document argument is filled before the checks, so it can be set even when null is returned.
// Null covers a missing document, a missing view and hidden rulers, each already reported.
epUIViewAgent* Scenario::StartTypedUnderRulers(const std::u16string& line, epDoc*& doc)
{
    doc = StartWithNewDocument();
    if (!doc)
    {
        ADD_FAILURE() << "no new document";
        return nullptr;
    }
    Type(line);
    epDocView* view = ActiveDocView();
    if (!view)
    {
        ADD_FAILURE() << "the new document shows no view";
        return nullptr;
    }
    epUIViewAgent* agent = view->GetAgent();
    EXPECT_TRUE(agent->GetViewFlags() & EP_VF_RULER) << "the rulers are shown";
    return agent->GetViewFlags() & EP_VF_RULER ? agent : nullptr;
}

epDoc* Scenario::StartInkDocument()
{
    if (!Start())
    {
        ADD_FAILURE() << "the program did not start";
        return nullptr;
    }
    // Saved after the start and before the overwrite, and put back by the destructor. A second
    // call in the same scenario would save the replacement instead of the user's value.
    playOptionBefore = esSetting::m_play_option;
    esSetting::m_play_option = 0x00FE8013;
    epDoc* doc = NewDocument();
    if (!doc) ADD_FAILURE() << "Ctrl+N gave no new document";
    session.PumpUntilIdle();
    return doc;
}

// Collects every value read, so the caller can judge the way to the final state as well as the
// state itself. A settled count below 8 on return means that the 15 seconds ran out.
std::vector<DWORD> Scenario::SamplesUntilSettled(const std::function<DWORD()>& read,
                                                 const std::function<bool(DWORD)>& on, int& settled)
{
    std::vector<DWORD> seen;
    settled = 0;
    WaitUntil(
        [&] {
            const DWORD p = read();
            seen.push_back(p);
            // One miss sets the count back to 0, so the eight hits have to be consecutive. Two
            // hits, a miss and then eight hits give eleven samples.
            settled = on(p) ? settled + 1 : 0;
            return settled >= 8;
        },
        15000);
    return seen;
}

// While the show plays, the active view is not an editor's view and ActiveDocView gives null. Its
// coming back is taken as the end of the show.
void Scenario::EndShow()
{
    Key(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return ActiveDocView() != nullptr; }, 10000)) << "the show did not end";
}

void Scenario::EndShowAnsweringInk(int answer)
{
    // Earlier message boxes stay in the list, so only growth proves that the question was asked
    // this time. The answer is set before Escape, because the question appears while the show is
    // closing.
    const size_t asked = session.MessageBoxTexts().size();
    session.AnswerMessageBox(answer);
    EndShow();
    EXPECT_TRUE(WaitUntil([&] { return session.MessageBoxTexts().size() > asked; }, 5000)) << "no ink question";
    session.PumpUntilIdle();
}

// Drives the new-document dialog with its first page type and returns the new document, or null if
// none was added. Comparing the counts keeps an older active document from being taken for the new
// one.
epDoc* Scenario::NewDocument()
{
    const int before = DocumentCount();
    // The new-document dialog: on its new-page tab the first page type (a text document) at the
    // size it shows.
    bool chosen = false;
    // The handler runs within the key press below, so it can use this call's locals by reference.
    // The flag tells that the dialog came up, not that a type was found.
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        chosen = true;
        HWND page = session.Page(IDD_NEWPAGE);
        HWND types = page ? ::GetDlgItem(page, IDC_NEWPAGE_TYPES) : nullptr;
        RECT row{};
        if (HTREEITEM first = types ? (HTREEITEM)::SendMessageW(types, TVM_GETNEXTITEM, TVGN_ROOT, 0) : nullptr)
        {
            std::memcpy(&row, &first, sizeof first); // the message takes the item in the rectangle
            if (::SendMessageW(types, TVM_GETITEMRECT, TRUE, (LPARAM)&row))
                session.Click(types, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
        }
        session.Click(IDC_DOCTYPE_OK);
    });
    ::SetFocus(frame);
    Key('N', ui::kCtrl);
    EXPECT_TRUE(chosen) << "Ctrl+N showed no new-document dialog";
    if (!chosen) return nullptr;
    return DocumentCount() > before ? ActiveDocument() : nullptr;
}

Scenario::Started::~Started()
{
    // Zero means that nothing was started. The test matters, because kill with pid 0 would signal
    // this process's own group.
    if (!pid) return;
    ::kill(pid, SIGTERM);
    // A helper that does not end on the request must not hold the run past its time limit.
    for (int i = 0; i < 200; ++i)
    {
        // With WNOHANG the call gives 0 while the helper still runs and its pid once it has ended,
        // which also reaps it. The loop allows about two seconds (200 times 10 milliseconds)
        // before the kill, and the final waitpid blocks so that no zombie is left.
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Returns an empty string when the input method is ready, otherwise the reason for the failure. A
// second call does not start another helper but checks that the first still serves the display.
std::string Scenario::StartInputMethod()
{
    if (inputMethod.pid) return PlatformX11InputMethodOpen() ? "" : "uim-xim stopped serving the display";
    const char* modifiers = std::getenv("XMODIFIERS");
    // The X client side finds its input method by this variable, so it must be set in the
    // environment of this process; passing it to the helper alone would not connect the two.
    if (!modifiers || std::strcmp(modifiers, "@im=uim") != 0) return "XMODIFIERS is not @im=uim";
    const char* exe = "/usr/bin/uim-xim";
    if (::access(exe, X_OK) != 0) return "uim-xim is not installed (scripts/install-deps installs it)";
    inputMethod.pid = testsupport::Spawn({exe, "--engine=py"}, "LC_ALL=C.UTF-8");
    if (!inputMethod.pid) return "uim-xim did not start";
    if (!WaitUntil([] { return PlatformX11InputMethodOpen() != FALSE; }, 10000))
        return "uim-xim started but never served the display";
    HWND top = ::GetAncestor(::GetFocus(), GA_ROOT);
    // Serving the display is not enough: keys reach the input method only when it is attached to
    // the top-level window that has the focus.
    if (!WaitUntil([top] { return PlatformX11InputMethodFocused(top) != FALSE; }, 3000))
        return "uim-xim serves the display but not the window with the focus";
    return "";
}

// Types "Hello 世界" with the last two characters composed. With a road, a real input method does
// the composing and the text and pixels are checked; without one, the composition steps are handed
// to the session and the messages reaching the view are checked. The assertions leave only this
// method, so callers compare the text themselves.
void Scenario::TypeHelloWorld()
{
    // What reaches the view: the characters, and the composition's result.
    HWND view = ActiveView();
    ASSERT_NE(view, nullptr) << "no view to type into";
    ASSERT_EQ(::GetFocus(), view) << "the new document's view does not have the focus";
    // Must be in place before the first key, since it reports only what reaches the view while it
    // is watching.
    ui::Spy spy(view);
    if (session.Road())
    {
        // The input method serves the program from the start: "Hello " passes through it too.
        const std::string why = StartInputMethod();
        ASSERT_EQ(why, "") << "the input method cannot be used";
        Type(u"Hello ");
        // Pinyin with uim's table method: its on key, a syllable, Space for the candidates and
        // the candidate's number (世 is the 7th of "shi", 界 the 4th of "jie"), its off key.
        std::printf("input method: uim-xim, pinyin (py)\n");
        std::fflush(stdout);
        // What the composition added to the text, after "Hello ".
        auto result = [&] {
            const std::u16string text = Text(ActiveDocument());
            // Takes what follows the last "Hello ", six characters on, and gives an empty string
            // when the words are not there yet.
            const size_t at = text.rfind(u"Hello ");
            return at == std::u16string::npos ? std::u16string() : text.substr(at + 6);
        };
        road.Tap(XK_space, true);
        // While the user composes, the program draws the composition in the line at the caret:
        // the server's pixels of that line change before anything is committed.
        auto* editor = dynamic_cast<epDocView*>(CWnd::FromHandlePermanent(view));
        ASSERT_NE(editor, nullptr);
        auto composing = [&] {
            esTextUI* ui = editor->GetAgent()->GetTUI(ES_TUI_ANY);
            return ui && ui->GetCompGroup()->IsCompositing();
        };
        const std::vector<esPara*> paras = Paragraphs(ActiveDocument());
        ASSERT_FALSE(paras.empty());
        // The caret's row, on to the view's right edge where the composition goes.
        RECT line = LineOnFrame(paras.back());
        // The row's box is widened to the view's edge because the composition is drawn to the
        // right of the typed text.
        line.right = ViewOnFrame().right;
        const ui::Image before = Shot("before-composing");
        for (unsigned long k : {XK_s, XK_h, XK_i})
            road.Tap(k);
        EXPECT_TRUE(WaitUntil(composing, 5000)) << "the composition is not drawn in the text";
        ASSERT_GT(line.right - line.left, 0) << "the caret's line is not shown";
        // The view paints the composition in its time: the server's picture is read until it does.
        int changed = 0;
        WaitUntil([&] { return (changed = ChangedPixels(before, Shot("composing"), line)) > 0; }, 3000);
        EXPECT_GT(changed, 0) << "the caret's line shows no composition; the text after Hello: "
                              << testsupport::U8(result());
        // Checked before the candidate keys are sent: the first ideograph in the text at this
        // point would mean a commit without the user's choice.
        EXPECT_EQ(result().find(u'\u4E16'), std::u16string::npos) << "committed too early";
        for (unsigned long k : {XK_space, XK_7, XK_j, XK_i, XK_e, XK_space, XK_4})
            road.Tap(k);
        EXPECT_TRUE(WaitUntil([&] { return !composing() && result() == u"\u4E16\u754C"; }, 5000))
            << "the input method's result did not reach the text";
        // The off key again, so that text typed later in the scenario does not pass through
        // pinyin.
        road.Tap(XK_space, true);
        session.PumpUntilIdle();
        EXPECT_EQ(result(), u"\u4E16\u754C") << "the composed text";
        CheckScreen("composed");
        return;
    }
    session.Type(u"Hello ");
    // Pinyin "shijie", then the input method's result.
    std::vector<ui::ComposeStep> steps;
    std::u16string composing;
    // Each step carries the composition so far: "s", then "sh", and on to "shijie". The key code
    // is the capital letter, since virtual keys for letters equal their upper-case ASCII codes;
    // 's' gives 'S'.
    for (char c : std::string("shijie"))
    {
        composing += (char16_t)c;
        PLATFORM_IME_STEP step;
        step.composition = composing;
        steps.push_back({(UINT)(c - 'a' + 'A'), step});
    }
    PLATFORM_IME_STEP done;
    done.result = u"\u4E16\u754C";
    // Space is the key that commits, so its step carries a result and no composition.
    steps.push_back({VK_SPACE, done});
    session.Compose(steps);
    session.PumpUntilIdle();
    std::u16string typed;
    for (const ui::Spied& m : spy.Filtered({WM_CHAR}))
        typed += (char16_t)m.wParam;
    // Only the first six characters are compared, because how the committed result arrives is
    // checked separately through the composition message.
    EXPECT_EQ(typed.substr(0, 6), u"Hello ") << "the keys did not reach the view as characters";
    bool result = false;
    for (const ui::Spied& m : spy.Filtered({WM_IME_COMPOSITION}))
        result = result || (m.lParam & GCS_RESULTSTR) != 0;
    EXPECT_TRUE(result) << "the composition's result did not reach the view";
}

bool Scenario::SaveAs(const std::string& path)
{
    bool driven = false;
    session.AnswerFileDialog([&](HWND dialog) {
        driven = true;
        session.FileDialogChoose(dialog, testsupport::U16(path));
    });
    Key('S', ui::kCtrl | ui::kShift);
    // A handler still waiting means that the key opened no file dialog. Returning here avoids a
    // second, misleading failure about the missing file.
    if (session.PendingModals() > 0)
    {
        ADD_FAILURE() << "Ctrl+Shift+S showed no file dialog";
        return false;
    }
    struct stat st{};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path << " was not written";
    // The value says whether the dialog was driven. A file that was not written fails the test
    // through the expectation above but does not change the value.
    return driven;
}

// Adds pages 2 to last, each in the first page's format and holding the words "Page" and its
// number. Nothing is laid out here; NewPagedDocument does that next.
void Scenario::AddNumberedPages(epDoc* doc, int last)
{
    epDocument* document = doc->GetDocument();
    esPageList* list = document->get_ppl();
    esDocPage* first = list->GetFirstPage();
    for (int i = 2; i <= last; ++i)
    {
        auto* page = new esTextPage();
        page->SetFmtPage(first->GetFmtPageIndex(), 0);
        page->Initialize(document->GetStyleSheet());
        // The number is one character counted up from '0', so 9 is the highest page that gets a
        // proper digit.
        page->SetTopTable(doctest::Frame({{u"Page " + std::u16string(1, (char16_t)(u'0' + i))}}));
        list->Add(page);
    }
}

// Saves a document without a name, closes it and reads it back, so that what is compared comes
// from the file. The old document pointer is not usable afterwards; use the returned one.
epDoc* Scenario::SaveNewAndReopen(const std::string& path)
{
    bool named = false;
    session.AnswerFileDialog([&](HWND dialog) {
        named = true;
        session.FileDialogChoose(dialog, testsupport::U16(path));
    });
    Key('S', ui::kCtrl);
    EXPECT_TRUE(named) << "Ctrl+S on a new document asked for no name";
    struct stat st{};
    if (stat(path.c_str(), &st) != 0)
    {
        ADD_FAILURE() << path << " was not written";
        return nullptr;
    }
    CloseActiveDocument();
    session.PumpUntilIdle();
    return Open(path);
}

void Scenario::Save()
{
    Key('S', ui::kCtrl);
}

// Finds the opened document as the one that was not there before, so it does not depend on which
// window became active. Null means that no document was added.
epDoc* Scenario::Open(const std::string& path)
{
    std::set<epDoc*> before;
    for (epDoc* d : Documents())
        before.insert(d);
    bool driven = false;
    session.AnswerFileDialog([&](HWND dialog) {
        driven = true;
        session.FileDialogChoose(dialog, testsupport::U16(path));
    });
    ::SetFocus(frame);
    Key('O', ui::kCtrl);
    EXPECT_TRUE(driven) << "Ctrl+O showed no file dialog to open with";
    for (epDoc* d : Documents())
        if (!before.count(d)) return d;
    return nullptr;
}

void Scenario::CloseActiveDocument()
{
    const int before = DocumentCount();
    Key('W', ui::kCtrl);
    EXPECT_LT(DocumentCount(), before) << "Ctrl+W (command " << kCloseWindowCommand << ") closed nothing";
}

bool Scenario::MakeFile(const std::string& name, const std::u16string& text)
{
    epDoc* doc = NewDocument();
    if (!doc) return false;
    // An empty text asks for the composed greeting instead of an empty file. MakeHelloFile relies
    // on this.
    if (text.empty())
        TypeHelloWorld();
    else
        Type(text);
    ExpectText(doc, text.empty() ? kHelloWorld : text, "typed before saving");
    if (!SaveAs(UserFile(name))) return false;
    CloseActiveDocument();
    // The document may be gone by now, so its pointer is compared as an address and not used.
    return DocumentCount() == 0 || ActiveDocument() != doc;
}

bool Scenario::MakeHelloFile()
{
    return MakeFile("hello.qrd", u"");
}

bool Scenario::SwitchWindow()
{
    // In a text the editor's keys take Ctrl+F6 (a paragraph kind) and Ctrl+Tab before the
    // window list does, so the user clicks the other window's document tab.
    epDoc* before = ActiveDocument();
    CMDIChildWnd* active = main ? main->MDIGetActive() : nullptr;
    xDocTabPanel* strip = main && main->GetDocTabPanel() ? &main->m_wndDocTabs : nullptr;
    // Takes the first tab whose owner is not the active window. With three or more documents this
    // is the first other one in the strip, not necessarily the one last used.
    xDocTab* other = nullptr;
    if (strip)
        for (xBaseControlPanel* p = strip->GetHead(); p && !other; p = p->GetNext())
            if ((CWnd*)static_cast<xDocTab*>(p)->GetOwner() != (CWnd*)active) other = static_cast<xDocTab*>(p);
    if (other && strip->GetPanelWnd()->GetSafeHwnd())
    {
        // A quick hand: the press and the release both wait before the program sees the press
        // (a held press on a tab starts dragging it).
        const zRect r = other->GetRect();
        HWND wnd = strip->GetPanelWnd()->GetSafeHwnd();
        const POINT at{r.left + 4, (r.top + r.bottom) / 2};
        session.Advance(1000); // a second click elsewhere is no double click
        session.MoveTo(wnd, at);
        session.MoveTo(wnd, at);
        QuickClick(wnd, at);
    }
    else
        ADD_FAILURE() << "no document tab of another window to click";
    session.PumpUntilIdle();
    CheckScreen("switched");
    return ActiveDocument() != before;
}

// Runs one named scenario of this same executable in a child process and passes it the path
// through the environment. The result is the raw wait status, to be read with WIFSIGNALED and its
// relatives, or -1 when the child could not be run.
int Scenario::RunKilledSave(const std::string& path)
{
    std::string self(4096, '\0');
    // The call writes no terminator and returns the length, so the string is cut to that length
    // afterwards.
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return -1;
    self.resize((size_t)n);
    const pid_t child = testsupport::Spawn({self, "--screen", g_screen, "--gtest_filter=Scenario.KilledSave"},
                                           "PLUMERA_SCENARIO_KILLED_SAVE=" + path);
    if (!child) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return status;
}

// Goes through every document template and each template's documents. Documents of another class
// are left out, so the counts built on this concern epDoc only.
std::vector<epDoc*> Scenario::Documents() const
{
    std::vector<epDoc*> out;
    for (POSITION t = theApp.GetFirstDocTemplatePosition(); t;)
    {
        CDocTemplate* tmpl = theApp.GetNextDocTemplate(t);
        for (POSITION p = tmpl->GetFirstDocPosition(); p;)
            if (auto* doc = dynamic_cast<epDoc*>(tmpl->GetNextDoc(p))) out.push_back(doc);
    }
    return out;
}

epDoc* Scenario::ActiveDocument() const
{
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<epDoc*>(child->GetActiveDocument()) : nullptr;
}

std::vector<esPara*> Scenario::Paragraphs(epDoc* doc)
{
    std::vector<esPara*> out;
    // The comma expression adds the paragraph and then yields 0, which continues the enumeration.
    // A null document gives an empty list, so callers may pass one on unchecked.
    if (doc && doc->GetDocument())
        doc->GetDocument()->EnumParagraphs([&](esPara* para) { return out.push_back(para), 0; }, 0);
    return out;
}

// Joins the paragraphs with a newline between them and none at the end. Characters below 0x20,
// such as a paragraph's own end mark, are dropped: paragraphs holding "ab" with an end mark and
// "c" give "ab\nc".
std::u16string Scenario::Text(epDoc* doc)
{
    std::u16string text;
    if (!doc || !doc->GetDocument()) return text;
    bool first = true;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para) {
            if (!first) text += u'\n';
            first = false;
            for (int i = 0; i < para->length(); i++)
            {
                const WCHAR c = para->GetAt(i);
                if (c >= 0x20) text += c;
            }
            // 0 goes on to the next paragraph.
            return 0;
        },
        0);
    return text;
}

// Built from screen, scenario and step, so headless and X server runs do not overwrite each other.
// The same step name used twice in one scenario replaces the earlier picture.
std::string Scenario::PicturePath(const std::string& name)
{
    return OutputFolder() + "/" + g_screen + "-" + ScenarioName() + "-" + name + ".png";
}

ui::Image Scenario::Shot(const std::string& name)
{
    return Shot(name, frame);
}

// Checks the screen first and then takes the picture. For the frame the check goes to the window
// that covers it, if there is one, while the picture is still of the frame. An invalid image is
// reported but returned, so callers that read pixels test valid().
ui::Image Scenario::Shot(const std::string& name, HWND window)
{
    CheckScreen(name, window == frame ? SeenAtFrame() : window);
    ui::Image image = session.Snapshot(window);
    const std::string path = PicturePath(name);
    EXPECT_TRUE(image.valid() && image.SavePng(path)) << path;
    return image;
}

// Walks the windows from the top of the z-order down to the frame and returns the first visible
// one whose rectangle contains the frame's, such as a full-screen show. On an X server the frame's
// pixels are hidden under it, so comparing the frame would fail. Windows that cover it in part do
// not count.
HWND Scenario::SeenAtFrame() const
{
    RECT place{};
    if (!::GetWindowRect(frame, &place)) return frame;
    for (HWND h = ::GetWindow(frame, GW_HWNDFIRST); h && h != frame; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        RECT r{};
        if (::IsWindowVisible(h) && ::GetWindowRect(h, &r) && r.left <= place.left && r.top <= place.top &&
            r.right >= place.right && r.bottom >= place.bottom)
            return h;
    }
    return frame;
}

void Scenario::CheckScreen(const std::string& name)
{
    CheckScreen(name, SeenAtFrame());
}

// Compares what the server shows with what the window drew, and does nothing without a road or for
// a hidden window. It tries up to 40 times with 50 milliseconds between, so a real difference
// costs at least two seconds before it is reported.
void Scenario::CheckScreen(const std::string& name, HWND window)
{
    if (!session.Road() || !::IsWindowVisible(window)) return;
    ++step;
    ui::Image shown, drawn;
    long differing = 0, area = 0;
    // A show's frames reach the server while the UI loop runs: a frame presented between the
    // two snapshots is given the time to arrive before the pictures count as different.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        if (attempt > 0)
        {
            session.PumpUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        shown = session.Snapshot(window);
        drawn = session.SurfaceSnapshot(window);
        ASSERT_TRUE(shown.valid() && drawn.valid());
        ASSERT_EQ(shown.width(), drawn.width());
        ASSERT_EQ(shown.height(), drawn.height());
        // An open pop-up menu over the window is a window of its own: the server shows it there,
        // the window never drew it, so its pixels are not compared.
        RECT over{}, own{};
        if (xPopupMenu* menu = xPopupMenu::GetActiveMenu())
            if (::IsWindowVisible(menu->GetSafeHwnd()) && ::GetWindowRect(window, &own) &&
                ::GetWindowRect(menu->GetSafeHwnd(), &over))
                over = RECT{over.left - own.left, over.top - own.top, over.right - own.left, over.bottom - own.top};
        differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
            {
                if (x >= over.left && x < over.right && y >= over.top && y < over.bottom) continue;
                const DWORD a = shown.Pixel(x, y), b = drawn.Pixel(x, y);
                // A pixel differs when one colour channel is off by more than 16; the break counts
                // it once however many channels are off.
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 16)
                    {
                        ++differing;
                        break;
                    }
            }
        area = (long)shown.width() * shown.height();
        // Up to half a percent may differ: of the 480000 pixels in an 800 by 600 window, 2400 pass
        // and 2401 do not.
        if (differing * 200 <= area) return;
    }
    const std::string tag = std::to_string(step) + "-" + name;
    shown.SavePng(PicturePath(tag + "-server"));
    drawn.SavePng(PicturePath(tag + "-surface"));
    ADD_FAILURE() << "after step " << tag << " the X server shows other pixels than the window drew: " << differing
                  << " of " << area << " differ (pictures " << PicturePath(tag + "-server") << " and -surface)";
}

HWND Scenario::ActiveView() const
{
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    CView* view = child ? child->GetActiveView() : nullptr;
    return view ? view->GetSafeHwnd() : nullptr;
}

epDocView* Scenario::ActiveDocView() const
{
    HWND view = ActiveView();
    return view ? dynamic_cast<epDocView*>(CWnd::FromHandle(view)) : nullptr;
}

epPlayView* Scenario::ActivePlayView() const
{
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<epPlayView*>(child->GetActiveView()) : nullptr;
}

// The play view appears before it has a page, so both are asked for in each round. Page index 0 is
// the first page. Null after ten seconds means that the show did not get there.
epPlayView* Scenario::WaitForShowOnFirstPage()
{
    epPlayView* play = nullptr;
    const bool shown = WaitUntil(
        [&]
        {
            play = ActivePlayView();
            elfPPage* page = play ? play->GetActivePage() : nullptr;
            return page && page->GetPPage() == 0;
        },
        10000);
    return shown ? play : nullptr;
}

// Reads one pixel as the user sees it: from the screen with a road, else from the window's own
// surface. The placed rectangle is the window's place on the screen and the point counts from its
// corner. The top byte is set to FF, so 0 means that nothing could be read while black is
// 0xFF000000.
DWORD Scenario::ShownPixel(HWND wnd, const RECT& placed, POINT at)
{
    if (session.Road())
    {
        const RECT dot{placed.left + at.x, placed.top + at.y, placed.left + at.x + 1, placed.top + at.y + 1};
        const ui::Image read(session.Road()->ReadScreen(dot));
        return read.valid() ? read.Pixel(0, 0) | 0xFF000000 : 0u;
    }
    const ui::Image shot = session.SurfaceSnapshot(wnd);
    return shot.valid() ? shot.Pixel(at.x, at.y) | 0xFF000000 : 0u;
}

epPlayView* Scenario::StartShow()
{
    Key(VK_F5);
    return WaitForShowOnFirstPage();
}

// The predicate is called with null until the play view exists, so it has to accept null and
// answer false.
epPlayView* Scenario::StartShowUntil(const std::function<bool(epPlayView*)>& ready)
{
    Key(VK_F5);
    epPlayView* play = nullptr;
    return WaitUntil([&] { return ready(play = ActivePlayView()); }, 10000) ? play : nullptr;
}

// Opens a copy in the user's folder, so a scenario that saves does not change the shared test
// data. An older copy with the same name is overwritten.
epDoc* Scenario::OpenShowCopy(const std::string& source, const std::string& name)
{
    const std::string file = UserFile(name);
    std::filesystem::copy_file(std::string(VARNICA_TESTDATA) + "/show/" + source, file,
                               std::filesystem::copy_options::overwrite_existing);
    return Open(file);
}

// Gives the top slice of the played page, cut to the window: a page 600 high with parts = 4 gives
// its upper 150 rows. The result counts from the window's corner, as its pictures do. Parts must
// not be 0.
RECT Scenario::PlayedPageTop(HWND show, const zRect& onView, int parts)
{
    const RECT placed = WindowRectOf(show);
    const RECT area{0, 0, placed.right - placed.left, placed.bottom - placed.top};
    return RECT{std::max(area.left, (LONG)onView.left), std::max(area.top, (LONG)onView.top),
                std::min(area.right, (LONG)onView.right),
                std::min(area.bottom, (LONG)(onView.top + onView.Height() / parts))};
}

bool Scenario::PlayedPageTop(epPlayView* play, int parts, RECT& top)
{
    const zRect onView = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    if (onView.Height() <= 0)
    {
        ADD_FAILURE() << "the played page has no height on the show's view";
        return false;
    }
    top = PlayedPageTop(play->m_hWnd, onView, parts);
    return true;
}

// Goes through screen coordinates, because a frame picture starts at the window's corner: a view
// whose client area begins at screen x 250 in a frame at 50 gives 200. An active view is needed.
RECT Scenario::ViewOnFrame() const
{
    RECT frameBox{}, client{};
    HWND view = ActiveView();
    ::GetWindowRect(frame, &frameBox);
    ::GetClientRect(view, &client);
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return RECT{client.left - frameBox.left, client.top - frameBox.top, client.right - frameBox.left,
                client.bottom - frameBox.top};
}

RECT Scenario::FirstLineOnFrame(epDoc* doc) const
{
    esPara* first = nullptr;
    // Returning 1 stops the enumeration, which leaves the first paragraph in the variable. Without
    // a document the null is passed on and LineOnFrame answers with an empty rectangle.
    if (doc && doc->GetDocument()) doc->GetDocument()->EnumParagraphs([&](esPara* para) { return first = para, 1; }, 0);
    return LineOnFrame(first);
}

// Finds where a character is by putting the caret there, so the selection and caret of the
// document change as a side effect.
POINT Scenario::ClientAtChar(epDocView* view, esPara* para, int index)
{
    epUIViewAgent* agent = view->GetAgent();
    esTextUI* ui = agent->GetTUI(ES_TUI_ANY);
    ui->CancelSel(ePos(para, index, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    POINT pts[4] = {};
    ui->GetPointsOfCaret(pts);
    agent->DocPointsToClient(pts, 4, -1);
    // One pixel to the right of the caret puts the point on the character that follows it; the
    // height is the middle between the first and last caret points, so y values of 100 and 120
    // give 110.
    return POINT{pts[0].x + 1, (pts[0].y + pts[3].y) / 2};
}

// The row is a zero-based index among the page types. True means that the type was found and
// clicked. With a row past the end no type is clicked, yet the dialog is still confirmed, so false
// does not mean that no document was made.
bool Scenario::NewDocumentOfType(int row)
{
    // Shared: the dialog may still be up when this returns.
    auto chosen = std::make_shared<bool>(false);
    session.OnModal(IDD_DOCTYPE, [this, chosen, row](HWND) {
        HWND page = session.Page(IDD_NEWPAGE);
        HWND types = page ? ::GetDlgItem(page, IDC_NEWPAGE_TYPES) : nullptr;
        HTREEITEM item = types ? (HTREEITEM)::SendMessageW(types, TVM_GETNEXTITEM, TVGN_ROOT, 0) : nullptr;
        // Steps from one sibling to the next and ends early with null when the list is shorter
        // than the row asked for.
        for (int i = 0; i < row && item; ++i)
            item = (HTREEITEM)::SendMessageW(types, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item);
        RECT rect{};
        std::memcpy(&rect, &item, sizeof item); // the message takes the item in the rectangle
        if (item && ::SendMessageW(types, TVM_GETITEMRECT, TRUE, (LPARAM)&rect))
        {
            *chosen = true;
            session.Click(types, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        }
        session.Click(IDC_DOCTYPE_OK);
    });
    ::SetFocus(frame);
    Key('N', ui::kCtrl);
    return *chosen;
}

// Gives the box of the paragraph's first line on a frame picture, cut to the visible part of the
// view. An empty rectangle stands for no paragraph, no row, no view, or a line scrolled out of
// sight, so callers test the width before using it.
RECT Scenario::LineOnFrame(esPara* para) const
{
    RECT none{};
    auto* row = para ? dynamic_cast<esParaRow*>(para->GetFirstRow()) : nullptr;
    epDocView* docView = ActiveDocView();
    if (!row || !docView) return none;
    // The first line's box on the page, in the view's client coordinates as the view draws it.
    zRect box;
    row->GetRectOnPage(box, 0);
    CClientDC dc(docView);
    docView->GetAgent()->PrepareDC(&dc, -1, 0);
    POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    ::LPtoDP(dc.GetSafeHdc(), corners, 2);
    const RECT client = ViewOnFrame();
    RECT line{std::max<LONG>(corners[0].x + client.left, client.left),
              std::max<LONG>(corners[0].y + client.top, client.top),
              std::min<LONG>(corners[1].x + client.left, client.right),
              std::min<LONG>(corners[1].y + client.top, client.bottom)};
    return line.right > line.left && line.bottom > line.top ? line : none;
}

Ink Scenario::InkIn(const ui::Image& shot, const RECT& area)
{
    return InkWhere(shot, area, [](DWORD argb) { return DarkerThan(argb, 96); });
}

// Checks from the picture alone that a page is drawn and that the first line's text is on it. The
// shot has to be one of the frame, since the rectangles used are in the frame's coordinates.
void Scenario::ExpectPageWithTextInFirstLine(const ui::Image& shot, epDoc* doc)
{
    ASSERT_NE(ActiveView(), nullptr);
    // The paper: near-white pixels over at least a quarter of the view.
    const RECT client = ViewOnFrame();
    int paper = 0;
    for (int y = std::max<int>(client.top, 0); y < client.bottom; ++y)
        for (int x = std::max<int>(client.left, 0); x < client.right; ++x)
        {
            const DWORD argb = shot.Pixel(x, y);
            if (((argb >> 16) & 0xFF) >= 0xF0 && ((argb >> 8) & 0xFF) >= 0xF0 && (argb & 0xFF) >= 0xF0) ++paper;
        }
    const int area = (client.right - client.left) * (client.bottom - client.top);
    // A channel value of at least F0 in all three colours counts as paper, which leaves some room
    // for shading near the edges.
    EXPECT_GT(paper, area / 4) << "no white page in the view";

    const RECT line = FirstLineOnFrame(doc);
    ASSERT_LT(line.left, line.right) << "the first paragraph is not laid out on the view";
    const Ink ink = InkIn(shot, line);
    EXPECT_GT(ink.dark, 20) << "no dark text pixels inside the first line's box";
    // "Hello 世界" inks about five times as wide as high, "Hello" alone under three: the
    // ideographs must be drawn too, whatever the zoom.
    if (ink.dark > 20)
    {
        // The limit is 3.5 times the height, between the two ratios above: ink 20 high must be
        // wider than 70, which the full greeting at about 100 passes and "Hello" alone, under 60,
        // does not.
        EXPECT_GT(ink.width(), 7 * ink.height() / 2) << "the line's ink ends before its ideographs";
    }
}

} // namespace scenario

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest has already taken its own options out of the arguments. A --screen at the very
    // end without a value is ignored and the default stays.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--screen") && i + 1 < argc) scenario::g_screen = argv[++i];
    if (scenario::g_screen == "x11")
    {
        // The display is chosen before the tests run, so that the windows they create belong to
        // it. Without a server the run ends with 1, and an unknown screen name ends it with 2.
        if (!PlatformUseDisplay())
        {
            std::fprintf(stderr, "plumera_scenarios: --screen x11 needs an X server (DISPLAY=%s)\n",
                         std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
            return 1;
        }
    }
    else if (scenario::g_screen != "headless")
    {
        std::fprintf(stderr, "usage: plumera_scenarios [--screen x11|headless] [gtest options]\n");
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    // A scenario that ended as skipped is told apart by its exit code (CTest's skip code), so
    // that a sanitizer's report at exit still fails it.
    if (result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return 77;
    return result;
}
