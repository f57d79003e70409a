// A copied style sheet: every part equal to its source's, made of copies of its own (the source
// may go first), and storing the same bytes.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <memory>
#include <string>
#include "document/brushes/esbrush.h"
#include "document/core/esdtimg.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/style/esfillstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparatmpl.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "base/zarchive.h"
#include "base/zmemory.h"

namespace
{
// Makes a 4 by 4 picture that depends on seed alone: red is the seed, green 60 times the column,
// blue 60 times the row, so with seed 7 the last pixel is (7, 180, 180). Equal seeds give equal
// pixels, which two equally filled sheets need, and the largest product, 180, still fits a BYTE.
esDtImg* Picture(int seed)
{
    auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap->SetPixel(x, y, Gdiplus::Color(255, (BYTE)seed, (BYTE)(x * 60), (BYTE)(y * 60)));
    GUID png = Gdiplus::ImageFormatPNG;
    return esDtImg::FromImage(bitmap, png);
}

// One entry beyond the defaults in every list, and every single part and state word set away
// from its default. Filling two sheets gives equal sheets.
void Fill(esStyleSheet& s)
{
    // The default font at index 0 is cloned before its height is changed, so the list's own entry
    // stays as it is and the altered clone goes in as a further one.
    esFont* font = s.GetFont(0, 1.0f)->Clone();
    font->m_nHeight = 2400;
    // Where a list already has a default at index 0, the new entry must land above it, hence GT.
    // The lists checked with GE may still be empty, so 0 is a good index there and only a negative
    // one fails. The ASSERT macros return from the function on failure, which is why Fill has to
    // return void.
    ASSERT_GT(s.GetIndex(font), 0);
    ASSERT_GT(s.m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(0xFFFF0000, 200))), 0);
    esColorScheme* scheme = new esColorScheme();
    scheme->SetSchemeColor(3, 0x00123456);
    ASSERT_GT(s.m_colorSheet.GetIndex(scheme), 0);
    esBoxStyle* box = new esBoxStyle();
    box->m_crFill = 0xFF00FF00;
    ASSERT_GT(s.m_boxSheet.GetIndex(box), 0);
    esEdgeStyle* edge = new esEdgeStyle();
    edge->m_nFontSize = 1234;
    ASSERT_GE(s.m_edgeSheet.GetIndex(edge), 0);
    esCellStyle* cell = new esCellStyle();
    cell->m_crBack = 0xFF0000FF;
    ASSERT_GE(s.m_cellSheet.GetIndex(cell), 0);
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 800;
    ASSERT_GT(s.m_indentSheet.GetIndex(indent), 0);
    // 9000 is 0x2328 and leaves the high bit alone, so the second stop is stored as 0x10002328: a
    // position and a flag bit in one word. A copy that kept only the position would differ here.
    const DWORD stops[] = {4000, 0x10000000 | 9000};
    ASSERT_GT(s.m_tabSheet.GetIndex(new esTabStyle(stops, 2)), 0);
    esBultStyle* bullet = new esBultStyle(u'*');
    bullet->m_strPrefix = u"(";
    ASSERT_GT(s.m_bulletSheet.GetIndex(bullet), 0);
    esBlockStyle* block = new esBlockStyle();
    block->m_crRule = 0xFF808080;
    block->m_byRule = 2;
    ASSERT_GT(s.m_blockSheet.GetIndex(block), 0);
    esDropcapStyle* drop = new esDropcapStyle();
    drop->m_wDistance = 333;
    ASSERT_GT(s.m_dropcapSheet.GetIndex(drop), 0);
    // Refers by index to the indent, tab and bullet entries put in above, so those lists must be
    // filled before this one.
    esParaStyle* para = new esParaStyle();
    para->m_wIndent = 1;
    para->m_wTab = 1;
    para->m_wBullet = 1;
    ASSERT_GT(s.m_paraSheet.GetIndex(para), 0);
    esDS_Txt* dimension = new esDS_Txt();
    dimension->m_crTextBack = 0xFF445566;
    ASSERT_GE(s.m_dimenSheet.GetIndex(dimension), 0);
    ASSERT_GE(s.m_imageSheet.GetIndex(new esImageObj(Picture(7))), 0);
    esRole* role = new esRole();
    role->SetName(u"entrance");
    ASSERT_GE(s.m_roleSheet.GetIndex(role), 0);

    // The master goes into its list first; the format page is then appended through it, with the
    // sheet passed along so that the page gets into the sheet's own list as well. The page's fill
    // style 1 is the red fill added above.
    esMstPage* master = new esMstPage();
    const RECT margins{8000, 9000, 10000, 11000};
    master->InitAsPaperMaster(SIZE{84000, 118800}, &margins);
    master->AddColorScheme(1);
    ASSERT_GE(s.m_mstPageSheet.GetIndex(master), 0);
    esFmtPage* page = new esFmtPage();
    ASSERT_EQ(master->AppendFmtPage(page, &s, nullptr), 1);
    page->SetFillStyle(1, 1);

    ASSERT_GT(s.m_stringSheet.Append(new esStrRes(u"caption")), 0);
    esQues* ques = new esQues();
    ques->m_wFlags = 3;
    ques->m_wBlank = 250;
    ques->m_wBlankMin = 50;
    const int q = s.m_quesSheet.GetIndex(ques);
    ASSERT_GT(q, 0);
    // The map is keyed by the address of the question object, not by its index. A copied sheet
    // therefore has to enter its own question as the key; ExpectEqualSheets looks the 9 up that
    // way.
    s.m_quesSheet.m_map.SetAt(ques, 9);

    // The map is made active before any ID is taken. Taking 100 and then 3 leaves IDs recorded out
    // of order and with gaps, so a copy has to carry the record itself and not just a highest
    // number.
    s.GetSerialIdMap().Reset(1);
    s.GetSerialIdMap().Acquire(100);
    s.GetSerialIdMap().Acquire(3);
    s.SetSheetFlags(5);
    s.SetLoadFixFlags(2);
    s.GetExamStyle()->m_dwLayout[1] = 0x0B0B0B06;
    s.GetExamStyle()->m_wFonts[esQuesStyle::kChoiceFont] = 1;
    s.GetExamStyle()->m_strTexts[2] = u"<";
    s.GetNoteStyle()->m_wNoteSpacing = 77;
    s.GetNoteStyle()->m_wNoteFont = 1;
    s.GetRoleList()->m_dwFlags = 1;
    esParaTmpl* tmpl = new esParaTmpl();
    tmpl->m_wStyle = 1;
    tmpl->m_wFont = 1;
    tmpl->m_wFlags = 2;
    s.m_paraTmpls.Add(tmpl);
    s.m_autoHeads.Set(0x1208, 1);
    s.SetDocValue(0, 321);
    s.GetHiddens()[5] = 0x0C;
}

