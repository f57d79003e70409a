// The recent characters of the symbol dialogs.
#include "app/dialogs/text/eprecentchars.h"

#include <winsave.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"

epRecentChars& epRecentChars::Instance()
{
    static epRecentChars list;
    return list;
}

void epRecentChars::Push(WCHAR c, WORD font)
{
    if (c < 32) return;
    epRecentChar carried{c, font};
    // The new entry takes place 0 and the displaced entries move down one place each. With A, B, C
    // stored, pushing C writes C, A, B and stops at the place C came from, so nothing behind it
    // moves.
    for (int i = 0; i < kCount; ++i)
    {
        const epRecentChar moved = m_entries[i];
        m_entries[i] = carried;
        // Stop once an empty place was filled or the older occurrence was taken out.
        if (moved.ch < 32 || (moved.ch == c && moved.font == font)) return;
        carried = moved;
    }
}

int epRecentChars::GetCount() const
{
    int n = 0;
    while (n < kCount && m_entries[n].ch >= 32) ++n;
    return n;
}

epRecentChar epRecentChars::At(int i) const
{
    return i >= 0 && i < GetCount() ? m_entries[i] : epRecentChar{};
}

void epRecentChars::Clear()
{
    for (epRecentChar& e : m_entries) e = epRecentChar{};
}

std::vector<BYTE> epRecentChars::Serialize() const
{
    zMemory block;
    {
        // The archive has a scope of its own, so it is closed and destroyed before the block's
        // bytes are read below.
        zArchive ar(&block, 0);
        const int count = GetCount();
        ar.WriteInt32(count);
        // Font ids are written as names. Without a font list an empty string goes out instead, so
        // every entry still has both its fields and the count stays right.
        esFontList* fonts = esSetting::m_pFontList;
        for (int i = 0; i < count; ++i)
        {
            ar.WriteWord(m_entries[i].ch);
            ar << (fonts ? fonts->GetFontName(m_entries[i].font, 0) : zwstr());
        }
        ar.Close();
    }
    // The bytes are copied out because the block ends with this function.
    const BYTE* data = static_cast<const BYTE*>(block.GetData());
    return std::vector<BYTE>(data, data + block.GetLength());
}

BOOL epSaveRecentCharsTo(const WCHAR* path)
{
    if (!path || !*path) return FALSE;
    const std::vector<BYTE> bytes = epRecentChars::Instance().Serialize();
    return PlatformAtomicSaveFile(path, bytes.data(), bytes.size());
}

void epSaveRecentChars()
{
    const zwstr folder = epGetDataPath(u"Prodata", 1);
    // Failures are left alone: the list only helps the next choice.
    if (!folder.IsEmpty()) epSaveRecentCharsTo(folder + u"Recechrs.lst");
}
