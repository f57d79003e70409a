// Mini documents: their sample files (read whole, refused when missing or damaged without
// harm), their plain text and their drawing scaled into a rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include <gdiplus.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/doc/esminidoc.h"
#include "document/layout/eslayoutinfo.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/testing/minidoc_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
using minidoctest::FillDoc;
using minidoctest::Plain;

// The sample file of the document's content in the current form.
std::string SampleBytes(esMiniDoc& doc)
{
    return minidoctest::PassBytes(doc, 1,
                                  [&](zArchive& ar, esStyleSheet* sheet)
                                  {
                                      doc.GetMainTable()->CollectStyles(sheet, 255);
                                      ar.WriteDWord(sheet->version());
                                      ar.WriteDWord(7);
                                      sheet->SerializeStyles(ar, sheet->version());
                                      sheet->Serialize(ar, 0xFFFF);
                                      doc.GetMainTable()->Serialize(ar, sheet, 0);
                                  });
}

int Paragraphs(esMiniDoc& doc)
{
    int n = 0;
    for (esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        ++n;
    return n;
}
} // namespace

TEST(MiniDocSample, AWrittenSampleReadsBackWithItsModeAndParagraphs)
{
    esMiniDoc source;
    FillDoc(source, {u"First", u"Second paragraph", u"Third"});
    testsupport::TempDir dir;
    dir.Write("unita.dt", SampleBytes(source));

    esMiniDoc doc;
    doc.Initialize(50000, 2000, 0);
    ASSERT_EQ(doc.Load((const WCHAR*)dir.Path("unita.dt").c_str()), 1);
    EXPECT_EQ(doc.GetMode(), 7u);
    EXPECT_EQ(Paragraphs(doc), 3);
    EXPECT_EQ(Plain(doc), u"First Second paragraph Third");
    // Read and laid out: the table is as tall as its three lines.
    EXPECT_FALSE(doc.GetMainTable()->IsModified());
    EXPECT_GT(doc.GetDocRect().Height(), 1000);
}

TEST(MiniDocSample, AMissingOrDamagedFileAnswersZeroAndLeavesAnEmptyDocument)
{
    esMiniDoc source;
    FillDoc(source, {u"First", u"Second", u"Third"});
    const std::string bytes = SampleBytes(source);
    testsupport::TempDir dir;
    // Cut at several places, and garbage after a good version: each a damaged file.
    dir.Write("short.dt", bytes.substr(0, bytes.size() / 2));
    dir.Write("header.dt", bytes.substr(0, 6));
    dir.Write("garbage.dt", bytes.substr(0, 8) + std::string(200, '\xEE'));
    for (const char* name : {"missing.dt", "short.dt", "header.dt", "garbage.dt"})
    {
        esMiniDoc doc;
        doc.Initialize(50000, 2000, 0);
        EXPECT_EQ(doc.Load((const WCHAR*)dir.Path(name).c_str()), 0) << name;
        // At most the one empty paragraph the table starts with: nothing half-read.
        EXPECT_LE(Paragraphs(doc), 1) << name;
        EXPECT_EQ(Plain(doc), u"unchanged") << name;
        doc.RecalcLayout();
    }
    esMiniDoc none;
    EXPECT_EQ(none.Load(nullptr), 0);
}

TEST(MiniDocText, RunsOfSpacesAndControlsBecomeOneSpace)
{
    esMiniDoc doc;
    FillDoc(doc, {u"a  b", u"\tc"});
    EXPECT_EQ(Plain(doc), u"a b c");
    esMiniDoc words;
    FillDoc(words, {u"one", u"two"});
    EXPECT_EQ(Plain(words), u"one two") << "paragraphs do not run into each other";

    esMiniDoc blank;
    FillDoc(blank, {u"  ", u"\t"});
    EXPECT_EQ(Plain(blank), u"unchanged") << "whitespace only leaves the text alone";
    zwstr text;
    EXPECT_EQ(blank.GetPlainText(text), 0);

    esMiniDoc trailing;
    FillDoc(trailing, {u" x ", u""});
    EXPECT_EQ(Plain(trailing), u"x ") << "no space at the start, a final one kept";
}

