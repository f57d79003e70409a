// Blocks and sections of a stream page's body: a block break splits a block at the caret, a
// section break moves the text from the caret on into a new text page after this one, each as
// one undo step that undoes to the stored bytes and redoes to the same result.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/tabletext_fixture.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"

namespace
{
// A document of one stream text page whose body has one block per entry of blocks, each holding
// paragraphs of those texts; row heights as given (0 automatic).
class Stream : public esDocument
{
public:
    Stream(std::initializer_list<std::initializer_list<std::u16string>> blocks, std::vector<int> heights = {})
        : esDocument(nullptr)
    {
        text = static_cast<esTextPage*>(InitFirstPage(ES_KIND_WRITING));
        table = doctest::Frame(blocks);
        text->SetTopTable(table);
        table->SetStyleSheet(GetStyleSheet());
        for (size_t i = 0; i < heights.size(); i++) table->SetRowHeight((int)i, heights[i]);
        GetStyleSheet()->CheckMakeFont0();
        table->ResetGUArray(1);
    }

    esTextLine* Line(int block, int para) const
    {
        esCell* cell = table->GetFirstCell();
        for (int i = 0; i < block && cell; i++) cell = cell->m_pNext;
        esTextLine* line = cell ? cell->GetFirst() : nullptr;
        for (int i = 0; i < para && line; i++) line = line->m_pNext;
        return line;
    }
    std::vector<BYTE> Stored() { return estest::StoreBytes(*get_ppl(), GetStyleSheet()); }
    // The change inside one undo step; whether the step recorded a change.
    template <class Change> int Step(Change change)
    {
        OnBeginModify(33329);
        change();
        return OnEndModify(0, 0);
    }

    esTextPage* text;
    esTopTable* table;
};

using tablepic::Blocks;
using tablepic::TextOf;

// The rows as each cell's first row and row end, in list order.
std::string Rows(const esTable* table)
{
    std::string out;
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        out += std::to_string(cell->m_wRow0) + "-" + std::to_string(cell->m_wRow1) + " ";
    return out + "of " + std::to_string(table->GetRowCount());
}

// Undone the bytes are the ones before, redone the ones after, twice over.
void ExpectUndoRedo(Stream& s, const std::vector<BYTE>& before, const char* name)
{
    const std::vector<BYTE> after = s.Stored();
    EXPECT_NE(after, before) << name;
    for (int round = 0; round < 2; round++)
    {
        ASSERT_EQ(s.OnUnset(1), 1) << name;
        EXPECT_EQ(s.Stored(), before) << name << " undone, round " << round;
        ASSERT_EQ(s.OnUnset(0), 1) << name;
        EXPECT_EQ(s.Stored(), after) << name << " redone, round " << round;
    }
}
} // namespace

// A block break at the caret: what follows the caret opens a new block right below; the rows
// below move down and the caret goes to the new block's start.
TEST(BlockBreak, SplitsTheBlockAtTheCaretIntoANewBlockBelow)
{
    const struct
    {
        const char* name;
        int para;
        int index;
        const char* blocks;
    } cases[] = {
        {"the start of a later paragraph moves it and all after it", 1, 0, "abc/def|gh/z"},
        {"inside a paragraph it is broken", 0, 1, "a/bc|def|gh/z"},
        {"the end of a paragraph with one after: the next one moves", 1, 3, "abc|def/gh/z"},
        {"the end of the last paragraph: a new empty block", 2, 2, "abc|def|gh//z"},
        {"the start of the first paragraph keeps one empty one", 0, 0, "/abc|def|gh/z"},
    };
    for (const auto& c : cases)
    {
        Stream s({{u"abc", u"def", u"gh"}, {u"z"}}, {0, 700});
        const std::vector<BYTE> before = s.Stored();
        esCaret caret(s.Line(0, c.para), c.index, ES_TRIM_NORMAL);
        esCell* made = nullptr;
        ASSERT_NE(s.Step([&] { made = s.table->SplitRow(&caret); }), 0) << c.name;
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(Blocks(s.table), c.blocks) << c.name;
        EXPECT_EQ(Rows(s.table), "0-1 1-2 2-3 of 3") << c.name;
        EXPECT_EQ(s.table->GetRowHeight(2), 700) << c.name << ": the rows below keep their heights";
        EXPECT_EQ(caret.Owner(), made->GetFirst()) << c.name;
        EXPECT_EQ(caret.Pos(), 0) << c.name;
        ExpectUndoRedo(s, before, c.name);
    }
}