// The whole sheet as a document stores it, every style marked.
std::string Stored(esStyleSheet& s)
{
    // A named object, so that the pass stays open until the function returns: the marking and the
    // Serialize call below both run inside it.
    esSheetPass pass(&s, 3, esStyleSheet::kCurrentVersion);
    EXPECT_TRUE(pass);
    // The common base of the lists lets one loop mark them all. The fonts are a base class of the
    // sheet itself and not a member, hence the cast. A list newly added to the sheet has to be
    // entered here too, or its entries go unmarked.
    esUseInfo* lists[] = {static_cast<esFontSheet*>(&s), &s.m_brushSheet, &s.m_colorSheet, &s.m_boxSheet,
                          &s.m_edgeSheet, &s.m_cellSheet, &s.m_indentSheet, &s.m_tabSheet,
                          &s.m_bulletSheet, &s.m_blockSheet, &s.m_dropcapSheet, &s.m_paraSheet,
                          &s.m_dimenSheet, &s.m_imageSheet, &s.m_roleSheet, &s.m_mstPageSheet,
                          &s.m_fmtPageSheet, &s.m_stringSheet, &s.m_quesSheet};
    for (esUseInfo* list : lists)
        list->CollectAll();
    s.CollectDocStyles(0xFFFFFFFF);
    zMemory block;
    zArchive ar(&block, 0);
    // The mask asks for more than is checked afterwards: 0xF311FFFF and 0x1311FFFF differ in the
    // top three bits, and those sections are left out of the expectation.
    s.Serialize(ar, 0xF311FFFF);
    // The length is passed explicitly because the bytes are binary; building the string from the
    // pointer alone would stop at the first zero byte.
    std::string bytes((const char*)block.GetData(), (size_t)block.GetLength());
    // Every list's section, the hidden masks and the exam style are in the bytes.
    EXPECT_EQ(s.GetSectionFlags() & 0x1311FFFF, 0x1311FFFFu);
    return bytes;
}

