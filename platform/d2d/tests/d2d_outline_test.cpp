// Glyph-run outlines of the DirectWrite stand-in, recorded from the sink they are written into.
#include <gtest/gtest.h>

#include "platform/d2d/include/dwrite.h"
#include "platform/ole/include/comobject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Records what an outline writes: figures, their points, closing ends and the fill mode.
class RecordingSink : public ole::ComObject<ID2D1SimplifiedGeometrySink>
{
public:
    // Offers no other interface: the tests pass the sink directly to the outline call. The out
    // pointer is cleared on refusal, as COM expects.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    void STDMETHODCALLTYPE SetFillMode(D2D1_FILL_MODE mode) override { fill = mode; }
    void STDMETHODCALLTYPE BeginFigure(D2D1_POINT_2F p, D2D1_FIGURE_BEGIN) override
    {
        figures++;
        Extend(p);
    }
    void STDMETHODCALLTYPE AddLines(const D2D1_POINT_2F* p, UINT32 n) override
    {
        lines += n;
        for (UINT32 i = 0; i < n; i++) Extend(p[i]);
    }
    void STDMETHODCALLTYPE AddBeziers(const D2D1_BEZIER_SEGMENT* b, UINT32 n) override
    {
        beziers += n;
        // Only the end point of each cubic widens the bounds. Control points can lie off the curve
        // and would make the box too large.
        for (UINT32 i = 0; i < n; i++) Extend(b[i].point3);
    }
    // Adds 1 for a closed end and 0 for an open one, so closed equals figures only when no figure
    // was left open.
    void STDMETHODCALLTYPE EndFigure(D2D1_FIGURE_END end) override { closed += end == D2D1_FIGURE_END_CLOSED; }
    HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

    // Grows the bounds to take in p; the figure starts, line points and cubic ends all pass
    // through here.
    void Extend(D2D1_POINT_2F p)
    {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // -1 is not a fill mode, so a sink whose SetFillMode was never called can be told apart.
    int fill = -1, figures = 0, closed = 0;
    UINT32 lines = 0, beziers = 0;
    // The bounds start inside out, so the first point sets all four sides.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Registers the test font, then finds it by name through the GDI interop. Returns a face the
// caller must release, or null when the interop or the font cannot be had.
IDWriteFontFace* SansFace(IDWriteFactory* factory)
{
    const std::string path = std::string(VARNICA_TESTDATA) + "/fonts/LiberationSans-Regular.ttf";
    // The path is widened one char at a time, which is right only for ASCII. The call returns the
    // number of fonts added, and FR_PRIVATE keeps them to this process.
    EXPECT_GE(AddFontResourceExW(std::u16string(path.begin(), path.end()).c_str(), FR_PRIVATE, nullptr), 1);
    IDWriteGdiInterop* interop = nullptr;
    if (FAILED(factory->GetGdiInterop(&interop))) return nullptr;
    // Zeroing the structure also provides the terminator after the 15 characters copied into
    // lfFaceName.
    LOGFONTW lf{};
    lf.lfHeight = -20;
    const std::u16string name = u"Liberation Sans";
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    IDWriteFont* font = nullptr;
    IDWriteFontFace* face = nullptr;
    if (SUCCEEDED(interop->CreateFontFromLOGFONT(&lf, &font)) && font)
    {
        font->CreateFontFace(&face);
        // The face holds its own reference and is used after the font and the interop are gone.
        font->Release();
    }
    interop->Release();
    return face;
}
} // namespace

// TrueType outlines (all conics) arrive as cubics in closed filled figures with the winding
// rule, y down from the baseline at the em size; each glyph is placed by its advance and offset.
TEST(D2DOutline, GlyphRunOutlinesAreClosedCubicFiguresAtTheEmSize)
{
    IUnknown* unknown = nullptr;
    ASSERT_EQ(S_OK, DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory, &unknown));
    // The cast is valid because the pointer was requested as IID_IDWriteFactory.
    auto* factory = static_cast<IDWriteFactory*>(unknown);
    IDWriteFontFace* face = SansFace(factory);
    ASSERT_NE(nullptr, face);
    UINT32 codes[2] = {u'o', u'H'};
    UINT16 glyphs[2] = {};
    ASSERT_EQ(S_OK, face->GetGlyphIndices(codes, 2, glyphs));

