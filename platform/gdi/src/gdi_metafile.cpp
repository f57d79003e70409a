// Metafile handles: recording device contexts, closing them into bytes, the bytes in and out,
// files, and the conversions between the enhanced and the Windows format.
#include "platform/gdi/src/gdi_metafile_internal.h"
#include "platform/win32/src/win32_clipboard_internal.h"
#include "winclipfmt.h"
#include "windiag.h"
#include "winfile.h"
#include "winsave.h"

#include <algorithm>
#include <fstream>

namespace gdi
{
namespace
{

// Reference device pixels and millimetres: the reference device context, or the screen.
void ReferenceSize(HDC reference, SIZE& pixels, SIZE& millimetres)
{
    // A screen device context is made only when the caller gave no reference, so the one deleted
    // below is never the caller's own.
    HDC screen = reference ? nullptr : CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = reference ? reference : screen;
    pixels = SIZE{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    millimetres = SIZE{GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE)};
    if (screen)
    {
        DeleteDC(screen);
    }
    // These sizes later act as divisors between pixels and hundredths of a millimetre. One bad
    // value replaces all four, so that pixels and millimetres still describe the same device.
    if (pixels.cx <= 0 || pixels.cy <= 0 || millimetres.cx <= 0 || millimetres.cy <= 0)
    {
        pixels = SIZE{kScreenWidth, kScreenHeight};
        millimetres = SIZE{508, 286};
    }
}

// A device context that records into `recorder`; its pixels are a scratch surface of the
// reference device's size, which GDI+ drawing and queries may use.
HDC NewRecordingDc(std::shared_ptr<MetaRecorder> recorder, DWORD type)
{
    // The scratch surface is held to 8192 pixels each way to bound its memory. The recorder keeps
    // the full reference size, so the metafile's header is not affected by the limit.
    cairo_surface_t* scratch =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::min<LONG>(recorder->refPixels.cx, 8192),
                                   std::min<LONG>(recorder->refPixels.cy, 8192));
    HDC hdc = GdiCreateSurfaceDC(scratch);
    cairo_surface_destroy(scratch);
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return nullptr;
    }
    // The type and the recorder together make this a recording device context: both closing
    // functions refuse one that lacks either.
    dc->type = type;
    dc->meta = std::move(recorder);
    return hdc;
}

// The product is formed in 64 bits and the quotient is cut toward zero, not rounded. With 1920
// pixels over 508 mm, pixel 100 gives 100 * 50800 / 1920 = 2645. A zero divisor gives 0.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c)
{
    return c ? a * b / c : 0;
}

