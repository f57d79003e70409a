// Finding windows, dropped-file handles, and the single-instance hand-over between processes:
// who listens (only a first instance, one of several started together, while it has a window of
// the class), a second process, oversized and malformed requests, silent clients and receivers,
// a peer of another user.
#include "platform/user/src/user_instance.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

extern char** environ;

namespace
{

const UINT kDone = WM_APP + 40;

struct Received
{
    int count = 0;
    ULONG_PTR dwData = 0;
    std::u16string text;
};
Received g_received;

// The first instance's main window: takes the command line another instance hands over.
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA)
    {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        ++g_received.count;
        g_received.dwData = cds->dwData;
        g_received.text.assign(static_cast<const char16_t*>(cds->lpData), cds->cbData / 2);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The sockets listening at `path` in any process, as the kernel lists them: one whose file was
// removed under it still shows the name it was bound to.
int ListenersAt(const std::string& path)
{
    std::ifstream in("/proc/net/unix");
    std::string line;
    int listeners = 0;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string num, refs, protocol, flags, type, state, inode, name;
        fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> name;
        if (name == path && flags == "00010000") ++listeners;
    }
    return listeners;
}

// A client that connects and sends nothing. It waits for room in the listener's backlog, but
// not for ever.
int Silent(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strcpy(addr.sun_path, path.c_str());
    EXPECT_EQ(connect(fd, (sockaddr*)&addr, sizeof addr), 0);
    return fd;
}

// Each test runs in its own runtime folder with its own class, so parallel tests never meet.
class ConcurrencySingleInstance : public ::testing::Test
{
protected:
    ConcurrencySingleInstance()
        : m_runtime("varnica-instance"), m_env("XDG_RUNTIME_DIR", m_runtime.path().c_str()),
          m_class(testsupport::U16("VarnicaMain" + std::to_string(getpid())))
    {
        g_received = Received{};
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &MainProc;
        wc.lpszClassName = m_class.c_str();
        RegisterClassExW(&wc);
    }
    ~ConcurrencySingleInstance() override
    {
        if (m_main) DestroyWindow(m_main);
        UnregisterClassW(m_class.c_str(), nullptr);
        PlatformSetInstanceTimeout(10000);
    }
    // As a program starts: it looks for a running instance, finds none and makes its main window.
    HWND Listen()
    {
        EXPECT_EQ(FindWindowExW(nullptr, nullptr, m_class.c_str(), nullptr), nullptr);
        m_main = CreateWindowExW(0, m_class.c_str(), u"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        return m_main;
    }
    std::string Socket() const { return user::InstanceSocketPath(m_class); }
    // Runs `work` on another thread while this one serves its windows, until the work is done.
    static void ServeWhile(const std::function<void()>& work)
    {
        DWORD self = GetCurrentThreadId();
        std::thread t(
            [&]
            {
                work();
                PostThreadMessageW(self, kDone, 0, 0);
            });
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) && m.message != kDone)
            DispatchMessageW(&m);
        t.join();
    }

    testsupport::TempDir m_runtime;
    testsupport::ScopedEnv m_env;
    std::u16string m_class;
    HWND m_main = nullptr;
};

