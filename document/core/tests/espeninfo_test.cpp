// The pen description: the preset widths the lists and previews read, the default pen, its
// stored record, its caps and the pens it makes.
#include <gtest/gtest.h>

#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/espagerender.h"

#include <iterator>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/render/egresource.h"

TEST(PenWidths, SixteenPresetsInHundredthsOfAMillimetreThenTheEndMark)
{
    const std::vector<int> widths(std::begin(esPenInfo::pen_widths), std::end(esPenInfo::pen_widths));
    EXPECT_EQ((std::vector<int>{1, 10, 15, 20, 25, 30, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300, -1}), widths);
    // A loop that stops at the end mark visits the 16 widths.
    int count = 0;
    while (esPenInfo::pen_widths[count] != -1) count++;
    EXPECT_EQ(16, count);
}

// The default pen is the first scheme colour, solid, 80 wide, and visible; no colour or no
// width hides it.
TEST(PenInfo, TheDefaultPenIsVisibleAndNoColourOrNoWidthHidesIt)
{
    esPenInfo pen;
    EXPECT_EQ(pen.m_crColor, 0xFF01u);
    EXPECT_EQ(pen.m_dwStyle, 0u);
    EXPECT_EQ(pen.m_nWidth, 80);
    EXPECT_EQ(pen.IsVisible(), 1);
    pen.m_crColor = 0;
    EXPECT_EQ(pen.IsVisible(), 0);
    pen.Reset();
    EXPECT_EQ(pen.IsVisible(), 1);
    pen.m_nWidth = 0;
    EXPECT_EQ(pen.IsVisible(), 0);
    esPenInfo copy;
    pen.CopyTo(&copy);
    EXPECT_EQ(copy.m_nWidth, 0);
    EXPECT_EQ(esPenInfo::get_pen_width(9), 320);
    EXPECT_EQ(esPenInfo::get_pen_width(0), 4);
    EXPECT_EQ(esPenInfo::get_pen_width(16), 1);
    EXPECT_EQ(esPenInfo::get_pen_width(-1), 1);
}

// Colour, style and width as three little-endian DWORDs; a cut record raises.
TEST(PenInfo, TheRecordIsThreeDWordsAndACutOneRaises)
{
    esPenInfo pen;
    pen.m_crColor = 0xFF112233;
    pen.m_dwStyle = 0x12105;
    pen.m_nWidth = 120;
    zMemory block;
    {
        zArchive ar(&block, 0);
        pen.Serialize(ar);
    }
    const BYTE* p = block.GetData();
    const std::vector<BYTE> bytes(p, p + block.GetLength());
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x33, 0x22, 0x11, 0xFF, 0x05, 0x21, 0x01, 0x00, 0x78, 0x00, 0x00, 0x00}));
    esPenInfo back;
    {
        zArchive ar(&block, 1);
        back.Serialize(ar);
    }
    EXPECT_EQ(back.m_crColor, pen.m_crColor);
    EXPECT_EQ(back.m_dwStyle, pen.m_dwStyle);
    EXPECT_EQ(back.m_nWidth, pen.m_nWidth);
    for (size_t n = 0; n < bytes.size(); n++)
    {
        zMemory cut;
        cut.CopyFrom(bytes.data(), (unsigned)n);
        zArchive ar(&cut, 1);
        esPenInfo partial;
        EXPECT_THROW(partial.Serialize(ar), int) << n;
    }
}

// Cap fields 1 to 3 of each end are square, round and triangle; anything else leaves the end
// without an anchor. The dash cap is round or triangle only when both ends agree.
TEST(PenInfo, CapFieldsMapToLineCapsAndTheDashCapNeedsBothEnds)
{
    const struct
    {
        DWORD style;
        Gdiplus::LineCap start, end;
        Gdiplus::DashCap dash;
    } cases[] = {
        {0x0000, Gdiplus::LineCapNoAnchor, Gdiplus::LineCapNoAnchor, Gdiplus::DashCapFlat},
        {0x1100, Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat},
        {0x2200, Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound},
        {0x3200, Gdiplus::LineCapRound, Gdiplus::LineCapTriangle, Gdiplus::DashCapFlat},
        {0x3305, Gdiplus::LineCapTriangle, Gdiplus::LineCapTriangle, Gdiplus::DashCapTriangle},
        {0x0400, Gdiplus::LineCapNoAnchor, Gdiplus::LineCapNoAnchor, Gdiplus::DashCapFlat},
    };
    for (const auto& c : cases)
    {
        esPenInfo pen;
        pen.m_dwStyle = c.style;
        EXPECT_EQ(pen.GetStarCap(), c.start) << std::hex << c.style;
        EXPECT_EQ(pen.GetEndCap(), c.end) << std::hex << c.style;
        EXPECT_EQ(pen.GetDashCap(), c.dash) << std::hex << c.style;
    }
}

