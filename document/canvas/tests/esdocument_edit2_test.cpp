// Structural edits around canvases: a box moved between a text page and a drawing page, a new
// canvas taken into the active page, a role given to the active canvas, and the colour schemes
// of the active page's master; each one undo step that undoes and redoes, refusals recording
// nothing.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/segments/esrefline.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"
#include "document/text/estextline.h"

namespace
{
// The steps that undo takes back until the history is empty; redone again, so that the
// document is left as it was.
int UndoSteps(esDocument& doc)
{
    // Takes steps back until none is left, counting them, and then replays just that many. The
    // position in the history is the same afterwards, and a step that was already undone before
    // the call stays undone.
    int n = 0;
    // OnUnset(1) undoes and OnUnset(0) redoes; an answer other than 1 means there was nothing more
    // to take back and ends the loop.
    while (doc.OnUnset(1) == 1)
        n++;
    for (int i = 0; i < n; i++)
        doc.OnUnset(0);
    return n;
}

// A text page, then a drawing page.
struct TwoPages
{
    // The drawing page is added behind the text page that InitFirstPage makes. The layout pass
    // comes last because the tests address both pages by their start page number.
    TwoPages()
    {
        text = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        list = doc.get_ppl();
        drawing = new esGrapPage();
        list->Add(drawing);
        doc.AdjustLayoutPages(1);
    }
    int TextG() { return text->GetStartGPage(); }
    int DrawingG() { return drawing->GetStartGPage(); }
    int Steps() { return UndoSteps(doc); }
    // The document is built before the constructor's body runs, so the body can fill the pointers
    // below. They are borrowed from it: nothing here deletes a page or the list.
    esDocument doc{nullptr};
    esTextPage* text = nullptr;
    esGrapPage* drawing = nullptr;
    esPageList* list = nullptr;
};

// Compares addresses and never looks inside the canvas asked for. The answer is therefore about
// this very object, not about an equal one that undo or redo might have built.
bool Holds(esCanvasList* list, esCanvas* canvas)
{
    for (esCanvas* c = list->GetFirst(); c; c = c->GetNext())
        if (c == canvas) return true;
    return false;
}

// A box canvas on the drawing page, there already before the history begins.
esCanvas* BoxOnDrawing(TwoPages& d)
{
    // The box goes straight into the page's list, outside any OnBeginModify and OnEndModify pair,
    // and is left to that list; no test deletes it.
    auto* box = new esCanvas(3000, 2000);
    d.drawing->GetCanvasList()->Append(box);
    return box;
}
} // namespace

TEST(CanvasEdit, ABoxMovedOntoATextPageIsAnchoredInItsTextAndUndoTakesItBack)
{
    TwoPages d;
    esCanvas* box = BoxOnDrawing(d);
    // Counted before the move, so the check after it measures only what the move added.
    const int before = d.Steps();
    ASSERT_TRUE(d.doc.OnBeginModify(653));
    // The answer is not a plain success flag. It is 1 for this move into the text, but 0 for the
    // later move back to the drawing page, which moves the box as well, and 0 for refusals.
    EXPECT_EQ(d.doc.MoveActiveBoxToNewPage(box, d.TextG()), 1);
    EXPECT_TRUE(d.doc.OnEndModify(1, 0));
    EXPECT_EQ(d.Steps(), before + 1);
    // States the rule for both directions: the box is in exactly one of the two lists, and it has
    // an anchor exactly while the text page holds it. An anchor alone is not enough; it must sit
    // in a text line, or the box would have no place in the text.
    auto check = [&](bool anchored) {
        EXPECT_EQ(Holds(d.text->GetCanvasList(), box), anchored);
        EXPECT_EQ(Holds(d.drawing->GetCanvasList(), box), !anchored);
        esChrObj* anchor = box->GetAnchor();
        EXPECT_EQ(anchor != nullptr, anchored);
        if (anchor)
        {
            EXPECT_TRUE(anchor->GetParent() && anchor->GetParent()->isKindOf(esTextLine::ID()));
        }
    };
    check(true);
    EXPECT_EQ(box->page(), 0);
    // One undo must bring back both the list membership and the missing anchor, and one redo must
    // restore both. The same box pointer is used throughout, so the move has to keep the object
    // itself.
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    check(false);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    check(true);

    // Back onto the drawing page: the anchor goes, the box joins that page's canvases.
    ASSERT_TRUE(d.doc.OnBeginModify(653));
    EXPECT_EQ(d.doc.MoveActiveBoxToNewPage(box, d.DrawingG()), 0);
    EXPECT_TRUE(d.doc.OnEndModify(1, 0));
    check(false);
    // Still 0 on the other page. The two moves were given different page numbers, so page() does
    // not repeat the number passed in.
    EXPECT_EQ(box->page(), 0);
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    check(true);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    check(false);
}

