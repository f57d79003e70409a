#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/text/esmatch.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/edit/essearchsel.h"
#include "document/edit/esselector.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/edit/estextsel.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"

using linetest::OpenHistory;
using seltest::Paras;

namespace
{
std::pair<int, int> Span(const esSelItem& item)
{
    return {item.GetSite1().Pos(), item.GetSite2().Pos()};
}

// A data table cell holding a paragraph "ab" followed by the anchor of a nested 2 x 2 table.
struct AnchorInCell
{
    AnchorInCell()
    {
        inner.SetGrid(2, 2);
        outer.SetGrid(1, 1);
        para = seltest::ParaInCell(outer.GetFirstCell(), u"ab");
        esTableAnchor* anchor = new esTableAnchor();
        anchor->SetTable(&inner);
        para->AppendChrObj(anchor);
    }
    esChrObj* anchor() const { return para->GetChrObj(2); }
    // Declared first: the outer table's paragraph owns the anchor that names it.
    esDataTable inner;
    esDataTable outer;
    esPara* para;
};
} // namespace

// Update places an item whose ends lie in its box (low flag byte plus 0x1000) and refuses, with
// the flags untouched, an end in another box.
TEST(TextSelections, UpdateRefusesAnEndInAnotherBox)
{
    Paras a({u"abcdef"}), b({u"ghijkl"});
    esSelLine item;
    item.SetEnds(&a.box, a.at(0, 1), b.at(0, 2), 0x8);
    item.SetFlags(0x84);
    EXPECT_EQ(item.Update(), 0);
    EXPECT_EQ(item.GetFlags(), 0x84);
    item.SetEnds(&a.box, a.at(0, 1), a.at(0, 2), 0x2884);
    EXPECT_EQ(item.Update(), 1);
    EXPECT_EQ(item.GetFlags(), 0x1084);
}

// The state bits of text items: one line (first line met or not), several lines, and a line
// that is not a paragraph.
TEST(TextSelections, StateBitsDescribeTheStretch)
{
    Paras p({u"abcdef", u"ghijkl"});
    esSelector sel(nullptr);
    const esSelLine one(eRange(p.at(0, 1), p.at(0, 3)));
    DWORD state = 0;
    one.GetSelState(&sel, state);
    EXPECT_EQ(state, 0x1u | 0x40 | 0x100 | 0x10);
    state = 0;
    const esSelLine other(eRange(p.at(1, 1), p.at(1, 3)));
    other.GetSelState(&sel, state);
    EXPECT_EQ(state, 0x1u | 0x40 | 0x100 | 0x20);
    state = 0;
    const esSelLine two(eRange(p.at(0, 1), p.at(1, 3)));
    two.GetSelState(&sel, state);
    EXPECT_EQ(state, 0x1u | 0x40 | 0x200 | 0x20);

    linetest::TestBox box;
    linetest::Build(box, {u"x+y"});
    state = 0;
    const esSelLine equation(eRange(ePos(box.GetFirst(), 0, ES_TRIM_NORMAL), ePos(box.GetFirst(), 2, ES_TRIM_NORMAL)));
    equation.GetSelState(nullptr, state);
    EXPECT_EQ(state & 0x1081, 0x1081u);
}

// One selected table anchor stands for its table: bit 0x400 with the paragraph and cell bits but
// no line bits, table-select mode, and the paragraph boxes are the table's cells.
TEST(TextSelections, ALoneTableAnchorSelectsItsTable)
{
    AnchorInCell f;
    ASSERT_EQ(f.para->GetAt(2), ES_CHR_TABLE_ANCHOR);
    esSelector sel(nullptr);
    sel.Select(f.para, 2, f.para, 3);
    ASSERT_EQ(sel.GetState(), ES_SS_TEXT);
    EXPECT_EQ(sel.GetFlags(), 0x1u | 0x40 | 0x2000 | 0x10000 | 0x400 | 0x80000);
    esSelLine* item = static_cast<esSelLine*>(sel.first());
    EXPECT_EQ(item->IsTableSelectMode(), &f.inner);
    int cells = 0;
    item->EnumParaBoxs([&](esParaBox* box) {
        EXPECT_EQ(box->GetParent(), &f.inner);
        ++cells;
        return 0;
    });
    EXPECT_EQ(cells, 4);
    EXPECT_EQ(item->CheckObjSel(f.anchor()), 1);
}

