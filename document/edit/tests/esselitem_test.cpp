#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/text/escaret.h"
#include "document/tables/esselitem.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/testing/layout_flow.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/testing/esline_fixture.h"

using linetest::Fill;
using linetest::OpenHistory;
using linetest::TestBox;

namespace
{
// The least concrete kind: a text stretch inside one box, which is its owner and contains both
// ends.
class BoxSel : public esSelItem
{
public:
    BoxSel(esObject* owner, const ePos& a, const ePos& b)
    {
        m_wType = ES_SEL_LINE;
        m_pOwner = owner;
        m_site1 = a;
        m_site2 = b;
    }
    int Update() override { return 1; }
    ESSEL_VALUE* GetCompValue() override { return m_pValue ? m_pValue : (m_pValue = new ESSEL_VALUE{}); }
    int GetCellRange(esTable*, int&, int&, int&, int&) const override { return 0; }
    UINT IsContainBox(esLineBox* box) const override
    {
        return box && box == m_pOwner ? ES_CONTAIN_START | ES_CONTAIN_END : 0;
    }
    int EnumParaBoxs(const ParaBoxFn&) override { return 0; }
    int EnumBoxs(const BoxFn&) override { return 0; }
    int GetBounding(esUpdateRect*) const override { return 0; }
    void ColloctStyles(esStyleSheet*) override {}
    void DeleteSel(esStyleSheet*, esCaret*) override {}
    void GetSelState(esSelector*, DWORD&) const override {}
    int EnumCellRange(const CellRangeFn&) override { return 0; }
    int StreamData(zArchive&, esStyleSheet*) override { return 0; }
    int CheckObjSel(const esChrObj*) const override { return 0; }
    using esSelItem::Serialize;
    using esSelItem::GetUpdateRect;

protected:
    int EnumTextLines(const BoxRangeFn& fn) const override
    {
        esLineBox* box = m_pOwner && m_pOwner->isKindOf(esLineBox::ID()) ? static_cast<esLineBox*>(m_pOwner) : nullptr;
        eRange range;
        const UINT contain = GetSelRange(box, range);
        return contain ? fn(contain, box, range) : 0;
    }
};

// A box of four lines of twelve characters, numbered 0 to 3.
struct Lines
{
    Lines()
    {
        linetest::Build(box, {u"abcdefghijkl", u"abcdefghijkl", u"abcdefghijkl", u"abcdefghijkl"}, true);
        int n = 0;
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) l->m_nOrder = n++;
    }
    esTextLine* line(int i) const
    {
        esTextLine* l = box.GetFirst();
        while (i-- > 0) l = l->m_pNext;
        return l;
    }
    ePos at(int line_, int index) const { return ePos(line(line_), index, ES_TRIM_NORMAL); }
    TestBox box{ES_BOX_CELL};
};

std::pair<int, int> Span(const esSelItem& item)
{
    return {item.GetSite1().Pos(), item.GetSite2().Pos()};
}
} // namespace

// Identity follows the family's rule: className is the base's.
TEST(SelectionItems, IdentityAndTheFreshItem)
{
    Lines l;
    BoxSel item(&l.box, l.at(0, 2), l.at(0, 5));
    EXPECT_TRUE(item.isOf(esSelItem::ID()));
    EXPECT_TRUE(item.isKindOf(zObject::ID()));
    EXPECT_TRUE(zObject::IsSameName(item.className(), zObject::ID()));
    EXPECT_EQ(item.GetType(), ES_SEL_LINE);
    EXPECT_EQ(item.GetFlags(), 0);
    EXPECT_EQ(item.IsActive(), 1);
    item.CheckSel();
    EXPECT_EQ(item.IsChecked(), 1);
    EXPECT_EQ(item.IsActive(), 0);
    EXPECT_EQ(item.IsInvalid(), 0);
    EXPECT_NE(item.GetCompValue(), nullptr);
}

// Equal sites or no owner make an item invalid.
TEST(SelectionItems, EqualSitesOrNoOwnerAreInvalid)
{
    Lines l;
    BoxSel empty(&l.box, l.at(0, 3), l.at(0, 3));
    EXPECT_EQ(empty.IsInvalid(), 1);
    BoxSel backwards(&l.box, l.at(1, 3), l.at(0, 3));
    EXPECT_EQ(backwards.IsInvalid(), 1);
    BoxSel item(&l.box, l.at(0, 3), l.at(0, 4));
    item.Invalide();
    EXPECT_EQ(item.IsInvalid(), 1);
}