    RecordingSink o;
    // Null advances and offsets leave the glyph at its natural place, with its origin at 0. The em
    // size of 100 is given here and does not depend on the height used to find the font.
    ASSERT_EQ(S_OK, face->GetGlyphRunOutline(100, glyphs, nullptr, nullptr, 1, FALSE, FALSE, &o));
    EXPECT_EQ(D2D1_FILL_MODE_WINDING, o.fill);
    EXPECT_EQ(2, o.figures) << "an o is two contours";
    EXPECT_EQ(o.figures, o.closed);
    EXPECT_GT(o.beziers, 4u) << "its curves as cubics";
    EXPECT_LT(o.top, -40.0f) << "above the baseline is negative y";
    // A round letter can dip slightly below the baseline, so the bottom is checked against a band
    // around 0.
    EXPECT_GT(o.bottom, -2.0f);
    EXPECT_LT(o.bottom, 3.0f);

    // The second glyph placed by the first one's advance and its own offset.
    RecordingSink h;
    // The H alone, at the origin, is the reference that the run's bounds are compared with.
    ASSERT_EQ(S_OK, face->GetGlyphRunOutline(100, glyphs + 1, nullptr, nullptr, 1, FALSE, FALSE, &h));
    RecordingSink run;
    // The first advance moves the H to 200. Its own advance would only move a glyph after it, so 0
    // does no harm.
    const FLOAT advances[2] = {200, 0};
    const DWRITE_GLYPH_OFFSET offsets[2] = {{0, 0}, {10, 30}};
    ASSERT_EQ(S_OK, face->GetGlyphRunOutline(100, glyphs, advances, offsets, 2, FALSE, FALSE, &run));
    // Two contours for the o and one for the H.
    EXPECT_EQ(3, run.figures);
    EXPECT_NEAR(h.right + 210.0f, run.right, 0.01) << "the H starts at 200 + 10";
    // A positive ascender offset points up while y grows downwards, so 30 is subtracted.
    EXPECT_NEAR(h.top - 30.0f, run.top, 0.01) << "raised by its ascender offset";
    EXPECT_EQ(E_INVALIDARG, face->GetGlyphRunOutline(100, glyphs, nullptr, nullptr, 1, FALSE, FALSE, nullptr));
    face->Release();
    factory->Release();
}

// A layout's hit test tells the text from the space around it.
TEST(D2DOutline, LayoutHitTestsFindTheGlyphUnderThePoint)
{
    IUnknown* unknown = nullptr;
    ASSERT_EQ(S_OK, DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory, &unknown));
    auto* factory = static_cast<IDWriteFactory*>(unknown);
    IDWriteTextFormat* format = nullptr;
    ASSERT_EQ(S_OK, factory->CreateTextFormat(u"Liberation Sans", nullptr, DWRITE_FONT_WEIGHT_NORMAL,
                                              DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, 20, u"en-US",
                                              &format));
    IDWriteTextLayout* layout = nullptr;
    ASSERT_EQ(S_OK, factory->CreateTextLayout(u"HiH", 3, format, 300, 100, &layout));
    BOOL trailing = FALSE, inside = FALSE;
    DWRITE_HIT_TEST_METRICS m{};
    // One unit in from the left is the leading half of the H, hence position 0 and not trailing.
    ASSERT_EQ(S_OK, layout->HitTestPoint(1, 10, &trailing, &inside, &m));
    EXPECT_TRUE(inside);
    EXPECT_EQ(0u, m.textPosition);
    EXPECT_FALSE(trailing);
    // m still holds the metrics of the H, so its width plus 2 lands just inside the i. The call
    // then overwrites m.
    ASSERT_EQ(S_OK, layout->HitTestPoint(m.width + 2, 10, &trailing, &inside, &m));
    EXPECT_TRUE(inside);
    EXPECT_EQ(1u, m.textPosition) << "the i";
    // 250 is within the layout's width of 300 but beyond its three letters; the answer is then the
    // trailing side of the nearest one.
    ASSERT_EQ(S_OK, layout->HitTestPoint(250, 10, &trailing, &inside, &m));
    EXPECT_FALSE(inside) << "past the text";
    EXPECT_TRUE(trailing);
    // 80 is within the layout's height of 100 but well under its single line of size 20.
    ASSERT_EQ(S_OK, layout->HitTestPoint(1, 80, &trailing, &inside, &m));
    EXPECT_FALSE(inside) << "below the line";
    EXPECT_EQ(E_INVALIDARG, layout->HitTestPoint(1, 1, nullptr, &inside, &m));
    layout->Release();
    format->Release();
    factory->Release();
}