// Lays out the finished metafile as header, padded description, recorded body and end record. The
// recorder is only read, so CloseEnhMetaFile must call this before it drops the recorder.
std::vector<BYTE> EnhBytes(const MetaRecorder& r)
{
    RECT bounds = r.bounds;
    RECT frame = r.frame;
    if (!r.hasFrame)
    {
        // Without a frame the picture is what was drawn, in hundredths of a millimetre.
        const RECT b = bounds.right < bounds.left ? RECT{0, 0, 0, 0} : bounds;
        // The bounds are inclusive, so right and bottom get one more pixel to reach the outer
        // edge. Bounds of 0 to 959 on 1920 pixels over 508 mm give 960 * 50800 / 1920 = 25400,
        // which is 254 mm.
        frame = RECT{LONG(MulDiv64(b.left, r.refMillimeters.cx * 100LL, r.refPixels.cx)),
                     LONG(MulDiv64(b.top, r.refMillimeters.cy * 100LL, r.refPixels.cy)),
                     LONG(MulDiv64(b.right + 1, r.refMillimeters.cx * 100LL, r.refPixels.cx)),
                     LONG(MulDiv64(b.bottom + 1, r.refMillimeters.cy * 100LL, r.refPixels.cy))};
    }
    // However the empty state was held, it is written in one form, with right and bottom one below
    // left and top, because a zero rectangle would mean one pixel in inclusive bounds.
    if (bounds.right < bounds.left)
    {
        bounds = RECT{0, 0, -1, -1};
    }
    // The UTF-16 text is rounded up to a multiple of four bytes, since records must start on such
    // a boundary. Five characters take 10 bytes, are padded to 12, and make a header of 120 bytes.
    const size_t descBytes = (r.description.size() * 2 + 3) / 4 * 4;
    const size_t headerSize = kEmfHeaderSize + descBytes;
    const size_t total = headerSize + r.body.size() + kEmfEofSize;
    std::vector<BYTE> out;
    out.reserve(total);
    Put32(out, EMR_HEADER);
    Put32(out, static_cast<uint32_t>(headerSize));
    // The bounds land at byte 8 and the frame at byte 24, the offsets at which EmfPlayer::Play and
    // GetWinMetaFileBits read them back. The order of the writes here is the file layout.
    for (LONG v : {bounds.left, bounds.top, bounds.right, bounds.bottom, frame.left, frame.top, frame.right,
                   frame.bottom})
    {
        Put32(out, static_cast<uint32_t>(v));
    }
    Put32(out, ENHMETA_SIGNATURE);
    Put32(out, 0x10000);
    Put32(out, static_cast<uint32_t>(total));
    // The recorder counts only the body's records; the two added are the header and the end
    // record.
    Put32(out, r.records + 2);
    // Index 0 stands for the metafile itself, so the handle count is one more than the highest
    // index. The field has 16 bits, hence the cap.
    Put16(out, static_cast<uint16_t>(std::min<DWORD>(r.highest + 1, 0xFFFF)));
    Put16(out, 0);
    Put32(out, static_cast<uint32_t>(r.description.size()));
    Put32(out, r.description.empty() ? 0 : static_cast<uint32_t>(kEmfHeaderSize));
    Put32(out, 0);
    for (LONG v : {r.refPixels.cx, r.refPixels.cy, r.refMillimeters.cx, r.refMillimeters.cy})
    {
        Put32(out, static_cast<uint32_t>(v));
    }
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // The same size again in micrometres: 508 mm is written as 508000.
    Put32(out, static_cast<uint32_t>(r.refMillimeters.cx * 1000));
    Put32(out, static_cast<uint32_t>(r.refMillimeters.cy * 1000));
    for (char16_t c : r.description)
    {
        Put16(out, c);
    }
    // Fills the gap between the end of the description and the rounded header size with zeros. The
    // total written above already counts these bytes.
    out.resize(headerSize, 0);
    PutBytes(out, r.body.data(), r.body.size());
    // The end record has five 32-bit fields: type, size, no palette entries, the offset at which
    // they would stand, and its size once more at the very end.
    Put32(out, EMR_EOF);
    Put32(out, kEmfEofSize);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, kEmfEofSize);
    return out;
}

// The bytes into the caller's buffer: their size without a buffer, 0 when it is too small.
UINT CopyMetaBytes(const std::vector<BYTE>& bytes, UINT size, void* buffer)
{
    const UINT n = static_cast<UINT>(bytes.size());
    if (!buffer)
    {
        return n;
    }
    // A buffer that is too small is left untouched, never filled in part.
    if (size < n)
    {
        return 0;
    }
    std::memcpy(buffer, bytes.data(), n);
    return n;
}
// Takes the result of a lookup directly, so a handle of the wrong kind ends as 0 bytes. The shared
// pointer keeps the bytes alive during the copy.
UINT CopyMetaBytes(const std::shared_ptr<MetaBits>& bits, UINT size, void* buffer)
{
    return bits ? CopyMetaBytes(bits->bytes, size, buffer) : 0;
}

// Reads the whole file or fails: a size of 4 GB or more, or a read that ends early, gives false.
// The vector may then hold partial data and must not be used.
bool ReadFileBytes(LPCWSTR fileName, std::vector<BYTE>& out)
{
    HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    bool ok = high == 0 && size != INVALID_FILE_SIZE;
    if (ok)
    {
        out.resize(size);
        DWORD got = 0;
        ok = ReadFile(file, out.data(), size, &got, nullptr) && got == size;
    }
    CloseHandle(file);
    return ok;
}

} // namespace

