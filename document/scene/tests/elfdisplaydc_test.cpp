// Fixed texts laid out on a display context: each character advances by its ABC widths, the run
// aligned on its point by the alignment bits with the baseline 400 below; the widths of a font
// are measured once and kept for every later context of the same font.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "document/scene/elfdisplaydc.h"
#include "document/scene/elfscene.h"

namespace
{
LOGFONTW Font(const char16_t* face, LONG height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = 400;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

// The advance the platform measures for one character on a display context of the font.
int Measured(const LOGFONTW& lf, WCHAR ch)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(dc, font);
    ABC abc{};
    ::GetCharABCWidthsW(dc, ch, ch, &abc);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    return abc.abcA + (int)abc.abcB + abc.abcC;
}
} // namespace

TEST(DisplayDC, CharactersAdvanceByTheirABCWidthsAlignedByTheBits)
{
    const LOGFONTW lf = Font(u"Times New Roman", -1200);
    const int one = Measured(lf, u'1'), dot = Measured(lf, u'.'), five = Measured(lf, u'5');
    ASSERT_GT(one, 0);
    const int width = one + dot + five;
    esDisplayDC dc(&lf);
    const struct
    {
        int align;
        float start;
    } cases[] = {
        {0, 1000.0f - width / 2.0f},  // centred
        {1, 1000.0f},                 // begins at the point
        {2, 1000.0f - width},         // ends at it
        {3, 1000.0f - width},         // bit 1 wins
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<elfFixedText> text(dc.CreateFixedText(u"1.5", 3, Gdiplus::PointF(1000, 2000), c.align));
        ASSERT_NE(text, nullptr);
        const std::vector<float>& o = text->GetOrigins();
        ASSERT_EQ(o.size(), 6u);
        EXPECT_FLOAT_EQ(o[0], c.start) << c.align;
        EXPECT_FLOAT_EQ(o[2], c.start + one) << c.align;
        EXPECT_FLOAT_EQ(o[4], c.start + one + dot) << c.align;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(o[(size_t)(2 * i + 1)], 2400.0f) << "the baseline 400 below";
        EXPECT_EQ(text->GetChars(), (std::vector<WORD>{u'1', u'.', u'5'}));
    }
    EXPECT_EQ(dc.CreateFixedText(u"1", 0, Gdiplus::PointF(0, 0), 0), nullptr) << "nothing to show";
    EXPECT_EQ(dc.CreateFixedText(nullptr, 3, Gdiplus::PointF(0, 0), 0), nullptr);
}

TEST(DisplayDC, AMatrixTakesEveryOriginAfterTheLayout)
{
    const LOGFONTW lf = Font(u"Times New Roman", -1200);
    esDisplayDC dc(&lf);
    const Gdiplus::Matrix turn(0, 1, -1, 0, 500, 0);  // a quarter turn, then 500 across
    std::unique_ptr<elfFixedText> text(dc.CreateFixedText(u"12", 2, Gdiplus::PointF(0, 0), 1, &turn));
    ASSERT_NE(text, nullptr);
    const std::vector<float>& o = text->GetOrigins();
    // (0, 400) turns to (-400 + 500, 0); the second origin lies one advance further down.
    EXPECT_FLOAT_EQ(o[0], 100.0f);
    EXPECT_FLOAT_EQ(o[1], 0.0f);
    EXPECT_FLOAT_EQ(o[2], 100.0f);
    EXPECT_FLOAT_EQ(o[3], (float)Measured(lf, u'1'));
}

// A ruler's hundreds of numbers measure each digit once per font: contexts of the same font
// add nothing to the cache after the first, another size of the face is a font of its own.
TEST(DisplayDC, TheWidthsAreMeasuredOncePerFont)
{
    const LOGFONTW lf = Font(u"Times New Roman", -1337);
    {
        esDisplayDC dc(&lf);
        for (int i = 0; i < 50; ++i) delete dc.CreateFixedText(u"-0.25", 5, Gdiplus::PointF(0, 0), 0);
    }
    const size_t once = esDisplayDC::CachedWidths();
    for (int i = 0; i < 20; ++i)
    {
        esDisplayDC again(&lf);
        delete again.CreateFixedText(u"0.52-", 5, Gdiplus::PointF(0, 0), 0);
        EXPECT_EQ(again.GetAdvance(u'2'), Measured(lf, u'2'));
    }
    EXPECT_EQ(esDisplayDC::CachedWidths(), once) << "no character measured again";
    const LOGFONTW larger = Font(u"Times New Roman", -2674);
    esDisplayDC other(&larger);
    EXPECT_EQ(other.GetAdvance(u'2'), Measured(larger, u'2'));
    EXPECT_EQ(esDisplayDC::CachedWidths(), once + 1);
    EXPECT_GT(other.GetAdvance(u'2'), Measured(lf, u'2')) << "a larger font's own width";
}
