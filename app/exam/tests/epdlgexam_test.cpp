// The exam style dialog through the UI driver: the pages edit a copy of the target's exam style
// that only OK writes back; a sheet of no document hides the document's choices and fixes the
// question distance; each edit, box, bracket and the column list writes its field; revert asks
// first; the preview is painted on each page.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epdlgexam.h"
#include "app/exam/epfrmexam.h"
#include "app/shell/ephelper.h"
#include "document/core/ephost.h"
#include "document/exam/esexampages.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/globalsheet_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Fixture for a sheet that belongs to no document. While the dialog runs, tests look at the
// working copy through GetPreviewStyle(); once Run returns, they look at target. Comparing the two
// moments shows whether a change stayed in the copy or was written back.
class ExamStyleDialog : public paratest::DialogTest
{
protected:
    ExamStyleDialog()
        : DialogTest({{3826, u"General"}, {3827, u"Choice Box"}, {3828, u"Blank Box"}, {2443, u"No Colour"},
                      {7209, u"Automatic\t1\t2\t3\t4\t5\t6\t7\t"}, {2515, u"mm"}, {2517, u"lines"}})
    {
        target.CheckMakeFont0();
    }

    // Runs the dialog with fn on its pages, ended by button.
    INT_PTR Run(std::function<void(HWND, epDlgExam&)> fn, int button)
    {
        // Kept as a local so that the pointer handed to the dialog stays valid until RunModal
        // returns.
        const std::u16string where = testsupport::U16(folder.path());
        // The folder holds no sample file, so dialogs started through Run have no sample
        // questions; the sample test builds its own dialog for that reason.
        epDlgExam dialog(&target, nullptr, where.c_str());
        return paratest::RunModal(session, dialog, IDD_EXAMSTYLE, fn, button);
    }
    // Selects the tab first and then looks the page up by its template, so index and templateId
    // must belong together: 0 with IDD_EXAMGENERAL, 1 with IDD_EXAMCHOICE, 2 with IDD_EXAMBLANK.
    // Callers check the result for null before using it.
    HWND ShowPage(int index, UINT templateId)
    {
        session.Tab(IDC_EXAMSTYLE_TAB).Select(index);
        return session.Page((int)templateId);
    }
    // A user's typed value in a numeric edit: the text, then the edit's own check.
    void TypeNumber(HWND page, int id, const char16_t* text)
    {
        // Focus and a full selection (0 to -1) come first, so the typed text replaces the old
        // value instead of being added to it.
        HWND edit = ::GetDlgItem(page, id);
        ::SetFocus(edit);
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        session.Type(text);
        // Tab moves the focus away, which is what makes the edit check and hand over its value;
        // without it the field could still hold the old number.
        session.Key(VK_TAB);
        session.PumpUntilIdle();
    }
    void ChooseEntry(HWND page, int id, int index) { paratest::ChooseEntry(session, ::GetDlgItem(page, id), index); }
    // A click flips the box rather than setting it, so two calls bring it back. A caller has to
    // know the state before, either by reading it or by relying on what a fresh sheet holds.
    void Tick(HWND page, int id)
    {
        session.Click(::GetDlgItem(page, id), POINT{4, 4});
        session.PumpUntilIdle();
    }
    static std::u16string Text(HWND page, int id) { return paratest::Text(::GetDlgItem(page, id)); }
    // IsWindowVisible also needs the parents to be visible, so a page has to be the one on show
    // when its controls are asked about. An id with no control gives false too.
    static bool Visible(HWND w, int id) { return ::IsWindowVisible(::GetDlgItem(w, id)) != FALSE; }

    paratest::DocumentColours colours;
    esStyleSheet target{nullptr};
    testsupport::TempDir folder{"examstyle"};
    epDialogManager messages;
};
} // namespace

