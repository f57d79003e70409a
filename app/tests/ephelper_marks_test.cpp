// The editor's marks the program draws for the library, by pixels of an off-screen surface: the
// paragraph-end marks by kind and the render's show flags, the corner locks of a locked canvas,
// the mark of a column that runs on, and a table's move and size marks. The picture of them all
// goes to build/test-output/edit-marks.png.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "app/shell/epresources.h"
#include "document/core/esrender.h"
#include "document/text/esdrawinfo.h"
#include "testsupport/testsupport.h"

#include <gdiplus.h>
#include "winresource.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFFu;

int InkIn(testsupport::DibSurface& s, int l, int t, int r, int b)
{
    int n = 0;
    for (int y = t; y < b; y++)
        for (int x = l; x < r; x++) n += s.Pixel(x, y) != kWhite;
    return n;
}

// A white surface mapped one logical unit to one pixel, a render on it and the host's objects.
class Marks : public ::testing::Test
{
protected:
    Marks() : saved(eg_gui::GBitmapLoader::m_pInstace), loader(new epBitmapLoader), helper(new epHelper)
    {
        surface.Fill(kWhite);
    }
    ~Marks() override
    {
        delete helper;
        delete loader;
        eg_gui::GBitmapLoader::m_pInstace = saved;
    }
    // Draws through a render with the show flags; the surface keeps the pixels.
    template <typename F>
    void Draw(DWORD show, F draw)
    {
        eg_gui::GDC dc{surface.dc()};
        esRender render(&dc, nullptr);
        render.SetShowFlags(show);
        draw(render);
    }

    eg_gui::GBitmapLoader* saved;
    epBitmapLoader* loader;
    epHelper* helper;
    testsupport::DibSurface surface{240, 120};
};
} // namespace

// Each end kind draws only while the render shows it; any other kind always draws cell 0.
TEST_F(Marks, ParagraphEndMarksFollowTheirKindAndTheShowFlags)
{
    const struct
    {
        DWORD kind, show;
        bool drawn;
    } cases[] = {
        {0x1000, 0, false},          {0x1000, 0x8000000, true},   {0x2000, 0, false},
        {0x2000, 0x8000000, false},  {0x2000, 0x10000000, true},  {0x4000, 0x10000000, false},
        {0x4000, 0x20000000, true},  {0x8000, 0, false},          {0x8000, 0x4000000, true},
        {0x3000, 0, true},           {0, 0, true},
    };
    for (const auto& c : cases)
    {
        surface.Fill(kWhite);
        Draw(c.show, [&](esRender& r) { helper->DrawBreaks(&r, POINT{20, 30}, c.kind); });
        // The 8 x 14 cell stands from (20, 20).
        const int ink = InkIn(surface, 20, 20, 28, 34);
        EXPECT_EQ(ink > 4, c.drawn) << std::hex << c.kind << " " << c.show;
        if (!c.drawn)
        {
            EXPECT_EQ(ink, 0);
        }
        EXPECT_EQ(InkIn(surface, 0, 0, 240, 120), ink) << "nothing outside the cell";
    }
    // Kind 0x3000 is the paragraph end's picture, whatever the render shows.
    surface.Fill(kWhite);
    Draw(0x8000000, [&](esRender& r) { helper->DrawBreaks(&r, POINT{20, 30}, 0x1000); });
    testsupport::DibSurface end{240, 120};
    std::memcpy(end.Words(), surface.Words(), 240 * 120 * sizeof(DWORD));
    surface.Fill(kWhite);
    Draw(0, [&](esRender& r) { helper->DrawBreaks(&r, POINT{20, 30}, 0x3000); });
    int differ = 0;
    for (int y = 20; y < 34; y++)
        for (int x = 20; x < 28; x++) differ += end.Pixel(x, y) != surface.Pixel(x, y);
    EXPECT_EQ(differ, 0);
    // A line break's mark is another picture.
    surface.Fill(kWhite);
    Draw(0x20000000, [&](esRender& r) { helper->DrawBreaks(&r, POINT{20, 30}, 0x4000); });
    differ = 0;
    for (int y = 20; y < 34; y++)
        for (int x = 20; x < 28; x++) differ += (end.Pixel(x, y) != kWhite) != (surface.Pixel(x, y) != kWhite);
    EXPECT_GT(differ, 3);
}

