#pragma once
// The ten characters last chosen in the symbol dialogs of the process, most recent first, each
// with the font it was chosen in. An entry whose character is below 32 ends the list. The list
// starts empty with the program and is written to "Prodata/Recechrs.lst" at exit; it is never
// read back. User-interface thread only.
#include <windows.h>

#include <vector>

#include "base/zstring.h"

struct epRecentChar
{
    WCHAR ch = 0;
    WORD font = 0;
    bool operator==(const epRecentChar&) const = default;
};

class epRecentChars
{
public:
    static constexpr int kCount = 10;

    // The list of the process.
    static epRecentChars& Instance();

    // Puts (c, font) in front; an older equal entry moves up from its place (no second entry), and
    // the tenth falls out. Characters below 32 are refused.
    void Push(WCHAR c, WORD font);
    // The leading entries whose character is 32 or above.
    int GetCount() const;
    // Entry i (an empty one past the count).
    epRecentChar At(int i) const;
    void Clear();

    // The file's bytes: the count (32-bit), then per entry the character (16 bits) and its font's
    // face name in the archive's string form.
    std::vector<BYTE> Serialize() const;

private:
    epRecentChar m_entries[kCount];
};

// Writes the list into the file (replaced as a whole); FALSE when it could not be written.
BOOL epSaveRecentCharsTo(const WCHAR* path);
// At exit: the list into "Recechrs.lst" of the data folder; nothing without one.
void epSaveRecentChars();
