// The imaging factory and its registration as the in-process server of its class; decoders,
// frames and format converters over the GDI+ stand-in's codecs.
#include "platform/d2d/include/wincodec.h"
#include "platform/d2d/src/d2d_internal.h"
#include "platform/gdiplus/include/gdiplus.h"

#include <cstring>
#include <memory>
#include <vector>

// Implements the imaging factory over GDI+ images: a file or a memory stream becomes a decoder,
// the decoder hands out its single frame, and a converter can re-present that frame with
// premultiplied alpha. One decoded image is shared by reference count, so a frame stays usable
// after its decoder is gone. Nothing is converted in advance; the pixel form is chosen when
// CopyPixels locks the image. A converter or memory stream must be initialized before use and
// accepts that once. Loading the library registers the factory's creator with the COM layer.
const CLSID CLSID_WICImagingFactory2 = {0x317d06e8, 0x5f24, 0x433d, {0xbd, 0xf7, 0x79, 0xce, 0x68, 0xd8, 0xab, 0xc2}};
const IID IID_IWICImagingFactory = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
const IID IID_IWICImagingFactory2 = {0x7b816b45, 0x1996, 0x4476, {0xb1, 0x32, 0xde, 0x9e, 0x24, 0x7c, 0x8a, 0xf0}};
const IID IID_IWICBitmapSource = {0x00000120, 0xa8f2, 0x4877, {0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb, 0x94}};
const GUID GUID_WICPixelFormat32bppBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0f}};
const GUID GUID_WICPixelFormat32bppPBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};

