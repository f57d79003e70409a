#include "base/zzip.h"
#include "base/zencoder.h"
#include "base/zlist.h"
#include <windows.h>
#include <zip.h>
#include <cstdio>
#include <cstring>

static_assert(sizeof(zip_stat_t) <= 64, "the entry record holds libzip's statistics");

zwstr zipArchive::m_str_last_error;

namespace
{
void LogLine(const std::string& text)
{
    PlatformDiagnostic("zip", "%s", text.c_str());
}

std::string ToUtf8(const WCHAR* text)
{
    return text ? zEncoder::UnicodeToUtf8(text) : std::string();
}

zwstr FromUtf8(const char* text)
{
    std::u16string w = zEncoder::Utf8ToUnicode(text ? text : "");
    return zwstr(w.data(), (int)w.size());
}

template <class C> int SafeName(const C* name)
{
    if (!name || !name[0]) return 0;
    if (name[0] == '/' || name[0] == '\\') return 0;
    // A drive ("C:") makes the name absolute on Windows-style paths.
    if (name[1] == ':') return 0;
    const C* part = name;
    for (const C* p = name;; ++p)
    {
        if (*p == 0 || *p == '/' || *p == '\\')
        {
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return 0;
            if (*p == 0) break;
            part = p + 1;
        }
    }
    return 1;
}
} // namespace

// ---------------------------------------------------------------- zipArchive

zipArchive::zipArchive(const WCHAR* path)
    : m_strFileName(path), m_pZip(nullptr), m_binaries(std::make_unique<zDataList>()),
      m_texts(std::make_unique<zStringList>()), m_bModified(0)
{
}

zipArchive::~zipArchive()
{
    if (m_pZip) Discard();
    ReleaseKeptData();
}

int zipArchive::IsSafeEntryName(const WCHAR* name)
{
    return SafeName(name);
}

int zipArchive::IsSafeEntryName(const char* utf8Name)
{
    return SafeName(utf8Name);
}

int zipArchive::Open()
{
    if (!m_pZip)
    {
        std::string path = PlatformNativePath(m_strFileName.GetString());
        int error = 0;
        m_pZip = zip_open(path.c_str(), 0, &error);
        m_bModified = 0;
    }
    return m_pZip != nullptr;
}

int zipArchive::Create()
{
    if (!m_pZip)
    {
        std::string path = PlatformNativePath(m_strFileName.GetString());
        int error = 0;
        m_pZip = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
        m_bModified = 0;
    }
    return m_pZip != nullptr;
}

int zipArchive::Close()
{
    if (!m_pZip) return 1;
    if (zip_close(m_pZip) != 0) return 0;
    m_pZip = nullptr;
    m_bModified = 0;
    return 1;
}

void zipArchive::Discard()
{
    if (m_pZip)
    {
        if (m_bModified) LogLine("discarding unsaved changes to " + ToUtf8(m_strFileName.GetString()));
        zip_discard(m_pZip);
        m_pZip = nullptr;
    }
    m_bModified = 0;
    ReleaseKeptData();
}

void zipArchive::ReleaseKeptData()
{
    if (m_binaries) m_binaries->RemoveAllItems();
    if (m_texts) m_texts->RemoveAllItems();
}

int zipArchive::GetFileCount() const
{
    if (!m_pZip) return -1;
    return (int)zip_get_num_entries(m_pZip, 0);
}

int zipArchive::EnumEntries(std::function<void(const WCHAR*)> fn) const
{
    if (!m_pZip) return 0;
    zip_int64_t count = zip_get_num_entries(m_pZip, 0);
    if (count <= 0) return 0;
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_pZip, (zip_uint64_t)i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
            continue;
        if (!IsSafeEntryName(st.name))
        {
            LogLine(std::string("refusing entry name \"") + st.name + "\" in " +
                    ToUtf8(m_strFileName.GetString()));
            continue;
        }
        zwstr name = FromUtf8(st.name);
        if (fn) fn(name.GetString());
    }
    return 1;
}

const zwstr& zipArchive::GetZipLastError()
{
    return m_str_last_error;
}

void zipArchive::SetZipLastError(const zwstr& text, zip* archive)
{
    const char* detail = nullptr;
    if (archive)
    {
        zip_error_t* error = zip_get_error(archive);
        if (error && zip_error_code_zip(error) != ZIP_ER_OK) detail = zip_error_strerror(error);
    }
    if (!detail)
    {
        m_str_last_error = text;
        return;
    }
    zwstr message(text);
    message << u" : " << FromUtf8(detail);
    m_str_last_error = message;
}