TEST(FindWindow, FindsWindowsByClassAndTitleInZOrder)
{
    testsupport::ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"FindMe";
    RegisterClassExW(&wc);
    HWND first =
        CreateWindowExW(0, u"FindMe", u"One", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND second =
        CreateWindowExW(0, u"FindMe", u"Two", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowExW(0, u"FindMe", u"Kid", WS_CHILD, 0, 0, 5, 5, second, nullptr, nullptr, nullptr);
    // The newest top-level window is on top; the search goes on after `childAfter`.
    EXPECT_EQ(FindWindowW(u"findme", nullptr), second);
    EXPECT_EQ(FindWindowExW(nullptr, second, u"FindMe", nullptr), first);
    EXPECT_EQ(FindWindowExW(nullptr, first, u"FindMe", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(u"FindMe", u"one"), first);
    EXPECT_EQ(FindWindowW(nullptr, u"Two"), second);
    EXPECT_EQ(FindWindowExW(second, nullptr, u"FindMe", nullptr), child);
    EXPECT_EQ(FindWindowExW(first, nullptr, u"FindMe", nullptr), nullptr);
    // Without a runtime folder there is nowhere else to look.
    EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), nullptr);
    DestroyWindow(first);
    DestroyWindow(second);
    UnregisterClassW(u"FindMe", nullptr);
}

TEST(DroppedFiles, AHandleAnswersCountPathsAndPointUntilFinished)
{
    HDROP drop = PlatformCreateDrop({u"/tmp/a b.qrd", u"/tmp/c.qrd"}, POINT{5, 7}, TRUE);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 12u);
    WCHAR small[5];
    EXPECT_EQ(DragQueryFileW(drop, 0, small, 5), 4u) << "cut to the buffer, terminated";
    EXPECT_EQ(std::u16string(small), u"/tmp");
    WCHAR full[64];
    EXPECT_EQ(DragQueryFileW(drop, 1, full, 64), 10u);
    EXPECT_EQ(std::u16string(full), u"/tmp/c.qrd");
    EXPECT_EQ(DragQueryFileW(drop, 2, full, 64), 0u);
    POINT p{};
    EXPECT_TRUE(DragQueryPoint(drop, &p));
    EXPECT_EQ(p.x, 5);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "a finished drop is unknown";
}

