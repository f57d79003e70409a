// The favourite colours and brushes: adding entries, and the two files that keep them.
#include "app/dialogs/shape/epfavoritestyles.h"

#include <winsave.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/esbrushinfo.h"
#include "document/core/ephost.h"

epFavoritePenStyles epFavoritePenStyles_;
epFavoriteBrushStyles epFavoriteBrushStyles_;

namespace
{
constexpr DWORD kFavouritesTag = 0x02000432;
// What a full colour list keeps before taking a new colour.
constexpr int kColoursKeptWhenFull = 18;

// Reads the tag and the count; -1 for another tag or a count outside 0..limit.
int FavouritesCount(zArchive& ar, int limit)
{
    if (ar.ReadDWord() != kFavouritesTag) return -1;
    const int count = ar.ReadInt32();
    return count >= 0 && count <= limit ? count : -1;
}

// Reads a whole valid file of the folder: `read` takes the entries (count of them, up to the
// limit) and may throw on a short file; another tag, a larger count or a missing file read
// nothing.
void LoadFavouritesFile(const zwstr& folder, const WCHAR* name, int limit,
                        const std::function<void(zArchive&, int)>& read)
{
    if (folder.IsEmpty()) return;
    const zwstr path = folder + name;
    if (!epFileExist(path.GetString(), 0)) return;
    try
    {
        zFile file(path.GetString(), zFile::modeRead, 1);
        if (!file.IsOpen()) return;
        zArchive ar(&file, 1);
        const int count = FavouritesCount(ar, limit);
        if (count >= 0) read(ar, count);
    }
    catch (...)
    {
        // A short or damaged file leaves the list as it was.
    }
}

// The whole file's bytes replace the old file in one step; a folder without write permission
// or a full disk leaves the old file.
void SaveFavouritesFile(const zwstr& path, const std::function<void(zArchive&)>& write)
{
    try
    {
        zMemory block;
        zArchive ar(&block, 0);
        write(ar);
        ar.Close();
        PlatformAtomicSaveFile(path.GetString(), block.GetData(), (size_t)block.GetLength());
    }
    catch (...)
    {
        // An entry that cannot be written keeps the old file.
    }
}
} // namespace

void epFavoritePenStyles::AddColor(DWORD colour)
{
    if (colour == 0) return;
    DWORD* end = m_colors + m_nCount;
    DWORD* found = std::find(m_colors, end, colour);
    if (found != end)
    {
        std::rotate(found, found + 1, end);
        return;
    }
    if (m_nCount > kColoursKeptWhenFull)
    {
        // The oldest go: the entries from the second on move down.
        std::copy(m_colors + (m_nCount - kColoursKeptWhenFull), end, m_colors);
        m_nCount = kColoursKeptWhenFull;
    }
    m_colors[m_nCount++] = colour;
}

void epFavoritePenStyles::Load(const zwstr& folder)
{
    LoadFavouritesFile(folder, FileName(), kFileLimit, [this](zArchive& ar, int count) {
        DWORD colours[kFileLimit] = {};
        for (int i = 0; i < count; ++i)
            colours[i] = ar.ReadDWord();
        std::copy(colours, colours + kFileLimit, m_colors);
        m_nCount = count;
    });
}

void epFavoritePenStyles::Save(const zwstr& folder) const
{
    if (folder.IsEmpty()) return;
    SaveFavouritesFile(folder + FileName(), [this](zArchive& ar) {
        ar << (unsigned int)kFavouritesTag << m_nCount;
        for (int i = 0; i < m_nCount; ++i)
            ar << (unsigned int)m_colors[i];
    });
}

epFavoriteBrushStyles::~epFavoriteBrushStyles()
{
    for (esBrushInfo* brush : m_brushes)
        delete brush;
}

void epFavoriteBrushStyles::AddBrush(const esBrushInfo& brush)
{
    if (brush.m_byType == 0) return;
    if (m_nCount > 0 && m_brushes[m_nCount - 1]->IsEqual(&brush)) return;
    int slot = -1;
    for (int i = 0; i < m_nCount; ++i)
        if (m_brushes[i]->IsEqual(&brush)) slot = i;
    if (slot < 0 && m_nCount >= kAddLimit) slot = 0; // the oldest goes
    if (slot >= 0)
    {
        // The entry's object moves to the end and takes the copy.
        std::rotate(m_brushes + slot, m_brushes + slot + 1, m_brushes + m_nCount);
        brush.CopyTo(m_brushes[m_nCount - 1]);
        return;
    }
    if (!m_brushes[m_nCount]) m_brushes[m_nCount] = new esBrushInfo();
    brush.CopyTo(m_brushes[m_nCount]);
    ++m_nCount;
}

void epFavoriteBrushStyles::Load(const zwstr& folder)
{
    LoadFavouritesFile(folder, FileName(), kFileLimit, [this](zArchive& ar, int count) {
        std::unique_ptr<esBrushInfo> read[kFileLimit];
        for (int i = 0; i < count; ++i)
        {
            read[i] = std::make_unique<esBrushInfo>();
            // A record of another version reads as an empty brush; the next one follows.
            read[i]->Serialize(ar);
        }
        for (int i = 0; i < kFileLimit; ++i)
        {
            delete m_brushes[i];
            m_brushes[i] = read[i].release();
        }
        m_nCount = count;
    });
}

void epFavoriteBrushStyles::Save(const zwstr& folder) const
{
    if (folder.IsEmpty()) return;
    SaveFavouritesFile(folder + FileName(), [this](zArchive& ar) {
        ar << (unsigned int)kFavouritesTag << m_nCount;
        for (int i = 0; i < m_nCount; ++i)
            m_brushes[i]->Serialize(ar);
    });
}
