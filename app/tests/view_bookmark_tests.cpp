// Bookmarks from the view's command: the names the dialog takes, the dialog's buttons as the user
// meets them, and each action carried out on a program document (added at the caret, gone to from
// another place of the text, deleted, cleared), with a bookmark that is gone leaving the view.
#include "app/tests/docfixture.h"
#include "app/tests/heldpress.h"

#include <cstdlib>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/text/epdlgbookmark.h"
#include "app/dialogs/text/epdlgbookmarkex.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/core/essettings.h"

TEST(BookmarkNames, ANameNeitherBeginsNorEndsWithABlankAndHoldsNoControlCharacter)
{
    // The result is 1 for a null or empty name, 2 for a name with a blank at an end or a control
    // character, and 0 for one that can be used. A lone blank gives 2, not 1: it has a character,
    // but that character stands at both ends.
    const struct
    {
        const char16_t* name;
        int result;
    } cases[] = {
        {nullptr, 1},       {u"", 1},     {u" lead", 2},    {u"trail ", 2}, {u"tab\there", 2},
        {u"two words", 0},  {u"x", 0},    {u"\u4E2D\u6587", 0}, {u"a\u0001", 2}, {u" ", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epDlgBookMark::CheckBookmarkName(c.name), c.result)
            << (c.name ? testsupport::U8(c.name) : std::string("(null)"));
}

namespace
{
// Starts a test with a focused editor holding "Introduction" and 60 lines of "Line", the caret at
// the very start. The tests count on both: a bookmark added straight away marks the first line,
// and the text is long enough for that line to leave the window.
class Bookmarks : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        view = NewFocusedEditor();
        ASSERT_NE(view, nullptr);
        agent = view->GetAgent();
        session.Type(u"Introduction");
        // Enough lines that the end of the text lies far below its start.
        for (int i = 0; i < 60; ++i)
        {
            session.Key(VK_RETURN);
            session.Type(u"Line");
        }
        // The clock is moved on and the queue emptied before the document and its page list are
        // read, so the tests start from text that has been dealt with.
        session.Advance(1000);
        session.PumpUntilIdle();
        doc = agent->GetDocument();
        ASSERT_NE(doc, nullptr);
        list = doc->get_ppl();
        session.Key(VK_HOME, ui::kCtrl);
        session.PumpUntilIdle();
    }
    void ToTheEnd()
    {
        session.Key(VK_END, ui::kCtrl);
        session.PumpUntilIdle();
    }
    HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }
    // Where the view shows the bookmark's point now.
    POINT MarkOnClient(const WCHAR* name)
    {
        // GetMarkPosition returns the page and fills in the point on it. The page number is then
        // turned into the view's own before the point becomes client coordinates. The result may
        // lie outside the client area, with y below 0 or past the bottom, and that is how the
        // tests tell that the mark is out of view.
        POINT at{};
        const int global = list->GetMarkPosition(name, at);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GE(global, 0) << testsupport::U8(name);
        return agent->DocToClient(at, agent->GetVolume()->GPageToVPage(global));
    }

    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esDocument* doc = nullptr;
    esPageList* list = nullptr;
};
} // namespace

TEST_F(Bookmarks, EachActionIsCarriedOutAndAMissingOneLeavesTheView)
{
    ASSERT_EQ(agent->CanEditBookmarks(), 1);
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"start"), 1);
    ASSERT_NE(list->GetBookMark(u"start"), nullptr);
    // The answer 1 means the action was carried out and 0 that it was not. A name already taken, a
    // null name and EP_BOOKMARK_NONE are all refused with 0.
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"start"), 0) << "a name no other bookmark has";
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, nullptr), 0);
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_NONE, u"start"), 0);

    ToTheEnd();
    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    const int away = MarkOnClient(u"start").y;
    // Without this check the test of going to the bookmark would prove nothing, as a mark already
    // in view would pass even if the view stood still.
    ASSERT_TRUE(away < 0 || away >= client.bottom) << "the text's end shows, its start out of view: " << away;
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_GOTO, u"gone"), 0);
    EXPECT_EQ(MarkOnClient(u"start").y, away) << "a bookmark that is not there keeps the view";
    // The same measure is taken again after the jump: the mark's y must now lie from 0 up to, but
    // not including, the client height.
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_GOTO, u"start"), 1);
    const int back = MarkOnClient(u"start").y;
    EXPECT_TRUE(back >= 0 && back < client.bottom) << "going to the bookmark brings it into view: " << back;

    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_DELETE, u"start"), 1);
    EXPECT_EQ(list->GetBookMark(u"start"), nullptr);
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_DELETE, u"start"), 0);
    // Clearing needs a bookmark to remove, since the first one has just been deleted. The action
    // takes no name.
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"again"), 1);
    EXPECT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_CLEAR, nullptr), 1);
    EXPECT_EQ(list->GetBookMark(u"again"), nullptr);
}

