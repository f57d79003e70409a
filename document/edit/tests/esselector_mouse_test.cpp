// Press, drag and release as the controller hands them to the selector, one script per case:
// what stays selected, what waits in the backup chain for its repaint, and where the caret is.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/edit/essearchsel.h"
#include "document/edit/esselector.h"
#include "document/edit/tests/sel_fixture.h"

using seltest::Paras;

namespace
{
struct Span
{
    int line1, index1, line2, index2;
    bool operator==(const Span& o) const
    {
        return line1 == o.line1 && index1 == o.index1 && line2 == o.line2 && index2 == o.index2;
    }
};

std::ostream& operator<<(std::ostream& os, const Span& s)
{
    return os << "(" << s.line1 << ":" << s.index1 << " - " << s.line2 << ":" << s.index2 << ")";
}

int LineNo(const Paras& p, const esTextLine* l)
{
    for (int i = 0; i < 4; ++i)
        if (p.line(i) == l) return i;
    return -1;
}

std::vector<Span> Spans(const Paras& p, const esSelItem* chain)
{
    std::vector<Span> out;
    for (const esSelItem* item = chain; item; item = item->next())
        out.push_back(Span{LineNo(p, item->GetSite1().Owner()), item->GetSite1().Pos(), LineNo(p, item->GetSite2().Owner()),
                           item->GetSite2().Pos()});
    return out;
}

bool Has(const std::vector<Span>& spans, Span s)
{
    for (const Span& x : spans)
        if (x == s) return true;
    return false;
}

// One call of a gesture: p press, m move, r release merging, R release keeping the first item.
struct Step
{
    char op;
    int line, index;
    UINT flags;
};

struct Case
{
    const char* what;
    // Ranges on line 0 selected before the gesture, each added as its own item.
    std::vector<std::pair<int, int>> before;
    // The ranges before are search results instead of plain text.
    bool search;
    // The caret before the gesture (line 0).
    int caret;
    std::vector<Step> steps;
    std::vector<Span> selected;
    // Ranges that must wait in the backup chain afterwards.
    std::vector<Span> backups;
    // The caret's index afterwards (on the line of its last step), -1 not checked.
    int caretAfter;
};
} // namespace

TEST(SelectorGestureTable, EachScriptLeavesItsSelectionAndBackups)
{
    const Case cases[] = {
        {"Shift+press far from the anchor selects at once", {}, false, 1, {{'p', 1, 4, 0x4}},
         {{0, 1, 1, 4}}, {}, 4},
        {"a drag back onto the anchor leaves no item", {}, false, 0,
         {{'p', 0, 5, 0}, {'m', 0, 8, 0}, {'m', 0, 5, 0}}, {}, {{0, 5, 0, 8}}, 8},
        {"a drag backwards puts the caret in front", {}, false, 0, {{'p', 0, 5, 0}, {'m', 0, 1, 0}, {'r', 0, 0, 0}},
         {{0, 1, 0, 5}}, {}, 1},
        {"Ctrl+drag over two ranges merges them into one", {{2, 5}, {9, 12}}, false, 0,
         {{'p', 0, 4, 0x8}, {'m', 0, 10, 0x8}, {'r', 0, 0, 0}}, {{0, 2, 0, 12}}, {{0, 2, 0, 5}, {0, 9, 0, 12}}, -1},
        {"Ctrl+drag apart from the ranges adds one", {{2, 5}}, false, 0,
         {{'p', 0, 8, 0x8}, {'m', 0, 10, 0x8}, {'r', 0, 0, 0}}, {{0, 2, 0, 5}, {0, 8, 0, 10}}, {}, 10},
        {"a release without merging keeps the first item only", {{2, 5}}, false, 0,
         {{'p', 0, 8, 0x8}, {'m', 0, 10, 0x8}, {'R', 0, 0, 0}}, {{0, 2, 0, 5}}, {}, -1},
        {"with search results Shift+press starts afresh", {{2, 4}, {6, 8}}, true, 3, {{'p', 0, 10, 0x4}}, {},
         {{0, 2, 0, 4}, {0, 6, 0, 8}}, 10},
        {"with search results Ctrl+press does not add", {{2, 4}}, true, 3, {{'p', 0, 10, 0x8}, {'m', 0, 12, 0x8}},
         {{0, 10, 0, 12}}, {}, 12},
        {"Shift+arrow keeps the pending repaint", {}, false, 4, {{'p', 0, 6, 0x104}, {'p', 0, 7, 0x104}},
         {{0, 4, 0, 7}}, {{0, 4, 0, 6}}, 7},
    };
    for (const Case& c : cases)
    {
        Paras p({u"0123456789abcdef", u"second line"});
        esSelector sel(nullptr);
        sel.CancelSel(p.at(0, c.caret));
        for (const auto& r : c.before)
        {
            if (c.search)
                sel.AppendSel(new esSelSearch(p.line(0), r.first, r.second));
            else
                sel.AppendSel(p.at(0, r.first), p.at(0, r.second));
        }
        for (esSelItem* item = sel.first(); item; item = item->next()) item->CheckSel();
        sel.RemoveBackupItems();
        if (c.search) { ASSERT_NE(sel.GetFlags() & 0x10000000u, 0u) << c.what; }
        int lastLine = 0;
        for (const Step& s : c.steps)
        {
            esCaret at(p.line(s.line), s.index, ES_TRIM_NORMAL);
            switch (s.op)
            {
            case 'p': sel.OnBeginSel(at, s.flags); lastLine = s.line; break;
            case 'm': sel.OnSel(at, s.flags); lastLine = s.line; break;
            case 'r': sel.OnEndSel(1, 0); break;
            case 'R': sel.OnEndSel(0, 0); break;
            }
        }
        EXPECT_EQ(Spans(p, sel.first()), c.selected) << c.what;
        const std::vector<Span> backups = Spans(p, sel.backup());
        for (const Span& b : c.backups) EXPECT_TRUE(Has(backups, b)) << c.what << ": backup " << b;
        if (c.caretAfter >= 0)
        {
            EXPECT_EQ(sel.caret().Owner(), p.line(lastLine)) << c.what;
            EXPECT_EQ(sel.caret().Pos(), c.caretAfter) << c.what;
        }
    }
}

