// Test set-up shared by every test folder: temporary folders, environment overrides, DIB surfaces,
// diagnostics captured.
#include "testsupport/testsupport.h"
#include <gdi_dib.h>

#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Most helpers here change something outside themselves, such as a folder, an environment
// variable, a selected bitmap or the diagnostic sink, and their destructors undo it; objects that
// change the same thing must therefore die in reverse order of creation. The pixel counters read
// through DibSurface::Pixel, which hides the order of rows in memory. Spawn and SpawnOutput start
// programs directly from arrays built by the same local helpers, while HaveTool and CommandOutput
// hand their text to a shell.
extern char** environ;

namespace testsupport
{

std::u16string U16(const std::string& ascii)
{
    std::u16string out;
    out.reserve(ascii.size());
    for (size_t i = 0; i < ascii.size();)
    {
        const unsigned char c = (unsigned char)ascii[i];
        if (c < 0x80)
        {
            out += (char16_t)c;
            i += 1;
        }
        else if ((c & 0xE0) == 0xC0 && i + 1 < ascii.size())
        {
            // The lead byte gives five bits and the next byte six: C3 A9 becomes (3 << 6) | 0x29 =
            // 0xE9.
            out += (char16_t)(((c & 0x1F) << 6) | (ascii[i + 1] & 0x3F));
            i += 2;
        }
        else if ((c & 0xF0) == 0xE0 && i + 2 < ascii.size())
        {
            // Four bits and twice six: E2 82 AC becomes 0x2000 | 0x80 | 0x2C = 0x20AC.
            out += (char16_t)(((c & 0x0F) << 12) | ((ascii[i + 1] & 0x3F) << 6) | (ascii[i + 2] & 0x3F));
            i += 3;
        }
        else
        {
            // Four-byte sequences, stray continuation bytes and a sequence cut off by the end of
            // the text all land here, since none passes the tests above.
            throw std::invalid_argument("testsupport::U16: only ASCII and BMP UTF-8");
        }
    }
    return out;
}

std::string U8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
    {
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800)
        {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
        else
        {
            // The reverse of the three-byte case in U16: 0x20AC gives E2, 82, AC.
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TempDir::TempDir(const char* prefix)
{
    // mkdtemp replaces the six X in place, so it needs a writable string, and the real path is
    // known only after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("testsupport::TempDir: mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    // Every file system call below takes an error code, because a destructor must not throw; what
    // cannot be removed stays behind silently.
    std::error_code ec;
    // A test may leave read-only folders behind; give write access back so the removal goes through.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        // The iterator enters a folder only when it is next incremented, so access given here
        // comes in time for the walk. Links are left out because the change of permissions would
        // follow them to a target outside the folder.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The walk yields only what lies below the root, so the root gets its access back separately.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream f(Native(name), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), (std::streamsize)bytes.size());
    if (!f) throw std::runtime_error("testsupport::TempDir::Write failed: " + name);
}

std::string TempDir::Read(const std::string& name) const
{
    std::ifstream f(Native(name), std::ios::binary);
    std::ostringstream s;
    // A missing file and an empty one both come out as "".
    s << f.rdbuf();
    return s.str();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. m_had tells a variable that was unset from one set to "", so that the destructor
    // restores either state.
    if (const char* old = std::getenv(name))
    {
        m_had = true;
        m_old = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

ScopedTz::ScopedTz(const char* tz) : m_pEnv(new ScopedEnv("TZ", tz))
{
    tzset();
}

ScopedTz::~ScopedTz()
{
    // The environment is restored by the delete, before tzset reads it. A plain member object
    // would be destroyed only after this body, and tzset would still see the test's zone.
    delete m_pEnv;
    tzset();
}

bool NearColor(DWORD a, DWORD b, int tolerance)
{
    // Each of the four channels, alpha included, must be within the tolerance by itself. With 2,
    // 0xFF102030 is near 0xFF122030 but not 0xFF132030.
    for (int shift = 0; shift < 32; shift += 8)
    {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    }
    return true;
}

DibSurface::DibSurface(int width, int height, bool topDown)
    : m_width(width), m_height(height), m_topDown(topDown)
{
    m_dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = GdiCreateDib32(width, height, &bits, m_dc, topDown);
    m_bits = (BYTE*)bits;
    m_old = SelectObject(m_dc, m_bitmap);
}

DibSurface::~DibSurface()
{
    // A bitmap must not be deleted while it is selected into a device context, so the earlier one
    // goes back first.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

DWORD DibSurface::Pixel(int x, int y) const
{
    DWORD v;
    // In a bottom-up section of height 10, y = 0 is memory row 9. The coordinates are not checked
    // here, so callers must keep them within the surface.
    const int row = m_topDown ? y : m_height - 1 - y;
    std::memcpy(&v, m_bits + (size_t)row * m_width * 4 + (size_t)x * 4, 4);
    return v;
}

void DibSurface::Fill(DWORD argb)
{
    // Every pixel gets the same word, so the row order does not matter. The word is stored as
    // given: a translucent colour must already be premultiplied.
    for (int i = 0; i < m_width * m_height; i++)
        std::memcpy(m_bits + (size_t)i * 4, &argb, 4);
}

int DibSurface::CountNot(DWORD background, int tolerance) const
{
    int n = 0;
    for (int y = 0; y < m_height; y++)
        for (int x = 0; x < m_width; x++)
            if (!NearColor(Pixel(x, y), background, tolerance)) n++;
    return n;
}

int DibSurface::Count(DWORD argb, int left, int top, int right, int bottom) const
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            n += Pixel(x, y) == argb ? 1 : 0;
    return n;
}

int DibSurface::CountDark(int left, int top, int right, int bottom) const
{
    int n = 0;
    // Only green is looked at, so pure red or blue counts as dark too; green 127 counts and 128
    // does not.
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            n += Channel(Pixel(x, y), 8) < 128 ? 1 : 0;
    return n;
}

bool DibSurface::SavePng(const std::string& path) const
{
    // Pictures are kept in folders of the test output that a fresh tree does not have yet.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to make. A failure here is not reported by itself but shows
    // when the PNG cannot be written.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The DIB holds B, G, R, A bytes, which is cairo's native ARGB32 on little-endian machines.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(m_bits, CAIRO_FORMAT_ARGB32, m_width, m_height, m_width * 4);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // The cairo surface only borrowed m_bits, so destroying it leaves the pixels in place.
    cairo_surface_destroy(s);
    return ok;
}

DiagnosticCapture::DiagnosticCapture()
{
    m_oldProc = PlatformSetDiagnosticSink(&DiagnosticCapture::Sink, this, &m_oldContext);
}

DiagnosticCapture::~DiagnosticCapture()
{
    PlatformSetDiagnosticSink(m_oldProc, m_oldContext);
}

void DiagnosticCapture::Sink(const char* area, const char* text, void* self)
{
    static_cast<DiagnosticCapture*>(self)->m_lines += std::string(area) + ": " + text + "\n";
}

std::string DiagnosticCapture::Take()
{
    // Lines may arrive from another thread; the sink runs under the platform's lock, so take them
    // through it too.
    std::string lines;
    void* context = nullptr;
    // While the sink is detached nothing can append to m_lines, so the swap needs no lock of its
    // own. What was installed is put back as found, even if it belongs to a capture created later.
    PLATFORM_DIAGNOSTIC_PROC proc = PlatformSetDiagnosticSink(nullptr, nullptr, &context);
    lines.swap(m_lines);
    PlatformSetDiagnosticSink(proc, context);
    return lines;
}

HENHMETAFILE RedAndBlueMetafile()
{
    const RECT frame{0, 0, 2540, 1270};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    // FillRect leaves out the right and bottom edges, so column 47 is the last red one and 48 the
    // first blue.
    const RECT left{0, 0, 48, 48}, right{48, 0, 96, 48};
    FillRect(rec, &left, red);
    FillRect(rec, &right, blue);
    DeleteObject(red);
    DeleteObject(blue);
    return CloseEnhMetaFile(rec);
}

std::string TakeBlockBytes(HGLOBAL block)
{
    if (!block) return {};
    const char* p = (const char*)GlobalLock(block);
    std::string bytes = p ? std::string(p, p + GlobalSize(block)) : std::string();
    if (p) GlobalUnlock(block);
    // The block is freed even when it could not be locked, so the caller must not use the handle
    // again.
    GlobalFree(block);
    return bytes;
}

std::string OutputDir()
{
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string DialogsDir()
{
    const std::string dir = OutputDir() + "/dialogs";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string DialogPicture(const std::string& name)
{
    return DialogsDir() + "/" + name;
}

bool LibraryLoaded(const char* name)
{
    // The kernel's list of mappings is read afresh on each call, so a library loaded at run time
    // shows up as well.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

bool ReturnsWithin(std::chrono::milliseconds limit, const std::string& fifo,
                   const std::function<void()>& call)
{
    std::mutex lock;
    std::condition_variable changed;
    bool returned = false, late = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock<std::mutex> held(lock);
            // True means that the call returned in time, and the watchdog ends with late still
            // false.
            if (changed.wait_for(held, limit, [&] { return returned; })) return;
            late = true;
            for (int tries = 0; !returned; tries++)
            {
                // A call that the FIFO does not release is stuck elsewhere: end the run, never hang it.
                if (tries == 200)
                {
                    std::fprintf(stderr, "a call on %s never returned\n", fifo.c_str());
                    std::abort();
                }
                // On Linux, opening a FIFO for reading and writing does not wait and counts as
                // both ends, so it frees an open waiting for either one. It is repeated because
                // the call may open the FIFO again.
                const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) close(fd);
                // The wait gives up the lock, which lets the calling thread set returned. 200
                // tries of 50 ms allow about ten seconds before the abort.
                changed.wait_for(held, std::chrono::milliseconds(50), [&] { return returned; });
            }
        });
    call();
    {
        // Setting the flag under the lock keeps the watchdog from missing the notification between
        // its test of the flag and its sleep.
        std::lock_guard<std::mutex> held(lock);
        returned = true;
    }
    changed.notify_all();
    watchdog.join();
    // The join has ended the only other user of late, so it is read without the lock.
    return !late;
}

namespace
{
// This process's environment ("NAME=value" each), where `setting`, when given, takes the place
// of that variable.
std::vector<std::string> EnvironmentWith(const std::string& setting)
{
    // The name keeps its '=', so "TZ=UTC" replaces TZ but not TZDIR. For an empty setting, find
    // gives npos, npos + 1 wraps to 0 and the name is empty, which keeps every variable.
    const std::string name = setting.substr(0, setting.find('=') + 1);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (name.empty() || std::strncmp(*e, name.c_str(), name.size()) != 0) env.push_back(*e);
    if (!setting.empty()) env.push_back(setting);
    return env;
}

// The null-ended array of pointers a spawn takes; the strings must outlive it.
std::vector<char*> SpawnArray(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

std::string ReadToEnd(int fd)
{
    std::string out;
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read, which is then tried again; end of file or another error
        // returns what has arrived so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return out;
        out.append(buffer, (size_t)n);
    }
}
} // namespace

int Spawn(const std::vector<std::string>& args, const std::string& setting)
{
    if (args.empty()) return 0;
    std::vector<std::string> keep = args, env = EnvironmentWith(setting);
    std::vector<char*> argv = SpawnArray(keep), envp = SpawnArray(env);
    pid_t pid = 0;
    // The path is used as given, without a search of the PATH. Nothing here waits for the child,
    // so the caller has to reap it.
    return posix_spawn(&pid, keep[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 ? (int)pid : 0;
}

std::string SpawnOutput(const std::vector<std::string>& args, const std::string& setting)
{
    std::string output;
    int out[2];
    // Both ends close themselves in the started program; only the copy made on descriptor 1 below
    // stays open there.
    if (args.empty() || pipe2(out, O_CLOEXEC) != 0) return output;
    std::vector<std::string> keep = args, env = EnvironmentWith(setting);
    std::vector<char*> argv = SpawnArray(keep), envp = SpawnArray(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, keep[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or ReadToEnd would never see the end
    // of the pipe.
    close(out[1]);
    if (started == 0)
    {
        // Reading comes before waiting: a child that fills the pipe blocks until someone reads,
        // and would never exit.
        output = ReadToEnd(out[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
    close(out[0]);
    return output;
}

bool HaveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string CommandOutput(const std::string& command, int* code)
{
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
    {
        if (code) *code = -1;
        return out;
    }
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int status = pclose(p);
    // A shell that cannot find the command still exits normally, with 127; only an end by a signal
    // or a failed pclose gives -1 here.
    if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

} // namespace testsupport
