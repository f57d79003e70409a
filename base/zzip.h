#pragma once
// A thin layer over libzip: one zip file on disk and the entries of an open archive.
// Entry names are UTF-16 here and UTF-8 in the archive.
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct zip;
struct zip_file;
class zDataList;
class zStringList;

class zipArchive
{
public:
    explicit zipArchive(const WCHAR* path);
    virtual ~zipArchive();
    Z_NO_COPY(zipArchive);

    // Opens an existing file for reading and modification; 1 when open afterwards.
    int Open();
    // Creates a new file (fails when it exists); 1 when open afterwards.
    int Create();
    // Writes every change and closes; the archive stays open when writing fails.
    int Close();
    // Closes without writing; unsaved changes are reported in the log.
    void Discard();
    int IsOpen() const { return m_pZip != nullptr; }

    int GetFileCount() const;
    // Names of the entries in index order; names that would escape a folder when used as a
    // path (absolute, a drive, a ".." part) are left out and reported in the log.
    int EnumEntries(std::function<void(const WCHAR*)> fn) const;
    // Additions refuse such names as well.
    int AddDir(const WCHAR* name);
    int AddTextFile(const WCHAR* name, const WCHAR* text);
    // The data is kept until the archive is written; past the spill threshold of kept bytes
    // (64 MiB) each further entry waits in a temporary file beside the archive instead, removed
    // once the archive is written or discarded.
    int AddBinaryFile(const WCHAR* name, const void* data, int size);
    void SetSpillThreshold(size_t bytes) { m_nSpillAfter = bytes; }
    size_t GetKeptBytes() const { return m_nKept; }
    size_t GetSpilledCount() const { return m_spills.size(); }

    const zwstr& GetFileName() const { return m_strFileName; }
    zip* GetHandle() const { return m_pZip; }
    static const zwstr& GetZipLastError();

    // 1 for a relative name without "..", drive or leading separator.
    static int IsSafeEntryName(const WCHAR* name);
    static int IsSafeEntryName(const char* utf8Name);

protected:
    static void SetZipLastError(const zwstr& text, zip* archive);
    void MarkModified() { m_bModified = 1; }
    void ReleaseKeptData();
    // The data in a new temporary file beside the archive; its path, or empty when it cannot be
    // written.
    std::string SpillToFile(const void* data, int size);

    zwstr m_strFileName;
    zip* m_pZip;
    std::unique_ptr<zDataList> m_binaries;
    std::unique_ptr<zStringList> m_texts;
    int m_bModified;
    size_t m_nKept = 0;
    size_t m_nSpillAfter = size_t(64) << 20;
    std::vector<std::string> m_spills;

    static zwstr m_str_last_error;

    friend class zipFileItem;
};

// One entry of an open archive, found by index or by name. An entry whose name is not safe as a
// path (see zipArchive::IsSafeEntryName) does not exist for it.
class zipFileItem
{
public:
    zipFileItem(zipArchive* archive, int index);
    zipFileItem(zipArchive* archive, const WCHAR* name);
    virtual ~zipFileItem();
    Z_NO_COPY(zipFileItem);

    int Exist() const;
    LONG GetLength() const;
    zwstr GetFileName() const;
    int Open();
    int Close();
    int Read(void* buffer, unsigned int n);
    int Read(void* buffer, int size);
    // The whole entry, followed by two zero bytes beyond the block's size.
    int Load(zMemory& memory);
    // origin 0 start, 1 current position, 2 end.
    int Seek(LONG offset, z_seek origin);
    int Delete();

    // Entries larger than this are not loaded into memory.
    static constexpr LONG MaxLoadSize = 0x40000000;

protected:
    void Init(zipArchive* archive);
    // Takes the entry just read into m_stat when its name is safe.
    void Accept(zipArchive* archive);
    // The archive handle while the archive that made this item is still open with it.
    zip* Handle() const;

    zip* m_pZip;
    zip_file* m_pFile;
    alignas(8) unsigned char m_stat[64]; // libzip's zip_stat record
    zipArchive* m_pArchive;
    std::string m_name; // the stored name, kept beyond libzip's own copy
};
