// Label schemes and their file.
#include "app/dialogs/function/eplabelscheme.h"

#include <winsave.h>

#include <algorithm>
#include <cstring>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zmemoryarchive.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"

namespace
{
// Keeps the program's label schemes and moves them between memory and their file. ReadSchemeFile
// opens the file as an archive for ReadFrom, which fills each scheme through epLabelScheme::Read;
// WriteSchemeFile serialises with WriteTo into a memory block and saves that block. The loaded,
// damaged and modified flags tie the two together: a failed read makes the next write copy the
// file aside first. The list owns its schemes, so the raw pointers it hands out last only until
// the scheme is removed or the list is cleared or read again.
const WCHAR kSchemeFile[] = u"Sting1.dat";
const WCHAR kSchemeBackup[] = u".bak";
// Fixed texts in every language.
const WCHAR kLoadFailed[] = u"Load Faild";
const WCHAR kWriteFailed[] = u"Write Faild";

// One archive string within the cap; the memory exception otherwise.
zwstr SchemeString(zStream& in)
{
    // A string opens with the byte FF and the word FFFE, followed by a length that widens on
    // demand: a byte, or FF and a word, or FF, FFFF and a DWORD. A length of 300 is held as FF and
    // the word 012C.
    if (in.ReadByte() != 0xFF || in.ReadWord() != 0xFFFE) zApiThrowMemoryException();
    DWORD length = in.ReadByte();
    if (length == 0xFF)
    {
        length = in.ReadWord();
        if (length == 0xFFFF) length = in.ReadDWord();
    }
    // Tested before the buffer is allocated, so that a damaged length cannot ask for gigabytes.
    if (length > (DWORD)epLabelSchemeList::kMaxString) zApiThrowMemoryException();
    // At least one unit, so that data() is a usable pointer for an empty string too.
    std::vector<WCHAR> units(length ? length : 1);
    for (DWORD i = 0; i < length; i++) units[i] = in.ReadWord();
    return zwstr(units.data(), (int)length);
}
} // namespace

void epLabelScheme::Reset()
{
    m_strName = zwstr();
    m_strFontName = zwstr(u"Times New Roman");
    m_nSize = 1050;
    m_dwFlags = 0;
    m_crColor = 0xFF01;
    m_crBack = 0xFF02;
    m_nMargin = 200;
    std::memset(m_symbols, 0, sizeof m_symbols);
}

void epLabelScheme::CopyFrom(const epLabelScheme& other)
{
    // memcpy on overlapping memory is undefined, so copying a scheme onto itself must stop here.
    if (&other == this) return;
    m_strName = other.m_strName;
    m_strFontName = other.m_strFontName;
    m_nSize = other.m_nSize;
    m_dwFlags = other.m_dwFlags;
    m_crColor = other.m_crColor;
    m_crBack = other.m_crBack;
    m_nMargin = other.m_nMargin;
    std::memcpy(m_symbols, other.m_symbols, sizeof m_symbols);
}

bool epLabelScheme::SameSettings(const epLabelScheme& other) const
{
    return m_strFontName.CompareNoCase(other.m_strFontName.GetString()) == 0 && m_crColor == other.m_crColor &&
           m_crBack == other.m_crBack && m_dwFlags == other.m_dwFlags && m_nMargin == other.m_nMargin &&
           m_nSize == other.m_nSize;
}

void epLabelScheme::Write(zStream& out) const
{
    // Order and widths must match Read, and kMinRecord counts the same bytes: 1 + 4 + 4 + 20 + 60
    // = 89. A change here has to be made in all three.
    out << (BYTE)1 << m_strName << m_strFontName << m_nSize << (DWORD)m_dwFlags << (DWORD)m_crColor
        << (DWORD)m_crBack << m_nMargin;
    for (WORD unit : m_symbols) out.WriteWord(unit);
}

void epLabelScheme::Read(zStream& in)
{
    // The value is not examined, so a record of any version is read with this one layout.
    in.ReadByte(); // the version
    m_strName = SchemeString(in);
    m_strFontName = SchemeString(in);
    m_nSize = in.ReadInt32();
    m_dwFlags = in.ReadDWord();
    m_crColor = esColorSet::NormalEpColor(in.ReadDWord());
    m_crBack = esColorSet::NormalEpColor(in.ReadDWord());
    m_nMargin = in.ReadInt32();
    for (WORD& unit : m_symbols) unit = in.ReadWord();
}

epLabelSchemeList& epLabelSchemeList::Get()
{
    static epLabelSchemeList list;
    return list;
}

epLabelScheme& epLabelSchemeList::Working()
{
    static epLabelScheme working;
    return working;
}