// The caret stands at the end site exactly when flag 0x8 is set.
TEST(SelectionItems, TheCaretStandsAtTheEndSiteWhenSwapped)
{
    Lines l;
    BoxSel item(&l.box, l.at(0, 2), l.at(2, 5));
    for (WORD flags : {0x0, 0x8, 0x80, 0x88, 0x1008})
    {
        item.SetFlags(flags);
        const ePos& caret = item.GetCaretPos();
        EXPECT_EQ(caret.Owner(), (flags & 0x8) ? l.line(2) : l.line(0)) << flags;
        EXPECT_EQ(item.IsSwapped(), (flags & 0x8) ? 1 : 0);
    }
}

// Merging: touching or overlapping stretches of one box merge in place, separate ones do not.
TEST(SelectionItems, UnionMergesStretchesThatMeet)
{
    struct Case
    {
        int a1, a2, b1, b2;
        bool merged;
        int r1, r2;
    };
    const Case cases[] = {
        {2, 5, 5, 9, true, 2, 9}, {2, 5, 6, 9, false, 2, 5}, {5, 9, 2, 5, true, 2, 9},
        {2, 9, 3, 4, true, 2, 9}, {3, 4, 2, 9, true, 2, 9}, {6, 9, 2, 5, false, 6, 9},
    };
    for (const Case& c : cases)
    {
        Lines l;
        BoxSel a(&l.box, l.at(0, c.a1), l.at(0, c.a2)), b(&l.box, l.at(0, c.b1), l.at(0, c.b2));
        esSelItem* r = a.Union(&b);
        EXPECT_EQ(r, c.merged ? &a : nullptr) << c.a1 << "-" << c.a2 << " + " << c.b1 << "-" << c.b2;
        EXPECT_EQ(Span(a), std::make_pair(c.r1, c.r2));
    }
    Lines l;
    BoxSel a(&l.box, l.at(0, 2), l.at(0, 5)), b(&l.box, l.at(0, 3), l.at(0, 9));
    b.Invalide();
    EXPECT_EQ(a.Union(&b), nullptr);
}

// Toggling merge: a touching item extends, an identical one cancels the item, an overlapping one
// widens it; other owners and separate stretches change nothing.
TEST(SelectionItems, TransferIntersectTogglesAndExtends)
{
    struct Case
    {
        int a1, a2, b1, b2;
        int result;
        bool invalid;
        int r1, r2;
    };
    const Case cases[] = {
        {2, 5, 2, 5, 1, true, 2, 5}, {5, 9, 2, 5, 1, false, 2, 9}, {2, 5, 5, 9, 1, false, 2, 9},
        {2, 5, 6, 9, 0, false, 2, 5}, {6, 9, 2, 5, 0, false, 6, 9}, {3, 6, 2, 5, 1, false, 2, 6},
    };
    for (const Case& c : cases)
    {
        Lines l;
        BoxSel a(&l.box, l.at(0, c.a1), l.at(0, c.a2)), b(&l.box, l.at(0, c.b1), l.at(0, c.b2));
        EXPECT_EQ(a.TransferIntersect(&b), c.result) << c.a1 << "-" << c.a2 << " ^ " << c.b1 << "-" << c.b2;
        EXPECT_EQ(a.IsInvalid() == 1, c.invalid);
        EXPECT_EQ(Span(a), std::make_pair(c.r1, c.r2));
    }
    Lines l, m;
    BoxSel a(&l.box, l.at(0, 2), l.at(0, 5)), other(&m.box, m.at(0, 2), m.at(0, 5));
    EXPECT_EQ(a.TransferIntersect(&other), 0);
}