namespace d2d_impl
{
namespace
{

// Decoded pixels shared by a decoder, its frame and the converters reading the frame.
using Picture = std::shared_ptr<Gdiplus::Image>;

// The rectangle (null: all) inside width x height, or false.
bool Clip(const WICRect* rect, UINT width, UINT height, WICRect* out)
{
    *out = rect ? *rect : WICRect{0, 0, (INT)width, (INT)height};
    // The sums are done in 64 bits, so a huge X plus Width cannot wrap round and pass. In a
    // picture 10 wide, X 8 with Width 3 gives 11 and fails, while Width 2 just fits.
    return out->X >= 0 && out->Y >= 0 && out->Width >= 0 && out->Height >= 0 &&
           (long long)out->X + out->Width <= width && (long long)out->Y + out->Height <= height;
}

// Copies the rectangle of the picture in the lock format, checking the caller's buffer.
HRESULT CopyPicture(Gdiplus::Image* image, Gdiplus::PixelFormat format, const WICRect* rect, UINT stride,
                    UINT bufferSize, BYTE* buffer)
{
    WICRect r;
    if (!buffer || !Clip(rect, image->GetWidth(), image->GetHeight(), &r)) return E_INVALIDARG;
    // An empty rectangle succeeds before stride and size are looked at. It must also leave here
    // because Height - 1 below would turn into a huge unsigned number for a height of 0.
    if (r.Width == 0 || r.Height == 0) return S_OK;
    const unsigned long long row = (unsigned long long)r.Width * 4;
    // The last row needs only its pixels, not a full stride. For 2 x 3 pixels with stride 12, row
    // is 8 and 12 * 2 + 8 = 32 bytes are enough, not 36.
    if (stride < row || (unsigned long long)stride * (r.Height - 1) + row > bufferSize) return E_INVALIDARG;
    // The unchecked cast holds because MakeDecoder lets only images of type bitmap into a Picture.
    Gdiplus::Bitmap* bitmap = static_cast<Gdiplus::Bitmap*>(image);
    Gdiplus::Rect area(r.X, r.Y, r.Width, r.Height);
    Gdiplus::BitmapData data{};
    // GDI+ delivers the locked pixels in the requested format, so this call does the conversion
    // between straight and premultiplied alpha.
    if (bitmap->LockBits(&area, Gdiplus::ImageLockModeRead, format, &data) != Gdiplus::Ok) return E_FAIL;
    // Rows are copied one at a time because the caller's stride and the locked data's stride may
    // differ; padding bytes in the caller's buffer stay untouched.
    for (INT y = 0; y < r.Height; y++)
        std::memcpy(buffer + (size_t)y * stride, static_cast<const BYTE*>(data.Scan0) + (size_t)y * data.Stride,
                    (size_t)row);
    bitmap->UnlockBits(&data);
    return S_OK;
}

// Adds the common base interface to what QueryInterface answers, for both frames and converters.
// The base class handles the other identifiers.
template <class I> class Source : public Com<I>
{
protected:
    void* Query(REFIID riid) override
    {
        // The result travels as a void pointer, so it has to be cast to the exact interface first.
        if (riid == IID_IWICBitmapSource) return static_cast<IWICBitmapSource*>(this);
        return Com<I>::Query(riid);
    }
};

// The first frame of a picture: straight BGRA pixels.
class Frame : public Source<IWICBitmapFrameDecode>
{
public:
    explicit Frame(Picture picture) : m_picture(std::move(picture)) {}
    HRESULT STDMETHODCALLTYPE GetSize(UINT* width, UINT* height) override
    {
        if (!width || !height) return E_INVALIDARG;
        *width = m_picture->GetWidth();
        *height = m_picture->GetHeight();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* format) override
    {
        if (!format) return E_INVALIDARG;
        *format = GUID_WICPixelFormat32bppBGRA;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT stride, UINT size, BYTE* buffer) override
    {
        // Straight alpha here has to match the format that GetPixelFormat reports.
        return CopyPicture(m_picture.get(), Gdiplus::PixelFormat32bppARGB, rect, stride, size, buffer);
    }
    const Picture& Pixels() const { return m_picture; }

private:
    Picture m_picture;
};

// Presents a frame in one of two 32-bit formats. It stores only the source and the wanted format,
// and does the work anew in each CopyPixels.
class Converter : public Source<IWICFormatConverter>
{
public:
    ~Converter() override
    {
        if (m_source) m_source->Release();
    }
    HRESULT STDMETHODCALLTYPE Initialize(IWICBitmapSource* source, REFWICPixelFormatGUID format,
                                         WICBitmapDitherType, IWICPalette*, double, WICBitmapPaletteType) override
    {
        // A second call fails once a source is set. A refused call stores nothing, so the
        // converter can still be initialized afterwards.
        if (!source || m_source) return E_INVALIDARG;
        // Only frames of this stand-in are converted: their pixels are at hand in both forms.
        if (!dynamic_cast<Frame*>(source)) return E_NOTIMPL;
        if (format != GUID_WICPixelFormat32bppBGRA && format != GUID_WICPixelFormat32bppPBGRA) return E_NOTIMPL;
        m_source = source;
        // This reference keeps the frame alive for as long as the converter; the destructor gives
        // it back.
        m_source->AddRef();
        m_format = format;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSize(UINT* width, UINT* height) override
    {
        return m_source ? m_source->GetSize(width, height) : D2DERR_WRONG_STATE;
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* format) override
    {
        if (!m_source) return D2DERR_WRONG_STATE;
        if (!format) return E_INVALIDARG;
        *format = m_format;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT stride, UINT size, BYTE* buffer) override
    {
        if (!m_source) return D2DERR_WRONG_STATE;
        const Gdiplus::PixelFormat lock = m_format == GUID_WICPixelFormat32bppPBGRA ? Gdiplus::PixelFormat32bppPARGB
                                                                                  : Gdiplus::PixelFormat32bppARGB;
        // The cast relies on the type check in Initialize. The shared image is read directly
        // because the frame's own CopyPixels would give straight alpha only.
        return CopyPicture(static_cast<Frame*>(m_source)->Pixels().get(), lock, rect, stride, size, buffer);
    }

private:
    // Null means not initialized, and the other methods then answer D2DERR_WRONG_STATE.
    IWICBitmapSource* m_source = nullptr;
    WICPixelFormatGUID m_format{};
};

class Decoder : public Com<IWICBitmapDecoder>
{
public:
    explicit Decoder(Picture picture) : m_picture(std::move(picture)) {}
    HRESULT STDMETHODCALLTYPE GetFrameCount(UINT* count) override
    {
        if (!count) return E_INVALIDARG;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFrame(UINT index, IWICBitmapFrameDecode** frame) override
    {
        if (!frame) return E_INVALIDARG;
        *frame = nullptr;
        if (index != 0) return E_INVALIDARG;
        *frame = new Frame(m_picture);
        return S_OK;
    }

private:
    Picture m_picture;
};

// Keeps the caller's pointer, not a copy, so the buffer must stay valid at least until a decoder
// has been created from the stream.
class MemoryStream : public Com<IWICStream>
{
public:
    HRESULT STDMETHODCALLTYPE InitializeFromMemory(BYTE* buffer, DWORD size) override
    {
        // A non-null pointer doubles as the mark of an initialized stream, which is why null is
        // refused and a second call fails.
        if (!buffer || m_bytes) return E_INVALIDARG;
        m_bytes = buffer;
        m_size = size;
        return S_OK;
    }
    const BYTE* Bytes() const { return m_bytes; }
    DWORD Size() const { return m_size; }

private:
    const BYTE* m_bytes = nullptr;
    DWORD m_size = 0;
};

// A decoder for a picture that decoded into a raster, else the failure.
HRESULT MakeDecoder(Gdiplus::Image* decoded, IWICBitmapDecoder** out)
{
    // Ownership is taken before any check, so the image is deleted on each failing path.
    Picture picture(decoded);
    // The null test must come first, as the others call into the image. The type test keeps out
    // metafiles, on which CopyPicture's cast would be wrong.
    if (!picture || picture->GetLastStatus() != Gdiplus::Ok || picture->GetType() != Gdiplus::ImageTypeBitmap ||
        picture->GetWidth() == 0 || picture->GetHeight() == 0)
        return WINCODEC_ERR_COMPONENTNOTFOUND;
    *out = new Decoder(std::move(picture));
    return S_OK;
}

// Both decoder methods end in MakeDecoder and ignore the vendor, access and cache arguments. They
// clear the output first, so a failure leaves the caller with null.
class ImagingFactory : public Com<IWICImagingFactory2>
{
public:
    HRESULT STDMETHODCALLTYPE CreateDecoderFromFilename(LPCWSTR path, const GUID*, DWORD, WICDecodeOptions,
                                                        IWICBitmapDecoder** decoder) override
    {
        if (!decoder) return E_INVALIDARG;
        *decoder = nullptr;
        if (!path) return E_INVALIDARG;
        return MakeDecoder(Gdiplus::Image::FromFile(path), decoder);
    }
    HRESULT STDMETHODCALLTYPE CreateDecoderFromStream(IWICStream* stream, const GUID*, WICDecodeOptions,
                                                      IWICBitmapDecoder** decoder) override
    {
        if (!decoder) return E_INVALIDARG;
        *decoder = nullptr;
        // The cast gives null for a null stream as well as for a foreign implementation, so both
        // end in E_INVALIDARG.
        auto* memory = dynamic_cast<MemoryStream*>(stream);
        if (!memory || !memory->Bytes()) return E_INVALIDARG;
        return MakeDecoder(Gdiplus::Image::FromMemory(memory->Bytes(), memory->Size()), decoder);
    }
    HRESULT STDMETHODCALLTYPE CreateStream(IWICStream** stream) override
    {
        if (!stream) return E_INVALIDARG;
        *stream = new MemoryStream();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateFormatConverter(IWICFormatConverter** converter) override
    {
        if (!converter) return E_INVALIDARG;
        *converter = new Converter();
        return S_OK;
    }

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_IWICImagingFactory) return static_cast<IWICImagingFactory*>(this);
        if (riid == IID_IWICImagingFactory2) return static_cast<IWICImagingFactory2*>(this);
        return Com<IWICImagingFactory2>::Query(riid);
    }
};

HRESULT CreateImagingFactory(REFIID iid, void** object)
{
    auto* made = new ImagingFactory();
    const HRESULT hr = made->QueryInterface(iid, object);
    // Drops the creator's own reference. After a successful query the caller's reference keeps the
    // factory alive; after a failed one this destroys it.
    made->Release();
    return hr;
}

// This library serves the class from the moment it is loaded, as an installed server would.
const struct Registration
{
    // Runs during static initialization. The class identifier is defined earlier in the same
    // source, so it is ready by then.
    Registration() { PlatformCoRegisterInprocServer(CLSID_WICImagingFactory2, CreateImagingFactory); }
} g_registration;

} // namespace
} // namespace d2d_impl
