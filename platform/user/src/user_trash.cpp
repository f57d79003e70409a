// Moving files to the desktop's trash (SHFileOperationW with FO_DELETE): the XDG trash of the
// user's data folder, "Trash/files" and "Trash/info". The information file is created exclusively
// under a free name before the file is renamed in, so that two deletions never share a name and
// a file in the trash always says where it came from. A file on another file system than the
// trash is not copied: the operation fails and the file stays.
#include "platform/user/include/shellapi.h"
#include "platform/user/include/winwnd.h"
#include "winerror.h"
#include "winfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace user_trash
{
std::string TrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base = data && *data ? data : "";
    if (base.empty())
    {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return std::string();
        base = std::string(home) + "/.local/share";
    }
    return base + "/Trash";
}

bool MakeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
    // The data folder itself may be missing.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return false;
    if (!MakeFolder(path.substr(0, slash))) return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string Escaped(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~')
            out += (char)c;
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// ERROR_SUCCESS, or the error that left the file in place.
DWORD Trash(const std::string& native)
{
    const std::string trash = TrashFolder();
    if (trash.empty() || !MakeFolder(trash + "/files") || !MakeFolder(trash + "/info")) return ERROR_PATH_NOT_FOUND;
    char* absolute = ::realpath(native.c_str(), nullptr);
    if (!absolute) return ERROR_FILE_NOT_FOUND;
    const std::string full(absolute);
    std::free(absolute);
    const size_t slash = full.find_last_of('/');
    const std::string base = full.substr(slash + 1);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string text = "[Trash Info]\nPath=" + Escaped(full) + "\nDeletionDate=" + stamp + "\n";
    for (int n = 1; n < 10000; ++n)
    {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string info = trash + "/info/" + name + ".trashinfo";
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST) continue;
            return ERROR_ACCESS_DENIED;
        }
        const bool written = ::write(fd, text.data(), text.size()) == (ssize_t)text.size();
        ::close(fd);
        struct stat taken;
        const std::string target = trash + "/files/" + name;
        if (!written || ::lstat(target.c_str(), &taken) == 0)
        {
            ::unlink(info.c_str());
            if (!written) return ERROR_WRITE_FAULT;
            continue;
        }
        if (::rename(full.c_str(), target.c_str()) == 0) return ERROR_SUCCESS;
        const int failure = errno;
        ::unlink(info.c_str());
        return failure == EXDEV ? ERROR_NOT_SAME_DEVICE : ERROR_ACCESS_DENIED;
    }
    return ERROR_FILE_EXISTS;
}
} // namespace user_trash

int WINAPI SHFileOperationW(LPSHFILEOPSTRUCTW op)
{
    if (!op || !op->pFrom) return ERROR_INVALID_PARAMETER;
    if (op->wFunc != FO_DELETE) return ERROR_NOT_SUPPORTED;
    op->fAnyOperationsAborted = FALSE;
    for (LPCWSTR path = op->pFrom; *path; path += std::char_traits<char16_t>::length(path) + 1)
    {
        if (!(op->fFlags & FOF_NOCONFIRMATION))
        {
            std::u16string question = u"Move \"";
            question += path;
            question += u"\" to the trash?";
            if (MessageBoxW(op->hwnd, question.c_str(), u"Delete File", MB_YESNO | MB_ICONQUESTION) != IDYES)
            {
                op->fAnyOperationsAborted = TRUE;
                continue;
            }
        }
        const std::string native = PlatformNativePath(path);
        DWORD error = ERROR_SUCCESS;
        if (op->fFlags & FOF_ALLOWUNDO)
            error = user_trash::Trash(native);
        else if (::unlink(native.c_str()) != 0)
            error = ERROR_ACCESS_DENIED;
        if (error != ERROR_SUCCESS) return (int)error;
    }
    return 0;
}
