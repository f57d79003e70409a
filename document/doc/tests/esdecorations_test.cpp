// Page decorations: page-number texts and placement, the user's default page number, headers,
// footers and page numbers drawn on exported pages, thumbnails, the N-up sheet number and the
// background records of old files.
#include <gtest/gtest.h>
#include <algorithm>
#include <sys/stat.h>
#include <functional>
#include <string>
#include <vector>
#include <gdiplus.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/core/epgeometry.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagenumber.h"
#include "document/doc/esprintlog.h"
#include "document/testing/tempdata_folder.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/eseqline.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// A document of one A4 text page; its page numbers shown.
struct Decorated
{
    Decorated() : doc(nullptr)
    {
        page = doc.InitFirstPage(ES_KIND_WRITING);
        fmt = page->GetFmtPage();
        esPageNumber mark = *fmt->GetPageNumber();
        mark.m_wFlags &= (WORD)~1;
        fmt->SetPageNumber(mark);
    }
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    esMstPage* master() { return page->GetMstPage(); }
    // The page's own header (or footer) for odd pages, holding text.
    esFrameTable* Frame(int header, const std::u16string& text)
    {
        esFrameTable* frame = page->CreateHF(header, sheet(), 0);
        esPara* para = static_cast<esPara*>(frame->GetCell()->GetFirst());
        para->InsertString(text.data(), (int)text.size(), 0, -1);
        frame->SetModifiedFlags(0);
        return frame;
    }
    Gdiplus::Bitmap* Export()
    {
        page->SetModifiedFlags(0);
        doc.get_ppl()->SetModifiedFlags(0);
        doc.get_ppl()->RecalcLayoutPages();
        return doc.get_ppl()->CreateBitmap(0, 96, 0);
    }
    // Pixels of a document-unit point in client coordinates of the page's first paper.
    POINT Pixel(LONG x, LONG y)
    {
        const RECT& paper = doc.get_ppl()->GetPaper(0)->rcPaper;
        float sx, sy;
        epCalcScaleXY(sx, sy, 96, 96, 100);
        return POINT{(LONG)((x - paper.left) * sx), (LONG)((y - paper.top) * sy)};
    }
    esDocument doc;
    esDocPage* page = nullptr;
    esFmtPage* fmt = nullptr;
};

// Dark pixels in the document-unit rectangle (client coordinates) of the exported page.
int Dark(Decorated& d, Gdiplus::Bitmap* b, RECT r)
{
    const POINT a = d.Pixel(r.left, r.top), z = d.Pixel(r.right, r.bottom);
    int n = 0;
    for (LONG y = std::max<LONG>(a.y, 0); y < std::min(z.y, (LONG)b->GetHeight()); y++)
        for (LONG x = std::max<LONG>(a.x, 0); x < std::min(z.x, (LONG)b->GetWidth()); x++)
        {
            Gdiplus::Color c;
            b->GetPixel(x, y, &c);
            if (testsupport::Channel(c.GetValue(), 8) < 128) n++;
        }
    return n;
}

void SaveForLooking(Gdiplus::Bitmap* b, const char* name)
{
    testsupport::DibSurface surface((int)b->GetWidth(), (int)b->GetHeight());
    Gdiplus::Graphics g(surface.dc());
    g.DrawImage(b, 0, 0, (INT)b->GetWidth(), (INT)b->GetHeight());
    surface.SavePng(testsupport::OutputDir() + "/" + name);
}

// A data folder in a temporary place, so that the default page number lands there.
struct DataFolder : datatest::TempDataFolder
{
    DataFolder() : TempDataFolder("pagenumber", "prodata", false) {}
};

esPageNumber Mark(WORD vert, WORD horz)
{
    esPageNumber mark;
    mark.m_wFlags = (WORD)(2 | (vert << 2) | (horz << 5));
    mark.m_nVertDistance = 20;
    mark.m_nHorzDistance = 10;
    mark.m_strFormat = u"#n";
    return mark;
}
} // namespace