TEST_F(Bookmarks, TheDialogAddsATypedNameAtTheCaret)
{
    // Set inside the handler, so the check at the end proves that the dialog really opened.
    bool shown = false;
    // The handler is registered first because EditBookmarks runs the dialog and returns after it
    // has ended.
    session.OnModal(IDD_BOOKMARKS, [&](HWND dialog) {
        shown = true;
        EXPECT_TRUE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_ADD))) << "the caret is in the text";
        EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_CLEAR))) << "nothing to clear yet";
        ::SetDlgItemTextW(dialog, IDC_BOOKMARK_NAME, u"Intro");
        session.Click(IDC_BOOKMARK_ADD);
    });
    EXPECT_EQ(agent->EditBookmarks(), 1);
    session.ExpectModalsDone();
    EXPECT_TRUE(shown);
    EXPECT_NE(list->GetBookMark(u"Intro"), nullptr);
}

TEST_F(Bookmarks, ANameMatchingAListedOneInAnotherCaseOffersDeleteAndGotoInsteadOfAdd)
{
    ASSERT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"Intro"), 1);
    session.OnModal(IDD_BOOKMARKS, [&](HWND dialog) {
        EXPECT_TRUE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_CLEAR)));
        ::SetDlgItemTextW(dialog, IDC_BOOKMARK_NAME, u"INTRO");
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BOOKMARK_NAME, CBN_EDITCHANGE),
                       (LPARAM)Item(dialog, IDC_BOOKMARK_NAME));
        // The test sends the edit-change notice itself, so the buttons are judged by the name just
        // set. "INTRO" differs from the listed "Intro" in case alone and still counts as the same
        // bookmark, which rules out Add.
        EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_ADD)));
        EXPECT_TRUE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_DELETE)));
        EXPECT_TRUE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_GOTO)));
        // An invalid name offers nothing.
        ::SetDlgItemTextW(dialog, IDC_BOOKMARK_NAME, u" Intro");
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BOOKMARK_NAME, CBN_EDITCHANGE),
                       (LPARAM)Item(dialog, IDC_BOOKMARK_NAME));
        EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_ADD)));
        EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARK_DELETE)));
        ::SetDlgItemTextW(dialog, IDC_BOOKMARK_NAME, u"Intro");
        session.Click(IDC_BOOKMARK_DELETE);
    });
    EXPECT_EQ(agent->EditBookmarks(), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(list->GetBookMark(u"Intro"), nullptr);
}

TEST_F(Bookmarks, ClearAsksFirstAndCancelOrOkWithoutActionChangesNothing)
{
    ASSERT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"kept"), 1);
    // Clear, then Cancel at the question: the dialog stays; its OK ends without an action.
    session.OnModal(IDD_BOOKMARKS, [&](HWND) {
        // The answer is set up before the click, because the question appears while the click on
        // Clear is being handled.
        session.AnswerMessageBox(IDCANCEL);
        session.Click(IDC_BOOKMARK_CLEAR);
        session.Click(IDC_BOOKMARK_OK);
    });
    // EditBookmarks returns 0 when the dialog ends without an action, even through OK, and 1 when
    // an action was carried out.
    EXPECT_EQ(agent->EditBookmarks(), 0);
    session.ExpectModalsDone();
    EXPECT_NE(list->GetBookMark(u"kept"), nullptr);
    session.OnModal(IDD_BOOKMARKS, [&](HWND) {
        session.AnswerMessageBox(IDOK);
        session.Click(IDC_BOOKMARK_CLEAR);
    });
    EXPECT_EQ(agent->EditBookmarks(), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(list->GetBookMark(u"kept"), nullptr);
    // The empty case is tested first because back() on an empty vector is undefined; with no
    // message recorded the comparison fails with 0 instead.
    EXPECT_EQ(Numbers().empty() ? 0 : Numbers().back(), 3370) << "the question of clearing";
}

