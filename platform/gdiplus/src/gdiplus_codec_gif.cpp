// The GIF codec over giflib: animations decode into one picture per frame, composed as they show.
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

} // namespace

std::unique_ptr<ImageData> DecodeGif(const BYTE* data, size_t size, Status& status)
{
    // Every frame keeps a surface of the whole screen: all of them together, with the one canvas
    // they are composed on, stay within the decode limit.
    DecodeBudget budget;
    GifReader reader{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, GifRead, &error);
    if (!gif) return nullptr;
    int w = gif->SWidth, h = gif->SHeight;
    std::unique_ptr<ImageData> d;
    const uint64_t screenBytes = (uint64_t)std::max(w, 0) * (uint64_t)std::max(h, 0) * 4;
    if (!TooLarge((uint64_t)std::max(w, 0), (uint64_t)std::max(h, 0)) && budget.Take(2 * screenBytes))
        d = NewBitmapData(w, h, PixelFormat8bppIndexed, ImageFormatGIF);
    if (!d)
    {
        DGifCloseFile(gif, &error);
        if (budget.Exceeded()) status = OutOfMemory;
        return nullptr;
    }
    // The canvas the frames build on, composed as an animation shows them; records are read one by
    // one so that every frame's size is checked before its pixels are.
    std::vector<ARGB> canvas((size_t)w * h, 0);
    GraphicsControlBlock gcb;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    bool ok = true;
    GifRecordType type;
    while (ok && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE)
    {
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
        // The frame's own pixels (for the time it is read) and the screen surface it becomes.
        if (!budget.Take((uint64_t)iw * ih + screenBytes)) break;
        std::vector<GifByteType> raster((size_t)iw * ih);
        if (gif->Image.Interlace)
        {
            static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int y = start[pass]; y < ih && ok; y += step[pass])
                    ok = DGifGetLine(gif, &raster[(size_t)y * iw], iw) == GIF_OK;
        }
        else
            for (int y = 0; y < ih && ok; ++y)
                ok = DGifGetLine(gif, &raster[(size_t)y * iw], iw) == GIF_OK;
        if (!ok) break;
        ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (d->frames.empty() && map)
            for (int i = 0; i < map->ColorCount; ++i)
                d->palette.push_back(Color::MakeARGB(i == gcb.TransparentColor ? 0 : 255, map->Colors[i].Red,
                                                     map->Colors[i].Green, map->Colors[i].Blue));
        // Only a frame that is undone afterwards needs the canvas as it was.
        std::vector<ARGB> before;
        if (gcb.DisposalMode == DISPOSE_PREVIOUS)
        {
            if (!budget.Take(screenBytes)) break;
            before = canvas;
        }
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
            {
                int cx = left + x, cy = top + y;
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
                int idx = raster[(size_t)y * iw + x];
                if (idx == gcb.TransparentColor || !map || idx >= map->ColorCount) continue;
                canvas[(size_t)cy * w + cx] =
                    Color::MakeARGB(255, map->Colors[idx].Red, map->Colors[idx].Green, map->Colors[idx].Blue);
            }
        cairo_surface_t* frame = NewSurface(w, h);
        if (!frame) break;
        for (int y = 0; y < h; ++y)
        {
            uint32_t* out = Row(frame, y);
            for (int x = 0; x < w; ++x)
                out[x] = Premultiply(canvas[(size_t)y * w + x]);
        }
        cairo_surface_mark_dirty(frame);
        d->frames.push_back(frame);
        if (gcb.DisposalMode == DISPOSE_BACKGROUND)
        {
            for (int y = 0; y < ih; ++y)
                for (int x = 0; x < iw; ++x)
                {
                    int cx = left + x, cy = top + y;
                    if (cx >= 0 && cy >= 0 && cx < w && cy < h) canvas[(size_t)cy * w + cx] = 0;
                }
        }
        else if (gcb.DisposalMode == DISPOSE_PREVIOUS)
        {
            canvas.swap(before);
            budget.Give(screenBytes);
        }
        budget.Give((uint64_t)iw * ih);
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    }
    DGifCloseFile(gif, &error);
    if (budget.Exceeded())
    {
        status = OutOfMemory;
        return nullptr;
    }
    if (d->frames.empty()) return nullptr;
    cairo_surface_destroy(d->surface);
    d->surface = cairo_surface_reference(d->frames[0]);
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
