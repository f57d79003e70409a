// Metafile recording: the records each hook writes for a metafile device context, in the enhanced
// format or (for conversions) the Windows format. Coordinates are written as the caller gave them
// (logical units); the bounds of the enhanced header are gathered in device pixels.
#include "platform/gdi/src/gdi_metafile_internal.h"
#include "wintext.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace gdi
{

// Number of recorders alive. The constructor and destructor change it under g_recordersLock
// together with g_recorders, so the two agree whenever the lock is free; being atomic, the count
// can also be read without the lock.
std::atomic<int> g_liveRecorders{0};

namespace
{

// Every open recorder, told when an object it names is deleted on the thread that records.
std::mutex g_recordersLock;
// Raw pointers that own nothing. The destructor takes its recorder out under the lock, so a walk
// of the list that holds the lock cannot meet a recorder whose destructor has finished.
std::vector<MetaRecorder*> g_recorders;

// Windows-metafile record functions.
enum : WORD
{
    kWmfSaveDC = 0x001E,
    kWmfSetBkMode = 0x0102,
    kWmfSetMapMode = 0x0103,
    kWmfSetRop2 = 0x0104,
    kWmfSetPolyFillMode = 0x0106,
    kWmfSetStretchBltMode = 0x0107,
    kWmfRestoreDC = 0x0127,
    kWmfSelectObject = 0x012D,
    kWmfSetTextAlign = 0x012E,
    kWmfDibCreatePatternBrush = 0x0142,
    kWmfDeleteObject = 0x01F0,
    kWmfSetBkColor = 0x0201,
    kWmfSetTextColor = 0x0209,
    kWmfSetWindowOrg = 0x020B,
    kWmfSetWindowExt = 0x020C,
    kWmfSetViewportOrg = 0x020D,
    kWmfSetViewportExt = 0x020E,
    kWmfLineTo = 0x0213,
    kWmfMoveTo = 0x0214,
    kWmfOffsetClipRgn = 0x0220,
    kWmfCreatePenIndirect = 0x02FA,
    kWmfCreateFontIndirect = 0x02FB,
    kWmfCreateBrushIndirect = 0x02FC,
    kWmfPolygon = 0x0324,
    kWmfPolyline = 0x0325,
    kWmfExcludeClipRect = 0x0415,
    kWmfIntersectClipRect = 0x0416,
    kWmfEllipse = 0x0418,
    kWmfRectangle = 0x041B,
    kWmfSetPixel = 0x041F,
    kWmfRoundRect = 0x061C,
    kWmfPatBlt = 0x061D,
    kWmfPie = 0x081A,
    kWmfExtTextOut = 0x0A32,
    kWmfDibStretchBlt = 0x0B41,
    kWmfStretchDib = 0x0F43,
};

// Saturates instead of truncating: 40000 becomes 32767, where a plain cast would wrap to -25536
// and move the point to the other side of the origin.
int16_t Clamp16(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

// One record being written; its size is filled in when it goes out of scope.
class Record
{
public:
    // Writes the record's head with a zero size. In the Windows format the size comes first and
    // the function word second (6 bytes); in the enhanced one the type comes first (8 bytes).
    // Everything appended to the body until destruction counts as part of this record, so two
    // records must not be open at once: a create or select record needed by this one has to be
    // complete before this one starts.
    Record(MetaRecorder& r, DWORD type) : r_(r), start_(r.body.size())
    {
        if (r.wmf)
        {
            Put32(r.body, 0);
            Put16(r.body, static_cast<WORD>(type));
        }
        else
        {
            Put32(r.body, type);
            Put32(r.body, 0);
        }
    }
    // Pads the record to a whole word (Windows) or double word (enhanced), then stores the size
    // over the placeholder. The Windows size counts 16-bit words: 11 bytes written are padded to
    // 12 and stored as 6. The enhanced size counts bytes and sits after the type, hence the offset
    // of 4.
    ~Record()
    {
        std::vector<BYTE>& b = r_.body;
        while ((b.size() - start_) % (r_.wmf ? 2 : 4) != 0)
        {
            b.push_back(0);
        }
        const uint32_t size = static_cast<uint32_t>(b.size() - start_);
        const uint32_t stored = r_.wmf ? size / 2 : size;
        std::memcpy(b.data() + start_ + (r_.wmf ? 0 : 4), &stored, 4);
        if (r_.wmf)
        {
            // The largest Windows record, in words, can only be known once the padding is in, so
            // it is gathered here and not where the parameters are written.
            r_.maxRecordWords = std::max(r_.maxRecordWords, stored);
        }
        ++r_.records;
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // A coordinate or count: 32 bits in the enhanced format, 16 in the Windows one.
    void I(int32_t v)
    {
        if (r_.wmf)
            Put16(r_.body, static_cast<uint16_t>(Clamp16(v)));
        else
            Put32(r_.body, static_cast<uint32_t>(v));
    }
    void U32(uint32_t v) { Put32(r_.body, v); }
    void U16(uint16_t v) { Put16(r_.body, v); }
    void Bytes(const void* p, size_t n) { PutBytes(r_.body, p, n); }
    // Pads in the middle of a record, for data that must start on a boundary. The destructor pads
    // only the end, which would be too late for an array that follows a string of odd length.
    void Align()
    {
        while ((r_.body.size() - start_) % (r_.wmf ? 2 : 4) != 0)
        {
            r_.body.push_back(0);
        }
    }
    // Counted from the start of the record, head included, which is also how the enhanced format
    // counts the offsets stored in its records.
    size_t Offset() const { return r_.body.size() - start_; }
    // Fills a 32-bit field written earlier at a record offset.
    void Patch(size_t offset, uint32_t v) { std::memcpy(r_.body.data() + start_ + offset, &v, 4); }
    // Writes 32 bits an edge, whatever the format. Boxes of Windows records go through WmfBox
    // instead, with 16-bit edges in reverse order.
    void Rect(const RECT& r)
    {
        U32(static_cast<uint32_t>(r.left));
        U32(static_cast<uint32_t>(r.top));
        U32(static_cast<uint32_t>(r.right));
        U32(static_cast<uint32_t>(r.bottom));
    }

private:
    MetaRecorder& r_;
    // An offset and not a pointer, because the body may move in memory as it grows.
    size_t start_;
};

// The recorder of a metafile device context (the device context is kept alive in `dc`).
MetaRecorder* Recorder(HDC hdc, std::shared_ptr<Dc>& dc)
{
    if (!MetaRecording())
    {
        return nullptr;
    }
    // The returned recorder belongs to the device context, so the caller must hold `dc` for as
    // long as it uses the pointer.
    dc = LookupDc(hdc);
    return dc && dc->meta ? dc->meta.get() : nullptr;
}

// Right below left marks bounds that are still empty; the first rectangle then replaces them.
// Merging with an empty {0, 0, -1, -1} instead would pull the point (0, 0) into every picture.
void AddBounds(MetaRecorder& r, const RECT& b)
{
    if (r.bounds.right < r.bounds.left)
    {
        r.bounds = b;
        return;
    }
    r.bounds.left = std::min(r.bounds.left, b.left);
    r.bounds.top = std::min(r.bounds.top, b.top);
    r.bounds.right = std::max(r.bounds.right, b.right);
    r.bounds.bottom = std::max(r.bounds.bottom, b.bottom);
}

// Device bounds of logical points, inclusive, widened by `inflate` pixels; added to the header's.
RECT Bounds(MetaRecorder& r, const Dc& dc, const POINT* points, int count, int inflate)
{
    // Every point is transformed before the extremes are taken, since a matrix that flips or
    // rotates changes which point lies leftmost or topmost.
    const cairo_matrix_t m = DeviceMatrix(dc.st);
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (int i = 0; i < count; ++i)
    {
        double x = points[i].x, y = points[i].y;
        cairo_matrix_transform_point(&m, &x, &y);
        if (i == 0)
        {
            x0 = x1 = x;
            y0 = y1 = y;
        }
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (count <= 0)
    {
        // No points means an empty rectangle, and the header's bounds stay as they were.
        return RECT{0, 0, -1, -1};
    }
    // Clamped before the cast because converting a double outside the range of LONG is undefined.
    // The limit of 1e9 also leaves room for `inflate`: PenReach gives at most 1000001, so the sums
    // stay within 32 bits.
    auto clampL = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
    const RECT b{clampL(std::floor(x0)) - inflate, clampL(std::floor(y0)) - inflate,
                 clampL(std::ceil(x1)) + inflate, clampL(std::ceil(y1)) + inflate};
    AddBounds(r, b);
    return b;
}

// All four corners are needed: under a rotation or shear, two opposite corners alone do not span
// the box in device space.
RECT BoxBounds(MetaRecorder& r, const Dc& dc, int l, int t, int rr, int b, int inflate)
{
    const POINT corners[4] = {{l, t}, {rr, t}, {l, b}, {rr, b}};
    return Bounds(r, dc, corners, 4, inflate);
}

// Half the pen's width in device pixels, plus one for rounding.
int PenReach(const Dc& dc)
{
    // A missing or null pen draws no outline, so the shape's own points already give the full
    // reach.
    if (!dc.st.pen || (dc.st.pen->style & PS_STYLE_MASK) == PS_NULL)
    {
        return 0;
    }
    const cairo_matrix_t m = DeviceMatrix(dc.st);
    // The root of the determinant is the mean scale of the matrix, which stays the same under
    // rotation. With a scale of 2, a pen 10 units wide reaches 10 pixels to each side, and the
    // function returns 11; a pen of width 0 returns 1.
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    return static_cast<int>(std::min(1e6, dc.st.pen->width * scale / 2)) + 1;
}

// ---------------------------------------------------------------- objects

int StockIndex(const Object* o)
{
    // Compares addresses, not contents: a caller's own black pen is not the stock one. Returns -1
    // when no stock index holds this very object.
    for (int i = 0; i <= DC_PEN; ++i)
    {
        if (StockObject(i).get() == o)
        {
            return i;
        }
    }
    return -1;
}

// Takes the lowest free index. Windows create records carry no index (see WriteCreate), and a
// player puts each new object into its lowest free slot, so the number chosen here must follow the
// same rule. With 1, 2 and 3 in use and 2 then freed, the next object gets 2.
DWORD NewIndex(MetaRecorder& r)
{
    // Windows metafiles number objects from 0, enhanced ones from 1 (0 is the metafile).
    const size_t first = r.wmf ? 0 : 1;
    if (r.used.size() < first)
    {
        // Marks index 0 of an enhanced recording as taken before the search begins.
        r.used.resize(first, true);
    }
    size_t i = first;
    while (i < r.used.size() && r.used[i])
    {
        ++i;
    }
    if (i == r.used.size())
    {
        r.used.push_back(true);
    }
    r.used[i] = true;
    // The highest index ever given out; it does not fall when indices are freed.
    r.highest = std::max<DWORD>(r.highest, static_cast<DWORD>(i));
    return static_cast<DWORD>(i);
}

// A top-down 32-bit DIB (header, rows) of a surface's rectangle; pixels outside stay 0.
void SurfaceDib(cairo_surface_t* s, int x, int y, int width, int height, std::vector<BYTE>& info,
                std::vector<BYTE>& bits)
{
    info.clear();
    Put32(info, 40);
    Put32(info, static_cast<uint32_t>(width));
    // A negative height marks the rows as running from top to bottom, the order in which the loop
    // below copies them.
    Put32(info, static_cast<uint32_t>(-height));
    Put16(info, 1);
    Put16(info, 32);
    for (int i = 0; i < 6; ++i)
    {
        // Compression, image size, resolution and colour counts, all 0: plain uncompressed pixels
        // without a colour table. That brings the header to the 40 bytes declared in its first
        // field.
        Put32(info, 0);
    }
    // The zero fill is what shows for the parts of the rectangle outside the surface, and for the
    // whole of it when there is no surface.
    bits.assign(static_cast<size_t>(width) * height * 4, 0);
    if (!s)
    {
        return;
    }
    // Cairo may still hold drawing that has not reached memory; its image data may be read
    // directly only after a flush.
    cairo_surface_flush(s);
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const BYTE* data = cairo_image_surface_get_data(s);
    for (int row = 0; row < height; ++row)
    {
        const int sy = y + row;
        if (sy < 0 || sy >= sh)
        {
            continue;
        }
        for (int col = 0; col < width; ++col)
        {
            const int sx = x + col;
            if (sx >= 0 && sx < sw)
            {
                // Copies four bytes a pixel, so the surface must be in a 32-bit format. The source
                // row starts at the stride of cairo, the target row at exactly width * 4 bytes,
                // which a 32-bit DIB needs no padding for.
                std::memcpy(&bits[(static_cast<size_t>(row) * width + col) * 4],
                            data + static_cast<size_t>(sy) * stride + static_cast<size_t>(sx) * 4, 4);
            }
        }
    }
}

void WriteLogFont(Record& rec, const LOGFONTW& lf, bool wmf)
{
    if (wmf)
    {
        // The Windows format stores these five fields in 16 bits each, so a height beyond that
        // range is clamped by I; the enhanced format keeps all 32 bits.
        rec.I(lf.lfHeight);
        rec.I(lf.lfWidth);
        rec.I(lf.lfEscapement);
        rec.I(lf.lfOrientation);
        rec.I(lf.lfWeight);
    }
    else
    {
        for (LONG v : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight})
        {
            rec.U32(static_cast<uint32_t>(v));
        }
    }
    const BYTE flags[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                           lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    rec.Bytes(flags, 8);
    if (wmf)
    {
        // The Windows format keeps the face name in the ANSI code page.
        char face[LF_FACESIZE]{};
        // The name is measured by hand and the search stops at the end of the array, since a face
        // name that fills it may have no terminator.
        size_t n = 0;
        while (n < LF_FACESIZE && lf.lfFaceName[n])
        {
            ++n;
        }
        WideCharToMultiByte(CP_ACP, 0, lf.lfFaceName, static_cast<int>(n), face, LF_FACESIZE - 1, nullptr,
                            nullptr);
        // The whole fixed-size array is written, zeros included, because the record has no length
        // field for the name. The conversion is given one byte less than the array holds, so the
        // last byte remains 0.
        rec.Bytes(face, LF_FACESIZE);
    }
    else
    {
        for (int i = 0; i < LF_FACESIZE; ++i)
        {
            rec.U16(lf.lfFaceName[i]);
        }
    }
}

// Writes the record that creates the object at index.
void WriteCreate(MetaRecorder& r, const Dc& dc, const Object& o, DWORD index)
{
    if (o.type == OBJ_PEN)
    {
        const Pen& p = static_cast<const Pen&>(o);
        // The device context's pen has no fixed colour of its own: the colour current at this
        // moment goes into the record. IndexOf therefore has such a pen written anew at each use.
        const COLORREF color = p.dcPen ? dc.st.dcPenColor : p.color;
        Record rec(r, r.wmf ? kWmfCreatePenIndirect : EMR_CREATEPEN);
        if (r.wmf)
        {
            // Style, width as a point whose y is unused, and colour. Only the enhanced record
            // names the index; a Windows player works it out by itself.
            rec.U16(static_cast<uint16_t>(p.style));
            rec.I(p.width);
            rec.I(0);
        }
        else
        {
            rec.U32(index);
            rec.U32(p.style);
            rec.U32(static_cast<uint32_t>(p.width));
            rec.U32(0);
        }
        rec.U32(color);
    }
    else if (o.type == OBJ_BRUSH)
    {
        const Brush& b = static_cast<const Brush&>(o);
        if ((b.style == BS_PATTERN || b.style == BS_DIBPATTERN || b.style == BS_DIBPATTERNPT) && b.pattern)
        {
            std::vector<BYTE> info, bits;
            // The pattern is stored as pixels, so the file does not depend on the bitmap it came
            // from. This happens before the record is opened, as the sizes of both buffers go into
            // its fixed part.
            SurfaceDib(b.pattern->surface, 0, 0, b.pattern->width, b.pattern->height, info, bits);
            Record rec(r, r.wmf ? kWmfDibCreatePatternBrush : EMR_CREATEDIBPATTERNBRUSHPT);
            if (r.wmf)
            {
                rec.U16(BS_DIBPATTERN);
                rec.U16(DIB_RGB_COLORS);
            }
            else
            {
                rec.U32(index);
                rec.U32(DIB_RGB_COLORS);
                // Offset of the DIB header: 8 bytes of record head and six 32-bit fields make 32.
                // With the 40-byte header from SurfaceDib the pixels start at 72.
                rec.U32(32);
                rec.U32(static_cast<uint32_t>(info.size()));
                rec.U32(static_cast<uint32_t>(32 + info.size()));
                rec.U32(static_cast<uint32_t>(bits.size()));
            }
            rec.Bytes(info.data(), info.size());
            rec.Bytes(bits.data(), bits.size());
            return;
        }
        const COLORREF color = b.dcBrush ? dc.st.dcBrushColor : b.color;
        // Only hatched and null brushes keep their style. A pattern brush without a pattern gets
        // past the branch above and is written as a solid brush in its colour.
        const UINT style = b.style == BS_HATCHED || b.style == BS_NULL ? b.style : BS_SOLID;
        Record rec(r, r.wmf ? kWmfCreateBrushIndirect : EMR_CREATEBRUSHINDIRECT);
        if (r.wmf)
        {
            rec.U16(static_cast<uint16_t>(style));
            rec.U32(color);
            rec.U16(static_cast<uint16_t>(b.hatch));
        }
        else
        {
            rec.U32(index);
            rec.U32(style);
            rec.U32(color);
            rec.U32(static_cast<uint32_t>(b.hatch));
        }
    }
    else if (o.type == OBJ_FONT)
    {
        Record rec(r, r.wmf ? kWmfCreateFontIndirect : EMR_EXTCREATEFONTINDIRECTW);
        if (!r.wmf)
        {
            rec.U32(index);
        }
        WriteLogFont(rec, static_cast<const Font&>(o).lf, r.wmf);
    }
}

// The index a record names the object by, writing its creation first when it is new. Stock
// objects of the enhanced format need no creation.
DWORD IndexOf(MetaRecorder& r, const Dc& dc, const std::shared_ptr<Object>& o)
{
    if (!r.wmf && o->stock)
    {
        // Stock objects are named by number with the ENHMETA_STOCK_OBJECT flag and take no slot.
        // The device context's pen and brush are left out because their number would not carry the
        // colour set on this device context.
        const int stock = StockIndex(o.get());
        if (stock >= 0 && stock != DC_BRUSH && stock != DC_PEN)
        {
            return ENHMETA_STOCK_OBJECT | static_cast<DWORD>(stock);
        }
    }
    // The device context's own pen and brush take their colour when selected: never reused.
    const bool dcColour = (o->type == OBJ_PEN && static_cast<const Pen&>(*o).dcPen) ||
                          (o->type == OBJ_BRUSH && static_cast<const Brush&>(*o).dcBrush);
    auto it = r.objects.find(o.get());
    if (it != r.objects.end() && !dcColour)
    {
        return it->second.index;
    }
    if (it != r.objects.end())
    {
        r.used[it->second.index] = false;
        r.objects.erase(it);
    }
    // The create record is complete before the index is returned, so a caller that then writes a
    // select or fill record names an object the player already has.
    const DWORD index = NewIndex(r);
    WriteCreate(r, dc, *o, index);
    // The key is the object's address. The entry has to go when the object is deleted (see
    // MetaObjectDeleted), or a later object at the same address would be given the old index.
    r.objects[o.get()] = MetaRecorder::Slot{o, index};
    return index;
}

void WriteSelect(MetaRecorder& r, DWORD index)
{
    Record rec(r, r.wmf ? kWmfSelectObject : EMR_SELECTOBJECT);
    if (r.wmf)
        rec.U16(static_cast<uint16_t>(index));
    else
        rec.U32(index);
}

void WriteDelete(MetaRecorder& r, DWORD index)
{
    Record rec(r, r.wmf ? kWmfDeleteObject : EMR_DELETEOBJECT);
    if (r.wmf)
        rec.U16(static_cast<uint16_t>(index));
    else
        rec.U32(index);
}

// Windows-metafile parameters of points: y before x, as the format stores them.
void WmfPoint(Record& rec, int x, int y)
{
    rec.I(y);
    rec.I(x);
}
// The edges go out in reverse, bottom first: a box of 10, 20, 110, 70 is stored as 70, 110, 20,
// 10.
void WmfBox(Record& rec, int l, int t, int r, int b)
{
    rec.I(b);
    rec.I(r);
    rec.I(t);
    rec.I(l);
}

// The size of a BITMAPINFO (header, masks, colour table) and of its rows; false for DIBs that
// this stand-in cannot read.
bool DibSizes(const BITMAPINFO* info, UINT usage, size_t& infoSize, size_t& bitsSize)
{
    DibFormat f;
    // Parse must succeed before any header field is used, as the shift and the sums below rely on
    // the header it accepted.
    if (!info || !f.Parse(info, usage, false))
    {
        return false;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The colour table as the DIB reader takes it: only below 9 bits a pixel, at most 2^bits.
    const size_t full = h.biBitCount <= 8 ? (size_t(1) << h.biBitCount) : 0;
    // A count of 0 means a full table, and a count above the full one is cut down to it. Above 8
    // bits `full` is 0, so a palette hint in a 24-bit DIB adds nothing.
    const size_t colours = h.biClrUsed ? std::min<size_t>(h.biClrUsed, full) : full;
    // Separate masks follow only a 40-byte header with bit fields. With DIB_PAL_COLORS the table
    // holds 16-bit indices in place of 4-byte colours: a full 8-bit table behind a 40-byte header
    // gives 40 + 1024 = 1064 bytes with colours, 40 + 512 = 552 with indices.
    infoSize = h.biSize + (h.biCompression == BI_BITFIELDS && h.biSize == 40 ? 12 : 0) +
               colours * (usage == DIB_PAL_COLORS ? 2 : 4);
    bitsSize = f.ImageSize();
    return true;
}

} // namespace

// The constructing thread becomes the owner, and MetaObjectDeleted handles only recorders of its
// own thread. A recorder must therefore be created on the thread that will draw into it and delete
// its objects.
MetaRecorder::MetaRecorder() : owner(std::this_thread::get_id())
{
    std::lock_guard<std::mutex> guard(g_recordersLock);
    g_liveRecorders.fetch_add(1);
    g_recorders.push_back(this);
}

MetaRecorder::~MetaRecorder()
{
    std::lock_guard<std::mutex> guard(g_recordersLock);
    g_recorders.erase(std::remove(g_recorders.begin(), g_recorders.end(), this), g_recorders.end());
    g_liveRecorders.fetch_sub(1);
}

// The type is written as given, with no translation between the formats, so the caller must pass a
// code that fits the recorder. The parameters are clamped to 16 bits in the Windows format.
void MetaWriteRaw(HDC hdc, DWORD type, std::initializer_list<int32_t> params)
{
    std::shared_ptr<Dc> dc;
    if (MetaRecorder* r = Recorder(hdc, dc))
    {
        Record rec(*r, type);
        for (int32_t v : params)
        {
            rec.I(v);
        }
    }
}

// ---------------------------------------------------------------- state hooks

void MetaAttribute(HDC hdc, DWORD emrType, DWORD value)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r)
    {
        return;
    }
    if (!r->wmf)
    {
        Record rec(*r, emrType);
        // The brush origin does not fit in `value`; it is read from the device context, which must
        // already hold the new origin when this is called.
        if (emrType == EMR_SETBRUSHORGEX)
        {
            rec.I(dc->st.brushOrg.x);
            rec.I(dc->st.brushOrg.y);
        }
        else
        {
            rec.U32(value);
        }
        return;
    }
    WORD fn = 0;
    switch (emrType)
    {
    case EMR_SETBKCOLOR:
        fn = kWmfSetBkColor;
        break;
    case EMR_SETTEXTCOLOR:
        fn = kWmfSetTextColor;
        break;
    case EMR_SETBKMODE:
        fn = kWmfSetBkMode;
        break;
    case EMR_SETROP2:
        fn = kWmfSetRop2;
        break;
    case EMR_SETPOLYFILLMODE:
        fn = kWmfSetPolyFillMode;
        break;
    case EMR_SETSTRETCHBLTMODE:
        fn = kWmfSetStretchBltMode;
        break;
    case EMR_SETTEXTALIGN:
        fn = kWmfSetTextAlign;
        break;
    default:
        return; // the Windows format has no brush origin
    }
    Record rec(*r, fn);
    // Colours take two words in the Windows format, the modes and the alignment one.
    if (fn == kWmfSetBkColor || fn == kWmfSetTextColor)
        rec.U32(value);
    else
        rec.U16(static_cast<uint16_t>(value));
}

// Compares the device context with the mapping last recorded and writes a record only for each
// part that differs, so repeated calls without a change add nothing. It must run after the device
// context was changed, and each part written is copied into the recorder's mapping to keep the two
// in step.
void MetaMappingChanged(HDC hdc)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r)
    {
        return;
    }
    const DcState& st = dc->st;
    MetaMapping& m = r->mapping;
    if (st.mapMode != m.mapMode)
    {
        // The mode goes first, because on playback SetMapMode sets extents of its own; extents
        // written ahead of it would be lost.
        Record rec(*r, r->wmf ? kWmfSetMapMode : EMR_SETMAPMODE);
        if (r->wmf)
            rec.U16(static_cast<uint16_t>(st.mapMode));
        else
            rec.U32(static_cast<uint32_t>(st.mapMode));
        m.mapMode = st.mapMode;
    }
    auto pair = [&](DWORD emr, WORD wmf, LONG a, LONG b)
    {
        // The Windows format swaps the pair: an extent of 100 by 50 is stored as 50, 100, while
        // the enhanced record keeps 100, 50.
        Record rec(*r, r->wmf ? wmf : emr);
        if (r->wmf)
            WmfPoint(rec, a, b);
        else
        {
            rec.I(a);
            rec.I(b);
        }
    };
    if (st.wndExt.cx != m.wndExt.cx || st.wndExt.cy != m.wndExt.cy)
    {
        // The window extent precedes the viewport extent. In the isotropic mode GDI adjusts the
        // viewport to the window's proportions, so the window must be known by then.
        pair(EMR_SETWINDOWEXTEX, kWmfSetWindowExt, st.wndExt.cx, st.wndExt.cy);
        m.wndExt = st.wndExt;
    }
    if (st.wndOrg.x != m.wndOrg.x || st.wndOrg.y != m.wndOrg.y)
    {
        pair(EMR_SETWINDOWORGEX, kWmfSetWindowOrg, st.wndOrg.x, st.wndOrg.y);
        m.wndOrg = st.wndOrg;
    }
    if (st.vpExt.cx != m.vpExt.cx || st.vpExt.cy != m.vpExt.cy)
    {
        pair(EMR_SETVIEWPORTEXTEX, kWmfSetViewportExt, st.vpExt.cx, st.vpExt.cy);
        m.vpExt = st.vpExt;
    }
    if (st.vpOrg.x != m.vpOrg.x || st.vpOrg.y != m.vpOrg.y)
    {
        pair(EMR_SETVIEWPORTORGEX, kWmfSetViewportOrg, st.vpOrg.x, st.vpOrg.y);
        m.vpOrg = st.vpOrg;
    }
    // The Windows format has no world transform, so a change of it leaves no record there. The
    // comparison is by bytes; values that are equal but differ in their bits, such as 0 and -0,
    // merely cost an extra record.
    if (!r->wmf && std::memcmp(&st.world, &m.world, sizeof(XFORM)) != 0)
    {
        Record rec(*r, EMR_SETWORLDTRANSFORM);
        rec.Bytes(&st.world, sizeof(XFORM)); // six IEEE floats, little-endian like the host
        m.world = st.world;
    }
}

void MetaSaveDC(HDC hdc)
{
    std::shared_ptr<Dc> dc;
    if (MetaRecorder* r = Recorder(hdc, dc))
    {
        Record rec(*r, r->wmf ? kWmfSaveDC : EMR_SAVEDC);
        // Keeps the mapping as recorded at this point. Playback returns to it on the matching
        // restore, and later differences must be measured from there.
        r->saved.push_back(r->mapping);
    }
}

// Takes only levels relative to the top of the stack: -1 is the latest save. Zero, positive levels
// and levels deeper than what this recorder has saved write nothing, so the saved list and the
// records stay in step.
void MetaRestoreDC(HDC hdc, int relative)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r || relative >= 0 || static_cast<size_t>(-relative) > r->saved.size())
    {
        return;
    }
    {
        Record rec(*r, r->wmf ? kWmfRestoreDC : EMR_RESTOREDC);
        if (r->wmf)
            rec.I(relative);
        else
            rec.U32(static_cast<uint32_t>(relative));
    }
    // With three saves and relative -2, entry 1 becomes the current mapping and one entry is left,
    // since a restore also drops the saves above it. The entry must be read before the list is
    // cut.
    r->mapping = r->saved[r->saved.size() + relative];
    r->saved.resize(r->saved.size() + relative);
}