TEST_F(Marks, LocksStandInTheFourCornersAndTheSelectedLookDiffers)
{
    RECT r{40, 20, 140, 100};
    Draw(0, [&](esRender& render) { helper->DrawLockMark(&render, &r, 0); });
    const struct
    {
        int x, y;
    } corners[] = {{40, 20}, {132, 20}, {40, 92}, {132, 92}};
    for (const auto& c : corners) EXPECT_GT(InkIn(surface, c.x, c.y, c.x + 7, c.y + 8), 15) << c.x << "," << c.y;
    EXPECT_EQ(InkIn(surface, 50, 30, 130, 90), 0) << "nothing between the corners";
    const DWORD plain = surface.Pixel(43, 26);
    Draw(0, [&](esRender& render) { helper->DrawLockMark(&render, &r, 1); });
    EXPECT_NE(surface.Pixel(43, 26), plain) << "the selected canvas's lock looks otherwise";
}

TEST_F(Marks, TheColumnRunsOnMarkSitsInTheBottomRightCorner)
{
    RECT r{40, 20, 140, 100};
    Draw(0, [&](esRender& render) { helper->DrawEllipsisMark(&render, &r); });
    EXPECT_GT(InkIn(surface, 126, 86, 140, 100), 40);
    EXPECT_EQ(InkIn(surface, 0, 0, 240, 120), InkIn(surface, 126, 86, 140, 100)) << "only the 14 x 14 mark";
}

TEST_F(Marks, TheTableMovesByItsTopLeftMarkAndSizesByItsBottomRightOne)
{
    esDrawInfo info(nullptr);
    info.m_ptTableTopLeft = POINT{60, 40};
    info.m_ptTableBottomRight = POINT{180, 90};
    const struct
    {
        DWORD flags;
        bool move, size;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {4, false, true}, {5, true, true}};
    DWORD movePixel[3] = {};
    for (const auto& c : cases)
    {
        surface.Fill(kWhite);
        info.m_dwFlags = c.flags;
        Draw(0, [&](esRender& render) { helper->DrawTableMarks(&render, &info); });
        const int move = InkIn(surface, 47, 27, 60, 40), size = InkIn(surface, 179, 89, 189, 99);
        EXPECT_EQ(move > 40, c.move) << c.flags;
        EXPECT_EQ(size > 20, c.size) << c.flags;
        if (c.flags < 3) movePixel[c.flags] = surface.Pixel(49, 29);
        if (c.size)
        {
            EXPECT_EQ(surface.Pixel(183, 93), 0xFFFFFF00u) << "the size mark is yellow inside";
        }
        EXPECT_EQ(InkIn(surface, 0, 0, 240, 120), move + size) << "nothing else";
    }
    EXPECT_NE(movePixel[1], movePixel[2]) << "a locked table's move mark differs";
}

// All of them together, for the eye.
TEST_F(Marks, ThePictureOfTheMarks)
{
    RECT canvas{10, 10, 90, 70};
    RECT column{100, 10, 150, 60};
    esDrawInfo info(nullptr);
    info.m_dwFlags = 5;
    info.m_ptTableTopLeft = POINT{175, 30};
    info.m_ptTableBottomRight = POINT{225, 70};
    Draw(0x3C000000, [&](esRender& render) {
        helper->DrawLockMark(&render, &canvas, 0);
        helper->DrawEllipsisMark(&render, &column);
        helper->DrawTableMarks(&render, &info);
        int x = 20;
        for (DWORD kind : {0x1000u, 0x2000u, 0x4000u, 0x8000u})
        {
            helper->DrawBreaks(&render, POINT{x, 100}, kind);
            x += 14;
        }
        RECT anchor{100, 80, 140, 110};
        helper->DrawAnchor(&render, &anchor, 0);
    });
    EXPECT_GT(InkIn(surface, 0, 0, 240, 120), 300);
    EXPECT_TRUE(surface.SavePng(testsupport::OutputDir() + "/edit-marks.png"));
}

// The library's pictures by number: a "PNG" resource of the program, none for a missing one.
TEST_F(Marks, PicturesByNumberComeFromThePngResourcesAndAMissingOneIsNull)
{
    EXPECT_EQ(helper->OnLoadImage(0), nullptr);
    EXPECT_EQ(helper->OnLoadImage(31997), nullptr) << "no such resource";
    // A 3 x 2 PNG written by the platform's encoder, registered under a number of its own.
    testsupport::DibSurface small{3, 2};
    small.Fill(0xFF2040A0u);
    const std::string path = testsupport::OutputDir() + "/png-resource.png";
    ASSERT_TRUE(small.SavePng(path));
    std::ifstream file(path, std::ios::binary);
    static std::string png;
    png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 8u);
    static const PlatformResource resource[] = {{u"PNG", MAKEINTRESOURCEW(31996), png.data(), (DWORD)png.size()}};
    ASSERT_TRUE(PlatformRegisterResources(nullptr, resource, 1));
    Gdiplus::Image* image = helper->OnLoadImage(31996);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3u);
    EXPECT_EQ(image->GetHeight(), 2u);
    delete image;
}

