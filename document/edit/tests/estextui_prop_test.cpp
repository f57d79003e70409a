// The controller's property bag: which objects a group reaches, the caret paragraph's background
// carried over the unbroken run of neighbours that shared it, a placeholder box's levels, the
// drop-cap bag for every drop cap, and one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/segments/essegplaceholder.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/layout_testfont.h"

namespace
{
// These ids live inside a bag: 0x5201 and 0x5210 are items of group 0x5200, and 0x5108 goes into
// the ES_PROP_PARAGRAPH group. The group numbers passed to LoadProp, SaveProp and ApplyAll, such
// as 2 or 0x80, are a separate set.
constexpr WORD kBlockGroup = 0x5200;
constexpr WORD kBlockFill = 0x5201;
constexpr WORD kBlockType = 0x5210;
constexpr WORD kAlignItem = 0x5108;

// Five paragraphs of a page body under a controller with the document's history.
struct PropBody : edittest::BoundTable
{
    PropBody() : BoundTable({u"a", u"b", u"c", u"d", u"e"}) {}
    // An index into shared styles, not a colour: paragraphs with the same fill are expected to
    // have the same index, and the tests take 0 as no background.
    WORD Block(int i) { return body.Para(i)->GetStyle(sheet())->m_wBlock; }
    void Caret(int p) { ui.CancelSel(ePos(body.Para(p), 0, ES_TRIM_NORMAL)); }
    // Each paragraph holds one letter, so running from position 0 of p1 to position 1 of p2 covers
    // all of them whole, also when p1 equals p2.
    void Select(int p1, int p2) { ui.GetSelector()->Select(ePos(body.Para(p1), 0, ES_TRIM_NORMAL), ePos(body.Para(p2), 1, ES_TRIM_NORMAL), 0); }
    // The paragraph dialog's bag with a block fill, saved in one undo step.
    void SaveFill(COLORREF fill, DWORD group = 2)
    {
        // A new bag for each call, so that nothing from an earlier fill is saved again. What the
        // save reaches depends on the caret or selection set before the call.
        esPropManager bag(sheet());
        esPropGroup* block = bag.GetPropGroup(kBlockGroup, nullptr);
        block->UpdateItem(kBlockType, 1, 1);
        block->UpdateItem(kBlockFill, (DWORD)fill, 1);
        ASSERT_NE(doc.OnBeginModify(570), nullptr);
        ui.SaveProp(&bag, group);
        doc.OnEndModify(0, 0);
    }
    // Paragraphs p1..p2 take the fill with a selection, which carries nothing.
    void Fill(int p1, int p2, COLORREF fill)
    {
        // The selection stays in place afterwards; a test that wants the caret behaviour has to
        // call Caret again.
        Select(p1, p2);
        SaveFill(fill);
    }
};
} // namespace