// The selected text as a block: a line limit below the line count keeps the start line from the
// start site to its end; an empty range gives nothing.
TEST(TextSelections, GetDataCutsToTheStartLineOrGivesNothing)
{
    esStyleSheet sheet(nullptr);
    Paras p({u"abcdef", u"ghijkl"});
    esSelLine two(eRange(p.at(0, 2), p.at(1, 3)));
    esSelLine tail(eRange(p.at(0, 2), ePos(p.line(0), 6, ES_TRIM_NORMAL)));
    const std::vector<BYTE> cut = cliptest::BlockBytes(two.GetData(&sheet, 0));
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut, cliptest::BlockBytes(tail.GetData(&sheet, 5)));
    EXPECT_NE(cut, cliptest::BlockBytes(two.GetData(&sheet, 5)));

    esSelLine atEnd(eRange(ePos(p.line(0), 6, ES_TRIM_NORMAL), p.at(1, 2)));
    EXPECT_EQ(atEnd.GetData(&sheet, 0), nullptr);
    EXPECT_EQ(atEnd.GetData(nullptr, 5), nullptr);
}

// A note selection never reports a cell range; the same text item in a cell does.
TEST(TextSelections, ANoteSelectionHasNoCellRange)
{
    esDataTable table;
    table.SetGrid(3, 2);
    seltest::FillCells(table, u"abc");
    esCell* cell = table.GetCellByCR(2, 1, FALSE);
    const ePos a(cell->GetFirst(), 0, ES_TRIM_NORMAL), b(cell->GetFirst(), 2, ES_TRIM_NORMAL);
    esSelLine line;
    line.SetEnds(cell, a, b, 0);
    esSelNote note;
    note.SetEnds(cell, a, b, 0);
    ASSERT_EQ(note.Update(), 1);
    int c1 = -1, c2 = -1, r1 = -1, r2 = -1;
    EXPECT_EQ(line.GetCellRange(&table, c1, c2, r1, r2), 1);
    EXPECT_EQ(std::vector<int>({c1, c2, r1, r2}), std::vector<int>({2, 3, 1, 2}));
    EXPECT_EQ(note.GetCellRange(&table, c1, c2, r1, r2), 0);
    EXPECT_EQ(note.GetType(), ES_SEL_NOTE);
    EXPECT_EQ(note.isKindOf(esSelLine::ID()), 1);
}

// Deleting a stretch over several lines joins the ends and leaves the caret at the start.
TEST(TextSelections, DeleteSelJoinsTheEndsAndPlacesTheCaret)
{
    Paras p({u"abcdef", u"ghijkl", u"mnopqr"});
    esSelLine item(eRange(p.at(0, 2), p.at(2, 3)));
    esCaret caret;
    item.DeleteSel(nullptr, &caret);
    ASSERT_EQ(p.box.GetLineCount(), 1u);
    EXPECT_EQ(linetest::Text(*p.line(0)), u"abpqr");
    EXPECT_EQ(caret.Owner(), p.line(0));
    EXPECT_EQ(caret.Pos(), 2);
}

// The font typing takes: behind the selection the last character's before the caret, else the
// first selected character's.
TEST(TextSelections, ActiveFontFollowsTheCaretSide)
{
    Paras p({u""});
    esTextLine* line = p.line(0);
    linetest::Fill(*line, u"ab", 3);
    linetest::Fill(*line, u"cd", 5);
    esSelLine item(eRange(p.at(0, 1), p.at(0, 3)));
    EXPECT_EQ(item.GetActiveFont(esCaret(line, 3, ES_TRIM_NORMAL)), 5);
    EXPECT_EQ(item.GetActiveFont(esCaret(line, 1, ES_TRIM_NORMAL)), 3);
}

// A selection of a paragraph's head alone: typing behind it takes the bullet's font; without a
// bullet nothing selected has a font.
TEST(TextSelections, ActiveFontOverTheHeadIsTheBulletsFont)
{
    Paras p({u""});
    esTextLine* line = p.line(0);
    linetest::Fill(*line, u"ab", 3);
    esPara* para = static_cast<esPara*>(line);
    ESCOMPOS compos;
    compos.set_bullet(1);
    para->SetCompos(compos);
    const esCaret behind(line, 0, ES_TRIM_NORMAL);
    esSelLine item(eRange(ePos(line, 0, ES_TRIM_BEFORE), ePos(line, 0, ES_TRIM_NORMAL)));
    ASSERT_LT(item.GetSite1().PosEx(), 0);
    EXPECT_EQ(item.GetActiveFont(behind), 0xFFFF) << "no head";
    esBultStyle bullet(u'*');
    bullet.m_wFont = 11;
    para->SetLineHead(new esLineHead(para, &bullet, nullptr));
    EXPECT_EQ(item.GetActiveFont(behind), 11);
    para->SetLineHead(new esLineHead(para, nullptr, nullptr));
    EXPECT_EQ(item.GetActiveFont(behind), 0xFFFF) << "a head without a bullet";
    para->SetLineHead(nullptr);
}