void MetaSelected(HDC hdc, const std::shared_ptr<Object>& object)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r || !object || (object->type != OBJ_PEN && object->type != OBJ_BRUSH && object->type != OBJ_FONT))
    {
        return;
    }
    // IndexOf is an argument, so any create record it writes is complete before WriteSelect opens
    // its own. Other object types, such as bitmaps and regions, were turned away above.
    WriteSelect(*r, IndexOf(*r, *dc, object));
}

// Writes a delete record into each recording of this thread that knows the object, and frees its
// index for NewIndex. The table entry goes too, so the address can stand for a new object later.
// The lock is held throughout, which keeps other threads from adding or removing recorders during
// the walk.
void MetaObjectDeleted(const Object* object)
{
    // Only recordings of this thread: a device context and its records belong to one thread.
    std::lock_guard<std::mutex> guard(g_recordersLock);
    for (MetaRecorder* r : g_recorders)
    {
        if (r->owner != std::this_thread::get_id())
        {
            continue;
        }
        auto it = r->objects.find(object);
        if (it != r->objects.end())
        {
            WriteDelete(*r, it->second.index);
            r->used[it->second.index] = false;
            r->objects.erase(it);
        }
    }
}

void MetaClipRect(HDC hdc, DWORD emrType, int left, int top, int right, int bottom)
{
    std::shared_ptr<Dc> dc;
    if (MetaRecorder* r = Recorder(hdc, dc))
    {
        if (r->wmf)
        {
            // The edges are written in logical units, as the caller gave them, and add nothing to
            // the header's bounds: clipping draws nothing.
            Record rec(*r, emrType == EMR_INTERSECTCLIPRECT ? kWmfIntersectClipRect : kWmfExcludeClipRect);
            WmfBox(rec, left, top, right, bottom);
        }
        else
        {
            Record rec(*r, emrType);
            rec.Rect(RECT{left, top, right, bottom});
        }
    }
}

