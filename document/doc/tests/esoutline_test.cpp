// The outline: each page cell lists the entries of its heading paragraphs in order and tells
// the page list what changed; the pane's tree nests the entries by rank.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/doc/tests/textpage_body.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esoutline.h"
#include "document/edit/estextui.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esfontexchanger.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"
#include <functional>
#include <stdexcept>

namespace
{
void SetKind(esPara* para, int nature, int level)
{
    ESCOMPOS compos;
    compos.set_nature(nature);
    compos.set_level(level);
    para->SetCompos(compos);
}

// A writing document whose page cell holds paragraphs: "" or a level 0-7 per paragraph (a
// heading of that level; -1 body text).
struct OutlineDoc
{
    esDocument doc{nullptr};
    esTextPage* page = nullptr;

    explicit OutlineDoc(std::vector<int> levels)
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esCellEx* cell = Cell();
        cell->RemoveAllItems();
        for (size_t i = 0; i < levels.size(); i++)
            Add(levels[i], u"p" + std::u16string(1, (char16_t)(u'0' + i)));
        cell->EraseModifyFlags(0);
    }
    esPara* Add(int level, const std::u16string& text, esPara* before = nullptr)
    {
        auto* para = new esPara();
        linetest::Fill(*para, text, 0);
        if (level >= 0) SetKind(para, 1, level);
        if (before)
            Cell()->Insert(para, before, 0);
        else
            Cell()->Append(para);
        return para;
    }
    esCellEx* Cell() const { return doctest::BodyCell(page); }
    esPara* Para(int i) const { return doctest::BodyPara(page, i); }
    esStyleSheet* Sheet() { return doc.GetStyleSheet(); }
    esPageList* List() { return doc.get_ppl(); }
    std::vector<esEntry*> Entries(esOutline* outline)
    {
        std::vector<esEntry*> all;
        outline->EnumEntries([&](esEntry* e) { all.push_back(e); });
        return all;
    }
};

// Entries in a tree without a cell: made by the outline only, so a test reaches the protected
// constructor through a derived class.
struct TestEntry : esEntry
{
    TestEntry(esPara* para, int rank) : esEntry(para, rank) {}
};
} // namespace

TEST(CellOutline, ListsTheHeadingsInOrderWithTheirRanksAndSkipsBodyText)
{
    OutlineDoc d({1, -1, 2, -1, 0});
    ASSERT_TRUE(d.Cell()->isKindOf(esCellEx::ID()));
    d.List()->SetUpFlags(0xF);
    esOutline* outline = d.Cell()->GetOutline(d.Sheet());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(d.Cell()->GetOutline(d.Sheet()), outline); // made once
    EXPECT_EQ(outline->GetCell(), d.Cell());
    std::vector<esEntry*> entries = d.Entries(outline);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->GetPara(), d.Para(0));
    EXPECT_EQ(entries[1]->GetPara(), d.Para(2));
    EXPECT_EQ(entries[2]->GetPara(), d.Para(4));
    EXPECT_EQ(entries[0]->GetRank(), 1);
    EXPECT_EQ(entries[1]->GetRank(), 2);
    EXPECT_EQ(entries[2]->GetRank(), 0);
    // New entries: the set changed, and none has a title yet.
    EXPECT_EQ(d.List()->GetUpFlags(0xF), 8u);
}

TEST(CellOutline, ACellAwaitingLayoutGetsAnEmptyOutlineThatTheLayoutFills)
{
    OutlineDoc d({1, 2});
    d.Cell()->SetModifiedFlags(0);
    esOutline* outline = d.Cell()->GetOutline(d.Sheet());
    EXPECT_TRUE(outline->IsEmpty());
    d.Cell()->RefreshOutline(d.Sheet());
    EXPECT_EQ(d.Entries(outline).size(), 2u);
}

TEST(CellOutline, TheLayoutOfThePageKeepsTheOutlineCurrent)
{
    OutlineDoc d({1});
    esOutline* outline = d.Cell()->GetOutline(d.Sheet());
    ASSERT_EQ(d.Entries(outline).size(), 1u);
    d.Add(2, u"later");
    d.page->GetTopTable()->SetModifiedFlags(0);
    d.List()->RecalcLayoutPages();
    std::vector<esEntry*> entries = d.Entries(outline);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1]->GetPara()->GetNature(), 1);
}