// A pen takes the caps its style sets, except at an end an arrow covers; a style without cap
// bits leaves the pen's caps alone. A dashed line in automatic width is two thirds as wide.
TEST(PenInfo, PensTakeTheStylesCapsAndWidthsExceptWhereArrowsCoverTheEnds)
{
    esPenInfo pen;
    pen.m_dwStyle = 0x2100;
    std::unique_ptr<eg_graphics::egPen> both(pen.CreatePen(nullptr, 0, 0));
    EXPECT_EQ(both->GetStartCap(), Gdiplus::LineCapSquare);
    EXPECT_EQ(both->GetEndCap(), Gdiplus::LineCapRound);
    EXPECT_FLOAT_EQ(both->GetWidth(), 80.0f);
    std::unique_ptr<eg_graphics::egPen> arrowed(pen.CreatePen(nullptr, 0x0402, 0x0400));
    EXPECT_EQ(arrowed->GetStartCap(), Gdiplus::LineCapNoAnchor);
    EXPECT_EQ(arrowed->GetEndCap(), Gdiplus::LineCapRound);

    pen.m_dwStyle = 0;
    std::unique_ptr<eg_graphics::egPen> plain(pen.CreatePen(nullptr, 0x0402, 0x0402));
    std::unique_ptr<eg_graphics::egPen> fresh(new eg_graphics::egPen(0xFF000000, 1.0f));
    EXPECT_EQ(plain->GetStartCap(), fresh->GetStartCap());
    EXPECT_EQ(plain->GetEndCap(), fresh->GetEndCap());

    pen.m_dwStyle = 0x10003;
    pen.m_nWidth = 100;
    std::unique_ptr<eg_graphics::egPen> thin(pen.CreatePen(nullptr, 0, 0));
    EXPECT_NEAR(thin->GetWidth(), 66.7f, 0.01f);
    EXPECT_NE(thin->IsAutoWidthMode(), 0);
    pen.m_dwStyle = 0x10000;
    std::unique_ptr<eg_graphics::egPen> solid(pen.CreatePen(nullptr, 0, 0));
    EXPECT_FLOAT_EQ(solid->GetWidth(), 100.0f);
    EXPECT_EQ(solid->IsAutoWidthMode(), 0);
}

// A plain pen keeps the description's width and colour without its dash or caps; observing
// draws it as a hairline.
TEST(PenInfo, PlainPensHaveNoDashNorCapsAndObservingMakesThemHairlines)
{
    esPenInfo info;
    info.m_dwStyle = 0x12203;
    info.m_nWidth = 120;
    eg_graphics::egPen reference(0xFF000000, 1.0f);
    std::unique_ptr<eg_graphics::egPen> pen(info.CreateSolidPen(nullptr));
    EXPECT_FLOAT_EQ(pen->GetWidth(), 120.0f);
    EXPECT_EQ(pen->GetDashStyle(), Gdiplus::DashStyleSolid);
    EXPECT_EQ(pen->GetStartCap(), reference.GetStartCap());
    EXPECT_EQ(pen->GetEndCap(), reference.GetEndCap());
    EXPECT_EQ(pen->IsAutoWidthMode(), 0);

    esPageRender render(nullptr, nullptr, 1, 1);
    std::unique_ptr<eg_graphics::egPen> drawn(info.CreateSolidPen(&render));
    EXPECT_FLOAT_EQ(drawn->GetWidth(), 120.0f);
    Gdiplus::Color colour;
    drawn->GetColor(&colour);
    EXPECT_EQ(colour.GetValue(), render.MakeSolidColor(0xFF01, 255));
    render.SetModeFlags(ES_MODE_OBSERVE);
    std::unique_ptr<eg_graphics::egPen> observed(info.CreateSolidPen(&render));
    EXPECT_FLOAT_EQ(observed->GetWidth(), 0.0f);
}

// One device pixel in logical units: the inverse of the horizontal scale, 100 for scales below
// a hundredth.
TEST(PenInfo, APixelIsTheInverseScaleAndAtMostAHundredUnits)
{
    struct Case
    {
        float scale, pixel;
    } cases[] = {{0.005f, 100}, {0.0099f, 100}, {0.01f, 100}, {0.04f, 25}, {1, 1}, {2, 0.5f}};
    for (const Case& c : cases)
    {
        esPainter painter;
        painter.SetScale(c.scale, 7);
        EXPECT_NEAR(c.pixel, painter.GetPixelSize(), 0.01f) << c.scale;
    }
    EXPECT_EQ(1200, esScriber::GetPointerLen(0));
    EXPECT_EQ(1200, esScriber::GetPointerLen(5));
}