epLabelScheme* epLabelSchemeList::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_schemes[(size_t)i].get() : nullptr;
}

epLabelScheme* epLabelSchemeList::Find(const WCHAR* name) const
{
    // A null name looks for the empty name. Append accepts duplicates, and the earliest match wins
    // here.
    for (const auto& s : m_schemes)
        if (s->m_strName.CompareNoCase(name ? name : u"") == 0) return s.get();
    return nullptr;
}

int epLabelSchemeList::IndexOf(const epLabelScheme* scheme) const
{
    for (int i = 0; i < GetCount(); i++)
        if (m_schemes[(size_t)i].get() == scheme) return i;
    return -1;
}

epLabelScheme* epLabelSchemeList::Append(std::unique_ptr<epLabelScheme> scheme)
{
    if (!scheme) return nullptr;
    m_schemes.push_back(std::move(scheme));
    return m_schemes.back().get();
}

void epLabelSchemeList::Remove(epLabelScheme* scheme)
{
    const int i = IndexOf(scheme);
    if (i < 0) return;
    // The name is compared before the erase, which destroys the scheme and leaves the caller's
    // pointer dangling.
    if (scheme->m_strName.CompareNoCase(m_strActive.GetString()) == 0) m_strActive = zwstr();
    m_schemes.erase(m_schemes.begin() + i);
}

BOOL epLabelSchemeList::ReadFrom(zArchive& in)
{
    RemoveAll();
    try
    {
        m_strActive = SchemeString(in);
        const DWORD count = in.ReadDWord();
        // No more records than the bytes left can hold; a count beyond them is damage.
        const unsigned size = in.GetBufferSize(), at = (unsigned)std::max<LONG>(in.GetPosition(), 0);
        const unsigned left = size > at ? size - at : 0;
        // With 200 bytes left and a count of 5, 200 / 89 allows 2 records; those are read and the
        // result is FALSE.
        const DWORD possible = std::min<DWORD>(count, left / kMinRecord);
        for (DWORD i = 0; i < possible; i++)
        {
            // Held until whole: a record cut short throws past it.
            auto scheme = std::make_unique<epLabelScheme>();
            scheme->Read(in);
            Append(std::move(scheme));
        }
        return possible == count ? TRUE : FALSE;
    }
    catch (int)
    {
        // Schemes appended before the exception stay; the one being read is freed by its
        // unique_ptr.
        return FALSE;
    }
}

void epLabelSchemeList::WriteTo(zStream& out) const
{
    out << m_strActive << (DWORD)m_schemes.size();
    for (const auto& s : m_schemes) s->Write(out);
}

zwstr epLabelSchemeList::GetFilePath()
{
    const zwstr folder = epGetDataPath(u"Data", 1);
    if (folder.IsEmpty()) return zwstr();
    return folder + kSchemeFile;
}

void epLabelSchemeList::ReadSchemeFile()
{
    if (m_bLoaded) return;
    const zwstr path = GetFilePath();
    // Returning before m_bLoaded is set means that a missing file is looked for again on the next
    // call.
    if (path.IsEmpty() || !epFileExist(path, 0)) return;
    // Set ahead of the read, so that a damaged file is not read and reported again at every call.
    m_bLoaded = TRUE;
    zFile file;
    BOOL whole = FALSE;
    if (file.Open(path, zFile::modeRead, 1))
    {
        zArchive in(&file, 1);
        whole = ReadFrom(in);
    }
    if (whole) return;
    // Also reached when the file exists but cannot be opened.
    m_bDamaged = TRUE;
    esMsgBox(kLoadFailed, MB_ICONINFORMATION);
}

void epLabelSchemeList::WriteSchemeFile()
{
    const zwstr path = GetFilePath();
    if (path.IsEmpty()) return;
    if (m_bDamaged && epFileExist(path, 0))
    {
        // The damaged file's unread rest is kept beside it; without that copy it stays as it is.
        if (!::CopyFileW(path, path + kSchemeBackup, FALSE))
        {
            esMsgBox(kWriteFailed, MB_ICONINFORMATION);
            return;
        }
    }
    // Cleared once the copy exists, even if the save below fails; otherwise a later write would
    // replace the backup with the rewritten file.
    m_bDamaged = FALSE;
    zMemory block;
    // The whole list is serialised before the file is touched, and m_bModified stays as it was on
    // either failure.
    if (!zWriteToMemory(block, [this](zArchive& out) { WriteTo(out); }) ||
        !PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()))
    {
        esMsgBox(kWriteFailed, MB_ICONINFORMATION);
        return;
    }
    m_bModified = FALSE;
    // The file now holds the list: a later read would only replace the schemes in use.
    m_bLoaded = TRUE;
}