TEST(CellOutline, AnEntryStaysOnlyWhileItsParagraphKeepsItsPlace)
{
    OutlineDoc d({1, 2, 3});
    esOutline* outline = d.Cell()->GetOutline(d.Sheet());
    std::vector<esEntry*> before = d.Entries(outline);
    ASSERT_EQ(before.size(), 3u);

    // A level change keeps the entry and reports the set changed.
    SetKind(d.Para(1), 1, 4);
    d.List()->SetUpFlags(0xF);
    outline->CheckOutlines(d.Para(0), d.Sheet());
    std::vector<esEntry*> after = d.Entries(outline);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[1]->GetRank(), 4);
    EXPECT_EQ(d.List()->GetUpFlags(1), 0u);

    // A heading inserted before the second: the first stays, the ones from there are new.
    esPara* inserted = d.Add(2, u"new", d.Para(1));
    d.List()->SetUpFlags(0xF);
    outline->CheckOutlines(d.Para(0), d.Sheet());
    after = d.Entries(outline);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1]->GetPara(), inserted);
    EXPECT_EQ(after[2]->GetPara(), d.Para(2));
    EXPECT_EQ(after[3]->GetPara(), d.Para(3));
    EXPECT_EQ(d.List()->GetUpFlags(7), 0u);

    // The last heading becomes body text: its entry goes, the set changed.
    SetKind(d.Para(3), 0, 0);
    d.List()->SetUpFlags(0xF);
    outline->CheckOutlines(d.Para(0), d.Sheet());
    EXPECT_EQ(d.Entries(outline).size(), 3u);
    EXPECT_EQ(d.List()->GetUpFlags(1), 0u);

    // Every heading gone: the outline is empty.
    for (int i = 0; i < 3; i++)
        SetKind(d.Para(i), 0, 0);
    outline->CheckOutlines(d.Para(0), d.Sheet());
    EXPECT_TRUE(outline->IsEmpty());
}

TEST(CellOutline, AQuickRelayoutLooksAtTheEntryOfThatParagraphOnly)
{
    OutlineDoc d({1, -1, 2});
    esOutline* outline = d.Cell()->GetOutline(d.Sheet());
    esEntry* second = d.Entries(outline)[1];
    SetKind(d.Para(2), 1, 5);
    d.List()->SetUpFlags(0xF);
    d.Cell()->OnEndQuickRelayout(d.Para(2), d.Sheet());
    EXPECT_EQ(second->GetRank(), 5);
    EXPECT_EQ(d.List()->GetUpFlags(1), 0u);

    // Body text and a heading the list does not know yet change nothing.
    d.List()->SetUpFlags(0xF);
    d.Cell()->OnEndQuickRelayout(d.Para(1), d.Sheet());
    SetKind(d.Para(1), 1, 3);
    d.Cell()->OnEndQuickRelayout(d.Para(1), d.Sheet());
    EXPECT_EQ(d.List()->GetUpFlags(0xF), 0xFu);
    EXPECT_EQ(d.Entries(outline).size(), 2u);
}

TEST(OutlineEntry, ChangeFlagsFollowTheRankTheTitleAndTheText)
{
    esPara para;
    linetest::Fill(para, u"Title", 0);
    para.OnContentChanged();
    para.EraseModifyFlags(0); // laid out: the change is reported
    TestEntry entry(&para, 1);
    // The change before the entry existed was taken by it.
    EXPECT_EQ(para.IsContentChanged(), 0);
    EXPECT_EQ(entry.CheckUpFlags(1), 7); // no title line yet
    EXPECT_EQ(entry.CheckUpFlags(2), 7);
    EXPECT_EQ(entry.GetRank(), 2);

    TestEntry none(nullptr, 1);
    EXPECT_EQ(none.CheckUpFlags(3), 0);
    EXPECT_EQ(none.GetRank(), 1);
}

