// Metafile pictures: an image over an enhanced-metafile handle (Windows metafiles are converted to
// one when the picture is made), drawn by playing its records at the size drawn.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include "gdi_surface.h"

#include <algorithm>
#include <cstring>

namespace Gdiplus::detail
{

// The records behind a metafile picture. The handle is deleted with the picture when owned.
struct MetaPicture
{
    MetaPicture() = default;
    // GetHENHMETAFILE clears both fields when it gives the handle away, which keeps this from
    // deleting records that now belong to the caller.
    ~MetaPicture()
    {
        if (emf && owns)
        {
            DeleteEnhMetaFile(emf);
        }
    }
    // A plain copy would leave two owners deleting one handle; CloneMetaPicture duplicates the
    // records instead.
    MetaPicture(const MetaPicture&) = delete;
    MetaPicture& operator=(const MetaPicture&) = delete;

    // Null during recording and after GetHENHMETAFILE, so users of the picture test it as well as
    // the MetaPicture pointer.
    HENHMETAFILE emf = nullptr;
    bool owns = false;
    MetafileType kind = MetafileTypeEmf;
    // While recording: the frame (hundredths of a millimetre), the type asked for, the
    // description (with its terminating zeros) and the reference device's resolution.
    RECT frame{0, 0, 0, 0};
    EmfType recordType = EmfTypeEmfOnly;
    // Holds embedded zeros, so its length, not the first zero, marks its end. Empty means that no
    // description was given.
    std::u16string description;
};

namespace
{

// DecodeMetafile looks for this in the first four bytes; a Windows metafile that does not start
// with it is turned down there.
constexpr UINT32 kPlaceableKey = 0x9AC6CDD7u;

// A metafile picture's data over the handle: size in the reference device's pixels of the frame.
std::unique_ptr<ImageData> MetaData(HENHMETAFILE emf, bool owns, MetafileType kind)
{
    // With owns set, the handle is taken over even on failure, when it is deleted here, so callers
    // have nothing to clean up. The result is never null; failure shows in its status.
    auto d = std::make_unique<ImageData>();
    ENHMETAHEADER h{};
    // szlMillimeters, the last header field read below, ends at byte 88, so a shorter header would
    // leave the size sums without data.
    if (!emf || GetEnhMetaFileHeader(emf, sizeof h, &h) < 88)
    {
        if (emf && owns)
        {
            DeleteEnhMetaFile(emf);
        }
        d->status = InvalidParameter;
        return d;
    }
    d->meta = std::make_shared<MetaPicture>();
    d->meta->emf = emf;
    d->meta->owns = owns;
    d->meta->kind = kind;
    d->type = ImageTypeMetafile;
    d->rawFormat = kind == MetafileTypeEmf ? ImageFormatEMF : ImageFormatWMF;
    // Resolution is the device's pixels over its width in inches: 1920 pixels across 508 mm give
    // 96. A device size of zero falls back to 96 rather than dividing by it.
    const double dpiX = h.szlMillimeters.cx > 0 ? h.szlDevice.cx * 25.4 / h.szlMillimeters.cx : 96.0;
    const double dpiY = h.szlMillimeters.cy > 0 ? h.szlDevice.cy * 25.4 / h.szlMillimeters.cy : 96.0;
    d->dpiX = static_cast<REAL>(dpiX);
    d->dpiY = static_cast<REAL>(dpiY);
    // The frame is in hundredths of a millimetre, 2540 to the inch, so a frame 5080 wide at 96 dpi
    // is 192 pixels.
    d->width =
        static_cast<INT>(std::lround(std::fabs(double(h.rclFrame.right) - h.rclFrame.left) * dpiX / 2540));
    d->height =
        static_cast<INT>(std::lround(std::fabs(double(h.rclFrame.bottom) - h.rclFrame.top) * dpiY / 2540));
    d->format = PixelFormat32bppARGB;
    // Metafiles scale to any size; their flags are never 0, which callers read as "no picture".
    d->flags |= ImageFlagsScalable;
    return d;
}

// An enhanced metafile of a Windows one: its placeable bounds become the window, spread over a
// frame of bounds / units-an-inch inches.
HENHMETAFILE FromWindowsMetafile(HMETAFILE wmf, const WmfPlaceableFileHeader& p)
{
    const int w = p.BoundingBox.Right - p.BoundingBox.Left, h = p.BoundingBox.Bottom - p.BoundingBox.Top;
    const int inch = p.Inch > 0 ? p.Inch : 1440;
    // Empty bounds give no scale to map with. The null result makes MetaData report
    // InvalidParameter.
    if (w == 0 || h == 0)
    {
        return nullptr;
    }
    // Bounds 2880 units wide at 1440 to the inch are two inches, a frame width of 5080.
    const RECT frame{0, 0, std::abs(w) * 2540 / inch, std::abs(h) * 2540 / inch};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!rec)
    {
        return nullptr;
    }
    const int pxW = GetDeviceCaps(rec, HORZRES), pxH = GetDeviceCaps(rec, VERTRES);
    const int mmW = GetDeviceCaps(rec, HORZSIZE), mmH = GetDeviceCaps(rec, VERTSIZE);
    // The mode must come first, since window and viewport extents are ignored in the fixed mapping
    // modes, and the whole mapping must stand before the records are played through it.
    SetMapMode(rec, MM_ANISOTROPIC);
    SetWindowOrgEx(rec, p.BoundingBox.Left, p.BoundingBox.Top, nullptr);
    // The extents keep their sign, unlike the frame, so bounds that run right to left or bottom to
    // top are still mapped onto a positive viewport.
    SetWindowExtEx(rec, w, h, nullptr);
    // The viewport is the frame in device pixels: 5080 on a device of 1920 pixels and 508 mm gives
    // 192. The 64-bit product avoids overflow, and the minimum of 1 keeps the extents from being
    // zero.
    SetViewportExtEx(rec, std::max(1, int(int64_t(frame.right) * pxW / (mmW * 100LL))),
                     std::max(1, int(int64_t(frame.bottom) * pxH / (mmH * 100LL))), nullptr);
    PlayMetaFile(rec, wmf);
    return CloseEnhMetaFile(rec);
}

// The picture keeps nothing of wmf, whose records are replayed into a new enhanced metafile that
// it owns. Callers may therefore delete wmf as soon as this returns, and both of them do.
std::unique_ptr<ImageData> WmfData(HMETAFILE wmf, const WmfPlaceableFileHeader* placeable)
{
    if (!wmf || !placeable)
    {
        auto d = std::make_unique<ImageData>();
        d->status = InvalidParameter;
        return d;
    }
    HENHMETAFILE emf = FromWindowsMetafile(wmf, *placeable);
    auto d = MetaData(emf, true, MetafileTypeWmfPlaceable);
    // This replaces the pixel size MetaData worked out. Bounds of 2880 at 1440 to the inch become
    // width 2880 at 1440 dpi instead of 192 at 96 dpi; both describe two inches.
    if (d->status == Ok)
    {
        // The picture's own units: its placeable bounds at its units an inch.
        d->width = std::abs(placeable->BoundingBox.Right - placeable->BoundingBox.Left);
        d->height = std::abs(placeable->BoundingBox.Bottom - placeable->BoundingBox.Top);
        d->dpiX = d->dpiY = static_cast<REAL>(placeable->Inch > 0 ? placeable->Inch : 1440);
    }
    return d;
}

} // namespace

