// The export style file: written from the settings and the export sheet in one block, read
// into a record and a sheet of their own and taken over only whole.
#include "document/exam/esexportstyle.h"

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/core/esobject.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"

#include <cstring>
#include <vector>
#include <winsave.h>

// Opens every file written here; ReadInto compares it exactly, including case, before it reads
// anything else.
const WCHAR kExportStyleTag[] = u"ExamExportStyle";

namespace
{
// Larger files are no style file: nothing that large is read.
constexpr LONG kMaxStyleFile = 64 * 1024 * 1024;

bool Within(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Stricter than the usual test for non-zero: a 2 read from a file makes the whole style fail
// IsInRange.
bool IsFlag(int value)
{
    return value == 0 || value == 1;
}

void WriteSettings(zArchive& ar, const esExportSetting& s)
{
    // The options come before the scheme in the file.
    ar.WriteWord(s.wOptions);
    ar.WriteWord(s.wScheme);
    for (int v : {s.nFormat, s.nWidth, s.nLeft, s.nRight, s.nTop, s.nBottom, s.nDpi, s.nQuality})
        ar.WriteDWord((DWORD)v);
    ar.WriteDWord(s.dwBackground);
    for (int v : {s.bAlpha, s.bCMYK, s.bAntiAlias})
        ar.WriteDWord((DWORD)v);
}

// Must keep the field order of WriteSettings. The options and scheme words that come first there
// are read by ReadInto, because the scheme has to pass through the colour sheet.
void ReadSettings(zArchive& ar, esExportSetting& s)
{
    for (int* v : {&s.nFormat, &s.nWidth, &s.nLeft, &s.nRight, &s.nTop, &s.nBottom, &s.nDpi, &s.nQuality})
        *v = (int)ar.ReadDWord();
    s.dwBackground = ar.ReadDWord();
    for (int* v : {&s.bAlpha, &s.bCMYK, &s.bAntiAlias})
        *v = (int)ar.ReadDWord();
}

// Reads the whole file past its tag and version into the scratch record and sheet; throws the
// memory exception on damaged or cut data. 0 for another tag or an unreadable version.
int ReadInto(zArchive& ar, esExportSetting& s, esStyleSheet& scratch)
{
    zwstr tag;
    ar >> tag;
    // Both sizes leave out the terminating null: 15 units, 30 bytes. The length is compared first
    // so that memcmp cannot run past a shorter tag.
    if (tag.GetLength() != (int)(sizeof(kExportStyleTag) / sizeof(WCHAR) - 1) ||
        std::memcmp((const WCHAR*)tag, kExportStyleTag, sizeof(kExportStyleTag) - sizeof(WCHAR)) != 0)
        return 0;
    const DWORD version = ar.ReadDWord();
    if (!esObject::IsCanRead(version, 0) || !scratch.BeginSerilize(2, version)) return 0;
    // Created only once BeginSerilize has succeeded, and destroyed on each way out of the
    // function, a thrown exception included.
    esSheetPass end(&scratch);
    // From here on the reads follow the order esWriteExportStyle writes in: styles, sheet,
    // options, scheme, settings. Nothing in the data marks where one part ends, so a change on one
    // side needs the same change on the other.
    scratch.SerializeStyles(ar, version);
    scratch.Serialize(ar, 0);
    s.wOptions = ar.ReadWord();
    WORD scheme = ar.ReadWord();
    // Done after the sheet has been read, so the scheme meets the colour sheet that came with the
    // file.
    scratch.m_colorSheet.Update(scheme);
    s.wScheme = scheme;
    ReadSettings(ar, s);
    return 1;
}
} // namespace

BOOL esExportSetting::IsInRange() const
{
    // Both ends of each range are allowed. Of the options only the low four bits may be set: 0x0F
    // passes and 0x10 does not.
    return Within(nFormat, 0, 8) && Within(nWidth, 10000, 30000) && Within(nLeft, 0, 2000) &&
           Within(nRight, 0, 2000) && Within(nTop, 0, 2000) && Within(nBottom, 0, 2000) && Within(nDpi, 50, 2000) &&
           Within(nQuality, 0, 100) && (wOptions & ~0xF) == 0 && IsFlag(bAlpha) && IsFlag(bCMYK) &&
           IsFlag(bAntiAlias);
}

// On 0 the block may hold part of the data, so callers must use it only after a 1.
int esWriteExportStyle(const esExportSetting& setting, esStyleSheet& sheet, zMemory& out)
{
    if (sheet.IsCloneMode() || !sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion)) return 0;
    esSheetPass end(&sheet);
    try
    {
        // Both collecting calls come before the first byte is written, since the serializing below
        // depends on what they gather.
        sheet.m_colorSheet.CollectStyles(setting.wScheme, 1);
        sheet.CollectDocStyles(0xF0000000);
        zArchive ar(&out, 0);
        ar << zwstr(kExportStyleTag);
        ar.WriteDWord(esStyleSheet::kCurrentVersion);
        sheet.SerializeStyles(ar, esStyleSheet::kCurrentVersion);
        sheet.Serialize(ar, 0xB000FFFF);
        WriteSettings(ar, setting);
        // Closed inside the try block, so that a failure while closing also ends in 0.
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    return 1;
}

int esSaveExportStyle(const WCHAR* path, const esExportSetting& setting, esStyleSheet& sheet)
{
    if (!path) return 0;
    zMemory block;
    // The block is complete before the path is touched; when building it fails, an existing file
    // there stays as it was.
    if (!esWriteExportStyle(setting, sheet, block)) return 0;
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

int esReadExportStyle(const void* data, size_t size, esExportSetting& setting, esStyleSheet& sheet)
{
    // The upper limit also keeps the later cast of size to unsigned exact.
    if (!data || size <= 20 || size > (size_t)kMaxStyleFile || sheet.IsCloneMode()) return 0;
    esExportSetting read;
    esStyleSheet scratch(nullptr);
    try
    {
        zMemory memory;
        if (memory.Write(data, (unsigned)size) != 1) return 0;
        // Writing left the position at the end, and the archive has to start at the first byte.
        memory.Seek(0, 0);
        zArchive ar(&memory, 1);
        if (!ReadInto(ar, read, scratch)) return 0;
    }
    catch (...)
    {
        return 0;
    }
    // The last test before anything of the caller's changes. Up to here the data lives in read and
    // scratch, so each refusal above leaves setting and sheet alone.
    if (!read.IsInRange()) return 0;
    sheet = scratch;
    sheet.ShowAllPara();
    setting = read;
    return 1;
}

int esLoadExportStyle(const WCHAR* path, esExportSetting& setting, esStyleSheet& sheet)
{
    if (!path) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    const LONG length = file.GetLength();
    // Checked before allocating, with the same limits as esReadExportStyle. A negative length
    // falls under the first test and never reaches the cast to size_t.
    if (length <= 20 || length > kMaxStyleFile) return 0;
    std::vector<unsigned char> bytes((size_t)length);
    if (file.Read(bytes.data(), (unsigned)length) != 1) return 0;
    return esReadExportStyle(bytes.data(), bytes.size(), setting, sheet);
}
