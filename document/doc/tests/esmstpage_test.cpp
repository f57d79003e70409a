/*
 * Tests page masters and the format and background pages they carry, from plain geometry up to a
 * document saved and reopened. A master names its format pages by index into the style sheet, so
 * reading and merging depend on the sheet, which maps stored indexes to its own between
 * BeginSerilize and EndSerilize. Undo needs a master that sits under a page list, which MasterDoc
 * provides; a loose master drops its undo data. Geometry needs neither sheet nor document, so
 * those tests build bare masters with Paper and look at the rectangles.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esfillstyle.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/writingdoc_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// A4 is 210 by 297 mm, so 400 units make a millimetre and 4000 a centimetre. The margin of 8000
// used in many tests is therefore 20 mm, and 40 units are a tenth of a millimetre.
const SIZE kA4{84000, 118800};

// A master of the given paper, margins and arrangement mode.
esMstPage* Paper(SIZE size, RECT margins, int mode = 0, LONG gutter = 0)
{
    // The caller gets ownership: a test either wraps the pointer in a unique_ptr or hands the
    // master to a sheet through GetIndex.
    esMstPage* m = new esMstPage();
    m->InitAsPaperMaster(size, &margins);
    // The mode sits in bits 3 to 5 of the flags, so mode 4 is stored as 0x20 and mode 7 as 0x38.
    // Setting it with an OR works because a new master starts in mode 0; changing the mode later
    // needs those bits cleared first.
    m->GetPageStyle().m_dwFlags |= (DWORD)mode << 3;
    m->GetPageStyle().m_nGutter = gutter;
    return m;
}

RECT Fmt(const esMstPage& m, int n)
{
    // The odd starting values show whether the call wrote to the rectangle at all. In mode 7 it
    // must come back as 1, 2, 3, 4.
    RECT r{1, 2, 3, 4};
    m.GetFmtPageRect(&r, n);
    return r;
}

RECT Bk(const esMstPage& m, int n)
{
    RECT r{1, 2, 3, 4};
    m.GetBkPageRect(&r, n);
    return r;
}

bool Same(const RECT& a, const RECT& b)
{
    // RECT is a plain structure without an equality operator, so the sides are compared one by
    // one.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A document whose first page shows the simple format page of its master, which sits under the
// manager of the page list: the tree every undo record of a master needs.
struct MasterDoc
{
    // The pointer is borrowed from the document's first page and is good as long as doc lives.
    // Tests change the master through it directly when they want a change that makes no undo step.
    MasterDoc() { master = doc.get_ppl()->GetFirstPage()->GetMstPage(); }
    // Applies one bag to the master as one undo step.
    void Apply(const std::vector<std::pair<WORD, int>>& items)
    {
        // The logger is declared first and so destroyed last: the step is committed when Apply
        // returns, after SaveProp has recorded its changes. A caller can undo the whole bag with
        // one OnUnset(1).
        esUndoLogger step(&doc, 300, 0, 0);
        esPropManager bag(doc.GetStyleSheet());
        esPropGroup* group = bag.GetPropGroup(ES_PROP_MASTER, nullptr);
        for (auto& item : items)
            group->UpdateItem(item.first, item.second, 1);
        master->SaveProp(&bag, 0);
    }
    doctest::WritingDoc doc;
    esMstPage* master = nullptr;
};
} // namespace

// The rule traced for a width of 64000: 16 whole centimetres fit, 15 are kept as client, which is
// 60000, and the remaining 4000 is split into 2000 on each side. For 7999 one centimetre fits and
// none is kept, so the whole width becomes margin, 3999 and 4000. The height follows the same
// rule: 36000 holds 9, keeps 8, and leaves 2000 above and below.
TEST(MasterSetup, SlideMastersKeepWholeCentimetresOfClientCentred)
{
    // width, height -> left, right margins and client width
    struct Case
    {
        LONG cx, cy, left, right, client;
    } cases[] = {
        {64000, 36000, 2000, 2000, 60000}, // one centimetre fewer than fit, centred
        {3999, 36000, 0, 0, 3999},         // below a centimetre: all of it client
        {4000, 36000, 2000, 2000, 0},      // 4000 to 7999: all of it margin
        {7999, 36000, 3999, 4000, 0},      // the odd unit goes to the far side
    };
    for (const Case& c : cases)
    {
        esMstPage m;
        m.InitAsSlideMaster(SIZE{c.cx, c.cy}, 3);
        EXPECT_EQ(m.GetMargins().left, c.left) << c.cx;
        EXPECT_EQ(m.GetMargins().right, c.right) << c.cx;
        EXPECT_EQ(m.GetPageClientSize().cx, c.client) << c.cx;
        EXPECT_EQ(m.GetCurColorScheme(), 3);
    }
    esMstPage slide;
    slide.InitAsSlideMaster(SIZE{64000, 36000}, 0);
    EXPECT_EQ(slide.GetMargins().top, 2000);
    EXPECT_EQ(slide.GetMargins().bottom, 2000);
    EXPECT_EQ(slide.GetPageClientSize().cy, 32000);
    EXPECT_EQ(slide.IsLandscape(), 1);
    EXPECT_EQ(slide.GetHeaderDistance(), 1200);
    // Background kind 0 exists as soon as the master is set up, without being asked for through
    // GetBkPageEx, and has the master as its parent.
    EXPECT_EQ(slide.GetBkPage(0)->type(), ES_TYPE_BKPAGE_MASTER);
    EXPECT_EQ(slide.GetBkPage(0)->GetParent(), &slide);
}

// Lookups by position answer 0xFFFF for none, while a search for a scheme answers -1. Position 0
// of an empty list and position 2 of a list of two are both just past the end.
TEST(MasterSetup, ListLookupsAnswerNoneAtTheCountAndSchemesFollowTheirRules)
{
    esMstPage m;
    EXPECT_EQ(m.GetColorScheme(0), 0xFFFF);
    EXPECT_EQ(m.GetFmtPage(0), 0xFFFF);
    EXPECT_EQ(m.AddColorScheme(4), 1);
    EXPECT_EQ(m.GetCurColorScheme(), 4) << "the first scheme listed becomes current";
    EXPECT_EQ(m.AddColorScheme(4), 0) << "already listed";
    // The list is now 4, 6 with 4 still current, since adding a further scheme this way does not
    // select it.
    m.AddColorScheme(6);
    EXPECT_EQ(m.GetColorScheme(2), 0xFFFF);
    EXPECT_EQ(m.GetColorSchemeIndex(6), 1);
    EXPECT_EQ(m.FindColorScheme(9), -1);

    m.SetColorScheme(6, nullptr);
    EXPECT_EQ(m.GetCurColorScheme(), 6);
    EXPECT_EQ(m.GetColorSchemeCount(), 2) << "a listed scheme changes only the current one";
    // Scheme 9 is not listed and 6 is current at position 1, so 9 overwrites 6 and the list
    // becomes 4, 9. The count stays at two.
    m.SetColorScheme(9, nullptr);
    EXPECT_EQ(m.GetCurColorScheme(), 9);
    EXPECT_EQ(m.GetColorScheme(1), 9) << "a new scheme takes the old current scheme's place";
    EXPECT_EQ(m.GetColorScheme(0), 4);

    // A copy takes the scheme list but not the current choice: it falls back to the first scheme
    // listed, 4, though the source shows 9. It also has no index in a sheet and no format pages.
    esMstPage copy(&m);
    EXPECT_EQ(copy.GetColorSchemeCount(), 2);
    EXPECT_EQ(copy.GetCurColorScheme(), 4);
    EXPECT_EQ(copy.m_wIndex, 0xFFFF);
    EXPECT_EQ(copy.GetFmtPageCount(), 0);
}

// Kind 0 is the master's own background, 1 the one for even pages and 2 the one for the first
// page. GetBkPage falls back to kind 0 when the kind asked for is missing, GetBkPageEx creates it,
// and GetSafeBkPageType tells which kind would really be used. GetBkPageInfo adds 1 for the
// even-page background and 2 for the first-page one, so both together give 3.
TEST(MasterSetup, BackgroundKindsFallBackToTheMastersOwn)
{
    esMstPage m;
    EXPECT_EQ(m.GetBkPage(2), m.GetBkPage(0));
    EXPECT_EQ(m.GetSafeBkPageType(2), 0);
    esBkPage* first = m.GetBkPageEx(2);
    EXPECT_EQ(first->type(), ES_TYPE_BKPAGE_FIRST);
    EXPECT_EQ(m.GetBkPage(2), first);
    EXPECT_EQ(m.GetSafeBkPageType(2), 2);
    EXPECT_EQ(m.GetSafeBkPageType(1), 0);
    EXPECT_EQ(m.GetBkPageInfo(), 2);
    m.GetBkPageEx(1);
    EXPECT_EQ(m.GetBkPageInfo(), 3);
}

TEST(MasterGeometry, ClientSizesAndRectanglesFollowTheArrangement)
{
    // A4 with margins of 8000, mode 0, no gutter: the format page is the paper.
    std::unique_ptr<esMstPage> a4(Paper(kA4, {8000, 8000, 8000, 8000}));
    // Rectangles are measured from the top left corner of the client area, so the paper's left
    // edge lies at minus the left margin. Here the client is 84000 - 16000 = 68000 wide, and the
    // paper runs from -8000 to 84000 - 8000 = 76000.
    EXPECT_EQ(a4->GetPageClientSize().cx, 68000);
    EXPECT_EQ(a4->GetPageClientSize().cy, 102800);
    const RECT paper{-8000, -8000, 76000, 110800};
    EXPECT_TRUE(Same(Fmt(*a4, 1), paper));
    EXPECT_TRUE(Same(Bk(*a4, 1), paper));

    // Mirrored margins: the inside margin sits left on odd pages and right on even ones.
    std::unique_ptr<esMstPage> mirrored(Paper(kA4, {10000, 8000, 6000, 8000}, 1, 2000));
    // The gutter of 2000 is taken off the format page's width, leaving 82000 on both kinds of
    // page: -10000 to 72000 on odd ones and -6000 to 76000 on even ones.
    EXPECT_EQ(Fmt(*mirrored, 1).left, -10000);
    EXPECT_EQ(Fmt(*mirrored, 1).right, 72000);
    EXPECT_EQ(Fmt(*mirrored, 2).left, -6000);
    EXPECT_EQ(Fmt(*mirrored, 2).right, 76000);
    EXPECT_EQ(Fmt(*mirrored, -1).left, -10000) << "a negative odd number is odd";

    // Twin pages: mode 3 by parity, mode 4 by quarter.
    std::unique_ptr<esMstPage> twin(Paper(SIZE{168000, 118800}, {8000, 8000, 8000, 8000}, 3));
    // With the default twin gap of 6000, k is 73000, the client width of one of the two pages.
    // Their format pages meet in the middle of the gap, which is why 3000 appears: page 1 ends at
    // 76000, 3000 past its client, and page 2 starts at -3000.
    const LONG k = (168000 - 6000 - 16000) / 2;
    EXPECT_EQ(twin->GetPageClientSize().cx, (168000 - 16000 - 6000) / 2);
    EXPECT_EQ(Fmt(*twin, 1).left, -8000);
    EXPECT_EQ(Fmt(*twin, 1).right, 3000 + k) << "quarter 1";
    EXPECT_EQ(Fmt(*twin, 2).left, -3000) << "quarter 2";
    EXPECT_EQ(Fmt(*twin, 2).right, k + 8000);
    // The old mode bits have to go first: an OR of 4 onto the 3 already there would give 7, the
    // whole-paper mode.
    twin->GetPageStyle().m_dwFlags = (twin->GetPageStyle().m_dwFlags & ~0x38u) | (4u << 3);
    EXPECT_EQ(Fmt(*twin, 4).left, -3000) << "mode 4, n = 4: quarter 0";
    // The background spans the whole sheet but is measured from the right-hand page's client area.
    // Its left edge is therefore one client width, the gap and the left margin away: 73000 + 6000
    // + 8000 = 87000 to the left.
    EXPECT_EQ(Bk(*twin, 4).left, -(k + 6000) - 8000);

    // Mode 7 is the whole paper and leaves both rectangles untouched.
    std::unique_ptr<esMstPage> whole(Paper(kA4, {8000, 8000, 8000, 8000}, 7));
    EXPECT_EQ(whole->GetPageClientSize().cx, kA4.cx);
    EXPECT_TRUE(Same(Fmt(*whole, 1), RECT{1, 2, 3, 4}));
    EXPECT_TRUE(Same(Bk(*whole, 1), RECT{1, 2, 3, 4}));
}

TEST(MasterGeometry, HalfSheetPagesStandBelowOrBesideTheOddOneAndTwinQuartersPastTheThirdTakeTheLast)
{
    // Portrait half sheets: the even page is the lower half, seen from the bottom margin.
    std::unique_ptr<esMstPage> tall(Paper(kA4, {10000, 8000, 6000, 7000}, 2, 2000));
    // Half of 118800 is 59400. The background fills that half, while the format page is shorter by
    // the gutter of 2000. On page 1 the gutter lies at the top, so the background starts at -10000
    // and the format page at -8000. On page 2 it lies at the bottom, so both start at -7000 and
    // end at 52400 and 50400.
    EXPECT_TRUE(Same(Fmt(*tall, 1), RECT{-10000, -8000, 74000, 49400}));
    EXPECT_TRUE(Same(Fmt(*tall, 2), RECT{-10000, -7000, 74000, 50400}));
    EXPECT_TRUE(Same(Bk(*tall, 1), RECT{-10000, -10000, 74000, 49400}));
    EXPECT_TRUE(Same(Bk(*tall, 2), RECT{-10000, -7000, 74000, 52400}));

    // Landscape half sheets: the even page is the right half, seen from the right margin.
    std::unique_ptr<esMstPage> wide(Paper(SIZE{118800, 84000}, {10000, 8000, 6000, 7000}, 2, 2000));
    wide->GetPageStyle().m_dwFlags |= 1;
    // The same sums turned on their side: each half is 59400 wide and the format page 57400. The
    // gutter lies at the outer edge, left of page 1, whose background starts at -12000, and right
    // of page 2, whose background ends at 53400 against 51400 for the format page.
    EXPECT_TRUE(Same(Fmt(*wide, 1), RECT{-10000, -8000, 47400, 76000}));
    EXPECT_TRUE(Same(Fmt(*wide, 2), RECT{-6000, -8000, 51400, 76000}));
    EXPECT_TRUE(Same(Bk(*wide, 1), RECT{-12000, -8000, 47400, 76000}));
    EXPECT_TRUE(Same(Bk(*wide, 2), RECT{-6000, -8000, 53400, 76000}));

    // Twin pages by quarter: the fourth and a negative page take the last quarter's sides.
    std::unique_ptr<esMstPage> twin(Paper(SIZE{168000, 118800}, {8000, 8000, 8000, 8000}, 4));
    const LONG k = (168000 - 6000 - 16000) / 2;
    // Page 3 stands on the left of the sheet, with a format page from -8000 to 76000 and a
    // background as wide as the whole sheet, 168000.
    EXPECT_TRUE(Same(Fmt(*twin, 3), RECT{-8000, -8000, 3000 + k, 110800}));
    EXPECT_TRUE(Same(Bk(*twin, 3), RECT{-8000, -8000, 160000, 110800}));
    // A remainder keeps its sign in C++, so -1 % 4 is -1 and not 3. The check makes sure such a
    // page still gets the left-hand sides.
    EXPECT_TRUE(Same(Fmt(*twin, -1), RECT{-8000, -8000, 3000 + k, 110800}));
    EXPECT_TRUE(Same(Fmt(*twin, 1), RECT{-8000, -8000, 3000 + k, 110800}));
}

TEST(MasterGeometry, DraggedMarginsKeepTwoCentimetresOfClientInWholeTenthsOfAMillimetre)
{
    // Side 1 is the left mark and side 2 the right one; a positive delta moves either to the
    // right. The left margin can grow to 84000 - 8000 - 8000 = 68000 at most. A move of 1234 gives
    // 9234, cut down to 9200, which is 230 times 40. Moving the right mark by -1234 widens its
    // margin by the same amount.
    struct Case
    {
        int side, delta;
        LONG left, right;
    } cases[] = {
        {1, 100000, 68000, 8000}, // stops where 8000 of client remain
        {1, -20000, 0, 8000},     // a negative margin stops at 0
        {1, 1234, 9200, 8000},    // rounded down to a multiple of 40
        {2, -1234, 8000, 9200},   // the right mark dragged inwards
        {2, 100000, 8000, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<esMstPage> m(Paper(kA4, {8000, 8000, 8000, 8000}));
        m->OffsetPageMargins(nullptr, c.side, c.delta, 1);
        EXPECT_EQ(m->GetMargins().left, c.left) << c.side << " " << c.delta;
        EXPECT_EQ(m->GetMargins().right, c.right) << c.side << " " << c.delta;
    }
    // Mirrored margins on an even page: dragging the left mark moves the outside margin.
    std::unique_ptr<esMstPage> mirrored(Paper(kA4, {8000, 8000, 8000, 8000}, 1));
    // The last argument is the page number. On page 2 the sides are swapped, so the left mark
    // stands at the stored right margin, which grows from 8000 to 8400 while the left one keeps
    // its value.
    mirrored->OffsetPageMargins(nullptr, 1, 400, 2);
    EXPECT_EQ(mirrored->GetMargins().right, 8400);
    EXPECT_EQ(mirrored->GetMargins().left, 8000);
}

TEST(MasterRecord, StoredMastersReadBackEqualWithTheirStyleAndBackgrounds)
{
    esStyleSheet sheet(nullptr);
    // Clone mode lets this test write and read a single master without a BeginSerilize pass around
    // it. The same sheet serves both directions, so the stored indexes mean the same to the
    // reader.
    sheet.SetAsCloneMode(1);
    std::unique_ptr<esMstPage> m(Paper(kA4, {8000, 9000, 10000, 11000}, 4, 800));
    m->AddColorScheme(2);
    m->AddColorScheme(5);
    m->GetBkPageEx(2)->SetFillStyle(3, 0);
    m->GetPageStyle().m_byLineWidth = 5;

    zMemory block;
    {
        zArchive ar(&block, 0);
        m->Serialize(ar, &sheet, 0);
        // The archive is closed before the block is looked at, so that whatever it still buffers
        // has reached the memory.
        ar.Close();
    }
    const BYTE* bytes = block.GetData();
    // Numbers are stored low byte first. The record opens with the type code as a WORD, followed
    // by the paper width as a 32-bit number.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, ES_TYPE_MSTPAGE);
    EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24, 84000);

    esMstPage back;
    zArchive ar(&block, 1);
    back.Serialize(ar, &sheet, 0);
    // Reading takes two calls where writing took one: the format pages follow the master's own
    // data in the stream, so SerializeFmtPages has to come second.
    back.SerializeFmtPages(ar, &sheet, 0);
    EXPECT_EQ(back.IsEqual(m.get(), &sheet), 1);
    EXPECT_EQ(back.GetBkPage(2)->GetFillStyle(), 3);
    EXPECT_EQ(back.GetBkPage(2)->GetParent(), &back);

    back.GetPageStyle().m_byLineStyle = 1;
    EXPECT_EQ(back.IsEqual(m.get(), &sheet), 0) << "page styles differ";
}

TEST(MasterRecord, OldRecordsCarryThePageNumberForTheirFormatPagesAndMayLackTheStyle)
{
    // A 1.9.9.44 record of type 0x2081: the page number follows the current scheme, no page
    // style, and the format page's own record has no mark.
    esPageNumber mark;
    // The mark is written once, in the master's record, and is expected back on the format page,
    // whose own record has none.
    mark.m_wFlags = 0x23;
    mark.m_strFormat = u"- #n -";
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteWord(ES_TYPE_MSTPAGE_OLD);
        ar.WriteInt32(84000);
        ar.WriteInt32(118800);
        for (int i = 0; i < 4; i++)
            ar.WriteInt32(8000);
        ar.WriteShort(1200);
        ar.WriteShort(1200);
        ar.WriteWord(0); // background: no canvases
        ar.WriteWord(0); // fill
        ar.WriteWord(0); // no colour schemes
        ar.WriteWord(0xFFFF);
        // The position matters: the reader looks for the mark right after the current scheme, and
        // one field more or less before it would shift all that follows.
        mark.Serialize(ar, nullptr, 0);
        ar.WriteWord(1); // one format page
        ar.WriteWord(0);
        ar.WriteWord(0); // no canvases
        ar.WriteWord(0); // fill
        // The format page's flags. Bit 2 hides the background, which IsHideBackground confirms
        // after the read.
        ar.WriteDWord(2);
        ar.Close();
    }
    esStyleSheet sheet(nullptr);
    // The version holds one part per byte: 0x01, 0x09, 0x09 and 0x2C, which is 44. It is what
    // tells the reader to expect the old layout, so it has to be set before the master is read.
    // The 4 opens a reading pass; writers pass 3.
    ASSERT_EQ(sheet.BeginSerilize(4, 0x0109092C), 1);
    esMstPage back;
    zArchive ar(&block, 1);
    back.Serialize(ar, &sheet, 0);
    back.SerializeFmtPages(ar, &sheet, 0);
    sheet.EndSerilize();
    EXPECT_EQ(back.type(), ES_TYPE_MSTPAGE);
    EXPECT_EQ(back.GetDais(), 0);
    // With no page style in the record the master keeps the defaults it was built with, among them
    // mode 0 and the twin gap of 6000.
    EXPECT_EQ(back.GetPageStyle().m_nTwinGap, 6000) << "no page style read";
    ASSERT_EQ(back.GetFmtPageCount(), 1);
    esFmtPage* page = sheet.m_fmtPageSheet[back.GetFmtPage(0)];
    EXPECT_EQ(page->GetParent(), &back);
    EXPECT_EQ(page->IsHideBackground(), 1);
    EXPECT_EQ(page->GetPageNumber()->IsEqual(&mark, nullptr), 1);
}

TEST(MasterRecord, AMasterEqualToOneListedMergesItsFormatPagesRemappingEqualOnes)
{
    esStyleSheet sheet(nullptr);
    esMstPage existing;
    existing.AppendFmtPage(new esFmtPage(), &sheet, nullptr);
    const WORD kept = existing.GetFmtPage(0);

    // As the reader does: the loaded master's pages arrive under stored indexes 7 and 8.
    sheet.m_fmtPageSheet.CreateBuffer(16);
    esMstPage loaded;
    // The first page keeps its defaults and so equals the one already listed; the flag set on the
    // second makes it differ.
    esFmtPage* same = new esFmtPage();
    esFmtPage* other = new esFmtPage();
    other->GetPageNumber()->m_wFlags = 1;
    ASSERT_GE(sheet.m_fmtPageSheet.Append(7, same), 0);
    ASSERT_GE(sheet.m_fmtPageSheet.Append(8, other), 0);
    // No sheet is passed here because both pages have already entered it through Append. The
    // loaded master just takes note of their indexes and becomes their parent.
    loaded.AppendFmtPage(same, nullptr, nullptr);
    loaded.AppendFmtPage(other, nullptr, nullptr);

    EXPECT_EQ(loaded.TransferFormatPagesTo(&sheet, &existing), 1);
    ASSERT_EQ(existing.GetFmtPageCount(), 2) << "the equal page is not added";
    EXPECT_EQ(existing.GetFmtPage(0), kept);
    EXPECT_EQ(existing.GetFmtPage(1), other->m_wIndex);
    EXPECT_EQ(other->GetParent(), &existing);
    // After the merge the map sends 7 to the page that was there before and 8 to the newly added
    // one. Pages read later with stored index 7 then show the kept page.
    EXPECT_EQ(sheet.m_fmtPageSheet.UpdateIndex(7), kept) << "references to the equal page go to the kept one";
    EXPECT_EQ(sheet.m_fmtPageSheet.UpdateIndex(8), other->m_wIndex);
    EXPECT_ANY_THROW(sheet.m_fmtPageSheet.Append(16, new esFmtPage())) << "a stored index beyond the list read";
    sheet.m_fmtPageSheet.ClearBuffer();
}

TEST(MasterFile, TheFileStartsWithItsMagicAndVersionAndEndsWithTheMastersIndex)
{
    testsupport::TempDir dir;
    esStyleSheet sheet(nullptr);
    esMstPage* master = Paper(kA4, {8000, 8000, 8000, 8000});
    // A blank master takes index 0, so the saved one gets index 1. The file's last two bytes are
    // then 1 and 0, which could not be told from an unset field if the index were 0.
    sheet.m_mstPageSheet.GetIndex(new esMstPage());
    ASSERT_EQ(sheet.m_mstPageSheet.GetIndex(master), 1);
    ASSERT_EQ(master->Save(&sheet, dir.Path("a.mst").c_str()), 1);
    const std::string bytes = dir.Read("a.mst");
    const unsigned char head[] = {0x45, 0, 0x70, 0, 0x4D, 0, 0x61, 0, 0x73, 0, 0x74, 0, 0x65, 0, 0x72, 0, 0x37, 0x08, 0, 0x02};
    ASSERT_GE(bytes.size(), sizeof(head) + 2);
    EXPECT_EQ(bytes.compare(0, sizeof(head), std::string((const char*)head, sizeof(head))), 0);
    EXPECT_EQ((unsigned char)bytes[bytes.size() - 2], 1);
    EXPECT_EQ((unsigned char)bytes[bytes.size() - 1], 0);
    EXPECT_EQ(esMstPage::LoadMasterFile(&sheet, dir.Path("a.mst").c_str()) != 0xFFFF, true);

    // Damaged, foreign, too new or cut short: no master.
    std::string foreign = bytes;
    // Offset 2 lies inside the 16 bytes of magic and offset 16 is the low byte of the version
    // after it, so 0x38 makes the version one higher. The cut file ends in the middle of the
    // index, the last field of all.
    foreign[2] = 'X';
    std::string newer = bytes;
    newer[16] = 0x38; // a later revision
    const std::string cut = bytes.substr(0, bytes.size() - 1);
    for (const std::string& damaged : {foreign, newer, cut})
    {
        dir.Write("b.mst", damaged);
        EXPECT_EQ(esMstPage::LoadMasterFile(&sheet, dir.Path("b.mst").c_str()), 0xFFFF);
    }
    // A pass left open after a failed read would keep the sheet locked and get in the way of the
    // next load or save.
    EXPECT_EQ(sheet.IsLocked(), 0) << "every failed read ends the pass";
}

// The whole file, byte for byte: the magic, the version, the sheet exactly as its own writer puts
// it in the collect mode with the master's styles and sections 0xF10FFFF, then the master's index;
// and a second save writes the same bytes.
TEST(MasterFile, ASavedOneMasterFileIsMagicVersionSheetAndIndexExactly)
{
    testsupport::TempDir dir;
    // The same master is built in two separate sheets. Equal contents and equal indexes are what
    // make the two byte streams comparable.
    auto build = [](esStyleSheet& sheet) {
        esMstPage* master = Paper(kA4, {8000, 6000, 7000, 9000});
        master->AppendFmtPage(new esFmtPage(), &sheet, nullptr);
        EXPECT_EQ(sheet.m_mstPageSheet.GetIndex(master), 0);
        return master;
    };
    esStyleSheet sheet(nullptr);
    esMstPage* master = build(sheet);
    ASSERT_EQ(master->Save(&sheet, dir.Path("one.mst").c_str()), 1);
    const std::string bytes = dir.Read("one.mst");

    // The sheet as its writer gives it, from an equal master in a sheet of its own.
    esStyleSheet other(nullptr);
    esMstPage* twin = build(other);
    ASSERT_TRUE(other.BeginSerilize(3, 0x02000837));
    zMemory block;
    {
        // Styles are collected before the sheet is written, since the sheet stores what has been
        // marked as used. The master marks its own styles first, and then the list marks the
        // master.
        twin->CollectStyles(&other);
        other.m_mstPageSheet.CollectStyles(twin->m_wIndex, 1);
        zArchive ar(&block, 0);
        other.Serialize(ar, 0xF10FFFF);
        ar.Close();
    }
    other.EndSerilize();
    const std::string sheetBytes((const char*)block.GetData(), (size_t)block.GetLength());
    ASSERT_GT(sheetBytes.size(), 8u);

    std::string expected;
    // Each letter is followed by a zero byte, as in UTF-16 with the low byte first, so eight
    // letters take 16 bytes.
    for (char c : std::string("EpMaster"))
        expected += std::string{c, '\0'};
    // The length has to be given because the bytes contain a zero; without it the string would end
    // after two. They are 0x02000837 with the low byte first.
    expected += std::string("\x37\x08\x00\x02", 4);
    expected += sheetBytes;
    expected += std::string{(char)(master->m_wIndex & 0xFF), (char)(master->m_wIndex >> 8)};
    ASSERT_EQ(bytes.size(), 16 + 4 + sheetBytes.size() + 2);
    // Comparing inside EXPECT_TRUE prints the message alone when it fails, not two long binary
    // strings.
    EXPECT_TRUE(bytes == expected) << "the file differs from magic, version, sheet and index";

    ASSERT_EQ(master->Save(&sheet, dir.Path("again.mst").c_str()), 1);
    EXPECT_TRUE(dir.Read("again.mst") == bytes) << "saving again writes the same bytes";

    // And it reads back as the master it was.
    esStyleSheet reader(nullptr);
    // A fresh sheet does the reading, so nothing found there can come from the sheet that saved
    // the file.
    const WORD index = esMstPage::LoadMasterFile(&reader, dir.Path("one.mst").c_str());
    ASSERT_NE(index, 0xFFFF);
    esMstPage* read = reader.m_mstPageSheet[index];
    EXPECT_EQ(read->GetPaperSize().cx, kA4.cx);
    EXPECT_EQ(read->GetFmtPageCount(), master->GetFmtPageCount());
    EXPECT_EQ(read->GetMargins().top, 6000);
    EXPECT_EQ(read->IsEqual(master, &sheet), 1);
}

TEST(MasterFile, ARefusedStoreModeIsAFailureAndLeavesNoFile)
{
    testsupport::TempDir dir;
    esStyleSheet sheet(nullptr);
    esMstPage* master = Paper(kA4, {8000, 8000, 8000, 8000});
    sheet.m_mstPageSheet.GetIndex(master);
    // A sheet in clone mode refuses the storing pass, and Save then has to answer 0 without
    // leaving a file behind.
    sheet.SetAsCloneMode(1);
    EXPECT_EQ(master->Save(&sheet, dir.Path("a.mst").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Native("a.mst")));
    // The mode is switched back so that the missing folder is the one reason left for the second
    // failure.
    sheet.SetAsCloneMode(0);
    EXPECT_EQ(master->Save(&sheet, dir.Path("missing/a.mst").c_str()), 0) << "a folder that does not exist";
}

TEST(MasterItems, ItemsSortByAspectThenByPathWithoutCase)
{
    std::unique_ptr<esMstPage> portrait(Paper(kA4, {0, 0, 0, 0}));
    std::unique_ptr<esMstPage> landscape(Paper(SIZE{118800, 84000}, {0, 0, 0, 0}));
    esMasterItem a(portrait.get(), u"B.mst"), b(landscape.get(), u"a.mst"), c(portrait.get(), u"a.MST");
    // The numbers are ten times width over height, cut to whole: 840000 / 118800 is 7.07 and
    // 1188000 / 84000 is 14.14. The aspect decides first, so the portrait item comes before the
    // landscape one even though its path sorts later.
    EXPECT_LT(a.Compare(&b), 0) << "7 before 14";
    EXPECT_GT(a.Compare(&c), 0) << "same aspect: by path";
    const esMasterItem d(portrait.get(), u"A.mst");
    EXPECT_EQ(c.Compare(&d), 0);
}

TEST(MasterProperties, TheBagReadsBackWhatTheMasterHolds)
{
    // The bag counts in other units than the master. Paper sizes, margins and the twin gap are
    // divided by 40, so 8040 becomes 201 and the gap of 6000 becomes 150, while the header
    // distance is divided by 4, so 1200 becomes 300. The four margins differ from each other so
    // that swapped sides would show.
    std::unique_ptr<esMstPage> m(Paper(kA4, {8000, 8040, 8080, 8120}, 3));
    esPropManager bag(nullptr);
    m->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(ES_PROP_MASTER);
    ASSERT_NE(group, nullptr);
    const std::pair<WORD, int> expected[] = {{ES_PROP_WIDTH, 2100},   {ES_PROP_HEIGHT, 2970},     {ES_PROP_LEFT, 200},
                                             {ES_PROP_TOP, 201},      {ES_PROP_RIGHT, 202},       {ES_PROP_BOTTOM, 203},
                                             {ES_PROP_HEADERDIST, 300}, {ES_PROP_DAIS, 3},        {ES_PROP_TWINGAP, 150},
                                             {ES_PROP_LINEWIDTH, 3},  {ES_PROP_FIRSTBK, 0}};
    for (auto& e : expected)
    {
        ASSERT_NE(group->Find(e.first), nullptr) << e.first;
        EXPECT_EQ(group->Find(e.first)->GetIntValue(), e.second) << e.first;
    }
    EXPECT_EQ(group->Find(ES_PROP_LINECOLOR)->GetDWordValue(), 0xFF01u);
}

TEST(MasterProperties, TheModeDecidesWhichStyleItemsApply)
{
    // mode -> twin gap stored, division line kept
    struct Case
    {
        int mode;
        LONG gap;
        DWORD line;
    } cases[] = {{1, 6000, 0}, {4, 4000, 4}, {2, 6000, 4}};
    // Each case sends the same bag: a gap of 100, which is 4000 units, and the line switched on.
    // Mode 1 ignores the gap and clears the line, mode 4 takes both, and mode 2 keeps the line but
    // leaves the gap at 6000.
    for (const Case& c : cases)
    {
        MasterDoc d;
        // The line bit is set directly, outside any step, so that mode 1 has something to clear
        // and the 0 in its case does not come from a line that was never on.
        d.master->GetPageStyle().m_dwFlags |= 4;
        d.Apply({{ES_PROP_DAIS, c.mode}, {ES_PROP_TWINGAP, 100}, {ES_PROP_LINEON, 1}});
        EXPECT_EQ(d.master->GetDais(), c.mode);
        EXPECT_EQ(d.master->GetPageStyle().m_nTwinGap, c.gap) << c.mode;
        EXPECT_EQ(d.master->GetPageStyle().m_dwFlags & 4, c.line) << c.mode;
        EXPECT_EQ(d.doc.OnUnset(1), 1);
        EXPECT_EQ(d.master->GetDais(), 0) << "one step undoes the style";
        EXPECT_EQ(d.master->GetPageStyle().m_nTwinGap, 6000);
    }
}

TEST(MasterProperties, SizesAndMarginsAreOneUndoStepAndRelayThePages)
{
    MasterDoc d;
    ASSERT_NE(d.master, nullptr);
    ASSERT_EQ(d.master->GetParent(), d.doc.get_ppl()->GetMPageManager());
    const RECT before = d.master->GetMargins();
    // A left margin of 500 becomes 500 * 40 = 20000 and a header distance of 250 becomes 250 * 4 =
    // 1000. The top margin is sent back at its present value, so it has to survive the conversion
    // both ways.
    d.Apply({{ES_PROP_LEFT, 500}, {ES_PROP_HEADERDIST, 250}, {ES_PROP_TOP, before.top / 40}});
    EXPECT_EQ(d.master->GetMargins().left, 20000);
    EXPECT_EQ(d.master->GetHeaderDistance(), 1000);
    EXPECT_EQ(d.master->GetMargins().top, before.top);
    // The page rectangles are worked out anew before they are read. The paper's left edge then
    // lies at minus the new left margin.
    d.doc.get_ppl()->RecalcLayoutPages();
    EXPECT_EQ(d.doc.get_ppl()->GetPaper(0)->rcPaper.left, -20000) << "the page took the new margin";

    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.master->GetMargins().left, before.left);
    EXPECT_EQ(d.master->GetHeaderDistance(), 1200);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.master->GetMargins().left, 20000);
}

TEST(MasterProperties, AFirstPageBackgroundIsMadeAsACopyAndComesBackWhenUndone)
{
    MasterDoc d;
    // Fill 4 is set first and with no step open, so the first-page background copied from this one
    // has something to show, and the undo below takes back the new background alone.
    d.master->GetBkPage(0)->SetFillStyle(4, 0);
    d.Apply({{ES_PROP_FIRSTBK, 1}});
    ASSERT_EQ(d.master->GetBkPageInfo(), 2);
    esBkPage* first = d.master->GetBkPage(2);
    EXPECT_EQ(first->type(), ES_TYPE_BKPAGE_FIRST);
    EXPECT_EQ(first->GetFillStyle(), 4) << "a copy of the master's background";
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.master->GetBkPageInfo(), 0);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    ASSERT_EQ(d.master->GetBkPageInfo(), 2);

    // The background is fetched again instead of using the earlier pointer, as undo and redo have
    // removed and restored it since. Its fill is changed without a step, so finding 7 after the
    // undo shows that the removal stored the background as it was at that moment.
    d.master->GetBkPage(2)->SetFillStyle(7, 0);
    d.Apply({{ES_PROP_FIRSTBK, 0}});
    EXPECT_EQ(d.master->GetBkPageInfo(), 0);
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    ASSERT_EQ(d.master->GetBkPageInfo(), 2);
    EXPECT_EQ(d.master->GetBkPage(2)->GetFillStyle(), 7) << "restored from its stored data";
    EXPECT_EQ(d.master->GetBkPage(2)->type(), ES_TYPE_BKPAGE_FIRST);
}

TEST(MasterUndo, RecordsOfAMasterOutsideAPageListAreDropped)
{
    esMstPage loose;
    WORD code = ES_UN_DELCOLORSCHEME;
    WORD pair[2] = {0, 3};
    int size = 4;
    // The code and the size are passed by reference and both come back as 0, which together with
    // the null result marks the record as dropped. The master itself must not change.
    EXPECT_EQ(loose.Undata(code, pair, size), nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(loose.GetColorSchemeCount(), 0);

    // Playing a record back reads from one archive and writes the reverse record to the other. The
    // loose master is given an empty input and still writes a well-formed empty record of two
    // bytes.
    zMemory outBlock, inBlock;
    zArchive out(&outBlock, 0);
    zArchive in(&inBlock, 1);
    loose.Undo(ES_PROP_WIDTH, out, in);
    out.Close();
    EXPECT_EQ(outBlock.GetLength(), 2u) << "a WORD 0 only";
}

TEST(MasterUndo, ColourSchemeAndFormatPageChangesUndoAndRedo)
{
    MasterDoc d;
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    const int schemes = d.master->GetColorSchemeCount();
    {
        esUndoLogger step(&d.doc, 300, 0, 0);
        // The second argument asks for an undo record. Both changes record into the history opened
        // by the logger, which is also what GetUndo returns while the step is open, so one undo
        // takes back both.
        d.master->AddColorScheme(9, 1);
        d.master->AppendFmtPage(new esFmtPage(), sheet, esObject::GetUndo());
    }
    ASSERT_EQ(d.master->GetColorSchemeCount(), schemes + 1);
    EXPECT_EQ(d.master->GetCurColorScheme(), 9);
    ASSERT_EQ(d.master->GetFmtPageCount(), 2);
    const WORD added = d.master->GetFmtPage(1);
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.master->GetColorSchemeCount(), schemes);
    EXPECT_NE(d.master->GetCurColorScheme(), 9);
    EXPECT_EQ(d.master->GetFmtPageCount(), 1);
    // Undoing the addition takes the page away from the master but not from the sheet. It keeps
    // its index and loses its parent, which lets the redo put the same index back.
    EXPECT_EQ(sheet->m_fmtPageSheet[added]->GetParent(), nullptr);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.master->GetFmtPage(1), added);
    EXPECT_EQ(d.master->GetCurColorScheme(), 9);

    {
        esUndoLogger step(&d.doc, 300, 0, 0);
        EXPECT_EQ(d.master->RemoveFmtPage(sheet->m_fmtPageSheet[added]), 1);
        // The master now has one format page left, and removing it is refused with 0. The step
        // therefore holds the first removal alone, and one undo brings that page back at position
        // 1.
        EXPECT_EQ(d.master->RemoveFmtPage(sheet->m_fmtPageSheet[d.master->GetFmtPage(0)]), 0) << "never the last";
    }
    EXPECT_EQ(d.master->GetFmtPageCount(), 1);
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.master->GetFmtPage(1), added);
}

TEST(BackgroundPages, FillChangesRecordOnlyRealChangesAndFormatFlagsUndo)
{
    MasterDoc d;
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    esFmtPage* format = sheet->m_fmtPageSheet[d.master->GetFmtPage(0)];
    ASSERT_EQ(format->IsValide(), 1);
    const int steps = d.doc.get_ppl()->GetUndoObj()->GetCount();
    {
        esUndoLogger step(&d.doc, 300, 0, 0);
        format->SetFillStyle(format->GetFillStyle(), 0);
        // The bracket ends with 0 and the history keeps its count, so setting a value that is
        // already there does not leave an empty step for the user to undo.
        EXPECT_EQ(step.EndLogger(), 0) << "the same fill and flag record nothing";
    }
    EXPECT_EQ(d.doc.get_ppl()->GetUndoObj()->GetCount(), steps);
    {
        esUndoLogger step(&d.doc, 300, 0, 0);
        // The second argument is the flag that hides the background. Fill and flag change in one
        // call and are undone together.
        format->SetFillStyle(2, 1);
    }
    EXPECT_EQ(format->IsHideBackground(), 1);
    EXPECT_EQ(format->GetFillStyle(), 2);
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(format->IsHideBackground(), 0);
    EXPECT_EQ(format->GetFillStyle(), 0);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(format->IsHideBackground(), 1);

    // A format page belongs to an undo tree through its master. Without one it has no place to
    // apply the data, so it clears the code and returns null, as a loose master does.
    esFmtPage loose;
    WORD code = ES_UN_FMTPAGEFLAGS;
    int size = 4;
    DWORD flags = 2;
    EXPECT_EQ(loose.Undata(code, &flags, size), nullptr) << "a page outside a master drops its data";
    EXPECT_EQ(code, 0);
}

TEST(BackgroundPages, FormatPagesCompareWithoutTheirIndexAndRoundTrip)
{
    esFmtPage a, b;
    // The index tells where a sheet keeps the page and not what the page shows, so 1 against 2
    // still counts as equal; a different number format does not.
    a.m_wIndex = 1;
    b.m_wIndex = 2;
    EXPECT_EQ(a.IsEqual(&b, nullptr), 1);
    b.GetPageNumber()->m_strFormat = u"#n";
    EXPECT_EQ(a.IsEqual(&b, nullptr), 0);

    b.SetFillStyle(3, 1);
    std::string bytes = estest::RecordBytes(b);
    esFmtPage c;
    estest::ReadRecord(c, bytes);
    EXPECT_EQ(c.IsEqual(&b, nullptr), 1);
    EXPECT_EQ(c.GetFillStyle(), 3);

    // A canvas that carries a shape cannot be read yet: damage, not a skipped shape. The count
    // follows the list count, the canvas's type code and role, its guide lines, flags and
    // background.
    bytes[2 + 2 + 2 + 16 + 4 + 4] = 1;
    esFmtPage d;
    EXPECT_ANY_THROW(estest::ReadRecord(d, bytes));
}

// Bit 2 allows the number on the first page and bit 1 hides it everywhere. With first page 3, page
// 3 shows it under 0x2 but not under 0x0, and page 4 shows it under 0x0. Flags 0x3 hide it on page
// 4, and a number of 0 is not shown even where the flags would allow it.
TEST(BackgroundPages, ThePageNumberMarkShowsByItsFlags)
{
    // flags, G page, the page's first G page, number -> shown
    struct Case
    {
        WORD flags;
        int g, first, number, shown;
    } cases[] = {
        {0x2, 3, 3, 1, 1}, {0x0, 3, 3, 1, 0}, {0x0, 4, 3, 2, 1}, {0x3, 4, 3, 2, 0}, {0x2, 4, 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        esFmtPage page;
        page.GetPageNumber()->m_wFlags = c.flags;
        EXPECT_EQ(page.IsPageNumberShown(c.g, c.first, c.number), c.shown) << c.flags << " " << c.g << " " << c.number;
    }
}

TEST(MasterList, ReadMastersEqualToListedOnesMergeAndOthersAreAdded)
{
    // The writer: two masters, the second with a different margin, each with a format page.
    esStyleSheet from(nullptr);
    for (LONG left : {8000, 12000})
    {
        esMstPage* m = Paper(kA4, {left, 8000, 8000, 8000});
        from.m_mstPageSheet.GetIndex(m);
        m->AppendFmtPage(new esFmtPage(), &from, nullptr);
    }
    zMemory block;
    ASSERT_EQ(from.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    // The lists get their buffers before the collecting starts, since CollectStyles notes in them
    // which entries are used.
    for (esUseInfo* list : std::initializer_list<esUseInfo*>{&from.m_mstPageSheet, &from.m_fmtPageSheet, &from.m_colorSheet, &from.m_brushSheet})
        list->CreateBuffer(0);
    {
        zArchive ar(&block, 0);
        for (int i = 0; i < 2; i++)
        {
            from.m_mstPageSheet[i]->CollectStyles(&from);
            from.m_mstPageSheet.CollectStyles((WORD)i, 1);
        }
        from.m_mstPageSheet.Serialize(ar, &from, 0);
        ar.Close();
    }
    from.EndSerilize();

    // The reader already lists a master equal to the first.
    esStyleSheet to(nullptr);
    esMstPage* listed = Paper(kA4, {8000, 8000, 8000, 8000});
    // The blank master takes index 0, so the listed one has index 1 and no stored index matches
    // its real one by chance: stored 0 becomes 1 and stored 1 becomes 2.
    to.m_mstPageSheet.GetIndex(new esMstPage());
    to.m_mstPageSheet.GetIndex(listed);
    listed->AppendFmtPage(new esFmtPage(), &to, nullptr);
    ASSERT_EQ(to.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
    zArchive ar(&block, 1);
    to.m_mstPageSheet.Serialize(ar, &to, 0);
    // The map belongs to the reading pass, so it is asked before EndSerilize closes it.
    EXPECT_EQ(to.m_mstPageSheet.UpdateIndex(0), listed->m_wIndex) << "merged into the listed master";
    EXPECT_EQ(to.m_mstPageSheet.UpdateIndex(1), 2) << "a new master is added";
    to.EndSerilize();
    ASSERT_EQ(to.m_mstPageSheet.GetCount(), 3);
    EXPECT_EQ(listed->GetFmtPageCount(), 1) << "its equal format page merged";
    esMstPage* added = to.m_mstPageSheet[2];
    EXPECT_EQ(added->GetMargins().left, 12000);
    ASSERT_EQ(added->GetFmtPageCount(), 1);
    EXPECT_EQ(to.m_fmtPageSheet[added->GetFmtPage(0)]->GetParent(), added);
    // The master read first was merged and thrown away. A format page still naming it as parent
    // would point at a freed object, so the whole list is searched, pages without a parent
    // included.
    for (int i = 0; i < to.m_fmtPageSheet.GetCount(); i++)
    {
        esObject* parent = to.m_fmtPageSheet[i]->GetParent();
        EXPECT_TRUE(parent == nullptr || parent == listed || parent == added) << "no page keeps the dropped master";
    }

    // A stored index beyond the block's highest is damage.
    std::vector<BYTE> bytes(block.GetData(), block.GetData() + block.GetLength());
    bytes[4] = 9;
    zMemory bad;
    bad.CopyFrom(bytes.data(), (unsigned)bytes.size());
    esStyleSheet other(nullptr);
    ASSERT_EQ(other.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
    zArchive badAr(&bad, 1);
    EXPECT_ANY_THROW(other.m_mstPageSheet.Serialize(badAr, &other, 0));
    other.EndSerilize();
}

namespace
{
// The fill style index a page shows, as the brush's kind and colour (-1 for no brush).
long FillColour(esBaseDoc& doc, WORD index)
{
    // An index past the list gives -2 and a fill without a brush -1, so neither can pass for a
    // colour. The cast expects a solid brush, which holds for the fills this test makes.
    esBrushSheet& fills = doc.GetStyleSheet()->m_brushSheet;
    if (index >= fills.GetCount()) return -2;
    esBrush* brush = fills[index]->GetBrush();
    return brush ? (long)static_cast<esSolidBrush*>(brush)->GetRawColor() : -1;
}
} // namespace

TEST(DocumentRoundTrip, MastersAndFormatPagesComeBackWithEachPagesMaster)
{
    testsupport::TempDir dir;
    esDocument doc(nullptr);
    esStyleSheet* sheet = doc.GetStyleSheet();
    esPageList* list = doc.get_ppl();
    esDocPage* one = doc.InitFirstPage(ES_KIND_WRITING);
    esMstPage* a = one->GetMstPage();
    ASSERT_NE(a, nullptr);
    // Both helpers list a new style in a sheet and return its index. The colour serves as the mark
    // by which a style is found again after reading, when its index may have changed.
    auto solid = [&](DWORD colour) { return (WORD)sheet->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(colour, 255))); };
    auto font = [](esStyleSheet* fonts, DWORD colour) {
        esFont* f = new esFont();
        f->SetColor(colour);
        return (WORD)fonts->GetIndex(f);
    };
    // Page numbers in a font of their own, which the reader below lists at another index.
    const WORD red = font(sheet, 0x0000C0);
    doc.GetPageNumber()->m_wFont = red;
    esTextPage* two = new esTextPage();
    esTextPage* three = new esTextPage();
    list->Add(two);
    list->Add(three);
    ASSERT_EQ(list->InsertNewMstPage(a), 1);
    // The manager holds indexes into the sheet: GetAt gives the index at position 1, where the new
    // master went, and GetMstPage turns it into the object.
    esMstPgManager* manager = list->GetMPageManager();
    esMstPage* b = manager->GetMstPage(manager->GetAt(1));
    ASSERT_EQ(list->AddNewFmtPage(a->m_wIndex, 0), 1);
    {
        esUndoLogger step(&doc, 300, 0, 0);
        // A: its own, first-page and even-page backgrounds; a second format page hiding them
        // with its own fill and page-number mark. B: another gutter, so it stays a master apart.
        a->GetBkPage(0)->SetFillStyle(solid(0x112233), 0);
        a->GetBkPageEx(2)->SetFillStyle(solid(0x445566), 0);
        a->GetBkPageEx(1)->SetFillStyle(solid(0x778899), 0);
        esFmtPage* second = sheet->m_fmtPageSheet[a->GetFmtPage(1)];
        second->SetFillStyle(solid(0xAABBCC), 1);
        esPageNumber mark;
        mark.m_strFormat = u"第#n页";
        // The value is 1 + 8 + 96 = 0x69. It fills several fields of the flags at once, so losing
        // one of them on the way through the file would show.
        mark.m_wFlags = 0x1 | (2 << 2) | (3 << 5);
        mark.m_wFont = red;
        second->SetPageNumber(mark);
        b->GetPageStyle().m_nGutter = 1200;
        b->GetBkPage(0)->SetFillStyle(solid(0xDDEEFF), 0);
    }
    // The three pages cover both format pages of the first master and the one of the second, so
    // each link has to be mapped correctly on reading.
    one->SetFmtPage(a->GetFmtPage(0), 0);
    two->SetFmtPage(a->GetFmtPage(1), 0);
    three->SetFmtPage(b->GetFmtPage(0), 0);
    ASSERT_EQ(doc.SaveDocument(dir.Path("masters.qrd").c_str()), ES_DOC_OK);

    esDocument back(nullptr);
    // Another font is listed in the reading sheet before the file is opened. The red font then
    // lands at a different index, and a reader that kept the stored number would show the wrong
    // colour.
    font(back.GetStyleSheet(), 0x00C000);
    ASSERT_EQ(back.OpenDocument(dir.Path("masters.qrd").c_str()), (UINT)ES_DOC_OK);
    ASSERT_EQ(back.get_ppl()->GetCount(), 3);
    esDocPage* pages[3] = {back.get_ppl()->GetFirstPage(), nullptr, nullptr};
    pages[1] = pages[0]->GetNext();
    pages[2] = pages[1]->GetNext();
    esMstPage* ra = pages[0]->GetMstPage();
    esMstPage* rb = pages[2]->GetMstPage();
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_NE(ra, rb);
    // The first two pages must share one master object. Two equal copies would pass a comparison
    // by content but would no longer change together.
    EXPECT_EQ(pages[1]->GetMstPage(), ra);
    EXPECT_EQ(back.get_ppl()->GetMPageManager()->GetCount(), 2) << "the manager lists the pages' masters";
    EXPECT_EQ(ra->IsEqual(a, nullptr), 1);
    EXPECT_EQ(rb->IsEqual(b, nullptr), 1);
    EXPECT_EQ(rb->GetPageStyle().m_nGutter, 1200);

    // Each page shows the format page it showed, in the same place of its master.
    ASSERT_EQ(ra->GetFmtPageCount(), 2);
    ASSERT_EQ(rb->GetFmtPageCount(), 1);
    EXPECT_EQ(pages[0]->GetFmtPageIndex(), ra->GetFmtPage(0));
    EXPECT_EQ(pages[1]->GetFmtPageIndex(), ra->GetFmtPage(1));
    EXPECT_EQ(pages[2]->GetFmtPageIndex(), rb->GetFmtPage(0));
    EXPECT_EQ(pages[1]->GetFmtPage()->GetParentMaster(), ra);
    EXPECT_EQ(pages[1]->GetFmtPage()->IsHideBackground(), 1);
    EXPECT_EQ(pages[1]->GetFmtPage()->GetPageNumber()->m_strFormat, zwstr(u"第#n页"));
    EXPECT_EQ(pages[1]->GetFmtPage()->GetPageNumber()->m_wFlags, 0x1 | (2 << 2) | (3 << 5));
    EXPECT_EQ(pages[0]->GetFmtPage()->IsHideBackground(), 0);
    const WORD readFont = pages[1]->GetFmtPage()->GetPageNumber()->m_wFont;
    EXPECT_NE(readFont, red) << "the reader listed another font there";
    EXPECT_EQ(back.GetStyleSheet()->GetTextColor(readFont), 0x0000C0u);
    EXPECT_EQ(back.GetPageNumber()->m_wFont, readFont) << "the document's page numbers too";

    // Fills by what they paint: the indexes are the reading sheet's own.
    EXPECT_EQ(FillColour(back, ra->GetBkPage(0)->GetFillStyle()), 0x112233);
    EXPECT_EQ(ra->GetBkPageInfo(), 3) << "first-page and even-page backgrounds";
    EXPECT_EQ(FillColour(back, ra->GetBkPage(2)->GetFillStyle()), 0x445566);
    EXPECT_EQ(FillColour(back, ra->GetBkPage(1)->GetFillStyle()), 0x778899);
    EXPECT_EQ(FillColour(back, pages[1]->GetFmtPage()->GetFillStyle()), 0xAABBCC);
    EXPECT_EQ(FillColour(back, rb->GetBkPage(0)->GetFillStyle()), 0xDDEEFF);
    EXPECT_EQ(rb->GetBkPageInfo(), 0);

    // Format pages are renumbered in the order their masters are read; after that, saving and
    // reopening changes nothing.
    ASSERT_EQ(back.SaveDocument(dir.Path("again.qrd").c_str()), ES_DOC_OK);
    // The third document starts with the same extra font as the second, so both read under the
    // same conditions and their saved files can be compared byte for byte.
    esDocument third(nullptr);
    font(third.GetStyleSheet(), 0x00C000);
    ASSERT_EQ(third.OpenDocument(dir.Path("again.qrd").c_str()), (UINT)ES_DOC_OK);
    ASSERT_EQ(third.SaveDocument(dir.Path("third.qrd").c_str()), ES_DOC_OK);
    EXPECT_EQ(dir.Read("third.qrd"), dir.Read("again.qrd"));
}

// Margins a damaged file put at the ends of the range: each length is held within 2^28, far beyond
// any paper, so the client size and the page rectangles are sums that stay in range.
TEST(MasterGeometry, LengthsBeyondAnyPaperAreHeldSoTheSizesStayInRange)
{
    // The using line makes the margins reachable from the test, so values can be set that the
    // setup calls would not produce.
    struct Open : esMstPage
    {
        using esMstPage::m_rcMargins;
    };
    const LONG most = 1 << 28;
    Open m;
    m.InitAsSlideMaster(SIZE{118800, 84000}, 0);
    // The left margin is held at -268435456, so the client width is 118800 + 268435456. Without
    // the limit it would be 118800 + 2147472248 = 2147591048, which is more than a 32-bit LONG can
    // hold.
    m.m_rcMargins = RECT{-2147472248, 0, 0, -2147472248};
    EXPECT_EQ(m.GetPageClientSize().cx, 118800 + most);
    EXPECT_EQ(m.GetPageClientSize().cy, 84000 + most);
    RECT r{};
    m.GetFmtPageRect(&r, 1);
    EXPECT_EQ(r.left, most);
    EXPECT_EQ(r.right, 118800 + most);
    m.GetBkPageRect(&r, 1);
    EXPECT_EQ(r.left, most);
    // Two margins at the limit give 118800 - 536870912, a negative width but one that still fits.
    // A client size below zero is thus a possible answer, and callers cannot count on a positive
    // one.
    m.m_rcMargins = RECT{2147472248, 2147472248, 2147472248, 0};
    EXPECT_EQ(m.GetPageClientSize().cx, 118800 - 2 * most);
    EXPECT_EQ(m.GetPageClientSize().cy, 84000 - most);
    // Paper as it is: nothing held.
    m.m_rcMargins = RECT{2000, 3000, 4000, 5000};
    EXPECT_EQ(m.GetPageClientSize().cx, 118800 - 6000);
    EXPECT_EQ(m.GetPageClientSize().cy, 84000 - 8000);
}