TEST(OutlineEntry, LayoutStacksRowsAndIndentsChildren)
{
    esPara pa, pb, pc;
    TestEntry a(&pa, 0), b(&pb, 1), c(&pc, 2);
    a.Append(&b);
    b.SetParent_(&a);
    b.Append(&c);
    c.SetParent_(&b);
    int right = 0;
    // Folded: only the row; children are laid out all the same.
    const int step = esEntry::m_step, unit = esEntry::m_boder;
    EXPECT_EQ(a.CalcRelayout(100, 50, right), 50 + 10 * unit + 2 * unit);
    EXPECT_EQ(a.GetHeight(), 12 * unit); // a title (rank 0) gets more room
    EXPECT_EQ(a.GetWidth(), step + 2 * unit);
    EXPECT_EQ(b.m_x, 100 + step);
    EXPECT_EQ(b.m_y, 12 * unit); // relative to its parent
    EXPECT_EQ(c.m_x, 100 + 2 * step);
    EXPECT_EQ(c.m_y, 10 * unit);
    EXPECT_EQ(right, 100 + 2 * step + step + 2 * unit);
    // A folded b shows its row only: c lies below a's shown rows.
    EXPECT_EQ(b.GetSubtreeHeight(), 20 * unit);
    EXPECT_EQ(a.GetSubtreeHeight(), 22 * unit);

    a.SetExpanded(1);
    EXPECT_EQ(a.CalcRelayout(100, 50, right), 50 + 22 * unit);

    // Hits: a folded entry's children do not count.
    EXPECT_EQ(a.GetAt(50), &a);
    EXPECT_EQ(a.GetAt(50 + 13 * unit), &b);
    EXPECT_EQ(a.GetAt(50 + 25 * unit), nullptr);
    b.SetExpanded(1);
    EXPECT_EQ(a.CalcRelayout(100, 50, right), 50 + 32 * unit);
    EXPECT_EQ(a.GetAt(50 + 25 * unit), &c);
    b.SetExpanded(0);
    EXPECT_EQ(a.GetAt(50 + 25 * unit), nullptr);
    EXPECT_EQ(a.GetAt(40), nullptr);

    // Walks: all entries, or only the shown ones.
    std::vector<esEntry*> seen;
    auto collect = [&](esEntry* e) {
        seen.push_back(e);
        return 0;
    };
    EXPECT_EQ(a.EnumEntries(1, collect), 0);
    EXPECT_EQ(seen.size(), 2u);
    seen.clear();
    EXPECT_EQ(a.EnumEntries(0, collect), 0);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(a.EnumEntries(0, [&](esEntry* e) { return e == &b ? 1 : 0; }), 1);

    std::vector<std::pair<int, esPara*>> lines;
    a.EnumLines(0, [&](int level, esPara* p) { lines.push_back({level, p}); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(0, &pb));
    EXPECT_EQ(lines[1], std::make_pair(1, &pc));
}

TEST(OutlineEntry, HitCodesAcrossTheRow)
{
    esPara pa, pb;
    TestEntry a(&pa, 1), b(&pb, 2);
    int right = 0;
    a.CalcRelayout(1000, 0, right);
    const int step = esEntry::m_step;
    struct Case
    {
        int x;
        entry_hitcode leaf;
        entry_hitcode parent;
    } cases[] = {
        {999, ENTRY_HIT_INDENT, ENTRY_HIT_INDENT},
        {1000, ENTRY_HIT_INDENT, ENTRY_HIT_BUTTON},
        {1000 + step, ENTRY_HIT_INDENT, ENTRY_HIT_BUTTON},
        {1001 + step, ENTRY_HIT_TITLE, ENTRY_HIT_TITLE},
        {1000 + a.GetWidth(), ENTRY_HIT_RIGHT, ENTRY_HIT_RIGHT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.GetHitCode(c.x), c.leaf) << c.x;
    a.Append(&b);
    for (const Case& c : cases)
        EXPECT_EQ(a.GetHitCode(c.x), c.parent) << c.x;
}

TEST(OutlineTree, RanksNestUnderTheNearestEarlierLowerRank)
{
    esPara p[7];
    std::vector<TestEntry*> entries;
    // A(1) B(2) C(2) D(1) E(3), then a title (0) and a heading (1) after it.
    for (int rank : {1, 2, 2, 1, 3, 0, 1})
        entries.push_back(new TestEntry(&p[entries.size()], rank));
    esMainEntry root;
    auto all = [&](const std::function<void(esEntry*)>& fn) {
        for (TestEntry* e : entries)
            fn(e);
    };
    EXPECT_EQ(root.Rebuild(all, &p[4]), entries[4]);
    ASSERT_EQ(root.GetCount(), 4);
    EXPECT_EQ(root.GetChild(0), entries[0]);
    EXPECT_EQ(root.GetChild(1), entries[3]);
    EXPECT_EQ(root.GetChild(2), entries[5]);
    EXPECT_EQ(root.GetChild(3), entries[6]); // a title takes no children
    ASSERT_EQ(entries[0]->GetCount(), 2);
    EXPECT_EQ(entries[0]->GetChild(0), entries[1]);
    EXPECT_EQ(entries[0]->GetChild(1), entries[2]);
    EXPECT_EQ(entries[1]->GetCount(), 0); // equal ranks are siblings
    ASSERT_EQ(entries[3]->GetCount(), 1);
    EXPECT_EQ(entries[3]->GetChild(0), entries[4]);
    EXPECT_EQ(entries[4]->GetParent(), entries[3]);
    EXPECT_EQ(entries[3]->GetParent(), &root);

    // A modified root is not walked: its entries may be gone.
    int visits = 0;
    EXPECT_EQ(root.EnumEntries(0, [&](esEntry*) { return ++visits, 0; }), 0);
    EXPECT_EQ(visits, 0);

    std::vector<std::pair<int, esPara*>> lines;
    root.EnumLines([&](int level, esPara* para) { lines.push_back({level, para}); });
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], std::make_pair(1, &p[4]));
    EXPECT_EQ(lines[5], std::make_pair(0, &p[5]));

    // Rebuilt again, the tree is the same and the selection is found at any depth.
    EXPECT_EQ(root.Rebuild(all, &p[2]), entries[2]);
    EXPECT_EQ(root.GetCount(), 4);
    EXPECT_EQ(entries[0]->GetCount(), 2);

    // An exception ends the walk with what was built.
    auto failing = [&](const std::function<void(esEntry*)>& fn) {
        fn(entries[0]);
        fn(entries[1]);
        throw 1;
    };
    EXPECT_EQ(root.Rebuild(failing, &p[1]), entries[1]);
    EXPECT_EQ(root.GetCount(), 1);
    for (TestEntry* e : entries)
        delete e;
}

