// The program's file types for the desktop: the per-user file registry, a desktop entry
// "plumera.desktop" and a MIME package for the program's extension under $XDG_DATA_HOME. Each
// is written only when it differs, so a start after the first writes nothing; an extension or
// glob that names another program's type stays theirs.
#include "app/shell/epdocmanager.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wintext.h>

extern char** environ;

namespace
{
constexpr DWORD kRegTextChars = 520;
constexpr char kRegMimeType[] = "application/x-plumera";
constexpr char kRegDesktopName[] = "plumera.desktop";
constexpr char kRegPackageName[] = "plumera.xml";

bool ReadRegText(HKEY root, LPCWSTR subKey, LPCWSTR valueName, CString& out)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    WCHAR text[kRegTextChars + 1] = {};
    DWORD type = 0, bytes = kRegTextChars * sizeof(WCHAR);
    const LSTATUS s =
        ::RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
    ::RegCloseKey(key);
    if (s != ERROR_SUCCESS || type != REG_SZ) return false;
    out = CString(text, (int)std::min<DWORD>(bytes / sizeof(WCHAR), kRegTextChars));
    // A stored terminator is not part of the text.
    const int nul = out.Find(u'\0');
    if (nul >= 0) out = out.Left(nul);
    return true;
}

// $XDG_DATA_HOME when it is absolute, else ~/.local/share; empty without either.
std::filesystem::path RegDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share";
    return {};
}

// The desktop's data folders after the user's: $XDG_DATA_DIRS, else the standard pair.
std::vector<std::filesystem::path> RegDataDirs()
{
    std::vector<std::filesystem::path> out;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string all = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::stringstream in(all);
    for (std::string one; std::getline(in, one, ':');)
        if (!one.empty() && one[0] == '/') out.emplace_back(one);
    return out;
}

// Whether a MIME glob of a known folder gives the pattern to a type not ours.
bool GlobOwnedElsewhere(const std::string& pattern)
{
    std::vector<std::filesystem::path> folders{RegDataHome()};
    for (const std::filesystem::path& dir : RegDataDirs())
        folders.push_back(dir);
    for (const std::filesystem::path& folder : folders)
    {
        if (folder.empty()) continue;
        std::ifstream globs(folder / "mime" / "globs2");
        // "weight:type:pattern[:flags]"
        for (std::string line; std::getline(globs, line);)
        {
            if (line.empty() || line[0] == '#') continue;
            const size_t a = line.find(':');
            const size_t b = a == std::string::npos ? a : line.find(':', a + 1);
            if (b == std::string::npos) continue;
            const size_t c = line.find(':', b + 1);
            const std::string type = line.substr(a + 1, b - a - 1);
            const std::string glob = line.substr(b + 1, c == std::string::npos ? c : c - b - 1);
            if (glob == pattern && type != kRegMimeType) return true;
        }
    }
    return false;
}

// The file, written beside itself and moved over, unless it already holds these bytes.
bool RegWriteIfDifferent(const std::filesystem::path& file, const std::string& text, int& written)
{
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec)
    {
        std::filesystem::remove(temp, ec);
        return false;
    }
    ++written;
    return true;
}

std::string RegXmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

// A desktop entry's string: no line breaks or control characters can stand in one.
bool RegPlainLine(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

std::string RegUtf8(const CString& text)
{
    return PlatformToUtf8(text, (size_t)text.GetLength());
}

std::string RegMimePackage(const CString& typeName, const CString& extension)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kRegMimeType) +
           "\">\n"
           "    <comment>" +
           RegXmlEscaped(RegUtf8(typeName)) +
           "</comment>\n"
           "    <glob pattern=\"*" +
           RegXmlEscaped(RegUtf8(extension)) +
           "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string RegDesktopEntry(const CString& appName, const CString& typeName, const std::string& exec)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           RegUtf8(appName) +
           "\n"
           "Comment=" +
           RegUtf8(typeName) +
           "\n"
           "Exec=" +
           exec +
           " %f\n"
           "MimeType=" +
           std::string(kRegMimeType) +
           ";\n"
           "Terminal=false\n";
}

// The desktop's MIME database learns a changed package (no shell: an argument vector).
void UpdateMimeDatabase(const std::filesystem::path& mimeFolder)
{
    const std::string folder = mimeFolder.string();
    char program[] = "update-mime-database";
    std::vector<char*> argv{program, const_cast<char*>(folder.c_str()), nullptr};
    // Its notes are for a terminal, not the program's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, program, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) return;
    int status = 0;
    waitpid(child, &status, 0);
}

