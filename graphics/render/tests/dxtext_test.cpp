// Text through DirectWrite layouts on the Direct2D renderer: Latin, CJK and Arabic samples are
// shaped (real glyphs, contextual Arabic forms, fallback faces for CJK) and their ink lies inside
// the layout's metrics box.
#include <gtest/gtest.h>

#include "graphics/render/dxrender.h"
#include "graphics/render/dxresource.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "graphics/render/tests/dxtest_support.h"
#include "testsupport/testsupport.h"

#include <dwrite.h>
#include <dwrite_glyphruns.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace eg_gi;
using eg_d2d::DxRender;
using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// Collects the glyph runs a layout hands over.
class Collector : public DWriteGlyphRunsOnly<>
{
public:
    // The collector lives on the stack for the length of one Draw call, so it keeps no reference
    // count: AddRef and Release return a constant, and nothing ever deletes it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // A layout asks this and the next two questions before it hands over glyphs. No snapping
    // switch, an identity transform and one pixel per unit keep the answers neutral.
    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* d) override
    {
        *d = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override
    {
        *m = {1, 0, 0, 1, 0, 0};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* p) override
    {
        *p = 1;
        return S_OK;
    }
    // One string may arrive as several runs, for example when fallback changes the face in the
    // middle, so the indices are appended run by run. They are copied because the run's arrays
    // belong to the layout and are valid only during the call.
    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT, FLOAT, DWRITE_MEASURING_MODE, const DWRITE_GLYPH_RUN* run,
                                           const DWRITE_GLYPH_RUN_DESCRIPTION*, IUnknown*) override
    {
        runs++;
        glyphs.insert(glyphs.end(), run->glyphIndices, run->glyphIndices + run->glyphCount);
        return S_OK;
    }

    int runs = 0;
    std::vector<UINT16> glyphs;
};

struct Sample
{
    const char* name;
    std::u16string text;
    const char16_t* face;
};

// The font must already have its instance from CreateFont. The caller owns the returned layout and
// must release it; null means that the format or the layout could not be made. A maxWidth of 0
// stands for text without a width limit.
IDWriteTextLayout* layout_of(eg_win_font& font, const std::u16string& text, float maxWidth = 0)
{
    IDWriteTextFormat* format = static_cast<eg_d2d::DxFont*>(font.get_instance())->CreateTextFormat(nullptr);
    if (!format) return nullptr;
    IDWriteTextLayout* layout = nullptr;
    DxRender::GetDWriteFactory()->CreateTextLayout(text.data(), (UINT32)text.size(), format, maxWidth, 0, &layout);
    // The format is needed only to create the layout, so its reference is given back at once.
    format->Release();
    return layout;
}

// Returns the glyph indices in the order in which the layout draws them, or an empty list when
// there is no layout.
std::vector<UINT16> shaped(eg_win_font& font, const std::u16string& text)
{
    Collector collector;
    IDWriteTextLayout* layout = layout_of(font, text);
    if (!layout) return {};
    layout->Draw(nullptr, &collector, 0, 0);
    layout->Release();
    return collector.glyphs;
}
} // namespace