TEST_F(Marks, ASingleTextLineInksItsRectangleOnly)
{
    eg_gui::GDC dc{surface.dc()};
    RECT r{20, 20, 200, 50};
    helper->DrawSingleText(&dc, u"Label text", &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 0x000000);
    EXPECT_GT(InkIn(surface, 20, 20, 200, 50), 30);
    EXPECT_EQ(InkIn(surface, 0, 0, 240, 120), InkIn(surface, 20, 20, 200, 50));
}

// A role picture's cell scaled into its rectangle without smoothing: only the cell's own colours
// (cell 0: a dark red arrow across a blue one) and the page's, the cell's white left out,
// nothing beyond the rectangle; another index is another picture, the blank cells and one past
// the strip draw nothing.
TEST_F(Marks, AControlPointIsItsCellScaledSharplyIntoTheRectangle)
{
    const DWORD page = 0xFFD0E0D0u;
    const DWORD darkRed = 0xFFA00000u, blue = 0xFF0000C0u;
    auto draw = [&](int index, RECT r) {
        surface.Fill(page);
        Draw(0, [&](esRender& render) { helper->DrawControlPoint(&render, index, &r); });
    };
    // Pixels other than the page's, and those of neither arrow colour.
    auto count = [&](int l, int t, int rr, int b) {
        int ink = 0, other = 0;
        for (int y = t; y < b; y++)
            for (int x = l; x < rr; x++)
            {
                const DWORD p = surface.Pixel(x, y);
                ink += p != page;
                other += p != page && p != darkRed && p != blue;
            }
        return std::pair<int, int>(ink, other);
    };
    // 13 x 13 into 26 x 26: each cell pixel becomes a 2 x 2 block.
    const RECT r{40, 30, 66, 56};
    draw(0, r);
    const auto [ink, other] = count(0, 0, 240, 120);
    EXPECT_GT(ink, 60);
    EXPECT_EQ(other, 0) << "nearest neighbour: no blended pixels";
    EXPECT_EQ(count(40, 30, 66, 56).first, ink) << "nothing outside the rectangle";
    EXPECT_EQ(surface.Pixel(42, 32), page) << "the cell's white shows the page";
    for (int y = 30; y < 56; y += 2)
        for (int x = 40; x < 66; x += 2)
        {
            const DWORD p = surface.Pixel(x, y);
            EXPECT_TRUE(surface.Pixel(x + 1, y) == p && surface.Pixel(x, y + 1) == p && surface.Pixel(x + 1, y + 1) == p)
                << x << "," << y;
        }
    std::vector<DWORD> first(surface.Words(), surface.Words() + 240 * 120);
    draw(1, r);
    EXPECT_GT(count(40, 30, 66, 56).first, 20);
    EXPECT_NE(std::vector<DWORD>(surface.Words(), surface.Words() + 240 * 120), first) << "cell 1 is another picture";
    for (int index : {-1, 16, 17, 18, 40})
    {
        draw(index, r);
        EXPECT_EQ(count(0, 0, 240, 120).first, 0) << index;
    }
}

// The placeholder picture is the program's own resource; the helper's image handle names the
// placeholders' strip of six 40-pixel content icons, drawn at build time, and it loads.
TEST_F(Marks, ThePlaceholderPictureIsTheProgramsOwn)
{
    epRegisterResources();
    Gdiplus::Image* picture = helper->OnLoadImage(epHelper::kPlaceholderPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 40u);
    EXPECT_EQ(picture->GetHeight(), 32u);
    delete picture;
    EXPECT_EQ(helper->m_nImageID, epHelper::kPlaceholderIcons);
    Gdiplus::Image* strip = helper->OnLoadImage(helper->m_nImageID);
    ASSERT_NE(strip, nullptr) << "Images/PlaceholderIcons.png beside the program";
    EXPECT_EQ(strip->GetWidth(), 240u);
    EXPECT_EQ(strip->GetHeight(), 40u);
    delete strip;
}
