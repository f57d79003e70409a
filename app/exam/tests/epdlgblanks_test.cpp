// The blank-space manager's unsaved edits, its limit and overwrite questions, and the space
// dialog's scheme list, through the UI driver.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epdlgblanks.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "document/core/esprop.h"
#include "testsupport/testsupport.h"

namespace
{
// Heights are in hundredths of what the dialog shows: 250 appears as 2.50.
esBlankScheme Scheme(const char16_t* name, WORD best, WORD min, DWORD options)
{
    esBlankScheme s;
    s.m_strName = name;
    s.m_wBestHeight = best;
    s.m_wMinHeight = min;
    s.m_dwOptions = options;
    return s;
}

class BlankDialogs : public paratest::DialogTest
{
protected:
    BlankDialogs() : DialogTest({}) {}
    explicit BlankDialogs(std::initializer_list<std::pair<WORD, const WCHAR*>> texts) : DialogTest(texts) {}
    void SetUp() override
    {
        paratest::DialogTest::SetUp();
        // The scheme with the empty name is the default one; the manager shows it under a line of
        // its own instead of a blank. It stands at index 0 and "wide" at index 1, which the tests
        // rely on.
        const esBlankScheme first = Scheme(u"", 100, 100, 0), wide = Scheme(u"wide", 250, 120, ES_BLANK_ACROSS_PAGES);
        list.Add(&first, [](esBlankScheme*) { return 0; });
        list.Add(&wide, [](esBlankScheme*) { return 0; });
        // A fatal failure in SetUp keeps the test body from running, so the tests can index both
        // schemes.
        ASSERT_EQ(list.GetCount(), 2);
    }
    // Registers the handler, runs the dialog, checks that the handler was used and passes on how
    // the dialog ended. The handler has to close the dialog, or DoModal does not return.
    INT_PTR Run(epDlgBlank& d, std::function<void(HWND)> fn)
    {
        session.OnModal(IDD_BLANKMANAGER, fn);
        const INT_PTR result = d.DoModal();
        session.ExpectModalsDone();
        return result;
    }
    esBlankList list;
    apptest::RecordingDialogs dialogs;
};
} // namespace