// Checks the first 88 bytes, the part of the header that the player reads at fixed offsets without
// further tests. The null and size tests must stay first, because the later ones read the data.
bool EmfHeaderSound(const BYTE* data, size_t size)
{
    if (!data || size < 88 || Get32(data) != EMR_HEADER || Get32(data + 40) != ENHMETA_SIGNATURE)
    {
        return false;
    }
    const uint32_t headerSize = Get32(data + 4), total = Get32(data + 48);
    // Bytes after the stated total are allowed, missing ones are not: a stated 328 bytes passes in
    // a block of 400 and fails in one of 300. The multiple of four keeps the first record aligned.
    return headerSize >= 88 && headerSize % 4 == 0 && total >= headerSize && total <= size;
}

// A file that starts with the placeable prefix is refused, since its first word is neither 1 nor
// 2. The length stated in the header is not looked at here; SetMetaFileBitsEx weighs it.
bool WmfHeaderSound(const BYTE* data, size_t size)
{
    return data && size >= kWmfHeaderSize && (Get16(data) == 1 || Get16(data) == 2) && Get16(data + 2) == 9 &&
           (Get16(data + 4) == 0x0100 || Get16(data + 4) == 0x0300);
}

// The bytes are taken over unchecked. GetEnhMetaFileHeader and GetWinMetaFileBits read header
// fields from them directly, so callers may pass only what EnhBytes built or EmfHeaderSound
// accepted.
HENHMETAFILE NewEnhMetaFile(std::vector<BYTE> bytes)
{
    auto m = std::make_shared<MetaBits>(OBJ_ENHMETAFILE);
    m->bytes = std::move(bytes);
    return reinterpret_cast<HENHMETAFILE>(Register(m));
}

// The clipboard keeps an enhanced metafile as the handle it was given, and owns it; the screen's
// clipboard carries the metafile's bytes.
const win32_clipboard::ObjectFormat kClipboardEnhMetaFile{
    [](HANDLE object) { return LookupEnh(reinterpret_cast<HENHMETAFILE>(object)) != nullptr; },
    [](HANDLE object) { DeleteEnhMetaFile(reinterpret_cast<HENHMETAFILE>(object)); },
    [](HANDLE object)
    {
        auto bits = LookupEnh(reinterpret_cast<HENHMETAFILE>(object));
        return bits ? bits->bytes : std::vector<BYTE>{};
    },
    [](const std::vector<BYTE>& bytes)
    { return reinterpret_cast<HANDLE>(SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data())); }};
// The comma expression registers the format while the program's static objects are initialised,
// and the constant exists only to run it. It must stay below the table it registers, as objects in
// one file are initialised in order.
const bool kClipboardEnhMetaFileSet = (win32_clipboard::SetObjectFormat(CF_ENHMETAFILE, &kClipboardEnhMetaFile), true);

HMETAFILE NewWinMetaFile(std::vector<BYTE> bytes)
{
    auto m = std::make_shared<MetaBits>(OBJ_METAFILE);
    m->bytes = std::move(bytes);
    return reinterpret_cast<HMETAFILE>(Register(m));
}

// Both kinds of metafile are MetaBits in memory, so the object type is what tells them apart.
std::shared_ptr<MetaBits> LookupEnh(HENHMETAFILE emf)
{
    return LookupAs<MetaBits>(emf, OBJ_ENHMETAFILE);
}

std::shared_ptr<MetaBits> LookupWin(HMETAFILE wmf)
{
    return LookupAs<MetaBits>(wmf, OBJ_METAFILE);
}

// The type differs from that of an enhanced recording, so GdiIsMetafileDC answers FALSE for this
// device context. The caller must end it with CloseWinMetaRecorder.
HDC CreateWinMetaRecorder(const SIZE& refPixels, const SIZE& refMillimeters)
{
    auto r = std::make_shared<MetaRecorder>();
    r->wmf = true;
    r->refPixels = refPixels;
    r->refMillimeters = refMillimeters;
    return NewRecordingDc(std::move(r), OBJ_METADC);
}