// A match whose end lies past the paragraph's last character ends behind the end mark.
TEST(SearchSelections, AMatchPastTheTextEndsBehindTheEndMark)
{
    Paras p({u"abcdef"});
    const esMatch match(p.line(0), 2, 7);
    esSelSearch item(&match);
    EXPECT_EQ(item.GetOwner(), &p.box);
    EXPECT_EQ(item.GetSite1().Pos(), 2);
    EXPECT_EQ(item.GetSite2().Pos(), 6);
    EXPECT_EQ(item.GetSite2().GetTrim(), ES_TRIM_AFTER);
    ASSERT_NE(item.GetMatch(), nullptr);
    EXPECT_NE(item.GetMatch(), &match);

    const esSelSearch before(p.line(0), -1, 3);
    EXPECT_EQ(before.GetSite1().Pos(), 0);
    EXPECT_EQ(before.GetSite2().Pos(), 3);
}

// An insertion follows into the match: entries at or after the index move by the shift.
TEST(SearchSelections, TheMatchFollowsAnInsertion)
{
    Paras p({u"abcdefghijkl"});
    esMatch match(p.line(0), 6, 9);
    match.Add(MATCHINFO{p.line(0), 1, 3, 1});
    esSelSearch item(&match);
    ASSERT_EQ(item.Update(), 1);
    linetest::Fill(*p.line(0), u"xyz");
    EXPECT_EQ(item.Adjust(p.line(0), p.line(0), 4, 3), 1);
    EXPECT_EQ(Span(item), std::make_pair(9, 12));
    const esMatch* moved = item.GetMatch();
    EXPECT_EQ(std::make_pair(moved->Get_(0)->start, moved->Get_(0)->end), std::make_pair(9, 12));
    EXPECT_EQ(std::make_pair(moved->Get_(1)->start, moved->Get_(1)->end), std::make_pair(1, 3));
}

// A table anchor inside a search result is not an object to act on (-1); selected by hand it is.
TEST(SearchSelections, AnAnchorInASearchResultIsNotSelected)
{
    AnchorInCell f;
    esSelSearch found(f.para, 1, 3);
    ASSERT_EQ(found.Update(), 1);
    EXPECT_EQ(found.CheckObjSel(f.anchor()), -1);
    const esSelLine byHand(eRange(ePos(f.para, 1, ES_TRIM_NORMAL), ePos(f.para, 3, ES_TRIM_NORMAL)));
    EXPECT_EQ(byHand.CheckObjSel(f.anchor()), 1);
    DWORD state = 0;
    found.SetFlags(found.GetFlags() | ES_SELF_SEARCH);
    found.GetSelState(nullptr, state);
    EXPECT_EQ(state & 0x30000000, 0x30000000u);
    EXPECT_EQ(found.IsTableSelectMode(), nullptr);
}

namespace
{
class RecordedSearch : public esSelSearch
{
public:
    using esSelSearch::esSelSearch;
    using esSelSearch::Serialize;
};
} // namespace

