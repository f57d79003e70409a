// The library's load and what it keeps for the process: registered messages, the workspace
// section path, the extension chain and the library's own resources, the update objects and
// their table, the resolution-dependent lengths.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "base/zsystem.h"
#include "base/zarray.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xlibrary.h"

namespace
{
class TestApp : public xWinApp
{
};

// The program's main frame as far as the two used messages go: it lets its document fill the
// colour array for the command, and maps the toolbar reset to a handler that does nothing.
class ColourFrame : public xMDIFrameWnd
{
public:
    void PostNcDestroy() override {}
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0);
    }
    UINT lastCommand = 0;
    int resets = 0;

protected:
    LRESULT OnGetDocumentColors(WPARAM command, LPARAM colours)
    {
        lastCommand = (UINT)command;
        auto* out = reinterpret_cast<zArray<unsigned long>*>(colours);
        out->Add(0x0000FF);
        out->Add(0x00FF00);
        return 0;
    }
    LRESULT OnResetToolbar(WPARAM, LPARAM)
    {
        ++resets;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ColourFrame, xMDIFrameWnd)
ON_REGISTERED_MESSAGE(WQM_GETDOCUMENTCOLORS, OnGetDocumentColors)
ON_REGISTERED_MESSAGE(WQM_RESETTOOLBAR, OnResetToolbar)
END_MESSAGE_MAP()
} // namespace

// Every identifier holds the number of its exact name, misspelt names included; the colour
// button's own registration has the same number.
TEST(LibraryLoad, EveryMessageIdentifierIsItsExactNameRegistered)
{
    const struct
    {
        UINT id;
        const WCHAR* name;
    } rows[] = {
        {WQM_CREATETOOLBAR, u"WQTOOLBAR_CREATE"},
        {WQM_CUSTOMIZEHELP, u"WQTOOLBAR_CUSTOMIZEHELP"},
        {WQM_CUSTOMIZETOOLBAR, u"WQTOOLBAR_CUSTOMIZE"},
        {WQM_DELETETOOLBAR, u"WQTOOLBAR_DELETE"},
        {WQM_GETDOCUMENTCOLORS, u"WQTOOLBAR__GETDOCUMENTCOLORS"},
        {WQM_RESETCONTEXTMENU, u"WQTOOLBAR_RESETCONTEXTMENU"},
        {WQM_RESETKEYBOARD, u"WQTOOLBAR_RESETKEYBAORD"},
        {WQM_RESETMENU, u"WQTOOLBAR_RESETMENU"},
        {WQM_RESETTOOLBAR, u"WQTOOLBAR_RESETTOOLBAR"},
        {WQM_SHOWREGULARMENU, u"WQTOOLBAR_SHOWREGULARMENU"},
        {WQM_TOOLBARMENU, u"WQTOOLBAR_POPUPMENU"},
    };
    for (const auto& row : rows)
    {
        EXPECT_GE(row.id, 0xC000u);
        EXPECT_EQ(row.id, ::RegisterWindowMessageW(row.name));
    }
    EXPECT_NE(WQM_RESETKEYBOARD, ::RegisterWindowMessageW(u"WQTOOLBAR_RESETKEYBOARD"));
    EXPECT_EQ(xGetDocumentColorsMessage(), WQM_GETDOCUMENTCOLORS);
}

// The workspace section: the registry key's component only when there is a key, never an empty
// component, always a final backslash.
TEST(LibraryLoad, TheSectionPathHasNoEmptyComponent)
{
    TestApp app;
    const struct
    {
        const WCHAR* key;
        const WCHAR* profile;
        const WCHAR* sub;
        const WCHAR* path;
    } rows[] = {
        {nullptr, u"Plumera", nullptr, u"Software\\Plumera\\Workspace\\"},
        {u"", u"Plumera", u"", u"Software\\Plumera\\Workspace\\"},
        {nullptr, u"Plumera", u"WindowPlacement", u"Software\\Plumera\\Workspace\\WindowPlacement\\"},
        {u"Varnica", u"Plumera", u"WindowPlacement", u"Software\\Varnica\\Plumera\\Workspace\\WindowPlacement\\"},
        {u"Varnica", u"Plumera", nullptr, u"Software\\Varnica\\Plumera\\Workspace\\"},
    };
    for (const auto& row : rows)
    {
        app.m_pszRegistryKey = row.key;
        app.m_pszProfileName = row.profile;
        EXPECT_EQ(std::u16string(xWinApp::GetRegSectionPath(row.sub)), std::u16string(row.path));
    }
    app.m_pszRegistryKey = nullptr;
    app.m_pszProfileName = nullptr;
}