// A text position brought into view: the first line, from the text's end; a line that is no
// text page's changes nothing.
TEST_F(Bookmarks, ATextPositionComesIntoViewFromAnotherPlaceOfTheText)
{
    esTextUI* ui = agent->GetTUI(1);
    ASSERT_NE(ui, nullptr);
    // Taken while the caret still stands at the start of the text; after ToTheEnd the caret's
    // owner would be another line.
    esTextLine* first = ui->GetCaretOwner();
    ASSERT_NE(first, nullptr);
    // The bookmark serves as a probe: its client position shows whether the view has scrolled.
    ASSERT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"first"), 1);
    ToTheEnd();
    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    const int away = MarkOnClient(u"first").y;
    ASSERT_TRUE(away < 0 || away >= client.bottom) << away;
    agent->ShowTextPosition(nullptr, 0);
    // A paragraph made on the stack belongs to no page of the document, so there is no place to
    // scroll to. One comparison below covers both this call and the null one.
    esPara loose;
    agent->ShowTextPosition(&loose, 0);
    EXPECT_EQ(MarkOnClient(u"first").y, away) << "nothing to show keeps the view";
    agent->ShowTextPosition(first, 0);
    const int shown = MarkOnClient(u"first").y;
    EXPECT_TRUE(shown >= 0 && shown < client.bottom) << shown;
}

// A selection proposes its first 50 characters as the name; without a text being edited the
// dialog offers no Add.
TEST_F(Bookmarks, ASelectionProposesItsFirstFiftyCharactersAndNoTextMeansNoAdd)
{
    // Ten characters more than the limit, so the cut can be seen. They are typed at the start of
    // the first line, in front of "Introduction", and so positions 0 to 60 hold nothing but these.
    const std::u16string sixty(60, u'w');
    session.Type(sixty);
    session.PumpUntilIdle();
    esTextUI* ui = agent->GetTUI(1);
    ASSERT_NE(ui, nullptr);
    esTextLine* line = ui->GetCaretOwner();
    ASSERT_NE(line, nullptr);
    ui->GetSelector()->Select(line, 0, line, 60);
    ui->UpdateSelInfo(0, 1);
    // Makes sure the selection's text is what the dialog is meant to shorten; otherwise a wrong
    // proposal could come from a wrong selection.
    ASSERT_EQ(std::u16string(ui->GetSngleSelString().GetString()), sixty);
    std::u16string proposed;
    session.OnModal(IDD_BOOKMARKS,
                    [&](HWND)
                    {
                        proposed = session.Edit(IDC_BOOKMARK_NAME).Text();
                        session.Click(IDC_BOOKMARK_OK);
                    });
    EXPECT_EQ(agent->EditBookmarks(), 0) << "OK ends without an action";
    session.ExpectModalsDone();
    EXPECT_EQ(proposed, std::u16string(50, u'w'));

    // The dialog on a document whose text is not being edited.
    epDlgBookMark noText(nullptr, nullptr);
    bool addOffered = true;
    session.OnModal(IDD_BOOKMARKS, [&](HWND dialog) {
        addOffered = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_BOOKMARK_ADD)) != FALSE;
        session.Click(IDC_BOOKMARK_OK);
    });
    // DoModal gives IDOK although nothing was chosen, so a caller has to look at GetAction: here
    // it is EP_BOOKMARK_NONE and the name is null.
    EXPECT_EQ(noText.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(addOffered);
    EXPECT_EQ(noText.GetAction(), EP_BOOKMARK_NONE);
    EXPECT_EQ(noText.GetBookmarkName(), nullptr);
}

