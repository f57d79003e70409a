#pragma once
// The append-only byte record the scene's geometry and string contents write once, when the page
// is built, and play back on every render: operation codes and their operands, little-endian,
// unaligned. Contents parse it in place through GetData and GetLength.
#include <windows.h>
#include <gdiplus.h>

#include <vector>

// A point of a record: two floats, x then y.
struct elfPointF
{
    float x;
    float y;
};

class elfBuffer
{
public:
    elfBuffer() = default;
    // Copies copy the bytes: two records never share one storage.
    elfBuffer(const elfBuffer& other);
    elfBuffer& operator=(const elfBuffer& other);
    virtual ~elfBuffer();

    // Appends the code and remembers it as the last code; answers the offset it was written at.
    int Push(BYTE code);
    // Appends a byte without changing the last code.
    elfBuffer& PushByte(BYTE b);
    elfBuffer& AddWord(WORD w);
    elfBuffer& AddInt(int v);
    elfBuffer& AddInt(unsigned int v);
    // One point, each coordinate converted to a float.
    void AddPointF(int x, int y);
    // One point as two 32-bit integers.
    void AddPointI(int x, int y);
    elfBuffer& AddPoints(const POINT* points, int n);
    // The floats copied unchanged.
    void AddPointsF(const Gdiplus::PointF* points, int n);
    void AddPointsF(const float* xy, int n);
    elfBuffer& AddFloats6(int a, int b, int c, int d, int e, int f);
    void AddIntsAsFloats6(const int* six);
    void AddIntsAsFloats6(const int* six, int n);
    void AddRaw6(const void* six);
    void AddRaw6(const void* six, int n);
    // Left, top, right, bottom as floats.
    elfBuffer& AddRectF(const RECT* rect);
    elfBuffer& AddBytes(const void* source, int n);

    BYTE GetLastCode() const { return m_byLastCode; }
    // 1 when both hold the same bytes (capacities may differ).
    int IsEqual(const elfBuffer& other) const;

    const BYTE* GetData() const { return m_pData; }
    DWORD GetLength() const { return m_nLength; }
    DWORD GetCapacity() const { return m_nCapacity; }
    // Forgets the bytes from the length on; the storage and the last code stay.
    void Truncate(DWORD length)
    {
        if (length < m_nLength) m_nLength = length;
    }

private:
    // Room for n more bytes: the memory exception (an int 0) when the size cannot be had, with
    // the record unchanged.
    BYTE* Reserve(unsigned long long n);
    void Append(const void* source, DWORD n);

    BYTE* m_pData = nullptr;
    DWORD m_nLength = 0;
    DWORD m_nCapacity = 0;
    BYTE m_byLastCode = 0;
};

// Little-endian readers of a record, bounded by its end: each answers 0 when the bytes are not
// all there, leaving the position unchanged.
class elfRecordReader
{
public:
    elfRecordReader(const BYTE* data, DWORD length) : m_pData(data), m_nLength(data ? length : 0) {}
    DWORD Position() const { return m_nPos; }
    DWORD Left() const { return m_nLength - m_nPos; }
    int AtEnd() const { return m_nPos >= m_nLength; }
    int Byte(BYTE& b);
    int Word(WORD& w);
    int Int(int& v);
    int Float(float& f);
    // Appends n float points (copied: the record is unaligned); 0 when they are not all there.
    int Points(DWORD n, std::vector<elfPointF>& out);
    int Skip(DWORD n);

private:
    const BYTE* m_pData;
    DWORD m_nLength;
    DWORD m_nPos = 0;
};
