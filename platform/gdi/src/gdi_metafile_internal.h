#pragma once
// Metafiles inside the GDI stand-in: the metafile objects behind HENHMETAFILE and HMETAFILE, the
// recorder a metafile device context carries, the hooks the drawing functions call, and the
// little-endian readers and writers of record bytes.
//
// Recording happens at the public functions: each hook answers true when it took the call for a
// metafile device context, and the function then draws nothing. A function that draws through other
// public functions (frames through FillRect, curves through Polyline) needs no hook of its own:
// its parts are recorded. Hooks cost one atomic load while no recording is open.
#include "platform/gdi/src/gdi_internal.h"
#include "wingdi_metafile.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace gdi
{

// ---------------------------------------------------------------- bytes

inline uint32_t Get32(const BYTE* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline int32_t GetI32(const BYTE* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint16_t Get16(const BYTE* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void Put32(std::vector<BYTE>& v, uint32_t x)
{
    const BYTE b[4] = {BYTE(x), BYTE(x >> 8), BYTE(x >> 16), BYTE(x >> 24)};
    v.insert(v.end(), b, b + 4);
}
inline void Put16(std::vector<BYTE>& v, uint16_t x)
{
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
}
inline void PutBytes(std::vector<BYTE>& v, const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    v.insert(v.end(), b, b + n);
}

// ---------------------------------------------------------------- metafile objects

// The bytes of a closed metafile, enhanced (OBJ_ENHMETAFILE) or Windows (OBJ_METAFILE).
struct MetaBits : Object
{
    explicit MetaBits(DWORD t) : Object(t) {}
    std::vector<BYTE> bytes;
};

// Header sizes and offsets of the two formats.
constexpr size_t kEmfHeaderSize = 108;
constexpr size_t kEmfEofSize = 20;
constexpr size_t kWmfHeaderSize = 18;

// True when the bytes start with an enhanced-metafile header whose sizes agree with them.
bool EmfHeaderSound(const BYTE* data, size_t size);
// True when the bytes start with a Windows-metafile header (memory or disk type, 9 words).
bool WmfHeaderSound(const BYTE* data, size_t size);
HENHMETAFILE NewEnhMetaFile(std::vector<BYTE> bytes);
HMETAFILE NewWinMetaFile(std::vector<BYTE> bytes);
std::shared_ptr<MetaBits> LookupEnh(HENHMETAFILE emf);
std::shared_ptr<MetaBits> LookupWin(HMETAFILE wmf);

// ---------------------------------------------------------------- the recorder

// The mapping a recorder last wrote, so that it writes only what changed.
struct MetaMapping
{
    int mapMode = MM_TEXT;
    POINT wndOrg{0, 0};
    SIZE wndExt{1, 1};
    POINT vpOrg{0, 0};
    SIZE vpExt{1, 1};
    XFORM world{1, 0, 0, 1, 0, 0};
};

// What a metafile device context keeps while it records. Owned by its device context; used only
// by the thread that draws on it.
struct MetaRecorder
{
    MetaRecorder();
    ~MetaRecorder();
    MetaRecorder(const MetaRecorder&) = delete;
    MetaRecorder& operator=(const MetaRecorder&) = delete;

    std::thread::id owner;  // the thread that made it, which alone writes to it
    bool wmf = false;       // Windows-metafile records instead of enhanced ones
    std::vector<BYTE> body; // the records after the header
    DWORD records = 0;
    uint32_t maxRecordWords = 0; // Windows metafiles: the longest record
    RECT bounds{0, 0, -1, -1};   // device pixels, inclusive; empty while right < left
    bool hasFrame = false;
    RECT frame{};
    std::u16string fileName;
    std::u16string description; // with its inner and closing nulls
    SIZE refPixels{0, 0};
    SIZE refMillimeters{0, 0};

    // Object table: the objects selected so far with their indexes (kept alive, so that an
    // address is never taken by a new object while the table holds it).
    struct Slot
    {
        std::shared_ptr<Object> object;
        DWORD index;
    };
    std::map<const Object*, Slot> objects;
    std::vector<bool> used; // index 0 is the metafile itself in the enhanced format
    DWORD highest = 0;

    MetaMapping mapping;
    std::vector<MetaMapping> saved;
};

extern std::atomic<int> g_liveRecorders;
inline bool MetaRecording()
{
    return g_liveRecorders.load(std::memory_order_relaxed) > 0;
}

// A device context of the stand-in's own that records Windows-metafile records (the conversion
// from enhanced metafiles plays into one). Closed with CloseWinMetaRecorder, which deletes it.
HDC CreateWinMetaRecorder(const SIZE& refPixels, const SIZE& refMillimeters);
std::vector<BYTE> CloseWinMetaRecorder(HDC hdc);
// An EMR_GDICOMMENT record of the bytes; false when hdc records no enhanced metafile.
bool MetaComment(HDC hdc, UINT size, const BYTE* data);
// A META_ESCAPE MFCOMMENT record of the bytes, as a conversion to a Windows metafile keeps an
// enhanced metafile's comments; false when hdc records no Windows metafile or the bytes do not
// fit one escape.
bool MetaWinComment(HDC hdc, UINT size, const BYTE* data);
// Writes a record directly (the window of a conversion, before anything is played).
void MetaWriteRaw(HDC hdc, DWORD type, std::initializer_list<int32_t> params);

// ---------------------------------------------------------------- hooks

// State: written after the device context's own state changed. Only when recording.
void MetaAttribute(HDC hdc, DWORD emrType, DWORD value);
void MetaMappingChanged(HDC hdc);
void MetaSaveDC(HDC hdc);
void MetaRestoreDC(HDC hdc, int relative);
void MetaSelected(HDC hdc, const std::shared_ptr<Object>& object);
void MetaObjectDeleted(const Object* object);
void MetaClipRect(HDC hdc, DWORD emrType, int left, int top, int right, int bottom);
void MetaOffsetClip(HDC hdc, int dx, int dy);
void MetaSelectClip(HDC hdc, HRGN region, int mode);
// Paths: begin, end, abort and close figure (no drawing), fill and stroke (drawing).
bool MetaPathCall(HDC hdc, DWORD emrType);

// Drawing: true when recorded (the caller then draws nothing and succeeds).
bool MetaPoly(HDC hdc, DWORD emrType, const POINT* points, int count);
bool MetaPolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count);
bool MetaBox(HDC hdc, DWORD emrType, int left, int top, int right, int bottom,
             std::initializer_list<int32_t> extra);
bool MetaPoint(HDC hdc, DWORD emrType, int x, int y);
bool MetaPixel(HDC hdc, int x, int y, COLORREF color);
bool MetaText(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx);
bool MetaFillRect(HDC hdc, const RECT* rect, HBRUSH brush);
bool MetaFillRgn(HDC hdc, HRGN region, HBRUSH brush);
// Blits: a null source records a pattern operation; the source's pixels are copied in.
bool MetaBlt(HDC hdc, DWORD emrType, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
             int srcWidth, int srcHeight, DWORD rop);
bool MetaDib(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
             int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// ---------------------------------------------------------------- playing

// Play sound bytes into a device context (the enhanced ones with their frame onto rect); false
// when a record could not be played or the header is not sound.
bool PlayEnhBytes(HDC hdc, const std::vector<BYTE>& bytes, const RECT& rect);
bool PlayWinBytes(HDC hdc, const std::vector<BYTE>& bytes);

// The size of the colour table and masks a DIB header asks for, and of its rows; false when the
// header is not one this stand-in reads or the bytes given are too few.
bool DibFits(const BYTE* info, size_t infoSize, size_t bitsSize);

} // namespace gdi
