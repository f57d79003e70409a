// Device-independent drawing items: brush colours, stored forms (exact bytes and round trips,
// damaged data), pens, fonts, paths and pixel blocks.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/render/egbitmapdata.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "graphics/render/egrender.h"
#include "graphics/render/tests/gravlin_test_util.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace eg_gi;

namespace
{
// Little-endian bytes as the archive writes them.
struct Expect
{
    // Each method appends and returns the same object, so a stored form can be written as one
    // chain in file order. The chain often hangs on a temporary, so bytes has to be used or copied
    // within the same statement.
    std::vector<BYTE> bytes;
    Expect& u8(BYTE v)
    {
        bytes.push_back(v);
        return *this;
    }
    // Lowest byte first, whatever the byte order of the machine: 0x11223344 is appended as 44 33
    // 22 11.
    Expect& u32(DWORD v)
    {
        for (int i = 0; i < 4; i++)
            bytes.push_back((BYTE)(v >> (8 * i)));
        return *this;
    }
    // Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is appended
    // as 00 00 80 3F.
    Expect& f32(float v)
    {
        DWORD d;
        std::memcpy(&d, &v, 4);
        return u32(d);
    }
    // Six floats, 24 bytes, in the order GDI+ lists the elements of a matrix.
    Expect& matrix(float m11, float m12, float m21, float m22, float dx, float dy)
    {
        return f32(m11).f32(m12).f32(m21).f32(m22).f32(dx).f32(dy);
    }
};

// Serialize works in both directions, and the archive's second argument picks which: 0 writes, 1
// reads.
std::vector<BYTE> store(eg_brush& brush)
{
    zMemory memory;
    {
        // The inner scope ends the archive before the memory is read, so its destructor has run by
        // the time the bytes are copied out.
        zArchive ar(&memory, 0);
        brush.Serialize(ar);
    }
    return std::vector<BYTE>(memory.GetData(), memory.GetData() + memory.GetLength());
}

// Overwrites whatever the brush held before. An exception thrown while reading passes through to
// the caller, which the damaged data tests depend on.
void load(eg_brush& brush, const std::vector<BYTE>& bytes)
{
    zMemory memory;
    memory.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&memory, 1);
    brush.Serialize(ar);
}

// A brush of a kind no back end knows.
class odd_brush : public eg_brush
{
public:
    eg_brush* Clone() const override { return new odd_brush; }
    // 7 matches no kind that IEsBrush::CreateByKind handles, so this brush shows what happens when
    // no case fits.
    egBrushType get_brush_type() const override { return (egBrushType)7; }
};
} // namespace

// ---------------------------------------------------------------------------------------------

TEST(GravlinBrush, TransparencyScalesAlphaOnly)
{
    eg_solide_brush brush(0x80102030);
    EXPECT_EQ(0x80102030u, brush.make_color(0x80102030));
    brush.set_transparency(128);
    // Alpha 0x80 at transparency 128 gives 128 * 128 / 255 = 64, or 0x40, and a full alpha gives
    // 0x80. The default transparency of 255 changes nothing, as the first check shows.
    EXPECT_EQ(0x40102030u, brush.make_color(0x80102030));
    EXPECT_EQ(0x80102030u, brush.make_color(0xFF102030));
}

TEST(GravlinBrush, PremultipliedColours)
{
    eg_solide_brush brush(0);
    EXPECT_EQ(0x80FF8000u, brush.make_argb(0x80FF8000));
    brush.setas_premultiplelied(1);
    // Each channel is multiplied by alpha / 255: 0xFF becomes 0x80 and 0x80 becomes 0x40. With
    // alpha 255 the colour comes out unchanged.
    EXPECT_EQ(0x80804000u, brush.make_argb(0x80FF8000));
    EXPECT_EQ(0xFFFF8000u, brush.make_argb(0xFFFF8000));
}

TEST(GravlinBrush, PlainKindsPaintOpaqueRed)
{
    // A hatch brush has no software painter of its own. fill_buffer then writes opaque red,
    // whatever the brush's style and colours are.
    eg_hatch_brush brush(3, 0xFF000000, 0xFFFFFFFF);
    std::vector<DWORD> pixels(12, 0);
    brush.fill_buffer(4, 3, (BYTE*)pixels.data());
    for (DWORD p : pixels)
        EXPECT_EQ(0xFFFF0000u, p);
}

