// The handle table, stock objects, pens, brushes, fonts and the object functions.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace gdi
{
namespace
{

// Handle to object, open addressed: handles are handed out in steps of 4, so the handle over 4
// is a slot index that seldom collides, and a lookup needs neither a division nor a node.
class HandleMap
{
public:
    // The returned pointer aims into the slot array, so it holds only until the next Insert, which
    // may rebuild that array. Lookup copies the shared_ptr out while it still has the table's
    // lock.
    std::shared_ptr<Object>* Find(uintptr_t key)
    {
        Slot* s = FindSlot(key);
        return s ? &s->value : nullptr;
    }

    // The key must not be in the map already, since no search for a duplicate is made. Register
    // meets this by taking each key from a counter that only grows.
    void Insert(uintptr_t key, std::shared_ptr<Object> value)
    {
        // At least half of the slots stay empty, which keeps probes short and guarantees that the
        // loops here and in FindSlot reach an empty slot and stop. An unused map has no slots, so
        // its first insert also lands here: (0 + 1) * 2 > 0.
        if ((used_ + 1) * 2 > slots_.size())
        {
            Rehash();
        }
        size_t i = Home(key);
        while (slots_[i].key != kEmpty && slots_[i].key != kGone)
        {
            i = (i + 1) & mask_;
        }
        // An erased slot that is filled again was already counted in used_, so only a truly empty
        // one raises the count.
        if (slots_[i].key == kEmpty)
        {
            ++used_;
        }
        slots_[i].key = key;
        slots_[i].value = std::move(value);
        ++live_;
    }

    // The object of the key, taken out; null when unknown.
    std::shared_ptr<Object> Erase(uintptr_t key)
    {
        Slot* s = FindSlot(key);
        if (!s)
        {
            return nullptr;
        }
        // The slot is marked erased rather than empty, because another key may have been pushed
        // past it by a collision and an empty slot would end the search for that key too early.
        // used_ stays as it is for the same reason: the slot still lengthens probes.
        s->key = kGone;
        --live_;
        return std::move(s->value);
    }

private:
    // Neither marker can clash with a real key, as handles start at 0x10000 and are multiples of
    // 4.
    static constexpr uintptr_t kEmpty = 0;
    static constexpr uintptr_t kGone = 1; // an erased slot, which a probe passes over
    struct Slot
    {
        uintptr_t key = kEmpty;
        std::shared_ptr<Object> value;
    };

    // Neighbouring handles land in neighbouring slots: with 1024 slots, 0x10000 gives 0x4000 &
    // 1023 = 0 and 0x10004 gives 1. The mask works as a remainder because the slot count is a
    // power of two.
    size_t Home(uintptr_t key) const { return static_cast<size_t>(key >> 2) & mask_; }

    Slot* FindSlot(uintptr_t key)
    {
        // The marker values must be turned away here, or looking up handle 1 would match an erased
        // slot and return it as if it were live.
        if (key == kEmpty || key == kGone || slots_.empty())
        {
            return nullptr;
        }
        for (size_t i = Home(key);; i = (i + 1) & mask_)
        {
            Slot& s = slots_[i];
            if (s.key == key)
            {
                return &s;
            }
            if (s.key == kEmpty)
            {
                return nullptr;
            }
        }
    }

    // Doubles the slots when the live objects fill a quarter of them, else only sweeps out
    // the erased slots.
    void Rehash()
    {
        size_t size = slots_.empty() ? 1024 : slots_.size();
        // With 1024 slots Insert comes here once 512 are used. If all 512 are live, 513 * 4
        // exceeds 1024 and the size becomes 2048; if only 200 are live, 201 * 4 = 804 fits, and
        // the same size is rebuilt without the erased slots.
        if ((live_ + 1) * 4 > size)
        {
            size *= 2;
        }
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        mask_ = size - 1;
        // The counters restart from zero because Insert counts each object again. These nested
        // inserts cannot trigger another Rehash, since the survivors fill at most a quarter of the
        // new slots.
        used_ = 0;
        live_ = 0;
        for (Slot& s : old)
        {
            if (s.key != kEmpty && s.key != kGone)
            {
                Insert(s.key, std::move(s.value));
            }
        }
    }

    std::vector<Slot> slots_;
    // Slot count minus one; it must change together with slots_.
    size_t mask_ = 0;
    size_t used_ = 0; // slots not empty: live and erased
    size_t live_ = 0;
};

struct Table
{
    // Guards both the map and the counter. It is not recursive, so nothing that runs under it may
    // call Register, Unregister or Lookup.
    std::mutex mutex;
    HandleMap objects;
    // Handles are never reused, so a stale handle stays unknown.
    uintptr_t next = 0x10000;
};

Table& TheTable()
{
    static Table* table = new Table; // lives until exit: objects may be freed from static destructors
    return *table;
}

// Builds the object for one stock index without registering it; TheStock does that. Indexes with
// no case give null, and their entry in the stock array stays empty.
std::shared_ptr<Object> MakeStock(int index)
{
    auto brush = [](UINT style, COLORREF c)
    {
        auto b = std::make_shared<Brush>();
        b->style = style;
        b->color = c;
        return b;
    };
    auto pen = [](UINT style, COLORREF c)
    {
        auto p = std::make_shared<Pen>();
        p->style = style;
        p->color = c;
        return p;
    };
    auto font = [](const char16_t* face, LONG height, BYTE pitch)
    {
        auto f = std::make_shared<Font>();
        // A negative height asks for the height of the characters themselves, not of the whole
        // line cell.
        f->lf.lfHeight = height;
        f->lf.lfWeight = FW_NORMAL;
        f->lf.lfCharSet = DEFAULT_CHARSET;
        f->lf.lfPitchAndFamily = pitch;
        std::char_traits<char16_t>::copy(f->lf.lfFaceName, face, std::char_traits<char16_t>::length(face));
        return f;
    };
    switch (index)
    {
    case WHITE_BRUSH:
        return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return brush(BS_NULL, 0);
    case WHITE_PEN:
        return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
        return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return font(u"Courier New", -13, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return font(u"Arial", -16, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_GUI_FONT:
        return font(u"Arial", -11, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE:
        return std::make_shared<Palette>();
    case DC_BRUSH:
    {
        auto b = brush(BS_SOLID, RGB(255, 255, 255));
        // Style and colour equal those of WHITE_BRUSH, so this flag is what tells the two apart.
        b->dcBrush = true;
        return b;
    }
    case DC_PEN:
    {
        auto p = pen(PS_SOLID, 0);
        p->dcPen = true;
        return p;
    }
    default:
        return nullptr;
    }
}

struct Stock
{
    std::shared_ptr<Object> objects[DC_PEN + 1];
    std::shared_ptr<Bitmap> bitmap;
};

// Built on first use; the initialisation of a function's static runs once even when several
// threads arrive together. Each object registers itself through the table's lock, so TheStock must
// not be called with that lock held.
Stock& TheStock()
{
    static Stock* stock = []
    {
        auto* s = new Stock;
        for (int i = 0; i <= DC_PEN; ++i)
        {
            s->objects[i] = MakeStock(i);
            if (s->objects[i])
            {
                // The flag is set before the object gets a handle, so nobody can look it up while
                // it still seems deletable.
                s->objects[i]->stock = true;
                Register(s->objects[i]);
            }
        }
        s->bitmap = NewBitmap(1, 1, true, 1, true);
        s->bitmap->stock = true;
        Register(s->bitmap);
        return s;
    }();
    return *stock;
}

} // namespace

HGDIOBJ Register(std::shared_ptr<Object> object)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    const uintptr_t value = t.next;
    t.next += 4;
    // The object learns its own handle before it is moved into the map, which lets SelectObject
    // and GetCurrentObject report it without a search. The handle stays in the object after
    // Unregister.
    object->handle = reinterpret_cast<HGDIOBJ>(value);
    t.objects.Insert(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

bool Unregister(const void* handle)
{
    Table& t = TheTable();
    // The last reference may go away here, and a destructor that came back to the table would
    // deadlock if the lock were still held.
    std::shared_ptr<Object> doomed; // destroyed outside the lock
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        doomed = t.objects.Erase(reinterpret_cast<uintptr_t>(handle));
    }
    return doomed != nullptr;
}

// The result is a reference of the caller's own, taken under the lock, so the object survives even
// if another thread deletes the handle meanwhile.
std::shared_ptr<Object> Lookup(const void* handle)
{
    if (!handle)
    {
        return nullptr;
    }
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    std::shared_ptr<Object>* found = t.objects.Find(reinterpret_cast<uintptr_t>(handle));
    return found ? *found : nullptr;
}

std::shared_ptr<Dc> LookupDc(HDC hdc)
{
    auto o = Lookup(hdc);
    // These four types share the Dc class, so the type check is what makes the unchecked cast
    // below valid.
    if (!o || (o->type != OBJ_DC && o->type != OBJ_MEMDC && o->type != OBJ_ENHMETADC && o->type != OBJ_METADC))
    {
        return nullptr;
    }
    return std::static_pointer_cast<Dc>(std::move(o));
}

std::shared_ptr<Bitmap> LookupBitmap(const void* h)
{
    return LookupAs<Bitmap>(h, OBJ_BITMAP);
}

std::shared_ptr<Brush> LookupBrush(const void* h)
{
    return LookupAs<Brush>(h, OBJ_BRUSH);
}

std::shared_ptr<Object> StockObject(int index)
{
    if (index < 0 || index > DC_PEN)
    {
        return nullptr;
    }
    return TheStock().objects[index];
}

std::shared_ptr<Bitmap> StockBitmap()
{
    return TheStock().bitmap;
}

} // namespace gdi

using namespace gdi;

HGDIOBJ WINAPI GetStockObject(int index)
{
    auto o = StockObject(index);
    return o ? o->handle : nullptr;
}

// Puts the object into the slot that matches its type and returns the handle of the one it
// replaces, so the caller can select that back later.
HGDIOBJ WINAPI SelectObject(HDC hdc, GDIOBJARG object)
{
    auto dc = LookupDc(hdc);
    auto o = Lookup(object.h);
    if (!dc || !o)
    {
        return nullptr;
    }
    DcState& st = dc->st;
    switch (o->type)
    {
    case OBJ_PEN:
    {
        // The old handle is read before the assignment, which may drop the last reference to a pen
        // that was deleted while selected.
        HGDIOBJ old = st.pen ? st.pen->handle : nullptr;
        st.pen = std::static_pointer_cast<Pen>(o);
        MetaSelected(hdc, o);
        return old;
    }
    case OBJ_BRUSH:
    {
        HGDIOBJ old = st.brush ? st.brush->handle : nullptr;
        st.brush = std::static_pointer_cast<Brush>(o);
        MetaSelected(hdc, o);
        return old;
    }
    case OBJ_FONT:
    {
        HGDIOBJ old = st.font ? st.font->handle : nullptr;
        st.font = std::static_pointer_cast<Font>(o);
        MetaSelected(hdc, o);
        return old;
    }
    case OBJ_BITMAP:
    {
        // Bitmaps can be selected into memory device contexts only; elsewhere the call fails and
        // changes nothing.
        if (dc->kind != DcKind::Memory)
        {
            return nullptr;
        }
        auto bm = std::static_pointer_cast<Bitmap>(o);
        if (bm == st.bitmap)
        {
            return bm->handle;
        }
        // A bitmap lives in one device context at a time (the stock bitmap excepted).
        if (!bm->stock && bm->selectedIn && bm->selectedIn != hdc)
        {
            return nullptr;
        }
        HGDIOBJ old = st.bitmap ? st.bitmap->handle : nullptr;
        // The outgoing bitmap is released first, so it can then be selected elsewhere or deleted.
        // The stock bitmap never records an owner, which is why many device contexts can hold it
        // at once.
        if (st.bitmap && !st.bitmap->stock)
        {
            st.bitmap->selectedIn = nullptr;
        }
        st.bitmap = bm;
        if (!bm->stock)
        {
            bm->selectedIn = hdc;
        }
        return old;
    }
    case OBJ_REGION:
        // For a region the result is not a previous handle but the region code from SelectClipRgn,
        // cast to the handle type.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<intptr_t>(SelectClipRgn(hdc, reinterpret_cast<HRGN>(object.h))));
    default:
        return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return nullptr;
    }
    const DcState& st = dc->st;
    switch (type)
    {
    case OBJ_PEN:
        return st.pen ? st.pen->handle : nullptr;
    case OBJ_BRUSH:
        return st.brush ? st.brush->handle : nullptr;
    case OBJ_FONT:
        return st.font ? st.font->handle : nullptr;
    case OBJ_BITMAP:
        return st.bitmap ? st.bitmap->handle : nullptr;
    case OBJ_PAL:
        return st.palette ? st.palette->handle : nullptr;
    default:
        return nullptr;
    }
}

BOOL WINAPI DeleteObject(GDIOBJARG object)
{
    auto o = Lookup(object.h);
    if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC || o->type == OBJ_ENHMETADC || o->type == OBJ_METADC ||
        o->type == OBJ_ENHMETAFILE || o->type == OBJ_METAFILE)
    {
        return FALSE;
    }
    if (o->stock)
    {
        // Deleting a stock object reports success but does nothing, so its handle stays valid for
        // other users.
        return TRUE;
    }
    if (o->type == OBJ_BITMAP && static_cast<Bitmap*>(o.get())->selectedIn)
    {
        return FALSE; // still selected: the device context draws on it
    }
    // Pens, brushes and fonts still selected live on until deselected; the handle dies now.
    if (MetaRecording())
    {
        // This runs before Unregister, while the object still has its entry in the table.
        MetaObjectDeleted(o.get());
    }
    return Unregister(object.h) ? TRUE : FALSE;
}

DWORD WINAPI GetObjectType(GDIOBJARG object)
{
    auto o = Lookup(object.h);
    return o ? o->type : 0;
}

namespace
{

// With no buffer the result is the size needed; otherwise at most size bytes are copied and their
// number is returned. A zero or negative size copies nothing and gives 0.
int CopyOut(const void* src, int srcSize, int size, LPVOID buffer)
{
    if (!buffer)
    {
        return srcSize;
    }
    const int n = std::min(size, srcSize);
    if (n <= 0)
    {
        return 0;
    }
    std::memcpy(buffer, src, static_cast<size_t>(n));
    return n;
}

} // namespace

int WINAPI GetObjectW(GDIOBJARG object, int size, LPVOID buffer)
{
    auto o = Lookup(object.h);
    if (!o)
    {
        return 0;
    }
    switch (o->type)
    {
    case OBJ_BITMAP:
    {
        auto* bm = static_cast<Bitmap*>(o.get());
        DIBSECTION ds{};
        ds.dsBm.bmType = 0;
        ds.dsBm.bmWidth = bm->width;
        ds.dsBm.bmHeight = bm->height;
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = static_cast<WORD>(bm->bitsPixel);
        if (bm->dib)
        {
            ds.dsBm.bmWidthBytes = static_cast<LONG>(bm->format.stride);
            ds.dsBm.bmBits = bm->bits;
            ds.dsBmih = bm->header;
            if (bm->format.compression == BI_BITFIELDS)
            {
                std::memcpy(ds.dsBitfields, bm->format.masks, sizeof(ds.dsBitfields));
            }
            // The full DIBSECTION is returned only when the buffer has room for it. A smaller
            // buffer, or none, falls through to the plain BITMAP part below.
            if (buffer && size >= static_cast<int>(sizeof(DIBSECTION)))
            {
                return CopyOut(&ds, sizeof(DIBSECTION), size, buffer);
            }
        }
        else
        {
            // Rows are rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 =
            // 2 words, or 4 bytes.
            ds.dsBm.bmWidthBytes = ((bm->width * bm->bitsPixel + 15) / 16) * 2;
        }
        if (buffer && size < static_cast<int>(sizeof(BITMAP)))
        {
            return 0;
        }
        return CopyOut(&ds.dsBm, sizeof(BITMAP), size, buffer);
    }
    case OBJ_PEN:
    {
        auto* p = static_cast<Pen*>(o.get());
        LOGPEN lp{};
        lp.lopnStyle = p->style;
        lp.lopnWidth.x = p->width;
        lp.lopnColor = p->color;
        return CopyOut(&lp, sizeof(lp), size, buffer);
    }
    case OBJ_BRUSH:
    {
        auto* b = static_cast<Brush*>(o.get());
        LOGBRUSH lb{};
        lb.lbStyle = b->style;
        lb.lbColor = b->color;
        // The field has two meanings: the hatch index for a hatched brush, otherwise the handle of
        // the bitmap a pattern brush was made from.
        lb.lbHatch = b->style == BS_HATCHED ? static_cast<ULONG_PTR>(b->hatch)
                                            : reinterpret_cast<ULONG_PTR>(b->patternHandle);
        return CopyOut(&lb, sizeof(lb), size, buffer);
    }
    case OBJ_FONT:
    {
        auto* f = static_cast<Font*>(o.get());
        return CopyOut(&f->lf, sizeof(LOGFONTW), size, buffer);
    }
    case OBJ_PAL:
    {
        WORD entries = 20;
        return CopyOut(&entries, sizeof(entries), size, buffer);
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- pens

HPEN WINAPI CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
    {
        return nullptr;
    }
    auto p = std::make_shared<Pen>();
    p->style = static_cast<UINT>(style);
    p->width = std::max(width, 0);
    // Styled pens are one pixel wide; a wider one draws solid.
    if (p->width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT)
    {
        p->style = PS_SOLID;
    }
    // The top byte is dropped, leaving the three colour channels.
    p->color = color & 0x00FFFFFFu;
    return reinterpret_cast<HPEN>(Register(p));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen)
    {
        return nullptr;
    }
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

// ---------------------------------------------------------------- brushes

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto b = std::make_shared<Brush>();
    b->style = BS_SOLID;
    b->color = color & 0x00FFFFFFu;
    return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
    {
        return nullptr;
    }
    auto b = std::make_shared<Brush>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color & 0x00FFFFFFu;
    return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap)
{
    auto src = LookupBitmap(bitmap);
    if (!src || src->width <= 0 || src->height <= 0)
    {
        return nullptr;
    }
    // The brush gets its own copy of the pixels, so later drawing on the source, or its deletion,
    // does not change the pattern. The copy is never registered and lives as long as something
    // refers to it.
    auto copy = NewBitmap(src->width, src->height, src->mono, src->bitsPixel, true);
    if (!copy)
    {
        return nullptr;
    }
    src->Begin();
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly; the
    // copy is marked dirty below because it was written behind Cairo's back.
    cairo_surface_flush(src->surface);
    for (int y = 0; y < src->height; ++y)
    {
        // Pixels take 4 bytes each in memory, whatever bitsPixel says. Copying by row keeps this
        // independent of the two strides.
        std::memcpy(copy->Row(y), src->Row(y), static_cast<size_t>(src->width) * 4);
    }
    src->End(false);
    cairo_surface_mark_dirty(copy->surface);
    auto b = std::make_shared<Brush>();
    b->style = BS_PATTERN;
    b->patternHandle = bitmap;
    b->pattern = copy;
    return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
    {
        return nullptr;
    }
    switch (brush->lbStyle)
    {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
    {
        auto b = std::make_shared<Brush>();
        b->style = BS_NULL;
        return reinterpret_cast<HBRUSH>(Register(b));
    }
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // Here lbHatch carries a bitmap handle, whereas for BS_HATCHED it is the hatch index.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- fonts

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font)
{
    if (!font)
    {
        return nullptr;
    }
    auto f = std::make_shared<Font>();
    f->lf = *font;
    // The caller's array may be full with no terminator, so the last character is forced to zero
    // before anything reads the name as a string.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return reinterpret_cast<HFONT>(Register(f));
}

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
    {
        // Stops one short of the array, so a long name is cut and the zero from the initialiser
        // remains as terminator. A null face leaves the name empty.
        for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i)
        {
            lf.lfFaceName[i] = face[i];
        }
    }
    return CreateFontIndirectW(&lf);
}
