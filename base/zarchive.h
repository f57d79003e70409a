#pragma once
// The binary stream every Serialize of the system reads and writes through: zStream with its
// scalar, text and string encodings, zArchive over a byte store, and zFileSerializer, which
// writes a file through a write buffer and replaces it only once it is whole.
//
// Values are stored as their raw little-endian bytes, exactly as wide as their type. `long`
// of the stored formats is LONG (32 bits): write LONG, DWORD or INT64, never a C++ long,
// whose width differs between platforms (the 64-bit forms of long and long long are deleted).
//
// Stored data is outside input. A reader that finds fewer bytes than it needs, a string or
// block whose stored length runs past the data, or a string without its marker raises the
// memory exception (zApiThrowMemoryException: an int 0); callers catch int around loading.
// A typed writer whose bytes the store refuses raises the same exception, so that a failed
// save is never taken for a finished one.
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <wintypes.h>
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/znocopy.h"

class zwstr;
// The platform's atomic replacement of a file (winsave.h).
class PlatformAtomicSave;
// The host document of the objects that read or write themselves through an archive; only its
// pointer crosses this layer.
class zOleDoc;

// A rectangle of four 32-bit floats.
struct tagRECTF
{
    float left;
    float top;
    float right;
    float bottom;
};

static_assert(std::endian::native == std::endian::little, "stored values are copied as little-endian bytes");

class zStream
{
public:
    explicit zStream(int mode);
    // A copy reads and writes the same store, without the window (which one stream holds).
    zStream(const zStream& other) : m_nMode(other.m_nMode), m_pDirect(other.m_pDirect) {}
    zStream& operator=(const zStream& other);
    virtual ~zStream();

    virtual void Close() = 0;
    // Bytes written, 0 on failure.
    virtual LONG Write(const void* data, DWORD count) = 0;
    // Bytes read, 0 on failure.
    virtual LONG Read(void* data, DWORD count) = 0;

    int IsStoring() const { return m_nMode == 0 ? 1 : 0; }
    int IsLoading() const { return m_nMode; }
    void Flush() {}

    // The line end as bytes (0D 0A) and as UTF-16LE code units (0D 00 0A 00).
    static const BYTE _endline[2];
    static const BYTE _wendline[4];

    // ------------------------------------------------ writers
    zStream& operator<<(char v) { return Put(v); }
    zStream& operator<<(unsigned char v) { return Put(v); }
    zStream& operator<<(signed char v) { return Put(v); }
    zStream& operator<<(short v) { return Put(v); }
    zStream& operator<<(unsigned short v) { return Put(v); }
    zStream& operator<<(WCHAR v) { return Put(v); }
    zStream& operator<<(int v) { return Put(v); }
    zStream& operator<<(unsigned int v) { return Put(v); }
    zStream& operator<<(float v) { return Put(v); }
    zStream& operator<<(double v) { return Put(v); }
    zStream& operator<<(INT64 v) { return Put(v); }
    zStream& operator<<(const POINT& v);
    zStream& operator<<(const SIZE& v);
    zStream& operator<<(const RECT& v);
    zStream& operator<<(const tagRECTF& v);
    zStream& operator<<(const zwstr& text);
    zStream& operator<<(zMemory& block);
    // No stored value has these widths: convert to LONG, DWORD or INT64 first.
    zStream& operator<<(long long) = delete;
    zStream& operator<<(unsigned long) = delete;
    zStream& operator<<(unsigned long long) = delete;
    zStream& operator<<(bool) = delete;
    zStream& operator<<(const void*) = delete;

    void WriteByte(BYTE v) { Put(v); }
    void WriteChar(char v) { Put(v); }
    void WriteChar(WCHAR v) { Put(v); }
    void WriteWord(WORD v) { Put(v); }
    void WriteShort(short v) { Put(v); }
    void WriteInt16(short v) { Put(v); }
    void WriteDWord(DWORD v) { Put(v); }
    void WriteInt32(int v) { Put(v); }
    void WriteFloat(float v) { Put(v); }
    void WriteDouble(double v) { Put(v); }
    void WriteInt64(INT64 v) { Put(v); }