TEST(GravlinBrush, FillBitmapPaintsTheWholeBitmap)
{
    Gdiplus::Bitmap bitmap(7, 3, Gdiplus::PixelFormat32bppARGB);
    eg_solide_brush solid(0xFF00FF00);
    ASSERT_EQ(1, solid.fill_bitmap(&bitmap));
    Gdiplus::Color c;
    // The last pixel of the 7 x 3 bitmap, so the fill has to reach the far corner. It is red
    // although the brush is green, because solid brushes take the same plain fill as hatches.
    bitmap.GetPixel(6, 2, &c);
    EXPECT_EQ(0xFFFF0000u, c.GetValue());

    eg_linear_brush linear(0xFF000000, 0xFFFFFFFF, 0.0f, Gdiplus::RectF(0, 0, 7, 3));
    ASSERT_EQ(1, linear.fill_bitmap(&bitmap));
    bitmap.GetPixel(0, 1, &c);
    EXPECT_EQ(0xFF000000u, c.GetValue());
    Gdiplus::Color right;
    // Seven pixels give a step of 255 * 256 / 8 = 8160, which puts pixel 6 at 191: well on the way
    // to white without reaching it. Row 1 is read to show that rows after the first are painted
    // too.
    bitmap.GetPixel(6, 1, &right);
    EXPECT_GT(right.GetRed(), 150);
    EXPECT_LT(right.GetRed(), 255);
    EXPECT_EQ(0, solid.fill_bitmap(nullptr));
}

TEST(GravlinBrush, CopyKeepsSettingsButNoInstance)
{
    eg_solide_brush brush(0xFF112233);
    brush.set_transparency(40);
    brush.setas_premultiplelied(1);
    brush.set_flags(egBrushChangeColor);
    eg_solide_brush copy(brush);
    EXPECT_EQ(40, copy.get_transparency());
    EXPECT_EQ(1, copy.is_premultiplied());
    EXPECT_EQ(egBrushChangeColor, copy.get_flags());
    EXPECT_EQ(nullptr, copy.get_instance());

    // For a solid brush Clone keeps the transparency but not the premultiplied setting, while the
    // copy constructor above keeps both.
    std::unique_ptr<eg_brush> clone(brush.Clone());
    EXPECT_EQ(40, clone->get_transparency());
    EXPECT_EQ(0, clone->is_premultiplied());
}

TEST(GravlinBrush, WrapModeAcceptsOnlyTheFourTilings)
{
    eg_texture_brush brush(nullptr);
    brush.set_wrapmode(3);
    // An out-of-range mode is ignored, so the 3 set before remains.
    brush.set_wrapmode(4);
    EXPECT_EQ(3, brush.get_wrapmode());
    // This setter stores any value. get_wrapmode then answers 0 for one outside the four tilings,
    // while get_wrapmode_value returns what was stored.
    brush.set_wrapmode_value(4);
    EXPECT_EQ(0, brush.get_wrapmode());
    EXPECT_EQ(4, brush.get_wrapmode_value());
}

TEST(GravlinBrush, ReleaseDropsTheInstance)
{
    struct counting : IEsBrush
    {
        explicit counting(eg_brush* s, int* deaths) : IEsBrush(s), m_deaths(deaths) {}
        ~counting() override { ++*m_deaths; }
        egDeviceType GetDeviceType() override { return egDeviceGdiplus; }
        void Update(IEsRenderer*) override {}
        void CreateSolid(IEsRenderer*) override { created = 0; }
        void CreateHatch(IEsRenderer*) override { created = 1; }
        void CreateTexture(IEsRenderer*) override { created = 2; }
        void CreateLinearGradient(IEsRenderer*) override { created = 4; }
        void CreateGradient(IEsRenderer*) override { created = 3; }
        int* m_deaths;
        int created = -1;
    };
    int deaths = 0;
    eg_hatch_brush hatch(1, 0, 0);
    // set_instance hands ownership to the brush, and release_source deletes the object. The
    // pointer must not be used after that call, which is why created is checked before it.
    auto* instance = new counting(&hatch, &deaths);
    hatch.set_instance(instance);
    instance->CreateByKind(nullptr);
    EXPECT_EQ(1, instance->created);
    hatch.release_source();
    EXPECT_EQ(1, deaths);
    EXPECT_EQ(nullptr, hatch.get_instance());

    // Declared before the instance that refers to it, so it is destroyed after it. Its unknown
    // kind calls no Create method, and created keeps its initial -1.
    odd_brush odd;
    counting other(&odd, &deaths);
    other.CreateByKind(nullptr);
    EXPECT_EQ(-1, other.created);
}