std::shared_ptr<MetaPicture> CloneMetaPicture(const std::shared_ptr<MetaPicture>& meta)
{
    if (!meta)
    {
        return nullptr;
    }
    auto copy = std::make_shared<MetaPicture>();
    // The copy lives in memory and is always owned, even when the source picture merely borrowed
    // its handle. If copying fails, the clone has a null handle and owns nothing. The recording
    // fields are not carried over.
    copy->emf = meta->emf ? CopyEnhMetaFileW(meta->emf, nullptr) : nullptr;
    copy->owns = copy->emf != nullptr;
    copy->kind = meta->kind;
    return copy;
}

std::unique_ptr<ImageData> DecodeMetafile(const BYTE* data, size_t size)
{
    // Besides turning away short data, this length keeps the two header copies below within the
    // buffer and stops size - sizeof p from wrapping.
    if (!data || size < 44)
    {
        return nullptr;
    }
    UINT32 key = 0;
    // Copied rather than read through a cast pointer, because data need not be aligned.
    std::memcpy(&key, data, 4);
    if (key == EMR_HEADER)
    {
        HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(std::min<size_t>(size, UINT32_MAX)), data);
        // An enhanced metafile with an unusable header comes back as data with a failed status,
        // whereas the placeable branch below returns null on failure. Callers have to handle both.
        return emf ? MetaData(emf, true, MetafileTypeEmf) : nullptr;
    }
    if (key != kPlaceableKey)
    {
        return nullptr;
    }
    WmfPlaceableFileHeader p;
    std::memcpy(&p, data, sizeof p);
    HMETAFILE wmf =
        SetMetaFileBitsEx(static_cast<UINT>(std::min<size_t>(size - sizeof p, UINT32_MAX)), data + sizeof p);
    if (!wmf)
    {
        return nullptr;
    }
    auto d = WmfData(wmf, &p);
    DeleteMetaFile(wmf);
    return d->status == Ok ? std::move(d) : nullptr;
}