    // count bytes of the text; a negative count means up to the terminator (not written).
    void WriteText(const char* text, int count);
    // count code units (2 bytes each); a negative count means up to the terminator.
    void WriteText(const WCHAR* text, int count);
    // 0D 00 0A 00 when wide, else 0D 0A.
    void EndLine(int wide);

    // ------------------------------------------------ readers
    zStream& operator>>(char& v) { return Get(v); }
    zStream& operator>>(unsigned char& v) { return Get(v); }
    zStream& operator>>(signed char& v) { return Get(v); }
    zStream& operator>>(short& v) { return Get(v); }
    zStream& operator>>(unsigned short& v) { return Get(v); }
    zStream& operator>>(WCHAR& v) { return Get(v); }
    zStream& operator>>(int& v) { return Get(v); }
    zStream& operator>>(unsigned int& v) { return Get(v); }
    zStream& operator>>(float& v) { return Get(v); }
    zStream& operator>>(double& v) { return Get(v); }
    zStream& operator>>(INT64& v) { return Get(v); }
    zStream& operator>>(POINT& v);
    zStream& operator>>(SIZE& v);
    zStream& operator>>(RECT& v);
    zStream& operator>>(tagRECTF& v);
    // A stored length of 0x7FFFFFFF or more leaves the string unchanged.
    zStream& operator>>(zwstr& text);
    zStream& operator>>(zMemory& block);

    void ReadChar(char& v) { Get(v); }
    void ReadByte(BYTE& v) { Get(v); }
    BYTE ReadByte() { return Take<BYTE>(); }
    void ReadShort(short& v) { Get(v); }
    void ReadWChar(WCHAR& v) { Get(v); }
    void ReadWord(WORD& v) { Get(v); }
    WORD ReadWord() { return Take<WORD>(); }
    short ReadInt16() { return Take<short>(); }
    void ReadDWord(DWORD& v) { Get(v); }
    DWORD ReadDWord() { return Take<DWORD>(); }
    void ReadInt32(int& v) { Get(v); }
    int ReadInt32() { return Take<int>(); }
    void ReadFloat(float& v) { Get(v); }
    float ReadFloat() { return Take<float>(); }
    void ReadDouble(double& v) { Get(v); }
    void ReadInt64(INT64& v) { Get(v); }

protected:
    // The length prefix of the string encoding; the marker only when wide.
    void WriteStringLength(int length, int wide);
    // The length, or -1 for a stored length of 0x7FFFFFFF or more; wide tells whether the
    // marker was present.
    int ReadStringLength(int& wide);

    // Write or read exactly count bytes, raising the memory exception otherwise.
    void WriteExact(const void* data, DWORD count);
    void ReadExact(void* data, DWORD count);
    // Reads count bytes into a block that grows as they arrive, so that a stored length
    // far beyond the data fails before it allocates much. grow(n) must return room for n
    // bytes, keeping the bytes already read.
    template <class Grow> void ReadGrowing(DWORD count, Grow grow);

    // Scalars go through the window when it has room, else through the store's calls.
    template <class T> zStream& Put(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_pWriteEnd - m_pCur >= (std::ptrdiff_t)sizeof(T))
        {
            std::memcpy(m_pCur, &v, sizeof(T));
            m_pCur += sizeof(T);
        }
        else
            PutSlow(&v, sizeof(T));
        return *this;
    }
    template <class T> T Take()
    {
        T v;
        if (m_pReadEnd - m_pCur >= (std::ptrdiff_t)sizeof(T))
        {
            std::memcpy(&v, m_pCur, sizeof(T));
            m_pCur += sizeof(T);
        }
        else
            TakeSlow(&v, sizeof(T));
        return v;
    }
    void PutSlow(const void* data, DWORD count);
    void TakeSlow(void* data, DWORD count);
    // Asks the plain memory store for its window again after an ordinary call took it back.
    void Lend()
    {
        if (m_pDirect) m_pDirect->LendWindow(this);
    }
    // Gives the window back to the store (its position and length then hold). Only a stream
    // holding one touches the store: a store that went away took its window back first.
    void ReturnWindow()
    {
        if (m_pWriteEnd && m_pDirect) m_pDirect->ReturnWindow(this);
    }
    template <class T> zStream& Get(T& v)
    {
        v = Take<T>();
        return *this;
    }

    // 0: storing; any other value: loading.
    int m_nMode;
    // The store itself when it is a plain zMemory, which lends this stream a window onto its
    // bytes; null otherwise.
    zMemory* m_pDirect = nullptr;