// The undo record finds its owner through the history and keeps only the low byte of the flags;
// without the history the owner is lost.
TEST(SelectionItems, TheUndoRecordKeepsTheLowFlagByte)
{
    OpenHistory open;
    Lines l;
    l.box.GetID(0);
    for (esTextLine* line = l.box.GetFirst(); line; line = line->m_pNext) line->GetID(0);
    BoxSel item(&l.box, l.at(0, 2), l.at(1, 5));
    item.SetFlags(0x1084);
    zMemory m(64);
    {
        zArchive out(&m, 0);
        item.Serialize(&open.undo, out);
    }
    ASSERT_EQ(m.GetLength(), 2 + 4 + 2 + 9 + 9);
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadWord(), ES_SEL_LINE);
    BoxSel back(nullptr, ePos(), ePos());
    back.Serialize(&open.undo, in);
    EXPECT_EQ(back.GetFlags(), 0x84);
    EXPECT_EQ(back.GetOwner(), &l.box);
    EXPECT_TRUE(back.GetSite1() == item.GetSite1());
    EXPECT_TRUE(back.GetSite2() == item.GetSite2());

    zArchive again(&m, 1);
    again.ReadWord();
    BoxSel lost(nullptr, ePos(), ePos());
    lost.Serialize(nullptr, again);
    EXPECT_EQ(lost.GetOwner(), nullptr);
    EXPECT_EQ(lost.IsInvalid(), 1);

    // A damaged record: an owner the history does not hold, lines it does not hold.
    zMemory bad(64);
    {
        zArchive out(&bad, 0);
        out.WriteDWord(0x7FFFFFF0);
        out.WriteWord(0xFFFF);
        for (int site = 0; site < 2; site++)
        {
            out.WriteInt32(0x7FFFFFF1);
            out.WriteInt32(-1);
            out.WriteByte(9);
        }
    }
    zArchive damaged(&bad, 1);
    BoxSel junk(&l.box, l.at(0, 1), l.at(0, 2));
    junk.Serialize(&open.undo, damaged);
    EXPECT_EQ(junk.GetOwner(), nullptr);
    EXPECT_EQ(junk.GetFlags(), 0xFF);
    EXPECT_EQ(junk.GetSite1().Owner(), nullptr);
    EXPECT_EQ(junk.IsInvalid(), 1);
}

// Sites clipped to a line, and the range of a box by its containment.
TEST(SelectionItems, ClippingToLinesAndBoxes)
{
    Lines l;
    BoxSel item(&l.box, l.at(1, 2), l.at(2, 5));
    EXPECT_TRUE(item.GetPos1(l.line(1)) == l.at(1, 2));
    EXPECT_TRUE(item.GetPos1(l.line(3)) == l.line(3)->begin()) << "the start lies earlier";
    EXPECT_TRUE(item.GetPos1(l.line(0)) == l.line(0)->end());
    EXPECT_TRUE(item.GetPos2(l.line(3)) == l.line(3)->begin()) << "the end lies earlier";
    EXPECT_TRUE(item.GetPos2(l.line(0)) == l.line(0)->end());

    eRange range;
    EXPECT_EQ(item.GetSelRange(&l.box, range), 3u);
    EXPECT_TRUE(range.pos1() == l.at(1, 2));
    EXPECT_TRUE(range.pos2() == l.at(2, 5));
    TestBox other;
    eRange untouched(l.line(0), 1, 2);
    EXPECT_EQ(item.GetSelRange(&other, untouched), 0u);
    EXPECT_EQ(untouched.GetStart(), 1);
    EXPECT_EQ(item.GetSelRangeEx(&other, untouched), 0u);
}

