// The notes of laid-out pages: their number labels, their forms per local page, hits beside
// them, caret moves between page tables and the separator over them in a picture.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/tables/tests/note_picture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/notes_fixture.h"
#include "document/text/escaret.h"
#include "testsupport/testsupport.h"

namespace
{
// Text pages whose bodies are the strings, a '*' a note reference ("note 1", "note 2" ...), laid
// out.
struct NotePages
{
    esDocument doc{nullptr};
    std::vector<esTextPage*> pages;
    std::vector<esTmplNote*> notes;

    explicit NotePages(std::initializer_list<std::u16string> bodies)
    {
        pages.push_back(dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING)));
        for (size_t i = 1; i < bodies.size(); i++)
        {
            pages.push_back(new esTextPage());
            doc.get_ppl()->Add(pages.back());
        }
        size_t i = 0;
        for (const std::u16string& body : bodies)
            notetest::WriteBody(pages[i++], body, notes);
        Layout();
    }
    void Layout()
    {
        for (esTextPage* p : pages) p->GetTopTable()->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
    }
    esNoteTable* Notes(size_t page) const { return pages[page]->GetTopTable()->GetNoteTable(); }
};

std::vector<std::u16string> Labels(const esNoteTable* table)
{
    std::vector<std::u16string> out;
    for (esNoteBox* box = table->GetFirstBox(); box; box = box->GetNextBox()) out.push_back(box->GetNumberLabel());
    return out;
}
} // namespace

TEST(NoteForms, NotesAreLabelledInLayoutOrderAndEveryPageTableStartsAgain)
{
    NotePages d({u"a*b*c*", u"d*"});
    EXPECT_EQ(Labels(d.Notes(0)), (std::vector<std::u16string>{u"1.", u"2.", u"3."}));
    EXPECT_EQ(Labels(d.Notes(1)), (std::vector<std::u16string>{u"1."}));
}

TEST(NoteForms, ARelayoutReusesUnchangedBoxesButLabelsThemAgain)
{
    NotePages d({u"a*b*"});
    esNoteBox* box = d.notes[1]->GetNoteBox();
    esColumn* column = box->GetFirstColumn();
    ASSERT_NE(column, nullptr);
    d.Notes(0)->ResetForLayout();
    EXPECT_TRUE(box->GetNumberLabel().empty()) << "the start of a layout clears every number";
    d.Layout();
    EXPECT_EQ(box->GetFirstColumn(), column) << "an unchanged box is not laid out anew";
    EXPECT_EQ(Labels(d.Notes(0)), (std::vector<std::u16string>{u"1.", u"2."}));
}

TEST(NoteForms, EveryLocalPageWithNotesHasItsFormAndAPointLeftOfTheNotesHitsThem)
{
    NotePages d({u"a*b*"});
    esNoteTable* notes = d.Notes(0);
    ASSERT_EQ(notes->GetPageCount(), 1);
    esNoteForm* form = notes->GetForm(0, 0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(notes->GetForm(1, 1), nullptr) << "no form past the pages with notes";
    esMainColumn* first = form->GetFirstColumn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, d.notes[0]->GetNoteBox()->GetFirstColumn());
    EXPECT_EQ(first->m_pForm, form);
    const zRect r = first->m_rcColumn;
    EXPECT_EQ(form->HitTestNotes(r.left - 1000, r.top + 10), 1) << "left of the first column";
    EXPECT_EQ(form->HitTestNotes(r.left + 10, r.top + 10), 1) << "over it";
    EXPECT_EQ(form->HitTestNotes(r.left + 10, r.top - 10), 0) << "above it";
    d.notes[0]->GetNoteBox()->Detach();
    EXPECT_EQ(notes->GetForm(0, 0), nullptr) << "a box that goes leaves no form naming its columns";
}

TEST(NoteForms, AnUpMoveToPageMinusOneGoesToThePreviousPageTablesNotes)
{
    NotePages d({u"a*", u"b*"});
    esCaret caret;
    ASSERT_EQ(d.Notes(1)->MoveCaretToPage(1000, 1000, -1, &caret, ES_VK_UP), 1);
    EXPECT_EQ(caret.Owner(), d.notes[0]->GetNoteBox()->GetFirst());
    esCaret none;
    EXPECT_EQ(d.Notes(0)->MoveCaretToPage(1000, 1000, -1, &none, ES_VK_UP), 0) << "no page table before";
}

