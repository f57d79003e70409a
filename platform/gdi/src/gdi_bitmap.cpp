// Bitmaps: device-dependent and monochrome bitmaps, DIB sections, DIB row conversion.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/include/gdi_dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <sys/mman.h>

namespace gdi
{
namespace
{

constexpr int kMaxDimension = 32767;          // cairo's limit
constexpr size_t kMaxBytes = size_t(1) << 31; // one bitmap may not exceed 2 GiB

// The sign tests come first, so a negative height has ended the check before it is cast to size_t.
// Both limits are needed: 32767 x 32767 passes the side limit, but at 4 bytes a pixel it takes
// 4,294,705,156 bytes and fails the 2 GiB one.
bool SizeOk(int w, int h, size_t stride)
{
    return w > 0 && h > 0 && w <= kMaxDimension && h <= kMaxDimension &&
           stride * static_cast<size_t>(h) <= kMaxBytes;
}

RGBQUAD Quad(BYTE r, BYTE g, BYTE b)
{
    return RGBQUAD{b, g, r, 0};
}

// Counts the zero bits below the lowest set bit: 0x7C00 gives 10, 0xFF0000 gives 16. A zero mask
// gives 0 instead of looping for ever.
int MaskShift(DWORD m)
{
    int s = 0;
    while (m && !(m & 1))
    {
        m >>= 1;
        ++s;
    }
    return s;
}

// Scales one masked channel to 0..255 by the largest value its mask can hold. With mask 0x7C00 the
// maximum is 31, so a field of 16 becomes 16 * 255 / 31 = 131. A channel without a mask reads as
// 0.
uint32_t Extract(DWORD v, DWORD mask)
{
    if (!mask)
    {
        return 0;
    }
    const int shift = MaskShift(mask);
    const uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255u / max;
}

// The way back from Extract, rounded to nearest: 131 under a 5-bit mask is (131 * 31 + 127) / 255
// = 16, the value it was read from. Without the 127 it would come out as 15, and repeated reading
// and writing would darken the picture.
DWORD Compose(uint32_t c, DWORD mask)
{
    if (!mask)
    {
        return 0;
    }
    const int shift = MaskShift(mask);
    const uint32_t max = mask >> shift;
    return ((c * max + 127) / 255) << shift;
}

} // namespace

// ---------------------------------------------------------------- DibFormat

bool DibFormat::Parse(const BITMAPINFO* info, UINT usage, bool readColors)
{
    // On false some fields may already have been overwritten, so a caller must not use the format
    // after a failed parse.
    if (!info || usage != DIB_RGB_COLORS)
    {
        return false;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // INT32_MIN is refused because the height is negated below and that value has no positive
    // counterpart.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
    {
        return false;
    }
    bpp = h.biBitCount;
    compression = h.biCompression;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    {
        return false;
    }
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
    {
        return false;
    }
    width = h.biWidth;
    height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    topDown = h.biHeight < 0;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes. InitDdb pads to 2 bytes instead, so the two strides must not be exchanged.
    stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (!SizeOk(width, height, stride))
    {
        return false;
    }
    const BYTE* base = reinterpret_cast<const BYTE*>(info);
    size_t tableOffset = h.biSize;
    if (compression == BI_BITFIELDS)
    {
        // The masks follow the first 40 bytes of the header, in it or after it.
        std::memcpy(masks, base + sizeof(BITMAPINFOHEADER), sizeof(masks));
        if (h.biSize == sizeof(BITMAPINFOHEADER))
        {
            tableOffset += sizeof(masks);
        }
        // With three empty masks each pixel would decode to black. One or two empty masks are let
        // through, and those channels read as 0.
        if (!masks[0] && !masks[1] && !masks[2])
        {
            return false;
        }
    }
    else if (bpp == 16)
    {
        // Without explicit masks a 16-bit pixel has five bits a channel and its top bit is
        // ignored.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    else if (bpp == 32)
    {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    colors.clear();
    // GetDIBits passes readColors as false, because there the table in info is output and may hold
    // anything before the call.
    if (bpp <= 8 && readColors)
    {
        const DWORD full = 1u << bpp;
        // A count of 0 stands for the full table, and a larger count than the depth can index is
        // cut: 1000 at 8 bits reads 256 entries. A shorter table is kept short, and ReadRow
        // answers black for indexes beyond it.
        const DWORD n = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, full) : full;
        const auto* table = reinterpret_cast<const RGBQUAD*>(base + tableOffset);
        colors.assign(table, table + n);
    }
    return true;
}

// Index 0 is black and 1 is white for monochrome, whatever the depth. Above 8 bits, unless mono is
// set, the table stays empty, since those pixels hold their colours themselves.
void DibFormat::SetDefaultColors(bool mono)
{
    colors.clear();
    if (bpp == 1 || mono)
    {
        colors = {Quad(0, 0, 0), Quad(255, 255, 255)};
    }
    else if (bpp == 4)
    {
        colors = {Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
                  Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(192, 192, 192),
                  Quad(128, 128, 128), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
                  Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};
    }
    else if (bpp == 8)
    {
        // A 6 x 6 x 6 colour cube, then a ramp of greys.
        for (int i = 0; i < 216; ++i)
        {
            // Red changes slowest and blue fastest, in steps of 51 (255 / 5). Entry 100 has the
            // digits 2, 4, 4 and so the colour (102, 204, 204).
            colors.push_back(Quad(BYTE(i / 36 * 51), BYTE(i / 6 % 6 * 51), BYTE(i % 6 * 51)));
        }
        // The 40 greys run from 6 to 248 and fill the table to 216 + 40 = 256 entries. Leaving out
        // 0 and 255 avoids repeating the cube's black and white.
        for (int i = 1; i <= 40; ++i)
        {
            const BYTE v = BYTE(i * 255 / 41);
            colors.push_back(Quad(v, v, v));
        }
    }
}

// Describes the layout of GetBitmapBits and SetBitmapBits: top row first, each row padded to 2
// bytes. A 1-bit row of 16 pixels takes 2 bytes here but 4 in a DIB. Nothing is checked, so the
// size and depth must have been accepted before.
void DibFormat::InitDdb(int w, int h, int bitsPixel, bool mono)
{
    width = w;
    height = h;
    topDown = true;
    bpp = bitsPixel;
    compression = BI_RGB;
    stride = ((static_cast<size_t>(w) * bpp + 15) / 16) * 2;
    masks[0] = bpp == 16 ? 0x7C00 : 0xFF0000;
    masks[1] = bpp == 16 ? 0x03E0 : 0x00FF00;
    masks[2] = bpp == 16 ? 0x001F : 0x0000FF;
    SetDefaultColors(mono);
}

// True when a pixel has the same channel layout as the surface's 32-bit pixels, so that rows can
// be copied unchanged. CreateDIBSection also uses it to decide whether cairo may draw straight
// into the section's memory.
bool DibFormat::Raw32() const
{
    return bpp == 32 && masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
}

// Turns count pixels into 0xAARRGGBB values. A Raw32 row keeps its top byte as it is, while the
// other formats get alpha 255. The source must hold the whole row, as only the table index is
// checked.
void DibFormat::ReadRow(const BYTE* src, uint32_t* dst, int count) const
{
    auto color = [this](unsigned index) -> uint32_t
    {
        if (index >= colors.size())
        {
            return 0xFF000000u;
        }
        const RGBQUAD& q = colors[index];
        return 0xFF000000u | (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
    };
    switch (bpp)
    {
    case 32:
        if (Raw32())
        {
            std::memcpy(dst, src, static_cast<size_t>(count) * 4);
            return;
        }
        for (int x = 0; x < count; ++x)
        {
            DWORD v;
            // Copying the four bytes avoids a DWORD read from an address that may not be aligned
            // for one.
            std::memcpy(&v, src + x * 4, 4);
            dst[x] = 0xFF000000u | (Extract(v, masks[0]) << 16) | (Extract(v, masks[1]) << 8) |
                     Extract(v, masks[2]);
        }
        return;
    case 24:
        for (int x = 0; x < count; ++x)
        {
            const BYTE* p = src + x * 3;
            dst[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
        return;
    case 16:
        for (int x = 0; x < count; ++x)
        {
            const DWORD v = DWORD(src[x * 2]) | (DWORD(src[x * 2 + 1]) << 8);
            dst[x] = 0xFF000000u | (Extract(v, masks[0]) << 16) | (Extract(v, masks[1]) << 8) |
                     Extract(v, masks[2]);
        }
        return;
    case 8:
        for (int x = 0; x < count; ++x)
        {
            dst[x] = color(src[x]);
        }
        return;
    case 4:
        for (int x = 0; x < count; ++x)
        {
            const BYTE b = src[x / 2];
            // The left pixel of a pair is in the high half of the byte: 0x3A gives index 3, then
            // 10.
            dst[x] = color((x & 1) ? (b & 0x0F) : (b >> 4));
        }
        return;
    case 1:
        for (int x = 0; x < count; ++x)
        {
            // Bit 7 is the leftmost pixel of a byte, so x = 10 is bit 5 of byte 1.
            dst[x] = color((src[x / 8] >> (7 - (x & 7))) & 1);
        }
        return;
    default:
        return;
    }
}

// The reverse of ReadRow. Alpha survives only in a Raw32 row. Padding bytes at the end of a row
// are not touched, so they keep what the destination held.
void DibFormat::WriteRow(const uint32_t* src, BYTE* dst, int count) const
{
    switch (bpp)
    {
    case 32:
        if (Raw32())
        {
            std::memcpy(dst, src, static_cast<size_t>(count) * 4);
            return;
        }
        for (int x = 0; x < count; ++x)
        {
            const uint32_t p = src[x];
            const DWORD v = Compose((p >> 16) & 0xFF, masks[0]) | Compose((p >> 8) & 0xFF, masks[1]) |
                            Compose(p & 0xFF, masks[2]);
            std::memcpy(dst + x * 4, &v, 4);
        }
        return;
    case 24:
        for (int x = 0; x < count; ++x)
        {
            dst[x * 3] = BYTE(src[x]);
            dst[x * 3 + 1] = BYTE(src[x] >> 8);
            dst[x * 3 + 2] = BYTE(src[x] >> 16);
        }
        return;
    case 16:
        for (int x = 0; x < count; ++x)
        {
            const uint32_t p = src[x];
            const DWORD v = Compose((p >> 16) & 0xFF, masks[0]) | Compose((p >> 8) & 0xFF, masks[1]) |
                            Compose(p & 0xFF, masks[2]);
            dst[x * 2] = BYTE(v);
            dst[x * 2 + 1] = BYTE(v >> 8);
        }
        return;
    default:
        break;
    }
    // Palette formats: the nearest colour of the table.
    std::unordered_map<uint32_t, unsigned> cache;
    // The cache lasts for one row and spares the table search for colours that repeat in it. On
    // equal distance the lower index wins, because only a smaller distance replaces the best; an
    // empty table gives 0.
    auto nearest = [&](uint32_t p) -> unsigned
    {
        // Alpha is removed first, so that pixels differing in nothing else share one cache entry.
        p &= 0xFFFFFFu;
        auto it = cache.find(p);
        if (it != cache.end())
        {
            return it->second;
        }
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        unsigned best = 0;
        long bestDist = -1;
        for (size_t i = 0; i < colors.size(); ++i)
        {
            const long dr = r - colors[i].rgbRed, dg = g - colors[i].rgbGreen, db = b - colors[i].rgbBlue;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDist < 0 || d < bestDist)
            {
                bestDist = d;
                best = static_cast<unsigned>(i);
            }
        }
        cache.emplace(p, best);
        return best;
    };
    switch (bpp)
    {
    case 8:
        for (int x = 0; x < count; ++x)
        {
            dst[x] = BYTE(nearest(src[x]));
        }
        return;
    case 4:
        // The loop ORs half bytes into place, so old contents must be cleared first. With an odd
        // count the last low half stays 0.
        std::memset(dst, 0, static_cast<size_t>((count + 1) / 2));
        for (int x = 0; x < count; ++x)
        {
            dst[x / 2] |= BYTE(nearest(src[x]) << ((x & 1) ? 0 : 4));
        }
        return;
    case 1:
        // Only set bits are written below, so the bytes must start as zero; 10 pixels clear 2
        // bytes.
        std::memset(dst, 0, static_cast<size_t>((count + 7) / 8));
        for (int x = 0; x < count; ++x)
        {
            if (nearest(src[x]) & 1)
            {
                dst[x / 8] |= BYTE(0x80 >> (x & 7));
            }
        }
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- Bitmap

Bitmap::~Bitmap()
{
    if (written)
    {
        cairo_region_destroy(written);
    }
    // The surface goes before the memory, because a direct DIB section's surface uses bits as its
    // pixels. bits must come from the malloc family; it is null for bitmaps that are no DIB
    // section.
    if (surface)
    {
        cairo_surface_destroy(surface);
    }
    std::free(bits);
}

// Opens access to the pixels and must be paired with End. Calls may nest: access counts them, and
// just the outermost one brings a DIB section's memory into the surface. Passing overwriting
// leaves pending black undone, so such a caller must not rely on the pixels it finds.
void Bitmap::Begin(bool overwriting)
{
    if (stock)
    {
        return; // shared by every new memory device context, never written, no DIB memory
    }
    if (unwritten && !overwriting)
    {
        WriteBlack();
    }
    if (access++ > 0)
    {
        return;
    }
    // Without DIB memory the surface is the only copy of the pixels, so there is nothing to bring
    // over.
    if (!dib)
    {
        return;
    }
    if (direct)
    {
        // The owner may have written the memory since the last drawing.
        cairo_surface_mark_dirty(surface);
        return;
    }
    // cairo must finish its pending drawing before the pixels are written directly, and must be
    // told afterwards that they changed. The same flush and mark_dirty pair encloses the other
    // direct writes to existing surfaces.
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y)
    {
        // A bottom-up DIB stores its last row first: with height 10, surface row 0 comes from
        // memory row 9.
        const int srcRow = format.topDown ? y : height - 1 - y;
        format.ReadRow(bits + static_cast<size_t>(srcRow) * format.stride, Row(y), width);
    }
    cairo_surface_mark_dirty(surface);
}

void Bitmap::End(bool modified)
{
    if (stock || access <= 0)
    {
        return;
    }
    // A change made at an inner level is remembered until the outermost End. After Begin, Begin,
    // End(true), End(false) the last call still writes the surface back, although it reports no
    // change itself.
    dirty = dirty || modified;
    if (--access > 0 || !dirty)
    {
        return;
    }
    dirty = false;
    // The owner reads a DIB section through its own memory, so converted formats need the copy
    // back. A direct section's surface is that memory already.
    if (dib && !direct)
    {
        cairo_surface_flush(surface);
        for (int y = 0; y < height; ++y)
        {
            const int dstRow = format.topDown ? y : height - 1 - y;
            format.WriteRow(Row(y), bits + static_cast<size_t>(dstRow) * format.stride, width);
        }
    }
}

// Gives an unwritten bitmap the black that its creation put off. Where a written region is kept,
// only the rest is filled, so that earlier drawing survives; without one the whole bitmap is
// filled. The region is freed here and is not needed again.
void Bitmap::WriteBlack()
{
    unwritten = false;
    cairo_surface_flush(surface);
    if (written)
    {
        cairo_region_t* pending = RectRegion(0, 0, width, height);
        cairo_region_subtract(pending, written);
        const int n = cairo_region_num_rectangles(pending);
        for (int i = 0; i < n; ++i)
        {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(pending, i, &r);
            FillRows([this](int y) { return Row(y); }, r.x, r.y, r.x + r.width, r.y + r.height, 0xFF000000u);
        }
        cairo_region_destroy(pending);
        cairo_region_destroy(written);
        written = nullptr;
    }
    else
    {
        FillRows([this](int y) { return Row(y); }, 0, 0, width, height, 0xFF000000u);
    }
    cairo_surface_mark_dirty(surface);
}

namespace
{

// Pixel memory of large unwritten bitmaps. A view paints through a new back buffer of the same
// size at every paint, beside other large surfaces that come and go (an atlas, a print band):
// the last two blocks that went away are kept and taken again by a bitmap of the same size,
// which spares the system a fresh mapping whose every page faults in zeroed. Blocks of a few
// megabytes are mapped on their own on huge-page boundaries and asked to be backed by huge
// pages, so that a narrow rectangle of a wide surface, whose rows each fall on another page,
// does not miss the address translation cache on every row.
struct GdiPixelMemory
{
    unsigned char* data = nullptr;
    // The bytes asked for, not the rounded length of a mapping. GdiTakeMemory compares this value,
    // while munmap needs mapped.
    size_t size = 0;
    size_t mapped = 0; // the length of the mapping at data, 0 for the allocator's memory
};

// Shared by all threads that create or release large bitmaps; blocks may only be touched while
// lock is held.
struct GdiSpareMemory
{
    std::mutex lock;
    GdiPixelMemory blocks[2]; // [0] the most recent
};
GdiSpareMemory& GdiSpare()
{
    // Made on first use and never deleted, so a surface released while the program is exiting can
    // still hand its memory back.
    static auto* spare = new GdiSpareMemory;
    return *spare;
}
// Smaller blocks come from the allocator's own free lists cheaply.
const size_t kGdiSpareMinimum = size_t(1) << 20;
const size_t kGdiHugePage = size_t(2) << 20;
const size_t kGdiMappedMinimum = 2 * kGdiHugePage;

void GdiFreeBlock(const GdiPixelMemory& block)
{
    if (!block.data)
    {
        return;
    }
    if (block.mapped)
    {
        munmap(block.data, block.mapped);
    }
    else
    {
        std::free(block.data);
    }
}

// The memory may hold anything, and data is null when no memory could be had. A failed mapping
// falls through to malloc, and mapped then stays 0 so that GdiFreeBlock picks the matching
// release.
GdiPixelMemory GdiNewBlock(size_t size)
{
    GdiPixelMemory block;
    block.size = size;
    if (size >= kGdiMappedMinimum)
    {
        // Over-mapped by one huge page and trimmed to an aligned start.
        const size_t length = (size + kGdiHugePage - 1) / kGdiHugePage * kGdiHugePage;
        // 1920 x 1080 pixels of 4 bytes are 8,294,400 bytes, so length is 8 MiB and 10 MiB are
        // mapped. The extra 2 MiB guarantee an aligned start with length bytes after it, wherever
        // the system puts the mapping.
        void* raw =
            mmap(nullptr, length + kGdiHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw != MAP_FAILED)
        {
            auto* base = static_cast<unsigned char*>(raw);
            const uintptr_t at = reinterpret_cast<uintptr_t>(base);
            // A start 0.5 MiB past a boundary moves up by 1.5 MiB. The outer remainder turns a
            // full page into 0, so a start that is already aligned does not move.
            auto* aligned = base + ((kGdiHugePage - at % kGdiHugePage) % kGdiHugePage);
            if (aligned > base)
            {
                munmap(base, static_cast<size_t>(aligned - base));
            }
            // What the front trim left of the extra page: after cutting 1.5 MiB there, 0.5 MiB
            // goes here. mapped can then be exactly length, which is what GdiFreeBlock unmaps.
            const size_t tail = static_cast<size_t>(base + length + kGdiHugePage - (aligned + length));
            if (tail)
            {
                munmap(aligned + length, tail);
            }
            // Only a hint, so its result is not checked; the memory works with ordinary pages too.
            madvise(aligned, length, MADV_HUGEPAGE);
            block.data = aligned;
            block.mapped = length;
            return block;
        }
    }
    block.data = static_cast<unsigned char*>(std::malloc(size));
    return block;
}

// Looks for a kept block of exactly this size before making a new one. A reused block still holds
// the pixels of its former bitmap, so the caller must treat the contents as undefined.
GdiPixelMemory GdiTakeMemory(size_t size)
{
    if (size >= kGdiSpareMinimum)
    {
        GdiSpareMemory& spare = GdiSpare();
        std::lock_guard<std::mutex> g(spare.lock);
        for (GdiPixelMemory& kept : spare.blocks)
        {
            if (kept.data && kept.size == size)
            {
                const GdiPixelMemory block = kept;
                // Emptying the slot under the lock gives the block a single owner; otherwise a
                // second bitmap could take the same memory.
                kept = GdiPixelMemory{};
                return block;
            }
        }
    }
    // The lock has been released by now, so a slow allocation does not hold up other threads.
    return GdiNewBlock(size);
}

// cairo calls this when the surface's last reference goes, hence the void pointer. It owns the
// small record as well as the block the record describes.
void GdiGiveMemory(void* p)
{
    auto* memory = static_cast<GdiPixelMemory*>(p);
    GdiPixelMemory old = *memory;
    if (memory->size >= kGdiSpareMinimum)
    {
        GdiSpareMemory& spare = GdiSpare();
        std::lock_guard<std::mutex> g(spare.lock);
        // Kept as the most recent; the oldest goes when both slots are full.
        if (!spare.blocks[0].data)
        {
            spare.blocks[0] = old;
            old = GdiPixelMemory{};
        }
        else
        {
            // With A and B kept and C arriving, the first swap puts C in slot 1 and B in old, and
            // the second makes the order C, A. B is then freed below. If slot 1 was empty, old
            // becomes empty and GdiFreeBlock does nothing.
            std::swap(old, spare.blocks[1]);
            std::swap(spare.blocks[0], spare.blocks[1]);
        }
    }
    // Freed after the lock is gone, since unmapping a large block takes time.
    GdiFreeBlock(old);
    delete memory;
}

// An ARGB32 surface over memory that nobody clears: cairo's own surfaces are zeroed first, a
// whole pass over the memory that an unwritten bitmap does not need. The surface gives the
// memory back when its last reference goes, so a reference kept by another stand-in stays valid.
cairo_surface_t* GdiUnclearedSurface(int width, int height)
{
    // cairo identifies user data by the key's address, not its contents, so the key has to be
    // static.
    static cairo_user_data_key_t memoryKey;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0)
    {
        return nullptr;
    }
    const size_t size = static_cast<size_t>(stride) * height;
    const GdiPixelMemory block = GdiTakeMemory(size);
    if (!block.data)
    {
        return nullptr;
    }
    // On the heap because the record must outlive this function: it stays attached to the surface
    // until GdiGiveMemory deletes it.
    auto* memory = new GdiPixelMemory(block);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(block.data, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &memoryKey, memory, GdiGiveMemory) != CAIRO_STATUS_SUCCESS)
    {
        // On this path GdiGiveMemory was not attached, so destroying the surface does not release
        // the block. Both the block and its record are released by hand, after the surface that
        // points into the block.
        cairo_surface_destroy(s);
        GdiFreeBlock(block);
        delete memory;
        return nullptr;
    }
    return s;
}

// Takes over the caller's reference to surface, also on failure: the bitmap owns it before its
// status is checked, so returning null destroys it with the bitmap. Monochrome forces a depth of 1
// and an opaque bitmap.
std::shared_ptr<Bitmap> GdiBitmapOn(cairo_surface_t* surface, int width, int height, bool mono, int bitsPixel,
                                    bool opaque)
{
    if (!surface)
    {
        return nullptr;
    }
    auto bm = std::make_shared<Bitmap>();
    bm->surface = surface;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        return nullptr;
    }
    bm->width = width;
    bm->height = height;
    bm->mono = mono;
    bm->bitsPixel = mono ? 1 : bitsPixel;
    bm->opaque = opaque || mono;
    return bm;
}

} // namespace

std::shared_ptr<Bitmap> NewBitmap(int width, int height, bool mono, int bitsPixel, bool opaque)
{
    // The surface has 4 bytes a pixel whatever depth the bitmap reports, so the limit is checked
    // with that and not with bitsPixel.
    if (!SizeOk(width, height, static_cast<size_t>(width) * 4))
    {
        return nullptr;
    }
    auto bm = GdiBitmapOn(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), width, height, mono,
                          bitsPixel, opaque);
    // cairo's new surface is all zeros, which is transparent. An opaque bitmap needs alpha 255, so
    // it is filled; one with alpha stays transparent.
    if (bm && bm->opaque)
    {
        // Device-dependent bitmaps start black.
        bm->WriteBlack();
    }
    return bm;
}

std::shared_ptr<Bitmap> NewUnwrittenBitmap(int width, int height, bool mono)
{
    if (!SizeOk(width, height, static_cast<size_t>(width) * 4))
    {
        return nullptr;
    }
    auto bm = GdiBitmapOn(GdiUnclearedSurface(width, height), width, height, mono, 32, true);
    if (bm)
    {
        // Until the black is written the pixels are leftovers of earlier memory. The flag makes
        // the next Begin without overwriting fill them, so code that reads the surface has to go
        // through Begin first.
        bm->unwritten = true;
    }
    return bm;
}

// Copies the pixels, so the caller keeps its memory. bits must hold height * stride bytes, since
// no size is passed to check against. Alpha is kept just for 32-bit input.
std::shared_ptr<Bitmap> BitmapFromDib(const BITMAPINFO* info, const void* bits, UINT usage)
{
    DibFormat f;
    if (!bits || !f.Parse(info, usage))
    {
        return nullptr;
    }
    auto bm = NewBitmap(f.width, f.height, false, f.bpp, f.bpp != 32);
    if (!bm)
    {
        return nullptr;
    }
    const BYTE* src = static_cast<const BYTE*>(bits);
    for (int y = 0; y < f.height; ++y)
    {
        const int row = f.topDown ? y : f.height - 1 - y;
        f.ReadRow(src + static_cast<size_t>(row) * f.stride, bm->Row(y), f.width);
    }
    cairo_surface_mark_dirty(bm->surface);
    return bm;
}

} // namespace gdi

using namespace gdi;

namespace
{

// Passes a failed creation on as a null handle, so callers need not test the bitmap before
// registering it.
HBITMAP Handle(const std::shared_ptr<Bitmap>& bm)
{
    return bm ? reinterpret_cast<HBITMAP>(Register(bm)) : nullptr;
}

HBITMAP MonoPlaceholder()
{
    // A zero width or height gives a 1 x 1 monochrome bitmap, as the platform does.
    return Handle(NewBitmap(1, 1, true, 1, true));
}

// A stride of 0 means rows padded to 2 bytes. Null bits leave the bitmap as NewBitmap made it:
// black, or fully transparent at 32 bits.
HBITMAP CreateDdb(int width, int height, int bitsPixel, const void* bits, size_t stride)
{
    const bool mono = bitsPixel == 1;
    auto bm = NewBitmap(width, height, mono, bitsPixel, bitsPixel != 32);
    if (!bm)
    {
        return nullptr;
    }
    if (bits)
    {
        DibFormat f;
        f.InitDdb(width, height, bitsPixel, mono);
        // Only a longer row is accepted: 5 pixels of 24 bits need 16 bytes, so 20 is used as
        // given, while 8 is ignored because rows would overlap.
        if (stride > f.stride)
        {
            f.stride = stride;
        }
        const BYTE* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y)
        {
            uint32_t* row = bm->Row(y);
            f.ReadRow(src + static_cast<size_t>(y) * f.stride, row, width);
            if (bm->opaque)
            {
                for (int x = 0; x < width; ++x)
                {
                    row[x] |= 0xFF000000u;
                }
            }
        }
        cairo_surface_mark_dirty(bm->surface);
    }
    return Handle(bm);
}

bool DdbDepthOk(UINT bitsPixel)
{
    return bitsPixel == 1 || bitsPixel == 4 || bitsPixel == 8 || bitsPixel == 16 || bitsPixel == 24 ||
           bitsPixel == 32;
}

} // namespace

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    std::shared_ptr<Dc> dc;
    // A null device context is allowed and gives a colour bitmap; a handle that is not a known
    // device context fails.
    if (hdc && !(dc = LookupDc(hdc)))
    {
        return nullptr;
    }
    if (width < 0 || height < 0)
    {
        return nullptr;
    }
    if (width == 0 || height == 0)
    {
        return MonoPlaceholder();
    }
    // Compatible with a memory device context means like its bitmap: monochrome while the
    // stock bitmap is selected.
    const bool mono = dc && DcIsMono(*dc);
    // The black is put off until first access, which saves a pass over memory that the caller may
    // cover completely anyway.
    return Handle(NewUnwrittenBitmap(width, height, mono));
}

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits)
{
    if (width < 0 || height < 0 || planes != 1 || !DdbDepthOk(bitsPixel))
    {
        return nullptr;
    }
    if (width == 0 || height == 0)
    {
        return MonoPlaceholder();
    }
    return CreateDdb(width, height, static_cast<int>(bitsPixel), bits, 0);
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap || bitmap->bmWidth < 0 || bitmap->bmHeight < 0 || bitmap->bmPlanes != 1 ||
        !DdbDepthOk(bitmap->bmBitsPixel))
    {
        return nullptr;
    }
    if (bitmap->bmWidth == 0 || bitmap->bmHeight == 0)
    {
        return MonoPlaceholder();
    }
    return CreateDdb(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmBitsPixel, bitmap->bmBits,
                     bitmap->bmWidthBytes > 0 ? static_cast<size_t>(bitmap->bmWidthBytes) : 0);
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset)
{
    if (bits)
    {
        *bits = nullptr;
    }
    // The pixels are held in memory allocated here, so a request to place them in a file mapping
    // is refused instead of being ignored.
    if ((hdc && !LookupDc(hdc)) || section || offset)
    {
        return nullptr;
    }
    DibFormat f;
    if (!f.Parse(info, usage))
    {
        return nullptr;
    }
    auto bm = std::make_shared<Bitmap>();
    // The zeroed memory is the pointer the caller receives. It belongs to the bitmap, whose
    // destructor frees it, so the pointer is valid only as long as the bitmap exists.
    bm->bits = static_cast<BYTE*>(std::calloc(f.ImageSize(), 1));
    if (!bm->bits)
    {
        return nullptr;
    }
    bm->dib = true;
    bm->width = f.width;
    bm->height = f.height;
    bm->bitsPixel = f.bpp;
    // Formats without alpha are opaque; 32-bit sections keep the alpha their owner writes.
    bm->opaque = f.bpp != 32;
    // Direct sections share one memory between owner and cairo and need no conversion. A bottom-up
    // section never qualifies, because its rows run the other way, and is copied by Begin and End.
    bm->direct = f.topDown && f.Raw32() && f.stride == static_cast<size_t>(f.width) * 4;
    bm->format = f;
    bm->header = info->bmiHeader;
    // Only the basic header is kept, so its size field is reset even if the caller passed a longer
    // one. The image size is computed rather than taken from the caller.
    bm->header.biSize = sizeof(BITMAPINFOHEADER);
    bm->header.biSizeImage = static_cast<DWORD>(f.ImageSize());
    if (bm->direct)
    {
        bm->surface = cairo_image_surface_create_for_data(bm->bits, CAIRO_FORMAT_ARGB32, f.width, f.height,
                                                          static_cast<int>(f.stride));
    }
    else
    {
        bm->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height);
    }
    // Returning is enough to clean up: the bitmap's destructor drops the surface and then frees
    // the memory.
    if (cairo_surface_status(bm->surface) != CAIRO_STATUS_SUCCESS)
    {
        return nullptr;
    }
    if (!bm->direct)
    {
        bm->Begin(); // the surface starts as the zeroed memory reads
        bm->End(false);
    }
    if (bits)
    {
        *bits = bm->bits;
    }
    return Handle(bm);
}

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage)
{
    if (!header || header->biWidth < 0)
    {
        return nullptr;
    }
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bm = CreateCompatibleBitmap(hdc, header->biWidth, height);
    // header sets the size of the bitmap and info describes the data, so the two may differ;
    // SetDIBits then copies the part that fits. Its result is not looked at, so a bitmap comes
    // back even when no row was copied.
    if (bm && (init & CBM_INIT) && bits && info)
    {
        const LONG h = info->bmiHeader.biHeight;
        SetDIBits(hdc, bm, 0, static_cast<UINT>(h < 0 ? -h : h), bits, info, usage);
    }
    return bm;
}