// dst gives the places of the source rectangle's top-left, top-right and bottom-left corners in
// world coordinates; src is in the picture's own units, those of d.width and d.height.
Status DrawMetafileOnto(Graphics& g, Image* image, const PointF* dst, const RectF& src,
                        const ImageAttributes* attributes)
{
    ImageData& d = image->Data();
    if (!d.meta || !d.meta->emf)
    {
        return WrongState;
    }
    // The source size is a divisor below, so zero is refused; a negative size is let through and
    // mirrors.
    if (src.Width == 0 || src.Height == 0 || d.width <= 0 || d.height <= 0)
    {
        return InvalidParameter;
    }
    GraphicsData& gd = g.Data();
    const cairo_matrix_t toDevice = gd.WorldToDevice();
    auto device = [&](PointF p) { return Apply(toDevice, p); };
    const PointF a = device(dst[0]), b = device(dst[1]), c = device(dst[2]);
    // The whole picture's place when the source rectangle goes to the parallelogram.
    const double fx = (b.X - a.X) / src.Width, fy = (c.Y - a.Y) / src.Height;
    // PlayEnhMetaFile takes an upright rectangle, so this path needs a parallelogram with no turn
    // or shear. A half turn still qualifies, with fx and fy negative; a quarter turn goes through
    // the bitmap below.
    if (gd.kind == GraphicsData::DcTarget && GdiIsMetafileDC(gd.hdc) && b.Y == a.Y && c.X == a.X)
    {
        // A recording: the records go into it as records (in its logical units).
        cairo_matrix_t toLogical = gd.base;
        if (!Invertible(toLogical))
        {
            return Ok;
        }
        cairo_matrix_invert(&toLogical);
        // p0 and p1 are the corners of the whole picture, not of the source part. With a source at
        // x 50 and 100 wide drawn from 0 to 200, fx is 2, and a picture 300 wide runs from -100 to
        // 500 before the change to logical units.
        const PointF p0 = Apply(toLogical, PointF(REAL(a.X - src.X * fx), REAL(a.Y - src.Y * fy)));
        const PointF p1 =
            Apply(toLogical, PointF(REAL(a.X + (d.width - src.X) * fx), REAL(a.Y + (d.height - src.Y) * fy)));
        const RECT rect{GpRound(p0.X), GpRound(p0.Y), GpRound(p1.X), GpRound(p1.Y)};
        return PlayEnhMetaFile(gd.hdc, d.meta->emf, &rect) ? Ok : GenericError;
    }
    // Otherwise the source rectangle is played into a picture of its size on the device, which
    // is then drawn as any bitmap (turned, clipped and adjusted alike).
    constexpr double kLargest = 4096;
    const double lenU = std::hypot(b.X - a.X, b.Y - a.Y), lenV = std::hypot(c.X - a.X, c.Y - a.Y);
    // The bitmap matches the size in device pixels, rounded up, so records are played at the
    // resolution they are seen at. A side of 0.2 becomes 1; one of 6000 stops at 4096 and is
    // stretched by the final draw.
    const int w = static_cast<int>(std::clamp(std::ceil(lenU), 1.0, kLargest));
    const int h = static_cast<int>(std::clamp(std::ceil(lenV), 1.0, kLargest));
    Bitmap picture(w, h, PixelFormat32bppARGB);
    if (picture.GetLastStatus() != Ok)
    {
        return OutOfMemory;
    }
    cairo_surface_t* surface = picture.Data().Target();
    HDC hdc = surface ? GdiCreateSurfaceDC(surface) : nullptr;
    if (!hdc)
    {
        return OutOfMemory;
    }
    // The scale makes the source rectangle fill the bitmap exactly. The rest of the picture falls
    // outside the bitmap and is cut off by its edges.
    const double sx = w / src.Width, sy = h / src.Height;
    const RECT rect{GpRound(-src.X * sx), GpRound(-src.Y * sy), GpRound((d.width - src.X) * sx),
                    GpRound((d.height - src.Y) * sy)};
    const BOOL played = PlayEnhMetaFile(hdc, d.meta->emf, &rect);
    // The DC is released before its result is looked at, so a failed play does not leak it. cairo
    // must be told that the pixels were changed behind its back before the surface is used again.
    DeleteDC(hdc);
    cairo_surface_mark_dirty(surface);
    picture.Data().Commit();
    if (!played)
    {
        return GenericError;
    }
    // dst is passed on untransformed, not as a, b and c, because DrawImage applies the world
    // transform itself and would otherwise apply it twice.
    return g.DrawImage(&picture, dst, 3, 0, 0, static_cast<REAL>(w), static_cast<REAL>(h), UnitPixel,
                       const_cast<ImageAttributes*>(attributes), nullptr, nullptr);
}