TEST_F(ExamStyleDialog, CancelLeavesTheTargetAndOkWritesThePagesChanges)
{
    // A copy by value, because GetExamStyle() points at the live style that the second run
    // changes.
    const esQuesStyle kept(*target.GetExamStyle());
    Run(
        [&](HWND, epDlgExam& d) {
            EXPECT_FALSE(d.HasSamples()) << "no sample file in the folder";
            HWND page = ShowPage(2, IDD_EXAMBLANK);
            ASSERT_NE(page, nullptr);
            Tick(page, IDC_EXAMBLK_UNDERLINE);
            // Proves that the click did reach the copy; otherwise the zero flags after Cancel
            // would say nothing.
            EXPECT_NE(d.GetPreviewStyle()->GetModifyFlags(kept), 0u) << "the preview's copy changed";
        },
        IDCANCEL);
    EXPECT_EQ(target.GetExamStyle()->GetModifyFlags(kept), 0u) << "Cancel keeps the target";

    // Cancel left the target equal to kept, so the value read from kept is also the starting value
    // of the second run.
    const int underline = esExamPages::GetBox(kept, esExamPages::kBlankUnderline);
    ASSERT_EQ(IDOK, Run(
                        [&](HWND, epDlgExam&) {
                            HWND page = ShowPage(2, IDD_EXAMBLANK);
                            ASSERT_NE(page, nullptr);
                            Tick(page, IDC_EXAMBLK_UNDERLINE);
                        },
                        IDOK));
    // One click from the starting value: 0 becomes 1, or 1 becomes 0.
    EXPECT_EQ(esExamPages::GetBox(*target.GetExamStyle(), esExamPages::kBlankUnderline), !underline);
}

TEST_F(ExamStyleDialog, WithoutADocumentTheDocumentsChoicesHideAndTheDistanceIsFixed)
{
    // Puts 55 (5.5) in the lowest byte and keeps the other three. It differs from the fixed 20, so
    // the checks below can tell a replaced value from one that was left alone.
    target.GetExamStyle()->m_dwLayout[0] = (target.GetExamStyle()->m_dwLayout[0] & ~0xFFu) | 55;
    Run(
        [&](HWND hwnd, epDlgExam&) {
            EXPECT_FALSE(Visible(hwnd, IDC_EXAMSTYLE_DEFAULT));
            EXPECT_FALSE(Visible(hwnd, IDC_EXAMSTYLE_APPLY_ALL));
            HWND page = session.Page(IDD_EXAMGENERAL);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(Visible(page, IDC_EXAMGEN_HIDE_ON_EXPORT));
            for (int id : {IDC_EXAMGEN_LEVEL1, IDC_EXAMGEN_LEVEL2, IDC_EXAMGEN_LEVEL3, IDC_EXAMGEN_LEVEL_NOTE})
                EXPECT_FALSE(Visible(page, id)) << id;
            // The edit is disabled, so the 20 it shows comes from the dialog and not from the
            // user.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_EXAMGEN_DISTANCE)));
            // The static_cast is unchecked: it holds only because page was looked up by the
            // general page's template. The value is in tenths, so 20 stands for 2.0.
            EXPECT_EQ(static_cast<epFrmExamGeneral*>(CWnd::FromHandle(page))->m_distance.GetValue(), 20) << "2.0";
            Tick(page, IDC_EXAMGEN_HIDE_ON_EXPORT);
        },
        IDOK);
    const esQuesStyle& style = *target.GetExamStyle();
    // Nobody touched the distance edit, yet the 55 set above is gone: OK writes the fixed distance
    // along with the ticked box.
    EXPECT_EQ(esExamPages::GetByte(style, esExamPages::kQuestionDistance), 20);
    EXPECT_EQ(esExamPages::GetBox(style, esExamPages::kHideAnswersOnExport), 1) << "written at OK";
}

TEST_F(ExamStyleDialog, EachEditWritesItsByte)
{
    // Each row: the page, its template, the edit, the text typed and the field it writes.
    const struct
    {
        int page;
        UINT templateId;
        int id;
        const char16_t* typed;
        esExamPages::eByte field;
        // The typed number times ten: "3.5" is stored as 35 and "12" as 120. A byte ends at 255,
        // so 25.5 is the largest value such a field can hold.
        int stored;
    } rows[] = {
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_RIGHT_SPACE, u"3.5", esExamPages::kChoiceRightSpace, 35},
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_OPTION_DISTANCE, u"7", esExamPages::kOptionDistance, 70},
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_EXTRA_SPACE, u"0.4", esExamPages::kOptionExtraSpace, 4},
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_BOX_WIDTH, u"12", esExamPages::kChoiceBoxWidth, 120},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_DEFAULT_WIDTH, u"15", esExamPages::kBlankDefaultWidth, 150},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_ALIGN_WIDTH, u"2.5", esExamPages::kBlankAlignWidth, 25},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_MIN_MARGIN, u"1.5", esExamPages::kBlankMinMargin, 15},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_MIN_WIDTH, u"9", esExamPages::kBlankMinWidth, 90},
    };
    Run(
        [&](HWND, epDlgExam& d) {
            // All rows run in one dialog, so the edits pile up in the same copy and both pages are
            // left with changes before OK.
            for (const auto& row : rows)
            {
                HWND page = ShowPage(row.page, row.templateId);
                ASSERT_NE(page, nullptr);
                TypeNumber(page, row.id, row.typed);
                // Checked straight after the Tab key: the copy follows each edit at once and
                // doesn't wait for OK.
                EXPECT_EQ(esExamPages::GetByte(*d.GetPreviewStyle(), row.field), row.stored) << row.id;
            }
        },
        IDOK);
    // A second pass over the target shows that the values were written back and that no later row
    // overwrote an earlier one.
    for (const auto& row : rows) EXPECT_EQ(esExamPages::GetByte(*target.GetExamStyle(), row.field), row.stored) << row.id;
}

