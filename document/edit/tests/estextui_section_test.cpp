// The section commands of the body text: kind 3 breaks the block at the caret, the other kinds
// start a new section there; each is one undo step that undoes to the stored bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/streambody_fixture.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/tabletext_fixture.h"
#include "document/text/erange.h"

namespace
{
// A body holding the texts as paragraphs of one block of one column.
class Body : public edittest::StreamBody
{
public:
    explicit Body(std::initializer_list<std::u16string> texts) : StreamBody(1, texts) {}
    // The command as the view runs it, inside its own undo step; whether the step changed the
    // document.
    int Break(DWORD kind, esTopTable** result)
    {
        OnBeginModify(33329);
        *result = ui.InsertSectionBreak(kind, 0);
        return OnEndModify(0, 0);
    }
};

using tablepic::Blocks;
} // namespace

// Each section kind starts a new page after the body's page holding the text from the caret on,
// with the caret at its start; kind 3 breaks the block instead and stays on the page. One undo
// step each, which undoes to the bytes and redoes to the same result.
TEST(SectionCommands, EachKindSplitsAtTheCaretAsOneUndoStep)
{
    const struct
    {
        DWORD kind;
        int pages;
        const char* kept;
        const char* moved;
    } cases[] = {
        {0, 2, "fi", "rst|second"},
        {1, 2, "fi", "rst|second"},
        {2, 2, "fi", "rst|second"},
        {3, 1, "fi/rst|second", ""},
    };
    for (const auto& c : cases)
    {
        Body b({u"first", u"second"});
        b.ui.CancelSel(ePos(b.paras[0], 2, ES_TRIM_NORMAL));
        const std::vector<BYTE> before = b.Stored();
        esTopTable* result = nullptr;
        ASSERT_NE(b.Break(c.kind, &result), 0) << c.kind;
        ASSERT_NE(result, nullptr) << c.kind;
        EXPECT_EQ(b.get_ppl()->GetCount(), c.pages) << c.kind;
        EXPECT_EQ(Blocks(b.table), c.kept) << c.kind;
        esTextLine* at = b.ui.caret().Owner();
        ASSERT_NE(at, nullptr) << c.kind;
        EXPECT_EQ(b.ui.caret().Pos(), 0) << c.kind;
        EXPECT_EQ(linetest::Text(*at), u"rst") << c.kind << ": the caret at the moved text's start";
        if (c.pages == 2)
        {
            EXPECT_NE(result, b.table) << c.kind;
            EXPECT_EQ(Blocks(result), c.moved) << c.kind;
            EXPECT_EQ(b.text->GetNext()->GetSectionType(), c.kind) << c.kind;
            EXPECT_EQ(at->GetChildAt(result) != nullptr, true) << c.kind;
        }
        else
            EXPECT_EQ(result, b.table) << c.kind;
        const std::vector<BYTE> after = b.Stored();
        ASSERT_EQ(b.OnUnset(1), 1) << c.kind;
        EXPECT_EQ(b.Stored(), before) << c.kind << ": undone";
        EXPECT_EQ(b.get_ppl()->GetCount(), 1) << c.kind;
        ASSERT_EQ(b.OnUnset(0), 1) << c.kind;
        EXPECT_EQ(b.Stored(), after) << c.kind << ": redone";
    }
}

// A selection is deleted first; the text after it starts the new section.
TEST(SectionCommands, TheSelectionGoesFirst)
{
    Body b({u"abcdef"});
    b.ui.GetSelector()->Select(b.paras[0], 1, 3);
    esTopTable* result = nullptr;
    ASSERT_NE(b.Break(0, &result), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Blocks(b.table), "a");
    EXPECT_EQ(Blocks(result), "def");
}