std::vector<BYTE> CloseWinMetaRecorder(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc || dc->type != OBJ_METADC || !dc->meta)
    {
        return {};
    }
    const MetaRecorder& r = *dc->meta;
    std::vector<BYTE> out;
    // The 6 bytes are the end record. Sizes in this format count 16-bit words: a body of 100 bytes
    // gives 18 + 100 + 6 = 124 bytes, written as 62.
    const size_t total = kWmfHeaderSize + r.body.size() + 6;
    Put16(out, 1);
    Put16(out, 9);
    Put16(out, 0x0300);
    Put32(out, static_cast<uint32_t>(total / 2));
    // A highest index of 0 can mean no object or one object, as this format numbers from 0. The
    // table of used slots settles which it is.
    Put16(out, static_cast<uint16_t>(r.used.empty() ? 0 : std::min<DWORD>(r.highest + 1, 0xFFFF)));
    // The end record is itself three words long, so the longest record is never shorter than that.
    Put32(out, std::max<uint32_t>(r.maxRecordWords, 3));
    Put16(out, 0);
    PutBytes(out, r.body.data(), r.body.size());
    Put32(out, 3);
    Put16(out, 0);
    // The reference r points into this recorder, so the reset has to follow the last read of it.
    dc->meta.reset();
    Unregister(hdc);
    return out;
}

namespace
{
// A new picture of the same kind on a copy of the bytes, stored first in fileName when one is
// given; null without a picture or when the file cannot be written.
template <class Handle>
Handle CopyPicture(const std::shared_ptr<MetaBits>& bits, LPCWSTR fileName, Handle (*make)(std::vector<BYTE>))
{
    if (!bits)
    {
        return nullptr;
    }
    // The file is written before the new handle is made, so a failed write leaves no handle
    // behind.
    if (fileName && !PlatformAtomicSaveFile(fileName, bits->bytes.data(), bits->bytes.size()))
    {
        return nullptr;
    }
    return make(bits->bytes);
}

// The picture in fileName, made from its bytes by fromBits; null when the file cannot be read.
template <class FromBits>
auto ReadPicture(LPCWSTR fileName, FromBits fromBits) -> decltype(fromBits(0u, nullptr))
{
    // The bytes live only until this function returns, so fromBits must make its own copy, as both
    // setters used here do. They also judge the header.
    std::vector<BYTE> bytes;
    if (!fileName || !ReadFileBytes(fileName, bytes))
    {
        return nullptr;
    }
    return fromBits(static_cast<UINT>(bytes.size()), bytes.data());
}
} // namespace

} // namespace gdi

using namespace gdi;

// Nothing is written to fileName here; the name waits in the recorder until CloseEnhMetaFile. A
// frame, if given, is in hundredths of a millimetre and replaces the one worked out from the
// drawing.
HDC WINAPI CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description)
{
    if (reference && !LookupDc(reference))
    {
        return nullptr;
    }
    auto r = std::make_shared<MetaRecorder>();
    ReferenceSize(reference, r->refPixels, r->refMillimeters);
    if (frame)
    {
        r->hasFrame = true;
        r->frame = *frame;
    }
    if (fileName)
    {
        r->fileName = fileName;
    }
    if (description)
    {
        // "application\0picture\0\0": up to the double null, which is kept.
        size_t n = 0;
        // Stops at the first of two nulls in a row. For "A", null, "B", null, null it stops at 3;
        // four characters are copied and the last null is added, five in all.
        while (n < 4096 && (description[n] || description[n + 1]))
        {
            ++n;
        }
        r->description.assign(description, n + 1);
        r->description.push_back(u'\0');
    }
    return NewRecordingDc(std::move(r), OBJ_ENHMETADC);
}

HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc || dc->type != OBJ_ENHMETADC || !dc->meta)
    {
        return nullptr;
    }
    std::vector<BYTE> bytes = EnhBytes(*dc->meta);
    // The name is copied because the recorder that holds it is released on the next line.
    const std::u16string fileName = dc->meta->fileName;
    dc->meta.reset();
    Unregister(hdc);
    // By now the device context is gone, so a failed write loses the recording: the caller gets
    // null and cannot close it again.
    if (!fileName.empty() && !PlatformAtomicSaveFile(fileName.c_str(), bytes.data(), bytes.size()))
    {
        PlatformDiagnostic("gdi", "the enhanced metafile could not be written");
        return nullptr;
    }
    return NewEnhMetaFile(std::move(bytes));
}