// The undo record carries the match's entries; a record with no entries leaves the item without
// a match, and a short record raises and keeps the item's own.
TEST(SearchSelections, TheUndoRecordCarriesTheEntries)
{
    OpenHistory open;
    Paras p({u"abcdefghijkl"});
    p.box.GetID(0);
    p.line(0)->GetID(0);
    esMatch match(p.line(0), 2, 5);
    match.Add(MATCHINFO{p.line(0), 3, 4, 0});
    RecordedSearch item(&match);
    zMemory m(128);
    {
        zArchive out(&m, 0);
        item.Serialize(&open.undo, out);
    }
    zArchive in(&m, 1);
    ASSERT_EQ(in.ReadWord(), ES_SEL_SEARCH);
    RecordedSearch back;
    back.Serialize(&open.undo, in);
    ASSERT_NE(back.GetMatch(), nullptr);
    ASSERT_EQ(back.GetMatch()->GetCount(), 2u);
    EXPECT_EQ(back.GetMatch()->Get_(1)->line, p.line(0));
    EXPECT_EQ(back.GetMatch()->Get_(1)->flag, 0);
    EXPECT_EQ(Span(back), std::make_pair(2, 5));

    RecordedSearch plain(p.line(0), 1, 3);
    zMemory none(128);
    {
        zArchive out(&none, 0);
        plain.Serialize(&open.undo, out);
    }
    zArchive noneIn(&none, 1);
    noneIn.ReadWord();
    RecordedSearch empty(&match);
    empty.Serialize(&open.undo, noneIn);
    EXPECT_EQ(empty.GetMatch(), nullptr);

    std::vector<BYTE> bytes(m.GetLength());
    memcpy(bytes.data(), m.GetData(), bytes.size());
    bytes.resize(bytes.size() - 3);
    zMemory shortRecord(128);
    linetest::Put(shortRecord, bytes);
    zArchive shortIn(&shortRecord, 1);
    shortIn.ReadWord();
    RecordedSearch kept(&match);
    EXPECT_THROW(kept.Serialize(&open.undo, shortIn), int);
    ASSERT_NE(kept.GetMatch(), nullptr);
    EXPECT_EQ(kept.GetMatch()->GetCount(), 2u);
}

namespace
{
// What an item shows of itself: owner, both ends as stored, the update's answer and flags, and
// the match's ranges.
std::vector<long> Shown(esSelSearch& item)
{
    std::vector<long> v{(long)(intptr_t)item.GetOwner()};
    for (const esSite* site : {&item.GetSite1(), &item.GetSite2()})
        v.insert(v.end(), {(long)(intptr_t)site->Owner(), site->GetValue(), (long)site->GetTrim()});
    if (const esMatch* m = item.GetMatch())
        for (unsigned i = 0; i < m->GetCount(); i++)
            v.insert(v.end(), {(long)(intptr_t)m->Get_(i)->line, m->Get_(i)->start, m->Get_(i)->end, m->Get_(i)->flag});
    else
        v.push_back(-99);
    return v;
}

std::vector<BYTE> Record(esUndo* undo, RecordedSearch& item)
{
    zMemory m(128);
    {
        zArchive out(&m, 0);
        item.Serialize(undo, out);
    }
    std::vector<BYTE> bytes(m.GetLength());
    memcpy(bytes.data(), m.GetData(), bytes.size());
    return bytes;
}
} // namespace

