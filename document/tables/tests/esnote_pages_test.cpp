// Notes too long for the foot of their page: the part that does not fit continues at the foot of
// the next page, in order, through a relayout, a save and an open, and is drawn there.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/tests/note_picture.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/pages_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
void Relayout(esDocument& doc)
{
    doctest::FirstBody(doc)->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
}

// The first note referenced by the body's text.
esTmplNote* FirstNote(esDocument& doc)
{
    esTopTable* body = doctest::FirstBody(doc);
    for (esTextLine* l = body && body->GetFirstCell() ? body->GetFirstCell()->GetFirst() : nullptr; l; l = l->m_pNext)
        for (int i = 0; i < l->length(); i++)
            if (l->GetAt(i) == ES_CHR_NOTE)
                if (esChrObj* obj = l->GetChrObj(i); obj && obj->isKindOf(esTmplNote::ID()))
                    return static_cast<esTmplNote*>(obj);
    return nullptr;
}

// The texts of the note's paragraphs in the order its laid-out rows show them, page after page;
// a paragraph continued in another row is not repeated.
std::vector<std::u16string> ShownNoteText(esNoteBox* box)
{
    std::vector<std::u16string> out;
    const esPara* last = nullptr;
    for (esColumn* c = box->GetFirstColumn(); c; c = c->m_pNext)
        for (esBaseRow* r = c->GetFirstRow(); r; r = r->m_pNext)
        {
            auto* row = dynamic_cast<esParaRow*>(r);
            if (!row || row->GetPara() == last) continue;
            last = row->GetPara();
            out.push_back(linetest::Text(*last));
        }
    return out;
}

// A writing page whose text fills about two thirds of its first local page, then a line that
// references a note two thirds of a page long, then more text.
struct LongNote
{
    esDocument doc{nullptr};
    esTopTable* body = nullptr;
    esTmplNote* note = nullptr;
    esPara* reference = nullptr;
    std::vector<esPara*> after;

    LongNote()
    {
        doc.InitFirstPage(ES_KIND_WRITING);
        body = doctest::FirstBody(doc);
        esCell* cell = body->GetFirstCell();
        auto* first = static_cast<esPara*>(cell->GetFirst());
        linetest::Fill(*first, u"text 0", 0);
        Relayout(doc);
        zRect row;
        static_cast<esParaRow*>(first->GetFirstRow())->GetRectOnPage(row, 0);
        lineHeight = row.Height();
        const RECT area = body->GetClientRect();
        const int lines = (area.bottom - area.top) / lineHeight;
        for (int i = 1; i < lines * 2 / 3; i++) cell->Append(Line(u"text " + Number(i)));
        reference = Line(u"reference");
        cell->Append(reference);
        note = new esTmplNote();
        reference->AddChrObj(note, reference->length(), nullptr);
        for (int i = 0; i < lines * 2 / 3; i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"note line " + Number(i), 0);
            note->GetNoteBox()->Append(para);
        }
        for (int i = 0; i < 4; i++)
        {
            after.push_back(Line(u"after " + Number(i)));
            cell->Append(after.back());
        }
        Relayout(doc);
    }
    static std::u16string Number(int n)
    {
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }
    static esPara* Line(const std::u16string& text)
    {
        auto* para = new esPara();
        linetest::Fill(*para, text, 0);
        return para;
    }
    int Foot() const
    {
        const RECT area = body->GetClientRect();
        return area.bottom - area.top;
    }
    int lineHeight = 0;
};

// Dark pixels (20 units a pixel) in the band of units [left, right) x [top, bottom).
int Dark(const testsupport::DibSurface& s, int left, int right, int top, int bottom)
{
    return s.CountDark(std::max(left / 20, 0), std::max(top / 20, 0), std::min(right / 20, s.width()),
                       std::min(bottom / 20, s.height()));
}
} // namespace