// ---------------------------------------------------------------------------------------------

TEST(GravlinBrushStore, SolidAndHatchBytes)
{
    eg_solide_brush solid(0x11223344);
    solid.set_transparency(200);
    // The stored form is five bytes: transparency first, then the colour. There is no type mark,
    // so a reader must already know which kind of brush to create.
    EXPECT_EQ(Expect().u8(200).u32(0x11223344).bytes, store(solid));
    eg_solide_brush solidBack(0);
    load(solidBack, store(solid));
    EXPECT_EQ(200, solidBack.get_transparency());
    EXPECT_EQ(0x11223344u, solidBack.get_color());

    eg_hatch_brush hatch(5, 0xFF000080, 0x80FFFFFF);
    hatch.set_transparency(100);
    std::vector<BYTE> bytes = store(hatch);
    // The style comes last and takes four bytes, and the fore colour precedes the back colour
    // although the constructor takes the style first.
    EXPECT_EQ(Expect().u8(100).u32(0xFF000080).u32(0x80FFFFFF).u32(5).bytes, bytes);

    eg_hatch_brush back(0, 0, 0);
    load(back, bytes);
    EXPECT_EQ(100, back.get_transparency());
    EXPECT_EQ(5, back.get_style());
    EXPECT_EQ(0xFF000080u, back.get_fore_color());
    EXPECT_EQ(0x80FFFFFFu, back.get_back_color());
    std::unique_ptr<eg_brush> clone(back.Clone());
    // Cloning a hatch resets the transparency to 255, unlike cloning a solid brush.
    EXPECT_EQ(255, clone->get_transparency());
}

TEST(GravlinBrushStore, TextureStoresWrapAndTransformOnly)
{
    eg_texture_brush brush(nullptr);
    // A wrap value outside the four tilings is written as 0, so the second byte below is 0 and not
    // 4.
    brush.set_wrapmode_value(4);
    Gdiplus::Matrix m(1.5f, 0, 0.25f, 2, 10, -3);
    brush.set_transfrom(&m);
    brush.set_transparency(9);
    std::vector<BYTE> bytes = store(brush);
    EXPECT_EQ(Expect().u8(9).u8(0).matrix(1.5f, 0, 0.25f, 2, 10, -3).bytes, bytes);

    eg_texture_brush back(nullptr);
    // Byte 0 is the transparency and byte 1 the wrap mode. Changing it by hand proves that loading
    // takes the mode from the data instead of keeping a default.
    bytes[1] = 2;
    load(back, bytes);
    EXPECT_EQ(2, back.get_wrapmode());
    Gdiplus::Matrix read;
    back.get_transfrom(&read);
    EXPECT_TRUE(read.Equals(&m));
}