void MetaOffsetClip(HDC hdc, int dx, int dy)
{
    std::shared_ptr<Dc> dc;
    if (MetaRecorder* r = Recorder(hdc, dc))
    {
        Record rec(*r, r->wmf ? kWmfOffsetClipRgn : EMR_OFFSETCLIPRGN);
        if (r->wmf)
            WmfPoint(rec, dx, dy);
        else
        {
            rec.I(dx);
            rec.I(dy);
        }
    }
}

namespace
{
// RGNDATA: its header (size 32, rectangles, count, bytes, bounds) and the rectangles.
void WriteRegionData(Record& rec, const cairo_region_t* region)
{
    // A null region is written as an empty one: zero rectangles and zero bounds.
    const int n = region ? cairo_region_num_rectangles(region) : 0;
    cairo_rectangle_int_t ext{0, 0, 0, 0};
    if (region)
    {
        cairo_region_get_extents(region, &ext);
    }
    rec.U32(32);
    rec.U32(1);
    rec.U32(static_cast<uint32_t>(n));
    // Each rectangle takes 16 bytes, so the whole block is 32 + 16 * n bytes: 80 for three
    // rectangles. Right and bottom edges are exclusive, unlike those of the header's bounds.
    rec.U32(static_cast<uint32_t>(n * 16));
    rec.Rect(RECT{ext.x, ext.y, ext.x + ext.width, ext.y + ext.height});
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(region, i, &c);
        rec.Rect(RECT{c.x, c.y, c.x + c.width, c.y + c.height});
    }
}
} // namespace