int zipArchive::AddDir(const WCHAR* name)
{
    if (!m_pZip) return 0;
    std::string utf8 = ToUtf8(name);
    if (!IsSafeEntryName(utf8.c_str()))
    {
        LogLine("refusing to add the folder \"" + utf8 + "\"");
        return 0;
    }
    if (zip_dir_add(m_pZip, utf8.c_str(), ZIP_FL_ENC_UTF_8) < 0) return 0;
    MarkModified();
    return 1;
}

int zipArchive::AddTextFile(const WCHAR* name, const WCHAR* text)
{
    static const WCHAR kFailure[] = u"error adding text file";
    m_str_last_error.Empty();
    if (!m_pZip)
    {
        SetZipLastError(kFailure, nullptr);
        return 0;
    }
    std::string content = ToUtf8(text);
    if (content.empty()) return 0;
    std::string utf8 = ToUtf8(name);
    if (!IsSafeEntryName(utf8.c_str()))
    {
        SetZipLastError(zwstr(kFailure) << u" : unsafe entry name", nullptr);
        return 0;
    }
    // libzip reads the bytes when the archive is written, so they are kept until then.
    zStringItem* item = m_texts->Add(content);
    zip_source_t* source = zip_source_buffer(m_pZip, item->data(), (zip_uint64_t)item->length(), 0);
    if (!source)
    {
        SetZipLastError(kFailure, m_pZip);
        m_texts->Remove(item);
        return 0;
    }
    if (zip_file_add(m_pZip, utf8.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
    {
        zip_source_free(source);
        SetZipLastError(kFailure, m_pZip);
        m_texts->Remove(item);
        return 0;
    }
    MarkModified();
    return 1;
}

int zipArchive::AddBinaryFile(const WCHAR* name, const void* data, int size)
{
    static const WCHAR kFailure[] = u"error adding binary file";
    m_str_last_error.Empty();
    if (!m_pZip)
    {
        SetZipLastError(kFailure, nullptr);
        return 0;
    }
    if (size <= 0 || !data) return 0;
    std::string utf8 = ToUtf8(name);
    if (!IsSafeEntryName(utf8.c_str()))
    {
        SetZipLastError(zwstr(kFailure) << u" : unsafe entry name", nullptr);
        return 0;
    }
    zDataItem* item = m_binaries->Add(data, size);
    zip_source_t* source = zip_source_buffer(m_pZip, item->buffer(), item->length(), 0);
    if (!source)
    {
        SetZipLastError(kFailure, m_pZip);
        m_binaries->Remove(item);
        return 0;
    }
    if (zip_file_add(m_pZip, utf8.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
    {
        zip_source_free(source);
        SetZipLastError(kFailure, m_pZip);
        m_binaries->Remove(item);
        return 0;
    }
    MarkModified();
    return 1;
}

// ---------------------------------------------------------------- zipFileItem

void zipFileItem::Init(zipArchive* archive)
{
    m_pZip = nullptr;
    m_pFile = nullptr;
    m_pArchive = archive;
    std::memset(m_stat, 0, sizeof(m_stat));
    if (archive && archive->m_pZip) zip_stat_init(reinterpret_cast<zip_stat_t*>(m_stat));
}

zipFileItem::zipFileItem(zipArchive* archive, int index)
{
    Init(archive);
    if (!archive || !archive->m_pZip || index < 0) return;
    zip_stat_t* st = reinterpret_cast<zip_stat_t*>(m_stat);
    if (zip_stat_index(archive->m_pZip, (zip_uint64_t)index, ZIP_FL_ENC_RAW, st) == 0)
    {
        m_pZip = archive->m_pZip;
        if ((st->valid & ZIP_STAT_NAME) && st->name) m_name = st->name;
    }
}

zipFileItem::zipFileItem(zipArchive* archive, const WCHAR* name)
{
    Init(archive);
    if (!archive || !archive->m_pZip || !name) return;
    std::string utf8 = ToUtf8(name);
    if (utf8.empty()) return;
    zip_stat_t* st = reinterpret_cast<zip_stat_t*>(m_stat);
    if (zip_stat(archive->m_pZip, utf8.c_str(), ZIP_FL_ENC_RAW, st) == 0)
    {
        m_pZip = archive->m_pZip;
        if ((st->valid & ZIP_STAT_NAME) && st->name) m_name = st->name;
    }
}

zipFileItem::~zipFileItem()
{
    Close();
}

zip* zipFileItem::Handle() const
{
    return m_pZip && m_pArchive && m_pArchive->m_pZip == m_pZip ? m_pZip : nullptr;
}

int zipFileItem::Exist() const
{
    return m_pZip != nullptr;
}

LONG zipFileItem::GetLength() const
{
    const zip_stat_t* st = reinterpret_cast<const zip_stat_t*>(m_stat);
    if (!m_pZip || !(st->valid & ZIP_STAT_SIZE)) return 0;
    return st->size > 0x7FFFFFFF ? 0x7FFFFFFF : (LONG)st->size;
}

zwstr zipFileItem::GetFileName() const
{
    if (m_name.empty()) return zwstr();
    return FromUtf8(m_name.c_str());
}

int zipFileItem::Open()
{
    zip* za = Handle();
    if (!za) return 0;
    if (!m_pFile) m_pFile = zip_fopen_index(za, reinterpret_cast<const zip_stat_t*>(m_stat)->index, 0);
    return m_pFile != nullptr;
}

int zipFileItem::Close()
{
    if (m_pFile)
    {
        // An entry left open when its archive closed went with the archive.
        if (Handle()) zip_fclose(m_pFile);
        m_pFile = nullptr;
    }
    return 1;
}

int zipFileItem::Read(void* buffer, unsigned int n)
{
    if (!m_pFile || !Handle() || (!buffer && n)) return 0;
    unsigned char* p = static_cast<unsigned char*>(buffer);
    unsigned int total = 0;
    while (total < n)
    {
        zip_int64_t got = zip_fread(m_pFile, p + total, n - total);
        if (got <= 0) break;
        total += (unsigned int)got;
    }
    return total == n;
}

int zipFileItem::Read(void* buffer, int size)
{
    if (!buffer || !Exist()) return 0;
    LONG length = GetLength();
    if (size < length) return 0;
    int opened = 0;
    if (!m_pFile)
    {
        if (!Open()) return 0;
        opened = 1;
    }
    int ok = Read(buffer, (unsigned int)length);
    if (opened) Close();
    return ok;
}

int zipFileItem::Load(zMemory& memory)
{
    if (!Handle()) return 0;
    int opened = 0;
    if (!m_pFile)
    {
        if (!Open()) return 0;
        opened = 1;
    }
    const zip_stat_t* st = reinterpret_cast<const zip_stat_t*>(m_stat);
    zip_uint64_t expected = (st->valid & ZIP_STAT_SIZE) ? st->size : 0;
    int ok = 0;
    if (expected <= (zip_uint64_t)MaxLoadSize)
    {
        // The recorded size may lie: the block grows with the bytes that actually arrive.
        unsigned int want = (unsigned int)expected;
        unsigned int room = want < 65536 ? want : 65536;
        unsigned char* data = memory.GetBuffer(room + 2);
        unsigned int total = 0;
        while (total < want)
        {
            if (total == room)
            {
                room = room > want / 2 ? want : room * 2;
                data = memory.GetBuffer(room + 2);
            }
            zip_int64_t got = zip_fread(m_pFile, data + total, room - total);
            if (got <= 0) break;
            total += (unsigned int)got;
        }
        ok = total == want;
        data[total] = 0;
        data[total + 1] = 0;
        memory.SetSize(total);
        memory.Seek(0, 0);
    }
    if (opened) Close();
    return ok;
}

int zipFileItem::Seek(LONG offset, z_seek origin)
{
    if (!m_pFile || !Handle()) return 0;
    int whence;
    switch (origin)
    {
    case 0:
        whence = SEEK_SET;
        break;
    case 1:
        whence = SEEK_CUR;
        break;
    case 2:
        whence = SEEK_END;
        break;
    default:
        return 0;
    }
    return zip_fseek(m_pFile, offset, whence) == 0;
}

int zipFileItem::Delete()
{
    zip* za = Handle();
    if (!za) return 0;
    if (zip_delete(za, reinterpret_cast<const zip_stat_t*>(m_stat)->index) != 0) return 0;
    m_pArchive->MarkModified();
    return 1;
}