// Drops: anywhere without a selection, outside the selection only with one.
TEST(SelectorGestureTable, DropsAreAllowedWithoutASelection)
{
    Paras p({u"first line", u"second line"});
    esSelector sel(nullptr);
    esCaret inside(p.line(0), 4, ES_TRIM_NORMAL);
    EXPECT_EQ(sel.IsDrappable(inside), 1) << "nothing selected";
    sel.Select(p.line(0), 2, 6);
    EXPECT_EQ(sel.IsDrappable(inside), 0);
    esCaret after(p.line(1), 2, ES_TRIM_NORMAL);
    EXPECT_EQ(sel.IsDrappable(after), 1);
}

// After an edit the selection is put in order: items whose text went are dropped, nothing waits
// for repaint, the caret and the anchor meet at the given place and everything counts as changed.
TEST(SelectorGestureTable, UpdateSelItemsDropsInvalidItemsAndMeetsCaretAndAnchor)
{
    Paras p({u"0123456789abcdef", u"second line"});
    esSelector sel(nullptr);
    sel.AppendSel(p.at(0, 2), p.at(0, 5));
    sel.AppendSel(p.at(0, 8), p.at(0, 10));
    sel.first()->Invalide();
    sel.Select(p.line(1), 0, 0);
    sel.AppendSel(p.at(0, 2), p.at(0, 5));
    sel.AppendSel(p.at(0, 8), p.at(0, 10));
    sel.first()->Invalide();
    ASSERT_NE(sel.backup(), nullptr);
    sel.RemoveModifyFlag(ES_SELM_ALL);
    sel.UpdateSelItems(esCaret(p.line(1), 3, ES_TRIM_NORMAL));
    EXPECT_EQ(Spans(p, sel.first()), (std::vector<Span>{{0, 8, 0, 10}}));
    EXPECT_EQ(sel.backup(), nullptr);
    EXPECT_EQ(sel.prevCaret().Owner(), nullptr);
    EXPECT_EQ(sel.caret().Owner(), p.line(1));
    EXPECT_EQ(sel.caret().Pos(), 3);
    EXPECT_EQ(sel.anchor(), sel.caret());
    EXPECT_EQ(sel.IsModified(ES_SELM_UNDO), 1);
    EXPECT_EQ(sel.IsModified(ES_SELM_FLAGS), 1);
}