// The desktop entry and, unless another program's type has the extension, the MIME package.
void WriteDesktopFiles(const CString& appName, const CString& typeName, const CString& extension,
                       const CString& exe, int& written)
{
    const std::filesystem::path data = RegDataHome();
    const std::string path = RegUtf8(exe);
    if (data.empty() || !RegPlainLine(path) || !RegPlainLine(RegUtf8(appName)) ||
        !RegPlainLine(RegUtf8(typeName)))
        return;
    RegWriteIfDifferent(data / "applications" / kRegDesktopName,
                        RegDesktopEntry(appName, typeName, DesktopExecArgument(path)), written);
    // Appended, not prefixed: GCC 12 at -O3 reports a false overlap for "*" + string.
    std::string pattern(1, '*');
    pattern += RegUtf8(extension);
    if (GlobOwnedElsewhere(pattern)) return;
    const int before = written;
    RegWriteIfDifferent(data / "mime" / "packages" / kRegPackageName, RegMimePackage(typeName, extension),
                        written);
    if (written != before) UpdateMimeDatabase(data / "mime");
}

// The program's own icon of that index (the application's, the document's, the object's).
CString DefaultIconText(const CString& exe, int index)
{
    CString text;
    if (HICON icon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(103 + index)))
    {
        ::DestroyIcon(icon);
        text.Format(u"%s,%d", (LPCWSTR)exe, index);
    }
    else
        text = exe + u",0";
    return text;
}
} // namespace

// The program as the first word of an Exec line: quoted, with the characters the quoting
// gives meaning escaped, then the string escapes of the entry and "%" doubled.
std::string DesktopExecArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path)
    {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (char c : quoted)
    {
        if (c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

BOOL SetRegKeyIfChanged(HKEY root, LPCWSTR subKey, LPCWSTR value, LPCWSTR valueName, int* written)
{
    if (!value) value = u"";
    CString stored;
    if (ReadRegText(root, subKey, valueName, stored) && stored.CompareNoCase(value) == 0) return TRUE;
    // The per-user registry is the user's own: written without any elevation.
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return FALSE;
    const LSTATUS s = ::RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                       (DWORD)(u16len(value) + 1) * sizeof(WCHAR));
    ::RegCloseKey(key);
    if (s != ERROR_SUCCESS) return FALSE;
    if (written) ++*written;
    return TRUE;
}

int epDocManager::RegisterFileTypes()
{
    WCHAR module[AFX_MAX_FULLPATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, module, AFX_MAX_FULLPATH);
    const CString exe(module, (int)std::min<DWORD>(n, AFX_MAX_FULLPATH - 1));
    CWinApp* app = AfxGetApp();
    const CString appId = app ? CString(app->GetAppID()) : CString();
    int written = 0;
    int icon = 1;
    for (CDocTemplate* t : m_templateList)
    {
        const CString iconText = DefaultIconText(exe, icon++);
        CString id, name, ext, appName;
        if (!t->GetDocString(id, CDocTemplate::regFileTypeId) || id.IsEmpty()) continue;
        if (!t->GetDocString(name, CDocTemplate::regFileTypeName)) name = id;
        if (!SetRegKeyIfChanged(HKEY_CLASSES_ROOT, id, name, nullptr, &written)) return -1;
        if (!appId.IsEmpty()) SetRegKeyIfChanged(HKEY_CLASSES_ROOT, id, appId, u"AppUserModelID", &written);
        if (!t->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty()) continue;
        if (!SetRegKeyIfChanged(HKEY_CLASSES_ROOT, id + u"\\DefaultIcon", iconText, nullptr, &written))
            return -1;
        const CString command = u"\"" + exe + u"\" \"%1\"";
        if (!SetRegKeyIfChanged(HKEY_CLASSES_ROOT, id + u"\\shell\\open\\command", command, nullptr,
                                &written))
            return -1;
        CString owner;
        if (ReadRegText(HKEY_CLASSES_ROOT, ext, nullptr, owner) && !owner.IsEmpty() && owner != id) continue;
        if (!SetRegKeyIfChanged(HKEY_CLASSES_ROOT, ext, id, nullptr, &written)) return -1;
        SetRegKeyIfChanged(HKEY_CLASSES_ROOT, ext + u"\\ShellNew", u"", u"NullFile", &written);
        if (!t->GetDocString(appName, CDocTemplate::fileNewName) || appName.IsEmpty()) appName = id;
        WriteDesktopFiles(appName, name, ext, exe, written);
    }
    return written;
}
