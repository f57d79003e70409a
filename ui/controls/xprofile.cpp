// The settings store over profile.ini, and the one-time move of old registry settings.
#include "ui/controls/xprofile.h"
#include "document/core/ephost.h"

#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

// Construction fixes the path of the ini file, and every read and write then goes to that file
// through the Win32 profile calls, so the object itself holds no settings. The age is shared by
// all instances: while it is below 2, the constructor runs the registry migration, which stores
// what it finds through the same write methods. GetString, GetBinary and WriteBinary also share
// one text buffer per thread, so a pointer from GetString holds only until the next of these calls
// on that thread.
std::atomic<int> xProfile::m_nAge{0};
thread_local WCHAR xProfile::m_buffer[1024];

namespace
{

// The store's file, seeded from the data folder's copy when it does not exist yet.
zwstr ProfilePath()
{
    std::string folder = PlatformUserConfigFolder();
    if (folder.empty()) return zwstr();
    std::string file = folder + "/profile.ini";
    struct stat st;
    // lstat does not follow links, so a profile.ini that is a dangling symbolic link counts as
    // present and is not seeded.
    if (lstat(file.c_str(), &st) != 0)
    {
        zwstr data = epGetDataPath(u"Prodata", 1);
        if (!data.IsEmpty())
        {
            std::string seed = PlatformNativePath(data + u"profile.ini");
            // The result is ignored: without a seed the path is still returned, and reads fall
            // back to their defaults.
            PlatformAtomicSaveFile(PlatformWidePath(file).c_str(),
                                   [&](PlatformAtomicSave& save)
                                   {
                                       FILE* in = fopen(seed.c_str(), "rbe");
                                       if (!in)
                                       {
                                           SetLastError(ERROR_FILE_NOT_FOUND);
                                           return FALSE;
                                       }
                                       save.SetFinalMode(0600);
                                       char chunk[8192];
                                       size_t n;
                                       BOOL ok = TRUE;
                                       while (ok && (n = fread(chunk, 1, sizeof(chunk), in)) > 0)
                                           ok = save.Write(chunk, n);
                                       fclose(in);
                                       return ok;
                                   });
        }
    }
    return zwstr(PlatformWidePath(file).c_str());
}

std::mutex g_migration;

const WCHAR* const kOldSettings = u"SOFTWARE\\Tessaly\\Varnica\\Settings";
const WCHAR* const kOldKeys[] = {
    u"bandQ",
    u"SOFTWARE\\Tessaly\\Varnica\\Options",
    u"SOFTWARE\\Tessaly\\Varnica\\Setting",
    u"SOFTWARE\\Tessaly\\Varnica\\Settings",
    u"SOFTWARE\\Tessaly\\Varnica\\Setting_UNICODE",
};

} // namespace

xProfile::xProfile() : m_path(ProfilePath())
{
    // Must come after m_path is set, since the migration reads and writes through it. This test
    // avoids the lock once the age is 2.
    if (m_nAge < 2) CheckOldSettings();
}

UINT xProfile::GetInt(const WCHAR* section, const WCHAR* key, int defaultValue)
{
    return GetPrivateProfileIntW(section, key, defaultValue, m_path);
}

const WCHAR* xProfile::GetString(const WCHAR* section, const WCHAR* key, const WCHAR* defaultValue)
{
    // Text beyond 259 characters is cut, although the buffer is larger.
    GetPrivateProfileStringW(section, key, defaultValue, m_buffer, 260, m_path);
    return m_buffer;
}