int WINAPI SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                     const BITMAPINFO* info, UINT usage)
{
    auto bm = LookupBitmap(bitmap);
    DibFormat f;
    if ((hdc && !LookupDc(hdc)) || !bm || !bits || !f.Parse(info, usage) || bm->stock)
    {
        return 0;
    }
    if (start >= static_cast<UINT>(f.height))
    {
        return 0;
    }
    lines = std::min<UINT>(lines, static_cast<UINT>(f.height) - start);
    const int columns = std::min(f.width, bm->width);
    // ReadRow converts the DIB's full width, which may exceed the bitmap's, so it goes through a
    // buffer and only the shared columns are copied.
    std::vector<uint32_t> row(static_cast<size_t>(f.width));
    const BYTE* src = static_cast<const BYTE*>(bits);
    // Not marked as overwriting, because the lines may cover just part of the bitmap and the rest
    // must be black first.
    bm->Begin();
    cairo_surface_flush(bm->surface);
    int copied = 0;
    for (UINT k = 0; k < lines; ++k)
    {
        const int scan = static_cast<int>(start + k);
        // Scan lines of a bottom-up DIB count from the bottom: with height 10 and start 2, the
        // first line read goes to row 7.
        const int y = f.topDown ? scan : f.height - 1 - scan;
        // Skips rather than stops, since in a bottom-up DIB the rows that do not fit come first
        // and later ones may still fit.
        if (y >= bm->height)
        {
            continue;
        }
        f.ReadRow(src + static_cast<size_t>(k) * f.stride, row.data(), f.width);
        uint32_t* dst = bm->Row(y);
        for (int x = 0; x < columns; ++x)
        {
            dst[x] = bm->mono ? MonoPixel(row[x]) : (bm->opaque ? row[x] | 0xFF000000u : row[x]);
        }
        ++copied;
    }
    cairo_surface_mark_dirty(bm->surface);
    bm->End(true);
    return copied;
}