void MetaSelectClip(HDC hdc, HRGN region, int mode)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r || r->wmf)
    {
        return; // region clips do not travel in the Windows format here
    }
    auto rgn = LookupAs<Region>(region, OBJ_REGION);
    Record rec(*r, EMR_EXTSELECTCLIPRGN);
    // The size of the region data comes before the data itself, so its place is noted and filled
    // in later. Without a region it stays 0 and the record ends after the mode.
    const size_t sizeAt = rec.Offset();
    rec.U32(0);
    rec.U32(static_cast<uint32_t>(mode));
    if (rgn)
    {
        const size_t before = rec.Offset();
        WriteRegionData(rec, rgn->rgn.get());
        // Measured from just before the region data, so the record's head, the size field and the
        // mode are not counted.
        rec.Patch(sizeAt, static_cast<uint32_t>(rec.Offset() - before));
    }
}

bool MetaPathCall(HDC hdc, DWORD emrType)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r || r->wmf)
    {
        return false; // Windows metafiles get the path's outline (see the path functions)
    }
    Record rec(*r, emrType);
    if (emrType == EMR_FILLPATH || emrType == EMR_STROKEPATH || emrType == EMR_STROKEANDFILLPATH)
    {
        // The path's own extent is not worked out here; the record gets the bounds gathered for
        // the header so far, and these do not grow.
        rec.Rect(r->bounds);
    }
    // The device context keeps its own path state, so that a path opened here also closes here.
    return emrType != EMR_BEGINPATH && emrType != EMR_ENDPATH && emrType != EMR_ABORTPATH;
}

