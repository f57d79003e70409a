#include "app/exam/epbankshell.h"

#include <windows.h>
#include <winfile.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <cctype>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace
{
// RFC 3986 escaping of a path for a file URI and the ".trashinfo" Path key.
std::string Escape(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path)
    {
        if (isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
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

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

int MakeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

int DefaultSpawn(const std::vector<std::string>& args, int wait)
{
    if (args.empty()) return 0;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    if (!wait)
    {
        // Reaped when it ends; the file manager outlives nothing of ours.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return 1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

epSpawnProc& Spawner()
{
    static epSpawnProc proc = DefaultSpawn;
    return proc;
}
} // namespace

std::string epTrashFolder()
{
    const char* data = getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/Trash";
    const char* home = getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/Trash";
}

int epMoveToTrash(const zwstr& path)
{
    const std::string source = Absolute(PlatformNativePath(path.GetString()));
    struct stat st;
    if (lstat(source.c_str(), &st) != 0) return 0;
    const std::string trash = epTrashFolder();
    const std::string files = trash + "/files", info = trash + "/info";
    if (!MakeFolder(trash) || !MakeFolder(files) || !MakeFolder(info)) return 0;

    const size_t slash = source.rfind('/');
    const std::string name = source.substr(slash + 1);
    char when[32];
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string record = "[Trash Info]\nPath=" + Escape(source) + "\nDeletionDate=" + when + "\n";

    // The info file is claimed first, exclusively: its name reserves the name in files/.
    for (int n = 1; n < 10000; ++n)
    {
        std::string entry = name;
        if (n > 1)
        {
            const size_t dot = name.rfind('.');
            const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
            const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
            entry = stem + " " + std::to_string(n) + ext;
        }
        const std::string infoPath = info + "/" + entry + ".trashinfo";
        const int fd = open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST) continue;
            return 0;
        }
        const bool written = write(fd, record.data(), record.size()) == (ssize_t)record.size();
        close(fd);
        const std::string target = files + "/" + entry;
        struct stat existing;
        if (!written || lstat(target.c_str(), &existing) == 0 || rename(source.c_str(), target.c_str()) != 0)
        {
            unlink(infoPath.c_str());
            if (written && lstat(target.c_str(), &existing) == 0) continue;
            return 0;
        }
        return 1;
    }
    return 0;
}

std::vector<std::vector<std::string>> epShowFileCommands(const zwstr& path)
{
    const std::string file = Absolute(PlatformNativePath(path.GetString()));
    const size_t slash = file.rfind('/');
    const std::string folder = slash == 0 ? "/" : file.substr(0, slash);
    return {
        {"dbus-send", "--session", "--print-reply", "--reply-timeout=3000", "--dest=org.freedesktop.FileManager1",
         "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1.ShowItems", "array:string:file://" + Escape(file),
         "string:"},
        {"xdg-open", folder},
    };
}

epSpawnProc epSetSpawnProc(epSpawnProc proc)
{
    epSpawnProc old = Spawner();
    Spawner() = proc ? proc : epSpawnProc(DefaultSpawn);
    return old;
}

int epShowFileInFolder(const zwstr& path)
{
    const auto commands = epShowFileCommands(path);
    // The D-Bus call is waited for (it answers at once); the file manager is left running.
    for (size_t i = 0; i < commands.size(); ++i)
        if (Spawner()(commands[i], i + 1 < commands.size())) return 1;
    return 0;
}
