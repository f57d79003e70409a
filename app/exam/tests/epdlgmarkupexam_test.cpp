// The question mark-up dialog through the UI driver: the scope mask, the plan as a check tree
// (the default head without a plan file, unticked categories stored disabled, deletion, a new
// basis from the basis dialog), the combos by the selection, the limit's range, the refusals of
// Save and execute, and its picture. The plan file lives in a folder of the test's own.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epdlgbasis.h"
#include "app/exam/epdlgmarkupexam.h"
#include "app/shell/epbitmaploader.h"
#include "app/tests/appfixture.h"
#include "document/core/ephost.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Each test gets a fresh fixture, so the constructor's copy of the plan settings and the recorded
// messages start anew. A test calls Run, possibly more than once, and the destructor puts the
// copied settings back into the shared plan.
class MarkupDialog : public paratest::DialogTest
{
protected:
    MarkupDialog() : DialogTest({})
    {
        const esMarkPlan& plan = epGetMarkPlan();
        options = plan.GetOption();
        source = plan.GetSourceParaType();
        target = plan.GetTargetExamType();
        level = plan.GetSourceParaLevel();
    }
    // The plan is the process's: each test finds and leaves it as the first one did.
    ~MarkupDialog() override
    {
        esMarkPlan& plan = epGetMarkPlan();
        // Clear comes first so that bases a test added or read do not reach the next test. The
        // bare SetOption pair then wipes all option bits before setting the saved ones, because
        // setting alone would leave on any bit a test had switched on.
        plan.Clear();
        plan.SetOption(0, 0xFFFFFFFFu);
        plan.SetOption(1, options);
        plan.SetSourceParaType(source);
        plan.SetTargetExamType(target);
        plan.SetSourceParaLevel(level);
    }
    DWORD options = 0;
    int source = 0, target = 0, level = 0;
    // Runs the dialog on the selection's classes; fn drives it.
    INT_PTR Run(WORD belongs, std::function<void(epDlgMarkupExam&, HWND)> fn)
    {
        epDlgMarkupExam d(belongs, nullptr);
        // The handler has to be registered before DoModal, which returns only after the dialog has
        // closed. For the same reason fn must end with a click that closes the dialog.
        session.OnModal(IDD_MARKUPEXAM, [&](HWND dialog) { fn(d, dialog); });
        const INT_PTR result = d.DoModal();
        session.ExpectModalsDone();
        return result;
    }
    static int Children(epCheckTreeCtrl& tree, HTREEITEM parent)
    {
        // Counts one level only: grandchildren are not included, and an item without children
        // gives 0.
        int n = 0;
        for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i)) ++n;
        return n;
    }

    estest::UserDataFolder data{"markupplan"};
    epBitmapLoader loader;
    apptest::RecordingDialogs dialogs;
};
} // namespace

TEST(MarkupScope, ClassesGiveScopes)
{
    // Class bits 0x01, 0x04, 0x08 and 0x10 map to scope bits 0x1, 0x2, 0x4 and 0x8, while 0x02 and
    // 0x20 map to none. The row 0x1F holds all four mapped bits plus 0x02 and therefore gives 0xF.
    struct Case
    {
        WORD belongs;
        WORD scopes;
    } cases[] = {{0x08, 0x4}, {0x01, 0x1}, {0x02, 0x0}, {0x04, 0x2}, {0x10, 0x8}, {0x1F, 0xF}, {0x20, 0x0}};
    for (const auto& c : cases) EXPECT_EQ(epDlgMarkupExam::ScopeMask(c.belongs), c.scopes) << c.belongs;
}

TEST_F(MarkupDialog, WithoutAPlanFileTheDefaultHeadIsTicked)
{
    const INT_PTR result = Run(0x01, [&](epDlgMarkupExam& d, HWND dialog) {
        epCheckTreeCtrl& tree = d.GetTree();
        ASSERT_NE(d.GetRoot(), nullptr);
        // The root holds the four kinds, and the bases hang one level below them.
        EXPECT_EQ(Children(tree, d.GetRoot()), 4);
        ASSERT_EQ(Children(tree, d.GetCategory(0)), 1);
        HTREEITEM head = tree.GetChildItem(d.GetCategory(0));
        EXPECT_EQ(tree.GetCheckState(head), 1);
        EXPECT_EQ(tree.GetCheckState(d.GetCategory(0)), 1);
        EXPECT_EQ(tree.GetCheckState(d.GetCategory(1)), 0) << "an empty kind is unticked";
        // State 2 is the mixed one: kind 0 is ticked and kind 1 is not, so the root can be neither
        // 1 nor 0.
        EXPECT_EQ(tree.GetCheckState(d.GetRoot()), 2);
        const auto* basis = reinterpret_cast<const esHeadBasis*>(tree.GetItemData(head));
        ASSERT_NE(basis, nullptr);
        EXPECT_EQ(basis->m_nNumberStyle, 1);
        EXPECT_EQ(std::u16string(basis->m_strSuffix.GetString()), u".");
        // The comparison is exact, so a further flag on the default head would fail here too.
        EXPECT_EQ(basis->GetFlags(), ES_HB_ENABLED | ES_HB_REMOVE);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_MARKUP_TARGET)));
        const ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.SavePng(testsupport::OutputDir() + "/markup_exam_dialog.png"));
        session.Click(IDC_MARKUP_RUN);
    });
    // Running closes with IDYES, which the caller can tell from the IDOK of a plain save.
    EXPECT_EQ(result, IDYES);
}