private:
    friend class zMemory;
    // The store goes away: no window and no store to give it back to.
    void DropWindow()
    {
        m_pCur = m_pReadEnd = m_pWriteEnd = nullptr;
        m_pDirect = nullptr;
    }
    // The window: the next byte, the end of the bytes held when it was lent, the end of the
    // room. All null when the stream has none.
    BYTE* m_pCur = nullptr;
    BYTE* m_pReadEnd = nullptr;
    BYTE* m_pWriteEnd = nullptr;
};

// A stream over a byte store. The store is borrowed: it must outlive the archive and is never
// deleted or closed by it.
class zArchive : public zStream
{
public:
    // Mode 0 stores, 1 loads. With rewind the store is first moved to its start.
    zArchive(zBaseBuffer* buffer, int mode, int rewind = 1);
    zArchive(const zArchive& other) = default;
    zArchive& operator=(const zArchive& other) = default;
    ~zArchive() override;

    // Forgets the store; the archive is inert afterwards.
    void Close() override;
    LONG Write(const void* data, DWORD count) override;
    LONG Read(void* data, DWORD count) override;

    int Seek(LONG offset, z_seek origin);
    LONG GetPosition() const;
    unsigned GetBufferSize() const;
    zBaseBuffer* GetBufferObj() const { return m_pBuffer; }

    // The context slot: the host document the caller lends to the objects that read or write
    // themselves through this archive (an embedded item needs it to rebuild itself). Null at
    // construction; borrowed, never released by the archive, and kept across Close.
    void SetOleDoc(zOleDoc* host) { m_pOleDoc = host; }
    zOleDoc* GetOleDoc() const { return m_pOleDoc; }

private:
    zBaseBuffer* m_pBuffer;
    zOleDoc* m_pOleDoc = nullptr;
};

// A stream straight to or from a file: writes are collected in a buffer of at least 1024
// bytes; reads go to the file unbuffered.
//
// Storing never writes over the file in place: the bytes go to a temporary file beside it
// (the platform's atomic save), which Close renames over the file. A write that fails (a full
// disk, a file-size limit) leaves the old file whole, and so does a serializer destroyed by an
// exception before its Close; the file appears, or changes, only when Close commits.
class zFileSerializer : public zStream
{
public:
    explicit zFileSerializer(int mode);
    zFileSerializer(const WCHAR* path, int mode, DWORD bufferSize);
    Z_NO_COPY(zFileSerializer);
    ~zFileSerializer() override;

    // Starts the save of the file when storing, opens it for reading (no sharing) when
    // loading. An open serializer is closed first. 1 opened, 0 failed.
    int Open(const WCHAR* path, DWORD bufferSize);
    int IsOpen() const { return m_file.IsOpen() || m_pSave ? 1 : 0; }
    // When storing: flushes and, when every write succeeded, replaces the file. Nothing when
    // not open.
    void Close() override;
    // count, or 0 when not storing and open, or when the file refused a buffer it was given.
    LONG Write(const void* data, DWORD count) override;
    LONG Read(void* data, DWORD count) override;
    virtual LONG Seek(LONG offset, z_seek origin);
    virtual LONG GetPosition();
    // Writes what is buffered. 0 when the file refused it (the bytes are dropped, and the save
    // will not replace the file), else 1.
    int Flush();

private:
    // Loading: the file. Storing: the save in progress (owned).
    zFile m_file;
    std::unique_ptr<PlatformAtomicSave> m_pSave;
    // Exceptions in flight when the save began: more at destruction means unwinding.
    int m_nUnwinding = 0;
    DWORD m_nBuffered;
    DWORD m_nCapacity;
    BYTE* m_pBuffer;
};
