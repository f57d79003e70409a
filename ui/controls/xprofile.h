#pragma once
// The program's settings store: typed values by section and key in one INI file,
// "profile.ini" in the user's configuration folder ($XDG_CONFIG_HOME/plumera, 0700; the file
// 0600), never in the program's folder. When that file is missing, a "profile.ini" in the data
// folder "Prodata" seeds it once (an installation's defaults).
//
// Callers build a temporary xProfile wherever they need a setting. The first one built in a
// process moves the settings of older versions out of the registry into the file, once.
//
// Byte arrays are stored as letters 'A' to 'P', two per byte, the low four bits first (12 AB is
// "CBLK"). Text returned by GetString lives in a buffer of the calling thread, valid until that
// thread's next GetString, GetBinary or WriteBinary; copy it to keep it.
#include <windows.h>
#include <atomic>
#include "base/zstring.h"

class xProfile
{
public:
    xProfile();
    xProfile(const xProfile&) = default;
    xProfile& operator=(const xProfile&) = default;

    // The platform's integer reading of the value; the default when the key is missing.
    UINT GetInt(const WCHAR* section, const WCHAR* key, int defaultValue);
    // At most 259 characters of the value (or of the default when the key is missing).
    const WCHAR* GetString(const WCHAR* section, const WCHAR* key, const WCHAR* defaultValue);
    // 1 and a new array (delete[] it) of the decoded bytes; 0 and nothing allocated when the
    // key is missing or empty, or its letters are not pairs of 'A' to 'P'.
    BOOL GetBinary(const WCHAR* section, const WCHAR* key, BYTE** data, UINT* size);
    BOOL WriteInt(const WCHAR* section, const WCHAR* key, int value);
    BOOL WriteString(const WCHAR* section, const WCHAR* key, const WCHAR* text);
    // At most 511 bytes (1022 letters fill the buffer); 0 and nothing written for more.
    BOOL WriteBinary(const WCHAR* section, const WCHAR* key, BYTE* data, UINT size);

    const zwstr& GetPath() const { return m_path; }

    // The settings age last read from the file (2 is current); 0 at process start.
    static std::atomic<int> m_nAge;
    // Each thread has its own: settings are also read on worker threads.
    static thread_local WCHAR m_buffer[1024];

protected:
    // Copies the old version's registry settings into the file and deletes the old keys.
    void CheckOldSettings();

private:
    zwstr m_path;
};