TEST(OutlineTree, AnEmptyRootIsCleanAfterLayout)
{
    esMainEntry root;
    int right = 0;
    EXPECT_EQ(root.CalcRelayout(0, 70, right), 70);
    EXPECT_EQ(root.IsModified(), 0);
    EXPECT_EQ(root.GetAt(70), nullptr);
}

TEST(OutlineEntry, TitlesCopyTheTextOnceAndReportLaterChanges)
{
    OutlineDoc d({1});
    esOutline* outline = d.Cell()->GetOutline(d.Sheet());
    esEntry* entry = d.Entries(outline)[0];
    testsupport::DibSurface surface{100, 100};
    eg_gui::GDC dc{surface.dc()};
    esFontExchanger exchanger(d.Sheet(), 850, 0, 0, 0xFF000000);
    esMainEntry root;
    root.Rebuild([&](const std::function<void(esEntry*)>& fn) { fn(entry); }, nullptr);
    root.UpdateText(&dc, &exchanger);
    ASSERT_NE(entry->GetTitleLine(), nullptr);
    EXPECT_EQ(entry->GetTitleLine()->length(), d.Para(0)->length());
    EXPECT_EQ(entry->IsModified(), 0);
    EXPECT_EQ(root.IsModified(), 0);
    int visits = 0;
    EXPECT_EQ(root.EnumEntries(1, [&](esEntry*) { return ++visits, 0; }), 0);
    EXPECT_EQ(visits, 1);

    // With its title the entry reports only what changed.
    EXPECT_EQ(entry->CheckUpFlags(1), 0);
    // A change shows once the paragraph is laid out again.
    d.Para(0)->OnContentChanged();
    d.Para(0)->EraseModifyFlags(0);
    EXPECT_EQ(entry->CheckUpFlags(1), 2);
    EXPECT_EQ(entry->IsModified(), 1);
    EXPECT_EQ(root.IsModified(), 1); // the mark climbs
    EXPECT_EQ(entry->CheckUpFlags(2), 1);

    // The page list hears of the text change from the next check.
    d.Para(0)->OnContentChanged();
    d.Para(0)->EraseModifyFlags(0);
    d.List()->SetUpFlags(0xF);
    outline->CheckOutlines(d.Para(0), d.Sheet());
    // The text changed, and the paragraph's own rank (1) differs from the one stored above.
    EXPECT_EQ(d.List()->GetUpFlags(0xF), 0xFu & ~3u);
    d.List()->SetUpFlags(0xF);
    outline->CheckOutlines(d.Para(0), d.Sheet());
    EXPECT_EQ(d.List()->GetUpFlags(0xF), 0xFu); // nothing new
}

