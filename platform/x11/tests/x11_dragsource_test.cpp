// This process's drags reaching another X client: the test plays an XDND target on a second
// connection (a window that declares XdndAware, answers positions and reads the drop) and asks
// the drag source's hooks as the drag loop does. Runs under the private Xvfb of
// X11Server.SuitesUnderXvfb; elsewhere it skips.
#include "platform/user/include/winoutsidedrag.h"
#include "platform/x11/include/x11_backend.h"

#include <windows.h>

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The drag loop's effects (DROPEFFECT_NONE, DROPEFFECT_COPY).
constexpr DWORD kNone = 0, kCopy = 1;

// GTEST_SKIP returns from the function it stands in, so the macro belongs directly in a test body;
// in a helper it would leave only the helper. The display is tried only when the variable is set.
#define NEED_DRAG_SERVER()                                                                                   \
    if (!getenv("VARNICA_XVFB") || !PlatformUseDisplay())                                                    \
    GTEST_SKIP() << "needs the private Xvfb of X11Server.SuitesUnderXvfb"

// Another program's window taking drops of one type: it accepts every position (or none), asks
// the selection for the type at the drop and tells the end.
class DndTarget
{
public:
    // Returns once Run has its window on the server, so a test can drag at once. After five
    // seconds it returns anyway, and the test's own expectations then fail. The type name is kept
    // as a pointer, so the string must outlive the target, as a literal does.
    DndTarget(const char* wanted, bool accept) : m_wanted(wanted), m_accept(accept)
    {
        m_thread = std::thread(&DndTarget::Run, this);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_ready && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Run looks at m_stop between events and sleeps at most 20 ms at a time, so the join is short.
    // The caller must not hold the lock here: Run may be waiting for it, and the join would never
    // return.
    ~DndTarget()
    {
        m_stop = true;
        m_thread.join();
    }
    // A screen point inside the window.
    static POINT Inside() { return POINT{760, 160}; }

    // Guards the fields down to dropped, which Run writes on its thread while the test reads them.
    std::mutex lock;
    std::vector<std::string> types; // offered at the enter
    int positions = 0, leaves = 0;
    std::string received;
    bool dropped = false;

private:
    void Run()
    {
        // The connection is opened, used and closed on this thread alone. If it cannot be opened,
        // m_ready stays false and the constructor waits out its five seconds.
        Display* d = XOpenDisplay(nullptr);
        if (!d) return;
        // Covers x 700 to 899 and y 100 to 249, so Inside(), at (760, 160), lies 60 pixels in from
        // the left and top edges.
        Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 700, 100, 200, 150, 0, 0, 0xFFFFFF);
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        XChangeWindowAttributes(d, w, CWOverrideRedirect, &attrs);
        // An Atom because Xlib reads format 32 data as an array of longs; a 32-bit int would be
        // too short where long has 64 bits. The value is the XDND version, not an atom.
        Atom version = 5;
        XChangeProperty(d, w, XInternAtom(d, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&version), 1);
        XSelectInput(d, w, PropertyChangeMask);
        XMapRaised(d, w);
        // The server has handled the property and the mapping before m_ready is set; otherwise a
        // drag could look for the window too early.
        XSync(d, False);
        m_ready = true;
        Window source = 0;
        const Atom property = XInternAtom(d, "TEST_DROP", False), wanted = XInternAtom(d, m_wanted, False);
        while (!m_stop)
        {
            // XPending also counts events Xlib has already read, which poll on the socket would
            // not notice. The socket is therefore polled only when that queue is empty, with a
            // timeout so that m_stop is seen.
            if (!XPending(d))
            {
                pollfd pf{ConnectionNumber(d), POLLIN, 0};
                poll(&pf, 1, 20);
                continue;
            }
            XEvent e;
            XNextEvent(d, &e);
            // Reads the client message member of the event union, so each use checks e.type first.
            auto is = [&](const char* name) { return e.xclient.message_type == XInternAtom(d, name, False); };
            if (e.type == ClientMessage && is("XdndEnter"))
            {
                std::lock_guard<std::mutex> hold(lock);
                source = (Window)e.xclient.data.l[0];
                // Slots 2 to 4 of an enter message hold up to three offered types, and an unused
                // slot is 0.
                for (int i = 2; i < 5; ++i)
                    if (Atom a = (Atom)e.xclient.data.l[i])
                    {
                        char* name = XGetAtomName(d, a);
                        types.emplace_back(name);
                        XFree(name);
                    }
            }
            else if (e.type == ClientMessage && is("XdndPosition"))
            {
                {
                    // Counted before the answer goes out, so a source that has the status finds
                    // its position counted. The lock is let go before the reply is sent.
                    std::lock_guard<std::mutex> hold(lock);
                    positions++;
                }
                Reply(d, w, source, "XdndStatus", m_accept ? 1 : 0, XInternAtom(d, "XdndActionCopy", False));
            }
            else if (e.type == ClientMessage && is("XdndLeave"))
            {
                std::lock_guard<std::mutex> hold(lock);
                leaves++;
            }
            else if (e.type == ClientMessage && is("XdndDrop"))
                XConvertSelection(d, XInternAtom(d, "XdndSelection", False), wanted, property, w,
                                  (Time)e.xclient.data.l[2]);
            else if (e.type == SelectionNotify)
            {
                Atom type = 0;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                // Stays empty when the source refuses the conversion (property None) or the read
                // fails, and XdndFinished then reports failure. The read takes up to 1 << 22 units
                // of 4 bytes, 16 MiB, and deletes the property.
                std::string bytes;
                if (e.xselection.property != None &&
                    XGetWindowProperty(d, w, property, 0, 1 << 22, True, AnyPropertyType, &type, &format, &count,
                                       &after, &data) == Success &&
                    data)
                {
                    // The count is in items of the property's format, which are bytes for the
                    // 8-bit data of text and PNG.
                    bytes.assign(reinterpret_cast<char*>(data), count);
                    XFree(data);
                }
                {
                    // Stored before XdndFinished is sent, because the tests read the result
                    // straight after drop() without polling.
                    std::lock_guard<std::mutex> hold(lock);
                    received = bytes;
                    dropped = true;
                }
                Reply(d, w, source, "XdndFinished", bytes.empty() ? 0 : 1, XInternAtom(d, "XdndActionCopy", False));
            }
        }
        XDestroyWindow(d, w);
        XCloseDisplay(d);
    }