TEST(CanvasEdit, MovingABoxIsRefusedWithoutAListOrAPageOfThatNumber)
{
    TwoPages d;
    esCanvas* box = BoxOnDrawing(d);
    // Belongs to no list and lives on the stack, so the refusal must leave it alone: a list that
    // took it would hold an object it does not own.
    esCanvas loose(1000, 1000);
    ASSERT_TRUE(d.doc.OnBeginModify(653));
    EXPECT_EQ(d.doc.MoveActiveBoxToNewPage(&loose, d.TextG()), 0);
    // One number below the first page and one beyond the last of the two pages.
    for (int g : {-1, 99})
        EXPECT_EQ(d.doc.MoveActiveBoxToNewPage(box, g), 0) << g;
    // Already on the drawing page: nothing to do.
    EXPECT_EQ(d.doc.MoveActiveBoxToNewPage(box, d.DrawingG()), 0);
    // The drawing page's own layer stays with its page.
    esCanvas* layer = d.drawing->GetFixedCanvas();
    // Unlike the box, this canvas is part of the page itself. It must still be in the list and
    // without an anchor after the refusal.
    ASSERT_TRUE(layer);
    EXPECT_EQ(d.doc.MoveActiveBoxToNewPage(layer, d.TextG()), 0);
    EXPECT_TRUE(Holds(d.drawing->GetCanvasList(), layer));
    EXPECT_EQ(layer->GetAnchor(), nullptr);
    d.doc.OnEndModify(1, 0);
    EXPECT_TRUE(Holds(d.drawing->GetCanvasList(), box));
    EXPECT_EQ(box->GetAnchor(), nullptr);
}

TEST(CanvasEdit, ANewCanvasOnADrawingPageTakesThePageCanvasGuideLineSettings)
{
    TwoPages d;
    // InsertNewCanvas takes no page; the canvas goes to whichever page is active, so the drawing
    // page is made active first.
    d.list->SetActiveGPage(d.DrawingG(), 0);
    esCanvas* fixed = d.drawing->GetFixedCanvas();
    ASSERT_TRUE(fixed);
    // From 0x0001AB35 the taken bits are 0x0001AB30; the low 5 lies outside them and is not
    // carried over. The new canvas's 0x00020002 has none of the taken bits set and keeps all of
    // its own, which together gives 0x0003AB32.
    fixed->GetRefLine()->SetRefLine(0x0001AB35);
    auto* canvas = new esCanvas(2000, 2000);
    canvas->GetRefLine()->SetRefLine(0x00020002);
    const int count = d.drawing->GetCanvasList()->GetCount();
    ASSERT_TRUE(d.doc.OnBeginModify(653));
    EXPECT_EQ(d.doc.InsertNewCanvas(canvas), 1);
    EXPECT_TRUE(d.doc.OnEndModify(1, 0));
    // Bits 0x10000, 0x30 and 0xFF00 come from the page canvas; the others stay the canvas's.
    EXPECT_EQ(canvas->GetRefLine()->GetRefLine(), 0x0003AB32u);
    EXPECT_EQ(d.drawing->GetCanvasList()->GetCount(), count + 1);
    EXPECT_TRUE(canvas->IsFocused());
    // Undo and redo are checked by the list's count, so the test does not depend on redo bringing
    // back the same canvas object.
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.drawing->GetCanvasList()->GetCount(), count);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.drawing->GetCanvasList()->GetCount(), count + 1);
}