// A bookmark in the text, clicked where the edit marks show its flag: its own dialog renames or
// deletes it.
namespace
{
class BookmarkInText : public Bookmarks
{
protected:
    void SetUp() override
    {
        Bookmarks::SetUp();
        // The options are static and outlive the test, so the old value is kept here and put back
        // in TearDown.
        savedOptions = esSetting::m_Options.Options1;
        // The edit marks chosen in the options: the flags of the bookmarks show.
        esSetting::m_Options.Options1 |= kEditMarksOption;
        // Moves the caret to the end of the first line, so "Intro" stands behind the word and the
        // line's start stays free for a second bookmark.
        session.Key(VK_END);
        session.PumpUntilIdle();
        ASSERT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"Intro"), 1);
        session.Advance(1000);
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        esSetting::m_Options.Options1 = savedOptions;
        Bookmarks::TearDown();
    }
    // A document point inside the named bookmark's flag, which stands left of and above it.
    POINT InFlag(const WCHAR* name, int& global)
    {
        esTmplBookMark* mark = list->GetBookMark(name);
        EXPECT_NE(mark, nullptr) << testsupport::U8(name);
        POINT at{};
        global = list->GetMarkPosition(name, at);
        // The failed expectation above does not stop the function, so a missing mark must return
        // here before its shape is read.
        if (!mark) return at;
        const POINT* shape = mark->GetMarkShape();
        // Goes a quarter of shape[4].x sideways and three quarters of shape[1].y up. With the mark
        // at (1000, 2000), shape[4].x of -80 and shape[1].y of 200, the point is (980, 1850).
        return POINT{at.x + shape[4].x / 4, at.y - shape[1].y * 3 / 4};
    }
    void ClickFlag(const WCHAR* name)
    {
        int global = -1;
        const POINT doc = InFlag(name, global);
        ASSERT_GE(global, 0);
        // Queued whole: a press in the text that is no bookmark's drags out a selection until the
        // release.
        POINT at = agent->DocToClient(doc, agent->GetVolume()->GPageToVPage(global));
        ::ClientToScreen(view->GetSafeHwnd(), &at);
        // Press and release are at the same screen point, so the mouse does not travel. A test
        // expecting the dialog must register its handler before calling this, since the dialog
        // opens while the input is being processed.
        viewtest::HeldPress::Inject(session, at, at, false, false);
        session.PumpUntilIdle();
    }
    HWND Field(HWND dialog) { return Item(dialog, IDC_BOOKMARKEX_NAME); }
    // Sets the text and then sends the change notice, so that the dialog has brought its buttons
    // up to date when this returns.
    void TypeName(HWND dialog, const char16_t* name)
    {
        ::SetDlgItemTextW(dialog, IDC_BOOKMARKEX_NAME, name);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BOOKMARKEX_NAME, EN_CHANGE), (LPARAM)Field(dialog));
    }

    // A single bit, so it can be set and cleared without touching the other options in the same
    // word.
    static constexpr DWORD kEditMarksOption = 0x20000000;
    DWORD savedOptions = 0;
};
} // namespace

TEST_F(BookmarkInText, ThePageListFindsTheBookmarkOnlyInsideItsFlagOnItsPage)
{
    int global = -1;
    const POINT in = InFlag(u"Intro", global);
    ASSERT_GE(global, 0);
    EXPECT_EQ(list->GetBookMark(global, in), list->GetBookMark(u"Intro"));
    POINT at{};
    list->GetMarkPosition(u"Intro", at);
    // The height is kept from the point inside the flag, so the horizontal place alone makes the
    // difference.
    EXPECT_EQ(list->GetBookMark(global, POINT{at.x + 300, in.y}), nullptr) << "right of the flag";
    EXPECT_EQ(list->GetBookMark(global + 1, in), nullptr) << "another page";
    // Page numbers run from 0 to the count less one; -1 and the count itself are the nearest
    // values outside and find nothing.
    EXPECT_EQ(list->GetBookMark(-1, in), nullptr);
    EXPECT_EQ(list->GetBookMark(list->GetGPageCount(), in), nullptr);
}