BOOL WINAPI GdiComment(HDC hdc, UINT size, const BYTE* data)
{
    // Null data is accepted only together with a size of zero.
    if (!LookupDc(hdc) || (size && !data))
    {
        return FALSE;
    }
    // A device context that records nothing has nowhere to keep a comment: nothing to do.
    if (!GdiIsMetafileDC(hdc))
    {
        return TRUE;
    }
    return MetaComment(hdc, size, data) ? TRUE : FALSE;
}

// The lookup comes first so that a handle of another kind is not unregistered. Whoever still holds
// the shared bytes, such as a running play, keeps them until done.
BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE emf)
{
    return LookupEnh(emf) && Unregister(emf) ? TRUE : FALSE;
}

HENHMETAFILE WINAPI CopyEnhMetaFileW(HENHMETAFILE emf, LPCWSTR fileName)
{
    return CopyPicture(LookupEnh(emf), fileName, NewEnhMetaFile);
}

HENHMETAFILE WINAPI GetEnhMetaFileW(LPCWSTR fileName)
{
    return ReadPicture(fileName, SetEnhMetaFileBits);
}

UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE buffer)
{
    return CopyMetaBytes(LookupEnh(emf), size, buffer);
}

HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!EmfHeaderSound(data, size))
    {
        return nullptr;
    }
    // Bytes past the stated length are not the metafile's.
    return NewEnhMetaFile(std::vector<BYTE>(data, data + Get32(data + 48)));
}

UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, LPENHMETAHEADER header)
{
    auto bits = LookupEnh(emf);
    if (!bits)
    {
        return 0;
    }
    // This is the size of the whole header record with its description, for example 120, and may
    // exceed the structure. The copy below is cut to the structure's size.
    const UINT full = std::min<UINT>(Get32(bits->bytes.data() + 4), static_cast<UINT>(bits->bytes.size()));
    if (!header)
    {
        return full;
    }
    // The fields this header structure has; a short header leaves the rest zero.
    const UINT n = std::min<UINT>({size, full, static_cast<UINT>(sizeof(ENHMETAHEADER))});
    std::memset(header, 0, std::min<size_t>(size, sizeof(ENHMETAHEADER)));
    std::memcpy(header, bits->bytes.data(), n);
    return n;
}

// Converts by playing the enhanced metafile into a Windows recorder. The work is done anew on each
// call, so asking for the size and then for the bytes converts twice.
UINT WINAPI GetWinMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE buffer, INT mapMode, HDC reference)
{
    auto bits = LookupEnh(emf);
    if (!bits || (reference && !LookupDc(reference)) ||
        (mapMode != MM_ANISOTROPIC && mapMode != MM_ISOTROPIC && mapMode != MM_TEXT))
    {
        return 0;
    }
    SIZE px, mm;
    ReferenceSize(reference, px, mm);
    const BYTE* h = bits->bytes.data();
    // The frame in the reference device's pixels: the window of the Windows metafile.
    const RECT frame{GetI32(h + 24), GetI32(h + 28), GetI32(h + 32), GetI32(h + 36)};
    // With 1920 pixels over 508 mm, a right edge of 25400 becomes 25400 * 1920 / 50800 = 960.
    RECT window{LONG(MulDiv64(frame.left, px.cx, mm.cx * 100LL)),
                LONG(MulDiv64(frame.top, px.cy, mm.cy * 100LL)),
                LONG(MulDiv64(frame.right, px.cx, mm.cx * 100LL)),
                LONG(MulDiv64(frame.bottom, px.cy, mm.cy * 100LL))};
    // An empty frame falls back to the drawn bounds. One is added to their inclusive edges in 64
    // bits and capped, so the largest value does not wrap.
    if (window.right == window.left || window.bottom == window.top)
    {
        window = RECT{GetI32(h + 8), GetI32(h + 12),
                      LONG(std::min<int64_t>(int64_t(GetI32(h + 16)) + 1, INT32_MAX)),
                      LONG(std::min<int64_t>(int64_t(GetI32(h + 20)) + 1, INT32_MAX))};
    }
    HDC w = CreateWinMetaRecorder(px, mm);
    if (!w)
    {
        return 0;
    }
    if (mapMode != MM_TEXT)
    {
        // Window origin, then extent, with y before x as the format stores them. They must come
        // ahead of the played records, whose coordinates are given in this window.
        MetaWriteRaw(w, 0x020B, {window.top, window.left});
        // Written as 16-bit words: the extents are held in that range.
        const auto extent = [](LONG a, LONG b)
        { return int32_t(std::clamp<int64_t>(int64_t(b) - a, -32768, 32767)); };
        MetaWriteRaw(w, 0x020C, {extent(window.top, window.bottom), extent(window.left, window.right)});
    }
    // The result is not tested: a record that could not be played is left out and the rest is
    // still returned.
    PlayEnhBytes(w, bits->bytes, window);
    return CopyMetaBytes(CloseWinMetaRecorder(w), size, buffer);
}