// The separator over the notes is two thirds of the note column wide, starting the number
// indent left of it, and drawn on the page.
TEST(NoteForms, TheSeparatorSpansTwoThirdsOfTheColumnInThePicture)
{
    NotePages d({u"a*"});
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    esNoteStyle* style = sheet->GetNoteStyle();
    style->m_wSeparatorWidth = 40;
    style->m_wSeparatorHeight = 400;
    esNoteForm* form = d.Notes(0)->GetForm(0, 0);
    ASSERT_NE(form, nullptr);
    const zRect c = form->GetFirstColumn()->m_rcColumn;
    const int x0 = c.left - style->m_wNumberIndent;
    const int x1 = x0 + c.Width() * 2 / 3;
    const int y0 = c.top - style->m_wSeparatorHeight / 2;
    ASSERT_GT(y0, 0);
    // 20 units a pixel.
    const int w = (c.right + 2000) / 20, h = (c.bottom + 2000) / 20;
    const auto picture = notetest::DrawNotePage(d.Notes(0), sheet, 0, w, h, "note-separator.png", [&](esRender& render)
                                                { EXPECT_EQ(d.Notes(0)->DrawPage(&render, 1, 0, 0), 0) << "no notes there"; });
    testsupport::DibSurface& surface = *picture;
    auto dark = [&](int ux, int uy) {
        int n = 0;
        for (int y = uy / 20 - 2; y <= uy / 20 + 2; y++)
        {
            const DWORD p = surface.Pixel(ux / 20, y);
            if (testsupport::Channel(p, 16) < 128 && testsupport::Channel(p, 8) < 128 && testsupport::Channel(p, 0) < 128)
                n++;
        }
        return n;
    };
    EXPECT_GT(dark(x0 + 200, y0), 0) << "at its start";
    EXPECT_GT(dark((x0 + x1) / 2, y0), 0) << "in its middle";
    EXPECT_GT(dark(x1 - 200, y0), 0) << "at its end";
    EXPECT_EQ(dark(x1 + 600, y0), 0) << "past two thirds";
    EXPECT_EQ(dark(c.right - 200, y0), 0) << "at the column's right";
}

// Notes on local pages 0 and 2 of the second page table, none on its page 1: an up move from
// page 2 ends the walk through that table at page 1 and goes on in the first table's notes.
TEST(NoteForms, AnUpMovePastALocalPageWithoutNotesGoesToThePreviousPageTable)
{
    NotePages d({u"a*", u"b*"});
    esTopTable* table = d.pages[1]->GetTopTable();
    esCell* cell = table->GetFirstCell();
    const int pageHeight = table->GetPageHeight();
    zRect row;
    static_cast<esParaRow*>(static_cast<esPara*>(cell->GetFirst())->GetFirstRow())->GetRectOnPage(row, 0);
    ASSERT_GT(row.Height(), 0);
    for (int i = 0; i < pageHeight * 2 / row.Height() + 2; i++)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"x", 0);
        cell->Append(para);
    }
    auto* last = new esPara();
    linetest::Fill(*last, u"y", 0);
    cell->Append(last);
    auto* note = new esTmplNote();
    last->AddChrObj(note, last->length(), nullptr);
    linetest::Build(*note->GetNoteBox(), {u"late note"}, true);
    d.Layout();
    esNoteTable* notes = d.Notes(1);
    ASSERT_EQ(notes->GetPageCount(), 3);
    ASSERT_NE(notes->GetForm(0, 0), nullptr);
    ASSERT_EQ(notes->GetForm(1, 0), nullptr);
    ASSERT_NE(notes->GetForm(2, 0), nullptr);

    esCaret caret;
    ASSERT_EQ(notes->MoveCaretToPage(1000, 1000, 1, &caret, ES_VK_UP), 1);
    EXPECT_EQ(caret.Owner(), d.notes[0]->GetNoteBox()->GetFirst()) << "the first table's note, not page 0's";
    esCaret down;
    ASSERT_EQ(d.Notes(0)->MoveCaretToPage(1000, 1000, 1, &down, ES_VK_DOWN), 1);
    EXPECT_EQ(down.Owner(), d.notes[1]->GetNoteBox()->GetFirst()) << "down enters the next table's first page";
}