// ---------------------------------------------------------------- drawing hooks

namespace
{
// Drawing while a Windows-metafile recorder has a path open goes to the path.
MetaRecorder* DrawingRecorder(HDC hdc, std::shared_ptr<Dc>& dc)
{
    MetaRecorder* r = Recorder(hdc, dc);
    return r && !(r->wmf && dc->pathState == 1) ? r : nullptr;
}
} // namespace

// Returns true when the call was recorded, false when there is no recorder for it, the input does
// not fit, or the Windows format has no record of this kind.
bool MetaPoly(HDC hdc, DWORD emrType, const POINT* points, int count)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r || !points || count < 0)
    {
        return false;
    }
    if (r->wmf)
    {
        if (emrType != EMR_POLYLINE && emrType != EMR_POLYGON)
        {
            return false; // drawn through Polyline, which records
        }
        Record rec(*r, emrType == EMR_POLYLINE ? kWmfPolyline : kWmfPolygon);
        rec.I(count);
        for (int i = 0; i < count; ++i)
        {
            // Points of a Windows polygon are stored x before y, the opposite of single points, so
            // WmfPoint must not be used here.
            rec.I(points[i].x);
            rec.I(points[i].y);
        }
        return true;
    }
    Record rec(*r, emrType);
    // Bounds also widens the header's bounds, so it has to be called even where a record has no
    // use for the result, as in MetaBox and MetaPoint.
    rec.Rect(Bounds(*r, *dc, points, count, PenReach(*dc)));
    rec.U32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
    {
        rec.I(points[i].x);
        rec.I(points[i].y);
    }
    return true;
}

