#pragma once
// Byte stores: the abstract store zBaseBuffer that archives read and write through, the heap
// block zMemory, the movable global block zSharedMemory, and the fixed array zBuffer.
#include <wintypes.h>
#include <cstring>
#include "base/znocopy.h"

class zArchive;
class zMemory;
class zStream;

// Origin of a seek: 0 from the start, 1 from the current position, 2 from the end.
typedef int z_seek;

// An abstract byte store with a length and a position. Lengths and positions are 32-bit.
class zBaseBuffer
{
public:
    virtual ~zBaseBuffer() = default;
    // Bytes held.
    virtual LONG GetLength() const = 0;
    // Offset of the next read or write.
    virtual LONG GetPosition() const = 0;
    // 1 moved, 0 refused.
    virtual int Seek(LONG offset, z_seek origin) = 0;
    // 1 when all count bytes were read.
    virtual int Read(void* data, unsigned count) = 0;
    // 1 when written.
    virtual int Write(const void* data, unsigned count) = 0;

    // A new block (owned by the caller) with the bytes from the position to the end; the
    // position moves to the end. Null when nothing remains (or the bytes cannot be read).
    zMemory* MakeSharedMemory();
};

// A byte store that can show its bytes as one contiguous block.
class zBaseMemory : public zBaseBuffer
{
public:
    virtual void* Lock() { return nullptr; }
    virtual int Unlock() { return 0; }
};

struct tagBYTEDATA
{
    BYTE* data;
    DWORD length;
};

// A growable block of the C run-time heap (malloc/realloc/free). A growth the heap cannot
// satisfy, or one past 2 GB, raises the memory exception; nothing is ever written through a
// null block.
class zMemory : public zBaseMemory
{
public:
    explicit zMemory(unsigned growStep = 4096);
    // Take over the block without copying; it must come from malloc.
    zMemory(unsigned char* data, unsigned length, unsigned growStep = 4096);
    zMemory(tagBYTEDATA& data, unsigned growStep = 4096);
    // Grow step 256, then a copy of the source's bytes.
    zMemory(const zMemory& other);
    zMemory(zMemory&& other) noexcept;
    zMemory& operator=(const zMemory& other);
    ~zMemory() override;

    LONG GetLength() const override
    {
        Settle();
        return (LONG)m_nLength;
    }
    LONG GetPosition() const override
    {
        Settle();
        return m_nPosition;
    }
    int Seek(LONG offset, z_seek origin) override;
    int Read(void* data, unsigned count) override;
    int Write(const void* data, unsigned count) override;
    void* Lock() override { return m_pData; }
    int Unlock() override { return 1; }

    unsigned char* GetData() const { return m_pData; }
    operator void*() const { return m_pData; }
    operator const void*() const { return m_pData; }
    operator unsigned char*() const { return m_pData; }
    // Unchecked.
    unsigned char& operator[](int i) { return m_pData[i]; }
    unsigned char operator[](int i) const { return m_pData[i]; }

    // The text's UTF-16 code units without the terminator.
    int WriteString(const WCHAR* text);
    // Two bytes.
    int WriteChar(WCHAR ch);
    // Reserves count bytes at the position and advances; the caller fills them. Null when the
    // position lies beyond the length.
    unsigned char* AllocWrite(unsigned count);
    // 0 when offset exceeds the length or data points into this block.
    int Insert(unsigned offset, void* data, unsigned count);
    // n > 0: exactly n bytes in use (new bytes not cleared). Returns the data pointer.
    unsigned char* GetBuffer(unsigned n);
    void SetSize(unsigned n);
    LONG Realloc(unsigned n);
    void Zero();
    void Clear();
    int IsEqual(const zMemory* other) const;
    int Attach(unsigned char* data, unsigned length);
    unsigned char* Detach();
    void CopyFrom(const void* data, unsigned length);
    void CopyFrom(const zMemory& other);
    void TransferFrom(zMemory* other);
    void AddRef() { ++m_nRef; }
    void Release();

    // Stored as a 16-bit length up to 0x7FFF, else FFFF and a 32-bit length; then the bytes.
    // Loading a length larger than what remains in the archive raises the memory exception.
    void Serialize(zArchive& ar);

    // An archive over this block reads and writes its scalars through a window onto the block
    // (its cursor and the ends it may read and write up to) without a call. One archive holds
    // the window at a time; every other use of the block first takes it back, so that the
    // position and the length are as the archive left them. Lend gives it to the stream, when
    // the position lies within the block; Return takes it back from that stream.
    void LendWindow(zStream* stream);
    void ReturnWindow(const zStream* stream)
    {
        if (m_pWindow == stream) SettleWindow();
    }

private:
    // Makes the block hold at least `needed` bytes, adding the grow step when it reallocates.
    void Reserve(DWORD needed, DWORD slack);
    // Takes the window back: the position from its cursor, the length at least that far.
    void Settle() const
    {
        if (m_pWindow) SettleWindow();
    }
    void SettleWindow() const;

    DWORD m_nGrowStep;
    unsigned char* m_pData;
    // Length and position are brought up to date from a lent window, also by const readers.
    mutable DWORD m_nLength;
    DWORD m_nCapacity;
    mutable LONG m_nPosition;
    LONG m_nRef;
    // The stream holding the window, or null.
    mutable zStream* m_pWindow = nullptr;
};

// A growable block in a movable global memory handle (GlobalAlloc), for the clipboard and OLE.
// A handle handed on by Detach keeps its slack: its global size can exceed the bytes written.
class zSharedMemory : public zBaseMemory
{
public:
    explicit zSharedMemory(unsigned growStep = 256);
    explicit zSharedMemory(void* handle);
    zSharedMemory(void* data, unsigned length);
    Z_NO_COPY(zSharedMemory);
    ~zSharedMemory() override;

    // A new object over a copy of every byte of the handle (its global size); null on failure.
    static zSharedMemory* CopyFrom(void* handle);

    LONG GetLength() const override;
    LONG GetPosition() const override { return m_nPosition; }
    int Seek(LONG offset, z_seek origin) override;
    int Read(void* data, unsigned count) override;
    int Write(const void* data, unsigned count) override;
    void* Lock() override;
    int Unlock() override;

    int Attach(void* handle);
    void* Detach();
    void* GetData() const { return m_hGlobal; }

private:
    DWORD m_nGrowStep;
    HGLOBAL m_hGlobal;
    DWORD m_nLength;
    DWORD m_nCapacity;
    LONG m_nPosition;
    unsigned char* m_pLocked;
};

// A plain owned byte array of fixed size (new[]/delete[]); no position.
class zBuffer
{
public:
    explicit zBuffer(int length = 0);
    zBuffer(const unsigned char* data, int length);
    Z_NO_COPY(zBuffer);
    ~zBuffer();

    int IsValid() const { return m_pData != nullptr && m_nLength > 0; }
    unsigned char* buffer() const { return m_pData; }
    operator unsigned char*() const { return m_pData; }
    int length() const { return m_nLength; }
    // Unchecked.
    unsigned char& operator[](int i) { return m_pData[i]; }
    // Copies length() bytes from data.
    void Write(const void* data);
    // Takes an array allocated with new[].
    void Attach(unsigned char* data, int length);
    // Hands the array over; the length stays.
    unsigned char* detach();

private:
    unsigned char* m_pData;
    int m_nLength;
};