TEST(DxText, SamplesAreShapedAndTheirInkLiesInsideTheMetricsBox)
{
    const Sample samples[] = {{"latin", u"Shaped quality, fly!", u"Arial"},
                              {"cjk", u"\u6587\u5b57\u6392\u7248\u6d4b\u8bd5", u"\u5b8b\u4f53"},
                              {"arabic", u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645", u"Arial"}};
    for (const Sample& s : samples)
    {
        SCOPED_TRACE(s.name);
        DibSurface surface(400, 80);
        surface.Fill(kWhite);
        DxRender r(surface.dc(), 1.0f, 1.0f);
        eg_win_font font(dxtest::Logfont(s.face, 28));
        font.set_instance(r.CreateFont(&font));
        eg_solide_brush black(kBlack);
        black.set_instance(r.CreateBrush(&black));

        std::vector<UINT16> glyphs = shaped(font, s.text);
        ASSERT_FALSE(glyphs.empty());
        // Index 0 is the glyph a font shows for a character it lacks, so a zero would mean that
        // neither the face nor its fallback covers the text.
        for (UINT16 g : glyphs)
            EXPECT_NE(0, g) << "a character without a glyph";

        // The same string is laid out again for its metrics, because the renderer keeps the layout
        // it draws with to itself.
        IDWriteTextLayout* layout = layout_of(font, s.text);
        ASSERT_NE(nullptr, layout);
        DWRITE_TEXT_METRICS m;
        layout->GetMetrics(&m);
        layout->Release();
        const float x0 = 20, y0 = 20;
        r.BeginDraw();
        ASSERT_EQ(1, r.DrawString(s.text.data(), (int)s.text.size(), font.get_instance(), Gdiplus::PointF(x0, y0),
                                  black.get_instance()));
        r.EndDraw();
        surface.SavePng(testsupport::OutputDir() + "/dxtext_" + s.name + ".png");

        // The box starts inside out, so the first inked pixel sets all four sides. If nothing was
        // drawn, right stays at -1 and the check after the loop stops the test.
        int left = 400, top = 80, right = -1, bottom = -1;
        for (int y = 0; y < 80; y++)
            for (int x = 0; x < 400; x++)
                if (surface.Pixel(x, y) != kWhite)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                    bottom = std::max(bottom, y);
        ASSERT_GE(right, 0) << "no ink";
        // Anti-aliasing may touch the pixel the box edge falls in.
        EXPECT_GE(left, (int)(x0 + m.left) - 1);
        EXPECT_GE(top, (int)(y0 + m.top) - 1);
        // The width with trailing spaces is the wider of the two measures, so it is the one that
        // serves as the outer limit.
        EXPECT_LE(right, (int)(x0 + m.left + m.widthIncludingTrailingWhitespace) + 1);
        EXPECT_LE(bottom, (int)(y0 + m.top + m.height) + 1);
        // The lower limit catches text that collapsed into a few glyphs, which would still lie
        // inside the box.
        EXPECT_GT(right - left, m.width / 2);
        EXPECT_EQ(1u, m.lineCount);
    }
}

TEST(DxText, ArabicLettersTakeTheirJoinedForms)
{
    DibSurface surface(8, 8);
    DxRender r(surface.dc(), 1.0f, 1.0f);
    eg_win_font font(dxtest::Logfont(u"Arial", 28));
    font.set_instance(r.CreateFont(&font));
    // Nothing is drawn in this test; the small surface only gives the renderer a device context.
    // The same letter is shaped once alone and once at the start of a word.
    std::vector<UINT16> alone = shaped(font, u"\u0633");
    std::vector<UINT16> word = shaped(font, u"\u0633\u0644\u0627\u0645");
    ASSERT_EQ(1u, alone.size());
    // Lam and alef join into one ligature glyph; the glyphs come in visual order (right to left).
    EXPECT_LT(word.size(), 4u);
    // The form the letter takes when it stands alone must not turn up anywhere in the word, since
    // there it is joined to the letter after it.
    EXPECT_EQ(word.end(), std::find(word.begin(), word.end(), alone[0])) << "seen is not in its initial form";
}

TEST(DxText, LinesBreakAtSpacesOnlyWithinAPositiveWidth)
{
    DibSurface surface(8, 8);
    DxRender r(surface.dc(), 1.0f, 1.0f);
    eg_win_font font(dxtest::Logfont(u"Arial", 20));
    font.set_instance(r.CreateFont(&font));
    struct Case
    {
        const char16_t* text;
        float width;
        UINT32 lines;
    };
    // At width 60 the text breaks at both spaces, which makes three lines. A line feed breaks even
    // without a width limit, and a single word stays whole although it is wider than its 10 units.
    const Case cases[] = {{u"one two three", 0, 1}, {u"one two three", 60, 3}, {u"one\ntwo", 0, 2},
                          {u"one two three", 1000, 1}, {u"unbreakable", 10, 1}};
    for (const Case& c : cases)
    {
        IDWriteTextLayout* layout = layout_of(font, c.text, c.width);
        ASSERT_NE(nullptr, layout);
        DWRITE_TEXT_METRICS m;
        layout->GetMetrics(&m);
        layout->Release();
        EXPECT_EQ(c.lines, m.lineCount) << testsupport::U8(c.text) << " in " << c.width;
        // Single lines are left out of the width check, because the unbreakable word is meant to
        // stick out of its box.
        if (c.width > 0 && c.lines > 1)
        {
            EXPECT_LE(m.width, c.width);
        }
    }
}