// Compares two lists entry by entry. The counts are asserted first, so the loop can index both
// lists by the copy's count; a mismatch ends this list only and the caller goes on to the next
// one.
template <class L> void ExpectEqualEntries(const char* part, L& copy, L& expected, esStyleSheet* sheet)
{
    ASSERT_EQ(copy.GetCount(), expected.GetCount()) << part;
    for (int i = 0; i < copy.GetCount(); i++)
    {
        auto* a = copy[i];
        auto* b = expected[i];
        // An entry stores its own position in the list, so a copy must not only hold equal entries
        // but also number them 0, 1, 2 and so on as they stand.
        EXPECT_EQ((int)a->m_wIndex, i) << part << " " << i;
        // Some entry types need a sheet to compare themselves and others do not. The test is made
        // at compile time for each list's entry type, and the branch not taken is never
        // instantiated, so a type needs only one of the two forms of IsEqual.
        if constexpr (requires { a->IsEqual(b, sheet); })
            EXPECT_EQ(a->IsEqual(b, sheet), 1) << part << " " << i;
        else
            EXPECT_EQ(a->IsEqual(b), 1) << part << " " << i;
    }
}

// Every part of copy against the equally filled expected sheet.
void ExpectEqualSheets(esStyleSheet& copy, esStyleSheet& expected)
{
    ExpectEqualEntries("fonts", static_cast<esFontSheet&>(copy), static_cast<esFontSheet&>(expected), &copy);
    ExpectEqualEntries("fills", copy.m_brushSheet, expected.m_brushSheet, &copy);
    ExpectEqualEntries("colour schemes", copy.m_colorSheet, expected.m_colorSheet, &copy);
    ExpectEqualEntries("boxes", copy.m_boxSheet, expected.m_boxSheet, &copy);
    ExpectEqualEntries("edges", copy.m_edgeSheet, expected.m_edgeSheet, &copy);
    ExpectEqualEntries("cells", copy.m_cellSheet, expected.m_cellSheet, &copy);
    ExpectEqualEntries("indents", copy.m_indentSheet, expected.m_indentSheet, &copy);
    ExpectEqualEntries("tabs", copy.m_tabSheet, expected.m_tabSheet, &copy);
    ExpectEqualEntries("bullets", copy.m_bulletSheet, expected.m_bulletSheet, &copy);
    ExpectEqualEntries("blocks", copy.m_blockSheet, expected.m_blockSheet, &copy);
    ExpectEqualEntries("drop caps", copy.m_dropcapSheet, expected.m_dropcapSheet, &copy);
    ExpectEqualEntries("paragraph styles", copy.m_paraSheet, expected.m_paraSheet, &copy);
    ExpectEqualEntries("dimensions", copy.m_dimenSheet, expected.m_dimenSheet, &copy);
    ExpectEqualEntries("images", copy.m_imageSheet, expected.m_imageSheet, &copy);
    ExpectEqualEntries("roles", copy.m_roleSheet, expected.m_roleSheet, &copy);
    ExpectEqualEntries("masters", copy.m_mstPageSheet, expected.m_mstPageSheet, &copy);
    ExpectEqualEntries("format pages", copy.m_fmtPageSheet, expected.m_fmtPageSheet, &copy);
    ExpectEqualEntries("strings", copy.m_stringSheet, expected.m_stringSheet, &copy);

    // Questions are compared field by field instead of through IsEqual, and each one must also be
    // without an owner in the copy.
    ASSERT_EQ(copy.m_quesSheet.GetCount(), expected.m_quesSheet.GetCount());
    for (int i = 0; i < copy.m_quesSheet.GetCount(); i++)
    {
        const esQues* a = copy.m_quesSheet[i];
        const esQues* b = expected.m_quesSheet[i];
        EXPECT_EQ(a->m_wFlags, b->m_wFlags) << i;
        EXPECT_EQ(a->m_wBlank, b->m_wBlank) << i;
        EXPECT_EQ(a->m_wBlankMin, b->m_wBlankMin) << i;
        EXPECT_EQ(a->GetOwner(), nullptr) << "bound to no paragraph";
    }
    EXPECT_EQ(copy.m_quesSheet.m_map.Find(copy.m_quesSheet[1], 0), 9) << "the map names the copy's question";
    EXPECT_EQ(copy.m_quesSheet.m_map.GetCount(), 1u);

    // A format page hangs under the copy of its master, which lists it.
    esMstPage* master = copy.m_mstPageSheet[0];
    // GetFmtPage gives an index into the sheet's format page list, not a page. The link is
    // followed both ways: master to index 0, index to page, and the page's parent back to this
    // same master object, not the source's.
    ASSERT_EQ(master->GetFmtPageCount(), 1);
    EXPECT_EQ(copy.m_fmtPageSheet[master->GetFmtPage(0)]->GetParent(), master);

    EXPECT_EQ(copy.GetSerialIdMap().IsActive(), 1);
    EXPECT_EQ(copy.GetSerialIdMap().GetCapacity(), 128u);
    // Acquire changes the map it is called on, so both sheets get the same calls in the same
    // order: 100, which is already taken, then 0. They stay in step, and their stored bytes can
    // still be compared after this function.
    EXPECT_EQ(copy.GetSerialIdMap().Acquire(100), expected.GetSerialIdMap().Acquire(100)) << "recorded IDs";
    EXPECT_EQ(copy.GetSerialIdMap().Acquire(0), expected.GetSerialIdMap().Acquire(0)) << "the next fresh ID";
    EXPECT_EQ(copy.GetSheetFlags(), expected.GetSheetFlags());
    EXPECT_EQ(copy.GetLoadFixFlags(), expected.GetLoadFixFlags());
    EXPECT_EQ(copy.GetExamStyle()->GetModifyFlags(*expected.GetExamStyle()), 0u) << "exam style";
    EXPECT_EQ(copy.GetNoteStyle()->IsEqual(expected.GetNoteStyle()), 1) << "note style";
    EXPECT_EQ(copy.GetRoleList()->m_dwFlags, expected.GetRoleList()->m_dwFlags);
    ASSERT_EQ(copy.m_paraTmpls.GetCount(), expected.m_paraTmpls.GetCount());
    const esParaTmpl* t = copy.m_paraTmpls.GetHead()->m_pTmpl;
    EXPECT_EQ(t->m_wFlags, 2) << "the flags travel too";
    EXPECT_EQ(t->m_wStyle, 1);
    EXPECT_EQ(t->m_wFont, 1);
    EXPECT_EQ(copy.GetAutoHead(ESCOMPOS()), expected.GetAutoHead(ESCOMPOS()));
    EXPECT_EQ(copy.m_autoHeads.Get(0x1208), 1);
    EXPECT_EQ(copy.GetDocValue(0), 321);
    EXPECT_EQ(copy.GetHiddens()[5], 0x0C);
}
} // namespace