// Answers in three stages: a zero bit count asks for the bitmap's description, null bits for the
// completed header and colour table, and otherwise the pixels are converted to the format in info.
int WINAPI GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                     UINT usage)
{
    auto bm = LookupBitmap(bitmap);
    if ((hdc && !LookupDc(hdc)) || !bm || !info || usage != DIB_RGB_COLORS ||
        info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
    {
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount == 0)
    {
        // Only the description of the bitmap is asked for.
        DibFormat f;
        f.InitDdb(bm->width, bm->height, bm->bitsPixel, bm->mono);
        h.biWidth = bm->width;
        h.biHeight = bm->height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bm->bitsPixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(((static_cast<size_t>(bm->width) * bm->bitsPixel + 31) / 32) * 4 *
                                           static_cast<size_t>(bm->height));
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return bm->height;
    }
    if (h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32))
    {
        auto* masks = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER));
        // Must run before Parse, which refuses three empty masks. A 16-bit request without masks
        // gets 5-6-5, and the caller reads back from info which masks were used.
        if (!masks[0] && !masks[1] && !masks[2])
        {
            masks[0] = h.biBitCount == 16 ? 0xF800 : 0xFF0000;
            masks[1] = h.biBitCount == 16 ? 0x07E0 : 0x00FF00;
            masks[2] = h.biBitCount == 16 ? 0x001F : 0x0000FF;
        }
    }
    if (h.biBitCount <= 8)
    {
        h.biClrUsed = 0; // the full default table is written below
    }
    DibFormat f;
    if (!f.Parse(info, usage, false))
    {
        return 0;
    }
    if (f.bpp <= 8)
    {
        f.SetDefaultColors(bm->mono || f.bpp == 1);
        // Parse left the table unread, so the default one is used and handed to the caller. info
        // needs room for it: at 8 bits that is 256 entries or 1,024 bytes, and 2 entries when the
        // bitmap is monochrome.
        std::copy(f.colors.begin(), f.colors.end(), info->bmiColors);
    }
    h.biSizeImage = static_cast<DWORD>(f.ImageSize());
    if (!bits)
    {
        return bm->height;
    }
    if (start >= static_cast<UINT>(f.height))
    {
        return 0;
    }
    lines = std::min<UINT>(lines, static_cast<UINT>(f.height) - start);
    std::vector<uint32_t> row(static_cast<size_t>(f.width));
    BYTE* dst = static_cast<BYTE*>(bits);
    bm->Begin();
    cairo_surface_flush(bm->surface);
    int copied = 0;
    for (UINT k = 0; k < lines; ++k)
    {
        const int scan = static_cast<int>(start + k);
        const int y = f.topDown ? scan : f.height - 1 - scan;
        // Columns and rows outside the bitmap come out as zero pixels. Clearing for each line also
        // keeps the previous row from showing through.
        std::fill(row.begin(), row.end(), 0u);
        // A row below the bitmap is still written to bits, so the lines keep their places, but it
        // is not counted in the result.
        if (y < bm->height)
        {
            std::copy_n(bm->Row(y), std::min(f.width, bm->width), row.begin());
            ++copied;
        }
        f.WriteRow(row.data(), dst + static_cast<size_t>(k) * f.stride, f.width);
    }
    // Nothing was changed, so a DIB section is not written back on account of this call.
    bm->End(false);
    return copied;
}

LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits)
{
    auto bm = LookupBitmap(bitmap);
    if (!bm || size < 0)
    {
        return 0;
    }
    DibFormat f;
    f.InitDdb(bm->width, bm->height, bm->bitsPixel, bm->mono);
    if (!bits)
    {
        return static_cast<LONG>(f.ImageSize());
    }
    // Whole rows only: 100 bytes at a stride of 16 give 6 rows, and the function returns 96.
    const int rows = std::min<int>(bm->height, static_cast<int>(static_cast<size_t>(size) / f.stride));
    bm->Begin();
    cairo_surface_flush(bm->surface);
    BYTE* dst = static_cast<BYTE*>(bits);
    for (int y = 0; y < rows; ++y)
    {
        f.WriteRow(bm->Row(y), dst + static_cast<size_t>(y) * f.stride, bm->width);
    }
    bm->End(false);
    return static_cast<LONG>(static_cast<size_t>(rows) * f.stride);
}

LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits)
{
    auto bm = LookupBitmap(bitmap);
    if (!bm || !bits || bm->stock)
    {
        return 0;
    }
    DibFormat f;
    f.InitDdb(bm->width, bm->height, bm->bitsPixel, bm->mono);
    // A last partial row in the input is ignored, and rows beyond the supplied bytes keep their
    // old pixels. The result is the number of bytes used.
    const int rows = std::min<int>(bm->height, static_cast<int>(size / f.stride));
    bm->Begin();
    cairo_surface_flush(bm->surface);
    const BYTE* src = static_cast<const BYTE*>(bits);
    for (int y = 0; y < rows; ++y)
    {
        uint32_t* row = bm->Row(y);
        f.ReadRow(src + static_cast<size_t>(y) * f.stride, row, bm->width);
        for (int x = 0; x < bm->width; ++x)
        {
            // The stored form has to match the kind of bitmap: MonoPixel for monochrome ones,
            // alpha 255 for opaque ones, and the value unchanged where the bitmap has alpha.
            row[x] = bm->mono ? MonoPixel(row[x]) : (bm->opaque ? row[x] | 0xFF000000u : row[x]);
        }
    }
    cairo_surface_mark_dirty(bm->surface);
    bm->End(true);
    return static_cast<LONG>(static_cast<size_t>(rows) * f.stride);
}

// A negative height marks rows stored top first. With 32 bits and BI_RGB that is the layout
// CreateDIBSection can share with cairo directly, while the bottom-up form is converted on access.
BITMAPINFO GdiInfo32(int width, int height, BOOL topDown)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP GdiCreateDib32(int width, int height, void** bits, HDC hdc, BOOL topDown)
{
    const BITMAPINFO info = GdiInfo32(width, height, topDown);
    void* memory = nullptr;
    HBITMAP dib = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    // CreateDIBSection fills in the pointer before it registers the handle, so the pointer is
    // passed on only together with a handle. Without one the memory is already freed.
    if (bits) *bits = dib ? memory : nullptr;
    return dib;
}