TEST(PageNumberText, TheTemplateExpandsNumberCountAndNumberSigns)
{
    struct Case
    {
        const char16_t* format;
        int page, count, style;
        const char16_t* text;
    };
    // Number signs: "##" is one sign and makes the following n a letter; a sign before any
    // other character or at the end stays.
    const Case cases[] = {
        {u"·#n·", 3, 9, 0, u"·3·"},  {u"#n/#c", 2, 7, 0, u"2/7"}, {u"##", 1, 1, 0, u"#"},
        {u"##n", 5, 9, 0, u"#n"},     {u"p#", 5, 9, 0, u"p#"},     {u"#x", 5, 9, 0, u"#x"},
        {u"", 5, 9, 0, u""},          {u"#n", 4, 9, 6, u"IV"},      {u"- #n of #c -", 12, 30, 0, u"- 12 of 30 -"},
    };
    for (const Case& c : cases)
    {
        esPageNumber mark;
        mark.m_strFormat = c.format;
        mark.m_wFlags = (WORD)((mark.m_wFlags & 0xF0FF) | (c.style << 8));
        zwstr out;
        mark.BuildPageNumber(out, c.page, c.count);
        EXPECT_EQ(std::u16string((const char16_t*)out.GetString()), std::u16string(c.text)) << testsupport::U8(c.format);
    }
}

TEST(PageNumberText, PlacementAroundTheAreaFollowsBothPlacementsAndThePageLayout)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esStyleSheet* sheet = doc.GetStyleSheet();
    // Area (10000, 10000)-(30000, 50000); distances 400 across and 800 up and down.
    const LONG L = 10000, T = 10000, R = 30000, B = 50000, dx = 400, dy = 800;
    struct Case
    {
        WORD vert, horz;
        int layout, page;
        // Expected place as a function of the line's width w and height h.
        std::function<POINT(int, int)> at;
    };
    const Case cases[] = {
        {0, 0, 0, 1, [&](int, int h) { return POINT{L + dx, T - dy - h}; }},
        {1, 1, 0, 1, [&](int w, int) { return POINT{L + (R - L - w) / 2, B + dy}; }},
        {2, 0, 0, 1, [&](int w, int h) { return POINT{L - w - dx, T + (B - T - h) / 2}; }},
        {2, 2, 0, 1, [&](int, int h) { return POINT{R + dx, T + (B - T - h) / 2}; }},
        {1, 2, 0, 1, [&](int w, int) { return POINT{R - w - dx, B + dy}; }},
        // Alternating: page 4 is even, so 3 goes above; layout 1 keeps the right, 6 turns it.
        {3, 3, 1, 4, [&](int w, int h) { return POINT{L + (R - L) - w - dx, T - dy - h}; }},
        {3, 3, 6, 4, [&](int, int h) { return POINT{L + dx, T - dy - h}; }},
        {4, 4, 0, 3, [&](int w, int h) { return POINT{L + (R - L) - w - dx, T - dy - h}; }},
        {4, 4, 0, 4, [&](int, int) { return POINT{L + dx, B + dy}; }},
    };
    for (const Case& c : cases)
    {
        const esPageNumber mark = Mark(c.vert, c.horz);
        zRect area(L, T, R, B);
        int calls = 0;
        mark.OnDraw(area, sheet, c.layout, c.page, 9,
                    [&](esEQLine* line)
                    {
                        calls++;
                        ASSERT_GT(line->m_nWidth, 0);
                        ASSERT_GT(line->Height(), 0);
                        const POINT want = c.at(line->m_nWidth, line->Height());
                        EXPECT_EQ(line->m_nX, want.x) << c.vert << "/" << c.horz << " layout " << c.layout;
                        EXPECT_EQ(line->m_nY, want.y) << c.vert << "/" << c.horz << " layout " << c.layout;
                    });
        EXPECT_EQ(calls, 1);
    }
    esPageNumber empty = Mark(1, 1);
    empty.m_strFormat = u"";
    zRect area(L, T, R, B);
    int calls = 0;
    empty.OnDraw(area, sheet, 0, 1, 1, [&](esEQLine*) { calls++; });
    EXPECT_EQ(calls, 0) << "an empty text lays nothing out";
}

