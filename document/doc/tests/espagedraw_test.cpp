#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include <gdiplus.h>
#include "base/zstring.h"
#include "document/brushes/esbrush.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
// A document of one A4 text page, with fills added to its sheet on demand.
struct Drawn
{
    Drawn() : doc(nullptr)
    {
        page = doc.InitFirstPage(ES_KIND_WRITING);
        doc.get_ppl()->RecalcLayoutPages();
    }
    WORD Fill(DWORD argb, BYTE alpha)
    {
        return (WORD)doc.GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(argb, alpha)));
    }
    esMstPage* master() { return page->GetMstPage(); }
    esDocument doc;
    esDocPage* page = nullptr;
};

// The bitmap's pixel as non-premultiplied 0xAARRGGBB.
DWORD At(Gdiplus::Bitmap* b, int x, int y)
{
    Gdiplus::Color c;
    b->GetPixel(x, y, &c);
    return c.GetValue();
}

void SaveForLooking(Gdiplus::Bitmap* b, const char* name)
{
    testsupport::DibSurface surface((int)b->GetWidth(), (int)b->GetHeight());
    surface.Fill(0xFFC0C0C0);
    Gdiplus::Graphics g(surface.dc());
    g.DrawImage(b, 0, 0, (INT)b->GetWidth(), (INT)b->GetHeight());
    surface.SavePng(testsupport::OutputDir() + "/" + name);
}
} // namespace

TEST(PageDrawing, FillCodesWalkFromThePageDownToTheBackground)
{
    Drawn d;
    const WORD opaque = d.Fill(0xFF2060C0, 255), half = d.Fill(0xFFC02020, 128);
    esFmtPage* fmt = d.page->GetFmtPage();
    ASSERT_NE(fmt, nullptr);
    struct Case
    {
        WORD own, format;
        LONG gutter;
        int mode;
        WORD code;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1},          // nothing of its own: the background shows
        {opaque, 0, 0, 0, 4},     // an opaque own fill hides everything below
        {opaque, 0, 2000, 0, 5},  // ... but the gutter shows the background
        {0, half, 0, 0, 3},       // a half-transparent format page lets the background show
        {half, opaque, 0, 1, 6},  // a half-transparent own fill over an opaque format page
        {opaque, half, 0, 4, 3},  // mode 4 starts at the format page
        {opaque, opaque, 0, 8, 1} // mode 8: the background alone
    };
    for (const Case& c : cases)
    {
        d.page->SetFillStyle(c.own, 0);
        fmt->SetFillStyle(c.format, 0);
        d.master()->GetPageStyle().m_nGutter = c.gutter;
        EXPECT_EQ(d.page->GetFillCode(c.mode), c.code) << c.own << " " << c.format << " mode " << c.mode;
    }
    d.master()->GetPageStyle().m_nGutter = 0;
    d.page->SetFillStyle(opaque, 0);
    EXPECT_EQ(d.page->IsDrawBkPage(0, d.doc.GetStyleSheet()), 0);
    EXPECT_EQ(d.page->IsDrawBkPage(8, d.doc.GetStyleSheet()), 1);

    esTextPage orphan;
    EXPECT_EQ(orphan.GetFillCode(0), 0) << "no document";
}

TEST(PageDrawing, AnA4PaperBecomesA96DpiBitmapWithItsFills)
{
    Drawn d;
    Gdiplus::Bitmap* plain = d.doc.get_ppl()->CreateBitmap(-1, 96, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetWidth(), 793u);
    EXPECT_EQ(plain->GetHeight(), 1122u);
    EXPECT_EQ(plain->GetPixelFormat(), Gdiplus::PixelFormat32bppARGB);
    EXPECT_FLOAT_EQ(plain->GetHorizontalResolution(), 96);
    EXPECT_EQ(At(plain, 400, 500) & 0xFF000000, 0u) << "a transparent export keeps the paper clear";
    delete plain;

    // The master's background half-transparent red, the page's own fill an opaque blue band is
    // not possible (a fill covers the paper): the own fill is half-transparent blue instead.
    d.master()->GetBkPage(0)->SetFillStyle(d.Fill(0xFFFF0000, 255), 0);
    Gdiplus::Bitmap* red = d.doc.get_ppl()->CreateBitmap(0, 96, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetPixelFormat(), Gdiplus::PixelFormat32bppRGB);
    EXPECT_TRUE(testsupport::NearColor(At(red, 0, 0), 0xFFFF0000, 2));
    EXPECT_TRUE(testsupport::NearColor(At(red, 792, 1121), 0xFFFF0000, 2));
    delete red;

    d.page->SetFillStyle(d.Fill(0xFF0000FF, 128), 0);
    EXPECT_EQ(d.page->GetFillCode(0), 5);
    Gdiplus::Bitmap* both = d.doc.get_ppl()->CreateBitmap(0, 96, 0);
    ASSERT_NE(both, nullptr);
    SaveForLooking(both, "page_fills.png");
    EXPECT_TRUE(testsupport::NearColor(At(both, 400, 500), 0xFF7F0080, 3)) << std::hex << At(both, 400, 500);
    delete both;

    EXPECT_EQ(d.doc.get_ppl()->CreateBitmap(5, 96, 0), nullptr) << "no such paper";
}