BOOL xProfile::GetBinary(const WCHAR* section, const WCHAR* key, BYTE** data, UINT* size)
{
    // A missing key and a stored empty block both give 0 letters and so fail. On failure the
    // outputs stay untouched.
    DWORD letters = GetPrivateProfileStringW(section, key, u"", m_buffer, 1024, m_path);
    if (letters == 0 || !data || !size) return 0;
    // Only what WriteBinary writes is decoded: an odd count or another letter is damage.
    if (letters % 2) return 0;
    for (DWORD i = 0; i < letters; ++i)
        if (m_buffer[i] < u'A' || m_buffer[i] > u'P') return 0;
    UINT count = letters / 2;
    // The caller owns the array and frees it with delete[]. The extra zero byte is not counted in
    // the size.
    BYTE* bytes = new BYTE[count + 1];
    // Low half first: "KD" gives 10 | 3 << 4, which is 0x3A.
    for (UINT i = 0; i < count; ++i)
        bytes[i] = (BYTE)((m_buffer[2 * i] - u'A') | (m_buffer[2 * i + 1] - u'A') << 4);
    bytes[count] = 0;
    *data = bytes;
    *size = count;
    return 1;
}

BOOL xProfile::WriteInt(const WCHAR* section, const WCHAR* key, int value)
{
    std::u16string text = PlatformFromUtf8(std::to_string(value));
    return WritePrivateProfileStringW(section, key, text.c_str(), m_path);
}

BOOL xProfile::WriteString(const WCHAR* section, const WCHAR* key, const WCHAR* text)
{
    return WritePrivateProfileStringW(section, key, text, m_path);
}

BOOL xProfile::WriteBinary(const WCHAR* section, const WCHAR* key, BYTE* data, UINT size)
{
    // 511 bytes make 1022 letters plus the zero, which fits the 1024 buffer; 512 would need 1025.
    if (size > 511 || (!data && size)) return 0;
    for (UINT i = 0; i < size; ++i)
    {
        m_buffer[2 * i] = (WCHAR)(u'A' + (data[i] & 0x0F));
        m_buffer[2 * i + 1] = (WCHAR)(u'A' + (data[i] >> 4));
    }
    m_buffer[2 * size] = 0;
    return WriteString(section, key, m_buffer);
}

void xProfile::CheckOldSettings()
{
    // One migration at a time; a second profile built meanwhile finds the age already 2.
    std::lock_guard<std::mutex> hold(g_migration);
    if (m_nAge >= 2) return;
    // A missing marker reads as 0, the only age at which registry values are copied.
    m_nAge = (int)GetInt(u"PLUMERA", u"INIARG", 0);
    if (m_nAge == 2) return;
    HKEY key = nullptr;
    if (m_nAge == 0 && RegOpenKeyExW(HKEY_CURRENT_USER, kOldSettings, 0, KEY_READ, &key) == ERROR_SUCCESS)
    {
        WCHAR name[260];
        BYTE data[260];
        for (DWORD index = 0;; ++index)
        {
            // Reset on each round, because the call overwrites both sizes with the actual lengths.
            DWORD nameChars = 260, bytes = 260, type = 0;
            if (RegEnumValueW(key, index, name, &nameChars, nullptr, &type, data, &bytes) != ERROR_SUCCESS) break;
            // The bytes are joined lowest first: 2C 01 00 00 becomes 300.
            if (type == REG_DWORD && bytes >= 4)
                WriteInt(u"Settings", name, (int)(data[0] | data[1] << 8 | data[2] << 16 | (DWORD)data[3] << 24));
            else if (type == REG_SZ)
            {
                // Registry text may lack its final zero; the string supplies one.
                std::u16string text(bytes / 2, u'\0');
                memcpy(text.data(), data, text.size() * 2);
                WriteString(u"Settings", name, text.c_str()); // up to its first zero
            }
            else if (type == REG_BINARY)
                WriteBinary(u"Settings", name, data, bytes);
        }
        RegCloseKey(key);
    }
    // Keys with sub-keys are refused by the platform and stay.
    for (const WCHAR* old : kOldKeys)
        RegDeleteKeyW(HKEY_CURRENT_USER, old);
    // Written after the copying, so a run interrupted earlier starts again next time.
    WriteInt(u"PLUMERA", u"INIARG", 2);
    m_nAge = 2;
}
