// Finding windows, and the single-instance hand-over over a per-user Unix socket.
#include "platform/user/src/user_instance.h"
#include "platform/user/src/user_internal.h"
#include "windiag.h"
#include "wintext.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstring>
#include <system_error>
#include <thread>

namespace user
{

namespace
{

const char16_t kProxyClass[] = u"PlatformInstanceProxy";

std::atomic<DWORD> g_instanceTimeout{10000};

// Compares a class or window name without regard to ASCII case, as class names compare.
bool NameMatches(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = (char16_t)(x - 32);
        if (y >= u'a' && y <= u'z') y = (char16_t)(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::u16string ClassOf(HWND hwnd)
{
    WCHAR name[257];
    int n = GetClassNameW(hwnd, name, 257);
    return std::u16string(name, (size_t)std::max(0, n));
}

// The hand-over folder, made when missing; "" when it is missing and cannot be made, or when
// it is not the user's own private folder (someone else could then plant a socket there).
std::string InstanceFolder()
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return {};
    std::string dir = std::string(runtime) + "/plumera";
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
    {
        PlatformDiagnostic("instance", "%s is not a private folder of this user: no hand-over", dir.c_str());
        return {};
    }
    return dir;
}

// The time left until `end` in milliseconds for poll (0 when past).
int LeftMs(std::chrono::steady_clock::time_point end)
{
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    return left > 0 ? (int)std::min<long long>(left, 0x7FFFFFFF) : 0;
}

// Reads or writes exactly `size` bytes before `end`; false on an error, an end or the deadline.
bool Transfer(int fd, void* data, size_t size, bool write, std::chrono::steady_clock::time_point end)
{
    auto* p = static_cast<unsigned char*>(data);
    while (size > 0)
    {
        pollfd pf{fd, (short)(write ? POLLOUT : POLLIN), 0};
        int n = poll(&pf, 1, LeftMs(end));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        ssize_t done = write ? send(fd, p, size, MSG_NOSIGNAL) : recv(fd, p, size, 0);
        if (done < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (done <= 0) return false;
        p += done;
        size -= (size_t)done;
    }
    return true;
}

bool SameUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

void PutLE(unsigned char* out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = (unsigned char)(v >> (8 * i));
}

uint64_t GetLE(const unsigned char* in, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= (uint64_t)in[i] << (8 * i);
    return v;
}

void Answer(int fd, LRESULT answer)
{
    unsigned char out[8];
    PutLE(out, (uint64_t)answer, 8);
    Transfer(fd, out, 8, true,
             std::chrono::steady_clock::now() + std::chrono::milliseconds(g_instanceTimeout.load()));
}

// Reads one request and gives it to the window: the window's answer, 1 for anything but a
// delivered request. The window is the one that receives when the request is complete.
LRESULT Serve(int fd, const std::atomic<HWND>& target)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_instanceTimeout.load());
    unsigned char header[kInstanceHeader];
    if (!SameUser(fd) || !Transfer(fd, header, sizeof header, false, end) || memcmp(header, "PLCD", 4) != 0)
        return 1;
    uint64_t size = GetLE(header + 4, 4);
    if (size > PLATFORM_INSTANCE_MAX_REQUEST - kInstanceHeader) return 1;
    std::vector<unsigned char> data((size_t)size);
    if (!Transfer(fd, data.data(), data.size(), false, end)) return 1;
    COPYDATASTRUCT cds{(ULONG_PTR)GetLE(header + 8, 8), (DWORD)size, data.empty() ? nullptr : data.data()};
    HWND hwnd = target.load();
    return IsWindow(hwnd) ? SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM)&cds) : 1;
}

struct Listener
{
    std::u16string cls;
    std::atomic<HWND> hwnd{nullptr}; // the class's window that receives; the next one when it goes
    std::string path;
    dev_t dev = 0; // the socket file this listener made, so that it never removes another's
    ino_t ino = 0;
    int fd = -1;
    int stop[2] = {-1, -1};
    std::atomic<int> clients{0};
};