// Each note shows its number in the indent left of its first line: laid out when the note is
// numbered and drawn with the notes of its page.
TEST(NoteForms, EachNoteShowsItsLaidOutNumberLeftOfItsFirstLine)
{
    NotePages d({u"a*b*"});
    for (esTmplNote* note : d.notes)
    {
        const esMiniText& label = note->GetNoteBox()->GetLabel();
        ASSERT_TRUE(label.IsValid());
        EXPECT_GT(label.GetWidth(), 0);
        EXPECT_GT(label.GetAsc(), 0);
    }
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    esNoteStyle* style = sheet->GetNoteStyle();
    style->m_wSeparatorHeight = 400;
    esNoteForm* form = d.Notes(0)->GetForm(0, 0);
    ASSERT_NE(form, nullptr);
    const zRect c = form->GetFirstColumn()->m_rcColumn;
    const int indent = style->m_wNumberIndent;
    ASSERT_GT(indent, d.notes[0]->GetNoteBox()->GetLabel().GetWidth());
    const int w = (c.right + 2000) / 20, h = (c.bottom + 2000) / 20;
    const auto picture = notetest::DrawNotePage(d.Notes(0), sheet, 0, w, h, "note-numbers.png");
    testsupport::DibSurface& surface = *picture;
    // Dark pixels in the band of units [left, right) x [top, bottom).
    auto dark = [&](int left, int right, int top, int bottom)
    {
        return surface.CountDark(std::max(left / 20, 0), std::max(top / 20, 0), std::min(right / 20, w),
                                 std::min(bottom / 20, h));
    };
    // Below the separator, beside each note's first line.
    for (esTmplNote* note : d.notes)
    {
        const zRect r = note->GetNoteBox()->GetFirstColumn()->m_rcColumn;
        const int top = r.top + 60;
        const int bottom = r.top + note->GetNoteBox()->GetLabel().GetHeight();
        EXPECT_GT(dark(r.left - indent, r.left, top, bottom), 0) << "the number in the indent";
        EXPECT_EQ(dark(0, r.left - indent - 100, top, bottom), 0) << "nothing further left";
    }
}

// At the end of the layout the notes of a page stand at its foot, one under the other in their
// order; columns moved away are put back there, heights and fill kept with them, and the notes
// of another text column (another column identifier) stand on a foot of their own.
TEST(NoteForms, TheNotesOfEachColumnStackUpFromThePageFoot)
{
    NotePages d({u"a*b*"});
    esNoteTable* notes = d.Notes(0);
    esMainColumn* a = d.notes[0]->GetNoteBox()->GetFirstColumn();
    esMainColumn* b = d.notes[1]->GetNoteBox()->GetFirstColumn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int foot = notes->GetPageHeight();
    ASSERT_GT(foot, 0);
    EXPECT_EQ(b->m_rcColumn.bottom, foot);
    EXPECT_EQ(a->m_rcColumn.bottom, b->m_rcColumn.top);
    const int ha = a->m_rcColumn.Height(), hb = b->m_rcColumn.Height();
    ASSERT_GT(ha, 0);
    ASSERT_GT(hb, 0);

    a->m_rcColumn.OffsetRect(0, -7000);
    b->m_rcColumn.OffsetRect(0, -3000);
    notes->PlaceNotesAtBottom();
    EXPECT_EQ(b->m_rcColumn.bottom, foot);
    EXPECT_EQ(b->m_rcColumn.Height(), hb);
    EXPECT_EQ(a->m_rcColumn.bottom, b->m_rcColumn.top);
    EXPECT_EQ(a->m_rcColumn.Height(), ha);
    EXPECT_EQ(b->m_nLimitTop, b->m_rcColumn.top);
    EXPECT_EQ(b->m_nLimitBottom, foot);
    EXPECT_EQ(b->m_rcFill.bottom, foot) << "the fill follows its column";
    EXPECT_EQ(a->m_rcFill.top, a->m_rcColumn.top);

    b->m_wFlags = (WORD)((b->m_wFlags & ~esColumn::COL_ID) | 1);
    notes->PlaceNotesAtBottom();
    EXPECT_EQ(a->m_rcColumn.bottom, foot);
    EXPECT_EQ(b->m_rcColumn.bottom, foot);
    EXPECT_EQ(a->m_rcColumn.Height(), ha);
}