bool MetaPolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r || r->wmf || !points || !types || count < 0)
    {
        return false;
    }
    Record rec(*r, EMR_POLYDRAW);
    rec.Rect(Bounds(*r, *dc, points, count, PenReach(*dc)));
    rec.U32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
    {
        rec.I(points[i].x);
        rec.I(points[i].y);
    }
    // One byte a point, last in the record so that the 32-bit points before it stay aligned. The
    // closing padding evens out the end: five types are followed by three zero bytes.
    rec.Bytes(types, static_cast<size_t>(count));
    return true;
}

// `extra` holds what a shape needs besides its box, in x, y order: a corner size or radial points.
// The enhanced record takes it unchanged after the box, the Windows record in reverse before the
// box.
bool MetaBox(HDC hdc, DWORD emrType, int left, int top, int right, int bottom,
             std::initializer_list<int32_t> extra)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r)
    {
        return false;
    }
    if (r->wmf)
    {
        const std::vector<int32_t> e(extra);
        WORD fn = emrType == EMR_RECTANGLE   ? kWmfRectangle
                  : emrType == EMR_ELLIPSE   ? kWmfEllipse
                  : emrType == EMR_ROUNDRECT ? kWmfRoundRect
                                             : kWmfPie;
        Record rec(*r, fn);
        // Corner size and radial points come first, each pair y before x, last pair first.
        for (size_t i = e.size(); i >= 2; i -= 2)
        {
            // Both branches write the second value of the pair first. Radial points (1, 2) and (3,
            // 4) come out as 4, 3, 2, 1. The loop stops below 2, so the unsigned index cannot wrap
            // and an odd value left over is not written.
            if (fn == kWmfRoundRect)
            {
                rec.I(e[i - 1]);
                rec.I(e[i - 2]);
            }
            else
                WmfPoint(rec, e[i - 2], e[i - 1]);
        }
        WmfBox(rec, left, top, right, bottom);
        return true;
    }
    // Shapes carry their box, not bounds; the header's bounds still grow.
    BoxBounds(*r, *dc, left, top, right, bottom, PenReach(*dc));
    Record rec(*r, emrType);
    rec.Rect(RECT{left, top, right, bottom});
    for (int32_t v : extra)
    {
        rec.I(v);
    }
    return true;
}

bool MetaPoint(HDC hdc, DWORD emrType, int x, int y)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r)
    {
        return false;
    }
    if (r->wmf)
    {
        Record rec(*r, emrType == EMR_LINETO ? kWmfLineTo : kWmfMoveTo);
        WmfPoint(rec, x, y);
        return true;
    }
    if (emrType == EMR_LINETO)
    {
        // The line's bounds need its start, which the record does not contain. They are taken
        // before curPos moves to the new end point below.
        const POINT pts[2] = {dc->st.curPos, {x, y}};
        Bounds(*r, *dc, pts, 2, PenReach(*dc));
    }
    {
        Record rec(*r, emrType);
        rec.I(x);
        rec.I(y);
    }
    dc->st.curPos = POINT{x, y}; // the position the next LineTo starts from
    return true;
}

bool MetaPixel(HDC hdc, int x, int y, COLORREF color)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r)
    {
        return false;
    }
    Record rec(*r, r->wmf ? kWmfSetPixel : EMR_SETPIXELV);
    if (r->wmf)
    {
        // Here the colour comes before the point, while the enhanced record below puts it last.
        rec.U32(color);
        WmfPoint(rec, x, y);
        return true;
    }
    const POINT p{x, y};
    // A single point widened by one pixel, with no regard to the pen, which SetPixel does not use.
    Bounds(*r, *dc, &p, 1, 1);
    rec.I(x);
    rec.I(y);
    rec.U32(color & 0xFFFFFFu);
    return true;
}

bool MetaText(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r || (count && !text) || count > 0x100000)
    {
        return false;
    }
    // The rectangle counts only when an option uses it; otherwise it adds to neither the bounds
    // nor the record.
    const bool withRect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
    if (r->wmf)
    {
        std::string bytes(count * 2 + 1, '\0');
        const int n = count ? WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(count), bytes.data(),
                                                  static_cast<int>(bytes.size()), nullptr, nullptr)
                            : 0;
        Record rec(*r, kWmfExtTextOut);
        WmfPoint(rec, x, y);
        rec.I(n);
        // Only the two options that go with the rectangle are kept, and only when it is written,
        // since these bits tell the reader whether a rectangle follows.
        rec.U16(static_cast<uint16_t>(withRect ? options & (ETO_OPAQUE | ETO_CLIPPED) : 0));
        if (withRect)
        {
            rec.I(rect->left);
            rec.I(rect->top);
            rec.I(rect->right);
            rec.I(rect->bottom);
        }
        rec.Bytes(bytes.data(), static_cast<size_t>(n));
        // The advances are 16-bit values and must start on a word boundary: a string of 5 bytes
        // gets one zero byte after it.
        rec.Align();
        // Advances are per character; a double-byte character takes its advance on its lead byte.
        if (dx && n == static_cast<int>(count))
        {
            for (UINT i = 0; i < count; ++i)
            {
                rec.I(dx[i]);
            }
        }
        return true;
    }
    // Bounds: the opaque box, and the text's extent placed by the alignment (a baseline may have
    // the whole height on either side).
    SIZE extent{0, 0};
    if (count)
    {
        // The extent is in logical units, like x and y, so the box built from it can go through
        // Bounds as it stands.
        GetTextExtentPoint32W(hdc, text, static_cast<int>(count), &extent);
    }
    const UINT align = dc->st.textAlign;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the combined
    // values are compared in full and tested first. With x = 100 and a text 40 wide, centred text
    // starts at 80 and right-aligned text at 60.
    const LONG left = (align & TA_CENTER) == TA_CENTER ? x - extent.cx / 2
                      : (align & TA_RIGHT)             ? x - extent.cx
                                                       : x;
    const LONG top = (align & TA_BASELINE) == TA_BASELINE ? y - extent.cy
                     : (align & TA_BOTTOM)                ? y - extent.cy
                                                          : y;
    const LONG bottom = (align & TA_BASELINE) == TA_BASELINE ? y + extent.cy
                        : (align & TA_BOTTOM)                ? y
                                                             : y + extent.cy;
    const POINT around[2] = {{left, top}, {left + extent.cx, bottom}};
    RECT bounds = Bounds(*r, *dc, around, 2, 1);
    if (withRect)
    {
        const RECT b = BoxBounds(*r, *dc, rect->left, rect->top, rect->right, rect->bottom, 0);
        // Both boxes have already reached the header through Bounds; this merges them for the
        // record's own rectangle.
        bounds.left = std::min(bounds.left, b.left), bounds.top = std::min(bounds.top, b.top);
        bounds.right = std::max(bounds.right, b.right), bounds.bottom = std::max(bounds.bottom, b.bottom);
    }
    Record rec(*r, EMR_EXTTEXTOUTW);
    rec.Rect(bounds);
    rec.U32(static_cast<uint32_t>(dc->st.graphicsMode));
    const float noScale = 0;
    rec.Bytes(&noScale, 4);
    rec.Bytes(&noScale, 4);
    rec.I(x);
    rec.I(y);
    rec.U32(count);
    // Length of the fixed part, where the characters start: 8 bytes of head, 16 of bounds, 12 of
    // mode and scales, and 40 from the reference point to offDx. A field added or dropped above
    // would make this number wrong.
    const uint32_t offString = 76;
    // The advances start after the string, rounded up to a multiple of 4, and must agree with the
    // Align below: 5 characters take 10 bytes, padded to 12, so the offset is 88. Without advances
    // the offset is 0.
    const uint32_t offDx = dx ? static_cast<uint32_t>(offString + (count * 2 + 3) / 4 * 4) : 0;
    rec.U32(offString);
    rec.U32(options);
    // Right below left marks the rectangle as empty when none is used.
    rec.Rect(withRect ? *rect : RECT{0, 0, -1, -1});
    rec.U32(offDx);
    for (UINT i = 0; i < count; ++i)
    {
        rec.U16(text[i]);
    }
    rec.Align();
    if (dx)
    {
        for (UINT i = 0; i < count; ++i)
        {
            rec.I(dx[i]);
        }
    }
    return true;
}