    // Both answers carry the flag in slot 1, but the action goes in slot 4 of a status and slot 2
    // of a finish, and is 0 when the flag is. A status leaves slots 2 and 3 at 0, an empty
    // rectangle, so the source goes on sending positions as the pointer moves.
    static void Reply(Display* d, Window w, Window source, const char* type, long flag, Atom action)
    {
        XEvent r{};
        r.xclient.type = ClientMessage;
        r.xclient.window = source;
        r.xclient.message_type = XInternAtom(d, type, False);
        r.xclient.format = 32;
        r.xclient.data.l[0] = (long)w;
        r.xclient.data.l[1] = flag;
        r.xclient.data.l[2] = std::strcmp(type, "XdndFinished") == 0 && flag ? (long)action : 0;
        r.xclient.data.l[4] = std::strcmp(type, "XdndStatus") == 0 && flag ? (long)action : 0;
        XSendEvent(d, source, False, NoEventMask, &r);
        XFlush(d);
    }

    const char* m_wanted;
    bool m_accept;
    std::atomic<bool> m_ready{false}, m_stop{false};
    std::thread m_thread;
};

// A red rectangle as an enhanced metafile's bytes.
std::vector<BYTE> RedPicture()
{
    // In hundredths of a millimetre: 10 mm by 5 mm.
    const RECT frame{0, 0, 1000, 500};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
    RECT box{0, 0, 30, 15};
    FillRect(rec, &box, red);
    DeleteObject(red);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    // The first call, without a buffer, only gives the size; the second copies the bytes. Both
    // need the handle, so it is deleted last.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)bytes.size(), bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

// Whether the condition came true within a bound of real time, looking again every few ms.
template <class Condition> bool Eventually(Condition done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more after the loop, so a condition that comes true right at the deadline counts.
    // It must therefore bear being asked again after it has held.
    return done();
}

// An ASSERT cannot be used in a function that returns a value, so each test checks the pointer
// again before using it.
const PlatformOutsideDragSource* Hooks()
{
    const PlatformOutsideDragSource* hooks = PlatformGetOutsideDragSource();
    EXPECT_NE(hooks, nullptr) << "the X11 screen registers the drag source";
    return hooks;
}
} // namespace