TEST_F(ExamStyleDialog, BracketsBoxesAndColumnsWriteTheirFields)
{
    Run(
        [&](HWND, epDlgExam& d) {
            // A reference into the dialog's own copy, so it shows each edit as it happens. It is
            // valid only while the dialog exists; the checks after Run read the target instead.
            esQuesStyle& style = *d.GetPreviewStyle();
            HWND choice = ShowPage(1, IDD_EXAMCHOICE);
            ASSERT_NE(choice, nullptr);
            // The right list's first entry is two spaces and a parenthesis: it is stored trimmed.
            auto* page = static_cast<epFrmChoiceBox*>(CWnd::FromHandle(choice));
            // Calls the page's handler directly with a list index, in place of choosing the entry
            // in the list.
            page->OnChangeNotify(epExamNotify::kRightBracket, 0);
            EXPECT_EQ(std::u16string(style.m_strTexts[1].GetString()), u")");
            // The combo box shows the trimmed text as well, so display and stored field agree.
            EXPECT_EQ(Text(choice, IDC_EXAMPAGE_RIGHT_BRACKET), u")");
            // Typed text is kept with its spaces.
            ::SetDlgItemTextW(choice, IDC_EXAMPAGE_LEFT_BRACKET, u" [ ");
            ::SendMessageW(choice, WM_COMMAND, MAKEWPARAM(IDC_EXAMPAGE_LEFT_BRACKET, CBN_EDITCHANGE),
                           (LPARAM)::GetDlgItem(choice, IDC_EXAMPAGE_LEFT_BRACKET));
            // Setting a combo box's text from code raises no edit notification, so CBN_EDITCHANGE
            // is sent by hand above; that message is what makes the page read the text and store
            // it.
            EXPECT_EQ(std::u16string(style.m_strTexts[0].GetString()), u" [ ");
            // The column list: the index in bits 0-2 of the fourth word.
            style.m_dwLayout[3] |= 0xF0;
            ChooseEntry(choice, IDC_EXAMCHO_COLUMNS, 3);
            // Bits 4-7 were set beforehand to show that they survive: 0xF0 with index 3 in the low
            // bits gives 0xF3. A write of the whole byte would give 0x03.
            EXPECT_EQ(style.m_dwLayout[3] & 0xFF, 0xF3u);
            Tick(choice, IDC_EXAMCHO_UNDERLINE);
            EXPECT_EQ(esExamPages::GetBox(style, esExamPages::kChoiceUnderline), 1);

            HWND blank = ShowPage(2, IDD_EXAMBLANK);
            ASSERT_NE(blank, nullptr);
            // The uniform-height box shows bit 29 inverted.
            const bool ticked = ::IsDlgButtonChecked(blank, IDC_EXAMBLK_UNIFORM_HEIGHT) == BST_CHECKED;
            // Bit clear means ticked, and bit set means not ticked.
            EXPECT_EQ(ticked, ((style.m_dwLayout[2] >> 29) & 1) == 0);
            Tick(blank, IDC_EXAMBLK_UNIFORM_HEIGHT);
            // ticked still holds the state before the click. If the box was ticked, the bit was 0;
            // the click unticks it and the bit becomes 1, which equals the old ticked.
            EXPECT_EQ(((style.m_dwLayout[2] >> 29) & 1) != 0, ticked) << "ticking clears the bit";
            // Entry 1 of the blank page's left list is the full-width parenthesis U+FF08. It goes
            // to text 4, while the choice page's left and right brackets use texts 0 and 1.
            static_cast<epFrmBlankBox*>(CWnd::FromHandle(blank))->OnChangeNotify(epExamNotify::kLeftBracket, 1);
            EXPECT_EQ(std::u16string(style.m_strTexts[4].GetString()), u"\xFF08");
        },
        IDOK);
    EXPECT_EQ(std::u16string(target.GetExamStyle()->m_strTexts[0].GetString()), u" [ ");
    EXPECT_EQ(std::u16string(target.GetExamStyle()->m_strTexts[4].GetString()), u"\xFF08");
}