namespace
{
// The tree of a document, named by paragraph index: "0(1, 2)" for entry 0 with children 1, 2.
std::string Shape(OutlineDoc& d, const esBaseEntry* e)
{
    std::string out;
    for (int i = 0; i < e->GetCount(); i++)
    {
        const esEntry* child = e->GetChild(i);
        if (i) out += ", ";
        int index = 0;
        while (d.Para(index) != child->GetPara())
            index++;
        out += std::to_string(index);
        if (child->IsHasChildren()) out += "(" + Shape(d, child) + ")";
    }
    return out;
}

// A tree whose titles are made, so that it may be walked.
struct LoadedTree
{
    testsupport::DibSurface surface{100, 100};
    eg_gui::GDC dc{surface.dc()};
    esMainEntry root;
    void Load(OutlineDoc& d, const esPara* select = nullptr, esEntry** found = nullptr)
    {
        esEntry* e = root.Reload(d.List(), select);
        if (found) *found = e;
        esFontExchanger exchanger(d.Sheet(), 850, 0, 0, 0xFF000000);
        root.UpdateText(&dc, &exchanger);
    }
};

struct ScaledView
{
    int toDpX(int v) const { return v / 100 + 5; }
    int toDpY(int v) const { return v / 100 - 7; }
    int toDpSize(int v) const { return v / 50; }
};
} // namespace

// The tree over the document's cells: a deeper rank nests under the nearest earlier lower one,
// equal ranks are siblings, a title (rank 0) stands alone at the top; body text makes no entry.
TEST(OutlineTree, ReloadBuildsTheTreeFromTheDocumentsHeadings)
{
    struct Case
    {
        std::vector<int> levels;
        std::string shape;
    };
    const Case cases[] = {
        {{1, 2, 2, 1, 3}, "0(1, 2), 3(4)"},
        {{0, 1}, "0, 1"},
        {{1, -1, 3, 2, -1, 3, 0, 2}, "0(2, 3(5)), 6, 7"},
        {{-1, -1}, ""},
    };
    for (const Case& c : cases)
    {
        OutlineDoc d(c.levels);
        esMainEntry root;
        root.Reload(d.List(), nullptr);
        EXPECT_EQ(Shape(d, &root), c.shape);
    }
    // The selected paragraph's entry is found at any depth, again after a second reload.
    OutlineDoc d({1, 2, 2, 1, 3});
    esMainEntry root;
    esEntry* e = root.Reload(d.List(), d.Para(4));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetPara(), d.Para(4));
    EXPECT_EQ(root.Reload(d.List(), d.Para(2)), root.GetChild(0)->GetChild(1));
    EXPECT_EQ(Shape(d, &root), "0(1, 2), 3(4)");
    EXPECT_EQ(root.Reload(d.List(), nullptr), nullptr);
    EXPECT_EQ(root.Reload(nullptr, nullptr), nullptr);
    EXPECT_EQ(root.GetCount(), 0);
}

// The entry for a document position is the last shown heading at or before it: null before the
// first one; a collapsed heading stands for its hidden children.
TEST(OutlineTree, TheEntryForAPositionIsTheLastShownHeadingBeforeIt)
{
    // body, A(1), body, B(2), body, C(2), body
    OutlineDoc d({-1, 1, -1, 2, -1, 2, -1});
    // The paragraphs' own keys, as their set-up numbers them.
    for (int i = 0; i < 7; i++)
        d.Para(i)->m_nOrder = (UINT)i + 1;
    LoadedTree t;
    t.Load(d);
    ASSERT_EQ(Shape(d, &t.root), "1(3, 5)");
    esEntry* a = t.root.GetChild(0);
    auto at = [&](int para) {
        LOCATIONG_POINT pos{};
        EXPECT_EQ(d.Para(para)->GetLocatingPos(pos), 1);
        return t.root.GetEntryByPos(pos);
    };
    EXPECT_EQ(at(0), nullptr);
    EXPECT_EQ(at(1), a);
    EXPECT_EQ(at(2), a); // folded: B and C are not shown
    EXPECT_EQ(at(6), a);
    a->SetExpanded(1);
    EXPECT_EQ(at(0), nullptr);
    EXPECT_EQ(at(2), a);
    EXPECT_EQ(at(3), a->GetChild(0));
    EXPECT_EQ(at(4), a->GetChild(0));
    EXPECT_EQ(at(6), a->GetChild(1));

    // A tree just rebuilt is not walked: its entries may be gone.
    t.root.Reload(d.List(), nullptr);
    LOCATIONG_POINT pos{};
    d.Para(6)->GetLocatingPos(pos);
    EXPECT_EQ(t.root.GetEntryByPos(pos), nullptr);
}