// The note does not fit under the text of its page: the rows that fit stay at the foot of that
// page, the rest continues at the foot of the next page below that page's text, every line once
// and in order; the section has two pages of notes.
TEST(NotePages, ANoteTooLongForItsPageContinuesAtTheFootOfTheNext)
{
    LongNote d;
    ASSERT_GT(d.lineHeight, 0);
    esNoteBox* box = d.note->GetNoteBox();
    EXPECT_EQ(box->GetNoteNumber(), 1);
    esMainColumn* first = box->GetFirstColumn();
    ASSERT_NE(first, nullptr);
    esMainColumn* rest = box->GetLastColumn();
    ASSERT_NE(rest, first) << "the note is split";
    ASSERT_EQ(first->m_pNext, rest) << "into two columns";
    EXPECT_EQ(rest->m_pPrev, first);
    EXPECT_EQ(first->GetPgIdx(), 0);
    EXPECT_EQ(rest->GetPgIdx(), 1);
    EXPECT_EQ(ShownNoteText(box), linetest::LineTexts(box)) << "every line of the note once, in order";

    // Page 0: under the reference, down to the foot.
    zRect ref;
    static_cast<esParaRow*>(d.reference->GetFirstRow())->GetRectOnPage(ref, 0);
    EXPECT_GT(first->m_rcColumn.top, ref.bottom);
    EXPECT_EQ(first->m_rcColumn.bottom, d.Foot());
    // Page 1: the text that follows the reference went on to the page, the note's rest under it.
    for (esPara* p : d.after)
    {
        auto* row = static_cast<esParaRow*>(p->GetFirstRow());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_pColumn->GetPgIdx(), 1) << linetest::Text(*p).size();
        zRect r;
        row->GetRectOnPage(r, 0);
        EXPECT_LT(r.bottom, rest->m_rcColumn.top);
    }
    EXPECT_EQ(rest->m_rcColumn.bottom, d.Foot());
    EXPECT_GT(rest->m_rcColumn.Height(), 0);
    // Rows inside the continuation start at its top.
    EXPECT_EQ(rest->GetFirstRow()->m_rcRow.top, 0);
    EXPECT_EQ(rest->GetFirstRow()->m_pColumn, rest);

    esNoteTable* notes = d.body->GetNoteTable();
    EXPECT_EQ(notes->GetPageCount(), 2);
    ASSERT_NE(notes->GetForm(0, 0), nullptr);
    ASSERT_NE(notes->GetForm(1, 0), nullptr);
    EXPECT_EQ(notes->GetForm(1, 0)->GetFirstColumn(), rest);
    EXPECT_GE(d.body->GetPageCount(), 2);

    // Laid out anew, the note is merged back and split at the same line.
    const int rows = (int)linetest::LineTexts(box).size();
    const esBaseRow* cutAt = rest->GetFirstRow();
    d.body->SetModifiedFlags(0);
    d.body->RecalcLayout(nullptr, 1);
    ASSERT_NE(box->GetFirstColumn(), box->GetLastColumn());
    EXPECT_EQ(box->GetLastColumn()->GetFirstRow(), cutAt);
    EXPECT_EQ(ShownNoteText(box), linetest::LineTexts(box));
    EXPECT_EQ((int)linetest::LineTexts(box).size(), rows);
    EXPECT_EQ(box->GetNoteNumber(), 1);
}

// Notes that together do not fit: the last one is split, the earlier ones stay whole on the
// first page and a note referenced on the next page follows the carried-over rest there.
TEST(NotePages, TheLastOfSeveralNotesIsSplitAndTheNextPagesNoteFollowsItsRest)
{
    LongNote d;
    // A short note before the long one and one referenced from the next page's text.
    auto* early = new esTmplNote();
    auto* firstPara = static_cast<esPara*>(d.body->GetFirstCell()->GetFirst());
    firstPara->AddChrObj(early, firstPara->length(), nullptr);
    linetest::Build(*early->GetNoteBox(), {u"early"}, true);
    auto* late = new esTmplNote();
    esPara* last = d.after.back();
    last->AddChrObj(late, last->length(), nullptr);
    linetest::Build(*late->GetNoteBox(), {u"late"}, true);
    Relayout(d.doc);

    EXPECT_EQ(early->GetNoteBox()->GetNoteNumber(), 1);
    EXPECT_EQ(d.note->GetNoteBox()->GetNoteNumber(), 2);
    EXPECT_EQ(late->GetNoteBox()->GetNoteNumber(), 3);
    esMainColumn* e = early->GetNoteBox()->GetFirstColumn();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e, early->GetNoteBox()->GetLastColumn()) << "the early note stays whole";
    EXPECT_EQ(e->GetPgIdx(), 0);
    esNoteBox* box = d.note->GetNoteBox();
    ASSERT_NE(box->GetFirstColumn(), box->GetLastColumn());
    EXPECT_LE(e->m_rcColumn.bottom, box->GetFirstColumn()->m_rcColumn.top) << "in order at the first foot";
    EXPECT_EQ(ShownNoteText(box), linetest::LineTexts(box));
    esMainColumn* rest = box->GetLastColumn();
    esMainColumn* l = late->GetNoteBox()->GetFirstColumn();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(rest->GetPgIdx(), 1);
    EXPECT_EQ(l->GetPgIdx(), 1);
    EXPECT_LE(rest->m_rcColumn.bottom, l->m_rcColumn.top) << "the carried rest comes first";
    EXPECT_EQ(l->m_rcColumn.bottom, d.Foot());
}