TEST(StyleSheetCopy, ACopyEqualsItsSourcePartByPartAndOutlivesIt)
{
    // Held by pointer so that the source can be destroyed in the middle of the test while the copy
    // lives on.
    auto source = std::make_unique<esStyleSheet>(nullptr);
    Fill(*source);
    // Filled as the source was: what the source was, once it is gone.
    esStyleSheet expected(nullptr);
    Fill(expected);

    esStyleSheet copy(*source);
    // No part holds the source's objects: each list's entries are copies of their own.
    const auto distinct = [](const char* part, const auto& mine, const auto& theirs) {
        // Stops at the shorter list, so that a wrong count cannot index past the end here; the
        // counts themselves are compared later, in ExpectEqualSheets.
        for (int i = 0; i < mine.GetCount() && i < theirs.GetCount(); i++)
            EXPECT_NE((const void*)mine[i], (const void*)theirs[i]) << part << " " << i;
    };
    distinct("fonts", static_cast<esFontSheet&>(copy), static_cast<esFontSheet&>(*source));
    distinct("fills", copy.m_brushSheet, source->m_brushSheet);
    distinct("tabs", copy.m_tabSheet, source->m_tabSheet);
    distinct("images", copy.m_imageSheet, source->m_imageSheet);
    distinct("roles", copy.m_roleSheet, source->m_roleSheet);
    distinct("masters", copy.m_mstPageSheet, source->m_mstPageSheet);
    distinct("format pages", copy.m_fmtPageSheet, source->m_fmtPageSheet);
    distinct("questions", copy.m_quesSheet, source->m_quesSheet);
    // Distinct entries could still share what they point to, so the brush inside fill 1, the one
    // Fill added, is checked one level deeper.
    EXPECT_NE(copy.m_brushSheet[1]->GetBrush(), source->m_brushSheet[1]->GetBrush()) << "a brush of its own";

    // From here on the copy has to live from its own objects; anything still pointing into the
    // source would now be dangling.
    source.reset();
    ExpectEqualSheets(copy, expected);
    EXPECT_EQ(Stored(copy), Stored(expected)) << "the copy stores what its source stored";
}