TEST_F(MarkupDialog, AnUntickedKindIsStoredDisabled)
{
    ASSERT_EQ(Run(0x01,
                  [&](epDlgMarkupExam& d, HWND) {
                      // Only the kind is unticked here. The second run shows that its head was
                      // stored without the enabled flag, so the change reaches the children.
                      d.GetTree().CheckItem(d.GetCategory(0), 0);
                      session.Click(IDOK);
                  }),
              IDOK);
    // Emptying the plan in memory forces the second dialog to take its bases from the saved file,
    // otherwise the test would pass without any file being written.
    epGetMarkPlan().Clear();
    Run(0x01, [&](epDlgMarkupExam& d, HWND) {
        epCheckTreeCtrl& tree = d.GetTree();
        ASSERT_EQ(Children(tree, d.GetCategory(0)), 1) << "the saved basis, not a second default";
        HTREEITEM head = tree.GetChildItem(d.GetCategory(0));
        EXPECT_EQ(tree.GetCheckState(head), 0);
        const auto* basis = reinterpret_cast<const esHeadBasis*>(tree.GetItemData(head));
        ASSERT_NE(basis, nullptr);
        EXPECT_EQ(basis->GetFlags() & ES_HB_ENABLED, 0);
        // Nothing enabled to start questions with: the plan cannot run.
        session.Click(IDC_MARKUP_RUN);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // The refusal leaves the dialog open, hence the Cancel that follows. The number differs
        // from the 3836 given when the selection has no eligible class.
        EXPECT_EQ(dialogs.shown[0].number, 3837);
        session.Click(IDCANCEL);
    });
}

TEST_F(MarkupDialog, NoEligibleClassDisablesTheTargetAndRefusesToRun)
{
    Run(0x02, [&](epDlgMarkupExam& d, HWND dialog) {
        // Class 0x02 has no scope bit of its own, so the mask is 0 and there is nothing to choose
        // as a target.
        EXPECT_EQ(d.GetScopeMask(), 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_MARKUP_TARGET)));
        session.Click(IDC_MARKUP_RUN);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].number, 3836);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialogs.shown.size(), 1u) << "Save still works";
}

TEST_F(MarkupDialog, TheScopeFollowsTheSelection)
{
    // Starting from 0 makes sure that the 2 found below comes from the selection. Class 0x08 gives
    // scope mask 0x4, which is bit 2, and entry 2 is selected.
    epGetMarkPlan().SetSourceParaType(0);
    Run(0x08, [&](epDlgMarkupExam&, HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MARKUP_SOURCE, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MARKUP_SOURCE, CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MARKUP_TARGET, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MARKUP_LEVEL, CB_GETCOUNT, 0, 0), 9);
        session.Click(IDOK);
    });
    // OK writes the selected entry back, so the plan no longer holds the 0 set at the start.
    EXPECT_EQ(epGetMarkPlan().GetSourceParaType(), 2);
}

TEST_F(MarkupDialog, TheLimitStaysWithinItsRange)
{
    struct Case
    {
        const char16_t* typed;
        bool saved;
        int limit;
    } cases[] = {{u"4", false, 0}, {u"51", false, 0}, {u"5", true, 5}, {u"50", true, 50}};
    for (const auto& c : cases)
    {
        // Messages pile up over the runs of one test, so without this a refusal in an earlier case
        // would satisfy the check of a later one.
        dialogs.shown.clear();
        INT_PTR result = Run(0x01, [&](epDlgMarkupExam&, HWND dialog) {
            // The plan carries over from case to case. After a saved case the box may already be
            // ticked, and a blind click would untick it and disable the limit field.
            if (!IsDlgButtonChecked(dialog, 5048)) session.Click(5048);
            session.Edit(IDC_MARKUP_LIMIT).Type(c.typed);
            session.Click(IDOK);
            // A refused OK leaves the dialog open, and Cancel is then what ends DoModal.
            if (!c.saved) session.Click(IDCANCEL);
        });
        // The case index is the distance from the array's start, which works only while c is a
        // reference into it and not a copy.
        EXPECT_EQ(result, c.saved ? IDOK : IDCANCEL) << "case " << (&c - cases);
        if (c.saved) EXPECT_EQ(epGetMarkPlan().GetBlankBoxLimit(), c.limit);
        else EXPECT_FALSE(dialogs.shown.empty()) << "the range is told";
    }
}