// Saved and opened again, the document lays the note out over the same two pages.
TEST(NotePages, ASplitNoteIsSplitAgainAfterASaveAndAnOpen)
{
    testsupport::TempDir dir;
    LongNote d;
    esNoteBox* box = d.note->GetNoteBox();
    const std::vector<std::u16string> text = linetest::LineTexts(box);
    const std::vector<std::u16string> firstPart = [&] {
        std::vector<std::u16string> out;
        for (esBaseRow* r = box->GetFirstColumn()->GetFirstRow(); r; r = r->m_pNext)
            if (auto* row = dynamic_cast<esParaRow*>(r)) out.push_back(linetest::Text(*row->GetPara()));
        return out;
    }();
    ASSERT_LT(firstPart.size(), text.size());

    const std::u16string path = dir.Path("notes.qrd");
    ASSERT_EQ(d.doc.SaveDocument((const WCHAR*)path.c_str()), 0);
    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument((const WCHAR*)path.c_str()), (UINT)ES_DOC_OK);
    back.AdjustLayoutPages(1);
    esTmplNote* note = FirstNote(back);
    ASSERT_NE(note, nullptr);
    esNoteBox* read = note->GetNoteBox();
    EXPECT_EQ(linetest::LineTexts(read), text) << "nothing of the note lost";
    ASSERT_NE(read->GetFirstColumn(), nullptr);
    ASSERT_NE(read->GetFirstColumn(), read->GetLastColumn());
    EXPECT_EQ(read->GetLastColumn()->GetPgIdx(), 1);
    EXPECT_EQ(ShownNoteText(read), text);
    std::vector<std::u16string> readFirst;
    for (esBaseRow* r = read->GetFirstColumn()->GetFirstRow(); r; r = r->m_pNext)
        if (auto* row = dynamic_cast<esParaRow*>(r)) readFirst.push_back(linetest::Text(*row->GetPara()));
    EXPECT_EQ(readFirst, firstPart) << "split at the same line";
    EXPECT_EQ(doctest::FirstBody(back)->GetNoteTable()->GetPageCount(), 2);
}

// The second page's notes are drawn: the separator above the carried-over rows and their text,
// but no number beside them (the number stands beside the note's first line, on page 0).
TEST(NotePages, TheSecondPageDrawsTheRestOfTheNoteUnderASeparatorWithoutANumber)
{
    LongNote d;
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    esNoteStyle* style = sheet->GetNoteStyle();
    style->m_wSeparatorWidth = 40;
    style->m_wSeparatorHeight = 400;
    esNoteTable* notes = d.body->GetNoteTable();
    esMainColumn* rest = d.note->GetNoteBox()->GetLastColumn();
    ASSERT_EQ(rest->GetPgIdx(), 1);
    const zRect c = rest->m_rcColumn;
    const int w = (c.right + 2000) / 20, h = (c.bottom + 2000) / 20;
    auto draw = [&](int page, const char* name) { return notetest::DrawNotePage(notes, sheet, page, w, h, name); };
    auto second = draw(1, "note-continued.png");
    const int indent = style->m_wNumberIndent;
    const int sepY = c.top - style->m_wSeparatorHeight / 2;
    EXPECT_GT(Dark(*second, c.left - indent, c.left - indent + c.Width() * 2 / 3, sepY - 40, sepY + 60), 0)
        << "the separator above the rest";
    EXPECT_GT(Dark(*second, c.left, c.right, c.top, c.bottom), 0) << "the rest's text";
    EXPECT_EQ(Dark(*second, c.left, c.right, 0, sepY - 200), 0) << "nothing above the notes";
    EXPECT_EQ(Dark(*second, c.left - indent, c.left, c.top + 60, c.top + d.lineHeight), 0)
        << "no number beside a continued note";

    // The first page shows the number beside the note's first line.
    const zRect f = d.note->GetNoteBox()->GetFirstColumn()->m_rcColumn;
    auto firstPage = draw(0, "note-first-part.png");
    EXPECT_GT(Dark(*firstPage, f.left - indent, f.left, f.top + 60, f.top + d.lineHeight), 0);
    EXPECT_GT(Dark(*firstPage, f.left, f.right, f.top, f.bottom), 0);
}