// The break line's style and the block's height go with the new block.
TEST(BlockBreak, TheNewBlockTakesTheStyleAndTheHeight)
{
    Stream s({{u"abc", u"def"}}, {900});
    s.table->GetFirstCell()->m_wStyle = 3;
    const std::vector<BYTE> before = s.Stored();
    esCaret caret(s.Line(0, 1), 0, ES_TRIM_NORMAL);
    esCell* made = nullptr;
    ASSERT_NE(s.Step([&] { made = s.table->SplitRow(&caret); }), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(s.table->GetFirstCell()->m_wStyle, 0);
    EXPECT_EQ(made->m_wStyle, 3);
    EXPECT_EQ(s.table->GetRowHeight(0), 0);
    EXPECT_EQ(s.table->GetRowHeight(1), 900);
    ExpectUndoRedo(s, before, "styled");
}

// A caret that is not in the table, or none, changes nothing.
TEST(BlockBreak, ACaretOutsideTheTableIsRefused)
{
    Stream s({{u"abc"}});
    Stream other({{u"xyz"}});
    const std::vector<BYTE> before = s.Stored();
    esCaret foreign(other.Line(0, 0), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(s.table->SplitRow(&foreign), nullptr);
    EXPECT_EQ(s.table->SplitRow(nullptr), nullptr);
    EXPECT_EQ(s.table->SeparatePageSection(&foreign, 0), nullptr);
    EXPECT_EQ(s.table->SeparatePageSection(nullptr, 0), nullptr);
    EXPECT_EQ(s.Stored(), before);
    EXPECT_EQ(s.get_ppl()->GetCount(), 1);
}

// A section break: a new text page right after this one, of the section type, holds the text
// from the caret on and the blocks below; this page keeps what stood before the caret.
TEST(SectionBreak, MovesTheTextFromTheCaretOnIntoANewPageAfterThisOne)
{
    const struct
    {
        const char* name;
        int block;
        int para;
        int index;
        const char* kept;
        const char* moved;
    } cases[] = {
        {"the end of the last paragraph: one empty paragraph moves", 1, 0, 1, "abc|def/z", ""},
        {"the start of the first: one empty paragraph stays", 0, 0, 0, "", "abc|def/z"},
        {"inside a paragraph", 0, 0, 1, "a", "bc|def/z"},
        {"the start of a later paragraph", 0, 1, 0, "abc", "def/z"},
        {"the end of a paragraph with one after", 0, 0, 3, "abc", "|def/z"},
        {"the second block", 1, 0, 0, "abc|def/", "z"},
    };
    for (const auto& c : cases)
    {
        Stream s({{u"abc", u"def"}, {u"z"}}, {0, 700});
        const std::vector<BYTE> before = s.Stored();
        esCaret caret(s.Line(c.block, c.para), c.index, ES_TRIM_NORMAL);
        esTopTable* made = nullptr;
        ASSERT_NE(s.Step([&] { made = s.table->SeparatePageSection(&caret, 2); }), 0) << c.name;
        ASSERT_NE(made, nullptr) << c.name;
        ASSERT_EQ(s.get_ppl()->GetCount(), 2) << c.name;
        esDocPage* page = s.text->GetNext();
        ASSERT_NE(page, nullptr) << c.name;
        ASSERT_TRUE(page->isKindOf(esTextPage::ID())) << c.name;
        EXPECT_EQ(static_cast<esTextPage*>(page)->GetTopTable(), made) << c.name;
        EXPECT_EQ(page->GetSectionType(), 2u) << c.name;
        EXPECT_EQ(made->IsTableMode(), 0) << c.name;
        EXPECT_EQ(Blocks(s.table), c.kept) << c.name;
        EXPECT_EQ(Blocks(made), c.moved) << c.name;
        EXPECT_EQ(made->GetFirstCell()->m_wRow0, 0) << c.name;
        EXPECT_EQ(s.table->GetRowCount(), c.block + 1) << c.name;
        EXPECT_EQ(made->GetRowCount(), 2 - c.block) << c.name;
        EXPECT_EQ(s.table->GetRowHeight(c.block), 0) << c.name << ": the last row is automatic";
        if (c.block == 0)
        {
            EXPECT_EQ(made->GetRowHeight(1), 700) << c.name << ": the heights move with the rows";
        }
        ExpectUndoRedo(s, before, c.name);
    }
}

// The new page follows this one's text-area margins; the section type is its own.
TEST(SectionBreak, TheNewPageTakesThePageStyleAndSitsRightAfter)
{
    Stream s({{u"abc"}});
    s.get_ppl()->Add(esPageList::MakeDocPage(ES_KIND_WRITING));
    const RECT margins{100, 200, 300, 400};
    s.table->ResetRcmm(&margins);
    esCaret caret(s.Line(0, 0), 1, ES_TRIM_NORMAL);
    esTopTable* made = nullptr;
    ASSERT_NE(s.Step([&] { made = s.table->SeparatePageSection(&caret, 1); }), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(s.get_ppl()->GetCount(), 3);
    EXPECT_EQ(s.text->GetNext(), made->GetParent());
    EXPECT_EQ(made->GetMargins().left, 100);
    EXPECT_EQ(made->GetMargins().bottom, 400);
    EXPECT_EQ(static_cast<esDocPage*>(made->GetParent())->GetSectionType(), 1u);
}

// A block at the end takes the last block's style and an automatic row; the last block can be
// taken off again, the first never.
TEST(Blocks, AppendAndDetachTheLastBlock)
{
    Stream s({{u"abc"}});
    s.table->GetFirstCell()->m_wStyle = 4;
    s.table->AppendCell(static_cast<esCellEx*>(nullptr));
    ASSERT_EQ(s.table->GetRowCount(), 2);
    esCell* last = s.table->GetLastCell();
    EXPECT_EQ(last->m_wStyle, 4);
    EXPECT_EQ(Blocks(s.table), "abc/");
    EXPECT_EQ(Rows(s.table), "0-1 1-2 of 2");
    EXPECT_EQ(s.table->GetRowHeight(1), 0);
    EXPECT_EQ(s.table->GetGUCell(0, 1), last);

    esCellEx* taken = s.table->DetachLastCell();
    ASSERT_EQ(taken, last);
    EXPECT_EQ(taken->GetParent(), nullptr);
    EXPECT_EQ(Rows(s.table), "0-1 of 1");
    EXPECT_EQ(s.table->DetachLastCell(), nullptr) << "the first block stays";
    s.table->AppendCell(taken);
    EXPECT_EQ(Rows(s.table), "0-1 1-2 of 2");
    EXPECT_EQ(s.table->GetLastCell(), taken);
}

namespace
{
// Stream records as the selection copy writes them.
void WriteParas(zArchive& ar, esStyleSheet* sheet, std::initializer_list<std::u16string> texts)
{
    esTable box;
    box.SetGrid(1, 1);
    esCell* cell = box.GetFirstCell();
    cell->RemoveAllItems();
    linetest::Build(*cell, texts, true);
    eRange(cell).StremLines(ar, sheet);
}

// A block break: the property block of a block of that style and row height.
void WriteBlock(zArchive& ar, esStyleSheet* sheet, WORD style, int height)
{
    esTopTable table;
    table.SetTableMode(0);
    table.SetGrid(1, 1);
    table.SetRowHeight(0, height);
    auto* cell = static_cast<esCellEx*>(table.GetFirstCell());
    cell->m_wStyle = style;
    cell->SerializeProperty(ar, sheet);
}

// A whole text page holding one paragraph.
void WritePage(zArchive& ar, esStyleSheet* sheet, const std::u16string& text)
{
    std::unique_ptr<esDocPage> page(esPageList::MakeDocPage(ES_KIND_WRITING));
    esCell* cell = static_cast<esTextPage*>(page.get())->GetTopTable()->GetFirstCell();
    if (!cell)
    {
        static_cast<esTextPage*>(page.get())->GetTopTable()->SetGrid(1, 1);
        cell = static_cast<esTextPage*>(page.get())->GetTopTable()->GetFirstCell();
    }
    cell->RemoveAllItems();
    linetest::Build(*cell, {text}, true);
    // The page writes its own type code.
    page->Serialize(ar, sheet, 0);
}

template <class Write> std::vector<BYTE> StreamBytes(Write write)
{
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        write(ar);
        ar.WriteWord(0);
        ar.Flush();
    }
    return std::vector<BYTE>(m.GetData(), m.GetData() + m.GetLength());
}

// Paragraphs P1 and P2, block breaks of 500 and 300, P3; withPage adds a page "page" and P4.
std::vector<BYTE> SampleStream(esStyleSheet* sheet, bool withPage)
{
    return StreamBytes(
        [&](zArchive& ar)
        {
            WriteParas(ar, sheet, {u"P1", u"P2"});
            WriteBlock(ar, sheet, 1, 500);
            WriteBlock(ar, sheet, 3, 300);
            WriteParas(ar, sheet, {u"P3"});
            if (!withPage) return;
            WritePage(ar, sheet, u"page");
            WriteParas(ar, sheet, {u"P4"});
        });
}

// Pastes the bytes at the caret inside one undo step: the paste's answer.
int Paste(Stream& s, esCaret& caret, const std::vector<BYTE>& bytes)
{
    zMemory m(256);
    linetest::Put(m, bytes);
    zArchive in(&m, 1);
    int result = -1;
    // The sheet's own style indexes read as they are (a clipboard header maps them otherwise).
    s.GetStyleSheet()->SetAsCloneMode(1);
    s.Step([&] { result = s.table->PastDataForStrem(&caret, in, s.GetStyleSheet(), 0); });
    s.GetStyleSheet()->SetAsCloneMode(0);
    return result;
}
} // namespace

// Paragraphs only: the first one's text goes in at the caret, the others after the caret's
// paragraph, and the caret's tail stays in the block behind them.
TEST(StreamPaste, ParagraphsGoInAtTheCaretAndTheTailStaysInTheBlock)
{
    Stream s({{u"abc", u"def"}});
    const std::vector<BYTE> before = s.Stored();
    const std::vector<BYTE> data = StreamBytes([&](zArchive& ar) { WriteParas(ar, s.GetStyleSheet(), {u"XY", u"Z"}); });
    esCaret caret(s.Line(0, 0), 1, ES_TRIM_NORMAL);
    ASSERT_EQ(Paste(s, caret, data), 1);
    const std::string blocks = Blocks(s.table);
    // A copy that ends inside its last line asks the tail to join that line.
    EXPECT_EQ(blocks, "aXY|Zbc|def");
    EXPECT_EQ(s.table->GetRowCount(), 1);
    ASSERT_NE(caret.Owner(), nullptr);
    EXPECT_EQ(TextOf(caret.Owner()), "Zbc");
    EXPECT_EQ(caret.Pos(), 1) << "the caret where the tail begins";
    ExpectUndoRedo(s, before, "paragraphs");
}

// Two block breaks: two new blocks after the caret's block, which takes the first record's
// style and height; the tail ends in the second new block with the caret block's former style.
TEST(StreamPaste, TwoBlockBreaksAddTwoBlocksAndTheTailEndsInTheSecond)
{
    Stream s({{u"abc", u"def"}, {u"z"}}, {600, 800});
    // Four cell styles of the sheet, each with its own break line.
    esStyleSheet* sheet = s.GetStyleSheet();
    WORD styles[4];
    for (int i = 0; i < 4; i++) styles[i] = sheet->m_cellSheet.ModifyBootmLineStyle(1, 0, 0, (BYTE)(10 + i), 0);
    ASSERT_NE(styles[0], styles[1]);
    ASSERT_NE(styles[1], styles[2]);
    ASSERT_NE(styles[2], styles[3]);
    s.table->GetFirstCell()->m_wStyle = styles[0];
    const std::vector<BYTE> before = s.Stored();
    const std::vector<BYTE> data = StreamBytes(
        [&](zArchive& ar)
        {
            WriteParas(ar, sheet, {u"P1"});
            WriteBlock(ar, sheet, styles[1], 500);
            WriteParas(ar, sheet, {u"P2"});
            WriteBlock(ar, sheet, styles[2], 300);
            WriteParas(ar, sheet, {u"P3"});
            WriteBlock(ar, sheet, styles[3], 400);
            WriteParas(ar, sheet, {u"P4"});
        });
    esCaret caret(s.Line(0, 0), 1, ES_TRIM_NORMAL);
    ASSERT_EQ(Paste(s, caret, data), 1);
    const std::string blocks = Blocks(s.table);
    EXPECT_EQ(blocks, "aP1|P2/P3/P4bc|def/z");
    ASSERT_EQ(s.table->GetRowCount(), 4);
    EXPECT_EQ(Rows(s.table), "0-1 1-2 2-3 3-4 of 4");
    esCell* k = s.table->GetFirstCell();
    EXPECT_EQ(k->m_wStyle, styles[1]) << "the caret's block takes the first record's style";
    EXPECT_EQ(k->m_pNext->m_wStyle, styles[2]);
    EXPECT_EQ(k->m_pNext->m_pNext->m_wStyle, styles[0]) << "the tail's block takes the caret block's former style";
    EXPECT_EQ(s.table->GetRowHeight(0), 500);
    EXPECT_EQ(s.table->GetRowHeight(1), 300);
    EXPECT_EQ(s.table->GetRowHeight(2), 600) << "the last new block takes the caret block's former height";
    EXPECT_EQ(s.table->GetRowHeight(3), 800);
    ASSERT_NE(caret.Owner(), nullptr);
    EXPECT_EQ(caret.Owner()->GetParent(), k->m_pNext->m_pNext);
    ExpectUndoRedo(s, before, "blocks");
}

// A page record splits the section at the caret once and stands between the two halves.
TEST(StreamPaste, APageRecordSplitsTheSectionAndStandsBetweenTheHalves)
{
    Stream s({{u"abc", u"def"}});
    const std::vector<BYTE> before = s.Stored();
    const std::vector<BYTE> data = StreamBytes(
        [&](zArchive& ar)
        {
            WriteParas(ar, s.GetStyleSheet(), {u"P1"});
            WritePage(ar, s.GetStyleSheet(), u"Q");
        });
    esCaret caret(s.Line(0, 0), 1, ES_TRIM_NORMAL);
    ASSERT_EQ(Paste(s, caret, data), 1);
    ASSERT_EQ(s.get_ppl()->GetCount(), 3);
    EXPECT_EQ(Blocks(s.table), "aP1");
    esDocPage* pasted = s.text->GetNext();
    ASSERT_TRUE(pasted && pasted->isKindOf(esTextPage::ID()));
    EXPECT_EQ(Blocks(static_cast<esTextPage*>(pasted)->GetTopTable()), "Q");
    esDocPage* half = pasted->GetNext();
    ASSERT_TRUE(half && half->isKindOf(esTextPage::ID()));
    EXPECT_EQ(Blocks(static_cast<esTextPage*>(half)->GetTopTable()), "bc|def");
    EXPECT_EQ(caret.Owner(), static_cast<esTextPage*>(half)->GetTopTable()->GetFirstCell()->GetFirst());
    ExpectUndoRedo(s, before, "page");
}

// Damaged data raises before anything changed; a caret elsewhere reads nothing.
TEST(StreamPaste, DamagedDataChangesNothing)
{
    Stream probe({{u"x"}});
    esStyleSheet* sheet = probe.GetStyleSheet();
    const std::vector<BYTE> whole = SampleStream(sheet, false);
    std::vector<BYTE> unknown = StreamBytes([&](zArchive& ar) { WriteParas(ar, sheet, {u"P1"}); });
    unknown.insert(unknown.end() - 2, {0x77, 0x07});
    std::vector<BYTE> noPage = StreamBytes([&](zArchive& ar) { WriteParas(ar, sheet, {u"P1"}); });
    noPage.insert(noPage.end() - 2, {0x05, 0x20});
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"cut inside the first paragraph", std::vector<BYTE>(whole.begin(), whole.begin() + 6)},
        {"cut inside a block record", std::vector<BYTE>(whole.begin(), whole.end() - 20)},
        {"no end record", std::vector<BYTE>(whole.begin(), whole.end() - 2)},
        {"an unknown record code", unknown},
        {"a page code no page has", noPage},
    };
    for (const auto& c : cases)
    {
        Stream s({{u"abc", u"def"}, {u"z"}});
        const std::vector<BYTE> before = s.Stored();
        esCaret caret(s.Line(0, 0), 1, ES_TRIM_NORMAL);
        zMemory m(256);
        linetest::Put(m, c.bytes);
        zArchive in(&m, 1);
        EXPECT_ANY_THROW(s.table->PastDataForStrem(&caret, in, s.GetStyleSheet(), 0)) << c.name;
        EXPECT_EQ(s.Stored(), before) << c.name;
        EXPECT_EQ(s.get_ppl()->GetCount(), 1) << c.name;
    }

    Stream s({{u"abc"}});
    esCaret foreign(probe.Line(0, 0), 0, ES_TRIM_NORMAL);
    zMemory m(256);
    linetest::Put(m, whole);
    zArchive in(&m, 1);
    EXPECT_EQ(s.table->PastDataForStrem(&foreign, in, s.GetStyleSheet(), 0), 0);
    EXPECT_EQ(in.GetPosition(), 0u) << "nothing read";
}

