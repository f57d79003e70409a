// Playing metafiles: enhanced records through a shadow of the metafile's own mapping into the
// target's logical coordinates, and Windows records straight into the target. Every field is read
// within its record, and every record within the bytes.
#include "platform/gdi/src/gdi_metafile_internal.h"
#include "wintext.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace gdi
{
namespace
{

// Coordinates far outside any surface are held at this distance, so that a damaged mapping cannot
// make a line millions of pixels long (a shape reaching past it changes its slope out there).
constexpr double kFar = 1 << 18;
// Pens and fonts beyond this many target units are held there (a damaged scale must not make a
// stroke or a glyph cover gigabytes).
constexpr double kLargest = 10000;

LONG ClampRound(double v)
{
    // NaN passes through std::clamp unchanged, so it is caught first, and infinities with it; they
    // become 0. A finite value such as 1e9 is held at 262144.
    if (!std::isfinite(v))
    {
        return 0;
    }
    return RoundCoord(std::clamp(v, -kFar, kFar));
}

// The fields of an enhanced record of n bytes at p: need says the record holds that many bytes,
// I and U read a signed and an unsigned 32-bit field at a byte offset.
struct RecordFields
{
    const BYTE* p;
    size_t n;
    bool need(size_t bytes) const { return n >= bytes; }
    int32_t I(size_t off) const { return GetI32(p + off); }
    uint32_t U(size_t off) const { return Get32(p + off); }
};

// A DIB inside a record, copied so that its header is aligned.
struct RecordDib
{
    std::vector<uint32_t> info; // BITMAPINFO, aligned
    const BYTE* bits = nullptr;
    size_t bitsSize = 0;
    // Checks and takes in a DIB by its offsets within the record. Each length is compared with
    // what remains after its offset, not added to it, because a 32-bit sum could wrap and pass.
    // Only the header and colour table are copied; bits points into the record, so the metafile's
    // bytes must outlive this object.
    bool Read(const BYTE* rec, size_t recSize, uint32_t offInfo, uint32_t cbInfo, uint32_t offBits,
              uint32_t cbBits)
    {
        if (cbInfo < 40 || offInfo > recSize || cbInfo > recSize - offInfo || offBits > recSize ||
            cbBits > recSize - offBits || !DibFits(rec + offInfo, cbInfo, cbBits))
        {
            return false;
        }
        // Rounded up to whole 32-bit words with one zero word to spare: 40 bytes of header take 11
        // words.
        info.assign((cbInfo + 3) / 4 + 1, 0);
        std::memcpy(info.data(), rec + offInfo, cbInfo);
        bits = rec + offBits;
        bitsSize = cbBits;
        return true;
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// A pattern brush from a DIB: the bitmap is copied by the brush.
HBRUSH PatternBrush(const RecordDib& dib)
{
    void* pixels = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bm)
    {
        return nullptr;
    }
    DibFormat f;
    // The copy is limited to the smaller of the record's bytes and the image size, so neither
    // buffer is overrun.
    if (pixels && f.Parse(dib.Info(), DIB_RGB_COLORS, false))
    {
        std::memcpy(pixels, dib.bits, std::min(dib.bitsSize, f.ImageSize()));
    }
    HBRUSH brush = CreatePatternBrush(bm);
    DeleteObject(bm);
    return brush;
}

// Blends or keys a DIB onto the target through a memory device context holding it.
void BlendDib(HDC target, const RecordDib& dib, bool alpha, int x, int y, int w, int h, int sx, int sy,
              int sw, int sh, DWORD param)
{
    void* pixels = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &pixels, nullptr, 0);
    DibFormat f;
    if (!bm || !pixels || !f.Parse(dib.Info(), DIB_RGB_COLORS, false))
    {
        // Whichever step failed, the target stays untouched and a bitmap that was made is
        // released.
        if (bm)
        {
            DeleteObject(bm);
        }
        return;
    }
    std::memcpy(pixels, dib.bits, std::min(dib.bitsSize, f.ImageSize()));
    HDC mem = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(mem, bm);
    if (alpha)
    {
        // The four bytes of the parameter are the blend fields in order: operation, flags,
        // constant alpha and alpha format. 0x01FF0000 means operation 0, no flags, alpha 255 and
        // per-pixel alpha.
        BLENDFUNCTION blend{BYTE(param), BYTE(param >> 8), BYTE(param >> 16), BYTE(param >> 24)};
        AlphaBlend(target, x, y, w, h, mem, sx, sy, sw, sh, blend);
    }
    else
    {
        // Here the same parameter is the colour to leave out.
        TransparentBlt(target, x, y, w, h, mem, sx, sy, sw, sh, param);
    }
    // The bitmap is taken out of the memory device context first, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
}

// ---------------------------------------------------------------- enhanced metafiles

class EmfPlayer
{
public:
    // The bytes have a sound header: its stated length lies within them.
    EmfPlayer(HDC target, const BYTE* data) : t_(target), data_(data) {}
    // Runs after Play has restored the target, so the objects deleted here are no longer selected
    // in it. When Play returned before setting up, the shadow and the clip region are null and the
    // table is empty.
    ~EmfPlayer()
    {
        for (Entry& e : table_)
        {
            if (e.made)
            {
                DeleteObject(e.made);
            }
        }
        if (shadow_)
        {
            DeleteDC(shadow_);
        }
        if (initialClip_)
        {
            DeleteObject(initialClip_);
        }
    }
    // A copy would delete the same handles a second time.
    EmfPlayer(const EmfPlayer&) = delete;
    EmfPlayer& operator=(const EmfPlayer&) = delete;

    bool Play(const RECT& rect);

private:
    // A slot keeps the description of an object, not just the object. The create records only fill
    // in the description, and Select makes the real object once the scale is known.
    struct Entry
    {
        DWORD kind = 0; // OBJ_PEN, OBJ_BRUSH, OBJ_FONT; 0 for a free slot
        LOGPEN pen{};
        LOGBRUSH brush{};
        RecordDib pattern;
        bool hasPattern = false;
        LOGFONTW font{};
        HGDIOBJ made = nullptr; // the target's object, made at the scale of its selection
        // The scale at which the object was made; Select compares it with the current one to
        // decide whether to make the object again.
        double madeAt = 0;
    };

    bool Record(DWORD type, const BYTE* p, size_t n);
    bool StateRecord(DWORD type, const BYTE* p, size_t n);
    bool DrawRecord(DWORD type, const BYTE* p, size_t n);
    bool ObjectRecord(DWORD type, const BYTE* p, size_t n);
    bool ClipRecord(DWORD type, const BYTE* p, size_t n);
    bool TextRecord(DWORD type, const BYTE* p, size_t n);
    // Rebuilds the full mapping after a change to the shadow's. Cairo applies the first matrix
    // first: the picture's logical units go to reference pixels, and those to the target's logical
    // units. The scales are the lengths of the mapped unit vectors, so they stay right under
    // rotation: a quarter turn with xx = 0 and yx = 3 gives sx_ = 3. Any record that alters the
    // shadow must end in this call.
    void Recompute()
    {
        cairo_matrix_t shadow;
        if (!GdiGetDeviceMatrix(shadow_, &shadow))
        {
            cairo_matrix_init_identity(&shadow);
        }
        cairo_matrix_multiply(&m_, &shadow, &frame_);
        sx_ = std::hypot(m_.xx, m_.yx);
        sy_ = std::hypot(m_.xy, m_.yy);
    }
    // From the picture's logical units to the target's. The target's own mapping is applied
    // afterwards by the GDI calls that receive the result.
    POINT Map(LONG x, LONG y) const
    {
        double dx = x, dy = y;
        cairo_matrix_transform_point(&m_, &dx, &dy);
        return POINT{ClampRound(dx), ClampRound(dy)};
    }
    // From the reference device's pixels (regions) to the target's logical units.
    POINT MapDevice(LONG x, LONG y) const
    {
        double dx = x, dy = y;
        cairo_matrix_transform_point(&frame_, &dx, &dy);
        return POINT{ClampRound(dx), ClampRound(dy)};
    }
    // Eight bytes a point, read without a check: the caller must have compared count with the
    // record's length, which also bounds the allocation.
    std::vector<POINT> Points(const BYTE* p, uint32_t count) const
    {
        std::vector<POINT> out(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            out[i] = Map(GetI32(p + i * 8), GetI32(p + i * 8 + 4));
        }
        return out;
    }
    // Index 0 is the metafile itself and is never handed out, and the upper limit bounds how far a
    // record can grow the table. Growing moves the entries, so a returned pointer holds only until
    // the next call with create set.
    Entry* Slot(uint32_t index, bool create)
    {
        if (index == 0 || index >= 0x10000)
        {
            return nullptr;
        }
        if (index >= table_.size())
        {
            if (!create)
            {
                return nullptr;
            }
            table_.resize(index + 1);
        }
        return &table_[index];
    }
    // Assigning a fresh entry also drops the pattern and sets the kind to 0, which is what marks
    // the slot as free.
    void Free(Entry& e)
    {
        if (e.made)
        {
            DeleteObject(e.made);
        }
        e = Entry{};
    }
    void Select(uint32_t index);
    void Shape(DWORD type, const BYTE* p);
    void Blit(DWORD type, const BYTE* p, size_t n);
    void ClipRegion(const BYTE* rgn, size_t n, int mode);
    void FillRegion(const BYTE* rgn, size_t n, uint32_t brush);

    // The device context drawn on. The picture's mapping records never reach it; colours, modes,
    // objects and clipping do.
    HDC t_;
    const BYTE* data_;
    // Holds the picture's mapping state only; nothing is drawn on it.
    HDC shadow_ = nullptr;
    // The target's clip when the play began, in device units. It is the outer limit for the
    // picture's own clip regions and what a clip reset returns to.
    HRGN initialClip_ = nullptr;
    bool hadClip_ = false;
    // How many states the picture has saved and not yet restored; a restore may not go beyond it.
    int depth_ = 0;
    // Reference pixels to target units, fixed for the whole play. m_ adds the picture's current
    // mapping in front of it.
    cairo_matrix_t frame_{};
    cairo_matrix_t m_{};
    double sx_ = 1, sy_ = 1;
    std::vector<Entry> table_;
};

// Sets up the frame mapping, puts the target into a default state, then walks the records up to
// the end record. Header fields are read unchecked, so the bytes must have passed EmfHeaderSound.
bool EmfPlayer::Play(const RECT& rect)
{
    const uint32_t headerSize = Get32(data_ + 4);
    const uint32_t total = Get32(data_ + 48);
    // The frame in the reference device's pixels, stretched onto the rectangle.
    const RECT frame{GetI32(data_ + 24), GetI32(data_ + 28), GetI32(data_ + 32), GetI32(data_ + 36)};
    double pxW = GetI32(data_ + 72), pxH = GetI32(data_ + 76), mmW = GetI32(data_ + 80),
           mmH = GetI32(data_ + 84);
    if (pxW <= 0 || pxH <= 0 || mmW <= 0 || mmH <= 0)
    {
        pxW = 1920, pxH = 1080, mmW = 508, mmH = 286; // the 96-dpi screen
    }
    // Hundredths of a millimetre to pixels: 25400 * 1920 / (508 * 100) = 960. The values stay
    // fractional so that the scale below is not rounded.
    double fx0 = frame.left * pxW / (mmW * 100), fy0 = frame.top * pxH / (mmH * 100);
    double fx1 = frame.right * pxW / (mmW * 100), fy1 = frame.bottom * pxH / (mmH * 100);
    if (fx1 - fx0 == 0 || fy1 - fy0 == 0)
    {
        // No frame: the bounds of what was drawn (inclusive) stand for it.
        fx0 = GetI32(data_ + 8), fy0 = GetI32(data_ + 12);
        fx1 = GetI32(data_ + 16) + 1.0, fy1 = GetI32(data_ + 20) + 1.0;
    }
    // Still empty, so the scale would divide by zero. This returns before anything on the target
    // has been changed.
    if (fx1 - fx0 == 0 || fy1 - fy0 == 0)
    {
        return TRUE; // nothing was drawn
    }
    // Scale first, then the shift that puts the frame's corner on the rectangle's. A frame of 0 to
    // 960 on a rectangle from 100 to 580 gives a scale of 0.5 and a shift of 100, so 960 lands on
    // 580. A rectangle with its sides swapped mirrors the picture.
    const double kx = (rect.right - rect.left) / (fx1 - fx0), ky = (rect.bottom - rect.top) / (fy1 - fy0);
    cairo_matrix_init(&frame_, kx, 0, 0, ky, rect.left - fx0 * kx, rect.top - fy0 * ky);

    // Mapping records are carried out on this separate device context, so GDI's own rules for
    // modes, windows and viewports apply while the target's mapping stays as the caller set it.
    shadow_ = CreateCompatibleDC(nullptr);
    // World transforms are refused in the default graphics mode, so this must come before any
    // record is played.
    SetGraphicsMode(shadow_, GM_ADVANCED);
    Recompute();
    // The number of this state is kept, so the single restore at the end also drops states the
    // picture saved and never restored.
    const int base = SaveDC(t_);
    // GetClipRgn fills a region that already exists. It answers 1 only when the target has a clip
    // region, and 0 when it has none.
    initialClip_ = CreateRectRgn(0, 0, 0, 0);
    hadClip_ = GetClipRgn(t_, initialClip_) == 1;
    // Records assume a device context in its first state.
    SelectObject(t_, GetStockObject(BLACK_PEN));
    SelectObject(t_, GetStockObject(WHITE_BRUSH));
    SelectObject(t_, GetStockObject(SYSTEM_FONT));
    SetBkColor(t_, RGB(255, 255, 255));
    SetTextColor(t_, 0);
    SetBkMode(t_, OPAQUE);
    SetROP2(t_, R2_COPYPEN);
    SetPolyFillMode(t_, ALTERNATE);
    SetTextAlign(t_, 0);
    SetStretchBltMode(t_, BLACKONWHITE);

    bool ok = true;
    size_t off = headerSize;
    // Type and size take 8 bytes; fewer than that cannot start a record.
    while (off + 8 <= total)
    {
        const DWORD type = Get32(data_ + off);
        const uint32_t n = Get32(data_ + off + 4);
        // The size drives the loop: below 8 it would stall or step into the middle of a record.
        // Comparing with total - off cannot wrap, since off is never above total.
        if (n < 8 || n % 4 != 0 || n > total - off)
        {
            ok = false; // a record that does not fit ends the picture
            break;
        }
        if (type == EMR_EOF)
        {
            break;
        }
        // A record that fails makes the final result false, but its size was sound, so the walk
        // goes on with the next one.
        if (!Record(type, data_ + off, n))
        {
            ok = false;
        }
        off += n;
    }
    // Puts back the caller's objects, colours, modes and clip. It must run before the destructor,
    // which deletes the objects the picture selected.
    RestoreDC(t_, base);
    return ok;
}

void EmfPlayer::Select(uint32_t index)
{
    // The top bit marks a stock object and the remaining bits are its number: 0x80000007 is the
    // black pen. Numbers past the last known one are ignored.
    if (index & ENHMETA_STOCK_OBJECT)
    {
        const uint32_t stock = index & ~ENHMETA_STOCK_OBJECT;
        if (stock <= DC_PEN)
        {
            SelectObject(t_, GetStockObject(static_cast<int>(stock)));
        }
        return;
    }
    Entry* e = Slot(index, false);
    // A free or unknown slot leaves the current selection as it is.
    if (!e || !e->kind)
    {
        return;
    }
    // Objects are made at the scale of the mapping in force, and again when it changed.
    const double scale = std::sqrt(sx_ * sy_);
    // The same mapping gives exactly the same scale, so an exact comparison is enough to reuse the
    // object when it is selected again.
    if (e->made && e->madeAt != scale)
    {
        DeleteObject(e->made);
        e->made = nullptr;
    }
    if (!e->made)
    {
        e->madeAt = scale;
        if (e->kind == OBJ_PEN)
        {
            LOGPEN p = e->pen;
            // Rounded to the nearest unit: width 3 at scale 0.5 is 1.5 + 0.5, so 2. A width that
            // comes out as 0 asks GDI for its thinnest pen, one pixel wide.
            p.lopnWidth.x = static_cast<LONG>(std::min(kLargest, std::fabs(p.lopnWidth.x * scale) + 0.5));
            e->made = CreatePenIndirect(&p);
        }
        else if (e->kind == OBJ_BRUSH)
        {
            e->made = e->hasPattern ? PatternBrush(e->pattern) : CreateBrushIndirect(&e->brush);
        }
        else
        {
            LOGFONTW f = e->font;
            // Height follows the vertical scale and width the horizontal one. The sign of the
            // height is kept, because a negative height measures the characters and a positive one
            // the cell.
            const double h = std::clamp(f.lfHeight * sy_, -kLargest, kLargest);
            f.lfHeight = ClampRound(h);
            // A height of 0 asks GDI for a default size, so a small font scaled down to nothing
            // would suddenly appear large. It is held at one unit with its sign instead.
            if (f.lfHeight == 0 && e->font.lfHeight != 0)
            {
                f.lfHeight = e->font.lfHeight < 0 ? -1 : 1;
            }
            f.lfWidth = ClampRound(std::clamp(f.lfWidth * sx_, -kLargest, kLargest));
            e->made = CreateFontIndirectW(&f);
        }
    }
    // If the object could not be made, the one selected before stays in use.
    if (e->made)
    {
        SelectObject(t_, e->made);
    }
}

// Draws the records that start with a box. No lengths are checked here: DrawRecord has made sure
// that the fields of the given type are present.
void EmfPlayer::Shape(DWORD type, const BYTE* p)
{
    const LONG l = GetI32(p + 8), t = GetI32(p + 12), r = GetI32(p + 16), b = GetI32(p + 20);
    const POINT a = Map(l, t), c = Map(r, b);
    // The GDI box calls take two corners and cannot express a turned box, so that case is drawn as
    // a polygon.
    if (!AxisAligned(m_))
    {
        // A turned mapping: the box becomes its four mapped corners (an ellipse its outline).
        std::vector<POINT> outline;
        if (type == EMR_ELLIPSE)
        {
            // The ellipse is laid out in the picture's own units and then mapped point by point,
            // rounding only at the end. A box from (0, 0) to (100, 50) has its centre at (50, 25),
            // radii 50 and 25, and its first point at (100, 25).
            const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
            for (int i = 0; i < 64; ++i)
            {
                const double angle = i * 2 * M_PI / 64;
                double x = cx + rx * std::cos(angle), y = cy + ry * std::sin(angle);
                cairo_matrix_transform_point(&m_, &x, &y);
                outline.push_back(POINT{ClampRound(x), ClampRound(y)});
            }
        }
        else
        {
            outline = {Map(l, t), Map(r, t), Map(r, b), Map(l, b)};
        }
        Polygon(t_, outline.data(), static_cast<int>(outline.size()));
        return;
    }
    switch (type)
    {
    case EMR_RECTANGLE:
        Rectangle(t_, a.x, a.y, c.x, c.y);
        break;
    case EMR_ELLIPSE:
        Ellipse(t_, a.x, a.y, c.x, c.y);
        break;
    case EMR_ROUNDRECT:
        // The corner sizes are lengths, not positions, so they are multiplied by the scales and
        // are not shifted as Map would do.
        RoundRect(t_, a.x, a.y, c.x, c.y, ClampRound(GetI32(p + 24) * sx_), ClampRound(GetI32(p + 28) * sy_));
        break;
    case EMR_PIE:
    {
        // The two ends of the arc are positions and therefore go through Map.
        const POINT s = Map(GetI32(p + 24), GetI32(p + 28)), e = Map(GetI32(p + 32), GetI32(p + 36));
        Pie(t_, a.x, a.y, c.x, c.y, s.x, s.y, e.x, e.y);
        break;
    }
    default:
        break;
    }
}

// Reads the fields of five record types into one set of variables, maps the destination, and picks
// the call that draws it. TextRecord has checked the fixed part's length; the bitmap's offsets are
// checked in RecordDib::Read.
void EmfPlayer::Blit(DWORD type, const BYTE* p, size_t n)
{
    const bool dibits = type == EMR_STRETCHDIBITS;
    // Bytes 8 to 23 are the record's bounds, which are not used; the destination follows at 24.
    const LONG x = GetI32(p + 8 + 16), y = GetI32(p + 12 + 16);
    LONG w, h, sx, sy, sw, sh;
    uint32_t offInfo, cbInfo, offBits, cbBits, usage, rop;
    if (dibits)
    {
        sx = GetI32(p + 32), sy = GetI32(p + 36), sw = GetI32(p + 40), sh = GetI32(p + 44);
        offInfo = Get32(p + 48), cbInfo = Get32(p + 52), offBits = Get32(p + 56), cbBits = Get32(p + 60);
        usage = Get32(p + 64), rop = Get32(p + 68), w = GetI32(p + 72), h = GetI32(p + 76);
    }
    else
    {
        w = GetI32(p + 32), h = GetI32(p + 36), rop = Get32(p + 40), sx = GetI32(p + 44), sy = GetI32(p + 48);
        usage = Get32(p + 80), offInfo = Get32(p + 84), cbInfo = Get32(p + 88), offBits = Get32(p + 92);
        cbBits = Get32(p + 96);
        // A plain bit blit has no source size and its record may end at byte 100, so the fields
        // there must not be read. Its source is as large as its destination, in the picture's
        // units.
        sw = type == EMR_BITBLT ? w : GetI32(p + 100);
        sh = type == EMR_BITBLT ? h : GetI32(p + 104);
    }
    // Source rectangles are held in the same range as coordinates (a damaged one draws nothing).
    const auto held = [](LONG v) { return static_cast<LONG>(std::clamp<double>(v, -kFar, kFar)); };
    sx = held(sx), sy = held(sy), sw = held(sw), sh = held(sh);
    const POINT a = Map(x, y);
    // The far corner is summed in 64 bits and saturated, so a damaged width cannot wrap. Both
    // corners are mapped and the size is their difference, so two pictures that share an edge
    // round it the same way and leave no gap.
    const POINT c = Map(SaturatedInt(int64_t(x) + w), SaturatedInt(int64_t(y) + h));
    const LONG dw = c.x - a.x, dh = c.y - a.y;
    // Without a bitmap the record is a pattern operation, and only the plain blit is drawn that
    // way; the other kinds draw nothing.
    if (!dibits && cbInfo == 0)
    {
        if (type == EMR_BITBLT)
        {
            PatBlt(t_, a.x, a.y, dw, dh, rop);
        }
        return;
    }
    RecordDib dib;
    // Bitmaps with palette indexes, or with parts that lie outside the record, are skipped without
    // making the play fail.
    if (usage != DIB_RGB_COLORS || !dib.Read(p, n, offInfo, cbInfo, offBits, cbBits))
    {
        return;
    }
    // In these two types the field read as rop holds the blend function or the transparent colour
    // instead.
    if (type == EMR_ALPHABLEND || type == EMR_TRANSPARENTBLT)
    {
        BlendDib(t_, dib, type == EMR_ALPHABLEND, a.x, a.y, dw, dh, sx, sy, sw, sh, rop);
        return;
    }
    StretchDIBits(t_, a.x, a.y, dw, dh, sx, sy, sw, sh, dib.bits, dib.Info(), DIB_RGB_COLORS, rop);
}

// The rectangles of RGNDATA (in the reference device's pixels) as target logical rectangles.
std::vector<RECT> RegionRects(const BYTE* rgn, size_t n, const std::function<POINT(LONG, LONG)>& map)
{
    std::vector<RECT> out;
    // 32 bytes is the fixed region header; the count of rectangles stands at byte 8 of it.
    if (n < 32 || Get32(rgn) < 32)
    {
        return out;
    }
    const uint32_t count = Get32(rgn + 8);
    const uint32_t header = Get32(rgn);
    // Room is found by division, since the count times 16 could wrap. With 64 bytes and a header
    // of 32, two rectangles fit and a count of three is refused.
    if (header > n || count > (n - header) / 16)
    {
        return out;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const BYTE* r = rgn + header + i * 16;
        const POINT a = map(GetI32(r), GetI32(r + 4)), b = map(GetI32(r + 8), GetI32(r + 12));
        // A mirrored mapping swaps the corners, so they are sorted again.
        out.push_back(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return out;
}

// Applies a region record to the target's clip: the rectangles are mapped, joined into one region
// in device units, limited to the starting clip and then combined by mode.
void EmfPlayer::ClipRegion(const BYTE* rgn, size_t n, int mode)
{
    if (mode < RGN_AND || mode > RGN_COPY)
    {
        return;
    }
    // A copy without data takes the picture's clip away. That returns to the clip the play started
    // with, not to an unclipped surface.
    if (n == 0 && mode == RGN_COPY)
    {
        SelectClipRgn(t_, hadClip_ ? initialClip_ : nullptr);
        return;
    }
    // Region data is in reference pixels, outside the picture's logical mapping, hence MapDevice
    // and not Map.
    const auto rects = RegionRects(rgn, n, [this](LONG x, LONG y) { return MapDevice(x, y); });
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects)
    {
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        // Clip regions are measured in device units while the mapped rectangles are logical, so
        // the target's own mapping is applied here. It may flip an axis, which is why the corners
        // are sorted below.
        LPtoDP(t_, corners, 2);
        HRGN part = CreateRectRgn(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                                  std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y));
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    // The picture never draws outside the clip it was played in.
    if (mode == RGN_COPY && hadClip_)
    {
        CombineRgn(region, region, initialClip_, RGN_AND);
    }
    ExtSelectClipRgn(t_, region, mode);
    // GDI works with a copy of the region it is given, so this one can be deleted at once.
    DeleteObject(region);
}

void EmfPlayer::FillRegion(const BYTE* rgn, size_t n, uint32_t brush)
{
    HBRUSH use = nullptr;
    if (brush & ENHMETA_STOCK_OBJECT)
    {
        const uint32_t stock = brush & ~ENHMETA_STOCK_OBJECT;
        // A stock number is used only if it names a brush: 0 to 4 are the solid ones and 5 is the
        // null brush. Any other would be a pen or font passed off as a brush.
        use = stock <= BLACK_BRUSH || stock == NULL_BRUSH ? static_cast<HBRUSH>(GetStockObject(int(stock)))
                                                          : nullptr;
    }
    else if (Entry* e = Slot(brush, false); e && e->kind == OBJ_BRUSH)
    {
        // Called so that the brush exists at the current scale. The entry stays valid because
        // Select never grows the table; if the brush could not be made, the pointer is null and
        // nothing is filled.
        Select(brush);
        use = reinterpret_cast<HBRUSH>(e->made);
    }
    if (!use)
    {
        return;
    }
    for (const RECT& r : RegionRects(rgn, n, [this](LONG x, LONG y) { return MapDevice(x, y); }))
    {
        // FillRect takes logical coordinates, so no step to device units is needed here.
        FillRect(t_, &r, use);
    }
}

// The records of the mapping, the colours and modes, and the saved states.
bool EmfPlayer::StateRecord(DWORD type, const BYTE* p, size_t n)
{
    const RecordFields r{p, n};
    switch (type)
    {
    case EMR_SETMAPMODE:
        if (!r.need(12)) return false;
        // Mapping records act on the shadow, and the rest of this function's settings act on the
        // target. After each mapping change Recompute brings the combined matrix up to date.
        SetMapMode(shadow_, r.I(8));
        Recompute();
        return true;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
        if (!r.need(16)) return false;
        if (type == EMR_SETWINDOWEXTEX) SetWindowExtEx(shadow_, r.I(8), r.I(12), nullptr);
        if (type == EMR_SETWINDOWORGEX) SetWindowOrgEx(shadow_, r.I(8), r.I(12), nullptr);
        if (type == EMR_SETVIEWPORTEXTEX) SetViewportExtEx(shadow_, r.I(8), r.I(12), nullptr);
        if (type == EMR_SETVIEWPORTORGEX) SetViewportOrgEx(shadow_, r.I(8), r.I(12), nullptr);
        Recompute();
        return true;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
    {
        // Six floats after the 8-byte record head make 32 bytes; the modifying form adds its mode
        // at 32.
        if (!r.need(type == EMR_SETWORLDTRANSFORM ? 32 : 36)) return false;
        XFORM x;
        std::memcpy(&x, p + 8, sizeof x);
        // Infinite, undefined or huge factors would spoil the coordinates mapped after them, so
        // the record is refused before the shadow sees it.
        for (float f : {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy})
        {
            if (!std::isfinite(f) || std::fabs(f) > 1e9f) return false;
        }
        if (type == EMR_SETWORLDTRANSFORM)
            SetWorldTransform(shadow_, &x);
        else
            ModifyWorldTransform(shadow_, &x, r.U(32));
        Recompute();
        return true;
    }
    case EMR_SETBKCOLOR:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
        if (!r.need(12)) return false;
        if (type == EMR_SETBKCOLOR) SetBkColor(t_, r.U(8));
        if (type == EMR_SETTEXTCOLOR) SetTextColor(t_, r.U(8));
        if (type == EMR_SETBKMODE) SetBkMode(t_, r.I(8));
        if (type == EMR_SETROP2) SetROP2(t_, r.I(8));
        if (type == EMR_SETPOLYFILLMODE) SetPolyFillMode(t_, r.I(8));
        if (type == EMR_SETSTRETCHBLTMODE) SetStretchBltMode(t_, r.I(8));
        if (type == EMR_SETTEXTALIGN) SetTextAlign(t_, r.U(8));
        return true;
    case EMR_SETBRUSHORGEX:
        if (!r.need(16)) return false;
        SetBrushOrgEx(t_, r.I(8), r.I(12), nullptr);
        return true;
    case EMR_SAVEDC:
        // Both device contexts are saved together, since the mapping lives in one and the colours,
        // objects and clip in the other. Their stacks must keep the same depth.
        SaveDC(shadow_);
        SaveDC(t_);
        ++depth_;
        return true;
    case EMR_RESTOREDC:
    {
        if (!r.need(12)) return false;
        const int rel = r.I(8);
        // With two saved states, -1 and -2 are accepted, while -3, 0 and positive numbers are
        // refused. Going further would undo the state that Play itself saved.
        if (rel >= 0 || rel < -depth_) return false; // only what this picture saved
        RestoreDC(shadow_, rel);
        RestoreDC(t_, rel);
        // The count is negative, so adding it lowers the depth.
        depth_ += rel;
        // The shadow has returned to an older mapping, which the matrix must follow.
        Recompute();
        return true;
    }
    default:
        return true;
    }
}

// The records that draw lines, outlines, shapes and pixels.
bool EmfPlayer::DrawRecord(DWORD type, const BYTE* p, size_t n)
{
    const RecordFields r{p, n};
    switch (type)
    {
    case EMR_MOVETOEX:
    case EMR_LINETO:
    {
        if (!r.need(16)) return false;
        const POINT q = Map(r.I(8), r.I(12));
        if (type == EMR_MOVETOEX)
            MoveToEx(t_, q.x, q.y, nullptr);
        else
            LineTo(t_, q.x, q.y);
        return true;
    }
    case EMR_POLYLINE:
    case EMR_POLYGON:
    case EMR_POLYBEZIER:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIERTO:
    case EMR_POLYDRAW:
    {
        if (!r.need(28)) return false;
        const uint32_t count = r.U(24);
        const size_t types = type == EMR_POLYDRAW ? count : 0;
        // The first test bounds the points by division, the second adds the type bytes of a
        // PolyDraw. A record of 60 bytes has room for (60 - 28) / 8 = 4 points, but as a PolyDraw
        // four points need 28 + 32 + 4 = 64, so it is refused.
        if (count > (n - 28) / 8 || 28 + size_t(count) * 8 + types > n) return false;
        std::vector<POINT> pts = Points(p + 28, count);
        const int c = static_cast<int>(count);
        if (type == EMR_POLYLINE) Polyline(t_, pts.data(), c);
        if (type == EMR_POLYGON) Polygon(t_, pts.data(), c);
        if (type == EMR_POLYBEZIER) PolyBezier(t_, pts.data(), count);
        if (type == EMR_POLYLINETO)
            for (const POINT& q : pts)
                LineTo(t_, q.x, q.y);
        // Played as a PolyDraw made only of curve points, which continues from the current
        // position. Curves take three points each; another count draws nothing.
        if (type == EMR_POLYBEZIERTO && count % 3 == 0)
        {
            std::vector<BYTE> kinds(count, PT_BEZIERTO);
            PolyDraw(t_, pts.data(), kinds.data(), c);
        }
        // The type bytes follow directly after the points.
        if (type == EMR_POLYDRAW) PolyDraw(t_, pts.data(), p + 28 + size_t(count) * 8, c);
        return true;
    }
    case EMR_POLYPOLYGON:
    {
        if (!r.need(32)) return false;
        const uint32_t polys = r.U(24), count = r.U(28);
        // The record holds 32 fixed bytes, one count for each polygon, then all points in a row.
        // The counts are checked first, because the room left for points is worked out from them.
        if (polys > (n - 32) / 4 || count > (n - 32 - size_t(polys) * 4) / 8) return false;
        std::vector<POINT> pts = Points(p + 32 + size_t(polys) * 4, count);
        // One filled outline with holes: the polygons as figures of one path.
        std::vector<BYTE> kinds;
        size_t used = 0;
        for (uint32_t i = 0; i < polys; ++i)
        {
            const uint32_t k = r.U(32 + i * 4);
            // The points used never exceed the total, so the subtraction cannot wrap. A count that
            // asks for more than remains would send PolyDraw past the end of the points.
            if (k < 2 || k > count - used) return false;
            // A polygon of three points becomes move, line, and line with close.
            for (uint32_t j = 0; j < k; ++j)
                kinds.push_back(j == 0 ? PT_MOVETO : (j + 1 == k ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO));
            used += k;
        }
        // With all figures in one path, the fill mode decides which areas are holes; separate
        // polygons would be painted over each other.
        BeginPath(t_);
        PolyDraw(t_, pts.data(), kinds.data(), static_cast<int>(used));
        EndPath(t_);
        StrokeAndFillPath(t_);
        return true;
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT:
    case EMR_PIE:
        // The box ends at byte 24; a rounded box adds its corner size and a pie its two end
        // points. Shape relies on this check.
        if (!r.need(type == EMR_PIE ? 40 : type == EMR_ROUNDRECT ? 32 : 24)) return false;
        Shape(type, p);
        return true;
    case EMR_SETPIXELV:
    {
        if (!r.need(20)) return false;
        const POINT q = Map(r.I(8), r.I(12));
        // One target pixel is set, whatever the scale of the picture.
        SetPixelV(t_, q.x, q.y, r.U(16));
        return true;
    }
    default:
        return true;
    }
}

// The records that make, select and delete the pens, brushes and fonts of the object table.
bool EmfPlayer::ObjectRecord(DWORD type, const BYTE* p, size_t n)
{
    const RecordFields r{p, n};
    switch (type)
    {
    case EMR_SELECTOBJECT:
        if (!r.need(12)) return false;
        Select(r.U(8));
        return true;
    case EMR_DELETEOBJECT:
        if (!r.need(12)) return false;
        if (Entry* e = Slot(r.U(8), false)) Free(*e);
        return true;
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case 95: // EMR_EXTCREATEPEN: a pen of the brush's colour and style
    {
        // The least length that covers the fields read below, by type. For the font this is 12
        // bytes, 28 bytes of settings and 64 of face name, 104 in all.
        const size_t least = type == EMR_CREATEPEN                ? 28
                             : type == EMR_CREATEBRUSHINDIRECT    ? 24
                             : type == EMR_EXTCREATEFONTINDIRECTW ? 104
                             : type == 95                         ? 52
                                                                  : 32;
        if (!r.need(least)) return false;
        Entry* e = Slot(r.U(8), true);
        if (!e) return false;
        // A create record may name a slot that is in use; the old object is released and the slot
        // starts blank, so nothing of it shows through.
        Free(*e);
        if (type == EMR_CREATEPEN || type == 95)
        {
            e->kind = OBJ_PEN;
            e->pen.lopnStyle = type == 95 ? r.U(28) & (PS_STYLE_MASK) : r.U(12);
            e->pen.lopnWidth.x = type == 95 ? r.I(32) : r.I(16);
            // The top byte of a colour can carry palette flags; only red, green and blue are kept.
            e->pen.lopnColor = (type == 95 ? r.U(40) : r.U(24)) & 0xFFFFFF;
        }
        else if (type == EMR_CREATEBRUSHINDIRECT)
        {
            e->kind = OBJ_BRUSH;
            e->brush.lbStyle = r.U(12);
            e->brush.lbColor = r.U(16) & 0xFFFFFF;
            e->brush.lbHatch = r.U(20);
            // Pattern styles need a bitmap, which this record does not carry, so they are drawn in
            // the plain colour.
            if (e->brush.lbStyle != BS_SOLID && e->brush.lbStyle != BS_NULL && e->brush.lbStyle != BS_HATCHED)
                e->brush.lbStyle = BS_SOLID;
        }
        else if (type == EMR_CREATEDIBPATTERNBRUSHPT)
        {
            // On failure the slot stays free, because its kind is set only afterwards, and a later
            // select of it does nothing.
            if (!e->pattern.Read(p, n, r.U(16), r.U(20), r.U(24), r.U(28)) || r.U(12) != DIB_RGB_COLORS)
                return false;
            e->kind = OBJ_BRUSH;
            e->hasPattern = true;
        }
        else
        {
            e->kind = OBJ_FONT;
            LOGFONTW& f = e->font;
            f.lfHeight = r.I(12), f.lfWidth = r.I(16), f.lfEscapement = r.I(20), f.lfOrientation = r.I(24);
            f.lfWeight = r.I(28);
            f.lfItalic = p[32], f.lfUnderline = p[33], f.lfStrikeOut = p[34], f.lfCharSet = p[35];
            f.lfOutPrecision = p[36], f.lfClipPrecision = p[37], f.lfQuality = p[38];
            f.lfPitchAndFamily = p[39];
            for (int i = 0; i < LF_FACESIZE; ++i)
                f.lfFaceName[i] = Get16(p + 40 + i * 2);
            // The record's name need not be terminated, so the last character is forced to null.
            f.lfFaceName[LF_FACESIZE - 1] = 0;
        }
        return true;
    }
    default:
        return true;
    }
}

// The records of the clipping, the regions and the paths.
bool EmfPlayer::ClipRecord(DWORD type, const BYTE* p, size_t n)
{
    const RecordFields r{p, n};
    switch (type)
    {
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
    {
        if (!r.need(24)) return false;
        const POINT a = Map(r.I(8), r.I(12)), b = Map(r.I(16), r.I(20));
        // The clip calls expect an ordered rectangle, and a mirrored mapping would hand it over
        // reversed.
        const RECT clip{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (type == EMR_INTERSECTCLIPRECT)
            IntersectClipRect(t_, clip.left, clip.top, clip.right, clip.bottom);
        else
            ExcludeClipRect(t_, clip.left, clip.top, clip.right, clip.bottom);
        return true;
    }
    case EMR_OFFSETCLIPRGN:
    {
        if (!r.need(16)) return false;
        // An offset is a distance, so the shift in the mapping must cancel out. With x mapped to
        // 0.5x + 100, offset 20 maps to 110 and zero to 100, which leaves 10.
        const POINT a = Map(0, 0), b = Map(r.I(8), r.I(12));
        OffsetClipRgn(t_, b.x - a.x, b.y - a.y);
        return true;
    }
    case EMR_EXTSELECTCLIPRGN:
    {
        if (!r.need(16)) return false;
        const uint32_t cb = r.U(8);
        // The fixed part was checked just before, so n - 16 cannot wrap.
        if (cb > n - 16) return false;
        ClipRegion(p + 16, cb, r.I(12));
        return true;
    }
    case EMR_FILLRGN:
    {
        if (!r.need(32)) return false;
        const uint32_t cb = r.U(24);
        if (cb > n - 32) return false;
        FillRegion(p + 32, cb, r.U(28));
        return true;
    }
    case EMR_BEGINPATH:
        // Path calls need no mapping: the points between them arrive mapped through their own
        // records.
        BeginPath(t_);
        return true;
    case EMR_ENDPATH:
        EndPath(t_);
        return true;
    case EMR_CLOSEFIGURE:
        CloseFigure(t_);
        return true;
    case EMR_ABORTPATH:
        AbortPath(t_);
        return true;
    case EMR_FILLPATH:
        FillPath(t_);
        return true;
    case EMR_STROKEPATH:
        StrokePath(t_);
        return true;
    case EMR_STROKEANDFILLPATH:
        StrokeAndFillPath(t_);
        return true;
    default:
        return true;
    }
}

// The records of text and pictures.
bool EmfPlayer::TextRecord(DWORD type, const BYTE* p, size_t n)
{
    const RecordFields r{p, n};
    switch (type)
    {
    case EMR_EXTTEXTOUTW:
    {
        if (!r.need(76)) return false;
        const uint32_t count = r.U(44), offString = r.U(48), options = r.U(52), offDx = r.U(72);
        // The string's offset is checked before it is subtracted, and the count is compared by
        // division, so neither step can wrap.
        if (offString > n || count > (n - offString) / 2) return false;
        // An offset of 0 means that no character distances are given, and GDI then spaces the text
        // itself.
        if (offDx && (offDx > n || count > (n - offDx) / 4)) return false;
        std::u16string text(count, u'\0');
        for (uint32_t i = 0; i < count; ++i)
            text[i] = Get16(p + offString + i * 2);
        std::vector<INT> dx;
        // The distances are lengths along the line and are multiplied by the horizontal scale
        // only.
        if (offDx)
            for (uint32_t i = 0; i < count; ++i)
                dx.push_back(ClampRound(std::clamp(GetI32(p + offDx + i * 4) * sx_, -kFar, kFar)));
        const POINT at = Map(r.I(36), r.I(40));
        const POINT a = Map(r.I(56), r.I(60)), b = Map(r.I(64), r.I(68));
        const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The box has a meaning only for opaque or clipped text; otherwise its fields are not
        // handed on.
        const bool withBox = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        ExtTextOutW(t_, at.x, at.y, options, withBox ? &box : nullptr, text.data(), count,
                    dx.empty() ? nullptr : dx.data());
        return true;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
    case EMR_STRETCHDIBITS:
        // A plain blit may end before the source size at byte 100, and the DIB form has a shorter
        // layout of its own. Blit reads these fields without another check.
        if (!r.need(type == EMR_BITBLT ? 100 : type == EMR_STRETCHDIBITS ? 80 : 108)) return false;
        Blit(type, p, n);
        return true;
    default:
        return true;
    }
}

// One record, played by the step of its family; false ends the play (a record that does not fit).
bool EmfPlayer::Record(DWORD type, const BYTE* p, size_t n)
{
    switch (type)
    {
    case EMR_SETMAPMODE:
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
    case EMR_SETBKCOLOR:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETBRUSHORGEX:
    case EMR_SAVEDC:
    case EMR_RESTOREDC:
        return StateRecord(type, p, n);
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_POLYLINE:
    case EMR_POLYGON:
    case EMR_POLYBEZIER:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIERTO:
    case EMR_POLYDRAW:
    case EMR_POLYPOLYGON:
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT:
    case EMR_PIE:
    case EMR_SETPIXELV:
        return DrawRecord(type, p, n);
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case 95: // EMR_EXTCREATEPEN: a pen of the brush's colour and style
        return ObjectRecord(type, p, n);
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
    case EMR_OFFSETCLIPRGN:
    case EMR_EXTSELECTCLIPRGN:
    case EMR_FILLRGN:
    case EMR_BEGINPATH:
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
    case EMR_ABORTPATH:
    case EMR_FILLPATH:
    case EMR_STROKEPATH:
    case EMR_STROKEANDFILLPATH:
        return ClipRecord(type, p, n);
    case EMR_EXTTEXTOUTW:
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
    case EMR_STRETCHDIBITS:
        return TextRecord(type, p, n);
    case EMR_GDICOMMENT:
    {
        // Comments go on only into a Windows metafile (the conversion); EMF+ records stay behind.
        if (n < 12) return false;
        const uint32_t cb = Get32(p + 8);
        if (cb > n - 12) return false;
        // The length is tested first, so the four identifying bytes are read only when the comment
        // holds them. Such a comment counts as played.
        if (cb >= 4 && Get32(p + 12) == 0x2B464D45) return true;
        // The result is ignored on purpose of the flow: on a target that records no Windows
        // metafile the comment is passed over and the play still succeeds.
        MetaWinComment(t_, cb, p + 12);
        return true;
    }
    default:
        return true; // records this stand-in does not play are skipped
    }
}

// ---------------------------------------------------------------- Windows metafiles

class WmfPlayer
{
public:
    WmfPlayer(HDC target, const BYTE* data, size_t size) : t_(target), data_(data), size_(size) {}
    // Depends on Play having cleared the placeholders and restored the target: what is left in the
    // table are real objects that are no longer selected.
    ~WmfPlayer()
    {
        for (HGDIOBJ o : table_)
        {
            if (o)
            {
                DeleteObject(o);
            }
        }
    }
    WmfPlayer(const WmfPlayer&) = delete;
    WmfPlayer& operator=(const WmfPlayer&) = delete;

    bool Play();

private:
    // params starts after the record's size and function number, and words counts the parameters
    // alone.
    bool Record(WORD fn, const BYTE* params, size_t words);
    bool SettingRecord(WORD fn, const BYTE* q, size_t words);
    bool ShapeRecord(WORD fn, const BYTE* q, size_t words);
    bool ObjectRecord(WORD fn, const BYTE* q, size_t words);
    bool TextRecord(WORD fn, const BYTE* q, size_t words);
    // Later records refer to objects by index only, so the numbering must match the one used when
    // recording. With slots 0 and 2 taken, the next object goes to 1. An object that cannot be
    // made is passed as null and still takes a slot, or the indexes after it would shift.
    void Add(HGDIOBJ object)
    {
        // A new object takes the lowest free index; objects this stand-in cannot make keep theirs.
        for (HGDIOBJ& slot : table_)
        {
            if (!slot && object)
            {
                slot = object;
                return;
            }
            if (!slot && !object)
            {
                slot = reinterpret_cast<HGDIOBJ>(1); // taken, nothing behind it
                return;
            }
        }
        if (object)
        {
            // No later record could reach it and the destructor would not find it, so it is
            // released here.
            DeleteObject(object); // the table is full
        }
    }
    HDC t_;
    const BYTE* data_;
    size_t size_;
    // A slot is null when free, 1 when taken without an object, and otherwise holds an object that
    // this player owns.
    std::vector<HGDIOBJ> table_;
};

// Walks the records up to the end record or the end of the data. Unlike the enhanced player it
// sets no defaults and no mapping: the picture starts from the target's current state, which
// SetWinMetaFileBits relies on when it sets the viewport beforehand.
bool WmfPlayer::Play()
{
    const size_t header = size_t(Get16(data_ + 2)) * 2;
    // The header states how many objects are alive at once; that fixes the table's size for the
    // whole play.
    table_.assign(Get16(data_ + 10), nullptr);
    const int base = SaveDC(t_);
    bool ok = true;
    size_t off = header;
    while (off + 6 <= size_)
    {
        // Held in 64 bits because the size is doubled below: 0x80000000 words would come out as 0
        // bytes in 32 bits and pass the test.
        const uint64_t words = Get32(data_ + off);
        const WORD fn = Get16(data_ + off + 4);
        // Three words are the record's own size and function. Fewer would stall the walk or make
        // the parameter count below wrap.
        if (words < 3 || words * 2 > size_ - off)
        {
            ok = false;
            break;
        }
        if (fn == 0)
        {
            break;
        }
        // A failed record only turns the result false; its length was sound, so the next record
        // can still be found.
        if (!Record(fn, data_ + off + 6, static_cast<size_t>(words - 3)))
        {
            ok = false;
        }
        off += static_cast<size_t>(words * 2);
    }
    // The restore takes the picture's objects out of the target, so that the destructor can delete
    // them.
    RestoreDC(t_, base);
    // The placeholders are not objects.
    for (HGDIOBJ& o : table_)
    {
        if (o == reinterpret_cast<HGDIOBJ>(1))
        {
            o = nullptr;
        }
    }
    return ok;
}

// The records of one or two arguments: the colours and modes, the origins and extents, the
// pen's moves and the clip's offset.
bool WmfPlayer::SettingRecord(WORD fn, const BYTE* q, size_t words)
{
    // All three readers take an index in 16-bit words, even D, whose 32-bit value covers words i
    // and i + 1. None checks the length, so need must come first.
    auto S = [q](size_t i) { return static_cast<int>(static_cast<int16_t>(Get16(q + i * 2))); };
    auto W = [q](size_t i) { return Get16(q + i * 2); };
    auto D = [q](size_t i) { return Get32(q + i * 2); };
    auto need = [words](size_t n) { return words >= n; };
    switch (fn)
    {
    case 0x0201: // SETBKCOLOR
    case 0x0209: // SETTEXTCOLOR
        if (!need(2)) return false;
        // Only the three colour bytes are passed on; the top byte may hold palette flags.
        fn == 0x0201 ? SetBkColor(t_, D(0) & 0xFFFFFF) : SetTextColor(t_, D(0) & 0xFFFFFF);
        return true;
    case 0x0102:
    case 0x0103:
    case 0x0104:
    case 0x0106:
    case 0x0107:
    case 0x012E:
        if (!need(1)) return false;
        if (fn == 0x0102) SetBkMode(t_, W(0));
        if (fn == 0x0103) SetMapMode(t_, W(0));
        if (fn == 0x0104) SetROP2(t_, W(0));
        if (fn == 0x0106) SetPolyFillMode(t_, W(0));
        if (fn == 0x0107) SetStretchBltMode(t_, W(0));
        if (fn == 0x012E) SetTextAlign(t_, W(0));
        return true;
    case 0x020B:
    case 0x020C:
    case 0x020D:
    case 0x020E:
    case 0x0213:
    case 0x0214:
    case 0x0220:
        if (!need(2)) return false;
        // Parameters are stored last argument first, so y is word 0 and x is word 1. The values go
        // to the target unmapped, and the origins and extents set here are what scales the drawing
        // that follows.
        if (fn == 0x020B) SetWindowOrgEx(t_, S(1), S(0), nullptr);
        if (fn == 0x020C) SetWindowExtEx(t_, S(1), S(0), nullptr);
        if (fn == 0x020D) SetViewportOrgEx(t_, S(1), S(0), nullptr);
        if (fn == 0x020E) SetViewportExtEx(t_, S(1), S(0), nullptr);
        if (fn == 0x0213) LineTo(t_, S(1), S(0));
        if (fn == 0x0214) MoveToEx(t_, S(1), S(0), nullptr);
        if (fn == 0x0220) OffsetClipRgn(t_, S(1), S(0));
        return true;
    default:
        return true;
    }
}

// The records that draw shapes, outlines and pixels, and cut the clip by rectangles.
bool WmfPlayer::ShapeRecord(WORD fn, const BYTE* q, size_t words)
{
    auto S = [q](size_t i) { return static_cast<int>(static_cast<int16_t>(Get16(q + i * 2))); };
    auto W = [q](size_t i) { return Get16(q + i * 2); };
    auto D = [q](size_t i) { return Get32(q + i * 2); };
    auto need = [words](size_t n) { return words >= n; };
    switch (fn)
    {
    case 0x041B:
    case 0x0418:
    case 0x0415:
    case 0x0416:
        if (!need(4)) return false;
        // Bottom, right, top, left is the stored order, so the arguments are read from the highest
        // word down.
        if (fn == 0x041B) Rectangle(t_, S(3), S(2), S(1), S(0));
        if (fn == 0x0418) Ellipse(t_, S(3), S(2), S(1), S(0));
        if (fn == 0x0415) ExcludeClipRect(t_, S(3), S(2), S(1), S(0));
        if (fn == 0x0416) IntersectClipRect(t_, S(3), S(2), S(1), S(0));
        return true;
    case 0x061C:
        if (!need(6)) return false;
        RoundRect(t_, S(5), S(4), S(3), S(2), S(1), S(0));
        return true;
    case 0x081A:
        if (!need(8)) return false;
        Pie(t_, S(7), S(6), S(5), S(4), S(3), S(2), S(1), S(0));
        return true;
    case 0x041F:
        if (!need(4)) return false;
        // The colour fills words 0 and 1, which leaves y at 2 and x at 3.
        SetPixelV(t_, S(3), S(2), D(0) & 0xFFFFFF);
        return true;
    case 0x0324:
    case 0x0325:
    {
        if (!need(1)) return false;
        const size_t count = W(0);
        // The count comes from 16 bits, so the sum cannot wrap. Unlike in the box records, the
        // points are stored in drawing order with x first.
        if (words < 1 + count * 2) return false;
        std::vector<POINT> pts(count);
        for (size_t i = 0; i < count; ++i)
            pts[i] = POINT{S(1 + i * 2), S(2 + i * 2)};
        fn == 0x0324 ? Polygon(t_, pts.data(), int(count)) : Polyline(t_, pts.data(), int(count));
        return true;
    }
    case 0x0538: // POLYPOLYGON
    {
        if (!need(1)) return false;
        const size_t polys = W(0);
        if (words < 1 + polys) return false;
        std::vector<POINT> pts;
        std::vector<BYTE> kinds;
        // The points start after the number of polygons and the list of their sizes. With two
        // polygons that is word 3.
        size_t at = 1 + polys;
        for (size_t i = 0; i < polys; ++i)
        {
            const size_t k = W(1 + i);
            // Checked anew for each polygon, as its position depends on the sizes before it.
            // Nothing has been drawn yet, so a refused record leaves the target unchanged.
            if (k < 2 || words < at + k * 2) return false;
            for (size_t j = 0; j < k; ++j, at += 2)
            {
                pts.push_back(POINT{S(at), S(at + 1)});
                kinds.push_back(j == 0 ? PT_MOVETO : (j + 1 == k ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO));
            }
        }
        // One path for all figures lets the fill mode work out the holes.
        BeginPath(t_);
        PolyDraw(t_, pts.data(), kinds.data(), int(pts.size()));
        EndPath(t_);
        StrokeAndFillPath(t_);
        return true;
    }
    default:
        return true;
    }
}

// The records of the saved states and of the object table: select, delete and make.
bool WmfPlayer::ObjectRecord(WORD fn, const BYTE* q, size_t words)
{
    auto S = [q](size_t i) { return static_cast<int>(static_cast<int16_t>(Get16(q + i * 2))); };
    auto W = [q](size_t i) { return Get16(q + i * 2); };
    auto D = [q](size_t i) { return Get32(q + i * 2); };
    auto need = [words](size_t n) { return words >= n; };
    // Gives null for an index outside the table, a free slot and a placeholder alike, so callers
    // test one value only.
    auto object = [this](size_t i) -> HGDIOBJ
    { return i < table_.size() && table_[i] != reinterpret_cast<HGDIOBJ>(1) ? table_[i] : nullptr; };
    switch (fn)
    {
    case 0x001E:
        SaveDC(t_);
        return true;
    case 0x0127:
        if (!need(1)) return false;
        // Only restores relative to the current state are carried out; other numbers are ignored.
        if (S(0) < 0) RestoreDC(t_, S(0));
        return true;
    case 0x012D:
        if (!need(1)) return false;
        // Selecting a placeholder does nothing, and the drawing goes on with the previous object.
        if (HGDIOBJ o = object(W(0))) SelectObject(t_, o);
        return true;
    case 0x01F0:
        if (!need(1)) return false;
        if (W(0) < table_.size())
        {
            if (HGDIOBJ o = object(W(0))) DeleteObject(o);
            // The slot is freed for a placeholder too, since the next create record expects to
            // find it.
            table_[W(0)] = nullptr;
        }
        return true;
    case 0x02FA: // CREATEPENINDIRECT
        if (!need(5)) return false;
        // The width is a point whose y, in word 2, goes unused, so the colour starts at word 3.
        Add(CreatePen(W(0) & PS_STYLE_MASK, S(1), D(3) & 0xFFFFFF));
        return true;
    case 0x02FC: // CREATEBRUSHINDIRECT
    {
        if (!need(4)) return false;
        LOGBRUSH b{W(0), D(1) & 0xFFFFFF, W(3)};
        if (b.lbStyle != BS_SOLID && b.lbStyle != BS_NULL && b.lbStyle != BS_HATCHED) b.lbStyle = BS_SOLID;
        Add(CreateBrushIndirect(&b));
        return true;
    }
    case 0x02FB: // CREATEFONTINDIRECT
    {
        // Five words of sizes and eight single bytes make 18 bytes; the face name is whatever
        // follows.
        if (!need(9)) return false;
        LOGFONTW f{};
        f.lfHeight = S(0), f.lfWidth = S(1), f.lfEscapement = S(2), f.lfOrientation = S(3), f.lfWeight = S(4);
        const BYTE* b = q + 10;
        f.lfItalic = b[0], f.lfUnderline = b[1], f.lfStrikeOut = b[2], f.lfCharSet = b[3];
        f.lfOutPrecision = b[4], f.lfClipPrecision = b[5], f.lfQuality = b[6], f.lfPitchAndFamily = b[7];
        // Cannot wrap, as 18 bytes were checked above. The name may be cut short by the end of the
        // record, so the scan below stops there or at a null.
        const size_t faceBytes = std::min<size_t>(LF_FACESIZE, words * 2 - 18);
        size_t len = 0;
        while (len < faceBytes && b[8 + len])
            ++len;
        // At most one character less than the field is written, and the structure started as
        // zeros, so the name stays terminated.
        MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(b + 8), int(len), f.lfFaceName,
                            LF_FACESIZE - 1);
        Add(CreateFontIndirectW(&f));
        return true;
    }
    case 0x0142: // DIBCREATEPATTERNBRUSH
    {
        RecordDib dib;
        const size_t bytes = words * 2;
        HBRUSH brush = nullptr;
        // Two words of style and colour use come before the packed DIB, and at least its 40-byte
        // header must follow.
        if (bytes >= 4 + 40 && W(1) == DIB_RGB_COLORS)
        {
            const BYTE* packed = q + 4;
            const uint32_t hs = Get32(packed);
            const uint16_t bpp = Get16(packed + 14);
            const uint32_t used = Get32(packed + 32);
            // Finds where the pixels start: after the header, the colour table and any masks. At 4
            // bits a pixel with no stated number of colours this is 40 + 16 * 4 = 104. The 12
            // bytes of masks are added only for the 40-byte header, as longer ones contain them.
            const size_t info = hs + (bpp <= 8 ? (used ? used : (1u << std::min<uint16_t>(bpp, 8))) * 4 : 0) +
                                (Get32(packed + 16) == BI_BITFIELDS && hs == 40 ? 12 : 0);
            if (hs >= 40 && info <= bytes - 4 &&
                dib.Read(q, bytes, 4, uint32_t(info), uint32_t(4 + info), uint32_t(bytes - 4 - info)))
                brush = PatternBrush(dib);
        }
        // A DIB that was refused still takes its slot as a placeholder.
        Add(brush ? brush : nullptr);
        return true;
    }
    case 0x00F7: // CREATEPALETTE
    case 0x01F9: // CREATEPATTERNBRUSH
    case 0x06FF: // CREATEREGION
        // These kinds are not made, but their index has to stay taken.
        Add(nullptr);
        return true;
    default:
        return true;
    }
}

// The records of text and pictures.
bool WmfPlayer::TextRecord(WORD fn, const BYTE* q, size_t words)
{
    auto S = [q](size_t i) { return static_cast<int>(static_cast<int16_t>(Get16(q + i * 2))); };
    auto W = [q](size_t i) { return Get16(q + i * 2); };
    auto D = [q](size_t i) { return Get32(q + i * 2); };
    auto need = [words](size_t n) { return words >= n; };
    switch (fn)
    {
    case 0x0521: // TEXTOUT
    case 0x0A32: // EXTTEXTOUT
    {
        int x, y;
        UINT options = 0;
        RECT box{};
        size_t count, at;
        if (fn == 0x0521)
        {
            if (!need(1)) return false;
            count = W(0);
            at = 2;
            // The string is padded to whole words and followed by y and x. Five characters take
            // three words, so y is word 4, x is word 5, and six words are needed.
            if (words < 1 + (count + 1) / 2 + 2) return false;
            y = S(1 + (count + 1) / 2), x = S(2 + (count + 1) / 2);
        }
        else
        {
            if (!need(4)) return false;
            y = S(0), x = S(1), count = W(2), options = W(3);
            at = 8;
            // The rectangle is stored only with these two options. When present it moves the start
            // of the string from byte 8 to byte 16.
            if (options & (ETO_OPAQUE | ETO_CLIPPED))
            {
                if (!need(8)) return false;
                box = RECT{S(4), S(5), S(6), S(7)};
                at = 16;
            }
            if (words * 2 < at + count) return false;
        }
        std::u16string text(count + 1, u'\0');
        // The conversion call treats a length of 0 as an error, so empty text does not reach it.
        const int chars = count ? MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(q + at),
                                                      int(count), text.data(), int(text.size()))
                                : 0;
        std::vector<INT> dx;
        // The distances start on a word boundary: a string of five characters at byte 8 ends at
        // 13, and they begin at 14.
        const size_t dxAt = at + (count + 1) / 2 * 2;
        // There is one distance for each stored byte. In a code page with two-byte characters the
        // converted text is shorter and the distances would no longer line up, so they are left
        // out. They are optional, and a record that ends before them is played without them.
        if (fn == 0x0A32 && chars == int(count) && words * 2 >= dxAt + count * 2)
            for (size_t i = 0; i < count; ++i)
                dx.push_back(static_cast<int16_t>(Get16(q + dxAt + i * 2)));
        ExtTextOutW(t_, x, y, options, (options & (ETO_OPAQUE | ETO_CLIPPED)) ? &box : nullptr, text.data(),
                    UINT(std::max(chars, 0)), dx.empty() ? nullptr : dx.data());
        return true;
    }
    case 0x061D: // PATBLT
        if (!need(6)) return false;
        // The raster operation fills words 0 and 1; height, width, y and x follow.
        PatBlt(t_, S(5), S(4), S(3), S(2), D(0));
        return true;
    case 0x0940: // DIBBITBLT
    case 0x0B41: // DIBSTRETCHBLT
    case 0x0F43: // STRETCHDIB
    {
        // The number of words before the packed DIB. The plain blit lacks a source size, and the
        // last form has an extra word for its colour use.
        const size_t fixed = fn == 0x0940 ? 8 : fn == 0x0B41 ? 10 : 11;
        if (!need(fixed)) return false;
        const size_t lead = fn == 0x0F43 ? 3 : 2; // rop, and the colour use of STRETCHDIB
        int srcH, srcW, ySrc, xSrc, h, w, y, x;
        if (fn == 0x0940)
        {
            // Without a source size in the record, the picture is copied at the size of its
            // destination.
            ySrc = S(2), xSrc = S(3), h = S(4), w = S(5), y = S(6), x = S(7);
            srcH = h, srcW = w;
        }
        else
        {
            srcH = S(lead), srcW = S(lead + 1), ySrc = S(lead + 2), xSrc = S(lead + 3);
            h = S(lead + 4), w = S(lead + 5), y = S(lead + 6), x = S(lead + 7);
        }
        // Colour tables made of palette indexes are not read; the picture is skipped and the play
        // goes on.
        if (fn == 0x0F43 && W(2) != DIB_RGB_COLORS) return true;
        const size_t bytes = words * 2, dibAt = fixed * 2;
        if (bytes < dibAt + 40) return true; // the form without a bitmap is a pattern blit
        const BYTE* packed = q + dibAt;
        const uint32_t hs = Get32(packed);
        const uint16_t bpp = Get16(packed + 14);
        const uint32_t used = Get32(packed + 32);
        // The colour count is widened before it is multiplied, so a damaged one cannot wrap to a
        // small size. At 8 bits a pixel with no stated count the pixels start at 40 + 256 * 4 =
        // 1064.
        const size_t info = size_t(hs) +
                            (bpp <= 8 ? size_t(used ? used : (1u << std::min<uint16_t>(bpp, 8))) * 4 : 0) +
                            (Get32(packed + 16) == BI_BITFIELDS && hs == 40 ? 12 : 0);
        RecordDib dib;
        // The order of the tests matters: the size of the pixels is a subtraction that holds only
        // once info is known to fit. A DIB that is refused is skipped without failing the play.
        if (hs < 40 || info > bytes - dibAt ||
            !dib.Read(q, bytes, uint32_t(dibAt), uint32_t(info), uint32_t(dibAt + info),
                      uint32_t(bytes - dibAt - info)))
            return true;
        StretchDIBits(t_, x, y, w, h, xSrc, ySrc, srcW, srcH, dib.bits, dib.Info(), DIB_RGB_COLORS, D(0));
        return true;
    }
    default:
        return true;
    }
}

// One record, played by the step of its family; false ends the play (a record that does not fit).
bool WmfPlayer::Record(WORD fn, const BYTE* q, size_t words)
{
    // The function numbers here must match those in the four steps: a number missing from this
    // list never reaches the step that would play it, and one sent to the wrong step is silently
    // skipped there.
    switch (fn)
    {
    case 0x0201: // SETBKCOLOR
    case 0x0209: // SETTEXTCOLOR
    case 0x0102:
    case 0x0103:
    case 0x0104:
    case 0x0106:
    case 0x0107:
    case 0x012E:
    case 0x020B:
    case 0x020C:
    case 0x020D:
    case 0x020E:
    case 0x0213:
    case 0x0214:
    case 0x0220:
        return SettingRecord(fn, q, words);
    case 0x041B:
    case 0x0418:
    case 0x0415:
    case 0x0416:
    case 0x061C:
    case 0x081A:
    case 0x041F:
    case 0x0324:
    case 0x0325:
    case 0x0538: // POLYPOLYGON
        return ShapeRecord(fn, q, words);
    case 0x001E:
    case 0x0127:
    case 0x012D:
    case 0x01F0:
    case 0x02FA: // CREATEPENINDIRECT
    case 0x02FC: // CREATEBRUSHINDIRECT
    case 0x02FB: // CREATEFONTINDIRECT
    case 0x0142: // DIBCREATEPATTERNBRUSH
    case 0x00F7: // CREATEPALETTE
    case 0x01F9: // CREATEPATTERNBRUSH
    case 0x06FF: // CREATEREGION
        return ObjectRecord(fn, q, words);
    case 0x0521: // TEXTOUT
    case 0x0A32: // EXTTEXTOUT
    case 0x061D: // PATBLT
    case 0x0940: // DIBBITBLT
    case 0x0B41: // DIBSTRETCHBLT
    case 0x0F43: // STRETCHDIB
        return TextRecord(fn, q, words);
    default:
        return true; // escapes, palettes and region selections are not played here
    }
}

} // namespace

bool PlayEnhBytes(HDC hdc, const std::vector<BYTE>& bytes, const RECT& rect)
{
    if (!EmfHeaderSound(bytes.data(), bytes.size()))
    {
        return false;
    }
    // The player reads straight from this vector, which must not change or go away before the play
    // ends.
    EmfPlayer player(hdc, bytes.data());
    return player.Play(rect);
}

bool PlayWinBytes(HDC hdc, const std::vector<BYTE>& bytes)
{
    if (!WmfHeaderSound(bytes.data(), bytes.size()))
    {
        return false;
    }
    // The walk is bounded by the number of bytes really held, not by the length stated in the
    // header.
    WmfPlayer player(hdc, bytes.data(), bytes.size());
    return player.Play();
}

} // namespace gdi

using namespace gdi;

BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE emf, const RECT* rect)
{
    // Holding the shared pointer keeps the bytes alive for the whole play, even if the handle is
    // deleted meanwhile.
    auto bits = LookupEnh(emf);
    if (!bits || !rect || !LookupDc(hdc))
    {
        return FALSE;
    }
    return PlayEnhBytes(hdc, bits->bytes, *rect) ? TRUE : FALSE;
}

// There is no rectangle to fit: the picture falls where the target's mapping, together with the
// records' own window and viewport settings, puts it.
BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE wmf)
{
    auto bits = LookupWin(wmf);
    if (!bits || !LookupDc(hdc))
    {
        return FALSE;
    }
    return PlayWinBytes(hdc, bits->bytes) ? TRUE : FALSE;
}
