// The GIF codec over giflib. An animation keeps its frames as the file has them (compressed) and
// composes the one that is selected on the frames before it, so that a long screen recording holds
// a few screens rather than one for every frame.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <gif_lib.h>
#include <map>
#include <algorithm>
#include <cstring>

namespace Gdiplus::detail::codec
{

namespace
{

struct GifReader
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

int GifRead(GifFileType* gif, GifByteType* out, int len)
{
    GifReader* r = static_cast<GifReader*>(gif->UserData);
    size_t n = std::min<size_t>((size_t)len, r->size - r->pos);
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
    return (int)n;
}

int GifWrite(GifFileType* gif, const GifByteType* in, int len)
{
    std::vector<BYTE>* v = static_cast<std::vector<BYTE>*>(gif->UserData);
    v->insert(v->end(), in, in + len);
    return len;
}

// A giflib decoder over bytes in memory, past the screen's description once open (null when the
// bytes are no GIF). giflib reads only as it needs, so that a record is read again by going back
// to where it begins. The bytes are borrowed: they must outlive the decoder.
class GifDecoder
{
public:
    GifDecoder(const BYTE* data, size_t size) : reader_{data, size, 0}
    {
        int error = 0;
        gif_ = DGifOpen(&reader_, GifRead, &error);
    }
    ~GifDecoder()
    {
        int error = 0;
        if (gif_) DGifCloseFile(gif_, &error);
    }
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;
    GifFileType* Gif() const { return gif_; }
    size_t Pos() const { return reader_.pos; }
    void Seek(size_t pos) { reader_.pos = std::min(pos, reader_.size); }

private:
    GifReader reader_;
    GifFileType* gif_ = nullptr;
};

// Reads the pixels of the image whose description was just read, a row at a time in the order the
// file holds them (the passes of an interlaced image): row(y, indices). False when they are damaged.
template <class RowFn> bool ReadRows(GifFileType* gif, std::vector<GifByteType>& line, RowFn&& row)
{
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    const int iw = gif->Image.Width, ih = gif->Image.Height;
    const bool interlaced = gif->Image.Interlace;
    line.resize((size_t)iw);
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? start[pass] : 0; y < ih; y += interlaced ? step[pass] : 1)
        {
            if (DGifGetLine(gif, line.data(), iw) != GIF_OK) return false;
            row(y, line.data());
        }
    return true;
}

// One frame: where its image record is in the kept bytes, the part of the screen it covers (empty
// when it lies outside), and what becomes of that part once the frame has shown.
struct GifFrame
{
    size_t offset;
    int left, top, right, bottom;
    int disposal;
    int transparent;
};

// What every copy of one animation shares: the file's header (the screen and its colours), then
// the image records of the frames as the file has them, and where each frame is in these bytes.
struct GifRecords
{
    int width = 0;
    int height = 0;
    std::vector<BYTE> bytes;
    std::vector<GifFrame> frames;
};

// The frames of one animation, composed as it shows them: going forward from the frame composed
// last, going back from the first. Holds the screen as it shows that frame and, when the frame is
// undone once shown, what it covers; nothing else grows with the animation.
class GifAnimation final : public FrameMaker
{
public:
    explicit GifAnimation(std::shared_ptr<const GifRecords> records) : records_(std::move(records)) {}
    UINT Count() const override { return (UINT)records_->frames.size(); }
    INT Width() const override { return records_->width; }
    INT Height() const override { return records_->height; }
    Status Paint(UINT index, cairo_surface_t* target) override;
    std::unique_ptr<FrameMaker> Clone() const override { return std::make_unique<GifAnimation>(records_); }

private:
    bool Draw(GifDecoder& decoder, const GifFrame& frame);
    void Dispose(const GifFrame& frame);