TEST(CanvasEdit, ANewCanvasOnATextPageFloatsAnchoredInTheText)
{
    TwoPages d;
    d.list->SetActiveGPage(d.TextG(), 0);
    auto* canvas = new esCanvas(2000, 2000);
    ASSERT_TRUE(d.doc.OnBeginModify(653));
    // The same call as on a drawing page, but here the canvas also needs a place in the text: it
    // joins the page's list and gets an anchor that has a parent.
    EXPECT_EQ(d.doc.InsertNewCanvas(canvas), 1);
    EXPECT_TRUE(d.doc.OnEndModify(1, 0));
    EXPECT_TRUE(Holds(d.text->GetCanvasList(), canvas));
    ASSERT_TRUE(canvas->GetAnchor());
    EXPECT_TRUE(canvas->GetAnchor()->GetParent());
    EXPECT_EQ(canvas->GetWrapMode(), 4u);
    EXPECT_TRUE(canvas->IsFollowed());
    EXPECT_EQ(canvas->page(), 0);
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    // Safe to ask even if undo destroyed the canvas, because Holds only compares the address.
    EXPECT_FALSE(Holds(d.text->GetCanvasList(), canvas));
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    // The page's own canvas and the one brought back by redo.
    ASSERT_EQ(d.text->GetCanvasList()->GetCount(), 2);
    // Taken from the list and not through the old pointer, so the check holds whether redo returns
    // the same object or builds another.
    esCanvas* back = d.text->GetCanvasList()->GetLast();
    EXPECT_TRUE(back->GetAnchor() && back->GetAnchor()->GetParent());
}

TEST(CanvasEdit, ANewCanvasIsRefusedOutsidePageModeZeroAndOnAnOlePage)
{
    TwoPages d;
    // On the stack for the whole test. Each refusal has to leave it without a parent, which the
    // last line checks once for all of them.
    esCanvas canvas(2000, 2000);
    EXPECT_EQ(d.doc.InsertNewCanvas(nullptr), 0);
    ASSERT_TRUE(d.doc.OnSetPageMode(1));
    ASSERT_NE(d.list->GetPageMode(), 0);
    EXPECT_EQ(d.doc.InsertNewCanvas(&canvas), 0);
    // Back in mode 0, so that the next refusal can only come from the kind of page.
    d.doc.OnSetPageMode(0);
    ASSERT_EQ(d.list->GetPageMode(), 0);
    auto* ole = new esOlePage();
    d.list->Add(ole);
    // The added page needs a layout before its start page number can be used to make it active.
    d.doc.AdjustLayoutPages(1);
    d.list->SetActiveGPage(ole->GetStartGPage(), 0);
    EXPECT_EQ(d.doc.InsertNewCanvas(&canvas), 0);
    EXPECT_EQ(canvas.GetParent(), nullptr);
}