TEST(GravlinBrushStore, LinearBytesAndRoundTrip)
{
    ES_GRADIENT_STOP stops[3] = {{0, 0xFF000000}, {0.5f, 0xFF808080}, {1, 0xFFFFFFFF}};
    eg_linear_brush brush(Gdiplus::RectF(1, 2, 30, 40), stops, 3);
    // Stored exactly as given, but reading turns any such value into 1. That is why 5 has to be
    // set again below before the bytes can match.
    brush.set_gamma(5);
    brush.set_wrapmode(1);
    std::vector<BYTE> bytes = store(brush);
    Expect e;
    e.u8(255).u8(1).matrix(1, 0, 0, 1, 0, 0);
    // After the 26 common bytes come the first and last stop colours, the gamma as four bytes, the
    // rectangle, and the stop count, also four bytes. The end colours appear again in the stop
    // list that follows.
    e.u32(0xFF000000).u32(0xFFFFFFFF).u32(5).f32(1).f32(2).f32(30).f32(40).u32(3);
    for (const auto& s : stops)
        e.f32(s.position).u32(s.color);
    EXPECT_EQ(e.bytes, bytes);

    eg_linear_brush back(0, 0, 0.0f, Gdiplus::RectF());
    load(back, bytes);
    EXPECT_EQ(1, back.get_gamma());
    EXPECT_EQ(3, back.get_stop_count());
    EXPECT_EQ(0xFF808080u, back.get_stops()[1].color);
    EXPECT_EQ(30, back.get_rect().Width);
    EXPECT_EQ(1, back.get_wrapmode());
    back.set_gamma(5);
    EXPECT_EQ(bytes, store(back));
}

TEST(GravlinBrushStore, PathGradientBytesAndRoundTrip)
{
    ES_GRADIENT_STOP stops[3] = {{0, 0xFFFF0000}, {0.25f, 0xFF00FF00}, {1, 0xFF0000FF}};
    eg_gradient_brush brush(stops, 3, egGradientConic, Gdiplus::RectF(5, 6, 70, 80));
    brush.set_center_point(Gdiplus::PointF(12.5f, 13.5f));
    brush.set_gamma(1);
    brush.set_transparency(33);
    std::vector<BYTE> bytes = store(brush);
    // 1 + 24 bytes of common part, then 1 + 24 + 1 + 8 + 16 + 1.
    ASSERT_EQ(26u + 51u, bytes.size());
    Expect e;
    e.u8(33).u8(0).matrix(1, 0, 0, 1, 0, 0).u8(3);
    for (const auto& s : stops)
        e.f32(s.position).u32(s.color);
    // Conic is stored as 6. Centre point and rectangle follow, then gamma in a single byte, where
    // the linear form uses four.
    e.u8(6).f32(12.5f).f32(13.5f).f32(5).f32(6).f32(70).f32(80).u8(1);
    EXPECT_EQ(e.bytes, bytes);

    eg_gradient_brush back(egGradientRadial);
    // Asking for the table before loading checks that a result from the empty brush is not kept
    // once the stops arrive.
    back.get_color_table();
    load(back, bytes);
    EXPECT_EQ(egGradientConic, back.get_mode());
    EXPECT_EQ(3, back.get_stop_count());
    EXPECT_EQ(13.5f, back.get_center_point().Y);
    EXPECT_EQ(33, back.get_transparency());
    // The table follows the stops read.
    EXPECT_EQ(0xFF0000FFu, back.get_color_table()[0]);
    EXPECT_EQ(bytes, store(back));
}

TEST(GravlinBrushStore, PathGradientKeepsAtMost255Stops)
{
    // The count is stored in one byte, so 300 cannot be written. The writer must limit the count
    // and the number of stops together, or the fields after them would be read from the wrong
    // place.
    std::vector<ES_GRADIENT_STOP> stops(300, ES_GRADIENT_STOP{0.5f, 0xFF000000});
    eg_gradient_brush brush(stops.data(), 300, egGradientRadial, Gdiplus::RectF(0, 0, 1, 1));
    std::vector<BYTE> bytes = store(brush);
    EXPECT_EQ(26u + 1 + 255 * 8 + 1 + 8 + 16 + 1, bytes.size());
    eg_gradient_brush back(egGradientRadial);
    load(back, bytes);
    EXPECT_EQ(255, back.get_stop_count());
}