// The library joined the chain once, as an application library, and its resources are found
// through it: a string that only the library holds loads while the program's module is current.
TEST(LibraryLoad, TheLibrarysResourcesAreFoundThroughTheExtensionChain)
{
    AFX_EXTENSION_MODULE& module = xWidgoraModule();
    EXPECT_TRUE(module.bInitialized);
    EXPECT_EQ(module.hModule, xWidgoraInstance());
    int joined = 0;
    for (CDynLinkLibrary* dll = CDynLinkLibrary::GetFirst(); dll; dll = dll->GetNext())
        if (dll->m_hModule == xWidgoraInstance())
        {
            ++joined;
            EXPECT_FALSE(dll->m_bSystem);
        }
    EXPECT_EQ(joined, 1);

    const PlatformString strings[] = {{61201, u"the library's own text"}};
    ASSERT_TRUE(PlatformRegisterStrings(xWidgoraInstance(), LANGID_ENGLISH_US, strings, 1));
    CString text;
    EXPECT_TRUE(text.LoadString(61201));
    EXPECT_EQ(std::u16string(text), u"the library's own text");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(61201 / 16 + 1), RT_STRING), xWidgoraInstance());
    PlatformUnregisterResources(xWidgoraInstance());

    // Thread notifications change nothing.
    EXPECT_TRUE(xWidgoraDllMain(xWidgoraInstance(), DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(xWidgoraDllMain(xWidgoraInstance(), DLL_THREAD_DETACH, nullptr));
}

// The scoped switch selects the library's module and puts back whatever was current, also a
// module chosen by someone else.
TEST(LibraryLoad, LocalResourceRestoresTheHandleItFound)
{
    HINSTANCE program = AfxGetResourceHandle();
    {
        xLocalResource local;
        EXPECT_EQ(AfxGetResourceHandle(), xWidgoraInstance());
    }
    EXPECT_EQ(AfxGetResourceHandle(), program);

    static int other;
    HINSTANCE chosen = reinterpret_cast<HINSTANCE>(&other);
    AfxSetResourceHandle(chosen);
    {
        xLocalResource outer;
        {
            xLocalResource inner;
            EXPECT_EQ(AfxGetResourceHandle(), xWidgoraInstance());
        }
        EXPECT_EQ(AfxGetResourceHandle(), xWidgoraInstance());
    }
    EXPECT_EQ(AfxGetResourceHandle(), chosen);
    AfxSetResourceHandle(program);
}

// What each handler call does to the working copy of the word.
TEST(UpdateObject, HandlerCallsSetTheirBits)
{
    xCmdUI fresh(0x4);
    EXPECT_EQ(fresh.m_nIndex, 12345678u);
    EXPECT_EQ(fresh.m_pButton, nullptr);

    const struct
    {
        DWORD before;
        void (*call)(xCmdUI&);
        DWORD after;
        BOOL enableChanged;
    } rows[] = {
        {0x4, [](xCmdUI& u) { u.Enable(TRUE); }, 0x0, TRUE},
        {0x0, [](xCmdUI& u) { u.Enable(FALSE); }, 0x4, TRUE},
        {0x108, [](xCmdUI& u) { u.SetCheck(0); }, 0x100, FALSE},
        {0x100008, [](xCmdUI& u) { u.SetCheck(0); }, 0x0, FALSE},
        {0x100000, [](xCmdUI& u) { u.SetCheck(1); }, 0x8, FALSE},
        {0x0, [](xCmdUI& u) { u.SetCheck(2); }, 0x100008, FALSE},
        {0x0, [](xCmdUI& u) { u.SetCheck(7); }, 0x100008, FALSE},
        {0x0, [](xCmdUI& u) { u.SetRadio(FALSE); }, 0x80000000, FALSE},
        {0x8, [](xCmdUI& u) { u.SetRadio(TRUE); }, 0x80000008, FALSE},
        {0x44, [](xCmdUI& u) { u.SetText(u"changed"); }, 0x44, FALSE},
    };
    for (const auto& row : rows)
    {
        xCmdUI ui(row.before);
        row.call(ui);
        EXPECT_EQ(ui.m_dwFlags, row.after) << std::hex << row.before;
        EXPECT_EQ(ui.m_bEnableChanged, row.enableChanged) << std::hex << row.before;
    }

    // An indeterminate check set to checked keeps only the check.
    xCmdUI ui(DWORD(0));
    ui.SetCheck(2);
    ui.SetCheck(1);
    EXPECT_EQ(ui.m_dwFlags, 0x8u);
}

// Live objects hold slots; a freed slot is taken by the next object; only live update objects
// of this kind are cast.
TEST(UpdateObject, LiveObjectsHoldSlotsAndOnlyTheyAreCast)
{
    unsigned liveBefore = xCmdUI::GetLiveCount();
    auto* first = new xCmdUI(DWORD(0));
    xCmdUI second{DWORD(0)};
    int firstSlot = first->GetSlot();
    ASSERT_GE(firstSlot, 0);
    EXPECT_NE(second.GetSlot(), firstSlot);
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore + 2);
    EXPECT_EQ(xCmdUI::cast_ptr(first), first);
    EXPECT_EQ(xCmdUI::cast_ptr(&second), &second);

    CCmdUI* gone = first;
    delete first;
    EXPECT_EQ(xCmdUI::cast_ptr(gone), nullptr);
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore + 1);
    xCmdUI third{DWORD(0)};
    EXPECT_EQ(third.GetSlot(), firstSlot);

    CCmdUI plain;
    plain.m_nIndex = 12345678;
    EXPECT_EQ(xCmdUI::cast_ptr(&plain), nullptr);
    EXPECT_EQ(xCmdUI::cast_ptr(nullptr), nullptr);
}

