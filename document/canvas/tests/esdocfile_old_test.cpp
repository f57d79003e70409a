// Documents written before 1.6.7.11: hand-made files of the one-page form (before 1.6.5.9) and of
// the section form open into masters, format pages, page numbers, headers and pages; every
// refusal of the forms is named, and damage of either form fails without a crash.
// The files are made by document/testing/olddoc_fixture.h.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/segments/esrefline.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/olddoc_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/docbytes_fixture.h"

using namespace olddoc;

namespace
{
// The vector follows the list's GetNext order, so index i is the i-th page of the document. The
// entries point at the document's own pages, so they are of use only while doc is alive.
std::vector<esDocPage*> Pages(esDocument& doc)
{
    std::vector<esDocPage*> out;
    for (esDocPage* p = doc.get_ppl()->GetFirstPage(); p; p = p->GetNext())
        out.push_back(p);
    return out;
}


// GetRefLine fills an option record rather than returning the origin. The casts keep the braced
// POINT free of narrowing conversions.
POINT Origin(esRefLine* line)
{
    tag_REFLINE_OPTION option;
    line->GetRefLine(option);
    return {(LONG)option.xOrigin, (LONG)option.yOrigin};
}
} // namespace

TEST(OldSectionFiles, ASectionOfThreePagesSharesItsMasterAndOnlyTheFirstHasTheNumberStart)
{
    OldSection s;
    s.paper = {118800, 84000}; // wider than high: landscape
    // The page word picks the kind of page: 0x2010 reads back as a drawing page and 0x2001 as a
    // text page, as the later tests of this form show.
    s.pages = {0x2010, 0x2010, 0x2010};
    // These flags come back as the section type, 2, on each of the three pages.
    s.flags = 0x2;
    s.background = 0xFF336699;
    esDocument doc(nullptr);
    // ReadDocBytes gives 0 for a file that opened and 1 for one that was refused. This has to be
    // an ASSERT, because the lines below use pages that a refused file would not give.
    ASSERT_EQ(doctest::ReadDocBytes(doc, File166(kV166, {s})), 0);
    EXPECT_EQ(std::u16string(doc.GetDocText(ES_DOC_TITLE)), u"Old title");
    EXPECT_EQ(std::u16string(doc.GetDocText(ES_DOC_SECTION)), u"Part");
    const std::vector<esDocPage*> pages = Pages(doc);
    ASSERT_EQ(pages.size(), 3u);
    esMstPage* master = pages[0]->GetMstPage();
    ASSERT_NE(master, nullptr);
    for (esDocPage* p : pages)
    {
        EXPECT_EQ(p->GetMstPage(), master);
        EXPECT_EQ(p->GetSectionType(), 2u);
        EXPECT_NE(p->GetFillStyle(), 0xFFFF) << "the section's background colour";
        EXPECT_EQ(p->GetFillStyle(), pages[0]->GetFillStyle());
    }
    EXPECT_EQ(pages[0]->GetStartNumber(), 3);
    // A page that does not start the numbering holds 0, so the 3 must not be copied along the
    // section.
    EXPECT_EQ(pages[1]->GetStartNumber(), 0);
    EXPECT_EQ(master->GetPaperSize().cx, 118800);
    EXPECT_EQ(master->IsLandscape(), 1);
    EXPECT_EQ(master->GetMargins().top, 9000);
    EXPECT_EQ(master->GetHeaderDistance(), 1500);
    EXPECT_EQ(master->GetFooterDistance(), 1600);
    EXPECT_EQ(master->GetPageStyle().m_nTwinGap, 1200);
    EXPECT_EQ(master->GetPageStyle().m_byLineStyle, 1);
    EXPECT_EQ(master->GetPageStyle().m_byLineWidth, 2);
    EXPECT_EQ(master->GetPageStyle().m_dwLineColor, 0xFF01u) << "no border colour";
    // The page number: "#n" between the two texts, in a font of the family, size and style.
    esFmtPage* format = pages[0]->GetFmtPage();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(std::u16string(format->GetPageNumber()->m_strFormat), u"- #n -");
    // The page number refers to its font by a value that the style sheet resolves, so size and
    // style can be compared only on the font it returns.
    esFont* font = doc.GetStyleSheet()->GetFont(format->GetPageNumber()->m_wFont, 1.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontSize(), 1050);
    EXPECT_EQ(font->m_dwFlags & 0xFF, 1u);
    EXPECT_EQ(doc.GetReflineColor(), 0x00FF0000u);
}

