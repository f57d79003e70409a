// Toolbar buttons measured and painted at 96 and at 144 dpi. The bars' lengths are fixed for the
// process at the resolution of their first use, so each resolution has a suite of its own (each
// suite runs in a process of its own); a run of the whole program in one process skips the
// resolution that came second.
#include <gtest/gtest.h>
#include <windows.h>
#include <filesystem>
#include <gdiplus.h>
#include <string>
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
// An icon set of one solid red icon, larger than any cell the set makes, so that every pixel of
// its cell is red at any resolution.
class RedSet : public xBaseImage
{
public:
    explicit RedSet(BOOL large) : xBaseImage(large, 0) {}
    xBitmap* GetBitmap() override
    {
        if (m_pBitmap) return m_pBitmap;
        const int pitch = m_bLarge ? 99 : 51;
        auto* source = new Gdiplus::Bitmap(pitch, pitch, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(source);
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        g.FillRectangle(&red, 2, 2, pitch - 3, pitch - 3);
        m_pBitmap = new xBitmap(source, zSize(pitch, pitch), m_bLarge, FALSE);
        return m_pBitmap;
    }
};

struct Row
{
    const char* what;
    int dpi;
    DWORD style;
    panel_mode mode;
    const char16_t* caption;
    zSize size;     // zero: not a literal, text widths decide
    zRect image;    // within the button placed at the origin
};

// The Part's arithmetic written out: p = 5 px, metric 5 = 12 px, the small height 18 px (16
// compact), a large compact button 72 px high with a 32 px image row; at 144 dpi each is
// scaled and truncated (p = 7, 3p/2 = 10).
const Row kRows[] = {
    {"small image", 96, 0, panel_normal, u"Paste", zSize(19, 22), zRect(2, 3, 18, 19)},
    {"small image", 144, 0, panel_normal, u"Paste", zSize(28, 33), zRect(3, 4, 27, 28)},
    {"small compact image", 96, 0, panel_compact, u"Paste", zSize(17, 20), zRect(1, 2, 17, 18)},
    {"small compact image", 144, 0, panel_compact, u"Paste", zSize(25, 30), zRect(1, 3, 25, 27)},
    {"large compact image", 96, 0x2, panel_compact, u"Paste", zSize(37, 72), zRect(3, 0, 35, 32)},
    {"large compact image", 144, 0x2, panel_compact, u"Paste", zSize(55, 108), zRect(4, 0, 52, 48)},
    {"small with text", 96, 0x80, panel_normal, u"Paste", zSize(), zRect(3, 3, 19, 19)},
    {"small with text", 144, 0x80, panel_normal, u"Paste", zSize(), zRect(4, 4, 28, 28)},
    {"large with two lines", 96, 0x82, panel_compact, u"Paste\\Special", zSize(), zRect()},
    {"large with two lines", 144, 0x82, panel_compact, u"Paste\\Special", zSize(), zRect()},
};

bool NearRed(DWORD pixel)
{
    return testsupport::NearColor(pixel, 0xFFFF0000, 8);
}

// Pixels of the surface within r away from the colour.
int Ink(const testsupport::DibSurface& s, DWORD background, const zRect& r)
{
    int n = 0;
    for (int y = std::max(0, (int)r.top); y < std::min(s.height(), (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(s.width(), (int)r.right); ++x)
            if (!testsupport::NearColor(s.Pixel(x, y), background, 24) && !NearRed(s.Pixel(x, y))) ++n;
    return n;
}

void MeasureAndPaintAt(int dpi)
{
    zApiSetDIP(dpi);
    if (xGetLengths().buttonLineHeight != zPixel(13))
    {
        zApiSetDIP(0);
        GTEST_SKIP() << "the bars' lengths were fixed at another resolution in this process";
    }
    globalData.UpdateFonts();
    xVisualManager* vm = xVisualManager::GetInstance();
    const int small = xBtnInfoList::AddImage(new RedSet(FALSE)), large = xBtnInfoList::AddImage(new RedSet(TRUE));
    ASSERT_GE(small, 0);
    ASSERT_GE(large, 0);
    const DWORD back = 0xFFFFFFFF;
    const std::string dir = testsupport::OutputDir() + "/ribbon";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    int drawn = 0;
    for (const Row& row : kRows)
    {
        if (row.dpi != dpi) continue;
        ++drawn;
        SCOPED_TRACE(row.what);
        xBtnInfo info(100 + drawn, 0);
        info.m_tip = row.caption;
        info.m_short = row.caption;
        info.m_nSmallImage = small << 16;
        info.m_nLargeImage = large << 16;
        xToolbarButton button(&info, row.style);
        const zSize size = button.CalcButtonSize(row.mode);
        if (row.size.cx)
        {
            EXPECT_EQ(size, row.size);
        }
        EXPECT_EQ(size.cy, (row.style & 0x2) ? (int)zPixel(72) : vm->GetMetrics(14, row.mode == panel_compact) + zPixel(4));

        // Placed at the origin of a surface a little larger, so that nothing may spill.
        const int margin = 4;
        testsupport::DibSurface surface(size.cx + 2 * margin, size.cy + 2 * margin);
        surface.Fill(back);
        CDC dc;
        dc.Attach(surface.dc());
        button.SetRect(margin, margin, size.cx, size.cy);
        button.DrawButton(&dc, nullptr, 0);
        dc.Detach();

        zRect image = button.GetImageRect();
        if (row.image.right)
        {
            zRect expected = row.image;
            expected.OffsetRect(margin, margin);
            EXPECT_EQ(image, expected);
        }
        EXPECT_EQ(image.Width(), zPixel((row.style & 0x2) ? 32 : 16));
        int inside = 0, outside = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (NearRed(surface.Pixel(x, y))) (CRect(image).PtInRect(CPoint(x, y)) ? inside : outside)++;
        EXPECT_EQ(inside, image.Width() * image.Height()) << "the whole image is drawn";
        EXPECT_EQ(outside, 0) << "and nothing of it elsewhere";

        const zRect whole(margin, margin, margin + size.cx, margin + size.cy);
        if (row.style & 0x80)
        {
            // The caption's ink: right of the image, or in the two lines under it.
            zRect text = whole;
            if (row.style & 0x2)
            {
                const int top = margin + vm->GetMetrics(12, 0);
                EXPECT_GT(Ink(surface, back, zRect(whole.left, top - zPixel(3), whole.right, top + zPixel(13))), 4);
                EXPECT_GT(Ink(surface, back, zRect(whole.left, top + zPixel(13), whole.right, top + zPixel(26) + zPixel(3))), 4);
                text.top = top - zPixel(5);
            }
            else
                text.left = image.right;
            EXPECT_EQ(Ink(surface, back, whole), Ink(surface, back, text)) << "the caption stays in its place";
            EXPECT_GT(Ink(surface, back, text), 8);
        }
        else
        {
            EXPECT_EQ(Ink(surface, back, zRect(0, 0, surface.width(), surface.height())), 0) << "an image only";
        }
        EXPECT_EQ(Ink(surface, back, zRect(0, 0, surface.width(), margin)), 0);
        EXPECT_EQ(Ink(surface, back, zRect(0, margin + size.cy, surface.width(), surface.height())), 0);

        std::string name = row.what;
        for (char& c : name)
            if (c == ' ') c = '-';
        EXPECT_TRUE(surface.SavePng(dir + "/button-" + name + "-" + std::to_string(dpi) + ".png"));
    }
    EXPECT_EQ(drawn, 5);
    xBtnInfoList::m_images.RemoveAllImages();
    zApiSetDIP(0);
}
} // namespace

TEST(ToolbarButtonAtStandardDpi, LargeAndSmallButtonsMeasureAndPaintByTheRules)
{
    MeasureAndPaintAt(96);
}

TEST(ToolbarButtonAtHighDpi, LargeAndSmallButtonsMeasureAndPaintByTheRules)
{
    MeasureAndPaintAt(144);
}