// A thread's part of the table starts with room for 64, grows by 256 when full and never
// shrinks; every slot is taken in turn and freed again.
TEST(UpdateObject, TheTableGrowsBy256AndNeverShrinks)
{
    { xCmdUI first{DWORD(0)}; }
    unsigned before = xCmdUI::GetThreadCapacity();
    EXPECT_GE(before, 64u);
    EXPECT_EQ((before - 64) % 256, 0u);
    unsigned liveBefore = xCmdUI::GetLiveCount();
    std::vector<xCmdUI*> many;
    for (unsigned i = 0; i < before + 1; ++i)
    {
        many.push_back(new xCmdUI(DWORD(0)));
        EXPECT_EQ(many.back()->GetSlot(), int(i));
    }
    EXPECT_EQ(xCmdUI::GetThreadCapacity(), before + 256);
    for (xCmdUI* ui : many)
        EXPECT_EQ(xCmdUI::cast_ptr(ui), ui);
    for (xCmdUI* ui : many)
        delete ui;
    EXPECT_EQ(xCmdUI::GetThreadCapacity(), before + 256);
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore);
    for (xCmdUI* ui : many)
        EXPECT_EQ(xCmdUI::cast_ptr(ui), nullptr);
}

// An object is cast on every thread while it lives, whichever thread built it, and on none
// once it is destroyed, also when another thread destroys it or its own thread has ended.
TEST(ConcurrencyUpdateObject, ObjectsOfOtherThreadsAreCastOnlyWhileTheyLive)
{
    unsigned liveBefore = xCmdUI::GetLiveCount();
    // Built on a thread that then ends; cast here, destroyed here.
    xCmdUI* orphan = nullptr;
    std::thread([&] { orphan = new xCmdUI(DWORD(7)); }).join();
    EXPECT_EQ(xCmdUI::cast_ptr(orphan), orphan);
    // The ended thread's part is taken over by the next thread, whose objects take other slots.
    xCmdUI* adopted = nullptr;
    int adoptedSlot = -1;
    std::thread(
        [&]
        {
            adopted = new xCmdUI(DWORD(0));
            adoptedSlot = adopted->GetSlot();
            EXPECT_EQ(xCmdUI::cast_ptr(orphan), orphan);
        })
        .join();
    EXPECT_NE(adoptedSlot, orphan->GetSlot());
    CCmdUI* goneOrphan = orphan;
    delete orphan;
    EXPECT_EQ(xCmdUI::cast_ptr(goneOrphan), nullptr);
    EXPECT_EQ(xCmdUI::cast_ptr(adopted), adopted);
    delete adopted;

    // Built here, cast and destroyed on another thread.
    auto* mine = new xCmdUI(DWORD(0));
    CCmdUI* gone = mine;
    std::thread(
        [&]
        {
            EXPECT_EQ(xCmdUI::cast_ptr(mine), mine);
            delete mine;
            EXPECT_EQ(xCmdUI::cast_ptr(gone), nullptr);
        })
        .join();
    EXPECT_EQ(xCmdUI::cast_ptr(gone), nullptr);
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore);

    // A stack object of a live thread, seen from here, then gone from here.
    std::atomic<xCmdUI*> shown{nullptr};
    std::atomic<bool> seen{false};
    CCmdUI* finished = nullptr;
    std::thread other(
        [&]
        {
            xCmdUI onStack{DWORD(0)};
            finished = &onStack;
            shown.store(&onStack);
            while (!seen.load())
                std::this_thread::yield();
        });
    while (!shown.load())
        std::this_thread::yield();
    EXPECT_EQ(xCmdUI::cast_ptr(shown.load()), shown.load());
    seen.store(true);
    other.join();
    EXPECT_EQ(xCmdUI::cast_ptr(finished), nullptr);
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore);
}