TEST(PageDrawing, MetafileExportsWriteTheirTypesAndRefuseOthers)
{
    Drawn d;
    d.master()->GetBkPage(0)->SetFillStyle(d.Fill(0xFF30A030, 255), 0);
    testsupport::TempDir dir;
    testsupport::DibSurface screen(4, 4);
    const std::string base = dir.path();
    auto path = [&](const char* name) { return testsupport::U16(base + "/" + name); };

    EXPECT_EQ(d.doc.get_ppl()->SaveAsMetaFile(0, path("four.emf").c_str(), 4, screen.dc()), 0);
    EXPECT_EQ(fopen((base + "/four.emf").c_str(), "rb"), nullptr) << "a refused type writes nothing";

    for (int type = 0; type < 3; type++)
    {
        const std::u16string file = path(("page" + std::to_string(type) + ".emf").c_str());
        ASSERT_EQ(d.doc.get_ppl()->SaveAsMetaFile(0, file.c_str(), type, screen.dc()), 1) << type;
        HENHMETAFILE emf = GetEnhMetaFileW(file.c_str());
        ASSERT_NE(emf, nullptr) << type;
        ENHMETAHEADER h{};
        GetEnhMetaFileHeader(emf, sizeof h, &h);
        // A4 at 96 dpi: 793.7 x 1122.5 pixels, plus one.
        EXPECT_NEAR(h.rclFrame.right, 795 * 2540 / 96, 30);
        Gdiplus::MetafileHeader mh;
        Gdiplus::Metafile::GetMetafileHeader(emf, &mh);
        testsupport::DibSurface played(80, 112);
        played.Fill(0xFFFFFFFF);
        const RECT all{0, 0, 80, 112};
        EXPECT_TRUE(PlayEnhMetaFile(played.dc(), emf, &all));
        EXPECT_TRUE(testsupport::NearColor(played.Pixel(40, 56), 0xFF30A030, 6)) << std::hex << played.Pixel(40, 56);
        DeleteEnhMetaFile(emf);
    }
    const std::u16string wmf = path("page.wmf");
    ASSERT_EQ(d.doc.get_ppl()->SaveAsMetaFile(-1, wmf.c_str(), 3, screen.dc()), 1);
    FILE* f = fopen((base + "/page.wmf").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[2] = {0, 0};
    EXPECT_EQ(fread(head, 1, 2, f), 2u);
    fclose(f);
    EXPECT_EQ(head[0], 1) << "a Windows metafile in memory form";
    // The file is a whole Windows metafile that plays the page's fill.
    HMETAFILE back = GetMetaFileW(wmf.c_str());
    ASSERT_NE(back, nullptr);
    testsupport::DibSurface played(80, 112);
    played.Fill(0xFFFFFFFF);
    // The records' window is the picture's frame: stretch it over the surface.
    SetMapMode(played.dc(), MM_ANISOTROPIC);
    SetViewportExtEx(played.dc(), 80, 112, nullptr);
    EXPECT_TRUE(PlayMetaFile(played.dc(), back));
    played.SavePng(testsupport::OutputDir() + "/page_wmf_played.png");
    EXPECT_TRUE(testsupport::NearColor(played.Pixel(40, 56), 0xFF30A030, 6)) << std::hex << played.Pixel(40, 56);
    DeleteMetaFile(back);
}

TEST(PageDrawing, APageBreakLabelIsDrawnOnlyAboveTheSmallestZoom)
{
    Drawn d;
    esPageRender tiny(nullptr, d.doc.GetStyleSheet(), 0.001f, 0.001f);
    EXPECT_EQ(d.page->DrawPageBreak(&tiny), 0);
    esPageRender normal(nullptr, d.doc.GetStyleSheet(), 0.01f, 0.01f);
    EXPECT_EQ(d.page->DrawPageBreak(&normal), 1);
}

TEST(PageDrawing, TwinHalvesFillUpToTheMiddleOfTheGap)
{
    Drawn d;
    esTextPage* second = new esTextPage();
    second->SetFmtPage(d.page->GetFmtPageIndex(), 0);
    d.doc.get_ppl()->Add(second);
    DWORD& flags = d.master()->GetPageStyle().m_dwFlags;
    flags = (flags & ~0x38u) | (3u << 3);
    d.master()->GetPageStyle().m_nTwinGap = 4000;
    d.doc.get_ppl()->SetModifiedFlags(1);
    d.doc.get_ppl()->RecalcLayoutPages();
    ASSERT_EQ(d.doc.get_ppl()->GetPaperCount(), 1);

    d.master()->GetBkPage(0)->SetFillStyle(d.Fill(0xFFD02020, 255), 0);
    d.page->SetFillStyle(d.Fill(0xFF2040D0, 255), 0);
    Gdiplus::Bitmap* b = d.doc.get_ppl()->CreateBitmap(0, 96, 0);
    ASSERT_NE(b, nullptr);
    SaveForLooking(b, "twin_fills.png");
    const RECT paper = d.doc.get_ppl()->GetPaperRect(0);
    const LONG split = d.master()->GetMargins().left + d.master()->GetPageClientSize().cx + 2000;
    const float scale = 96 * 0.25f / 2540;
    const int x = (int)(split * scale);
    EXPECT_TRUE(testsupport::NearColor(At(b, x - 3, 300), 0xFF2040D0, 2)) << "the left page's own fill";
    EXPECT_TRUE(testsupport::NearColor(At(b, x + 3, 300), 0xFFD02020, 2)) << "the background beside it";
    EXPECT_TRUE(testsupport::NearColor(At(b, (int)((paper.right - paper.left) * scale) - 2, 300), 0xFFD02020, 2));
    delete b;
}
