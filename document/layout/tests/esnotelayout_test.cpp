#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esmainlayouter.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A writing document whose first page's body is the given paragraphs; each '*' in a text is a
// note reference whose note says "note <n>" (n counting the references from 1).
struct NoteDoc
{
    explicit NoteDoc(std::initializer_list<std::u16string> texts) : doc(nullptr)
    {
        page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        bool first = true;
        for (const std::u16string& t : texts)
        {
            esPara* para = first ? static_cast<esPara*>(cell->GetFirst()) : new esPara();
            if (!first) cell->Append(para);
            first = false;
            for (char16_t c : t)
            {
                if (c != u'*')
                {
                    linetest::Fill(*para, std::u16string(1, c), 0);
                    continue;
                }
                auto* note = new esTmplNote();
                para->AddChrObj(note, para->length(), nullptr);
                const std::u16string text = u"note " + std::u16string(1, (char16_t)(u'1' + notes.size()));
                linetest::Build(*note->GetNoteBox(), {text}, true);
                notes.push_back(note);
            }
        }
    }
    void Layout()
    {
        table->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
    }
    std::vector<WORD> Numbers() const
    {
        std::vector<WORD> out;
        for (esTmplNote* n : notes) out.push_back(n->GetNoteBox()->GetNoteNumber());
        return out;
    }

    esDocument doc;
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    std::vector<esTmplNote*> notes;
};
} // namespace

// The page table's layout lists the notes its text references in reading order, numbers them
// from 1 and stands their text under the column, at the foot of the page.
TEST(NoteLayout, NotesAreNumberedInReadingOrderAndStandAtThePageFoot)
{
    NoteDoc d({u"first*line*", u"second*"});
    d.Layout();
    ASSERT_FALSE(d.table->IsModified());
    esNoteTable* notes = d.table->GetNoteTable();
    EXPECT_EQ(d.Numbers(), (std::vector<WORD>{1, 2, 3}));
    EXPECT_EQ(notes->GetBoxCount(), 3u);
    EXPECT_EQ(notes->GetFirstBox(), d.notes[0]->GetNoteBox());
    EXPECT_EQ(notes->GetLastBox(), d.notes[2]->GetNoteBox());
    EXPECT_EQ(notes->GetPageCount(), 1);

    const RECT area = d.table->GetClientRect();
    auto* lastRow = dynamic_cast<esParaRow*>(static_cast<esPara*>(d.table->GetFirstCell()->GetLast())->GetFirstRow());
    ASSERT_NE(lastRow, nullptr);
    zRect text;
    ASSERT_NE(lastRow->GetRectOnPage(text, 0), nullptr);
    int prevBottom = -1;
    for (esTmplNote* n : d.notes)
    {
        esMainColumn* column = n->GetNoteBox()->GetFirstColumn();
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column, n->GetNoteBox()->GetLastColumn()) << "a short note takes one column";
        EXPECT_EQ(column->GetPgIdx(), 0);
        EXPECT_GT(column->m_rcColumn.top, text.bottom) << "below the text";
        EXPECT_LE(column->m_rcColumn.bottom, area.bottom - area.top) << "within the page";
        EXPECT_GT(column->m_rcColumn.Height(), 0);
        if (prevBottom >= 0)
        {
            EXPECT_GE(column->m_rcColumn.top, prevBottom) << "in order, one under the other";
        }
        prevBottom = column->m_rcColumn.bottom;
        ASSERT_NE(column->GetFirstRow(), nullptr) << "the note's text is laid out";
    }
    EXPECT_EQ(prevBottom, d.table->GetClientRect().bottom - area.top) << "the last note ends at the foot";
}

// Laying the page out again keeps the boxes' layouts (nothing in the notes changed) but numbers
// them again from the order met; a note that goes leaves the list and the others close up.
TEST(NoteLayout, ARelayoutReusesTheNotesAndRenumbersThem)
{
    NoteDoc d({u"a*b*c*"});
    d.Layout();
    esMainColumn* kept = d.notes[1]->GetNoteBox()->GetFirstColumn();
    ASSERT_NE(kept, nullptr);
    d.Layout();
    EXPECT_EQ(d.notes[1]->GetNoteBox()->GetFirstColumn(), kept) << "an unchanged note is not laid out anew";
    EXPECT_EQ(d.Numbers(), (std::vector<WORD>{1, 2, 3}));

    // The first reference is deleted from the text: the remaining notes become 1 and 2.
    auto* para = static_cast<esPara*>(d.table->GetFirstCell()->GetFirst());
    para->DeleteForRange(1, 2, 1);
    para->SetModifiedFlags(0);
    d.notes.erase(d.notes.begin());
    d.Layout();
    EXPECT_EQ(d.Numbers(), (std::vector<WORD>{1, 2}));
    EXPECT_EQ(d.table->GetNoteTable()->GetBoxCount(), 2u);

    // Text typed into a note lays that note out again.
    linetest::Fill(*d.notes[0]->GetNoteBox()->GetFirst(), u" more", 0);
    d.notes[0]->GetNoteBox()->GetFirst()->SetModifiedFlags(0);
    EXPECT_TRUE(d.table->IsModified() || para->IsModified()) << "the reference's paragraph is told";
    d.Layout();
    EXPECT_EQ(d.Numbers(), (std::vector<WORD>{1, 2}));
}

// Flows other than a page table's place no notes.
TEST(NoteLayout, OnlyAMainFlowWithANoteTableTakesNotes)
{
    esTmplNote note;
    esLayoutInfo info;
    esLayouter plain(&info, nullptr);
    RECT rc{0, 0, 10000, 10000};
    auto* item = new esColumnItem(&plain, &rc, 1, 0, 0, 0);
    plain.AddColumnItem(item);
    EXPECT_EQ(item->AddNoteBox(nullptr, note.GetNoteBox()), 0);

    // The flow borrows the note table, which must outlive it.
    esNoteTable table;
    esMainLayouter box(&info, nullptr);
    EXPECT_EQ(box.GetNoteTable(), nullptr) << "a text box has no note table";
    auto* boxItem = new esColumnItem(&box, &rc, 1, 0, 0, 0);
    box.AddColumnItem(boxItem);
    EXPECT_EQ(boxItem->AddNoteBox(nullptr, note.GetNoteBox()), 0);
    EXPECT_EQ(note.GetNoteBox()->GetParent(), nullptr);
    EXPECT_TRUE(box.isKindOf(u"esMainLayouter"));
    EXPECT_EQ(std::u16string(box.className()), u"esLayouter");

    box.SetNoteTable(&table);
    note.GetNoteBox()->SetNoteNumber(3);
    EXPECT_EQ(boxItem->AddNoteBox(nullptr, note.GetNoteBox()), 1) << "already placed in this layout";
    EXPECT_EQ(boxItem->GetNotes(), nullptr);
}