TEST(ControllerPropertyBag, ABackgroundRunsOverTheUnbrokenNeighboursWithTheOldIndexOnly)
{
    // Backgrounds A A A B A; the caret paragraph takes C, or a selection does.
    const struct
    {
        // Traced for the first row: the caret is in paragraph 1, paragraphs 0 and 2 share its old
        // index and follow it to C, paragraph 3 has B and ends the run, so paragraph 4 keeps A
        // although its index is the same. That gives C C C B A.
        const char* what;
        int caret;
        int selectTo; // -1: a caret only
        COLORREF fill;
        std::vector<char> after; // 'A', 'B' or 'C' for each paragraph
    } cases[] = {
        {"caret in the middle of the A run", 1, -1, 0x0000FF, {'C', 'C', 'C', 'B', 'A'}},
        {"caret at the start of the A run", 0, -1, 0x0000FF, {'C', 'C', 'C', 'B', 'A'}},
        {"B ends the run: the last A is alone", 4, -1, 0x0000FF, {'A', 'A', 'A', 'B', 'C'}},
        {"caret in B", 3, -1, 0x0000FF, {'A', 'A', 'A', 'C', 'A'}},
        {"a selection carries nothing", 1, 1, 0x0000FF, {'A', 'C', 'A', 'B', 'A'}},
        {"the index it has already", 1, -1, 0xFF0000, {'A', 'A', 'A', 'B', 'A'}},
    };
    for (const auto& c : cases)
    {
        PropBody b;
        b.Fill(0, 2, 0xFF0000);
        b.Fill(3, 3, 0x00FF00);
        b.Fill(4, 4, 0xFF0000);
        // Both indexes are read before the save, since the old ones are needed afterwards to tell
        // which paragraphs moved.
        const WORD a = b.Block(0), bb = b.Block(3);
        ASSERT_NE(a, 0) << c.what;
        ASSERT_NE(a, bb) << c.what;
        // The run is found by comparing indexes, so the case needs paragraph 4 to share the index
        // of paragraph 0; otherwise its staying at A would prove nothing about B in between.
        ASSERT_EQ(b.Block(4), a) << c.what;
        if (c.selectTo < 0)
            b.Caret(c.caret);
        else
            b.Select(c.caret, c.selectTo);
        const std::vector<BYTE> before = b.Stored();
        b.SaveFill(c.fill);
        // The index of the new fill is not known beforehand, so it is read from the caret
        // paragraph, or the selected one, and the others are measured against it.
        const WORD now = b.Block(c.caret);
        for (int i = 0; i < 5; i++)
        {
            const WORD want = c.after[(size_t)i] == 'A' ? a : c.after[(size_t)i] == 'B' ? bb : now;
            EXPECT_EQ(b.Block(i), want) << c.what << ": paragraph " << i;
        }
        if (c.fill == 0xFF0000)
        {
            // The fill was there already, so the save leaves no change of its own to take back,
            // and the undo check is skipped.
            EXPECT_EQ(b.Stored(), before) << c.what << ": nothing changed";
            continue;
        }
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(b.Stored(), before) << c.what << ": one undo step restores the stored bytes";
    }
}

TEST(ControllerPropertyBag, TheTableGroupWithoutATableChangesNothing)
{
    // A text box holds no table; its paragraphs have a background to carry.
    layouttest::TestSheet ts;
    edittest::TextBox box({u"a", u"b", u"c"});
    esTextUI ui(&ts.sheet);
    ui.SetTextUI(&box);
    {
        esPropManager bag(&ts.sheet);
        esPropGroup* block = bag.GetPropGroup(kBlockGroup, nullptr);
        block->UpdateItem(kBlockType, 1, 1);
        block->UpdateItem(kBlockFill, (DWORD)0xFF0000, 1);
        // All three paragraphs get the background first, so a save that wrongly carried a fill
        // from the caret would show in the bytes.
        ui.GetSelector()->Select(ePos(box.Para(0), 0, ES_TRIM_NORMAL), ePos(box.Para(2), 1, ES_TRIM_NORMAL), 0);
        ui.SaveProp(&bag, 2);
    }
    ASSERT_NE(box.Para(1)->GetStyle(&ts.sheet)->m_wBlock, 0);
    ui.CancelSel(ePos(box.Para(1), 0, ES_TRIM_NORMAL));
    // The precondition of the whole test: the caret is in a text box paragraph and the controller
    // finds no table around it.
    ASSERT_EQ(ui.GetActiveTable(), nullptr);
    const std::vector<BYTE> before = estest::StoreBytes(box, &ts.sheet);
    esPropManager bag(&ts.sheet);
    ui.LoadProp(&bag, 0x100);
    EXPECT_TRUE(bag.IsEmpety()) << "no table fills nothing";
    esPropGroup* block = bag.GetPropGroup(kBlockGroup, nullptr);
    block->UpdateItem(kBlockType, 1, 1);
    block->UpdateItem(kBlockFill, (DWORD)0x0000FF, 1);
    // The bag does hold a new fill, 0x0000FF against the 0xFF0000 in place, so unchanged bytes
    // show that the group number decides and not the content of the bag.
    for (const DWORD group : {0x100u, 0x5000u})
    {
        ui.SaveProp(&bag, group);
        EXPECT_EQ(estest::StoreBytes(box, &ts.sheet), before) << "group " << group;
    }
    ui.SetTextUI(nullptr);
}