TEST(MiniDocLayout, InitializeWithTheFlagClearsTheFourMargins)
{
    esMiniDoc doc;
    doc.Initialize(50000, 2000, 0);
    EXPECT_EQ(doc.GetMainTable()->m_wLeftMargin, 400);
    EXPECT_EQ(doc.GetMainTable()->GetFirstCell()->m_wStyle, 0);
    doc.Initialize(50000, 2000, 1);
    esMiniMainTable* t = doc.GetMainTable();
    EXPECT_EQ(t->m_wLeftMargin + t->m_wTopMargin + t->m_wRightMargin + t->m_wBottomMargin, 0);
    EXPECT_EQ(doc.GetDocRect().Width(), 50000);
}

// The table is scaled to the rectangle's width, or to the minimum scale when that is larger:
// a rectangle a fortieth of the table's width with minimum scale 500 draws at twice the size.
TEST(MiniDocDraw, TheTableFitsTheRectangleUnlessTheMinimumScaleIsLarger)
{
    esMiniDoc doc;
    FillDoc(doc, {u"Wide sample text that runs on over more than one line of the table, so that its "
                  u"ink reaches close to the right edge of the text area of the table."});
    const int width = 50000 / 40;
    struct Case
    {
        int minScale;
        int inkRightAtLeast, inkRightAtMost;
    } const cases[] = {
        {0, width / 2, width},
        {500, width + width / 2, 2 * width},
        {100, width / 2, width}, // smaller than the fitting scale: no effect
    };
    for (const Case& c : cases)
    {
        testsupport::DibSurface s(2 * width + 40, 300);
        s.Fill(0xFFFFFFFF);
        RECT rect{0, 0, width, 300};
        {
            eg_gui::GDC gdc(s.dc());
            doc.DrawMTG(&gdc, &rect, c.minScale, nullptr);
            gdc.Detach();
        }
        int right = -1;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if ((s.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) right = std::max(right, x);
        EXPECT_GE(right, c.inkRightAtLeast) << c.minScale;
        EXPECT_LE(right, c.inkRightAtMost) << c.minScale;
    }
    // Without a rectangle nothing is drawn.
    testsupport::DibSurface s(64, 64);
    s.Fill(0xFFFFFFFF);
    eg_gui::GDC gdc(s.dc());
    doc.DrawMTG(&gdc, nullptr, 0, nullptr);
    gdc.Detach();
    EXPECT_EQ(s.CountNot(0xFFFFFFFF), 0);
}

// The cell's content written by GetDocData reads back through SetDocData: kind, version, then the
// sheet and the lines.
TEST(MiniDocData, TheFirstCellsContentRoundTrips)
{
    esMiniDoc source;
    FillDoc(source, {u"Question one", u"Answer"});
    zMemory block;
    {
        zArchive ar(&block, 0);
        EXPECT_EQ(source.GetDocData(ar), 1);
        ar.Close();
    }
    esMiniDoc target;
    FillDoc(target, {u"old"});
    zArchive in(&block, 1);
    const BYTE kind = in.ReadByte();
    EXPECT_EQ(kind & 0x3F, 5);
    const DWORD version = in.ReadDWord();
    target.SetDocData(in, kind, version);
    EXPECT_EQ(Plain(target), u"Question one Answer");
}

// Exam content for a preview: blank paragraphs right after a blank one go, and so does a blank
// last one; the kept paragraphs take the preview's style, and the background becomes 0.
TEST(MiniDocData, AnExamPreviewDropsRepeatedAndTrailingBlankParagraphs)
{
    esMiniDoc source;
    FillDoc(source, {u"first", u"", u"", u"second", u""});
    esStyleSheet* sheet = source.GetStyleSheet();
    zMemory block;
    ASSERT_TRUE(sheet->BeginSerilize(5, esStyleSheet::kCurrentVersion));
    {
        zArchive ar(&block, 0);
        sheet->Serialize(ar, 0xFFFF);
        ar.WriteWord(5);
        for (esTextLine* l = source.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
            static_cast<esPara*>(l)->SerializeExam(ar, sheet);
        ar.Close();
    }
    sheet->EndSerilize();

    esMiniDoc preview;
    FillDoc(preview, {u"old"});
    zArchive in(&block, 1);
    preview.SetExamForPreview(in, esStyleSheet::kCurrentVersion, 1200);
    EXPECT_EQ(Paragraphs(preview), 3) << "first, one blank, second";
    EXPECT_EQ(Plain(preview), u"first second");
    auto* first = static_cast<esPara*>(preview.GetMainTable()->GetFirstCell()->GetFirst());
    EXPECT_EQ(first->GetStyleIdx(), 25);
    EXPECT_EQ(first->GetLeadingValue(), 125);
    EXPECT_EQ(preview.GetMainTable()->m_dwBackColor, 0u);
}

// A bitmap of the table: 32-bit RGB on a background colour, ARGB without one; the two metafile
// forms are made.
TEST(MiniDocDraw, ABitmapHasAnAlphaChannelOnlyWithoutABackground)
{
    for (DWORD back : {0xFF02u, 0u})
    {
        esMiniDoc doc(back);
        FillDoc(doc, {u"Bitmap"});
        std::unique_ptr<Gdiplus::Bitmap> bitmap(doc.MakeBitmap(96, 0, 0, 0, 0, 0, 1));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetPixelFormat(), back ? Gdiplus::PixelFormat32bppRGB : Gdiplus::PixelFormat32bppARGB);
        // 125 mm and the margins at 96 dpi.
        EXPECT_NEAR((int)bitmap->GetWidth(), (50000 + 800) * 96 / 10160, 2);
    }
    esMiniDoc doc;
    FillDoc(doc, {u"Picture"});
    HDC screen = ::GetDC(nullptr);
    std::unique_ptr<Gdiplus::Metafile> picture(doc.MakeMetafile(0, screen, 0, 0, 0, 0, 0));
    HENHMETAFILE handle = doc.MakeMetaFile(screen, nullptr);
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetLastStatus(), Gdiplus::Ok);
    EXPECT_NE(handle, nullptr);
    if (handle) ::DeleteEnhMetaFile(handle);
}