TEST(GravlinBrushStore, DamagedStopDataRaisesTheMemoryException)
{
    // A path gradient that claims 200 stops but holds 2.
    ES_GRADIENT_STOP stops[2] = {{0, 0xFFFF0000}, {1, 0xFF0000FF}};
    eg_gradient_brush brush(stops, 2, egGradientRadial, Gdiplus::RectF(0, 0, 4, 4));
    std::vector<BYTE> bytes = store(brush);
    // Offset 26 is the stop count, after 1 byte of transparency, 1 of wrap mode and 24 of matrix.
    // 200 stops would need 1600 bytes, but only 42 follow.
    bytes[26] = 200;
    eg_gradient_brush back(egGradientRadial);
    EXPECT_THROW(load(back, bytes), int);

    // A linear gradient that claims two billion stops.
    eg_linear_brush linear(Gdiplus::RectF(0, 0, 4, 4), stops, 2);
    std::vector<BYTE> lb = store(linear);
    // In the linear form the count comes after the 26 common bytes, 12 for two colours and gamma,
    // and 16 for the rectangle, at offset 54.
    const size_t countAt = 26 + 12 + 16;
    // At 8 bytes a stop this count needs more than 32 bits for the size in bytes, so the test also
    // covers a product that would wrap around to a smaller number.
    DWORD huge = 0x7FFFFFF0;
    std::memcpy(&lb[countAt], &huge, 4);
    eg_linear_brush lback(0, 0, 0.0f, Gdiplus::RectF());
    EXPECT_THROW(load(lback, lb), int);

    // Cut short inside the stops.
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + 30);
    // The bytes were changed to claim 200 stops, so a believable 2 is put back. Only the shortness
    // is then tested: 30 bytes leave 3 after the count, less than one stop. The brush that failed
    // above is used again and must still be loadable.
    cut[26] = 2;
    EXPECT_THROW(load(back, cut), int);
}

TEST(GravlinBrushStore, StoredPositionsAreClampedAndNegativeCountsKeepNoStops)
{
    ES_GRADIENT_STOP stops[2] = {{-0.5f, 0xFFFF0000}, {3.0f, 0xFF0000FF}};
    eg_linear_brush brush(Gdiplus::RectF(0, 0, 4, 4), stops, 2);
    std::vector<BYTE> bytes = store(brush);
    eg_linear_brush back(0, 0, 0.0f, Gdiplus::RectF());
    load(back, bytes);
    ASSERT_EQ(2, back.get_stop_count());
    // After a round trip -0.5 has become 0 and 3.0 has become 1.
    EXPECT_EQ(0.0f, back.get_stops()[0].position);
    EXPECT_EQ(1.0f, back.get_stops()[1].position);

    const size_t countAt = 26 + 12 + 16;
    // All bits set reads as -1 in a signed count. It is taken as no stops, and the two stops
    // already in the brush must go.
    DWORD negative = 0xFFFFFFFF;
    std::memcpy(&bytes[countAt], &negative, 4);
    bytes.resize(countAt + 4);
    load(back, bytes);
    EXPECT_EQ(0, back.get_stop_count());
    std::vector<DWORD> row(4, 7);
    back.fill_buffer(4, 1, (BYTE*)row.data());
    // With no stops the row painter leaves the buffer as it was, so the 7 survives.
    EXPECT_EQ(7u, row[0]);
}

// ---------------------------------------------------------------------------------------------