TEST(PageNumberDefault, TheUsersDefaultIsWrittenAndReadBackUnlessItIsNewer)
{
    DataFolder folder;
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esStyleSheet* sheet = doc.GetStyleSheet();
    esPageNumber mark = Mark(2, 3);
    mark.m_wFont = 0;
    mark.m_strFormat = u"page #n of #c";
    ASSERT_EQ(mark.SaveAsDefault(sheet), 1);

    esPageNumber read;
    read.LoadDefault(sheet);
    EXPECT_EQ(read.IsEqual(&mark, sheet), 1);
    // A new document's first format page starts from the default.
    esDocument next(nullptr);
    esDocPage* first = next.InitFirstPage(ES_KIND_WRITING);
    ASSERT_NE(first, nullptr);
    const esPageNumber* given = first->GetFmtPage()->GetPageNumber();
    EXPECT_EQ(given->m_strFormat, mark.m_strFormat);
    EXPECT_EQ(given->m_wFlags, mark.m_wFlags);

    // A file of a newer version is left unread.
    const std::string path = folder.user + "/plumera/prodata/PageNumberEx.def";
    std::string bytes = folder.dir.Read("user/plumera/prodata/PageNumberEx.def");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x37\x08\x00\x02", 4));
    bytes[0] = 0x38;
    folder.dir.Write("user/plumera/prodata/PageNumberEx.def", bytes);
    esPageNumber fresh;
    fresh.LoadDefault(sheet);
    const esPageNumber defaults;
    EXPECT_EQ(fresh.IsEqual(&defaults, sheet), 1);

    // A damaged file keeps what was read before the damage.
    bytes[0] = 0x37;
    folder.dir.Write("user/plumera/prodata/PageNumberEx.def", bytes.substr(0, 12));
    esPageNumber partial;
    partial.LoadDefault(sheet);
    EXPECT_EQ(partial.m_wFlags, mark.m_wFlags);
}

TEST(PageDecorations, HeaderFooterAndPageNumberAreDrawnWhereTheMasterPutsThem)
{
    Decorated d;
    esFrameTable* header = d.Frame(1, u"HEADER TEXT");
    esFrameTable* footer = d.Frame(0, u"FOOTER");
    Gdiplus::Bitmap* b = d.Export();
    ASSERT_NE(b, nullptr);
    SaveForLooking(b, "page_decorations.png");
    esMstPage* m = d.master();
    const SIZE client = m->GetPageClientSize();
    const RECT& margins = m->GetMargins();

    // Both frames span the client width, the header its height and distance above the client
    // area, the footer its distance below it.
    EXPECT_EQ(header->m_nWidth, client.cx);
    EXPECT_EQ(header->m_nY, -header->m_nHeight - m->GetHeaderDistance());
    EXPECT_EQ(footer->m_nY, m->GetFooterDistance() + client.cy);
    EXPECT_GT(Dark(d, b, header->GetBounds()), 20) << "header text";
    EXPECT_GT(Dark(d, b, footer->GetBounds()), 20) << "footer text";
    // The header's text starts at the left of the client area: the right half stays clear.
    RECT right = header->GetBounds();
    right.left = client.cx / 2;
    EXPECT_EQ(Dark(d, b, right), 0);

    // The page number: centred 5 mm below the client area.
    const RECT number = {client.cx / 2 - 4000, client.cy + 2000, client.cx / 2 + 4000, client.cy + 2000 + 3000};
    EXPECT_GT(Dark(d, b, number), 5);
    // The client area itself is empty paper.
    EXPECT_EQ(Dark(d, b, RECT{0, 0, client.cx, client.cy}), 0);
    EXPECT_GT(margins.top, 0);
    delete b;

    // Hidden, or not on a first page, the number is gone.
    esPageNumber mark = *d.fmt->GetPageNumber();
    for (WORD flags : {(WORD)(mark.m_wFlags | 1), (WORD)(mark.m_wFlags & ~2)})
    {
        esPageNumber changed = mark;
        changed.m_wFlags = flags;
        d.fmt->SetPageNumber(changed);
        Gdiplus::Bitmap* hidden = d.Export();
        ASSERT_NE(hidden, nullptr);
        EXPECT_EQ(Dark(d, hidden, number), 0) << std::hex << flags;
        delete hidden;
    }
}

TEST(PageDecorations, AFrameKeepsItsTextThroughItsRecord)
{
    Decorated d;
    esFrameTable* header = d.Frame(1, u"Kept");
    const std::vector<BYTE> stored = estest::StoreBytes(*header, nullptr);
    esFrameTable copy;
    zMemory block;
    block.Write(stored.data(), (UINT)stored.size());
    zArchive ar(&block, 1);
    copy.Serialize(ar, nullptr, 0);
    ASSERT_NE(copy.GetCell(), nullptr);
    EXPECT_EQ(copy.GetCell()->GetFirst()->length(), 4);
    EXPECT_TRUE(copy.GetCell()->GetFirst()->isKindOf(esPara::ID())) << "a frame's lines are paragraphs";
    EXPECT_EQ(copy.IsEqual(header, nullptr), 1);
}