TEST_F(ConcurrencySingleInstance, TheFirstWindowOfAClassListensInAPrivateFolder)
{
    ASSERT_TRUE(Listen());
    struct stat st
    {
    };
    ASSERT_EQ(stat((m_runtime.path() + "/plumera").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(Socket().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    DestroyWindow(m_main);
    m_main = nullptr;
    EXPECT_NE(stat(Socket().c_str(), &st), 0) << "the socket goes with its window";
}

TEST_F(ConcurrencySingleInstance, AWindowListensOnlyInTheProcessThatLookedForItsClassAndFoundItNowhere)
{
    // A class this process never looked for: its windows are not a program's main window.
    static int runs = 0;
    const std::u16string tool = m_class + u"Tool" + testsupport::U16(std::to_string(++runs));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = tool.c_str();
    RegisterClassExW(&wc);
    const std::string path = user::InstanceSocketPath(tool);
    HWND window = CreateWindowExW(0, tool.c_str(), u"tool", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    struct stat st
    {
    };
    EXPECT_NE(stat(path.c_str(), &st), 0);
    EXPECT_EQ(ListenersAt(path), 0);
    DestroyWindow(window);

    // Once it has looked and found no running instance, it is the first, and its window listens.
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, tool.c_str(), nullptr), nullptr);
    window = CreateWindowExW(0, tool.c_str(), u"tool", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_TRUE(window);
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(ListenersAt(path), 1);
    DestroyWindow(window);
    UnregisterClassW(tool.c_str(), nullptr);
}

TEST_F(ConcurrencySingleInstance, TheInstanceListensWhileItHasAWindowOfTheClass)
{
    ASSERT_TRUE(Listen());
    HWND second = CreateWindowExW(0, m_class.c_str(), u"second", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(second);
    // The window that listened closes: the other one receives from now on.
    DestroyWindow(m_main);
    m_main = second;
    const std::string path = Socket();
    std::u16string line = u"b.qrd";
    LRESULT answer = -1;
    ServeWhile([&]
               { answer = user::InstanceTransact(path, 2, line.data(), (DWORD)(line.size() * 2), 5000); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(g_received.count, 1);
    EXPECT_EQ(g_received.text, u"b.qrd");
    DestroyWindow(m_main);
    m_main = nullptr;
    struct stat st
    {
    };
    EXPECT_NE(stat(path.c_str(), &st), 0) << "the socket goes with the class's last window";
}

// The second instance: runs only when
// ConcurrencySingleInstance.ASecondProcessHandsOverItsCommandLineAndNeverListens starts it.
TEST(ConcurrencySingleInstanceSecondProcess, HandsOverItsCommandLine)
{
    const char* cls = getenv("VARNICA_INSTANCE_CLASS");
    if (!cls)
        GTEST_SKIP() << "runs only as the second process of "
                        "ConcurrencySingleInstance.ASecondProcessHandsOverItsCommandLineAndNeverListens";
    const std::u16string main = testsupport::U16(cls), tool = main + u"Tool";
    HWND first = FindWindowExW(nullptr, nullptr, main.c_str(), nullptr);
    ASSERT_NE(first, nullptr);
    std::u16string line = u"a.qrd";
    COPYDATASTRUCT cds{7, (DWORD)(line.size() * 2), line.data()};
    EXPECT_EQ(SendMessageW(first, WM_COPYDATA, 0, (LPARAM)&cds), 0);

    // Going on as a declined start does: its own main window, and a window of a class it never
    // looked for. Neither listens: the first instance stays the one that is found.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcW;
    for (const std::u16string* name : {&main, &tool})
    {
        wc.lpszClassName = name->c_str();
        RegisterClassExW(&wc);
        ASSERT_TRUE(CreateWindowExW(0, name->c_str(), u"second", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr));
    }
    EXPECT_EQ(ListenersAt(user::InstanceSocketPath(main)), 1);
    struct stat st
    {
    };
    EXPECT_NE(stat(user::InstanceSocketPath(tool).c_str(), &st), 0);
    EXPECT_EQ(ListenersAt(user::InstanceSocketPath(tool)), 0);
}

TEST_F(ConcurrencySingleInstance, ASecondProcessHandsOverItsCommandLineAndNeverListens)
{
    ASSERT_TRUE(Listen());
    std::string filter = "--gtest_filter=ConcurrencySingleInstanceSecondProcess.HandsOverItsCommandLine";
    std::string exe = "/proc/self/exe";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    testsupport::ScopedEnv cls("VARNICA_INSTANCE_CLASS", testsupport::U8(m_class).c_str());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = -1;
    ServeWhile([&] { waitpid(pid, &status, 0); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process's checks failed";
    EXPECT_EQ(g_received.count, 1);
    EXPECT_EQ(g_received.dwData, 7u);
    EXPECT_EQ(g_received.text, u"a.qrd");
}

// One of several instances started at once, round after round, each round for a class of its
// own: runs only when ConcurrencySingleInstance.OfInstancesStartedTogetherOnlyOneListens starts it.
TEST(ConcurrencySingleInstanceSecondProcess, StartsTogetherWithOthers)
{
    const char* start = getenv("VARNICA_INSTANCE_START");
    if (!start)
        GTEST_SKIP()
            << "runs only as a process of ConcurrencySingleInstance.OfInstancesStartedTogetherOnlyOneListens";
    std::istringstream fields(start);
    std::string cls;
    int rounds = 0, ready = -1, go[2] = {-1, -1}, done = -1;
    fields >> cls >> rounds >> ready >> go[0] >> go[1] >> done;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcW;
    for (int round = 0; round < rounds; ++round)
    {
        const std::u16string main = testsupport::U16(cls + "R" + std::to_string(round));
        wc.lpszClassName = main.c_str();
        RegisterClassExW(&wc);
        // Each looks for a running instance and finds none, as starts at the same moment do; then
        // all make their main windows at once. The go pipes take turns, so that no start takes
        // another's place in the next round.
        EXPECT_EQ(FindWindowExW(nullptr, nullptr, main.c_str(), nullptr), nullptr);
        char c = 0;
        ASSERT_EQ(write(ready, "r", 1), 1);
        ASSERT_EQ(read(go[round % 2], &c, 1), 1);
        ASSERT_TRUE(CreateWindowExW(0, main.c_str(), u"start", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr));
        ASSERT_EQ(write(ready, "m", 1), 1);
    }
    char c = 0;
    ASSERT_EQ(read(done, &c, 1), 0); // the windows stay until the first process has counted
}

TEST_F(ConcurrencySingleInstance, OfInstancesStartedTogetherOnlyOneListens)
{
    // Whether two starts meet between finding the socket free and listening there is chance: over
    // many rounds a claim that lets two listen all but certainly shows.
    const int kStarts = 8, kRounds = 100;
    int ready[2], goEven[2], goOdd[2], done[2];
    for (int* p : {ready, goEven, goOdd, done})
        ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    for (int fd : {ready[1], goEven[0], goOdd[0], done[0]})
        fcntl(fd, F_SETFD, 0);
    const std::string cls = testsupport::U8(m_class);
    std::string setting = "VARNICA_INSTANCE_START=" + cls + " " + std::to_string(kRounds);
    for (int fd : {ready[1], goEven[0], goOdd[0], done[0]})
        setting += " " + std::to_string(fd);
    std::vector<int> pids;
    for (int i = 0; i < kStarts; ++i)
        pids.push_back(testsupport::Spawn(
            {"/proc/self/exe",
             "--gtest_filter=ConcurrencySingleInstanceSecondProcess.StartsTogetherWithOthers"},
            setting));
    for (int fd : {ready[1], goEven[0], goOdd[0], done[0]})
        close(fd);
    // Waits for a byte from every start; a start that died ends the wait.
    auto fromEach = [&]
    {
        char c;
        for (int i = 0; i < kStarts; ++i)
        {
            pollfd pf{ready[0], POLLIN, 0};
            if (poll(&pf, 1, 30000) <= 0 || read(ready[0], &c, 1) != 1) return false;
        }
        return true;
    };
    const std::string go(kStarts, 'g');
    for (int round = 0; round < kRounds; ++round)
    {
        if (!fromEach() || write(round % 2 ? goOdd[1] : goEven[1], go.data(), go.size()) != kStarts ||
            !fromEach())
        {
            ADD_FAILURE() << "round " << round << ": not every start looked and made its window";
            break;
        }
        const std::u16string main = testsupport::U16(cls + "R" + std::to_string(round));
        EXPECT_EQ(ListenersAt(user::InstanceSocketPath(main)), 1) << "round " << round;
    }
    // Closing the pipes releases every start, also one left waiting by a failed round.
    for (int fd : {ready[0], goEven[1], goOdd[1], done[1]})
        close(fd);
    for (int pid : pids)
    {
        int status = -1;
        ASSERT_GT(pid, 0);
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST_F(ConcurrencySingleInstance, OversizedMalformedAndSlowRequestsAreDeclined)
{
    ASSERT_TRUE(Listen());
    PlatformSetInstanceTimeout(300);
    std::string path = Socket();
    // 64 KiB with the header is the most a receiver reads.
    std::vector<char> fits(PLATFORM_INSTANCE_MAX_REQUEST - user::kInstanceHeader, 'x'), big(70 * 1024, 'x');
    LRESULT answer = -1;
    ServeWhile([&] { answer = user::InstanceTransact(path, 1, big.data(), (DWORD)big.size(), 2000); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(g_received.count, 0);
    ServeWhile([&] { answer = user::InstanceTransact(path, 1, fits.data(), (DWORD)fits.size(), 2000); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(g_received.count, 1);

    // Raw requests: a wrong magic, and a header that stops half-way (the receiver's deadline).
    const std::string requests[] = {std::string("XXXX\0\0\0\0\0\0\0\0\0\0\0\0", 16),
                                    std::string("PLCD\4\0", 6)};
    for (const std::string& raw : requests)
    {
        unsigned char out[8] = {9};
        ServeWhile(
            [&]
            {
                int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un addr{};
                addr.sun_family = AF_UNIX;
                strcpy(addr.sun_path, path.c_str());
                if (connect(fd, (sockaddr*)&addr, sizeof addr) == 0 &&
                    send(fd, raw.data(), raw.size(), MSG_NOSIGNAL) > 0 && recv(fd, out, 8, MSG_WAITALL) != 8)
                    out[0] = 9;
                close(fd);
            });
        EXPECT_EQ(out[0], 1) << "request of " << raw.size() << " bytes";
    }
    EXPECT_EQ(g_received.count, 1);
}

TEST_F(ConcurrencySingleInstance, ASilentClientDelaysNoOtherHandOver)
{
    ASSERT_TRUE(Listen());
    PlatformSetInstanceTimeout(60000); // a silent client is waited for this long
    const std::string path = Socket();
    std::vector<int> silent = {Silent(path)};
    struct Closer
    {
        std::vector<int>& fds;
        ~Closer()
        {
            for (int fd : fds)
                close(fd);
        }
    } closer{silent};
    std::u16string line = u"b.qrd";
    auto handOver = [&](DWORD timeoutMs)
    { return user::InstanceTransact(path, 3, line.data(), (DWORD)(line.size() * 2), timeoutMs); };
    LRESULT answer = -1;
    ServeWhile([&] { answer = handOver(5000); });
    ASSERT_EQ(answer, 0);
    EXPECT_EQ(g_received.count, 1);

    // Clients served one after another: none stays counted against the limit.
    std::vector<LRESULT> answers;
    ServeWhile(
        [&]
        {
            for (int i = 0; i < 2 * user::kInstanceMaxClients; ++i)
                answers.push_back(handOver(5000));
        });
    EXPECT_EQ(answers, std::vector<LRESULT>(2 * user::kInstanceMaxClients, 0));

    // With as many clients as it reads at once, a listener declines one more at once.
    while ((int)silent.size() < user::kInstanceMaxClients)
        silent.push_back(Silent(path));
    auto start = std::chrono::steady_clock::now();
    ServeWhile([&] { answer = handOver(30000); });
    EXPECT_EQ(answer, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
        << "declined, not timed out";
    EXPECT_EQ(g_received.count, 1 + 2 * user::kInstanceMaxClients);
}

TEST_F(ConcurrencySingleInstance, ASilentReceiverLetsTheSenderGoOnAfterTheDeadline)
{
    // A listener that never accepts: the connection waits in its backlog for ever.
    std::string path = Socket();
    ASSERT_FALSE(path.empty());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, (sockaddr*)&addr, sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    PlatformSetInstanceTimeout(200);
    HWND proxy = FindWindowExW(nullptr, nullptr, m_class.c_str(), nullptr);
    ASSERT_NE(proxy, nullptr);
    std::u16string line = u"a.qrd";
    COPYDATASTRUCT cds{0, (DWORD)(line.size() * 2), line.data()};
    EXPECT_EQ(SendMessageW(proxy, WM_COPYDATA, 0, (LPARAM)&cds), 1);
    DestroyWindow(proxy);
    close(fd);
}

TEST_F(ConcurrencySingleInstance, APeerOfAnotherUserIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
    ASSERT_TRUE(Listen());
    std::string path = Socket();
    // Let the other user reach the socket, so that only the receiver's own check stands.
    chmod((m_runtime.path() + "/plumera").c_str(), 0711);
    chmod(m_runtime.path().c_str(), 0711);
    chmod(path.c_str(), 0777);
    std::string request("PLCD\2\0\0\0\0\0\0\0\0\0\0\0x\0", 18);
    pid_t pid = fork();
    if (pid == 0)
    {
        // Only system calls from here: the parent's threads do not exist in the child.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        unsigned char out[8] = {};
        if (connect(fd, (sockaddr*)&addr, sizeof addr) != 0) _exit(4);
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0)
        {
        } // a refusal may close first
        if (recv(fd, out, 8, MSG_WAITALL) != 8) _exit(5);
        _exit(out[0] == 1 ? 0 : 6);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    ServeWhile([&] { waitpid(pid, &status, 0); });
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no switch, 4: no connection, 5: no answer, 6: not declined";
    EXPECT_EQ(g_received.count, 0);
}

} // namespace