TEST(OldSectionFiles, OnlyTheFirstPageOfASectionTakesTheHeaderAndFooter)
{
    OldSection s;
    s.headerFooter = true;
    s.pages = {0x2010, 0x2010, 0x2010};
    // A second section without header and footer shows that those of the first section do not run
    // on into the next one: its page is index 3 below.
    OldSection plain;
    esDocument doc(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(doc, File166(kV166, {s, plain})), 0);
    const std::vector<esDocPage*> pages = Pages(doc);
    ASSERT_EQ(pages.size(), 4u);
    // Each page: whether it owns a header and a footer, in mode 2.
    const bool owns[] = {true, false, false, false};
    for (size_t i = 0; i < pages.size(); i++)
    {
        EXPECT_EQ(pages[i]->GetOwnHeader() != nullptr, owns[i]) << i;
        EXPECT_EQ(pages[i]->GetOwnFooter() != nullptr, owns[i]) << i;
        if (owns[i])
        {
            // Owning the object is not enough: the page's section info must also carry the
            // matching mode in its header and footer bits, so both are checked together.
            EXPECT_EQ(pages[i]->GetSectionInfo() & ES_SEC_HEADER_MASK, 0x100u) << i;
            EXPECT_EQ(pages[i]->GetSectionInfo() & ES_SEC_FOOTER_MASK, 0x800u) << i;
            EXPECT_EQ(pages[i]->GetOwnHeader()->GetParent(), pages[i]) << i;
        }
    }
}

TEST(OldSectionFiles, PortraitAndTheBorderBitsFollowTheSectionFlags)
{
    // Section flags and border colour, and the page style's bits 0x3C with the landscape bit.
    const struct
    {
        // The flags 0x10 and 0x20 are not translated one by one. Alone they give 24 and 8, but
        // together, as 0x30, they give 32, so the pair has to be read as one value.
        DWORD flags;
        // A stored colour other than 0 adds 4 to the bits. For example, flags 0x10 with 0xFF0000FF
        // give 24 + 4 = 28.
        DWORD border;
        // The last two rows sit on either side of the landscape rule: 84000 by 84000 is portrait,
        // and one unit more of width makes it landscape.
        SIZE paper;
        DWORD bits;
    } cases[] = {
        {0x00, 0, {84000, 118800}, 0x00},
        {0x10, 0, {84000, 118800}, 24},
        {0x10, 0xFF0000FF, {84000, 118800}, 24 | 4},
        {0x30, 0xFF0000FF, {84000, 118800}, 32 | 4},
        {0x20, 0xFF0000FF, {84000, 118800}, 8},
        // A colour without its high byte is no colour in these files' fill form: the line takes
        // the placeholder, the division line bit still follows the stored value.
        {0x10, 0x000000FF, {84000, 118800}, 24 | 4},
        {0x00, 0, {84000, 84000}, 0x00}, // square: not landscape in this form
        {0x00, 0, {84001, 84000}, 0x01},
    };
    for (const auto& c : cases)
    {
        OldSection s;
        s.flags = c.flags;
        s.border = c.border;
        s.paper = c.paper;
        esDocument doc(nullptr);
        ASSERT_EQ(doctest::ReadDocBytes(doc, File166(kV166, {s})), 0) << c.flags;
        // The temporary vector is gone after this statement, but the master stays valid because it
        // belongs to the open document, not to the vector.
        esMstPage* master = Pages(doc)[0]->GetMstPage();
        ASSERT_NE(master, nullptr);
        // The mask 0x3D is the border bits 0x3C plus the landscape bit 0x01. Other page style bits
        // are left out, so a change to them does not show here.
        EXPECT_EQ(master->GetPageStyle().m_dwFlags & 0x3D, c.bits) << c.flags << " " << c.border;
        // The expected colour depends on the high byte alone: 0xFF0000FF is kept as stored, while
        // 0x000000FF and 0 both give the placeholder 0xFF01.
        EXPECT_EQ(master->GetPageStyle().m_dwLineColor, (c.border & 0xFF000000) ? c.border : 0xFF01u) << c.border;
    }
}