// ---------------------------------------------------------------- recording

namespace
{
// An EMF+ record in a GDI comment: "EMF+", then type, flags, size and data size before data.
void WriteEmfPlusComment(HDC rec, WORD type, WORD flags, const std::vector<UINT32>& data)
{
    std::vector<BYTE> bytes(4 + 12 + data.size() * 4);
    // The second word packs the type in the low half and the flags in the high half: type 0x4001
    // with flag 1 is 0x00014001. Four data words give a size of 28, a data size of 16 and 32 bytes
    // in all.
    const UINT32 head[4] = {0x2B464D45u, static_cast<UINT32>(type | (flags << 16)),
                            static_cast<UINT32>(12 + data.size() * 4), static_cast<UINT32>(data.size() * 4)};
    std::memcpy(bytes.data(), &head[0], 4);
    std::memcpy(bytes.data() + 4, &head[1], 12);
    if (!data.empty()) std::memcpy(bytes.data() + 16, data.data(), data.size() * 4);
    GdiComment(rec, static_cast<UINT>(bytes.size()), bytes.data());
}
} // namespace

// Turns the drawing gathered on d.surface into an enhanced metafile holding it as one blended
// bitmap. Further calls return at once, so every method that needs the handle can call this first.
void FinishRecording(ImageData& d)
{
    if (!d.recording) return;
    d.recording = false;
    MetaPicture& m = *d.meta;
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &m.frame,
                                 m.description.empty() ? nullptr : m.description.c_str());
    const bool plus = m.recordType != EmfTypeEmfOnly;
    if (rec && plus)
    {
        // The EMF+ header: version, dual flag, video display, the logical resolution.
        WriteEmfPlusComment(rec, 0x4001, m.recordType == EmfTypeEmfPlusDual ? 1 : 0,
                            {0xDBC01002u, 1u, static_cast<UINT32>(d.dpiX), static_cast<UINT32>(d.dpiY)});
    }
    HDC source = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = d.width;
    // Bottom-up, the orientation every reader of metafiles takes.
    info.bmiHeader.biHeight = d.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = rec && source ? CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (dib && bits && d.surface)
    {
        // The drawing keeps its transparency: premultiplied rows blended over whatever the
        // picture is later played on.
        cairo_surface_flush(d.surface);
        // Rows are copied one by one because cairo's stride may be wider than the pixels, while
        // rows of a 32-bit DIB are exactly four bytes a pixel. The flush before this makes pending
        // drawing reach the memory being read.
        const int stride = cairo_image_surface_get_stride(d.surface);
        const BYTE* from = cairo_image_surface_get_data(d.surface);
        // Cairo's rows run top down, so they are stored in reverse: with a height of 3, row 0 goes
        // to row 2.
        for (int y = 0; y < d.height; y++)
            std::memcpy(static_cast<BYTE*>(bits) + static_cast<size_t>(d.height - 1 - y) * d.width * 4,
                        from + static_cast<size_t>(y) * stride, static_cast<size_t>(d.width) * 4);
        HGDIOBJ old = SelectObject(source, dib);
        // AC_SRC_ALPHA expects premultiplied colour, which is how cairo stores it, so the bytes
        // need no conversion. The constant 255 leaves each pixel's own alpha unchanged.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(rec, 0, 0, d.width, d.height, source, 0, 0, d.width, d.height, blend);
        // The DIB has to be out of the DC before DeleteObject, which fails on a bitmap that is
        // still selected.
        SelectObject(source, old);
    }
    if (dib) DeleteObject(dib);
    if (source) DeleteDC(source);
    // This record closes the EMF+ sequence, so it follows the blend and precedes CloseEnhMetaFile,
    // after which rec takes no more records.
    if (rec && plus) WriteEmfPlusComment(rec, 0x4002, 0, {});
    HENHMETAFILE emf = rec ? CloseEnhMetaFile(rec) : nullptr;
    if (d.surface)
    {
        cairo_surface_destroy(d.surface);
        d.surface = nullptr;
    }
    // Worked out before d.meta is reset or replaced below, since m refers to the object it holds.
    const MetafileType kind = m.recordType == EmfTypeEmfPlusDual   ? MetafileTypeEmfPlusDual
                              : m.recordType == EmfTypeEmfPlusOnly ? MetafileTypeEmfPlusOnly
                                                                   : MetafileTypeEmf;
    std::unique_ptr<ImageData> done = MetaData(emf, true, kind);
    // A failure at any earlier step leaves emf null and ends up here. The drawing is gone by then,
    // so the picture keeps the error and cannot be finished again.
    if (done->status != Ok)
    {
        d.status = done->status;
        d.meta.reset();
        return;
    }
    // Just the records and the raw format are taken over; width, height and resolution stay as set
    // when recording began, not as derived again from the rounded frame.
    d.meta = done->meta;
    d.rawFormat = done->rawFormat;
}
} // namespace Gdiplus::detail