TEST(PageDecorations, ThumbnailsPutThePaperAtTheOriginWithItsFills)
{
    Decorated d;
    esStyleSheet* sheet = d.sheet();
    const WORD red = (WORD)sheet->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(0xFFFF0000, 255)));
    const WORD blue = (WORD)sheet->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(0xFF0000FF, 255)));
    esMstPage* m = d.master();
    m->GetBkPage(0)->SetFillStyle(red, 0);
    // A4 at a hundredth of its size: 840 x 1188 units on 84 x 118 pixels... at 0.1 pixel a unit.
    testsupport::DibSurface surface(100, 130);
    surface.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(surface.dc(), 1.0f, 1.0f, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, sheet, 0.001f, 0.001f);
        render.SetPageNumber(1, 1);
        EXPECT_EQ(m->DrawThumbnails(&render, nullptr), 0);
    }
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(1, 1), 0xFFFF0000, 8)) << std::hex << surface.Pixel(1, 1);
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(82, 116), 0xFFFF0000, 8));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(95, 125), 0xFFFFFFFF, 8)) << "outside the paper";

    // The format page's own fill covers the whole paper.
    d.fmt->SetFillStyle(blue, 0);
    surface.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(surface.dc(), 1.0f, 1.0f, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, sheet, 0.001f, 0.001f);
        render.SetPageNumber(1, 1);
        EXPECT_EQ(d.fmt->DrawThumbnails(&render, nullptr), 0);
    }
    surface.SavePng(testsupport::OutputDir() + "/format_thumbnail.png");
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(1, 1), 0xFF0000FF, 8)) << std::hex << surface.Pixel(1, 1);
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(42, 60), 0xFF0000FF, 8));
}

TEST(PageDecorations, TheSheetNumberIsPrintedOnlyOnNUpSheetsWithNumbersOn)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esPrintLog log;
    log.SetDocument(&doc);
    log.SetPaperSize(9, 2100, 2970);
    esPageNumber* mark = doc.GetPageNumber();
    mark->m_wFlags &= (WORD)~1;
    // Two columns, one row.
    log.GetPrintInfo()->sheetLayout = (WORD)((2 << 11) | (1 << 6));
    auto darkOn = [&](WORD layout)
    {
        log.GetPrintInfo()->sheetLayout = layout;
        testsupport::DibSurface surface(840, 1188);
        surface.Fill(0xFFFFFFFF);
        {
            eg_gui::GDC gdc(surface.dc());
            // 840 pixels over the 84000 units of an A4 sheet.
            const float scale = 100.0f;
            log.PrintPageNumber(&gdc, scale, scale, POINT{0, 0}, 3, 7, doc.get_ppl()->GetPage(0)->GetMstPage());
        }
        surface.SavePng(testsupport::OutputDir() + "/sheet_number.png");
        return surface.CountDark(0, 0, 840, 1188);
    };
    EXPECT_GT(darkOn((WORD)((2 << 11) | (1 << 6))), 5);
    EXPECT_EQ(darkOn(0x0014), 0) << "one page to a sheet: no sheet number";
    mark->m_wFlags |= 1;
    EXPECT_EQ(darkOn((WORD)((2 << 11) | (1 << 6))), 0) << "numbers off";
}

TEST(OldBackgroundRecords, BackgroundsHeadersAndFootersAreReadByKind)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esMstPage* master = doc.get_ppl()->GetPage(0)->GetMstPage();
    ASSERT_EQ(master->GetBkPageInfo(), 0);
    esFrameTable frame;
    frame.Initialize(nullptr, 5000, 1200);
    const std::vector<BYTE> table = estest::StoreBytes(frame, nullptr);
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteByte(1 | 4);
        // First-page background: no canvas, fill 5, a header of the first-page kind.
        ar.WriteWord(0);
        ar.WriteWord(5);
        ar.WriteByte(1);
        ar.Write(table.data(), (UINT)table.size());
        ar.WriteInt32(-1);
        // Even-page background: fill 7, a footer of the even kind.
        ar.WriteWord(0);
        ar.WriteWord(7);
        ar.WriteByte(2);
        ar.Write(table.data(), (UINT)table.size());
        ar.WriteInt32(-1);
        ar.Close();
    }
    esPageHeader* header = nullptr;
    esPageFooter* footer = nullptr;
    {
        zArchive ar(&block, 1);
        master->ReadOldBkPage(ar, nullptr, header, footer);
    }
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(master->GetBkPageInfo(), 3);
    EXPECT_EQ(master->GetBkPage(2)->GetFillStyle(), 5);
    EXPECT_EQ(master->GetBkPage(1)->GetFillStyle(), 7);
    ASSERT_NE(header->GetTable(1), nullptr);
    EXPECT_EQ(header->GetTable(1)->GetColWidth(0), 5000) << "the stored column width came back";
    EXPECT_EQ(header->GetTable(0), nullptr);
    ASSERT_NE(footer->GetTable(2), nullptr);

    // A record cut short raises; what was made is the caller's to free.
    zMemory cut;
    cut.Write(block.GetData(), 12);
    esPageHeader* h2 = nullptr;
    esPageFooter* f2 = nullptr;
    zArchive ar(&cut, 1);
    EXPECT_ANY_THROW(master->ReadOldBkPage(ar, nullptr, h2, f2));
    delete h2;
    delete f2;
    delete header;
    delete footer;
}

