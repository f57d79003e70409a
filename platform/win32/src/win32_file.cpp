// Files and folders on POSIX. Windows paths are turned into native ones (either separator,
// components matched without regard to case when the spelling does not exist), and share modes
// are kept with open-file-description locks on marker bytes far beyond any file's end, so that
// they hold between handles of this process and of other processes alike.
#include "winfile.h"
#include "winerror.h"
#include "wintext.h"
#include "winsave.h"
#include "platform/win32/src/win32_file_internal.h"
#include <atomic>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unistd.h>
#include <vector>

namespace win32file
{
// Works on the text alone and ignores trailing slashes: "/a/b/" gives "/a", "/b" gives "/", and a
// bare "b" gives ".", so the result can be handed to stat as it is.
std::string Parent(const std::string& p)
{
    std::string s = p;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    size_t k = s.rfind('/');
    if (k == std::string::npos) return ".";
    if (k == 0) return "/";
    return s.substr(0, k);
}

// Trailing slashes are dropped first, so "/a/b/" gives "b". The root itself gives an empty name,
// because nothing follows its only slash.
std::string BaseName(const std::string& p)
{
    std::string s = p;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    size_t k = s.rfind('/');
    return k == std::string::npos ? s : s.substr(k + 1);
}

// The path matters for ENOENT alone. Callers that need another code for the same errno, such as
// CreateDirectoryW for EEXIST, choose it before they come here.
DWORD ErrorFromErrno(int e, const std::string& path)
{
    switch (e)
    {
    case ENOENT:
    {
        // POSIX has one code for two Windows errors, so the parent folder is looked up: for
        // "/a/b", an existing "/a" means the file is missing, otherwise the path is. That stat may
        // change errno, which does no harm since the code arrives by value.
        struct stat st;
        return stat(Parent(path).c_str(), &st) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // past the file-size limit: no more room for this file
        return ERROR_DISK_FULL;
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EIO:
        return ERROR_GEN_FAILURE;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// The owner's write bit decides, as the read-only attribute of the file's owner would: the
// group's or others' bits say nothing about whether the user may write.
bool IsReadOnlyMode(mode_t mode)
{
    return (mode & S_IWUSR) == 0;
}
} // namespace win32file

using namespace win32file;

namespace
{
// ---------------------------------------------------------------- text

size_t WLen(const WCHAR* s)
{
    // Counts UTF-16 units, not characters, and takes a null pointer as an empty string.
    size_t n = 0;
    if (s)
        while (s[n])
            n++;
    return n;
}

// ICU compares under full case folding, so strings of different lengths can be equal ("ß" and
// "ss"). A comparison that ends in an ICU error counts as different.
bool SameNoCase(const std::u16string& a, const std::u16string& b)
{
    UErrorCode err = U_ZERO_ERROR;
    return u_strCaseCompare((const UChar*)a.data(), (int32_t)a.size(), (const UChar*)b.data(),
                            (int32_t)b.size(), U_FOLD_CASE_DEFAULT, &err) == 0 &&
           U_SUCCESS(err);
}

// ---------------------------------------------------------------- paths

bool Exists(const std::string& p)
{
    // With lstat a symbolic link counts as existing even when its target is missing, so Resolve
    // keeps the link's spelling instead of searching for another one.
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// Every backslash becomes a separator, so a POSIX name that contains one cannot be reached through
// these functions. Replacing bytes after the conversion is sound because no byte of a longer UTF-8
// sequence has the value of a backslash.
std::string Slashed(LPCWSTR path)
{
    std::string s = PlatformToUtf8(path, WLen(path));
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The spelling under which a component exists in a folder, matched without regard to case.
bool FindNoCase(const std::string& dir, const std::string& name, std::string& found)
{
    // Resolve passes an empty dir for the first part of a relative path, which means the current
    // folder.
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    std::u16string want = PlatformFromUtf8(name);
    bool ok = false;
    while (dirent* e = readdir(d))
    {
        if (SameNoCase(PlatformFromUtf8(e->d_name), want))
        {
            // The first match in readdir order wins when several names differ only in case. When
            // nothing matches, found is left as it was.
            found = e->d_name;
            ok = true;
            break;
        }
    }
    closedir(d);
    return ok;
}

// Gives the on-disk spelling of a path, part by part. If only "/data/file.txt" exists,
// "/Data/FILE.txt" first becomes "/data", and "FILE.txt" is then looked up in that corrected
// folder. An exact spelling wins at once, without any folder being listed.
std::string Resolve(const std::string& path)
{
    if (path.empty() || Exists(path)) return path;
    std::string cur;
    size_t i = 0;
    if (path[0] == '/')
    {
        cur = "/";
        while (i < path.size() && path[i] == '/')
            i++;
    }
    // Cleared at the first part that exists under no spelling. Nothing below it can exist either,
    // so the rest is copied as typed, which is what a file about to be created needs.
    bool resolving = true;
    while (i < path.size())
    {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        // The folder is kept without the separator that the next line adds, since FindNoCase opens
        // it as a folder while the candidate needs the joined text.
        std::string dir = cur;
        if (!cur.empty() && cur.back() != '/') cur += '/';
        if (resolving && !comp.empty() && comp != "." && comp != "..")
        {
            std::string candidate = cur + comp;
            std::string spelt;
            if (!Exists(candidate) && FindNoCase(dir, comp, spelt))
                comp = spelt;
            else if (!Exists(candidate))
                resolving = false;
        }
        cur += comp;
        i = j;
        // Keep the separators as they were (a trailing one included).
        while (i < path.size() && path[i] == '/')
        {
            // Runs of separators shrink to one, because the next round adds its own slash. Only
            // one that ends the path has to be added here.
            if (i + 1 == path.size()) cur += '/';
            i++;
        }
    }
    return cur;
}

// "." and ".." removed by the text alone, as Windows paths read: "a/missing/../f" is "a/f"
// whether or not "missing" exists. A ".." above the root stays at the root; a relative path
// keeps its leading ".." parts.
std::string Lexical(const std::string& path)
{
    // An empty path stays empty instead of becoming ".", so it does not turn into the current
    // folder.
    if (path.empty()) return path;
    bool absolute = path[0] == '/';
    bool trailing = path.size() > 1 && path.back() == '/';
    std::vector<std::string> parts;
    size_t i = 0;
    // The bound includes path.size(), so a path that ends in a slash yields one last empty part,
    // which is skipped. After the final part i becomes size + 1 and the loop ends.
    while (i <= path.size())
    {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        i = j + 1;
        if (comp.empty() || comp == ".") continue;
        if (comp == "..")
        {
            // A ".." removes the part before it unless that is itself a kept "..". So "../a/.."
            // ends as "..", "/../a" as "/a", and "../../a" keeps both leading parts.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(comp);
            continue;
        }
        parts.push_back(comp);
    }
    std::string out = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k)
    {
        if (k) out += '/';
        out += parts[k];
    }
    // When the parts cancel out, as in "a/..", what is left is the current folder. An absolute
    // path cannot come here empty, since out started as "/".
    if (out.empty()) return ".";
    if (trailing && out.back() != '/') out += '/';
    return out;
}

// The order matters: ".." is removed before the disk is consulted. For a folder that is a symbolic
// link, "link/../f" therefore means the f beside the link, not the one beside its target, which
// POSIX itself would open.
std::string Native(LPCWSTR path)
{
    return Resolve(Lexical(Slashed(path)));
}

// Lets a BOOL function set the last error and return FALSE in one statement.
BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// 100 ns intervals between 1601 and 1970.
const ULONGLONG kEpochDelta = 116444736000000000ull;

FILETIME ToFileTime(const timespec& ts)
{
    // Whole seconds count 10,000,000 units and nanoseconds are cut to hundreds: 1 s and 550 ns
    // after 1970 is 10,000,005 units plus the epoch distance. Times before 1601 would be negative
    // and become 0.
    INT64 v = (INT64)ts.tv_sec * 10000000 + ts.tv_nsec / 100 + (INT64)kEpochDelta;
    ULONGLONG u = v < 0 ? 0 : (ULONGLONG)v;
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)u;
    ft.dwHighDateTime = (DWORD)(u >> 32);
    return ft;
}

timespec FromFileTime(const FILETIME& ft)
{
    ULONGLONG v = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    INT64 t = (INT64)v - (INT64)kEpochDelta;
    timespec ts;
    // Seconds are rounded down, not towards zero, so that tv_nsec stays between 0 and 999,999,999
    // as futimens requires. One unit before 1970 (t = -1) gives tv_sec = -1 and tv_nsec =
    // 999,999,900.
    ts.tv_sec = (time_t)(t >= 0 ? t / 10000000 : -((-t + 9999999) / 10000000));
    ts.tv_nsec = (long)((t - (INT64)ts.tv_sec * 10000000) * 100);
    return ts;
}

// The name is needed because the hidden attribute comes from a leading dot, not from the mode
// bits. "." and ".." start with a dot too but are not hidden.
DWORD AttributesOf(const struct stat& st, const std::string& name)
{
    DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnlyMode(st.st_mode)) a |= FILE_ATTRIBUTE_READONLY;
    if (name.size() > 1 && name[0] == '.' && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
    return a;
}

// ---------------------------------------------------------------- share modes

// One marker byte per kind of use; every handle holds a shared lock on the markers of its own
// use, and an open is refused when another handle holds a marker it conflicts with. The order
// puts what the common opens take, and what they look for, side by side: a reader that lets
// others read takes bytes 0-1 and looks at 2-3, a writer that shares nothing takes 1-3 and looks
// at 0-2, one call each.
const off_t kMarkerBase = (off_t)0x7FFFFFFF00000000ll;
// The values are both bit numbers in the masks and byte offsets from kMarkerBase, so changing them
// changes which locks other running processes see.
enum Marker
{
    kReading = 0,
    kDenyWrite = 1,
    kWriting = 2,
    kDenyRead = 3,
};

// One fcntl for each run of neighbouring markers in mask; false when a call fails.
template <class Call>
bool ForMarkerRuns(unsigned mask, Call call)
{
    // Mask 1011 in binary (markers 0, 1 and 3) gives two calls: offset 0 with length 2, then
    // offset 3 with length 1. An empty mask makes no call and returns true.
    for (unsigned m = 0; m < 4;)
    {
        if (!(mask & (1u << m)))
        {
            m++;
            continue;
        }
        unsigned end = m;
        while (end < 4 && (mask & (1u << end)))
            end++;
        if (!call(kMarkerBase + (off_t)m, (off_t)(end - m))) return false;
        m = end;
    }
    return true;
}

// The locks belong to the open file description. Classic POSIX record locks belong to the process,
// would not conflict between two handles of it, and would vanish when any descriptor of the file
// was closed.
bool LockMarkers(int fd, unsigned mask, short type)
{
    return ForMarkerRuns(mask, [&](off_t start, off_t length) {
        // The braces also zero l_pid, which the open-file-description lock commands require to be
        // 0.
        struct flock fl = {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = length;
        return fcntl(fd, F_OFD_SETLK, &fl) == 0;
    });
}

// Whether another handle holds one of the markers of mask (this handle's own never count).
bool MarkersHeld(int fd, unsigned mask)
{
    // The question is put as a write lock, which conflicts with the shared locks that handles
    // hold, so any holder shows up. The callback returns true while a run is free, hence the
    // negation. A query that fails counts as free.
    return !ForMarkerRuns(mask, [&](off_t start, off_t length) {
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = length;
        return fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK;
    });
}

// Takes the share markers of an open, or reports a sharing violation. Each open takes its own
// markers first and only then looks for conflicting ones, so of two opens that conflict at least
// the later one to look sees the other: both can never pass. Two that race may both see the
// other's markers; each then lets go and tries again a little later, so that the one that comes
// back first passes. An open that still meets a conflict after that is refused.
bool TakeShare(int fd, bool readable, DWORD access, DWORD share)
{
    // A handle that cannot read has no way to hold shared markers; it is not tracked.
    if (!readable) return true;
    // GENERIC_ALL counts as both reading and writing, here as in CanRead and CanWrite.
    const bool reads = (access & (GENERIC_READ | GENERIC_ALL)) != 0;
    const bool writes = (access & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    const bool denyRead = !(share & FILE_SHARE_READ);
    const bool denyWrite = !(share & FILE_SHARE_WRITE);
    auto bit = [](bool on, Marker m) { return on ? 1u << m : 0u; };
    // For GENERIC_READ with FILE_SHARE_READ, take is kReading and kDenyWrite (bytes 0-1) and look
    // is kWriting and kDenyRead (bytes 2-3). The two masks mirror each other: each use looks for
    // its denial, and each denial looks for its use. A change to one needs the matching change to
    // the other.
    const unsigned take = bit(reads, kReading) | bit(writes, kWriting) | bit(denyRead, kDenyRead) | bit(denyWrite, kDenyWrite);
    const unsigned look = bit(reads, kDenyRead) | bit(writes, kDenyWrite) | bit(denyRead, kReading) | bit(denyWrite, kWriting);
    for (int attempt = 0;; attempt++)
    {
        // All markers are taken as shared locks, so any number of handles can hold the same byte.
        // Conflicts are found by the query that follows, not by this call.
        LockMarkers(fd, take, F_RDLCK);
        if (!MarkersHeld(fd, look)) return true;
        // The markers must be released before the pause, or two racing opens would keep seeing
        // each other and both be refused.
        LockMarkers(fd, take, F_UNLCK);
        // Attempts run from 0 to 3, so there are four looks and at most three pauses.
        if (attempt == 3) return false;
        // Apart by a time of this handle's own, so that two racing opens do not meet again.
        const long pause = (20000L << attempt) + (long)(((unsigned)getpid() * 31u + (unsigned)fd) % 7u) * 3000L;
        const struct timespec wait = {0, pause};
        nanosleep(&wait, nullptr);
    }
}

// ---------------------------------------------------------------- handle kinds

class FileObject : public PlatformKernelObject
{
public:
    // The object takes over the descriptor and closes it when destroyed. Until construction has
    // succeeded, closing it is the caller's task.
    FileObject(int fd, DWORD access, bool deleteOnClose, std::string path)
        : fd(fd), access(access), deleteOnClose(deleteOnClose), path(std::move(path))
    {
    }
    ~FileObject() override
    {
        // The name is removed while the descriptor, and with it the share markers, is still held.
        // On POSIX the contents live on for any other descriptor until that one closes too.
        if (deleteOnClose) unlink(path.c_str());
        // Closing the description also drops its share markers.
        close(fd);
    }
    bool CanRead() const { return (access & (GENERIC_READ | GENERIC_ALL)) != 0; }
    bool CanWrite() const { return (access & (GENERIC_WRITE | GENERIC_ALL)) != 0; }

    int fd;
    // What the caller asked for, which can be less than the descriptor allows: a write-only open
    // normally gets an O_RDWR descriptor. Permission checks must therefore use this field.
    DWORD access;
    bool deleteOnClose;
    std::string path;
    // A handle that cannot write, opened without letting others write, sees a size nobody can
    // change while it is open: it is asked of the system once (a document's reader asks it for
    // every record it bounds).
    bool sizeFixed = false;
    // -1 means not asked yet. Relaxed order is enough, because the number stands alone and threads
    // that race to store it store the same fixed size.
    std::atomic<LONGLONG> knownSize{-1};
};

// The cast gives null for a handle of another kind, such as a find handle, which the callers
// report as ERROR_INVALID_HANDLE.
FileObject* FileFromHandle(HANDLE h)
{
    return dynamic_cast<FileObject*>(PlatformKernelObjectFromHandle(h));
}

struct FoundEntry
{
    std::string name;
    struct stat st;
};

// A snapshot of the matches, filled by FindFirstFileW, with the index of the entry that
// FindNextFileW hands out next.
class FindObject : public PlatformKernelObject
{
public:
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

void FillFindData(const FoundEntry& e, LPWIN32_FIND_DATAW data)
{
    memset(data, 0, sizeof(*data));
    data->dwFileAttributes = AttributesOf(e.st, e.name);
    // POSIX stat has no creation time, so the time of the last inode change stands in. GetFileTime
    // and GetFileAttributesExW do the same, so the three agree.
    data->ftCreationTime = ToFileTime(e.st.st_ctim);
    data->ftLastAccessTime = ToFileTime(e.st.st_atim);
    data->ftLastWriteTime = ToFileTime(e.st.st_mtim);
    ULONGLONG size = S_ISDIR(e.st.st_mode) ? 0 : (ULONGLONG)e.st.st_size;
    // The 64-bit size is split in two halves: 5 GiB (0x140000000) gives high 1 and low 0x40000000.
    data->nFileSizeHigh = (DWORD)(size >> 32);
    data->nFileSizeLow = (DWORD)size;
    std::u16string w = PlatformFromUtf8(e.name);
    // One unit is kept for the terminator, so a longer name is cut at MAX_PATH - 1 units.
    size_t n = std::min(w.size(), (size_t)MAX_PATH - 1);
    memcpy(data->cFileName, w.data(), n * sizeof(WCHAR));
    data->cFileName[n] = 0;
}

// Folds one UTF-16 unit to one unit, which keeps the positions in WildMatch in step. Unlike
// SameNoCase, it cannot match "ß" with "ss".
char16_t Fold(char16_t c)
{
    return (char16_t)u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// Matches without recursion by remembering only the last star. For "*.txt" and "a.b.txt", the
// first "." matches but "t" fails against "b", so the star takes in more of the name and the match
// is retried until the second "." fits. An earlier star need not be revisited, as the later one
// can absorb whatever it would have.
bool WildMatch(const std::u16string& pattern, const std::u16string& name)
{
    size_t p = 0, n = 0, starP = std::u16string::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n])))
        {
            p++;
            n++;
        }
        else if (p < pattern.size() && pattern[p] == u'*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::u16string::npos)
        {
            // Back to just after the star, which now covers one more unit of the name.
            p = starP + 1;
            n = ++starN;
        }
        else
            return false;
    }
    // The name is used up, and stars that are left can match nothing at all. Anything else left in
    // the pattern means no match.
    while (p < pattern.size() && pattern[p] == u'*')
        p++;
    return p == pattern.size();
}

// Success returns the length without the terminator; a null or short buffer returns the size
// needed with it and is not touched. "/tmp/" returns 5 with room for 6 units, but 6 with room for
// 5, so a result equal to the text's length means it was copied.
size_t CopyOut(const std::u16string& s, LPWSTR buffer, DWORD length)
{
    if (!buffer || length < s.size() + 1) return s.size() + 1;
    memcpy(buffer, s.data(), s.size() * sizeof(WCHAR));
    buffer[s.size()] = 0;
    return s.size();
}

bool CopyBytes(int from, int to)
{
    std::vector<char> buf(1 << 16);
    for (;;)
    {
        ssize_t r = read(from, buf.data(), buf.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) return true;
        ssize_t done = 0;
        while (done < r)
        {
            // A write may accept only part of the data, so the rest is offered again from where it
            // stopped.
            ssize_t w = write(to, buf.data() + done, (size_t)(r - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}
} // namespace

// Besides checking for a plain file, it clears O_NONBLOCK, which was needed only so that the open
// could not hang. A descriptor that fails the check keeps its flags and stays open; closing it is
// the caller's task.
BOOL PlatformPlainFileOpened(int fd)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return TRUE;
}

std::string PlatformNativePath(LPCWSTR path)
{
    return path ? Native(path) : std::string();
}

std::u16string PlatformWidePath(const std::string& nativePath)
{
    return PlatformFromUtf8(nativePath);
}

// ---------------------------------------------------------------- file handles

namespace
{
// The most common open, a file to be read under the spelling it has, in the fewest calls: the
// open, the share markers and one fstat, which also gives the size when nobody may write. Null
// when the file does not open so (another spelling, a missing file, no permission): the general
// road then answers, with its error.
HANDLE OpenToRead(const std::string& path, DWORD access, DWORD share, DWORD flagsAndAttributes)
{
    // Never blocking, as below. The flag stays: on a plain file it changes no read, write,
    // lock or mapping (open(2)), and clearing it would cost every open one more call.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // Null sends CreateFileW on to the general road. A file that opened but is refused below
    // returns INVALID_HANDLE_VALUE instead, which is not null, so CreateFileW returns it with the
    // error already set.
    if (fd < 0) return nullptr;
    // The outcome is judged only after the fstat, so something that is not a plain file reports
    // access denied even if its markers were in conflict too.
    const bool shared = TakeShare(fd, true, access, share);
    struct stat st;
    DWORD error = NO_ERROR;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        error = ERROR_ACCESS_DENIED;
    else if (!shared)
        error = ERROR_SHARING_VIOLATION;
    FileObject* f = error == NO_ERROR ? new (std::nothrow)
        FileObject(fd, access, (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0, path) : nullptr;
    if (!f)
    {
        // No object owns the descriptor on this path, so it is closed by hand. That also drops any
        // markers it took.
        close(fd);
        SetLastError(error == NO_ERROR ? ERROR_NOT_ENOUGH_MEMORY : error);
        return INVALID_HANDLE_VALUE;
    }
    // The markers were taken before the fstat: no writer can have changed the size since.
    f->sizeFixed = !(share & FILE_SHARE_WRITE);
    if (f->sizeFixed) f->knownSize.store(st.st_size, std::memory_order_relaxed);
    SetLastError(NO_ERROR);
    return f;
}
} // namespace

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                          DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE)
{
    if (!fileName || !fileName[0])
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Kept apart from Resolve so that the quick open can try the spelling as given before any
    // folder is searched.
    const std::string lexical = Lexical(Slashed(fileName));
    bool reads = (desiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    bool writes = (desiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    if (reads && !writes && creationDisposition == OPEN_EXISTING)
        if (HANDLE h = OpenToRead(lexical, desiredAccess, shareMode, flagsAndAttributes)) return h;
    std::string path = Resolve(lexical);
    if (creationDisposition == TRUNCATE_EXISTING && !writes)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }

    struct stat st;
    bool existed = stat(path.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (existed && creationDisposition == CREATE_NEW)
    {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    if (!existed && (creationDisposition == OPEN_EXISTING || creationDisposition == TRUNCATE_EXISTING))
    {
        // The file is known to be missing, so the code is fixed, and the path only decides between
        // a missing file and a missing folder.
        SetLastError(ErrorFromErrno(ENOENT, path));
        return INVALID_HANDLE_VALUE;
    }
    // The read-only attribute holds for everyone, the superuser included.
    if (existed && writes && IsReadOnlyMode(st.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }

    // Never blocking in open: a FIFO without a writer (or a device) named by the user would
    // hold the calling thread for good, and a terminal never becomes the controlling one. What
    // is opened is then checked to be a plain file.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    // O_EXCL makes the check and the creation one step: a file that appears after the stat above
    // still fails the open with EEXIST, which becomes ERROR_FILE_EXISTS. GetTempFileNameW relies
    // on this.
    if (creationDisposition == CREATE_NEW)
        flags |= O_CREAT | O_EXCL;
    else if (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS)
        flags |= O_CREAT;
    // A mode without write bits binds later opens, not this one, so the creator of a read-only
    // file can still fill it through this handle. The process's umask is applied on top.
    mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

    // A writer also opens for reading where it may, so that it can hold its share markers.
    int fd = -1;
    bool readable = true;
    bool pathOnly = false;
    if (writes)
    {
        fd = open(path.c_str(), flags | O_RDWR, mode);
        // If only reading was forbidden, a caller who did not ask to read still gets a write-only
        // descriptor. TakeShare then lets it pass without markers.
        if (fd < 0 && errno == EACCES && !reads)
        {
            fd = open(path.c_str(), flags | O_WRONLY, mode);
            readable = false;
        }
    }
    else
    {
        fd = open(path.c_str(), flags | O_RDONLY, mode);
        if (fd < 0 && errno == EACCES && !reads)
        {
            // A caller who wants neither to read nor to write can still get a handle to a file it
            // may not read, enough for fstat queries such as GetFileTime. The creation flags go,
            // since O_PATH does not create files.
            fd = open(path.c_str(), (flags & ~(O_CREAT | O_EXCL)) | O_PATH);
            readable = false;
            pathOnly = true;
        }
    }
    if (fd < 0)
    {
        SetLastError(ErrorFromErrno(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    // Only a plain file is read or written: reading or writing anything else could block as its
    // open would have.
    if (!pathOnly && !PlatformPlainFileOpened(fd) && (reads || writes))
    {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!TakeShare(fd, readable, desiredAccess, shareMode))
    {
        close(fd);
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    // Truncate only once the open is allowed, so that a refused open leaves the file intact.
    if (existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING))
    {
        if (ftruncate(fd, 0) != 0)
        {
            // Saved first, because close may overwrite errno.
            int e = errno;
            close(fd);
            SetLastError(ErrorFromErrno(e, path));
            return INVALID_HANDLE_VALUE;
        }
    }
    FileObject* f = new (std::nothrow)
        FileObject(fd, desiredAccess, (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0, path);
    if (!f)
    {
        close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    // The size is not stored yet; the first GetFileSizeEx fills it in. An O_PATH handle holds no
    // markers, so nothing keeps its size fixed.
    f->sizeFixed = !pathOnly && !f->CanWrite() && !(shareMode & FILE_SHARE_WRITE);
    // A success that can still carry an error code: callers of CREATE_ALWAYS and OPEN_ALWAYS learn
    // from ERROR_ALREADY_EXISTS that the file was there before.
    SetLastError(existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS)
                     ? ERROR_ALREADY_EXISTS
                     : NO_ERROR);
    return f;
}

// Reads on until the buffer is full or the file ends. With 10 bytes left and 4096 asked for, the
// first read gives 10, the next 0, and the call returns TRUE with a count of 10. The end of the
// file is thus no error, only a smaller count.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped)
{
    if (bytesRead) *bytesRead = 0;
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    if (overlapped) return Fail(ERROR_INVALID_PARAMETER);
    // The descriptor of a write-only handle may be able to read, so the kernel would not refuse
    // this; the check has to be made here.
    if (!f->CanRead()) return Fail(ERROR_ACCESS_DENIED);
    if (bytesToRead && !buffer) return Fail(ERROR_NOACCESS);
    DWORD done = 0;
    while (done < bytesToRead)
    {
        ssize_t r = read(f->fd, (char*)buffer + done, bytesToRead - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0)
        {
            // Bytes read before the failure are already in the buffer and the file position has
            // moved past them, so the count is still reported.
            if (bytesRead) *bytesRead = done;
            return Fail(ErrorFromErrno(errno, f->path));
        }
        if (r == 0) break;
        done += (DWORD)r;
    }
    if (bytesRead) *bytesRead = done;
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                      LPOVERLAPPED overlapped)
{
    if (bytesWritten) *bytesWritten = 0;
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    if (overlapped) return Fail(ERROR_INVALID_PARAMETER);
    if (!f->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
    if (bytesToWrite && !buffer) return Fail(ERROR_NOACCESS);
    DWORD done = 0;
    while (done < bytesToWrite)
    {
        // Short writes are continued, so TRUE means that every byte was accepted. A write that
        // takes nothing and gives no error is reported as a full disk.
        ssize_t w = write(f->fd, (const char*)buffer + done, bytesToWrite - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0)
        {
            if (bytesWritten) *bytesWritten = done;
            return Fail(w == 0 ? ERROR_DISK_FULL : ErrorFromErrno(errno, f->path));
        }
        done += (DWORD)w;
    }
    if (bytesWritten) *bytesWritten = done;
    return TRUE;
}

BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD moveMethod)
{
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    // The line above turns any unknown method into SEEK_END, so this check must come before whence
    // is used.
    if (moveMethod > FILE_END) return Fail(ERROR_INVALID_PARAMETER);
    off_t base = 0;
    if (whence == SEEK_CUR)
    {
        base = lseek(f->fd, 0, SEEK_CUR);
        // Asking where the handle stands moves nothing: one call.
        if (base >= 0 && distance.QuadPart == 0)
        {
            if (newPosition) newPosition->QuadPart = base;
            return TRUE;
        }
    }
    else if (whence == SEEK_END)
    {
        struct stat st;
        if (fstat(f->fd, &st) != 0) return Fail(ErrorFromErrno(errno, f->path));
        base = st.st_size;
    }
    if (base < 0) return Fail(ErrorFromErrno(errno, f->path));
    INT64 target;
    // The target is computed here instead of by lseek, so that overflow and negative positions get
    // their own error and leave the handle where it was: from position 10, a distance of -11 fails
    // and the position stays 10. A target past the end is allowed.
    if (__builtin_add_overflow((INT64)base, distance.QuadPart, &target) || target < 0)
        return Fail(ERROR_NEGATIVE_SEEK);
    off_t r = lseek(f->fd, (off_t)target, SEEK_SET);
    if (r < 0) return Fail(ErrorFromErrno(errno, f->path));
    if (newPosition) newPosition->QuadPart = r;
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod)
{
    LARGE_INTEGER d, pos;
    if (distanceHigh)
    {
        // With a high half, the low half is unsigned: distance -1 with high 0 moves 4,294,967,295
        // bytes forward. Without one, the distance is sign-extended, and -1 moves one byte back.
        d.LowPart = (DWORD)distance;
        d.HighPart = *distanceHigh;
    }
    else
        d.QuadPart = distance;
    if (!SetFilePointerEx(file, d, &pos, moveMethod)) return INVALID_SET_FILE_POINTER;
    if (distanceHigh) *distanceHigh = pos.HighPart;
    // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so the last error is
    // cleared to let callers tell the two apart.
    SetLastError(NO_ERROR);
    return pos.LowPart;
}

BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size)
{
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    if (const LONGLONG known = f->knownSize.load(std::memory_order_relaxed); f->sizeFixed && known >= 0)
    {
        if (size) size->QuadPart = known;
        return TRUE;
    }
    struct stat st;
    if (fstat(f->fd, &st) != 0) return Fail(ErrorFromErrno(errno, f->path));
    // Kept only when the share markers rule out a change. Handles that can write, or that let
    // others write, ask the system each time.
    if (f->sizeFixed) f->knownSize.store(st.st_size, std::memory_order_relaxed);
    if (size) size->QuadPart = st.st_size;
    return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
    if (sizeHigh) *sizeHigh = (DWORD)size.HighPart;
    // As in SetFilePointer, a valid low half can look like INVALID_FILE_SIZE, and only the last
    // error tells them apart.
    SetLastError(NO_ERROR);
    return size.LowPart;
}

BOOL WINAPI SetEndOfFile(HANDLE file)
{
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    if (!f->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
    // The current position becomes the size: the file is cut there, or extended with zeros if the
    // position lies past its end.
    off_t pos = lseek(f->fd, 0, SEEK_CUR);
    if (pos < 0 || ftruncate(f->fd, pos) != 0) return Fail(ErrorFromErrno(errno, f->path));
    return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE file)
{
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    if (!f->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
    // EINVAL means that the file cannot be synchronised at all, which counts as done.
    if (fsync(f->fd) != 0 && errno != EINVAL) return Fail(ErrorFromErrno(errno, f->path));
    return TRUE;
}

BOOL WINAPI GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite)
{
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    struct stat st;
    if (fstat(f->fd, &st) != 0) return Fail(ErrorFromErrno(errno, f->path));
    if (creation) *creation = ToFileTime(st.st_ctim);
    if (lastAccess) *lastAccess = ToFileTime(st.st_atim);
    if (lastWrite) *lastWrite = ToFileTime(st.st_mtim);
    return TRUE;
}

// The creation time is accepted but ignored, as POSIX offers no call to set it. A null time leaves
// the stored one as it is, through UTIME_OMIT.
BOOL WINAPI SetFileTime(HANDLE file, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    FileObject* f = FileFromHandle(file);
    if (!f) return Fail(ERROR_INVALID_HANDLE);
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccess) times[0] = FromFileTime(*lastAccess);
    if (lastWrite) times[1] = FromFileTime(*lastWrite);
    if (futimens(f->fd, times) != 0) return Fail(ErrorFromErrno(errno, f->path));
    return TRUE;
}

DWORD WINAPI GetFileType(HANDLE file)
{
    return FileFromHandle(file) ? FILE_TYPE_DISK : FILE_TYPE_UNKNOWN;
}

// ---------------------------------------------------------------- names and folders

DWORD WINAPI GetFileAttributesW(LPCWSTR fileName)
{
    if (!fileName || !fileName[0])
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string path = Native(fileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
    {
        SetLastError(ErrorFromErrno(errno, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    // The name comes from the resolved path, so the hidden attribute follows the spelling on disk.
    // The mode comes from stat, so for a link it is that of the target.
    return AttributesOf(st, BaseName(path));
}

BOOL WINAPI GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID information)
{
    if (!fileName || !information || level != GetFileExInfoStandard) return Fail(ERROR_INVALID_PARAMETER);
    std::string path = Native(fileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path));
    auto* data = (LPWIN32_FILE_ATTRIBUTE_DATA)information;
    data->dwFileAttributes = AttributesOf(st, BaseName(path));
    data->ftCreationTime = ToFileTime(st.st_ctim);
    data->ftLastAccessTime = ToFileTime(st.st_atim);
    data->ftLastWriteTime = ToFileTime(st.st_mtim);
    ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
    data->nFileSizeHigh = (DWORD)(size >> 32);
    data->nFileSizeLow = (DWORD)size;
    return TRUE;
}

BOOL WINAPI SetFileAttributesW(LPCWSTR fileName, DWORD attributes)
{
    if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
    std::string path = Native(fileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path));
    // Only the read-only attribute is carried out. Setting it takes all three write bits away,
    // while clearing it gives back the owner's alone: 0666 becomes 0444 and then 0644.
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
    else if (IsReadOnlyMode(st.st_mode))
        mode |= S_IWUSR;
    // Skipped when nothing changes, so a user who does not own the file is not refused for a
    // request that is already met.
    if (mode != (st.st_mode & 07777) && chmod(path.c_str(), mode) != 0)
        return Fail(ErrorFromErrno(errno, path));
    return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES)
{
    if (!pathName || !pathName[0]) return Fail(ERROR_PATH_NOT_FOUND);
    std::string path = Native(pathName);
    if (mkdir(path.c_str(), 0777) != 0)
        return Fail(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                    : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                      : ErrorFromErrno(errno, path));
    return TRUE;
}

// POSIX lets rmdir report a folder with contents as EEXIST or ENOTEMPTY, and both become
// ERROR_DIR_NOT_EMPTY.
BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName)
{
    if (!pathName) return Fail(ERROR_INVALID_PARAMETER);
    std::string path = Native(pathName);
    if (rmdir(path.c_str()) != 0)
        return Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno, path));
    return TRUE;
}

BOOL WINAPI DeleteFileW(LPCWSTR fileName)
{
    if (!fileName || !fileName[0]) return Fail(ERROR_PATH_NOT_FOUND);
    std::string path = Native(fileName);
    struct stat st;
    // lstat, because unlink removes a link and not its target. Unlinking needs write permission on
    // the folder only, so the read-only attribute of a plain file has to be checked here.
    if (lstat(path.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path));
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnlyMode(st.st_mode)))
        return Fail(ERROR_ACCESS_DENIED);
    if (unlink(path.c_str()) != 0) return Fail(ErrorFromErrno(errno, path));
    return TRUE;
}

BOOL WINAPI CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists)
{
    if (!existingFileName || !newFileName) return Fail(ERROR_INVALID_PARAMETER);
    // Opened through CreateFileW so that the share rules apply: the copy fails if somebody is
    // writing the source, and keeps writers out while it runs.
    HANDLE src =
        CreateFileW(existingFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (src == INVALID_HANDLE_VALUE) return FALSE;
    FileObject* from = FileFromHandle(src);
    std::string target = Native(newFileName);
    struct stat st, tst;
    if (fstat(from->fd, &st) != 0)
    {
        // Taken before CloseHandle, which may change errno.
        DWORD e = ErrorFromErrno(errno, from->path);
        CloseHandle(src);
        return Fail(e);
    }
    if (stat(target.c_str(), &tst) == 0)
    {
        DWORD e = NO_ERROR;
        if (failIfExists)
            e = ERROR_FILE_EXISTS;
        else if (S_ISDIR(tst.st_mode) || IsReadOnlyMode(tst.st_mode))
            e = ERROR_ACCESS_DENIED;
        else if (tst.st_dev == st.st_dev && tst.st_ino == st.st_ino)
            e = ERROR_SHARING_VIOLATION;
        if (e != NO_ERROR)
        {
            CloseHandle(src);
            return Fail(e);
        }
    }
    // Through the atomic save: a failed copy leaves an existing target as it was.
    PlatformAtomicSave save;
    if (!save.BeginNative(target))
    {
        DWORD e = GetLastError();
        CloseHandle(src);
        return Fail(e);
    }
    bool ok = CopyBytes(from->fd, save.Descriptor());
    if (!ok) save.Fail(ErrorFromErrno(errno, target));
    if (ok)
    {
        save.SetFinalMode(st.st_mode & 07777);
        // Set after the contents, because writing would move the modification time again. A
        // failure is ignored: the copy is still good without the old times.
        timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(save.Descriptor(), times);
    }
    CloseHandle(src);
    return save.Commit(failIfExists != FALSE);
}

BOOL WINAPI MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    if (!existingFileName || !newFileName) return Fail(ERROR_INVALID_PARAMETER);
    std::string from = Native(existingFileName);
    std::string to = Native(newFileName);
    struct stat st, tst;
    // lstat, so a symbolic link is itself moved, even when its target is missing.
    if (lstat(from.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, from));
    bool targetExists = lstat(to.c_str(), &tst) == 0;
    // A move onto the same file is no conflict. It takes the plain rename below, since
    // RENAME_NOREPLACE would fail with EEXIST on a name that exists.
    bool sameFile = targetExists && tst.st_dev == st.st_dev && tst.st_ino == st.st_ino;
    if (targetExists && !sameFile)
    {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
        if (S_ISDIR(tst.st_mode) || (S_ISREG(tst.st_mode) && IsReadOnlyMode(tst.st_mode)))
            return Fail(ERROR_ACCESS_DENIED);
    }
    // The earlier check alone would leave a gap in which another process could create the target
    // and have it overwritten. RENAME_NOREPLACE makes the kernel refuse that in the same step.
    int r = (flags & MOVEFILE_REPLACE_EXISTING) || sameFile
                ? rename(from.c_str(), to.c_str())
                : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r == 0) return TRUE;
    if (errno == EXDEV)
    {
        // rename cannot cross file systems. A file can be copied instead if the caller allows it;
        // a folder is refused.
        if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(st.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
        if (!CopyFileW(existingFileName, newFileName, (flags & MOVEFILE_REPLACE_EXISTING) ? FALSE : TRUE))
            return FALSE;
        // The source goes only after the copy has succeeded. If it cannot be removed, the call
        // fails and both files exist.
        if (unlink(from.c_str()) != 0) return Fail(ErrorFromErrno(errno, from));
        return TRUE;
    }
    return Fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno, to));
}

BOOL WINAPI MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName)
{
    return MoveFileExW(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

// All matches are collected here, so FindNextFileW only walks a list, and files that come or go
// later do not change it.
HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData)
{
    if (!fileName || !findData || !fileName[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string pattern = Slashed(fileName);
    // "docs\*.txt" splits into "docs/" and "*.txt". Only the last part may hold wildcards; the
    // folder part is taken literally.
    size_t slash = pattern.rfind('/');
    std::string dirPart = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (last.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string dir = dirPart.empty() ? std::string(".") : Resolve(Lexical(dirPart));
    auto* found = new (std::nothrow) FindObject;
    if (!found)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    if (last.find_first_of("*?") == std::string::npos)
    {
        // Lexical normally keeps the trailing slash but turns "./" into ".", so a slash is added
        // either way; a double one does no harm. Because the name is read back from the resolved
        // path, the caller gets the spelling on disk.
        std::string full = Resolve(dirPart.empty() ? last : Lexical(dirPart) + "/" + last);
        FoundEntry e;
        if (stat(full.c_str(), &e.st) == 0)
        {
            e.name = BaseName(full);
            found->entries.push_back(e);
        }
    }
    else if (DIR* d = opendir(dir.c_str()))
    {
        // On Windows "*.*" means every name, even one without a dot, which a literal match would
        // leave out.
        std::u16string want = PlatformFromUtf8(last == "*.*" ? std::string("*") : last);
        while (dirent* de = readdir(d))
        {
            if (!WildMatch(want, PlatformFromUtf8(de->d_name))) continue;
            // A link whose target is missing is listed with the link's own data. An entry that
            // neither lookup finds, such as one deleted since readdir, is left out.
            FoundEntry e;
            e.name = de->d_name;
            // Looked up in the open folder, not along the whole path again.
            if (fstatat(dirfd(d), de->d_name, &e.st, 0) != 0 &&
                fstatat(dirfd(d), de->d_name, &e.st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            found->entries.push_back(e);
        }
        closedir(d);
    }
    if (found->entries.empty())
    {
        // Released before the last error is set, so that closing cannot replace the code.
        CloseHandle(found);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    FillFindData(found->entries[0], findData);
    found->next = 1;
    return found;
}

BOOL WINAPI FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData)
{
    auto* found = dynamic_cast<FindObject*>(PlatformKernelObjectFromHandle(findFile));
    if (!found || !findData) return Fail(ERROR_INVALID_HANDLE);
    // The normal end of a search, and findData is left untouched. Callers tell it from a failure
    // by this code.
    if (found->next >= found->entries.size()) return Fail(ERROR_NO_MORE_FILES);
    FillFindData(found->entries[found->next++], findData);
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE findFile)
{
    // The kind is checked first, so that a file handle passed by mistake is not closed.
    if (!dynamic_cast<FindObject*>(PlatformKernelObjectFromHandle(findFile)))
        return Fail(ERROR_INVALID_HANDLE);
    return CloseHandle(findFile);
}

DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer)
{
    const char* env = getenv("TMPDIR");
    // A relative TMPDIR is ignored, since its meaning would change with the current folder.
    std::string dir = env && env[0] == '/' ? env : "/tmp";
    if (dir.back() != '/') dir += '/';
    return (DWORD)CopyOut(PlatformFromUtf8(dir), buffer, bufferLength);
}

UINT WINAPI GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName)
{
    if (!pathName || !tempFileName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string base(pathName, WLen(pathName));
    // Either separator counts, and an empty path gets none, which leaves the name relative instead
    // of placing it in the root.
    if (!base.empty() && base.back() != u'/' && base.back() != u'\\') base += u'/';
    if (prefixString) base.append(prefixString, std::min<size_t>(3, WLen(prefixString)));
    // For "/tmp", prefix "abcd" and number 0x1F this gives "/tmp/abc1F.tmp": at most three units
    // of the prefix are used.
    auto build = [&](UINT number)
    {
        char hex[16];
        snprintf(hex, sizeof hex, "%X.tmp", number);
        std::u16string name = base;
        for (const char* p = hex; *p; p++)
            name += (char16_t)*p;
        return name;
    };
    // With a number from the caller, the name is only built: no file is created, and none is
    // looked for.
    if (unique != 0)
    {
        std::u16string name = build(unique);
        // A name of MAX_PATH units leaves no room for the terminator. The caller's buffer must
        // hold MAX_PATH units, as CopyOut is told here.
        if (name.size() >= MAX_PATH)
        {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        CopyOut(name, tempFileName, MAX_PATH);
        return unique;
    }
    // Processes start at different numbers, so they rarely compete for the same names. The search
    // wraps round: FFFE, FFFF, then 1, as 0 would read as failure to the caller.
    UINT start = ((UINT)getpid() ^ (UINT)GetTickCount()) & 0xFFFF;
    for (UINT k = 0; k < 0x10000; k++)
    {
        UINT number = (start + k) & 0xFFFF;
        if (number == 0) continue;
        std::u16string name = build(number);
        if (name.size() >= MAX_PATH)
        {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        // Creating the file claims the name, and the empty file stays behind for the caller. A
        // name that differs only in case also counts as taken, since CreateFileW resolves it to
        // the existing file.
        HANDLE h = CreateFileW((LPCWSTR)name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
        {
            CloseHandle(h);
            CopyOut(name, tempFileName, MAX_PATH);
            return number;
        }
        // Only a taken name is worth another try. Any other error, such as a missing folder, would
        // meet every number, so it is left for the caller to read.
        if (GetLastError() != ERROR_FILE_EXISTS) return 0;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer)
{
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
    {
        SetLastError(ErrorFromErrno(errno, "."));
        return 0;
    }
    return (DWORD)CopyOut(PlatformFromUtf8(cwd), buffer, bufferLength);
}

// The current folder belongs to the whole process, so this changes what relative paths mean in
// every thread.
BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName)
{
    if (!pathName) return Fail(ERROR_INVALID_PARAMETER);
    std::string path = Native(pathName);
    if (chdir(path.c_str()) != 0) return Fail(ErrorFromErrno(errno, path));
    return TRUE;
}

// Works on text alone: the file need not exist, and the case is kept as typed. In "/home/u",
// "..\x.txt" is joined to "/home/u/../x.txt" and becomes "/home/x.txt".
DWORD WINAPI GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart)
{
    if (!fileName || !fileName[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string path = Slashed(fileName);
    if (path[0] != '/')
    {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
        {
            SetLastError(ErrorFromErrno(errno, "."));
            return 0;
        }
        path = std::string(cwd) + "/" + path;
    }
    std::string out = Lexical(path);
    std::u16string w = PlatformFromUtf8(out);
    size_t r = CopyOut(w, buffer, bufferLength);
    // filePart points into the caller's buffer, so it is set only when the text was really copied.
    // A path that ends in a slash has no file part and gives null.
    if (r == w.size() && filePart)
    {
        size_t k = w.rfind(u'/');
        *filePart = (k + 1 < w.size()) ? buffer + k + 1 : nullptr;
    }
    return (DWORD)r;
}
