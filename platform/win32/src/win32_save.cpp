// The atomic save: a temporary file created exclusively beside the resolved target, flushed,
// given the final permissions and renamed over the target. Everything after the target is
// resolved goes through a descriptor of its folder, so that a folder renamed meanwhile cannot
// send the bytes elsewhere.
#include "winsave.h"
#include "winsavehook.h"
#include "winerror.h"
#include "winfile.h"
#include "platform/win32/src/win32_file_internal.h"
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace win32file;

namespace
{
// A link that leads through more links than this is a loop.
const int kMaxLinkHops = 40;
// Names a little shorter than the longest one a folder takes, leaving room for the suffix.
const size_t kMaxStem = 200;

// The permission bits a new file gets: 0666 under the process's umask. The umask is read from
// the kernel's status of the process rather than set and put back, which would race with other
// threads creating files.
mode_t DefaultMode()
{
    mode_t mask = 022;
    if (FILE* f = std::fopen("/proc/self/status", "re"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, f))
        {
            unsigned int value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1)
            {
                mask = (mode_t)value;
                break;
            }
        }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

// The file a path finally names, following links at its last component (relative links are
// read against the link's own folder). ELOOP for a loop.
bool FollowLinks(std::string& path, int& error)
{
    for (int hops = 0;; ++hops)
    {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == kMaxLinkHops)
        {
            error = ELOOP;
            return false;
        }
        char buffer[PATH_MAX];
        ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
        if (n < 0)
        {
            error = errno;
            return false;
        }
        std::string link(buffer, (size_t)n);
        if (link.empty() || link[0] != '/')
        {
            std::string folder = Parent(path);
            link = (folder == "/" ? folder : folder + "/") + link;
        }
        path = link;
    }
}

std::string RandomSuffix()
{
    unsigned char bytes[8];
    size_t got = 0;
    while (got < sizeof bytes)
    {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += (size_t)n;
    }
    // Without the kernel's generator a counter will do: the exclusive create refuses any clash.
    static std::atomic<unsigned> counter{0};
    unsigned fallback = counter.fetch_add(1) * 2654435761u ^ (unsigned)getpid();
    for (; got < sizeof bytes; ++got)
        bytes[got] = (unsigned char)(fallback >> (8 * (got % 4)));
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes)
    {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

} // namespace

PlatformAtomicSave::~PlatformAtomicSave()
{
    Discard();
}

BOOL PlatformAtomicSave::Failed(DWORD error)
{
    Discard();
    m_error = error;
    SetLastError(error);
    return FALSE;
}

void PlatformAtomicSave::CloseAll()
{
    if (m_fd >= 0) close(m_fd);
    if (m_dir >= 0) close(m_dir);
    m_fd = m_dir = -1;
}

void PlatformAtomicSave::Discard()
{
    if (m_dir >= 0 && !m_tempName.empty()) unlinkat(m_dir, m_tempName.c_str(), 0);
    m_tempName.clear();
    CloseAll();
}

std::string PlatformAtomicSave::TemporaryPath() const
{
    if (m_tempName.empty()) return std::string();
    return (m_folder == "/" ? m_folder : m_folder + "/") + m_tempName;
}

BOOL PlatformAtomicSave::Begin(LPCWSTR path)
{
    if (!path || !path[0]) return Failed(ERROR_PATH_NOT_FOUND);
    return BeginNative(PlatformNativePath(path));
}