TEST(OldSectionFiles, PageNumberFlagsAreRearrangedIntoTheFormatPage)
{
    // Four groups of bits change places: 0x80 goes to 0x01, 0x08 to 0x02, 0x07 moves up five
    // places to 0xE0, and 0x70 moves down two places to 0x1C. The groups do not overlap and
    // together cover the byte, which is why 0xFF stays 0xFF.
    const struct
    {
        BYTE stored;
        WORD low;
    } cases[] = {
        {0x80, 0x01}, {0x08, 0x02}, {0x07, 0xE0}, {0x70, 0x1C}, {0x00, 0x00}, {0xFF, 0xFF},
    };
    for (const auto& c : cases)
    {
        OldNumber number;
        number.flags = c.stored;
        esDocument doc(nullptr);
        ASSERT_EQ(doctest::ReadDocBytes(doc, File166(kV166, {OldSection()}, number)), 0) << (int)c.stored;
        esFmtPage* format = Pages(doc)[0]->GetFmtPage();
        ASSERT_NE(format, nullptr);
        // Only the low byte is compared; the rest of m_wFlags is not covered by this test.
        EXPECT_EQ(format->GetPageNumber()->m_wFlags & 0xFF, c.low) << (int)c.stored;
    }
}

TEST(OldSectionFiles, TheFrameRateIsStoredOnlyAfterOneSixSixNine)
{
    esDocument doc(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(doc, File166(kV166Rate, {OldSection()})), 0);
    EXPECT_EQ(doc.GetFrameRate(), 30);
    esDocument earlier(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(earlier, File166(0x01060609, {OldSection()})), 0);
    EXPECT_EQ(earlier.GetFrameRate(), 25) << "no frame-rate byte: the default";
}

TEST(OldSectionFiles, TwoSectionsGiveTwoMasters)
{
    OldSection first;
    first.pages = {0x2010};
    OldSection second;
    // The second paper is 64000 by 48000, wider than high, so size and orientation both show that
    // the second master was built from its own section.
    second.paper = {64000, 48000};
    second.pages = {0x2010, 0x2010};
    esDocument doc(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(doc, File166(kV166, {first, second})), 0);
    const std::vector<esDocPage*> pages = Pages(doc);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->type(), ES_TYPE_GRAPPAGE);
    EXPECT_EQ(pages[0]->GetStartNumber(), 3) << "the document's first page";
    EXPECT_EQ(pages[1]->GetStartNumber(), 0) << "the second section's first page";
    EXPECT_NE(pages[0]->GetMstPage(), pages[1]->GetMstPage());
    EXPECT_EQ(pages[1]->GetMstPage(), pages[2]->GetMstPage());
    EXPECT_EQ(pages[1]->GetMstPage()->GetPaperSize().cx, 64000);
    EXPECT_EQ(pages[1]->GetMstPage()->IsLandscape(), 1);
}

// A text page of the section form: its frame holds the cell in the full form, after the page's
// word (and at 1.6.6.10 its skip code, page ID and slice name); the text reads back whole at
// both versions, beside a drawing page of the same section, and a cut file fails cleanly.
TEST(OldSectionFiles, ATextPageReadsItsTextAtBothVersions)
{
    OldSection s;
    s.pages = {0x2001, 0x2010};
    // The empty paragraph in the middle must survive as an entry of its own: the comparison below
    // expects three texts, not two.
    s.paras = {u"First line", u"", u"Third"};
    for (DWORD v : {kV166, kV166Rate})
    {
        esDocument doc(nullptr);
        const Bytes bytes = File166(v, {s});
        ASSERT_EQ(doctest::ReadDocBytes(doc, bytes), 0) << std::hex << v;
        const std::vector<esDocPage*> pages = Pages(doc);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0]->type(), ES_TYPE_TEXTPAGE);
        EXPECT_EQ(pages[1]->type(), ES_TYPE_GRAPPAGE);
        EXPECT_EQ(pages[0]->GetMstPage(), pages[1]->GetMstPage());
        EXPECT_EQ(doctest::ParagraphTexts(doc), s.paras) << std::hex << v;
        // The loop ends before the full size, so each prefix really is cut and must be refused.
        // The step of 5 samples the cut points, and a new document for each cut keeps a failed
        // read from affecting the next.
        for (size_t n = 16; n < bytes.size(); n += 5)
        {
            esDocument cut(nullptr);
            EXPECT_EQ(doctest::ReadDocBytes(cut, Bytes(bytes.begin(), bytes.begin() + (long)n)), 1) << n << " bytes";
        }
    }
}