// Text goes as UTF-8 under "text/plain;charset=utf-8", the only type offered for it.
TEST(X11ServerDragSource, TextReachesAnotherClientAsUtf8)
{
    NEED_DRAG_SERVER();
    const PlatformOutsideDragSource* hooks = Hooks();
    ASSERT_NE(hooks, nullptr);
    DndTarget target("text/plain;charset=utf-8", true);
    PlatformOutsideDragData data;
    data.text = u"Grüße, 世界";
    EXPECT_EQ(hooks->over(DndTarget::Inside(), MK_LBUTTON, data), kCopy);
    // Five pixels on in the same window: a second position but no second enter, so types keeps one
    // entry while positions reaches 2.
    EXPECT_EQ(hooks->over(POINT{DndTarget::Inside().x + 5, DndTarget::Inside().y}, MK_LBUTTON, data),
              kCopy);
    EXPECT_EQ(hooks->drop(), kCopy);
    // Declared after target, so it is released before the target's destructor joins its thread.
    std::lock_guard<std::mutex> hold(target.lock);
    EXPECT_EQ(target.types, std::vector<std::string>{"text/plain;charset=utf-8"});
    EXPECT_EQ(target.positions, 2);
    EXPECT_TRUE(target.dropped);
    // The literal is split after \x9F because the following "e" would be read as another hex digit
    // of the escape.
    EXPECT_EQ(target.received, "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C");
}

// A picture goes as a PNG file of it.
TEST(X11ServerDragSource, APictureReachesAnotherClientAsPng)
{
    NEED_DRAG_SERVER();
    const PlatformOutsideDragSource* hooks = Hooks();
    ASSERT_NE(hooks, nullptr);
    DndTarget target("image/png", true);
    PlatformOutsideDragData data;
    data.picture = RedPicture();
    EXPECT_EQ(hooks->over(DndTarget::Inside(), MK_LBUTTON, data), kCopy);
    EXPECT_EQ(hooks->drop(), kCopy);
    std::lock_guard<std::mutex> hold(target.lock);
    EXPECT_EQ(target.types, std::vector<std::string>{"image/png"});
    // Must be longer than the 8 bytes of a PNG signature, of which the first four are compared
    // below.
    ASSERT_GT(target.received.size(), 8u);
    EXPECT_EQ(target.received.substr(0, 4), "\x89PNG");
}

// A target that refuses, a drag that leaves, a point over no client that takes drops and one
// over this process's own window: nothing is dropped.
TEST(X11ServerDragSource, RefusedLeftOrUnansweredDragsDropNothing)
{
    NEED_DRAG_SERVER();
    const PlatformOutsideDragSource* hooks = Hooks();
    ASSERT_NE(hooks, nullptr);
    PlatformOutsideDragData data;
    data.text = u"word";
    {
        DndTarget refusing("text/plain;charset=utf-8", false);
        EXPECT_EQ(hooks->over(DndTarget::Inside(), MK_LBUTTON, data), kNone);
        EXPECT_EQ(hooks->drop(), kNone);
        // A leave message gets no answer, so nothing tells when the target has read it; the count
        // is polled.
        EXPECT_TRUE(Eventually([&] {
            std::lock_guard<std::mutex> hold(refusing.lock);
            return refusing.leaves == 1;
        })) << "told the drag is over";
        // Taken only after Eventually, whose condition locks the same mutex; a std::mutex cannot
        // be locked twice by one thread.
        std::lock_guard<std::mutex> hold(refusing.lock);
        EXPECT_FALSE(refusing.dropped);
    }
    {
        DndTarget left("text/plain;charset=utf-8", true);
        EXPECT_EQ(hooks->over(DndTarget::Inside(), MK_LBUTTON, data), kCopy);
        hooks->leave();
        // The target had accepted, so only the leave before it makes this drop give nothing.
        EXPECT_EQ(hooks->drop(), kNone);
        EXPECT_TRUE(Eventually([&] {
            std::lock_guard<std::mutex> hold(left.lock);
            return left.leaves == 1;
        }));
        std::lock_guard<std::mutex> hold(left.lock);
        EXPECT_FALSE(left.dropped);
    }
    EXPECT_EQ(hooks->over(POINT{5, 700}, MK_LBUTTON, data), kNone) << "the bare root";
    hooks->leave();
    HWND own = CreateWindowExW(0, u"STATIC", u"own", WS_POPUP | WS_VISIBLE, 300, 500, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    // The window should be on the server before the drag asks about (350, 550), which lies inside
    // it; otherwise the point would be bare root and the check would prove nothing new.
    UpdateWindow(own);
    PlatformX11Sync();
    EXPECT_EQ(hooks->over(POINT{350, 550}, MK_LBUTTON, data), kNone) << "this process's window";
    hooks->leave();
    DestroyWindow(own);
    PlatformOutsideDragData nothing;
    // This target accepts and lies under the point, so the refusal comes from the empty data
    // alone.
    DndTarget empty("text/plain;charset=utf-8", true);
    EXPECT_EQ(hooks->over(DndTarget::Inside(), MK_LBUTTON, nothing), kNone) << "no data";
    hooks->leave();
}