// Damaged copies of a stream of paragraphs, block breaks and a page (bytes changed, cut, or
// random bytes put in): each paste either raises the memory exception with the document as it
// was, or pastes a document that stores again and whose one undo step gives the bytes back.
TEST(StreamPaste, DamagedCopiesPasteWholeOrNotAtAll)
{
    Stream probe({{u"x"}});
    esStyleSheet* sheet = probe.GetStyleSheet();
    const std::vector<BYTE> whole = SampleStream(sheet, true);
    std::mt19937 random(20270101);
    int thrown = 0, pasted = 0;
    for (int round = 0; round < 3000; round++)
    {
        std::vector<BYTE> bytes = whole;
        const size_t at = random() % bytes.size();
        switch (round % 3)
        {
        case 0: bytes[at] = (BYTE)random(); break;
        case 1: bytes.resize(at); break;
        default:
            for (int k = 0; k < 4; k++) bytes.insert(bytes.begin() + (long)at, (BYTE)random());
            break;
        }
        Stream s({{u"abc", u"def"}, {u"z"}});
        const std::vector<BYTE> before = s.Stored();
        esCaret caret(s.Line(0, 0), 1, ES_TRIM_NORMAL);
        zMemory m(256);
        linetest::Put(m, bytes);
        zArchive in(&m, 1);
        s.GetStyleSheet()->SetAsCloneMode(1);
        s.OnBeginModify(33329);
        int result = -1;
        bool threw = false;
        try
        {
            result = s.table->PastDataForStrem(&caret, in, s.GetStyleSheet(), 0);
        }
        catch (...)
        {
            threw = true;
        }
        const int recorded = s.OnEndModify(0, 0);
        s.GetStyleSheet()->SetAsCloneMode(0);
        if (threw)
        {
            thrown++;
            EXPECT_EQ(s.Stored(), before) << "round " << round << ": refused, unchanged";
            EXPECT_EQ(s.get_ppl()->GetCount(), 1) << "round " << round;
            continue;
        }
        EXPECT_EQ(result, 1) << "round " << round;
        pasted++;
        EXPECT_NO_THROW(s.Stored()) << "round " << round << ": the pasted document stores";
        if (!recorded) continue;
        int undone = 0;
        EXPECT_NO_THROW(undone = s.OnUnset(1)) << "round " << round << ": the paste undoes";
        if (undone == 1)
        {
            EXPECT_EQ(s.Stored(), before) << "round " << round << ": pasted, undone";
        }
    }
    EXPECT_GT(thrown, 0);
    EXPECT_GT(pasted, 0);
}

