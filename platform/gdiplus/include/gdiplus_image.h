#pragma once
// Images, bitmaps, metafiles, image attributes and codecs of the GDI+ stand-in.
#include "gdiplus_types.h"

#include <memory>

class IStream;

namespace Gdiplus
{

class Graphics;
namespace detail
{
struct ImageData; // the stand-in's own state (gdiplus_internal.h)
}

// Images are not polymorphic: what kind of picture an image holds is GetType(), so an image
// loaded from a file may be used as a Bitmap when its type says it is one.
class Image
{
public:
    // Decodes the file (BMP, PNG, JPEG, GIF or TIFF); a failure leaves an image whose status is the error.
    explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    // Decodes what the stream holds from its position to its end (the stream is only read,
    // not kept); a failure leaves an image whose status is the error.
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    Image* Clone();

    // Encodes with the encoder of that class id (see GetImageEncoders).
    Status Save(const WCHAR* filename, const CLSID* clsidEncoder,
                const EncoderParameters* encoderParams = nullptr);
    // Writes the encoded picture at the stream's position.
    Status Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr);
    ImageType GetType() const;
    UINT GetWidth();
    UINT GetHeight();
    REAL GetHorizontalResolution();
    REAL GetVerticalResolution();
    UINT GetFlags();
    PixelFormat GetPixelFormat();
    Status GetRawFormat(GUID* format);
    Status GetBounds(RectF* srcRect, Unit* srcUnit);
    Status GetPhysicalDimension(SizeF* size);
    INT GetPaletteSize();
    Status GetPalette(ColorPalette* palette, INT size);
    Status SetPalette(const ColorPalette* palette);
    Status RotateFlip(RotateFlipType rotateFlipType);
    UINT GetFrameDimensionsCount();
    Status GetFrameDimensionsList(GUID* dimensionIDs, UINT count);
    UINT GetFrameCount(const GUID* dimensionID);
    Status SelectActiveFrame(const GUID* dimensionID, UINT frameIndex);
    Image* GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort callback = nullptr,
                             VOID* callbackData = nullptr);
    Status GetLastStatus() const;

    // Decodes encoded bytes held in memory (the same codecs as files).
    static Image* FromMemory(const BYTE* data, size_t size);
    // The library's own access to pixels and state.
    detail::ImageData& Data() { return *data_; }
    const detail::ImageData& Data() const { return *data_; }

protected:
    Image();
    explicit Image(std::unique_ptr<detail::ImageData> data);
    Status SetStatus(Status s) const;
    std::unique_ptr<detail::ImageData> data_;
    mutable Status lastResult_ = Ok;
};

class Bitmap : public Image
{
public:
    explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Over the caller's pixel memory (rows of stride bytes), which must outlive the bitmap.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    Bitmap(INT width, INT height, Graphics* target);
    Bitmap(HBITMAP hbm, HPALETTE hpal);

    static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal);
    using Image::Clone;
    Bitmap* Clone(const Rect& rect, PixelFormat format);
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);
    Bitmap* Clone(const RectF& rect, PixelFormat format);
    Bitmap* Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format);

    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
    Status UnlockBits(BitmapData* lockedBitmapData);
    Status GetPixel(INT x, INT y, Color* color);
    Status SetPixel(INT x, INT y, const Color& color);
    Status SetResolution(REAL xdpi, REAL ydpi);
    // A new 32-bit DIB section; transparent pixels are blended over the background colour.
    Status GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn);

protected:
    friend class Image;
    explicit Bitmap(std::unique_ptr<detail::ImageData> data);
};

// Colour adjustments applied when images are drawn or texture brushes are made.
class ImageAttributes
{
public:
    ImageAttributes();
    ~ImageAttributes();
    ImageAttributes(const ImageAttributes&) = delete;
    ImageAttributes& operator=(const ImageAttributes&) = delete;