namespace Gdiplus
{
using namespace detail;

// ---------------------------------------------------------------- Metafile

Metafile::Metafile(std::unique_ptr<ImageData> data) : Image(std::move(data)) {}

// With deleteEmf set, the handle belongs to the picture from here on and is deleted even if its
// header proves unusable.
Metafile::Metafile(HENHMETAFILE hEmf, BOOL deleteEmf)
    : Image(MetaData(hEmf, deleteEmf != FALSE, MetafileTypeEmf))
{
}

Metafile::Metafile(HMETAFILE hWmf, const WmfPlaceableFileHeader* placeable, BOOL deleteWmf)
    : Image(WmfData(hWmf, placeable))
{
    // The handle can go at once, not with the picture, because its records have already been
    // converted. It is deleted even when the conversion failed.
    if (hWmf && deleteWmf)
    {
        DeleteMetaFile(hWmf);
    }
}

Metafile::Metafile(HDC referenceHdc, const RectF& frameRect, MetafileFrameUnit frameUnit, EmfType type,
                   const WCHAR* description)
    : Image()
{
    HDC screen = referenceHdc ? nullptr : GetDC(nullptr);
    HDC ref = referenceHdc ? referenceHdc : screen;
    const int dpiX = GetDeviceCaps(ref, LOGPIXELSX), dpiY = GetDeviceCaps(ref, LOGPIXELSY);
    if (screen) ReleaseDC(nullptr, screen);
    const int w = static_cast<int>(std::ceil(frameRect.Width)), h = static_cast<int>(std::ceil(frameRect.Height));
    const bool known = type == EmfTypeEmfOnly || type == EmfTypeEmfPlusOnly || type == EmfTypeEmfPlusDual;
    ImageData& d = *data_;
    // The surface is made last, after the other tests have passed, so a rejected call has nothing
    // to free. A unit other than pixels is reported as NotImplemented even if other arguments are
    // bad too.
    if (frameUnit != MetafileFrameUnitPixel || !known || w <= 0 || h <= 0 || dpiX <= 0 || dpiY <= 0 ||
        !(d.surface = NewSurface(w, h)))
    {
        d.status = frameUnit != MetafileFrameUnitPixel ? NotImplemented : InvalidParameter;
        lastResult_ = d.status;
        return;
    }
    d.type = ImageTypeMetafile;
    d.rawFormat = ImageFormatEMF;
    d.width = w;
    d.height = h;
    d.dpiX = static_cast<REAL>(dpiX);
    d.dpiY = static_cast<REAL>(dpiY);
    d.format = PixelFormat32bppARGB;
    d.recording = true;
    d.meta = std::make_shared<MetaPicture>();
    d.meta->recordType = type;
    // A width of 192 pixels at 96 dpi becomes 5080 hundredths of a millimetre.
    d.meta->frame = {0, 0, static_cast<LONG>(std::lround(w * 2540.0 / dpiX)),
                     static_cast<LONG>(std::lround(h * 2540.0 / dpiY))};
    if (description)
    {
        // "application\0picture\0\0": up to the double zero.
        const WCHAR* end = description;
        // The text must end in two zeros, as nothing else stops the loop. For "ab\0cd\0\0" it
        // stops at index 5, and end + 2 keeps both zeros, seven characters in all.
        while (end[0] || end[1])
            end++;
        d.meta->description.assign(description, end + 2);
    }
}

Metafile::Metafile(const WCHAR* filename) : Image()
{
    std::vector<BYTE> bytes;
    std::unique_ptr<ImageData> d;
    if (filename && ReadWholeFile(filename, bytes))
    {
        d = DecodeMetafile(bytes.data(), bytes.size());
    }
    if (d)
    {
        data_ = std::move(d);
    }
    else
    {
        // No bytes at all, which includes an empty file, counts as FileNotFound; bytes that
        // DecodeMetafile turns down count as UnknownImageFormat.
        data_->status = filename ? (bytes.empty() ? FileNotFound : UnknownImageFormat) : InvalidParameter;
    }
    lastResult_ = data_->status;
}

Status Metafile::GetMetafileHeader(HENHMETAFILE hEmf, MetafileHeader* header)
{
    if (!header)
    {
        return InvalidParameter;
    }
    // The temporary picture borrows the handle, so its destruction leaves hEmf usable by the
    // caller.
    Metafile view(hEmf, FALSE);
    return view.GetMetafileHeader(header);
}

Status Metafile::GetMetafileHeader(MetafileHeader* header) const
{
    if (!header)
    {
        return SetStatus(InvalidParameter);
    }
    // Although the method is const, asking for the header ends a recording, because the header's
    // figures come from the finished records.
    FinishRecording(*data_);
    const ImageData& d = *data_;
    if (d.status != Ok || !d.meta || !d.meta->emf)
    {
        return SetStatus(d.status != Ok ? d.status : WrongState);
    }
    *header = MetafileHeader{};
    GetEnhMetaFileHeader(d.meta->emf, sizeof header->EmfHeader, &header->EmfHeader);
    header->Type = d.meta->kind;
    // With no buffer given, this just returns the number of bytes the records take.
    header->Size = GetEnhMetaFileBits(d.meta->emf, 0, nullptr);
    header->Version = header->EmfHeader.nVersion;
    header->DpiX = d.dpiX;
    header->DpiY = d.dpiY;
    header->Width = d.width;
    header->Height = d.height;
    return Ok;
}

// Passes the handle to the caller, who has to delete it if the picture owned it. The picture is
// spent afterwards: a second call returns null and sets WrongState.
HENHMETAFILE Metafile::GetHENHMETAFILE()
{
    FinishRecording(*data_);
    ImageData& d = *data_;
    if (d.status != Ok || !d.meta || !d.meta->emf)
    {
        SetStatus(WrongState);
        return nullptr;
    }
    HENHMETAFILE emf = d.meta->emf;
    d.meta->emf = nullptr;
    d.meta->owns = false;
    d.status = WrongState; // the records are the caller's now
    return emf;
}

Metafile* Metafile::Clone()
{
    if (data_->status != Ok)
    {
        SetStatus(data_->status);
        return nullptr;
    }
    return new Metafile(data_->CloneData());
}

// ---------------------------------------------------------------- flat API

GpStatus WINAPI GdipCreateMetafileFromEmf(HENHMETAFILE hEmf, BOOL deleteEmf, GpMetafile** metafile)
{
    // When this returns early the handle has not been touched, whatever deleteEmf says. A failure
    // further down has already deleted it if deleteEmf was set.
    if (!hEmf || !metafile)
    {
        return InvalidParameter;
    }
    auto* m = new Metafile(hEmf, deleteEmf);
    if (m->GetLastStatus() != Ok)
    {
        delete m;
        *metafile = nullptr;
        return InvalidParameter;
    }
    *metafile = m;
    return Ok;
}

GpStatus WINAPI GdipGetHemfFromMetafile(GpMetafile* metafile, HENHMETAFILE* hEmf)
{
    if (!metafile || !hEmf)
    {
        return InvalidParameter;
    }
    *hEmf = metafile->GetHENHMETAFILE();
    // Whatever stopped the handover, the flat call reports it as WrongState.
    return *hEmf ? Ok : WrongState;
}

} // namespace Gdiplus
