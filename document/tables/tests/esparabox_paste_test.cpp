// Paragraph boxes reading a paragraph stream: paragraphs appended or inserted at the caret, the
// property blocks and unknown records passed over, a text page's paragraphs taken whole, and a
// caret in another box refused.
#include <gtest/gtest.h>

#include <string>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/tables/tests/box_texts.h"

using tabletest::BoxTexts;

namespace
{
// The stream of the box's paragraphs, with other records before the end when asked.
void StreamOf(zMemory& m, esLineBox& box, esStyleSheet* sheet, bool extras)
{
    zArchive ar(&m, 0);
    eRange(&box).StremLines(ar, sheet);
    if (extras)
    {
        // A page cell's property block (its type code, then style, flags, reserved word) and a
        // record that carries nothing.
        esCellEx cell;
        cell.SerializeProperty(ar, sheet);
        ar.WriteWord(0x0777);
    }
    ar.WriteWord(0);
}

// A cell of its own table holding the texts as paragraphs.
struct TextCell
{
    esTable table;
    esCell* cell;
    explicit TextCell(std::initializer_list<std::u16string> texts)
    {
        table.SetGrid(1, 1);
        cell = table.GetFirstCell();
        cell->RemoveAllItems();
        linetest::Build(*cell, texts, true);
    }
};
} // namespace

// Without a caret the paragraphs are appended in order; records the reader does not keep are
// passed over.
TEST(ParaBoxPaste, WithoutACaretTheParagraphsAreAppended)
{
    esStyleSheet sheet(nullptr);
    TextCell source({u"ab", u"cd"});
    zMemory m(256);
    StreamOf(m, *source.cell, &sheet, true);
    TextCell target({u"x"});
    zArchive in(&m, 1);
    EXPECT_EQ(target.cell->PastDataForStrem(nullptr, in, &sheet, 0), 1);
    EXPECT_EQ(in.GetPosition(), m.GetLength()) << "read to the end record";
    EXPECT_EQ(BoxTexts(*target.cell), "x|ab|cd");
    for (esTextLine* line = target.cell->GetFirst(); line; line = line->m_pNext)
        EXPECT_EQ(line->GetParent(), target.cell);
}

// At a caret the paragraphs go in as one run: the first marked with its style byte | 0x10, the
// last with its style byte | 0x20, as the box inserts a run.
TEST(ParaBoxPaste, AtTheCaretTheParagraphsGoInAsOneRun)
{
    esStyleSheet sheet(nullptr);
    TextCell source({u"ab", u"cd"});
    zMemory m(256);
    StreamOf(m, *source.cell, &sheet, false);
    TextCell target({u"XY"});
    esCaret caret(target.cell->GetFirst(), 1, ES_TRIM_NORMAL);
    {
        zArchive in(&m, 1);
        EXPECT_EQ(target.cell->PastDataForStrem(&caret, in, &sheet, 0), 1);
    }

    // The same run inserted line by line.
    TextCell expected({u"XY"});
    esCaret at(expected.cell->GetFirst(), 1, ES_TRIM_NORMAL);
    zArchive in(&m, 1);
    BYTE bytes[2];
    esPara* lines[2];
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(in.ReadWord(), ES_PASTE_PARA);
        lines[i] = new esPara();
        lines[i]->ReadText(in, &sheet);
        bytes[i] = lines[i]->ReadStyle(in, &sheet);
    }
    esInsertRun run;
    expected.cell->InsertEx(&sheet, lines[0], &at, (WORD)(bytes[0] | 0x10), 0, run);
    expected.cell->InsertEx(&sheet, lines[1], &at, (WORD)(bytes[1] | 0x20), 0, run);
    EXPECT_EQ(BoxTexts(*target.cell), BoxTexts(*expected.cell));
    EXPECT_NE(BoxTexts(*target.cell).find("ab"), std::string::npos);
    EXPECT_EQ(caret.Pos(), at.Pos());
}

// A caret in another box reads nothing and changes nothing; a damaged stream raises and leaves
// the box as it was.
TEST(ParaBoxPaste, AForeignCaretOrADamagedStreamChangesNothing)
{
    esStyleSheet sheet(nullptr);
    TextCell source({u"ab"});
    zMemory m(256);
    StreamOf(m, *source.cell, &sheet, false);
    TextCell target({u"x"});
    TextCell other({u"y"});
    esCaret foreign(other.cell->GetFirst(), 0, ES_TRIM_NORMAL);
    {
        zArchive in(&m, 1);
        EXPECT_EQ(target.cell->PastDataForStrem(&foreign, in, &sheet, 0), 0);
        EXPECT_EQ(in.GetPosition(), 0);
    }
    const std::vector<BYTE> whole(static_cast<const BYTE*>(m.GetData()), static_cast<const BYTE*>(m.GetData()) + m.GetLength());
    zMemory cut(64);
    linetest::Put(cut, std::vector<BYTE>(whole.begin(), whole.end() - 3));
    zArchive in(&cut, 1);
    EXPECT_ANY_THROW(target.cell->PastDataForStrem(nullptr, in, &sheet, 0));
    EXPECT_EQ(BoxTexts(*target.cell), "x");
}

// A text page's record gives every paragraph of its page table.
TEST(ParaBoxPaste, ATextPageGivesAllItsParagraphs)
{
    esDocument doc(nullptr);
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esCell* cell = page->GetTopTable()->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"page", 0);
    esStyleSheet* sheet = doc.GetStyleSheet();
    zMemory m(1024);
    {
        zArchive out(&m, 0);
        // The page writes its class code, the record's code, first.
        page->Serialize(out, sheet, 0);
        out.WriteWord(0);
    }
    TextCell target({u"x"});
    zArchive in(&m, 1);
    EXPECT_EQ(target.cell->PastDataForStrem(nullptr, in, sheet, 0), 1);
    EXPECT_EQ(BoxTexts(*target.cell), "x|page");
}