TEST(GravlinPen, DefaultsAndCloneKeepModesNotChanges)
{
    eg_pen pen(0xFF336699, 2.5f);
    EXPECT_EQ(egBrushSolid, pen.get_brush()->get_brush_type());
    EXPECT_EQ(0xFF336699u, static_cast<eg_solide_brush*>(pen.get_brush())->get_color());
    EXPECT_FLOAT_EQ(1.2f, pen.get_miter_limit());
    EXPECT_EQ(0, pen.get_dash_style());

    const float dashes[3] = {2, 1, 0.5f};
    pen.set_dash_pattern(dashes, 3);
    pen.set_dash_style(5);
    pen.set_start_cap(2);
    pen.set_line_join(1);
    pen.set_alignment(1);
    pen.set_dash_offset(1.5f);
    Gdiplus::Matrix m(2, 0, 0, 2, 1, 1);
    pen.get_transform()->Multiply(&m);
    // Mode and change bits share one value. Setting it here, after the setters, fixes exactly
    // which bits are on: one mode and two changes.
    pen.set_flags(egPenModeAutoWidth | egPenChangeWidth | egPenChangeDash);
    EXPECT_EQ(egPenChangeWidth | egPenChangeDash, pen.get_changes());

    std::unique_ptr<eg_pen> clone(pen.Clone());
    // The clone takes the mode bit but no change bits, since those describe edits to the first
    // pen.
    EXPECT_EQ(egPenModeAutoWidth, clone->get_flags());
    EXPECT_EQ(3, clone->get_dash_pattern_count());
    EXPECT_EQ(0.5f, clone->get_dash_pattern()[2]);
    // The dash array must be a separate copy, otherwise both pens would depend on the same memory.
    EXPECT_NE(pen.get_dash_pattern(), clone->get_dash_pattern());
    EXPECT_EQ(5, clone->get_dash_style());
    EXPECT_EQ(2, clone->get_start_cap());
    EXPECT_EQ(1, clone->get_line_join());
    EXPECT_EQ(1, clone->get_alignment());
    EXPECT_EQ(1.5f, clone->get_dash_offset());
    EXPECT_TRUE(clone->get_transform()->Equals(pen.get_transform()));
    EXPECT_NE(pen.get_brush(), clone->get_brush());

    // Clears only the change bits and leaves the mode bit set.
    pen.clear_changes();
    EXPECT_EQ(egPenModeAutoWidth, pen.get_flags());
}

TEST(GravlinPen, PenOverABrushClonesIt)
{
    eg_hatch_brush hatch(2, 0xFF000000, 0xFFFFFFFF);
    eg_pen pen(&hatch, 3);
    ASSERT_NE(nullptr, pen.get_brush());
    // The pen holds its own clone, so it does not depend on how long the caller's brush lives.
    EXPECT_NE(&hatch, pen.get_brush());
    EXPECT_EQ(egBrushHatch, pen.get_brush()->get_brush_type());
}

TEST(GravlinFont, EmSizeStyleAndInitialMetrics)
{
    LOGFONTW lf = {};
    // In a LOGFONT a negative height gives the character height itself, so -20 is an em size of
    // 20.
    lf.lfHeight = -20;
    // Just over the limit: 551 counts as bold (style 1), while 550 below does not and leaves only
    // the italic bit (2).
    lf.lfWeight = 551;
    eg_win_font bold(lf);
    EXPECT_EQ(20, bold.get_em_size());
    EXPECT_EQ(1, bold.get_style());
    // No device has measured the font yet, so the metrics are estimates from the em size: 20 * 0.7
    // = 14 above the baseline and 20 * 0.3 = 6 below, 20 together.
    EXPECT_FLOAT_EQ(14, bold.get_ascent());
    EXPECT_FLOAT_EQ(6, bold.get_descent());
    EXPECT_FLOAT_EQ(20, bold.get_line_height());
    lf.lfWeight = 550;
    lf.lfItalic = 1;
    eg_win_font italic(lf);
    EXPECT_EQ(2, italic.get_style());
}

TEST(GravlinPath, ConstructionAndDeepCopy)
{
    Gdiplus::PointF pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    eg_path polyline(pts, 3);
    EXPECT_EQ(3, polyline.get_path()->GetPointCount());
    EXPECT_EQ(Gdiplus::FillModeAlternate, polyline.get_path()->GetFillMode());
    eg_path copy(polyline);
    EXPECT_NE(polyline.get_path(), copy.get_path());
    // Adding to the copy must leave the first path at three points; a shared GDI+ path would grow
    // here.
    copy.get_path()->AddLine(0, 0, 5, 5);
    EXPECT_EQ(3, polyline.get_path()->GetPointCount());
    // GDI+ point types: 0 starts a figure, 1 is a line to the point, and 0x80 added to the last
    // one closes the figure.
    const BYTE types[3] = {0, 1, 0x81};
    eg_path typed(pts, types, 3);
    EXPECT_EQ(3, typed.get_path()->GetPointCount());
}