    ImageAttributes* Clone() const;
    Status SetToIdentity(ColorAdjustType type = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorKey(const Color& colorLow, const Color& colorHigh,
                       ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE);
    Status GetLastStatus() const;

    // Applies the adjustments to one non-premultiplied ARGB pixel.
    ARGB Apply(ARGB argb) const;
    BOOL IsIdentity() const;
    WrapMode GetWrapModeInternal() const { return wrapMode_; }

private:
    bool hasMatrix_ = false;
    ColorMatrix matrix_;
    ColorMatrixFlags matrixFlags_ = ColorMatrixFlagsDefault;
    bool hasKey_ = false;
    ARGB keyLow_ = 0, keyHigh_ = 0;
    WrapMode wrapMode_ = WrapModeClamp;
    mutable Status lastResult_ = Ok;
};

// ---------------------------------------------------------------- metafiles

#pragma pack(push, 2)
struct WmfPlaceableFileHeader
{
    UINT32 Key; // 0x9AC6CDD7
    SHORT Hmf;
    struct
    {
        SHORT Left, Top, Right, Bottom;
    } BoundingBox; // in metafile units
    SHORT Inch;    // metafile units an inch
    UINT32 Reserved;
    SHORT Checksum;
};
#pragma pack(pop)
static_assert(sizeof(WmfPlaceableFileHeader) == 22, "the placeable header is 22 bytes");

// What a metafile is: its kind, resolution and bounds in its own pixels, and the enhanced header.
struct MetafileHeader
{
    MetafileType Type = MetafileTypeInvalid;
    UINT Size = 0; // the metafile's bytes
    UINT Version = 0;
    REAL DpiX = 96;
    REAL DpiY = 96;
    INT X = 0, Y = 0, Width = 0, Height = 0;
    ENHMETAHEADER EmfHeader{}; // of the enhanced form this stand-in keeps
    MetafileType GetType() const { return Type; }
    BOOL IsWmf() const { return Type == MetafileTypeWmf || Type == MetafileTypeWmfPlaceable; }
    BOOL IsWmfPlaceable() const { return Type == MetafileTypeWmfPlaceable; }
    BOOL IsEmf() const { return Type == MetafileTypeEmf; }
    BOOL IsEmfOrEmfPlus() const { return Type >= MetafileTypeEmf; }
    void GetBounds(Rect* rect) const
    {
        if (rect) *rect = Rect(X, Y, Width, Height);
    }
};

// A picture made of records over an enhanced-metafile handle. A Windows metafile is converted to an
// enhanced one when the picture is made (its kind stays Wmf); drawing plays the records at the
// size drawn. Like every image, the object is not polymorphic: it adds no state of its own.
class Metafile : public Image
{
public:
    // Owns the handle when deleteEmf is set (deleted with the picture); otherwise the caller keeps it
    // and it must outlive the picture.
    Metafile(HENHMETAFILE hEmf, BOOL deleteEmf);
    // The Windows metafile stretched over the placeable bounds; deleteWmf hands the handle over.
    Metafile(HMETAFILE hWmf, const WmfPlaceableFileHeader* placeable, BOOL deleteWmf = FALSE);
    // An .emf or placeable .wmf file.
    explicit Metafile(const WCHAR* filename);
    // A new picture that records what one Graphics made on it draws, for the reference device
    // (null: the screen). The frame is in pixels of that device (the only unit offered here) and
    // the description is "application\0picture\0\0" or null. The records are made when the
    // Graphics is deleted: the drawing as one picture record, led for the EMF+ types by an EMF+
    // header comment. EmfTypeEmfOnly, EmfTypeEmfPlusOnly and EmfTypeEmfPlusDual are accepted.
    Metafile(HDC referenceHdc, const RectF& frameRect, MetafileFrameUnit frameUnit = MetafileFrameUnitPixel,
             EmfType type = EmfTypeEmfPlusDual, const WCHAR* description = nullptr);

    static Status GetMetafileHeader(HENHMETAFILE hEmf, MetafileHeader* header);
    Status GetMetafileHeader(MetafileHeader* header) const;
    // Hands the enhanced metafile to the caller, who deletes it; the picture is then invalid.
    HENHMETAFILE GetHENHMETAFILE();
    // An independent picture on its own copy of the records.
    Metafile* Clone();

private:
    explicit Metafile(std::unique_ptr<detail::ImageData> data);
};

// Codec lists: BMP, JPEG, GIF, TIFF and PNG, each encoding and decoding.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
Status GetImageDecodersSize(UINT* numDecoders, UINT* size);
Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders);

} // namespace Gdiplus