// An item that keeps its one range by value (as a find all makes them) shows, records, follows
// edits and updates exactly as one made with the match itself, whether its match is asked for
// before or after the edit: ranges before a paragraph's head, behind its end mark, empty ones,
// on paragraphs and on plain lines.
TEST(SearchSelections, AnItemKeepingItsOneRangeActsAsOneHoldingTheMatch)
{
    OpenHistory open;
    Paras paras({u"abcdef"});
    linetest::TestBox plain(ES_BOX_CELL);
    linetest::Build(plain, {u"abcdef"});
    const std::pair<int, int> ranges[] = {{2, 5}, {0, 6}, {-1, 3}, {2, 7}, {-1, 7}, {3, 3}, {0, 0}, {6, 6}};
    for (esTextLine* line : {paras.line(0), plain.GetFirst()})
    {
        esLineBox* box = line->GetOwnBox();
        ASSERT_NE(box, nullptr);
        box->GetID(0);
        line->GetID(0);
        for (const auto& [start, end] : ranges)
            for (const bool askFirst : {false, true})
                for (const int edit : {0, 1, 4})
                {
                    const std::string what = std::to_string(start) + "-" + std::to_string(end) + " edit at " +
                                             std::to_string(edit) + (askFirst ? " asked first" : "");
                    RecordedSearch held(std::make_unique<esMatch>(line, start, end), box, line, start, end);
                    RecordedSearch kept(box, MATCHINFO{line, start, end, 1});
                    ASSERT_EQ(kept.Update(), held.Update()) << what;
                    EXPECT_EQ(kept.GetFlags(), held.GetFlags()) << what;
                    if (askFirst)
                    {
                        EXPECT_EQ(Shown(kept), Shown(held)) << what;
                    }
                    EXPECT_EQ(kept.Adjust(line, line, edit, 2), held.Adjust(line, line, edit, 2)) << what;
                    EXPECT_EQ(Shown(kept), Shown(held)) << what;
                    EXPECT_EQ(Record(&open.undo, kept), Record(&open.undo, held)) << what;
                }
    }
    // Read back, a record replaces the kept range; a short one leaves it, one without entries
    // drops it.
    esTextLine* line = paras.line(0);
    RecordedSearch source(&paras.box, MATCHINFO{line, 1, 4, 1});
    std::vector<BYTE> bytes = Record(&open.undo, source);
    const auto load = [&](RecordedSearch& item, std::vector<BYTE> record) {
        zMemory m(128);
        linetest::Put(m, record);
        zArchive in(&m, 1);
        in.ReadWord();
        item.Serialize(&open.undo, in);
    };
    RecordedSearch read(&paras.box, MATCHINFO{line, 2, 3, 1});
    load(read, bytes);
    EXPECT_EQ(Shown(read), Shown(source));
    RecordedSearch cut(&paras.box, MATCHINFO{line, 2, 3, 1});
    EXPECT_THROW(load(cut, std::vector<BYTE>(bytes.begin(), bytes.end() - 3)), int);
    ASSERT_NE(cut.GetMatch(), nullptr);
    ASSERT_EQ(cut.GetMatch()->GetCount(), 1u);
    EXPECT_EQ(std::make_pair(cut.GetMatch()->Get_(0)->start, cut.GetMatch()->Get_(0)->end), std::make_pair(2, 3));
    RecordedSearch none(line, 1, 4);
    RecordedSearch dropped(&paras.box, MATCHINFO{line, 2, 3, 1});
    load(dropped, Record(&open.undo, none));
    EXPECT_EQ(dropped.GetMatch(), nullptr);
}

namespace
{
// A cell of paragraphs, each with its text, hidden flag and question (null for none).
struct ParaCell
{
    struct Entry
    {
        std::u16string text;
        bool hidden;
        esQues* ques;
    };
    explicit ParaCell(std::initializer_list<Entry> entries)
    {
        table.SetGrid(1, 1);
        cell = table.GetFirstCell();
        esTextLine* old = cell->GetFirst();
        cell->DetachLines(old, old);
        delete old;
        for (const Entry& s : entries)
        {
            esPara* p = new esPara();
            linetest::Fill(*p, s.text);
            if (s.hidden) p->m_wState |= esPara::ES_PS_HIDDEN;
            p->BindQues(s.ques);
            cell->Append(p);
        }
        seltest::Number(*cell);
    }
    esPara* para(int i) const { return static_cast<esPara*>(seltest::LineAt(*cell, i)); }
    esDataTable table;
    esCell* cell;
};
} // namespace

// Checking widens the ends: over the hidden paragraphs of the start's question before it, and
// from a hidden start paragraph to the first one shown; symmetrically at the end.
TEST(TextSelections, CheckSelWidensOverHiddenParagraphs)
{
    // Declared first: the paragraphs unbind themselves from it.
    esQues q;
    ParaCell f({{u"x", false, nullptr}, {u"h0", true, &q}, {u"h1", true, &q}, {u"s", false, &q}, {u"t", false, nullptr}});
    esSelLine item(eRange(ePos(f.para(3), 0, ES_TRIM_NORMAL), ePos(f.para(4), 1, ES_TRIM_NORMAL)));
    ASSERT_EQ(item.Update(), 1);
    item.CheckSel();
    EXPECT_EQ(item.GetSite1().Owner(), f.para(1));
    EXPECT_EQ(item.GetSite1().Pos(), 0);
    EXPECT_EQ(item.IsChecked(), 1);

    ParaCell g({{u"a", true, nullptr}, {u"b", true, nullptr}, {u"c", false, nullptr}, {u"d", true, nullptr}});
    esSelLine hidden(eRange(ePos(g.para(0), 0, ES_TRIM_NORMAL), ePos(g.para(3), 1, ES_TRIM_NORMAL)));
    ASSERT_EQ(hidden.Update(), 1);
    hidden.CheckSel();
    EXPECT_EQ(hidden.GetSite1().Owner(), g.para(2));
    EXPECT_EQ(hidden.GetSite2().Owner(), g.para(2));
    EXPECT_TRUE(hidden.GetSite2().IsLastPos());
}