TEST_F(MarkupDialog, BracketAndUnderlineOptionsEnableTheirDetails)
{
    Run(0x01, [&](epDlgMarkupExam&, HWND dialog) {
        const auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
        const bool brackets = IsDlgButtonChecked(dialog, 5047) || IsDlgButtonChecked(dialog, 5053);
        EXPECT_EQ(enabled(5049), brackets);
        // The starting ticks come from the plan, so both boxes are first brought to off. After
        // that, ticking 5053 alone must enable the three details.
        for (int id : {5047, 5053})
            if (IsDlgButtonChecked(dialog, id)) session.Click(id);
        for (int id : {5051, 5049, 5052}) EXPECT_FALSE(enabled(id)) << id;
        session.Click(5053);
        for (int id : {5051, 5049, 5052}) EXPECT_TRUE(enabled(id)) << id;
        for (int id : {5048, 5054})
            if (IsDlgButtonChecked(dialog, id)) session.Click(id);
        for (int id : {5089, 5091, IDC_MARKUP_LIMIT}) EXPECT_FALSE(enabled(id)) << id;
        session.Click(5054);
        for (int id : {5089, 5091, IDC_MARKUP_LIMIT}) EXPECT_TRUE(enabled(id)) << id;
        session.Click(IDOK);
    });
    // 5047 and 5048 end unticked, 5053 and 5054 ticked. OK turns the boxes into option bits, which
    // leaves 0x100 clear and 0x200 and 0x20000 set.
    const DWORD options = epGetMarkPlan().GetOption();
    EXPECT_FALSE(options & 0x100);
    EXPECT_TRUE(options & 0x200);
    EXPECT_TRUE(options & 0x20000);
}

TEST_F(MarkupDialog, NewAndDeletedBasesAndTheirMarks)
{
    Run(0x01, [&](epDlgMarkupExam& d, HWND dialog) {
        epCheckTreeCtrl& tree = d.GetTree();
        HTREEITEM answers = d.GetCategory(1);
        tree.SelectItem(answers);
        // The buttons follow the selection only once pending messages are handled, so the pump has
        // to come before their state is read.
        session.PumpUntilIdle();
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_MARKUP_NEW)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_MARKUP_DELETE)));
        // The basis dialog runs inside the click on New, so its handler must be in place before
        // that click.
        session.OnModal(IDD_BASIS, [&](HWND) {
            session.Edit(IDC_BASIS_PREFIX).Type(u"Answer:");
            session.Click(IDOK);
        });
        session.Click(IDC_MARKUP_NEW);
        ASSERT_EQ(Children(tree, answers), 1);
        HTREEITEM added = tree.GetChildItem(answers);
        EXPECT_EQ(tree.GetCheckState(added), 1);
        EXPECT_EQ(tree.GetCheckState(d.GetRoot()), 2);
        const auto* basis = reinterpret_cast<const esHeadBasis*>(tree.GetItemData(added));
        ASSERT_NE(basis, nullptr);
        EXPECT_EQ(basis->m_nType, 1);
        EXPECT_TRUE(basis->GetFlags() & ES_HB_ENABLED);
        // The tree item points at the plan's own basis, not at a copy, and New has entered it
        // before the dialog is closed. The cast is there because Find takes a non-const pointer.
        EXPECT_GE(epGetMarkPlan().Find(const_cast<esHeadBasis*>(basis)), 0);
        // An empty basis from the dialog is dropped without a word.
        tree.SelectItem(answers);
        session.OnModal(IDD_BASIS, [&](HWND) { session.Click(IDOK); });
        session.Click(IDC_MARKUP_NEW);
        EXPECT_EQ(Children(tree, answers), 1);
        // Deleting the question head: its kind and the root follow.
        HTREEITEM head = tree.GetChildItem(d.GetCategory(0));
        tree.SelectItem(head);
        session.PumpUntilIdle();
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_MARKUP_DELETE)));
        const unsigned count = epGetMarkPlan().GetCount();
        // The yes is prepared on both routes before the click, as a question would be asked while
        // the click is still running.
        session.AnswerMessageBox(IDYES);
        dialogs.answer = IDYES;
        session.Click(IDC_MARKUP_DELETE);
        EXPECT_EQ(Children(tree, d.GetCategory(0)), 0);
        // Deletion changes the plan at once, without waiting for OK.
        EXPECT_EQ(epGetMarkPlan().GetCount(), count - 1);
        // Kind 0 is now empty and kind 1 still holds its ticked basis, so the root stays mixed.
        EXPECT_EQ(tree.GetCheckState(d.GetRoot()), 2) << "the root from its kinds";
        session.Click(IDCANCEL);
    });
}