bool MetaFillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r || !rect)
    {
        return false;
    }
    // The handle is looked up before anything is written, so a handle that is no brush leaves no
    // trace in the recording.
    auto b = Lookup(brush);
    if (!b || b->type != OBJ_BRUSH)
    {
        return false;
    }
    // Recorded as the brush selected for a pattern copy, then the current brush again.
    WriteSelect(*r, IndexOf(*r, *dc, b));
    // Both corners pass through HeldCoord before the width and height are taken, so the size fits
    // the position that is recorded.
    const int left = HeldCoord(rect->left), top = HeldCoord(rect->top);
    MetaBlt(hdc, EMR_BITBLT, left, top, HeldCoord(rect->right) - left, HeldCoord(rect->bottom) - top, nullptr,
            0, 0, 0, 0, PATCOPY);
    if (dc->st.brush)
    {
        // Without this the fill brush would stay selected during playback and colour the shapes
        // that follow. The device context itself never had the fill brush selected.
        WriteSelect(*r, IndexOf(*r, *dc, dc->st.brush));
    }
    return true;
}

bool MetaFillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    auto rgn = LookupAs<Region>(region, OBJ_REGION);
    auto b = Lookup(brush);
    if (!r || r->wmf || !rgn || !b || b->type != OBJ_BRUSH)
    {
        return false;
    }
    // Must come before the FILLRGN record is opened, because a new brush writes its create record
    // here. The fill names the brush by index, so no select record is needed.
    const DWORD index = IndexOf(*r, *dc, b);
    cairo_rectangle_int_t ext{0, 0, 0, 0};
    if (rgn->rgn)
    {
        cairo_region_get_extents(rgn->rgn.get(), &ext);
    }
    // Region coordinates are device pixels already.
    RECT bounds{ext.x, ext.y, ext.x + ext.width - 1, ext.y + ext.height - 1};
    if (ext.width > 0 && ext.height > 0)
    {
        AddBounds(*r, bounds);
    }
    Record rec(*r, EMR_FILLRGN);
    rec.Rect(bounds);
    const size_t sizeAt = rec.Offset();
    rec.U32(0);
    rec.U32(index);
    const size_t before = rec.Offset();
    WriteRegionData(rec, rgn->rgn.get());
    rec.Patch(sizeAt, static_cast<uint32_t>(rec.Offset() - before));
    return true;
}

// Records a copy from `src`, or a pattern fill when `src` is null. The source is read at once and
// stored as pixels, so later changes to it do not affect the recording. For EMR_ALPHABLEND, `rop`
// carries the packed blend function instead of a raster operation.
bool MetaBlt(HDC hdc, DWORD emrType, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
             int srcWidth, int srcHeight, DWORD rop)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    if (!r)
    {
        return false;
    }
    if (emrType == EMR_BITBLT)
    {
        // A plain copy has no source size of its own, so the arguments passed for it are ignored.
        srcWidth = width, srcHeight = height;
    }
    // The source's pixels: its device rectangle, copied as a 32-bit DIB.
    std::vector<BYTE> info, bits;
    int dibW = 0, dibH = 0;
    if (src)
    {
        auto s = LookupDc(src);
        if (!s)
        {
            return false;
        }
        const RECT dr = DeviceRect(s->st, xSrc, ySrc, SaturatedInt(int64_t(xSrc) + srcWidth),
                                   SaturatedInt(int64_t(ySrc) + srcHeight));
        // Computed in 64 bits, since the difference of two 32-bit edges may not fit in 32. The
        // limit of 1 << 26 pixels, such as 8192 by 8192, keeps the copy at 256 MiB or less.
        const int64_t w64 = int64_t(dr.right) - dr.left, h64 = int64_t(dr.bottom) - dr.top;
        if (w64 <= 0 || h64 <= 0 || w64 * h64 > (1 << 26))
        {
            return false;
        }
        dibW = static_cast<int>(w64), dibH = static_cast<int>(h64);
        cairo_surface_t* surface = GdiAcquireSurface(src);
        // Without a surface the pixels are all 0 and the copy is still recorded; the release below
        // is only for a surface that was acquired.
        SurfaceDib(surface, dr.left, dr.top, dibW, dibH, info, bits);
        if (surface)
        {
            GdiReleaseSurface(src, FALSE);
        }
    }
    if (r->wmf)
    {
        if (emrType == EMR_TRANSPARENTBLT || (emrType == EMR_ALPHABLEND && !src))
        {
            return false; // no such records in the Windows format
        }
        if (emrType == EMR_ALPHABLEND)
        {
            // The Windows format has no blending: the source, at its constant and (with
            // AC_SRC_ALPHA) per-pixel alpha, is laid over white paper and copied as it looks there.
            const uint32_t constant = (rop >> 16) & 0xFF;
            const bool perPixel = ((rop >> 24) & AC_SRC_ALPHA) != 0;
            for (size_t i = 0; i + 3 < bits.size(); i += 4)
            {
                const uint32_t a = perPixel ? bits[i + 3] : 255;
                for (int c = 0; c < 3; ++c)
                {
                    // Premultiplied colour over white, then the constant alpha over white again.
                    const uint32_t over = perPixel ? bits[i + c] + (255 - a) : bits[i + c];
                    // With per-pixel alpha 128, a premultiplied value of 64 over white gives 64 +
                    // 127 = 191. A constant alpha of 128 then gives (191 * 128 + 255 * 127) / 255
                    // = 222. At a constant of 255 the first result stays as it is.
                    bits[i + c] = static_cast<BYTE>((over * constant + 255 * (255 - constant)) / 255);
                }
                bits[i + 3] = 255;
            }
            rop = SRCCOPY;
        }
        Record rec(*r, src ? kWmfDibStretchBlt : kWmfPatBlt);
        rec.U32(rop);
        if (src)
        {
            // The DIB holds just the source rectangle, so its full size is the source size and its
            // origin is 0, 0. As elsewhere in this format, height goes before width and y before
            // x.
            rec.I(dibH);
            rec.I(dibW);
            rec.I(0);
            rec.I(0);
        }
        rec.I(height);
        rec.I(width);
        WmfPoint(rec, x, y);
        rec.Bytes(info.data(), info.size());
        rec.Bytes(bits.data(), bits.size());
        return true;
    }
    Record rec(*r,
               emrType == EMR_BITBLT && src && (dibW != width || dibH != height) ? EMR_STRETCHBLT : emrType);
    // The source is measured in its device pixels, the target in logical units, and a BITBLT
    // record has no room for a source size. A copy 100 units wide from a context that scales by 2
    // yields 200 pixels, so it is recorded as STRETCHBLT. This condition must match the one that
    // picks the record type above.
    const bool stretch = emrType != EMR_BITBLT || (src && (dibW != width || dibH != height));
    // The far corner is inclusive, and the sum is made in 64 bits so that a position near the
    // integer limit saturates and does not overflow.
    rec.Rect(BoxBounds(*r, *dc, x, y, SaturatedInt(int64_t(x) + width - 1),
                       SaturatedInt(int64_t(y) + height - 1), 0));
    rec.I(x);
    rec.I(y);
    rec.I(width);
    rec.I(height);
    rec.U32(rop);
    rec.I(0);
    rec.I(0);
    // The source rectangle was already turned into device pixels, so no source transform is left
    // to apply.
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    rec.Bytes(identity, sizeof identity);
    rec.U32(src ? GetBkColor(src) : 0);
    rec.U32(DIB_RGB_COLORS);
    // Length of the fixed part: 100 bytes, plus 8 for the source size in the stretching records.
    // With a source the pixels follow the 40-byte header, at 140 or 148. Without one, all offsets
    // and sizes are 0.
    const uint32_t fixed = stretch ? 108 : 100;
    rec.U32(src ? fixed : 0);
    rec.U32(static_cast<uint32_t>(info.size()));
    rec.U32(src ? static_cast<uint32_t>(fixed + info.size()) : 0);
    rec.U32(static_cast<uint32_t>(bits.size()));
    if (stretch)
    {
        rec.I(src ? dibW : 0);
        rec.I(src ? dibH : 0);
    }
    rec.Bytes(info.data(), info.size());
    rec.Bytes(bits.data(), bits.size());
    return true;
}