TEST(CanvasEdit, ARoleGoesToTheActiveCanvasAsOneStep)
{
    TwoPages d;
    esCanvas* box = BoxOnDrawing(d);
    d.list->SetActiveGPage(d.DrawingG(), 0);
    // The page is made active first and then the box on it; the assertion below confirms that both
    // together make the box the one a role will go to.
    box->SetActive();
    ASSERT_EQ(d.list->GetActiveCanvas(1), box);
    const int before = d.Steps();
    // Without a role only the code is answered.
    EXPECT_EQ(d.doc.SetRoleion(nullptr), box->type());
    EXPECT_EQ(d.Steps(), before);
    EXPECT_EQ(box->GetRole(), nullptr);

    // No OnBeginModify surrounds this call, yet the history grows by one: SetRoleion records its
    // own step.
    EXPECT_EQ(d.doc.SetRoleion(u"Sun"), box->type());
    ASSERT_TRUE(box->GetRole());
    EXPECT_EQ(std::u16string(box->GetRole()->GetName()), u"Sun");
    EXPECT_EQ(d.Steps(), before + 1);
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    // The role is read through the box each time and never kept in a pointer, since undo removes
    // it and redo brings it back.
    EXPECT_EQ(box->GetRole(), nullptr);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    ASSERT_TRUE(box->GetRole());
    EXPECT_EQ(std::u16string(box->GetRole()->GetName()), u"Sun");

    // A canvas that has a role keeps it: nothing changed, no step.
    EXPECT_EQ(d.doc.SetRoleion(u"Moon"), 0);
    // The 0 answered above sets this apart from a role given, which answers the canvas's type
    // code.
    EXPECT_EQ(std::u16string(box->GetRole()->GetName()), u"Sun");
    EXPECT_EQ(d.Steps(), before + 1);
}

// While a text is edited its selection takes the role: each selected paragraph without one,
// numbered when there are several; asking without a name answers 4 and changes nothing.
TEST(CanvasEdit, ARoleGoesToTheSelectedParagraphsWhileATextIsEdited)
{
    esDocument doc(nullptr);
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    page->SetTopTable(doctest::Frame({{u"one", u"two", u"three", u"four"}}));
    esTopTable* table = page->GetTopTable();
    doc.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = doc.GetTextUI();
    // From here until the text is released at the end, SetRoleion works on the selection in this
    // table and not on a canvas.
    ui->SetTextUI(table);
    std::vector<esPara*> paras;
    // Collects the cell's lines in order, so that the tests can name paragraphs by position. The
    // count is asserted next, before any of them is indexed.
    for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        paras.push_back(static_cast<esPara*>(l));
    ASSERT_EQ(paras.size(), 4u);
    // One entry per paragraph, with a dash for a missing role as well as for a role without a
    // name.
    auto roles = [&] {
        std::vector<std::u16string> out;
        for (esPara* p : paras)
            out.push_back(p->GetRole() && p->GetRole()->GetName() ? std::u16string(p->GetRole()->GetName()) : u"-");
        return out;
    };
    auto steps = [&] { return UndoSteps(doc); };

    // Runs from inside "two" to inside "three". Neither paragraph is wholly selected, yet both
    // count.
    ui->GetSelector()->Select(paras[1], 1, paras[2], 2);
    // One selection, though it covers two paragraphs: this counts ranges, not paragraphs.
    ASSERT_EQ(ui->GetSelector()->GetSelCount(), 1);
    EXPECT_EQ(doc.SetRoleion(nullptr), 4);
    EXPECT_EQ(steps(), 0);
    doc.SetRoleion(u"R");
    // The numbers start at 1 within the selection and do not follow the paragraph's place in the
    // cell: the second and third paragraphs become R1 and R2.
    EXPECT_EQ(roles(), (std::vector<std::u16string>{u"-", u"R1", u"R2", u"-"}));
    EXPECT_EQ(steps(), 1);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(roles(), (std::vector<std::u16string>{u"-", u"-", u"-", u"-"}));
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(roles(), (std::vector<std::u16string>{u"-", u"R1", u"R2", u"-"}));

    // Of three paragraphs only the one without a role is left: it takes the name alone.
    ui->GetSelector()->Select(paras[0], 0, paras[2], 1);
    doc.SetRoleion(u"S");
    EXPECT_EQ(roles(), (std::vector<std::u16string>{u"S", u"R1", u"R2", u"-"}));
    // All of them have roles now: nothing to ask for, nothing recorded.
    EXPECT_EQ(doc.SetRoleion(nullptr), 0);
    const int before = steps();
    doc.SetRoleion(u"T");
    EXPECT_EQ(steps(), before);
    // Ends the editing while the table still exists.
    ui->SetTextUI(nullptr);
}