// The visibility flags show and hide exam paragraph kinds on the mini document's sheet: the
// count is of the paragraphs the sheet leaves visible, and a kind shown again counts again.
TEST(MiniDocExam, VisibilityFlagsCountTheParagraphsLeftVisible)
{
    // Question head, question, choice, answer, analysis, blank, and a plain paragraph that no
    // flag touches.
    const int genres[] = {15, 8, 12, 9, 10, 11, 0};
    const auto examDoc = [&](esMiniDoc& doc) {
        FillDoc(doc, {u"Head", u"Question", u"Choice", u"Answer", u"Analysis", u"Blank", u"Plain"});
        int i = 0;
        for (esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext, ++i)
        {
            ESCOMPOS compos;
            compos.set_genre(genres[i]);
            static_cast<esPara*>(l)->SetCompos(compos);
        }
    };
    struct Case
    {
        WORD flags;
        int visible;
    };
    const Case cases[] = {{0xF, 7}, {0x0, 1}, {0x1, 4}, {0x2, 2}, {0x4, 2}, {0x8, 2}, {0xE, 4}};
    for (const Case& c : cases)
    {
        esMiniDoc doc;
        examDoc(doc);
        EXPECT_EQ(doc.CheckExamVisiable(c.flags), c.visible) << "flags " << c.flags;
        EXPECT_FALSE(doc.GetMainTable()->IsModified()) << "laid out again";
    }
    // Hidden, then shown again on the same sheet.
    esMiniDoc doc;
    examDoc(doc);
    ASSERT_EQ(doc.CheckExamVisiable(0x0), 1);
    const BYTE* masks = doc.GetStyleSheet()->GetHiddens();
    EXPECT_EQ(masks[9], 0xFF);
    EXPECT_EQ(masks[0], 0) << "the plain kind keeps its mask";
    doc.CheckExamVisiable(0xF);
    for (int kind : {15, 8, 12, 9, 10, 11})
        EXPECT_EQ(masks[kind], 0) << kind;
}

// The main table's layout runs to one paper's height; one flow without pages has no limit.
TEST(MiniDocLayout, TheLayoutLimitIsOnePaperUnlessOneFlowWithoutPages)
{
    esMiniDoc doc;
    esLayoutInfo paged;
    paged.m_nPageHeight = 5;
    doc.OnBeginAdjust(&paged);
    EXPECT_EQ(paged.m_nPageHeight, 118800);
    esLayoutInfo flow;
    flow.m_dwFlags = esLayoutInfo::LAYOUT_SINGLE_FLOW;
    doc.OnBeginAdjust(&flow);
    EXPECT_EQ(flow.m_nPageHeight, 0x7FFFFFFF);
    doc.OnBeginAdjust(nullptr);
    // The table is laid out through it as before: as tall as its text.
    FillDoc(doc, std::initializer_list<std::u16string>(
                     {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"}));
    doc.RecalcLayout();
    EXPECT_LE(doc.GetDocRect().Height(), 118800);
    EXPECT_GT(doc.GetDocRect().Height(), 1000);
}
