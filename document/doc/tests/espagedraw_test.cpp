#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <gdiplus.h>
#include "base/zstring.h"
#include "document/brushes/esbrush.h"
#include "document/core/esdtimg.h"
#include "document/core/esbrushinfo.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagenumber.h"
#include "document/doc/esmstpage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/scene_letters.h"
#include "document/testing/storedpicture_fixture.h"
#include "document/style/escolorscheme.h"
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
    // The page number shows, on a page's first G page too.
    void ShowNumbers()
    {
        esPageNumber mark = *page->GetFmtPage()->GetPageNumber();
        mark.m_wFlags = (WORD)((mark.m_wFlags & ~1) | 2);
        page->GetFmtPage()->SetPageNumber(mark);
        doc.get_ppl()->RecalcLayoutPages();
    }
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

using scenetest::ItemLetters;

std::u16string Text(const elfSubject* s)
{
    std::u16string out;
    for (int i = 0; i < s->GetCount(); i++)
        if (auto* t = dynamic_cast<elfFixedText*>(s->GetAt(i)))
            for (WORD c : t->GetChars()) out += (char16_t)c;
    return out;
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

// Papers loaded into the play-mode scene: which subjects each layer lands in and the items the
// fills, page numbers and the twin division line become.
TEST(PageScene, ASinglePaperLoadsItsFillsIntoTheBackgroundAndItsNumberIntoTheContent)
{
    Drawn d;
    d.ShowNumbers();
    d.master()->GetBkPage(0)->SetFillStyle(d.Fill(0xFFD02020, 255), 0);
    elfPPage scene(d.doc.get_ppl());
    scene.SetPPage(0);
    EXPECT_EQ(scene.Reload(1), 1);

    const RECT paper = d.doc.get_ppl()->GetPaperRect(0);
    EXPECT_EQ(scene.GetPageMode(), 0);
    EXPECT_EQ(scene.GetPageRect().left, paper.left);
    EXPECT_EQ(scene.GetPageRect().bottom, paper.bottom);
    EXPECT_EQ(scene.GetLoadPageID(), 0);
    EXPECT_EQ(scene.GetLoadPageNumber(), 1);
    EXPECT_NE(scene.GetColorScheme(), nullptr) << "the master's scheme";
    ASSERT_EQ(scene.GetBackgroundCount(), 1);
    ASSERT_EQ(scene.GetForegroundCount(), 1);

    // An opaque background fill: no paper colour under it, one brush and its rectangle.
    const elfSubject* back = scene.GetBackground(0);
    EXPECT_EQ(back->GetSubjectType(), 4);
    EXPECT_EQ(ItemLetters(back), "BFFD02020 G ");
    auto* rect = dynamic_cast<elfPathGeometry*>(back->GetAt(1));
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(rect->GetFigures().size(), 1u);
    EXPECT_EQ(rect->GetFigures()[0].points[0].x, paper.left);
    EXPECT_EQ(rect->GetFigures()[0].points[2].y, paper.bottom);

    const elfSubject* content = scene.GetForeground(0);
    EXPECT_EQ(content->GetSubjectType(), 4);
    EXPECT_NE(Text(content).find(u"1"), std::u16string::npos) << "the page number";

    // Loading again replaces what was loaded.
    EXPECT_EQ(scene.Reload(1), 1);
    EXPECT_EQ(scene.GetBackgroundCount(), 1);
    EXPECT_EQ(scene.GetForegroundCount(), 1);
}

// Which layers land in the background, by the fills of the master, format page and page. A
// see-through layer goes over the paper colour only when it is the lowest one.
TEST(PageScene, FillLayersStackBottomUpWithThePaperColourOnlyUnderTheLowest)
{
    struct Case
    {
        DWORD background, format, own; // ARGB and alpha in the top byte; 0: no fill
        const char* items;
    } cases[] = {
        {0, 0, 0, ""},
        {0xFFD02020, 0, 0x802040D0, "BFFD02020 G B802040D0 G "},
        {0, 0, 0x802040D0, "BFFFFFFFF G B802040D0 G "},
        {0xFFD02020, 0xFF20D020, 0, "BFF20D020 G "},
        {0, 0, 0xFF2040D0, "BFF2040D0 G "},
    };
    for (const Case& c : cases)
    {
        Drawn d;
    d.ShowNumbers();
        auto fill = [&](DWORD argb) { return argb ? d.Fill(argb | 0xFF000000, (BYTE)(argb >> 24)) : (WORD)0; };
        d.master()->GetBkPage(0)->SetFillStyle(fill(c.background), 0);
        d.page->GetFmtPage()->esBkPage::SetFillStyle(fill(c.format), 0);
        d.page->SetFillStyle(fill(c.own), 0);
        elfPage scene(d.doc.get_ppl());
        scene.SetPPage(0);
        d.doc.get_ppl()->LoadElfPage(&scene, 0);
        ASSERT_EQ(scene.GetBackgroundCount(), 1);
        EXPECT_EQ(ItemLetters(scene.GetBackground(0)), c.items) << std::hex << c.background << " " << c.format << " " << c.own;
    }
}

TEST(PageScene, NothingLoadsForAPaperOutOfRange)
{
    Drawn d;
    d.ShowNumbers();
    for (int p : {-1, 1})
    {
        elfPage scene(d.doc.get_ppl());
        scene.SetPPage(p);
        d.doc.get_ppl()->LoadElfPage(&scene, 1);
        EXPECT_EQ(scene.GetBackgroundCount(), 0) << p;
        EXPECT_EQ(scene.GetForegroundCount(), 0) << p;
    }
    elfPage orphan(nullptr);
    EXPECT_EQ(orphan.Reload(0), 0);
}

TEST(PageScene, TwinHalvesLoadIntoClippedSubjectsAndTheDivisionLineFollows)
{
    Drawn d;
    d.ShowNumbers();
    esTextPage* second = new esTextPage();
    second->SetFmtPage(d.page->GetFmtPageIndex(), 0);
    d.doc.get_ppl()->Add(second);
    esPageStyle& style = d.master()->GetPageStyle();
    style.m_dwFlags = (style.m_dwFlags & ~0x38u) | (3u << 3) | 4;
    style.m_nTwinGap = 4000;
    style.m_byLineStyle = 1;
    d.doc.get_ppl()->SetModifiedFlags(1);
    d.doc.get_ppl()->RecalcLayoutPages();
    ASSERT_EQ(d.doc.get_ppl()->GetPaperCount(), 1);
    d.page->SetFillStyle(d.Fill(0xFF2040D0, 255), 0);

    elfPage scene(d.doc.get_ppl());
    scene.SetPPage(0);
    d.doc.get_ppl()->LoadElfPage(&scene, 1);
    ASSERT_EQ(scene.GetBackgroundCount(), 1);
    ASSERT_EQ(scene.GetForegroundCount(), 1);

    // The right half has no fill of its own: the background (without fill here) is loaded over
    // the whole paper, then the left page's own fill over its half.
    const elfSubject* back = scene.GetBackground(0);
    EXPECT_EQ(ItemLetters(back), "BFF2040D0 G ");
    const LONG client = d.master()->GetPageClientSize().cx;
    const LONG split = d.master()->GetMargins().left + client + 2000 + d.doc.get_ppl()->GetPaperRect(0).left;
    auto* rect = dynamic_cast<elfPathGeometry*>(back->GetAt(1));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetFigures()[0].points[1].x, split) << "the left half ends in the middle of the gap";
    // Both format pages show the background: a clipped subject each, the right one moved over.
    ASSERT_EQ(back->GetChildCount(), 2);
    EXPECT_TRUE(back->GetChild(0)->IsClipped());
    EXPECT_EQ(back->GetChild(0)->GetOffsetX(), 0);
    EXPECT_EQ(back->GetChild(1)->GetOffsetX(), (float)(client + 4000));
    EXPECT_EQ(back->GetChild(1)->GetRect().left, split - client - 4000);

    // Each half's page number in its own subject; the division line in the content subject.
    const elfSubject* content = scene.GetForeground(0);
    ASSERT_EQ(content->GetChildCount(), 2);
    EXPECT_NE(Text(content->GetChild(0)).find(u"1"), std::u16string::npos);
    EXPECT_NE(Text(content->GetChild(1)).find(u"2"), std::u16string::npos);
    EXPECT_EQ(ItemLetters(content), "P L ");
    auto* pen = dynamic_cast<elfPen*>(content->GetAt(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), style.m_dwLineColor);
    EXPECT_EQ(pen->GetDash(), 0x81);
    auto* line = dynamic_cast<elfPathGeometry*>(content->GetAt(1));
    ASSERT_NE(line, nullptr);
    const RECT& m = d.master()->GetMargins();
    const LONG x = (d.master()->GetPaperSize().cx - m.left - m.right - style.m_nGutter) / 2;
    EXPECT_EQ(line->GetFigures()[0].points[0].x, x);
    EXPECT_EQ(line->GetFigures()[0].points[1].y, d.master()->GetPaperSize().cy - m.top - m.bottom);
}