TEST(StyleSheetCopy, AssignmentReplacesEveryPartAndKeepsNothingOfTheTarget)
{
    auto source = std::make_unique<esStyleSheet>(nullptr);
    Fill(*source);

    esStyleSheet target(nullptr);
    // Entries of its own that the source lacks: they must go.
    for (int i = 0; i < 3; i++)
        target.m_roleSheet.GetIndex(new esRole());
    target.m_stringSheet.Append(new esStrRes(u"old"));
    target.m_stringSheet.Append(new esStrRes(u"older"));
    // Two format pages under one master, where the source has one: if assignment added to the
    // target instead of replacing, the counts would no longer match.
    esMstPage* own = new esMstPage();
    target.m_mstPageSheet.GetIndex(own);
    own->AppendFmtPage(new esFmtPage(), &target, nullptr);
    own->AppendFmtPage(new esFmtPage(), &target, nullptr);
    target.m_paraTmpls.Add(new esParaTmpl());
    target.m_paraTmpls.Add(new esParaTmpl());

    target = *source;
    // Self-assignment must not clear the parts before copying them. It goes through a reference
    // because compilers such as Clang warn about a variable assigned directly to itself.
    esStyleSheet& self = target;
    target = self;
    ExpectEqualSheets(target, *source);
    // Taken while the source still exists, and after ExpectEqualSheets has acquired the same IDs
    // on both sheets. The target is then stored twice, so storing must not alter what the next
    // storing writes.
    const std::string stored = Stored(*source);
    EXPECT_EQ(Stored(target), stored);
    source.reset();
    EXPECT_EQ(Stored(target), stored) << "after the source is gone";
}

TEST(StyleSheetCopy, ACopyMadeInAPassCarriesTheUseMarks)
{
    esStyleSheet source(nullptr);
    Fill(source);
    ASSERT_EQ(source.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    source.m_tabSheet.CollectStyles(1, 1);
    source.m_mstPageSheet.CollectStyles(0, 1);
    // The copy has to be made between BeginSerilize and EndSerilize, while the source holds its
    // marks. It is then in the pass itself: ending the source's pass leaves the copy's mode and
    // marks alone, and the copy needs an EndSerilize of its own, which frees its mark buffer.
    esStyleSheet copy(source);
    source.EndSerilize();
    EXPECT_EQ(copy.GetSerialMode(), 3);
    EXPECT_EQ(copy.m_tabSheet.GetMark(1), 1) << "marked before the copy's pages were read";
    EXPECT_EQ(copy.m_tabSheet.GetMark(0), 0);
    EXPECT_EQ(copy.m_mstPageSheet.GetMark(0), 1);
    copy.EndSerilize();
    EXPECT_EQ(copy.m_tabSheet.GetBufferSize(), 0);
}

// The parts lie in the sheet in the order of its composition, which is also the order they are
// made, copied and (reversed) destroyed in.
TEST(StyleSheetCopy, ThePartsStandInTheOrderOfTheComposition)
{
    esStyleSheet s(nullptr);
    // Each row pairs a name for the failure message with the part's address inside s. The
    // accessors used here must return parts embedded in the sheet, since the address of a
    // separately allocated part would say nothing about the order.
    const struct
    {
        const char* part;
        const void* at;
    } parts[] = {
        {"fonts", static_cast<esFontSheet*>(&s)},
        {"fills", &s.m_brushSheet},
        {"colour schemes", &s.m_colorSheet},
        {"boxes", &s.m_boxSheet},
        {"edges", &s.m_edgeSheet},
        {"cells", &s.m_cellSheet},
        {"indents", &s.m_indentSheet},
        {"tabs", &s.m_tabSheet},
        {"bullets", &s.m_bulletSheet},
        {"blocks", &s.m_blockSheet},
        {"drop caps", &s.m_dropcapSheet},
        {"paragraph styles", &s.m_paraSheet},
        {"dimensions", &s.m_dimenSheet},
        {"images", &s.m_imageSheet},
        {"roles", &s.m_roleSheet},
        {"masters", &s.m_mstPageSheet},
        {"format pages", &s.m_fmtPageSheet},
        {"strings", &s.m_stringSheet},
        {"questions", &s.m_quesSheet},
        {"serial IDs", &s.GetSerialIdMap()},
        {"exam style", s.GetExamStyle()},
        {"note style", s.GetNoteStyle()},
        {"role list", s.GetRoleList()},
        {"paragraph templates", &s.m_paraTmpls},
        {"automatic headings", &s.m_autoHeads},
        {"further state", &s.m_nAnchorColumn},
        {"hidden masks", s.GetHiddens()},
    };
    // Comparing each part with the one before it is enough to prove the whole order. The casts to
    // char pointers make it a comparison of byte addresses, whatever the types of the parts.
    for (size_t i = 1; i < std::size(parts); i++)
        EXPECT_LT((const char*)parts[i - 1].at, (const char*)parts[i].at) << parts[i - 1].part << " before " << parts[i].part;
}