BOOL PlatformAtomicSave::BeginNative(const std::string& nativePath)
{
    Discard();
    m_error = 0;
    m_existed = false;
    m_mode = 0;
    if (nativePath.empty()) return Failed(ERROR_PATH_NOT_FOUND);
    if (nativePath.back() == '/') return Failed(ERROR_ACCESS_DENIED);
    std::string target = nativePath;
    int error = 0;
    if (!FollowLinks(target, error)) return Failed(ErrorFromErrno(error, target));
    m_target = target;
    m_folder = Parent(target);
    m_name = BaseName(target);
    if (m_name.empty() || m_name == "." || m_name == ".." || m_name == "/")
        return Failed(ERROR_ACCESS_DENIED);

    m_dir = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dir < 0) return Failed(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno, m_folder));

    struct stat st;
    if (fstatat(m_dir, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    {
        // A folder, or a read-only file, is not replaced (as on Windows).
        if (!S_ISREG(st.st_mode) || IsReadOnlyMode(st.st_mode)) return Failed(ERROR_ACCESS_DENIED);
        m_existed = true;
        m_mode = st.st_mode & 07777;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
    }
    else if (errno != ENOENT)
        return Failed(ErrorFromErrno(errno, target));
    else
        m_mode = DefaultMode();

    // A hidden name beside the target: ".<name>.<random>.tmp".
    std::string stem = m_name.size() > kMaxStem ? m_name.substr(0, kMaxStem) : m_name;
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        std::string name = "." + stem + "." + RandomSuffix() + ".tmp";
        int fd = openat(m_dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            m_fd = fd;
            m_tempName = name;
            return TRUE;
        }
        if (errno != EEXIST) return Failed(ErrorFromErrno(errno, target));
    }
    return Failed(ERROR_FILE_EXISTS);
}

BOOL PlatformAtomicSave::Write(const void* data, size_t size)
{
    if (m_fd < 0) return Failed(m_error ? m_error : ERROR_INVALID_HANDLE);
    if (size && !data) return Failed(ERROR_NOACCESS);
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size)
    {
        ssize_t w = write(m_fd, p + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return Failed(w == 0 ? ERROR_DISK_FULL : ErrorFromErrno(errno, m_target));
        done += (size_t)w;
    }
    return TRUE;
}

void PlatformAtomicSave::Fail(DWORD error)
{
    Failed(error ? error : ERROR_GEN_FAILURE);
}

void PlatformAtomicSave::SetFinalMode(unsigned int mode)
{
    m_mode = mode & 07777;
}

namespace
{
std::atomic<PLATFORM_SAVE_RENAME_HOOK> g_renameHook{nullptr};
} // namespace

void PlatformSetSaveRenameHookForTest(PLATFORM_SAVE_RENAME_HOOK hook)
{
    g_renameHook = hook;
}

BOOL PlatformAtomicSave::Commit(bool noReplace)
{
    if (m_fd < 0) return Failed(m_error ? m_error : ERROR_INVALID_HANDLE);
    if (fsync(m_fd) != 0) return Failed(ErrorFromErrno(errno, m_target));
    // The owner first (changing it clears the set-id bits), then the permissions. Only the
    // superuser may give a file away; anyone else keeps the file as their own.
    if (m_existed && (m_uid != geteuid() || m_gid != getegid())) (void)!fchown(m_fd, m_uid, m_gid);
    if (fchmod(m_fd, (mode_t)m_mode) != 0) return Failed(ErrorFromErrno(errno, m_target));
    int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0) return Failed(ErrorFromErrno(errno, m_target));
    if (PLATFORM_SAVE_RENAME_HOOK hook = g_renameHook.load()) hook(TemporaryPath(), m_target);
    int r = noReplace ? renameat2(m_dir, m_tempName.c_str(), m_dir, m_name.c_str(), RENAME_NOREPLACE)
                      : renameat(m_dir, m_tempName.c_str(), m_dir, m_name.c_str());
    if (r != 0) return Failed(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno, m_target));
    m_tempName.clear();
    // The new name must reach the disk too; a file system that cannot flush a folder has
    // nothing more to do.
    fsync(m_dir);
    CloseAll();
    return TRUE;
}

BOOL PlatformAtomicSaveFile(LPCWSTR path, const void* data, size_t size)
{
    return PlatformAtomicSaveFile(path, [&](PlatformAtomicSave& save) { return save.Write(data, size); });
}

BOOL PlatformAtomicSaveFile(LPCWSTR path, const std::function<BOOL(PlatformAtomicSave&)>& writer)
{
    PlatformAtomicSave save;
    if (!save.Begin(path)) return FALSE;
    if (!writer(save))
    {
        DWORD error = GetLastError();
        save.Discard();
        SetLastError(error ? error : ERROR_GEN_FAILURE);
        return FALSE;
    }
    return save.Commit();
}