TEST(PageScene, HatchGradientAndPictureFillsAddTheirSceneBrushes)
{
    Drawn d;
    // The show's pages keep their pictures in the stage's image map.
    elfImageMap pictures;
    auto loadFill = [&](esBrush* brush) {
        const WORD index = (WORD)d.doc.GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(brush));
        d.page->SetFillStyle(index, 0);
        auto scene = std::make_unique<elfPage>(d.doc.get_ppl());
        scene->SetImageMap(&pictures);
        scene->SetPPage(0);
        d.doc.get_ppl()->LoadElfPage(scene.get(), 0);
        return scene;
    };
    const RECT paper = d.doc.get_ppl()->GetPaperRect(0);

    // A hatch: its style and colours, the see-through background left clear, then the rectangle.
    {
        auto scene = loadFill(new esHatchBrush(5, 0xFF112233, 0, 128));
        const elfSubject* back = scene->GetBackground(0);
        auto* hatch = dynamic_cast<elfHatchBrush*>(back->GetAt(back->GetCount() - 2));
        ASSERT_NE(hatch, nullptr);
        EXPECT_EQ(hatch->GetStyle(), 5);
        EXPECT_EQ(hatch->GetForeColor(), 0x80112233u) << "the brush's alpha scales the colour's";
        EXPECT_EQ(hatch->GetBackColor(), 0u);
        EXPECT_NE(dynamic_cast<elfPathGeometry*>(back->GetAt(back->GetCount() - 1)), nullptr);
    }
    // A style beyond the hatch styles fills with its fore colour.
    {
        auto scene = loadFill(new esHatchBrush(60, 0xFF445566, 0xFF000000, 255));
        const elfSubject* back = scene->GetBackground(0);
        auto* solid = dynamic_cast<elfSolidBrush*>(back->GetAt(back->GetCount() - 2));
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->GetColor(), 0xFF445566u);
    }
    // A linear gradient across the paper with its stops.
    {
        esBrushInfo info;
        info.m_byType = 19;
        info.m_byAlpha = 255;
        info.m_dwStyle = 0;
        info.m_nAngle = 90;
        info.m_nStopCount = 3;
        const DWORD colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        const float positions[3] = {0, 0.25f, 1};
        std::copy(colours, colours + 3, info.m_crStops);
        std::copy(positions, positions + 3, info.m_fPositions);
        auto scene = loadFill(new esGradientBrush(info));
        const elfSubject* back = scene->GetBackground(0);
        auto* linear = dynamic_cast<elfLinearGradientBrush*>(back->GetAt(back->GetCount() - 2));
        ASSERT_NE(linear, nullptr);
        EXPECT_EQ(linear->GetAngle(), 90.0f);
        // Laid over the paper enlarged by 100 on every side, as the view fills it.
        EXPECT_EQ(linear->GetRect().left, paper.left - 100);
        EXPECT_EQ(linear->GetRect().bottom, paper.bottom + 100);
        ASSERT_EQ(linear->GetStops().size(), 3u);
        EXPECT_EQ(linear->GetStops()[1].colour, 0xFF00FF00u);
        EXPECT_EQ(linear->GetStops()[1].position, 0.25f);
    }
    // A picture stretched once over the paper, named by its digest.
    {
        esDtImg* picture = storedpicture::FilledPng(4, 2, 0xFF00FF00);
        picture->AddRef();
        auto scene = loadFill(new esPicBrush(picture, 200));
        const elfSubject* back = scene->GetBackground(0);
        auto* bitmap = dynamic_cast<elfBitmapBrush*>(back->GetAt(back->GetCount() - 2));
        ASSERT_NE(bitmap, nullptr);
        BYTE digest[16];
        picture->GetMD5().GetDigestBytes(digest);
        EXPECT_EQ(memcmp(bitmap->GetDigest(), digest, 16), 0);
        EXPECT_EQ(bitmap->GetWrapMode(), 4);
        EXPECT_EQ(bitmap->GetOpacity(), 200);
        const float* m = bitmap->GetTransfrom();
        EXPECT_FLOAT_EQ(m[0], (paper.right - paper.left) / 4.0f);
        EXPECT_FLOAT_EQ(m[3], (paper.bottom - paper.top) / 2.0f);
        EXPECT_FLOAT_EQ(m[4], (float)paper.left);
        picture->Release();
    }
}