    std::shared_ptr<const GifRecords> records_;
    std::vector<ARGB> screen_;
    std::vector<ARGB> covered_;
    size_t composed_ = 0; // frames laid on screen_; the last of them shows, not yet disposed of
};

Status GifAnimation::Paint(UINT index, cairo_surface_t* target)
{
    const GifRecords& r = *records_;
    if (index >= r.frames.size()) return InvalidParameter;
    if (composed_ == 0 || composed_ > index + 1)
    {
        screen_.assign((size_t)r.width * r.height, 0);
        composed_ = 0;
    }
    if (composed_ <= index)
    {
        GifDecoder decoder(r.bytes.data(), r.bytes.size());
        if (!decoder.Gif()) return OutOfMemory;
        for (; composed_ <= index; ++composed_)
        {
            if (composed_ > 0) Dispose(r.frames[composed_ - 1]);
            if (!Draw(decoder, r.frames[composed_]))
            {
                // Bytes that decoded once: only memory can be short.
                composed_ = 0;
                return OutOfMemory;
            }
        }
    }
    // The screen holds opaque colours and transparent black only: premultiplied, they are themselves.
    cairo_surface_flush(target);
    for (int y = 0; y < r.height; ++y)
        std::memcpy(Row(target, y), &screen_[(size_t)y * r.width], (size_t)r.width * sizeof(ARGB));
    cairo_surface_mark_dirty(target);
    // One frame is never composed on: its screen need not stay.
    if (r.frames.size() == 1)
    {
        screen_ = {};
        covered_ = {};
        composed_ = 0;
    }
    return Ok;
}

bool GifAnimation::Draw(GifDecoder& decoder, const GifFrame& f)
{
    const int w = records_->width;
    GifFileType* gif = decoder.Gif();
    decoder.Seek(f.offset);
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK || type != IMAGE_DESC_RECORD_TYPE ||
        DGifGetImageDesc(gif) != GIF_OK)
        return false;
    if (f.disposal == DISPOSE_PREVIOUS)
    {
        covered_.clear();
        for (int y = f.top; y < f.bottom; ++y)
        {
            const ARGB* row = screen_.data() + (size_t)y * w;
            covered_.insert(covered_.end(), row + f.left, row + f.right);
        }
    }
    ARGB colors[256] = {};
    bool paints[256] = {};
    if (ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap)
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
        {
            colors[i] = Color::MakeARGB(255, map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
            paints[i] = i != f.transparent;
        }
    const int left = gif->Image.Left, top = gif->Image.Top;
    std::vector<GifByteType> line;
    return ReadRows(gif, line,
                    [&](int y, const GifByteType* indices)
                    {
                        if (top + y < f.top || top + y >= f.bottom) return;
                        ARGB* row = &screen_[(size_t)(top + y) * w];
                        for (int x = f.left; x < f.right; ++x)
                            if (paints[indices[x - left]]) row[x] = colors[indices[x - left]];
                    });
}

void GifAnimation::Dispose(const GifFrame& f)
{
    const int w = records_->width, span = f.right - f.left;
    if (f.disposal == DISPOSE_BACKGROUND)
        for (int y = f.top; y < f.bottom; ++y)
            std::fill_n(screen_.data() + (size_t)y * w + f.left, span, 0);
    else if (f.disposal == DISPOSE_PREVIOUS)
        for (int y = f.top; y < f.bottom; ++y)
            std::copy_n(covered_.data() + (size_t)(y - f.top) * span, span,
                        screen_.data() + (size_t)y * w + f.left);
}

} // namespace

