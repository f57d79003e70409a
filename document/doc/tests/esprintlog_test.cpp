/*
 * Exercises the print settings held by esPrintLog: their stored form, the page ranges parsed from
 * typed text, the division of a sheet into cells, and the small schematic drawn of it. Lengths in
 * the settings are tenths of a millimetre, and the geometry results are 40 times that, so a 2100
 * wide sheet measures 84000. Tests that need pages get the log from a PrintDoc's document, while
 * the others use a bare log. Messages and label drawing go through a host object, which must exist
 * before the call whose output it records.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/esobject_fixture.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// Copies the zero-terminated list together with its terminator, so a null list gives an empty
// vector and a list without entries would give {0}. That difference lets a refused text be
// compared with an empty expectation.
std::vector<DWORD> Ranges(const DWORD* list)
{
    std::vector<DWORD> out;
    if (!list)
        return out;
    for (; *list; list++)
        out.push_back(*list);
    out.push_back(0);
    return out;
}

// Packs a range as the log stores it, first page in the high word and last in the low word: R(5,
// 8) is 0x00050008. A single page has both halves equal, so no valid entry is 0 and 0 can end the
// list.
DWORD R(int first, int last)
{
    return ((DWORD)first << 16) | (DWORD)last;
}

// A document of n one-page text pages.
struct PrintDoc
{
    explicit PrintDoc(int n) : doc(nullptr)
    {
        esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
        for (int i = 1; i < n; i++)
        {
            esTextPage* page = new esTextPage();
            // The added pages take the first page's format, so they share its master. The layout
            // is recalculated once, after the last page is in the list; page lookups by number
            // depend on it.
            page->SetFmtPage(first->GetFmtPageIndex(), 0);
            doc.get_ppl()->Add(page);
        }
        doc.get_ppl()->RecalcLayoutPages();
    }
    esDocument doc;
    esPrintLog* log() { return doc.GetPrintLog(); }
};
} // namespace

TEST(PrintLog, DefaultSettingsAreTheTwentyFourStoredBytesAndReadBack)
{
    esPrintLog log;
    zMemory block;
    {
        zArchive ar(&block, 0);
        log.Serialize(ar);
        ar.Close();
    }
    // Words are stored low byte first: 0x34, 0x08 is 0x0834 = 2100 and 0x9A, 0x0B is 2970, the
    // sheet size. Then come 50 for both gaps, 150 for the left and right margins and 200 for top
    // and bottom.
    const std::vector<BYTE> expected = {0x14, 0x00, 0x24, 0x00, 0x09, 0x00, 0x00, 0x00, 0x34, 0x08, 0x9A, 0x0B,
                                        0x32, 0x00, 0x32, 0x00, 0x96, 0x00, 0x96, 0x00, 0xC8, 0x00, 0xC8, 0x00};
    ASSERT_EQ(std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength()), expected);

    esPrintLog back;
    // Two fields are moved off their defaults before reading. Without this, a Serialize that read
    // nothing would still pass the comparison below.
    back.GetPrintInfo()->paperSize = 256;
    back.GetPrintInfo()->marginBottom = 1;
    zMemory in;
    in.CopyFrom(expected.data(), (unsigned)expected.size());
    zArchive reader(&in, 1);
    back.Serialize(reader);
    EXPECT_EQ(0, memcmp(back.GetPrintInfo(), log.GetPrintInfo(), sizeof(tag_EPPRINTINFO)));
}

TEST(PrintLog, RangeTextsParseOrAreRejectedWithTheOffendingPiece)
{
    estest::Host host;
    host.strings.push_back({3240, u"Not a page range: "});
    struct Case
    {
        const char16_t* text;
        std::vector<DWORD> list; // empty: rejected
        const char16_t* shown;   // the piece named in the message, or null for silence
    };
    // With limits 1 to 20, text after a complete number may be ignored ("3x") and a trailing comma
    // is allowed, but an empty piece between commas refuses the whole text. A refusal names just
    // the faulty piece, which is empty for "1,,2". An entirely empty text is refused without a
    // message.
    const Case cases[] = {
        {u"1,3,5-8", {R(1, 1), R(3, 3), R(5, 8), 0}, nullptr},
        {u" 2 - 4 ", {R(2, 4), 0}, nullptr},
        {u"3x", {R(3, 3), 0}, nullptr},
        {u"4,", {R(4, 4), 0}, nullptr},
        {u"8-5", {}, u"8-5"},
        {u"5-", {}, u"5-"},
        {u"-3", {}, u"-3"},
        {u"123456", {}, u"123456"},
        {u"1-40000", {}, u"1-40000"},
        {u"1,,2", {}, u""},
        {u"0", {}, u"0"},
        {u"x", {}, u"x"},
        {u"25", {}, u"25"},
        {u"", {}, nullptr},
    };
    for (const Case& c : cases)
    {
        // Messages pile up in the host, so they are cleared for each case; otherwise the size
        // check would count those of earlier refusals.
        host.shown.clear();
        esPageRanges list = esPrintLog::GetPageRange(c.text, 1, 20);
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(Ranges(list.get()), c.list);
        if (c.shown)
        {
            ASSERT_EQ(host.shown.size(), 1u);
            EXPECT_EQ(host.shown[0].first, std::u16string(u"Not a page range: ") + c.shown);
            EXPECT_EQ(host.shown[0].second, 64u);
        }
        else
            EXPECT_TRUE(host.shown.empty());
    }

    esPrintLog log;
    EXPECT_EQ(log.SetPageRange(u"2-3", 1, 9), 1);
    EXPECT_EQ(Ranges(log.GetPageRanges()), (std::vector<DWORD>{R(2, 3), 0}));
    // The earlier list 2-3 must go when a new text is refused, or the old pages would be printed.
    // A null text is different: it is accepted with 1 and also leaves no list.
    EXPECT_EQ(log.SetPageRange(u"9-2", 1, 9), 0);
    EXPECT_EQ(log.GetPageRanges(), nullptr) << "a refused text leaves no list";
    EXPECT_EQ(log.SetPageRange(nullptr, 1, 9), 1);
    EXPECT_EQ(log.GetPageRanges(), nullptr);
}

// An input method in full-width mode types its own commas and hyphen: they separate and join
// as the ASCII ones do, instead of cutting the text at the first number without a word.
TEST(PrintLog, FullWidthCommasAndHyphensOfAnInputMethodReadAsTheAsciiOnes)
{
    estest::Host host;
    host.strings.push_back({3240, u"Not a page range: "});
    struct Case
    {
        const char16_t* text;
        std::vector<DWORD> list;
    };
    const Case cases[] = {
        {u"1\uFF0C3", {R(1, 1), R(3, 3), 0}},                   // full-width comma
        {u"1-3\uFF0C5", {R(1, 3), R(5, 5), 0}},                 // after a range
        {u"2\u30014 \uFF0C 6", {R(2, 2), R(4, 4), R(6, 6), 0}}, // ideographic comma, blanks
        {u"5\uFF0D8", {R(5, 8), 0}},                            // full-width hyphen
        {u"1\uFF0C3\uFF0D4", {R(1, 1), R(3, 4), 0}},
    };
    for (const Case& c : cases)
    {
        esPageRanges list = esPrintLog::GetPageRange(c.text, 1, 20);
        EXPECT_EQ(Ranges(list.get()), c.list) << testing::PrintToString(std::u16string(c.text));
    }
    // Nothing was cleared inside the loop, so this covers all the cases at once. It also makes the
    // count of one below belong to the reversed range alone.
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(esPrintLog::GetPageRange(u"8\uFF0D5", 1, 20), nullptr) << "a reversed range is refused alike";
    ASSERT_EQ(host.shown.size(), 1u);
    // The message repeats the piece as typed, with its full-width hyphen, not a version converted
    // to ASCII.
    EXPECT_EQ(host.shown[0].first, u"Not a page range: 8\uFF0D5");
}

TEST(PrintLog, CheckPageRangeFallsBackToTheCurrentPage)
{
    esPrintLog log;
    log.SetPageRange(u"2-9", 1, 20);
    // The arguments are the first page, the last page and the current page. The list 2-9 runs past
    // 5, so it is replaced as a whole by page 3, not clipped to 2-5.
    log.CheckPageRange(1, 5, 3);
    EXPECT_EQ(Ranges(log.GetPageRanges()), (std::vector<DWORD>{R(3, 3), 0}));
    log.SetPageRange(u"1,4-5", 1, 20);
    // Page 2 is not in the list 1,4-5, yet the list stays: what counts is that its ranges lie
    // within 1 to 5, not that they contain the current page.
    log.CheckPageRange(1, 5, 2);
    EXPECT_EQ(Ranges(log.GetPageRanges()), (std::vector<DWORD>{R(1, 1), R(4, 5), 0})) << "a list inside stays";

    log.SetDefaultPageRange(1, 7);
    EXPECT_EQ(log.GetRangeText(), zwstr(u"1-7"));
    EXPECT_EQ(Ranges(log.GetPageRanges()), (std::vector<DWORD>{R(1, 7), 0}));
    EXPECT_EQ(log.GetPrintInfo()->printOptions & 0x7E0, 0x20) << "all pages, every side, forward, collated";

    esPrintLog copy(log);
    // The addresses are compared because equal contents alone could not tell a separate list from
    // a shared one.
    EXPECT_NE(copy.GetPageRanges(), log.GetPageRanges()) << "the copy has its own list";
    EXPECT_EQ(Ranges(copy.GetPageRanges()), Ranges(log.GetPageRanges()));
}

TEST(PrintLog, RangeMembershipFollowsTheListAndTheSubset)
{
    PrintDoc d(4);
    esPrintLog* log = d.log();
    // The first argument counts from 0 while range texts count from 1, so index 0 is page 1. With
    // the list 2-3, index 2 is page 3 and is in, and index 0 is out.
    EXPECT_EQ(log->InPrintRange(0, 1), 1) << "without a list only P page 1";
    EXPECT_EQ(log->InPrintRange(1, 0), 0);
    EXPECT_EQ(log->InPrintRange(-1, 1), 0);
    EXPECT_EQ(log->InPrintRange(9, 1), 0) << "a G page beyond the layout";
    log->SetPageRange(u"2-3", 1, 4);
    EXPECT_EQ(log->InPrintRange(0, 1), 0);
    EXPECT_EQ(log->InPrintRange(2, 1), 1);
    EXPECT_EQ(log->InPrintRange(2, 255), 1) << "subset 0 admits an unset side";
    // Bits 8 and 9 of the print options hold the subset. Subset 1 admits side 1 and subset 2
    // admits side 0; a side of 255 is unset and fails subset 2, though subset 0 let it through
    // above. Subset 3 gives the same answers as 1 here.
    const struct
    {
        WORD subset;
        BYTE side;
        int in;
    } sides[] = {{1, 1, 1}, {1, 0, 0}, {2, 0, 1}, {2, 1, 0}, {2, 255, 0}, {3, 1, 1}, {3, 0, 0}};
    for (const auto& s : sides)
    {
        log->GetPrintInfo()->printOptions = (WORD)((log->GetPrintInfo()->printOptions & ~0x300) | (s.subset << 8));
        // Index 1 is page 2, which lies inside the list 2-3, so the subset alone decides the
        // answer.
        EXPECT_EQ(log->InPrintRange(1, s.side), s.in) << "subset " << s.subset << " side " << (int)s.side;
    }
}

TEST(PrintLog, CellGeometryOfAnA4SheetTwoByOne)
{
    esPrintLog log;
    log.SetPaperSize(9, 2100, 2970);
    // Columns start at bit 11 and rows at bit 6 of the layout word, so two by one is 0x1000 |
    // 0x40. The low bits stay 0 for the orientation and placement.
    log.GetPrintInfo()->sheetLayout = (WORD)((2 << 11) | (1 << 6)); // portrait, top left
    log.GetPrintInfo()->printOptions = 0;
    int cols, rows;
    log.GetColsAndRows(cols, rows);
    ASSERT_EQ(cols, 2);
    ASSERT_EQ(rows, 1);
    EXPECT_EQ(log.GetNumberOfPagesInPaper(), 2);
    float x0 = -1, y0 = -1, w, h, sx, sy;
    // The left margin of 150 gives 6000 and the top margin of 200 gives 8000. The column step is
    // the cell width plus the gap, 35000 + 2000 = 37000. A single row has no gap to subtract, so
    // its height is 118800 - 2 * 8000 = 102800.
    ASSERT_EQ(log.GetLeadings(2, 1, SIZE{84000, 118800}, x0, y0, w, h, sx, sy, 0, 1), 1);
    EXPECT_FLOAT_EQ(x0, 6000);
    EXPECT_FLOAT_EQ(y0, 8000);
    EXPECT_FLOAT_EQ(w, 35000) << "(84000 - 12000 - 2000) / 2";
    EXPECT_FLOAT_EQ(sx, 37000);
    EXPECT_FLOAT_EQ(h, 102800) << "the page is not stretched past the cell";

    // Both are set back to -1 so that the check on x0 shows a refused division leaving the
    // caller's value untouched.
    x0 = y0 = -1;
    EXPECT_EQ(log.GetLeadings(2, 1, SIZE{0, 0}, x0, y0, w, h, sx, sy, 0, 1), 0) << "no page size: no division";
    EXPECT_EQ(x0, -1);
    // A gap of 40000 is 1600000 in result units, far more than the 84000 of the sheet, so no width
    // remains for the cells.
    log.GetPrintInfo()->gapX = 40000;
    EXPECT_EQ(log.GetLeadings(2, 1, SIZE{84000, 118800}, x0, y0, w, h, sx, sy, 0, 1), 0) << "cells too small";
}

TEST(PrintLog, LandscapeMarginsTurnAQuarterAndTheMirroredGutterSwapsOnEvenSheets)
{
    // Deriving from the log lets the test call GetPageRect from a member. The margins can then be
    // checked on the plain page rectangle, before any division into cells.
    class Probe : public esPrintLog
    {
    public:
        RECT Area(int landscape, int sheet)
        {
            RECT r;
            GetPageRect(&r, 1, 1, landscape, sheet);
            return r;
        }
    };
    Probe log;
    log.SetPaperSize(9, 2970, 2100);
    const RECT turned = log.Area(1, 1);
    // left 15, right 15, top 20, bottom 20 mm become left 20, top 15, right 20, bottom 15 mm.
    EXPECT_EQ(turned.left, 8000);
    EXPECT_EQ(turned.top, 6000);
    EXPECT_EQ(2970 * 40 - turned.right, 8000);
    EXPECT_EQ(2100 * 40 - turned.bottom, 6000);

    // The right margin is made different from the left one, since a swap of equal margins would
    // show nothing beyond the gutter. The odd sheet gets 150 + 100 on the left and 50 on the
    // right, and the even sheet the reverse.
    log.GetPrintInfo()->gutter = 100;
    log.GetPrintInfo()->marginRight = 50;
    log.GetPrintInfo()->printOptions |= 2;
    const RECT odd = log.Area(0, 1), even = log.Area(0, 2);
    EXPECT_EQ(odd.left, (150 + 100) * 40);
    EXPECT_EQ(2970 * 40 - odd.right, 50 * 40);
    EXPECT_EQ(even.left, 50 * 40);
    EXPECT_EQ(2970 * 40 - even.right, (150 + 100) * 40);
}

TEST(PrintLog, OrientationAndTheOldSettingsBlock)
{
    PrintDoc d(1);
    esMstPage* master = d.doc.get_ppl()->GetFirstPage()->GetMstPage();
    ASSERT_NE(master, nullptr);
    esPrintLog* log = d.log();
    // The two low bits of the layout select the orientation: 0 follows the master (0x14), 2 forces
    // landscape (0x16) and 1 forces portrait (0x15).
    log->GetPrintInfo()->sheetLayout = 0x14;
    EXPECT_EQ(log->GetOrientation(master), master->IsLandscape());
    log->GetPrintInfo()->sheetLayout = 0x16;
    EXPECT_EQ(log->GetOrientation(master), 1);
    log->GetPrintInfo()->sheetLayout = 0x15;
    EXPECT_EQ(log->GetOrientation(master), 0);

    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteWord(11);
        for (int i = 0; i < 2; i++)
            ar.WriteInt32(7);
        ar.WriteWord(3);
        for (int i = 0; i < 4; i++)
            ar.WriteInt32(5);
        // A marker behind the old block of 2 + 8 + 2 + 16 = 28 bytes. Reading it back intact
        // afterwards shows that the reader took neither too few bytes nor too many.
        ar.WriteWord(0xABCD);
        ar.Close();
    }
    EXPECT_EQ(block.GetLength(), 30u);
    zArchive in(&block, 1);
    log->ReadForOldVersion(in);
    EXPECT_EQ(log->GetPrintInfo()->paperSize, 11);
    EXPECT_EQ(log->GetPrintInfo()->sheetLayout, 0x14) << "orientation back to the master's";
    EXPECT_EQ(in.ReadWord(), 0xABCD) << "exactly 28 bytes read";
}

namespace
{
// A host that keeps the label the schematic asks it to draw.
struct LabelHost : estest::Host
{
    // Records the request and paints nothing, so no label pixels disturb the colour counts taken
    // from the surface.
    void DrawSingleText(GDC*, const WCHAR* text, RECT*, UINT format, DWORD colour) override
    {
        labels.push_back(std::u16string(text));
        colours.push_back(colour);
        formats.push_back(format);
    }
    std::vector<std::u16string> labels;
    std::vector<DWORD> colours;
    std::vector<UINT> formats;
};

DWORD Rgb(const testsupport::DibSurface& s, int x, int y)
{
    // Drops the alpha byte, so the result compares with plain 0xRRGGBB values; Count is given
    // colours with their alpha instead.
    return s.Pixel(x, y) & 0xFFFFFF;
}

// COLORREF to the surface's 0xRRGGBB.
DWORD SurfaceColour(COLORREF c)
{
    // COLORREF keeps red in the low byte, so red and blue trade places and green stays: 0x0000FF
    // becomes 0xFF0000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
} // namespace

TEST(PrintLog, TheSchematicShowsTheSheetItsLetteredCellsAndTheScale)
{
    LabelHost host;
    host.strings.push_back({3229, u"%d%% x %d%%"});
    PrintDoc d(1);
    esPrintLog* log = d.log();
    log->SetMasterPage(d.doc.get_ppl()->GetFirstPage()->GetMstPage());
    const SIZE master = log->GetMasterPage()->GetPaperSize();
    // Dividing the master's size by 40 turns it into the tenths that SetPaperSize takes. Sheet and
    // page are then equal in size, which is what makes the scale read 100% later on.
    log->SetPaperSize(9, master.cx / 40, master.cy / 40);
    const DWORD shadow = SurfaceColour(GetSysColor(COLOR_BTNSHADOW));
    struct Case
    {
        const char* name;
        WORD cols, rows, options;
        DWORD middle; // in the middle: a cell, the gap between cells, or between two sheets
    };
    const Case cases[] = {
        {"single", 0, 0, 0, 0xFFFFFF},
        {"two-up", 2, 1, 0, 0xEBEBEB},
        {"facing", 2, 2, 2, SurfaceColour(GetSysColor(COLOR_BTNSHADOW))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log->GetPrintInfo()->sheetLayout = (WORD)((c.cols << 11) | (c.rows << 6) | 0x14);
        log->GetPrintInfo()->printOptions = (WORD)(0x24 | c.options);
        host.labels.clear();
        host.colours.clear();
        testsupport::DibSurface surface(240, 200);
        // Green is none of the colours looked for below, so a green pixel is one the drawing left
        // alone.
        surface.Fill(0xFF00FF00);
        GDC dc(surface.dc());
        RECT rect = {20, 10, 220, 190};
        log->Draw(&dc, &rect, 20, 1);
        surface.SavePng(testsupport::OutputDir() + "/printlog_schematic_" + c.name + ".png");

        EXPECT_EQ(Rgb(surface, 5, 5), 0x00FF00u) << "nothing outside rect";
        EXPECT_EQ(Rgb(surface, 22, 12), shadow) << "framed: the shadow colour";
        ASSERT_EQ(host.labels.size(), 1u);
        EXPECT_EQ(host.formats[0], (UINT)(DT_CENTER | DT_VCENTER));
        EXPECT_EQ(host.colours[0], 0xFFFFFFu);
        // Sheet faces (0xEBEBEB), white cells and shadow-coloured letters on each sheet.
        EXPECT_GT(surface.Count(0xFFFFFFFF, 20, 10, 220, 170), 1000);
        EXPECT_GT(surface.Count(0xFF000000 | shadow, 40, 20, 200, 160), 20) << "letters";
        if (c.cols)
        {
            EXPECT_GT(surface.Count(0xFFEBEBEB, 20, 10, 220, 170), 100) << "margins and gaps";
        }
        // (120, 90) is the centre of the area from 20 to 220 and 10 to 170 counted above. With one
        // page it falls in a white cell, with two columns in the gap between them, and with facing
        // sheets on the background between the sheets.
        EXPECT_EQ(Rgb(surface, 120, 90), c.middle);
    }
    {
        // Landscape with repeat: wide cells that all show an "A".
        log->GetPrintInfo()->sheetLayout = (WORD)((2 << 11) | (2 << 6) | 0x14 | 2);
        // Bit 0x1000 is the repeat option, and the 2 added to the layout above forces landscape
        // whatever the master's orientation.
        log->GetPrintInfo()->printOptions = 0x24 | 0x1000;
        testsupport::DibSurface surface(240, 200);
        GDC dc(surface.dc());
        RECT rect = {0, 0, 240, 200};
        log->Draw(&dc, &rect, 20, 1);
        surface.SavePng(testsupport::OutputDir() + "/printlog_schematic_landscape.png");
        EXPECT_GT(surface.Count(0xFFFFFFFF, 10, 5, 230, 180), 1000) << "cells";
        EXPECT_GT(surface.Count(0xFF000000 | shadow, 10, 20, 230, 170), 40) << "letters";
    }
    const std::u16string single = u"100% x 100%";
    log->GetPrintInfo()->sheetLayout = 0x14;
    log->GetPrintInfo()->printOptions = 0x24;
    host.labels.clear();
    host.colours.clear();
    testsupport::DibSurface surface(200, 200);
    GDC dc(surface.dc());
    RECT rect = {0, 0, 200, 200};
    log->Draw(&dc, &rect, 20, 1);
    ASSERT_EQ(host.labels.size(), 1u);
    EXPECT_EQ(host.labels[0], single);

    // A smaller sheet shrinks the single page: the label turns red.
    log->SetPaperSize(11, master.cx / 80, master.cy / 80);
    host.labels.clear();
    host.colours.clear();
    log->Draw(&dc, &rect, 20, 1);
    ASSERT_EQ(host.labels.size(), 1u);
    EXPECT_EQ(host.labels[0], std::u16string(u"50% x 50%"));
    // The label colour is a COLORREF, so 0x0000FF is red. Half the width and height give the 50%
    // on both axes.
    EXPECT_EQ(host.colours[0], 0x0000FFu);

    // Without a master there are no cells: the scale reads 0 and the sheet stays blank.
    log->SetMasterPage(nullptr);
    host.labels.clear();
    // The surface still holds the white cells of the earlier drawings; without this fill the count
    // of zero white pixels would fail.
    surface.Fill(0xFF00FF00);
    log->Draw(&dc, &rect, 0, 0);
    ASSERT_EQ(host.labels.size(), 1u);
    EXPECT_EQ(host.labels[0], std::u16string(u"0% x 0%"));
    EXPECT_EQ(surface.Count(0xFFFFFFFF, 0, 0, 200, 200), 0);
    EXPECT_GT(surface.Count(0xFFEBEBEB, 0, 0, 200, 200), 1000);
}
