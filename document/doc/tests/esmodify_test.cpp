/*
 * Exercises the bracket that gathers edits into one undo step. OnBeginModify picks and opens a
 * history, edits made after it record there, and OnEndModify commits them and answers 1, or 0 when
 * nothing was recorded; esUndoLogger does the same for a scope. The open history is shared by the
 * whole process, so a bracket left open would reach into the next document used. After a commit
 * OnUnset(1) undoes a step and OnUnset(0) redoes it, and several tests compare the stored page
 * list before and after.
 */
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/esrole.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/writingdoc_fixture.h"

namespace
{
using Doc = doctest::ViewCountingDoc;

// The page list's stream with the sheet: the pages without the history.
std::vector<BYTE> PagesOf(esBaseDoc& doc)
{
    // Comparing stored bytes catches a page that comes back in the right place but with a changed
    // field, which a page count would miss.
    return estest::StoreBytes(*doc.get_ppl(), doc.GetStyleSheet());
}

// Appends a text page inside the open bracket, recording it as added.
esDocPage* AddPage(esBaseDoc& doc, const WCHAR* name)
{
    esDocPage* page = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
    page->SetSliceName(name);
    // The record is made once the page stands in the list. A deletion goes the other way round: it
    // is recorded while the page is still there.
    doc.get_ppl()->Add(page);
    page->SetUnAddInfo();
    return page;
}
} // namespace

TEST(ModificationBracket, OneBracketMakesOneUndoStepAndTheQueryTellsWhetherItChanged)
{
    Doc doc;
    esUndo* history = doc.OnBeginModify(300);
    ASSERT_EQ(history, doc.get_ppl()->GetUndoObj());
    EXPECT_EQ(esObject::GetUndo(), history) << "the open history is the process-wide one";
    AddPage(doc, u"two");
    AddPage(doc, u"three");
    // The status is read after both edits and before the commit, so the later status + 1 shows
    // that closing the bracket raises it once, however many records the step holds.
    const int status = doc.GetStatusID();
    EXPECT_EQ(doc.OnEndModify(1, 0), 1);
    EXPECT_EQ(esObject::GetUndo(), nullptr);
    EXPECT_EQ(history->GetCount(), 1) << "two records, one step";
    EXPECT_EQ(doc.GetStatusID(), status + 1);
    // Command 0 is a query and opens nothing: it answers with the history of the last bracket if
    // that bracket changed something, and with null after an empty one.
    EXPECT_EQ(doc.OnBeginModify(0), history) << "the last bracket changed the document";
    EXPECT_GE(doc.views, 1);

    ASSERT_NE(doc.OnBeginModify(200), nullptr);
    EXPECT_EQ(doc.OnEndModify(0, 0), 0) << "nothing was recorded";
    EXPECT_EQ(doc.OnBeginModify(0), nullptr);
    EXPECT_EQ(history->GetCount(), 1);
}