namespace
{
// The active page's master with the schemes 0, a and b, a selected.
struct Schemes : TwoPages
{
    Schemes()
    {
        esStyleSheet* sheet = doc.GetStyleSheet();
        // GetIndex files the new scheme in the document's colour sheet and answers its index,
        // which is what a master stores. The twelve values run in order, so a colour read back
        // shows which place it came from.
        a = (WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
        b = (WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32));
        master = list->GetActivePage()->GetMstPage();
        const WORD start[3] = {0, a, b};
        // List and selection are set on the master itself, not through the document calls under
        // test.
        master->ResetColorSchemes(start, 3);
        master->SetColorScheme(a, nullptr);
    }
    // A copy of the indexes in list order. The selected scheme is not part of it, so the tests
    // compare GetCurColorScheme separately.
    std::vector<WORD> List() const
    {
        std::vector<WORD> out;
        for (int i = 0; i < master->GetColorSchemeCount(); i++)
            out.push_back(master->GetColorScheme((UINT)i));
        return out;
    }
    WORD a = 0, b = 0;
    esMstPage* master = nullptr;
};
} // namespace

TEST(ColourSchemes, ASwapReplacesTheSchemeByOneWithLightAndDarkExchanged)
{
    Schemes d;
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    const std::vector<WORD> start = d.List();
    // The call names a position and the scheme expected there; position 1 holds a, so they agree
    // and the swap goes ahead.
    d.doc.SwapColorScheme(1, d.a);
    const WORD n = d.master->GetColorScheme(1);
    ASSERT_NE(n, d.a);
    EXPECT_EQ(d.master->GetCurColorScheme(), n) << "the selected scheme is followed";
    const esColorScheme* swapped = sheet->m_colorSheet[n];
    EXPECT_TRUE(swapped->IsSwap());
    // The first and third colours change places, and so do the second and fourth: from 1, 2, 3, 4
    // the places 1, 3 and 2 now answer 3, 1 and 4.
    EXPECT_EQ(swapped->GetSchemeColor(1), 3u);
    EXPECT_EQ(swapped->GetSchemeColor(3), 1u);
    EXPECT_EQ(swapped->GetSchemeColor(2), 4u);
    // The list entry and the selection belong to one step. The undo finds a again, so the swap
    // must have left the old scheme in the sheet and filed a new one beside it.
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.List(), start);
    EXPECT_EQ(d.master->GetCurColorScheme(), d.a);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.master->GetColorScheme(1), n);
    EXPECT_EQ(d.master->GetCurColorScheme(), n);

    // A scheme not selected is swapped alone; a negative position or another scheme at that
    // position changes nothing and records nothing.
    d.doc.SwapColorScheme(2, d.b);
    EXPECT_NE(d.master->GetColorScheme(2), d.b);
    EXPECT_EQ(d.master->GetCurColorScheme(), n);
    const std::vector<WORD> now = d.List();
    const int steps = d.Steps();
    // There is no position -1, and position 0 holds scheme 0, not b, so both calls must leave the
    // list and the history as they are.
    d.doc.SwapColorScheme(-1, 0);
    d.doc.SwapColorScheme(0, d.b);
    EXPECT_EQ(d.List(), now);
    EXPECT_EQ(d.Steps(), steps);
}

TEST(ColourSchemes, DeleteAndResetChangeTheMastersListAsOneStepEach)
{
    Schemes d;
    const std::vector<WORD> start = d.List();
    // Position 2 holds b, which is not the selected scheme.
    d.doc.DeleteColorScheme(2, d.b);
    EXPECT_EQ(d.List(), (std::vector<WORD>{0, d.a}));
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.List(), start);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.List(), (std::vector<WORD>{0, d.a}));

    const WORD next[2] = {d.b, 0};
    // Scheme to select, scope, new list and its length. The list becomes b, 0 and the selection
    // goes from a, which is no longer listed, to b in the same step.
    EXPECT_EQ(d.doc.ResetColorScheme(d.b, 0, next, 2), 1);
    EXPECT_EQ(d.List(), (std::vector<WORD>{d.b, 0}));
    EXPECT_EQ(d.master->GetCurColorScheme(), d.b);
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.List(), (std::vector<WORD>{0, d.a}));
    EXPECT_EQ(d.master->GetCurColorScheme(), d.a);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.master->GetCurColorScheme(), d.b);

    // A count of 0xFFFF keeps the list and only selects.
    EXPECT_EQ(d.doc.ResetColorScheme(0, 0, nullptr, 0xFFFF), 1);
    EXPECT_EQ(d.List(), (std::vector<WORD>{d.b, 0}));
    EXPECT_EQ(d.master->GetCurColorScheme(), 0);
}