TEST_F(BookmarkInText, AClickOnTheFlagRenamesThenDeletesTheBookmark)
{
    ASSERT_NE(list->GetBookMark(u"Intro"), nullptr);
    std::u16string shownName;
    session.OnModal(IDD_BOOKMARKEX,
                    [&](HWND dialog)
                    {
                        shownName = session.Edit(IDC_BOOKMARKEX_NAME).Text();
                        EXPECT_TRUE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARKEX_DELETE))) << "its own name";
                        TypeName(dialog, u"Opening");
                        // Delete is tied to the bookmark's present name, while OK accepts a new
                        // one; typing "Opening" therefore turns Delete off and leaves OK on.
                        EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARKEX_DELETE)))
                            << "a name not its own";
                        EXPECT_TRUE(::IsWindowEnabled(Item(dialog, IDOK)));
                        session.Click(IDOK);
                    });
    ClickFlag(u"Intro");
    session.ExpectModalsDone();
    EXPECT_EQ(shownName, u"Intro");
    EXPECT_EQ(list->GetBookMark(u"Intro"), nullptr);
    ASSERT_NE(list->GetBookMark(u"Opening"), nullptr) << "renamed";

    session.OnModal(IDD_BOOKMARKEX, [&](HWND dialog) {
        // Differs from the new name in the case of its first letter, which is enough to keep
        // Delete disabled.
        TypeName(dialog, u"opening");
        EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDC_BOOKMARKEX_DELETE))) << "delete asks for the exact name";
        TypeName(dialog, u"Opening");
        session.Click(IDC_BOOKMARKEX_DELETE);
    });
    ClickFlag(u"Opening");
    session.ExpectModalsDone();
    EXPECT_EQ(list->GetBookMark(u"Opening"), nullptr) << "deleted";
}

TEST_F(BookmarkInText, OkWithItsOwnNameOrAnotherBookmarksNameRenamesNothing)
{
    // Back to the start of the line, so that "Other" is placed apart from "Intro" at its end.
    session.Key(VK_HOME);
    session.PumpUntilIdle();
    ASSERT_EQ(agent->RunBookmarkAction(EP_BOOKMARK_ADD, u"Other"), 1);
    session.Advance(1000);
    session.PumpUntilIdle();
    esTmplBookMark* intro = list->GetBookMark(u"Intro");
    ASSERT_NE(intro, nullptr);
    epDlgBookMarkEx dialog(doc, intro, nullptr);
    bool stayedOpen = false;
    session.OnModal(IDD_BOOKMARKEX, [&](HWND hwnd) {
        // Blanks at its ends and another bookmark's name (in any case) are refused.
        const struct
        {
            const char16_t* name;
            bool ok, del;
        } cases[] = {
            {u"Intro", true, true},   {u" Intro", false, false}, {u"Other", false, false},
            {u"OTHER", false, false}, {u"Fresh name", true, false}, {u"", false, false},
        };
        // OK is enabled for the bookmark's own name or a valid unused one, Delete for its own name
        // alone. "Fresh name" thus gives OK without Delete, and "OTHER" gives neither because it
        // matches "Other" when case is ignored.
        for (const auto& c : cases)
        {
            TypeName(hwnd, c.name);
            EXPECT_EQ(::IsWindowEnabled(Item(hwnd, IDOK)) != FALSE, c.ok) << testsupport::U8(c.name);
            EXPECT_EQ(::IsWindowEnabled(Item(hwnd, IDC_BOOKMARKEX_DELETE)) != FALSE, c.del) << testsupport::U8(c.name);
        }
        // A click on the disabled OK reaches the dialog all the same: it stays open.
        TypeName(hwnd, u"Other");
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(hwnd, IDOK));
        // Read here, while the handler still runs. A modal dialog that has been ended is hidden
        // first and destroyed later, so the window's existence alone would not show that it stayed
        // open.
        stayedOpen = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
        TypeName(hwnd, u"Intro");
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "its own name is nothing to rename";
    session.ExpectModalsDone();
    EXPECT_TRUE(stayedOpen);
    // The same object as before, not merely one of the same name.
    EXPECT_EQ(list->GetBookMark(u"Intro"), intro);
    EXPECT_NE(list->GetBookMark(u"Other"), nullptr);
}

TEST_F(BookmarkInText, WithoutTheEditMarksAClickOnTheFlagOpensNothing)
{
    // Cleared after SetUp has switched the flags on and added the bookmark; TearDown still
    // restores the value saved before that. No dialog handler is registered, as none should open.
    esSetting::m_Options.Options1 &= ~kEditMarksOption;
    ClickFlag(u"Intro");
    session.ExpectModalsDone();
    EXPECT_NE(list->GetBookMark(u"Intro"), nullptr);
}