TEST(PageDecorations, TheTwinLineRunsDownTheMiddleOfTheGap)
{
    Decorated d;
    esMstPage* m = d.master();
    RECT margins{4000, 4000, 4000, 4000};
    m->InitAsPaperMaster(SIZE{84000, 59400}, &margins);
    esPageStyle& style = m->GetPageStyle();
    style.m_dwFlags = (style.m_dwFlags & ~0x38u) | (3u << 3) | 4u;
    style.m_nTwinGap = 6000;
    style.m_dwLineColor = 0xFF000000;
    // Client pages of 35000 with a 6000 gap: the line at 38000, the next page from 41000.
    auto draw = [&](layouttest::LogicalCanvas& canvas)
    {
        esRender render(&canvas.dc, d.sheet());
        m->DrawTwinLine(&render);
    };
    {
        layouttest::LogicalCanvas canvas(1000, 60, 100000, 6000);
        draw(canvas);
        canvas.surface.SavePng(testsupport::OutputDir() + "/twin_line.png");
        int darkest = 255;
        for (int x = 376; x <= 384; x++) darkest = std::min(darkest, testsupport::Channel(canvas.surface.Pixel(x, 20), 8));
        EXPECT_LT(darkest, 128);
        EXPECT_EQ(canvas.surface.Pixel(350, 20), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.surface.Pixel(410, 20), 0xFFFFFFFFu);
    }
    style.m_dwLineColor = 0;
    layouttest::LogicalCanvas canvas(1000, 60, 100000, 6000);
    draw(canvas);
    for (int x = 376; x <= 384; x++) EXPECT_EQ(canvas.surface.Pixel(x, 20), 0xFFFFFFFFu) << "no colour, no line";
}

namespace
{
// The text of every glyph run under subject and its children, in order, runs joined by "|".
void SceneText(const elfSubject* s, std::u16string& out)
{
    for (int i = 0; i < s->GetCount(); i++)
        if (auto* run = dynamic_cast<const elfTextLine*>(s->GetAt(i)))
        {
            out += std::u16string(run->GetGlyphs().begin(), run->GetGlyphs().end());
            out += u"|";
        }
    for (int i = 0; i < s->GetChildCount(); i++) SceneText(s->GetChild(i), out);
}
} // namespace

TEST(PageDecorations, HeaderAndFooterLoadIntoThePlaySceneWithTheirText)
{
    Decorated d;
    esFrameTable* header = d.Frame(1, u"HEAD");
    d.Frame(0, u"FOOT");
    d.page->SetModifiedFlags(0);
    d.doc.get_ppl()->RecalcLayoutPages();
    elfPage scene(d.doc.get_ppl());
    scene.SetPPage(0);
    d.doc.get_ppl()->LoadElfPage(&scene, 0);
    ASSERT_EQ(scene.GetForegroundCount(), 1);
    std::u16string text;
    SceneText(scene.GetForeground(0), text);
    EXPECT_EQ(text, u"HEAD|FOOT|") << "the header, then the footer";
    // Placed as drawn: the header above the client area.
    EXPECT_EQ(header->m_nY, -header->m_nHeight - d.master()->GetHeaderDistance());
    EXPECT_EQ(scene.GetLoadRect().right, d.doc.get_ppl()->GetPaper(0)->rcPaper.right) << "the clip comes back";

    // A page showing no header (the first page's own kind left out) loads none.
    esPageHeader* own = d.page->GetOwnHeader();
    own->Create(1, d.sheet(), nullptr);
    d.page->SetModifiedFlags(0);
    d.doc.get_ppl()->RecalcLayoutPages();
    elfPage again(d.doc.get_ppl());
    again.SetPPage(0);
    d.doc.get_ppl()->LoadElfPage(&again, 0);
    text.clear();
    SceneText(again.GetForeground(0), text);
    EXPECT_EQ(text, u"FOOT|") << "the empty first-page header stands in for the odd one";
}