TEST(ColourSchemes, ScopeOneSelectsTheSchemeOnEveryMaster)
{
    Schemes d;
    esMstPgManager* manager = d.list->GetMPageManager();
    ASSERT_TRUE(manager);
    // The drawing page gets a master of its own size.
    auto* other = new esMstPage();
    SIZE paper{50000, 30000};
    const RECT margins{3000, 3000, 3000, 3000};
    other->InitAsPaperMaster(paper, &margins);
    esFmtPage* format = d.list->GetSimpleFmtPage(other);
    ASSERT_TRUE(format);
    // The page refers to its format by index, and through that format to the new master.
    d.drawing->SetFmtPage(format->m_wIndex, 0);
    // Brings the manager's list up to date with the masters the pages now use. Without a second
    // master there the loop below would prove nothing about the scope.
    d.list->ResetMstPageList();
    ASSERT_GE(manager->GetCount(), 2);
    EXPECT_EQ(d.doc.ResetColorScheme(d.b, 1, nullptr, 0xFFFF), 1);
    for (int k = 0; k < manager->GetCount(); k++)
        EXPECT_EQ(manager->GetMstPage(manager->GetAt((UINT)k))->GetCurColorScheme(), d.b) << k;
    // One undo covers the change on all masters.
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.master->GetCurColorScheme(), d.a);
}

TEST(ColourSchemes, TheDefaultsAreCopiedFromTheGlobalSheetAndTheFirstIsSelected)
{
    // The global sheet outlives this test's document, so the two schemes added to it must be taken
    // out again at the end.
    esStyleSheet::InitGlobalSheet();
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_TRUE(global);
    esColorSheet& schemes = global->m_colorSheet;
    const int had = schemes.GetCount();
    // Put at the front, so that the scheme expected to be selected is known whatever the sheet
    // already held.
    schemes.InsertAt(0, new esColorScheme(41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52));
    schemes.InsertAt(1, new esColorScheme(61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72));
    {
        // The inner block ends the document's life before the global schemes are removed.
        Schemes d;
        const std::vector<WORD> start = d.List();
        d.doc.LoadDefaultColorScheme();
        const std::vector<WORD> now = d.List();
        ASSERT_EQ((int)now.size(), schemes.GetCount());
        esStyleSheet* sheet = d.doc.GetStyleSheet();
        // Compared by content: the document files its own copies, and their indexes need not match
        // positions in the global sheet.
        for (size_t i = 0; i < now.size(); i++)
            EXPECT_TRUE(sheet->m_colorSheet[now[i]]->IsEqual(schemes[(int)i])) << i;
        EXPECT_EQ(d.master->GetCurColorScheme(), now[0]);
        EXPECT_EQ(sheet->m_colorSheet[now[0]]->GetSchemeColor(1), 41u);
        ASSERT_EQ(d.doc.OnUnset(1), 1);
        EXPECT_EQ(d.List(), start);
        EXPECT_EQ(d.master->GetCurColorScheme(), d.a);
        ASSERT_EQ(d.doc.OnUnset(0), 1);
        EXPECT_EQ(d.List(), now);
    }
    // From the back to the front: removing position 0 first would move the second scheme down to
    // it.
    schemes.DeleteAt(1);
    schemes.DeleteAt(0);
    EXPECT_EQ(schemes.GetCount(), had);
}