HENHMETAFILE WINAPI SetWinMetaFileBits(UINT size, const BYTE* data, HDC reference,
                                       const METAFILEPICT* picture)
{
    if (!WmfHeaderSound(data, size) || (reference && !LookupDc(reference)))
    {
        return nullptr;
    }
    const std::vector<BYTE> bytes(data, data + size);
    // The picture's extents count only in the two scalable modes and when both are positive.
    // Otherwise no frame is passed and closing derives one from what was drawn.
    const bool scaled = picture && (picture->mm == MM_ANISOTROPIC || picture->mm == MM_ISOTROPIC) &&
                        picture->xExt > 0 && picture->yExt > 0;
    const RECT frame{0, 0, scaled ? picture->xExt : 0, scaled ? picture->yExt : 0};
    HDC emf = CreateEnhMetaFileW(reference, nullptr, scaled ? &frame : nullptr, nullptr);
    if (!emf)
    {
        return nullptr;
    }
    if (scaled)
    {
        // The metafile's window (its own records) is stretched over the frame.
        SIZE px, mm;
        ReferenceSize(reference, px, mm);
        // The mode is set first because GDI ignores viewport extents in the fixed modes.
        SetMapMode(emf, MM_ANISOTROPIC);
        // An extent of 2540 gives 2540 * 1920 / 50800 = 96 pixels. A tiny one such as 10 would
        // come out as 0, which is no valid extent, so it is raised to 1.
        SetViewportExtEx(emf, std::max<LONG>(1, LONG(MulDiv64(picture->xExt, px.cx, mm.cx * 100LL))),
                         std::max<LONG>(1, LONG(MulDiv64(picture->yExt, px.cy, mm.cy * 100LL))), nullptr);
    }
    else if (picture && picture->mm >= MM_TEXT && picture->mm <= MM_TWIPS)
    {
        SetMapMode(emf, picture->mm);
    }
    PlayWinBytes(emf, bytes);
    return CloseEnhMetaFile(emf);
}

HMETAFILE WINAPI SetMetaFileBitsEx(UINT size, const BYTE* data)
{
    if (!WmfHeaderSound(data, size))
    {
        return nullptr;
    }
    // The stated length in words bounds the metafile when it is sound.
    const size_t stated = size_t(Get32(data + 6)) * 2;
    // A stated length of 62 words keeps 124 bytes. One shorter than the header or longer than the
    // data is disregarded and all bytes are kept.
    const size_t keep = stated >= kWmfHeaderSize && stated <= size ? stated : size;
    return NewWinMetaFile(std::vector<BYTE>(data, data + keep));
}

UINT WINAPI GetMetaFileBitsEx(HMETAFILE wmf, UINT size, LPVOID buffer)
{
    return CopyMetaBytes(LookupWin(wmf), size, buffer);
}

HMETAFILE WINAPI CopyMetaFileW(HMETAFILE wmf, LPCWSTR fileName)
{
    return CopyPicture(LookupWin(wmf), fileName, NewWinMetaFile);
}

HMETAFILE WINAPI GetMetaFileW(LPCWSTR fileName)
{
    return ReadPicture(fileName, SetMetaFileBitsEx);
}

BOOL WINAPI DeleteMetaFile(HMETAFILE wmf)
{
    return LookupWin(wmf) && Unregister(wmf) ? TRUE : FALSE;
}

// Only enhanced recordings count; the recorder used for conversions to the Windows format does
// not.
BOOL GdiIsMetafileDC(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc && dc->type == OBJ_ENHMETADC ? TRUE : FALSE;
}