TEST(ControllerPropertyBag, ExpandBackroundCarriesTheCaretParagraphsNewIndex)
{
    PropBody b;
    b.Fill(0, 4, 0xFF0000);
    // The body now reads A A C A A, with the caret paragraph already changed and its neighbours
    // still on the old index.
    const WORD a = b.Block(0);
    // The caret paragraph alone changes with a selection; then the spread is asked for.
    b.Fill(2, 2, 0x0000FF);
    const WORD c = b.Block(2);
    b.Caret(2);
    const std::vector<BYTE> before = b.Stored();
    ASSERT_NE(b.doc.OnBeginModify(570), nullptr);
    // The argument is the index the caret paragraph had before. Passing c, which it has now, gives
    // no spread; passing a below moves paragraphs 0, 1, 3 and 4 to c.
    b.ui.ExpandBackround(c);
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(b.Stored(), before) << "the old index equals the present one";
    ASSERT_NE(b.doc.OnBeginModify(570), nullptr);
    b.ui.ExpandBackround(a);
    b.doc.OnEndModify(0, 0);
    for (int i = 0; i < 5; i++) EXPECT_EQ(b.Block(i), c) << i;
    // Undo returns to A A C A A, not to five times A, because the fill of paragraph 2 was a step
    // of its own.
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

TEST(ControllerPropertyBag, LoadPropReadsTheSelectedParagraphs)
{
    PropBody b;
    b.Fill(1, 1, 0x0000FF);
    for (const int p : {0, 1})
    {
        b.Caret(p);
        esPropManager bag(b.sheet());
        b.ui.LoadProp(&bag, 2);
        esPropGroup* group = bag.FindGroup(kBlockGroup);
        ASSERT_NE(group, nullptr) << p;
        esPropItem* fill = group->Find(kBlockFill);
        ASSERT_NE(fill, nullptr) << p;
        // The fill item is present for both paragraphs, so its value tells them apart: it must be
        // 0x0000FF for paragraph 1 and something else for paragraph 0.
        EXPECT_EQ((COLORREF)fill->GetDWordValue() == 0x0000FFu, p == 1) << p;
    }
    esPropManager none(b.sheet());
    b.ui.LoadProp(&none, 0x5000);
    EXPECT_TRUE(none.IsEmpety());
}

TEST(ControllerPropertyBag, ApplyAllTakesOnlyTheDropcapGroupToEveryDropcap)
{
    // The page's own body: ApplyAll walks the owner's boxes page by page.
    edittest::BoundBody b({u"a", u"b", u"c", u"d", u"e"});
    esStyleSheet* sheet = b.doc.GetStyleSheet();
    auto stored = [&b, sheet] { return estest::StoreBytes(*b.table->GetFirstCell(), sheet); };
    // A drop-cap bag of three lines at the distance.
    auto dropBag = [sheet](int distance) {
        // The bag is returned as a unique_ptr because it is made inside the lambda and has to live
        // until the caller has saved it.
        auto bag = std::make_unique<esPropManager>(sheet);
        esPropGroup* group = bag->GetPropGroup(0x5600, nullptr);
        group->UpdateItem(0x5601, 0, 1);
        group->UpdateItem(0x5605, 3, 1);
        group->UpdateItem(0x5606, distance, 1);
        return bag;
    };
    auto drop = [&b, sheet](int p) { return b.paras[(size_t)p]->GetStyle(sheet)->m_wDropcap; };
    // Paragraphs 1 and 3 get a drop cap.
    for (const int p : {1, 3})
    {
        b.ui->GetSelector()->Select(ePos(b.paras[(size_t)p], 0, ES_TRIM_NORMAL), ePos(b.paras[(size_t)p], 1, ES_TRIM_NORMAL), 0);
        auto bag = dropBag(5);
        ASSERT_NE(b.doc.OnBeginModify(570), nullptr);
        b.ui->SaveProp(bag.get(), 0x80);
        b.doc.OnEndModify(0, 0);
    }
    const WORD first = drop(1);
    ASSERT_NE(first, 0);
    // Two saves with equal values end at one shared index, which lets the end of the test compare
    // paragraph 3 with paragraph 1.
    ASSERT_EQ(drop(3), first);
    // The caret goes to a paragraph without a drop cap and the selection is dropped, so a change
    // in paragraphs 1 and 3 can only come from ApplyAll searching for drop caps.
    b.ui->CancelSel(ePos(b.paras[0], 0, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = stored();
    // Distance 2 in place of 5 is the only difference from the first bag, and enough to give a new
    // index.
    auto bag = dropBag(2);
    for (const DWORD group : {2u, 0x20u, 0x100u, 0x5000u})
    {
        ASSERT_NE(b.doc.OnBeginModify(570), nullptr);
        b.ui->ApplyAll(bag.get(), group);
        b.doc.OnEndModify(0, 0);
        EXPECT_EQ(stored(), before) << "group " << group << " is not the drop cap's";
    }
    ASSERT_NE(b.doc.OnBeginModify(570), nullptr);
    b.ui->ApplyAll(bag.get(), 0x80);
    b.doc.OnEndModify(0, 0);
    const WORD second = drop(1);
    EXPECT_NE(second, first);
    EXPECT_EQ(drop(3), second) << "not selected, but it has a drop cap";
    for (const int p : {0, 2, 4}) EXPECT_EQ(drop(p), 0) << "paragraph " << p << " has no drop cap, caret or not";
    // Both drop caps return with one undo, so ApplyAll has recorded them in the same step.
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(stored(), before) << "one undo step";
}

TEST(ControllerPropertyBag, APlaceholdersBoxChangesEveryParagraphOfTheTouchedLevels)
{
    edittest::WritingDoc doc;
    esStyleSheet* sheet = doc.GetStyleSheet();
    sheet->CheckMakeFont0();
    esSegPlaceHolder holder;
    auto* box = new esTextBox();
    // Levels alternate, so paragraph 2 shares the level of the caret paragraph without being next
    // to it.
    const int levels[] = {0, 1, 0, 1};
    for (const int level : levels)
    {
        auto* para = new esPara();
        linetest::Fill(*para, u"x", 0);
        box->Append(para);
        // The style is changed on a clone, as the original may be shared by other paragraphs; the
        // clone is then handed to ApplyStyleClone and not deleted here.
        esParaStyle* clone = para->GetStyle(sheet)->Clone();
        clone->SetLevel(level);
        para->ApplyStyleClone(sheet, clone, nullptr);
    }
    holder.SetTextBox(box);
    ASSERT_EQ(holder.type(), ES_SEG_PLACEHOLDER_EMPTY);
    esTextUI ui(sheet);
    ui.SetTextUI(box);
    ASSERT_EQ(ui.GetTB(), box);
    // Follows m_pNext i times without a check for the end, so i has to stay within 0 to 3.
    auto para = [box](int i) {
        esTextLine* line = box->GetFirst();
        while (i-- > 0) line = line->m_pNext;
        return static_cast<esPara*>(line);
    };
    ui.CancelSel(ePos(para(0), 0, ES_TRIM_NORMAL));
    esPropManager bag(sheet);
    esPropGroup* group = bag.GetPropGroup(ES_PROP_PARAGRAPH, para(0));
    if (esPropItem* item = group->AddItem(kAlignItem, 2)) item->SetModifyState(0);
    ui.SaveProp(&bag, 2);
    // Only the low four bits are compared, so other bits in the returned value do not matter here.
    EXPECT_EQ(para(0)->GetStyle(sheet)->GetHorzAlign() & 0xF, 2);
    EXPECT_EQ(para(2)->GetStyle(sheet)->GetHorzAlign() & 0xF, 2) << "same level, not selected";
    EXPECT_NE(para(1)->GetStyle(sheet)->GetHorzAlign() & 0xF, 2) << "another level";
    EXPECT_NE(para(3)->GetStyle(sheet)->GetHorzAlign() & 0xF, 2);
    // The controller lets go of the box while the box still exists.
    ui.SetTextUI(nullptr);
}