namespace
{
// A stream document of two text pages: the first's body one block of the first texts, the
// second's one block per entry of blocks, with those row heights.
class TwoSections : public Stream
{
public:
    TwoSections(std::initializer_list<std::u16string> first,
                std::initializer_list<std::initializer_list<std::u16string>> blocks, std::vector<int> heights)
        : Stream({first})
    {
        second = static_cast<esTextPage*>(esPageList::MakeDocPage(ES_KIND_WRITING));
        get_ppl()->Add(second);
        esTopTable* table2 = doctest::Frame(blocks);
        second->SetTopTable(table2);
        table2->SetStyleSheet(GetStyleSheet());
        for (size_t i = 0; i < heights.size(); i++) table2->SetRowHeight((int)i, heights[i]);
        table2->ResetGUArray(1);
    }
    esTextPage* second;
};
} // namespace

// A section joins the one before: its first block's text joins the last block there (joined to
// its last line with mode 2, dropped with mode 0), its other blocks follow with their heights, and
// its page goes.
TEST(SectionMerge, TheSectionJoinsThePreviousOneAndItsPageGoes)
{
    const struct
    {
        WORD mode;
        const char* blocks;
    } cases[] = {
        {1, "abc|def|ghi|jk/z"},
        {2, "abc|defghi|jk/z"},
        {0, "abc|def/z"},
    };
    for (const auto& c : cases)
    {
        TwoSections s({u"abc", u"def"}, {{u"ghi", u"jk"}, {u"z"}}, {500, 700});
        const std::vector<BYTE> before = s.Stored();
        esTopTable* second = s.second->GetTopTable();
        int merged = 0;
        ASSERT_NE(s.Step([&] { merged = second->MergeIntoPrevious(s.GetStyleSheet(), c.mode, nullptr); }), 0) << c.mode;
        EXPECT_EQ(merged, 1) << c.mode;
        EXPECT_EQ(s.get_ppl()->GetCount(), 1) << c.mode << ": the merged section's page is gone";
        EXPECT_EQ(Blocks(s.table), c.blocks) << c.mode;
        EXPECT_EQ(Rows(s.table), "0-1 1-2 of 2") << c.mode;
        EXPECT_EQ(s.table->GetRowHeight(0), 500) << c.mode;
        EXPECT_EQ(s.table->GetRowHeight(1), 700) << c.mode;
        ExpectUndoRedo(s, before, "merge");
    }
}

// A table-mode section, or one whose page has no flowing text page before it, stays.
TEST(SectionMerge, OtherSectionsStay)
{
    TwoSections s({u"abc"}, {{u"def"}}, {});
    const std::vector<BYTE> before = s.Stored();
    EXPECT_EQ(s.table->MergeIntoPrevious(s.GetStyleSheet(), 1, nullptr), 0) << "the first section";
    s.second->GetTopTable()->SetTableMode(1);
    EXPECT_EQ(s.second->GetTopTable()->MergeIntoPrevious(s.GetStyleSheet(), 1, nullptr), 0) << "table mode";
    s.second->GetTopTable()->SetTableMode(0);
    s.table->SetTableMode(1);
    EXPECT_EQ(s.second->GetTopTable()->MergeIntoPrevious(s.GetStyleSheet(), 1, nullptr), 0) << "before it table mode";
    s.table->SetTableMode(0);
    EXPECT_EQ(s.Stored(), before);
    EXPECT_EQ(s.get_ppl()->GetCount(), 2);
}