TEST(OutlineTree, TheCaretsParagraphGivesTheActivePosition)
{
    OutlineDoc d({1, -1, 2});
    LOCATIONG_POINT pos{};
    EXPECT_EQ(d.List()->GetActivePos(pos), 0); // no caret yet
    esTopTable* table = d.page->GetTopTable();
    d.Sheet()->CheckMakeFont0();
    esTextUI* ui = d.doc.GetTextUI();
    ASSERT_NE(ui, nullptr);
    ui->SetTextUI(table);
    ui->GetSelector()->Select(ePos(d.Para(1), 1, ES_TRIM_NORMAL), ePos(d.Para(1), 1, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(ui->GetCaretOwner(), d.Para(1));
    ASSERT_EQ(d.List()->GetActivePos(pos), 1);
    LOCATIONG_POINT want{};
    d.Para(1)->GetLocatingPos(want);
    EXPECT_EQ(pos, want);
    LoadedTree t;
    t.Load(d);
    EXPECT_EQ(t.root.GetEntryByPos(pos), t.root.GetChild(0));
    ui->SetTextUI(nullptr);
}

// A row in the view: the entry's y is relative to its parent, the view converts the units.
TEST(OutlineEntry, TheRowInTheViewAddsTheAncestorsOffsets)
{
    esPara pa, pb;
    TestEntry a(&pa, 1), b(&pb, 2);
    a.Append(&b);
    b.SetParent_(&a);
    a.SetExpanded(1);
    int right = 0;
    a.CalcRelayout(1000, 2000, right);
    const int unit = esEntry::m_boder;
    ASSERT_EQ(b.m_y, 10 * unit);
    ScaledView view;
    const zRect rb = b.GetItemRectInView(&view);
    EXPECT_EQ(rb.left, (1000 + esEntry::m_step) / 100 + 5);
    EXPECT_EQ(rb.top, (2000 + 10 * unit) / 100 - 7);
    EXPECT_EQ(rb.Width(), b.GetWidth() / 50);
    EXPECT_EQ(rb.Height(), b.GetHeight() / 50);
    const zRect ra = a.GetItemRectInView(&view);
    EXPECT_EQ(ra.top, 2000 / 100 - 7);
}

// The page list hands out every text page's entries page by page in document order; a drawing
// page has none, a document-less list gives none, and a visitor that throws ends the walk
// without the exception leaving it.
TEST(OutlineTree, ThePageListWalksEveryTextPagesEntriesInDocumentOrder)
{
    OutlineDoc d({1, 2});
    d.List()->Add(new esGrapPage());
    auto* second = new esTextPage();
    second->SetFmtPage(d.page->GetFmtPageIndex(), 0);
    second->SetTopTable(doctest::Frame({{u"q0", u"body", u"q2"}}));
    d.List()->Add(second);
    esCellEx* cell = static_cast<esCellEx*>(second->GetTopTable()->GetFirstCell());
    ASSERT_TRUE(cell->isKindOf(esCellEx::ID()));
    esPara* q0 = static_cast<esPara*>(cell->GetFirst());
    esPara* q2 = static_cast<esPara*>(cell->GetFirst()->m_pNext->m_pNext);
    SetKind(q0, 1, 2);
    SetKind(q2, 1, 1);
    cell->EraseModifyFlags(0);

    std::vector<const esPara*> seen;
    d.List()->EnumEntries([&](esEntry* e) { seen.push_back(e->GetPara()); });
    const std::vector<const esPara*> want{d.Para(0), d.Para(1), q0, q2};
    EXPECT_EQ(seen, want);

    // The tree crosses pages: the second page's level-2 heading nests under the first page's
    // level-1 heading.
    esMainEntry root;
    esEntry* found = root.Reload(d.List(), q0);
    ASSERT_EQ(root.GetCount(), 2);
    ASSERT_EQ(root.GetChild(0)->GetCount(), 2);
    EXPECT_EQ(found, root.GetChild(0)->GetChild(1));
    EXPECT_EQ(found->GetPara(), q0);
    EXPECT_EQ(root.GetChild(1)->GetPara(), q2);

    seen.clear();
    EXPECT_NO_THROW(d.List()->EnumEntries([&](esEntry* e) {
        seen.push_back(e->GetPara());
        if (seen.size() == 2) throw std::runtime_error("stop");
    }));
    EXPECT_EQ(seen.size(), 2u);

    esPageList loose(nullptr);
    int visits = 0;
    loose.EnumEntries([&](esEntry*) { visits++; });
    EXPECT_EQ(visits, 0);
}
