// Blocks and sections of a stream page's body: a block break splits a block at the caret, a
// section break moves the text from the caret on into a new text page after this one, each as
// one undo step that undoes to the stored bytes and redoes to the same result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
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
        table = new esTopTable();
        table->SetGrid(1, (WORD)blocks.size());
        esCell* cell = table->GetFirstCell();
        for (const auto& texts : blocks)
        {
            cell->RemoveAllItems();
            for (const std::u16string& t : texts)
            {
                esPara* para = new esPara();
                linetest::Fill(*para, t, 0);
                cell->Append(para);
            }
            cell = cell->m_pNext;
        }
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
    std::vector<BYTE> Stored()
    {
        zMemory mem;
        zArchive ar(&mem, 0, 1);
        get_ppl()->Serialize(ar, GetStyleSheet(), 0);
        return std::vector<BYTE>(mem.GetData(), mem.GetData() + mem.GetLength());
    }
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

// Blocks of a table: each cell's paragraphs joined by |, the cells by /.
std::string Blocks(const esTable* table)
{
    std::string out;
    for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
    {
        if (cell != table->GetFirstCell()) out += "/";
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            if (line != cell->GetFirst()) out += "|";
            for (char16_t c : linetest::Text(*line)) out += (char)c;
        }
    }
    return out;
}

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