TEST(OldSectionFiles, RefusalsAndDamageFailWithoutACrash)
{
    OldSection badMarker;
    badMarker.marker = 3;
    OldSection noPages;
    // A default section already has one page, so the list must be emptied to get a section without
    // pages.
    noPages.pages.clear();
    OldSection unknownKind;
    unknownKind.pages = {0x7777};
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a section marker other than 2", File166(kV166, {badMarker})},
        {"a section without pages", File166(kV166, {noPages})},
        {"a page kind no page is made of", File166(kV166, {unknownKind})},
        {"no section at all", File166(kV166, {})},
    };
    for (const auto& c : cases)
    {
        esDocument doc(nullptr);
        EXPECT_EQ(doctest::ReadDocBytes(doc, c.bytes), 1) << c.what;
        // A refused read must still release the style sheet. A return path that skips the unlock
        // would leave the document locked after the failure.
        EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0) << c.what;
    }
    // With two sections, some cuts fall after the first one is complete, so failure is also tried
    // on a document that already holds pages and a master.
    const Bytes valid = File166(kV166, {OldSection(), OldSection()});
    for (size_t n = 16; n < valid.size(); n += 3)
    {
        esDocument doc(nullptr);
        EXPECT_EQ(doctest::ReadDocBytes(doc, Bytes(valid.begin(), valid.begin() + (long)n)), 1) << n << " bytes";
    }
}

TEST(OldOnePageFiles, ThePageKindComesFromTheHeaderFlags)
{
    // The low nibble: 0 a text page, 1 a drawing page, anything else refused.
    const struct
    {
        DWORD flags;
        int result;
        // This column counts only for files that open; for the refused rows it is a filler 0 and
        // is never compared.
        WORD type;
    } cases[] = {
        {0x0, 0, ES_TYPE_TEXTPAGE},
        {0x1, 0, ES_TYPE_GRAPPAGE},
        {0x2, 1, 0},
        {0xF, 1, 0},
    };
    for (const auto& c : cases)
    {
        Old164 f;
        f.headerFlags = c.flags;
        esDocument doc(nullptr);
        ASSERT_EQ(doctest::ReadDocBytes(doc, File164(f)), c.result) << c.flags;
        // A refused file has no page to look at, so the checks below would index an empty list.
        if (c.result) continue;
        const std::vector<esDocPage*> pages = Pages(doc);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]->type(), c.type);
        EXPECT_EQ(pages[0]->GetStartNumber(), 3);
        esMstPage* master = pages[0]->GetMstPage();
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->GetPaperSize().cy, 118800);
        EXPECT_EQ(master->GetMargins().left, 4000);
        EXPECT_EQ(master->GetMargins().bottom, 7000);
        EXPECT_EQ(master->IsLandscape(), 0);
        EXPECT_EQ(master->GetPageStyle().m_nTwinGap, 1000);
        esFmtPage* format = pages[0]->GetFmtPage();
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(std::u16string(format->GetPageNumber()->m_strFormat), u"- #n -");
        EXPECT_EQ(format->GetPageNumber()->m_wFlags & 0xFF, 1);
        if (c.type == ES_TYPE_TEXTPAGE)
        {
            EXPECT_EQ(doctest::ParagraphTexts(doc), std::vector<std::u16string>{u"Hello"});
        }
    }
}

TEST(OldOnePageFiles, LandscapeBordersAndTheDrawingPagesSwitches)
{
    Old164 f;
    // The low nibble still picks the page kind, here 1 for a drawing page; bit 0x100 is
    // independent of it.
    f.headerFlags = 0x1 | 0x100; // a drawing page with the twin border
    f.paper = {84000, 84000};    // square: landscape in this form
    esDocument doc(nullptr);
    ASSERT_EQ(doctest::ReadDocBytes(doc, File164(f)), 0);
    esDocPage* page = Pages(doc).at(0);
    esMstPage* master = page->GetMstPage();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->IsLandscape(), 1);
    // This is the same result, 28, that the section form gives for flags 0x10 with a border
    // colour, so both forms end in the same page style bits.
    EXPECT_EQ(master->GetPageStyle().m_dwFlags & 0x3C, 24u | 4u);
    // The header flags were cleared, then the switches set bits 0x10 and 0x20.
    EXPECT_EQ(doc.GetHeaderFlags() & 0x3F, 0x30u);
    EXPECT_EQ(doc.GetHeaderFlags() & 0x100, 0u) << "the border bit is no view type";
    EXPECT_EQ(doc.GetReflineColor(), 0x0000FF00u);
}