// Each box check box of the two box pages writes its own box, and only it, at every click.
TEST_F(ExamStyleDialog, EachBoxCheckBoxWritesOnlyItsBoxAtEveryClick)
{
    using esExamPages::eBox;
    struct Case
    {
        int tab;
        UINT page;
        int id;
        eBox box;
    };
    // The position in this table is also the position in the vector that boxes() returns, so both
    // loops below must walk it in the same order.
    const Case cases[] = {
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_LARGE_MARKS, esExamPages::kLargeMarks},
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_UNDERLINE, esExamPages::kChoiceUnderline},
        {1, IDD_EXAMCHOICE, IDC_EXAMCHO_TRIANGLE, esExamPages::kChoiceTriangle},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_OWN_HEIGHT, esExamPages::kOwnHiddenHeight},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_UNIFORM_HEIGHT, esExamPages::kUniformHeight},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_HIDE_PLAYING, esExamPages::kHideWhenPlaying},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_UNDERLINE, esExamPages::kBlankUnderline},
        {2, IDD_EXAMBLANK, IDC_EXAMBLK_TRIANGLE, esExamPages::kBlankTriangle},
    };
    Run(
        [&](HWND, epDlgExam& d) {
            const esQuesStyle& style = *d.GetPreviewStyle();
            // Takes the state of all the listed boxes at once, so a click that also changes a
            // neighbour shows up as a difference between two vectors.
            auto boxes = [&] {
                std::vector<int> out;
                for (const Case& c : cases)
                    out.push_back(esExamPages::GetBox(style, c.box));
                return out;
            };
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                const Case& c = cases[i];
                SCOPED_TRACE(c.id);
                HWND page = ShowPage(c.tab, c.page);
                ASSERT_NE(page, nullptr);
                // Two clicks test both directions, and they leave the box as it was, so the next
                // case starts from an unchanged style.
                for (int click = 0; click < 2; ++click)
                {
                    // Read afresh before each click; only entry i is then flipped, so each other
                    // entry must stay as it was.
                    std::vector<int> expected = boxes();
                    expected[i] = !expected[i];
                    Tick(page, c.id);
                    EXPECT_EQ(boxes(), expected) << "click " << click;
                    // Holds for the uniform-height box too, although its bit is stored inverted:
                    // GetBox gives the state as the check box shows it, not the raw bit.
                    EXPECT_EQ(::IsDlgButtonChecked(page, c.id) == BST_CHECKED, expected[i] != 0);
                }
            }
        },
        IDCANCEL);
}

TEST_F(ExamStyleDialog, RevertAsksAndOnlyYesReloadsThePagesFromTheDefaults)
{
    // Provides the global sheet that holds the defaults. It has to live until the end of the test,
    // because revert reads from that sheet while the dialog runs.
    const estest::MadeGlobalSheet made;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(global, nullptr);
    const int defaultDistance = esExamPages::GetByte(*global->GetExamStyle(), esExamPages::kChoiceRightSpace);
    // The right space sits in bits 8-15 of the first word. Seven above the default makes it differ
    // for certain; the sum must stay within 255 or it would spill into the next byte. With a
    // default of 10, for example, the byte becomes 17 (0x11).
    target.GetExamStyle()->m_dwLayout[0] = (target.GetExamStyle()->m_dwLayout[0] & ~0xFF00u) | ((DWORD)(defaultDistance + 7) << 8);
    Run(
        [&](HWND, epDlgExam& d) {
            HWND choice = ShowPage(1, IDD_EXAMCHOICE);
            ASSERT_NE(choice, nullptr);
            // The answer is set before the click, because the message box is modal and the click
            // doesn't return until the box has been answered.
            session.AnswerMessageBox(IDNO);
            session.Click(IDC_EXAMSTYLE_REVERT);
            EXPECT_EQ(esExamPages::GetByte(*d.GetPreviewStyle(), esExamPages::kChoiceRightSpace), defaultDistance + 7);
            session.AnswerMessageBox(IDYES);
            session.Click(IDC_EXAMSTYLE_REVERT);
            EXPECT_EQ(esExamPages::GetByte(*d.GetPreviewStyle(), esExamPages::kChoiceRightSpace), defaultDistance);
            // The edit is checked apart from the style: revert must also reload the controls, or
            // the page would go on showing the old number.
            xNumEdit& edit = static_cast<epFrmChoiceBox*>(CWnd::FromHandle(choice))->m_rightSpace;
            EXPECT_EQ(edit.GetValue(), defaultDistance) << "the page shows the default";
        },
        IDCANCEL);
    EXPECT_EQ(session.MessageBoxTexts().size(), 2u) << "asked each time";
}

