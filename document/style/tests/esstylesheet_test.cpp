/*
 * Exercises the style sheet as owner of the style lists: its starting state, the conversion of
 * indexes between sheets, its stream in current and older layouts, and the paragraph style file. A
 * pass runs from BeginSerilize through Serialize to EndSerilize; in between the sheet is locked
 * and answers with the version of the pass. Before writing, the styles in use are marked, and the
 * writer follows the marks into the lists they refer to. The reader maps each stored index to an
 * entry of its own list, sharing equal styles. Older layouts are fed in as byte strings built by
 * hand.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "document/style/tests/sheetstream.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/doc/esbasedoc.h"
#include "document/style/esbultstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"
#include "testsupport/testsupport.h"

TEST(StyleSheet, ANewSheetHoldsSchemeZeroAndEachListsDefaultEntry)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.m_colorSheet.GetCount(), 1);
    EXPECT_EQ(sheet.m_colorSheet[0]->m_wIndex, 0);
    const esColorScheme palette;
    // The sheet's scheme has index 0 and this one 0xFFFF. They can still be equal because equality
    // leaves the own index out.
    EXPECT_TRUE(sheet.m_colorSheet[0]->IsEqual(&palette)) << "the default palette";
    EXPECT_EQ(sheet.GetSheetFlags() & 1, 0) << "no document: no automatic headings";
    EXPECT_EQ(sheet.version(), 0x02000837u);
    EXPECT_EQ(esStyleSheet::version(nullptr), 0x02000837u);
    EXPECT_EQ(sheet.GetDefaultExamFontheight(), 1050);
    EXPECT_EQ(sheet.GetDocValue(0), 200);
    EXPECT_EQ(sheet.GetDocValue(1), 150);
    EXPECT_EQ(sheet.GetExamStyle()->m_dwLayout[0], 0x11431414u);
    // Lists whose index 0 must exist have it; the others start empty.
    const struct
    {
        // Edges, images and master pages start empty. Adding 1 to their counts lets the loop
        // expect 1 in every row.
        const char* list;
        int count;
    } rows[] = {
        {"fills", sheet.m_brushSheet.GetCount()},     {"indents", sheet.m_indentSheet.GetCount()},
        {"tabs", sheet.m_tabSheet.GetCount()},         {"bullets", sheet.m_bulletSheet.GetCount()},
        {"blocks", sheet.m_blockSheet.GetCount()},     {"drop caps", sheet.m_dropcapSheet.GetCount()},
        {"strings", sheet.m_stringSheet.GetCount()},   {"questions", sheet.m_quesSheet.GetCount()},
        {"paragraphs", sheet.m_paraSheet.GetCount()},  {"edges", sheet.m_edgeSheet.GetCount() + 1},
        {"images", sheet.m_imageSheet.GetCount() + 1}, {"master pages", sheet.m_mstPageSheet.GetCount() + 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.count, 1) << r.list;
    EXPECT_EQ(sheet.m_bulletSheet[0]->m_wCode, u' ');
    EXPECT_EQ(sheet.m_brushSheet[0]->GetBrush(), nullptr);
    EXPECT_EQ(std::u16string(sheet.m_stringSheet.GetText(9)), u"") << "entry 0 beyond the list";
}

TEST(StyleSheet, ADocumentsSheetAppliesAutomaticHeadings)
{
    esBaseDoc doc(nullptr);
    esStyleSheet* sheet = doc.GetStyleSheet();
    EXPECT_EQ(sheet->GetEpDocument(), &doc);
    // Bit 0 is what separates a sheet with a document from one built on null, where the same bit
    // reads 0.
    EXPECT_EQ(sheet->GetSheetFlags() & 1, 1);
    EXPECT_EQ(sheet->m_colorSheet.GetCount(), 1);
}

TEST(StyleSheet, CloneModeSwitchesOnceAndEndsAnyPass)
{
    esStyleSheet sheet(nullptr);
    // A read pass of an old version is left open on purpose of the checks below: it gives the
    // switch a mode, a version, a running ID map and a use buffer to reset.
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01090528), 1);
    sheet.m_tabSheet.CreateBuffer(0);
    sheet.SetLoadFixFlags(1);
    // The result is the mode before the call: 0 here, 1 for the repeated call, and 1 again when
    // the mode is turned off.
    EXPECT_EQ(sheet.SetAsCloneMode(1), 0);
    EXPECT_EQ(sheet.version(), 0x02000837u);
    EXPECT_EQ(sheet.GetSerialMode(), 0);
    EXPECT_EQ(sheet.GetLoadFixFlags(), 0);
    EXPECT_EQ(sheet.m_tabSheet.GetBufferSize(), 0) << "use buffers emptied";
    EXPECT_EQ(sheet.GetSerialIdMap().IsActive(), 0);
    EXPECT_EQ(sheet.SetAsCloneMode(1), 1) << "the second call changes nothing";
    EXPECT_EQ(sheet.BeginSerilize(2, 0x02000837), 0) << "no pass begins while cloning";
    EXPECT_EQ(sheet.SetAsCloneMode(0), 1);
    EXPECT_EQ(sheet.IsCloneMode(), 0);
}

// What this table proves: a colour read from a file keeps its value after version 1.7.3.16,
// loses a code that names no colour from 1.6.7.11 on, and before that has its old code converted
// first, the flags reaching that conversion. A null sheet reads the current version.
TEST(StyleSheet, ColoursOfOlderFilesAreReadInTodaysForm)
{
    const struct
    {
        DWORD version;
        DWORD stored;
        WORD flags;
        DWORD read;
    } rows[] = {
        {0x01070311, 0x0000FF0D, 17, 0x0000FF0D}, {0x01070310, 0x0000FF0D, 17, 0},
        {0x0106070B, 0x0000FF0D, 17, 0},          {0x0106070B, 0xFF112233, 17, 0xFF112233},
        {0x01060700, 0x00123456, 0, 0xFF123456},  {0x01060308, 0x00102030, 17, 0},
        {0x01000000, 0, 0, 0xFF01},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        // The conversion depends on the version of the running pass, so each row opens a read pass
        // of its own version.
        ASSERT_EQ(sheet.BeginSerilize(4, r.version), 1);
        EXPECT_EQ(sheet.ToEpColor(r.stored, r.flags), r.read) << std::hex << r.version << " " << r.stored;
        sheet.EndSerilize();
    }
    EXPECT_EQ(esStyleSheet::ToEpColor(nullptr, 0x0000FF0D, 17), 0x0000FF0Du);
}

TEST(StyleSheet, SerialModesAnswerTheirGroups)
{
    // Each row: mode, write, read, copy, file, exam.
    const int rows[][6] = {{1, 1, 0, 1, 0, 0}, {2, 0, 1, 1, 0, 0}, {3, 1, 0, 0, 1, 0},
                           {4, 0, 1, 0, 1, 0}, {5, 1, 0, 0, 0, 1}, {6, 0, 1, 0, 0, 1}};
    // Odd modes write and even ones read; 1 and 2 are the copy pair, 3 and 4 the file pair, 5 and
    // 6 the exam pair.
    esStyleSheet sheet(nullptr);
    for (const auto& r : rows)
    {
        ASSERT_EQ(sheet.BeginSerilize(r[0], 0x0200012F), 1) << r[0];
        // The refused call must leave the running pass untouched: the checks after it still see
        // the mode, the lock and the version of the first call.
        EXPECT_EQ(sheet.BeginSerilize(r[0], 0x0200012F), 0) << "one pass at a time";
        EXPECT_EQ(sheet.IsWriteMode(), r[1]) << r[0];
        EXPECT_EQ(sheet.IsReadMode(), r[2]) << r[0];
        EXPECT_EQ(sheet.IsCopyMode(), r[3]) << r[0];
        EXPECT_EQ(sheet.IsFileMode(), r[4]) << r[0];
        EXPECT_EQ(sheet.IsExamMode(), r[5]) << r[0];
        EXPECT_EQ(sheet.IsLocked(), 1);
        EXPECT_EQ(sheet.GetSerialIdMap().IsActive(), r[2]) << "the ID map runs while reading";
        EXPECT_EQ(sheet.version(), 0x0200012Fu);
        // The pass has to end inside the loop, because a locked sheet refuses the next row's
        // BeginSerilize and the assertion would stop the test.
        sheet.EndSerilize();
        EXPECT_EQ(sheet.IsLocked(), 0);
        EXPECT_EQ(sheet.version(), 0x02000837u);
    }
}

TEST(StyleSheetConvert, ShortCutsWithinOneSheetAndForNoEdge)
{
    esStyleSheet sheet(nullptr);
    esStyleSheet other(nullptr);
    other.m_edgeSheet.GetIndex(new esEdgeStyle());
    // 0xFFFF means no edge and is passed through. The other sheet holds an edge, so a conversion
    // that fell back to a default entry would show up as a new edge here.
    EXPECT_EQ(sheet.ConvertEdgeIndex(0xFFFF, &other), 0xFFFF);
    EXPECT_EQ(sheet.m_edgeSheet.GetCount(), 0) << "neither sheet touched";
    EXPECT_EQ(other.m_edgeSheet.GetCount(), 1);
    // Within one sheet these answer the index as it is, whether or not it names a style.
    for (WORD index : {0, 5, 0x7FFF})
    {
        EXPECT_EQ(sheet.ConvertImageIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertStringIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertBoxIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertCellIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertDimeIndex(index, &sheet), index);
    }
    EXPECT_EQ(sheet.m_stringSheet.GetCount(), 1) << "nothing cloned";
    // The tab list has no short cut: the clone is found equal to itself.
    DWORD stops[] = {100, 200};
    // Entry 0 is the default tab style, so this one gets index 1. Converting it within the sheet
    // clones it, finds the original and answers 1 again, which leaves the count at 2.
    const int tab = sheet.m_tabSheet.GetIndex(new esTabStyle(stops, 2));
    EXPECT_EQ(sheet.ConvertTabIndex((WORD)tab, &sheet), tab);
    EXPECT_EQ(sheet.m_tabSheet.GetCount(), 2);
}

TEST(StyleSheetConvert, StylesOfAnotherSheetAreClonedWithTheIndexesTheyHold)
{
    esStyleSheet src(nullptr);
    esStyleSheet dst(nullptr);
    EXPECT_EQ(dst.ConvertParaIndex(3, &src, nullptr), 0) << "outside the source list: its default, equal to ours";
    EXPECT_EQ(dst.m_paraSheet.GetCount(), 1);

    esEdgeStyle* edge = new esEdgeStyle();
    edge->m_wOption = 7;
    // A plain edge goes in first so that the edge with option 7 does not land on index 0. The
    // target's edge list is empty, so the source's number cannot simply be carried over; the
    // conversion has to write a new one into the copied bullet.
    src.m_edgeSheet.GetIndex(new esEdgeStyle());
    const WORD srcEdge = (WORD)src.m_edgeSheet.GetIndex(edge);
    esBultStyle* bullet = new esBultStyle(u'•');
    bullet->m_wEdge = srcEdge;
    const WORD srcBullet = (WORD)src.m_bulletSheet.GetIndex(bullet);
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 300;
    const WORD srcIndent = (WORD)src.m_indentSheet.GetIndex(indent);
    esParaStyle* para = new esParaStyle();
    para->m_wBullet = srcBullet;
    para->m_wIndent = srcIndent;
    src.m_paraSheet.GetIndex(new esParaStyle());
    const WORD srcPara = (WORD)src.m_paraSheet.GetIndex(para);

    int adjusted = 0;
    // The callback receives the clone before it is looked up in the target list. Here 0x00E4
    // becomes 0x10E4, and the source style stays as it was.
    const WORD got = dst.ConvertParaIndex(srcPara, &src, [&](esParaStyle* s) {
        adjusted++;
        s->m_wStyle |= 0x1000;
    });
    ASSERT_EQ(dst.m_paraSheet.GetCount(), 2);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(adjusted, 1);
    const esParaStyle* copy = dst.m_paraSheet[got];
    EXPECT_EQ(copy->m_wStyle, 0x10E4);
    EXPECT_EQ(dst.m_indentSheet[copy->m_wIndent]->m_nLeft, 300);
    const esBultStyle* copiedBullet = dst.m_bulletSheet[copy->m_wBullet];
    EXPECT_EQ(copiedBullet->m_wCode, u'•');
    // This has to be an assertion that stops the test, because the next check uses the value as a
    // list index.
    ASSERT_NE(copiedBullet->m_wEdge, 0xFFFF);
    EXPECT_EQ(dst.m_edgeSheet[copiedBullet->m_wEdge]->m_wOption, 7) << "the bullet's edge came along";
    // The same change must be passed again. The lookup compares the adjusted clone, so without it
    // the style word would be 0x00E4, matching no copy made before.
    EXPECT_EQ(dst.ConvertParaIndex(srcPara, &src, [](esParaStyle* s) { s->m_wStyle |= 0x1000; }), got)
        << "converting again finds the first copy";
    EXPECT_EQ(dst.m_paraSheet.GetCount(), 2);
    EXPECT_EQ(dst.ConvertIndentIndex(999, &src), 0) << "outside the source list: its style 0, equal to ours";
}

TEST(StyleSheet, ExamStyleCopiesFromAnotherSheet)
{
    esStyleSheet src(nullptr);
    esStyleSheet dst(nullptr);
    src.GetExamStyle()->m_dwLayout[3] = 0x1234;
    dst.CopyExamStyleFrom(&src);
    EXPECT_EQ(dst.GetExamStyle()->m_dwLayout[3], 0x1234u);
}

namespace
{
// Whether the exam style has its stored form yet: only then does the sheet write its document
// style block.
template <class Q>
constexpr bool kExamStyleStored = requires(Q& q, zArchive& ar, esStyleSheet* s) { q.Serialize(ar, s); };

// Builds the start of a stream, the section flags written twice. Flags(0x200) gives 00 02 00 00
// two times, low byte first. The reader compares the two copies and refuses the stream when they
// differ.
std::string Flags(DWORD flags)
{
    return estest::StoredBytes([&](zArchive& ar) {
        ar.WriteDWord(flags);
        ar.WriteDWord(flags);
    });
}

using styletest::ReadStream;
using styletest::WriteStream;

// One stored paragraph style (style word 0x00F4) as its list's block.
const std::string kOneParaBlock("\x01\x00\x00\x00\x00\x00\x01\x00\x04\x00\x00\xF4\x00", 13);
} // namespace

TEST(StyleSheetStream, ASheetUsingNothingWritesItsFlagsTwice)
{
    esStyleSheet sheet(nullptr);
    // A hidden mask is set so that its section has something to write and the reader below
    // something to find.
    sheet.GetHiddens()[3] = 7;
    static_assert(kExamStyleStored<esQuesStyle>, "the document style block is written");
    const std::string bytes = WriteStream(sheet, 0xF311FFFF, [] {});
    ASSERT_GE(bytes.size(), 8u);
    // The bytes are 0x10010000 twice, low byte first: two section bits, both above the low
    // sixteen.
    EXPECT_EQ(estest::Hex(bytes.substr(0, 8)), "00 00 01 10 00 00 01 10") << "hidden masks and the document style block";
    // C8 00 is 200 and 96 00 is 150, the defaults of document values 0 and 1. They are found by
    // counting 36 bytes back from the end of the stream.
    EXPECT_EQ(bytes.substr(bytes.size() - 36, 4), std::string("\xC8\x00\x96\x00", 4)) << "the document values";
    EXPECT_EQ(sheet.GetSectionFlags(), 0u) << "cleared when the pass ended";
    EXPECT_EQ(estest::Hex(WriteStream(sheet, 0xFFFF, [] {})), "00 00 00 00 00 00 00 00")
        << "no list used, nothing above the low sixteen bits allowed";

    esStyleSheet back(nullptr);
    // The value is moved off its default first, so the 200 read below can only come from the
    // stream.
    back.SetDocValue(0, 1);
    // The result is the number of bytes left unread; 0 means that the sections read used up the
    // whole stream.
    EXPECT_EQ(ReadStream(back, esStyleSheet::kCurrentVersion, bytes), 0);
    EXPECT_EQ(back.GetHiddens()[3], 7);
    EXPECT_EQ(back.GetDocValue(0), 200);
}

TEST(StyleSheetStream, DamagedOrUnreadableFlagsAreRefused)
{
    const struct
    {
        // The first row joins the first copy of Flags(1) to the second copy of Flags(2). The
        // others announce a section by its bit and then end before that section is complete.
        const char* name;
        DWORD version;
        std::string bytes;
    } rows[] = {
        {"the two copies differ", 0x01090528, Flags(1).substr(0, 4) + Flags(2).substr(4)},
        {"paragraph templates cut short", 0x02000837, Flags(0x20000000)},
        {"an automatic-heading table cut short", 0x02000837, Flags(0x80000000) + std::string("\x01\x00\x18", 3)},
        {"a list section cut short", 0x02000837, Flags(0x200) + kOneParaBlock.substr(0, 7)},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        EXPECT_THROW(ReadStream(sheet, r.version, r.bytes), int) << r.name;
        // A failed read has to release the sheet as well, since a sheet that stays locked would
        // refuse every later pass.
        EXPECT_EQ(sheet.IsLocked(), 0) << r.name;
    }
}

// The automatic-heading table is written, where the writer allows it, once it has entries, with
// the bullets it names; read back, it names the same bullets in the reader's list, and keys of
// old sheets take the new genres.
TEST(StyleSheetStream, TheAutomaticHeadingTableTravelsWithItsBullets)
{
    esStyleSheet sheet(nullptr);
    auto* label = new esBultStyle(u' ');
    // The code must change before GetIndex is called. Bullets of code 32 are all equal, so the
    // label would be found as the default entry and its prefix would be lost.
    label->m_wCode = 127;
    label->m_strPrefix = u"[Q]";
    const WORD bullet = (WORD)sheet.m_bulletSheet.GetIndex(label);
    sheet.SetAutoHead(0x0118, bullet, nullptr);
    // The callback marks the styles that the sheet's own tables use. Without it the table's bullet
    // would not be marked by anything in this test.
    const std::string bytes = WriteStream(sheet, 0xF311FFFF, [&] { sheet.CollectDocStyles(0xF0000000); });
    // Rebuilds the first DWORD from the last of its bytes to the first, so 00 01 00 80 gives
    // 0x80000100. The cast to BYTE keeps a char of 0x80 or more from being sign-extended over the
    // upper bits. A stream shorter than four bytes gives 0.
    auto flags = [](const std::string& stream) {
        DWORD f = 0;
        for (int i = 3; i >= 0 && stream.size() >= 4; i--) f = (f << 8) | (BYTE)stream[i];
        return f;
    };
    EXPECT_EQ(flags(bytes) & 0x80000100u, 0x80000100u) << "the table and the bullet it names";
    // The table's bit 0x80000000 is set in 0xF311FFFF and clear in 0x0F10FFFF, so the second mask
    // holds the table back although it has an entry.
    EXPECT_EQ(flags(WriteStream(sheet, 0x0F10FFFF, [&] { sheet.CollectDocStyles(0xF0000000); })) & 0x80000000u, 0u)
        << "not where the writer does not allow it";

    for (DWORD version : {esStyleSheet::kCurrentVersion, (DWORD)0x02000836})
    {
        // The reader gets two bullets of its own first. The label was stored with index 1, which
        // is the plus sign here, so the heading names the right bullet only if its index is mapped
        // while reading.
        esStyleSheet back(nullptr);
        (void)back.m_bulletSheet.GetIndex(new esBultStyle(u'+'));
        (void)back.m_bulletSheet.GetIndex(new esBultStyle(u'-'));
        EXPECT_EQ(ReadStream(back, version, bytes), 0) << version;
        // The same bytes are read under both versions. One step below the current version the key
        // counts as an old one, and 0x0118 is turned into 0x010F.
        const WORD key = version == 0x02000836 ? 0x010F : 0x0118;
        ASSERT_EQ(back.m_autoHeads.GetCount(), 1) << version;
        const esBultStyle* read = back.FindAutoHeader(key);
        ASSERT_NE(read, nullptr) << version;
        EXPECT_EQ(read->m_strPrefix, zwstr(u"[Q]")) << version;
    }
    esStyleSheet empty(nullptr);
    EXPECT_EQ(flags(WriteStream(empty, 0xF311FFFF, [] {})) & 0x80000000u, 0u) << "an empty table is not written";
}

TEST(StyleSheetStream, VersionThresholdsPickTheSections)
{
    const struct
    {
        // The expected rest tells whether a section was read. An empty list is a two-byte count,
        // so a version that knows the list leaves 0 bytes and one that does not leaves 2. In the
        // last row 0xA00 is the image bit 0x800 with the paragraph bit 0x200: the images take the
        // two zero bytes and the block adds one style to the default, making 2.
        const char* name;
        DWORD version;
        std::string bytes;
        long left;
        int paraStyles;
    } rows[] = {
        {"separate drop caps from 0x0109082B", 0x0109082B, Flags(0x2000) + std::string(2, '\0'), 0, 1},
        {"none before: the drop-cap bit alone selects nothing", 0x0109082A, Flags(0x2000) + std::string(2, '\0'), 2, 1},
        {"box list from 0x0200012F", 0x0200012F, Flags(0x4000) + std::string(2, '\0'), 0, 1},
        {"no box list before", 0x0200012E, Flags(0x4000) + std::string(2, '\0'), 2, 1},
        {"images first from 0x02000230", 0x02000230, Flags(0xA00) + std::string(2, '\0') + kOneParaBlock, 0, 2},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        EXPECT_EQ(ReadStream(sheet, r.version, r.bytes), r.left) << r.name;
        EXPECT_EQ(sheet.m_paraSheet.GetCount(), r.paraStyles) << r.name;
    }
    // Before 0x02000230 images come after the paragraph styles: the empty first section is
    // read as the paragraph list and the paragraph block as the image list.
    esStyleSheet sheet(nullptr);
    // Read in this order, the paragraph block is not a proper image list, so the read may throw.
    // Either way is accepted here; what counts is that no paragraph style was added.
    try
    {
        ReadStream(sheet, 0x0200022F, Flags(0xA00) + std::string(2, '\0') + kOneParaBlock);
    }
    catch (int)
    {
    }
    EXPECT_EQ(sheet.m_paraSheet.GetCount(), 1);
}

TEST(StyleSheetStream, WritersMarkWhatMarkedParagraphStylesReferTo)
{
    esStyleSheet sheet(nullptr);
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 300;
    esParaStyle* style = new esParaStyle();
    style->m_wIndent = (WORD)sheet.m_indentSheet.GetIndex(indent);
    DWORD stops[] = {400};
    style->m_wTab = (WORD)sheet.m_tabSheet.GetIndex(new esTabStyle(stops, 1));
    esBultStyle* bullet = new esBultStyle(u'•');
    bullet->m_wFont = 0;
    style->m_wBullet = (WORD)sheet.m_bulletSheet.GetIndex(bullet);
    const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
    // The pass is opened before anything is marked, and the marks are then set by hand, so that
    // the state of the lists can be looked at before and after Serialize.
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    sheet.m_paraSheet.CollectStyles(index, 1);
    // Marking a paragraph style does not reach the styles it names. That happens inside Serialize,
    // which is why the indent list still counts nothing here.
    EXPECT_EQ(sheet.m_indentSheet.GetCollectCount(), 0);
    try
    {
        zMemory block;
        zArchive ar(&block, 0);
        sheet.Serialize(ar, 0xFFFF);
    }
    catch (int)
    {
        // Lists whose stored forms are not built refuse to write.
    }
    EXPECT_EQ(sheet.m_indentSheet.GetMark(style->m_wIndent), 1);
    EXPECT_EQ(sheet.m_tabSheet.GetMark(style->m_wTab), 1);
    EXPECT_EQ(sheet.m_bulletSheet.GetMark(style->m_wBullet), 1);
    // The style names no block or drop cap of its own, so it refers to entry 0 of both lists, and
    // these default entries are marked too.
    EXPECT_EQ(sheet.m_blockSheet.GetMark(0), 1);
    EXPECT_EQ(sheet.m_dropcapSheet.GetMark(0), 1);
    EXPECT_EQ(sheet.GetMark(0), 8) << "the bullet's font";
    // 0x3E4 is bits 2, 5, 6, 7, 8 and 9, one for each of the six sections. The mask 0x3FF leaves
    // out higher bits such as the drop caps' 0x2000.
    EXPECT_EQ(sheet.GetSectionFlags() & 0x3FF, 0x3E4u) << "font, indent, tab, block, bullet, paragraph sections";
    // The pass ends only after the checks, because ending it clears the section flags.
    sheet.EndSerilize();
}

TEST(ParaStyleFile, AnEmptySheetWritesMagicVersionAndTwoZeroFlagWords)
{
    testsupport::TempDir dir;
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.SaveParaStylesToFile(dir.Path("styles.sty").c_str()), 1);
    const std::string bytes = dir.Read("styles.sty");
    // The magic is a counted string of two-byte characters: FF FE FF announces it and 0E is its
    // length, 14. The text has to keep exactly this spelling, since the loader compares it case by
    // case.
    std::string expected("\xFF\xFE\xFF\x0E", 4);
    for (char c : std::string("VarniParaSyles"))
        expected += std::string(1, c) + '\0';
    expected += std::string("\x37\x08\x00\x02", 4) + std::string(8, '\0');
    // 4 bytes of string header, 28 for the 14 characters, 4 for the version and 8 for the two flag
    // words make 44.
    EXPECT_EQ(bytes.size(), 44u);
    EXPECT_EQ(estest::Hex(bytes), estest::Hex(expected));
    EXPECT_EQ(sheet.IsLocked(), 0);
    EXPECT_EQ(sheet.LoadParaStylesFromFile(dir.Path("styles.sty").c_str()), 1);
    EXPECT_EQ(sheet.IsLocked(), 0);

    sheet.SetAsCloneMode(1);
    EXPECT_EQ(sheet.SaveParaStylesToFile(dir.Path("clone.sty").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Native("clone.sty"))) << "clone mode is checked before the file";
    // This file loaded a moment ago, so the refusal comes from clone mode and not from its
    // content.
    EXPECT_EQ(sheet.LoadParaStylesFromFile(dir.Path("styles.sty").c_str()), 0);
}

TEST(ParaStyleFile, DamagedWrongOrNewerFilesLeaveTheSheetAsItWas)
{
    testsupport::TempDir dir;
    esStyleSheet writer(nullptr);
    ASSERT_EQ(writer.SaveParaStylesToFile(dir.Path("good.sty").c_str()), 1);
    const std::string good = dir.Read("good.sty");
    // The file with one paragraph style in its stream.
    const std::string withStyle = good.substr(0, 36) + Flags(0x200) + kOneParaBlock;

    // The first 36 bytes of the good file are the magic and the version (4 + 28 + 4). In the
    // variant with a style, the eight zero flag bytes after them give way to the paragraph bit and
    // one block.
    std::vector<std::pair<std::string, std::string>> bad;
    std::string lower = withStyle;
    // Byte 4 is the first letter of the magic, right after the four bytes of string header.
    lower[4] = 'v';
    bad.push_back({"magic differing in case", lower});
    std::string newer = withStyle;
    // Byte 32 is the low byte of the version, so 0x02000837 becomes 0x02000838, one above the
    // current one.
    newer[32] = 0x38;
    bad.push_back({"newer version", newer});
    // Every shorter length is tried, from the empty file to one that lacks just its last byte.
    // Each cut must fail, whether it falls in the magic, the version, the flags or the style.
    for (size_t n = 0; n < withStyle.size(); n++)
        bad.push_back({"cut at " + std::to_string(n), withStyle.substr(0, n)});
    for (const auto& [name, bytes] : bad)
    {
        esStyleSheet sheet(nullptr);
        dir.Write("bad.sty", bytes);
        EXPECT_EQ(sheet.LoadParaStylesFromFile(dir.Path("bad.sty").c_str()), 0) << name;
        // Only the default style may remain: a style from a stream that breaks off must not stay
        // in the list.
        EXPECT_EQ(sheet.m_paraSheet.GetCount(), 1) << name;
        EXPECT_EQ(sheet.IsLocked(), 0) << name;
    }
    EXPECT_EQ(writer.LoadParaStylesFromFile(dir.Path("missing.sty").c_str()), 0);

    esStyleSheet sheet(nullptr);
    dir.Write("one.sty", withStyle);
    // The second load meets the style that the first one added. It is found equal, so the count
    // stays at 2.
    for (int pass = 0; pass < 2; pass++)
    {
        EXPECT_EQ(sheet.LoadParaStylesFromFile(dir.Path("one.sty").c_str()), 1);
        ASSERT_EQ(sheet.m_paraSheet.GetCount(), 2) << "equal styles are not duplicated";
        EXPECT_EQ(sheet.m_paraSheet[1]->m_wStyle, 0x00F4);
    }
}

TEST(StyleSheetStream, OldStreamsReadTheirOwnOrder)
{
    // Empty sections: a WORD count, a DWORD one for the role and string lists.
    auto w = [](int n) { return std::string(2 * n, '\0'); };
    const std::string d(4, '\0');
    // One paragraph style in the record of files before the split of blocks and drop caps.
    const std::string para("\x01\x00\x00\x00\x00\x00\x01\xF4\x00", 9);
    const struct
    {
        const char* name;
        DWORD version;
        std::string bytes;
    } rows[] = {
        // Roles; fonts, cells, indents, tabs, blocks, bullets; paragraph styles; dimensions,
        // images; schemes, fills, format and master pages; strings.
        {"old order with strings", 0x0107020E, d + w(6) + para + w(2) + w(4) + d},
        {"old order without strings", 0x0107010D, d + w(6) + para + w(2) + w(4)},
        {"old order ending at the images", 0x0106070A, d + w(6) + para + w(2)},
        {"old order without roles", 0x01060609, w(6) + para + w(2)},
        // Implied flags: strings; fonts, schemes, cells, indents, tabs, blocks, bullets;
        // paragraph styles; dimensions, images, fills; roles; format and master pages.
        {"implied flags, no question list", 0x0107020F, d + w(7) + para + w(3) + d + w(2)},
        {"implied flags with the question list", 0x01070614, w(1) + d + w(7) + para + w(3) + d + w(2)},
    };
    // Empty sections are only zero counts, so the order shows through the one filled block: it
    // must start exactly where the paragraph list is read, and the sections together must use up
    // all bytes.
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        EXPECT_EQ(ReadStream(sheet, r.version, r.bytes), 0) << r.name;
        ASSERT_EQ(sheet.m_paraSheet.GetCount(), 2) << r.name;
        EXPECT_EQ(sheet.m_paraSheet[1]->m_wStyle, 0x00F4) << r.name;
        // Two bytes less cut off a whole WORD count or half of a DWORD one, so the last section
        // cannot be read and the reader has to throw.
        esStyleSheet shorter(nullptr);
        EXPECT_THROW(ReadStream(shorter, r.version, r.bytes.substr(0, r.bytes.size() - 2)), int)
            << r.name << ": one section short";
    }
}

TEST(StyleSheetStream, StylesRoundTripThroughASecondSheet)
{
    esStyleSheet src(nullptr);
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 300;
    indent->m_nSpecial = -200;
    DWORD stops[] = {400, 0x10000800};
    esBlockStyle* block = new esBlockStyle();
    block->m_crFill = 0xFF336699;
    esDropcapStyle* dropcap = new esDropcapStyle();
    dropcap->m_wDistance = 77;
    esParaStyle* body = new esParaStyle();
    // The paragraph style holds indexes, not the styles themselves, so each part goes into its
    // list first. All of them are numbers of the source sheet and mean nothing in another one
    // until mapped.
    body->m_wIndent = (WORD)src.m_indentSheet.GetIndex(indent);
    body->m_wTab = (WORD)src.m_tabSheet.GetIndex(new esTabStyle(stops, 2));
    body->m_wBullet = (WORD)src.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    body->m_wBlock = (WORD)src.m_blockSheet.GetIndex(block);
    body->m_wDropcap = (WORD)src.m_dropcapSheet.GetIndex(dropcap);
    body->SetIndent(&src, -200, 1);
    esParaStyle* title = new esParaStyle();
    title->SetNature(2);
    title->SetLevel(3);
    title->SetBreaks(0x1000);
    title->SetEx(5);
    const WORD bodyIndex = (WORD)src.m_paraSheet.GetIndex(body);
    const WORD titleIndex = (WORD)src.m_paraSheet.GetIndex(title);
    // A style nothing uses stays behind.
    esParaStyle* unused = new esParaStyle();
    unused->SetNature(14);
    src.m_paraSheet.GetIndex(unused);

    // Only the body and the title are marked. The third style is in the list but not in the
    // stream, which the count of 3 in the reading sheet confirms below.
    const std::string bytes = WriteStream(src, 0xF311FFFF, [&] {
        src.m_paraSheet.CollectStyles(bodyIndex, 1);
        src.m_paraSheet.CollectStyles(titleIndex, 1);
    });

    esStyleSheet dst(nullptr);
    // A style the reading sheet already holds is shared, not added again.
    esParaStyle* existing = new esParaStyle();
    // These calls must repeat the title's settings exactly. One value off would make the styles
    // unequal, and the title would be added as a fourth entry.
    existing->SetNature(2);
    existing->SetLevel(3);
    existing->SetBreaks(0x1000);
    existing->SetEx(5);
    const WORD existingIndex = (WORD)dst.m_paraSheet.GetIndex(existing);
    // The pass is run by hand here because the test needs it still open after reading:
    // UpdateIndex, which turns a stored index into this sheet's own, is asked before EndSerilize.
    ASSERT_EQ(dst.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(estest::ReadBytes(bytes, [&](zArchive& ar) { dst.Serialize(ar, 0); }), 0);
    const WORD bodyThere = dst.m_paraSheet.UpdateIndex(bodyIndex);
    const WORD titleThere = dst.m_paraSheet.UpdateIndex(titleIndex);
    dst.EndSerilize();

    EXPECT_EQ(titleThere, existingIndex);
    EXPECT_EQ(dst.m_paraSheet.GetCount(), 3) << "the default, the title already there, the body";
    const esParaStyle* got = dst.m_paraSheet[bodyThere];
    EXPECT_EQ(got->m_wStyle, src.m_paraSheet[bodyIndex]->m_wStyle);
    EXPECT_EQ(got->m_dwCompos, src.m_paraSheet[bodyIndex]->m_dwCompos);
    // The parts are compared by content. The same indent may have another index in each sheet, so
    // comparing the numbers would prove nothing.
    EXPECT_TRUE(dst.m_indentSheet[got->m_wIndent]->IsEqual(src.m_indentSheet[body->m_wIndent]));
    EXPECT_TRUE(dst.m_tabSheet[got->m_wTab]->IsEqual(src.m_tabSheet[body->m_wTab]));
    EXPECT_EQ(dst.m_bulletSheet[got->m_wBullet]->m_wCode, u'•');
    EXPECT_EQ(dst.m_blockSheet[got->m_wBlock]->m_crFill, 0xFF336699u);
    EXPECT_EQ(dst.m_dropcapSheet[got->m_wDropcap]->m_wDistance, 77);
    EXPECT_EQ(dst.m_paraSheet[titleThere]->GetEx(5), 5u);
}

// The automatic-role list is written where the writer allows it once it holds items, and a sheet
// that takes the defaults keeps the items it has.
TEST(StyleSheetStream, TheAutomaticRoleListTravelsWithTheSheet)
{
    esStyleSheet sheet(nullptr);
    esRole* role = esRole::Create(0x8000);
    role->AddFilm(new anFilm(0, 10));
    sheet.GetRoleList()->m_wOptions = 1;
    sheet.GetRoleList()->Append(new esRoleItem(role, u"Auto", 0x8010, 0x8000));
    // Reads the section flags from the first four bytes, low byte first; the cast to BYTE prevents
    // sign extension.
    auto flags = [](const std::string& stream) {
        DWORD f = 0;
        for (int i = 3; i >= 0 && stream.size() >= 4; i--) f = (f << 8) | (BYTE)stream[i];
        return f;
    };
    const std::string bytes = WriteStream(sheet, 0xF311FFFF, [] {});
    // 0x40000000 is the role list's bit. It is set in 0xF311FFFF and clear in 0x0F10FFFF, so the
    // next check sees it withheld although the list has an item.
    EXPECT_EQ(flags(bytes) & 0x40000000u, 0x40000000u);
    EXPECT_EQ(flags(WriteStream(sheet, 0x0F10FFFF, [] {})) & 0x40000000u, 0u) << "not where the writer does not allow it";
    esStyleSheet empty(nullptr);
    EXPECT_EQ(flags(WriteStream(empty, 0xF311FFFF, [] {})) & 0x40000000u, 0u) << "an empty list is not written";

    esStyleSheet back(nullptr);
    EXPECT_EQ(ReadStream(back, esStyleSheet::kCurrentVersion, bytes), 0);
    EXPECT_TRUE(back.GetRoleList()->IsEqual(*sheet.GetRoleList()));

    esStyleSheet own(nullptr);
    // The type 0x8030 differs from the 0x8010 in the defaults, so the head of the list tells whose
    // item survived.
    own.GetRoleList()->Append(new esRoleItem(esRole::Create(0x8000), u"own", 0x8030, 0x8000));
    own.LoadStyleForm(&sheet, 0x2);
    ASSERT_EQ(own.GetRoleList()->GetCount(), 1u);
    EXPECT_EQ(own.GetRoleList()->GetHead()->GetType(), 0x8030) << "the sheet's own items stay";
    EXPECT_EQ(own.GetRoleList()->m_dwFlags & 1, 1u);
    esStyleSheet fresh(nullptr);
    fresh.LoadStyleForm(&sheet, 0x2);
    // A sheet without items takes the defaults' list, unlike the one above that already had an
    // item.
    EXPECT_TRUE(fresh.GetRoleList()->GetCount() == 1 && fresh.GetRoleList()->GetHead()->GetType() == 0x8010);
    EXPECT_EQ(fresh.GetRoleList()->GetHead()->GetRole() == role, false) << "a copy, not the defaults' role";
}