// Held while a class's listener is set up, handed on or taken down, and while `g_firstOf` changes.
std::mutex g_listenLock;
std::vector<std::shared_ptr<Listener>> g_listeners;
// The classes this process looked for and found in no other process: it is their first instance,
// and only it listens for them.
std::vector<std::u16string> g_firstOf;

bool Contains(const std::vector<std::u16string>& classes, const std::u16string& cls)
{
    return std::any_of(classes.begin(), classes.end(),
                       [&](const std::u16string& c) { return NameMatches(c, cls); });
}

// The hand-over folder's lock, taken while a socket is claimed or removed: without it a socket
// another process has bound but not yet put to listening looks like one left by a crash.
class FolderLock
{
public:
    explicit FolderLock(const std::string& socketPath)
    {
        std::string lock = socketPath.substr(0, socketPath.rfind('/')) + "/.lock"; // no class escapes to it
        m_fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR)
            {
                close(m_fd);
                m_fd = -1;
            }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) close(m_fd); // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Another live unowned top-level window of the class in this process, or null.
HWND NextWindowOf(const std::u16string& cls, HWND gone)
{
    std::lock_guard<std::mutex> g(S().lock);
    for (HWND h : S().topLevels)
    {
        Window* w = Find(h);
        if (h != gone && w && !w->destroying && !w->dead && !w->owner && NameMatches(w->cls->name, cls))
            return h;
    }
    return nullptr;
}

void Listen(std::shared_ptr<Listener> l)
{
    for (;;)
    {
        pollfd fds[2] = {{l->fd, POLLIN, 0}, {l->stop[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int client = accept4(l->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) continue;
        // Each client is read on its own thread, under its own deadline: one that connects and
        // stays silent delays no other.
        if (l->clients.fetch_add(1) < kInstanceMaxClients)
        {
            try
            {
                std::thread(
                    [l, client]
                    {
                        LRESULT answer = Serve(client, l->hwnd);
                        // Free before the answer goes: a client that has its answer has left.
                        l->clients.fetch_sub(1);
                        Answer(client, answer);
                        close(client);
                    })
                    .detach();
                continue;
            }
            catch (const std::system_error&)
            {
            }
        }
        l->clients.fetch_sub(1);
        Answer(client, 1);
        close(client);
    }
    // The write end is the window's: it closes it to stop the listener.
    close(l->fd);
    close(l->stop[0]);
}

// Connects to a listening socket within the deadline; -1 when nobody listens there.
int Connect(const std::string& path, std::chrono::steady_clock::time_point end)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, (sockaddr*)&addr, sizeof addr) != 0)
    {
        pollfd pf{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        if (errno != EINPROGRESS && errno != EAGAIN)
        {
            close(fd);
            return -1;
        }
        if (poll(&pf, 1, LeftMs(end)) <= 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 ||
            err != 0)
        {
            close(fd);
            return -1;
        }
    }
    return fd;
}

// Whether a socket is one left by a crash: nobody listens there. A full backlog is a live listener.
bool LeftByACrash(const sockaddr_un& addr)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool refused = connect(fd, (const sockaddr*)&addr, sizeof addr) != 0 && errno == ECONNREFUSED;
    close(fd);
    return refused;
}

std::mutex g_proxyLock;
std::map<HWND, std::string> g_proxies; // proxy window -> the socket it speaks to