// A paragraph kept whole that references a long note and would cross the page goes to the next
// page with its note: the part of the note that had moved on comes back first, so the note
// stands whole under the paragraph there and no line of it is lost or doubled.
TEST(NotePages, AParagraphKeptWholeTakesItsOverflowingNoteAlongToTheNextPage)
{
    LongNote d;
    // The reference's paragraph becomes a long one that must not be split over two pages.
    std::u16string words;
    for (int i = 0; i < 60; i++) words += u"word ";
    linetest::Fill(*d.reference, words, 0);
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    esParaStyle* keep = sheet->m_paraSheet.GetStyleObj(0)->Clone();
    keep->SetEx(2);
    d.reference->ResetParaSIdx((WORD)sheet->m_paraSheet.GetIndex(keep), nullptr);
    d.reference->ResetupStyles(sheet);
    ASSERT_TRUE(d.reference->m_wState & ES_PS_KEEP_LINES);
    d.reference->SetModifiedFlags(0);
    Relayout(d.doc);

    esNoteBox* box = d.note->GetNoteBox();
    EXPECT_EQ(box->GetNoteNumber(), 1);
    EXPECT_EQ(ShownNoteText(box), linetest::LineTexts(box)) << "every line of the note once, in order";
    ASSERT_NE(box->GetFirstColumn(), nullptr);
    EXPECT_EQ(box->GetFirstColumn()->GetPgIdx(), 1) << "the note follows its paragraph";
    EXPECT_EQ(box->GetLastColumn()->GetPgIdx(), 1);
    for (esBaseParaRow* r = d.reference->GetFirstRow(); r; r = r->m_pNextRow)
        EXPECT_EQ(r->m_pColumn->GetPgIdx(), 1) << "the paragraph stands whole on the next page";
    zRect last;
    static_cast<esParaRow*>(d.reference->GetLastRow())->GetRectOnPage(last, 0);
    EXPECT_LT(last.bottom, box->GetFirstColumn()->m_rcColumn.top);
    EXPECT_EQ(box->GetLastColumn()->m_rcColumn.bottom, d.Foot());
    EXPECT_EQ(d.body->GetNoteTable()->GetForm(0, 0), nullptr) << "no notes left on the first page";
}

// A section whose text is one line but whose note needs three and a half pages runs over four
// local pages: the note continues at the foot of each, every line once and in order.
TEST(NotePages, NotesAloneCanMakeTheSectionFourPagesLong)
{
    esDocument doc{nullptr};
    doc.InitFirstPage(ES_KIND_WRITING);
    esTopTable* body = doctest::FirstBody(doc);
    auto* first = static_cast<esPara*>(body->GetFirstCell()->GetFirst());
    linetest::Fill(*first, u"text", 0);
    Relayout(doc);
    zRect row;
    static_cast<esParaRow*>(first->GetFirstRow())->GetRectOnPage(row, 0);
    ASSERT_GT(row.Height(), 0);
    const RECT area = body->GetClientRect();
    const int lines = (area.bottom - area.top) / row.Height();
    auto* note = new esTmplNote();
    first->AddChrObj(note, first->length(), nullptr);
    for (int i = 0; i < lines * 7 / 2; i++)
        note->GetNoteBox()->Append(LongNote::Line(u"note line " + LongNote::Number(i)));
    first->SetModifiedFlags(0);
    Relayout(doc);

    esNoteBox* box = note->GetNoteBox();
    EXPECT_EQ(ShownNoteText(box), linetest::LineTexts(box)) << "every line of the note once, in order";
    ASSERT_NE(box->GetLastColumn(), nullptr);
    EXPECT_EQ(box->GetLastColumn()->GetPgIdx(), 3);
    EXPECT_EQ(body->GetNoteTable()->GetPageCount(), 4);
    EXPECT_EQ(body->GetPageCount(), 4);
    for (int page = 0; page < 4; page++) EXPECT_NE(body->GetNoteTable()->GetForm(page, 0), nullptr) << page;
}