// Heights are compared as values, not as text, so "2.5" equals 2.50 while "2.51" does not. A
// height that is no number counts as an edit. With no scheme selected the form is compared with
// its starting values, an empty name, 5.00, 1.00 and the shared surplus, so leaving these alone is
// no edit.
TEST(BlankManagerEdits, WhatCountsAsUnsaved)
{
    const esBlankScheme wide = Scheme(u"wide", 250, 120, ES_BLANK_ACROSS_PAGES);
    struct Case
    {
        const esBlankScheme* selected;
        const char16_t* name;
        const char16_t* best;
        const char16_t* min;
        DWORD options;
        int unsaved;
    } cases[] = {
        {&wide, u"wide", u"2.50", u"1.20", ES_BLANK_ACROSS_PAGES, 0},
        {&wide, u"wide", u"2.5", u"1.2", ES_BLANK_ACROSS_PAGES, 0},
        {&wide, u"wider", u"2.50", u"1.20", ES_BLANK_ACROSS_PAGES, 1},
        {&wide, u"wide", u"2.51", u"1.20", ES_BLANK_ACROSS_PAGES, 1},
        {&wide, u"wide", u"2.50", u"1.30", ES_BLANK_ACROSS_PAGES, 1},
        {&wide, u"wide", u"2.50", u"1.20", 0, 1},
        {&wide, u"wide", u"abc", u"1.20", ES_BLANK_ACROSS_PAGES, 1},
        {nullptr, u"", u"5.00", u"1.00", ES_BLANK_SHARE_SURPLUS, 0},
        {nullptr, u"tall", u"1.00", u"1.00", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epDlgBlank::IsUnsavedEdit(c.selected, zwstr(c.name), c.best, c.min, c.options), c.unsaved)
            << "case " << (&c - cases);
}

// OK with the selected scheme edited asks once: Cancel stays, No drops the edit, Yes saves it
// through the list as Save does.
TEST_F(BlankDialogs, OkWithAnUnsavedEditAsks)
{
    // The recorded answer is given to every question of a run. For Yes it therefore also agrees to
    // the overwrite, and the height becomes 300; the other two rows leave 250.
    struct Case
    {
        int answer;
        INT_PTR result;
        WORD best;
        size_t asked; // Yes saves as Save does: the existing name's overwrite is asked too
    } cases[] = {{IDCANCEL, IDCANCEL, 250, 1}, {IDNO, IDOK, 250, 1}, {IDYES, IDOK, 300, 2}};
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        dialogs.answer = c.answer;
        epDlgBlank d(&list, nullptr);
        // LB_SETCURSEL does not notify the parent, so the selection message is sent by hand.
        // Without it the dialog would not learn that "wide" was picked, and the edit would not
        // belong to it.
        const INT_PTR result = Run(d, [&](HWND dialog) {
            ::SendDlgItemMessageW(dialog, IDC_BLANK_LIST, LB_SETCURSEL, 1, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BLANK_LIST, LBN_SELCHANGE),
                           (LPARAM)GetDlgItem(dialog, IDC_BLANK_LIST));
            session.Edit(IDC_BLANK_BEST).Type(u"3");
            session.Click(IDOK);
            // Cancel as the answer keeps the dialog open, so it needs a second way out; otherwise
            // DoModal would never return.
            if (c.answer == IDCANCEL)
            {
                EXPECT_TRUE(IsWindow(dialog));
                session.Click(IDCANCEL);
            }
        });
        EXPECT_EQ(result, c.result) << "case " << (&c - cases);
        ASSERT_EQ(dialogs.shown.size(), c.asked) << "asked once, case " << (&c - cases);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)(MB_YESNOCANCEL | MB_ICONQUESTION));
        if (c.asked == 2)
        {
            EXPECT_EQ(dialogs.shown[1].type, (UINT)36);
        }
        // The saved height matters only when the dialog ended with OK. Index 1 is "wide", the
        // scheme that was edited.
        if (result == IDOK)
        {
            EXPECT_EQ(d.GetSchemes().GetAt(1)->m_wBestHeight, c.best) << "case " << (&c - cases);
        }
    }
    // Untouched: no question.
    dialogs.shown.clear();
    epDlgBlank d(&list, nullptr);
    EXPECT_EQ(Run(d, [&](HWND) { session.Click(IDOK); }), IDOK);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BlankDialogs, ExistingNamesAskAndAFullListRefuses)
{
    // No to every question, so the attempt to overwrite the default scheme must leave it as it
    // was.
    dialogs.answer = IDNO;
    epDlgBlank d(&list, nullptr);
    Run(d, [&](HWND) {
        // The default scheme has an empty name and is known to the user by this line. Save must
        // map it back to that scheme and ask, not add a new scheme called "[Default]".
        session.Edit(IDC_BLANK_NAME).Type(u"[Default]");
        session.Edit(IDC_BLANK_BEST).Type(u"7");
        session.Click(IDC_BLANK_SAVE);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)36) << "the default scheme is asked for too";
        // Fills the list to its limit of 20 directly, past the Save button, so no message is
        // recorded. Counting from 2 gives the names "sc" to "st", all different, as a repeated
        // name would not make the list longer.
        for (int i = d.GetSchemes().GetCount(); i < 20; ++i)
        {
            const std::u16string name = u"s" + std::u16string(1, (char16_t)(u'a' + i));
            const esBlankScheme s = Scheme(name.c_str(), 100, 100, 0);
            d.GetSchemes().Add(&s, [](esBlankScheme*) { return 0; });
        }
        ASSERT_EQ(d.GetSchemes().GetCount(), 20);
        // The name has to be new: an existing one would lead to the overwrite question instead of
        // the refusal for a full list.
        session.Edit(IDC_BLANK_NAME).Type(u"one more");
        session.Click(IDC_BLANK_SAVE);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].type, (UINT)32);
        EXPECT_EQ(d.GetSchemes().GetCount(), 20) << "the list unchanged";
        session.Click(IDCANCEL);
    });
    // The default keeps its 100; a Yes would have stored the 7 typed above as 700.
    EXPECT_EQ(d.GetSchemes().GetAt(0)->m_wBestHeight, 100);
}

namespace
{
// The manager's own texts under their numbers, each unlike the built-in fallback, so a message
// shows which number it was loaded from.
class NumberedBlankDialogs : public BlankDialogs
{
protected:
    // The two overwrite and range texts carry placeholders, so the test also sees that they are
    // filled in. 2677 is the default scheme's line.
    NumberedBlankDialogs()
        : BlankDialogs({{2673, u"#2673"},
                        {2674, u"#2674 %s"},
                        {2675, u"#2675"},
                        {2676, u"#2676 %s %s"},
                        {2677, u"#2677"}})
    {
    }
};
} // namespace