TEST(GravlinImage, BitmapOrMetafile)
{
    Gdiplus::Bitmap bitmap(2, 2, Gdiplus::PixelFormat32bppARGB);
    eg_image image(&bitmap);
    EXPECT_TRUE(image.is_bitmap());
    EXPECT_FALSE(image.is_metafile());
    // A null image is accepted and is simply not a bitmap.
    eg_image none(nullptr);
    EXPECT_FALSE(none.is_bitmap());
}

// ---------------------------------------------------------------------------------------------

TEST(GravlinBitmapData, ValidityAndInitialisation)
{
    eg_bitmap_data block;
    EXPECT_EQ(0, block.is_valid());
    // The right and bottom edges are exclusive: 25 - 5 = 20 wide, 16 - 6 = 10 high, and 20 * 4 =
    // 80 bytes a row.
    block.initialize(RECT{5, 6, 25, 16});
    EXPECT_EQ(1, block.is_valid());
    EXPECT_EQ(5, block.x);
    EXPECT_EQ(6, block.y);
    EXPECT_EQ(20u, block.width);
    EXPECT_EQ(10u, block.height);
    EXPECT_EQ(80u, block.stride);
    std::vector<BYTE> memory(100);
    // The memory is large enough for four rows of 20 bytes. The block is invalid because the
    // stride is not width * 4 = 16.
    eg_bitmap_data wrapped(4, 4, 20, memory.data(), 0);
    EXPECT_EQ(0, wrapped.is_valid());
}

TEST(GravlinBitmapData, PolygonArea)
{
    Gdiplus::PointF pts[3] = {{10.7f, 20.2f}, {30.1f, 20.9f}, {20.5f, 40.0f}};
    eg_bitmap_data block;
    ASSERT_EQ(1, block.initialize(RECT{-1000, -1000, 1000, 1000}, pts, 3));
    EXPECT_EQ(9, block.x);
    EXPECT_EQ(19, block.y);
    EXPECT_EQ(31u - 9u, block.width);
    EXPECT_EQ(41u - 19u, block.height);

    eg_bitmap_data clipped;
    // The polygon's box runs from (9, 19) to (31, 41). Cut by the clip it starts at x = 15 and
    // ends at y = 30, so it is 31 - 15 = 16 wide and 30 - 19 = 11 high.
    ASSERT_EQ(1, clipped.initialize(RECT{15, 0, 100, 30}, pts, 3));
    EXPECT_EQ(15, clipped.x);
    EXPECT_EQ(16u, clipped.width);
    EXPECT_EQ(11u, clipped.height);

    eg_bitmap_data outside;
    // The box ends at (31, 41), before the clip begins, so nothing is allocated and pixels stays
    // null.
    EXPECT_EQ(0, outside.initialize(RECT{100, 100, 200, 200}, pts, 3));
    EXPECT_EQ(nullptr, outside.pixels);
    EXPECT_EQ(0, outside.initialize(RECT{0, 0, 100, 100}, pts, 2));
}

TEST(GravlinBitmapData, BlendToDeviceContext)
{
    gravlin_test::Surface surface(40, 30);
    surface.Fill(0xFFFFFFFF);
    eg_bitmap_data block;
    block.initialize(RECT{10, 5, 20, 15});
    // Premultiplied: opaque blue in the first memory row, half-transparent red elsewhere.
    for (UINT y = 0; y < block.height; y++)
        for (UINT x = 0; x < block.width; x++)
        {
            // Red must already be scaled by alpha, hence 0x80 in both. Over white, each channel
            // keeps 255 * 127 / 255 = 127 of the background: red becomes 128 + 127 = 255, while
            // green and blue become 127, or 0x7F.
            DWORD c = y == 0 ? 0xFF0000FF : 0x80800000;
            std::memcpy(block.row(y) + x * 4, &c, 4);
        }
    block.blend_to_hdc(surface.dc(), 255);
    // The first memory row becomes the bottom row.
    EXPECT_TRUE(gravlin_test::NearColor(0xFF0000FF, surface.Pixel(12, 14)));
    EXPECT_TRUE(gravlin_test::NearColor(0xFFFF7F7F, surface.Pixel(12, 6), 3));
    // The block covers columns 10 to 19, so columns 9 and 20 are its nearest neighbours and must
    // stay white.
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(9, 6));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(20, 6));
}