// Stores the caller's DIB as it is, header, colour table and all rows, even when only part of it
// is drawn; the source rectangle says which part. A DIB that DibSizes cannot measure is not
// recorded, since the number of bytes to copy would be unknown.
bool MetaDib(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
             int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = DrawingRecorder(hdc, dc);
    size_t infoSize = 0, bitsSize = 0;
    if (!r || !bits || !DibSizes(info, usage, infoSize, bitsSize))
    {
        return false;
    }
    if (r->wmf)
    {
        Record rec(*r, kWmfStretchDib);
        rec.U32(rop);
        rec.U16(static_cast<uint16_t>(usage));
        rec.I(srcHeight);
        rec.I(srcWidth);
        rec.I(ySrc);
        rec.I(xSrc);
        rec.I(destHeight);
        rec.I(destWidth);
        WmfPoint(rec, xDest, yDest);
        rec.Bytes(info, infoSize);
        rec.Bytes(bits, bitsSize);
        return true;
    }
    Record rec(*r, EMR_STRETCHDIBITS);
    rec.Rect(BoxBounds(*r, *dc, xDest, yDest, SaturatedInt(int64_t(xDest) + destWidth - 1),
                       SaturatedInt(int64_t(yDest) + destHeight - 1), 0));
    for (int v : {xDest, yDest, xSrc, ySrc, srcWidth, srcHeight})
    {
        rec.I(v);
    }
    // Length of the fixed part, at which the DIB header starts; the destination size written last
    // is included in it.
    rec.U32(80);
    rec.U32(static_cast<uint32_t>(infoSize));
    // Must match the Align between header and pixels. A 40-byte header with three 16-bit palette
    // indices is 46 bytes, padded to 48, so the pixels start at 128.
    rec.U32(static_cast<uint32_t>(80 + (infoSize + 3) / 4 * 4));
    rec.U32(static_cast<uint32_t>(bitsSize));
    rec.U32(usage);
    rec.U32(rop);
    rec.I(destWidth);
    rec.I(destHeight);
    rec.Bytes(info, infoSize);
    rec.Align();
    rec.Bytes(bits, bitsSize);
    return true;
}

// Checks a DIB given as raw bytes: the header, masks and colour table must fit in infoSize and the
// rows in bitsSize. The fields are read by offset, so the data need not be aligned.
bool DibFits(const BYTE* info, size_t infoSize, size_t bitsSize)
{
    if (!info || infoSize < 40)
    {
        return false;
    }
    const uint32_t headerSize = Get32(info);
    const int32_t width = GetI32(info + 4), height = GetI32(info + 8);
    const uint16_t bpp = Get16(info + 14);
    const uint32_t compression = Get32(info + 16), used = Get32(info + 32);
    // INT32_MIN is turned away before std::abs is reached, because its absolute value does not fit
    // in an int. A negative height is allowed and means rows from top to bottom.
    if (headerSize < 40 || headerSize > infoSize || width <= 0 || height == 0 || height == INT32_MIN ||
        (compression != BI_RGB && compression != BI_BITFIELDS) || width > 0x8000 || std::abs(height) > 0x8000)
    {
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    {
        return false;
    }
    // A count of 0 stands for the full table, and larger counts are cut to it: 4 bits a pixel with
    // 0 means 16 colours, so behind a 40-byte header at least 104 bytes are needed.
    const uint64_t colours = bpp <= 8 ? (used ? std::min<uint32_t>(used, 1u << bpp) : (1u << bpp)) : 0;
    // Bit-field masks are read from the 12 bytes after the first 40, whatever the header size.
    const uint64_t masks = compression == BI_BITFIELDS && headerSize < 52 ? 52 - headerSize : 0;
    if (headerSize + masks + colours * 4 > infoSize)
    {
        return false;
    }
    // Rows are rounded up to 32 bits: 5 pixels of 24 bits are 120 bits, stored in 16 bytes. The
    // largest size allowed, 32768 by 32768 at 32 bits, makes 2^32 bytes, so the product needs 64
    // bits.
    const uint64_t stride = (static_cast<uint64_t>(width) * bpp + 31) / 32 * 4;
    return stride * static_cast<uint64_t>(std::abs(height)) <= bitsSize;
}

bool MetaComment(HDC hdc, UINT size, const BYTE* data)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    if (!r || r->wmf)
    {
        return false;
    }
    Record rec(*r, EMR_GDICOMMENT);
    // Stores the length without padding, so the reader can tell the data from the zeros added at
    // the end: 5 bytes of data make 17, and the record is closed at 20.
    Put32(r->body, size);
    r->body.insert(r->body.end(), data, data + size);
    return true;
}

bool MetaWinComment(HDC hdc, UINT size, const BYTE* data)
{
    std::shared_ptr<Dc> dc;
    MetaRecorder* r = Recorder(hdc, dc);
    // The escape's byte count is one word.
    if (!r || !r->wmf || size > 0xFFFF || (size && !data))
    {
        return false;
    }
    // The byte count again leaves out the padding: 5 bytes of data make a record of 15 bytes,
    // padded to 16 and stored as 8 words.
    Record rec(*r, META_ESCAPE);
    Put16(r->body, MFCOMMENT);
    Put16(r->body, static_cast<WORD>(size));
    r->body.insert(r->body.end(), data, data + size);
    return true;
}

} // namespace gdi