// The messages and the default's line come from the string table: a missing name, an out-of-range
// height, the default scheme's overwrite question (named by its line) and the full list.
TEST_F(NumberedBlankDialogs, TheManagersTextsComeFromTheirStrings)
{
    dialogs.answer = IDNO;
    epDlgBlank d(&list, nullptr);
    std::u16string defaultLine;
    Run(d,
        [&](HWND dialog)
        {
            // LB_GETTEXT takes no buffer size, so the buffer must be large enough for the line;
            // "#2677" needs six characters with its end.
            WCHAR line[64] = {};
            ::SendDlgItemMessageW(dialog, IDC_BLANK_LIST, LB_GETTEXT, 0, (LPARAM)line);
            defaultLine = line;
            // Each Save from here on raises one message, and the expectations below follow this
            // order: missing name, height out of range, overwrite, full list.
            session.Edit(IDC_BLANK_NAME).Type(u"");
            session.Click(IDC_BLANK_SAVE);
            session.Edit(IDC_BLANK_NAME).Type(u"tall");
            session.Edit(IDC_BLANK_BEST).Type(u"0");
            session.Click(IDC_BLANK_SAVE);
            // With the table's text in use, the default scheme is named by "#2677"; the built-in
            // line would not refer to it.
            session.Edit(IDC_BLANK_NAME).Type(u"#2677");
            session.Edit(IDC_BLANK_BEST).Type(u"7");
            session.Click(IDC_BLANK_SAVE);
            for (int i = d.GetSchemes().GetCount(); i < 20; ++i)
            {
                const std::u16string name = u"s" + std::u16string(1, (char16_t)(u'a' + i));
                const esBlankScheme s = Scheme(name.c_str(), 100, 100, 0);
                d.GetSchemes().Add(&s, [](esBlankScheme*) { return 0; });
            }
            session.Edit(IDC_BLANK_NAME).Type(u"one more");
            session.Click(IDC_BLANK_SAVE);
            session.Click(IDCANCEL);
        });
    EXPECT_EQ(defaultLine, u"#2677");
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].text, u"#2673");
    // Checks the start of the message alone, as the two limits filled in after it are not what
    // this test is about.
    EXPECT_EQ(dialogs.shown[1].text.rfind(u"#2676 ", 0), 0u) << testsupport::U8(dialogs.shown[1].text);
    // The placeholder takes the line of the default scheme, not its empty name.
    EXPECT_EQ(dialogs.shown[2].text, u"#2674 #2677");
    EXPECT_EQ(dialogs.shown[3].text, u"#2675");
}

TEST_F(BlankDialogs, TheSpaceDialogStartsOnItsFirstScheme)
{
    // With no document there are no schemes to list, so the scheme box holds a single entry and is
    // disabled, and its index stays 0.
    epDlgAppendBlanks none(nullptr, nullptr);
    session.OnModal(IDD_APPENDBLANKS, [&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_APPEND_SCHEME, CB_GETCOUNT, 0, 0), 1) << "no document: no list";
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_APPEND_SCHEME)));
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_APPEND_RANGE, CB_GETCURSEL, 0, 0), 0);
        // Entry n of the range list gives the mask 1 << n, so entry 2 is 4.
        SendDlgItemMessageW(dialog, IDC_APPEND_RANGE, CB_SETCURSEL, 2, 0);
        session.Click(IDOK);
    });
    ASSERT_EQ(none.DoModal(), IDOK);
    EXPECT_EQ(none.GetRangeMask(), 4);
    EXPECT_EQ(none.GetSchemeIndex(), 0);
    // Entry 0 covers all three ranges, 2 + 4 + 8 = 14, and a list without a selection, -1, is
    // treated the same way.
    struct Case
    {
        int entry;
        int mask;
    } masks[] = {{0, 14}, {1, 2}, {2, 4}, {3, 8}, {-1, 14}};
    for (const auto& m : masks) EXPECT_EQ(epDlgAppendBlanks::RangeMaskOf(m.entry), m.mask) << m.entry;
}

namespace
{
// The question properties over a bag of two questions: the best height and one flag differ,
// the minimum height and the other flags agree.
struct PropBag
{
    PropBag()
    {
        // Creates the group in the empty bag, whereas FindGroup just looks it up; Item can
        // therefore count on the group being there.
        esPropGroup* g = bag.GetPropGroup(ES_PROP_BLANK, nullptr);
        const struct
        {
            WORD id;
            int value, state;
        } items[] = {{ES_PROP_BLANK_BEST, 300, 2},    {ES_PROP_BLANK_MIN, 150, 1},   {ES_PROP_BLANK_WITHQUES, 1, 1},
                     {ES_PROP_BLANK_ACROSS, 0, 2},    {ES_PROP_BLANK_SHARE, 0, 1}};
        for (const auto& i : items)
            g->AddItem(i.id, i.value)->SetModifyState(i.state);
    }
    esPropItem* Item(WORD id) { return bag.FindGroup(ES_PROP_BLANK)->Find(id); }
    esPropManager bag;
};
} // namespace