TEST_F(ExamStyleDialog, EachPagePaintsThePreviewInItsPlace)
{
    Run(
        [&](HWND hwnd, epDlgExam&) {
            const struct
            {
                int index;
                UINT templateId;
            } pages[] = {{0, IDD_EXAMGENERAL}, {1, IDD_EXAMCHOICE}, {2, IDD_EXAMBLANK}};
            for (const auto& p : pages)
            {
                HWND page = ShowPage(p.index, p.templateId);
                ASSERT_NE(page, nullptr);
                RECT place{};
                ::GetWindowRect(::GetDlgItem(page, IDC_EXAMPAGE_PREVIEW), &place);
                // GetWindowRect gives screen coordinates, while the snapshot is taken of the page,
                // so the corner is converted to the page's client area first.
                POINT corner{place.left, place.top};
                ::ScreenToClient(page, &corner);
                ui::Image image = session.Snapshot(page);
                ASSERT_TRUE(image.valid());
                // The preview's border at its corner, its background inside.
                EXPECT_NE(image.Pixel(corner.x, corner.y + 10) & 0xFFFFFF, image.Pixel(corner.x + 10, corner.y + 10) & 0xFFFFFF)
                    << p.templateId;
                // Each tab's picture: exam-style-general.png, exam-style.png (the choice box) and
                // exam-style-blank.png.
                const char* const names[] = {"/exam-style-general.png", "/exam-style.png", "/exam-style-blank.png"};
                // These pictures are of the whole dialog with its tabs, whereas the pixel check
                // above uses the page alone.
                const std::string out = testsupport::DialogsDir();
                EXPECT_TRUE(session.Snapshot(hwnd).SavePng(out + names[p.index]));
            }
        },
        IDCANCEL);
}

TEST_F(ExamStyleDialog, TheSampleQuestionsShowAndTheirAnswerBoxFollowsTheBrackets)
{
    const zwstr samples = epGetAppPath() + u"preview";
    // Built here and not through Run, since Run always passes the fixture's folder, which has no
    // samples.
    epDlgExam dialog(&target, nullptr, samples.GetString());
    ASSERT_TRUE(dialog.HasSamples()) << "the build writes preview/ques.dt beside the program";
    int inkBefore = 0, inkAfter = 0;
    // The handler is registered before DoModal, which blocks until the dialog closes. The ink
    // counts are captured by reference so that they can be compared afterwards.
    session.OnModal(IDD_EXAMSTYLE, [&](HWND) {
        HWND page = ShowPage(1, IDD_EXAMCHOICE);
        ASSERT_NE(page, nullptr);
        RECT place{};
        ::GetWindowRect(::GetDlgItem(page, IDC_EXAMPAGE_PREVIEW), &place);
        // Three pixels in from each side leaves the border out of the count, and makes the first
        // corner a sample of the background colour.
        POINT a{place.left + 3, place.top + 3}, b{place.right - 3, place.bottom - 3};
        ::ScreenToClient(page, &a);
        ::ScreenToClient(page, &b);
        // Ink is the area less the pixels of the background colour. With an area of 100 by 50 and
        // 4800 background pixels, (4800 - 5000) * -1 gives 200.
        auto ink = [&] {
            ui::Image image = session.Snapshot(page);
            const DWORD back = image.Pixel(a.x, a.y);
            return image.valid() ? (image.Count(back, a.x, a.y, b.x, b.y) - (b.x - a.x) * (b.y - a.y)) * -1 : 0;
        };
        inkBefore = ink();
        ::SetDlgItemTextW(page, IDC_EXAMPAGE_LEFT_BRACKET, u"\x3010\x3010\x3010");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EXAMPAGE_LEFT_BRACKET, CBN_EDITCHANGE),
                       (LPARAM)::GetDlgItem(page, IDC_EXAMPAGE_LEFT_BRACKET));
        // Lets the repaint caused by the new bracket finish; a snapshot taken earlier could still
        // show the old preview.
        session.PumpUntilIdle();
        inkAfter = ink();
        EXPECT_TRUE(session.Snapshot(page).SavePng(testsupport::DialogPicture("exam-style-choice.png")));
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    // Confirms that the registered handler really ran, so the counts below were measured.
    session.ExpectModalsDone();
    EXPECT_GT(inkBefore, 200) << "the questions are drawn";
    EXPECT_GT(inkAfter, inkBefore + 20) << "three wide brackets draw more than one";
}
