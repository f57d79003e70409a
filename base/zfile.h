#pragma once
// Files: zFile, a byte store over a file handle that archives read and write directly, and
// zBufferFile, a spill file to which blocks are appended and from which they are read back.
#include <wintypes.h>
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zstring.h"

#include <memory>

class zFile : public zBaseBuffer
{
public:
    // The access asked for by Open: 0 read, 1 write (creates or truncates), any other value
    // read and write (the file must exist).
    typedef int OpenFlags;
    static constexpr OpenFlags modeRead = 0;
    static constexpr OpenFlags modeWrite = 1;
    static constexpr OpenFlags modeReadWrite = 2;

    zFile();
    zFile(const WCHAR* path, OpenFlags access, int share);
    Z_NO_COPY(zFile);
    ~zFile() override;

    // With share non-zero others may read (access 0), write (access 1) or both (otherwise);
    // with 0 nobody else may open the file while it is open. A file already open is closed
    // first. 1 when open.
    int Open(const WCHAR* path, OpenFlags access, int share);
    int IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    void Close();
    HANDLE GetHandle() const { return m_hFile; }

    // -1 for a null destination; 1 when exactly count bytes arrived, else 0 (the position has
    // moved past the bytes that did arrive).
    int Read(void* data, unsigned count) override;
    // 1 when exactly count bytes were written, else 0.
    int Write(const void* data, unsigned count) override;
    // 0 when not open, else the low 32 bits of the size.
    LONG GetLength() const override;
    // -1 when not open.
    LONG GetPosition() const override;
    // Origin 0 start, 1 current, 2 end (the offset is added to the size), other: current.
    int Seek(LONG offset, z_seek origin) override;
    int SetFileSize(DWORD size);
    void FlushFileBuffers();

    // The bytes of the C string, without the terminator.
    int WriteStr(const char* text);
    // The whole text as UTF-8 when that takes at most 4095 bytes; a longer text writes nothing
    // and returns 1.
    int WriteWStr(const WCHAR* text);
    // count code units (0: up to the terminator) as UTF-8. 0 for a null text, 1 for an empty one.
    int WriteAsUTF8(const WCHAR* text, DWORD count);

    // 1 when the file exists and can be opened once for reading and once for writing, each
    // time without sharing: nobody else has it open, and it is not read-only.
    static int VerifyAccess(const WCHAR* path);

private:
    // A file opened for reading only reads ahead: an archive reads a document a field at a
    // time, and each field would otherwise be a call to the system. The bytes read ahead are
    // those of the file from m_nAheadStart; m_nAheadAt of them have been handed out.
    static constexpr DWORD kReadAhead = 64 * 1024;
    void DropReadAhead();

    HANDLE m_hFile;
    bool m_bReadOnly = false;
    std::unique_ptr<BYTE[]> m_pAhead;
    LONGLONG m_nAheadStart = 0;
    DWORD m_nAheadAt = 0;
    DWORD m_nAheadLength = 0;
};

// A spill file: each Write appends and each Read reads back by offset, opening and closing the
// file every time. With delete on release (the default) the file goes with the object.
class zBufferFile
{
public:
    zBufferFile();
    zBufferFile(const zwstr& path, int deleteOnRelease = 1);
    zBufferFile(const zBufferFile& other) = default;
    zBufferFile& operator=(const zBufferFile& other) = default;
    virtual ~zBufferFile();

    // The offset at which the bytes begin, or -1.
    LONG Write(const void* data, DWORD count);
    // A new[] array of count bytes read at offset (the caller deletes it), or null.
    unsigned char* Read(LONG offset, DWORD count);
    void Delete();
    void ResetFile(const zwstr& path);

private:
    int m_bDeleteOnRelease;
    zwstr m_path;
};