// Drops: a caret in another box or outside the stretch may take the drop; one strictly inside
// the stretch may not.
TEST(SelectionItems, DropsOutsideTheStretchOnly)
{
    Lines l, elsewhere;
    BoxSel item(&l.box, l.at(1, 2), l.at(2, 5));
    struct Case
    {
        ePos at;
        int ok;
    };
    const Case cases[] = {
        {elsewhere.at(1, 3), 1}, {l.at(0, 3), 1}, {l.at(1, 1), 1}, {l.at(1, 6), 0},
        {l.at(2, 4), 0},         {l.at(2, 7), 1}, {l.at(3, 0), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item.IsDrappable(esCaret(c.at)), c.ok) << c.at.Owner()->m_nOrder << ":" << c.at.Pos();
}

// The enumerators hand over each line's part and each range's paragraphs; a selection inside a
// formula of a paragraph gives that paragraph as both ends, once.
TEST(SelectionItems, EnumeratorsHandOverLinesAndParagraphs)
{
    Lines l;
    BoxSel item(&l.box, l.at(1, 2), l.at(3, 5));
    std::vector<std::pair<int, int>> parts;
    EXPECT_EQ(item.EnumSelLine([&](const eRange& r) {
        parts.push_back({r.GetStart(), r.GetEnd()});
        return 0;
    }),
              0);
    EXPECT_EQ(parts, (std::vector<std::pair<int, int>>{{2, 12}, {0, 12}, {0, 5}}));
    int calls = 0;
    EXPECT_EQ(item.EnumSelLine([&](const eRange&) { return ++calls == 2 ? 1 : 0; }), 1) << "stops at the first 1";
    EXPECT_EQ(calls, 2);

    std::vector<std::pair<esPara*, esPara*>> paras;
    item.EnumSelPara([&](esPara* a, esPara* b) {
        paras.push_back({a, b});
        return 0;
    });
    ASSERT_EQ(paras.size(), 1u);
    EXPECT_EQ(paras[0].first, l.line(1));
    EXPECT_EQ(paras[0].second, l.line(3));

    esPara* para = static_cast<esPara*>(l.line(0));
    esTextItem* formula = new esTextItem();
    formula->AddChild(1, 0);
    Fill(*formula->box(0)->GetFirst(), u"xyz");
    para->AddChrObj(formula, 4, nullptr);
    esTextLine* inner = formula->box(0)->GetFirst();
    BoxSel inFormula(formula->box(0), ePos(inner, 0, ES_TRIM_NORMAL), ePos(inner, 2, ES_TRIM_NORMAL));
    paras.clear();
    inFormula.EnumSelPara([&](esPara* a, esPara* b) {
        paras.push_back({a, b});
        return 0;
    });
    ASSERT_EQ(paras.size(), 1u);
    EXPECT_EQ(paras[0].first, para);
    EXPECT_EQ(paras[0].second, para);
}

// The keeping enumerators: deleting the one selected line leaves the item invalid; deleting
// characters keeps the start and keeps the end's distance from its line's end.
TEST(SelectionItems, KeepingEnumeratorsFollowTheEditsOfTheirCallbacks)
{
    {
        Lines l;
        BoxSel item(&l.box, l.at(1, 2), l.at(1, 5));
        item.EnumSelLineEx([&](const eRange& r) {
            esTextLine* line = r.GetLine1();
            l.box.DetachLines(line, line);
            delete line;
            return 0;
        });
        EXPECT_EQ(item.GetOwner(), nullptr);
        EXPECT_EQ(item.IsInvalid(), 1);
    }
    {
        Lines l;
        BoxSel item(&l.box, l.at(1, 2), l.at(2, 5));
        item.EnumSelLineEx([&](const eRange& r) {
            esTextLine* line = r.GetLine1();
            line->DeleteContent(eRange(line, 0, 1), 0);
            return 0;
        });
        EXPECT_EQ(item.GetOwner(), &l.box);
        EXPECT_EQ(item.GetSite1().Owner(), l.line(1));
        EXPECT_EQ(item.GetSite1().Pos(), 2);
        EXPECT_EQ(item.GetSite2().Owner(), l.line(2));
        EXPECT_EQ(item.GetSite2().Pos(), 4) << "seven characters from the end, as before";
    }
    {
        Lines l;
        BoxSel item(&l.box, l.at(1, 2), l.at(2, 5));
        int calls = 0;
        item.EnumSelParaEx([&](esPara* a, esPara* b) {
            calls++;
            EXPECT_EQ(a, l.line(1));
            EXPECT_EQ(b, l.line(2));
            return 0;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(item.IsInvalid(), 0);
    }
}

// A line's text moving to a line of the owner carries both sites.
TEST(SelectionItems, AdjustMovesBothSitesWithTheirText)
{
    Lines l;
    BoxSel item(&l.box, l.at(1, 2), l.at(1, 8));
    EXPECT_EQ(item.Adjust(l.line(1), l.line(2), 4, 3), 1);
    EXPECT_EQ(item.GetSite1().Owner(), l.line(2));
    EXPECT_EQ(item.GetSite1().Pos(), 2);
    EXPECT_EQ(item.GetSite2().Pos(), 11);
    TestBox other;
    esPara* stranger = new esPara();
    other.Append(stranger);
    EXPECT_EQ(item.Adjust(l.line(2), stranger, 0, 0), 0) << "not the owner's line";
}

namespace
{
// Three paragraphs of two rows each (four words of 2500 to a row, rows 1500 high) laid out by
// the driver into columns 10000 x 5000 side by side on a page, linked as a box's columns are.
struct Flowed
{
    explicit Flowed(int columns) : f({layouttest::Words(8), layouttest::Words(8), layouttest::Words(8)})
    {
        f.Layout(10000, 5000, columns);
        f.Run();
        esColumnItem* previous = nullptr;
        for (esColumnItem* item = f.flow->GetFirstItem(); item; previous = item, item = item->m_pNext)
            if (previous) previous->GetColumn()->m_pNext = item->GetColumn();
    }
    ePos At(int para, int index) const { return ePos(f.paras[(size_t)para], index, ES_TRIM_NORMAL); }
    layouttest::FlowFixture f;
};

void ExpectRect(const RECT* r, const RECT& want, const char* what)
{
    ASSERT_NE(r, nullptr) << what;
    EXPECT_EQ(r->left, want.left) << what;
    EXPECT_EQ(r->top, want.top) << what;
    EXPECT_EQ(r->right, want.right) << what;
    EXPECT_EQ(r->bottom, want.bottom) << what;
}
} // namespace

// The dirty area of a text stretch: within one row the characters' extent; over several rows of
// one column the rows (with the paragraph end's break area) and the break mark's width; through
// several columns the first from the start row down, the last down to the end row.
TEST(SelectionItems, TextStretchesDirtyTheirRowsAndColumns)
{
    Flowed two(2);
    {
        esUpdateRect rect(0, 0);
        BoxSel::GetUpdateRect(two.At(0, 1), two.At(0, 3), &rect);
        ExpectRect(rect.GetBounding(), RECT{500, 0, 1500, 1500}, "one row");
    }
    {
        esUpdateRect rect(0, 0);
        BoxSel::GetUpdateRect(two.At(0, 1), two.At(1, 2), &rect);
        const RECT* r = rect.GetBounding();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->left, 0);
        EXPECT_EQ(r->top, 0);
        EXPECT_EQ(r->right, 10000 + esDrawInfo::m_break_width) << "whole rows and the break mark";
        EXPECT_GE(r->bottom, 4500);
    }
    {
        esUpdateRect rect(0, 0);
        BoxSel::GetUpdateRect(two.At(0, 25), two.At(2, 2), &rect);
        esColumn* right = two.f.flow->GetFirstItem()->m_pNext->GetColumn();
        const esBaseParaRow* endRow = two.f.paras[2]->GetFirstRow();
        ASSERT_EQ(endRow->m_pColumn, right);
        // The left column from the start row (1500) to its bottom (4500), the right one from its
        // top down to the end row (3000).
        ExpectRect(rect.GetBounding(), RECT{0, 0, right->m_rcColumn.right, 4500}, "two columns");
        EXPECT_EQ(endRow->m_rcRow.bottom, 3000);
        EXPECT_EQ(rect.GetStartGPage(), 0);
        EXPECT_EQ(rect.GetEndGPage(), 0);
    }
    // One column to a page: the end's page joins the range to repaint whole.
    Flowed one(1);
    {
        esUpdateRect rect(0, 0);
        BoxSel::GetUpdateRect(one.At(0, 1), one.At(2, 2), &rect);
        EXPECT_NE(rect.GetBounding(), nullptr);
        EXPECT_EQ(rect.GetStartGPage(), 0);
        EXPECT_EQ(rect.GetEndGPage(), 1);
    }
    // Ends in different boxes, or without layout, add nothing.
    TestBox other{ES_BOX_CELL};
    esPara alone;
    Fill(alone, u"abc");
    other.Append(&alone);
    esUpdateRect rect(0, 0);
    BoxSel::GetUpdateRect(two.At(0, 1), ePos(&alone, 1, ES_TRIM_NORMAL), &rect);
    EXPECT_EQ(rect.GetBounding(), nullptr);
    two.f.paras[1]->SetModifiedFlags(0);
    BoxSel::GetUpdateRect(two.At(0, 1), two.At(1, 2), &rect);
    EXPECT_EQ(rect.GetBounding(), nullptr);
    other.DetachLines(&alone, &alone);
}

// A press starts a drag only on the selected part of the caret's row, on that row's page, with
// the caret inside the selection's owner and stretch.
TEST(SelectionItems, DragsStartOnTheSelectedPartOfTheRow)
{
    Flowed two(2);
    BoxSel sel(&two.f.box, two.At(0, 2), two.At(0, 6));
    esCaret inside(two.At(0, 3));
    struct Case
    {
        const char* what;
        esCaret caret;
        zPoint pt;
        int page;
        int result;
    };
    const Case cases[] = {
        {"on the selected characters", inside, zPoint(1500, 700), 0, 1},
        {"right of them", inside, zPoint(3500, 700), 0, 0},
        {"left of them", inside, zPoint(500, 700), 0, 0},
        {"below the row", inside, zPoint(1500, 1700), 0, 0},
        {"caret outside the stretch", esCaret(two.At(0, 10)), zPoint(1500, 700), 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sel.IsDraggable(c.caret, c.pt, c.page), c.result) << c.what;
    // Outside page tables the page asked is page 0; a row on another page is not hit.
    EXPECT_EQ(sel.IsDraggable(inside, zPoint(1500, 700), 5), 1);
    esMainColumn* left = static_cast<esMainColumn*>(two.f.flow->GetFirstItem()->GetColumn());
    left->m_wPageIndex = 1;
    EXPECT_EQ(sel.IsDraggable(inside, zPoint(1500, 700), 0), 0);
    left->m_wPageIndex = 0;

    TestBox other{ES_BOX_CELL};
    esPara alone;
    Fill(alone, u"abc");
    other.Append(&alone);
    EXPECT_EQ(sel.IsDraggable(esCaret(ePos(&alone, 1, ES_TRIM_NORMAL)), zPoint(1500, 700), 0), 0) << "another box";
    other.DetachLines(&alone, &alone);
}

// A merge whose stretch leaves this item's owner hands back a new item of the kind the common
// owner takes (a cell block of the table); this item stays as it was.
TEST(SelectionItems, UnionAcrossOwnersMakesAnItemOfTheCommonOwner)
{
    esDataTable table;
    table.SetGrid(2, 1);
    seltest::FillCells(table, u"cell");
    esCell* c0 = table.GetCellByCR(0, 0, FALSE);
    esCell* c1 = table.GetCellByCR(1, 0, FALSE);
    BoxSel inCell(c0, ePos(c0->GetFirst(), 0, ES_TRIM_NORMAL), ePos(c0->GetFirst(), 2, ES_TRIM_NORMAL));
    BoxSel across(&table, ePos(c0->GetFirst(), 1, ES_TRIM_NORMAL), ePos(c1->GetFirst(), 2, ES_TRIM_NORMAL));
    esSelItem* result = inCell.Union(&across);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, &inCell);
    std::unique_ptr<esSelItem> merged(result);
    EXPECT_EQ(merged->GetType(), ES_SEL_CELL);
    EXPECT_EQ(merged->GetOwner(), &table);
    EXPECT_EQ(merged->GetSite1().Owner(), c0->GetFirst());
    EXPECT_EQ(merged->GetSite2().Owner(), c1->GetFirst());
    EXPECT_EQ(Span(inCell), std::make_pair(0, 2));

    // A table without a kind of its own gives no common owner: this item stays.
    esTable plain;
    plain.SetGrid(2, 1);
    esCell* p0 = plain.GetCellByCR(0, 0, FALSE);
    BoxSel inPlain(p0, ePos(p0->GetFirst(), 0, ES_TRIM_NORMAL), ePos(p0->GetFirst(), 0, ES_TRIM_NORMAL));
    BoxSel toNext(&plain, ePos(p0->GetFirst(), 0, ES_TRIM_NORMAL),
                  ePos(plain.GetCellByCR(1, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(inPlain.Union(&toNext), &inPlain);
    EXPECT_EQ(inPlain.GetSite2().Owner(), p0->GetFirst()) << "no site outside the owner";
}