std::unique_ptr<ImageData> DecodeGif(const BYTE* data, size_t size, Status& status)
{
    // What an animation keeps stays within the decode limit: its frames' records, the screen they
    // are composed on, what a frame undone once shown covers, and the surface of the frame shown.
    // So do the indices of all its frames together, which are decoded again whenever the frames
    // are composed from the first: a small file cannot make each selection decode gigabytes.
    DecodeBudget budget, indices;
    GifDecoder decoder(data, size);
    GifFileType* gif = decoder.Gif();
    if (!gif) return nullptr;
    int w = gif->SWidth, h = gif->SHeight;
    std::unique_ptr<ImageData> d;
    const uint64_t screenBytes = (uint64_t)std::max(w, 0) * (uint64_t)std::max(h, 0) * 4;
    if (!TooLarge((uint64_t)std::max(w, 0), (uint64_t)std::max(h, 0)) && budget.Take(2 * screenBytes))
        d = NewBitmapData(w, h, PixelFormat8bppIndexed, ImageFormatGIF);
    if (!d)
    {
        if (budget.Exceeded()) status = OutOfMemory;
        return nullptr;
    }
    auto records = std::make_shared<GifRecords>();
    records->width = w;
    records->height = h;
    const size_t headerEnd = decoder.Pos();
    // Where each frame's record lies in the file; they are copied together once all are read.
    std::vector<std::pair<size_t, size_t>> spans;
    uint64_t coveredBytes = 0;
    std::vector<GifByteType> line;
    // Records are read one by one, so that every frame's size is checked before its pixels are.
    GraphicsControlBlock gcb;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    bool ok = true;
    GifRecordType type;
    while (ok)
    {
        const size_t start = decoder.Pos();
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE)
        {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) != GIF_OK) break;
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                DGifExtensionToGCB(ext[0], ext + 1, &gcb);
            while (ext)
                if (DGifGetExtensionNext(gif, &ext) != GIF_OK)
                {
                    ok = false;
                    break;
                }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) != GIF_OK) break;
        int left = gif->Image.Left, top = gif->Image.Top, iw = gif->Image.Width, ih = gif->Image.Height;
        if (iw <= 0 || ih <= 0 || TooLarge((uint64_t)iw, (uint64_t)ih)) break;
        if (!budget.Take(sizeof(GifFrame) + sizeof(spans[0])) || !indices.Take((uint64_t)iw * ih)) break;
        // The pixels are read only to find damage: a frame that does not decode ends the animation.
        if (!ReadRows(gif, line, [](int, const GifByteType*) {})) break;
        GifFrame f{start,
                   std::clamp(left, 0, w),
                   std::clamp(top, 0, h),
                   std::clamp(left + iw, 0, w),
                   std::clamp(top + ih, 0, h),
                   gcb.DisposalMode,
                   gcb.TransparentColor};
        if (f.disposal == DISPOSE_PREVIOUS)
        {
            uint64_t bytes = (uint64_t)(f.right - f.left) * (f.bottom - f.top) * 4;
            if (bytes > coveredBytes && !budget.Take(bytes - coveredBytes)) break;
            coveredBytes = std::max(coveredBytes, bytes);
        }
        if (!budget.Take(decoder.Pos() - start)) break;
        ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (records->frames.empty() && map)
            for (int i = 0; i < map->ColorCount; ++i)
                d->palette.push_back(Color::MakeARGB(i == gcb.TransparentColor ? 0 : 255, map->Colors[i].Red,
                                                     map->Colors[i].Green, map->Colors[i].Blue));
        records->frames.push_back(f);
        spans.emplace_back(start, decoder.Pos());
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    }
    if (budget.Exceeded() || indices.Exceeded() || !budget.Take(headerEnd))
    {
        status = OutOfMemory;
        return nullptr;
    }
    if (records->frames.empty()) return nullptr;
    size_t total = headerEnd;
    for (const auto& [from, to] : spans)
        total += to - from;
    records->bytes.reserve(total);
    records->bytes.assign(data, data + headerEnd);
    for (size_t i = 0; i < spans.size(); ++i)
    {
        records->frames[i].offset = records->bytes.size();
        records->bytes.insert(records->bytes.end(), data + spans[i].first, data + spans[i].second);
    }
    records->frames.shrink_to_fit();
    auto animation = std::make_unique<GifAnimation>(std::move(records));
    if (animation->Paint(0, d->surface) != Ok)
    {
        status = OutOfMemory;
        return nullptr;
    }
    d->frameMaker = std::move(animation);
    d->frameDimension = FrameDimensionTime;
    return d;
}

Status EncodeGif(ImageData& d, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    // An exact palette when the picture has few colours, else a 6 x 7 x 6 colour cube.
    std::map<ARGB, int> exact;
    bool transparent = false;
    for (ARGB c : px)
    {
        if ((c >> 24) < 128)
        {
            transparent = true;
            continue;
        }
        if (exact.size() <= 256) exact.emplace(c | 0xff000000, 0);
    }
    int limit = transparent ? 255 : 256;
    std::vector<GifColorType> colors;
    bool useExact = (int)exact.size() <= limit;
    if (useExact)
    {
        int i = 0;
        for (auto& e : exact)
        {
            e.second = i++;
            colors.push_back(
                {(GifByteType)(e.first >> 16), (GifByteType)(e.first >> 8), (GifByteType)e.first});
        }
    }
    else
    {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colors.push_back(
                        {(GifByteType)(r * 51), (GifByteType)(g * 255 / 6), (GifByteType)(b * 51)});
    }
    int transIndex = -1;
    if (transparent)
    {
        transIndex = (int)colors.size();
        colors.push_back({0, 0, 0});
    }
    int mapSize = 2;
    while (mapSize < (int)colors.size())
        mapSize *= 2;
    colors.resize(mapSize, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    if (!map) return OutOfMemory;
    std::vector<GifByteType> raster(px.size());
    for (size_t i = 0; i < px.size(); ++i)
    {
        ARGB c = px[i];
        if ((c >> 24) < 128)
            raster[i] = (GifByteType)transIndex;
        else if (useExact)
            raster[i] = (GifByteType)exact[c | 0xff000000];
        else
        {
            int r = (((c >> 16) & 0xff) * 5 + 127) / 255, g = (((c >> 8) & 0xff) * 6 + 127) / 255,
                b = ((c & 0xff) * 5 + 127) / 255;
            raster[i] = (GifByteType)(r * 42 + g * 6 + b);
        }
    }
    out.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif)
    {
        GifFreeMapObject(map);
        return GenericError;
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, d.width, d.height, 8, 0, map) == GIF_OK;
    if (ok && transIndex >= 0)
    {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transIndex;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)len, ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, d.width, d.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < d.height; ++y)
        ok = EGifPutLine(gif, &raster[(size_t)y * d.width], d.width) == GIF_OK;
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ok ? Ok : GenericError;
}

} // namespace Gdiplus::detail::codec
