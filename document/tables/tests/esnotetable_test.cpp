/*
 * Exercises a note table, which lists the boxes of a text's notes, numbers them, walks their lines
 * and counts the pages they fill. Notes are created on their own and each brings its box; the
 * table only links the boxes, so a note and a table may be destroyed in either order and the links
 * must be mended on both sides. A layout pass follows a fixed order: reset the table, append the
 * boxes as they are met while renumbering each, then close the layout to learn the page count.
 * Most tests drive these steps by hand on small tables, without a document.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// Follows the forward links only, so a wrong previous link does not show in this result.
std::vector<WORD> Numbers(const esNoteTable& table)
{
    std::vector<WORD> out;
    for (esNoteBox* box = table.GetFirstBox(); box; box = box->GetNextBox()) out.push_back(box->GetNoteNumber());
    return out;
}

// Lists the notes in order and numbers them, as a page table's layout does.
void ListAndNumber(esNoteTable& table, const std::vector<esTmplNote*>& notes)
{
    // Appending comes before numbering because the number follows from the box's place in its
    // table: index 0 gives number 1.
    for (esTmplNote* note : notes)
    {
        table.AppendBox(note->GetNoteBox());
        note->GetNoteBox()->ResetNoteNumber();
    }
}
} // namespace

TEST(NoteTable, ThePageTableEmbedsItsNoteTableAsTheNotesOwnerOfType144)
{
    esPageList list(nullptr);
    auto* page = new esTextPage();
    list.Add(page);
    esNoteTable* notes = page->GetTopTable()->GetNoteTable();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->type(), 144);
    EXPECT_TRUE(notes->isKindOf(u"esNoteTable"));
    EXPECT_TRUE(notes->isKindOf(u"esTextObj"));
    // The reported class name is the base's, while isKindOf accepts both names, so the name alone
    // cannot tell a note table from another text object.
    EXPECT_EQ(std::u16string(notes->className()), u"esTextObj");
    EXPECT_EQ(notes->GetParent(), page->GetTopTable());
    EXPECT_EQ(notes->GetTopTable(), page->GetTopTable());
    EXPECT_EQ(notes->GetAboveObject(ES_TYPE_PAGELIST), &list) << "the controller's owner for type 144";
    EXPECT_EQ(notes->IsModified(), 0);
    EXPECT_TRUE(notes->IsEmpty());

    auto* second = new esTextPage();
    list.Add(second);
    // Nothing here links the two note tables directly; they become neighbours because their pages
    // follow each other in the list.
    EXPECT_EQ(notes->GetNextNoteTable(), second->GetTopTable()->GetNoteTable());
    EXPECT_EQ(second->GetTopTable()->GetNoteTable()->GetPrevNoteTable(), notes);
    EXPECT_EQ(notes->GetPrevNoteTable(), nullptr);
}

TEST(NoteTable, BoxesAreNumberedInTheOrderTheLayoutMeetsThemAndRestartInEveryTable)
{
    esTmplNote a, b, c;
    esNoteTable first, second;
    ListAndNumber(first, {&a, &b});
    ListAndNumber(second, {&c});
    EXPECT_EQ(Numbers(first), (std::vector<WORD>{1, 2}));
    EXPECT_EQ(Numbers(second), (std::vector<WORD>{1}));
    EXPECT_EQ(a.GetNoteBox()->GetNoteTable(), &first);
    EXPECT_EQ(c.GetNoteBox()->index(), 0);
    // Box a has number 1 and b number 2, so the comparison gives -1 for a before b.
    EXPECT_EQ(esNoteBox::Compre(a.GetNoteBox(), b.GetNoteBox()), -1);
    EXPECT_EQ(b.GetNoteBox()->ResetNoteNumber(), 0) << "an unchanged number is not rebuilt";

    // The next layout meets the notes in another order: the numbers follow.
    first.ResetForLayout();
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(a.GetNoteBox()->GetNoteNumber(), 0) << "every number is cleared at the start of a layout";
    EXPECT_EQ(a.GetNoteBox()->GetParent(), nullptr);
    ListAndNumber(first, {&b, &a});
    EXPECT_EQ(b.GetNoteBox()->GetNoteNumber(), 1);
    EXPECT_EQ(a.GetNoteBox()->GetNoteNumber(), 2);

    // A box listed in another table moves over.
    first.AppendBox(c.GetNoteBox());
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(first.GetBoxCount(), 3u);
    // Boxes b and a hold places 0 and 1, so the newcomer is at 2. The index counts from 0, the
    // note number from 1.
    EXPECT_EQ(c.GetNoteBox()->index(), 2);
}

TEST(NoteTable, ANoteThatGoesLeavesTheListWhole)
{
    // Declared before the notes so that it outlives them; the owning pointers let each note be
    // destroyed at a chosen moment.
    esNoteTable table;
    auto a = std::make_unique<esTmplNote>();
    auto b = std::make_unique<esTmplNote>();
    auto c = std::make_unique<esTmplNote>();
    ListAndNumber(table, {a.get(), b.get(), c.get()});
    // Taking out the middle box has to join its neighbours in both directions, which the next
    // three checks cover.
    b.reset();
    EXPECT_EQ(table.GetFirstBox(), a->GetNoteBox());
    EXPECT_EQ(a->GetNoteBox()->GetNextBox(), c->GetNoteBox());
    EXPECT_EQ(c->GetNoteBox()->GetPrevBox(), a->GetNoteBox());
    // Removing the tail must move the table's last pointer back to a.
    c.reset();
    EXPECT_EQ(table.GetLastBox(), a->GetNoteBox());
    a.reset();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.GetLastBox(), nullptr);

    // A table that goes first leaves its boxes without an owner.
    esTmplNote d;
    {
        // The inner scope destroys the table while d lives on; a link left in d's box would then
        // point to a dead object.
        esNoteTable gone;
        gone.AppendBox(d.GetNoteBox());
    }
    EXPECT_EQ(d.GetNoteBox()->GetParent(), nullptr);
    EXPECT_EQ(d.GetNoteBox()->GetNextBox(), nullptr);
}

TEST(NoteTable, TextLinesAreWalkedBoxByBoxAndTheWalkStopsWhenAsked)
{
    esTmplNote a, b;
    linetest::Build(*a.GetNoteBox(), {u"one", u"two"}, true);
    linetest::Build(*b.GetNoteBox(), {u"three"}, true);
    esNoteTable table;
    ListAndNumber(table, {&a, &b});
    std::vector<std::u16string> seen;
    // A callback result of 0 continues the walk, and a walk that reaches the end answers 0 itself.
    EXPECT_EQ(table.EnumTextLines(
                  [&](esTextLine* line) {
                      seen.push_back(linetest::Text(*line));
                      return 0;
                  },
                  0),
              0);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"one", u"two", u"three"}));
    EXPECT_EQ(a.GetNoteBox()->GetFirst()->GetParent(), a.GetNoteBox());
    EXPECT_EQ(a.GetNoteBox()->GetFirst()->GetAboveObject(ES_TYPE_NOTETABLE), &table);
    seen.clear();
    // The callback returns 1 at the second line, which ends the walk inside the first box and
    // becomes its result; "three" is not visited.
    EXPECT_EQ(table.EnumTextLines(
                  [&](esTextLine* line) {
                      seen.push_back(linetest::Text(*line));
                      return seen.size() == 2 ? 1 : 0;
                  },
                  0),
              1);
    EXPECT_EQ(seen.size(), 2u);
}

// A note that flowed over two columns is merged back into one before the next layout, its rows
// continuing under the first column's last row; the page count is that of the last column.
TEST(NoteTable, ANoteOverTwoColumnsIsMergedBackIntoOneAndThePagesCounted)
{
    esTmplNote note;
    esNoteBox* box = note.GetNoteBox();
    const RECT rc{0, 8000, 5000, 9000};
    auto* first = new esMainColumn(&rc, 0, 1, 0);
    auto* second = new esMainColumn(&rc, 1, 1, 0);
    // Each column's rows start at its own top.
    esBlankRow rows[3]{esBlankRow(nullptr, nullptr), esBlankRow(nullptr, nullptr), esBlankRow(nullptr, nullptr)};
    // The rows are 300, 300 and 400 high. The third starts at 0 again because it opens the second
    // column.
    rows[0].m_rcRow = zRect(0, 0, 5000, 300);
    rows[1].m_rcRow = zRect(0, 300, 5000, 600);
    rows[2].m_rcRow = zRect(0, 0, 5000, 400);
    first->m_pFirstRow = &rows[0];
    rows[0].m_pNext = &rows[1];
    second->m_pFirstRow = &rows[2];
    for (int i = 0; i < 2; i++) rows[i].m_pColumn = first;
    rows[2].m_pColumn = second;
    box->AppendColumn(first);
    box->AppendColumn(second);
    EXPECT_EQ(second->m_pPrev, first);
    EXPECT_EQ(second->m_pBox, box);

    esNoteTable table;
    table.AppendBox(box);
    // The count is the last column's local page plus one: 1 + 1 = 2.
    EXPECT_EQ(table.CloseLayout(20000), 2) << "the last column stands on local page 1";
    EXPECT_EQ(table.GetPageHeight(), 20000);

    // Clears the change marks first, since a box marked as changed answers 0 and is not reused.
    box->EraseModifyFlags(0);
    // The merge leaves one column, so the test does not touch second after this call.
    EXPECT_EQ(box->CheckRelayout(), 1);
    EXPECT_EQ(box->GetFirstColumn(), first);
    EXPECT_EQ(box->GetLastColumn(), first);
    EXPECT_EQ(first->m_pNext, nullptr);
    EXPECT_EQ(rows[1].m_pNext, &rows[2]);
    EXPECT_EQ(rows[2].m_pColumn, first);
    // The row moves down by the 600 at which the first column's last row ends: 0 to 600 and 400 to
    // 1000.
    EXPECT_EQ(rows[2].m_rcRow.top, 600);
    EXPECT_EQ(rows[2].m_rcRow.bottom, 1000);
    // The remaining column stands on local page 0, so the count drops to 0 + 1 = 1.
    EXPECT_EQ(table.CloseLayout(20000), 1);

    box->SetModifiedFlags(0);
    EXPECT_EQ(box->CheckRelayout(), 0) << "a changed note is laid out again";
    // The rows belong to the test.
    first->m_pFirstRow = nullptr;
}

// A new note's text is one empty paragraph in the sheet's note font, which is made once.
TEST(NoteTable, ANewNotesTextIsOneEmptyParagraphInTheNoteFont)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esTmplNote note;
    esNoteBox* box = note.GetNoteBox();
    // The text is emptied first, so the single paragraph found below can only come from the
    // initialization.
    box->RemoveAllItems();
    box->Iniaizlize(&sheet);
    ASSERT_NE(box->GetFirst(), nullptr);
    EXPECT_EQ(box->GetFirst()->m_pNext, nullptr);
    // Must hold before the cast below; a failure here ends the test.
    ASSERT_TRUE(box->GetFirst()->isKindOf(esPara::ID()));
    auto* para = static_cast<esPara*>(box->GetFirst());
    EXPECT_EQ(para->length(), 0);
    const WORD font = sheet.GetNoteStyle()->GetNoteFont(&sheet);
    EXPECT_EQ(para->m_wFont, font);
    EXPECT_EQ(sheet.GetFont(font, 1.0f)->m_nHeight, 800);
    // Counted once the first note has its font, so a duplicate made for the second note would
    // raise it.
    const int fonts = sheet.GetCount();
    esTmplNote second;
    second.GetNoteBox()->RemoveAllItems();
    second.GetNoteBox()->Iniaizlize(&sheet);
    EXPECT_EQ(static_cast<esPara*>(second.GetNoteBox()->GetFirst())->m_wFont, font);
    EXPECT_EQ(sheet.GetCount(), fonts) << "the note font is made once";
}