LRESULT CALLBACK ProxyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA)
    {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::string path;
        {
            std::lock_guard<std::mutex> g(g_proxyLock);
            auto it = g_proxies.find(hwnd);
            if (it != g_proxies.end()) path = it->second;
        }
        if (!cds || path.empty()) return 1;
        return InstanceTransact(path, cds->dwData, cds->lpData, cds->cbData, g_instanceTimeout.load());
    }
    if (msg == WM_NCDESTROY)
    {
        std::lock_guard<std::mutex> g(g_proxyLock);
        g_proxies.erase(hwnd);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND ProxyFor(const std::string& path)
{
    static std::once_flag registered;
    std::call_once(registered,
                   []
                   {
                       WNDCLASSEXW wc{};
                       wc.cbSize = sizeof wc;
                       wc.lpfnWndProc = &ProxyProc;
                       wc.lpszClassName = kProxyClass;
                       RegisterClassExW(&wc);
                   });
    {
        std::lock_guard<std::mutex> g(g_proxyLock);
        for (auto& [h, p] : g_proxies)
            if (p == path && GetWindowThreadProcessId(h, nullptr) == PlatformCurrentThreadId()) return h;
    }
    HWND h =
        CreateWindowExW(0, kProxyClass, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!h) return nullptr;
    std::lock_guard<std::mutex> g(g_proxyLock);
    g_proxies[h] = path;
    return h;
}

// Looks for another process's listening window of the class; its proxy, or null.
HWND FindElsewhere(const std::u16string& cls)
{
    std::string path = InstanceSocketPath(cls);
    if (path.empty()) return nullptr;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_instanceTimeout.load());
    int fd = Connect(path, end);
    if (fd < 0)
    {
        // Nobody listens: this process is the class's first instance.
        std::lock_guard<std::mutex> g(g_listenLock);
        if (!Contains(g_firstOf, cls)) g_firstOf.push_back(cls);
        return nullptr;
    }
    // Only a listener of this very user is worth a hand-over.
    bool same = SameUser(fd);
    close(fd);
    return same ? ProxyFor(path) : nullptr;
}

} // namespace

std::string InstanceSocketPath(const std::u16string& className)
{
    std::string dir = InstanceFolder();
    if (dir.empty() || className.empty()) return {};
    // The class name as a file name: bytes that could leave the folder or hide the name are escaped.
    std::string name;
    for (unsigned char c : PlatformToUtf8(className.data(), className.size()))
    {
        if (c < 0x20 || c == '/' || c == '%' || c == 0x7F || (name.empty() && c == '.'))
        {
            char esc[4];
            snprintf(esc, sizeof esc, "%%%02X", c);
            name += esc;
        }
        else
            name += (char)c;
    }
    std::string path = dir + "/" + name;
    if (path.size() >= sizeof(sockaddr_un::sun_path)) return {};
    return path;
}

LRESULT InstanceTransact(const std::string& path, ULONG_PTR dwData, const void* data, DWORD size,
                         DWORD timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = Connect(path, end);
    if (fd < 0) return 1;
    LRESULT answer = 1;
    unsigned char header[kInstanceHeader];
    memcpy(header, "PLCD", 4);
    PutLE(header + 4, size, 4);
    PutLE(header + 8, (uint64_t)dwData, 8);
    // A receiver that declines may close before reading everything: its answer still counts.
    bool sent = SameUser(fd) && Transfer(fd, header, sizeof header, true, end) &&
                (size == 0 || Transfer(fd, const_cast<void*>(data), size, true, end));
    unsigned char out[8];
    if (SameUser(fd) && Transfer(fd, out, 8, false, end)) answer = (LRESULT)GetLE(out, 8);
    if (!sent && answer == 0) answer = 1;
    close(fd);
    return answer;
}