TEST(ModificationBracket, UndoAndRedoRestoreThePageList)
{
    Doc doc;
    const std::vector<BYTE> before = PagesOf(doc);
    {
        esUndoLogger logger(&doc, 301, 1, 0);
        ASSERT_EQ(logger.IsOpen(), 1);
        AddPage(doc, u"added");
        // Ending the logger by hand gives a result to check. Where a test leaves the call out, the
        // end of the scope commits the step, and the undo that follows relies on that.
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    const std::vector<BYTE> after = PagesOf(doc);
    ASSERT_EQ(doc.get_ppl()->GetCount(), 2);

    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(doc.get_ppl()->GetCount(), 1);
    EXPECT_EQ(PagesOf(doc), before);
    EXPECT_EQ(doc.OnUnset(1), 0) << "nothing left to undo";

    EXPECT_EQ(doc.OnUnset(0), 1);
    ASSERT_EQ(doc.get_ppl()->GetCount(), 2);
    EXPECT_EQ(doc.get_ppl()->GetLastPage()->GetSliceNameRaw(), zwstr(u"added"));
    EXPECT_EQ(PagesOf(doc), after);
    EXPECT_EQ(doc.OnUnset(0), 0) << "nothing left to redo";
}

TEST(ModificationBracket, AnUndoneDeletionBringsThePageBackWhole)
{
    Doc doc;
    {
        esUndoLogger logger(&doc, 302, 0, 0);
        AddPage(doc, u"second");
    }
    esDocPage* second = doc.get_ppl()->GetLastPage();
    // These fields are set with no bracket open, so they make no step of their own. The snapshot
    // taken after them is what the undone deletion has to match, slide info and start number
    // included.
    tag_SLIDEINFO info{0x1234, 0x0200, 77};
    second->SetSlideInfo(&info, 0x8003);
    second->SetStartNumber(9);
    const std::vector<BYTE> whole = PagesOf(doc);
    {
        esUndoLogger logger(&doc, 303, 0, 0);
        second->SetUnDelInfo();
        EXPECT_EQ(second->DeleteSlef(0), 1);
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    EXPECT_EQ(doc.get_ppl()->GetCount(), 1);
    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(PagesOf(doc), whole);
}

TEST(ModificationBracket, UndoIsRefusedDuringAWriteHold)
{
    Doc doc;
    {
        esUndoLogger logger(&doc, 301, 0, 0);
        AddPage(doc, u"x");
    }
    doc.ConstructLocker();
    // A refused undo uses nothing up: the same step is undone once EndProduction closes the hold
    // with the same argument.
    doc.BeginProduction(1);
    EXPECT_EQ(doc.OnUnset(1), 0);
    EXPECT_EQ(doc.get_ppl()->GetCount(), 2) << "nothing changed";
    doc.EndProduction(1);
    EXPECT_EQ(doc.OnUnset(1), 1);
}

TEST(ModificationBracket, PageCommandsRecordIntoThePageListWhileAFormatPageIsEdited)
{
    Doc doc;
    ASSERT_EQ(doc.OnSetPageMode(4), 1);
    EXPECT_EQ(doc.get_ppl()->GetPageMode(), 4);
    for (int command : {300, 325, 349})
        EXPECT_EQ(doc.GetActiveUndoObj(command), doc.get_ppl()->GetUndoObj()) << command;
    esUndo* history = doc.OnBeginModify(310);
    ASSERT_EQ(history, doc.get_ppl()->GetUndoObj());
    AddPage(doc, u"p");
    EXPECT_EQ(doc.OnEndModify(0, 0), 1);
    EXPECT_EQ(history->GetCount(), 1);
}

TEST(ModificationBracket, NoBracketOpensWhilePlayingOrForAnotherDocumentsHistory)
{
    Doc doc, other;
    doc.OnPlaying(1);
    EXPECT_EQ(doc.OnBeginModify(300), nullptr);
    esUndoLogger logger(&doc, 300, 0, 0);
    EXPECT_EQ(logger.IsOpen(), 0);
    EXPECT_EQ(logger.EndLogger(), 0) << "a bracket that did not open ends with 0";
    doc.OnPlaying(0);

    // Three ends answer 0 for three reasons: the open history belongs to the other document, then
    // that document recorded nothing, then no history is open at all.
    ASSERT_NE(other.OnBeginModify(300), nullptr);
    EXPECT_EQ(doc.OnEndModify(0, 0), 0) << "the open history is the other document's";
    EXPECT_EQ(other.OnEndModify(0, 0), 0);
    EXPECT_EQ(doc.OnEndModify(0, 0), 0) << "no history is open";
}

TEST(ModificationBracket, SavePointsFollowTheChangedFlagsAndThePageListsHistory)
{
    Doc doc;
    doc.SetSavePoint(0);
    doc.SetSavePoint(1);
    EXPECT_EQ(doc.IsChanged(0), 0);
    EXPECT_EQ(doc.IsChanged(1), 0);

    // The notification records no step, so the checks up to the second save point turn on the
    // flags alone; the page added later tests the history half.
    doc.NotifyDocumentChange(0);
    doc.SetSavePoint(0);
    EXPECT_EQ(doc.IsChanged(0), 1) << "save point 0 clears flag A, not B";
    doc.SetSavePoint(1);
    EXPECT_EQ(doc.IsChanged(0), 0) << "flag B cleared; the history has not moved since save point 0";

    {
        esUndoLogger logger(&doc, 301, 0, 0);
        AddPage(doc, u"x");
    }
    EXPECT_EQ(doc.IsChanged(0), 1) << "the page list reports a step since its save point";
    doc.OnDocumentRestored(0);
    EXPECT_EQ(doc.IsChanged(1), 1);
}

namespace
{
// An object standing where an empty placeholder segment would hold the box.
class PlaceholderStandIn : public estest::Leaf
{
public:
    PlaceholderStandIn() { m_wType = ES_SEG_PLACEHOLDER_EMPTY; }
};
} // namespace

// Committing a step asks the edited text box whether its placeholder got content; a box that is
// empty, or whose parent is no placeholder segment with a prompt box, changes nothing and the
// views are not redrawn for it.
TEST(ModificationBracket, ACommittedStepAsksTheEditedTextBoxAboutItsPlaceholder)
{
    Doc doc;
    PlaceholderStandIn holder;
    esTextBox box;
    box.SetParent(&holder);
    box.Append(new esPara());
    EXPECT_EQ(box.CheckHolderToObject(), 0) << "a single empty paragraph";
    // With a letter in it the box is no longer empty, so what stops a change from here on is the
    // parent, which has the placeholder's type code but no prompt box.
    linetest::Fill(*box.GetFirst(), u"x", 0);
    ASSERT_EQ(doc.GetTextUI()->SetTextUI(&box), 1);
    ASSERT_EQ(doc.GetTUI(ES_TUI_TEXTBOX), doc.GetTextUI());

    ASSERT_NE(doc.OnBeginModify(300), nullptr);
    AddPage(doc, u"two");
    EXPECT_EQ(doc.OnEndModify(0, 0), 1);
    EXPECT_EQ(doc.views, 0);
    EXPECT_EQ(holder.type(), ES_SEG_PLACEHOLDER_EMPTY);
    // The text UI holds a box that lives on the stack and is destroyed before doc, so it has to
    // let go of the box first.
    doc.GetTextUI()->SetTextUI(nullptr);
    box.SetParent(nullptr);
}

TEST(ModificationBracket, PlayStartingEmptiesTheRoleListsBatchesAndMask)
{
    Doc doc;
    esRoleList* roles = doc.GetStyleSheet()->GetRoleList();
    roles->GetBatchInfo()->Add(0, 3);
    doc.OnPlaying(0);
    EXPECT_EQ(roles->GetBatchInfo()->GetCount(), 1) << "stopping a show leaves the batches alone";
    doc.OnPlaying(1);
    EXPECT_EQ(doc.IsPlaying(), 1);
    EXPECT_EQ(roles->GetBatchInfo()->GetCount(), 0);
    EXPECT_EQ(roles->GetAniMask(), 0u);
}

// While the format page or the background page is edited, edits record into that page's own
// history: undone there, and counted when the document asks whether it changed since a save.
TEST(ModificationBracket, FormatAndBackgroundPageEditsKeepTheirOwnHistories)
{
    Doc doc;
    esPageList* pages = doc.get_ppl();
    esDocPage* page = pages->GetActivePage();
    ASSERT_NE(page, nullptr);
    esFmtPage* fmt = page->GetFmtPage();
    ASSERT_NE(fmt, nullptr);
    esBkPage* back = page->GetMstPage()->GetBkPage(pages->GetBkPageType(-1));
    ASSERT_NE(back, nullptr);
    // Mode 4 edits the format page and mode 8 the background page; both are reached as esBkPage,
    // so one loop runs the same checks on each.
    struct Case
    {
        int mode;
        esBkPage* edited;
    } cases[] = {{4, fmt}, {8, back}};
    for (const Case& c : cases)
    {
        doc.SetSavePoint(1);
        ASSERT_EQ(doc.IsChanged(0), 0) << c.mode;
        ASSERT_EQ(doc.OnSetPageMode(c.mode), 1) << c.mode;
        esUndo* own = c.edited->GetUndoObj(&doc);
        EXPECT_EQ(doc.GetActiveUndoObj(700), own) << c.mode;
        EXPECT_EQ(doc.GetActiveUndoObj(310), pages->GetUndoObj()) << "page commands stay in the page list's";
        const int listSteps = pages->GetUndoObj()->GetCount();
        const WORD before = c.edited->GetFillStyle();
        ASSERT_EQ(doc.OnBeginModify(700), own) << c.mode;
        // Adding 1 gives a fill that differs for certain: setting the fill a page already has
        // records nothing, and the bracket would then end with 0.
        c.edited->SetFillStyle((WORD)(before + 1), 0);
        EXPECT_EQ(doc.OnEndModify(0, 0), 1) << c.mode;
        EXPECT_EQ(own->GetCount(), 1) << c.mode;
        EXPECT_EQ(pages->GetUndoObj()->GetCount(), listSteps) << c.mode;
        EXPECT_EQ(doc.IsChanged(0), 1) << c.mode << ": the page's own history counts as a change";
        EXPECT_EQ(doc.OnUnset(1), 1) << c.mode;
        EXPECT_EQ(c.edited->GetFillStyle(), before) << c.mode << ": undone in its own history";
        EXPECT_EQ(doc.IsChanged(0), 0) << c.mode << ": back at the save";
        // Redoing the step makes the document differ from the save again, so the save point that
        // follows has a change to absorb.
        EXPECT_EQ(doc.OnUnset(0), 1) << c.mode;
        doc.SetSavePoint(1);
        EXPECT_EQ(doc.IsChanged(0), 0) << c.mode << ": a save takes the page's history along";
        ASSERT_EQ(doc.OnSetPageMode(0), 1);
    }
}
