#pragma once
// What the image, resource and pattern tests share: a document that saves to text or a file and
// can change its version, pictures made from encoded bytes the way a document keeps them (a
// stored picture with its digest), and the reading of saved objects and their inflated streams.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/render/egimagecache.h"
#include "graphics/render/egimgsrc.h"

#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace pdf_test
{
// The file a document (one that lets its save be called) writes, as text; the save must succeed.
template <class Doc> std::string SavedText(Doc& doc)
{
    zMemory memory(4096);
    zArchive archive(&memory, 0);
    EXPECT_EQ(doc.Save(archive), 1);
    archive.Close();
    return std::string((const char*)memory.GetData(), (size_t)memory.GetLength());
}

class ImageDocument : public eg_pdf::pdfDocument
{
public:
    using pdfDocument::Save;
    void SetVersion(int version) { m_nVersion = version; }

    std::string SaveToText();
};

inline HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
    {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    return h;
}

// A picture as a document holds it: the stored bytes with their digest, and the picture decoded
// from them as it came (not redrawn).
struct StoredPicture
{
    explicit StoredPicture(const std::vector<BYTE>& bytes) : stored(new eg_gi::eg_orgimg(BlockOf(bytes))), source(stored)
    {
        stored->AddRef();
        IStream* stream = nullptr;
        CreateStreamOnHGlobal(BlockOf(bytes), TRUE, &stream);
        image.reset(Gdiplus::Image::FromStream(stream));
        stream->Release();
    }
    ~StoredPicture() { stored->Release(); }
    Z_NO_COPY(StoredPicture);

    eg_gi::eg_orgimg* stored;
    eg_gi::egImgSrc source;
    std::unique_ptr<Gdiplus::Image> image;
};

// The picture encoded by the platform's encoder for the MIME type.
inline std::vector<BYTE> Encoded(Gdiplus::Image* image, const WCHAR* mime)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> block(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; i++)
        if (std::u16string(codecs[i].MimeType) == std::u16string(mime))
        {
            IStream* stream = nullptr;
            CreateStreamOnHGlobal(nullptr, TRUE, &stream);
            std::vector<BYTE> out;
            if (image->Save(stream, &codecs[i].Clsid, nullptr) == Gdiplus::Ok)
            {
                LARGE_INTEGER zero = {};
                ULARGE_INTEGER end = {};
                stream->Seek(zero, STREAM_SEEK_END, &end);
                HGLOBAL global = nullptr;
                GetHGlobalFromStream(stream, &global);
                const BYTE* p = (const BYTE*)GlobalLock(global);
                out.assign(p, p + end.QuadPart);
                GlobalUnlock(global);
            }
            stream->Release();
            return out;
        }
    return {};
}


inline std::string StreamBytes(const eg_pdf::pdfDictionary* dictionary)
{
    const eg_pdf::pdfStream* stream = dictionary ? dictionary->GetStream() : nullptr;
    return stream ? std::string(stream->GetData(), (size_t)stream->GetLength()) : std::string();
}

inline std::string Inflate(const std::string& packed)
{
    std::string out(packed.size() * 8 + 4096, '\0');
    for (;;)
    {
        uLongf length = (uLongf)out.size();
        int rc = uncompress((Bytef*)out.data(), &length, (const Bytef*)packed.data(), (uLong)packed.size());
        if (rc == Z_BUF_ERROR)
        {
            out.resize(out.size() * 4);
            continue;
        }
        if (rc != Z_OK) return "<not inflated>";
        out.resize(length);
        return out;
    }
}

// The object a dictionary entry refers to, null when the entry is no reference.
inline eg_pdf::pdfDictionary* Referenced(const eg_pdf::pdfDictionary* dictionary, const WCHAR* key)
{
    auto* pointer = dynamic_cast<eg_pdf::pdfRefPtr*>(dictionary->Find(key));
    auto* reference = pointer ? dynamic_cast<eg_pdf::pdfReference*>(pointer->GetItem()) : nullptr;
    return reference ? dynamic_cast<eg_pdf::pdfDictionary*>(reference->GetObject()) : nullptr;
}

inline std::string NameOf(const eg_pdf::pdfDictionary* dictionary, const WCHAR* key)
{
    auto* name = dynamic_cast<eg_pdf::pdfName*>(dictionary->Find(key));
    if (!name) return "";
    std::string text;
    for (const WCHAR* p = name->m_text; *p; p++)
        text += (char)*p;
    return text;
}

inline std::string LiteralOf(const eg_pdf::pdfDictionary* dictionary, const WCHAR* key)
{
    auto* literal = dynamic_cast<eg_pdf::pdfLiteral*>(dictionary->Find(key));
    return literal ? literal->GetText() : "";
}

inline std::string ImageDocument::SaveToText()
{
    return SavedText(*this);
}

// The stream text of a pattern cell, inflated when it was deflated.
inline std::string CellText(const eg_pdf::pdfDictionary* pattern)
{
    std::string bytes = StreamBytes(pattern);
    return NameOf(pattern, eg_pdf::pdfStreamKeys::Filter) == "/FlateDecode" ? Inflate(bytes) : bytes;
}

// Clear on the left, opaque on the right, with a soft band of partial alpha between; the colour
// changes smoothly, since the reader sees it through JPEG.
inline std::unique_ptr<Gdiplus::Bitmap> AlphaPicture()
{
    auto picture = std::make_unique<Gdiplus::Bitmap>(96, 72, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 72; y++)
        for (int x = 0; x < 96; x++)
        {
            int a = x < 24 ? 0 : x >= 72 ? 255 : (x - 24) * 255 / 48;
            picture->SetPixel(x, y, Gdiplus::Color((BYTE)a, (BYTE)(40 + y * 2), 90, (BYTE)(200 - x)));
        }
    return picture;
}
} // namespace pdf_test