// Two threads register, cast and unregister at once; every object stays findable while it
// lives and nothing is left behind.
TEST(ConcurrencyUpdateObject, TwoThreadsRegisterCastAndUnregister)
{
    auto work = []
    {
        for (int i = 0; i < 2000; ++i)
        {
            xCmdUI a{DWORD(i)}, b{DWORD(0)};
            if (xCmdUI::cast_ptr(&a) != &a || xCmdUI::cast_ptr(&b) != &b) ADD_FAILURE() << "lost at " << i;
        }
    };
    unsigned liveBefore = xCmdUI::GetLiveCount();
    std::thread one(work), two(work);
    one.join();
    two.join();
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore);
}

// Threads cast one another's objects while they build and destroy their own: a live object is
// always found, a destroyed one never.
TEST(ConcurrencyUpdateObject, ThreadsCastEachOthersObjectsWhileTheyComeAndGo)
{
    constexpr int kThreads = 4, kRounds = 500;
    unsigned liveBefore = xCmdUI::GetLiveCount();
    // Each thread keeps one object alive for the whole run for the others to find.
    std::atomic<xCmdUI*> kept[kThreads] = {};
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                xCmdUI mine{DWORD(t)};
                kept[t].store(&mine);
                ready.fetch_add(1);
                while (ready.load() < kThreads)
                    std::this_thread::yield();
                for (int i = 0; i < kRounds; ++i)
                {
                    auto* passing = new xCmdUI(DWORD(i));
                    for (int k = 0; k < kThreads; ++k)
                        if (xCmdUI::cast_ptr(kept[k].load()) != kept[k].load()) failures.fetch_add(1);
                    if (xCmdUI::cast_ptr(passing) != passing) failures.fetch_add(1);
                    delete passing;
                    // A finished object on this thread's stack: no other thread can have one
                    // at its address, so it must not be cast.
                    CCmdUI* finished = nullptr;
                    {
                        xCmdUI onStack{DWORD(i)};
                        finished = &onStack;
                        if (xCmdUI::cast_ptr(&onStack) != &onStack) failures.fetch_add(1);
                    }
                    if (xCmdUI::cast_ptr(finished)) failures.fetch_add(1);
                }
                ready.fetch_add(1);
                while (ready.load() < 2 * kThreads)
                    std::this_thread::yield();
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(xCmdUI::GetLiveCount(), liveBefore);
}

// At 96 dpi every length is its design value (this executable does not change the dpi).
TEST(LibraryLoad, LengthsAt96DpiAreTheirDesignValues)
{
    ASSERT_EQ(zApiGetDIP(), 96);
    const xLengths& l = xGetLengths();
    EXPECT_EQ(l.m_nButtonSize, 22);
    EXPECT_EQ(l.tabMargin, 5);
    EXPECT_EQ(l.unitWidth, 240);
    EXPECT_EQ(l.popupWidth, 122);
    EXPECT_EQ(l.smallImage, 16);
    EXPECT_EQ(&xGetLengths(), &l);
}

// The colour button's registration reaches the frame's handler for the exported identifier:
// the array comes back filled; the toolbar reset answers 0.
TEST(LibraryLoad, AFrameAnswersTheColourAndResetMessages)
{
    ui::Session session;
    ColourFrame frame;
    ASSERT_TRUE(frame.Open());
    zArray<unsigned long> colours(16);
    EXPECT_EQ(::SendMessageW(frame.GetSafeHwnd(), xGetDocumentColorsMessage(), 34001, (LPARAM)&colours), 0);
    EXPECT_EQ(frame.lastCommand, 34001u);
    ASSERT_EQ(colours.GetCount(), 2u);
    EXPECT_EQ(colours[0], 0x0000FFul);
    EXPECT_EQ(::SendMessageW(frame.GetSafeHwnd(), WQM_RESETTOOLBAR, 0, 0), 0);
    EXPECT_EQ(frame.resets, 1);
    frame.DestroyWindow();
}