// With atEnd, a caret at the very end of the body changes nothing and answers the body.
TEST(SectionCommands, AtTheEndOfTheBodyTheDocumentsFormKeepsThePage)
{
    Body b({u"abc", u"def"});
    b.ui.CancelSel(ePos(b.paras[1], 3, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = b.Stored();
    EXPECT_EQ(b.ui.InsertSectionBreak(0, 1), b.table);
    EXPECT_EQ(b.Stored(), before);
    EXPECT_EQ(b.get_ppl()->GetCount(), 1);
    // Elsewhere it breaks as ever.
    b.ui.CancelSel(ePos(b.paras[1], 1, ES_TRIM_NORMAL));
    esTopTable* made = b.ui.InsertSectionBreak(0, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, b.table);
    EXPECT_EQ(Blocks(made), "ef");
}

// Stream data pasted into the flowing body: its block breaks become blocks of the body, one
// undo step that undoes to the bytes.
TEST(SectionCommands, PastedBlockBreaksBecomeBlocksOfTheBody)
{
    Body b({u"abc", u"def"});
    esStyleSheet* sheet = b.GetStyleSheet();
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        esTopTable source;
        source.SetTableMode(0);
        source.SetGrid(1, 2);
        for (esCell* cell = source.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            linetest::Build(*cell, {cell == source.GetFirstCell() ? u"X" : u"Y"}, true);
            static_cast<esCellEx*>(cell)->SerializeProperty(ar, sheet);
            eRange(cell).StremLines(ar, sheet);
        }
        ar.WriteWord(0);
        ar.Flush();
    }
    b.ui.CancelSel(ePos(b.paras[0], 1, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = b.Stored();
    b.OnBeginModify(57637);
    zArchive in(&m, 1);
    EXPECT_EQ(b.ui.PastData(in, 37, 0, 0), 1u);
    ASSERT_NE(b.OnEndModify(0, 0), 0);
    EXPECT_EQ(Blocks(b.table), "aX/Ybc|def");
    EXPECT_EQ(b.ui.caret().Owner()->GetParent(), b.table->GetLastCell());
    ASSERT_EQ(b.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

// A deletion across the section break merges the sections again: one page, the text joined;
// one undo step brings both sections back to the bytes.
TEST(SectionCommands, DeletingAcrossTheBreakMergesTheSections)
{
    Body b({u"first", u"second"});
    b.ui.CancelSel(ePos(b.paras[0], 2, ES_TRIM_NORMAL));
    esTopTable* made = nullptr;
    ASSERT_NE(b.Break(0, &made), 0);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(b.get_ppl()->GetCount(), 2);
    esTextLine* moved = made->GetFirstCell()->GetFirst();
    ASSERT_EQ(linetest::Text(*moved), u"rst");
    const std::vector<BYTE> before = b.Stored();

    b.ui.GetSelector()->Select(ePos(b.paras[0], 1, ES_TRIM_NORMAL), ePos(moved, 1, ES_TRIM_NORMAL), 0);
    b.OnBeginModify(ES_CMD_DELETE);
    b.ui.OnKeyDel(nullptr);
    ASSERT_NE(b.OnEndModify(0, 0), 0);
    EXPECT_EQ(b.get_ppl()->GetCount(), 1) << "one section again";
    EXPECT_EQ(Blocks(b.table), "fst|second");
    EXPECT_EQ(b.ui.caret().Owner(), b.paras[0]);
    EXPECT_EQ(b.ui.caret().Pos(), 1);

    ASSERT_EQ(b.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before) << "both sections back";
    EXPECT_EQ(b.get_ppl()->GetCount(), 2);
}

// The document's new section at the caret: the text from the caret on moves to a page of its
// own, the new page of the chosen kind and start goes between the halves, all one undo step.
// The moved text continues on the next page whatever kind the new page is; at the very end of
// the body nothing moves and the new page simply follows. Without the page text being edited
// nothing is made.
TEST(SectionCommands, ANewSectionAtTheCaretGoesBetweenTheHalves)
{
    const struct
    {
        WORD kind;
        int start;
        int index;
        int pages;
        const char* kept;
    } cases[] = {
        {ES_KIND_DRAWING, 0, 2, 3, "fi"},
        {ES_KIND_WRITING, 1, 2, 3, "fi"},
        {ES_KIND_TABULAR, 2, 2, 3, "fi"},
        {ES_KIND_DRAWING, 0, 6, 2, "first|second"},
    };
    for (const auto& c : cases)
    {
        Body b({u"first", u"second"});
        b.ui.SetTextUI(nullptr);
        esTextUI* own = b.GetTextUI();
        ASSERT_NE(own, nullptr);
        own->SetTextUI(b.table);
        esPara* at = c.index > 5 ? b.paras[1] : b.paras[0];
        own->CancelSel(ePos(at, c.index, ES_TRIM_NORMAL));
        const std::vector<BYTE> before = b.Stored();
        const int steps = b.get_ppl()->GetUndoObj()->GetCount();
        esDocPage* made = b.InsertNewSection(nullptr, c.kind, 2, c.start);
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(b.get_ppl()->GetUndoObj()->GetCount(), steps + 1) << c.kind;
        ASSERT_EQ(b.get_ppl()->GetCount(), c.pages) << c.kind;
        EXPECT_EQ(b.text->GetNext(), made) << c.kind << ": right after the caret's page";
        EXPECT_EQ(made->GetPageType(), c.kind);
        EXPECT_EQ(made->GetSectionType(), (UINT)c.start) << c.kind;
        EXPECT_EQ(Blocks(b.table), c.kept) << c.kind;
        if (c.pages == 3)
        {
            ASSERT_NE(made->GetNext(), nullptr);
            ASSERT_TRUE(made->GetNext()->isKindOf(esTextPage::ID()));
            auto* moved = static_cast<esTextPage*>(made->GetNext());
            EXPECT_EQ(Blocks(moved->GetTopTable()), "rst|second") << c.kind;
            EXPECT_EQ(moved->GetSectionType(), 0u) << c.kind << ": the moved text starts on the next page";
        }
        ASSERT_EQ(b.OnUnset(1), 1) << c.kind;
        EXPECT_EQ(b.Stored(), before) << c.kind << ": undone";
        EXPECT_EQ(b.get_ppl()->GetCount(), 1) << c.kind;
    }
    Body idle({u"abc"});
    idle.ui.SetTextUI(nullptr);
    EXPECT_EQ(idle.InsertNewSection(nullptr, ES_KIND_DRAWING, 2, 0), nullptr);
    EXPECT_EQ(idle.get_ppl()->GetCount(), 1);
}