// A background without a brush still lays the scheme's background colour (slot 2) on the paper,
// so that a scheme whose colours are exchanged gives dark paper under its light text; a
// transparent export keeps the paper clear.
TEST(PageDrawing, APaperWithoutABackgroundBrushTakesTheSchemesBackgroundColour)
{
    Drawn d;
    esColorScheme* scheme = d.master()->GetCurColorSchemeObj(d.doc.GetStyleSheet());
    ASSERT_NE(scheme, nullptr);
    scheme->SetSchemeColor(2, 0xFF204060);
    std::unique_ptr<Gdiplus::Bitmap> tinted(d.doc.get_ppl()->CreateBitmap(0, 96, 0));
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(testsupport::NearColor(At(tinted.get(), 400, 500), 0xFF204060, 2)) << std::hex << At(tinted.get(), 400, 500);
    std::unique_ptr<Gdiplus::Bitmap> clear(d.doc.get_ppl()->CreateBitmap(0, 96, 1));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(At(clear.get(), 400, 500) & 0xFF000000, 0u);
    scheme->ExchangeDepth();
    std::unique_ptr<Gdiplus::Bitmap> exchanged(d.doc.get_ppl()->CreateBitmap(0, 96, 0));
    ASSERT_NE(exchanged, nullptr);
    EXPECT_TRUE(testsupport::NearColor(At(exchanged.get(), 400, 500), 0xFF000000 | scheme->GetSchemeColor(2), 2));
    EXPECT_FALSE(testsupport::NearColor(At(exchanged.get(), 400, 500), 0xFF204060, 2));
}
