// The private-profile functions over INI text files: read whole at each call, changed in memory,
// written back whole through the atomic save under a lock on the folder.
#include "winprofile.h"
#include "winerror.h"
#include "winfile.h"
#include "winsave.h"
#include "wintext.h"
#include "platform/win32/src/win32_file_internal.h"
#include "platform/win32/src/win32_profile_internal.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32ini
{

namespace
{

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Decode(std::string_view bytes)
{
    if (bytes.size() >= 2 && (BYTE)bytes[0] == 0xFF && (BYTE)bytes[1] == 0xFE)
    {
        // Pairs of bytes after the two-byte mark, low byte first. The division ignores an odd last
        // byte: FF FE 41 00 42 is five bytes and gives one character, 0x0041.
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = (char16_t)((BYTE)bytes[2 + 2 * i] | (BYTE)bytes[3 + 2 * i] << 8);
        return text;
    }
    // The mark has to go before the conversion, or it would stand as U+FEFF in front of the first
    // line, and a header there would no longer start with '['.
    if (bytes.size() >= 3 && (BYTE)bytes[0] == 0xEF && (BYTE)bytes[1] == 0xBB && (BYTE)bytes[2] == 0xBF)
        bytes.remove_prefix(3);
    if (bytes.empty() || bytes.size() > (size_t)INT_MAX) return std::u16string();
    // Strict UTF-8 first: a file in the ANSI code page almost never decodes as UTF-8 by chance.
    UINT pages[2] = {CP_UTF8, CP_ACP};
    for (UINT page : pages)
    {
        // The flag makes malformed UTF-8 fail, and that failure is what moves the loop on to the
        // ANSI page.
        DWORD flags = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        int n = MultiByteToWideChar(page, flags, bytes.data(), (int)bytes.size(), nullptr, 0);
        if (n <= 0) continue;
        std::u16string text((size_t)n, u'\0');
        MultiByteToWideChar(page, flags, bytes.data(), (int)bytes.size(), reinterpret_cast<LPWSTR>(&text[0]), n);
        return text;
    }
    return std::u16string();
}

// Names match without regard to case, so [Main] and [main] are one section. Lookups and removals
// all compare through here and so agree on what a name means.
bool SameName(const std::u16string& a, const char16_t* b) { return lstrcmpiW(a.c_str(), b) == 0; }

} // namespace

std::u16string Trim(std::u16string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::u16string(text.substr(begin, end - begin));
}

File File::Parse(std::string_view bytes)
{
    File file;
    // The unnamed section must exist before the loop: lines go to sections.back(), and a file may
    // begin with lines that have no header above them.
    file.sections.emplace_back();
    std::u16string text = Decode(bytes);
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line(text.data() + at, end - at);
        // Steps over the line feed. On a last line without one, at becomes size + 1, which also
        // ends the loop; a text that ends in a line feed gives no extra empty line.
        at = end + 1;
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        std::u16string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed[0] == u'[')
        {
            // A header without its closing bracket still counts and takes the rest of the line.
            // For "[ab]" the bracket is at 3, so 2 characters are taken; "[ab" gives the same
            // name.
            size_t close = trimmed.find(u']');
            Section section;
            section.name = Trim(std::u16string_view(trimmed).substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
            section.header = true;
            file.sections.push_back(std::move(section));
            continue;
        }
        Entry entry;
        size_t equals = trimmed.find(u'=');
        // Comments and lines that start with '=' are not keys, even with an '=' in them. The first
        // '=' splits, so "a=b=c" gives key "a" and value "b=c". The npos test comes first because
        // it proves that trimmed[0] exists.
        if (equals != std::u16string::npos && trimmed[0] != u';' && equals > 0)
        {
            entry.key = Trim(std::u16string_view(trimmed).substr(0, equals));
            entry.value = Trim(std::u16string_view(trimmed).substr(equals + 1));
        }
        // Keeps the line untrimmed, so an indented comment comes back as it was. The empty key is
        // what tells FindKey, Set and Serialize that this entry is plain text.
        if (entry.key.empty()) entry.text = std::u16string(line);
        file.sections.back().entries.push_back(std::move(entry));
    }
    return file;
}