// One "留白" page: differing values show empty or indeterminate; 0.50 and 200.01 are refused with
// the range told, 200.00 is taken; untouched items keep their state. The picture goes to
// build/test-output/dialogs/question-properties.png.
TEST_F(BlankDialogs, QuestionPropertiesShowWhatTheQuestionsShare)
{
    PropBag b;
    epDlgExamProp dialog(&b.bag, nullptr);
    // What the page shows is copied out while it is open and compared after DoModal, when its
    // windows are gone.
    std::u16string best, min;
    UINT boxes[3] = {};
    // Starts at -1 so that a handler that never ran cannot pass for a dialog with no tabs.
    int tabs = -1;
    bool stayed[2] = {false, false};
    session.OnModal(IDD_EXAMPROP, [&](HWND d) {
        tabs = (int)::SendMessageW(::GetDlgItem(d, IDC_EXAMPROP_TAB), TCM_GETITEMCOUNT, 0, 0);
        HWND page = session.Page(IDD_TABBLANK);
        ASSERT_NE(page, nullptr);
        WCHAR text[32] = {};
        ::GetDlgItemTextW(page, IDC_BLANK_BEST, text, 32);
        best = text;
        ::GetDlgItemTextW(page, IDC_BLANK_MIN, text, 32);
        min = text;
        const int ids[3] = {IDC_BLANK_WITHQUES, IDC_BLANK_ACROSS, IDC_BLANK_SHARE};
        for (int i = 0; i < 3; ++i)
            boxes[i] = ::IsDlgButtonChecked(page, ids[i]);
        EXPECT_TRUE(session.Snapshot(d).SavePng(testsupport::DialogPicture("question-properties.png")));
        // A refused OK leaves the dialog visible, which is what gets recorded; had the value been
        // taken, the dialog would have closed. The two values lie just outside the range at either
        // end, while 200.00 itself is still allowed.
        int i = 0;
        for (const char16_t* refused : {u"0.50", u"200.01"})
        {
            ::SetDlgItemTextW(page, IDC_BLANK_BEST, refused);
            session.Click(IDOK);
            stayed[i++] = ::IsWindowVisible(d) != FALSE;
        }
        ::SetDlgItemTextW(page, IDC_BLANK_BEST, u"200.00");
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(tabs, 1);
    // The item holds 300, but its state says the questions differ, so the page must not show 3.00
    // as if it were common to them.
    EXPECT_EQ(best, u"") << "the questions differ";
    EXPECT_EQ(min, u"1.50");
    EXPECT_EQ(boxes[0], (UINT)BST_CHECKED);
    EXPECT_EQ(boxes[1], (UINT)BST_INDETERMINATE);
    EXPECT_EQ(boxes[2], (UINT)BST_UNCHECKED);
    EXPECT_TRUE(stayed[0]);
    EXPECT_TRUE(stayed[1]);
    EXPECT_EQ(dialogs.shown.size(), 2u) << "the range told for each refusal";
    // 200.00 is stored in hundredths as 20000.
    EXPECT_EQ(b.Item(ES_PROP_BLANK_BEST)->GetIntValue(), 20000);
    EXPECT_EQ(b.Item(ES_PROP_BLANK_BEST)->GetModifyState(), 0) << "changed";
    EXPECT_EQ(b.Item(ES_PROP_BLANK_MIN)->GetModifyState(), 1) << "untouched";
    // An indeterminate box left alone must not be written back, or one question's setting would be
    // forced on the others.
    EXPECT_EQ(b.Item(ES_PROP_BLANK_ACROSS)->GetModifyState(), 2) << "left indeterminate";
}

// Without a question in the selection the tab is empty and OK changes nothing.
TEST_F(BlankDialogs, QuestionPropertiesWithoutQuestionsChangeNothing)
{
    esPropManager bag;
    epDlgExamProp dialog(&bag, nullptr);
    // The real count is expected to be 0, so the starting value has to be something else.
    int tabs = -1;
    session.OnModal(IDD_EXAMPROP, [&](HWND d) {
        tabs = (int)::SendMessageW(::GetDlgItem(d, IDC_EXAMPROP_TAB), TCM_GETITEMCOUNT, 0, 0);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(tabs, 0);
    EXPECT_EQ(dialog.GetBlankPage(), nullptr);
    // OK must not add an empty group to the bag either; its presence would look like properties to
    // apply.
    EXPECT_EQ(bag.FindGroup(ES_PROP_BLANK), nullptr);
}