void InstanceWindowCreated(HWND hwnd)
{
    if (!getenv("XDG_RUNTIME_DIR")) return;
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) || GetWindow(hwnd, GW_OWNER)) return;
    std::u16string cls = ClassOf(hwnd);
    if (cls.empty() || NameMatches(cls, kProxyClass)) return;
    std::lock_guard<std::mutex> g(g_listenLock);
    // Only the class's first instance listens, and only with its first window: a process that
    // never looked for the class, or found it running elsewhere, is not one.
    if (!Contains(g_firstOf, cls)) return;
    for (auto& l : g_listeners)
        if (NameMatches(l->cls, cls)) return;
    std::string path = InstanceSocketPath(cls);
    if (path.empty()) return;
    auto l = std::make_shared<Listener>();
    l->cls = cls;
    l->hwnd = hwnd;
    l->path = path;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    FolderLock lock(path);
    l->fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool bound = lock.Held() && l->fd >= 0 && bind(l->fd, (sockaddr*)&addr, sizeof addr) == 0;
    if (!bound && lock.Held() && l->fd >= 0 && errno == EADDRINUSE)
    {
        // Another instance that started at the same time listens there: it is the first.
        if (!LeftByACrash(addr))
        {
            close(l->fd);
            return;
        }
        unlink(path.c_str());
        bound = bind(l->fd, (sockaddr*)&addr, sizeof addr) == 0;
    }
    struct stat st;
    if (!bound || listen(l->fd, 8) != 0 || lstat(path.c_str(), &st) != 0 || pipe2(l->stop, O_CLOEXEC) != 0)
    {
        PlatformDiagnostic("instance", "cannot listen at %s: %s", path.c_str(), strerror(errno));
        if (bound) unlink(path.c_str());
        if (l->fd >= 0) close(l->fd);
        return;
    }
    l->dev = st.st_dev;
    l->ino = st.st_ino;
    try
    {
        // Detached: the window's thread must never wait for a listener that may be sending to it.
        std::thread(&Listen, l).detach();
    }
    catch (const std::system_error&)
    {
        PlatformDiagnostic("instance", "cannot listen at %s: no thread", path.c_str());
        unlink(path.c_str());
        close(l->fd);
        close(l->stop[0]);
        close(l->stop[1]);
        return;
    }
    g_listeners.push_back(l);
}

void InstanceWindowGone(HWND hwnd)
{
    std::lock_guard<std::mutex> g(g_listenLock);
    auto it = std::find_if(g_listeners.begin(), g_listeners.end(),
                           [&](const std::shared_ptr<Listener>& l) { return l->hwnd == hwnd; });
    if (it == g_listeners.end()) return;
    std::shared_ptr<Listener> gone = *it;
    // The instance answers as long as it has a window of the class.
    if (HWND next = NextWindowOf(gone->cls, hwnd))
    {
        gone->hwnd = next;
        return;
    }
    g_listeners.erase(it);
    {
        FolderLock lock(gone->path);
        struct stat st;
        if (lock.Held() && lstat(gone->path.c_str(), &st) == 0 && st.st_dev == gone->dev &&
            st.st_ino == gone->ino)
            unlink(gone->path.c_str());
    }
    close(gone->stop[1]); // the listener sees the pipe hang up and ends
}

} // namespace user

using namespace user;

HWND WINAPI FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    std::u16string cls;
    ATOM atom = 0;
    if (className && IS_INTRESOURCE(className))
        atom = (ATOM)(ULONG_PTR)className;
    else if (className)
        cls = className;
    {
        std::lock_guard<std::mutex> g(S().lock);
        const std::vector<HWND>* list = &S().topLevels;
        if (parent)
        {
            Window* p = FindChecked(parent);
            if (!p) return nullptr;
            list = &p->children;
        }
        auto it = list->begin();
        if (childAfter)
        {
            it = std::find(list->begin(), list->end(), childAfter);
            if (it == list->end()) return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
            ++it;
        }
        for (; it != list->end(); ++it)
        {
            Window* w = Find(*it);
            if (!w || w->destroying) continue;
            if (atom && w->cls->atom != atom) continue;
            if (!cls.empty() && !NameMatches(w->cls->name, cls)) continue;
            if (windowName && !NameMatches(w->text, windowName)) continue;
            return w->hwnd;
        }
    }
    // Another instance of the program, by the class of its main window.
    if (!parent && !childAfter && !cls.empty() && !windowName) return FindElsewhere(cls);
    return nullptr;
}

HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    return FindWindowExW(nullptr, nullptr, className, windowName);
}

void PlatformSetInstanceTimeout(DWORD ms)
{
    g_instanceTimeout.store(ms ? ms : 10000);
}

DWORD PlatformGetInstanceTimeout()
{
    return g_instanceTimeout.load();
}