TEST(OldOnePageFiles, ReferencePointsGoToTheBackgroundsByTheMode)
{
    const POINT a = {100, 200}, b = {300, 400};
    // The points, the mode, and the origin each background's line gets (0: untouched).
    const struct
    {
        // Each entry pairs the byte stored with a point and the point itself, in file order.
        std::vector<std::pair<BYTE, POINT>> points;
        // Modes 0 and 2 also fill the first-page background; 1 and 3 fill own and even. For
        // instance 0x13 has the low nibble 3 and sends a to own and b to even, while mode 2 puts b
        // in both own and first.
        BYTE mode;
        POINT own, even, first;
        bool firstMade;
    } cases[] = {
        {{{1, a}}, 0, a, {0, 0}, a, true},
        {{{1, a}}, 5, a, {0, 0}, {0, 0}, false},
        {{{1, a}, {2, b}}, 1, a, b, {0, 0}, false},
        {{{1, a}, {2, b}}, 0x13, a, b, {0, 0}, false}, // only the low nibble counts
        {{{1, a}, {2, b}}, 2, b, {0, 0}, b, true},
    };
    for (const auto& c : cases)
    {
        Old164 f;
        f.headerFlags = 0x1;
        f.points = c.points;
        f.refMode = c.mode;
        esDocument doc(nullptr);
        ASSERT_EQ(doctest::ReadDocBytes(doc, File164(f)), 0) << (int)c.mode;
        esDocPage* page = Pages(doc).at(0);
        esMstPage* master = page->GetMstPage();
        ASSERT_NE(master, nullptr);
        auto origin = [&](int kind) -> POINT {
            esBkPage* bk = master->GetBkPage(kind);
            // A kind that yields the same background as kind 0 counts as untouched. Without this
            // test the origin of the shared background would be reported as the even or first
            // one's, and the row with mode 5 would fail.
            if (!bk || (kind && bk == master->GetBkPage(0))) return {0, 0};
            esCanvas* canvas = bk->GetCanvasList()->GetFirst();
            if (!canvas) return {0, 0};
            return Origin(canvas->GetRefLine());
        };
        const POINT own = origin(0), even = origin(1), first = origin(2);
        EXPECT_EQ(own.x, c.own.x) << (int)c.mode;
        EXPECT_EQ(own.y, c.own.y) << (int)c.mode;
        // For even and first, x alone is enough to tell the points apart: 100 is a, 300 is b and 0
        // is neither.
        EXPECT_EQ(even.x, c.even.x) << (int)c.mode;
        EXPECT_EQ(first.x, c.first.x) << (int)c.mode;
        EXPECT_EQ((master->GetBkPageInfo() & 2) != 0, c.firstMade) << (int)c.mode;
        if (c.firstMade)
        {
            // The master having a first-page background is one half; the page must also be flagged
            // to use it. The flag is checked only in the rows where that background is made.
            EXPECT_NE(page->GetSectionInfo() & ES_SEC_FIRST_BKGND, 0u) << (int)c.mode;
        }
    }
}

TEST(OldOnePageFiles, DamageFailsWithoutACrash)
{
    Old164 f;
    f.headerFlags = 0x1;
    // Two points make the list part of the file, so some of the cuts fall inside it.
    f.points = {{1, {1, 2}}, {2, {3, 4}}};
    const Bytes valid = File164(f);
    for (size_t n = 16; n < valid.size(); n += 3)
    {
        esDocument doc(nullptr);
        EXPECT_EQ(doctest::ReadDocBytes(doc, Bytes(valid.begin(), valid.begin() + (long)n)), 1) << n << " bytes";
    }
    // A count of points the file cannot hold is refused before it is read. The count follows
    // the header, the password field, the texts and the paper.
    Old164 big;
    big.headerFlags = 0x1;
    Bytes file = File164(big);
    // Writing the texts alone gives their length, so the offset follows the fixture's texts: 20
    // bytes before them and 8 for the paper after them.
    const size_t count = 20 + Build([](zArchive& ar) { WriteTexts(ar); }).size() + 8;
    // The default file has no points, so the byte here must be 0. This guards the computed offset:
    // if the layout moved, the test would stop here instead of damaging some other field.
    ASSERT_EQ(file.at(count), 0);
    file.at(count) = 0xFF;
    file.at(count + 1) = 0xFF;
    esDocument doc(nullptr);
    EXPECT_EQ(doctest::ReadDocBytes(doc, file), 1);
}