std::string File::Serialize() const
{
    std::u16string text;
    for (const Section& section : sections)
    {
        if (section.header) text += u"[" + section.name + u"]\r\n";
        for (const Entry& entry : section.entries)
            text += (entry.key.empty() ? entry.text : entry.key + u"=" + entry.value) + u"\r\n";
    }
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (char16_t c : text)
    {
        bytes.push_back((char)(c & 0xFF));
        bytes.push_back((char)(c >> 8));
    }
    return bytes;
}

// The first match wins, so a later section of the same name is not reached. The header flag, not
// the name, excludes the leading section, since "[]" is a real header with an empty name. The
// pointer lasts only until sections changes.
Section* File::FindSection(const char16_t* name)
{
    for (Section& section : sections)
        if (section.header && SameName(section.name, name)) return &section;
    return nullptr;
}

Entry* File::FindKey(Section& section, const char16_t* key)
{
    for (Entry& entry : section.entries)
        if (!entry.key.empty() && SameName(entry.key, key)) return &entry;
    return nullptr;
}

void File::Set(const char16_t* section, const char16_t* key, const char16_t* value)
{
    Section* s = FindSection(section);
    if (!s)
    {
        Section added;
        added.name = Trim(section);
        added.header = true;
        sections.push_back(std::move(added));
        s = &sections.back();
    }
    if (Entry* e = FindKey(*s, key))
    {
        e->value = value;
        return;
    }
    Entry added;
    added.key = Trim(key);
    added.value = value;
    // After the section's last key, so that comments and blank lines closing it stay last.
    auto at = s->entries.end();
    // Steps back over the closing text lines: with key, key, comment, blank, the new key lands at
    // index 2. In a section without keys it goes to the top, right under the header.
    while (at != s->entries.begin() && (at - 1)->key.empty())
        --at;
    s->entries.insert(at, std::move(added));
}

void File::RemoveKey(const char16_t* section, const char16_t* key)
{
    Section* s = FindSection(section);
    if (!s) return;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
        if (!it->key.empty() && SameName(it->key, key))
        {
            s->entries.erase(it);
            return;
        }
}

void File::RemoveSection(const char16_t* section)
{
    for (auto it = sections.begin(); it != sections.end(); ++it)
        if (it->header && SameName(it->name, section))
        {
            sections.erase(it);
            return;
        }
}

namespace
{

// The whole file; false when it cannot be read (missing included).
bool ReadAll(const std::string& path, std::string& bytes)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof(chunk))) > 0)
        bytes.append(chunk, (size_t)n);
    close(fd);
    // Zero is the end of the file and a negative count a read error. After an error bytes may hold
    // part of the file, so callers must go by the result.
    return n == 0;
}

