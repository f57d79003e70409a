// A style list row's sample: one row over the whole text, drawn into the sample area, centred
// vertically, laid out once and again after an update.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>

#include "app/dialogs/text/epparastylelist.h"
#include "base/zsystem.h"
#include "document/para/esparamodel.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xglobaldata.h"

namespace
{
// Paints sample rows into a memory bitmap and reads them back pixel by pixel, so that the tests
// judge a drawing by where its ink lies. The fixture builds a style sheet, a paragraph model and
// the bitmap for each test. A test wipes the bitmap with Clear, draws an epParaSampleText through
// the CDC and measures with Scan. Clear has to come first, because a new bitmap has no defined
// content and a second drawing would add to the ink of the first.
constexpr COLORREF kPaper = RGB(255, 255, 255);

struct Ink
{
    // The start values lose against the first pixel found. With no ink the box stays inside out,
    // so count has to be looked at before the edges mean anything.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1, count = 0;
};

class SampleRow : public ::testing::Test
{
protected:
    SampleRow()
    {
        globalData.UpdateFonts();
        sheet.CheckMakeFont0();
        // The height is set on a clone, so font 0 of the sheet keeps its own; GetIndex then gives
        // the number by which the model refers to the clone.
        esFont* font = sheet.GetStyleObj(0)->Clone();
        font->m_nHeight = 1400;
        model.SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(new esParaStyle()));
        model.m_wFont = (WORD)sheet.GetIndex(font);
        screen = ::GetDC(nullptr);
        mem = ::CreateCompatibleDC(screen);
        // Made compatible with the screen: a fresh memory DC holds a monochrome bitmap, and one
        // compatible with that would be monochrome too.
        bitmap = ::CreateCompatibleBitmap(screen, kW, kH);
        old = ::SelectObject(mem, bitmap);
        dc.Attach(mem);
    }
    ~SampleRow() override
    {
        // The CDC would delete a handle it still holds when it is destroyed after this body, and
        // mem is deleted by hand below.
        dc.Detach();
        ::SelectObject(mem, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(mem);
        ::ReleaseDC(nullptr, screen);
    }
    void Clear()
    {
        const RECT all{0, 0, kW, kH};
        HBRUSH white = ::CreateSolidBrush(kPaper);
        ::FillRect(mem, &all, white);
        ::DeleteObject(white);
    }
    Ink Scan() const
    {
        Ink ink;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
            {
                // The mask also turns CLR_INVALID, which GetPixel returns on failure, into white,
                // so such a pixel counts as paper.
                if ((::GetPixel(mem, x, y) & 0xFFFFFF) == kPaper) continue;
                ink.count++;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }
    static constexpr int kW = 360, kH = 160;
    esStyleSheet sheet{nullptr};
    esParaModel model;
    HDC screen = nullptr, mem = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    CDC dc;
};

TEST_F(SampleRow, TheTextIsDrawnInsideTheAreaAndCentredVertically)
{
    epParaSampleText entry(&sheet, &model);
    EXPECT_FALSE(entry.IsLaidOut());
    // Table: areas of several heights and offsets; the ink stays inside and its middle is the
    // area's middle.
    const RECT areas[] = {{0, 0, kW, kH}, {20, 40, kW - 10, 120}, {0, 10, kW, 70}};
    for (const RECT& area : areas)
    {
        Clear();
        // One entry serves areas 360, 330 and 360 wide; the update makes it lay out anew instead
        // of keeping the previous area's row.
        entry.Update(&sheet);
        entry.DrawSample(&dc, &sheet, area);
        EXPECT_TRUE(entry.IsLaidOut());
        const Ink ink = Scan();
        ASSERT_GT(ink.count, 20) << "the sample's text is painted, area top " << area.top;
        EXPECT_GE(ink.left, area.left);
        EXPECT_GE(ink.top, area.top);
        EXPECT_LT(ink.bottom, area.bottom);
        EXPECT_LT(ink.right, area.right);
        // For the area from 40 to 120 the middle is 80; ink from 70 to 91 gives 161 / 2 = 80 as
        // well.
        const int inkMiddle = (ink.top + ink.bottom) / 2, areaMiddle = (area.top + area.bottom) / 2;
        EXPECT_LE(std::abs(inkMiddle - areaMiddle), zPixel(6)) << "area top " << area.top;
        // One row: the text does not wrap onto a second line.
        EXPECT_LT(ink.bottom - ink.top, zPixel(40));
    }
}

TEST_F(SampleRow, APaintDoesNotChangeTheMappingOfTheDeviceContext)
{
    epParaSampleText entry(&sheet, &model);
    Clear();
    entry.DrawSample(&dc, &sheet, RECT{0, 0, kW, 60});
    // dc is attached to mem, so reading mem shows what the drawing left behind.
    EXPECT_EQ(::GetMapMode(mem), MM_TEXT);
    POINT origin{};
    ::GetViewportOrgEx(mem, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
}

TEST_F(SampleRow, AnEmptyAreaOrNoModelPaintsNothing)
{
    epParaSampleText none(&sheet, nullptr);
    epParaSampleText entry(&sheet, &model);
    Clear();
    none.DrawSample(&dc, &sheet, RECT{0, 0, kW, kH});
    // Left equals right, so the area is empty although it is 70 high. One scan covers both
    // entries.
    entry.DrawSample(&dc, &sheet, RECT{10, 10, 10, 80});
    EXPECT_EQ(Scan().count, 0);
}
} // namespace