std::u16string Wide(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// The value as read back: one pair of matching quotes around it is dropped.
std::u16string Unquote(const std::u16string& value)
{
    if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

// Needs a size of at least 1, which GetPrivateProfileStringW checks first; with 0 the subtraction
// would wrap. The result leaves out the terminator: "hello" into a buffer of 4 stores "hel" and
// returns 3.
DWORD CopyOut(const std::u16string& text, LPWSTR buffer, DWORD size)
{
    DWORD n = text.size() < size ? (DWORD)text.size() : size - 1;
    text.copy(reinterpret_cast<char16_t*>(buffer), n);
    buffer[n] = 0;
    return n;
}

// Names each followed by a terminator, then one more; a list cut short ends in two terminators
// and counts size - 2, as the system's does.
DWORD CopyList(const std::vector<std::u16string>& names, LPWSTR buffer, DWORD size)
{
    if (size < 2)
    {
        if (size == 1) buffer[0] = 0;
        return 0;
    }
    DWORD at = 0;
    for (const std::u16string& name : names)
    {
        if (at + name.size() + 1 > size - 1)
        {
            DWORD room = size - 2 - at;
            name.copy(reinterpret_cast<char16_t*>(buffer) + at, room);
            buffer[size - 2] = 0;
            buffer[size - 1] = 0;
            return size - 2;
        }
        name.copy(reinterpret_cast<char16_t*>(buffer) + at, name.size());
        at += (DWORD)name.size();
        buffer[at++] = 0;
    }
    buffer[at] = 0;
    return at;
}

// Holds an advisory lock on the file's folder while it lives: the file itself is replaced by
// each save, so only the folder stays the same object for every writer.
class FolderLock
{
public:
    // Waits until the lock is granted. Each object opens the folder anew and flock belongs to that
    // open, so two threads of one process exclude each other just as two processes do.
    explicit FolderLock(const std::string& file)
    {
        m_fd = open(win32file::Parent(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) return;
        while (flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR)
            {
                close(m_fd);
                // Makes Held() report the failure and keeps the destructor from closing the
                // descriptor a second time.
                m_fd = -1;
                return;
            }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) close(m_fd); // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace
} // namespace win32ini

DWORD WINAPI GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                                      DWORD size, LPCWSTR fileName)
{
    using namespace win32ini;
    if (!buffer || size == 0) return 0;
    std::string bytes;
    File file;
    if (fileName && fileName[0] && ReadAll(PlatformNativePath(fileName), bytes)) file = File::Parse(bytes);
    if (!section)
    {
        std::vector<std::u16string> names;
        for (const Section& s : file.sections)
            if (s.header) names.push_back(s.name);
        return CopyList(names, buffer, size);
    }
    Section* s = file.FindSection(section);
    if (s && !key)
    {
        std::vector<std::u16string> names;
        for (const Entry& e : s->entries)
            if (!e.key.empty()) names.push_back(e.key);
        return CopyList(names, buffer, size);
    }
    Entry* e = s && key ? file.FindKey(*s, key) : nullptr;
    // Quotes are dropped only on the way out; the entry keeps them, so a later write puts them
    // back into the file.
    if (e) return CopyOut(Unquote(e->value), buffer, size);
    std::u16string fallback = Wide(defaultValue);
    while (!fallback.empty() && fallback.back() == u' ')
        fallback.pop_back();
    return CopyOut(fallback, buffer, size);
}

UINT WINAPI GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName)
{
    // A marker no stored value can equal tells a missing key from an empty one.
    static const char16_t kMissing[] = u"\x1\x2missing";
    WCHAR text[64];
    GetPrivateProfileStringW(section, key, kMissing, text, 64, fileName);
    if (lstrcmpW(text, kMissing) == 0) return (UINT)defaultValue;
    // From here the text is parsed as far as it goes: "12px" gives 12, while "abc" or an empty
    // value gives 0 and not the default.
    const WCHAR* p = text;
    while (*p == u' ' || *p == u'\t')
        ++p;
    bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+') ++p;
    UINT value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        value = value * 10 + (UINT)(*p - u'0'); // wraps as the system's reader does
    // Unsigned negation wraps, so "-5" gives 0xFFFFFFFB, which reads as -5 once cast to INT.
    return negative ? 0u - value : value;
}

BOOL WINAPI WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName)
{
    using namespace win32ini;
    if (!section || !fileName || !fileName[0])
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = PlatformNativePath(fileName);
    // Taken before the read and held until return. Otherwise another writer could save between
    // this read and this commit, and its change would be overwritten.
    FolderLock lock(path);
    if (!lock.Held())
    {
        SetLastError(win32file::ErrorFromErrno(errno, path));
        return FALSE;
    }
    std::string bytes;
    bool existed = ReadAll(path, bytes);
    // A missing file is an ordinary first write and goes on with empty bytes. Any other failure
    // must stop here, or the save would replace a file whose contents were not seen.
    if (!existed && errno != ENOENT)
    {
        SetLastError(win32file::ErrorFromErrno(errno, path));
        return FALSE;
    }
    File file = File::Parse(bytes);
    if (!key)
        file.RemoveSection(section);
    else if (!value)
        file.RemoveKey(section, key);
    else
        file.Set(section, key, value);
    std::string out = file.Serialize();
    // Compares bytes, not values: a UTF-8 file is rewritten as UTF-16 even if no value changed. A
    // missing file is created even when the call only removes something.
    if (existed && out == bytes) return TRUE;
    PlatformAtomicSave save;
    if (!save.BeginNative(path)) return FALSE;
    if (!existed) save.SetFinalMode(0600);
    if (!save.Write(out.data(), out.size())) return FALSE;
    return save.Commit();
}
